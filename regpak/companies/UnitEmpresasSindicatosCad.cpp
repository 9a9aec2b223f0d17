/*
 * Edits one link between a company and a union, a row of FP_EMPRESAS_SINDICATOS. The constructor
 * builds the controls and wires their events; FormShow then picks the kind of union, fills the
 * defaults of a new row and enables what that kind takes. The kind is not a column of the row: it
 * lives in the combo box and decides which unions the lookup accepts. Changing the kind, the
 * centralisation or the automatic calculation runs handlers that enable controls and reset fields
 * of the same record. OK checks the centralising CNPJ, the kind and the union before the base form
 * saves.
 */
#include "companies/UnitEmpresasSindicatosCad.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Mensagens.h"
#include "core/UnitTrataErros.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
// The amounts of the union contribution. They start at 0 in a new link, and zeraCalculo puts them
// back to 0 when the contribution is centralised elsewhere or the union is an employees' one.
const char* const Calculo[] = {"CAPITAL_TOTAL", "CAPITAL_ESTAB", "RECEITA_TOTAL", "RECEITA_ESTIM", "BASE_CALCULO",
                               "VALOR_CONTRIB"};
// Kept apart from the list above because zeraCalculo must leave these three alone: centralising
// the union contribution does not cancel the other contributions.
const char* const Outras[] = {"ASSOCIATIVA", "ASSISTENCIAL", "CONFEDERATIVA"};
}  // namespace

// The left join keeps a link readable even when its company row is not found. TIPO_DOC and NUM_DOC
// belong to the joined company, while updates go to FP_EMPRESAS_SINDICATOS; bbtnOkClick reads
// NUM_DOC again with a query of its own.
QString TfrmEmpresasSindicatosCad::SqlPadrao()
{
    return s("select a.id_empresa, a.id_sindicatos, a.cod_estab, a.calc_auto, a.capital_total, a.capital_estab, "
             "a.receita_total, a.receita_estim, a.base_calculo, a.valor_contrib, a.out_estabelec, a.cnpj_centra, "
             "a.associativa, a.assistencial, a.confederativa, b.tipo_doc, b.num_doc "
             "from fp_empresas_sindicatos a left join ge_empresas b on (b.id = a.id_empresa)");
}

TfrmEmpresasSindicatosCad::TfrmEmpresasSindicatosCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(s("Cadastro de Sindicatos"));
    lblEmpresa = new QLabel(pnlCampos);
    layoutCampos()->addWidget(lblEmpresa);
    TMontador m(pnlCampos, nullptr, &tab);  // laid in the groups below
    // Builds an amount edit bound to one column. The builder is captured by reference and so must
    // be used within the constructor, while the exit handler outlives it and keeps a copy of the
    // campo pointer; callers therefore pass string literals. The handler turns -5 into 0 and
    // leaves a record in Browse state untouched.
    auto valor = [this, &m](const char* nome, const char* campo, int tamanho) {
        auto* e = Largura(Tamanho(m.numero(nome, campo), tamanho), 120);
        connect(e, &vcl::CurrencyEdit::onExit, this, [this, campo] {
            // No amount may be negative.
            vcl::Field& f = tab.fieldByName(QString::fromLatin1(campo));
            if (tab.state() != vcl::DataSetState::Browse && f.asDouble() < 0)
                f.setValue(0);
        });
        return e;
    };
    // The stored values are S and N, the letters that the handlers below compare with; Sim and Não
    // are just captions.
    auto radio = [&m](const char* nome, const char* titulo, const char* campo) {
        return m.opcoes(nome, campo, s(titulo), {s("Sim"), s("Não")}, {s("S"), s("N")});  // two groups: no Alt letter
    };
    auto grupo = [this](const char* titulo) {
        auto* g = new QGroupBox(s(titulo), pnlCampos);
        layoutCampos()->addWidget(g);
        return g;
    };

    cboTipo = new QComboBox(pnlCampos);
    cboTipo->setObjectName(s("cboTipo"));
    // tipo() maps these by position, 0 to E and 1 to F, so the order of the items must not change
    // on its own.
    cboTipo->addItems({s("Empresa"), s("Funcionário")});
    // The query brings neither the code nor the name of the union. Both are filled by the lookup
    // or by DefineSindicato, and the row itself stores ID_SINDICATOS.
    edtCodigoSindicato = Largura(m.codigo("edtCodigoSindicato", s("999;0;_"), &edtNomeSindicato, "edtNomeSindicato"), 70);
    dbedtCodEstab = Largura(m.edit("dbedtCodEstab", "COD_ESTAB", 12), 120);
    auto* sindicato = grupo("Sindicato");
    auto* ls = new QGridLayout(sindicato);
    ls->addWidget(new QLabel(s("Tipo"), sindicato), 0, 0);
    ls->addWidget(cboTipo, 0, 1);
    ls->addWidget(new QLabel(s("Código"), sindicato), 1, 0);
    auto* codigo = new QHBoxLayout;
    codigo->addWidget(edtCodigoSindicato);
    codigo->addWidget(edtNomeSindicato, 1);
    ls->addLayout(codigo, 1, 1);
    ls->addWidget(new QLabel(s("Código Estabelecimento"), sindicato), 2, 0);
    ls->addWidget(dbedtCodEstab, 2, 1, Qt::AlignLeft);

    rgOutroEstab = radio("rgOutroEstab", "Outro estabelecimento", "OUT_ESTABELEC");
    dbedtCnpjCentra = Largura(m.edit("dbedtCnpjCentra", "CNPJ_CENTRA", 0, s("99\\.999\\.999\\/9999\\-99;0;_"), false), 150);
    auto* centralizacao = grupo("Contribuição Sindical - Centralização");
    m_grpCentralizacao = centralizacao;
    auto* lc = new QHBoxLayout(centralizacao);
    lc->addWidget(rgOutroEstab);
    auto* cnpj = new QVBoxLayout;
    cnpj->addWidget(new QLabel(s("C.N.P.J. estabelecimento centralizador"), centralizacao));
    cnpj->addWidget(dbedtCnpjCentra);
    lc->addLayout(cnpj);
    lc->addStretch();

    dbedtAssociativa = valor("dbedtAssociativa", "ASSOCIATIVA", 10);
    dbedtAssistencial = valor("dbedtAssistencial", "ASSISTENCIAL", 10);
    dbedtConfederativa = valor("dbedtConfederativa", "CONFEDERATIVA", 10);
    auto* outras = grupo("Outras Contribuições");
    m_grpOutras = outras;
    auto* lo = new QGridLayout(outras);
    int coluna = 0;
    for (auto [rotulo, edit] : {std::pair{"Associativa", dbedtAssociativa}, std::pair{"Assistencial", dbedtAssistencial},
                                std::pair{"Confederativa", dbedtConfederativa}}) {
        lo->addWidget(new QLabel(s(rotulo), outras), 0, coluna);
        // The column advances after the edit is placed, which keeps each label in row 0 above its
        // own edit in row 1.
        lo->addWidget(edit, 1, coluna++);
    }

    dbedtCapitalTotal = valor("dbedtCapitalTotal", "CAPITAL_TOTAL", 14);
    dbedtCapitalEstab = valor("dbedtCapitalEstab", "CAPITAL_ESTAB", 14);
    dbedtReceitaTotal = valor("dbedtReceitaTotal", "RECEITA_TOTAL", 14);
    dbedtReceitaEstim = valor("dbedtReceitaEstim", "RECEITA_ESTIM", 14);
    dbedtBaseCalculo = valor("dbedtBaseCalculo", "BASE_CALCULO", 14);
    dbedtValorContrib = valor("dbedtValorContrib", "VALOR_CONTRIB", 14);
    rgCalcAuto = radio("rgCalcAuto", "Cálculo Automático", "CALC_AUTO");
    auto* calculo = grupo("Contribuição Sindical - Cálculo");
    m_grpCalculo = calculo;
    auto* lk = new QGridLayout(calculo);
    int i = 0;
    for (auto [rotulo, edit] :
         {std::pair{"Capital Total", dbedtCapitalTotal}, std::pair{"Capital Estab.", dbedtCapitalEstab},
          std::pair{"Receita Total", dbedtReceitaTotal}, std::pair{"Receita Estimada", dbedtReceitaEstim},
          std::pair{"Base Cálculo", dbedtBaseCalculo}, std::pair{"Valor Contribuição", dbedtValorContrib}}) {
        // Three pairs to a line, each line taking two grid rows. For i = 4 (Base Cálculo) the
        // label goes to row 2, column 1 and the edit to row 3, column 1.
        lk->addWidget(new QLabel(s(rotulo), calculo), (i / 3) * 2, i % 3);
        lk->addWidget(edit, (i / 3) * 2 + 1, i % 3);
        ++i;
    }
    // The fourth column, over the four rows that the two lines of amounts take.
    lk->addWidget(rgCalcAuto, 0, 3, 4, 1);

    Datalink.SetSQL(SqlPadrao());
    Datalink.GetKeyParams() = QStringList{s("a.id_empresa"), s("a.id_sindicatos")};
    // The values follow the order of the names above. The union list replaces them before it runs
    // the form: two blanks for a new link, the company and union ids for a stored one.
    Datalink.GetKeyParamsValues() = QStringList{QString(), QString()};
    DataSetProvider.setUpdateTable(s("FP_EMPRESAS_SINDICATOS"));
    DataSetProvider.setKeyFields(s("ID_EMPRESA;ID_SINDICATOS"));

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // FormShow has to call habilitaCampos itself after setting the kind.
    connect(cboTipo, qOverload<int>(&QComboBox::activated), this, Protegido(this, [this] { cboTipoChange(); }));
    connect(edtCodigoSindicato, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* p) { edtCodigoSindicatoExit(p); }));
    connect(edtCodigoSindicato, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { edtCodigoSindicatoButtonClick(); }));
    connect(rgOutroEstab, &vcl::RadioGroup::itemClicked, this, Protegido(this, [this] { rgOutroEstabChange(); }));
    // Leaving the group, unlike a click in it, may send the focus on to the CNPJ edit. Going to
    // Cancel is exempt, as the jump would pull the user away from the button.
    connect(rgOutroEstab, &vcl::RadioGroup::onExit, this, Protegido(this, [this](QWidget* p) {
                if (p != bbtnCancela)
                    rgOutroEstabChange(true);
            }));
    connect(rgCalcAuto, &vcl::RadioGroup::itemClicked, this, Protegido(this, [this] { rgCalcAutoChange(); }));
    resize(700, 600);
}

// Must be called before the form is shown: FormShow writes IdEmpresa into a new row, and the
// duplicate test and the CNPJ check rely on it too.
void TfrmEmpresasSindicatosCad::DefineEmpresa(qint64 id, const QString& codigo, const QString& nomeReduzido)
{
    IdEmpresa = id;
    setWindowTitle(s("Cadastro de Sindicatos: ") + codigo + s(" - ") + nomeReduzido);
}

// Fills the two display controls and leaves ID_SINDICATOS as it is, since a stored link already
// carries its id.
void TfrmEmpresasSindicatosCad::DefineSindicato(const QString& codigo, const QString& nome)
{
    edtCodigoSindicato->setFieldText(codigo);
    edtNomeSindicato->setText(nome);
}

// Empty means that no kind is chosen (index -1); the callers treat that as a state of its own and
// neither enable nor look up a union.
QString TfrmEmpresasSindicatosCad::tipo() const
{
    return cboTipo->currentIndex() == 0 ? s("E") : cboTipo->currentIndex() == 1 ? s("F") : QString();
}

void TfrmEmpresasSindicatosCad::tabAfterInsert()
{
    tab.fieldByName(s("CALC_AUTO")).setValue(s("N"));
}

void TfrmEmpresasSindicatosCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    // A value other than E or F leaves the combo box without a choice. For a new link the list
    // passes the kind of its current row as a suggestion.
    cboTipo->setCurrentIndex(TipoInicial == QLatin1String("E") ? 0 : TipoInicial == QLatin1String("F") ? 1 : -1);
    // Defaults go to a new row alone. ID_EMPRESA is half of the key and has no control on this
    // form, so it must be set here. OUT_ESTABELEC N with CALC_AUTO S means calculated here and
    // automatically, which leaves the contribution value disabled once habilitaCampos has run for
    // an employers' union.
    if (emInclusao()) {
        tab.fieldByName(s("ID_EMPRESA")).setValue(IdEmpresa);
        tab.fieldByName(s("OUT_ESTABELEC")).setValue(s("N"));
        tab.fieldByName(s("CALC_AUTO")).setValue(s("S"));
        for (const char* c : Calculo)
            tab.fieldByName(QString::fromLatin1(c)).setValue(0);
        for (const char* c : Outras)
            tab.fieldByName(QString::fromLatin1(c)).setValue(0);
    }
    // Comes after the defaults because, for kind E, it reads OUT_ESTABELEC and CALC_AUTO to decide
    // what stays enabled.
    habilitaCampos();
    (emInclusao() ? static_cast<QWidget*>(cboTipo) : static_cast<QWidget*>(dbedtCodEstab))->setFocus();
}

// Everything off, then what the kind takes: an employers' union every field, an employees' union
// its code and establishment, no kind nothing but the kind.
void TfrmEmpresasSindicatosCad::habilitaCampos()
{
    const QString t = tipo();
    // The kind and the union can be changed in a new link only, as the union id is part of the key
    // of a stored one.
    cboTipo->setEnabled(emInclusao());
    edtCodigoSindicato->setEnabled(emInclusao() && !t.isEmpty());
    dbedtCodEstab->setEnabled(!t.isEmpty());
    const bool empresa = t == QLatin1String("E");
    for (QWidget* w : {m_grpCentralizacao, m_grpOutras, m_grpCalculo})
        w->setEnabled(empresa);
    // Has to follow the loop, because it narrows what the loop enabled: with OUT_ESTABELEC S the
    // calculation group is switched off again.
    if (empresa)
        rgOutroEstabChange();
}

void TfrmEmpresasSindicatosCad::zeraCalculo()
{
    for (const char* c : Calculo) {
        vcl::Field& f = tab.fieldByName(QString::fromLatin1(c));
        // A null becomes 0 as well, while a field already at 0 is not written, so a repeated call
        // changes nothing in the record.
        if (f.isNull() || f.asDouble() != 0)
            f.setValue(0);
    }
}

// Applies the centralisation choice to the controls and to the record. It does nothing in Browse
// state or for a kind other than E. The sair flag tells that the user is leaving the group, the
// one case in which the focus may move; FormShow and habilitaCampos count on it staying put.
void TfrmEmpresasSindicatosCad::rgOutroEstabChange(bool sair)
{
    if (tab.state() == vcl::DataSetState::Browse || tipo() != QLatin1String("E"))
        return;
    // Writes when the trimmed value differs, and clears the field to null for an empty value
    // instead of storing blank text.
    auto poe = [this](const char* campo, const QString& v) {
        vcl::Field& f = tab.fieldByName(QString::fromLatin1(campo));
        if (f.asString().trimmed() != v)
            v.isEmpty() ? f.clear() : f.setValue(v);
    };
    if (tab.fieldByName(s("OUT_ESTABELEC")).asString().trimmed() == QLatin1String("S")) {
        // Centralised elsewhere: nothing of the calculation applies here.
        m_grpCalculo->setEnabled(false);
        dbedtCnpjCentra->setEnabled(true);
        if (sair)
            dbedtCnpjCentra->setFocus();
        // The calculation group is disabled at this point, so its fields are set by code:
        // CALC_AUTO becomes S, and a base of 1500 with a contribution of 45 both become 0.
        poe("CALC_AUTO", s("S"));
        zeraCalculo();
        return;
    }
    m_grpCalculo->setEnabled(true);
    poe("CNPJ_CENTRA", QString());
    dbedtCnpjCentra->setEnabled(false);
    // An empty OUT_ESTABELEC gets this far too, but rgCalcAutoChange acts on N alone and then
    // returns without a change.
    rgCalcAutoChange();
}

// Works for a contribution calculated in this establishment, so OUT_ESTABELEC must be N and the
// centralising CNPJ is cleared. With CALC_AUTO S the contribution value is disabled and a typed
// 120.50 goes back to 0; with N it is enabled and keeps its value.
void TfrmEmpresasSindicatosCad::rgCalcAutoChange()
{
    if (tab.state() == vcl::DataSetState::Browse
        || tab.fieldByName(s("OUT_ESTABELEC")).asString().trimmed() != QLatin1String("N"))
        return;
    vcl::Field& cnpj = tab.fieldByName(s("CNPJ_CENTRA"));
    if (!cnpj.isNull())
        cnpj.clear();
    dbedtCnpjCentra->setEnabled(false);
    const bool automatico = tab.fieldByName(s("CALC_AUTO")).asString().trimmed() == QLatin1String("S");
    dbedtValorContrib->setEnabled(!automatico);
    vcl::Field& valor = tab.fieldByName(s("VALOR_CONTRIB"));
    if (automatico && (valor.isNull() || valor.asDouble() != 0))
        valor.setValue(0);
}

void TfrmEmpresasSindicatosCad::cboTipoChange()
{
    habilitaCampos();
    // The code typed under the former kind is looked up again under the new one, so an employers'
    // code does not stay on an employees' link. The argument merely stands for the next control:
    // one other than Cancel, or the check would be skipped.
    edtCodigoSindicatoExit(dbedtCodEstab);
}

// Code, name and id are cleared together, so that no id stays in the row behind a blank code.
void TfrmEmpresasSindicatosCad::limpaSindicato()
{
    edtCodigoSindicato->setFieldText(QString());
    edtNomeSindicato->clear();
    tab.fieldByName(s("ID_SINDICATOS")).clear();
}

// Looks the union up among those of the chosen kind: with escolher the user picks from a list,
// without it the typed code is verified. The verification also passes a registration routine that
// matches the kind, where the choice passes none. Callers make sure a kind is chosen first, as
// anything but E is searched as F.
bool TfrmEmpresasSindicatosCad::consultaSindicato(bool escolher)
{
    const bool empresa = tipo() == QLatin1String("E");
    // Controls and columns pair by position, so the ID column goes straight into the row's
    // ID_SINDICATOS.
    const TControles controles{edtCodigoSindicato, edtNomeSindicato, &tab.fieldByName(s("ID_SINDICATOS"))};
    const QStringList colunas{s("CODIGO"), s("NOME"), s("ID")};
    if (escolher)
        return empresa ? ConsultaSindicatos(controles, colunas, false, 3, pvConsulta, nullptr, nullptr, "tipo = 'E'")
                       : ConsultaSindicatos(controles, colunas, false, 3, pvConsulta, nullptr, nullptr, "tipo = 'F'");
    return empresa ? ConsultaSindicatos(controles, colunas, false, 1, pvVerifica, nullptr,
                                        &CadastroAuxiliarSindicatoPatronal, "tipo = 'E'")
                   : ConsultaSindicatos(controles, colunas, false, 1, pvVerifica, nullptr,
                                        &CadastroAuxiliarSindicatoFuncionario, "tipo = 'F'");
}

// A company has one link per union.
bool TfrmEmpresasSindicatosCad::jaVinculado()
{
    // A stored link would find itself, so the test is for new ones. It must follow a successful
    // lookup, which is what fills ID_SINDICATOS.
    if (!emInclusao() || !ConsultaSindicatosEmpresas(IdEmpresa, tab.fieldByName(s("ID_SINDICATOS")).asInt64()))
        return false;
    MsgInformacao(s("Código de sindicato já cadastrado para esta empresa, verificar !"), this);
    limpaSindicato();
    edtCodigoSindicato->setFocus();
    return true;
}

void TfrmEmpresasSindicatosCad::edtCodigoSindicatoExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela || tipo().isEmpty())
        return;
    const QString digitado = TiraMask(edtCodigoSindicato->fieldText()).trimmed();
    if (digitado.isEmpty())
        return;
    // A typed 7 is looked up as 007, and a 0 becomes 000, which is refused below.
    const QString codigo = Strzero(digitado, 3);
    edtCodigoSindicato->setFieldText(codigo);
    if (codigo == QLatin1String("000")) {
        MsgAviso(s("Código inválido!"), this);
        edtCodigoSindicato->setFocus();
        return;
    }
    if (!consultaSindicato(false)) {
        // The typed code stays for correction, but the name and id of an earlier union must go, or
        // OK would accept them.
        edtNomeSindicato->clear();
        tab.fieldByName(s("ID_SINDICATOS")).clear();
        edtCodigoSindicato->setFocus();
        return;
    }
    jaVinculado();
}

void TfrmEmpresasSindicatosCad::edtCodigoSindicatoButtonClick()
{
    if (!emInclusao() || tipo().isEmpty())
        return;
    if (consultaSindicato(true))
        jaVinculado();
}

bool TfrmEmpresasSindicatosCad::bbtnOkClick()
{
    // The company's document as it stands now.
    QString numDoc;
    // Read in a transaction of its own; if the read fails, the error is shown and nothing is
    // saved.
    try {
        vcl::Transaction tr(IBTransaction.database());
        numDoc = vcl::selectValue(tr, s("select NUM_DOC from GE_EMPRESAS where ID = :ID"), {{s("ID"), IdEmpresa}})
                     .toString()
                     .trimmed();
    } catch (const vcl::DatabaseError& e) {
        MostraErroGravacao(e);
        return false;
    }
    if (dbedtCnpjCentra->isEnabled() && rgOutroEstab->value() == QLatin1String("S")) {
        const QString cnpj = ApenasNumerosStr(TiraMask(dbedtCnpjCentra->fieldText()));
        const char* erro = nullptr;
        // The centralising establishment shares the first eight digits with the company but is not
        // the company itself. For a NUM_DOC of 12345678000195, 12345678000276 passes these tests,
        // 87654321000100 fails the first, the same number fails the second and 12345678 fails the
        // third.
        if (cnpj.left(8) != numDoc.left(8))
            erro = "CNPJ do estabelecimento centralizador incompatível com o CNPJ da empresa";
        else if (cnpj == numDoc)
            erro = "CNPJ do estabelecimento centralizador deve ser diferente do CNPJ da empresa";
        else if (cnpj.size() < 12)
            erro = "A quantidade de dígitos do CNPJ deve ser superior a 12";
        if (erro) {
            MsgInformacao(s(erro), this);
            dbedtCnpjCentra->setFocus();
            return false;
        }
        QString provavel;
        // Wrong check digits raise a question, not a refusal: Yes goes back to the edit, No goes
        // on with the number as typed.
        if (!CalculaCnpjCpf(cnpj, provavel)
            && MsgPergunta(s("Número do documento inválido !\r") + LinhaProvavel(cnpj, provavel) + s("\rDeseja corrigir ?"), this)) {
            dbedtCnpjCentra->setFocus();
            return false;
        }
        tab.fieldByName(s("CNPJ_CENTRA")).setValue(cnpj);
    }
    if (tipo().isEmpty()) {
        MsgInformacao(s("Informar o tipo do sindicato válido."), this);
        cboTipo->setFocus();
        return false;
    }
    if (edtNomeSindicato->text().trimmed().isEmpty()) {
        MsgInformacao(s("Informar o código do sindicato válido."), this);
        edtCodigoSindicato->setFocus();
        return false;
    }
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // The name above shows what is on screen; the id is what the row stores, so it is tested
    // separately.
    if (tab.fieldByName(s("ID_SINDICATOS")).isNull())
        SetaErroBotaoOk(erros, s("Cód.Sindicato."), -1, edtCodigoSindicato);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    if (tipo() == QLatin1String("F")) {
        // An employees' union takes none of the employers' contribution data.
        tab.fieldByName(s("OUT_ESTABELEC")).setValue(s("N"));
        // Changing the kind from E to F only disables the calculation group, so amounts typed
        // before are still in the record until this point.
        tab.fieldByName(s("CALC_AUTO")).setValue(s("N"));
        zeraCalculo();
    }
    bFechaAposIncluir = true;
    return TfrmPadraoCad::bbtnOkClick();
}

void TfrmEmpresasSindicatosCad::bbtnCancelaClick()
{
    // A new link without a union code is dropped without going through the base form: first the
    // open edit is cancelled, then the pending updates.
    if (emInclusao() && TiraMask(edtCodigoSindicato->fieldText()).trimmed().isEmpty()) {
        tab.cancel();
        tab.cancelUpdates();
        reject();
        return;
    }
    // A stored link closes directly when neither the record nor the pending updates hold a change;
    // the other cases go to the base form.
    if (!emInclusao() && !tab.modified() && !tab.hasPendingChanges()) {
        reject();
        return;
    }
    TfrmPadraoCad::bbtnCancelaClick();
}

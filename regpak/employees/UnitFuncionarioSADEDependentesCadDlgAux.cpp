/*
 * Edits one dependant of the insured person open in the parent form, with the dependant's
 * income-tax and family-allowance periods. FormShow takes save points of three tables of that form
 * and shows the periods through two cursors cloned from one table and filtered by kind, so edits
 * made from the grids land in shared rows. Field exits normalise codes and write lookup results to
 * the line. bbtnOkClick validates, cuts late periods if the user agrees, fills the person row when
 * one is being edited, then posts the line. Closing otherwise makes done restore the save points.
 */
#include "employees/UnitFuncionarioSADEDependentesCadDlgAux.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/LookupComboBox.h"
#include "db/FbDatabase.h"
#include "employees/UnitFuncionarioCad.h"
#include "employees/UnitFuncionarioSADEDepEmpresaCadDlgAux.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitGradeDetalhe.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFuncionarioSADEDependentesCadDlgAux, "Dependentes", Funcionarios);

namespace {

QLineEdit* descricao(QWidget* pai)
{
    auto* d = new QLineEdit(pai);
    d->setReadOnly(true);
    d->setFocusPolicy(Qt::NoFocus);
    return d;
}

QHBoxLayout* lado(QWidget* a, QWidget* b)
{
    auto* l = new QHBoxLayout;
    l->addWidget(a);
    l->addWidget(b, 1);
    return l;
}

// A null value becomes an invalid QDate, so callers need just isValid() to tell a missing date
// from a real one.
QDate dataDe(const vcl::RecordSet& rs, int recNo, int campo)
{
    const QVariant v = rs.valueAt(recNo, campo);
    return v.isNull() ? QDate() : v.toDate();
}

}  // namespace

// m_cad is null when the parent is not the insured-person form. FormShow tests this before using
// it, and done relies on a save point that exists only after that test.
TfrmFuncionarioSADEDependentesCadDlgAux::TfrmFuncionarioSADEDependentesCadDlgAux(QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), m_cad(qobject_cast<TfrmFuncionarioCad*>(parent))
{
    setWindowTitle(QStringLiteral("Dependentes"));
    auto* f = new QFormLayout;
    TMontador m(pnlCampos, f, nullptr);  // bound to the line the dialog is given
    auto edit = [&m](const char* nome, const char* campo, int tamanho) { return m.edit(nome, campo, tamanho, QString(), false); };
    dbedtCodigo = LarguraMaxima(m.digitos("dbedtCodigo", "CODIGO", 3), 60);
    dbedtNome = Tamanho(m.chave("dbedtNome", "NOME", QString()), 70);
    dbedtNome->setUpperCase(true);
    rgSexo = m.opcoes("rgSexo", "SEXO", QStringLiteral(" Sexo "), {QStringLiteral("&Masculino"), QStringLiteral("&Feminino")},
                      {QStringLiteral("M"), QStringLiteral("F")});
    // No field name is given for this box or the birthplace box, so FormShow and the exit handlers
    // move their values to and from the line.
    cbedtParentesco = LarguraMaxima(m.codigo("cbedtParentesco", QStringLiteral("99;0;_")), 60);
    edtParentescoDesc = descricao(pnlCampos);
    dbdtNascimento = m.data("dbdtNascimento", "DATANASCIMENTO");
    dbedtCPF = m.edit("dbedtCPF", "CPF", 11);
    cbedtNaturalidade = LarguraMaxima(m.codigo("cbedtNaturalidade", QStringLiteral("99\\-99999;0;_")), 90);
    edtNaturalidadeDesc = descricao(pnlCampos);
    dbedtRegistro = edit("dbedtRegistro", "REGISTRO", 10);
    dbedtCartorio = edit("dbedtCartorio", "CARTORIO", 40);
    dbedtLivro = edit("dbedtLivro", "LIVRO", 10);
    dbedtFolha = edit("dbedtFolha", "FOLHA", 10);
    dbdtEntregaRegistro = m.data("dbdtEntregaRegistro", "DATA_ENTREGA_REG");
    dbdtFimDependencia = m.data("dbdtFimDependencia", "DATA_FIM_DEPENDENCIA");
    m.poe(QStringLiteral("Código "), dbedtCodigo);
    m.poe(QStringLiteral("Nome"), dbedtNome);
    m.poe(rgSexo, 1);
    m.poe(QStringLiteral("Parentesco"), lado(cbedtParentesco, edtParentescoDesc));
    m.poe(QStringLiteral("Data de Nascimento"), dbdtNascimento);
    m.poe(QStringLiteral("C.P.F."), dbedtCPF);
    m.poe(QStringLiteral("Naturalidade"), lado(cbedtNaturalidade, edtNaturalidadeDesc));
    m.poe(QStringLiteral("Registro"), dbedtRegistro);
    m.poe(QStringLiteral("Cartório"), dbedtCartorio);
    m.poe(QStringLiteral("Livro"), dbedtLivro);
    m.poe(QStringLiteral("Folha"), dbedtFolha);
    m.poe(QStringLiteral("Data Entrega Registro"), dbdtEntregaRegistro);
    m.poe(QStringLiteral("Data Fim da Dependência"), dbdtFimDependencia);
    layoutCampos()->addLayout(f);

    auto* grupos = new QHBoxLayout;
    // Builds one titled group with its grid. The outer lambda captures by reference because it
    // runs only inside the constructor. The two callbacks stored in the grid outlive it, so they
    // capture this and the kind by value.
    auto grupo = [&](const QString& titulo, vcl::RecordSet* linhas, const char* sufixo, QChar tipo, const QString& qual) {
        auto* g = new QGroupBox(titulo, pnlCampos);
        auto* v = new QVBoxLayout(g);
        auto* grade = new TGradeDetalhe(linhas, QLatin1String(sufixo), g);
        grade->bbtnAdicionar->setToolTip(QStringLiteral("Adicionar %1.").arg(qual));
        grade->bbtnAdicionar->setStatusTip(QStringLiteral("Clique aqui para adicionar %1.").arg(qual));
        grade->bbtnAlterar->setToolTip(QStringLiteral("Alterar %1.").arg(qual));
        grade->bbtnAlterar->setStatusTip(QStringLiteral("Clique aqui para alterar %1.").arg(qual));
        grade->bbtnExcluir->setToolTip(QStringLiteral("Excluir %1.").arg(qual));
        grade->bbtnExcluir->setStatusTip(QStringLiteral("Clique aqui para excluir %1.").arg(qual));
        grade->podeAdicionar = [this, tipo] { return podeAdicionarPeriodo(tipo); };
        grade->abreDialogo = [this, tipo](bool novo) { abrePeriodo(tipo, novo); };
        v->addWidget(grade);
        grupos->addWidget(g);
        return grade;
    };
    grdIR = grupo(QStringLiteral("Imposto de Renda"), &m_ir, "IR", QLatin1Char('I'), QStringLiteral("um imposto de renda"));
    grdSF = grupo(QStringLiteral("Salário Família"), &m_sf, "SF", QLatin1Char('S'), QStringLiteral("um salário família"));
    // the second grid's commands on Alt letters of their own: the same letters would only move the
    // focus between the two buttons that share them, never click either
    grdSF->bbtnAdicionar->setText(QStringLiteral("A&dicionar"));
    grdSF->bbtnAlterar->setText(QStringLiteral("Alte&rar"));
    grdSF->bbtnExcluir->setText(QStringLiteral("Exc&luir"));
    layoutCampos()->addLayout(grupos, 1);
    resize(760, 720);

    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtCodigoExit(p); });
    connect(dbedtNome, &vcl::ComboEdit::buttonClicked, this, [this] { dbedtNomeButtonClick(); });
    connect(cbedtParentesco, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbedtParentescoExit(p); });
    // The same helper as in the period dialog, with this table's field names and other limits: 2
    // characters of code and 200 of description.
    m_parentesco = {cbedtParentesco, edtParentescoDesc, "COD_GRAU_PARENTESCO", "GRAU_PARENTESCO", 2, 200};
    connect(cbedtParentesco, &vcl::ComboEdit::buttonClicked, this, [this] {
        if (editando())
            m_parentesco.consulta(*linhas(), pvConsulta);
    });
    connect(cbedtNaturalidade, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { cbedtNaturalidadeExit(p); });
    connect(cbedtNaturalidade, &vcl::ComboEdit::buttonClicked, this, [this] {
        if (editando() && consultaNaturalidade(pvConsulta))
            mostraNaturalidade();
    });
    connect(dbedtCPF, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbedtCPFExit(p); });
    connect(dbdtFimDependencia, &vcl::MaskEdit::onExit, this, [this](QWidget* p) { dbdtFimDependenciaExit(p); });
}

TfrmFuncionarioSADEDependentesCadDlgAux::~TfrmFuncionarioSADEDependentesCadDlgAux() = default;

// Needs a line: it dereferences linhas(), so it may be called only once FormShow has found or made
// one. The result is a reference, so setValue on it changes the line itself.
vcl::Field& TfrmFuncionarioSADEDependentesCadDlgAux::campo(const char* nome)
{
    return linhas()->fieldByName(QLatin1String(nome));
}

QDate TfrmFuncionarioSADEDependentesCadDlgAux::fimDependencia() const { return dbdtFimDependencia->date(); }
QDate TfrmFuncionarioSADEDependentesCadDlgAux::nascimento() const { return dbdtNascimento->date(); }

void TfrmFuncionarioSADEDependentesCadDlgAux::FormShow()
{
    if (!m_cad || !m_cad->tab.isActive()) {
        // Only the insured-person form holds the dependants this dialog edits.
        AbertoSemCadastro();
        return;
    }
    if (!linhas()) {
        // Opened by the quick-add: a new dependant of the form's insured person, with the typed code.
        const QString codigo = dbedtCodigo->text().trimmed();
        // The typed code is read before this call and written back after it, because
        // NovoDependente gives the dialog its new line and campo needs that line.
        m_cad->NovoDependente(*this);
        if (!codigo.isEmpty())
            campo("CODIGO").setValue(codigo);
    }
    // Taken together and before the default sex is set below, so cancelling undoes that too. done
    // uses m_pontoDependentes as the sign that all three exist.
    m_pontoDependentes = m_cad->tabDependentes->savePoint();
    m_pontoPessoas = m_cad->tabPessoasDep.savePoint();
    m_pontoPeriodos = m_cad->tabDepEmpresa->savePoint();
    // Both cursors share the rows of tabDepEmpresa but keep their own filter, order and position.
    // Each grid therefore shows one kind, while the single save point on the table covers both.
    m_ir.cloneCursor(*m_cad->tabDepEmpresa);
    m_sf.cloneCursor(*m_cad->tabDepEmpresa);
    m_ir.setFilter([](const vcl::RowRef& r) { return r.asString(QStringLiteral("TIPO")).trimmed() == QLatin1String("I"); });
    m_sf.setFilter([](const vcl::RowRef& r) { return r.asString(QStringLiteral("TIPO")).trimmed() == QLatin1String("S"); });
    for (vcl::RecordSet* p : {&m_ir, &m_sf}) {
        p->setIndexFieldNames(QStringLiteral("DATA_INICIAL"));
        const QChar tipo = p == &m_ir ? QLatin1Char('I') : QLatin1Char('S');
        // A clone has handlers of its own, so the new-row defaults are set per kind and the
        // calculated-field handler is copied from the source table.
        p->onNewRecord = [this, tipo](vcl::RecordSet& rs) { m_cad->NovoPeriodoDependente(rs, tipo); };
        p->onCalcFields = m_cad->tabDepEmpresa->onCalcFields;
        p->first();
    }
    grdIR->grade->setDataSet(&m_ir);
    grdSF->grade->setDataSet(&m_sf);

    if (novo() && campo("SEXO").isNull())
        campo("SEXO").setValue(QStringLiteral("M"));
    cbedtParentesco->setFieldText(campo("COD_GRAU_PARENTESCO").asString().trimmed());
    edtParentescoDesc->setText(campo("GRAU_PARENTESCO").asString().trimmed());
    cbedtNaturalidade->setFieldText(campo("COD_NATURALIDADE").asString().trimmed());
    mostraNaturalidade();
    // The starting values are kept for later comparison: confereDatasDosPeriodos checks the
    // periods against the end of dependency only when it differs from m_fimInicial.
    m_codigoInicial = campo("CODIGO").asString().trimmed();
    m_fimInicial = campo("DATA_FIM_DEPENDENCIA").isNull() ? QDate() : campo("DATA_FIM_DEPENDENCIA").asDate();
    dbedtCodigo->setEnabled(novo());
    if (novo())
        dbedtCodigo->setFocus();
    else
        dbedtNome->setFocus();
}

// Runs the rollback before the base class closes the dialog. m_pontoDependentes is empty when
// FormShow stopped early, which keeps a null m_cad from being used here, and it is reset so that a
// second call does not revert again.
void TfrmFuncionarioSADEDependentesCadDlgAux::done(int result)
{
    // Whatever was changed while the dialog was open goes back: the line, its periods, its person.
    if (result != QDialog::Accepted && m_pontoDependentes) {
        m_cad->tabDepEmpresa->revertToSavePoint(*m_pontoPeriodos);
        m_cad->tabDependentes->revertToSavePoint(*m_pontoDependentes);
        m_cad->tabPessoasDep.revertToSavePoint(*m_pontoPessoas);
        m_pontoDependentes.reset();
    }
    TfrmPadraoCadDlgAux::done(result);
}

// Adds pending changes of the whole dependants table to what the base class detects, so values
// written by a lookup count as changes too.
bool TfrmFuncionarioSADEDependentesCadDlgAux::alterado() const
{
    return TfrmPadraoCadDlgAux::alterado() || (m_cad && m_cad->tabDependentes->hasPendingChanges());
}

// ---------------------------------------------------------------------------------------------
// Leaving the fields

bool TfrmFuncionarioSADEDependentesCadDlgAux::codigoExiste(const QString& codigo) const
{
    // Compares trimmed text, so the caller must pass the code already padded: 7 would not match a
    // stored 007. The row with this line's own ID is skipped, otherwise a code just written to the
    // line would match itself.
    const vcl::RecordSet& d = *m_cad->tabDependentes;
    const int iCodigo = d.fieldIndex(QStringLiteral("CODIGO"));
    const int iId = d.fieldIndex(QStringLiteral("ID"));
    const QVariant proprio = const_cast<TfrmFuncionarioSADEDependentesCadDlgAux*>(this)->campo("ID").value();
    for (int i = 0; i < d.recordCount(); ++i)
        if (d.valueAt(i, iCodigo).toString().trimmed() == codigo && d.valueAt(i, iId) != proprio)
            return true;
    return false;
}

// Pads and stores the code, then checks it. Typing 7 gives 007, while 0 gives 000 and is refused.
// An empty box is left for bbtnOkClick to report.
void TfrmFuncionarioSADEDependentesCadDlgAux::dbedtCodigoExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    const QString texto = dbedtCodigo->text().trimmed();
    if (texto.isEmpty())
        return;
    const QString codigo = Strzero(texto, 3);
    campo("CODIGO").setValue(codigo);
    if (codigo == QLatin1String("000")) {
        MsgAviso(QStringLiteral("Código inválido!"), this);
        dbedtCodigo->setFocus();
        return;
    }
    if (codigoExiste(codigo)) {
        MsgAviso(QStringLiteral("Código já cadastrado, selecione outro código"), this);
        if (novo()) {
            campo("CODIGO").clear();
        } else {
            campo("CODIGO").setValue(m_codigoInicial);
        }
        dbedtCodigo->setFocus();
    }
}

// Picks a stored person for the dependant, once a code has been typed. The results first land in
// temporary boxes, so closing the lookup without a choice leaves the line's fields untouched.
void TfrmFuncionarioSADEDependentesCadDlgAux::dbedtNomeButtonClick()
{
    if (!editando() || TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        return;
    QLineEdit id;
    QLineEdit nome;
    QLineEdit documento;
    if (!ConsultaPessoas({&id, &nome, &documento}, {QStringLiteral("ID"), QStringLiteral("NOME_RED"), QStringLiteral("DOCUMENTO")},
                         false, 1, pvConsulta, nullptr, nullptr))
        return;
    const qint64 pessoa = id.text().toLongLong();
    campo("ID_PESSOA_DEP").setValue(pessoa);
    campo("NOME").setValue(nome.text().trimmed());
    campo("CPF").setValue(documento.text().trimmed());
    vcl::Transaction tr(m_cad->IBTransaction.database());
    tr.setReadOnly(true);
    // The lookup above is asked only for id, name and document, so sex and birth date are read
    // separately in a short read-only transaction. If no row comes back, both keep their values.
    vcl::Query q(tr, QStringLiteral("SELECT SEXO, DATA_NASCIMENTO FROM GE_PESSOAS WHERE ID = :ID"));
    q.setParam(QStringLiteral("ID"), pessoa);
    q.open();
    if (q.next()) {
        campo("SEXO").setValue(q.value(0));
        campo("DATANASCIMENTO").setValue(q.value(1));
    }
    q.close();
    tr.commit();
    // The line now names a stored person: the person row it would have written goes.
    m_cad->tabPessoasDep.cancel();
}

void TfrmFuncionarioSADEDependentesCadDlgAux::cbedtParentescoExit(QWidget* proximo)
{
    if (proximo != bbtnCancela && editando())
        m_parentesco.sai(*linhas());
}

// Targets and column names pair up by position. Only pvVerifica, used when leaving the box, passes
// CadastroAuxiliarCidade; the button's lookup passes null. The code is stored apart, since
// cbedtNaturalidade is not bound to COD_NATURALIDADE.
bool TfrmFuncionarioSADEDependentesCadDlgAux::consultaNaturalidade(int processamento)
{
    const bool achou = ConsultaCidade(
        {cbedtNaturalidade, &campo("NATURALIDADE"), &campo("ID_UF"), &campo("ESTADO"), &campo("ID_NATURALIDADE")},
        {QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("id_uf"), QStringLiteral("uf"), QStringLiteral("id")},
        false, 1, processamento, nullptr, processamento == pvVerifica ? CadastroAuxiliarCidade : nullptr);
    if (achou)
        campo("COD_NATURALIDADE").setValue(cbedtNaturalidade->fieldText().trimmed());
    return achou;
}

// Gives for example Santos - SP, and nothing at all when the line has no city.
void TfrmFuncionarioSADEDependentesCadDlgAux::mostraNaturalidade()
{
    const QString cidade = campo("NATURALIDADE").asString().trimmed();
    edtNaturalidadeDesc->setText(cidade.isEmpty() ? QString()
                                                  : cidade + QStringLiteral(" - ") + campo("ESTADO").asString().trimmed());
}

// The mask holds seven digits, so 12345 is padded to 0012345 before the lookup. A code of zeros is
// refused and the focus put back.
void TfrmFuncionarioSADEDependentesCadDlgAux::cbedtNaturalidadeExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    const QString texto = cbedtNaturalidade->fieldText().trimmed();
    if (!texto.isEmpty()) {
        const QString codigo = Strzero(texto, 7);
        cbedtNaturalidade->setFieldText(codigo);
        if (codigo == QLatin1String("0000000")) {
            MsgAviso(QStringLiteral("Código inválido!"), this);
            cbedtNaturalidade->setFocus();
            return;
        }
        if (consultaNaturalidade(pvVerifica)) {
            mostraNaturalidade();
            return;
        }
    }
    // An empty box or a failed lookup clears all five fields together, so the line does not keep
    // the state or id of a former city.
    for (const char* c : {"ID_NATURALIDADE", "COD_NATURALIDADE", "NATURALIDADE", "ESTADO", "ID_UF"})
        campo(c).clear();
    cbedtNaturalidade->clear();
    edtNaturalidadeDesc->clear();
}

void TfrmFuncionarioSADEDependentesCadDlgAux::dbedtCPFExit(QWidget* proximo)
{
    if (proximo != bbtnCancela && editando())
        SaidaCPFPessoa(dbedtCPF, this, QStringLiteral("Número do documento inválido !"));
}

void TfrmFuncionarioSADEDependentesCadDlgAux::dbdtFimDependenciaExit(QWidget* proximo)
{
    if (proximo == bbtnCancela || !editando())
        return;
    const QDate fim = dbdtFimDependencia->date();
    const QDate nasc = dbdtNascimento->date();
    if (fim.isValid() && nasc.isValid() && fim < nasc) {
        MsgAviso(QStringLiteral("Data fim de dependência deve ser maior que a data de nascimento!"), this);
        dbdtFimDependencia->setFocus();
    }
}

// ---------------------------------------------------------------------------------------------
// Periods

bool TfrmFuncionarioSADEDependentesCadDlgAux::podeAdicionarPeriodo(QChar tipo)
{
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Informar o código do dependente."), this);
        return false;
    }
    // One open period of a kind per insured person.
    const vcl::RecordSet& p = periodos(tipo);
    const int iFunc = p.fieldIndex(QStringLiteral("ID_FUNCSADE"));
    const int iFinal = p.fieldIndex(QStringLiteral("DATA_FINAL"));
    // Open periods under another insured person do not block: only rows whose ID_FUNCSADE equals
    // the current ID_FUNC_SADE count. Both are compared as integers, so the type held in each
    // variant plays no part.
    const QVariant funcionario = m_cad->tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).value();
    for (int i = 0; i < p.recordCount(); ++i)
        if (p.valueAt(i, iFunc).toLongLong() == funcionario.toLongLong() && p.valueAt(i, iFinal).isNull()) {
            MsgAviso(QStringLiteral("Existe configuração em aberto."), this);
            return false;
        }
    return true;
}

// Passes the dates as typed now, saved or not, so the period is checked against what the user
// sees. The kind and the line must be set before exec. Its result is not needed, as an accepted
// period is written through the shared cursor.
void TfrmFuncionarioSADEDependentesCadDlgAux::abrePeriodo(QChar tipo, bool novoPeriodo)
{
    TfrmFuncionarioSADEDepEmpresaCadDlgAux d(this);
    d.DefineConfiguracao(tipo, dbdtNascimento->date(), dbdtFimDependencia->date(), campo("ID").value());
    d.DefineLinha(&periodos(tipo), novoPeriodo);
    d.exec();
}

// Opens a period from code instead of a click. The two letters are separate: modo 'I' adds and
// another value changes, while tipo 'I' picks income tax and another value family allowance.
// Changing does nothing when the list is empty.
void TfrmFuncionarioSADEDependentesCadDlgAux::ConfigDepEmpresa(QChar modo, QChar tipo)
{
    TGradeDetalhe* grade = tipo == QLatin1Char('I') ? grdIR : grdSF;
    if (modo == QLatin1Char('I'))
        grade->Adicionar();
    else if (!periodos(tipo).isEmpty())
        grade->Alterar();
}

// ---------------------------------------------------------------------------------------------
// OK

// The periods of both kinds against the birth and the end of dependency typed here; the first
// conflict found is reported alone.
bool TfrmFuncionarioSADEDependentesCadDlgAux::confereDatasDosPeriodos()
{
    const QDate nasc = dbdtNascimento->date();
    const QDate fim = dbdtFimDependencia->date();
    // An end of dependency that is empty or unchanged is not compared, so old periods beyond it do
    // not block an unrelated correction. The birth date has no such condition.
    const bool fimMudou = fim.isValid() && fim != m_fimInicial;
    // Index 0 stands for income tax and 1 for family allowance. The rows are all read before a
    // message is shown, so which message comes first does not depend on row order.
    bool nascimentoDepois = false;
    bool inicioDepois[2] = {false, false};
    bool finalDepois[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        const vcl::RecordSet& p = k == 0 ? m_ir : m_sf;
        const int iIni = p.fieldIndex(QStringLiteral("DATA_INICIAL"));
        const int iFim = p.fieldIndex(QStringLiteral("DATA_FINAL"));
        for (int i = 0; i < p.recordCount(); ++i) {
            const QDate ini = dataDe(p, i, iIni);
            if (!ini.isValid())
                continue;
            if (nasc.isValid() && nasc > ini)
                nascimentoDepois = true;
            if (!fimMudou)
                continue;
            // With a new end on day 15, a period from day 18 to day 30 sets both flags, and one
            // from day 10 to day 30 sets only finalDepois.
            if (fim < ini)
                inicioDepois[k] = true;
            const QDate fimPeriodo = dataDe(p, i, iFim);
            if (fimPeriodo.isValid() && fim < fimPeriodo)
                finalDepois[k] = true;
        }
    }
    // A late start comes first and stops the save, because cutting such a period at the end of
    // dependency would put its end before its start.
    if (inicioDepois[0]) {
        MsgAviso(QStringLiteral("Existem configurações de IR com data de inicio maior que a data de fim de periodo."), this);
        return false;
    }
    if (inicioDepois[1]) {
        MsgAviso(QStringLiteral("Existem configurações de SF com data de inicio maior que a data de fim de periodo."), this);
        return false;
    }
    if (nascimentoDepois) {
        MsgAviso(QStringLiteral("A Data de Nascimento consta como posterior à data de início da dependência."), this);
        return false;
    }
    // Each kind is asked about separately, and answering no to either stops the save.
    for (int k = 0; k < 2; ++k) {
        if (!finalDepois[k])
            continue;
        const QString sigla = k == 0 ? QStringLiteral("IR") : QStringLiteral("SF");
        if (MessageBox(QStringLiteral("Existem configurações de %1 com data superior a data do fim da dependência.\n\r"
                                      "Deseja alterar a data final da configuração %1?")
                           .arg(sigla),
                       QStringLiteral("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, this)
            != mbYes) {
            MsgAviso(QStringLiteral("Operação cancelada!"), this);
            return false;
        }
        ajustaFinais(k == 0 ? QLatin1Char('I') : QLatin1Char('S'), fim);
    }
    return true;
}

// Periods that end after the dependency end there; open ones stay open.
void TfrmFuncionarioSADEDependentesCadDlgAux::ajustaFinais(QChar tipo, const QDate& fim)
{
    // With fim on day 15, an end on day 30 becomes day 15, and an end on day 15 or earlier is left
    // alone.
    vcl::RecordSet& p = periodos(tipo);
    // The cursor is ordered by DATA_INICIAL, so posting a new DATA_FINAL does not move the row
    // while the loop walks over it.
    for (p.first(); !p.eof(); p.next()) {
        vcl::Field& final_ = p.fieldByName(QStringLiteral("DATA_FINAL"));
        if (final_.isNull() || final_.asDate() <= fim)
            continue;
        p.edit();
        final_.setValue(fim);
        p.post();
    }
}

// Missing fields are listed together, while the later checks stop at the first failure and leave
// the dialog open. The person row and then the line are posted last, so a refused check comes
// before either is posted.
void TfrmFuncionarioSADEDependentesCadDlgAux::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, dbedtCodigo);
    if (dbedtNome->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Nome."), -1, dbedtNome);
    if (cbedtParentesco->fieldText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Parentesco."), -1, cbedtParentesco);
    if (dbdtNascimento->isEmptyDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data de nascimento."), -1, dbdtNascimento);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;
    // An empty date passes here, but text that is no date is refused. This must precede
    // confereDatasDosPeriodos, which treats an invalid date as none and skips its comparisons.
    const std::pair<vcl::DBDateEdit*, const char*> datas[] = {
        {dbdtNascimento, "Data de nascimento inválida!"},
        {dbdtFimDependencia, "Data fim de dependência inválida!"},
        {dbdtEntregaRegistro, "Data da entrega do registro inválida!"}};
    for (const auto& [d, mensagem] : datas)
        if (!d->isEmptyDate() && !d->isValidDate()) {
            MsgAviso(QString::fromUtf8(mensagem), this);
            d->setFocus();
            return;
        }
    if (!confereDatasDosPeriodos())
        return;
    // The dependant's person is written first by the master form's save: a name the database
    // cannot hold is said here, where it was typed.
    if (const QString recusa = CaractereRecusado(QStringLiteral("Nome"), dbedtNome->text()); !recusa.isEmpty()) {
        MsgAviso(recusa, this);
        dbedtNome->setFocus();
        return;
    }

    // Builds a short label such as 03- FILHO. A two-digit code and the separator take four
    // characters, so 34 of the 38 remain for the description.
    const QString codParentesco = campo("COD_GRAU_PARENTESCO").asString().trimmed();
    campo("DESC_GRAU_PARENTESCO")
        .setValue((codParentesco + QStringLiteral("- ") + campo("GRAU_PARENTESCO").asString().trimmed()).left(38));

    // A new line may not take a person who already is a dependant of the same person.
    if (campo("ID").asInt64() < 1) {
        // Entered only for an ID below 1, that of a new line. Its own row is skipped by ID, and
        // another row clashes only when both the responsible person and the dependant person
        // match.
        const vcl::RecordSet& d = *m_cad->tabDependentes;
        const int iId = d.fieldIndex(QStringLiteral("ID"));
        const int iResp = d.fieldIndex(QStringLiteral("ID_PESSOA_RESP"));
        const int iPessoa = d.fieldIndex(QStringLiteral("ID_PESSOA_DEP"));
        for (int i = 0; i < d.recordCount(); ++i)
            if (d.valueAt(i, iId) != campo("ID").value()
                && d.valueAt(i, iResp).toLongLong() == campo("ID_PESSOA_RESP").asInt64()
                && d.valueAt(i, iPessoa).toLongLong() == campo("ID_PESSOA_DEP").asInt64()) {
                MsgAviso(QStringLiteral("Dependente já existente para esse funcionario!"), this);
                dbedtNome->setFocus();
                return;
            }
    }

    // When the name lookup chose a stored person, this row was cancelled, so its state is neither
    // Insert nor Edit and the block is skipped. Otherwise the typed data is copied here and
    // posted.
    vcl::RecordSet& pessoa = m_cad->tabPessoasDep;
    if (pessoa.isActive()
        && (pessoa.state() == vcl::DataSetState::Insert || pessoa.state() == vcl::DataSetState::Edit)) {
        const QString nome = dbedtNome->text().trimmed();
        pessoa.fieldByName(QStringLiteral("NOME")).setValue(nome);
        pessoa.fieldByName(QStringLiteral("NOME_RED")).setValue(nome.left(30));
        pessoa.fieldByName(QStringLiteral("DATA_NASCIMENTO")).setValue(campo("DATANASCIMENTO").value());
        pessoa.fieldByName(QStringLiteral("SEXO")).setValue(rgSexo->value());
        pessoa.fieldByName(QStringLiteral("DOCUMENTO")).setValue(ApenasNumerosStr(TiraMask(dbedtCPF->text())));
        pessoa.fieldByName(QStringLiteral("ID_NATURALIDADE")).setValue(campo("ID_NATURALIDADE").value());
        pessoa.post();
    }
    // Comes after the person row is posted. The message and the code box are handed over for the
    // case of a code already in use.
    GravaLinha(QStringLiteral("Código já cadastrado, selecione outro código"), dbedtCodigo);
}

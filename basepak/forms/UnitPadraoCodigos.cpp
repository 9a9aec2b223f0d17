/*
 * Supplies the code handling of registers: a code range that becomes a bound SQL filter, and an
 * edit form whose key is typed by the user. In the edit form, leaving the code goes through
 * SaidaCodigoProprio, which zero-fills it, runs the register's lookup and, when that puts the form
 * into edit, locks the code. Grava repeats the code's rules before the base save, since OK can
 * come without that exit. A derived form has to give the field through DefineCodigo and the lookup
 * through DefineConsulta, or override both lookup methods, before the code is used.
 */
#include "forms/UnitPadraoCodigos.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "dataset/RecordSet.h"
#include "controls/MaskEdit.h"
#include "core/UnitTrataErros.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"

TfrmPadraoConReferencia::TfrmPadraoConReferencia(QWidget* parent) : TfrmPadraoCon(parent)
{
    for (QAction* a : {tlbtnIncluir, tlbtnAlterar, tlbtnExcluir, mnuIncluir, mnuAlterar, mnuExcluir}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
}

TFaixaCodigos::TFaixaCodigos(QWidget* form, QFormLayout* layout, Opcoes opcoes)
    : QObject(form), m_form(form), m_opcoes(std::move(opcoes))
{
    cbCodIni = new vcl::ComboEdit(form);
    cbCodFin = new vcl::ComboEdit(form);
    cbCodIni->setObjectName(QStringLiteral("cbCodIni"));
    cbCodFin->setObjectName(QStringLiteral("cbCodFin"));
    for (vcl::ComboEdit* edit : {cbCodIni, cbCodFin}) {
        edit->setEditMask(m_opcoes.mascara);
        if (m_opcoes.tamanhoMaximo > 0)
            edit->setMaxLength(m_opcoes.tamanhoMaximo);
        edit->setProperty(TFormPadrao::EnterProprio, true);
        connect(edit, &vcl::MaskEdit::onExit, this, [this, edit](QWidget*) { Reescreve(edit); });
        connect(edit, &vcl::ComboEdit::buttonClicked, this, Protegido(edit, [this, edit] {
            if (m_opcoes.consulta)
                m_opcoes.consulta(edit);
        }));
        // Enter opens the lookup when nothing is left after the mask is stripped; with a code
        // typed, or no lookup set, it moves to the next widget in the focus chain.
        connect(edit, &QLineEdit::returnPressed, this, Protegido(edit, [this, edit] {
            if (TiraMask(edit->fieldText()).trimmed().isEmpty() && m_opcoes.consulta)
                m_opcoes.consulta(edit);
            else
                edit->nextInFocusChain()->setFocus();
        }));
    }
    layout->addRow(m_opcoes.rotuloInicial, cbCodIni);
    layout->addRow(m_opcoes.rotuloFinal, cbCodFin);
}

TOpcoesFaixa MontaOpcoesFaixa(QWidget* form, QWidget* grupo, QVBoxLayout* layout, TFaixaCodigos::Opcoes opcoes,
                              const QStringList& ordens)
{
    // Created without a parent: the outer layout takes it over in addLayout below.
    auto* linhas = new QFormLayout;
    TOpcoesFaixa o;
    o.faixa = new TFaixaCodigos(form, linhas, std::move(opcoes));
    if (!ordens.isEmpty()) {
        o.ordem = new QComboBox(grupo);
        o.ordem->setObjectName(QStringLiteral("cmbboxOrdem"));
        o.ordem->addItems(ordens);
        linhas->addRow(QStringLiteral("Ordem :"), o.ordem);
    }
    layout->addLayout(linhas);
    return o;
}

QString OrdemEscolhida(const QComboBox* ordem, const QStringList& colunas)
{
    // Keeps the index inside the list: no selection (-1) gives column 0, and index 3 over two
    // columns gives column 1. The list needs at least one column, or the clause ends without a
    // name.
    const int i = ordem ? qBound(0, ordem->currentIndex(), int(colunas.size()) - 1) : 0;
    return QStringLiteral(" order by ") + colunas.value(i);
}

void TFaixaCodigos::Limpa()
{
    cbCodIni->setText(QString());
    cbCodFin->setText(QString());
}

// With a width of 4, "12" becomes "0012" and "AB" becomes "0000". An empty edit stays empty, which
// is how MontaFiltro tells no code from code zero.
void TFaixaCodigos::Reescreve(vcl::ComboEdit* edit) const
{
    const QString digitos = TiraMask(edit->fieldText()).trimmed();
    if (digitos.isEmpty())
        return;
    // Read as a number (0 when it is not one), then zero-filled.
    edit->setFieldText(Strzero(QString::number(digitos.toLongLong()), m_opcoes.largura));
}

QString TFaixaCodigos::Inicial() const { return TiraMask(cbCodIni->fieldText()).trimmed(); }
QString TFaixaCodigos::Final() const { return TiraMask(cbCodFin->fieldText()).trimmed(); }

bool TFaixaCodigos::MontaFiltro(QString& filtro, QVariantMap& params)
{
    // Rewritten here too, because the report can be asked for while the focus is still in one of
    // the edits.
    Reescreve(cbCodIni);
    Reescreve(cbCodFin);
    const QString inicial = Inicial();
    const QString final_ = Final();
    // Compared as numbers, where an empty final code counts as 0: initial "0012" with no final
    // stops here, while initial "0000" with no final passes on to the next check.
    if (final_.toLongLong() < inicial.toLongLong()) {
        MsgInformacao(m_opcoes.msgFinalMenor, m_form);
        cbCodFin->setFocus();
        return false;
    }
    if (!inicial.isEmpty() && final_.isEmpty()) {
        MsgInformacao(m_opcoes.msgSemFinal, m_form);
        cbCodFin->setFocus();
        return false;
    }
    // With both codes empty the filter stays empty and the method still succeeds, so the report is
    // not restricted by code. params is only added to, so the caller's own parameters must not be
    // named INICIAL or FINAL.
    filtro.clear();
    if (!inicial.isEmpty() || !final_.isEmpty()) {
        filtro = QStringLiteral(" where ") + m_opcoes.coluna + QStringLiteral(" between :INICIAL and :FINAL");
        params.insert(QStringLiteral("INICIAL"), inicial);
        params.insert(QStringLiteral("FINAL"), final_);
    }
    return true;
}

bool SaidaCodigoProprio(TfrmPadraoCad& form, vcl::DBComboEdit* codigo, QWidget* proximo, const TCodigoProprio& regra)
{
    if (form.tab.state() == vcl::DataSetState::Browse || form.tab.state() == vcl::DataSetState::Inactive
        || proximo == form.bbtnCancela)
        return false;
    // A new record's code is typed first: Tab on without one says why; Shift+Tab goes back.
    const auto vazio = [&] {
        RecusaCodigo(codigo, QString(), &form);
        return false;
    };
    if (form.emInclusao()) {
        // Read before the zero-fill, so the checks below judge what was typed: with a width of 3,
        // "7" goes to the field as "007" while valor is 7.
        const QString digitado = TiraMask(codigo->fieldText()).trimmed();
        if (!digitado.isEmpty() && regra.largura > 0)
            if (vcl::Field* campo = codigo->link()->field())
                campo->setText(Strzero(digitado, regra.largura));
        if (regra.exigeCodigo) {
            bool numero = false;
            const qint64 valor = digitado.toLongLong(&numero);
            if (digitado.isEmpty())
                return vazio();
            // Only a code that reads as a number can be refused as zero; letters fail the
            // conversion and go on to the lookup.
            if (numero && valor == 0) {
                MsgAviso(QStringLiteral("Código inválido!"), &form);
                codigo->setFocus();
                return false;
            }
        }
    }
    // Both conditions matter: a lookup that succeeds without leaving the form in edit state has
    // not loaded a record, and the code must then stay enabled.
    if (regra.consulta && regra.consulta() && form.tab.state() == vcl::DataSetState::Edit) {
        if (regra.focoEdicao)
            regra.focoEdicao->setFocus();
        // Disabled after the focus was moved, because Qt passes the focus of a widget being
        // disabled to the next one by itself, which need not be focoEdicao.
        codigo->setEnabled(false);
        return true;
    }
    // Reached with an empty code when the rule does not demand one up front, so the lookup has had
    // its chance to fill it. A filled code that gets here belongs to a record still being entered,
    // and false tells the caller nothing was loaded.
    if (TiraMask(codigo->fieldText()).trimmed().isEmpty())
        return vazio();
    return false;
}

void MostraDescricaoQuebrada(TfrmPadraoCon& form, const QString& campoDescricao)
{
    form.tab.addCalculatedField(QStringLiteral("NOVO"), vcl::FieldType::String, 255);
    // The field name is captured by value, since the handler runs for rows read long after this
    // call has returned.
    form.tab.onCalcFields = [campoDescricao](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("NOVO")).setValue(rs.fieldByName(campoDescricao).asString());
    };
    vcl::DBGrid* grade = form.rxdbgrdConsulta;
    QFont fonte = grade->font();
    fonte.setPointSize(8);
    grade->setFont(fonte);
    grade->setWordWrap(true);
    grade->setTextElideMode(Qt::ElideNone);
    // Two lines of the description per row.
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Twice the line spacing plus 4 pixels: a spacing of 13 gives rows of 30. The fixed mode set
    // above keeps rows from being resized by hand or to their contents.
    grade->verticalHeader()->setDefaultSectionSize(2 * QFontMetrics(fonte).lineSpacing() + 4);
    grade->horizontalHeader()->setStretchLastSection(true);
}

TfrmPadraoCadCodigo::TfrmPadraoCadCodigo(QWidget* parent) : TfrmPadraoCad(parent)
{
    m_campos = new QFormLayout;
    layoutCampos()->addLayout(m_campos);
    dbedtCodigo = new vcl::DBComboEdit(pnlCampos);
    dbedtCodigo->setObjectName(QStringLiteral("dbedtCodigo"));
    dbedtCodigo->setDataSet(&tab);
    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { dbedtCodigoExit(proximo); }));
    connect(dbedtCodigo, &vcl::ComboEdit::buttonClicked, this, Protegido(this, [this] { dbedtCodigoButtonClick(); }));
}

// A mask replaces the digits-only validator and the length limit, so a code of letters has to
// bring one. The row goes in at position 0, which keeps the code on top even when other rows were
// added first.
void TfrmPadraoCadCodigo::DefineCodigo(const QString& campo, int largura, const QString& mascara,
                                       const QString& rotulo)
{
    dbedtCodigo->setFieldName(campo);
    if (!mascara.isEmpty()) {
        dbedtCodigo->setEditMask(mascara);
    } else {
        dbedtCodigo->setMaxLength(largura);
        dbedtCodigo->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), dbedtCodigo));
    }
    regra.largura = largura;
    m_campos->insertRow(0, rotulo, dbedtCodigo);
}

vcl::DBEdit* TfrmPadraoCadCodigo::DefineDescricao(const QString& campo, int tamanho, const QString& rotulo,
                                                  const char* nome)
{
    TMontador m(pnlCampos, m_campos, &tab);
    auto* e = m.edit(nome, campo, tamanho);
    m.poe(rotulo, e);
    edicaoDescricao = e;
    return e;
}

void TfrmPadraoCadCodigo::FormShow()
{
    // The base goes first because emInclusao() reads the state of tab, which decides whether the
    // code can be typed and where the focus starts.
    TfrmPadraoCad::FormShow();
    dbedtCodigo->setEnabled(emInclusao());
    if (emInclusao())
        dbedtCodigo->setFocus();
    else if (edicaoDescricao)
        edicaoDescricao->setFocus();
}

void TfrmPadraoCadCodigo::dbedtCodigoExit(QWidget* proximo)
{
    // Works on a copy, so the derived form's regra stays as configured; a consulta or focoEdicao
    // set there is replaced. The lambda calls the virtual ConsultaPropria, so an override takes
    // effect.
    TCodigoProprio r = regra;
    r.consulta = [this] { return ConsultaPropria(); };
    r.focoEdicao = edicaoDescricao;
    if (SaidaCodigoProprio(*this, dbedtCodigo, proximo, r))
        CodigoCarregado();
}

void TfrmPadraoCadCodigo::DefineConsulta(TFuncConsultaRegistro consulta, QWidget* descricao,
                                         const QString& colunaDescricao)
{
    m_consulta = consulta;
    m_descricaoConsulta = descricao;
    m_colunaDescricao = colunaDescricao;
}

// Controls and columns are parallel lists: the n-th column fills the n-th control. The code's
// column is passed as CODIGO whatever field DefineCodigo received, so a register with another
// column name overrides this method and ConsultaEscolha.
bool TfrmPadraoCadCodigo::ConsultaPropria()
{
    const QString codigo = QStringLiteral("CODIGO");
    if (m_descricaoConsulta)
        return m_consulta({dbedtCodigo, m_descricaoConsulta}, {codigo, m_colunaDescricao}, false, 3, 2, &Datalink, nullptr);
    return m_consulta({dbedtCodigo}, {codigo}, false, 3, 2, &Datalink, nullptr);
}

bool TfrmPadraoCadCodigo::ConsultaEscolha()
{
    return m_consulta({dbedtCodigo}, {QStringLiteral("CODIGO")}, true, 1, 0, nullptr, nullptr);
}

void TfrmPadraoCadCodigo::dbedtCodigoButtonClick()
{
    if (!ConsultaEscolha() && focaCodigoSemEscolha)
        dbedtCodigo->setFocus();
}

bool TfrmPadraoCadCodigo::Grava(QTabWidget* paginas, int pagina)
{
    // The code's own rules once more: OK may come without leaving the code.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    // named by the caption the clerk sees beside it ("Sigla" of a state)
    const QString visto = RotuloDoControle(dbedtCodigo);
    const QString rotulo = (visto.isEmpty() ? QStringLiteral("Código") : visto) + u'.';
    // registroNovo() also covers a new record put back into edit after a failed apply, which
    // emInclusao() would miss.
    if (registroNovo() && TiraMask(dbedtCodigo->fieldText()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, rotulo, pagina, dbedtCodigo);
    ChecaCodigoNovo(erros, rotulo, pagina, dbedtCodigo, dbedtCodigo->link()->fieldName(), regra.largura,
                    regra.exigeCodigo, regra.outrasChaves, !regra.letras);
    ChecaCampos(erros);
    // The code's errors and those of ChecaCampos are shown together, and nothing is posted while
    // there are any.
    if (ExibeErrosBotaoOk(erros, paginas, this))
        return false;
    // Named with its class so that a derived bbtnOkClick can call Grava without calling itself
    // again.
    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    // Insert state after a successful save means the base has already started the next record;
    // after an edit, or when the form closes, this is skipped.
    if (salvo && emInclusao()) {
        dbedtCodigo->setEnabled(true);
        QString descricao;
        if (auto* e = qobject_cast<QLineEdit*>(edicaoDescricao))
            descricao = e->text();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(edicaoDescricao))
            descricao = m->toPlainText();
        // A description already filled in on the next record keeps the focus where it is; blanks
        // count as empty, and so does a form with no description edit.
        if (descricao.trimmed().isEmpty())
            dbedtCodigo->setFocus();
    }
    return salvo;
}

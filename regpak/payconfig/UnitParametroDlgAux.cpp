/*
 * These dialogs edit the values a parameter has in FP_PARAMETRO_VALORES, either one undated value
 * or a list of dated ones. Each reads its rows into a record set when shown, changes them there
 * and sends them to the database only when its OK button calls applyUpdates. The dialog for a
 * single dated value writes nothing to the database: it works directly on the list dialog's record
 * set, and the list saves all its rows together. After a successful save, both saving dialogs
 * leave in m_textoNo the text for the parameter's tree node. The m_gravado flag lets a dialog
 * close without the question about cancelling.
 */
#include "payconfig/UnitParametroDlgAux.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitComandosGrade.h"
#include "forms/UnitErroGravacao.h"

namespace {

QString s(const char* texto) { return QString::fromUtf8(texto); }

// "is not distinct from" treats two nulls as equal, so a null :E finds the general values. With a
// plain "=" a null company would match no row.
const QString SelectValores = QStringLiteral(
    "select ID, ID_PARAMETRO, ID_EMPRESA, DATA, VALOR from FP_PARAMETRO_VALORES "
    "where ID_PARAMETRO = :P and ID_EMPRESA is not distinct from :E order by DATA");

// The parameter's name in bold and its help text, above the value of every value dialog.
void MontaCabecalhoParametro(QWidget* pai, QVBoxLayout* layout, const TParametroAberto& p)
{
    auto* grpDescricao = new QGroupBox(s(" Descrição do Parâmetro "), pai);
    auto* l1 = new QVBoxLayout(grpDescricao);
    auto* descricao = new QLabel(p.descricao, grpDescricao);
    descricao->setObjectName(QStringLiteral("lblDescricao"));
    QFont negrito = descricao->font();
    negrito.setBold(true);
    descricao->setFont(negrito);
    l1->addWidget(descricao);
    layout->addWidget(grpDescricao);
    auto* grpMensagem = new QGroupBox(s(" Mensagem "), pai);
    auto* l2 = new QVBoxLayout(grpMensagem);
    auto* mensagem = new QLabel(p.mensagem, grpMensagem);
    mensagem->setObjectName(QStringLiteral("lblMensagem"));
    mensagem->setWordWrap(true);
    l2->addWidget(mensagem);
    layout->addWidget(grpMensagem);
}

// Both saving dialogs load through here. The table and key set on the provider are what
// applyUpdates later needs to write the rows back, so they are set before the open.
void abreValores(vcl::DataSetProvider& provider, vcl::RecordSet& cds, const TParametroAberto& p)
{
    provider.setSelectSql(SelectValores);
    provider.setUpdateTable(QStringLiteral("FP_PARAMETRO_VALORES"));
    provider.setKeyFields(QStringLiteral("ID"));
    provider.open(cds, {{QStringLiteral("P"), p.id}, {QStringLiteral("E"), p.idEmpresa}});
}

// True means the user agrees to lose the changes; the FormCloseQuery methods keep the dialog open
// on false.
bool perguntaCancelar(QWidget* pai)
{
    return MessageBox(s("Deseja cancelar operação ?"), s("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbYes, pai)
           == mbYes;
}

// What a value control shows, to tell whether the user changed it.
QString estado(const TEditorValorParametro* e)
{
    // The text of five controls is joined whatever the parameter's kind, so all of them must exist
    // even when only one is in use. The '|' keeps a text that moves from one control to another
    // from giving the same result.
    return e->medtValor->text() + QLatin1Char('|') + e->edtValor->text() + QLatin1Char('|') + e->dtValor->text()
           + QLatin1Char('|') + e->cbeGPS->text() + QLatin1Char('|') + QString::number(e->cboOpcoes->currentIndex());
}

}  // namespace

// ---- undated value ----

TfrmParametroEmpresaCadDlgAux::TfrmParametroEmpresaCadDlgAux(const TParametroAberto& parametro, int modo, QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), IBTransaction(GlobalDataModule.IBGeral), provider(IBTransaction), m_parametro(parametro)
{
    setWindowTitle(modo == 1 ? s("Parâmetros Por Empresa") : s("Parâmetros Gerais"));
    MontaCabecalhoParametro(pnlCampos, layoutCampos(), parametro);
    auto* grpValor = new QGroupBox(s("Conteúdo"), pnlCampos);
    auto* l = new QVBoxLayout(grpValor);
    // The editor keeps a reference to the parameter it is given, so the caller's object must
    // outlive this dialog.
    editor = new TEditorValorParametro(parametro, IBTransaction, grpValor);
    l->addWidget(editor);
    layoutCampos()->addWidget(grpValor);
    resize(460, 260);
}

void TfrmParametroEmpresaCadDlgAux::FormShow()
{
    abreValores(provider, cds, m_parametro);
    // The rows are already in cds, so the transaction need not stay open while the user types. The
    // save uses a transaction of its own.
    if (IBTransaction.isActive())
        IBTransaction.commit();
    if (cds.isEmpty()) {
        // With no stored value yet, a new row is opened and its key columns wait until OK.
        // Otherwise the first row found is edited.
        cds.append();
    } else {
        cds.first();
        cds.edit();
        editor->carrega(cds.fieldByName(QStringLiteral("VALOR")).asString());
    }
    // Taken after carrega, so that loading the stored value does not count as a change by the
    // user.
    m_estadoInicial = estado(editor);
    editor->controle()->setFocus();
}

void TfrmParametroEmpresaCadDlgAux::bbtnOkClick()
{
    // Only a new row needs its parameter and company. After a failed save the row is reopened with
    // edit() and already carries them from the first attempt.
    if (cds.state() == vcl::DataSetState::Insert) {
        cds.fieldByName(QStringLiteral("ID_PARAMETRO")).setValue(m_parametro.id);
        cds.fieldByName(QStringLiteral("ID_EMPRESA")).setValue(m_parametro.idEmpresa);
        // A null date is what marks the value as undated.
        cds.fieldByName(QStringLiteral("DATA")).clear();
    }
    QString valor, texto;
    // The editor has already shown its message when it returns false; the row stays open for
    // another try.
    if (!editor->valor(valor, texto))
        return;
    cds.fieldByName(QStringLiteral("VALOR")).setValue(valor);
    // post only moves the row into the pending changes of cds; applyUpdates is what sends it to
    // the database.
    cds.post();
    vcl::Transaction tr(IBTransaction.database());
    const vcl::ApplyResult r = provider.applyUpdates(cds, tr, 0);
    if (!r.ok()) {
        // Nothing was written: the tree keeps its text and the dialog what was typed.
        MsgAviso(s("Falha na gravação do parâmetro.") + QLatin1Char('\n')
                     + TraduzErroGravacao(r.errors.front(), &IBTransaction.database(), {}).mensagem,
                 this);
        // The failed save left the row posted, so it must be opened again before the next OK can
        // set VALOR.
        cds.edit();
        return;
    }
    m_textoNo = QStringLiteral("| ") + texto;
    m_gravado = true;
    accept();
}

bool TfrmParametroEmpresaCadDlgAux::FormCloseQuery()
{
    if (m_gravado)
        return true;
    // Comparing the controls finds typing not yet posted. Pending changes cover a row posted by a
    // save that failed, even if the user has since typed the old value back.
    const bool alterado = estado(editor) != m_estadoInicial || cds.hasPendingChanges();
    if (alterado && !perguntaCancelar(this))
        return false;
    // cancel drops the row still being edited, then cancelUpdates drops what was already posted.
    cds.cancel();
    cds.cancelUpdates();
    return true;
}

// ---- dated values ----

TfrmParametroDataConDlgAux::TfrmParametroDataConDlgAux(const TParametroAberto& parametro, QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), IBTransaction(GlobalDataModule.IBGeral), provider(IBTransaction), m_parametro(parametro)
{
    setWindowTitle(s("Parâmetro por Data"));
    MontaCabecalhoParametro(pnlCampos, layoutCampos(), parametro);
    // The labels, the handlers and the indexes of grade.botoes below share one order: add, alter,
    // delete. Changing one means changing all three.
    const TGradeComBotoes grade = MontaGradeComBotoes(
        pnlCampos, layoutCampos(), QStringLiteral("dbgValores"), {s("&Adicionar"), s("A&lterar"), s("&Excluir")},
        {[this] { bbtnAdicionarClick(); }, [this] { bbtnAlterarClick(); }, [this] { bbtnExcluirClick(); }});
    dbgValores = grade.grade;
    bbtnAdicionar = grade.botoes[0];
    bbtnAlterar = grade.botoes[1];
    bbtnExcluir = grade.botoes[2];

    // "Valor" shows the value as its kind reads.
    cds.addCalculatedField(QStringLiteral("VALOR_TEXTO"), vcl::FieldType::String, 70);
    // Set in the constructor because FormShow opens cds, and the calculated field must exist by
    // then. bbtnOkClick also reads this text for the tree.
    cds.onCalcFields = [this](vcl::RecordSet& rs) {
        rs.fieldByName(QStringLiteral("VALOR_TEXTO"))
            .setValue(m_parametro.textoValor(rs.fieldByName(QStringLiteral("VALOR")).asString(), IBTransaction));
    };
    // New rows carry a provisional ID while they are in the list; the definitive one is drawn from
    // the generator only when the row is inserted. A generator is not rolled back, so a failed
    // save leaves gaps in the numbering.
    provider.beforeUpdateRecord = [](vcl::UpdateRecord& r) {
        if (r.kind() == vcl::UpdateKind::Insert)
            r.setValue(QStringLiteral("ID"),
                       vcl::generatorValue(r.transaction(), QStringLiteral("GEN_FP_PARAMETRO_VALORES_ID")));
    };
    resize(520, 420);
}

void TfrmParametroDataConDlgAux::FormShow()
{
    abreValores(provider, cds, m_parametro);
    cds.setIndexFieldNames(QStringLiteral("DATA"));
    // Everything is hidden first, so the keys and the raw VALOR stay out of the grid and only the
    // two columns below appear.
    for (int i = 0; i < cds.fieldCount(); ++i)
        cds.field(i).setVisible(false);
    cds.fieldByName(QStringLiteral("DATA")).setVisible(true);
    cds.fieldByName(QStringLiteral("DATA")).setDisplayLabel(QStringLiteral("  Data  "));
    cds.fieldByName(QStringLiteral("VALOR_TEXTO")).setVisible(true);
    cds.fieldByName(QStringLiteral("VALOR_TEXTO")).setDisplayLabel(QStringLiteral("  Valor  "));
    dbgValores->setDataSet(&cds);
    dbgValores->setFocus();
}

void TfrmParametroDataConDlgAux::abreValor(bool novo)
{
    // The dialog posts into this list's cds, so its result needs no handling here and the grid
    // reads the same rows.
    TfrmParametroDataCadDlgAux dialogo(*this, novo, this);
    dialogo.exec();
}

void TfrmParametroDataConDlgAux::bbtnAdicionarClick() { abreValor(true); }

void TfrmParametroDataConDlgAux::bbtnAlterarClick()
{
    if (!cds.isEmpty())
        abreValor(false);
}

void TfrmParametroDataConDlgAux::bbtnExcluirClick()
{
    if (cds.isEmpty())
        return;
    // The row leaves only the record set; the database keeps it until OK, and cancelling the list
    // brings it back.
    if (MsgPergunta(s("Deseja realmente excluir este registro ?"), this, false))
        cds.remove();
}

void TfrmParametroDataConDlgAux::bbtnOkClick()
{
    // Additions, alterations and deletions go in one transaction.
    vcl::Transaction tr(IBTransaction.database());
    const vcl::ApplyResult r = provider.applyUpdates(cds, tr, 0);
    if (!r.ok()) {
        // The list keeps its changes: the user corrects them and saves again.
        ExibeErroGravacao(r.errors.front().error().className(),
                          TraduzErroGravacao(r.errors.front(), &IBTransaction.database(), {}), this);
        return;
    }
    // The latest date's value becomes the tree's text.
    QString texto;
    vcl::RecordSet linhas;
    // A clone has its own position, so going to the last row does not move the grid's. In DATA
    // order the last row is the latest: with values dated 01/01/2024 and 01/06/2024 the tree shows
    // the June one, even if that date is still to come.
    linhas.cloneCursor(cds);
    linhas.setIndexFieldNames(QStringLiteral("DATA"));
    linhas.last();
    // When every value was deleted, only the decoration of the kind remains: money gives "| R$ ",
    // a percentage "|  %" and other kinds just "| ".
    if (!linhas.isEmpty())
        texto = linhas.fieldByName(QStringLiteral("VALOR_TEXTO")).asString();
    else if (m_parametro.tipoValor == QLatin1String("$"))
        texto = QStringLiteral("R$ ");
    else if (m_parametro.tipoValor == QLatin1String("%"))
        texto = QStringLiteral(" %");
    m_textoNo = QStringLiteral("| ") + texto;
    m_gravado = true;
    accept();
}

bool TfrmParametroDataConDlgAux::FormCloseQuery()
{
    if (m_gravado)
        return true;
    if (cds.hasPendingChanges() && !perguntaCancelar(this))
        return false;
    cds.cancelUpdates();
    return true;
}

// ---- one dated value ----

TfrmParametroDataCadDlgAux::TfrmParametroDataCadDlgAux(TfrmParametroDataConDlgAux& lista, bool novo, QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), m_lista(lista), m_cds(lista.cds), m_novo(novo)
{
    setWindowTitle(s("Parâmetro por Data"));
    MontaCabecalhoParametro(pnlCampos, layoutCampos(), lista.parametro());
    auto* grp = new QGroupBox(pnlCampos);
    auto* f = new QFormLayout(grp);
    dtData = new vcl::DateEdit(grp);
    dtData->setObjectName(QStringLiteral("dtData"));
    dtData->setFixedWidth(100);
    editor = new TEditorValorParametro(lista.parametro(), lista.IBTransaction, grp);
    f->addRow(QStringLiteral("Data"), dtData);
    f->addRow(QStringLiteral("Valor"), editor);
    layoutCampos()->addWidget(grp);
    resize(460, 280);
}

void TfrmParametroDataCadDlgAux::FormShow()
{
    stbCadastro->showMessage(m_novo ? s("Modo : Inclusão") : s("Modo : Alteração"));
    if (m_novo) {
        m_cds.append();
        dtData->setFocus();
        return;
    }
    // A stored value keeps its date.
    m_cds.edit();
    dtData->setDate(m_cds.fieldByName(QStringLiteral("DATA")).asDate());
    dtData->setEnabled(false);
    editor->carrega(m_cds.fieldByName(QStringLiteral("VALOR")).asString());
    editor->controle()->setFocus();
}

void TfrmParametroDataCadDlgAux::bbtnOkClick()
{
    if (dtData->isEmptyDate()) {
        MsgInformacao(s("Digitar uma data válida !"), this);
        dtData->setFocus();
        return;
    }
    if (!dtData->isValidDate()) {
        MsgInformacao(s("Data inválida, verificar !"), this);
        dtData->clear();
        dtData->setFocus();
    }
    const TParametroAberto& p = m_lista.parametro();
    if (m_novo) {
        // The provisional ID gives the new row an identity before the generator runs; the search
        // for a repeated date below depends on it.
        m_cds.fieldByName(QStringLiteral("ID")).setValue(m_lista.proximoIdProvisorio());
        m_cds.fieldByName(QStringLiteral("ID_PARAMETRO")).setValue(p.id);
        m_cds.fieldByName(QStringLiteral("ID_EMPRESA")).setValue(p.idEmpresa);
    }
    QString valor, texto;
    if (!editor->valor(valor, texto))
        return;
    if (dtData->isEmptyDate()) {
        MsgInformacao(s("Selecione uma data válida."), this);
        dtData->setFocus();
        return;
    }
    const QDate data = dtData->date();
    const qint64 proprio = m_cds.fieldByName(QStringLiteral("ID")).asInt64();
    vcl::RecordSet outras;
    outras.cloneCursor(m_cds);
    // The search covers the list in memory, so it also sees dates added but not yet saved. The
    // row's own ID is skipped: altering row 7 does not clash with its own date, while another row
    // with that date refuses the OK and leaves this one open.
    for (outras.first(); !outras.eof(); outras.next())
        if (outras.fieldByName(QStringLiteral("ID")).asInt64() != proprio
            && outras.fieldByName(QStringLiteral("DATA")).asDate() == data) {
            MsgInformacao(s("Data já cadastrada. Selecione outra."), this);
            dtData->setFocus();
            return;
        }
    m_cds.fieldByName(QStringLiteral("DATA")).setValue(data);
    m_cds.fieldByName(QStringLiteral("VALOR")).setValue(valor);
    try {
        m_cds.post();
    } catch (const vcl::KeyViolation&) {
        MsgInformacao(s("Já existe esta configuração, verificar !"), this);
        m_cds.cancel();
    }
    m_gravado = true;
    accept();
}

// After a successful post the row is no longer in Insert or Edit, so nothing is undone here.
void TfrmParametroDataCadDlgAux::FormClose()
{
    // However the dialog closes, no half-typed row stays for the list's save.
    if (m_cds.state() == vcl::DataSetState::Insert || m_cds.state() == vcl::DataSetState::Edit)
        m_cds.cancel();
}

bool TfrmParametroDataCadDlgAux::FormCloseQuery()
{
    if (m_gravado)
        return true;
    if ((m_cds.modified() || m_cds.hasPendingChanges()) && !perguntaCancelar(this))
        return false;
    // Only the open row is dropped; changes already posted to the list stay pending for its own
    // OK.
    if (m_cds.state() == vcl::DataSetState::Insert || m_cds.state() == vcl::DataSetState::Edit)
        m_cds.cancel();
    return true;
}

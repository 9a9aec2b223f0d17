/*
 * Keeps the list of payroll events tied to one grouping system event. FormShow loads the lines
 * into cds, the buttons and keys add, alter or remove them in memory, and the edit dialog works on
 * the current row of that same set. Nothing reaches the database until OK applies the pending
 * changes; Cancel or closing the window discards them after a question. After OK the lines are
 * counted again in the database to build the text for the caller.
 */
#include "payconfig/UnitEventosConfigConDlgAux.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBGrid.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitFuncoesForm.h"
#include "payconfig/UnitEventosConfigCadDlgAux.h"

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

// The provider is built over IBTransaction, so the transaction has to stay declared before it in
// the class.
TfrmEventosConfigConDlgAux::TfrmEventosConfigConDlgAux(vcl::Database& banco, qint64 sistema,
                                                       const QString& descricaoSistema, QWidget* parent)
    : TfrmPadraoCadDlgAux(parent), IBTransaction(banco), provider(IBTransaction), m_sistema(sistema),
      m_descricao(descricaoSistema)
{
    setWindowTitle(s("Consulta de Eventos"));
    lblEventoSistema = MontaGrupoEventoSistema(pnlCampos, layoutCampos(), descricaoSistema);

    auto* grpEventos = new QGroupBox(s("Eventos"), pnlCampos);
    auto* eventos = new QVBoxLayout(grpEventos);
    dbgrdEventos = new vcl::DBGrid(grpEventos);
    dbgrdEventos->setObjectName(QStringLiteral("dbgrdEventos"));
    dbgrdEventos->setDataSet(&cds);
    eventos->addWidget(dbgrdEventos);
    auto* botoes = new QHBoxLayout;
    bbtnAdicionar = new QPushButton(s("&Adicionar"), grpEventos);
    bbtnAlterar = new QPushButton(s("A&lterar"), grpEventos);
    bbtnExcluir = new QPushButton(s("&Excluir"), grpEventos);
    for (QPushButton* b : {bbtnAdicionar, bbtnAlterar, bbtnExcluir}) {
        // In a Qt dialog push buttons take Enter by default; turned off here because Enter on the
        // grid means Alterar.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    eventos->addLayout(botoes);
    layoutCampos()->addWidget(grpEventos, 1);

    // The left join keeps an association in the list even when its event has no row in FP_EVENTOS.
    provider.setSelectSql(QStringLiteral(
        "SELECT FP_EVENTOS_SISTEMA_CONFIG.IDEVENTOSISTEMA, FP_EVENTOS_SISTEMA_CONFIG.IDEVENTO, "
        "FP_EVENTOS.DESCRICAO, FP_EVENTOS.CODIGO FROM FP_EVENTOS_SISTEMA_CONFIG "
        "LEFT JOIN FP_EVENTOS ON FP_EVENTOS.ID = FP_EVENTOS_SISTEMA_CONFIG.IDEVENTO "
        "WHERE FP_EVENTOS_SISTEMA_CONFIG.IDEVENTOSISTEMA = :IDEVENTOSISTEMA ORDER BY FP_EVENTOS.CODIGO"));
    provider.setUpdateTable(QStringLiteral("FP_EVENTOS_SISTEMA_CONFIG"));
    // The two ids together identify a line, since one system event has several events here.
    provider.setKeyFields(QStringLiteral("IDEVENTOSISTEMA;IDEVENTO"));
    // The columns exist once the set is open, so this is where they are hidden and the two for the
    // user shown again.
    cds.afterOpen = [](vcl::RecordSet& rs) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            rs.field(i).setVisible(false);
        rs.fieldByName(QStringLiteral("CODIGO")).setVisible(true);
        rs.fieldByName(QStringLiteral("CODIGO")).setDisplayLabel(s("  Cod. Evento  "));
        rs.fieldByName(QStringLiteral("DESCRICAO")).setVisible(true);
        rs.fieldByName(QStringLiteral("DESCRICAO")).setDisplayLabel(s("  Descrição  "));
    };

    connect(bbtnAdicionar, &QPushButton::clicked, this, [this] { bbtnAdicionarClick(); });
    connect(bbtnAlterar, &QPushButton::clicked, this, [this] { bbtnAlterarClick(); });
    connect(bbtnExcluir, &QPushButton::clicked, this, [this] { bbtnExcluirClick(); });
    connect(dbgrdEventos, &QAbstractItemView::doubleClicked, this, [this] { bbtnAlterarClick(); });
    connect(bbtnOk, &QPushButton::clicked, this, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, [this] { bbtnCancelaClick(); });
    resize(520, 420);
}

// The index by code keeps lines added in memory in their place, while the ORDER BY of the query
// sorts just what is loaded. A failure to open is reported here and does not leave the method.
void TfrmEventosConfigConDlgAux::FormShow()
{
    try {
        provider.open(cds, {{QStringLiteral("IDEVENTOSISTEMA"), m_sistema}});
        cds.setIndexFieldNames(QStringLiteral("CODIGO"));
    } catch (const vcl::DatabaseError& e) {
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, &IBTransaction.database(), {}), this);
    }
    dbgrdEventos->setFocus();
}

// The keys count while the grid has the focus. Returning after them keeps Enter from reaching the
// base dialog, where it could press a default button.
void TfrmEventosConfigConDlgAux::keyPressEvent(QKeyEvent* event)
{
    // Insert, Enter and Delete are the grid's Adicionar, Alterar and Excluir.
    if (dbgrdEventos->hasFocus()) {
        switch (event->key()) {
        case Qt::Key_Insert: bbtnAdicionarClick(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: bbtnAlterarClick(); return;
        case Qt::Key_Delete: bbtnExcluirClick(); return;
        default: break;
        }
    }
    TfrmPadraoCadDlgAux::keyPressEvent(event);
}

// Edits the current row with no provider and unico false, so the dialog posts into cds and applies
// nothing.
void TfrmEventosConfigConDlgAux::abreLinha()
{
    TfrmEventosConfigCadDlgAux dialogo(cds, nullptr, m_sistema, m_descricao, false, this);
    dialogo.exec();
    // Ends an insert or edit that may still be open when the dialog returns; posted lines are not
    // touched.
    cds.cancel();
}

void TfrmEventosConfigConDlgAux::bbtnAdicionarClick()
{
    // Appended before the dialog opens: the insert state is what makes it treat the row as new.
    cds.append();
    abreLinha();
}

void TfrmEventosConfigConDlgAux::bbtnAlterarClick()
{
    if (cds.isEmpty())
        return;
    // The set is left browsing, and the dialog's FormShow puts the row into edit.
    abreLinha();
}

void TfrmEventosConfigConDlgAux::bbtnExcluirClick()
{
    if (cds.isEmpty())
        return;
    // The line leaves the memory set alone and is deleted from the table on OK. The question
    // starts on No.
    if (MessageBox(s("Deseja realmente excluir este registro ?"), ApplicationTitle(), TMsgIcone::Pergunta, mbYes | mbNo,
                   mbNo, this)
        == mbYes)
        cds.remove();
}

void TfrmEventosConfigConDlgAux::bbtnOkClick()
{
    if (cds.hasPendingChanges()) {
        // A refused change is reported and the dialog stays, with the user's lines, for a retry.
        const vcl::ApplyResult r = provider.applyUpdates(cds, -1);
        if (!r.ok()) {
            // When several lines were refused, the first error is the one shown.
            const auto& erro = r.errors.front();
            ExibeErroGravacao(erro.error().className(), TraduzErroGravacao(erro, &IBTransaction.database(), {}), this);
            return;
        }
    }
    // Counted in the table after the apply, in a transaction of its own, not from the lines in
    // memory. Three associations give "| Configuração possui 3 evento(s) associados".
    vcl::Transaction tr(IBTransaction.database());
    const int total = vcl::selectValue(tr, QStringLiteral("Select count(ideventosistema) from FP_EVENTOS_SISTEMA_CONFIG "
                                                          "where ideventosistema = :SISTEMA"),
                                       {{QStringLiteral("SISTEMA"), m_sistema}})
                          .toInt();
    m_textoNo = s("| Configuração possui %1 evento(s) associados").arg(total);
    m_fechando = true;
    accept();
}

void TfrmEventosConfigConDlgAux::bbtnCancelaClick()
{
    if (cds.hasPendingChanges()
        && MessageBox(s("Deseja cancelar operação ?"), s("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbYes,
                      this)
               != mbYes)
        return;
    // Undoes the lines added, altered and removed since the last load or apply.
    cds.cancelUpdates();
    m_fechando = true;
    reject();
}

bool TfrmEventosConfigConDlgAux::FormCloseQuery()
{
    // OK and Cancel have already dealt with the changes, so the question is not asked twice.
    if (m_fechando)
        return true;
    // The window frame asks what Cancel asks; any answer but Yes keeps the dialog open.
    if (cds.hasPendingChanges()
        && MessageBox(s("Deseja cancelar operação ?"), s("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbYes,
                      this)
               != mbYes)
        return false;
    cds.cancelUpdates();
    return true;
}

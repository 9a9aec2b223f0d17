/*
 * Shows the stored movements of one person in the list inherited from TfrmPadraoCon and lets the
 * user add, change or delete one. The constructor fixes the query, its order and the grid columns;
 * FormShow adds the person to the filter, so the opener must hand over the person's context before
 * showing the form. Insert and change share abreEditor, which runs the editor modally and reloads
 * afterwards, while deletion works in a transaction of its own.
 */
#include "employees/UnitFichaFinanceiraCompletaFuncionarioCon.h"

#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "employees/UnitFichaFinanceiraCompletaCad.h"
#include "employees/UnitMovimento.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFichaFinanceiraCompletaFuncionarioCon, "Ficha Financeira Completa", Funcionarios);

TfrmFichaFinanceiraCompletaFuncionarioCon::TfrmFichaFinanceiraCompletaFuncionarioCon(QWidget* parent)
    : TfrmPadraoCon(parent)
{
    setWindowTitle(QStringLiteral("Ficha Financeira Completa "));
    // ID and ID_TP_PAGAMENTO are not grid columns but must stay in this list, because the change
    // and delete handlers read them from the current row.
    Datalink.SetSQL(QStringLiteral(
        "select m.id, m.id_func_sade, cast(substring(h.descricao from 1 for 20) as varchar(20)) as tipo_pagamento, "
        "m.sequencia, case m.complemento when 'S' then 'SIM' else 'NÃO' end as complemento_desc, "
        "lpad(extract(month from m.data_ref), 2, '0') || '/' || extract(year from m.data_ref) as data_referencia, "
        "m.datapagamento, m.data_ref, m.id_tp_pagamento, m.complemento "
        "from fp_movimento m join fp_funcionario_sade f on f.id = m.id_func_sade "
        "join ge_help h on h.id = m.id_tp_pagamento"));
    // Sorted by the real date: the shown text is month/year, so 01/2022 would come before 12/2021.
    Datalink.SetOrdem(QStringLiteral("m.data_ref"));
    DefineColunasGrade({{QStringLiteral("TIPO_PAGAMENTO"), QStringLiteral("  Tipo de Pagamento  ")},
                        {QStringLiteral("SEQUENCIA"), QStringLiteral("  Sequência  ")},
                        {QStringLiteral("COMPLEMENTO_DESC"), QStringLiteral("  Complemento  ")},
                        {QStringLiteral("DATA_REFERENCIA"), QStringLiteral(" Data Referência")},
                        {QStringLiteral("DATAPAGAMENTO"), QStringLiteral("  Data Pagamento  ")}});
    lblFuncionario = new QLabel(shtConsulta);
    lblFuncionario->setObjectName(QStringLiteral("lblFuncionario"));
    if (auto* l = qobject_cast<QVBoxLayout*>(shtConsulta->layout()))
        l->insertWidget(0, lblFuncionario);
    PnlProcura->hide();
    tlbtnProcurar->setVisible(false);
    mnuProcurar->setVisible(false);
    SemRelatorio();
    TlBar->setFixedWidth(240);  // Incluir, Alterar and Excluir without Procurar
}

void TfrmFichaFinanceiraCompletaFuncionarioCon::FormShow()
{
    // Without a person the list is not opened, since an unfiltered query would show the movements
    // of everybody.
    if (!ExigeFuncionario(this))
        return;
    const TContextoFuncionario& f = ContextoFuncionario();
    lblFuncionario->setText(f.Codigo + QStringLiteral(" - ") + f.NomeRed);
    // the person's id comes from the opener, never typed
    Datalink.SetFiltro(QStringLiteral("m.id_func_sade = %1").arg(f.IDFuncSADE));
    // The base runs last, so that the filter is already in place.
    TfrmPadraoCon::FormShow();
}

void TfrmFichaFinanceiraCompletaFuncionarioCon::abreEditor(qint64 idMovimento)
{
    TfrmFichaFinanceiraCompletaCad editor(this);
    // The editor gets the same database but keeps its own transaction.
    editor.IBTransaction.setDatabase(IBTransaction.database());
    editor.SetContextoFuncionario(ContextoFuncionario());
    if (idMovimento > 0)
        editor.SetMovimento(idMovimento);
    editor.exec();
    PostReload();
}

// -1 fails the test for a positive id, so the editor opens without a movement set.
void TfrmFichaFinanceiraCompletaFuncionarioCon::mnuIncluirClick() { abreEditor(-1); }

void TfrmFichaFinanceiraCompletaFuncionarioCon::mnuAlterarClick()
{
    if (tab.isActive() && !tab.isEmpty())
        abreEditor(tab.fieldByName(QStringLiteral("ID")).asInt64());
}

void TfrmFichaFinanceiraCompletaFuncionarioCon::mnuExcluirClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    // No is the default button, so a stray Enter deletes nothing.
    if (MessageBox(QStringLiteral("Confirma a exclusão deste movimento ?"), QStringLiteral("Confirmação !"),
                   TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
        != mbYes)
        return;
    // vacation and termination movements are undone by their own screens, which also put back
    // what they changed beside the movement
    const QString reservada = MsgExclusaoReservada(tab.fieldByName(QStringLiteral("ID_TP_PAGAMENTO")).asInt64());
    // An empty text means this payment type may be deleted here; otherwise the text itself is the
    // reason shown.
    if (!reservada.isEmpty()) {
        MessageBox(reservada, QStringLiteral("Aviso!"), TMsgIcone::Aviso, mbOK, mbOK, this);
        return;
    }
    vcl::Transaction tr(IBTransaction.database());
    ExcluiMovimentos(tr, QStringLiteral("DELETE FROM FP_MOVIMENTO WHERE ID = :ID"),
                     tab.fieldByName(QStringLiteral("ID")).asInt64(), this);
    Reload();
}

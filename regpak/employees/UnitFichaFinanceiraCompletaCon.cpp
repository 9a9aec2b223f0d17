/*
 * Shows one row per person with the count of movements and starts the work on them. The
 * constructor defines query, columns and search and then builds the report tab; FormShow narrows
 * the list to the current company before the base form shows it. The menu actions take the
 * person's id from the current row, run a modal form or a delete, and refresh the list afterwards
 * so the totals stay right.
 */
#include "employees/UnitFichaFinanceiraCompletaCon.h"

#include <QRadioButton>

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFichaFinanceiraCompletaCad.h"
#include "employees/UnitFichaFinanceiraCompletaFuncionarioCon.h"
#include "employees/UnitMovimento.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFichaFinanceiraCompletaCon, "Ficha Financeira Completa", Funcionarios);

TfrmFichaFinanceiraCompletaCon::TfrmFichaFinanceiraCompletaCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(QStringLiteral("Ficha Financeira Completa"));
    // ID_FUNC_SADE is not a grid column, but Alterar and Excluir read it from the current row, so
    // it has to stay in the select.
    Datalink.SetSQL(QStringLiteral("select id_func_sade, case tipo when 'F' then 'Func.' else 'SADE' end as tipo_desc, "
                                   "codigo, nome, total, tipo, id_empresa from movimento_group_by_name_view"));
    Datalink.SetOrdem(QStringLiteral("tipo, codigo"));
    DefineColunasGrade({{QStringLiteral("TIPO_DESC"), QStringLiteral("  Tipo  ")},
                        {QStringLiteral("CODIGO"), QStringLiteral("  Código  ")},
                        {QStringLiteral("NOME"), QStringLiteral("  Nome  ")},
                        {QStringLiteral("TOTAL"), QStringLiteral("  Total de Movimentos  "), Qt::AlignRight | Qt::AlignVCenter}});
    rbtnCodigo->setText(QStringLiteral("&Código Funcionário"));
    rbtnDesc->setText(QStringLiteral("&Nome"));
    // Order by code groups the rows by type first; order by name mixes both types.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 5,
                       .colunaCodigo = QStringLiteral("CODIGO"),
                       .colunaDescricao = QStringLiteral("NOME"),
                       .tamanhoDescricao = 70,
                       .ordemCodigo = QStringLiteral("tipo, codigo"),
                       .ordemDescricao = QStringLiteral("nome")});
    medtProc->setUpperCase(true);
    montaRelatorio();
}

// The filter is built at show time because it needs the company current at that moment, and it
// must be set before the base class shows the list.
void TfrmFichaFinanceiraCompletaCon::FormShow()
{
    // the company's id is held by the program, never typed
    Datalink.SetFiltro(QStringLiteral("id_empresa = %1").arg(iIDEmp));
    TfrmPadraoCon::FormShow();
}

void TfrmFichaFinanceiraCompletaCon::mnuIncluirClick()
{
    TfrmFichaFinanceiraCompletaCad editor(this);
    // The editor has its own transaction, which needs the database before exec.
    editor.IBTransaction.setDatabase(IBTransaction.database());
    editor.exec();
    PostReload();
}

void TfrmFichaFinanceiraCompletaCon::mnuAlterarClick()
{
    if (!tab.isActive() || tab.isEmpty())
        return;
    TfrmFichaFinanceiraCompletaFuncionarioCon lista(this);
    // The list form works on one person, whose context is loaded from the id before it opens.
    lista.SetContextoFuncionario(
        CarregaContextoFuncionario(IBTransaction.database(), tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).asInt64()));
    lista.exec();
    PostReload();
}

void TfrmFichaFinanceiraCompletaCon::mnuExcluirClick()
{
    // A person with a total of 0 has nothing to delete.
    if (!tab.isActive() || tab.isEmpty() || tab.fieldByName(QStringLiteral("TOTAL")).asInt() <= 0)
        return;
    if (MessageBox(QStringLiteral("Confirma a exclusão do funcionário e todos os seus movimentos ?"),
                   QStringLiteral("Confirmação !"), TMsgIcone::Pergunta, mbYes | mbNo, mbNo, this)
        != mbYes)
        return;
    const qint64 id = tab.fieldByName(QStringLiteral("ID_FUNC_SADE")).asInt64();
    // The check for reserved movements and the delete share this transaction.
    vcl::Transaction tr(IBTransaction.database());
    const QString reservada = MsgExclusaoReservadaDoFuncionario(tr, id);
    // A non-empty text is the reason for refusal. One reserved movement blocks the whole delete,
    // so the others stay too.
    if (!reservada.isEmpty()) {
        MessageBox(reservada, QStringLiteral("Aviso!"), TMsgIcone::Aviso, mbOK, mbOK, this);
        return;
    }
    ExcluiMovimentos(tr, QStringLiteral("DELETE FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :ID"), id, this);
    Reload();
}

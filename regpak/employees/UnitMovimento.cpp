/*
 * Holds the checks on hand-entered payroll movements as free functions with no state of their own.
 * The checks answer yes or no and the texts come from separate functions, so the calling form
 * decides when to show them. Database lookups run in the caller's transaction and leave it open;
 * ExcluiMovimentos is the one that writes, and it ends that transaction on success and on a
 * database error.
 */
#include "employees/UnitMovimento.h"

#include "forms/UnitErroGravacao.h"
#include "Mensagens.h"
#include "db/FbDatabase.h"

bool SequenciasDoTipo(int codigoTipo, QStringList& itens, QString& rotulo)
{
    switch (codigoTipo) {
    case 3:
        itens = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                 QStringLiteral("5"), QStringLiteral("9")};
        rotulo = QStringLiteral("Semana");
        return true;
    case 4:
    case 5:
        itens = {QStringLiteral("1"), QStringLiteral("2")};
        rotulo = codigoTipo == 4 ? QStringLiteral("Quinzena") : QStringLiteral("Parcela");
        return true;
    case 1:
    case 2:
    case 6:
    case 7:
    case 8:
        itens = {QStringLiteral("1")};
        rotulo = QStringLiteral("Sequência");
        return true;
    default:
        // Neither output was touched on this path, so the caller must look at the result before
        // using them.
        return false;
    }
}

// These are the codes for which SequenciasDoTipo offers more than one item; the two must change
// together.
bool SequenciaEscolhida(int codigoTipo) { return codigoTipo >= 3 && codigoTipo <= 5; }

bool DataPagamentoNaFaixa(const QDate& referencia, const QDate& pagamento, int codigoTipo)
{
    if (codigoTipo == 6)
        return true;
    // Any day of the reference month counts as its first. For a reference of 15/12/2023 the window
    // runs from 01/12/2023 to 31/01/2024, both ends included. A null payment date falls before it
    // and is refused.
    const QDate inicio(referencia.year(), referencia.month(), 1);
    const QDate seguinte = inicio.addMonths(1);
    const QDate fim(seguinte.year(), seguinte.month(), seguinte.daysInMonth());
    return pagamento >= inicio && pagamento <= fim;
}

QString MsgFaixaPagamento()
{
    return QStringLiteral("A data de Pagamento deve estar no intervalo entre o mês de Referência e o mês Seguinte.");
}

bool ExisteMovimento(vcl::Transaction& tr, qint64 idFuncSADE, qint64 idTipoPagamento, const QString& sequencia,
                     const QString& complemento, const QDate& referencia, qint64 excetoId)
{
    // The month is searched by its first day, so a movement is matched only if its DATA_REF is
    // stored that way.
    const QVariant n = vcl::selectValue(
        tr,
        QStringLiteral("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ID_TP_PAGAMENTO = :ID_TP_PAGAMENTO"
                       " AND SEQUENCIA = :SEQUENCIA AND COMPLEMENTO = :COMPLEMENTO AND DATA_REF = :DATA_REF"
                       " AND ID_FUNC_SADE = :ID_FUNC_SADE AND ID <> :ID"),
        {{QStringLiteral("ID_TP_PAGAMENTO"), idTipoPagamento},
         {QStringLiteral("SEQUENCIA"), sequencia},
         {QStringLiteral("COMPLEMENTO"), complemento},
         {QStringLiteral("DATA_REF"), QDate(referencia.year(), referencia.month(), 1)},
         {QStringLiteral("ID_FUNC_SADE"), idFuncSADE},
         {QStringLiteral("ID"), excetoId}});
    return n.toInt() > 0;
}

QString MsgMovimentoExistente() { return QStringLiteral("Já existe um Movimento com este Funcionário."); }

QString MsgExclusaoReservada(qint64 idTipoPagamento)
{
    if (idTipoPagamento == IdTipoPagamentoFerias)
        return QStringLiteral("Dados de Férias somente poderão ser excluídos na digitação de Férias.");
    if (idTipoPagamento == IdTipoPagamentoRescisao)
        return QStringLiteral("Dados da Rescisão somente poderão ser excluídos na digitação da Rescisão.");
    return {};
}

QString MsgExclusaoReservadaDoFuncionario(vcl::Transaction& tr, qint64 idFuncSADE)
{
    // The lowest ID decides when the person has both kinds. The numbers in the SQL repeat the two
    // constants of the header and must follow them.
    const QVariant tipo = vcl::selectValue(
        tr,
        QStringLiteral("SELECT FIRST 1 ID_TP_PAGAMENTO FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :ID_FUNC_SADE"
                       " AND ID_TP_PAGAMENTO IN (1094, 1095) ORDER BY ID"),
        {{QStringLiteral("ID_FUNC_SADE"), idFuncSADE}});
    return tipo.isNull() ? QString() : MsgExclusaoReservada(tipo.toLongLong());
}

bool ExcluiMovimentos(vcl::Transaction& tr, const QString& sql, qint64 id, QWidget* parent)
{
    // The commit closes the caller's transaction, so other work pending in it is stored too.
    // Errors other than DatabaseError pass through to the caller.
    try {
        vcl::Query q(tr, sql);
        q.setParam(QStringLiteral("ID"), id);
        q.execute();
        tr.commit();
        return true;
    } catch (const vcl::DatabaseError& e) {
        // The failure may come from the delete or from the commit, hence the test. Rolling back
        // before the message keeps the transaction from staying open while the user reads it.
        if (tr.isActive())
            tr.rollback();
        ExibeErroGravacao(e.className(), TraduzErroGravacao(e, nullptr, {}), parent);
        return false;
    }
}

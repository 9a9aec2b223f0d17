/*
 * Moves the launches typed for a month into the termination that already pays that month,
 * calculates the termination again and stores it in place of the monthly payment. A lookup finds
 * the termination by employee and month; the launching routine then builds a separate payment for
 * it, reapplies the typed lines and calculates, all before the first write. The writes go through
 * one batch: version check, copy of the monthly launch, removals, the termination's own launch and
 * movement, the link to its entry, commit. The last two functions are the two halves of keeping a
 * launch: one copies it to side tables by its ID, the other puts an employee's copies back under
 * the same IDs and discards them.
 */
#include "engine/UnitRescisaoDoMes.h"

#include <QScopedValueRollback>

#include <vector>

#include "calculo/UnitCritica.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/UnitTiposCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitGravacaoEmLote.h"

// Gives a clause without a final stop, so that callers can append their own ending. The month paid
// is taken from the termination date itself: 15/03/2024 gives "paga o mês 03/2024".
QString TRescisaoDoMes::Texto() const
{
    return QStringLiteral("A rescisão de ") + Nome + QStringLiteral(", com desligamento em ")
           + Desligamento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", paga o mês ")
           + Desligamento.toString(QStringLiteral("MM/yyyy"));
}

// Gives no value both for a payment type other than monthly or monthly complement and for a month
// without a termination; a caller can't tell the two apart. It only reads, through the
// calculation's own data link.
std::optional<TRescisaoDoMes> RescisaoDoMes(const TCalculo& Mensal)
{
    if (Mensal.Tipo != tpMensal && Mensal.Tipo != tpComplementoMensal)
        return std::nullopt;
    const QDate mes = Mensal.DataReferencia.date();
    const QDate inicio(mes.year(), mes.month(), 1);
    auto q = Mensal.DataLink->GetaQuery();
    // One row is taken even when several terminations fall in the month: a null COMPLEMENTO ranks
    // as 'N', and within the same COMPLEMENTO the earliest date wins. The left join keeps a
    // termination whose person row is missing.
    q->setSql(QStringLiteral("select first 1 r.ID, r.DATADESLIG, p.NOME_RED from FP_LANCAMENTO_RESCISAO r join "
                             "FP_FUNCIONARIO_SADE f on f.ID = r.ID_FUNC_SADE left join GE_PESSOAS p on p.ID = "
                             "f.ID_PESSOAS where r.ID_FUNC_SADE = :F and r.DATADESLIG between :INICIO and :FIM "
                             "order by coalesce(r.COMPLEMENTO, 'N'), r.DATADESLIG"));
    q->setParam(QStringLiteral("F"), qint64(Mensal.Funcionario->ID));
    q->setParam(QStringLiteral("INICIO"), inicio);
    // The last day is reached through the next month's first, which copes with any month length:
    // 01/02/2024 becomes 01/03/2024, then 29/02/2024. Both ends count in the between.
    q->setParam(QStringLiteral("FIM"), inicio.addMonths(1).addDays(-1));
    q->open();
    if (!q->next())
        return std::nullopt;
    return TRescisaoDoMes{q->asInt64(QStringLiteral("ID")), q->asDate(QStringLiteral("DATADESLIG")),
                          q->asString(QStringLiteral("NOME_RED")).trimmed()};
}

// Lido holds the month's lines as they were read, Mensal the lines as they stand now; Escolhe is
// handed on to settle conflicts between them and the termination's. It throws when there is no
// termination, no usable entry or no clean calculation, and in those cases nothing has been
// written. A normal return means the batch was committed.
void LancaNaRescisaoDoMes(TCalculo& Mensal, const TLinhasLancamento& Lido, const TEscolheConflito& Escolhe)
{
    // Looked up here again rather than taken from the caller, so the launch goes by the
    // termination stored at this moment.
    const std::optional<TRescisaoDoMes> rescisao = RescisaoDoMes(Mensal);
    if (!rescisao)
        throw EFolhaException(QStringLiteral("Não há rescisão que pague este mês."));
    TFolha* folha = Mensal.Folha;
    const TDateTime data(rescisao->Desligamento);
    // the termination read anew, with its entry as the termination screen stored it
    TPagamento pagamento(folha, tpRescisao, data, data, 1, tplNenhum, Mensal.Funcionario->Empresa->ID, MinDateTime,
                         MinDateTime);
    TFuncionario* funcionario = pagamento.GetFuncionario(Mensal.Funcionario->ID, true, nullptr);
    // Frees the calculation on every way out, exceptions included. Being declared after the
    // payment, it is destroyed before it, while the employee it points to can still be used.
    struct TLibera {
        TFuncionario* f;
        ~TLibera() { f->CalculoFree(); }
    } libera{funcionario};
    const TDigitacaoRescisao* entrada = funcionario->DigitacaoRescisao;
    if (!entrada || !entrada->DATADESLIG.isDateTime())
        throw EFolhaException(rescisao->Texto() + QStringLiteral(", mas o lançamento da rescisão não foi encontrado."));
    // its averages as its entry says, and its errors its own, not the month's
    const QScopedValueRollback<bool> media(folha->CalcularMedia, entrada->CALCULAR_MEDIA == 2);
    // These settings sit on the folha that the monthly calculation also uses, so they are borrowed
    // only until this function ends, however it ends.
    const QScopedValueRollback<bool> discrimina(folha->DiscriminarMedia, entrada->DISCRIMINAR_MEDIA == 2);
    TCritica critica;
    // The log must be declared before this guard: locals are destroyed in reverse order, so the
    // folha gets its former log back before the local one disappears.
    const QScopedValueRollback<TCritica*> propria(folha->Critica, &critica);
    TCalculo* calculo = funcionario->GetCalculo();
    calculo->DataReferencia = data;
    calculo->EventosLancados->TomaLancamentoDoMes = true;
    calculo->EventosLancados->LoadEventosLancamentoFromDB();
    // the month's launch is in the termination's already as it was read; what the clerk typed over
    // it goes on top (a complement's launch was not taken in: all of it goes)
    calculo->EventosLancados->ReaplicaDigitado(Mensal.Tipo == tpMensal ? Lido : TLinhasLancamento(),
                                               Mensal.EventosLancados->Linhas(), Escolhe);
    calculo->LoadEventosMovimentoFromDB(nullptr);
    const bool calculado = calculo->Calcula();
    // Three separate signs of failure, any of which stops the store: the calculation refused, it
    // carries errors of its own, or the local log received error entries. The log's texts are then
    // joined into the exception, since the log itself ends with this function.
    if (!calculado || calculo->TemErros() || critica.QuantidadeErros() > 0) {
        QStringList erros;
        vcl::RecordSet& r = critica.Erros();
        for (int i = 0; i < r.recordCount(); ++i)
            erros << r.valueAt(i, r.fieldIndex(TCritica::CampoLinha)).toString();
        throw EFolhaException(rescisao->Texto() + QStringLiteral(": a rescisão não foi calculada de novo e nada foi "
                                                                 "gravado.\r")
                              + erros.join(QLatin1Char('\r')));
    }

    const qint64 pessoa = Mensal.Funcionario->ID;
    const QDate inicio(rescisao->Desligamento.year(), rescisao->Desligamento.month(), 1);
    // every write in one transaction, committed only once all of them are in
    TGravacaoEmLote gravacao(Mensal.DataLink->Database());
    // While this guard lives, the folha points to the batch, which is how the termination's save
    // further down can join the same transaction without being handed one.
    const QScopedValueRollback<TGravacaoEmLote*> emLote(folha->GravacaoEmLote, &gravacao);
    // The translation gets the first chance to raise its own exception for a refused version; if
    // it returns, the database error goes on unchanged.
    const auto grava = [&gravacao](const std::function<void(vcl::Transaction&)>& Escrita) {
        try {
            gravacao.Grava(Escrita);
        } catch (const vcl::DatabaseError& e) {
            TraduzVersaoRecusada(e);
            throw;
        }
    };
    // Binds by name, so the keys of the map must be the parameters of the statement.
    const auto executa = [](vcl::Transaction& t, const QString& Sql, const QVariantMap& Parametros) {
        vcl::Query q(t, Sql);
        for (auto it = Parametros.begin(); it != Parametros.end(); ++it)
            q.setParam(it.key(), it.value());
        q.execute();
    };
    grava([&](vcl::Transaction& t) {
        // what the monthly entry was read at stands, or the clerk reloads it
        vcl::Query confere(t, QStringLiteral("SELECT VERSAO FROM CONFERE_VERSAO_CALCULO(:F, :VERSAO_LIDA)"));
        confere.setParam(QStringLiteral("F"), pessoa);
        confere.setParam(QStringLiteral("VERSAO_LIDA"), ValueWithNaoDefinido(Mensal.Versao));
        confere.open();
        // The fetched value is not used. A selectable procedure runs as its rows are fetched, so a
        // refusal comes out as a database error here, ahead of the writes below.
        confere.next();
        confere.close();
        // the month's own launch (a complement's too) and every monthly movement of the month
        const QVariantMap chave{{QStringLiteral("F"), pessoa},
                                {QStringLiteral("TP"), qint64(GetIDFromTipoPagamento(Mensal.Tipo))},
                                {QStringLiteral("S"), QString::number(Mensal.Sequencia)},
                                {QStringLiteral("C"), GetComplementoFromTipoPagamento(Mensal.Tipo)},
                                {QStringLiteral("D"), Mensal.DataReferencia.date()}};
        // the month's launch as the clerk left it, kept, so that deleting the termination gives it
        // back to the month as typed (stored here only to be kept: removed below)
        Mensal.EventosLancados->SaveEventosLancamentoToDB(&t);
        {
            // The launch just saved is found again by its full key, the same five parameters that
            // the two removals by key use below.
            vcl::Query lancamento(t, QStringLiteral("select ID from FP_LANCAMENTO where ID_FUNC_SADE = :F and "
                                                    "TP_PAGAMENTO = :TP and SEQUENCIA = :S and COMPLEMENTO = :C and "
                                                    "DATA_REF = :D"));
            for (auto it = chave.begin(); it != chave.end(); ++it)
                lancamento.setParam(it.key(), it.value());
            lancamento.open();
            std::vector<qint64> ids;
            while (lancamento.next())
                ids.push_back(lancamento.asInt64(QStringLiteral("ID")));
            // The IDs are collected and the cursor closed first, so that no open query is reading
            // the launches while the copies are written.
            lancamento.close();
            for (qint64 id : ids)
                GuardaLancamentoDoMes(t, id);
        }
        // Must come after the copies: they are selected from the launch's stored rows, which would
        // be gone.
        executa(t, QStringLiteral("delete from FP_LANCAMENTO where ID_FUNC_SADE = :F and TP_PAGAMENTO = :TP and "
                                  "SEQUENCIA = :S and COMPLEMENTO = :C and DATA_REF = :D"),
                chave);
        executa(t, QStringLiteral("delete from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = :TP and "
                                  "SEQUENCIA = :S and COMPLEMENTO = :C and DATA_REF = :D"),
                chave);
        // Unlike the removal above, this one fixes neither sequence nor complement, and always
        // uses the monthly type, even when a complement is being launched. A termination on 15/03
        // clears the monthly movements dated 01/03 to 31/03.
        executa(t, QStringLiteral("delete from FP_MOVIMENTO where ID_FUNC_SADE = :F and ID_TP_PAGAMENTO = :TP and "
                                  "DATA_REF between :INICIO and :FIM"),
                {{QStringLiteral("F"), pessoa},
                 {QStringLiteral("TP"), qint64(GetIDFromTipoPagamento(tpMensal))},
                 {QStringLiteral("INICIO"), inicio},
                 {QStringLiteral("FIM"), inicio.addMonths(1).addDays(-1)}});
    });
    // the termination's launch (the month's launches it took in removed) and movement
    calculo->SaveLancamentosEMovimentoToDB(nullptr);
    // Read only after the save, so that the entry is linked to the movement as stored.
    const qint64 movimento = calculo->ID;
    grava([&](vcl::Transaction& t) {
        executa(t, QStringLiteral("update FP_LANCAMENTO_RESCISAO set ID_MOVIMENTO = :M where ID = :ID"),
                {{QStringLiteral("M"), movimento}, {QStringLiteral("ID"), qint64(rescisao->ID)}});
    });
    // The commit can fail too, outside the helper above, so its errors need the same translation.
    try {
        gravacao.Confirma();
    } catch (const vcl::DatabaseError& e) {
        TraduzVersaoRecusada(e);
        throw;
    }
}

// Works inside the caller's transaction and leaves the commit to it. The statements run in order:
// drop the earlier copy, copy the header, then the lines. Cost centres and events share one line
// table, told apart by ID_EVENTO: a cost centre row leaves it null, an event row fills it. The way
// back depends on that difference. For an ID with no stored launch, all four statements affect
// nothing.
void GuardaLancamentoDoMes(vcl::Transaction& Transacao, int64_t IDLancamento)
{
    // a launch kept before and stored again since is kept as it stands now; one already removed
    // stays as it was kept
    for (const char* sql :
         {"delete from FP_RESCISAO_LANCAMENTO G where G.ID = :ID and exists (select 1 from FP_LANCAMENTO L where "
          "L.ID = G.ID)",
          "insert into FP_RESCISAO_LANCAMENTO (ID, ID_FUNC_SADE, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) select "
          "L.ID, L.ID_FUNC_SADE, L.TP_PAGAMENTO, L.SEQUENCIA, L.COMPLEMENTO, L.DATA_REF from FP_LANCAMENTO L where "
          "L.ID = :ID",
          "insert into FP_RESCISAO_LANCAMENTO_LINHA (ID_LANCAMENTO, ID_CC, REFERENCIA) select C.ID_LANCAMENTO, C.ID_CC, "
          "C.REFERENCIA from FP_LANCAMENTO_CENTROSCUSTO C where C.ID_LANCAMENTO = :ID",
          "insert into FP_RESCISAO_LANCAMENTO_LINHA (ID_LANCAMENTO, ID_CC, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE, "
          "DATACOMPETENCIA) select E.ID_LANCAMENTO, E.ID_CENTRO_CUSTO, E.ID_EVENTO, E.REFERENCIA, E.VALOR, "
          "E.VALOR_BASE, E.DATACOMPETENCIA from FP_LANCAMENTO_EVENTOS E where E.ID_LANCAMENTO = :ID"}) {
        vcl::Query q(Transacao, QString::fromLatin1(sql));
        q.setParam(QStringLiteral("ID"), qint64(IDLancamento));
        q.execute();
    }
}

// Headers go first, because the lines are joined to the launches by ID. A copy whose type,
// sequence, complement, employee and date are already taken by a stored launch is not put back: if
// the month was typed again under another ID, that launch stands and the copy's lines find no
// header. The last statement then discards all the employee's copies, restored or not, so it has
// to stay last. The commit is the caller's.
void DevolveLancamentosDoMes(vcl::Transaction& Transacao, int64_t IDFuncionario)
{
    for (const char* sql :
         {"insert into FP_LANCAMENTO (ID, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, ID_FUNC_SADE, DATA_REF) select G.ID, "
          "G.TP_PAGAMENTO, G.SEQUENCIA, G.COMPLEMENTO, G.ID_FUNC_SADE, G.DATA_REF from FP_RESCISAO_LANCAMENTO G where "
          "G.ID_FUNC_SADE = :F and not exists (select 1 from FP_LANCAMENTO L where L.TP_PAGAMENTO = G.TP_PAGAMENTO "
          "and L.SEQUENCIA = G.SEQUENCIA and L.COMPLEMENTO = G.COMPLEMENTO and L.ID_FUNC_SADE = G.ID_FUNC_SADE and "
          "L.DATA_REF = G.DATA_REF)",
          "insert into FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) select K.ID_LANCAMENTO, K.ID_CC, "
          "K.REFERENCIA from FP_RESCISAO_LANCAMENTO_LINHA K join FP_RESCISAO_LANCAMENTO G on G.ID = K.ID_LANCAMENTO "
          "join FP_LANCAMENTO L on L.ID = G.ID where G.ID_FUNC_SADE = :F and K.ID_EVENTO is null",
          "insert into FP_LANCAMENTO_EVENTOS (ID_LANCAMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR, VALOR_BASE, "
          "DATACOMPETENCIA) select K.ID_LANCAMENTO, K.ID_CC, K.ID_EVENTO, K.REFERENCIA, K.VALOR, K.VALOR_BASE, "
          "K.DATACOMPETENCIA from FP_RESCISAO_LANCAMENTO_LINHA K join FP_RESCISAO_LANCAMENTO G on G.ID = "
          "K.ID_LANCAMENTO join FP_LANCAMENTO L on L.ID = G.ID where G.ID_FUNC_SADE = :F and K.ID_EVENTO is not null",
          "delete from FP_RESCISAO_LANCAMENTO where ID_FUNC_SADE = :F"}) {
        vcl::Query q(Transacao, QString::fromLatin1(sql));
        q.setParam(QStringLiteral("F"), qint64(IDFuncionario));
        q.execute();
    }
}

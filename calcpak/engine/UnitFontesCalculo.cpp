/*
 * Brings into a payroll calculation the events that come from elsewhere: typed launches,
 * vacations, leaves, union contributions and alimony. Each source fills a list of its own, and its
 * LoadEventos2Calculo then adds the events to the calculation given. The launch also works the
 * other way: two grids edit its list through handlers that recalculate, and the store writes it
 * back under a version check. Amounts and ids not given travel as the NaoDefinido markers, which
 * are distinct from zero. Vacations must be loaded before alimony, because TPensoes looks in
 * EventosDaFerias for the copies TFerias left there.
 */
#include "engine/UnitFontesCalculo.h"

#include "calculo/UnitArredondamento.h"
#include "calculo/UnitCalendario.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEvento.h"
#include "engine/UnitEventosFixos.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitMedias.h"
#include "engine/UnitPagamentosFeitos.h"
#include "engine/UnitRescisaoDoMes.h"
#include "calculo/UnitDatas.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <memory>

// --- launched events ----------------------------------------------------------------------------

namespace {

// The grids' columns, by name (the screens define both datasets).
const QString cIDEvento = QStringLiteral("IDEvento");
const QString cCODEvento = QStringLiteral("CODEvento");
const QString cEvento = QStringLiteral("Evento");
const QString cIDCentroCusto = QStringLiteral("IDCentroCusto");
const QString cCODCentroCusto = QStringLiteral("CODCentroCusto");
const QString cCentroCusto = QStringLiteral("CentroCusto");
const QString cReferencia = QStringLiteral("Referencia");
const QString cValor = QStringLiteral("Valor");

// An amount for a grid or a statement: null when not set.
QVariant valorOuNulo(vcl::Currency Valor)
{
    return IsNaoDefinido(Valor) ? QVariant() : QVariant::fromValue(Valor);
}

// The value typed for the event, or computed: what a launch keeps besides the reference.
bool temValor(const TEvento* Evento)
{
    // The launch's code asks this before it uses ReadFValor. When it is false the value goes on as
    // the not-set marker, or as a null field in a grid or a statement.
    return Evento->EstadoEvento() == ecCalculado;
}

// The row of the cost centre in the cost-centre grid, or -1 (a null id is the cost centre -1).
int linhaDoCentroCusto(const vcl::RecordSet& DataSet, int64_t ID)
{
    const int campo = DataSet.fieldIndex(cIDCentroCusto);
    for (int i = 0; i < DataSet.recordCount(); ++i) {
        const QVariant valor = DataSet.valueAt(i, campo);
        if ((valor.isNull() ? NaoDefinido : valor.toLongLong()) == ID)
            return i;
    }
    return -1;
}

// A launched line in words: the reference, the value, or both ("10,00 / 500,00").
QString textoLinha(vcl::Currency Referencia, vcl::Currency Valor)
{
    const auto texto = [](vcl::Currency v) { return IsNaoDefinido(v) ? QString() : v.toBrazilian(); };
    const QString referencia = texto(Referencia), valor = texto(Valor);
    // With one side empty the concatenation is simply the other side, so a reference of 10 without
    // a value gives "10,00" and two amounts not set give an empty text.
    if (referencia.isEmpty() || valor.isEmpty())
        return referencia + valor;
    return referencia + QStringLiteral(" / ") + valor;
}

}  // namespace

TEventosLancadosFuncionario::TEventosLancadosFuncionario(TCalculo* Calculo) : TCentrosCustos(Calculo), Calculo(Calculo)
{
}

TEventosLancadosFuncionario::~TEventosLancadosFuncionario()
{
    // The grid handlers capture this object. Passing nullptr detaches them, so that a dataset that
    // outlives the list does not call into a destroyed object.
    SetinterfaceCDSeventos(nullptr);
    SetinterfaceCDSCentrosCusto(nullptr);
}

// Replaces the list by the stored launch of this employee, reference date, payment type,
// complement and sequence. Cost-centre rows come first and give the days, then the events are
// placed, and last a termination may take in the month's own launches. Any failure on the way is
// rethrown as an error of recovering the events.
void TEventosLancadosFuncionario::LoadEventosLancamentoFromDB()
{
    try {
        // Comes before the lines are read: a store by someone else in between then leaves an older
        // version beside newer lines, which the check at store time can refuse, and not the
        // reverse.
        Calculo->LeVersao();
        LancamentosDoMes.clear();
        LinhasDoMes.clear();
        auto q = Calculo->DataLink->GetaQuery();
        // One statement, every employee of a run asks it: the launch found by its own row (one
        // stored without cost-centre rows is read all the same), its cost-centre rows, then its
        // events.
        const QString chave = QStringLiteral(
            "from fp_lancamento L %1 where L.sequencia = :sequencia and L.complemento = :complemento and L.data_ref = "
            ":data_ref and L.id_func_sade = :id_func_sade and L.tp_pagamento = :id");
        // Column 2 tells the halves apart: 0 is a cost-centre row, 1 an event. The ordering by it
        // is needed, because the loop must know the launch's cost centres before it places the
        // first event. CC_LANCAMENTO is there to tell the empty row of the left join from a stored
        // row whose cost centre is null.
        q->setSql(QStringLiteral("select L.ID, 0 as LINHA, cc.ID_LANCAMENTO as CC_LANCAMENTO, cc.ID_CC as CC, "
                                 "cc.REFERENCIA, cast(null as bigint) as ID_EVENTO, cast(null as numeric(18,2)) as VALOR ")
                  + chave.arg(QStringLiteral("left join FP_LANCAMENTO_CENTROSCUSTO cc on cc.id_lancamento = L.id"))
                  + QStringLiteral(" union all select L.ID, 1, null, E.ID_CENTRO_CUSTO, E.REFERENCIA, E.ID_EVENTO, E.VALOR ")
                  + chave.arg(QStringLiteral("join fp_lancamento_eventos E on E.id_lancamento = L.id"))
                  + QStringLiteral(" order by 2"));
        q->setParam(QStringLiteral("id"), qint64(GetIDFromTipoPagamento(Calculo->Tipo)));
        q->setParam(QStringLiteral("id_func_sade"), qint64(Calculo->Funcionario->ID));
        q->setParam(QStringLiteral("data_ref"), Calculo->DataReferencia.date());
        q->setParam(QStringLiteral("complemento"), GetComplementoFromTipoPagamento(Calculo->Tipo));
        q->setParam(QStringLiteral("sequencia"), QString::number(Calculo->Sequencia));
        q->open();
        int64_t lancamento = NaoDefinido;
        std::vector<int64_t> comLinha;  // the cost centres the launch has a row for
        struct Linha {
            int64_t evento, cc;
            vcl::Currency referencia, valor;
        };
        // An event of a cost centre the launch has no row for (no days there) is read in the
        // employee's own cost centre, after the others, unless that one holds the event already:
        // then it stays where it was stored, never dropped.
        std::vector<Linha> semLinha;
        const auto adiciona = [this](const Linha& l, int64_t cc) {
            TEvento* e = AddEvento(l.evento, cc, l.referencia, l.valor, NaoDefinidoCurrency, NaoDefinidoCurrency);
            // a negative amount stored reads as not given: kept, so that the calculation refuses it
            if (e && l.referencia < vcl::Currency() && !IsNaoDefinido(l.referencia))
                e->SetReferenciaDiretamente(l.referencia);
            if (e && l.valor < vcl::Currency() && !IsNaoDefinido(l.valor))
                e->SetValor(l.valor);
        };
        // A zero beside a reference is no typed value: the calculation computes it.
        const vcl::Currency tolerancia = *vcl::Currency::parse(QStringLiteral("0.0099"));
        while (q->next()) {
            // The list is emptied on the first row only. When no launch is stored no row comes,
            // and the lines the list already holds stay.
            if (IsNaoDefinido(lancamento))
                DeleteAll();
            lancamento = q->asInt64(QStringLiteral("ID"));
            const int64_t cc = Int64FieldWithNull(*q, QStringLiteral("CC"));
            const vcl::Currency referencia = CurrencyFieldWithNull(*q, QStringLiteral("REFERENCIA"));
            if (q->asInt64(QStringLiteral("LINHA")) == 0) {
                // The empty row of the left join: the launch exists without cost-centre rows. It
                // has served its purpose by giving the launch's id.
                if (q->isNull(QStringLiteral("CC_LANCAMENTO")))
                    continue;
                comLinha.push_back(cc);
                if (TCentroCusto* centro = GetCentroCusto(cc))
                    centro->setReferencia(referencia);
                continue;
            }
            const vcl::Currency valor = CurrencyFieldWithNull(*q, QStringLiteral("VALOR"));
            // The tolerance is just under a cent, so among amounts of two decimals it catches zero
            // alone. Reference 10 with value 0.00 reads as value not given; with 0.01 the value
            // stays. A zero without a positive reference is kept as typed.
            const bool semValor = referencia > vcl::Currency() && -tolerancia <= valor && valor <= tolerancia;
            const Linha linha{q->asInt64(QStringLiteral("ID_EVENTO")), cc, referencia, semValor ? NaoDefinidoCurrency : valor};
            // A null cost centre is the employee's own and needs no row. The other events without
            // a row wait, because whether the own cost centre already holds the same event is
            // known only after the last row.
            if (IsNaoDefinido(cc) || std::find(comLinha.begin(), comLinha.end(), cc) != comLinha.end())
                adiciona(linha, linha.cc);
            else
                semLinha.push_back(linha);
        }
        // The store passes this id on as the launch it replaces, or deletes it when the list has
        // become empty. It is not set when no launch was found.
        IDOLD = lancamento;
        // Say centre 7 has no row. Event 12 stored there goes to the employee's own centre, or
        // stays in 7 if the own centre holds event 12 already. Of two waiting lines of event 12
        // the first takes the own centre, and the second finds it there and stays where it was
        // stored.
        for (const Linha& l : semLinha)
            adiciona(l, FindEvento(l.evento, NaoDefinido) ? l.cc : NaoDefinido);
        // Runs after the termination's own lines are in place, since those win over the month's.
        // The complement of a termination is another type and takes nothing in.
        if (TomaLancamentoDoMes && Calculo->Tipo == tpRescisao)
            IncluiLancamentoDoMes();
    } catch (const std::exception& e) {
        throw ErroAoRecuperarEventos(e);
    }
}

// Takes the employee's monthly launches of the reference month into the termination. The first
// query gathers the launch ids, also of launches without events, because the store deletes these
// ids. The second brings the lines: one the termination lacks is added, one it has keeps the
// termination's amounts. Either way LinhasDoMes gets a text that tells what happened.
void TEventosLancadosFuncionario::IncluiLancamentoDoMes()
{
    const QDate referencia = Calculo->DataReferencia.date();
    const QDate inicio(referencia.year(), referencia.month(), 1);
    const QString chave = QStringLiteral(
        "from FP_LANCAMENTO L %1 where L.ID_FUNC_SADE = :F and L.TP_PAGAMENTO = :TP and L.COMPLEMENTO = 'N' and "
        "L.DATA_REF between :INICIO and :FIM");
    const auto parametros = [&](vcl::Query& q) {
        q.setParam(QStringLiteral("F"), qint64(Calculo->Funcionario->ID));
        q.setParam(QStringLiteral("TP"), qint64(GetIDFromTipoPagamento(tpMensal)));
        q.setParam(QStringLiteral("INICIO"), inicio);
        // The last day of the month, found by going one month on and one day back: 1 February 2024
        // gives 1 March and then 29 February.
        q.setParam(QStringLiteral("FIM"), inicio.addMonths(1).addDays(-1));
    };
    auto q = Calculo->DataLink->GetaQuery();
    q->setSql(QStringLiteral("select L.ID ") + chave.arg(QString()) + QStringLiteral(" order by L.ID"));
    parametros(*q);
    q->open();
    while (q->next())
        LancamentosDoMes.push_back(q->asInt64(QStringLiteral("ID")));
    q->close();
    if (LancamentosDoMes.empty())
        return;
    // The inner joins leave out launches without events. DIAS is null when the launch has no row
    // for the cost centre, and also for events in the employee's own centre, because null never
    // equals null in the join.
    q->setSql(QStringLiteral("select E.ID_CENTRO_CUSTO, E.ID_EVENTO, E.REFERENCIA, E.VALOR, V.CODIGO, V.DESCRICAO, "
                             "C.REFERENCIA as DIAS ")
              + chave.arg(QStringLiteral(
                  "join FP_LANCAMENTO_EVENTOS E on E.ID_LANCAMENTO = L.ID join FP_EVENTOS V on V.ID = E.ID_EVENTO "
                  "left join FP_LANCAMENTO_CENTROSCUSTO C on C.ID_LANCAMENTO = L.ID and C.ID_CC = E.ID_CENTRO_CUSTO"))
              + QStringLiteral(" order by L.ID, E.ID_CENTRO_CUSTO, V.CODIGO"));
    parametros(*q);
    q->open();
    const vcl::Currency tolerancia = *vcl::Currency::parse(QStringLiteral("0.0099"));
    while (q->next()) {
        const int64_t cc = Int64FieldWithNull(*q, QStringLiteral("ID_CENTRO_CUSTO"));
        const int64_t evento = q->asInt64(QStringLiteral("ID_EVENTO"));
        const vcl::Currency referencia = CurrencyFieldWithNull(*q, QStringLiteral("REFERENCIA"));
        vcl::Currency valor = CurrencyFieldWithNull(*q, QStringLiteral("VALOR"));
        // a zero beside a reference is no typed value, as when the launch is read
        if (referencia > vcl::Currency() && -tolerancia <= valor && valor <= tolerancia)
            valor = NaoDefinidoCurrency;
        const QString nome = q->asString(QStringLiteral("CODIGO")).trimmed() + QLatin1Char(' ')
                             + q->asString(QStringLiteral("DESCRICAO")).trimmed();
        // The termination's own line stays as it is. The text shows both pairs of amounts, so that
        // the difference is visible to whoever reads it.
        if (const TEvento* proprio = FindEvento(evento, cc)) {
            LinhasDoMes << nome + QStringLiteral(": ") + textoLinha(referencia, valor) + QStringLiteral(" no mensal; ")
                               + textoLinha(proprio->Referencia(), temValor(proprio) ? proprio->ReadFValor()
                                                                                      : NaoDefinidoCurrency)
                               + QStringLiteral(" na rescisão");
            continue;
        }
        // a cost centre of the month the termination has no days for works the month's days
        const vcl::Currency dias = CurrencyFieldWithNull(*q, QStringLiteral("DIAS"));
        // Centres the termination already has keep their own days. Once a centre has been created
        // here, the later lines of the same centre find it and leave its days alone.
        if (!IsNaoDefinido(cc) && !IsNaoDefinido(dias) && !FindCentroCusto(cc))
            if (TCentroCusto* centro = GetCentroCusto(cc))
                centro->setReferencia(dias);
        AddEvento(evento, cc, referencia, valor, NaoDefinidoCurrency, NaoDefinidoCurrency);
        LinhasDoMes << nome + QLatin1Char(' ') + textoLinha(referencia, valor);
    }
}

// Writes the list as the stored launch. An empty list removes the launch that was read; otherwise
// a procedure gives the launch's id and the new version, and the lines are inserted under that id.
// Without a transaction from the caller it opens one of its own, and commits or undoes it here; a
// caller's transaction is left open for the caller to end.
void TEventosLancadosFuncionario::SaveEventosLancamentoToDB(vcl::Transaction* Transacao)
{
    // Holds a transaction only when the caller gave none, which is what the commit and rollback
    // tests below go by. It is declared before the queries so that it is destroyed after them.
    std::unique_ptr<vcl::Transaction> propria;
    if (!Transacao) {
        propria = std::make_unique<vcl::Transaction>(Calculo->DataLink->Database());
        Transacao = propria.get();
    }
    vcl::Query lancamento(*Transacao);
    vcl::Query centroCusto(*Transacao);
    try {
        if (!Transacao->isActive())
            Transacao->start();
        // The employee's own cost centre left alone, without events and without days, counts as
        // empty too. The same centre with days informed is a launch to be stored.
        const bool vazio = Count() == 0
                           || (Count() == 1 && IsNaoDefinido(GetItems(0)->ID) && GetItems(0)->Count() == 0
                               && IsNaoDefinido(GetItems(0)->Referencia));
        qint64 versao = NaoDefinido;
        if (vazio) {
            // Nothing was read and no monthly launch was taken in, so there is nothing to remove
            // and the version stays as it is.
            if (IsNaoDefinido(IDOLD) && LancamentosDoMes.empty())
                return;
            // Removing the launch read is a store too: refused when another came in between.
            lancamento.setSql(QStringLiteral("SELECT VERSAO FROM CONFERE_VERSAO_CALCULO(:ID_FUNC_SADE, :VERSAO_LIDA)"));
            lancamento.setParam(QStringLiteral("ID_FUNC_SADE"), qint64(Calculo->Funcionario->ID));
            lancamento.setParam(QStringLiteral("VERSAO_LIDA"), ValueWithNaoDefinido(Calculo->Versao));
            lancamento.open();
            lancamento.next();
            versao = lancamento.asInt64(QStringLiteral("VERSAO"));
            lancamento.close();
            // The launch's cost centres and events go with it (cascade).
            if (!IsNaoDefinido(IDOLD)) {
                lancamento.setSql(QStringLiteral("delete from FP_LANCAMENTO where ID = :IDOLD"));
                lancamento.setParam(QStringLiteral("IDOLD"), qint64(IDOLD));
                lancamento.execute();
            }
        } else {
            // An IDOLD not set tells the procedure that this launch replaces none. VERSAO_LIDA is
            // the version the calculation was read at, which lets the procedure refuse a store
            // made on old data.
            lancamento.setSql(QStringLiteral("SELECT ID, VERSAO FROM INIT_GRAVACAO_LANCAMENTO(:NUMERO,:TP_PAGAMENTO,"
                                             ":SEQUENCIA,:COMPLEMENTO,:ID_FUNC_SADE,:DATA_REF,:IDOLD,:VERSAO_LIDA)"));
            lancamento.setParam(QStringLiteral("NUMERO"), Count());
            // The procedure is given the payment type's code, whereas the load compares
            // TP_PAGAMENTO with the id from GetIDFromTipoPagamento.
            lancamento.setParam(QStringLiteral("TP_PAGAMENTO"), GetCodigoFromTipoPagamento(Calculo->Tipo));
            lancamento.setParam(QStringLiteral("SEQUENCIA"), Calculo->Sequencia);
            lancamento.setParam(QStringLiteral("COMPLEMENTO"), GetComplementoFromTipoPagamento(Calculo->Tipo));
            lancamento.setParam(QStringLiteral("ID_FUNC_SADE"), qint64(Calculo->Funcionario->ID));
            lancamento.setParam(QStringLiteral("DATA_REF"), Calculo->DataReferencia.date());
            lancamento.setParam(QStringLiteral("IDOLD"), ValueWithNaoDefinido(IDOLD));
            lancamento.setParam(QStringLiteral("VERSAO_LIDA"), ValueWithNaoDefinido(Calculo->Versao));
            lancamento.open();
            lancamento.next();
            const qint64 id = lancamento.asInt64(QStringLiteral("ID"));
            versao = lancamento.asInt64(QStringLiteral("VERSAO"));
            lancamento.close();

            centroCusto.setSql(QStringLiteral("insert into FP_LANCAMENTO_CENTROSCUSTO (id_lancamento, ID_CC, referencia) "
                                              "values (:id_lancamento, :ID_CC,  :referencia)"));
            lancamento.setSql(QStringLiteral("insert into fp_lancamento_eventos (id_lancamento, id_centro_custo, id_evento, "
                                             "referencia,valor) values (:id_lancamento, :id_centro_custo, :id_evento, "
                                             ":referencia, :valor)"));
            // A row is written for each cost centre, also for one without events. The load depends
            // on it: an event whose centre has no row is read back into the employee's own centre.
            for (int i = 0; i < Count(); ++i) {
                const TCentroCusto* cc = GetItems(i);
                centroCusto.setParam(QStringLiteral("id_lancamento"), id);
                centroCusto.setParam(QStringLiteral("ID_CC"), ValueWithNaoDefinido(cc->ID));
                centroCusto.setParam(QStringLiteral("referencia"), valorOuNulo(cc->Referencia));
                centroCusto.execute();
                for (int j = 0; j < cc->Count(); ++j) {
                    TEvento* e = cc->GetItems(j);
                    lancamento.setParam(QStringLiteral("id_lancamento"), id);
                    // The centre written is the one the event itself carries, not the one it was
                    // found under. Code that adds an event directly to a cost centre must
                    // therefore call SetIDcc, as the grid handler and ReaplicaDigitado do.
                    lancamento.setParam(QStringLiteral("id_centro_custo"), ValueWithNaoDefinido(e->IDcc()));
                    lancamento.setParam(QStringLiteral("id_evento"), qint64(e->ID()));
                    lancamento.setParam(QStringLiteral("referencia"), valorOuNulo(e->Referencia()));
                    // Without a typed or computed value the column is stored as null, and the load
                    // reads that back as not given.
                    lancamento.setParam(QStringLiteral("valor"), temValor(e) ? valorOuNulo(e->ReadFValor()) : QVariant());
                    lancamento.execute();
                }
            }
        }
        // the month's launches this one took in, under the check above
        if (!LancamentosDoMes.empty()) {
            vcl::Query apaga(*Transacao, QStringLiteral("delete from FP_LANCAMENTO where ID = :ID"));
            for (int64_t id : LancamentosDoMes) {
                // Called while the launch is still stored and in the same transaction, so that its
                // effect and the delete stand or fall together.
                GuardaLancamentoDoMes(*Transacao, id);
                apaga.setParam(QStringLiteral("ID"), qint64(id));
                apaga.execute();
            }
        }
        // The version is taken over after the commit has gone through. If the commit throws, the
        // calculation keeps the version it read.
        if (propria) {
            Transacao->commit();
            Calculo->Versao = versao;  // the next store of this calculation follows its own
        } else {
            Calculo->VersaoGravada = versao;  // the caller's commit makes it this calculation's
        }
    } catch (const vcl::DatabaseError& e) {
        // A caller's transaction is the caller's to undo (the batch undoes one employee's store).
        if (propria && Transacao->isActive())
            Transacao->rollback();
        // Looks at the error before the lock and key tests do. The rollback comes earlier still,
        // because this call and the lines below may leave with another exception.
        TraduzVersaoRecusada(e);
        // Another user holds the launch's row, or is creating the same launch: two new launches
        // meet on the launch's key, which no one else's store can touch.
        if (dynamic_cast<const vcl::LockConflictError*>(&e) || dynamic_cast<const vcl::UniqueKeyError*>(&e))
            throw EGravacaoLancamentoLockError(QStringLiteral("Outro usuário está criando ou alterando este lançamento!"));
        throw;
    } catch (...) {
        // Errors that do not come from the database are undone here and passed on unchanged. An
        // exception thrown in the handler above does not enter this one, as handlers of the same
        // try block do not catch each other's.
        if (propria && Transacao->isActive())
            Transacao->rollback();
        throw;
    }
}

// Takes a copy of the launch that can be compared later: days by cost centre, and reference and
// value by cost centre and event. A centre without events still has its entry in Dias, and a value
// that was not typed is the not-set marker.
TLinhasLancamento TEventosLancadosFuncionario::Linhas() const
{
    TLinhasLancamento l;
    for (int i = 0; i < Count(); ++i) {
        const TCentroCusto* cc = GetItems(i);
        l.Dias[cc->ID] = cc->Referencia;
        for (int j = 0; j < cc->Count(); ++j) {
            TEvento* e = cc->GetItems(j);
            l.Eventos[{cc->ID, e->ID()}] = {e->Referencia(), temValor(e) ? e->ReadFValor() : NaoDefinidoCurrency};
        }
    }
    return l;
}

// Merges in three ways the lines first read (Lido), the lines on the clerk's screen (Digitado) and
// the lines this list now holds. Suppose a reference was read as 10 and typed as 12. If the list
// still has 10, it becomes 12 without a question; if it has 11, Escolhe decides; if it has 12
// already, there is no conflict. Lines the clerk did not change stay as the list has them.
void TEventosLancadosFuncionario::ReaplicaDigitado(const TLinhasLancamento& Lido, const TLinhasLancamento& Digitado,
                                                   const TEscolheConflito& Escolhe)
{
    // A key absent from the map counts as changed. That makes a newly typed line a change, and a
    // line gone from the list one that somebody else altered.
    const auto mudou = [](const auto& mapa, const auto& chave, const auto& valor) {
        const auto it = mapa.find(chave);
        return it == mapa.end() || !(it->second == valor);
    };
    const auto texto = [](vcl::Currency Valor) { return IsNaoDefinido(Valor) ? QString() : Valor.toBrazilian(); };
    const auto textoDaLinha = [](const std::pair<vcl::Currency, vcl::Currency>& v) { return textoLinha(v.first, v.second); };
    // Taken once, before the first change, so that the passes below compare with the stored lines
    // and not with what they have written themselves.
    const TLinhasLancamento atual = Linhas();
    // Lines typed or changed win; a line the clerk removed goes unless another user changed it.
    for (const auto& [chave, valores] : Digitado.Eventos) {
        if (!mudou(Lido.Eventos, chave, valores))
            continue;
        TCentroCusto* cc = GetCentroCusto(chave.first);
        if (!cc)
            continue;
        TEvento* e = cc->FindEvento(chave.second);
        // Three things make a conflict: the line is still there, it differs from what was read,
        // and it differs from what was typed. When there is no Escolhe, or it answers no, the
        // stored line stays.
        if (const auto gravado = atual.Eventos.find(chave); e && gravado != atual.Eventos.end() &&
                                                              mudou(Lido.Eventos, chave, gravado->second) &&
                                                              !(gravado->second == valores)) {
            const TConflitoLancamento conflito{e->codigo() + QLatin1Char(' ') + e->Descricao(),
                                               textoDaLinha(gravado->second), textoDaLinha(valores)};
            if (!Escolhe || !Escolhe(conflito))
                continue;
        }
        // Also the case of a line the clerk changed and another user removed: it comes back with
        // the typed amounts, without a question.
        if (!e)
            e = cc->AddEvento(chave.second);
        if (!e)
            continue;
        e->SetIDcc(chave.first);
        e->SetCodigocc(cc->CODIGO);
        e->SetReferencia(valores.first);
        e->SetValor(valores.second);
    }
    // Removals. A line read as 10 and no longer on the clerk's screen is deleted if the list still
    // has 10. With 11 it stays, because another user changed it after the clerk's reading.
    for (const auto& [chave, valores] : Lido.Eventos) {
        if (Digitado.Eventos.count(chave) || mudou(atual.Eventos, chave, valores))
            continue;
        if (TCentroCusto* cc = FindCentroCusto(chave.first))
            if (TEvento* e = cc->FindEvento(chave.second))
                cc->DeletaEvento(e);
    }
    // The days follow the rule of the events, with the cost centre alone as the key.
    for (const auto& [id, dias] : Digitado.Dias) {
        if (!mudou(Lido.Dias, id, dias))
            continue;
        if (const auto gravado = atual.Dias.find(id); gravado != atual.Dias.end() &&
                                                      mudou(Lido.Dias, id, gravado->second) && !(gravado->second == dias)) {
            const TConflitoLancamento conflito{QStringLiteral("Dias"), texto(gravado->second), texto(dias)};
            if (!Escolhe || !Escolhe(conflito))
                continue;
        }
        if (TCentroCusto* cc = GetCentroCusto(id))
            cc->setReferencia(dias);
    }
    for (const auto& [id, dias] : Lido.Dias) {
        if (Digitado.Dias.count(id) || mudou(atual.Dias, id, dias))
            continue;
        // Comes after the event passes, because a centre may go only when it has no events left.
        // One that still holds another user's line stays.
        const int i = FindObjectbyParameter({qint64(id)});
        if (i >= 0 && GetItems(i)->Count() == 0)
            Delete(i);
    }
}

// Copies the launch into the calculation: each cost centre with its days, then its events. Values
// that were not typed go as not set, which leaves them to the calculation. The launch itself is
// not changed.
void TEventosLancadosFuncionario::LoadEventos2Calculo(TCalculo* Destino)
{
    for (int i = 0; i < Count(); ++i) {
        const TCentroCusto* lancado = GetItems(i);
        // Lines in the employee's own cost centre go to the centre the calculation gives for its
        // period. The event is added with this same id, so that centre and event agree.
        const int64_t alvo = IsNaoDefinido(lancado->ID) ? Destino->CentroCustoDoPeriodo() : lancado->ID;
        TCentroCusto* cc = Destino->GetCentroCusto(alvo);
        if (!cc)
            continue;
        cc->setReferencia(lancado->Referencia);
        for (int j = 0; j < lancado->Count(); ++j) {
            TEvento* e = lancado->GetItems(j);
            // a negative amount would read as one not given and vanish from the payslip
            const auto negativo = [](vcl::Currency v) { return v < vcl::Currency() && !IsNaoDefinido(v); };
            // The first negative line stops the whole load. The value is looked at only when the
            // event has one, and when both are negative the message names the reference.
            if (negativo(e->Referencia()) || (temValor(e) && negativo(e->ReadFValor())))
                throw ECalculoLancamentoNegativo(
                    QStringLiteral("Lançamento negativo do evento ") + e->codigo() + QStringLiteral("-") + e->Descricao()
                    + QStringLiteral(": ")
                    + (negativo(e->Referencia()) ? QStringLiteral("referência ") + e->Referencia().toBrazilian()
                                                 : QStringLiteral("valor ") + e->ReadFValor().toBrazilian())
                    + QStringLiteral(". Informe um valor positivo."));
            Destino->AddEvento(e->ID(), alvo, e->Referencia(), temValor(e) ? e->ReadFValor() : NaoDefinidoCurrency,
                               NaoDefinidoCurrency, NaoDefinidoCurrency);
        }
    }
}

// --- the grids ----------------------------------------------------------------------------------

void TEventosLancadosFuncionario::InsereCentroCustoNoCDS(const TCentroCusto* CentroCusto, vcl::Currency Dias)
{
    // The cost-centre grid must be attached: the callers test it or have just set it.
    vcl::RecordSet& ds = *interfaceCDSCentrosCusto;
    // A centre already shown keeps its row and the days on it. This is what allows the event
    // handler to call here on each post.
    if (linhaDoCentroCusto(ds, CentroCusto->ID) >= 0)
        return;
    // The row shows what the list holds: its handler has nothing to apply.
    const QScopedValueRollback<bool> mostrando(m_mostrandoCentroCusto, true);
    // The flag goes back to its former state when the method ends, also if the post throws.
    ds.append();
    ds.fieldByName(cIDCentroCusto).setValue(ValueWithNaoDefinido(CentroCusto->ID));
    ds.fieldByName(cCODCentroCusto).setValue(CentroCusto->CODIGO);
    ds.fieldByName(cCentroCusto).setValue(CentroCusto->NOME);
    ds.fieldByName(cReferencia).setValue(valorOuNulo(Dias));
    ds.post();
}

void TEventosLancadosFuncionario::InsereCentrosCustoNoCDS()
{
    for (int i = 0; i < Count(); ++i)
        InsereCentroCustoNoCDS(GetItems(i), GetItems(i)->Referencia);
}

// Lets go of the former grid, fills the new one with a row for each event and attaches the
// handlers. With nullptr it only lets go. If the cost-centre grid is attached already, it gets the
// centres it lacks.
void TEventosLancadosFuncionario::SetinterfaceCDSeventos(vcl::RecordSet* DataSet)
{
    if (interfaceCDSeventos)
        DesassociaEventosCDSeventos();
    interfaceCDSeventos = DataSet;
    if (!DataSet)
        return;
    for (int i = 0; i < Count(); ++i) {
        const TCentroCusto* cc = GetItems(i);
        for (int j = 0; j < cc->Count(); ++j) {
            TEvento* e = cc->GetItems(j);
            DataSet->append();
            DataSet->fieldByName(cIDEvento).setValue(qint64(e->ID()));
            DataSet->fieldByName(cCODEvento).setValue(e->codigo());
            DataSet->fieldByName(cEvento).setValue(e->Descricao());
            DataSet->fieldByName(cIDCentroCusto).setValue(ValueWithNaoDefinido(cc->ID));
            DataSet->fieldByName(cCODCentroCusto).setValue(cc->CODIGO);
            DataSet->fieldByName(cCentroCusto).setValue(cc->NOME);
            DataSet->fieldByName(cReferencia).setValue(valorOuNulo(e->Referencia()));
            DataSet->fieldByName(cValor).setValue(temValor(e) ? valorOuNulo(e->ReadFValor()) : QVariant());
            DataSet->post();
        }
    }
    DataSet->first();
    if (interfaceCDSCentrosCusto)
        InsereCentrosCustoNoCDS();
    // Attached after the filling. During it, the handler would take each appended row for a new
    // event, find it in the list and refuse it as already existing.
    AssociaEventosCDSeventos();
}

// Works as the events grid does: the former dataset is released first, and the new one is filled
// before its handlers are attached. The order of attaching the two grids does not matter, since
// whichever comes second still gets the centres.
void TEventosLancadosFuncionario::SetinterfaceCDSCentrosCusto(vcl::RecordSet* DataSet)
{
    if (interfaceCDSCentrosCusto)
        DesassociaEventosCDSCentrosCusto();
    interfaceCDSCentrosCusto = DataSet;
    if (!DataSet)
        return;
    InsereCentrosCustoNoCDS();
    DataSet->first();
    AssociaEventosCDSCentrosCusto();
}

void TEventosLancadosFuncionario::AssociaEventosCDSeventos()
{
    interfaceCDSeventos->beforePost = [this](vcl::RecordSet& ds) { interfaceCDSeventosBeforePost(ds); };
    // Deletion takes two steps. Before it, the row can still tell which event to take out of the
    // list; the calculation waits until the row is gone.
    interfaceCDSeventos->beforeDelete = [this](vcl::RecordSet& ds) { interfaceCDSeventosBeforeDelete(ds); };
    interfaceCDSeventos->afterDelete = [this](vcl::RecordSet& ds) { interfaceCDSeventosAfterDelete(ds); };
}

void TEventosLancadosFuncionario::AssociaEventosCDSCentrosCusto()
{
    interfaceCDSCentrosCusto->beforePost = [this](vcl::RecordSet& ds) { interfaceCDSCentrosCustoBeforePost(ds); };
    interfaceCDSCentrosCusto->beforeDelete = [this](vcl::RecordSet& ds) { interfaceCDSCentrosCustoBeforeDelete(ds); };
    interfaceCDSCentrosCusto->afterDelete = [this](vcl::RecordSet& ds) { interfaceCDSCentrosCustoAfterDelete(ds); };
}

namespace {

// Clears five handlers, although the list sets only three of them. Whatever is set on afterInsert
// and afterOpen goes as well.
void desassocia(vcl::RecordSet& DataSet)
{
    DataSet.afterInsert = nullptr;
    DataSet.afterDelete = nullptr;
    DataSet.beforeDelete = nullptr;
    DataSet.afterOpen = nullptr;
    DataSet.beforePost = nullptr;
}

}  // namespace

void TEventosLancadosFuncionario::DesassociaEventosCDSeventos()
{
    desassocia(*interfaceCDSeventos);
}

void TEventosLancadosFuncionario::DesassociaEventosCDSCentrosCusto()
{
    desassocia(*interfaceCDSCentrosCusto);
}

// Applies the row to the list and recalculates. The cost centre is fetched first and shown in its
// grid if new there; then the event is added or found, and it takes the row's amounts. Empty
// amount fields arrive as not set.
void TEventosLancadosFuncionario::interfaceCDSeventosBeforePost(vcl::RecordSet& DataSet)
{
    const int64_t idcc = Int64FieldWithNull(DataSet.fieldByName(cIDCentroCusto));
    const int64_t idEvento = DataSet.fieldByName(cIDEvento).asInt64();
    TCentroCusto* cc = GetCentroCusto(idcc);
    if (!cc)
        throw EEventoAlocation(QStringLiteral("Erro inesperado no módulo de lançamento. Reinicie o sistema!"));
    if (interfaceCDSCentrosCusto)
        InsereCentroCustoNoCDS(cc, NaoDefinidoCurrency);  // a cost centre new to the grid, days not informed
    TEvento* evento = cc->FindEvento(idEvento);
    // A new row must bring an event its cost centre does not have yet. An edited row is looked up
    // by the centre and event it now shows, and ends in the error below when the list has no such
    // line.
    if (DataSet.state() == vcl::DataSetState::Insert) {
        if (evento)
            throw EEventoJaExistente(QStringLiteral("Evento ja existe!"));
        evento = cc->AddEvento(idEvento);
    }
    if (!evento)
        throw EEventoAlocation(QStringLiteral("Erro inesperado no módulo de lançamento. Reinicie o sistema!"));
    const vcl::Field& codigocc = DataSet.fieldByName(cCODCentroCusto);
    evento->SetIDcc(idcc);
    evento->SetCodigocc(codigocc.isNull() ? QString() : codigocc.asString());
    evento->SetReferencia(CurrencyFieldWithNull(DataSet.fieldByName(cReferencia)));
    evento->SetValor(CurrencyFieldWithNull(DataSet.fieldByName(cValor)));
    // The calculation works from the list, which has the line by now, although the grid row is
    // still being posted.
    Calculo->Calcula();
}

// Takes the row's event out of the list. A cost centre or an event the list does not have is no
// error: there is nothing to remove.
void TEventosLancadosFuncionario::interfaceCDSeventosBeforeDelete(vcl::RecordSet& DataSet)
{
    TCentroCusto* cc = FindCentroCusto(Int64FieldWithNull(DataSet.fieldByName(cIDCentroCusto)));
    if (!cc)
        return;
    if (TEvento* evento = cc->FindEvento(DataSet.fieldByName(cIDEvento).asInt64()))
        cc->DeletaEvento(evento);
}

void TEventosLancadosFuncionario::interfaceCDSeventosAfterDelete(vcl::RecordSet&)
{
    Calculo->Calcula();
}

void TEventosLancadosFuncionario::interfaceCDSCentrosCustoBeforePost(vcl::RecordSet& DataSet)
{
    if (m_mostrandoCentroCusto)
        return;
    const int64_t idcc = Int64FieldWithNull(DataSet.fieldByName(cIDCentroCusto));
    TCentroCusto* cc = GetCentroCusto(idcc);
    if (!cc)
        throw ECentroCustoInesistente(QStringLiteral("Centro de custo Inexistente."));
    // A row without an id stands for the employee's own cost centre. It takes no days from the
    // grid, and its code and name are blanked.
    if (IsNaoDefinido(idcc)) {
        DataSet.fieldByName(cCODCentroCusto).clear();
        DataSet.fieldByName(cCentroCusto).clear();
        cc->setReferencia(NaoDefinidoCurrency);
    } else {
        cc->setReferencia(CurrencyFieldWithNull(DataSet.fieldByName(cReferencia)));
    }
    Calculo->Calcula();
}

void TEventosLancadosFuncionario::interfaceCDSCentrosCustoBeforeDelete(vcl::RecordSet& DataSet)
{
    // A centre that is not in the list needs no action, and the row may go.
    const int i = FindObjectbyParameter({qint64(Int64FieldWithNull(DataSet.fieldByName(cIDCentroCusto)))});
    if (i < 0)
        return;
    // Deleting a centre that has events would leave rows in the events grid with nothing behind
    // them in the list, so the events must be removed first.
    if (GetItems(i)->Count() > 0)
        throw ECentroCustoContemEventos(QStringLiteral("Centro de custo contém eventos!"));
    Delete(i);
}

void TEventosLancadosFuncionario::interfaceCDSCentrosCustoAfterDelete(vcl::RecordSet&)
{
    Calculo->Calcula();
}

// One vacation as seen from a period. The base range holds the vacation's days inside the period,
// while Calculo is the vacation's own calculation, whose dates span the whole enjoyment.
TFeriaz::TFeriaz(TFerias* Lista, TCalculo* Calculo, const TDateTime& Inicio, const TDateTime& Fim)
    : TDateRange(Inicio, Fim), Lista(Lista), Calculo(Calculo)
{
}

TDateTime TFeriaz::GetInicioGozo() const { return Calculo->DataInicioReferencia; }
TDateTime TFeriaz::GetFimGozo() const { return Calculo->DataFimReferencia; }
// Counts both ends: an enjoyment from 12 March to 10 April gives 29 days of difference and 30 days
// paid.
int TFeriaz::GetFeriasDiasPagos() const
{
    return int(GetInicioGozo().date().daysTo(GetFimGozo().date())) + 1;
}
int TFeriaz::GetSequenciaGozo() const { return Calculo->Sequencia; }
// Gives the days of paid leave that fall inside this range. A calculation that is not a vacation
// has none.
vcl::Currency TFeriaz::GetDiasDeLicenca() const
{
    const auto* ferias = dynamic_cast<const TCalculoFerias*>(Calculo);
    const vcl::Currency licenca = ferias ? ferias->DiasDeLicenca() : vcl::Currency();
    // Zero and not set go back as they are; the arithmetic below needs a positive number of days.
    if (!(licenca > vcl::Currency()))
        return licenca;
    // the leave is the enjoyment's last days: those of them up to the range's end, less those
    // before its start
    const vcl::Currency pagos = vcl::Currency::fromInt(GetFeriasDiasPagos()) - licenca;
    const auto ate = [&](const QDate& Dia) {
        const vcl::Currency dias = vcl::Currency::fromInt(GetInicioGozo().date().daysTo(Dia));
        return std::max(dias - pagos, vcl::Currency());
    };
    // Take 30 days from 10 June to 9 July, the last 10 of them leave, so 20 come before it. Up to
    // 30 June 21 days have passed, which leaves 1 leave day for June. In July it is 10 days up to
    // the end less the 1 before its start, 9. The two months add up to 10.
    return ate(Fim.date().addDays(1)) - ate(Inicio.date());
}
int TFeriaz::GetTotalDias() const { return Calculo->Funcionario->Empresa->Cidade->TotalDias(Inicio, Fim); }
int TFeriaz::GetTotalDiasNaoUteis() const
{
    return Calculo->Funcionario->Empresa->Cidade->TotalDiasNaoUteis(Inicio, Fim);
}

TFerias::TFerias() = default;

TFerias::TFerias(TCalculo* Calculo) : Calculo(Calculo)
{
    // C++ does not dispatch a virtual call made in a constructor to a derived class: whoever
    // creates the list runs LoadData once the object is whole.
}

TFerias::~TFerias() = default;

// Adds the part of a vacation that lies in the period and tells whether there was one. The
// calculation passed in is referred to by the new item, so it has to live as long as this list.
bool TFerias::AdicionaPeriodo(TCalculo* CalculoFerias)
{
    // only a vacation that overlaps the period: one starting after its end has no day in it
    if (CalculoFerias->DataFimReferencia < Calculo->DataInicioReferencia
        || CalculoFerias->DataInicioReferencia > Calculo->DataFimReferencia)
        return false;
    // The later start and the earlier end are kept: a vacation from 20 March to 8 April, seen from
    // April, becomes 1 to 8 April.
    Add(new TFeriaz(this, CalculoFerias, std::max(CalculoFerias->DataInicioReferencia, Calculo->DataInicioReferencia),
                    std::min(CalculoFerias->DataFimReferencia, Calculo->DataFimReferencia)));
    return true;
}

// The share of an amount X of a vacation of P paid days that falls on the period: the days before
// the period (A) and up to its end (A + D) taken off in whole cents, so that the first month
// receives X less the rounded rest and the months' shares add up to X.
static vcl::Currency ParteDoPeriodo(vcl::Currency X, int P, int A, int D)
{
    // Take X = 1000.00 and P = 30, with 20 days in the first month and 10 in the second. The first
    // gets 1000.00 - 333.33 = 666.67, the second 333.33 - 0 = 333.33, together exactly X. Rounding
    // each share by itself could lose or add a cent. P must not be zero.
    const auto resto = [&](int dias) { return (TValorExato(X) * (P - dias) / P).Arredonda(2); };
    return resto(A) - resto(A + D);
}

// Rebuilds the list, the day totals and the set of events the vacations bring. The former content
// is cleared first, so it can run again after the calculation's dates change. No amounts are
// worked out here; LoadEventos2Calculo does that for the events gathered.
void TFerias::LoadData()
{
    Clear();
    EventosFerias.Clear();
    TotalDias = TotalDiasNaoUteis = 0;
    DiasDeLicenca = vcl::Currency();
    // the vacations stored in the month and the two before it, as the ledger of what was paid has them
    TPagamentosFeitos& pagos = Calculo->Funcionario->GetCalculoCache()->PagamentosFeitos();
    // Goes from the oldest month to the newest: for March it takes January, February and March.
    // Stepping back from the first day of the month avoids days that a shorter month lacks.
    // AdicionaPeriodo then drops the vacations that do not reach the period.
    for (int antes = 2; antes >= 0; --antes)
        for (TCalculo* ferias : pagos.Mes(IncMonth(InicioDoMes(Calculo->DataReferencia), -antes)).Ferias)
            AdicionaPeriodo(ferias);
    // the month shows the deposit on the 13th's instalment a vacation paid; a termination deposits
    // on its own 13th, which takes that instalment back
    const bool rescisao = Calculo->Tipo == tpRescisao || Calculo->Tipo == tpComplementoRescisao;
    for (int i = 0; i < Count(); ++i) {
        const TFeriaz* periodo = GetItems(i);
        TotalDias += periodo->GetTotalDias();
        TotalDiasNaoUteis += periodo->GetTotalDiasNaoUteis();
        DiasDeLicenca += periodo->GetDiasDeLicenca();
        const TCalculo* ferias = periodo->Calculo;
        for (int j = 0; j < ferias->Count(); ++j) {
            const TCentroCusto* cc = ferias->GetItems(j);
            for (int k = 0; k < cc->Count(); ++k) {
                TEvento* e = cc->GetItems(k);
                const bool leva = e->Classe() == ceVencimento || e->Classe() == ceDesconto
                                  || (e->IDEventoSistema() == 3600 && !rescisao);
                // One instance stands for the event, even if several vacations or cost centres
                // have it. LoadEventos2Calculo looks the id up again in each vacation, so nothing
                // is lost here.
                if (leva && !EventosFerias.HaveEvento(e->ID()))
                    EventosFerias.addEvento(e);
            }
        }
    }
}

namespace {

// The month of the calculation inside a vacation spread over several months, the last that
// matches; nullptr when the vacation has none.
const TCalculo* MesDaFerias(const TCalculo* Ferias, const TDateTime& DataReferencia)
{
    const auto* calculo = dynamic_cast<const TCalculoFerias*>(Ferias);
    const TCalculosIntermediarios* meses = calculo ? calculo->Intermediarios : nullptr;
    const TCalculo* achado = nullptr;
    for (int i = 0; meses && i < meses->count(); ++i)
        if (meses->GetItems(i)->DataReferencia == DataReferencia)
            achado = meses->GetItems(i);
    return achado;
}

// Whether the vacation was split into its months.
bool TemMeses(const TCalculo* Ferias)
{
    const auto* calculo = dynamic_cast<const TCalculoFerias*>(Ferias);
    return calculo && calculo->Intermediarios && calculo->Intermediarios->count() > 0;
}

}  // namespace

// For each event gathered it adds up reference (R), value (V) and base (B) over the vacations of
// the period. A vacation split into months gives the matching month's amounts whole; one that is
// not split gives a share by days. The events go in with these amounts fixed, and a positive net
// follows as system event 3050. The parameter hides the member of the same name: events go to the
// calculation passed in.
void TFerias::LoadEventos2Calculo(TCalculo* Calculo)
{
    const QVariantList naoProporcional{QStringLiteral("Proporcional"), false};
    vcl::Currency liquido;
    for (int i = 0; i < EventosFerias.Count(); ++i) {
        const TEvento* E = EventosFerias.GetItems(i);
        vcl::Currency R, V, B;
        const auto soma = [&](const TEvento* instancia, vcl::Currency r, vcl::Currency v, vcl::Currency b) {
            V += v;
            B += b;
            // References that are quantities add up, constant ones do not. Two instances with a
            // constant 11 leave 11 and not 22, while 11 and 9 leave the reference not set, and it
            // then stays so for the constant instances that follow.
            if (!instancia->ReferenciaIsConstant())
                R += r;
            else if (R.isZero())
                R = r;
            else if (R != r && !IsNaoDefinido(R))
                R = NaoDefinidoCurrency;
        };
        for (int p = 0; p < Count(); ++p) {
            const TFeriaz* periodo = GetItems(p);
            const TCalculo* F = periodo->Calculo;
            // The vacation's month must carry exactly the reference date of the calculation. If it
            // does not, and the vacation was split, the first day of that month is tried before
            // the vacation is passed over.
            if (const TCalculo* mes = MesDaFerias(F, Calculo->DataReferencia)) {
                for (const TEvento* x : mes->FindEventos(E->ID()))
                    soma(x, x->Referencia(), OuZero(x->ReadFValor()), OuZero(x->ReadFvalorBaseEvento()));
            } else if (TemMeses(F) && !MesDaFerias(F, InicioDoMes(Calculo->DataReferencia))) {
                // a month of the enjoyment the vacation has no month of: its paid leave's alone
                continue;
            } else if (E->IDEventoSistema() != 3200) {
                // the period's share of the vacation's P paid days; a later month takes what the
                // earlier ones left, so that the shares add up to the vacation's amount
                const int P = periodo->GetFeriasDiasPagos();
                const int D = periodo->GetTotalDias();
                // The enjoyment's days before this part, 0 in the month it starts. With 12 March
                // to 10 April, April has A = 20 and D = 10, and March has A = 0 and D = 20.
                const int A = int(periodo->GetInicioGozo().date().daysTo(periodo->Inicio.date()));
                const auto parte = [&](vcl::Currency X) { return ParteDoPeriodo(X, P, A, D); };
                for (const TEvento* x : F->FindEventos(E->ID())) {
                    // A constant reference is not divided by the days. One that is not set counts
                    // as zero, so that the marker does not enter the sum as if it were an amount.
                    const vcl::Currency r = IsNaoDefinido(x->Referencia()) ? vcl::Currency()
                                            : x->ReferenciaIsConstant() ? x->Referencia()
                                                                        : parte(x->Referencia());
                    soma(x, r, parte(OuZero(x->ReadFValor())), parte(OuZero(x->ReadFvalorBaseEvento())));
                }
            } else if (InicioDoMes(periodo->GetInicioGozo()) == InicioDoMes(Calculo->DataInicioReferencia)) {
                // the income tax on the vacation, in the month the enjoyment starts
                for (const TEvento* x : F->FindEventos(E->ID()))
                    soma(x, x->Referencia(), OuZero(x->ReadFValor()), OuZero(x->ReadFvalorBaseEvento()));
            }
        }
        // Events that give nothing to this period are left out, so no empty line is added for
        // them.
        if (R.isZero() && V.isZero() && B.isZero())
            continue;
        // an event the calculation holds already (a launch) keeps its own amounts and is no copy
        if (!Calculo->HaveEvento(E->ID()))
            Calculo->EventosDaFerias.push_back(E->ID());
        // The amounts are already the period's own, so "Proporcional" is false to keep them from
        // being reduced by the days once more. A reference of zero is passed as not set.
        Calculo->AddEvento2TodosCentrosCusto(E->ID(), naoProporcional, R.isZero() ? NaoDefinidoCurrency : R, V, B);
        // Earnings add to the net and deductions take from it. Events of other classes, such as
        // system event 3600 when it is carried over, do not touch it.
        if (E->Classe() == ceVencimento)
            liquido += V;
        else if (E->Classe() == ceDesconto)
            liquido -= V;
    }
    // Earnings of 1333.33 with deductions of 200.00 give an event of 1133.33. A net of zero or
    // below adds none.
    if (liquido > vcl::Currency())
        Calculo->AddEventoSistema2TodosCentrosCusto(3050, naoProporcional, NaoDefinidoCurrency, liquido,
                                                    NaoDefinidoCurrency);
}

// Keeps the leave twice: the base range is its part inside the period asked for, and
// DataAfastamento and DataRetorno are its true dates. The code is brought to two characters, "R"
// becoming "R ". TipoAfastamento is worked out from that member, so Codigo must stay declared
// before it: members are initialised in the order of their declaration.
TAfastamento::TAfastamento(TAfastamentos* Afastamentos, const QString& Codigo, int MesesMedia, int DiasPagosEmpresa,
                           int DiasPagosINSS, int DiasEstabilidade, bool IncideFGTS, int64_t IDEventoPgtoEmpresa,
                           int64_t IDEventoMedias, const TDateTime& Inicio, const TDateTime& DataAfastamento,
                           const TDateTime& Fim, const TDateTime& DataRetorno, int64_t IDEventoPgto13Salario,
                           bool AlteraInicioAfastamento)
    : TDateRange(Inicio, Fim),
      Afastamentos(Afastamentos),
      Codigo(Codigo.left(2).leftJustified(2, QLatin1Char(' '))),
      MesesMedia(MesesMedia),
      DiasPagosEmpresa(DiasPagosEmpresa),
      AlteraInicioAfastamento(AlteraInicioAfastamento),
      DiasPagosINSS(DiasPagosINSS),
      DiasEstabilidade(DiasEstabilidade),
      IncideFGTS(IncideFGTS),
      IDEventoPgtoEmpresa(IDEventoPgtoEmpresa),
      IDEventoMedias(IDEventoMedias),
      IDEventoPgto13Salario(IDEventoPgto13Salario),
      DataAfastamento(DataAfastamento),
      DataRetorno(DataRetorno),
      TipoAfastamento(setTipoAfastamento(this->Codigo))
{
}

// Looks the code up among the known ones. Codes of one letter are listed with a trailing blank,
// which is why the argument is padded before it is compared. A code not in the table gives
// taOutros.
TTipoAfastamento TAfastamento::setTipoAfastamento(const QString& Codigo)
{
    static const std::pair<const char*, TTipoAfastamento> tipos[] = {
        {"Q1", taQ1}, {"Q2", taQ2}, {"Q3", taQ3}, {"Q4", taQ4}, {"Q5", taQ5}, {"Q6", taQ6}, {"O1", taO1},
        {"O2", taO2}, {"R ", taR},  {"P1", taP1}, {"P2", taP2}, {"P3", taP3}, {"W ", taW},  {"X ", taX},
    };
    const QString codigo = Codigo.left(2).leftJustified(2, QLatin1Char(' '));
    for (const auto& [texto, tipo] : tipos)
        if (codigo == QLatin1String(texto))
            return tipo;
    return taOutros;
}

TAfastamentos::TAfastamentos() = default;

// Reads the employee's leaves that touch the period, with the settings of their codes, and adds up
// their days. A leave without a return date runs on open, except in the case of a death.
TAfastamentos::TAfastamentos(TCalculo* Calculo, TDataLink* DataLink, int64_t IDFuncionario, const TDateTime& Inicio,
                             const TDateTime& Fim)
    : Calculo(Calculo)
{
    // An open leave of an employee who died ends on the dismissal.
    TDateTime semRetorno = MaxDateTime;
    const TFuncionario* funcionario = Calculo->Funcionario;
    // The day after the dismissal stands in for the return date. The loop takes one day off each
    // return, so the dismissal itself becomes the last day of the leave.
    if (const TDigitacaoRescisao* rescisao = funcionario->DigitacaoRescisao;
        rescisao && rescisao->Configuracao && rescisao->Configuracao->COD_SEFIP.trimmed() == QLatin1String("S2"))
        semRetorno = funcionario->DATA_DESLIGAMENTO.addDays(1);

    auto q = DataLink->GetaQuery();
    q->setSql(QStringLiteral(
        "select cod_afastamento,data_afastamento,data_retorno,meses_media,dias_pagos_empresa,dias_pagos_inss,"
        "incide_fgts,id_evento_pgto_empresa,id_evento_medias,dias_estabilidade, id_evento_pgto_13salario, "
        "exige_exame_ret, emite_recibo ,emite_folha, ALTERA_INICIO_AFASTAMENTO from "
        "GETAFASTAMEFUNCIONARIONOPERIODO (:IDFUNC,:INI,:FIN)"));
    q->setParam(QStringLiteral("IDFUNC"), qint64(IDFuncionario));
    q->setParam(QStringLiteral("INI"), Inicio.toQDateTime());
    q->setParam(QStringLiteral("FIN"), Fim.toQDateTime());
    q->open();
    const auto inteiro = [&q](const char* campo) { return int(q->asInt64(QLatin1String(campo))); };
    // A null id becomes the not-set marker, which is what the test for a missing event later
    // relies on.
    const auto id = [&q](const char* campo) {
        return q->isNull(QLatin1String(campo)) ? NaoDefinido : int64_t(q->asInt64(QLatin1String(campo)));
    };
    const auto sim = [&q](const char* campo) { return q->asString(QLatin1String(campo)) == QLatin1String("S"); };
    const TCidade* cidade = funcionario->Empresa->Cidade;
    while (q->next()) {
        const TDateTime afastamento(q->asDate(QStringLiteral("DATA_AFASTAMENTO")));
        const TDateTime retorno =
            q->isNull(QStringLiteral("DATA_RETORNO")) ? semRetorno : TDateTime(q->asDate(QStringLiteral("DATA_RETORNO")));
        // the return is the first day back: the leave's days end the day before it
        const TDateTime ultimo = retorno.isDateTime() ? retorno.addDays(-1) : retorno;
        if (ultimo < afastamento || ultimo < Inicio)
            continue;  // back the day it began, or before the period
        // A leave from 20 March with the return on 5 April, read for April, has the range 1 to 4
        // April. Its true start and return are passed beside it, because the days the company pays
        // are counted from the true start.
        auto* a = new TAfastamento(this, q->asString(QStringLiteral("COD_AFASTAMENTO")), inteiro("MESES_MEDIA"),
                                   inteiro("DIAS_PAGOS_EMPRESA"), inteiro("DIAS_PAGOS_INSS"), inteiro("DIAS_ESTABILIDADE"),
                                   sim("INCIDE_FGTS"), id("ID_EVENTO_PGTO_EMPRESA"), id("ID_EVENTO_MEDIAS"),
                                   std::max(afastamento, Inicio), afastamento, std::min(ultimo, Fim), retorno,
                                   id("ID_EVENTO_PGTO_13SALARIO"), sim("ALTERA_INICIO_AFASTAMENTO"));
        a->TotalDias = cidade->TotalDias(a->Inicio, a->Fim);
        a->TotalDiasNaoUteis = cidade->TotalDiasNaoUteis(a->Inicio, a->Fim);
        Add(a);
        TotalDias += a->TotalDias;
        TotalDiasNaoUteis += a->TotalDiasNaoUteis;
    }
}

TAfastamentos::~TAfastamentos() = default;

// Adds the days to the event's entry and creates the entry at the first call. Two leaves that pay
// through the same event thus end up as one line with the sum of their days.
void TAfastamentos::addEventoLista(int64_t IDEvento, vcl::Currency Dias)
{
    auto i = std::find_if(EventosAfastamento.begin(), EventosAfastamento.end(),
                          [IDEvento](const EventoAfastamento& e) { return e.IDEvento == IDEvento; });
    if (i == EventosAfastamento.end())
        i = EventosAfastamento.insert(EventosAfastamento.end(), {IDEvento, vcl::Currency()});
    i->Dias += Dias;
}

// Splits each leave's days in the period between those the company pays and the rest, and gathers
// both by event. The events go into the calculation only after the last leave, so a missing
// setting stops the work before anything is added.
void TAfastamentos::LoadEventos2Calculo(TCalculo* Destino)
{
    // Emptied at the start as well as at the end: a run that stopped with an exception leaves its
    // entries behind, and they would be counted again.
    EventosAfastamento.clear();
    const QDate S = Destino->DataInicioReferencia.date();
    const QDate E = Destino->DataFimReferencia.date();
    for (int i = 0; i < Count(); ++i) {
        const TAfastamento* a = GetItems(i);
        // A leave with no real return date runs to the end of the period.
        const QDate ultimo = a->DataRetorno.isDateTime() ? a->UltimoDia().date() : E;
        // Worked out from the true dates and the limits of the calculation passed in, not from the
        // range kept when the list was read, since the two periods need not be the same.
        const QDate I = std::max(a->DataAfastamento.date(), S);
        const QDate F = std::min(ultimo, E);
        if (F < I)
            continue;
        // the days of the month's salary the leave takes; the company pays its first ones at the
        // remuneration (Lei 8.213/91 arts. 60 par. 3 and 72), the INSS the rest
        int N = Destino->DiasDoMesEntre(I, F);
        if (a->DiasPagosEmpresa > 0) {
            // The last day the company pays. A leave from 25 March with 15 such days has 8 April
            // here. In March the company pays 25 to 31, in April 1 to 8, and the rest of April
            // stays in N.
            const QDate G = a->DataAfastamento.date().addDays(a->DiasPagosEmpresa - 1);
            // When the company's days ended before this period, the whole stretch stays in N.
            if (!(G < I)) {
                const int C = Destino->DiasDoMesEntre(I, std::min(G, F));
                N -= C;
                // Asked only when the company has days to pay in this period. Zero and the marker
                // for a null id both count as no event.
                if (C > 0 && a->IDEventoPgtoEmpresa <= 0)
                    throw ECalculoFaltaEventoSistema(
                        QStringLiteral("O afastamento %1 de %2 tem %3 dias pagos pela empresa e o código não tem o evento "
                                       "que os paga: configure-o em Códigos de Afastamento.")
                            .arg(a->Codigo.trimmed(), a->DataAfastamento.date().toString(QStringLiteral("dd/MM/yyyy")))
                            .arg(a->DiasPagosEmpresa));
                if (C > 0)
                    addEventoLista(a->IDEventoPgtoEmpresa, vcl::Currency::fromInt(C));
            }
        }
        if (a->IncideFGTS && N > 0) {
            // the FGTS goes on over the INSS's days (Lei 8.036/90 art. 15 par. 5): without the event
            // that carries them into its base it would be short, so nothing is calculated
            const TEvento* fgts = Destino->EventosCache->GetEventoConfigurado(500);
            if (!fgts)
                throw ECalculoFaltaEventoSistema(
                    QStringLiteral("O afastamento %1 de %2 deposita o FGTS pelos dias pagos pelo INSS e nenhum evento está "
                                   "associado ao evento do sistema 500 (AFASTAMENTO PAGO PELO INSS), que os leva à base "
                                   "do FGTS: associe um em Eventos do Sistema.")
                        .arg(a->Codigo.trimmed(), a->DataAfastamento.date().toString(QStringLiteral("dd/MM/yyyy"))));
            addEventoLista(fgts->ID(), vcl::Currency::fromInt(N));
        }
    }
    // Figured once, and before the leave's events are added to the calculation. With no events it
    // is not needed and not asked for.
    const vcl::Currency remuneracao = EventosAfastamento.empty() ? vcl::Currency() : Remuneracao(Destino);
    for (const EventoAfastamento& e : EventosAfastamento) {
        // The days go in as the reference with neither value nor base, so the amount is left to
        // the event's own calculation. The base is set afterwards, and only on events of type
        // teDias.
        Destino->AddEvento2TodosCentrosCusto(e.IDEvento, {}, RoundTo(e.Dias, 2), NaoDefinidoCurrency, NaoDefinidoCurrency);
        // a day of the company's, or of the INSS's that the FGTS goes on over, is a thirtieth of
        // the whole remuneration, in each cost centre as its share of the days
        for (int c = 0; c < Destino->Count(); ++c)
            if (TEvento* evento = Destino->GetItems(c)->FindEvento(e.IDEvento); evento && evento->Tipo() == teDias)
                evento->SetvalorBaseEvento(remuneracao);
    }
    EventosAfastamento.clear();
}

// --- unions and their contributions ---------------------------------------------------------------

TSindicato::~TSindicato()
{
    // Both belong to the union. They stay null when the union has no rows for them, and deleting
    // null does nothing.
    delete CAS;
    delete MaiorRemuneracao;
}

TSindicatoCache::TSindicatoCache(TDataLink* DataLink, TCritica* Critica)
    : TListSorted(true), DataLink(DataLink), Critica(Critica)
{
}

int TSindicatoCache::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TSindicato*>(Item1)->ID, static_cast<const TSindicato*>(Item2)->ID);
}

int TSindicatoCache::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TSindicato*>(Item)->ID);
}

TSindicato* TSindicatoCache::findSindicato(int64_t ID) const
{
    const int i = FindObjectbyParameter({qint64(ID)});
    return i < 0 ? nullptr : GetItems(i);
}

// Gives the union from the cache, or reads it whole and then keeps it. An unknown id gives nullptr
// and is not remembered, so it is asked again the next time. The cache owns the object returned.
TSindicato* TSindicatoCache::getSindicato(int64_t ID)
{
    if (TSindicato* sindicato = findSindicato(ID))
        return sindicato;
    auto q = DataLink->GetaQuery();
    q->setSql(QStringLiteral(
        "select S.MES_DISSIDIO,codigo,nome,S.MES_MED_FER_1,S.MES_MED_FER_2,S.MES_MED_FER_3,S.MES_MED_FER_4,"
        "S.MES_MED_COM_1,S.MES_MED_COM_2,S.MES_MED_COM_3,S.MES_MED_COM_4,S.MES_MED_13_1,S.MES_MED_13_2,S.MES_MED_13_3,"
        "S.MES_MED_13_4,S.MES_MED_MOR_1,S.MES_MED_MOR_2,S.MES_MED_MOR_3,S.MES_MED_MOR_4,S.MES_MED_AVIND_1,"
        "S.MES_MED_AVIND_2,S.MES_MED_AVIND_3,S.MES_MED_AVIND_4,S.PERMEDFER,S.PERMEDCOM,S.MES_CONTRIB_SINDICAL FROM "
        "fp_sindicatos left join FP_SIND_FUNCIONARIOS S on (s.id_sindicatos = id) WHERE ID=:ID"));
    q->setParam(QStringLiteral("ID"), qint64(ID));
    q->open();
    if (!q->next())
        return nullptr;
    auto sindicato = std::make_unique<TSindicato>(ID);
    try {
        // integers, 0 when null (all of them when the union has no row of its own)
        const auto n = [&q](const char* campo) { return q->asString(QLatin1String(campo)).trimmed().toInt(); };
        // The left join gives one row even when the union has no settings of its own. All the
        // columns read here are then null and become 0.
        sindicato->MES_DISSIDIO = n("MES_DISSIDIO");
        // Paired with the column names below by position, so a month added to or moved in one
        // array must change in the other as well.
        int* const meses[] = {&sindicato->MES_MED_FER_1,   &sindicato->MES_MED_FER_2,   &sindicato->MES_MED_FER_3,
                              &sindicato->MES_MED_FER_4,   &sindicato->MES_MED_COM_1,   &sindicato->MES_MED_COM_2,
                              &sindicato->MES_MED_COM_3,   &sindicato->MES_MED_COM_4,   &sindicato->MES_MED_13_1,
                              &sindicato->MES_MED_13_2,    &sindicato->MES_MED_13_3,    &sindicato->MES_MED_13_4,
                              &sindicato->MES_MED_AVIND_1, &sindicato->MES_MED_AVIND_2, &sindicato->MES_MED_AVIND_3,
                              &sindicato->MES_MED_AVIND_4, &sindicato->MES_MED_MOR_1,   &sindicato->MES_MED_MOR_2,
                              &sindicato->MES_MED_MOR_3,   &sindicato->MES_MED_MOR_4};
        const char* const campos[] = {"MES_MED_FER_1", "MES_MED_FER_2", "MES_MED_FER_3", "MES_MED_FER_4",
                                      "MES_MED_COM_1", "MES_MED_COM_2", "MES_MED_COM_3", "MES_MED_COM_4",
                                      "MES_MED_13_1",  "MES_MED_13_2",  "MES_MED_13_3",  "MES_MED_13_4",
                                      "MES_MED_AVIND_1", "MES_MED_AVIND_2", "MES_MED_AVIND_3", "MES_MED_AVIND_4",
                                      "MES_MED_MOR_1", "MES_MED_MOR_2", "MES_MED_MOR_3", "MES_MED_MOR_4"};
        for (size_t i = 0; i < std::size(campos); ++i)
            *meses[i] = n(campos[i]);
        sindicato->PERMEDFER = n("PERMEDFER");
        sindicato->PERMEDCOM = n("PERMEDCOM");
        // Unlike the numbers above, a null here leaves the member at its initial value and does
        // not become 0.
        if (!q->isNull(QStringLiteral("MES_CONTRIB_SINDICAL")))
            sindicato->MES_CONTRIB_SINDICAL = n("MES_CONTRIB_SINDICAL");
    } catch (const std::exception& e) {
        throw ESindicatoErroCadastro(QStringLiteral("Erro no cadastro do sindicato: ") + q->asString(QStringLiteral("CODIGO"))
                                     + QStringLiteral("-") + q->asString(QStringLiteral("NOME")) + QStringLiteral("\r  ")
                                     + QString::fromUtf8(e.what()));
    }
    // the union is kept only whole
    LeContribuicoes(*sindicato);
    LeMaiorRemuneracao(*sindicato);
    // The id was not found at the start of the method, so Add meets no duplicate. The pointer is
    // released after Add, so an exception there still frees the union.
    Add(sindicato.get());
    return sindicato.release();
}

namespace {

// The three members of an option column's group on '0', '1', '2'.
struct OpcaoCAS {
    const char* coluna;
    // The member for '0'. The digit is added to it, so the group's three members must stay
    // consecutive in the enumeration and in the order of the digits.
    TipoIncidenciaCAS primeira;
};

const OpcaoCAS OpcoesCAS[] = {
    {"CALC_MENSAL_ADMISSAO", iCASSalarioAdmissaoNaoPagar},
    {"CALC_MENSAL_MESFERIAS", iCASSalarioMesFeriasNaoPagar},
    {"CALC_MENSAL_AFASTAMENTO", iCASSalarioAfastamentoNaoPagar},
    {"CALC_RESCISAO", iCASRescisaoNaoPagar},
    {"TIPO_CALC_13_SALARIO", iCAS13NaoPagar},
    {"TIPO_CALC_13_INDENIZADO", iCAS13IndenizadoNaoPagar},
    {"TIPO_CALC_FERIAS", iCASFeriasNaoPagar},
    {"TIPO_CALC_FERIAS_RESCISAO", iCASFeriasRescisaoNaoPagar},
    {"TIPO_CALC_AVISO_INDENIZADO", iCASAvisoIndenizadoNaoPagar},
};

// In calendar order, because the index is added to iCASJaneiro: INCID_MAR is index 2 and sets
// iCASJaneiro + 2. LoadEventos2Calculo finds the month again by the same sum.
const char* const IncidenciasMes[] = {"INCID_JAN", "INCID_FEV", "INCID_MAR", "INCID_ABR", "INCID_MAI", "INCID_JUN",
                                      "INCID_JUL", "INCID_AGO", "INCID_SET", "INCID_OUT", "INCID_NOV", "INCID_DEZ"};

// Turns one row into a configuration. Its errors are plain texts; LeContribuicoes adds which event
// and which union they concern.
std::unique_ptr<TCASeventoConfig> configCAS(const vcl::Query& q)
{
    auto c = std::make_unique<TCASeventoConfig>();
    const auto sim = [&q](const char* campo) { return q.asString(QLatin1String(campo)) == QLatin1String("S"); };
    c->COM_ATRASO = sim("COM_ATRASO");
    c->COM_FALTAS = sim("COM_FALTAS");
    c->SEM_ATRASO = sim("SEM_ATRASO");
    c->SEM_FALTAS = sim("SEM_FALTAS");
    // The rows of an event are ordered and looked up by their start, so one without it has no
    // place in the list.
    if (q.isNull(QStringLiteral("DATAINI")))
        throw std::runtime_error("Data inicial inválida.");
    c->DATAINI = TDateTime(q.asDate(QStringLiteral("DATAINI")));
    // Moved to the end of the day so that the whole last day is still covered. A null end leaves
    // the member as it was created.
    if (!q.isNull(QStringLiteral("DATAFIM")))
        c->DATAFIM = TDateTime(q.asDate(QStringLiteral("DATAFIM"))).endOfDay();
    c->MAXMESTRAB = IntFieldWithNull(q, QStringLiteral("MAXMESTRAB"));
    c->MINMESTRAB = IntFieldWithNull(q, QStringLiteral("MINMESTRAB"));
    c->ACUM_MESES = IntFieldWithNull(q, QStringLiteral("ACUM_MESES"));
    c->VALOR_LIMITE = CurrencyFieldWithNull(q, QStringLiteral("VALOR_LIMITE"));
    for (int m = 0; m < 12; ++m)
        if (sim(IncidenciasMes[m]))
            c->Incidencias.set(iCASJaneiro + m);
    for (const OpcaoCAS& o : OpcoesCAS) {
        // A column with anything other than a single '0', '1' or '2' sets no member of its group,
        // and none of the group's tests then holds.
        const QString opcao = q.asString(QLatin1String(o.coluna));
        if (opcao.size() == 1 && opcao[0] >= QLatin1Char('0') && opcao[0] <= QLatin1Char('2'))
            c->Incidencias.set(o.primeira + (opcao[0].unicode() - '0'));
    }
    // Only the letters S and N are recognised here; anything else leaves both members unset, and
    // LoadEventos2Calculo then adds nothing to an advance.
    const QString adiantamento = q.asString(QStringLiteral("CALC_ADIANTAMENTO"));
    if (adiantamento == QLatin1String("N"))
        c->Incidencias.set(iCASAdiantamentoNaoPagar);
    else if (adiantamento == QLatin1String("S"))
        c->Incidencias.set(iCASAdiantamentoPagar);
    return c;
}

}  // namespace

// Reads the union's contributions as two levels: one TCASevento for each event, holding one
// configuration for each row with its validity. The union receives them only when the last row has
// been read.
void TSindicatoCache::LeContribuicoes(TSindicato& Sindicato)
{
    auto q = DataLink->GetaQuery();
    q->setSql(QStringLiteral(
        "SELECT ID_SINDICATOS,ID_EVENTO,FP_SINDICATOS.CODIGO SINDICATO, FP_EVENTOS.CODIGO EVENTO,DATAINI,DATAFIM,"
        "MAXMESTRAB,MINMESTRAB,ACUM_MESES,VALOR_LIMITE,COM_FALTAS,SEM_FALTAS,COM_ATRASO,SEM_ATRASO,INCID_JAN,INCID_FEV,"
        "INCID_MAR,INCID_ABR,INCID_MAI,INCID_JUN,INCID_JUL,INCID_AGO,INCID_SET,INCID_OUT,INCID_NOV,INCID_DEZ,"
        "CALC_MENSAL_ADMISSAO,CALC_MENSAL_MESFERIAS,CALC_MENSAL_AFASTAMENTO,CALC_ADIANTAMENTO,CALC_RESCISAO,"
        "TIPO_CALC_13_SALARIO,TIPO_CALC_13_INDENIZADO,TIPO_CALC_FERIAS,TIPO_CALC_FERIAS_RESCISAO,"
        "TIPO_CALC_AVISO_INDENIZADO FROM FP_SIND_CAS INNER JOIN FP_SINDICATOS ON (ID_SINDICATOS = FP_SINDICATOS.ID) "
        "INNER JOIN FP_EVENTOS ON (ID_EVENTO = FP_EVENTOS.ID) WHERE (ID_SINDICATOS = :ID) ORDER BY ID_EVENTO,DATAINI"));
    q->setParam(QStringLiteral("ID"), qint64(Sindicato.ID));
    q->open();
    // Owns what is read so far, so that an error in a later row frees the earlier ones too.
    auto cas = std::make_unique<TCAS>();
    TCASevento* atual = nullptr;
    while (q->next()) {
        try {
            const int64_t evento = q->asInt64(QStringLiteral("ID_EVENTO"));
            // A change of event opens a new group. This rests on the query's order by ID_EVENTO:
            // with mixed rows an event would open a second group, and TCAS takes one for each id.
            if (!atual || atual->ID_EVENTO != evento) {
                atual = new TCASevento(evento);
                cas->Add(atual);
            }
            atual->Add(configCAS(*q).release());
        } catch (const EFolhaException&) {
            throw;
        } catch (const std::exception& e) {
            // The row's texts name the event and the union in the message. Exceptions of the
            // EFolhaException family pass through unchanged by the handler above.
            throw ECASErroCadastro(QStringLiteral("Erro no cadastro do evento CAS: ") + q->asString(QStringLiteral("EVENTO"))
                                   + QStringLiteral(" do sindicato: ") + q->asString(QStringLiteral("SINDICATO"))
                                   + QStringLiteral("\r  ") + QString::fromUtf8(e.what()));
        }
    }
    // A union without contributions keeps a null CAS, so whoever uses it must test the pointer.
    if (cas->Count() > 0)
        Sindicato.CAS = cas.release();
}

void TSindicatoCache::LeMaiorRemuneracao(TSindicato& Sindicato)
{
    auto q = DataLink->GetaQuery();
    q->setSql(QStringLiteral("select ID_EVENTO FROM FP_SIND_MAIOR_REMUN WHERE ID_SINDICATOS = :ID ORDER BY ID_EVENTO"));
    q->setParam(QStringLiteral("ID"), qint64(Sindicato.ID));
    q->open();
    auto lista = std::make_unique<TListaEventosAssociados>();
    while (q->next())
        lista->add(q->asInt64(QStringLiteral("ID_EVENTO")));
    // As with CAS, the member stays null when there are no rows; no empty list is handed over.
    if (lista->Count() > 0)
        Sindicato.MaiorRemuneracao = lista.release();
}

TCASevento::TCASevento(int64_t ID_EVENTO) : TListSorted(true), ID_EVENTO(ID_EVENTO)
{
    // Two rows of the same event may start on the same day, and both have to be kept.
    SetDuplicates(true);
}

int TCASevento::Compare(const TObject* Item1, const TObject* Item2) const
{
    const auto* a = static_cast<const TCASeventoConfig*>(Item1);
    const auto* b = static_cast<const TCASeventoConfig*>(Item2);
    return a->DATAINI < b->DATAINI ? -1 : (b->DATAINI < a->DATAINI ? 1 : 0);
}

int TCASevento::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    const auto* c = static_cast<const TCASeventoConfig*>(Item);
    const TDateTime data = Params.value(0).value<TDateTime>();
    // A date anywhere inside the validity counts as found, not just the start date. As validities
    // may overlap, such a search could hit any of several rows, and getCASconfig goes through the
    // rows in order instead.
    if (c->Contem(data))
        return 0;
    return data < c->DATAINI ? -1 : 1;
}

// The list is sorted by start and walked from its end. With open rows from January and from July,
// a date in August gives the July row and one in March the January row. With no row valid on the
// date it gives nullptr.
TCASeventoConfig* TCASevento::getCASconfig(const TDateTime& Data) const
{
    // rows may overlap: the latest start that holds the date
    for (int i = Count() - 1; i >= 0; --i)
        if (GetItems(i)->Contem(Data))
            return GetItems(i);
    return nullptr;
}

TCAS::TCAS() : TListSorted(true) {}

int TCAS::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TCASevento*>(Item1)->ID_EVENTO,
                                 static_cast<const TCASevento*>(Item2)->ID_EVENTO);
}

int TCAS::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TCASevento*>(Item)->ID_EVENTO);
}

TCASevento* TCAS::getCASEvento(int64_t IDEvento) const
{
    const int i = FindObjectbyParameter({qint64(IDEvento)});
    return i < 0 ? nullptr : GetItems(i);
}

// Adds the event to the calculation if the employee's time of service allows it. The amounts are
// left to the event itself, steered by the properties.
void TCAS::Adiciona(TCalculo* Calculo, int64_t IDEvento, const TCASeventoConfig* Config, const QVariantList& Propriedades)
{
    // Another count of months than the caller's: MonthSpan up to the reference date, where
    // LoadEventos2Calculo takes DiferencaEmMeses up to the end of the period. An event has to pass
    // both tests, and here the minimum itself is enough.
    const int meses = int(MonthSpan(Calculo->Funcionario->GetDataAdmissao(), Calculo->DataReferencia));
    if (meses < Config->MINMESTRAB || (Config->MAXMESTRAB > 0 && meses > Config->MAXMESTRAB))
        return;
    Calculo->AddEvento2TodosCentrosCusto(IDEvento, Propriedades, NaoDefinidoCurrency, NaoDefinidoCurrency,
                                         NaoDefinidoCurrency);
}

// Decides for each contribution event whether the calculation takes it and with which properties.
// The configuration valid on the last day of the period counts; then come the months of service,
// and then the rules of the payment type. Excluidos receives events the 13th must leave out, so it
// may not be null when a 13th is calculated.
void TCAS::LoadEventos2Calculo(TCalculo* Calculo, TListaEventosAssociados* Excluidos)
{
    this->Excluidos = Excluidos;
    // A complement follows the rules of the payment it completes.
    const TTipoPagamento tipo = EhComplemento(Calculo->Tipo) ? GetTipoPagamentoDoComplemento(Calculo->Tipo) : Calculo->Tipo;
    const TDateTime admissao = Calculo->Funcionario->GetDataAdmissao();
    const int mes = Calculo->DataReferencia.date().month();
    for (int i = 0; i < Count(); ++i) {
        const TCASevento* evento = GetItems(i);
        const TCASeventoConfig* cfg = evento->getCASconfig(Calculo->DataFimReferencia);
        if (!cfg)
            continue;
        const int d = DiferencaEmMeses(admissao, Calculo->DataFimReferencia);
        // The minimum must be exceeded, while the maximum may be reached: with 3 and 12, months 4
        // to 12 pass. A limit below 1, which includes one not set, does not restrict.
        if (!((cfg->MINMESTRAB < 1 || d > cfg->MINMESTRAB) && (cfg->MAXMESTRAB < 1 || d <= cfg->MAXMESTRAB)))
            continue;
        // The range test guards the sum below it, since the month of an invalid date is 0 and
        // would point in front of January.
        const bool noMes = mes >= 1 && mes <= 12 && cfg->Tem(TipoIncidenciaCAS(iCASJaneiro + mes - 1));
        // the steps of the multiplier from the minimum on (a minimum below 1 is none)
        const int passos = cfg->ACUM_MESES > 0 ? (d - std::max(cfg->MINMESTRAB, 0)) / cfg->ACUM_MESES + 1 : 0;
        // With ACUM_MESES 12, a minimum of 12 and 30 months of service, the steps are (30 - 12) /
        // 12 + 1 = 2, the division dropping the rest. Without ACUM_MESES no multiplier is passed.
        // The limit is added only when it is positive.
        QVariantList multiplicadorELimite;
        if (cfg->ACUM_MESES > 0)
            multiplicadorELimite << QStringLiteral("Multiplicador") << double(passos);
        if (cfg->VALOR_LIMITE > vcl::Currency())
            multiplicadorELimite << QStringLiteral("ValorLimite") << QVariant::fromValue(cfg->VALOR_LIMITE);
        // absences (lateness) ask for the row's "with", a month without them for its "without"
        const auto faltasEAtrasos = [&] {
            // One of the two sides is enough. A row marked only SEM_FALTAS is due in a month with
            // lateness, as long as there were no absences.
            return (Calculo->GetTemFaltas() ? cfg->COM_FALTAS : cfg->SEM_FALTAS)
                   || (Calculo->GetTemAtraso() ? cfg->COM_ATRASO : cfg->SEM_ATRASO);
        };
        switch (tipo) {
        case tpAdiantamento:
            // An advance passes neither multiplier nor limit on, and does not ask about absences.
            if (cfg->Tem(iCASAdiantamentoPagar) && noMes)
                Adiciona(Calculo, evento->ID_EVENTO, cfg, {});
            break;
        case tpMensal:
        case tpSemanal:
        case tpQuinzenal: {
            // weekly and fortnightly payments take none of them
            if (tipo != tpMensal || !noMes || !faltasEAtrasos())
                break;
            // The options not to pay are tested before the properties are built. The break leaves
            // the switch, and the loop goes on with the next event.
            if (cfg->Tem(iCASSalarioMesFeriasNaoPagar) && Calculo->GetFerias()->Count() > 0)
                break;
            if (cfg->Tem(iCASSalarioAfastamentoNaoPagar) && Calculo->GetAfastamentos()->Count() > 0)
                break;
            // True for an admission inside the period, its first and last day included.
            if (cfg->Tem(iCASSalarioAdmissaoNaoPagar) && !(admissao < Calculo->DataInicioReferencia)
                && !(Calculo->DataFimReferencia < admissao))
                break;
            QVariantList propriedades;
            // Whole pay wins if any of the three groups asks for it, whether or not the month has
            // an admission, a vacation or a leave. With none of the six options set, the property
            // is not passed at all.
            if (cfg->Tem(iCASSalarioAdmissaoPagarIntegral) || cfg->Tem(iCASSalarioMesFeriasPagarIntegral)
                || cfg->Tem(iCASSalarioAfastamentoPagarIntegral))
                propriedades << QStringLiteral("Proporcional") << false;
            else if (cfg->Tem(iCASASalariodmissaoPagarProporcional) || cfg->Tem(iCASSalarioMesFeriasPagarProporcional)
                     || cfg->Tem(iCASSalarioAfastamentoPagarProporcional))
                propriedades << QStringLiteral("Proporcional") << true;
            Adiciona(Calculo, evento->ID_EVENTO, cfg, propriedades + multiplicadorELimite);
            break;
        }
        case tp13Salario: {
            const TEvento* definicao = nullptr;
            // Loads the event's definition and tells whether it lacks an event for the 13th's
            // average, in which case it leaves a notice. After a false answer definicao is set and
            // its average event can be used.
            const auto semMedia = [&] {
                definicao = Calculo->EventosCache->GetEvento(evento->ID_EVENTO);
                if (!definicao)
                    throw EEventoInesistente(QStringLiteral("Evento Inexistente."));
                if (!IsNaoDefinido(definicao->IDEventoMedia13()))
                    return false;
                Calculo->RegistraAviso(QStringLiteral("Evento ") + definicao->codigo() + QStringLiteral("-")
                                       + definicao->Descricao() + QStringLiteral(", não tem evento de média de 13º"));
                return true;
            };
            if (cfg->Tem(iCAS13PagarIntegral)) {
                if (semMedia())
                    break;
                const auto* decimo = dynamic_cast<const TCalculo13Salario*>(Calculo);
                const double meses = decimo ? decimo->MesesDireito : 0;
                const double m = cfg->ACUM_MESES > 0 ? passos : 1;
                QVariantList propriedades;
                // The first instalment takes twenty-fourths and the second twelfths. With 12
                // months of right and m = 1 that is 0.5 and 1; with 6 months, 0.25 and 0.5. Other
                // sequences take nothing.
                if (Calculo->Sequencia == 1)
                    propriedades << QStringLiteral("Multiplicador") << meses * m / 24;
                else if (Calculo->Sequencia == 2)
                    propriedades << QStringLiteral("Multiplicador") << meses * m / 12;
                else
                    break;
                if (cfg->VALOR_LIMITE > vcl::Currency())
                    propriedades << QStringLiteral("ValorLimite") << QVariant::fromValue(cfg->VALOR_LIMITE);
                // The 13th is paid through the average event, not through the contribution's own
                // event. The limits on service are tested again inside.
                Adiciona(Calculo, definicao->IDEventoMedia13(), cfg, propriedades);
            } else if (cfg->Tem(iCAS13NaoPagar)) {
                // Not added and not just skipped: the id goes into the caller's list of events to
                // leave out.
                Excluidos->add(evento->ID_EVENTO);
            } else if (cfg->Tem(iCAS13PagarMedia)) {
                // Called for its notice alone; this branch adds no event.
                semMedia();
            }
            break;
        }
        case tpRescisao: {
            if (!(cfg->Tem(iCASRescisaoPagarIntegral) || cfg->Tem(iCASRescisaoPagarProporcional)))
                break;
            if (!noMes || !faltasEAtrasos())
                break;
            // Passed explicitly in both directions. If both options are set, the whole amount
            // wins.
            QVariantList propriedades = {QStringLiteral("Proporcional"), !cfg->Tem(iCASRescisaoPagarIntegral)};
            Adiciona(Calculo, evento->ID_EVENTO, cfg, propriedades + multiplicadorELimite);
            break;
        }
        default: break;  // vacation, one-off payments and anything else take none
        }
    }
}

TEstabilidadeAfastamento::TEstabilidadeAfastamento(int64_t ID_HELP_AFAST) : TListSorted(true), ID_HELP_AFAST(ID_HELP_AFAST)
{
}

int TEstabilidadeAfastamento::Compare(const TObject* Item1, const TObject* Item2) const
{
    const auto* a = static_cast<const TEstabilidade*>(Item1);
    const auto* b = static_cast<const TEstabilidade*>(Item2);
    return a->DATA < b->DATA ? -1 : (b->DATA < a->DATA ? 1 : 0);
}

int TEstabilidadeAfastamento::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    const TDateTime data = Params.value(0).value<TDateTime>();
    const auto* e = static_cast<const TEstabilidade*>(Item);
    return data < e->DATA ? -1 : (e->DATA < data ? 1 : 0);
}

TEstabilidade* TEstabilidadeAfastamento::getEstabilidade(const TDateTime& Data) const
{
    int i = FindNearObjectbyParameter({QVariant::fromValue(Data)});
    if (i < 0)
        return nullptr;
    if (Data < GetItems(i)->DATA && Count() > 1)
        --i;
    // before the first entry no stability is in force
    return i < 0 ? nullptr : GetItems(i);
}

TEstabilidadeAfastamentos::TEstabilidadeAfastamentos() : TListSorted(true) {}

int TEstabilidadeAfastamentos::Compare(const TObject* Item1, const TObject* Item2) const
{
    return CompareValues<qint64>(static_cast<const TEstabilidadeAfastamento*>(Item1)->ID_HELP_AFAST,
                                 static_cast<const TEstabilidadeAfastamento*>(Item2)->ID_HELP_AFAST);
}

int TEstabilidadeAfastamentos::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    return CompareParametro<qint64>(Params, static_cast<const TEstabilidadeAfastamento*>(Item)->ID_HELP_AFAST);
}

TEstabilidadeAfastamento* TEstabilidadeAfastamentos::getEstabilidadeAfastamento(int64_t ID_HELP_AFAST) const
{
    const int i = FindObjectbyParameter({qint64(ID_HELP_AFAST)});
    return i < 0 ? nullptr : ItemAs<TEstabilidadeAfastamento>(i);
}

// --- alimony ------------------------------------------------------------------------------------

TPensoes::TPensoes(TFuncionario* Owner) : TListSorted(true), Owner(Owner)
{
    // Alimonies are ordered by their start, and two of them may begin on the same day.
    SetDuplicates(true);
    try {
        auto q = Owner->Owner->Folha->DataLink->GetaQuery();
        q->setSql(QStringLiteral(
            " select fp_pensao_funcionario.id_func_sade       , fp_pensao_funcionario.id_config_pensao       , "
            "fp_pensao_funcionario.perc_valor_total       , fp_pensao_funcionario.data_inicial       , "
            "fp_pensao_funcionario.data_final       , fp_config_pensao.codigo       , fp_config_pensao.descricao       , "
            "fp_config_pensao.tipo       , fp_config_pensao.evento_mensal       , fp_config_pensao.evento_ferias       , "
            "fp_config_pensao.evento_13       , fp_config_pensao.evento_ferias_rescisao       , "
            "fp_config_pensao.TIPO_CALCULO_CC  from fp_config_pensao  inner join fp_pensao_funcionario on "
            "(fp_config_pensao.id = fp_pensao_funcionario.id_config_pensao)  where fp_pensao_funcionario.id_func_sade = "
            ":idFunc "));
        q->setParam(QStringLiteral("idFunc"), qint64(Owner->ID));
        q->open();
        while (q->next()) {
            auto p = std::make_unique<TPensao>();
            const QString tipo = q->asString(QStringLiteral("TIPO"));
            // The short texts thrown here do not reach the user: the handler below replaces
            // whatever went wrong by one message. A single invalid record thus makes the
            // employee's whole table fail.
            if (tipo != QLatin1String("F") && tipo != QLatin1String("L") && tipo != QLatin1String("P"))
                throw std::runtime_error("tipo");
            p->TipoPensao = tipo[0].toLatin1();
            // A null event becomes 0, and LoadEventos2Calculo reports an id of 0 or below as not
            // configured.
            const auto evento = [&q](const char* campo) {
                return q->isNull(QLatin1String(campo)) ? int64_t(0) : q->asInt64(QLatin1String(campo));
            };
            p->EventoMensal = evento("EVENTO_MENSAL");
            p->EventoFerias = evento("EVENTO_FERIAS");
            p->Evento13 = evento("EVENTO_13");
            p->EventoFeriasRescisao = evento("EVENTO_FERIAS_RESCISAO");
            p->PercValorTotal = q->isNull(QStringLiteral("PERC_VALOR_TOTAL")) ? vcl::Currency()
                                                                              : q->asCurrency(QStringLiteral("PERC_VALOR_TOTAL"));
            if (q->isNull(QStringLiteral("DATA_INICIAL")))
                throw std::runtime_error("data_inicial");
            p->DataInicial = TDateTime(q->asDate(QStringLiteral("DATA_INICIAL")));
            // The end of the day keeps the last day inside the validity. Without a final date the
            // member keeps its initial value.
            if (!q->isNull(QStringLiteral("DATA_FINAL")))
                p->DataFinal = TDateTime(q->asDate(QStringLiteral("DATA_FINAL"))).endOfDay();
            const QString cc = q->asString(QStringLiteral("TIPO_CALCULO_CC"));
            // Texts other than "1" and "2", an empty one included, mean 0.
            p->TipoCalculoCC = cc == QLatin1String("1") ? 1 : cc == QLatin1String("2") ? 2 : 0;
            Add(p.release());
        }
    } catch (const std::exception&) {
        throw EFuncionarioPensaoAlimenticia(QStringLiteral("Tabela de pensão do funcionário inválida."));
    }
}

int TPensoes::Compare(const TObject* Item1, const TObject* Item2) const
{
    const auto* a = static_cast<const TPensao*>(Item1);
    const auto* b = static_cast<const TPensao*>(Item2);
    return a->DataInicial < b->DataInicial ? -1 : (b->DataInicial < a->DataInicial ? 1 : 0);
}

int TPensoes::ComparebyParameter(const QVariantList& Params, const TObject* Item) const
{
    const auto* p = static_cast<const TPensao*>(Item);
    const TDateTime data = Params.value(0).value<TDateTime>();
    // Any day from the start to the end of the validity is a match. Several records can match the
    // same date, so getPensoes goes through the whole list and does not search.
    if (!(data < p->DataInicial) && !(p->DataFinal < data))
        return 0;
    return data < p->DataInicial ? -1 : 1;
}

// Gives the alimonies in force on the date, both ends included and in the order of their start.
// The pointers still belong to this list.
std::vector<TPensao*> TPensoes::getPensoes(const TDateTime& Data) const
{
    std::vector<TPensao*> validas;
    for (int i = 0; i < Count(); ++i)
        if (!(Data < GetItems(i)->DataInicial) && !(GetItems(i)->DataFinal < Data))
            validas.push_back(GetItems(i));
    return validas;
}

namespace {

// An event of the alimony and what to say when the record names none or an unknown one.
struct EventoPensao {
    // A pointer to the member of TPensao, which lets one loop read the monthly, the 13th's or the
    // vacation's event from each record.
    int64_t TPensao::*evento;
    bool decimo;  // of system event 1750, else 1700
    const char* semId;
    const char* inexistente;
};

// Tells which of the record's events a payment type withholds, with the messages for each. A
// termination has three, for the monthly amounts, the 13th and the vacation. A type not listed
// gives an empty list, and no alimony is added.
std::vector<EventoPensao> eventosPensao(TTipoPagamento Tipo)
{
    switch (Tipo) {
    case tpMensal:
    case tpSemanal:
    case tpQuinzenal:
    case tpComplementoMensal:
    case tpComplementoSemanal:
    case tpComplementoQuinzenal:
        return {{&TPensao::EventoMensal, false, "Configuração de Pensão não possui evento sobre as verbas mensais.",
                 "Erro ao criar evento de pensão."}};
    case tp13Salario:
    case tpComplemento13Salario:
        return {{&TPensao::Evento13, true, "Configuração de Pensão não possui evento sobre o 13 salario.",
                 "Erro ao criar evento de pensão para o 13° salário."}};
    case tpFerias:
    case tpComplementoFerias:
        return {{&TPensao::EventoFerias, false, "Configuração de Pensão não possui evento sobre as férias.",
                 "Erro ao criar evento de pensão para as Férias."}};
    case tpRescisao:
    case tpComplementoRescisao:
        return {{&TPensao::EventoMensal, false,
                 "Configuração de Pensão não possui evento sobre as verbas mensais na rescisão.",
                 "Erro ao criar evento de pensão mensal na rescisão."},
                {&TPensao::Evento13, true, "Configuração de Pensão não possui evento sobre o 13 salário na rescisão.",
                 "Erro ao criar evento de pensão do 13° Salario na rescisão."},
                {&TPensao::EventoFeriasRescisao, false,
                 "Configuração de Pensão não possui evento sobre as férias na rescisão.",
                 "Erro ao criar evento de pensão das ferias na rescisão."}};
    default: return {};
    }
}

}  // namespace

// Adds the alimony events for the payment type, for each record in force on the last day of the
// period. An event that is missing, unknown or of the wrong group is noted and the rest goes on.
// What the month's vacation already withheld is taken out of the lines first and then noted on the
// new event.
void TPensoes::LoadEventos2Calculo(TCalculo* Calculo)
{
    const std::vector<EventoPensao> eventos = eventosPensao(Calculo->Tipo);
    if (eventos.empty())
        return;
    const QString cr = QStringLiteral("\r");
    for (TPensao* pensao : getPensoes(Calculo->DataFimReferencia)) {
        // each record's alert names its own problems only
        QString problemas;
        const TTipoPensao tipo = pensao->TipoPensao == 'F'   ? iPensaoValor
                                 : pensao->TipoPensao == 'L' ? iPensaoSobreLiquido
                                                             : iPensaoPercentual;
        QVariantList propriedades = {QStringLiteral("DistribuicaoCentroCusto"), pensao->TipoCalculoCC};
        vcl::Currency valor = NaoDefinidoCurrency;
        // A fixed alimony goes as a value, the other kinds as a rate: 33.33 becomes the index
        // 0.3333. "Indice" has to stay the last property, because SetIndice below reads it from
        // the end of the list.
        if (tipo == iPensaoValor)
            valor = pensao->PercValorTotal;
        else
            propriedades << QStringLiteral("TipoIndice") << int(tidEvIndice) << QStringLiteral("Indice")
                         << (TValorExato(pensao->PercValorTotal) / 100).Arredonda(4).toDouble();
        for (const EventoPensao& ev : eventos) {
            const int64_t id = pensao->*ev.evento;
            if (id <= 0) {
                problemas += QString::fromUtf8(ev.semId) + cr;
                continue;
            }
            const TEvento* definicao = Calculo->EventosCache->GetEvento(id);
            if (!definicao) {
                problemas += QString::fromUtf8(ev.inexistente) + cr;
                continue;
            }
            // The event has to belong to the group that fits: that of system event 1750 for the
            // 13th, that of 1700 for the others. Any other event is reported and not added.
            const bool daClasse = ev.decimo ? dynamic_cast<const TEventoEventosPensaoAliment13Sal*>(definicao) != nullptr
                                            : dynamic_cast<const TEventoEventosPensaoAlimenticia*>(definicao) != nullptr;
            if (!daClasse) {
                problemas += QStringLiteral("Evento ") + definicao->codigo() + QStringLiteral("-") + definicao->Descricao()
                             + cr + QStringLiteral("não está no agrupador Eventos de pensões.") + cr;
                continue;
            }
            // the vacation's alimony of the same event, carried into the month, was withheld by the
            // vacation: the month's own alimony goes beside it, on the month's own amounts
            std::vector<std::pair<const TEventos*, vcl::Currency>> daFerias;
            // The id is struck from EventosDaFerias as its copy is taken out. A second alimony on
            // the same event then no longer takes the month's own line for a vacation copy and
            // stops at the test below. TFerias::LoadEventos2Calculo must have run before for the
            // copy to be there.
            if (auto copia = std::find(Calculo->EventosDaFerias.begin(), Calculo->EventosDaFerias.end(), id);
                copia != Calculo->EventosDaFerias.end() && Calculo->HaveEvento(id)) {
                Calculo->EventosDaFerias.erase(copia);
                for (int i = 0; i < Calculo->Count(); ++i)
                    if (TEvento* e = Calculo->GetItems(i)->FindEvento(id)) {
                        // The owner and the amount are read before the event is removed on the
                        // next line.
                        daFerias.emplace_back(e->owner(), OuZero(e->ReadFValor()));
                        e->owner()->DeletaEvento(e);
                    }
            }
            if (Calculo->HaveEvento(id))
                continue;  // the first source that adds an event keeps it
            Calculo->AddEvento2TodosCentrosCusto(id, propriedades, NaoDefinidoCurrency, valor, NaoDefinidoCurrency);
            // The event was added to the cost centres as a line in each, so the kind of alimony
            // has to be set on every line found.
            for (TEvento* e : Calculo->FindEventos(id)) {
                auto* p = dynamic_cast<TEventoPensao*>(e);
                if (!p)
                    continue;
                p->TipoPensao = tipo;
                // the rate is the person's on her whole base, not shared out by the centres' days:
                // on the centres' own bases it is figured once on their sum and shared
                if (tipo != iPensaoValor) {
                    p->SetIndice(propriedades.last().toDouble());
                    if (p->DistribuicaoCentroCusto() == dccBaseDoCentroCusto)
                        p->SetDistribuicaoCentroCusto(dccBaseTotalRateada);
                }
                // The amounts are matched by the address of the owner that held the copy. If the
                // vacation withheld 200.00 in a centre, that centre's new line gets PagaNaFerias =
                // 200.00; a centre without a copy is left as it is.
                for (const auto& [centro, pago] : daFerias)
                    if (centro == e->owner())
                        p->PagaNaFerias = pago;
            }
        }
        // One notice for each record, with its problems joined; a record without problems gives
        // none.
        if (!problemas.isEmpty())
            Calculo->RegistraAviso(problemas);
    }
}

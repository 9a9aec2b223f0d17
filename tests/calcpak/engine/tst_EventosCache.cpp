// The run's event definitions: read once by id, code or system number, with their composition,
// incidences and averages; copies of them for the cost centres.
#include <gtest/gtest.h>

#include "calculo/UnitCritica.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitEvento.h"
#include "engine/UnitEventoFaixas.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitFolha.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <memory>
#include <optional>

namespace {

using testsupport::executaSql;

class EventosCache : public testsupport::DatabaseTest {
protected:
    void TearDown() override
    {
        // The run was built on the transaction, so it is destroyed first; the database goes last.
        folha.reset();
        tr.reset();
        DatabaseTest::TearDown();
    }

    // Opens the run at the first use and keeps it. After folha.reset() the next call builds a new
    // run with an empty cache, which is how a test gets changed rows read.
    TEventosCache& cache()
    {
        if (!folha) {
            tr = std::make_unique<vcl::Transaction>(db());
            folha = std::make_unique<TFolha>(*tr);
        }
        return *folha->EventosCache;
    }
    // Names the event "EVENTO " plus its code; the test of the self-reference expects that name in
    // the message.
    qint64 evento(const char* codigo)
    {
        return testsupport::insereEvento(db(), QString::fromLatin1(codigo), QStringLiteral("EVENTO ") + QString::fromLatin1(codigo));
    }
    // Makes parte enter the base of evento, added for sign 1 and subtracted for -1. Seen from
    // parte, the same row is an incidence on evento.
    void compoe(qint64 evento, qint64 parte, int sinal)
    {
        executaSql(db(), QStringLiteral("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) "
                                        "values (:E, :P, :S)"),
                   {{QStringLiteral("E"), evento}, {QStringLiteral("P"), parte}, {QStringLiteral("S"), sinal}});
    }
    // Links an event to the event that is its average of the given kind. The kind is bound as
    // text.
    void media(qint64 evento, qint64 media, int tipo)
    {
        executaSql(db(), QStringLiteral("insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) "
                                        "values (:E, :M, :T)"),
                   {{QStringLiteral("E"), evento}, {QStringLiteral("M"), media}, {QStringLiteral("T"), QString::number(tipo)}});
    }
    void associa(qint64 sistema, qint64 evento)
    {
        executaSql(db(), QStringLiteral("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (:S, :E)"),
                   {{QStringLiteral("S"), sistema}, {QStringLiteral("E"), evento}});
    }
    // The message of the failure of f, of the exception class E; nothing when it did not fail.
    template <class E, class F>
    std::optional<QString> falha(F f)
    {
        // Catches only the class named by the caller, so a failure reported with another,
        // unrelated class escapes and fails the test.
        try {
            f();
        } catch (const E& e) {
            return e.Message();
        }
        return std::nullopt;
    }
    // The entries of a composition or incidence list as (id, sign) pairs, in order of id.
    static std::vector<std::pair<qint64, int>> pares(const TEventosDeDependencia* lista)
    {
        // Does not sort: the order by id has to come from the list itself. A null list gives an
        // empty vector just as an empty list does, so a test that must tell them apart checks the
        // pointer.
        std::vector<std::pair<qint64, int>> p;
        for (int i = 0; lista && i < lista->Count(); ++i)
            p.emplace_back(lista->GetItems(i)->IDEvento, lista->GetItems(i)->Sinal);
        return p;
    }

    std::unique_ptr<vcl::Transaction> tr;
    std::unique_ptr<TFolha> folha;
};

TEST_F(EventosCache, anUnknownEventIsNoneAndCannotBeCopied)
{
    EXPECT_EQ(cache().GetEvento(987654), nullptr);
    EXPECT_EQ(cache().GetEventobyCODIGO(QStringLiteral("9999")), nullptr);
    // The lambda deletes the copy, so nothing leaks should one be returned after all. A lookup
    // answers an unknown event with null, but a copy throws, with a different class for an id than
    // for a code.
    EXPECT_EQ(falha<EEventoInesistente>([&] { delete cache().getCopyOfEvento(987654); }), QStringLiteral("Evento Inexistente."));
    EXPECT_EQ(falha<EEventoAlocation>([&] { delete cache().getCopyOfEventobyCODIGO(QStringLiteral("9999")); }),
              QStringLiteral("Evento 9999 Inexistente."));
}

TEST_F(EventosCache, readsADefinitionOnceWithItsDefaults)
{
    const qint64 padrao = evento("0101");
    // Empties every optional setting of this event to bring out the defaults. The second event
    // gets a value in each of them, different from its default.
    executaSql(db(), QStringLiteral("update FP_EVENTOS set CLASSE = NULL, TIPO = NULL, TIPOINDICE = NULL, INDICE = NULL, "
                                    "NUMERADOR = NULL, DENOMINADOR = NULL, TIPO_CALCULO_CC = NULL where ID = :ID"),
               {{QStringLiteral("ID"), padrao}});
    const qint64 dado = evento("0102");
    executaSql(db(), QStringLiteral("update FP_EVENTOS set CLASSE = '2', TIPO = 'H', TIPOINDICE = 'F', INDICE = 1.5, "
                                    "NUMERADOR = 3, DENOMINADOR = 4, TIPO_CALCULO_CC = '2', PROPORCIONAL = 'S', "
                                    "EMITE_REFER = 'S' where ID = :ID"),
               {{QStringLiteral("ID"), dado}});

    const TEvento* p = cache().GetEvento(padrao);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->codigo(), QStringLiteral("0101"));
    EXPECT_EQ(p->Classe(), ceVencimento);
    EXPECT_EQ(p->Tipo(), teDias);
    EXPECT_EQ(p->TipoIndice(), tidEvIndice);
    EXPECT_EQ(p->DistribuicaoCentroCusto(), dccBaseDoCentroCusto);
    // The defaults of index, numerator and denominator are 1, neutral in the formula, where a zero
    // would wipe out the value or end in a division by zero.
    EXPECT_EQ(p->Indice(), 1.0);
    EXPECT_EQ(p->Numerador(), 1.0);
    EXPECT_EQ(p->Denominador(), 1.0);
    EXPECT_FALSE(p->Proporcional());
    EXPECT_EQ(p->IDEventoSistema(), NaoDefinido);
    ASSERT_NE(p->EventosDeDependencia(), nullptr);  // no composition: an empty list, not none
    EXPECT_EQ(p->EventosDeDependencia()->Count(), 0);
    ASSERT_NE(p->EventosDeIncidencia(), nullptr);
    ASSERT_NE(p->FaixasValores(), nullptr);

    const TEvento* d = cache().GetEvento(dado);
    EXPECT_EQ(d->Classe(), ceDesconto);
    EXPECT_EQ(d->Tipo(), teHoras);
    EXPECT_EQ(d->TipoIndice(), tidEvFracao);
    EXPECT_EQ(d->DistribuicaoCentroCusto(), dccBaseTotalRateada);
    EXPECT_EQ(d->Indice(), 1.5);
    EXPECT_EQ(d->Numerador(), 3.0);
    EXPECT_EQ(d->Denominador(), 4.0);
    EXPECT_TRUE(d->Proporcional());
    EXPECT_TRUE(d->ImprimeReferencia());

    // Read once: a change in the database is not seen, and the code finds the same definition.
    executaSql(db(), QStringLiteral("update FP_EVENTOS set CLASSE = '3' where ID = :ID"), {{QStringLiteral("ID"), dado}});
    // Compares pointers: the lookups by id and by code must lead to one shared definition, not to
    // two equal ones.
    EXPECT_EQ(cache().GetEvento(dado), d);
    EXPECT_EQ(cache().GetEventobyCODIGO(QStringLiteral("0102")), d);
    EXPECT_EQ(d->Classe(), ceDesconto);
}

TEST_F(EventosCache, resolvesASystemNumberOrSaysWhatIsWrongWithIt)
{
    // Sets up three situations: 900 is linked to an event, 1100 is linked but is a grouping
    // number, and 800 is left without a link. Number 400 is not in the catalogue at all.
    const qint64 inss = evento("0900");
    associa(900, inss);
    associa(1100, evento("0110"));

    const TEvento* definicao = cache().GetEventobySISTEMA(900);
    ASSERT_NE(definicao, nullptr);
    EXPECT_EQ(definicao->ID(), inss);
    EXPECT_EQ(definicao->IDEventoSistema(), 900);
    EXPECT_EQ(cache().GetIDEventoSistema(900), inss);
    EXPECT_EQ(cache().IndiceSistema->FindEvento(900), definicao);

    struct Caso {
        qint64 numero;
        const char* inicio;
        const char* fim;
    };
    // Only the start and the end of a message are compared; for a catalogued number the path of
    // its groups lies between them. Number 1100 is refused although an event is linked to it,
    // because a grouping number does not stand for one event.
    const Caso casos[] = {
        {400, "Evento de sistema: 400 não existe!", ""},        // not in the catalogue: the number
        {800, "Evento de sistema: IMPOSTOS", "IRRF não associado!"},  // no event configured: the path
        {1100, "Evento de sistema: AFASTAMENTOS", "FALTAS é agrupador!"},
    };
    for (const Caso& c : casos) {
        const auto m = falha<EEventoSistemaAssociado>([&] { cache().GetEventobySISTEMA(c.numero); });
        ASSERT_TRUE(m) << c.numero;
        EXPECT_TRUE(m->startsWith(QString::fromUtf8(c.inicio))) << m->toStdString();
        EXPECT_TRUE(m->endsWith(QString::fromUtf8(c.fim))) << m->toStdString();
        // A copy lets the configuration's message through.
        EXPECT_EQ(falha<EEventoSistemaAssociado>([&] { delete cache().getCopyOfEventobySISTEMA(c.numero); }), m);
    }
}

TEST_F(EventosCache, aCopyIsANewInstanceOfTheDefinitionsClass)
{
    const qint64 irrf = evento("0800");
    associa(800, irrf);
    const qint64 faltas = evento("0110");
    associa(1100, faltas);

    // The caller owns the copy, hence the unique_ptr; the definition stays with the cache.
    std::unique_ptr<TEvento> copia(cache().getCopyOfEventobySISTEMA(800));
    // System number 800 decides the class of the instance, so the copy must be a TEventoIRRF and
    // not a plain event with copied fields.
    EXPECT_NE(dynamic_cast<TEventoIRRF*>(copia.get()), nullptr);
    EXPECT_NE(copia.get(), cache().GetEvento(irrf));
    EXPECT_EQ(copia->ID(), irrf);
    EXPECT_EQ(copia->IDEventoSistema(), 800);
    EXPECT_EQ(copia->codigo(), QStringLiteral("0800"));
    EXPECT_EQ(copia->owner(), nullptr);

    // An event of a grouping number takes the number's class but stays out of the number's index.
    const TEvento* falta = cache().GetEvento(faltas);
    EXPECT_EQ(falta->IDEventoSistema(), 1100);
    // Several events may share a grouping number, so an index by number could not say which one is
    // meant.
    EXPECT_EQ(cache().IndiceSistema->FindEvento(1100), nullptr);
}

TEST_F(EventosCache, anAverageFollowsTheCompositionAndIncidencesOfTheEventItAverages)
{
    // The chain is base = a - b and alvo = -base. The averages below are given to a, base and alvo
    // but not to b, so that both the replaced and the unreplaced part can be seen.
    const qint64 a = evento("0201"), b = evento("0202"), base = evento("0203"), alvo = evento("0204");
    compoe(base, a, 1);
    compoe(base, b, -1);
    compoe(alvo, base, -1);  // the averaged event enters alvo's base
    const qint64 aFerias = evento("0211"), baseFerias = evento("0213"), alvoFerias = evento("0214");
    media(a, aFerias, 1);
    media(base, baseFerias, 1);
    media(alvo, alvoFerias, 1);
    // Kinds 3 and 5 both take the notice's average of the parts.
    const qint64 aAviso = evento("0221"), a13Indenizado = evento("0222"), baseAviso = evento("0223"),
                 base13Indenizado = evento("0224");
    media(a, aAviso, 3);
    media(a, a13Indenizado, 5);
    media(base, baseAviso, 3);
    media(base, base13Indenizado, 5);

    const TEvento* ferias = cache().GetEvento(baseFerias);
    ASSERT_NE(ferias, nullptr);
    EXPECT_EQ(ferias->TipoDeMedia(), temFerias);
    EXPECT_EQ(ferias->IDEventoOriginal(), base);
    EXPECT_FALSE(ferias->Proporcional());
    using P = std::vector<std::pair<qint64, int>>;
    // The average of base copies its composition and swaps each part for that part's average of
    // the same kind: a becomes aFerias with sign 1, while b, which has none, stays with -1.
    EXPECT_EQ(pares(ferias->EventosDeDependencia()), (P{{b, -1}, {aFerias, 1}}));  // b has no average: itself
    // Incidences are swapped in the same way: base enters alvo with -1, so its vacation average
    // enters alvo's vacation average with -1.
    EXPECT_EQ(pares(ferias->EventosDeIncidencia()), (P{{alvoFerias, -1}}));
    EXPECT_EQ(pares(cache().GetEvento(base)->EventosDeIncidencia()), (P{{alvo, -1}}));

    // For the average of kind 5 the part is aAviso, of kind 3, although a has a kind 5 average
    // too. Both events therefore expect the same list.
    for (qint64 m : {baseAviso, base13Indenizado})
        EXPECT_EQ(pares(cache().GetEvento(m)->EventosDeDependencia()), (P{{b, -1}, {aAviso, 1}})) << m;
    // The value tables: a substitute event's, else the averaged event's for an average.
    EXPECT_EQ(ferias->FaixasValores()->IDEvento, base);
    executaSql(db(), QStringLiteral("update FP_EVENTOS set ID_EV_TABVALORES = :T where ID = :ID"),
               {{QStringLiteral("T"), alvo}, {QStringLiteral("ID"), a}});
    // The run keeps the definitions it has read, so the substitute table just written is seen only
    // by a new one.
    folha.reset();
    EXPECT_EQ(cache().GetEvento(a)->FaixasValores()->IDEvento, alvo);
    EXPECT_EQ(cache().GetEvento(a)->IDEventoSubsTabelaValores(), alvo);
    EXPECT_EQ(cache().GetEvento(b)->FaixasValores()->IDEvento, b);
    // The averaged event's own composition stays its own.
    EXPECT_EQ(pares(cache().GetEvento(base)->EventosDeDependencia()), (P{{a, 1}, {b, -1}}));
}

// A database older than its checks may hold average links that lead back to their event.
TEST_F(EventosCache, averageLinksThatLeadBackAreRefusedAndNothingIsKept)
{
    // The trigger and the constraint would refuse the rows inserted below, so both are put out of
    // action first.
    executaSql(db(), QStringLiteral("alter trigger FP_EVENTOS_MEDIAS_BIU inactive"));
    executaSql(db(), QStringLiteral("alter table FP_EVENTOS_MEDIAS drop constraint CK_FP_EV_MEDIAS_PROPRIA"));
    const qint64 a = evento("0301"), b = evento("0302"), proprio = evento("0303");
    media(a, b, 1);
    media(b, a, 1);  // each the other's vacation average
    media(proprio, proprio, 2);

    // Loading a needs its average b, which in turn needs a. The load must end in an exception
    // instead of going round without end.
    const auto ciclo = falha<EEventoAlocation>([&] { cache().GetEvento(a); });
    ASSERT_TRUE(ciclo);
    EXPECT_TRUE(ciclo->endsWith(QStringLiteral("Entre em contato com o suporte!"))) << ciclo->toStdString();
    // Neither event of the loop may stay in the cache, or a later request would get a definition
    // that was never completed.
    EXPECT_EQ(cache().FindEvento(a), nullptr);
    EXPECT_EQ(cache().FindEvento(b), nullptr);

    EXPECT_EQ(falha<EEventoAlocation>([&] { cache().GetEvento(proprio); }),
              QStringLiteral("O evento:0303 - EVENTO 0303\r  É auto-referenciado nos eventos de média. Entre em contato "
                             "com o suporte!"));
    EXPECT_EQ(cache().FindEvento(proprio), nullptr);
}

TEST_F(EventosCache, anEventWhoseIncidencesCannotBeReadIsNotLoaded)
{
    const qint64 e = evento("0401");
    // Replaces the procedure that lists incidences with one that raises an exception. Its
    // parameters and results keep their names and types, so the failure comes from running the
    // query and not from reading its columns.
    executaSql(db(), QStringLiteral("alter procedure GETINCIDENCIAEVENTO (EVENTO BIGINT) "
                                    "returns (ID BIGINT, CODIGO CHAR(4), SINAL INTEGER) "
                                    "as begin exception E_EVENTOS_COMPOSICAO 'falhou'; suspend; end"));
    const auto m = falha<EErroExecucaoSQL>([&] { cache().GetEvento(e); });
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->startsWith(QStringLiteral("Erro ao excutar o SQL no servidor!\r  Incidências do evento 0401")))
        << m->toStdString();
    // The event's own row could be read, but without its incidences the definition is incomplete,
    // so it must not be kept.
    EXPECT_EQ(cache().FindEvento(e), nullptr);
}

TEST(CriaEventoSistema, aNumberWithoutBehaviourGivesAPlainEventAndAnAlert)
{
    TCritica critica;
    std::unique_ptr<TEvento> abono(CriaEventoSistema(2551, &critica));
    EXPECT_NE(dynamic_cast<TEventoAbonoPecuniario*>(abono.get()), nullptr);
    EXPECT_EQ(abono->IDEventoSistema(), 2551);
    EXPECT_EQ(critica.QuantidadeAlertas(), 0);

    std::unique_ptr<TEvento> semClasse(CriaEventoSistema(400, &critica));
    // Compares the exact type, as a dynamic_cast to TEvento would accept the derived classes too.
    // The number is kept even though no class stands behind it.
    EXPECT_EQ(typeid(*semClasse), typeid(TEvento));
    EXPECT_EQ(semClasse->IDEventoSistema(), 400);
    ASSERT_EQ(critica.QuantidadeAlertas(), 1);
    critica.Alertas().first();
    EXPECT_EQ(critica.Alertas().field(1).asString(), QStringLiteral("Evento de sistema 400 não implementado!"));
    // The alert belongs to no company, so it is filed under the entry "Sistema".
    critica.Empresas().first();
    EXPECT_EQ(critica.Empresas().field(1).asString(), QStringLiteral("Sistema"));
}

}  // namespace

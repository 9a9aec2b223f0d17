// The value tables of the events as the database keeps them: the table in force at a date, the
// bracket of an amount (every bracket kept, an amount on a shared bound in the lower one), the rate
// a ceiling shows, and the event that applies them.
#include "CalculoDeTeste.h"
#include "FolhaDeTeste.h"

#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitEventoFaixas.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace testsupport;
using namespace testecalculo;
using vcl::Currency;

QString u(const char* texto) { return QString::fromUtf8(texto); }

using testefolha::Faixa;

class EventoFaixasTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        evento = insereEvento(db(), u("0900"), u("INSS"));
    }

    // Inserts a table for the fixture's event and returns its id, which a test needs to change the
    // brackets afterwards.
    qint64 tabela(const QDate& data, const std::vector<Faixa>& faixas)
    {
        return testefolha::insereTabela(db(), evento, data, faixas);
    }

    void TearDown() override
    {
        // Runs from the user to the used: the calculation's events point to tables in the cache,
        // the cache was given the link, and the link was built on the transaction.
        calculo.reset();
        cache.reset();
        link.reset();
        transacao.reset();
        DatabaseTest::TearDown();
    }

    // The run's cache of tables, over a transaction of its own.
    void abre()
    {
        // A second call keeps the cache, so pointers to tables taken from it earlier in the test
        // stay valid.
        if (cache)
            return;
        transacao.emplace(db());
        link.emplace(*transacao);
        cache.emplace(&*link, nullptr);
    }

    TEventoFaixas* faixas()
    {
        abre();
        return cache->GetEventoFaixas(evento);
    }

    // An event composed of a salary of that amount, applying the tables at the reference date.
    Currency aplica(const TDateTime& referencia, const char* salario, TEvento** eventoDaTabela = nullptr)
    {
        // Replaces the previous calculation and its events. The pointer handed out through
        // eventoDaTabela is therefore good only until the next call.
        calculo.emplace(referencia);
        // Clears the list after the old events are gone, as they pointed to it. Without this each
        // call would add event 50 once more to the composition.
        dependencias.Clear();
        dependencias.Add(new TEventoDependencia(50, 1));
        Definicao s, t;
        s.id = 50;
        t.id = 900;
        t.dependencias = &dependencias;
        t.faixas = faixas();
        // The salary is a written value of event 50. Event 900 composes its base from it with sign
        // +1 and then puts that base through the tables.
        calculo->evento(s)->SetValor(c(salario));
        TEvento* e = calculo->evento(t);
        if (eventoDaTabela)
            *eventoDaTabela = e;
        return e->GetValor();
    }

    qint64 evento = 0;
    std::optional<vcl::Transaction> transacao;
    std::optional<TDataLink> link;
    std::optional<TEventoFaixasCache> cache;
    // Declared before the calculation, so that it is destroyed after the events that point to it.
    TEventosDeDependencia dependencias;
    std::optional<UmCalculo> calculo;
};

// Each bracket has its code, lower and upper bound, rate in percent and the amount added, negative
// for a deduction. The deductions have up to four decimals and must be used unrounded.
const std::vector<Faixa> Inss2024 = {
    {"01", "0", "1412.00", "7.5", "0"},
    {"02", "1412.01", "2666.68", "9", "-21.18"},
    {"03", "2666.69", "4000.03", "12", "-101.1804"},
    {"04", "4000.04", "7786.02", "14", "-181.181"},
};

TEST_F(EventoFaixasTest, theEventAppliesTheBracketOfItsAmountToTheExactDeduction)
{
    tabela(QDate(2024, 1, 1), Inss2024);
    struct Caso {
        const char* salario;
        const char* inss;
    };
    // The value is salary * rate / 100 plus the bracket's amount, rounded at the end: 1412.00 *
    // 7.5 / 100 = 105.90. An amount past the last upper bound finds no bracket and is worth zero,
    // not the highest rate.
    const std::vector<Caso> casos = {
        {"3000.21", "258.84"},  // 360.0252 - 101.1804 = 258.8448
        {"1412.00", "105.90"},  // on the upper bound: the first bracket
        {"1412.01", "105.90"},  // 127.0809 - 21.18
        {"7786.02", "908.86"},  // 1090.0428 - 181.181 = 908.8618
        {"7786.03", "0.00"},    // above the last bracket
    };
    for (const Caso& k : casos)
        EXPECT_EQ(aplica(TDateTime(2024, 1, 1), k.salario), c(k.inss)) << k.salario;
}

// Without a composition the base itself comes from the table; a new reference or a refresh keeps
// that base instead of putting the table's result through the table again.
TEST_F(EventoFaixasTest, anEventWithoutCompositionTakesItsBaseFromTheTableOnce)
{
    tabela(QDate(2024, 1, 1), Inss2024);
    calculo.emplace(TDateTime(2024, 1, 1));
    Definicao t;
    t.id = 900;
    t.faixas = faixas();
    TEvento* e = calculo->evento(t);
    e->SetvalorBaseEvento(c("3000.21"));
    EXPECT_EQ(e->GetValor(), c("258.84"));
    // The base now holds the table's result with its four decimals, while the value is rounded to
    // cents. If it went through the table again, it would fall into the first bracket: 258.8448 *
    // 7.5 / 100, about 19.41.
    EXPECT_EQ(e->GetvalorBaseEvento(), c("258.8448"));
    e->SetReferencia(c("1"));
    EXPECT_EQ(e->GetValor(), c("258.84"));
    e->RefreshValor();
    EXPECT_EQ(e->GetValor(), c("258.84"));
    e->SetvalorBaseEvento(c("1412.00"));  // a new base goes through the table again
    e->RefreshValor();
    EXPECT_EQ(e->GetValor(), c("105.90"));
}

TEST_F(EventoFaixasTest, theTableInForceIsTheLatestNotAfterTheDate)
{
    // The rates differ by table, 8 and 9 percent, so the value of 1000.00 tells which one was
    // applied.
    tabela(QDate(2009, 1, 1), {{"01", "0", "10000.00", "8", "0"}});
    tabela(QDate(2010, 1, 1), {{"01", "0", "10000.00", "9", "0"}});
    TEventoFaixas* f = faixas();
    ASSERT_EQ(f->Count(), 2);
    EXPECT_FALSE(f->Vazia);
    struct Caso {
        TDateTime data;
        std::optional<QDate> tabela;
        const char* valor;
    };
    // The last millisecond of 2009 still belongs to the older table, and midnight of the new date
    // to the newer one. Before the first table none is in force and the value is zero, unlike an
    // event without any tables, which keeps its amount.
    const std::vector<Caso> casos = {
        {TDateTime(2009, 12, 31, 23, 59, 59, 999), QDate(2009, 1, 1), "80.00"},
        {TDateTime(2010, 1, 1), QDate(2010, 1, 1), "90.00"},
        {TDateTime(2008, 12, 15), std::nullopt, "0.00"},
    };
    for (const Caso& k : casos) {
        const TEventoFaixa* t = f->GetFaixa(k.data);
        EXPECT_EQ(t ? std::optional<QDate>(t->Data.date()) : std::nullopt, k.tabela) << k.data.toString().toStdString();
        EXPECT_EQ(aplica(k.data, "1000.00"), c(k.valor)) << k.data.toString().toStdString();
    }
}

TEST_F(EventoFaixasTest, touchingBracketsAreAllKeptAndTheSharedBoundBelongsToTheLowerOne)
{
    // written out of order, and touching: another writer than the form
    tabela(QDate(2024, 1, 1), {{"01", "2000.00", "3000.00", "20", "0"},
                               {"02", "0", "1000.00", "5", "0"},
                               {"03", "1000.00", "2000.00", "10", "0"},
                               {"04", "2000.00", "2000.00", "15", "0"}});
    const TEventoFaixa* t = faixas()->GetFaixa(TDateTime(2024, 1, 1));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Count(), 4);
    std::vector<Currency> inicios;
    for (int i = 0; i < t->Count(); ++i)
        inicios.push_back(t->GetItems(i)->ValorIni);
    // The brackets come out ordered by lower bound whatever their order in the database. The two
    // that begin at 2000.00 must both survive, so the lower bound cannot serve as a unique key.
    EXPECT_EQ(inicios, (std::vector<Currency>{c("0"), c("1000.00"), c("2000.00"), c("2000.00")}));

    // Both bounds are inclusive and the first match in order wins: 2000.00 fits three brackets and
    // takes the 10 percent of the one that ends there. One cent more fits just the widest, at 20
    // percent.
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"1000.00", "5"}, {"1000.01", "10"}, {"2000.00", "10"}, {"2000.01", "20"}, {"3000.00", "20"}};
    EXPECT_EQ(t->GetItems(2)->Percentual, c("15"));  // the single-value bracket before the wider one
    for (const auto& [valor, percentual] : casos) {
        const TEventoFaixaValor* faixa = t->GetFaixabyValor(c(valor));
        ASSERT_NE(faixa, nullptr) << valor;
        EXPECT_EQ(faixa->Percentual, c(percentual)) << valor;
    }
    EXPECT_EQ(t->GetFaixabyValor(c("3000.01")), nullptr);
}

TEST_F(EventoFaixasTest, aCeilingShowsTheRateBeforeItAndIsFlagged)
{
    // The last bracket has rate 0 and a fixed 180.00, which is 9 percent of 2000.00, the top of
    // the bracket before it. This shape is what marks a ceiling.
    tabela(QDate(2024, 1, 1), {{"01", "0", "1000.00", "8", "0"},
                               {"02", "1000.01", "2000.00", "9", "0"},
                               {"03", "2000.01", "999999999.00", "0", "180.00"}});
    TEvento* e = nullptr;
    EXPECT_EQ(aplica(TDateTime(2024, 1, 1), "5000.00", &e), c("180.00"));
    EXPECT_TRUE(e->ValorTeto());
    const TEventoFaixa* t = faixas()->GetFaixa(TDateTime(2024, 1, 1));
    // The ceiling's own rate is 0, so it shows the 9 of the bracket before it. A bracket with a
    // rate of its own, such as the first, shows that one.
    EXPECT_EQ(t->GetItems(2)->PercentualReferencia, c("9"));
    EXPECT_EQ(t->GetItems(0)->PercentualReferencia, c("8"));

    // the tax events show the rate applied as the reference
    EXPECT_EQ(e->AplicaTabelaValoresReferencia(c("1500.00")), c("135.00"));
    // 1500.00 * 9 / 100 = 135.00 leaves 9 as the reference. The ceiling reached with 2500.00 must
    // leave 9 as well, not its own 0.
    EXPECT_EQ(e->Referencia(), c("9"));
    EXPECT_EQ(e->AplicaTabelaValoresReferencia(c("2500.00")), c("180.00"));
    EXPECT_EQ(e->Referencia(), c("9"));
}

TEST_F(EventoFaixasTest, aLoneBracketOfZeroPercentShowsRateZeroAndANullRateReadsZero)
{
    tabela(QDate(2024, 1, 1), {{"01", "0", "1000.00", nullptr, "50.00"}});
    const TEventoFaixaValor* f = faixas()->GetFaixasValores(TDateTime(2024, 1, 1), c("10.00"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Percentual, Currency());
    // No bracket comes before this one to lend its rate, so the shown rate stays zero. The fixed
    // amount is still read.
    EXPECT_EQ(f->PercentualReferencia, Currency());
    EXPECT_EQ(f->VrAdiSub, c("50.00"));
}

TEST_F(EventoFaixasTest, anEventWithoutTablesKeepsItsAmount)
{
    TEventoFaixas* f = faixas();
    ASSERT_NE(f, nullptr);
    // No tables gives an empty object, not a null pointer, so a caller tells the two situations
    // apart by Vazia.
    EXPECT_TRUE(f->Vazia);
    EXPECT_EQ(cache->GetEventoFaixas(evento), f);  // cached too
    EXPECT_EQ(aplica(TDateTime(2024, 1, 1), "1234.56"), c("1234.56"));
}

TEST_F(EventoFaixasTest, aFailedLoadIsReportedAndReadAgainNextTime)
{
    const qint64 id = tabela(QDate(2024, 1, 1), {{"01", "0", nullptr, "8", "0"}});
    abre();
    // Two rounds: the second must fail in the same way, which shows that the first left no broken
    // or empty table in the cache.
    for (int vez = 0; vez < 2; ++vez) {
        try {
            cache->GetEventoFaixas(evento);
            FAIL() << "loaded a bracket without its upper bound";
        } catch (const EValoresTabelaError& e) {
            EXPECT_EQ(e.Message(), u("Erro na tabela de valores."));
        }
        EXPECT_EQ(cache->FindEventoFaixas(evento), nullptr);
    }
    // Fills in the missing bound while the same cache stays open. The next request must load the
    // table, and 1000.00, its inclusive upper bound, must fall in the bracket.
    executaSql(db(), u("UPDATE FP_VALORES_FAIXA SET VALORFIM = 1000.00 WHERE ID_VALORES = :V"), {{u("V"), id}});
    TEventoFaixas* f = cache->GetEventoFaixas(evento);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetFaixasValores(TDateTime(2024, 1, 1), c("1000.00"))->ValorFim, c("1000.00"));
}

}  // namespace

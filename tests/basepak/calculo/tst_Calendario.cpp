// The working-day calendar of a city: federal holidays everywhere, state holidays in the cities
// of their state, municipal holidays in their city only; the national fixed holidays every year,
// typed in or not.
#include <gtest/gtest.h>

#include "calculo/UnitCalendario.h"
#include "calculo/UnitCritica.h"
#include "calculo/UnitDataLinkCalculo.h"
#include "calculo/UnitDatas.h"
#include "calculo/Unitclasseerros.h"
#include "support/TestDatabase.h"

namespace {

using testsupport::executaSql;
using testsupport::valorSql;

class Calendario : public testsupport::DatabaseTest {
public:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        saoPaulo = cidade("3550308");
        campinas = cidade("3509502");
        rio = cidade("3304557");
        feriado("21.04.2021", 1, {}, {});                       // Wednesday, federal
        feriado("25.12.2022", 1, {}, {});                       // a Sunday, federal
        feriado("09.07.2021", 2, uf("SP"), {});                  // Friday, São Paulo state
        feriado("23.04.2021", 2, uf("RJ"), {});                  // Friday, Rio de Janeiro state
        feriado("25.01.2021", 3, {}, saoPaulo);                  // Monday, the city of São Paulo
        tr = std::make_unique<vcl::Transaction>(db());
        link = std::make_unique<TDataLink>(*tr);
        calendario = std::make_unique<TCalendario>(*link, critica);
    }

    qint64 cidade(const char* codigo)
    {
        return valorSql(db(), "select ID from GE_CIDADES where CODIGO = :C", {{"C", codigo}}).toLongLong();
    }
    QVariant uf(const char* sigla) { return valorSql(db(), "select ID from GE_UF where SIGLA = :S", {{"S", sigla}}); }
    void feriado(const char* data, int tipo, const QVariant& idUF, const QVariant& idCidade)
    {
        executaSql(db(), QStringLiteral("insert into FP_FERIADOS (DATA, TIPO, ID_UF, ID_MUNICIPIO, DESCRICAO)"
                                        " values ('%1', :T, :U, :M, 'FERIADO')").arg(data),
                   {{"T", tipo}, {"U", idUF}, {"M", idCidade}});
    }

    qint64 saoPaulo = 0, campinas = 0, rio = 0;
    TCritica critica;
    std::unique_ptr<vcl::Transaction> tr;
    std::unique_ptr<TDataLink> link;
    std::unique_ptr<TCalendario> calendario;
};

TDateTime Mes(int ano, int mes) { return TDateTime(ano, mes, 1); }

TEST_F(Calendario, countsSundaysAndTheHolidaysOfEachCity)
{
    struct Caso {
        const char* nome;
        qint64 Calendario::*cidade;
        TDateTime mes;
        int diasNaoUteis, feriados;
    };
    const Caso casos[] = {
        {"April in São Paulo: 4 Sundays and the federal holiday", &Calendario::saoPaulo, Mes(2021, 4), 5, 1},
        {"April in Rio: also its state holiday", &Calendario::rio, Mes(2021, 4), 6, 2},
        // 1 January, a Friday, national without a row (Lei 662/49)
        {"January in São Paulo: 5 Sundays, 1 January and its own holiday", &Calendario::saoPaulo, Mes(2021, 1), 7, 2},
        {"January in Campinas: not São Paulo's municipal holiday", &Calendario::campinas, Mes(2021, 1), 6, 1},
        {"July in Campinas: São Paulo state's holiday", &Calendario::campinas, Mes(2021, 7), 5, 1},
        {"July in Rio: not São Paulo state's holiday", &Calendario::rio, Mes(2021, 7), 4, 0},
        {"December 2022: Christmas on a Sunday counts once", &Calendario::rio, Mes(2022, 12), 4, 1},
        // no row of these years: 1 January 2027 a Friday; 12 October 2026 a Monday (Lei 6.802/80);
        // 2 and 15 November 2026 a Monday and a Sunday, 20 November a Friday (Lei 14.759/2023)
        {"January 2027: 5 Sundays and 1 January", &Calendario::rio, Mes(2027, 1), 6, 1},
        {"October 2026: 4 Sundays and Nossa Senhora Aparecida", &Calendario::rio, Mes(2026, 10), 5, 1},
        {"November 2026: 5 Sundays, one of them a holiday, and two more", &Calendario::rio, Mes(2026, 11), 7, 3},
        // 20 November 2023, a Monday, before Lei 14.759/2023: 2 November a Thursday, 15 a Wednesday
        {"November 2023: 4 Sundays and two holidays", &Calendario::rio, Mes(2023, 11), 6, 2},
    };
    for (const Caso& c : casos) {
        const TCidade* cidade = calendario->Cidades.GetCidade(this->*c.cidade);
        const TDateTime fim = FimDoMes(c.mes);
        EXPECT_EQ(cidade->TotalDias(c.mes, fim), c.mes.date().daysInMonth()) << c.nome;
        EXPECT_EQ(cidade->TotalDiasNaoUteis(c.mes, fim), c.diasNaoUteis) << c.nome;
        EXPECT_EQ(cidade->GetFeriados(c.mes, fim), c.feriados) << c.nome;
    }
}

TEST_F(Calendario, includesBothEndsOfAPeriodByCalendarDay)
{
    const TCidade* sp = calendario->Cidades.GetCidade(saoPaulo);
    // 21 April alone, from its start to the last instant of the day
    EXPECT_EQ(sp->TotalDias(TDateTime(2021, 4, 21), TDateTime(2021, 4, 21).endOfDay()), 1);
    EXPECT_EQ(sp->TotalDiasNaoUteis(TDateTime(2021, 4, 21, 12), TDateTime(2021, 4, 21, 13)), 1);
    EXPECT_EQ(sp->GetFeriados(TDateTime(2021, 4, 21), TDateTime(2021, 4, 21)), 1);
    // fortnight: 1 to 15 February at 00:00 holds 15 days
    EXPECT_EQ(sp->TotalDias(TDateTime(2021, 2, 1), TDateTime(2021, 2, 15)), 15);
    EXPECT_EQ(sp->GetFeriados(TDateTime(2021, 4, 22), TDateTime(2021, 4, 30)), 0);
    // a period that ends before it starts has no days
    EXPECT_EQ(sp->TotalDias(TDateTime(2021, 4, 2), TDateTime(2021, 4, 1)), 0);
    EXPECT_EQ(sp->TotalDiasNaoUteis(TDateTime(2021, 4, 2), TDateTime(2021, 4, 1)), 0);
}

// An office that typed a national holiday of its own year keeps one day of it, and every national
// holiday is a day of the calendar whatever the year.
TEST_F(Calendario, aNationalHolidayTypedInCountsOnce)
{
    feriado("01.01.2027", 1, {}, {});
    const TCidade* rj = calendario->Cidades.GetCidade(rio);
    EXPECT_EQ(rj->GetFeriados(Mes(2027, 1), FimDoMes(Mes(2027, 1))), 1);
    EXPECT_EQ(rj->TotalDiasNaoUteis(Mes(2027, 1), FimDoMes(Mes(2027, 1))), 6);
    for (const QDate& d : {QDate(2031, 1, 1), QDate(2031, 4, 21), QDate(2031, 5, 1), QDate(2031, 9, 7), QDate(2031, 10, 12),
                           QDate(2031, 11, 2), QDate(2031, 11, 15), QDate(2031, 11, 20), QDate(2031, 12, 25)})
        EXPECT_TRUE(rj->EhFeriado(d)) << d.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(rj->EhFeriado(QDate(2031, 11, 21)));
    EXPECT_FALSE(rj->EhFeriado(QDate(2023, 11, 20)));
}

TEST_F(Calendario, readsACityOnceForTheLifeOfTheRun)
{
    TCidade* primeira = calendario->Cidades.GetCidade(saoPaulo);
    feriado("20.04.2021", 1, {}, {});  // changed in the database meanwhile: not seen
    EXPECT_EQ(calendario->Cidades.GetCidade(saoPaulo), primeira);
    EXPECT_EQ(primeira->GetFeriados(Mes(2021, 4), FimDoMes(Mes(2021, 4))), 1);
    EXPECT_EQ(calendario->Cidades.Count(), 1);
}

TEST_F(Calendario, refusesACityThatDoesNotExist)
{
    EXPECT_THROW(calendario->Cidades.GetCidade(-5), EFolhaError);
}

}  // namespace

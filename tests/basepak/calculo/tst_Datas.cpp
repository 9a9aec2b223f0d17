// Date arithmetic of the calculation at month ends and on 29 February.
#include <gtest/gtest.h>

#include "calculo/UnitDatas.h"

#include <stdexcept>

namespace {

TDateTime D(int a, int m, int d) { return TDateTime(a, m, d); }

TEST(IncMonth, keepsTheDayOrTakesTheLastDayOfTheTargetMonth)
{
    struct Caso {
        TDateTime data;
        int meses;
        TDateTime esperado;
    };
    // The day is cut back, not carried over: 31 January 2021 plus 1 gives 28 February, not 3
    // March. MinDateTime and MaxDateTime stand for undefined dates and come back unchanged.
    const Caso casos[] = {
        {D(2021, 1, 31), 1, D(2021, 2, 28)},
        {D(2020, 1, 31), 1, D(2020, 2, 29)},
        {D(2020, 2, 29), 12, D(2021, 2, 28)},
        {D(2020, 2, 29), 48, D(2024, 2, 29)},
        {D(2020, 3, 31), -1, D(2020, 2, 29)},
        {D(2020, 12, 15), 1, D(2021, 1, 15)},
        {D(2021, 1, 15), -13, D(2019, 12, 15)},
        {D(2021, 8, 31), 1, D(2021, 9, 30)},
        {TDateTime(2021, 1, 31, 23, 59, 59, 999), 1, TDateTime(2021, 2, 28, 23, 59, 59, 999)},  // the time stays
        {MinDateTime, 1, MinDateTime},
        {MaxDateTime, 1, MaxDateTime},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(IncMonth(c.data, c.meses), c.esperado) << c.data.toString().toStdString() << " + " << c.meses;
}

TEST(DateDiff, splitsTheSpanTakingBackTheDaysOfTheEarlierMonth)
{
    struct Caso {
        TDateTime a, b;
        int anos, meses, dias;
    };
    // When the later date has the smaller day, one month is turned into the days of the earlier
    // date's month: 31 January to 1 March 2020 is 2 months and -30 days, then 1 month and -30 + 31
    // = 1 day.
    const Caso casos[] = {
        {D(2020, 1, 1), D(2020, 12, 31), 0, 11, 30},
        {D(2020, 12, 31), D(2020, 1, 1), 0, 11, 30},  // either order
        {D(2020, 3, 10), D(2022, 5, 24), 2, 2, 14},
        {D(2020, 1, 31), D(2020, 2, 29), 0, 0, 29},   // 31 January has no day 31 in February
        {D(2020, 1, 31), D(2020, 3, 1), 0, 1, 1},
        {D(2020, 2, 29), D(2021, 2, 28), 0, 11, 28},  // 29 February to the next 28 February
        {D(2020, 2, 29), D(2021, 3, 1), 1, 0, 1},
        {D(2019, 2, 28), D(2020, 2, 29), 1, 0, 1},
        {D(2020, 11, 30), D(2021, 1, 15), 0, 1, 15},
        {D(2021, 5, 5), D(2021, 5, 5), 0, 0, 0},
        {TDateTime(2021, 5, 5, 10), TDateTime(2021, 6, 4, 9), 0, 0, 30},  // calendar days, not hours
    };
    for (const Caso& c : casos) {
        // No valid result is -1, so an output left unwritten fails the comparison.
        int dias = -1, meses = -1, anos = -1;
        // The outputs come days first, while the table and the tuples run years, months, days.
        DateDiff(c.a, c.b, dias, meses, anos);
        EXPECT_EQ(std::make_tuple(anos, meses, dias), std::make_tuple(c.anos, c.meses, c.dias))
            << c.a.toString().toStdString() << " - " << c.b.toString().toStdString();
    }
}

// The day of the month plays no part. November 2020 to February 2021 is 12 + 2 - 11 = 3, negative
// when the first date is the later one.
TEST(DiferencaEmMeses, countsCalendarMonthsSigned)
{
    EXPECT_EQ(DiferencaEmMeses(D(2021, 1, 31), D(2021, 2, 1)), 1);
    EXPECT_EQ(DiferencaEmMeses(D(2021, 2, 1), D(2021, 2, 28)), 0);
    EXPECT_EQ(DiferencaEmMeses(D(2020, 11, 15), D(2021, 2, 1)), 3);
    EXPECT_EQ(DiferencaEmMeses(D(2021, 2, 1), D(2020, 11, 15)), -3);
    EXPECT_EQ(DiferencaEmMeses(D(2019, 2, 28), D(2020, 2, 29)), 12);
}

TEST(MonthSpanAndYearsBetween, countInTheApproximateMonthAndYear)
{
    // Whole calendar units can fall short of the average ones: 28 / 30.4375 is about 0.92, which
    // the cast cuts to 0.
    EXPECT_EQ(int(MonthSpan(D(2021, 1, 1), D(2021, 2, 1))), 1);  // 31 days
    EXPECT_EQ(int(MonthSpan(D(2021, 2, 1), D(2021, 3, 1))), 0);  // 28 days < 30.4375
    // 31 + 28 = 59 days, positive although the later date comes first.
    EXPECT_DOUBLE_EQ(MonthSpan(D(2021, 3, 1), D(2021, 1, 1)), 59 / 30.4375);
    EXPECT_DOUBLE_EQ(MonthSpan(D(2020, 1, 1), TDateTime(2020, 1, 1, 12)), 0.5 / 30.4375);
    EXPECT_EQ(YearsBetween(D(2019, 1, 1), D(2020, 1, 1)), 0);    // 365 days < 365.25
    EXPECT_EQ(YearsBetween(D(2020, 1, 1), D(2021, 1, 1)), 1);    // 366 days
    EXPECT_EQ(YearsBetween(D(2020, 2, 29), D(2024, 2, 29)), 4);  // 1461 days: four approximate years
    EXPECT_EQ(YearsBetween(D(2024, 2, 29), D(2020, 2, 29)), 4);
}

TEST(InicioEFimDoMes, giveTheMonthsFirstAndLastInstant)
{
    EXPECT_EQ(InicioDoMes(TDateTime(2020, 2, 17, 8, 30)), D(2020, 2, 1));
    // The end is the month's last millisecond, so times during its last day still fall inside.
    EXPECT_EQ(FimDoMes(D(2020, 2, 17)), TDateTime(2020, 2, 29, 23, 59, 59, 999));
    EXPECT_EQ(FimDoMes(D(2021, 2, 1)), TDateTime(2021, 2, 28, 23, 59, 59, 999));
}

TEST(DatasNaoDefinidas, haveNoArithmetic)
{
    // Left unset because DateDiff is expected to throw, and nothing reads them afterwards.
    int d, m, a;
    EXPECT_THROW(DateDiff(MinDateTime, D(2020, 1, 1), d, m, a), std::invalid_argument);
    EXPECT_THROW(DiferencaEmMeses(D(2020, 1, 1), MaxDateTime), std::invalid_argument);
    EXPECT_THROW(YearsBetween(MinDateTime, MaxDateTime), std::invalid_argument);
}

}  // namespace

// The vacation days the absences leave, and the split of a span of dates into years, months and
// days as the vacation figures read it.
#include "helpers/UnitFuncoesFerias.h"

#include <gtest/gtest.h>

namespace {

TEST(FeriasDiasRetirar, followTheAbsenceTable)
{
    const std::pair<double, int> casos[] = {{0, 30},  {5, 30},  {6, 24},  {14, 24}, {15, 18},
                                            {23, 18}, {24, 12}, {32, 12}, {33, 0},  {40, 0}};
    for (const auto& [faltas, dias] : casos)
        EXPECT_EQ(FeriasDiasRetirar(faltas), dias) << faltas;
}

TEST(DiferencaEntreDatas, splitsTheSpanIntoYearsMonthsAndDays)
{
    struct Caso {
        QDate a, b;
        int anos, meses, dias;
    };
    const Caso casos[] = {
        {QDate(2020, 1, 1), QDate(2020, 12, 31), 0, 11, 30},  // an acquisition period: 11 months and 30 days
        {QDate(2020, 12, 31), QDate(2020, 1, 1), 0, 11, 30},  // either order
        {QDate(2020, 3, 10), QDate(2021, 3, 10), 1, 0, 0},
        {QDate(2020, 3, 10), QDate(2022, 5, 24), 2, 2, 14},
        {QDate(2020, 1, 31), QDate(2020, 2, 29), 0, 1, 0},    // the last day of a short month
        {QDate(2020, 1, 31), QDate(2020, 2, 28), 0, 0, 28},
        {QDate(2020, 5, 5), QDate(2020, 5, 5), 0, 0, 0},
        {QDate(), QDate(2020, 5, 5), 0, 0, 0},
    };
    for (const Caso& c : casos) {
        const TDiferencaDatas d = DiferencaEntreDatas(c.a, c.b);
        EXPECT_EQ(d.anos, c.anos) << c.a.toString().toStdString() << " " << c.b.toString().toStdString();
        EXPECT_EQ(d.meses, c.meses) << c.a.toString().toStdString() << " " << c.b.toString().toStdString();
        EXPECT_EQ(d.dias, c.dias) << c.a.toString().toStdString() << " " << c.b.toString().toStdString();
    }
}

}  // namespace

TEST(FeriasDiasAGozarProporcional, countsAMonthFromItsFifteenthDayAndIsNotLimitedBelow)
{
    EXPECT_DOUBLE_EQ(FeriasDiasAGozarProporcional(QDate(2020, 1, 1), QDate(2020, 12, 31), 30, 10), 20.0);
    EXPECT_DOUBLE_EQ(FeriasDiasAGozarProporcional(QDate(2021, 1, 1), QDate(2021, 6, 21), 30, 0), 15.0);
    EXPECT_DOUBLE_EQ(FeriasDiasAGozarProporcional(QDate(2021, 1, 1), QDate(2021, 6, 15), 30, 0), 12.5);
    EXPECT_DOUBLE_EQ(FeriasDiasAGozarProporcional(QDate(2021, 1, 1), QDate(2021, 2, 10), 24, 5), -3.0);
}

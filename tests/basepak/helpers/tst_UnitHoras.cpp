// Hour references typed as hours and minutes and kept as decimal hours.
#include <gtest/gtest.h>

#include "helpers/UnitHoras.h"

namespace {

// The parsed value is used unchecked, so pass only well-formed numbers.
vcl::Currency c(const char* t) { return *vcl::Currency::parse(QString::fromLatin1(t)); }

TEST(Horas, decimalHoursShowTheirMinutesAndBack)
{
    struct Caso {
        const char* decimal;
        const char* minutos;
    };
    // The fraction is multiplied by 60 and rounded: 0.75 gives 45. For 7.9999, 59.994 rounds to 60
    // and must carry to 8.00, not show 7.60.
    const Caso casos[] = {{"8.75", "8.45"}, {"1.5", "1.30"}, {"0", "0"},       {"8.3333", "8.20"},
                          {"7.9999", "8.00"}, {"-1.5", "-1.30"}, {"220", "220"}, {"0.0167", "0.01"}};
    for (const Caso& k : casos)
        EXPECT_EQ(Dec2Min(c(k.decimal)), c(k.minutos)) << k.decimal;
    // The way back has its own rows because rounding loses digits: 8.00 cannot return 7.9999.
    const Caso voltas[] = {{"8.75", "8.45"}, {"1.5", "1.30"}, {"8.3333", "8.20"}, {"0.9833", "0.59"}, {"-1.5", "-1.30"}};
    for (const Caso& k : voltas)
        EXPECT_EQ(Min2Dec(c(k.minutos)), c(k.decimal)) << k.minutos;
}

TEST(Horas, minutesAbove59AreNoMinutes)
{
    EXPECT_TRUE(HoraComMinutosValida(c("8.45")));
    EXPECT_TRUE(HoraComMinutosValida(c("8.59")));
    EXPECT_FALSE(HoraComMinutosValida(c("8.60")));
    // 59.5 minutes is already above the limit.
    EXPECT_FALSE(HoraComMinutosValida(c("8.595")));
    EXPECT_TRUE(HoraComMinutosValida(c("0")));
}

}  // namespace

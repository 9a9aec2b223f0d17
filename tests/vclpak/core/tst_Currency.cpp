// Money keeps four decimals exactly and rounds only where asked.
#include "core/Currency.h"

#include <gtest/gtest.h>

#include <stdexcept>

using vcl::Currency;
using Rounding = vcl::Currency::Rounding;

namespace {

Currency money(const char* text)
{
    const auto c = Currency::parse(QString::fromUtf8(text));
    if (!c)
        throw std::invalid_argument(text);
    return *c;
}

struct ParseCase {
    const char* text;
    std::optional<int64_t> raw;
};

}  // namespace

TEST(Currency, parsesDotCommaAndBrazilianForms)
{
    const std::vector<ParseCase> cases = {
        {"1234.56", 12345600},      {"1.234,56", 12345600},  {"1234,56", 12345600},
        {"1,234.56", 12345600},     {"-0.5", -5000},         {"+7", 70000},
        {"  42 ", 420000},          {"1.234.567,8", 12345678000}, {",5", 5000},
        {"1234567890.1234", 12345678901234}, {"1.234", 12340},  // a single dot is a decimal point
        {"0.00001", std::nullopt},  {"12,34567", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt},      {"1.23.4", std::nullopt},   {"12,3,4", std::nullopt},
        {"-", std::nullopt},        {"1 234", std::nullopt},    {"99999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = Currency::parse(QString::fromUtf8(c.text));
        ASSERT_EQ(parsed.has_value(), c.raw.has_value()) << c.text;
        if (c.raw) {
            EXPECT_EQ(parsed->raw(), *c.raw) << c.text;
        }
    }
}

TEST(Currency, printsForStorageAndInBrazilianForm)
{
    struct Case {
        const char* value;
        int decimals;
        bool thousands;
        const char* brazilian;
    };
    const std::vector<Case> cases = {
        {"1234.56", 2, true, "1.234,56"},        {"1234.56", 2, false, "1234,56"},
        {"-1234567.891", 2, true, "-1.234.567,89"}, {"0.005", 2, true, "0,01"},
        {"-0.005", 2, true, "-0,01"},            {"-0.004", 2, true, "0,00"},
        {"1234.5", 4, true, "1.234,5000"},       {"999.5", 0, true, "1.000"},
        {"100", 2, true, "100,00"},              {"0", 2, true, "0,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(money(c.value).toBrazilian(c.decimals, c.thousands), QString::fromUtf8(c.brazilian)) << c.value;

    EXPECT_EQ(money("1234.56").toString(), "1234.5600");
    EXPECT_EQ(money("-0.5").toString(), "-0.5000");
    EXPECT_EQ(Currency::parse(money("-1234.0001").toString()), money("-1234.0001"));
}

TEST(Currency, roundsByTheRequestedMode)
{
    struct Case {
        const char* value;
        Rounding mode;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"2.345", Rounding::HalfAwayFromZero, "2.35"}, {"2.345", Rounding::HalfEven, "2.34"},
        {"2.355", Rounding::HalfEven, "2.36"},         {"2.345", Rounding::Down, "2.34"},
        {"2.341", Rounding::Up, "2.35"},               {"-2.345", Rounding::HalfAwayFromZero, "-2.35"},
        {"-2.345", Rounding::HalfEven, "-2.34"},       {"-2.349", Rounding::Down, "-2.34"},
        {"-2.341", Rounding::Up, "-2.35"},             {"-0.005", Rounding::HalfAwayFromZero, "-0.01"},
        {"-0.0049", Rounding::HalfAwayFromZero, "0"},  {"2.34", Rounding::Up, "2.34"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(money(c.value).roundedTo(2, c.mode), money(c.expected)) << c.value;
    EXPECT_EQ(money("333.3333").roundedToCents(), money("333.33"));
    EXPECT_EQ(money("1234.5").roundedTo(0), money("1235"));
}

TEST(Currency, multipliesAndDividesWithFourDecimalsRoundingHalfAwayFromZero)
{
    const Currency salary = money("1000.00");
    const Currency proportional = salary * 10 / 30;
    EXPECT_EQ(proportional, money("333.3333"));
    EXPECT_EQ(proportional.roundedToCents(), money("333.33"));

    EXPECT_EQ(money("1.2345") * money("1.5"), money("1.8518"));   // 1.85175
    EXPECT_EQ(money("-1.2345") * money("1.5"), money("-1.8518"));
    EXPECT_EQ(money("10") / money("3"), money("3.3333"));
    EXPECT_EQ(money("2") / money("3"), money("0.6667"));
    EXPECT_EQ(money("-2") / 3, money("-0.6667"));
    EXPECT_EQ(money("0.0001") / 2, money("0.0001"));               // half of the last unit rounds up
    EXPECT_EQ(money("-0.0001") / 2, money("-0.0001"));
    // 128-bit intermediates: the product of two large values does not wrap before dividing
    EXPECT_EQ(money("900000000000") * money("10"), money("9000000000000"));
    EXPECT_EQ(money("92233720368.5477") / money("1"), money("92233720368.5477"));
}

TEST(Currency, refusesResultsItCannotHold)
{
    EXPECT_THROW(money("100000000000000") * money("1000"), std::overflow_error);
    EXPECT_THROW(money("1") / money("0"), std::domain_error);
    EXPECT_THROW(money("1") / int64_t(0), std::domain_error);
    // the calculation's log shows the reason as it stands: in the clerk's words
    try {
        (void)Currency::fromDouble(1e300);
        ADD_FAILURE() << "held";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "Valor fora do limite: o resultado passa de 922.337.203.685.477,5807, o maior valor que o "
                               "sistema guarda.");
    }
}

TEST(Currency, convertsScaledDatabaseIntegers)
{
    EXPECT_EQ(Currency::fromScaled(123456, 2), money("1234.56"));
    EXPECT_EQ(Currency::fromScaled(1234565, 6), money("1.2346"));
    EXPECT_EQ(Currency::fromScaled(-1234565, 6), money("-1.2346"));
    EXPECT_EQ(money("1234567890.1234").toScaled(2), 123456789012);
    EXPECT_EQ(money("0.125").toScaled(2), 13);
    EXPECT_EQ(money("-0.125").toScaled(2), -13);
    EXPECT_EQ(money("1.5").toScaled(6), 1500000);
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), money("0.3"));
}

// Money in the calculation is rounded once, half to even, on its exact decimal value.
#include <gtest/gtest.h>

#include "calculo/UnitArredondamento.h"

#include <cmath>
#include <stdexcept>

using vcl::Currency;

namespace {

Currency C(const char* texto) { return *Currency::parse(QString::fromLatin1(texto)); }

struct CasoRound {
    const char* valor;
    int casas;
    const char* esperado;
};

TEST(RoundTo, roundsExactHalvesToTheEvenDigit)
{
    const CasoRound casos[] = {
        {"2.675", 2, "2.68"},     // exactly a half; the double nearest 2.675 is 2.67499999... and rounds down
        {"1.015", 2, "1.02"},     // in double precision 1.015 / 0.01 is 101.49999..., which gives 1.01
        {"1.245", 2, "1.24"},     // and 1.245 / 0.01 is 124.50000...1, which gives 1.25
        {"2.665", 2, "2.66"},
        {"2.6651", 2, "2.67"},    // above the half
        {"2.6749", 2, "2.67"},
        {"-2.675", 2, "-2.68"},
        {"-2.665", 2, "-2.66"},
        {"-0.005", 2, "0.00"},
        {"0.015", 2, "0.02"},
        {"1.2345", 4, "1.2345"},  // four decimals: nothing to round
        {"0.50", 0, "0"},
        {"1.50", 0, "2"},
        {"2.50", 0, "2"},
        {"1.2345", 3, "1.234"},
        {"1.2355", 3, "1.236"},
    };
    for (const CasoRound& c : casos)
        EXPECT_EQ(RoundTo(C(c.valor), c.casas), C(c.esperado)) << c.valor << " to " << c.casas;
    // the same rule in double precision (divide by 0.01, round half to even, multiply back) misses
    // both ways
    EXPECT_EQ(std::nearbyint(1.015 / 0.01), 101.0);
    EXPECT_EQ(std::nearbyint(1.245 / 0.01), 125.0);
    // and the double nearest 2.675 prints as 2.67
    EXPECT_EQ(QString::number(2.675, 'f', 2), "2.67");
}

struct CasoProduto {
    const char* nome;
    TValorExato valor;
    int casas;
    const char* esperado;
};

TEST(TValorExato, keepsTheProductExactAndRoundsItOnce)
{
    const CasoProduto casos[] = {
        {"1 000,00 x 10 / 30", TValorExato(C("1000")) * 10 / 30, 2, "333.33"},
        {"1 234,56 x 7 / 30", TValorExato(C("1234.56")) * 7 / 30, 2, "288.06"},
        {"half of 0,05 goes to the even cent", TValorExato(C("0.05")) * C("0.5"), 2, "0.02"},
        {"half of 0,07 goes to the even cent", TValorExato(C("0.07")) * C("0.5"), 2, "0.04"},
        // Currency's own product would round at the fourth decimal first: 1.2345 x 0.5 = 0.61725
        {"a product with five decimals", TValorExato(C("1.2345")) * C("0.5"), 4, "0.6172"},
        {"two roundings would give 0.62 here", TValorExato(C("1.2345")) * C("0.5"), 2, "0.62"},
        {"salary / hours / days x reference", TValorExato(C("2500")) * C("7.3333") / C("7.3333") / 30 * 10, 2,
         "833.33"},
        {"negative amounts", TValorExato(C("-10")) / 8, 2, "-1.25"},
        {"negative half", TValorExato(C("-0.125")) * 1, 2, "-0.12"},
        {"a sum stays exact", TValorExato(C("0.001")) / 3 + TValorExato(C("0.002")) / 3, 4, "0.0010"},
    };
    for (const CasoProduto& c : casos)
        EXPECT_EQ(c.valor.Arredonda(c.casas), C(c.esperado)) << c.nome;
}

TEST(TValorExato, refusesWhatItCannotHold)
{
    EXPECT_THROW(TValorExato(C("10")) / 0, std::domain_error);
    const TValorExato grande = TValorExato(C("900000000000")) * C("900000000000");
    EXPECT_THROW(grande * C("900000000000") * C("900000000000"), std::overflow_error);
    EXPECT_THROW(grande.Arredonda(2), std::overflow_error);
}

TEST(Ceil, countsInTenThousandths)
{
    const std::pair<const char*, int64_t> casos[] = {
        {"12.34", 13}, {"12.0000", 12}, {"12.0001", 13}, {"0", 0}, {"-0.5", 0}, {"-1.0001", -1}};
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(Ceil(C(valor)), esperado) << valor;
    // up to the next ten: Ceil(L / 10) x 10 on the exact quotient
    EXPECT_EQ(Ceil(TValorExato(C("10.0001")) / 10), 2);
    EXPECT_EQ(Ceil(TValorExato(C("20.00")) / 10), 2);
    EXPECT_EQ(Ceil(TValorExato(C("1234.56")) / 10) * 10, 1240);
}

}  // namespace

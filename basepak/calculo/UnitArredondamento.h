#pragma once
// Rounding of money in the calculation. An amount is rounded once, where a rule rounds, to the
// nearest with exact halves to the even digit (2.675 -> 2.68, 2.665 -> 2.66), on the exact decimal
// value: never through a double, where 2.675 is 2.67499999... and rounds down.
//
// vcl::Currency's own * and / round half away from zero at the fourth decimal; a formula whose
// product becomes money (salary x days / 30) is therefore worked out in TValorExato, which keeps
// the exact fraction in wider integers, and rounded once at the end.

#include "core/Currency.h"

#include <cstdint>

// The amount rounded to Casas decimals (2 for money, 4 for hour references), half to even.
vcl::Currency RoundTo(vcl::Currency Valor, int Casas);

// An exact rational amount (numerator / denominator in 128-bit integers). Overflow raises
// std::overflow_error instead of losing digits; a division by zero std::domain_error.
class TValorExato {
public:
    TValorExato(vcl::Currency Valor);  // NOLINT: an amount is its exact value
    TValorExato(int64_t Inteiro);      // NOLINT
    TValorExato(int Inteiro) : TValorExato(int64_t(Inteiro)) {}  // NOLINT

    TValorExato operator*(const TValorExato& o) const;
    TValorExato operator/(const TValorExato& o) const;
    TValorExato operator+(const TValorExato& o) const;
    TValorExato operator-(const TValorExato& o) const;
    TValorExato operator-() const;
    int Compara(const TValorExato& o) const;  // -1, 0, 1
    bool operator==(const TValorExato& o) const { return Compara(o) == 0; }

    // The one rounding: to Casas decimals (0 to 4), half to even.
    vcl::Currency Arredonda(int Casas) const;

    __int128 Numerador() const { return m_num; }
    __int128 Denominador() const { return m_den; }

private:
    TValorExato(__int128 num, __int128 den);
    __int128 m_num;
    __int128 m_den;  // always positive, the fraction reduced
};

// The smallest whole number not below the amount, worked out on its ten-thousandths (or on the
// exact fraction), so that 12.3400 gives 13 and 12.0000 gives 12.
int64_t Ceil(vcl::Currency Valor);
int64_t Ceil(const TValorExato& Valor);

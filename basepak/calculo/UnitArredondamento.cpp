/*
 * Does exact arithmetic on reduced fractions and rounds only when an amount is turned back into
 * money. Values enter TValorExato as whole numbers or as Currency ten-thousandths, pass through
 * the operators, and leave through Arredonda or Ceil. Results of the operators go through the
 * private constructor, which keeps the denominator positive and the fraction reduced; the
 * comparison and rounding code relies on that. Products and sums are checked, so a result too
 * large for 128 bits throws.
 */
#include "calculo/UnitArredondamento.h"

#include <stdexcept>

namespace {

__int128 abs128(__int128 v) { return v < 0 ? -v : v; }

// Euclid's algorithm on absolute values. With a zero numerator it returns the denominator, so zero
// is stored as 0/1.
__int128 gcd128(__int128 a, __int128 b)
{
    a = abs128(a);
    b = abs128(b);
    while (b != 0) {
        const __int128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Signed overflow is undefined in C++, so the builtin detects it before the result is used.
__int128 mul(__int128 a, __int128 b)
{
    __int128 r;
    if (__builtin_mul_overflow(a, b, &r))
        throw std::overflow_error("TValorExato: valor fora do alcance");
    return r;
}

__int128 add(__int128 a, __int128 b)
{
    __int128 r;
    if (__builtin_add_overflow(a, b, &r))
        throw std::overflow_error("TValorExato: valor fora do alcance");
    return r;
}

// num / den rounded to a whole number, exact halves to the even one (den > 0).
__int128 divHalfEven(__int128 num, __int128 den)
{
    __int128 q = num / den;  // toward zero
    const __int128 r = num % den;
    if (r == 0)
        return q;
    const __int128 twice = mul(abs128(r), 2);
    // The sign comes from num because q may be 0: -3/4 has q = 0 and must become -1. An exact half
    // moves only an odd q: -7/2 goes from -3 to -4, -5/2 stays at -2.
    const int sign = num < 0 ? -1 : 1;
    if (twice > den || (twice == den && q % 2 != 0))
        q += sign;
    return q;
}

// num / den rounded up (toward +infinity), den > 0.
__int128 divCeil(__int128 num, __int128 den)
{
    // Division truncates toward zero, which is already upward for negatives: -5/2 gives -2, while
    // 5/2 gives 2 and needs the step to 3.
    __int128 q = num / den;
    if (num % den != 0 && num > 0)
        ++q;
    return q;
}

constexpr __int128 kPow10[] = {1, 10, 100, 1000, 10000};

}  // namespace

vcl::Currency RoundTo(vcl::Currency Valor, int Casas)
{
    return Valor.roundedTo(Casas, vcl::Currency::Rounding::HalfEven);
}

TValorExato::TValorExato(vcl::Currency Valor) : TValorExato(__int128(Valor.raw()), __int128(vcl::Currency::Scale)) {}

TValorExato::TValorExato(int64_t Inteiro) : m_num(Inteiro), m_den(1) {}

// Moves a negative sign to the numerator, which division by a negative value depends on, then
// reduces.
TValorExato::TValorExato(__int128 num, __int128 den)
{
    if (den == 0)
        throw std::domain_error("TValorExato: divisão por zero");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const __int128 g = gcd128(num, den);
    m_num = g > 1 ? num / g : num;
    m_den = g > 1 ? den / g : den;
}

TValorExato TValorExato::operator*(const TValorExato& o) const
{
    // cross-reduce first so that the products stay small
    const __int128 g1 = gcd128(m_num, o.m_den), g2 = gcd128(o.m_num, m_den);
    // For 2/3 x 3/4, g1 = 2 and g2 = 3 leave 1/1 x 1/2.
    const __int128 a = g1 > 1 ? m_num / g1 : m_num, d = g1 > 1 ? o.m_den / g1 : o.m_den;
    const __int128 c = g2 > 1 ? o.m_num / g2 : o.m_num, b = g2 > 1 ? m_den / g2 : m_den;
    return TValorExato(mul(a, c), mul(b, d));
}

TValorExato TValorExato::operator/(const TValorExato& o) const
{
    if (o.m_num == 0)
        throw std::domain_error("TValorExato: divisão por zero");
    return *this * TValorExato(o.m_den, o.m_num);
}

TValorExato TValorExato::operator+(const TValorExato& o) const
{
    // Uses the least common denominator: 1/4 + 1/6 has g = 2 and becomes (3 + 2)/12.
    const __int128 g = gcd128(m_den, o.m_den);
    const __int128 f1 = o.m_den / g, f2 = m_den / g;
    return TValorExato(add(mul(m_num, f1), mul(o.m_num, f2)), mul(m_den, f1));
}

TValorExato TValorExato::operator-(const TValorExato& o) const
{
    return *this + (-o);
}

TValorExato TValorExato::operator-() const
{
    return TValorExato(-m_num, m_den);
}

int TValorExato::Compara(const TValorExato& o) const
{
    // The sign of the exact difference decides, so a comparison can also throw on overflow.
    const TValorExato d = *this - o;
    return d.m_num < 0 ? -1 : (d.m_num > 0 ? 1 : 0);
}

vcl::Currency TValorExato::Arredonda(int Casas) const
{
    if (Casas < 0 || Casas > 4)
        throw std::out_of_range("TValorExato: casas decimais fora de 0 a 4");
    // 2.665 is 533/200; with Casas 2, 53300/200 is 266 and a half, stays at the even 266, and
    // scales to raw 26600.
    const __int128 unidades = divHalfEven(mul(m_num, kPow10[Casas]), m_den);
    const __int128 raw = mul(unidades, kPow10[4 - Casas]);
    if (raw > INT64_MAX || raw < INT64_MIN)
        throw std::overflow_error("TValorExato: valor fora do alcance");
    return vcl::Currency::fromRaw(int64_t(raw));
}

int64_t Ceil(vcl::Currency Valor)
{
    return int64_t(divCeil(Valor.raw(), vcl::Currency::Scale));
}

int64_t Ceil(const TValorExato& Valor)
{
    return int64_t(divCeil(Valor.Numerador(), Valor.Denominador()));
}

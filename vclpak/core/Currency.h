#pragma once
// Fixed-point money with four decimals in a 64-bit integer, as the payroll has always counted it.
// Floating point never stores money: values come in as text, integers or scaled integers and are
// rounded to cents only where a rule says so (roundedToCents).

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace vcl {

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t units) { Currency c; c.m_raw = units; return c; }
    static constexpr Currency fromInt(int64_t whole) { return fromRaw(whole * Scale); }
    // A decimal number scaled by 10^decimals (NUMERIC(18,2) 123456 with 2 -> 1234.56).
    static Currency fromScaled(int64_t value, int decimals);
    // "1234.56", "-0.5", "1.234,56" (pt_BR) or "1234,56"; nullopt when it is not a number
    // or has more than four decimals.
    static std::optional<Currency> parse(const QString& text);
    // For values that arrive as double from outside (never for stored money): nearest 1/10000.
    static Currency fromDouble(double value);

    constexpr int64_t raw() const { return m_raw; }
    int64_t toScaled(int decimals) const;      // rounds half away from zero to the given decimals
    double toDouble() const { return double(m_raw) / Scale; }

    enum class Rounding { HalfAwayFromZero, HalfEven, Down, Up };
    Currency roundedTo(int decimals, Rounding mode = Rounding::HalfAwayFromZero) const;
    Currency roundedToCents() const { return roundedTo(2); }

    // "1234.5600" style with '.' and all four decimals; stable for storage and tests.
    QString toString() const;
    // pt_BR: "1.234,56" with the given decimals (rounded half away from zero).
    QString toBrazilian(int decimals = 2, bool thousands = true) const;

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency& operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency& operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    // Products and quotients keep four decimals, rounding half away from zero at the last one.
    Currency operator*(Currency o) const;
    Currency operator*(int64_t n) const { return fromRaw(m_raw * n); }
    Currency operator/(Currency o) const;
    Currency operator/(int64_t n) const;
    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return m_raw == 0; }

private:
    int64_t m_raw = 0;
};

}  // namespace vcl

Q_DECLARE_METATYPE(vcl::Currency)

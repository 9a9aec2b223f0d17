#include "core/Currency.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vcl {

namespace {

constexpr int64_t kPow10[] = {1,          10,          100,          1000,          10000,
                              100000,     1000000,     10000000,     100000000,     1000000000,
                              10000000000, 100000000000, 1000000000000, 10000000000000,
                              100000000000000, 1000000000000000, 10000000000000000,
                              100000000000000000, 1000000000000000000};

int64_t pow10(int n)
{
    if (n < 0 || n > 18)
        throw std::out_of_range("Currency: decimal places out of range");
    return kPow10[n];
}

// What a clerk reads when an amount (a launch typed absurdly large, a product of two) passes what
// the money type holds.
const char* const kForaDoLimite =
    "Valor fora do limite: o resultado passa de 922.337.203.685.477,5807, o maior valor que o sistema guarda.";

int64_t checked(__int128 v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        throw std::overflow_error(kForaDoLimite);
    return int64_t(v);
}

// Integer division with the quotient rounded by the given mode (divisor may be negative).
__int128 divRound(__int128 num, __int128 den, Currency::Rounding mode)
{
    if (den == 0)
        throw std::domain_error("Currency: division by zero");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;  // truncates toward zero
    __int128 r = num % den;
    if (r == 0)
        return q;
    const int sign = num < 0 ? -1 : 1;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    switch (mode) {
    case Currency::Rounding::Down:
        return q;
    case Currency::Rounding::Up:
        return q + sign;
    case Currency::Rounding::HalfAwayFromZero:
        return twice >= den ? q + sign : q;
    case Currency::Rounding::HalfEven:
        if (twice > den || (twice == den && (q % 2) != 0))
            return q + sign;
        return q;
    }
    return q;
}

}  // namespace

Currency Currency::fromScaled(int64_t value, int decimals)
{
    if (decimals <= 4)
        return fromRaw(checked(__int128(value) * pow10(4 - decimals)));
    return fromRaw(int64_t(divRound(value, pow10(decimals - 4), Rounding::HalfAwayFromZero)));
}

std::optional<Currency> Currency::parse(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    int pos = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        pos = 1;
    }
    const QString body = text.mid(pos);
    if (body.isEmpty())
        return std::nullopt;

    // The decimal separator: a comma when there is one (pt_BR), else a single dot; a dot that
    // repeats, or precedes a comma, groups thousands.
    const int lastComma = body.lastIndexOf(u',');
    const int dots = body.count(u'.');
    QChar decimalSep;
    QChar groupSep;
    if (lastComma >= 0) {
        if (body.count(u',') > 1)
            return std::nullopt;
        const int lastDot = body.lastIndexOf(u'.');
        if (lastDot > lastComma)  // "1,234.56"
        {
            decimalSep = u'.';
            groupSep = u',';
        } else {
            decimalSep = u',';
            groupSep = u'.';
        }
    } else if (dots > 1) {
        groupSep = u'.';
    } else {
        decimalSep = u'.';
    }

    QString intPart = body;
    QString fracPart;
    if (!decimalSep.isNull()) {
        const int sep = body.lastIndexOf(decimalSep);
        if (sep >= 0) {
            intPart = body.left(sep);
            fracPart = body.mid(sep + 1);
            if (fracPart.isEmpty() && intPart.isEmpty())
                return std::nullopt;
        }
    }
    if (!groupSep.isNull() && intPart.contains(groupSep)) {
        // groups of three digits after the first, which has one to three
        const QStringList groups = intPart.split(groupSep);
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return std::nullopt;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3)
                return std::nullopt;
        intPart = groups.join(QString());
    }
    if (fracPart.size() > 4)
        return std::nullopt;
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    __int128 whole = 0;
    for (QChar c : intPart) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        whole = whole * 10 + (c.unicode() - u'0');
        if (whole > std::numeric_limits<int64_t>::max() / Scale)
            return std::nullopt;
    }
    int64_t frac = 0;
    for (int i = 0; i < 4; ++i) {
        frac *= 10;
        if (i < fracPart.size()) {
            const QChar c = fracPart[i];
            if (c < u'0' || c > u'9')
                return std::nullopt;
            frac += c.unicode() - u'0';
        }
    }
    const int64_t raw = int64_t(whole) * Scale + frac;
    return fromRaw(negative ? -raw : raw);
}

Currency Currency::fromDouble(double value)
{
    const double scaled = std::round(value * double(Scale));
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        throw std::overflow_error(kForaDoLimite);
    return fromRaw(int64_t(scaled));
}

int64_t Currency::toScaled(int decimals) const
{
    if (decimals >= 4)
        return checked(__int128(m_raw) * pow10(decimals - 4));
    return int64_t(divRound(m_raw, pow10(4 - decimals), Rounding::HalfAwayFromZero));
}

Currency Currency::roundedTo(int decimals, Rounding mode) const
{
    if (decimals >= 4)
        return *this;
    const int64_t unit = pow10(4 - std::max(decimals, 0));
    return fromRaw(checked(divRound(m_raw, unit, mode) * unit));
}

QString Currency::toString() const
{
    const uint64_t mag = m_raw < 0 ? uint64_t(0) - uint64_t(m_raw) : uint64_t(m_raw);
    return QStringLiteral("%1%2.%3")
        .arg(m_raw < 0 ? QStringLiteral("-") : QString())
        .arg(mag / Scale)
        .arg(mag % Scale, 4, 10, QLatin1Char('0'));
}

QString Currency::toBrazilian(int decimals, bool thousands) const
{
    decimals = std::clamp(decimals, 0, 4);
    const int64_t scaled = toScaled(decimals);
    const uint64_t mag = scaled < 0 ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    const uint64_t unit = uint64_t(pow10(decimals));
    QString whole = QString::number(mag / unit);
    if (thousands)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u'.');
    QString out = (scaled < 0 ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0)
        out += u',' + QStringLiteral("%1").arg(mag % unit, decimals, 10, QLatin1Char('0'));
    return out;
}

Currency Currency::operator*(Currency o) const
{
    return fromRaw(checked(divRound(__int128(m_raw) * o.m_raw, Scale, Rounding::HalfAwayFromZero)));
}

Currency Currency::operator/(Currency o) const
{
    return fromRaw(checked(divRound(__int128(m_raw) * Scale, o.m_raw, Rounding::HalfAwayFromZero)));
}

Currency Currency::operator/(int64_t n) const
{
    return fromRaw(checked(divRound(m_raw, n, Rounding::HalfAwayFromZero)));
}

}  // namespace vcl

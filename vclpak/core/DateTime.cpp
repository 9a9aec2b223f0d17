/*
 * Turns dates, QDateTime values and separate clock parts into one instant and back, checking the
 * time of day in the single constructor that builds plain instants. The kind decides before the
 * date or time is looked at: unset and open-ended values pass through shifts and day limits
 * unchanged. Between two plain instants the day is compared first, then the milliseconds.
 */
#include "core/DateTime.h"

#include <stdexcept>

namespace vcl {

DateTime::DateTime(QDate date, int msecsOfDay)
{
    // Checked before the date, so a bad time throws even when the date is invalid.
    if (msecsOfDay < 0 || msecsOfDay >= MsecsPerDay)
        throw std::out_of_range("DateTime: time of day out of range");
    if (date.isValid()) {
        m_kind = Kind::Value;
        m_date = date;
        m_msecs = msecsOfDay;
    }
}

// Only the sum is checked, not each part: 10:75 becomes 40500000 ms, which is 11:15, while 24:00
// gives 86400000 and throws.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int msec)
    : DateTime(QDate(year, month, day), ((hour * 60 + minute) * 60 + second) * 1000 + msec)
{
}

DateTime DateTime::openEnd()
{
    DateTime d;
    d.m_kind = Kind::OpenEnd;
    return d;
}

DateTime DateTime::fromDate(const Date& date)
{
    if (date.isOpenEnd())
        return openEnd();
    // An unset date yields an invalid QDate here, which the constructor leaves unset.
    return DateTime(date.toQDate());
}

DateTime DateTime::fromQDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return DateTime();
    return DateTime(value.date(), value.time().msecsSinceStartOfDay());
}

Date DateTime::toDate() const
{
    if (m_kind == Kind::OpenEnd)
        return Date::openEnd();
    return Date(date());
}

QDateTime DateTime::toQDateTime() const
{
    if (m_kind != Kind::Value)
        return QDateTime();
    return QDateTime(m_date, QTime::fromMSecsSinceStartOfDay(m_msecs));
}

DateTime DateTime::startOfDay() const
{
    return m_kind == Kind::Value ? DateTime(m_date, 0) : *this;
}

DateTime DateTime::endOfDay() const
{
    return m_kind == Kind::Value ? DateTime(m_date, MsecsPerDay - 1) : *this;
}

DateTime DateTime::addDays(qint64 days) const
{
    return m_kind == Kind::Value ? DateTime(m_date.addDays(days), m_msecs) : *this;
}

QString DateTime::toString() const
{
    switch (m_kind) {
    case Kind::NotSet:
        return QStringLiteral("não definida");
    case Kind::OpenEnd:
        return QStringLiteral("aberta");
    case Kind::Value:
        break;
    }
    return toQDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss.zzz"));
}

std::strong_ordering DateTime::operator<=>(const DateTime& o) const
{
    if (m_kind != o.m_kind)
        return m_kind <=> o.m_kind;
    if (m_kind != Kind::Value)
        return std::strong_ordering::equal;
    if (const auto c = m_date.toJulianDay() <=> o.m_date.toJulianDay(); c != 0)
        return c;
    return m_msecs <=> o.m_msecs;
}

}  // namespace vcl

/*
 * Fills in a date's kind and day together and compares the kind first, so the stored day counts
 * only between two plain dates and two open ends are equal.
 */
#include "core/Date.h"

namespace vcl {

Date::Date(QDate date)
{
    if (date.isValid()) {
        m_kind = Kind::Value;
        m_date = date;
    }
}

Date Date::openEnd()
{
    Date d;
    d.m_kind = Kind::OpenEnd;
    return d;
}

QString Date::toSqlText() const
{
    return isDate() ? m_date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

std::strong_ordering Date::operator<=>(const Date& o) const
{
    if (m_kind != o.m_kind)
        return m_kind <=> o.m_kind;
    if (m_kind != Kind::Value)
        return std::strong_ordering::equal;
    return m_date.toJulianDay() <=> o.m_date.toJulianDay();
}

}  // namespace vcl

#pragma once
// An instant: a calendar date with a time of day to the millisecond, for the periods of the
// calculation, whose ends are instants (a month ends at 23:59:59.999 of its last day). Like
// vcl::Date it says "not set" and "open end" by name; not set sorts before every instant, open end
// after every instant.

#include "core/Date.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <compare>

namespace vcl {

class DateTime {
public:
    static constexpr int MsecsPerDay = 86400000;

    DateTime() = default;  // not set
    // The start of the day plus msecsOfDay (0 .. MsecsPerDay - 1); an invalid date gives not set.
    explicit DateTime(QDate date, int msecsOfDay = 0);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);

    static DateTime notSet() { return DateTime(); }
    static DateTime openEnd();
    // Not set and open end carry over; a plain date starts at 00:00.
    static DateTime fromDate(const Date& date);
    static DateTime fromQDateTime(const QDateTime& value);

    bool isSet() const { return m_kind != Kind::NotSet; }
    bool isOpenEnd() const { return m_kind == Kind::OpenEnd; }
    bool isDateTime() const { return m_kind == Kind::Value; }

    // The calendar day and the time of day; invalid / 0 when not a plain instant.
    QDate date() const { return m_kind == Kind::Value ? m_date : QDate(); }
    int msecsOfDay() const { return m_kind == Kind::Value ? m_msecs : 0; }
    Date toDate() const;
    QDateTime toQDateTime() const;  // local time; invalid when not a plain instant

    // 00:00:00.000 and 23:59:59.999 of the same day; not set and open end stay as they are.
    DateTime startOfDay() const;
    DateTime endOfDay() const;
    // Whole days later (earlier when negative), keeping the time of day.
    DateTime addDays(qint64 days) const;

    // "dd/MM/yyyy hh:mm:ss.zzz", or "não definida" / "aberta": for messages and test output.
    QString toString() const;

    std::strong_ordering operator<=>(const DateTime& o) const;
    bool operator==(const DateTime& o) const { return (*this <=> o) == 0; }

private:
    enum class Kind { NotSet, Value, OpenEnd };  // declaration order is the sort order
    Kind m_kind = Kind::NotSet;
    QDate m_date;
    int m_msecs = 0;
};

}  // namespace vcl

Q_DECLARE_METATYPE(vcl::DateTime)

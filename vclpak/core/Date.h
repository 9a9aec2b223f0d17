#pragma once
// A calendar date that says "not set" and "open end" (a period that has not ended) by name
// instead of by magic day numbers. Not set sorts before every date, open end after every date.

#include <QDate>
#include <QMetaType>
#include <QString>

#include <compare>

namespace vcl {

class Date {
public:
    Date() = default;  // not set
    explicit Date(QDate date);
    Date(int year, int month, int day) : Date(QDate(year, month, day)) {}

    static Date notSet() { return Date(); }
    static Date openEnd();
    // An invalid QDate gives "not set".
    static Date fromQDate(QDate date) { return Date(date); }

    bool isSet() const { return m_kind != Kind::NotSet; }
    bool isOpenEnd() const { return m_kind == Kind::OpenEnd; }
    bool isDate() const { return m_kind == Kind::Value; }
    // The plain date; invalid for "not set" and "open end".
    QDate toQDate() const { return m_kind == Kind::Value ? m_date : QDate(); }

    // "dd.mm.yyyy" for SQL text; empty when not a plain date.
    QString toSqlText() const;

    std::strong_ordering operator<=>(const Date& o) const;
    bool operator==(const Date& o) const { return (*this <=> o) == 0; }

private:
    enum class Kind { NotSet, Value, OpenEnd };  // declaration order is the sort order
    Kind m_kind = Kind::NotSet;
    QDate m_date;
};

}  // namespace vcl

Q_DECLARE_METATYPE(vcl::Date)

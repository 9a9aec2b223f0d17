#pragma once
// Dates as the user types them: "dd/mm/yyyy".

#include <QDate>
#include <QString>

namespace vcl {

// The date of a "dd/mm/yyyy" text (day and month of one or two digits, a four-digit year, blanks
// around the parts allowed); an invalid QDate when it is not a date of the calendar.
QDate parseDateText(const QString& text);
QString formatDateText(const QDate& date);  // "dd/MM/yyyy"; empty for an invalid date
// Why a typed text is no date of the calendar, in the clerk's words ("\"29/02/2011\" não é uma
// data: fevereiro de 2011 tem 28 dias.", "Data incompleta: ..."); empty for a date or no text.
QString dateTextRefusal(const QString& text);

}  // namespace vcl

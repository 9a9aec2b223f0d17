#pragma once
// The display formats that the report templates use, with Brazilian separators: Delphi's
// FormatFloat ("###,###,##0.00", "##0.00 %"), Format ("%2.2n"), FormatDateTime ("dd/mm/yyyy",
// "dd de mmmm de yyyy"), edit masks applied to stored digits ("99\-99999;0;_") and amounts in words.

#include "core/EditMask.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vcl {

class Currency;

// FormatFloat: '0' and '#' digit places, '.' the decimal point (printed ','), ',' thousands
// (printed '.'), quoted literals, up to three sections "positive;negative;zero".
QString formatFloat(const QString& format, double value);
QString formatFloat(const QString& format, const Currency& value);

// Format with one value for every specifier: %d %u %s %f %n %m %e %g %x, width and precision,
// "%%" for a percent sign. Numbers use the decimal comma; %n and %m group thousands.
QString formatDelphi(const QString& format, const QVariant& value);

// FormatDateTime with Portuguese month and day names. A word holding letters that are no
// date specifiers ("de", "às") is printed as it stands.
QString formatDateTime(const QString& format, const QDateTime& value);

// A value as a memo prints it without a format: dates dd/mm/yyyy, numbers with a decimal comma.
QString displayText(const QVariant& value);

// A value through a memo's display format: '%' formats go to formatDelphi, formats of date
// letters to formatDateTime for dates, anything else to formatFloat for numbers (a number
// given as text is read first). Values that do not fit the format print as displayText.
QString formatValue(const QVariant& value, const QString& format);

// A stored value printed through a Delphi edit mask ("3550308" through "99\-99999;0;_" gives
// "35-50308"); see EditMask::printText.
inline QString applyEditMask(const QString& text, const QString& delphiMask)
{
    return EditMask(delphiMask).printText(text);
}

// The amount in words, in reais and centavos: 1234.56 gives
// "mil, duzentos e trinta e quatro reais e cinquenta e seis centavos".
QString amountInWords(const Currency& amount);
// The whole number in words: 45 gives "quarenta e cinco".
QString numberInWords(qint64 number);

// Reads a number from a value (Currency, numbers, "1.234,56" or "1234.56"); false when it is none.
bool reportNumber(const QVariant& value, double* number, Currency* currency = nullptr, bool* isCurrency = nullptr);

}  // namespace vcl

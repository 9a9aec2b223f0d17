#include "controls/DateText.h"

#include <QRegularExpression>

namespace vcl {

QDate parseDateText(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{1,2})\\s*/\\s*(\\d{4})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return QDate();
    const int year = m.captured(3).toInt();
    if (year < 1)
        return QDate();
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

QString formatDateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace vcl

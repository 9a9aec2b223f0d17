/*
 * Reads typed day/month/year text into a QDate, writes one back in the same form, and words why a
 * text is no date. The wording asks the parser first, so it speaks just for texts the parser
 * rejects, then tests shape, month and day in that order, each message relying on the tests before
 * it.
 */
#include "controls/DateText.h"

#include <QRegularExpression>
#include <QStringList>

#include "controls/MonthEdit.h"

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

QString dateTextRefusal(const QString& typed)
{
    const QString texto = typed.trimmed();
    if (texto.isEmpty() || parseDateText(texto).isValid())
        return {};
    const QStringList partes = texto.split(u'/');
    bool dia = false, mes = false, ano = false;
    // A missing part comes back as an empty string, which toInt() refuses: "12/3" leaves ano false
    // and counts as incomplete.
    const int d = partes.value(0).toInt(&dia), m = partes.value(1).toInt(&mes), a = partes.value(2).toInt(&ano);
    if (partes.size() != 3 || !dia || !mes || !ano || partes.value(2).size() != 4)
        return QString::fromUtf8("Data incompleta: \"%1\". Digite a data como 06/03/2010.").arg(texto);
    if (m < 1 || m > 12)
        return QString::fromUtf8("\"%1\" não é uma data: não há mês %2.").arg(texto, partes.value(1));
    // For 31/06/2010 this is 1 June 2010, whose 30 days the last message quotes.
    const QDate primeiro(a, m, 1);
    if (d < 1)
        return QString::fromUtf8("\"%1\" não é uma data: não há dia %2.").arg(texto, partes.value(0));
    return QString::fromUtf8("\"%1\" não é uma data: %2 tem %3 dias.")
        .arg(texto, MonthEdit::format(primeiro).replace(u'/', QStringLiteral(" de ")))
        .arg(primeiro.daysInMonth());
}

}  // namespace vcl

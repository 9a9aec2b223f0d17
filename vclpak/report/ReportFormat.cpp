#include "report/ReportFormat.h"

#include "core/Currency.h"
#include "core/Date.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {
// Compiled once: a report formats every amount of every page through them.
const QRegularExpression& naoZero()
{
    static const QRegularExpression re(QStringLiteral("[1-9]"));
    return re;
}
const QRegularExpression& formatoDelphi()
{
    static const QRegularExpression re(QStringLiteral("%[-0-9.:]*[dusfnmegx]"), QRegularExpression::CaseInsensitiveOption);
    return re;
}
}  // namespace

namespace vcl {

namespace {

const char* const kMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                               "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char* const kMonthsShort[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char* const kDays[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                             "quinta-feira", "sexta-feira", "sábado"};
const char* const kDaysShort[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

// Splits a format on ';' outside quotes.
QStringList sections(const QString& format)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

QString groupThousands(const QString& digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return out;
}

// "123.456" (absolute value, point, already rounded) through one FormatFloat section.
QString applyFloatSection(const QString& section, const QString& number)
{
    struct Piece { bool literal; QString text; };
    QString prefix, suffix;
    int intZeros = 0, fracZeros = 0, fracPlaces = 0;
    bool seenPlace = false, seenPoint = false, thousands = false;
    int firstZeroInt = -1, intPlaces = 0;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            else (seenPlace ? suffix : prefix) += c;
            continue;
        }
        if (c == '\'' || c == '"') { quote = c; continue; }
        if (c == '0' || c == '#') {
            if (seenPlace && !suffix.isEmpty()) {
                // a literal between digit places: keep it after the number (rare in the templates)
            }
            seenPlace = true;
            if (seenPoint) {
                ++fracPlaces;
                if (c == '0') fracZeros = fracPlaces;
            } else {
                if (c == '0' && firstZeroInt < 0) firstZeroInt = intPlaces;
                ++intPlaces;
            }
        } else if (c == '.' && !seenPoint && (seenPlace || true)) {
            seenPoint = true;
            seenPlace = true;
        } else if (c == ',' && !seenPoint) {
            thousands = true;
        } else {
            (seenPlace ? suffix : prefix) += c;
        }
    }
    intZeros = firstZeroInt < 0 ? 0 : intPlaces - firstZeroInt;

    QString intPart = number.section('.', 0, 0);
    QString fracPart = number.section('.', 1, 1);
    while (fracPart.size() > fracZeros && fracPart.endsWith('0'))
        fracPart.chop(1);
    while (intPart.size() > 1 && intPart.startsWith('0'))
        intPart.remove(0, 1);
    if (intPart == "0" && intZeros == 0)
        intPart.clear();
    while (intPart.size() < intZeros)
        intPart.prepend('0');
    QString out = thousands ? groupThousands(intPart) : intPart;
    if (!fracPart.isEmpty())
        out += ',' + fracPart;
    return prefix + out + suffix;
}

int decimalsOf(const QString& section)
{
    int places = 0;
    bool point = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) { if (c == quote) quote = QChar(); continue; }
        if (c == '\'' || c == '"') { quote = c; continue; }
        if (c == '.') point = true;
        else if (point && (c == '0' || c == '#')) ++places;
    }
    return places;
}

// Absolute value rounded to the decimals as "123.45".
QString plainDigits(double value, int decimals)
{
    return QString::number(std::fabs(value), 'f', decimals);
}

QString plainDigits(const Currency& value, int decimals)
{
    const Currency a = value < Currency() ? -value : value;
    if (decimals > 4) {
        QString s = a.toString();  // four decimals
        return s + QString(decimals - 4, '0');
    }
    const qint64 scaled = a.toScaled(decimals);
    QString digits = QString::number(scaled);
    if (decimals == 0)
        return digits;
    while (digits.size() <= decimals)
        digits.prepend('0');
    return digits.left(digits.size() - decimals) + '.' + digits.right(decimals);
}

template <typename Number>
QString formatFloatImpl(const QString& format, const Number& value, bool negative, bool zero)
{
    if (format.isEmpty())
        return QString();
    const QStringList secs = sections(format);
    QString sec = secs[0];
    bool sign = negative;
    if (negative && secs.size() > 1 && !secs[1].isEmpty()) {
        sec = secs[1];
        sign = false;
    }
    int dec = decimalsOf(sec);
    QString digits = plainDigits(value, dec);
    const bool roundsToZero = digits.count(naoZero()) == 0;
    if (roundsToZero) {
        sign = false;
        if (secs.size() > 2 && !secs[2].isEmpty()) {
            sec = secs[2];
            digits = plainDigits(value, decimalsOf(sec));
        } else if (negative && secs.size() > 1 && sec == secs[1]) {
            sec = secs[0];
        }
    }
    Q_UNUSED(zero);
    const QString out = applyFloatSection(sec, digits);
    return sign ? '-' + out : out;
}

QString numberWithComma(double v, int decimals, bool thousands)
{
    QString d = plainDigits(v, decimals);
    QString i = d.section('.', 0, 0), f = d.section('.', 1, 1);
    QString out = thousands ? groupThousands(i) : i;
    if (!f.isEmpty()) out += ',' + f;
    return (v < 0 && d.count(naoZero()) > 0 ? "-" : "") + out;
}

QString numberWithComma(const QVariant& value, int decimals, bool thousands)
{
    Currency c;
    bool isCur = false;
    double d = 0;
    reportNumber(value, &d, &c, &isCur);
    if (isCur) {
        QString digits = plainDigits(c, decimals);
        QString i = digits.section('.', 0, 0), f = digits.section('.', 1, 1);
        QString out = thousands ? groupThousands(i) : i;
        if (!f.isEmpty()) out += ',' + f;
        return (c < Currency() && digits.count(naoZero()) > 0 ? "-" : "") + out;
    }
    return numberWithComma(d, decimals, thousands);
}

bool isDateValue(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime || v.metaType() == QMetaType::fromType<Date>();
}

QDateTime toDateTime(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Date>()) {
        const QDate d = v.value<Date>().toQDate();
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

bool isDateFormat(const QString& f)
{
    static const QRegularExpression re("(d|m|y|h|n|s)\\1*", QRegularExpression::CaseInsensitiveOption);
    return re.match(f).hasMatch() && !f.contains('#') && !f.contains('0');
}

}  // namespace

QString formatFloat(const QString& format, double value)
{
    return formatFloatImpl(format, value, value < 0, value == 0);
}

QString formatFloat(const QString& format, const Currency& value)
{
    return formatFloatImpl(format, value, value < Currency(), value.isZero());
}

bool reportNumber(const QVariant& value, double* number, Currency* currency, bool* isCurrency)
{
    if (isCurrency) *isCurrency = false;
    if (!value.isValid() || value.isNull())
        return false;
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        const Currency c = value.value<Currency>();
        if (currency) *currency = c;
        if (isCurrency) *isCurrency = true;
        *number = c.toDouble();
        return true;
    }
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::Long:
    case QMetaType::Bool:
        *number = value.toDouble();
        return true;
    case QMetaType::QString: {
        const QString t = value.toString().trimmed();
        if (t.isEmpty()) return false;
        if (auto c = Currency::parse(t)) {
            if (currency) *currency = *c;
            if (isCurrency) *isCurrency = true;
            *number = c->toDouble();
            return true;
        }
        bool ok = false;
        *number = t.toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

QString formatDelphi(const QString& format, const QVariant& value)
{
    QString out;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != '%') { out += c; continue; }
        if (i + 1 < format.size() && format[i + 1] == '%') { out += '%'; ++i; continue; }
        int j = i + 1;
        // optional index "0:" is accepted and ignored: one value feeds every specifier
        int k = j;
        while (k < format.size() && format[k].isDigit()) ++k;
        if (k < format.size() && format[k] == ':') j = k + 1;
        bool left = false;
        if (j < format.size() && format[j] == '-') { left = true; ++j; }
        int width = -1, prec = -1;
        QString num;
        while (j < format.size() && format[j].isDigit()) num += format[j++];
        if (!num.isEmpty()) width = num.toInt();
        if (j < format.size() && format[j] == '.') {
            ++j;
            num.clear();
            while (j < format.size() && format[j].isDigit()) num += format[j++];
            prec = num.toInt();
        }
        if (j >= format.size()) { out += format.mid(i); break; }
        const QChar type = format[j].toLower();
        QString piece;
        double d = 0;
        switch (type.unicode()) {
        case 'd': case 'u': {
            reportNumber(value, &d);
            piece = QString::number(qint64(d));
            const bool neg = piece.startsWith('-');
            if (neg) piece.remove(0, 1);
            while (prec > 0 && piece.size() < prec) piece.prepend('0');
            if (neg) piece.prepend('-');
            break;
        }
        case 'f': piece = numberWithComma(value, prec < 0 ? 2 : prec, false); break;
        case 'n': piece = numberWithComma(value, prec < 0 ? 2 : prec, true); break;
        case 'm': {
            QString n = numberWithComma(value, prec < 0 ? 2 : prec, true);
            piece = n.startsWith('-') ? "-R$ " + n.mid(1) : "R$ " + n;
            break;
        }
        case 'e': reportNumber(value, &d); piece = QString::number(d, 'E', prec < 0 ? 15 : prec).replace('.', ','); break;
        case 'g': reportNumber(value, &d); piece = QString::number(d, 'g', prec < 0 ? 15 : prec).replace('.', ','); break;
        case 'x': reportNumber(value, &d); piece = QString::number(qint64(d), 16).toUpper(); break;
        case 's': piece = displayText(value); if (prec >= 0) piece = piece.left(prec); break;
        default: piece = format.mid(i, j - i + 1); break;
        }
        if (width > piece.size())
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
        i = j;
    }
    return out;
}

QString formatDateTime(const QString& format, const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    int i = 0;
    const int n = format.size();
    bool lastWasHour = false;
    auto isSpec = [](QChar c) { return QString("dmyhnsz").contains(c.toLower()); };
    while (i < n) {
        const QChar c = format[i];
        if (c == '\'' || c == '"') {
            int e = format.indexOf(c, i + 1);
            if (e < 0) e = n;
            out += format.mid(i + 1, e - i - 1);
            i = e + 1;
            continue;
        }
        if (c.isLetter()) {
            int e = i;
            while (e < n && format[e].isLetter()) ++e;
            const QString word = format.mid(i, e - i);
            bool allSpec = true;
            for (QChar w : word) allSpec = allSpec && isSpec(w);
            if (!allSpec) {  // "de", "às": a word of the text
                out += word;
                i = e;
                continue;
            }
            // the word is a run of specifiers: take one letter group at a time
            int k = i + 1;
            while (k < e && format[k].toLower() == c.toLower()) ++k;
            const int len = k - i;
            switch (c.toLower().unicode()) {
            case 'd':
                if (len == 1) out += QString::number(d.day());
                else if (len == 2) out += QString("%1").arg(d.day(), 2, 10, QChar('0'));
                else if (len == 3) out += kDaysShort[d.dayOfWeek() % 7];
                else if (len == 4) out += kDays[d.dayOfWeek() % 7];
                else if (len == 5) out += formatDateTime("dd/mm/yyyy", value);
                else out += formatDateTime("dddd, d 'de' mmmm 'de' yyyy", value);
                break;
            case 'm':
                if (lastWasHour && len <= 2) {
                    out += len == 1 ? QString::number(t.minute()) : QString("%1").arg(t.minute(), 2, 10, QChar('0'));
                } else if (len == 1) out += QString::number(d.month());
                else if (len == 2) out += QString("%1").arg(d.month(), 2, 10, QChar('0'));
                else if (len == 3) out += kMonthsShort[d.month() - 1];
                else out += QString::fromUtf8(kMonths[d.month() - 1]);
                break;
            case 'y':
                out += len <= 2 ? QString("%1").arg(d.year() % 100, 2, 10, QChar('0')) : QString::number(d.year());
                break;
            case 'h': out += len == 1 ? QString::number(t.hour()) : QString("%1").arg(t.hour(), 2, 10, QChar('0')); break;
            case 'n': out += len == 1 ? QString::number(t.minute()) : QString("%1").arg(t.minute(), 2, 10, QChar('0')); break;
            case 's': out += len == 1 ? QString::number(t.second()) : QString("%1").arg(t.second(), 2, 10, QChar('0')); break;
            case 'z': out += len < 3 ? QString::number(t.msec()) : QString("%1").arg(t.msec(), 3, 10, QChar('0')); break;
            }
            lastWasHour = c.toLower() == 'h';
            i = k;
            continue;
        }
        if (c != ':' && c != ' ')
            lastWasHour = false;
        out += c;
        ++i;
    }
    // names with accents come from UTF-8 literals
    return out;
}

QString displayText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toBrazilian(2, false);
    if (value.metaType() == QMetaType::fromType<Date>()) {
        const QDate d = value.value<Date>().toQDate();
        return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
    }
    switch (value.metaType().id()) {
    case QMetaType::QDate: return value.toDate().toString("dd/MM/yyyy");
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString("dd/MM/yyyy") : dt.toString("dd/MM/yyyy hh:mm:ss");
    }
    case QMetaType::QTime: return value.toTime().toString("hh:mm:ss");
    case QMetaType::Double: case QMetaType::Float: {
        QString s = QString::number(value.toDouble(), 'f', 10);
        while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
        return s.replace('.', ',');
    }
    case QMetaType::Bool: return value.toBool() ? "True" : "False";
    default: return value.toString();
    }
}

QString formatValue(const QVariant& value, const QString& format)
{
    if (format.isEmpty() || !value.isValid() || value.isNull())
        return displayText(value);
    if (format.contains('%') && format.contains(formatoDelphi()))
        return formatDelphi(format, value);
    if (isDateValue(value))
        return formatDateTime(format, toDateTime(value));
    if (value.metaType().id() == QMetaType::QString && isDateFormat(format)) {
        const QDate d = QDate::fromString(value.toString().trimmed(), "dd/MM/yyyy");
        if (d.isValid()) return formatDateTime(format, QDateTime(d, QTime(0, 0)));
    }
    double d = 0;
    Currency c;
    bool isCur = false;
    if (!reportNumber(value, &d, &c, &isCur))
        return displayText(value);
    return isCur ? formatFloat(format, c) : formatFloat(format, d);
}

namespace {

const char* const kUnits[] = {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
                              "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete",
                              "dezoito", "dezenove"};
const char* const kTens[] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                             "oitenta", "noventa"};
const char* const kHundreds[] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                                 "seiscentos", "setecentos", "oitocentos", "novecentos"};

QString trio(int n)
{
    if (n == 100)
        return "cem";
    QStringList parts;
    if (n >= 100)
        parts << QString::fromUtf8(kHundreds[n / 100]);
    const int r = n % 100;
    if (r > 0 && r < 20)
        parts << QString::fromUtf8(kUnits[r]);
    else if (r >= 20) {
        parts << kTens[r / 10];
        if (r % 10)
            parts << QString::fromUtf8(kUnits[r % 10]);
    }
    return parts.join(" e ");
}

QString wholeInWords(quint64 n)
{
    if (n == 0)
        return "zero";
    std::vector<int> groups;  // lowest first
    for (quint64 v = n; v > 0; v /= 1000)
        groups.push_back(int(v % 1000));
    static const char* const one[] = {"", "mil", "milhão", "bilhão", "trilhão", "quatrilhão", "quintilhão"};
    static const char* const many[] = {"", "mil", "milhões", "bilhões", "trilhões", "quatrilhões", "quintilhões"};
    QString out;
    for (int g = int(groups.size()) - 1; g >= 0; --g) {
        const int v = groups[size_t(g)];
        if (v == 0)
            continue;
        QString words;
        if (g == 0) words = trio(v);
        else if (g == 1) words = v == 1 ? QString("mil") : trio(v) + " mil";
        else words = trio(v) + ' ' + QString::fromUtf8(v == 1 ? one[g] : many[g]);
        if (!out.isEmpty()) {
            // "e" before a last group that is below a hundred or whole hundreds, else a comma
            int nonZeroBelow = 0;
            for (int k = g; k >= 0; --k)
                nonZeroBelow += groups[size_t(k)] != 0;
            const bool plain = nonZeroBelow == 1 && (v < 100 || v % 100 == 0);
            out += plain ? " e " : ", ";
        }
        out += words;
    }
    return out;
}

}  // namespace

QString numberInWords(qint64 number)
{
    const QString words = wholeInWords(quint64(number < 0 ? -number : number));
    return number < 0 ? "menos " + words : words;
}

QString amountInWords(const Currency& amount)
{
    const qint64 cents = amount.toScaled(2);
    const quint64 abs = quint64(cents < 0 ? -cents : cents);
    const quint64 reais = abs / 100;
    const int centavos = int(abs % 100);
    QString out;
    if (reais > 0) {
        out = wholeInWords(reais);
        // "um milhão de reais": whole millions take "de"
        const bool de = reais >= 1000000 && reais % 1000000 == 0;
        out += de ? " de reais" : reais == 1 ? " real" : " reais";
    }
    if (centavos > 0) {
        if (!out.isEmpty()) out += " e ";
        out += wholeInWords(quint64(centavos)) + (centavos == 1 ? " centavo" : " centavos");
    }
    if (out.isEmpty())
        out = "zero reais";
    return cents < 0 ? "menos " + out : out;
}

}  // namespace vcl

/*
 * Parses a Delphi mask once into a list of positions, each a literal or an input code, and works
 * its conversions from that list. One placing routine lays stored, printed and pasted text on the
 * positions; the way back walks the edit's text position by position and drops what the mask does
 * not keep. The telephone functions at the end use no mask: they reduce a text to its digits first
 * and then format or judge those.
 */
#include "core/EditMask.h"
#include "core/PhonePrinted.h"

#include <QStringList>

#include <algorithm>

namespace vcl {

namespace {

bool isInputCode(QChar c)
{
    switch (c.unicode()) {
    case u'L': case u'l': case u'A': case u'a': case u'C': case u'c':
    case u'0': case u'9': case u'#':
        return true;
    default:
        return false;
    }
}

QChar qtCode(QChar delphi)
{
    switch (delphi.unicode()) {
    case u'L': return u'A';
    case u'l': return u'a';
    case u'A': return u'N';
    case u'a': return u'n';
    case u'C': return u'X';
    case u'c': return u'x';
    case u'0': return u'9';
    case u'9': return u'0';
    default:   return u'#';
    }
}

// Characters with a meaning in a Qt input mask must be escaped to stand as literals.
bool isQtMeta(QChar c)
{
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    return meta.contains(c);
}

QChar applyCase(QChar c, EditMask::Case letterCase)
{
    switch (letterCase) {
    case EditMask::Case::Upper: return upperLatin1(c);
    case EditMask::Case::Lower: return c.toLower();
    default: return c;
    }
}

// What an input position takes when a printed value is laid on the mask.
bool accepts(QChar code, QChar c)
{
    switch (code.unicode()) {
    case u'0': case u'9': return c.isDigit();
    case u'#': return c.isDigit() || c == u'+' || c == u'-';
    case u'L': case u'l': return c.isLetter();
    case u'A': case u'a': return c.isLetterOrNumber();
    default: return true;
    }
}

}  // namespace

EditMask::EditMask(const QString& delphiMask) : m_source(delphiMask)
{
    Case letterCase = Case::None;
    qsizetype i = 0;
    const qsizetype n = delphiMask.size();
    for (; i < n; ++i) {
        const QChar c = delphiMask[i];
        // An escaped ';' does not get here, because the escape branch below consumes it, so this
        // one ends the mask section.
        if (c == u';')
            break;
        if (c == u'\\' && i + 1 < n) {
            m_positions.push_back({true, delphiMask[++i], false, Case::None});
        } else if (c == u'!') {
            m_leadingBlanks = true;
        } else if (c == u'<' && i + 1 < n && delphiMask[i + 1] == u'>') {
            // The pair is tested before the single signs; otherwise "<>" would set lower case and
            // then upper case.
            letterCase = Case::None;
            ++i;
        } else if (c == u'>') {
            letterCase = Case::Upper;
        } else if (c == u'<') {
            letterCase = Case::Lower;
        } else if (c == u'_') {
            m_positions.push_back({true, u' ', false, Case::None});
        } else if (isInputCode(c)) {
            const bool required = c == u'L' || c == u'A' || c == u'C' || c == u'0';
            m_positions.push_back({false, c, required, letterCase});
        } else {
            m_positions.push_back({true, c, false, Case::None});
        }
    }
    // ";0" drops the literals from the field's text; the blank character follows the next ';'.
    const QString rest = i < n ? delphiMask.mid(i + 1) : QString();
    const QStringList sections = rest.split(u';');
    // An empty section keeps its default, so "00;;*" changes just the blank character, and any
    // value other than "0" keeps the literals.
    if (i < n && !sections.value(0).isEmpty())
        m_saveLiterals = sections[0] != QStringLiteral("0");
    if (sections.size() > 1 && !sections[1].isEmpty())
        m_blank = sections[1][0];
}

int EditMask::inputWidth() const
{
    int width = 0;
    for (const auto& p : m_positions)
        width += p.literal ? 0 : 1;
    return width;
}

QString EditMask::fullText() const
{
    QString text;
    for (const auto& p : m_positions)
        text += p.literal ? p.ch : (p.ch == u'0' || p.ch == u'9' || p.ch == u'#') ? QChar(u'0') : QChar(u'A');
    return text;
}

QString EditMask::qtInputMask() const
{
    if (isEmpty())
        return QString();
    QString qt;
    Case current = Case::None;
    for (const auto& p : m_positions) {
        if (p.literal) {
            if (isQtMeta(p.ch))
                qt += u'\\';
            qt += p.ch;
            continue;
        }
        // Qt's case switches stay in force until the next one, so a sign is written only where the
        // case changes: ">LL<ll" becomes ">AA<aa;_".
        if (p.letterCase != current) {
            qt += p.letterCase == Case::Upper ? u'>' : p.letterCase == Case::Lower ? u'<' : u'!';
            current = p.letterCase;
        }
        qt += qtCode(p.ch);
    }
    return qt + u';' + m_blank;
}

QString EditMask::fieldText(const QString& editText) const
{
    if (isEmpty())
        return editText;
    QString result;
    bool filled = false;
    // The edit's text must line up with the positions, literals included; a text that is too short
    // counts as blank at the end. With "99\-99999;0" the text "1_-3____" gives "1 3": the inner
    // blank stays so that the 3 keeps its place.
    for (int i = 0; i < length(); ++i) {
        const Position& p = m_positions[size_t(i)];
        if (p.literal) {
            if (m_saveLiterals)
                result += p.ch;
            continue;
        }
        const QChar c = i < editText.size() ? editText[i] : m_blank;
        if (c == m_blank || c == u' ') {
            result += u' ';
        } else {
            result += c;
            filled = true;
        }
    }
    // Without this test a mask that keeps its literals would return them alone for an empty edit.
    if (!filled)
        return QString();
    qsizetype end = result.size();
    while (end > 0 && result[end - 1] == u' ')
        --end;
    return result.left(end);
}

// j walks the text while the loop walks the mask, so the result has exactly one character per
// position and text left over at the end is dropped. Laying "1 3" on "99\-99999" with '_' as the
// blank gives "1_-3____", the reverse of fieldText.
QString EditMask::place(const QString& text, QChar empty, bool skipUnfit) const
{
    QString result;
    qsizetype j = 0;
    for (const auto& p : m_positions) {
        if (p.literal) {
            // A stored text may carry the literals or not, whatever the mask says today.
            if (j < text.size() && text[j] == p.ch)
                ++j;
            result += p.ch;
            continue;
        }
        // A skipped character is lost for later positions too. A digit or letter position also
        // passes over a blank here, while without skipUnfit the blank marks that position as
        // empty.
        while (skipUnfit && j < text.size() && !accepts(p.ch, text[j]))
            ++j;
        if (j < text.size()) {
            const QChar c = text[j++];
            result += c == u' ' ? empty : applyCase(c, p.letterCase);
        } else {
            result += empty;
        }
    }
    return result;
}

QString EditMask::editText(const QString& fieldText) const
{
    return isEmpty() ? fieldText : place(fieldText, m_blank, false);
}

QString EditMask::displayText(const QString& stored) const
{
    return isEmpty() ? stored : place(stored, u' ', false);
}

QString EditMask::printText(const QString& stored) const
{
    // Tested before the mask is applied, because laying a blank value on it would still print the
    // literals.
    if (stored.trimmed().isEmpty())
        return QString();
    return isEmpty() ? stored : place(stored, u' ', true);
}

QString EditMask::strippedText(const QString& typed) const
{
    if (isEmpty())
        return typed.trimmed();
    QString result;
    for (const QChar c : typed) {
        const bool literal = std::any_of(m_positions.begin(), m_positions.end(),
                                         [c](const Position& p) { return p.literal && p.ch == c; });
        if (!literal && c != m_blank)
            result += c;
    }
    return result.trimmed();
}

QString EditMask::pastedText(const QString& pasted, QString* refusal) const
{
    QString chars;
    for (const QChar c : pasted)
        if (c.isLetterOrNumber())
            chars += c;
    bool literals = false, digitsOnly = true;
    for (const auto& p : m_positions) {
        literals = literals || p.literal;
        digitsOnly = digitsOnly && (p.literal || p.ch == u'0' || p.ch == u'9');
    }
    const int width = inputWidth();
    // With literals the count must match: for "99\-99999" the text "12.34567" leaves 7 characters
    // and passes, while "1234" is refused. The loop then tests each character against its own
    // input position and stops at the first misfit.
    bool fits = !chars.isEmpty() && (chars.size() == width || (!literals && chars.size() < width));
    for (qsizetype i = 0, j = 0; fits && i < qsizetype(m_positions.size()) && j < chars.size(); ++i)
        if (!m_positions[size_t(i)].literal)
            fits = accepts(m_positions[size_t(i)].ch, chars[j++]);
    if (fits)
        return place(chars, m_blank, false);
    if (refusal) {
        const QString quantos = literals ? QString::number(width) : QStringLiteral("até %1").arg(width);
        QString formato;
        for (const auto& p : m_positions)
            formato += p.literal ? p.ch : m_blank;
        *refusal = QString::fromUtf8("O texto colado não cabe no campo, que aceita %1 %2%3.\rNada foi colado.")
                       .arg(quantos, digitsOnly ? QString::fromUtf8("dígitos") : QStringLiteral("caracteres"),
                            literals ? QStringLiteral(" (%1)").arg(formato) : QString());
    }
    return QString();
}

QString phoneDigits(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

QString phoneText(const QString& stored)
{
    const QString d = phoneDigits(stored);
    // Up to four digits stand without a hyphen; five already get one: "12345" gives "1-2345".
    return d.size() <= 4 ? d : d.left(d.size() - 4) + u'-' + d.right(4);
}

QString phonePrinted(const QString& areaCode, const QString& stored)
{
    QString digitos = phoneDigits(stored);
    QString area = phoneDigits(areaCode);
    // A number stored with its area code in front (ten digits, or a mobile's eleven) prints that
    // area code: two digits, neither a zero, before a landline's 8 digits or a mobile's 9 that begin
    // with 9. Toll-free and other numbers keep their digits as stored.
    const auto entre = [&](qsizetype i, char de, char ate) {
        return digitos[i] >= QLatin1Char(de) && digitos[i] <= QLatin1Char(ate);
    };
    // The length is tested first, so the digits looked at exist. An eleven-digit "08001234567"
    // fails on its third digit and a ten-digit number starting with 0 fails on its first, and both
    // keep their digits.
    if ((digitos.size() == 10 || (digitos.size() == 11 && digitos[2] == u'9')) && entre(0, '1', '9') &&
        entre(1, '1', '9') && entre(2, '2', '9')) {
        area = digitos.left(2);
        digitos.remove(0, 2);
    }
    const QString numero = phoneText(digitos);
    if (numero.isEmpty())
        return QString();
    // An area code of zeros alone ends up empty, and the number prints without parentheses.
    while (area.startsWith(u'0'))
        area.remove(0, 1);
    return area.isEmpty() ? numero : u'(' + area + QStringLiteral(") ") + numero;
}

QString phoneRefusal(const QString& text)
{
    const qsizetype n = phoneDigits(text).size();
    // Only digits count, so "3141-5926" passes with 8, and "1131415926" is refused with 10 because
    // the area code is not expected here.
    if (n == 0 || (n >= PhoneMinDigits && n <= PhoneMaxDigits))
        return QString();
    return QString::fromUtf8("O telefone tem %1 dígitos; digite %2, ou %3 de um celular, sem o DDD.")
        .arg(n)
        .arg(PhoneMinDigits)
        .arg(PhoneMaxDigits);
}

QChar upperLatin1(QChar c)
{
    const QChar u = c.toUpper();
    // A character already beyond 0xFF is converted as usual; the guard holds back just the step
    // from inside the range to outside.
    return (c.unicode() <= 0xFF && u.unicode() > 0xFF) ? c : u;
}

QString upperLatin1(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = upperLatin1(c);
    return out;
}

}  // namespace vcl

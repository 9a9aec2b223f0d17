#pragma once
// Delphi edit masks ("99\-99999;0;_") read once and turned into what the edits, the fields and
// the reports need. Text only: no widget code, so record sets and reports use it too.
//
// A mask has up to three sections separated by ';': the mask, whether the literals are kept in
// the field's text ("1", the default, or "0") and the blank character shown in empty positions
// ('_' by default). In the mask: '0' digit required, '9' digit optional (Qt has them the other
// way round), '#' digit or sign optional, 'L'/'l' letter required/optional, 'A'/'a' letter or
// digit, 'C'/'c' any character, '>' upper case from here, '<' lower case, "<>" no conversion,
// '!' optional characters stand as leading blanks, '\' takes the next character as a literal,
// '_' a blank literal; ':' and '/' and any other character are literals.

#include <QString>

#include <vector>

namespace vcl {

class EditMask {
public:
    enum class Case { None, Upper, Lower };
    struct Position {
        bool literal = false;
        QChar ch;            // the literal, or the Delphi code of an input position
        bool required = false;
        Case letterCase = Case::None;
    };

    EditMask() = default;  // no mask
    explicit EditMask(const QString& delphiMask);

    bool isEmpty() const { return m_positions.empty(); }
    QString source() const { return m_source; }
    bool savesLiterals() const { return m_saveLiterals; }
    QChar blank() const { return m_blank; }
    bool leadingBlanks() const { return m_leadingBlanks; }
    const std::vector<Position>& positions() const { return m_positions; }
    int length() const { return int(m_positions.size()); }
    int inputWidth() const;  // positions the user fills (the width of a code)
    // Every position filled, digits as '0' and any other input as 'A': what an edit must be wide
    // enough to show.
    QString fullText() const;

    // QLineEdit::setInputMask equivalent, blank character included ("99-99999;_" -> "00-00000;_").
    QString qtInputMask() const;

    // The field's text for the edit's text (literals and blank characters in place): literals
    // only when the mask keeps them, empty positions as blanks, trailing blanks removed; empty
    // when no position is filled.
    QString fieldText(const QString& editText) const;
    // The edit's text for a field's text: with the mask's literals and the blank character.
    // A field text may carry the literals or not: a character equal to the literal due is
    // taken as that literal.
    QString editText(const QString& fieldText) const;

    // Typed text as a field that drops the literals stores it: every character that is one of
    // the mask's literals or the blank character removed, outer blanks trimmed ("33-04558" ->
    // "3304558"). Unlike fieldText it does not need the text laid out on the positions.
    QString strippedText(const QString& typed) const;

    // A stored value shown through the mask, as Delphi's FormatMaskText: like editText, with
    // empty positions as spaces ("1234567" -> "12-34567", "123" -> "12-3    ").
    QString displayText(const QString& stored) const;
    // A stored value printed through the mask, tolerant of what the column holds: an input
    // position takes the next character it accepts and skips the others ("35.50308" ->
    // "35-50308"), a literal already in the text is taken over, missing characters print as
    // spaces, and an empty or blank value prints nothing.
    QString printText(const QString& stored) const;

    // A text pasted into the edit, as the edit's text: its letters and digits (spaces and
    // punctuation dropped, "(11) 3141-5926" -> "1131415926") laid on the input positions when they
    // fit exactly: each taken by its position, and as many as the positions (a mask with no literals,
    // a code or a number, takes fewer). Otherwise empty, and refusal says in words what the field takes.
    QString pastedText(const QString& pasted, QString* refusal) const;

private:
    // The text laid on the positions; empty positions get `empty`. With skipUnfit an input
    // position passes over characters its code does not accept.
    QString place(const QString& text, QChar empty, bool skipUnfit) const;

    QString m_source;
    std::vector<Position> m_positions;
    bool m_saveLiterals = true;
    QChar m_blank = u'_';
    bool m_leadingBlanks = false;
};

// Delphi's FormatMaskText: the value through the mask, empty positions as blanks
// ("99\-99999;0;_", "1234567" -> "12-34567").
inline QString FormatMaskText(const QString& delphiMask, const QString& value)
{
    return EditMask(delphiMask).displayText(value);
}

// A telephone without its area code: 8 digits, or a mobile's 9 (the numbering plan since 2016).
// Stored as its digits alone; shown with the hyphen before the last four ("3141-5926",
// "91234-5678").
constexpr int PhoneMinDigits = 8;
constexpr int PhoneMaxDigits = 9;
QString phoneDigits(const QString& text);
QString phoneText(const QString& stored);
// Empty when text is a whole telephone (or holds no digit); else what is wrong, in words.
QString phoneRefusal(const QString& text);

// Upper case that stays inside ISO 8859-1, the database's character set: a letter whose capital
// lies outside it (µ, ÿ) stays as typed.
QChar upperLatin1(QChar c);
QString upperLatin1(const QString& text);

}  // namespace vcl

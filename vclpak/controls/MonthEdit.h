#pragma once
// The month of a reference ("junho/2026"), the one month field of the forms. The clerk types the
// month by its number ("06", "6") or its Portuguese name, whole or its first three letters, in any
// case, with or without the accent ("jun", "Junho", "marco", "março"); Tab or "/" after the month
// goes on to the year, and Shift+Tab from the year back to the month. A month or year the edit
// cannot read is refused with a message (the focus stays, the text is kept for correction); what
// it reads is shown again as "junho/2026". The arrow keys step the part the cursor is in.
// Where the 13th salary has a competence of its own (the SEFIP's), month 13 is allowed: "13/2026",
// after December. Where the form allows it (a month that may be unknown), the edit may be left
// empty: it holds no month then, and Tab leaves it without a word.

#include <QDate>
#include <QLineEdit>

#include <optional>

namespace vcl {

class MonthEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MonthEdit(QWidget* parent = nullptr);
    explicit MonthEdit(const QDate& date, QWidget* parent = nullptr);

    // The first day of the month shown (the last one read while the text cannot be read); December
    // for the 13th salary's competence; invalid while an edit that may be empty is empty.
    QDate date() const { return m_date; }
    // An invalid date empties the edit where it may be empty, and is ignored elsewhere.
    void setDate(const QDate& date);

    void setEmptyAllowed(bool allowed) { m_emptyAllowed = allowed; }
    bool isEmptyAllowed() const { return m_emptyAllowed; }
    // Left empty where that is allowed: no month.
    bool isEmpty() const;

    void setThirteenthAllowed(bool allowed) { m_thirteenthAllowed = allowed; }
    // The competence shown is the 13th salary's: month 13.
    bool isThirteenth() const { return m_thirteenth; }
    void setThirteenth(int year);
    // 1 to 12, or 13 for the 13th salary's competence.
    int month() const { return m_thirteenth ? 13 : m_date.month(); }

    // 1 to 12 for a month's number or name as the clerk types it; 0 for anything else.
    static int parseMonth(const QString& text);
    // The first day of the month of "06/2026", "6/2026", "jun/2026" or "junho/2026"; nullopt
    // for any other text.
    static std::optional<QDate> parse(const QString& text);
    static QString format(const QDate& date);  // "junho/2026"
    // Why the text cannot be taken, in the clerk's words; empty when it can.
    QString refusal() const;

    Q_INVOKABLE void triggerExit(QWidget* next);

signals:
    void dateChanged(const QDate& date);
    void onExit(QWidget* next);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int slash() const { return text().indexOf(u'/'); }
    bool inMonth() const;
    QString monthText() const;
    QString yearText() const;
    void selectMonth();
    void selectYear();
    // parseMonth, and 13 where it is allowed.
    int monthOf(const QString& text) const;
    QString monthName(int month) const;
    // The month part read: shown by its name, the year selected. False (refused, said) when it
    // cannot be read.
    bool monthToYear();
    // Shows the month (13: the 13th salary's of the year); dateChanged when it is another one.
    void take(int year, int month);
    void step(int months, int years);
    bool blank() const;
    // No month any more (the edit may be empty); dateChanged when it held one.
    void takeNone();
    QDate m_date;
    bool m_thirteenth = false;
    bool m_thirteenthAllowed = false;
    bool m_emptyAllowed = false;
};

}  // namespace vcl

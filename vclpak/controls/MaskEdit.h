#pragma once
// Edits of the forms: the masked edit (TMaskEdit), the edit with a lookup button and F2
// (RxLib's combo edit) and the date edit. Each reports leaving it through onExit(next).

#include <QLineEdit>

#include "core/Date.h"
#include "core/EditMask.h"

class QAction;

namespace vcl {

// The width an edit needs to show text whole, its frame, margins and buttons included.
int widthToShow(const QLineEdit* edit, const QString& text);

class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);

    // A Delphi mask ("99\-99999;0;_"); empty removes it. The typed text is kept as far as it fits.
    virtual void setEditMask(const QString& delphiMask);
    QString editMask() const { return m_mask.source(); }
    const EditMask& mask() const { return m_mask; }

    // Delphi's Text: what a field stores (literals only when the mask keeps them, trailing
    // blanks removed). Without a mask, the text.
    QString fieldText() const;
    void setFieldText(const QString& text);
    // Delphi's EditText: literals and blank characters in place.
    QString editText() const { return displayText(); }

    // Delphi's CharCase: letters typed are turned to upper case (names, abbreviations) or to
    // lower case (e-mail addresses).
    void setUpperCase(bool on) { m_upper = on; if (on) m_lower = false; }
    bool upperCase() const { return m_upper; }
    void setLowerCase(bool on) { m_lower = on; if (on) m_upper = false; }
    bool lowerCase() const { return m_lower; }

    // A telephone without its area code, 8 or 9 digits (vcl::phoneText): no mask, the hyphen
    // follows the digits as they are typed, the field stores the digits alone, and leaving the
    // edit forward with too few of them is refused in words.
    void setPhone();
    bool isPhone() const { return m_phone; }

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

    // What the edit must be wide enough to show: its whole mask, or the digits of a short field
    // (at most ShortField characters); empty for a long text, which scrolls.
    static constexpr int ShortField = 20;
    QString fullText() const;
    // An edit is never narrower than its full text: its hints say so, and a width the form fixed
    // below it grows to it.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    void onExit(QWidget* next);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void widenToFullText();
    // An empty masked edit types from its first position, wherever setText left the cursor.
    void cursorToStartWhenEmpty();
    // A paste into a masked edit or a telephone: the whole value when it fits, else refused in
    // words with the text kept. False for a plain edit, whose paste is the widget's own.
    bool takePaste(const QString& text);
    void reshapePhone();
    EditMask m_mask;
    bool m_phone = false;
    bool m_upper = false;
    bool m_lower = false;
};

class ComboEdit : public MaskEdit {
    Q_OBJECT
public:
    explicit ComboEdit(QWidget* parent = nullptr);

    void setButtonVisible(bool visible);
    bool buttonVisible() const;
    // What the button and F2 do; callable from code and tests.
    void clickButton();

signals:
    void buttonClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* m_button;
};

// "dd/mm/yyyy" through the mask "!99/99/9999;1;_"; empty is allowed and means no date.
class DateEdit : public MaskEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    bool isEmptyDate() const;    // no digit typed
    bool isValidDate() const;    // a date of the calendar
    QDate date() const;          // invalid when empty or not a date
    vcl::Date value() const { return vcl::Date(date()); }
    void setDate(const QDate& date);  // an invalid date empties the edit
};

}  // namespace vcl

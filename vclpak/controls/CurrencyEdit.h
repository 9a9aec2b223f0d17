#pragma once
// The money edit of the forms (RxLib's calculator edit): pt_BR text, decimal comma and
// thousands point ("1.234,56"), holding a vcl::Currency. The text is reformatted when the user
// leaves it; the keypad's decimal key types the comma.
//
// One rule reads what is typed, and a text it cannot read is never taken for another number: a
// point groups thousands (in threes), the comma starts the decimals; an hours edit also reads
// "10:30" as ten hours and a half. Leaving the edit with a text it cannot read, or with a
// negative number where none is allowed, is refused with a message and the focus stays.

#include <QLineEdit>

#include "core/Currency.h"

#include <functional>
#include <optional>

namespace vcl {

class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    void setDecimals(int decimals);  // 0 to 4; 2 by default
    int decimals() const { return m_decimals; }
    void setSuffix(const QString& suffix);  // shown after the number ("%")
    QString suffix() const { return m_suffix; }
    // At most this many characters in the amount typed, written plainly (0: no limit): thousands
    // points, leading zeros and decimals of zero are not counted, so a well-formed "1.000,00" is
    // never refused by its length. It bounds typing only: the amount shown once reformatted, or set
    // whole, is never cut as QLineEdit's own limit would cut it.
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

    // The most hours an hours edit takes: a month of 31 days has 744, none has more.
    static constexpr Currency MaxHours = Currency::fromInt(744);
    // How the edit reads hours. Decimal: the hours as a number ("10,5"), or hours and minutes
    // after a colon ("10:30"). Minutes: hours and minutes, after a colon or in the two decimals
    // ("10:30", "10,30"), shown as "10:30". The value is the hours as a number (10.5) either way.
    enum class HourMode { None, Decimal, Minutes };
    void setHourMode(HourMode mode);
    HourMode hourMode() const { return m_hourMode; }
    // Whether a negative number is taken (it is by default).
    void setAllowNegative(bool allow) { m_allowNegative = allow; }
    bool allowNegative() const { return m_allowNegative; }
    // A rule of the value read (a rate's range): the refusal in words, empty when it is taken.
    void setValueCheck(std::function<QString(Currency)> check) { m_check = std::move(check); }
    // The message for hours the edit cannot read, in place of its own.
    void setHoursMessage(const QString& message) { m_hoursMessage = message; }

    // The typed value at the edit's decimals: nullopt when the edit is empty or holds no number.
    std::optional<Currency> typedValue() const;
    // Why the text cannot be taken, in the user's words; empty when it can (or the edit is empty).
    QString refusal() const;
    // Who tells the user of a refusal (the message service of the program), for every edit that
    // refuses a text (vcl::setRefusalHandler).
    static void setRefusalHandler(std::function<void(QWidget* edit, const QString& message)> handler);
    Currency value() const { return typedValue().value_or(Currency()); }
    bool isEmpty() const;
    void setValue(Currency value);
    void setEmpty();  // no value at all (a null field)

    // Reads a pt_BR number: thousands points in groups of three, the comma as decimal separator;
    // nullopt for any other text ("1.00", "1,000.00").
    static std::optional<Currency> parseBrazilian(const QString& text);
    // Reads hours and minutes ("10:30", minutes 00 to 59) as hours (10.5); nullopt otherwise.
    static std::optional<Currency> parseHours(const QString& text);

    // Leaving: refused (message, focus kept) while refusal() says why; otherwise onExit.
    Q_INVOKABLE void triggerExit(QWidget* next);

signals:
    void onExit(QWidget* next);
    void valueEdited();  // the user changed the number

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class CurrencyEditValidator;
    void reformat();
    void mostra(const QString& texto);  // the amount shown whole, whatever the limit
    int m_decimals = 2;
    QString m_suffix;
    int m_maxLength = 0;
    bool m_mostrando = false;
    HourMode m_hourMode = HourMode::None;
    bool m_allowNegative = true;
    QString m_hoursMessage;
    std::function<QString(Currency)> m_check;
};

}  // namespace vcl

#pragma once
// The money edit of the forms (RxLib's calculator edit): pt_BR text, decimal comma and
// thousands point ("1.234,56"), holding a vcl::Currency. The text is reformatted when the user
// leaves it; the keypad's decimal key types the comma.

#include <QLineEdit>

#include "core/Currency.h"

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
    // At most this many characters typed, thousands points not counted (0: no limit). It bounds
    // typing only: the amount shown once reformatted, or set whole, is never cut as QLineEdit's
    // own limit would cut it.
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

    // The typed value at the edit's decimals: nullopt when the edit is empty or holds no number.
    std::optional<Currency> typedValue() const;
    Currency value() const { return typedValue().value_or(Currency()); }
    bool isEmpty() const;
    void setValue(Currency value);
    void setEmpty();  // no value at all (a null field)

    // Reads a pt_BR number: thousands points dropped, the comma as decimal separator.
    static std::optional<Currency> parseBrazilian(const QString& text);

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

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
};

}  // namespace vcl

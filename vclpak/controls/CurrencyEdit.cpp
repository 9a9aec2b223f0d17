#include "controls/CurrencyEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "controls/ExitHook.h"

namespace vcl {

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    installExitTracking();
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits, a sign, thousands points, one comma and the suffix; the number itself is read on use.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-+]?[0-9.]*,?[0-9]*\\s*%?")), this));
    connect(this, &QLineEdit::textEdited, this, &CurrencyEdit::valueEdited);
}

void CurrencyEdit::setDecimals(int decimals)
{
    m_decimals = std::clamp(decimals, 0, 4);
    reformat();
}

void CurrencyEdit::setSuffix(const QString& suffix)
{
    m_suffix = suffix;
    reformat();
}

std::optional<Currency> CurrencyEdit::parseBrazilian(const QString& text)
{
    QString t = text.trimmed();
    t.remove(u'.');
    if (t.endsWith(u'%'))
        t.chop(1);
    return Currency::parse(t.trimmed());
}

std::optional<Currency> CurrencyEdit::typedValue() const
{
    const auto v = parseBrazilian(text());
    return v ? std::optional<Currency>(v->roundedTo(m_decimals)) : std::nullopt;
}

bool CurrencyEdit::isEmpty() const
{
    return text().trimmed().isEmpty();
}

void CurrencyEdit::setValue(Currency value)
{
    setText(value.toBrazilian(m_decimals) + m_suffix);
}

void CurrencyEdit::setEmpty()
{
    setText(QString());
}

void CurrencyEdit::reformat()
{
    if (const auto v = typedValue())
        setValue(*v);
}

void CurrencyEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Period && (event->modifiers() & Qt::KeypadModifier)) {
        QKeyEvent comma(event->type(), Qt::Key_Comma, event->modifiers() & ~Qt::KeypadModifier,
                        QStringLiteral(","));
        QLineEdit::keyPressEvent(&comma);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CurrencyEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    reformat();
}

}  // namespace vcl

#include "controls/CurrencyEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "controls/ExitHook.h"

namespace vcl {

// Digits, a sign, thousands points, one comma and the suffix; the number itself is read on use. A
// typed change may not make the text longer than the edit's limit; one that shortens or keeps it
// (Backspace in a reformatted amount) always goes, and what the edit shows is not checked.
class CurrencyEditValidator : public QRegularExpressionValidator {
public:
    explicit CurrencyEditValidator(CurrencyEdit* edit)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9.]*,?[0-9]*\\s*%?")), edit),
          m_edit(edit)
    {
        // The edit's text already holds the change being checked: compare with the one before.
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_anterior = t; });
    }

    State validate(QString& input, int& pos) const override
    {
        const State estado = QRegularExpressionValidator::validate(input, pos);
        const int limite = m_edit->maxLength();
        if (estado == Invalid || limite <= 0 || m_edit->m_mostrando)
            return estado;
        const auto tamanho = [](const QString& t) { return t.size() - t.count(u'.'); };
        const qsizetype cabe = std::max<qsizetype>(limite, tamanho(m_anterior));
        if (tamanho(input) <= cabe)
            return estado;
        // What went in past the limit is left out, as QLineEdit's own limit leaves out the end of
        // a paste; a key that adds nothing that fits is refused.
        while (tamanho(input) > cabe && pos > 0)
            input.remove(--pos, 1);
        return input == m_anterior ? Invalid : QRegularExpressionValidator::validate(input, pos);
    }

private:
    CurrencyEdit* m_edit;
    QString m_anterior;
};

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    installExitTracking();
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new CurrencyEditValidator(this));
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
    mostra(value.toBrazilian(m_decimals) + m_suffix);
}

void CurrencyEdit::setEmpty()
{
    mostra(QString());
}

void CurrencyEdit::mostra(const QString& texto)
{
    m_mostrando = true;
    setText(texto);
    m_mostrando = false;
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

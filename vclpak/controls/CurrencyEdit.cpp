#include "controls/CurrencyEdit.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <algorithm>

#include "controls/ExitHook.h"

namespace vcl {

// Digits, a sign, points, one comma (or the colon of hours) and the suffix; the number itself is
// read on use, and what cannot be read ("1,000.00" as typed) is refused on leaving the edit. A
// typed change may not make the text longer than the edit's limit; one that shortens or keeps it
// (Backspace in a reformatted amount) always goes, and what the edit shows is not checked.
class CurrencyEditValidator : public QRegularExpressionValidator {
public:
    explicit CurrencyEditValidator(CurrencyEdit* edit)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9.]*[,:]?[0-9.]*\\s*%?")), edit),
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

namespace {

std::function<void(QWidget*, const QString&)>& refusalHandler()
{
    static std::function<void(QWidget*, const QString&)> handler;
    return handler;
}

}  // namespace

void CurrencyEdit::setRefusalHandler(std::function<void(QWidget*, const QString&)> handler)
{
    refusalHandler() = std::move(handler);
}

std::optional<Currency> CurrencyEdit::parseBrazilian(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(u'%'))
        t.chop(1);
    // a sign, the units (plain, or grouped by points in threes), the decimals after a comma
    static const QRegularExpression numero(
        QStringLiteral("^([-+]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?$"));
    const QRegularExpressionMatch m = numero.match(t.trimmed());
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    QString inteiro = m.captured(2);
    inteiro.remove(u'.');
    return Currency::parse(m.captured(1) + (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) +
                           (m.capturedLength(3) ? QLatin1Char('.') + m.captured(3) : QString()));
}

std::optional<Currency> CurrencyEdit::parseHours(const QString& text)
{
    static const QRegularExpression horas(QStringLiteral("^(\\d+):([0-5]\\d)$"));
    const QRegularExpressionMatch m = horas.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const auto h = Currency::parse(m.captured(1));
    if (!h)
        return std::nullopt;
    return *h + Currency::fromScaled(m.captured(2).toLongLong() * 10000 / 60, 4);
}

void CurrencyEdit::setHourMode(HourMode mode)
{
    m_hourMode = mode;
    reformat();
}

std::optional<Currency> CurrencyEdit::typedValue() const
{
    const QString t = text().trimmed();
    std::optional<Currency> v;
    if (m_hourMode != HourMode::None && t.contains(u':')) {
        v = parseHours(t);
    } else if (m_hourMode == HourMode::Minutes) {
        // the two decimals are the minutes: 8,45 is eight hours and 45 minutes
        if (const auto n = parseBrazilian(t); n && !(*n < Currency())) {
            const qint64 centesimos = n->toScaled(4);
            if (centesimos % 100 == 0 && centesimos % 10000 / 100 < 60)
                v = Currency::fromScaled(centesimos / 10000 * 10000, 4) +
                    Currency::fromScaled(centesimos % 10000 / 100 * 10000 / 60, 4);
        }
    } else {
        v = parseBrazilian(t);
    }
    return v ? std::optional<Currency>(v->roundedTo(m_decimals)) : std::nullopt;
}

QString CurrencyEdit::refusal() const
{
    if (isEmpty())
        return {};
    const auto v = typedValue();
    const QString digitado = text().trimmed();
    if (!v && m_hourMode != HourMode::None) {
        if (!m_hoursMessage.isEmpty())
            return m_hoursMessage;
        return QString::fromUtf8("Hora inválida: \"%1\".\rDigite as horas e os minutos como 10:30.").arg(digitado);
    }
    if (!v)
        return QString::fromUtf8("Valor inválido: \"%1\".\rDigite o valor como 1.000,00.").arg(digitado);
    if (!m_allowNegative && *v < Currency())
        return QString::fromUtf8("Valor negativo não é aceito: \"%1\".").arg(digitado);
    return {};
}

void CurrencyEdit::triggerExit(QWidget* next)
{
    const QString motivo = refusal();
    if (motivo.isEmpty()) {
        emit onExit(next);
        return;
    }
    if (refusalHandler())
        refusalHandler()(this, motivo);
    else
        QMessageBox::warning(this, QString(), QString(motivo).replace(u'\r', u'\n'));
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

bool CurrencyEdit::isEmpty() const
{
    return text().trimmed().isEmpty();
}

void CurrencyEdit::setValue(Currency value)
{
    if (m_hourMode == HourMode::Minutes && !(value < Currency())) {
        // shown as hours and minutes
        const qint64 minutos = (value.toScaled(4) * 60 + 5000) / 10000;
        mostra(QStringLiteral("%1:%2").arg(minutos / 60).arg(minutos % 60, 2, 10, QLatin1Char('0')));
        return;
    }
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

#include "controls/CurrencyEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

#include "controls/ExitHook.h"
#include "controls/MaskEdit.h"
#include "controls/Refusal.h"

namespace vcl {

namespace {

// The characters the amount needs written plainly: its sign, digits and comma; thousands points,
// leading zeros and decimals of zero add none, so "1.000,00" needs 4, as "1000" does.
int algarismos(Currency valor, int decimais)
{
    QString t = valor.toBrazilian(decimais, false);
    if (t.contains(u',')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u','))
            t.chop(1);
    }
    return int(t.size());
}

}  // namespace

// Every key goes in as typed: what cannot be read, or kept whole, is said when the edit is left,
// never dropped or cut unseen. The validator refuses no key; it knows whether the text is the
// clerk's (typed or pasted) or an amount the edit showed, and reads the text by the edit's rule.
class CurrencyEditValidator : public QValidator {
public:
    explicit CurrencyEditValidator(CurrencyEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString&, int&) const override
    {
        digitado = !m_edit->m_mostrando;
        return Acceptable;
    }

    // The value the text gives whole; nullopt, with why (motivo), when it gives none.
    std::optional<Currency> le(QString* motivo) const
    {
        const CurrencyEdit& e = *m_edit;
        const QString t = e.text().trimmed();
        const auto recusa = [&](const QString& texto) -> std::optional<Currency> {
            if (motivo)
                *motivo = texto;
            return std::nullopt;
        };
        std::optional<Currency> v;
        if (e.m_hourMode != CurrencyEdit::HourMode::None && t.contains(u':')) {
            // minutes become a fraction of an hour: the one reading that is not the digits typed
            if (const auto h = CurrencyEdit::parseHours(t))
                v = h->roundedTo(e.m_decimals);
        } else if (e.m_hourMode == CurrencyEdit::HourMode::Minutes) {
            // the two decimals are the minutes: 8,45 is eight hours and 45 minutes
            if (const auto n = CurrencyEdit::parseBrazilian(t); n && !(*n < Currency())) {
                const qint64 centesimos = n->toScaled(4);
                if (centesimos % 100 == 0 && centesimos % 10000 / 100 < 60)
                    v = (Currency::fromScaled(centesimos / 10000 * 10000, 4) +
                         Currency::fromScaled(centesimos % 10000 / 100 * 10000 / 60, 4))
                            .roundedTo(e.m_decimals);
            }
        } else {
            v = CurrencyEdit::parseBrazilian(t);
            if (v && v->roundedTo(e.m_decimals) != *v)
                return recusa(e.m_decimals == 0
                                  ? QString::fromUtf8("Valor com casas decimais: \"%1\".\rDigite o valor sem decimais.").arg(t)
                                  : QString::fromUtf8("Valor com mais de %1 casas decimais: \"%2\".").arg(e.m_decimals).arg(t));
        }
        if (!v) {
            if (e.m_hourMode != CurrencyEdit::HourMode::None)
                return recusa(!e.m_hoursMessage.isEmpty()
                                  ? e.m_hoursMessage
                                  : QString::fromUtf8("Hora inválida: \"%1\".\rDigite as horas e os minutos como 10:30.").arg(t));
            return recusa(QString::fromUtf8("Valor inválido: \"%1\".\rDigite o valor como 1.000,00.").arg(t));
        }
        // the limits are of what the clerk types, never of what is shown
        if (digitado && e.m_hourMode != CurrencyEdit::HourMode::None && CurrencyEdit::MaxHours < *v)
            return recusa(QString::fromUtf8("Valor maior do que o campo aceita: \"%1\".\rDigite no máximo %2 horas; "
                                            "nenhum mês tem mais.")
                              .arg(t)
                              .arg(CurrencyEdit::MaxHours.toBrazilian(0)));
        if (digitado && e.m_maxLength > 0 && algarismos(*v, e.m_decimals) > e.m_maxLength)
            return recusa(QString::fromUtf8("Valor maior do que o campo aceita: \"%1\".\rDigite no máximo %2 caracteres.")
                              .arg(t)
                              .arg(e.m_maxLength));
        return v;
    }

    // The text is the clerk's, not an amount the edit showed.
    mutable bool digitado = false;

private:
    CurrencyEdit* m_edit;
};

namespace {

CurrencyEditValidator& leitor(const CurrencyEdit* edit)
{
    return *static_cast<CurrencyEditValidator*>(const_cast<QValidator*>(edit->validator()));
}

}  // namespace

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

void CurrencyEdit::setRefusalHandler(std::function<void(QWidget*, const QString&)> handler)
{
    vcl::setRefusalHandler(std::move(handler));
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
    return leitor(this).le(nullptr);
}

QString CurrencyEdit::refusal() const
{
    if (isEmpty())
        return {};
    QString motivo;
    const auto v = leitor(this).le(&motivo);
    if (!v)
        return motivo;
    if (!m_allowNegative && *v < Currency())
        return QString::fromUtf8("Valor negativo não é aceito: \"%1\".").arg(text().trimmed());
    return m_check ? m_check(*v) : QString();
}

void CurrencyEdit::triggerExit(QWidget* next)
{
    const QString motivo = refusal();
    if (motivo.isEmpty()) {
        emit onExit(next);
        return;
    }
    // Shift+Tab goes back to mend what is above: the text stays as typed, and OK asks for it
    if (exitGoesBack())
        return;
    showRefusal(this, motivo);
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
    leitor(this).digitado = false;
    // an amount is shown whole: the edit widens to it rather than hide its first digits
    if (texto.isEmpty())
        return;
    const int precisa = widthToShow(this, texto);
    if (maximumWidth() < precisa)
        setMaximumWidth(precisa);
    if (qMax(minimumWidth(), minimumSizeHint().width()) < precisa)
        setMinimumWidth(precisa);
}

void CurrencyEdit::reformat()
{
    // a refused text stays as typed, for the clerk to correct
    if (!refusal().isEmpty())
        return;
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

#include "controls/MonthEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

#include "controls/ExitHook.h"
#include "controls/MaskEdit.h"
#include "controls/Refusal.h"
#include "core/Texto.h"

namespace vcl {

namespace {

const QStringList& nomes()
{
    static const QStringList n{
        QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QString::fromUtf8("março"),
        QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
        QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
        QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")};
    return n;
}

// Lower case without accents: "Março" and "marco" read alike.
QString semAcento(const QString& texto) { return SemAcentos(texto.toLower()); }

int anoDe(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 4 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return 0;
    const int ano = t.toInt();
    return ano >= 1900 ? ano : 0;
}

}  // namespace

MonthEdit::MonthEdit(QWidget* parent) : MonthEdit(QDate::currentDate(), parent) {}

MonthEdit::MonthEdit(const QDate& date, QWidget* parent) : QLineEdit(parent)
{
    installExitTracking();
    int largura = 0;
    for (const QString& n : nomes())
        largura = std::max(largura, widthToShow(this, n + QStringLiteral("/0000")));
    setMinimumWidth(largura);
    setDate(date);
}

void MonthEdit::setDate(const QDate& date)
{
    if (date.isValid())
        take(date.year(), date.month());
    else if (m_emptyAllowed)
        takeNone();
}

// Nothing but blanks and the separator: what is left after the clerk erased the month.
bool MonthEdit::blank() const
{
    return QString(text()).remove(u'/').trimmed().isEmpty();
}

bool MonthEdit::isEmpty() const
{
    return m_emptyAllowed && blank();
}

void MonthEdit::takeNone()
{
    clear();
    const bool mudou = m_date.isValid();
    m_date = QDate();
    m_thirteenth = false;
    if (mudou)
        emit dateChanged(m_date);
}

void MonthEdit::setThirteenth(int year)
{
    if (m_thirteenthAllowed && year >= 1900)
        take(year, 13);
}

int MonthEdit::monthOf(const QString& text) const
{
    if (m_thirteenthAllowed && text.trimmed() == QLatin1String("13"))
        return 13;
    return parseMonth(text);
}

QString MonthEdit::monthName(int month) const
{
    return month == 13 ? QStringLiteral("13") : nomes().value(month - 1);
}

int MonthEdit::parseMonth(const QString& text)
{
    const QString t = semAcento(text.trimmed());
    if (t.isEmpty())
        return 0;
    if (t.size() <= 2 && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) {
        const int mes = t.toInt();
        return mes >= 1 && mes <= 12 ? mes : 0;
    }
    // The whole name or its first letters, three at least (three already tell every month apart).
    if (t.size() < 3)
        return 0;
    for (int i = 0; i < nomes().size(); ++i)
        if (semAcento(nomes()[i]).startsWith(t))
            return i + 1;
    return 0;
}

std::optional<QDate> MonthEdit::parse(const QString& text)
{
    const int barra = text.indexOf(u'/');
    if (barra < 0)
        return std::nullopt;
    const int mes = parseMonth(text.left(barra));
    const int ano = anoDe(text.mid(barra + 1));
    if (!mes || !ano)
        return std::nullopt;
    return QDate(ano, mes, 1);
}

QString MonthEdit::format(const QDate& date)
{
    return nomes().value(date.month() - 1) + u'/' + QString::number(date.year()).rightJustified(4, u'0');
}

QString MonthEdit::refusal() const
{
    if (isEmpty())
        return {};
    if (!monthOf(monthText()))
        return (m_thirteenthAllowed ? QString::fromUtf8("Mês inválido: \"%1\".\rDigite o mês como 06 ou jun, ou 13 para o 13º salário.")
                                    : QString::fromUtf8("Mês inválido: \"%1\".\rDigite o mês como 06 ou jun."))
            .arg(monthText().trimmed());
    if (!anoDe(yearText()))
        return QString::fromUtf8("Ano inválido: \"%1\".\rDigite o ano com quatro dígitos.").arg(yearText().trimmed());
    return {};
}

bool MonthEdit::inMonth() const
{
    return slash() < 0 || cursorPosition() <= slash();
}

QString MonthEdit::monthText() const
{
    return slash() < 0 ? text() : text().left(slash());
}

QString MonthEdit::yearText() const
{
    return slash() < 0 ? QString() : text().mid(slash() + 1);
}

void MonthEdit::selectMonth()
{
    setSelection(0, slash() < 0 ? text().size() : slash());
}

void MonthEdit::selectYear()
{
    if (slash() >= 0)
        setSelection(slash() + 1, text().size() - slash() - 1);
}

void MonthEdit::take(int year, int month)
{
    const bool treze = month == 13;
    const QDate date(year, treze ? 12 : month, 1);
    setText(monthName(month) + u'/' + QString::number(year).rightJustified(4, u'0'));
    if (date == m_date && treze == m_thirteenth)
        return;
    m_date = date;
    m_thirteenth = treze;
    emit dateChanged(m_date);
}

bool MonthEdit::monthToYear()
{
    const int mes = monthOf(monthText());
    if (!mes) {
        showRefusal(this, refusal());
        setFocus(Qt::OtherFocusReason);
        selectMonth();
        return false;
    }
    // Only the month typed so far (the year part was typed over): the year shown before stays.
    // (none shown yet in an empty edit: this year's)
    const int anoMostrado = m_date.isValid() ? m_date.year() : QDate::currentDate().year();
    const QString ano = slash() < 0 ? QString::number(anoMostrado) : yearText();
    if (const int a = anoDe(ano))
        take(a, mes);
    else
        setText(monthName(mes) + u'/' + ano);
    selectYear();
    return true;
}

bool MonthEdit::focusNextPrevChild(bool next)
{
    if (isEmpty())
        return QLineEdit::focusNextPrevChild(next);
    if (next && inMonth()) {
        monthToYear();
        return true;
    }
    if (!next && !inMonth()) {
        selectMonth();
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

void MonthEdit::keyPressEvent(QKeyEvent* event)
{
    const bool semModificador = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (semModificador && event->text() == QStringLiteral("/")) {
        // the separator is there already: it only moves on to the year
        if (inMonth() && !isEmpty())
            monthToYear();
        return;
    }
    if (semModificador && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const int passo = event->key() == Qt::Key_Up ? 1 : -1;
        step(inMonth() ? passo : 0, inMonth() ? 0 : passo);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MonthEdit::step(int months, int years)
{
    const bool mes = inMonth();
    if (isEmpty()) {
        // an empty month steps from this one
        const QDate hoje = QDate::currentDate();
        take(hoje.year(), hoje.month());
        selectMonth();
        return;
    }
    if (!refusal().isEmpty())
        return;  // the text typed is corrected first, not replaced
    // a year of thirteen competences where the 13th salary has its own
    const int porAno = m_thirteenthAllowed ? 13 : 12;
    const int posicao = (anoDe(yearText()) + years) * porAno + monthOf(monthText()) - 1 + months;
    take(posicao / porAno, posicao % porAno + 1);
    if (mes)
        selectMonth();
    else
        selectYear();
}

void MonthEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from the next control the year is typed again; otherwise the month, first.
    if (event->reason() == Qt::BacktabFocusReason)
        selectYear();
    else if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::ShortcutFocusReason)
        selectMonth();
}

void MonthEdit::triggerExit(QWidget* next)
{
    const QString motivo = refusal();
    if (isEmpty()) {
        takeNone();
        emit onExit(next);
        return;
    }
    if (motivo.isEmpty()) {
        take(anoDe(yearText()), monthOf(monthText()));
        emit onExit(next);
        return;
    }
    // Shift+Tab goes back to mend what is above: the text stays as typed, and OK asks for it
    if (exitGoesBack())
        return;
    showRefusal(this, motivo);
    setFocus(Qt::OtherFocusReason);
    if (!monthOf(monthText()))
        selectMonth();
    else
        selectYear();
}

}  // namespace vcl

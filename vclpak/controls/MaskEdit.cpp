#include "controls/MaskEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include "controls/DateText.h"
#include "core/EditMask.h"
#include "controls/ExitHook.h"

namespace vcl {

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent)
{
    installExitTracking();
}

void MaskEdit::setEditMask(const QString& delphiMask)
{
    const QString kept = fieldText();
    m_mask = EditMask(delphiMask);
    setInputMask(m_mask.qtInputMask());
    setFieldText(kept);
}

QString MaskEdit::fieldText() const
{
    return m_mask.isEmpty() ? text() : m_mask.fieldText(displayText());
}

void MaskEdit::setFieldText(const QString& text)
{
    setText(m_mask.isEmpty() ? text : m_mask.editText(text));
}

void MaskEdit::cursorToStartWhenEmpty()
{
    if (!m_mask.isEmpty() && fieldText().trimmed().isEmpty())
        setCursorPosition(0);
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        cursorToStartWhenEmpty();
        const QString texto = m_upper ? upperLatin1(event->text()) : m_lower ? event->text().toLower() : event->text();
        if (texto != event->text()) {
            QKeyEvent outra(event->type(), event->key(), event->modifiers(), texto, event->isAutoRepeat(),
                            ushort(event->count()));
            QLineEdit::keyPressEvent(&outra);
            event->setAccepted(outra.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void MaskEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    cursorToStartWhenEmpty();
}

namespace {

QIcon ellipsisIcon()
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setBrush(Qt::black);
    for (int x : {3, 7, 11})
        p.drawEllipse(QPointF(x + 1, 11), 1.2, 1.2);
    return QIcon(pix);
}

}  // namespace

ComboEdit::ComboEdit(QWidget* parent) : MaskEdit(parent)
{
    m_button = addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
    m_button->setToolTip(tr("F2"));
    connect(m_button, &QAction::triggered, this, &ComboEdit::clickButton);
}

void ComboEdit::setButtonVisible(bool visible)
{
    m_button->setVisible(visible);
}

bool ComboEdit::buttonVisible() const
{
    return m_button->isVisible();
}

void ComboEdit::clickButton()
{
    if (isEnabled())
        emit buttonClicked();
}

void ComboEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        clickButton();
        return;
    }
    MaskEdit::keyPressEvent(event);
}

DateEdit::DateEdit(QWidget* parent) : MaskEdit(parent)
{
    setEditMask(QStringLiteral("!99/99/9999;1;_"));
}

bool DateEdit::isEmptyDate() const
{
    for (const QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
}

bool DateEdit::isValidDate() const
{
    return date().isValid();
}

QDate DateEdit::date() const
{
    return parseDateText(fieldText());
}

void DateEdit::setDate(const QDate& date)
{
    setFieldText(formatDateText(date));
}

}  // namespace vcl

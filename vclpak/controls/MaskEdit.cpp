/*
 * Line edits for plain, masked, telephone or date text, read and set through fieldText() and
 * setFieldText(). Typed keys get their letter case in keyPressEvent(), masked and telephone pastes
 * in takePaste(), since setText() passes by the key handler; textEdited follows, and its first
 * listener removes control codes. An edit whose longest text is known widens itself to show it.
 * The telephone and date kinds add checks for when the focus leaves, which can keep it there and
 * say why.
 */
#include "controls/MaskEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QValidator>
#include <QPainter>
#include <QPixmap>

#include "controls/DateText.h"
#include "core/EditMask.h"
#include "controls/ExitHook.h"
#include "controls/Refusal.h"

#include <algorithm>

namespace vcl {

namespace {

bool controle(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

// A single line holds no line breaks nor other control codes: each run of them becomes a blank
// ("LINHA1\r\nLINHA2" pasted from a letter is "LINHA1 LINHA2").
QString umaLinha(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (!controle(texto[i])) {
            r += texto[i];
            continue;
        }
        while (i + 1 < texto.size() && controle(texto[i + 1]))
            ++i;
        r += u' ';
    }
    return r;
}

}  // namespace

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent)
{
    installExitTracking();
    refuseLongPastes(this, [this] { return maxLength(); }, [this](const QString& texto) { return takePaste(texto); });
    // Connected before anything a subclass or a form connects: they see the text already clean.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (std::none_of(texto.cbegin(), texto.cend(), controle))
            return;
        // Cleaning can shorten the text before the cursor, so the new position is the length of
        // that part once cleaned: "A\r\nB" with the cursor at 4 becomes "A B" with it at 3.
        // setText() emits no textEdited, so this handler does not call itself.
        const int antes = int(umaLinha(texto.left(cursorPosition())).size());
        setText(umaLinha(texto));
        setCursorPosition(antes);
    });
}

int widthToShow(const QLineEdit* edit, const QString& text)
{
    // QLineEdit's own hint is room for 17 'x' plus its frame, margins and side buttons; the text
    // is drawn with a pixel of cursor and the font's bearings beside it.
    const QFontMetrics fm(edit->font());
    const int moldura = edit->QLineEdit::sizeHint().width() - 17 * fm.horizontalAdvance(u'x');
    return moldura + fm.horizontalAdvance(text) + 1 + qMax(0, -fm.minLeftBearing()) + qMax(0, -fm.minRightBearing());
}

QString MaskEdit::fullText() const
{
    if (m_phone)
        return phoneText(QString(PhoneMaxDigits, u'0'));
    if (!m_mask.isEmpty())
        return m_mask.fullText();
    return maxLength() <= ShortField ? QString(maxLength(), u'0') : QString();
}

QSize MaskEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    if (const QString full = fullText(); !full.isEmpty())
        s.setWidth(qMax(s.width(), widthToShow(this, full)));
    return s;
}

QSize MaskEdit::sizeHint() const
{
    return QLineEdit::sizeHint().expandedTo(minimumSizeHint());
}

void MaskEdit::widenToFullText()
{
    const QString full = fullText();
    if (full.isEmpty())
        return;
    const int need = widthToShow(this, full);
    // Widths only grow here. A fixed width has minimum equal to maximum, so both must rise; a
    // minimum of 0 means none was set and stays. Once both fit, the Resize this may cause finds
    // nothing left to change.
    if (maximumWidth() < need)
        setMaximumWidth(need);
    if (minimumWidth() > 0 && minimumWidth() < need)
        setMinimumWidth(need);
}

bool MaskEdit::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::Resize:  // a width fixed while shown
    case QEvent::FontChange:
    case QEvent::StyleChange:
        widenToFullText();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void MaskEdit::setEditMask(const QString& delphiMask)
{
    // Read while the old mask is in place, since fieldText() takes the text apart by m_mask;
    // setFieldText() then lays it out by the new one.
    const QString kept = fieldText();
    m_mask = EditMask(delphiMask);
    setInputMask(m_mask.qtInputMask());
    widenToFullText();
    updateGeometry();
    setFieldText(kept);
}

QString MaskEdit::fieldText() const
{
    if (m_phone)
        return phoneDigits(text());
    // displayText() keeps the mask's blanks in position, where text() drops them and would shift
    // what follows.
    return m_mask.isEmpty() ? text() : m_mask.fieldText(displayText());
}

void MaskEdit::setFieldText(const QString& text)
{
    if (m_phone)
        setText(phoneText(text));
    else
        setText(m_mask.isEmpty() ? text : m_mask.editText(text));
}

namespace {

// What a telephone edit takes as typed: digits and the hyphen, at most its digits.
class PhoneValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input)
            if (!c.isDigit() && c != u'-')
                return Invalid;
        return phoneDigits(input).size() <= PhoneMaxDigits ? Acceptable : Invalid;
    }
};

}  // namespace

void MaskEdit::setPhone()
{
    // The mask goes before m_phone is set: from then on fieldText() and setFieldText() take the
    // telephone branch and ignore m_mask.
    setEditMask(QString());
    m_phone = true;
    setMaxLength(PhoneMaxDigits + 1);
    setValidator(new PhoneValidator(this));
    connect(this, &QLineEdit::textEdited, this, &MaskEdit::reshapePhone);
    connect(this, &MaskEdit::onExit, this, [this](QWidget*) {
        const QString recusa = phoneRefusal(text());
        if (recusa.isEmpty() || exitGoesBack())
            return;
        setFocus(Qt::OtherFocusReason);
        showRefusal(this, recusa);
    });
    widenToFullText();
    updateGeometry();
    setFieldText(text());
}

// The hyphen moves as digits come and go; the cursor stays after the same digits.
void MaskEdit::reshapePhone()
{
    const QString formatado = phoneText(text());
    if (formatado == text())
        return;
    const qsizetype antes = phoneDigits(text().left(cursorPosition())).size();
    setText(formatado);
    int pos = 0;
    // Walks until as many digits are passed as stood before the cursor: in "1234-5678" with antes
    // 5, the hyphen is stepped over without counting and pos ends at 6, just after the 5.
    for (qsizetype vistos = 0; pos < formatado.size() && vistos < antes; ++pos)
        vistos += formatado[pos].isDigit() ? 1 : 0;
    setCursorPosition(pos);
}

bool MaskEdit::takePaste(const QString& text)
{
    if (!m_phone && m_mask.isEmpty())
        return false;
    QString recusa;
    QString novo;
    if (m_phone) {
        novo = phoneDigits(text);
        QString letras;
        for (const QChar c : text)
            if (c.isLetter())
                letras += c;
        // Letters are looked for in the pasted text itself, so a number with a name beside it is
        // refused even when its digits would fit.
        if (letras.isEmpty() && novo.size() >= PhoneMinDigits && novo.size() <= PhoneMaxDigits)
            novo = phoneText(novo);
        else
            recusa = QString::fromUtf8("O texto colado não cabe no campo, que aceita um telefone de %1 dígitos, ou %2 de "
                                       "um celular, sem o DDD.\rNada foi colado.")
                         .arg(PhoneMinDigits)
                         .arg(PhoneMaxDigits);
    } else {
        novo = m_mask.pastedText(m_upper ? upperLatin1(text) : m_lower ? text.toLower() : text, &recusa);
    }
    if (!recusa.isEmpty()) {
        showRefusal(this, recusa);
        return true;
    }
    // setText() clears the modified flag and emits no textEdited, so both are done by hand and
    // listeners treat the paste as typing.
    setText(novo);
    setModified(true);
    emit textEdited(this->text());
    return true;
}

void MaskEdit::cursorToStartWhenEmpty()
{
    // A click can leave the cursor in the middle of an empty mask, and the first character typed
    // would land there.
    if (!m_mask.isEmpty() && fieldText().trimmed().isEmpty())
        setCursorPosition(0);
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        cursorToStartWhenEmpty();
        const QString texto = m_upper ? upperLatin1(event->text()) : m_lower ? event->text().toLower() : event->text();
        if (texto != event->text()) {
            // A key event's text can't be changed, so a copy carries the new case; its accepted
            // flag is copied back so that the original travels on or stops as the copy would.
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
    // The base class sets cursor and selection on focus, so the move to the start must come after
    // it.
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
    // The icon and F2 both end here. Only the enabled state is asked, so F2 works with the button
    // hidden too.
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
    // a day the calendar has not (31/06/2010) is said by its own fault where it was typed; a date
    // half typed, once the form had its say (it may complete a year of two digits); an empty
    // date is the form's to ask for
    const auto completa = [this] { return !displayText().contains(u'_'); };
    // 31/06/2010 shows no blank, so the first function speaks and quotes June's 30 days;
    // 31/06/20__ still shows blanks, so the second one does, calling it incomplete.
    setExitRefusal(
        this, [this, completa] { return completa() ? dateTextRefusal(text()) : QString(); },
        [this, completa] { return isEmptyDate() || completa() ? QString() : dateTextRefusal(text()); });
}

bool DateEdit::isEmptyDate() const
{
    // The mask's slashes stay on show in an empty date, so digits are looked for instead of an
    // empty text.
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
    // An invalid date formats as an empty text, so passing one clears the edit.
    setFieldText(formatDateText(date));
}

}  // namespace vcl

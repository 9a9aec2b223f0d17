/*
 * Binds each control to one field of a record set through a FieldLink made in its constructor. The
 * link calls onShow to put the field in the control; a change by the user goes the other way, from
 * the control's signal to write(). Qt does not raise textEdited, clicked or activated when the
 * program sets the control, so showing a record does not write it back. The memo has only
 * textChanged, raised in both cases, and tells them apart with m_showing.
 */
#include "controls/DBControls.h"

#include <QKeyEvent>

#include "controls/ExitHook.h"
#include "controls/Refusal.h"

#include <QTextCursor>

#include <algorithm>
#include "core/EditMask.h"
#include "dataset/RecordSet.h"

namespace vcl {

namespace {

QString shownText(Field* f)
{
    return !f || f->isNull() ? QString() : f->text();
}

// The text edits share one binding: show the field through the mask, write what the user types.
template <typename Edit>
FieldLink* bindTextEdit(Edit* edit, const bool& ownMask)
{
    // ownMask stays a reference, read at each show, because the form may set a mask later. It must
    // not be read here: the control's own members are initialised after this base.
    auto* link = new FieldLink(edit);
    link->onShow = [edit, &ownMask](Field* f) {
        // The call names MaskEdit to pass by the control's override, which would mark the field's
        // mask as the form's own and keep a later field's mask from being taken.
        if (f && !ownMask && edit->editMask() != f->editMask())
            edit->MaskEdit::setEditMask(f->editMask());
        // The control's own length, when the form gave a shorter one, wins over the column's.
        if (f && edit->editMask().isEmpty() && f->type() == FieldType::String && f->size() > 0)
            edit->setMaxLength(std::min(edit->maxLength(), f->size()));
        edit->setFieldText(shownText(f));
    };
    link->onReadOnly = [edit](bool ro) { edit->setReadOnly(ro); };
    QObject::connect(edit, &QLineEdit::textEdited, link, [edit, link] { link->write(edit->fieldText()); });
    return link;
}

}  // namespace

DBEdit::DBEdit(QWidget* parent) : MaskEdit(parent), FieldBound(bindTextEdit(this, m_ownMask)) {}

void DBEdit::setEditMask(const QString& delphiMask)
{
    // An empty mask hands the choice back to the field: the next show takes the field's mask.
    m_ownMask = !delphiMask.isEmpty();
    MaskEdit::setEditMask(delphiMask);
}

DBComboEdit::DBComboEdit(QWidget* parent) : ComboEdit(parent), FieldBound(bindTextEdit(this, m_ownMask)) {}

void DBComboEdit::setEditMask(const QString& delphiMask)
{
    m_ownMask = !delphiMask.isEmpty();
    MaskEdit::setEditMask(delphiMask);
}

DBDateEdit::DBDateEdit(QWidget* parent) : DateEdit(parent), FieldBound(new FieldLink(this))
{
    m_link->onShow = [this](Field* f) {
        // The refused text survives a refresh only on the same row and while the field's value is
        // unchanged; another row or a new value replaces it.
        if (m_textoInvalido && f && m_link->refreshingSameRow() && f->value() == m_valorSobTexto)
            return;
        m_textoInvalido = false;
        setDate(f && !f->isNull() ? f->asDate() : QDate());
    };
    m_link->onReadOnly = [this](bool ro) { setReadOnly(ro); };
    connect(this, &QLineEdit::textEdited, m_link, [this] {
        m_textoInvalido = false;
        if (isEmptyDate()) {
            m_link->write(QVariant());
        } else if (isValidDate()) {
            m_link->write(date());
        } else if (m_link->beginEdit()) {  // a date half typed: the record is being edited all the same
            // Reached only when the record set took the edit; otherwise the flag stays down and
            // the next show puts the field's date back.
            const Field* f = m_link->field();
            m_valorSobTexto = f ? f->value() : QVariant();
            m_textoInvalido = true;
        }
    });
}

DBCurrencyEdit::DBCurrencyEdit(QWidget* parent) : CurrencyEdit(parent), FieldBound(new FieldLink(this))
{
    m_link->onShow = [this](Field* f) {
        if (f && !f->isNull())
            setValue(f->asCurrency());
        else
            setEmpty();
    };
    m_link->onReadOnly = [this](bool ro) { setReadOnly(ro); };
    // Each edit that reads as a number is written at once: "12" writes 12, and a point after it
    // gives "12.", which does not parse, so nothing new is written.
    connect(this, &CurrencyEdit::valueEdited, m_link, [this] {
        if (isEmpty())
            m_link->write(QVariant());
        else if (const auto v = typedValue())
            m_link->write(QVariant::fromValue(*v));
        else
            m_link->beginEdit();  // "-" or "1.": not a number yet
    });
}

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), FieldBound(new FieldLink(this))
{
    installExitTracking();
    refuseLongPastes(this, [this] { return m_maxLength; });
    m_link->onShow = [this](Field* f) {
        // Zero means no limit, so it cannot go through min: with a column of 200, a limit of 0 or
        // 500 becomes 200 and 50 stays 50.
        if (f && f->type() == FieldType::String && f->size() > 0)
            m_maxLength = m_maxLength > 0 ? std::min(m_maxLength, f->size()) : f->size();
        m_showing = true;
        setPlainText(shownText(f));
        m_showing = false;
    };
    m_link->onReadOnly = [this](bool ro) { setReadOnly(ro); };
    connect(this, &QPlainTextEdit::textChanged, m_link, [this] {
        if (m_showing)
            return;
        if (m_maxLength > 0 && toPlainText().size() > m_maxLength) {
            // Typing past the length stops at the control, as a line edit does.
            QTextCursor cursor = textCursor();
            // setPlainText sends the cursor to the start, so its place is taken before the cut:
            // with a limit of 10, a cursor at 11 comes back at 10.
            const int posicao = std::min(cursor.position(), m_maxLength);
            m_showing = true;
            setPlainText(toPlainText().left(m_maxLength));
            m_showing = false;
            cursor = textCursor();
            cursor.setPosition(posicao);
            setTextCursor(cursor);
        }
        m_link->write(toPlainText());
    });
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    if (m_singleParagraph && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focusNextChild();
        return;
    }
    const QString texto = event->text();
    // Keys without printable text, such as Backspace, go to the base. insertPlainText works even
    // in a read-only edit, hence the test; it raises textChanged, so the length limit and the
    // write still apply.
    if (m_upper && !isReadOnly() && !texto.isEmpty() && texto.at(0).isPrint() && texto != upperLatin1(texto)) {
        insertPlainText(upperLatin1(texto));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Controls without a read-only mode of their own: a change the record set cannot take is undone
// by the link showing the field again.

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent), FieldBound(new FieldLink(this))
{
    installExitTracking();
    m_link->onShow = [this](Field* f) { setChecked(f && !f->isNull() && f->asString() == m_checked); };
    connect(this, &QCheckBox::clicked, m_link, [this](bool on) { m_link->write(on ? m_checked : m_unchecked); });
}

DBRadioGroup::DBRadioGroup(QWidget* parent) : RadioGroup(parent), FieldBound(new FieldLink(this))
{
    m_link->onShow = [this](Field* f) {
        const QString v = f && !f->isNull() ? f->asString() : QString();
        const QStringList& keys = m_values.isEmpty() ? items() : m_values;
        // With values "F" and "M", a field at "M" gives index 1; a value not in the list gives -1,
        // as null does.
        setItemIndex(v.isEmpty() ? -1 : int(keys.indexOf(v)));
    };
    connect(this, &RadioGroup::itemClicked, m_link, [this] { m_link->write(value()); });
}

QString DBRadioGroup::value() const
{
    const int i = itemIndex();
    if (i < 0)
        return QString();
    return m_values.isEmpty() ? items().value(i) : m_values.value(i);
}

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), FieldBound(new FieldLink(this))
{
    installExitTracking();
    setEditable(false);
    m_link->onShow = [this](Field* f) {
        const QString v = f && !f->isNull() ? f->asString() : QString();
        int index = -1;
        if (!v.isEmpty()) {
            // The first match wins; where m_values is shorter than the items it reads as empty,
            // which never equals v here.
            for (int i = 0; i < count() && index < 0; ++i)
                if ((m_values.isEmpty() ? itemText(i) : m_values.value(i)) == v)
                    index = i;
        }
        setCurrentIndex(index);
    };
    connect(this, qOverload<int>(&QComboBox::activated), m_link, [this] { m_link->write(value()); });
}

void DBComboBox::setItems(const QStringList& items)
{
    clear();
    addItems(items);
    // Filling an empty combo box makes Qt select the first item; the refresh puts back the field's
    // own, or none.
    m_link->refresh();
}

QString DBComboBox::value() const
{
    const int i = currentIndex();
    if (i < 0)
        return QString();
    return m_values.isEmpty() ? itemText(i) : m_values.value(i);
}

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : LookupComboBox(parent), FieldBound(new FieldLink(this))
{
    m_link->onShow = [this](Field* f) { setKeyValue(f ? f->value() : QVariant()); };
    connect(this, &LookupComboBox::keyValueChanged, m_link, [this](const QVariant& key) { m_link->write(key); });
    // The row of the field's key may come or go with the list, so the key is shown again.
    connect(this, &LookupComboBox::listChanged, m_link, &FieldLink::refresh);
}

}  // namespace vcl

#pragma once
// Data-aware controls: each shows one field of a record set's current record and writes the
// user's changes back through its FieldLink (link()). Typing into a browsing record set puts it
// into edit state (unless the link's auto-edit is off, which makes the control read-only then).
//
//   DBEdit           text field; takes the field's edit mask when it has none of its own
//   DBComboEdit      the same with a lookup button and F2
//   DBDateEdit       date field, "dd/mm/yyyy"; an empty edit clears the field
//   DBCurrencyEdit   money field, pt_BR
//   DBMemo           long text
//   DBCheckBox       'S' / 'N' (valueChecked / valueUnchecked)
//   DBRadioGroup     the stored value of the checked button (its value, else its caption)
//   DBComboBox       the stored value of the chosen item (its value, else its text)
//   DBLookupComboBox the key of the chosen row of a list

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

#include "controls/CurrencyEdit.h"
#include "controls/FieldLink.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"

namespace vcl {

// What every data-aware control carries: its FieldLink and the two properties a form sets on it.
class FieldBound {
public:
    FieldLink* link() const { return m_link; }
    void setDataSet(RecordSet* dataSet) { m_link->setDataSet(dataSet); }
    void setFieldName(const QString& name) { m_link->setFieldName(name); }

protected:
    explicit FieldBound(FieldLink* link) : m_link(link) {}
    ~FieldBound() = default;
    FieldLink* const m_link;  // owned by the control, as its QObject child
};

class DBEdit : public MaskEdit, public FieldBound {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    void setEditMask(const QString& delphiMask) override;

private:
    bool m_ownMask = false;
};

class DBComboEdit : public ComboEdit, public FieldBound {
    Q_OBJECT
public:
    explicit DBComboEdit(QWidget* parent = nullptr);
    void setEditMask(const QString& delphiMask) override;

private:
    bool m_ownMask = false;
};

class DBDateEdit : public DateEdit, public FieldBound {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);

private:
    // A text that is no date of the calendar (29/02/2021) is not written: the field keeps its
    // value and the edit keeps the text while other fields of the row change, so that the form's
    // OK names the date instead of saving the old one.
    bool m_textoInvalido = false;
    QVariant m_valorSobTexto;  // the field's value when that text was typed
};

class DBCurrencyEdit : public CurrencyEdit, public FieldBound {
    Q_OBJECT
public:
    explicit DBCurrencyEdit(QWidget* parent = nullptr);
};

class DBMemo : public QPlainTextEdit, public FieldBound {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    // At most this many characters (the column's size when shorter); 0: no limit of its own.
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }
    // Every typed character upper case, accented letters included.
    void setUpperCase(bool on) { m_upper = on; }
    // One paragraph: Enter moves to the next control instead of breaking the line.
    void setSingleParagraph(bool on) { m_singleParagraph = on; }

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

signals:
    void onExit(QWidget* next);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_showing = false;
    int m_maxLength = 0;
    bool m_upper = false;
    bool m_singleParagraph = false;
};

class DBCheckBox : public QCheckBox, public FieldBound {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    void setValueChecked(const QString& v) { m_checked = v; m_link->refresh(); }
    void setValueUnchecked(const QString& v) { m_unchecked = v; m_link->refresh(); }

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

signals:
    void onExit(QWidget* next);

private:
    QString m_checked = QStringLiteral("S");
    QString m_unchecked = QStringLiteral("N");
};

class DBRadioGroup : public RadioGroup, public FieldBound {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    // Stored value of each button, in order; without values the caption is stored.
    void setValues(const QStringList& values) { m_values = values; m_link->refresh(); }
    QString value() const;  // of the checked button; empty when none

private:
    QStringList m_values;
};

class DBComboBox : public QComboBox, public FieldBound {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    // Texts shown and, in the same order, the values stored (RxLib's Items and Values).
    void setItems(const QStringList& items);
    void setValues(const QStringList& values) { m_values = values; m_link->refresh(); }
    QString value() const;

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

signals:
    void onExit(QWidget* next);

private:
    QStringList m_values;
};

class DBLookupComboBox : public LookupComboBox, public FieldBound {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
};

}  // namespace vcl

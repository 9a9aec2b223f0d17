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

class DBEdit : public MaskEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    void setDataSet(RecordSet* dataSet) { m_link->setDataSet(dataSet); }
    void setFieldName(const QString& name) { m_link->setFieldName(name); }
    void setEditMask(const QString& delphiMask) override;

private:
    FieldLink* m_link;
    bool m_ownMask = false;
};

class DBComboEdit : public ComboEdit {
    Q_OBJECT
public:
    explicit DBComboEdit(QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    void setDataSet(RecordSet* dataSet) { m_link->setDataSet(dataSet); }
    void setFieldName(const QString& name) { m_link->setFieldName(name); }
    void setEditMask(const QString& delphiMask) override;

private:
    FieldLink* m_link;
    bool m_ownMask = false;
};

class DBDateEdit : public DateEdit {
    Q_OBJECT
public:
    explicit DBDateEdit(QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    void setDataSet(RecordSet* dataSet) { m_link->setDataSet(dataSet); }
    void setFieldName(const QString& name) { m_link->setFieldName(name); }

private:
    FieldLink* m_link;
};

class DBCurrencyEdit : public CurrencyEdit {
    Q_OBJECT
public:
    explicit DBCurrencyEdit(QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    void setDataSet(RecordSet* dataSet) { m_link->setDataSet(dataSet); }
    void setFieldName(const QString& name) { m_link->setFieldName(name); }

private:
    FieldLink* m_link;
};

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    void setDataSet(RecordSet* dataSet) { m_link->setDataSet(dataSet); }
    void setFieldName(const QString& name) { m_link->setFieldName(name); }

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

signals:
    void onExit(QWidget* next);

private:
    FieldLink* m_link;
    bool m_showing = false;
};

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    void setDataSet(RecordSet* dataSet) { m_link->setDataSet(dataSet); }
    void setFieldName(const QString& name) { m_link->setFieldName(name); }
    void setValueChecked(const QString& v) { m_checked = v; m_link->refresh(); }
    void setValueUnchecked(const QString& v) { m_unchecked = v; m_link->refresh(); }

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

signals:
    void onExit(QWidget* next);

private:
    FieldLink* m_link;
    QString m_checked = QStringLiteral("S");
    QString m_unchecked = QStringLiteral("N");
};

class DBRadioGroup : public RadioGroup {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    void setDataSet(RecordSet* dataSet) { m_link->setDataSet(dataSet); }
    void setFieldName(const QString& name) { m_link->setFieldName(name); }
    // Stored value of each button, in order; without values the caption is stored.
    void setValues(const QStringList& values) { m_values = values; m_link->refresh(); }
    QString value() const;  // of the checked button; empty when none

private:
    FieldLink* m_link;
    QStringList m_values;
};

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    void setDataSet(RecordSet* dataSet) { m_link->setDataSet(dataSet); }
    void setFieldName(const QString& name) { m_link->setFieldName(name); }
    // Texts shown and, in the same order, the values stored (RxLib's Items and Values).
    void setItems(const QStringList& items);
    void setValues(const QStringList& values) { m_values = values; m_link->refresh(); }
    QString value() const;

    Q_INVOKABLE void triggerExit(QWidget* next) { emit onExit(next); }

signals:
    void onExit(QWidget* next);

private:
    FieldLink* m_link;
    QStringList m_values;
};

class DBLookupComboBox : public LookupComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    FieldLink* link() const { return m_link; }
    void setDataSet(RecordSet* dataSet) { m_link->setDataSet(dataSet); }
    void setFieldName(const QString& name) { m_link->setFieldName(name); }

private:
    FieldLink* m_link;
};

}  // namespace vcl

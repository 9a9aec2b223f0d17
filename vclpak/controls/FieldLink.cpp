/*
 * Ties one field of a record set to a control through the two callbacks the control sets. Signals
 * from the record set lead to refresh(), which hands over the field and its read-only state; typed
 * values come back through write(), which passes beginEdit() before it touches the field. While
 * m_writing is set refresh() does nothing, so signals caused by the write can't replace the text
 * being typed.
 */
#include "controls/FieldLink.h"

#include <QWidget>

#include "dataset/RecordSet.h"

namespace vcl {

FieldLink::FieldLink(QWidget* control) : QObject(control) {}

void FieldLink::setDataSet(RecordSet* dataSet)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    bind();
}

void FieldLink::setFieldName(const QString& name)
{
    m_fieldName = name;
    refresh();
}

void FieldLink::bind()
{
    if (m_dataSet) {
        connect(m_dataSet, &RecordSet::currentChanged, this, &FieldLink::refresh);
        connect(m_dataSet, &RecordSet::stateChanged, this, &FieldLink::refresh);
        connect(m_dataSet, &RecordSet::rowsReset, this, &FieldLink::refresh);
        connect(m_dataSet, &RecordSet::fieldsChanged, this, &FieldLink::refresh);
        connect(m_dataSet, &RecordSet::rowChanged, this, &FieldLink::rowChanged);
        // QPointer is already null when destroyed() is emitted, so this refresh shows the control
        // no field instead of reaching into a dying record set.
        connect(m_dataSet, &QObject::destroyed, this, &FieldLink::refresh);
    }
    refresh();
}

Field* FieldLink::field() const
{
    if (!m_dataSet || !m_dataSet->isActive() || m_fieldName.isEmpty())
        return nullptr;
    return m_dataSet->findField(m_fieldName);
}

void FieldLink::setAutoEdit(bool on)
{
    m_autoEdit = on;
    refresh();
}

void FieldLink::setReadOnly(bool on)
{
    m_readOnly = on;
    refresh();
}

bool FieldLink::readOnly() const
{
    // A field here also proves that m_dataSet is set and active, which the switch below relies on.
    Field* f = field();
    if (m_readOnly || !f || f->readOnly() || f->isCalculated())
        return true;
    switch (m_dataSet->state()) {
    case DataSetState::Edit:
    case DataSetState::Insert:
        return false;
    case DataSetState::Browse:
        // An empty record set has no row to edit, so browsing it is read-only even with auto-edit
        // on.
        return !m_autoEdit || m_dataSet->isEmpty();
    default:
        return true;
    }
}

bool FieldLink::beginEdit()
{
    if (m_writing)
        return true;
    if (readOnly()) {
        refresh();
        return false;
    }
    if (m_dataSet->state() != DataSetState::Browse)
        return true;
    // The record set's own signals must not put the old value back into the control while
    // the user's value is on its way.
    m_writing = true;
    try {
        m_dataSet->edit();
    } catch (const std::exception&) {
        m_writing = false;
        refresh();  // the record set refused the edit: show what it holds
        return false;
    }
    m_writing = false;
    return true;
}

bool FieldLink::write(const QVariant& value)
{
    if (m_writing)
        return true;
    if (!beginEdit())
        return false;
    m_writing = true;
    bool ok = true;
    try {
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            field()->clear();
        else
            field()->setValue(value);
    } catch (const std::exception&) {
        // Not a value of the field's type (yet): the field keeps its last value and the control
        // keeps the text being typed.
        ok = false;
    }
    // refresh() was held back during the write, yet the edit may have changed what is allowed, so
    // the read-only state is passed on by hand; onShow is left out to spare the typed text.
    m_writing = false;
    if (onReadOnly)
        onReadOnly(readOnly());
    return ok;
}

void FieldLink::rowChanged(int recNo)
{
    if (!m_dataSet || recNo != m_dataSet->recNo())
        return;
    m_sameRow = true;
    refresh();
    m_sameRow = false;
}

void FieldLink::refresh()
{
    if (m_writing)
        return;
    if (onShow)
        onShow(field());
    if (onReadOnly)
        onReadOnly(readOnly());
}

}  // namespace vcl

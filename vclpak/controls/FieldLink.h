#pragma once
// The one link between a data-aware control and a field of a record set (Delphi's field data
// link). The control hands over how to show a field and how to go read-only; the link follows
// the record set (scrolling, state changes, reopening, row changes) and writes the control's
// value back, first putting the record set into edit state as typing does in Delphi.

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>

class QWidget;

namespace vcl {

class Field;
class RecordSet;

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QWidget* control);

    void setDataSet(RecordSet* dataSet);  // nullptr unbinds
    RecordSet* dataSet() const { return m_dataSet; }
    void setFieldName(const QString& name);
    QString fieldName() const { return m_fieldName; }
    // The field of the current record; nullptr when unbound, closed or the field is missing.
    Field* field() const;

    // Browsing with auto-edit on, typing starts an edit; with it off the control is read-only
    // until the record set is put in edit or insert state by code.
    void setAutoEdit(bool on);
    bool autoEdit() const { return m_autoEdit; }
    // The control's own ReadOnly, on top of what the record set allows.
    void setReadOnly(bool on);
    bool readOnly() const;  // the one in effect

    // Delphi's DataLink.Edit: the record set goes into edit state when it is browsing and
    // auto-edit is on. False when the control may not change the field.
    bool beginEdit();

    // Writes a value typed by the user: edit state first (when browsing and auto-edit is on),
    // then the field. False when the record set cannot take it (the control is then shown the
    // field's value again). A null value clears the field.
    bool write(const QVariant& value);

    // Shows the current field again (the control's onShow).
    void refresh();
    // True while onShow runs because another field of the same row changed (not a scroll, a
    // state change or a reload).
    bool refreshingSameRow() const { return m_sameRow; }

    // Set by the control: show this field (nullptr: unbound or closed, show nothing), and
    // apply the read-only state in effect.
    std::function<void(Field*)> onShow;
    std::function<void(bool)> onReadOnly;

private:
    void bind();
    void rowChanged(int recNo);
    bool m_autoEdit = true;
    bool m_readOnly = false;
    bool m_writing = false;
    bool m_sameRow = false;
    QPointer<RecordSet> m_dataSet;
    QString m_fieldName;
};

}  // namespace vcl

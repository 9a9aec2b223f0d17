#pragma once
// The list grid of the forms (RxDBGrid): a read-only table over a record set, whole rows
// selected, the selected row being the record set's current record.

#include <QStringList>
#include <QTableView>

namespace vcl {

class RecordSet;
class RecordSetModel;

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSet(RecordSet* dataSet);  // nullptr empties the grid
    RecordSet* dataSet() const;
    RecordSetModel* recordSetModel() const { return m_model; }

    // The columns: these fields in this order (RecordSetModel::setColumnFields).
    void setColumns(const QStringList& fieldNames);

    // Alignment of the column that shows the field (the codes and states are centred).
    void setFieldAlignment(const QString& fieldName, Qt::Alignment alignment);
    // The columns of these fields come first, in this order, whatever the order of the select;
    // kept when the record set is opened again.
    void setFieldOrder(const QStringList& fieldNames);

private:
    // Each column as wide as its field's text (capped) or its title: the Delphi grid's default.
    void fitColumns();
    void applyFieldOrder();
    RecordSetModel* m_model = nullptr;
    QStringList m_fieldOrder;
    int m_columnsFitted = -1;
};

}  // namespace vcl

#pragma once
// The list grid of the forms (RxDBGrid): a read-only table over a record set, whole rows
// selected, the selected row being the record set's current record.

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

    // Alignment of the column that shows the field (the codes and states are centred).
    void setFieldAlignment(const QString& fieldName, Qt::Alignment alignment);

private:
    RecordSetModel* m_model = nullptr;
};

}  // namespace vcl

#pragma once
// The list grid of the forms (RxDBGrid): a read-only table over a record set, whole rows
// selected, the selected row being the record set's current record.

#include <QElapsedTimer>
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

    // Typing on the list moves to the first row, in the list's order, whose current column starts
    // with what was typed (case and accents aside); when that column has none, the first column
    // from the left that has one. Letters typed in quick succession make one text.
    void keyboardSearch(const QString& search) override;

private:
    // Each column as wide as its field's text (capped) or its title: the Delphi grid's default.
    void fitColumns();
    RecordSetModel* m_model = nullptr;
    QStringList m_titlesFitted;  // the columns as last fitted: a reload keeps the widths the user set
    QString m_typed;             // what was typed for the search, until the typing pauses
    QElapsedTimer m_typedAt;
};

}  // namespace vcl

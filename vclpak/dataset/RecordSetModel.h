#pragma once
// A table model over a record set for grids: the visible fields as columns (display labels as
// headers, display text through each field's format), and a selection model that follows the
// record set's current row and moves it when the view's current row changes.

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QPointer>

#include "dataset/RecordSet.h"

namespace vcl {

class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(RecordSet* recordSet, QObject* parent = nullptr);

    RecordSet* recordSet() const { return m_rs; }
    // Give this to the view (view->setSelectionModel(model->selectionModel())).
    QItemSelectionModel* selectionModel() const { return m_selection; }
    // The grid's own columns (Delphi's DBGrid.Columns): these fields in this order, whether
    // visible or not; empty (the default) shows the visible fields in the record set's order.
    void setColumnFields(const QStringList& fields);
    int fieldIndexOfColumn(int column) const;  // -1 when out of range
    int columnOfField(const QString& name) const;  // -1 when hidden or absent

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void rebuildColumns();
    void followRecordSet();

    QPointer<RecordSet> m_rs;
    QItemSelectionModel* m_selection;
    std::vector<int> m_columns;
    QStringList m_columnFields;
    bool m_syncing = false;
};

}  // namespace vcl

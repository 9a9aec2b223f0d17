#include "controls/DBGrid.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include "dataset/RecordSetModel.h"

namespace vcl {

namespace {

class AlignedDelegate : public QStyledItemDelegate {
public:
    AlignedDelegate(Qt::Alignment alignment, QObject* parent)
        : QStyledItemDelegate(parent), m_alignment(alignment) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = m_alignment;
    }

private:
    Qt::Alignment m_alignment;
};

}  // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
}

void DBGrid::setDataSet(RecordSet* dataSet)
{
    RecordSetModel* old = m_model;
    m_model = dataSet ? new RecordSetModel(dataSet, this) : nullptr;
    setModel(m_model);
    if (m_model)
        setSelectionModel(m_model->selectionModel());
    delete old;
}

RecordSet* DBGrid::dataSet() const
{
    return m_model ? m_model->recordSet() : nullptr;
}

void DBGrid::setFieldAlignment(const QString& fieldName, Qt::Alignment alignment)
{
    if (!m_model)
        return;
    const int column = m_model->columnOfField(fieldName);
    if (column < 0)
        return;
    delete itemDelegateForColumn(column);
    setItemDelegateForColumn(column, new AlignedDelegate(alignment | Qt::AlignVCenter, this));
}

}  // namespace vcl

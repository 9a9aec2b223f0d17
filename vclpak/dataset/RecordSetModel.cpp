/*
 * Presents a record set's rows to Qt views and keeps the view's current row and the record set's
 * current record in step. m_columns maps view columns to field indexes, and data, headers and
 * lookups go through it. Record set signals reset or refresh the model, then followRecordSet()
 * moves the selection; a row chosen in the view travels back through moveTo(). m_syncing stops
 * either direction from triggering the other.
 */
#include "dataset/RecordSetModel.h"
#include "dataset/RecordSetPrivate.h"

namespace vcl {

RecordSetModel::RecordSetModel(RecordSet* rs, QObject* parent)
    : QAbstractTableModel(parent), m_rs(rs), m_selection(new QItemSelectionModel(this, this))
{
    rebuildColumns();
    connect(rs, &RecordSet::fieldsChanged, this, [this] {
        // The column map changes only between begin and end, so views never see a half-built one.
        // The reset also drops the selection's current index, which is why followRecordSet() comes
        // last.
        beginResetModel();
        rebuildColumns();
        endResetModel();
        followRecordSet();
    });
    connect(rs, &RecordSet::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
        followRecordSet();
    });
    connect(rs, &RecordSet::stateChanged, this, [this] {
        beginResetModel();
        endResetModel();
        followRecordSet();
    });
    connect(rs, &RecordSet::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && !m_columns.empty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    connect(rs, &RecordSet::currentChanged, this, [this] { followRecordSet(); });
    connect(m_selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // Ignores changes made by followRecordSet() itself and rows the record set already stands
        // on.
        if (m_syncing || !m_rs || !current.isValid() || current.row() == m_rs->recNo()) return;
        m_syncing = true;
        try {
            m_rs->moveTo(current.row());
        } catch (...) {
            // A pending edit that cannot be posted keeps the record set where it was.
        }
        // Must be cleared before the call below, which returns at once while it is set. That call
        // puts the view back on the old row when the move was refused.
        m_syncing = false;
        followRecordSet();
    });
    followRecordSet();
}

void RecordSetModel::setColumnFields(const QStringList& fields)
{
    beginResetModel();
    m_columnFields = fields;
    rebuildColumns();
    endResetModel();
    followRecordSet();
}

void RecordSetModel::rebuildColumns()
{
    m_columns.clear();
    if (!m_rs) return;
    if (!m_columnFields.isEmpty()) {
        // Unknown names are skipped: three names with one not found give two columns. A repeated
        // name gives a repeated column.
        for (const QString& name : m_columnFields)
            if (const int i = m_rs->fieldIndex(name); i >= 0) m_columns.push_back(i);
        return;
    }
    for (int i = 0; i < m_rs->fieldCount(); ++i) {
        const Field& f = m_rs->field(i);
        if (f.visible() && !f.isDataSet()) m_columns.push_back(i);
    }
}

void RecordSetModel::followRecordSet()
{
    if (m_syncing || !m_rs) return;
    m_syncing = true;
    const int row = m_rs->isActive() ? m_rs->recNo() : -1;
    if (row < 0 || m_columns.empty()) {
        m_selection->clear();
    } else {
        const QModelIndex cur = m_selection->currentIndex();
        // Keeps the user's column when only the row moves; with no current index, as after a
        // reset, it starts at column 0.
        const int col = cur.isValid() ? std::min(cur.column(), int(m_columns.size()) - 1) : 0;
        m_selection->setCurrentIndex(index(row, col),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_syncing = false;
}

int RecordSetModel::fieldIndexOfColumn(int column) const
{
    return column >= 0 && column < int(m_columns.size()) ? m_columns[size_t(column)] : -1;
}

int RecordSetModel::columnOfField(const QString& name) const
{
    if (!m_rs) return -1;
    const int f = m_rs->fieldIndex(name);
    // An absent field gives f = -1, which m_columns never holds, so the search falls through to
    // -1.
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c] == f) return int(c);
    return -1;
}

int RecordSetModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, and the QPointer turns null once the record set is destroyed.
    if (parent.isValid() || !m_rs || !m_rs->isActive()) return 0;
    return m_rs->recordCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_rs) return {};
    const int f = fieldIndexOfColumn(index.column());
    if (f < 0) return {};
    const FieldDef& def = m_rs->schema()->fields[size_t(f)];
    switch (role) {
    case Qt::DisplayRole:
        return displayTextOf(def, m_rs->valueAt(index.row(), f));
    case Qt::EditRole:
        return m_rs->valueAt(index.row(), f);
    case Qt::TextAlignmentRole:
        switch (def.type) {
        case FieldType::Integer:
        case FieldType::BigInt:
        case FieldType::Currency:
        case FieldType::Double:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_rs) return {};
    // Sections count from 0, so the first row is labelled 1.
    if (orientation == Qt::Vertical) return section + 1;
    const int f = fieldIndexOfColumn(section);
    return f < 0 ? QVariant() : QVariant(m_rs->field(f).displayLabel());
}

}  // namespace vcl

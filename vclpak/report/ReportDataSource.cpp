#include "report/ReportDataSource.h"

#include "core/Currency.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"

namespace vcl {

int ReportDataSource::columnIndex(const QString& name) const
{
    if (!m_indexed) {
        const QStringList cols = columns();
        for (int i = 0; i < cols.size(); ++i)
            m_index.insert(cols[i].toUpper(), i);
        m_indexed = true;
    }
    return m_index.value(name.toUpper(), -1);
}

QVariant ReportDataSource::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    return c < 0 ? QVariant() : value(row, c);
}

QVariant ReportTable::value(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const QVariantList& r = m_rows[size_t(row)];
    return column >= 0 && column < r.size() ? r[column] : QVariant();
}

std::shared_ptr<ReportTable> ReportTable::fromQuery(Query& query)
{
    if (!query.isOpen())
        query.open();
    QStringList columns;
    for (int i = 0; i < query.columnCount(); ++i)
        columns << query.column(i).name;
    auto table = std::make_shared<ReportTable>(columns);
    while (query.next()) {
        QVariantList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << query.value(i);
        table->append(row);
    }
    return table;
}

QStringList ReportRecordSetSource::columns() const
{
    QStringList out;
    for (int i = 0; i < m_set.fieldCount(); ++i)
        out << m_set.field(i).name();
    return out;
}

int ReportRecordSetSource::rowCount() const { return m_set.recordCount(); }

QVariant ReportRecordSetSource::value(int row, int column) const { return m_set.valueAt(row, column); }

std::shared_ptr<ReportTable> ReportTable::filtered(const QHash<QString, QVariant>& equalTo) const
{
    auto out = std::make_shared<ReportTable>(m_columns);
    for (int r = 0; r < rowCount(); ++r) {
        bool keep = true;
        for (auto it = equalTo.begin(); keep && it != equalTo.end(); ++it)
            keep = reportValuesEqual(ReportDataSource::value(r, it.key()), it.value());
        if (keep)
            out->append(m_rows[size_t(r)]);
    }
    return out;
}

ReportFilteredSource::ReportFilteredSource(ReportDataSourcePtr source, const QHash<QString, QVariant>& equalTo)
    : m_source(std::move(source))
{
    QHash<int, QVariant> byIndex;
    for (auto it = equalTo.begin(); it != equalTo.end(); ++it)
        byIndex.insert(m_source->columnIndex(it.key()), it.value());
    for (int r = 0; r < m_source->rowCount(); ++r) {
        bool keep = true;
        for (auto it = byIndex.begin(); keep && it != byIndex.end(); ++it)
            keep = it.key() >= 0 && reportValuesEqual(m_source->value(r, it.key()), it.value());
        if (keep)
            m_rows.push_back(r);
    }
}

static QString linkText(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toString();
    return v.toString().trimmed();
}

bool reportValuesEqual(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return linkText(a) == linkText(b);
}

}  // namespace vcl

#pragma once
// What the report engine reads: rows of named columns prepared by the calling code. The engine
// never runs SQL; a detail that depends on its master row is asked for again per master row.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace vcl {

class Query;
class RecordSet;

class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    virtual QStringList columns() const = 0;
    virtual int rowCount() const = 0;
    // The value of a column (index into columns()) in a row; an invalid QVariant for NULL.
    virtual QVariant value(int row, int column) const = 0;

    // Column index by name, case-insensitive; -1 when there is no such column.
    int columnIndex(const QString& name) const;
    QVariant value(int row, const QString& column) const;

protected:
    // A source whose columns change asks for its names to be indexed again.
    void invalidateIndex() { m_indexed = false; m_index.clear(); }

private:
    mutable QHash<QString, int> m_index;
    mutable bool m_indexed = false;
};

using ReportDataSourcePtr = std::shared_ptr<ReportDataSource>;

// One row of a source as the detail callbacks see it.
class ReportRow {
public:
    ReportRow() = default;
    ReportRow(const ReportDataSource* source, int row) : m_source(source), m_row(row) {}
    bool isValid() const { return m_source && m_row >= 0 && m_row < m_source->rowCount(); }
    QVariant value(const QString& column) const { return isValid() ? m_source->value(m_row, column) : QVariant(); }
    QVariant operator[](const QString& column) const { return value(column); }
    int index() const { return m_row; }
    const ReportDataSource* source() const { return m_source; }

private:
    const ReportDataSource* m_source = nullptr;
    int m_row = -1;
};

// Re-queries a detail for a master row: the code binds the master's columns as parameters.
using ReportDetailQuery = std::function<ReportDataSourcePtr(const ReportRow& master)>;

// A plain in-memory table, for lists built by code and for tests.
class ReportTable : public ReportDataSource {
public:
    ReportTable() = default;
    explicit ReportTable(QStringList columns) : m_columns(std::move(columns)) {}
    ReportTable(QStringList columns, std::vector<QVariantList> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    using ReportDataSource::value;
    QStringList columns() const override { return m_columns; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override;

    // Every row of a query (opened here when it is not open yet), read to the end.
    static std::shared_ptr<ReportTable> fromQuery(Query& query);

    void setColumns(const QStringList& columns)
    {
        m_columns = columns;
        invalidateIndex();
    }
    void append(const QVariantList& row) { m_rows.push_back(row); }
    void clear() { m_rows.clear(); }
    std::vector<QVariantList>& rows() { return m_rows; }
    // A copy of the rows where each key column equals the given value (static master-detail links).
    std::shared_ptr<ReportTable> filtered(const QHash<QString, QVariant>& equalTo) const;

private:
    QStringList m_columns;
    std::vector<QVariantList> m_rows;
};

// Filters any source to the rows whose columns equal the given values, without copying them.
class ReportFilteredSource : public ReportDataSource {
public:
    ReportFilteredSource(ReportDataSourcePtr source, const QHash<QString, QVariant>& equalTo);
    using ReportDataSource::value;
    QStringList columns() const override { return m_source->columns(); }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override { return m_source->value(m_rows[size_t(row)], column); }

private:
    ReportDataSourcePtr m_source;
    std::vector<int> m_rows;
};

// The rows of a record set as its cursor's view shows them (filter and index applied), without
// copying; the record set must outlive the report's preparation.
class ReportRecordSetSource : public ReportDataSource {
public:
    explicit ReportRecordSetSource(const RecordSet& recordSet) : m_set(recordSet) {}
    using ReportDataSource::value;
    QStringList columns() const override;
    int rowCount() const override;
    QVariant value(int row, int column) const override;

private:
    const RecordSet& m_set;
};

// True when two values of a link or a group condition count as equal (1 = "1", NULL = NULL).
bool reportValuesEqual(const QVariant& a, const QVariant& b);

}  // namespace vcl

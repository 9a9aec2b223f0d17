#pragma once
// Row storage behind RecordSet cursors; shared with the provider and the item model.

#include "dataset/RecordSet.h"

#include <QPointer>

namespace vcl {

struct RecordSchema {
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    int indexOf(const QString& name) const {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    }
};

struct Row {
    std::vector<QVariant> values;    // one per field (calculated included, dataSet slots unused)
    std::vector<QVariant> original;  // as last read or merged; empty for inserted rows
    RowStatus status = RowStatus::Unmodified;
    std::vector<std::shared_ptr<RowStore>> details;  // per field index; only dataSet fields

    std::shared_ptr<RowStore> detailStore(int field, const std::shared_ptr<RecordSchema>& schema);
};

struct RowStore {
    explicit RowStore(std::shared_ptr<RecordSchema> s) : schema(std::move(s)) {}

    struct LogEntry {
        enum Kind { Inserted, Modified, Deleted, DeletedInserted } kind;
        std::shared_ptr<Row> row;
        std::vector<QVariant> valuesBefore;
        RowStatus statusBefore = RowStatus::Unmodified;
        size_t position = 0;  // where a removed inserted row stood
    };

    std::shared_ptr<RecordSchema> schema;
    std::vector<std::shared_ptr<Row>> rows;  // insertion order; deleted rows stay until merged
    std::vector<LogEntry> log;
    quint64 version = 0;
    std::vector<QPointer<RecordSet>> cursors;

    size_t positionOf(const Row* row) const;
    int changeCount() const;
    bool hasPendingChanges() const;  // details included
    void cancelUpdates();            // details included
    bool undoLast();
    void merge();                    // details included
    void touch() { ++version; }
    void notifyReset();
    void notifyRow(const Row* row);
};

// Comparison by the field's type; nulls first.
int compareValues(FieldType type, const QVariant& a, const QVariant& b, bool caseInsensitive = false);
// Converts a value to the field's type; throws RecordSetError when impossible.
QVariant coerceValue(const FieldDef& def, const QVariant& value);
// Types the schema's fields from a query's columns, keeping what was set on fields of the same
// name and the calculated and dataSet fields.
void defineSchemaFromColumns(RecordSchema& schema, const std::vector<ColumnInfo>& columns);
QString displayTextOf(const FieldDef& def, const QVariant& value);

}  // namespace vcl

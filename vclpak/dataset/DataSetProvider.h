#pragma once
// Fills record sets from a select and writes their change log back (the forms' provider).
//
// open() reads the select into the record set, fields typed from the columns' metadata, and
// loads the nested details configured with addDetail(): each detail's select is run per parent
// row, its ":PARAM"s bound from the parent row's fields of the same name (or from open's params).
//
// applyUpdates() writes inserts, updates and deletes with bound parameters in ONE transaction:
//  - rows are located by the key fields (their original values); an update writes only the
//    columns that changed and also requires each of them to still hold the value read (NULL-safe,
//    blobs excepted), so a row another user changed in those columns meanwhile is not overwritten;
//    an update or delete that hits no row is an error of that row ("Registro não encontrado ou
//    alterado por outro usuário.");
//  - a parent is written before its children, children are deleted before their parent;
//  - a new child whose link field is null or below 1 (a provisional id -1, -2, ...) takes the
//    value of its parent row's key field as it stands after the parent was written, that is the
//    id drawn for it in beforeUpdateRecord;
//  - beforeUpdateRecord runs before each row is written; it may draw an id (generatorValue) and
//    write it with UpdateRecord::setValue, or write the row itself and set applied;
//  - maxErrors: 0 stops at the first refused row, n > 0 after more than n, -1 never stops early;
//  - when any row was refused nothing stays written: the apply is rolled back (to a savepoint
//    when the transaction was already running, else the transaction itself), the values written
//    into rows while applying are restored, the change log is kept for a retry, and every refused
//    row is handed to onReconcileError (provider's, then the record set's) and returned;
//  - on success the change log is merged (drawn ids stay in the rows) and the transaction is
//    committed, unless setCommitOnApply(false) leaves the commit to the caller; a commit that
//    fails rolls the transaction back and leaves the rows and the change log as before the apply,
//    so that a retry does not meet its own uncommitted rows.

#include "dataset/RecordSet.h"

#include <map>
#include <memory>

namespace vcl {

// One row being written, as beforeUpdateRecord sees it.
class UpdateRecord {
public:
    UpdateKind kind() const { return m_kind; }
    QString table() const { return m_table; }
    int level() const { return m_level; }                  // 0 master, 1 detail, 2 grandchild
    const UpdateRecord* parent() const { return m_parent; }  // the row above (nullptr at level 0)
    Transaction& transaction() const { return *m_tr; }
    bool hasField(const QString& field) const;
    QVariant value(const QString& field) const;     // the row's current value
    QVariant oldValue(const QString& field) const;  // as read from the database (null when inserted)
    // Writes into the row itself: the statement sends it and the record set keeps it on success.
    void setValue(const QString& field, const QVariant& value);
    // Set by the hook when it wrote the row itself: no statement is generated for it.
    bool applied = false;

private:
    friend class DataSetProvider;
    friend struct ApplyRun;
    UpdateRecord() = default;
    UpdateKind m_kind = UpdateKind::Insert;
    QString m_table;
    int m_level = 0;
    const UpdateRecord* m_parent = nullptr;
    Transaction* m_tr = nullptr;
    std::shared_ptr<Row> m_row;
    std::shared_ptr<RecordSchema> m_schema;
    std::function<void(const std::shared_ptr<Row>&, int, const QVariant&)> m_remember;
};

struct ApplyResult {
    std::vector<ReconcileError> errors;
    int errorCount() const { return int(errors.size()); }
    bool ok() const { return errors.empty(); }
};

class DataSetProvider {
public:
    DataSetProvider();
    explicit DataSetProvider(Transaction& tr);
    ~DataSetProvider();
    DataSetProvider(const DataSetProvider&) = delete;
    DataSetProvider& operator=(const DataSetProvider&) = delete;

    void setTransaction(Transaction& tr) { m_tr = &tr; }
    Transaction* transaction() const { return m_tr; }

    void setSelectSql(const QString& sql) { m_selectSql = sql; }
    QString selectSql() const { return m_selectSql; }
    // The table written; empty: the table of the first column that comes from one.
    void setUpdateTable(const QString& table) { m_updateTable = table; }
    QString updateTable() const { return m_updateTable; }
    // "ID" or "ID_EMPRESA;ID_CUSTO": the fields that locate a row (in key and in where).
    void setKeyFields(const QString& fields);
    QStringList keyFields() const { return m_keyFields; }
    // Flags of one field, applied each time the record set is opened. Without them a field is
    // written when it comes from the updated table, and is not a key.
    void setFieldFlags(const QString& field, ProviderFlags flags);

    // A nested detail held in the DataSet field dataSetField of this provider's rows. linkField
    // is the detail's field that holds the parent's id; parentKeyField the parent's field it
    // takes (empty: the parent field of the same name, else the parent's first key field).
    DataSetProvider& addDetail(const QString& dataSetField, const QString& linkField,
                               const QString& parentKeyField = {});
    DataSetProvider* detailProvider(const QString& dataSetField) const;

    void setCommitOnApply(bool on) { m_commitOnApply = on; }
    bool commitOnApply() const { return m_commitOnApply; }
    // Off: a successful apply keeps the change log (and the ids drawn into the rows), for a
    // caller that writes more in the same transaction; it merges (RecordSet::mergeChangeLog)
    // once that transaction committed, and a later failure leaves the rows to be applied again.
    void setMergeOnApply(bool on) { m_mergeOnApply = on; }
    bool mergeOnApply() const { return m_mergeOnApply; }

    // Opens the record set on the select with the given ":PARAM" values (names not in the
    // statement are ignored), with the nested details.
    void open(RecordSet& rs, const QVariantMap& params = {});
    ApplyResult applyUpdates(RecordSet& rs, int maxErrors);
    ApplyResult applyUpdates(RecordSet& rs, Transaction& tr, int maxErrors);

    // Runs for the rows of every level; a detail provider's own hook, when set, replaces it there.
    std::function<void(UpdateRecord&)> beforeUpdateRecord;
    std::function<void(const ReconcileError&)> onReconcileError;

private:
    friend struct ApplyRun;
    void applyFlags(RecordSchema& schema, const std::vector<ColumnInfo>& columns) const;
    void ensureDetailFields(RecordSchema& schema) const;
    void loadDetails(Transaction& tr, RecordSchema& schema, const std::vector<Row*>& rows,
                     const QVariantMap& params) const;
    QString tableFor(const RecordSchema& schema) const;

    Transaction* m_tr = nullptr;
    QString m_selectSql;
    QString m_updateTable;
    QStringList m_keyFields;
    std::map<QString, ProviderFlags> m_flags;
    std::vector<std::unique_ptr<DataSetProvider>> m_details;
    bool m_commitOnApply = true;
    bool m_mergeOnApply = true;
    // Set on detail providers.
    QString m_linkField;
    QString m_parentKeyField;
    QString m_dataSetField;
};

}  // namespace vcl

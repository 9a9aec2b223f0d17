#pragma once
// In-memory record sets: the rows a form edits before anything reaches the database.
//
// A RecordSet is a cursor over a row store. The store keeps the typed rows, a change log
// (inserted / modified / deleted rows with their original values) and the unique indexes;
// cursors cloned from it (cloneCursor) share the rows but keep their own position, order and
// filter. A field of type DataSet holds, per master row, a store of detail rows; the detail
// cursor (detail()) follows the master's current row. DataSetProvider fills record sets from a
// query and writes their change log back.
//
// Hooks are std::function members: a "before" hook cancels the operation by throwing (for a
// silent cancel, vcl::OperationAborted). Views follow through the Qt signals.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/Currency.h"
#include "db/FbDatabase.h"

namespace vcl {

class RecordSet;
struct RowStore;
struct RecordSchema;
struct Row;

// A post that would repeat the key of a unique in-memory index. The record stays in its
// edit or insert state so the user can fix it.
class KeyViolation : public std::runtime_error {
public:
    explicit KeyViolation(QString indexName = {});
    QString indexName() const { return m_index; }

private:
    QString m_index;
};

// Misuse of a record set: unknown field, no current record, wrong state, bad value.
class RecordSetError : public std::runtime_error {
public:
    explicit RecordSetError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Thrown by a "before" hook to cancel the operation without a message.
class OperationAborted : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// A point in the change log of the rows a cursor showed when it was taken (a detail cursor: the
// rows of its master's current row). Reverting to it undoes what was logged on those rows since.
struct SavePoint {
    std::shared_ptr<RowStore> store;
    size_t logLength = 0;
};

// Matches the values of TDataSet.State that forms test (browse 1, edit 2, insert 3).
enum class DataSetState { Inactive = 0, Browse = 1, Edit = 2, Insert = 3 };

enum class RowStatus { Unmodified, Inserted, Modified, Deleted };

enum class UpdateKind { Insert, Modify, Delete };

// How the provider uses a field: written by inserts and updates, compared in the where clause,
// part of the key. Rows are located by the key fields only.
struct ProviderFlags {
    bool inUpdate = true;
    bool inWhere = true;
    bool inKey = false;
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // text values match as a prefix
};

// Description of one field. Columns typed from a query carry their table and column so the
// provider writes only the columns of the table it updates.
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    int scale = 0;
    bool required = false;
    QString displayLabel;   // empty: the name
    QString editMask;       // "99\-99999;0;_": mask;save literals (1) or not (0);blank character
    QString displayFormat;  // "#,##0.00", "dd/mm/yyyy", "####0"; empty: the type's default
    bool visible = true;
    bool readOnly = false;
    ProviderFlags providerFlags;
    bool calculated = false;
    bool dataSet = false;   // a nested detail: per master row, a store of detail rows
    QString relation;       // table the column comes from ("" when declared or an expression)
    QString origin;         // column in that table
    std::shared_ptr<RecordSchema> detailSchema;  // dataSet fields only
};

// A read-only view of one row, handed to filters and sort keys.
class RowRef {
public:
    RowRef(const RecordSchema* schema, const Row* row) : m_schema(schema), m_row(row) {}
    QVariant value(const QString& field) const;
    QVariant value(int fieldIndex) const;
    QString asString(const QString& field) const;
    RowStatus status() const;

private:
    const RecordSchema* m_schema;
    const Row* m_row;
};

// One field of the cursor's current record. Owned by the RecordSet; valid while it lives.
class Field {
public:
    QString name() const;
    int index() const { return m_index; }
    FieldType type() const;
    int size() const;
    int scale() const;
    bool isCalculated() const;
    bool isDataSet() const;

    bool required() const;
    void setRequired(bool on);
    QString displayLabel() const;   // the name when none was given
    void setDisplayLabel(const QString& label);
    QString editMask() const;
    void setEditMask(const QString& mask);
    QString displayFormat() const;
    void setDisplayFormat(const QString& format);
    bool visible() const;
    void setVisible(bool on);
    bool readOnly() const;
    void setReadOnly(bool on);
    ProviderFlags providerFlags() const;
    void setProviderFlags(ProviderFlags flags);
    QString origin() const;
    QString relation() const;

    // Value of the current record (of the edit buffer while editing). Reading without a current
    // record gives a null value; writing needs edit or insert state (or the calc-fields pass).
    QVariant value() const;
    void setValue(const QVariant& value);  // converted to the field's type; RecordSetError if impossible
    QVariant oldValue() const;             // the value before the change log's first change
    bool isNull() const;
    void clear();

    QString asString() const;
    int asInt() const;
    qint64 asInt64() const;
    double asDouble() const;
    Currency asCurrency() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    void setAsString(const QString& text) { setValue(text); }

    // Text for an edit: the value as stored (no mask literals put in: a masked edit lays it on
    // its mask itself), amounts with a decimal comma, dates dd/mm/yyyy. setText accepts typed
    // text: the literals of a mask that drops them are removed, pt_BR numbers, dd/mm/yyyy.
    QString text() const;
    void setText(const QString& text);
    // Text for grids and labels: through the display format or the edit mask.
    QString displayText() const;

    // Detail cursor of a DataSet field; nullptr for other fields.
    RecordSet* nestedDataSet() const;

private:
    friend class RecordSet;
    Field(RecordSet* owner, int index) : m_owner(owner), m_index(index) {}
    const FieldDef& def() const;
    FieldDef& def();
    RecordSet* m_owner;
    int m_index;
};

class DatabaseError;

// A row the database refused while applying. error() keeps the concrete class
// (ForeignKeyError, UniqueKeyError, ...): test it with dynamic_cast.
class ReconcileError {
public:
    ReconcileError(UpdateKind kind, QString table, int level, QVariantMap values, std::exception_ptr error,
                   const DatabaseError* db);
    UpdateKind kind() const { return m_kind; }
    QString table() const { return m_table; }
    int level() const { return m_level; }            // 0 master, 1 detail, 2 grandchild
    const QVariantMap& values() const { return m_values; }  // the row as it was sent
    const DatabaseError& error() const { return *m_db; }
    QString message() const;
    [[noreturn]] void rethrow() const { std::rethrow_exception(m_error); }

private:
    UpdateKind m_kind;
    QString m_table;
    int m_level;
    QVariantMap m_values;
    std::exception_ptr m_error;
    const DatabaseError* m_db;
};

struct IndexDef {
    QString name;
    QStringList fields;      // "ID_FILA;ID_EMPRESA" split
    bool unique = false;
    bool caseInsensitive = false;
    QStringList descFields;  // fields sorted descending
};

class RecordSet : public QObject {
    Q_OBJECT
public:
    explicit RecordSet(QObject* parent = nullptr);
    ~RecordSet() override;

    // --- structure (before open / createDataSet) ---
    Field& addField(const QString& name, FieldType type, int size = 0, bool required = false);
    Field& addCalculatedField(const QString& name, FieldType type, int size = 0);
    // A nested detail field; declare the detail's fields through nestedDataSet() / detail().
    Field& addDataSetField(const QString& name);
    // Fields typed from a query's columns (keeps the declared calculated and dataSet fields, and
    // what was set on fields of the same name). NOT NULL columns are not made required: ids and
    // defaults are often filled while applying, and the database checks them then.
    void defineFromColumns(const std::vector<ColumnInfo>& columns);
    void clearFields();   // only while inactive
    int fieldCount() const;
    Field& field(int index);
    const Field& field(int index) const;
    Field& fieldByName(const QString& name);  // case-insensitive; RecordSetError when absent
    const Field& fieldByName(const QString& name) const;
    Field* findField(const QString& name);    // nullptr when absent
    int fieldIndex(const QString& name) const;
    QStringList fieldNames() const;

    // --- opening ---
    void createDataSet();  // opens empty with the declared fields
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }
    // Appends a row as already stored in the database (unmodified); the loader's entry point.
    void appendLoadedRow(const QVariantList& values);
    // Ends loading: calculated fields, order, first row.
    void endLoad();
    // Removes every row and the change log, keeping the fields.
    void emptyDataSet();

    // --- navigation over the visible rows (filter and order applied) ---
    void first();
    void last();
    bool next();   // false (and eof) at the end
    bool prior();  // false (and bof) at the start
    bool moveTo(int recNo);  // 0-based row of the cursor's view
    int recNo() const;       // -1 when empty
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // --- editing ---
    void insert();   // a new record before the current one (the store keeps rows in insertion order)
    void append();
    void edit();
    void post();     // KeyViolation / RecordSetError leave the state as it was
    void cancel();
    void remove();   // deletes the current row (logged)
    void checkBrowseMode();  // posts a pending edit or insert
    bool modified() const { return m_modified; }  // current record changed since edit/insert began
    // Reads a value of the visible row recNo without moving (edit buffer for the current row).
    QVariant valueAt(int recNo, int fieldIndex) const;
    RowStatus rowStatus() const;  // of the current row

    // --- change log (of this store; a master's queries include its details) ---
    int changeCount() const;
    bool hasPendingChanges() const;
    void cancelUpdates();     // undoes every change, nested details included
    bool undoLastChange();    // false when the log is empty
    void mergeChangeLog();    // the current values become the original ones
    // A dialog's Cancel: take a save point before it opens, revert to it when it is cancelled.
    // Reverting cancels a pending edit or insert of this cursor and undoes, newest first, every
    // change logged since on the save point's rows, even when the cursor has moved to other rows.
    SavePoint savePoint() const;
    void revertToSavePoint(const SavePoint& point);

    // --- order, filter, search ---
    void setIndexFieldNames(const QString& fields, bool descending = false);  // "CODIGO;NOME"
    QString indexFieldNames() const { return m_indexFieldNames; }
    void addIndex(const IndexDef& index);  // unique ones are checked on every post of the store
    void setIndexName(const QString& name);  // orders the view by a defined index
    void deleteIndex(const QString& name);
    void setFilter(std::function<bool(const RowRef&)> predicate);  // empty: no filter
    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});
    // First row whose text in the field starts with the text, ignoring case.
    bool locatePrefix(const QString& field, const QString& text);

    // --- nested details ---
    RecordSet& detail(const QString& dataSetField);  // the cursor that follows this set's current row
    RecordSet* master() const { return m_master; }
    int masterFieldIndex() const { return m_masterField; }

    // Shares the rows of source with its own position, order and filter (a detail's clone
    // follows the same master).
    void cloneCursor(RecordSet& source);

    // --- optional file save: fields and current values (not the change log) as JSON ---
    void saveToFile(const QString& path) const;
    void loadFromFile(const QString& path);

    // --- hooks ---
    using Hook = std::function<void(RecordSet&)>;
    Hook beforeInsert, afterInsert, onNewRecord;
    Hook beforeEdit, afterEdit;
    Hook beforePost, afterPost;
    Hook beforeCancel, afterCancel;
    Hook beforeDelete, afterDelete;
    Hook afterScroll, afterOpen;
    Hook onCalcFields;  // set calculated fields of the current record through fieldByName
    std::function<void(const ReconcileError&)> onReconcileError;

    // Internals shared with DataSetProvider and RecordSetModel.
    std::shared_ptr<RowStore> store() const { return m_store; }
    std::shared_ptr<RecordSchema> schema() const { return m_schema; }
    Row* currentRow() const;
    Row* rowAt(int recNo) const;

signals:
    void stateChanged(vcl::DataSetState state);
    void currentChanged(int recNo);          // after every scroll
    void rowsReset();                        // rows added/removed, reordered, refiltered, opened, closed
    void rowChanged(int recNo);              // values of one visible row changed
    void fieldsChanged();                    // structure changed

private:
    friend class Field;
    friend class DataSetProvider;
    friend class RecordSetModel;
    friend struct RowStore;

    void checkActive() const;
    void ensureView() const;
    void rebuildView() const;
    void setState(DataSetState s);
    void scrolled();
    void attachStore(std::shared_ptr<RowStore> store);
    void syncDetails();
    void postDetails();
    void setCurrentRow(Row* row);
    void calcValues(std::vector<QVariant>& values);
    void syncFieldObjects() const;
    void relinkFieldObjects(const QStringList& oldNames);
    void checkUnique(const Row* self, const std::vector<QVariant>& values) const;
    void notifyStoreChanged();
    void notifyRowChanged(Row* row);
    int viewIndexOf(const Row* row) const;
    std::vector<QVariant>& editValues();
    const std::vector<QVariant>* currentValues() const;
    void beginInsert(bool appendAtEnd);
    void registerFollower(RecordSet* follower);
    void unregisterFollower(RecordSet* follower);

    std::shared_ptr<RecordSchema> m_schema;
    std::shared_ptr<RowStore> m_store;
    std::vector<std::unique_ptr<Field>> m_fields;
    DataSetState m_state = DataSetState::Inactive;
    Row* m_current = nullptr;
    std::shared_ptr<Row> m_insertRow;       // new row while inserting
    std::vector<QVariant> m_buffer;         // edit buffer while editing
    bool m_modified = false;
    std::vector<QVariant>* m_calcTarget = nullptr;  // the values onCalcFields writes to
    Row* m_insertBefore = nullptr;
    bool m_eof = true;
    bool m_bof = true;
    QString m_indexFieldNames;
    IndexDef m_order;
    std::function<bool(const RowRef&)> m_filter;
    mutable std::vector<Row*> m_view;
    mutable quint64 m_viewVersion = ~quint64(0);
    mutable size_t m_viewHint = 0;  // where viewIndexOf last found a row

    RecordSet* m_master = nullptr;
    int m_masterField = -1;
    std::vector<std::unique_ptr<RecordSet>> m_details;   // per field index (nullptr for plain fields)
    std::vector<QPointer<RecordSet>> m_followers;        // clones of this set's detail cursors
    QPointer<RecordSet> m_cloneOf;
    std::vector<std::unique_ptr<Field>> m_retiredFields;
    std::vector<std::unique_ptr<RecordSet>> m_retiredDetails;
};

}  // namespace vcl

Q_DECLARE_METATYPE(vcl::DataSetState)

#pragma once
// Compares the rows of one table in two databases and brings the target's rows in line with the
// master's: an INSERT for a row the target lacks, an UPDATE of the differing columns, a DELETE for
// a row the master lacks, each only when allowed. Both sides are read ordered by their key columns
// and merged in one forward pass, so the comparison order must be the database's (NULLs first).
// Statements run at once on the target with their values bound, and/or go to a script.

#include "compare/Connection.h"
#include "compare/MessageStore.h"
#include "compare/Options.h"

#include <QFile>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace cmp {

class ScriptExecutor;
class TableDataComparer;

enum class DataOperation : std::uint8_t { Insert = 1, Update = 2, Delete = 4 };

// One side of a comparison: its table and the columns compared, matched and left out.
class CmpTableOptions {
public:
    explicit CmpTableOptions(TableDataComparer& comparer) : m_comparer(comparer) {}

    QStringList keyFields, dataFields, excludeFields;
    QStringList allFields;  // read from the table
    QStringList effectiveDataFields, effectiveKeyFields, effectiveExcludeFields;
    QString tableName;
    QPointer<Connection> connection;

    // Settles the effective lists of a run; false after reporting why.
    bool prepareFields(Query* query);
    // Fills allFields from the system tables; false after reporting a missing table.
    bool readTableFields(Query* query);
    QString buildSelectSql() const;
    QString joinFieldNames(const QStringList& names) const;
    QString quoteName(const QString& name) const;
    // The value of a column of the query's current row as a statement writes it: a literal in a
    // script, else a parameter marker bound from the row.
    QString formatFieldValue(const Query& query, int column) const;

private:
    TableDataComparer& m_comparer;
};

class TableDataComparer : public QObject {
    Q_OBJECT
public:
    explicit TableDataComparer(QObject* parent = nullptr);
    ~TableDataComparer() override;

    LogHandler onLogNextLine;
    ErrorHandler onErrorMessage;  // receives "Error: " + the text
    // When set, a row statement the target refuses by its own keys or rules (EngineError::refusal)
    // is handed to it with the row's key ("ID = 4"); true leaves the row out and goes on, false
    // makes it an error as any other failure.
    std::function<bool(const QString& key, const EngineError& refusal)> onRowRefused;

    QString tableNameMaster() const { return m_master.tableName; }
    void setTableNameMaster(const QString& name) { m_master.tableName = name; }
    QString tableNameTarget() const { return m_target.tableName; }
    void setTableNameTarget(const QString& name) { m_target.tableName = name; }
    Connection* connectionMaster() const { return m_master.connection; }
    void setConnectionMaster(Connection* c) { m_master.connection = c; }
    Connection* connectionTarget() const { return m_target.connection; }
    void setConnectionTarget(Connection* c) { m_target.connection = c; }
    CmpTableOptions& tableOptionsMaster() { return m_master; }
    CmpTableOptions& tableOptionsTarget() { return m_target; }

    QStringList customKeyFields, customDataFields, excludeDataFields;
    // Rows matched by a natural key carry a generated id that may be another number in each
    // database: that column is neither compared nor overwritten, and a row the target lacks takes
    // the id newId gives for the master's (the master's own when newId is not set).
    QString generatedIdField;
    std::function<QVariant(const QVariant& masterId)> newId;
    // Each master row matched or inserted, with its id and the target's.
    std::function<void(const QVariant& masterId, const QVariant& targetId)> onIdPaired;
    // The master's values as the target holds them, by column: a reference to a row whose id the
    // target gives another number. Applied when comparing and when writing.
    std::map<QString, std::function<QVariant(const QVariant&)>> masterTranslations;
    unsigned allowedOperations = 7;  // DataOperation bits
    bool compareBlobs = true;
    bool includeBlobs = true;
    bool trimCharFields = false;
    bool ignoreComputedFields = true;
    ScriptOptions scriptOptions;
    QString scriptFileName;  // the script file of a script run
    QString blobFileName;    // the file of the blobs a script refers to
    ScriptExecutor* sqlExec = nullptr;  // receives the statements of a script run; not owned

    bool updateImmediately() const { return !scriptOptions.generateScript; }
    void setUpdateImmediately(bool on) { scriptOptions.generateScript = !on; }
    bool allowed(DataOperation op) const { return allowedOperations & unsigned(op); }

    // Compares the two tables and applies or scripts the changes; false when anything failed
    // (a missing table, a failing statement, a value that cannot be compared).
    bool compareTableData();

    int insertedCount() const { return m_inserted; }
    int updatedCount() const { return m_updated; }
    int deletedCount() const { return m_deleted; }
    int equalCount() const { return m_equal; }
    // The master's rows the target lacks, and those it has with other values, whatever the
    // allowed operations made of them.
    int missingCount() const { return m_missing; }
    int differingCount() const { return m_differing; }
    // The keys of those rows, as "COLUMN = value, ...", in the order compared.
    const QStringList& differingKeys() const { return m_differingKeys; }
    int errorCount() const { return m_errors; }
    // The rows left out through onRowRefused.
    int refusedCount() const { return m_refused; }
    MessageStore& messages() { return m_messages; }

    void logLine(const QString& text);
    void reportError(const QString& text);
    int keyFieldCount() const;
    int dataFieldCount() const;
    // Compares two values of the current rows: negative, 0 or positive; NULL sorts first.
    int compareFields(const Query& m, int mi, const Query& t, int ti) const;
    // A blob value: a marker of the blob file in a script; empty after a blob-file error.
    QString formatBlobValue(const Query& query, int column);
    bool blobError() const { return m_blobError; }

    // Number and date literals of a script (no process-wide separators involved).
    QString formatFloatLiteral(double x) const;
    static QString formatDate(const QString& pattern, const QDateTime& value);

private:
    bool doCompareTables();
    void doCompare();
    int compareRecords();
    void generateInsert();
    void generateUpdate();
    void generateDelete();
    QString whereClause() const;
    // False when the target refused or failed the statement (a run of it, not a script).
    bool addResultSql(const QString& sql, StatementKind kind, Operation op, const Query& source);
    // A column of the master's current row, translated as the target holds it.
    QVariant masterValue(int column) const;
    // "KEY = value, ..." of the current row of a side's query (every column when it has no key).
    static QString keyText(const Query& q, const CmpTableOptions& side);

    CmpTableOptions m_master{*this}, m_target{*this};
    std::unique_ptr<Query> m_masterQuery, m_targetQuery, m_execQuery;
    QFile m_scriptFile, m_blobFile;
    std::vector<std::function<QVariant(const QVariant&)>> m_translate;  // by master column
    int m_masterId = -1, m_targetId = -1;  // the generated id's columns
    QVariant m_insertId;                   // the id of the row being inserted
    bool m_rowDiffers = false, m_blobError = false, m_hasBlobs = false;
    int m_inserted = 0, m_updated = 0, m_deleted = 0, m_equal = 0, m_errors = 0;
    int m_missing = 0, m_differing = 0, m_refused = 0;
    QStringList m_differingKeys;
    MessageStore m_messages;
};

}  // namespace cmp

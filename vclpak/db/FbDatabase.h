#pragma once
// Firebird data access over the client library's OO API: one connection, several transactions on
// it, prepared statements with named parameters, generators, procedures and a script runner.
// Text crosses the boundary as ISO8859_1: QString in, QString out, nothing outside Latin-1 accepted.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/Currency.h"

namespace vcl {

// ---------------------------------------------------------------------------------------------
// Errors: classified by the Firebird error codes of the status vector, never by message text.

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, std::vector<long> codes = {}, int sqlCode = 0);
    QString message() const { return m_message; }
    // The isc_arg_gds codes of the status vector, in order.
    const std::vector<long>& codes() const { return m_codes; }
    bool hasCode(long code) const;
    int sqlCode() const { return m_sqlCode; }
    virtual QString className() const { return QStringLiteral("EDatabaseError"); }

private:
    QString m_message;
    std::vector<long> m_codes;
    int m_sqlCode;
};

// Another transaction holds the row (deadlock / update conflict / lock conflict).
class LockConflictError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
    QString className() const override { return QStringLiteral("ELockConflict"); }
};

// A foreign key refused the statement; referencingTable() names the table that still points at the row
// (or the table whose new row points nowhere), resolved from the constraint through the system tables.
class ForeignKeyError : public DatabaseError {
public:
    ForeignKeyError(const QString& message, std::vector<long> codes, int sqlCode, QString constraint,
                    QString referencingTable);
    QString constraintName() const { return m_constraint; }
    QString referencingTable() const { return m_table; }
    QString className() const override { return QStringLiteral("EForeignKeyViolation"); }

private:
    QString m_constraint;
    QString m_table;
};

class UniqueKeyError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
    QString className() const override { return QStringLiteral("EUniqueKeyViolation"); }
};

// A user-defined exception raised by a procedure or trigger; message() is its text.
class UserExceptionError : public DatabaseError {
public:
    UserExceptionError(const QString& message, std::vector<long> codes, int sqlCode, QString exceptionName);
    QString exceptionName() const { return m_name; }
    QString className() const override { return QStringLiteral("EUserException"); }

private:
    QString m_name;
};

// A text that ISO8859_1 cannot hold, refused before it reaches the database.
class EncodingError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
    QString className() const override { return QStringLiteral("EEncodingError"); }
};

// The connection to the database is gone (the server stopped, the network dropped, the database
// was shut down). The Database is marked lost: every later use fails the same way, at once, until
// reconnect() attaches again.
class ConnectionLostError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
    QString className() const override { return QStringLiteral("EConnectionLost"); }
};

// ---------------------------------------------------------------------------------------------

struct ConnectionParams {
    // A file path (embedded engine) or "host/port:path" (server).
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    // The program never runs a database's own triggers (on connecting, a transaction, DDL): as
    // SYSDBA it asks the engine not to. Only the tests that need the engine itself to refuse a
    // commit or an attachment turn them on.
    bool databaseTriggers = false;
};

class Transaction;

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void open(const ConnectionParams& params);
    // Creates the database (page size 4096, default character set ISO8859_1) and stays attached.
    // Without forced writes the engine leaves page writes to the operating system: only for
    // building a database nobody uses yet, which then switches them on with setForcedWrites.
    void create(const ConnectionParams& params, bool forcedWrites = true);
    // Stores the database's forced-writes setting (reattaches; the owner or SYSDBA only).
    void setForcedWrites(bool on);
    void close();
    // Deletes the database file it is attached to (nobody else may be attached) and detaches.
    void drop();
    bool isOpen() const;
    const ConnectionParams& params() const { return m_params; }

    // The attachment died under us (ConnectionLostError was raised on it).
    bool isLost() const { return m_lost; }
    void markLost() { m_lost = true; }
    // Attaches again with the same parameters. What the old attachment held is dropped without a
    // word to the server: transactions end (their work is lost; the record sets keep theirs) and
    // statements are prepared again on their next run. Throws when the database still cannot be
    // reached, and the connection stays lost.
    void reconnect();

    // The referencing table of a foreign-key constraint (RDB$RELATION_CONSTRAINTS), cached.
    QString tableOfConstraint(const QString& constraintName);

    struct Impl;
    Impl* impl() const { return d.get(); }

private:
    enum class Escrita { Mantida, Forcada, Livre };
    void attach(const ConnectionParams& params, bool creating, Escrita escrita = Escrita::Mantida);
    std::unique_ptr<Impl> d;
    ConnectionParams m_params;
    bool m_lost = false;
};

class Transaction {
public:
    enum class Isolation { ReadCommitted, Concurrency };
    // Read committed, record versions, no wait: the house default.
    explicit Transaction(Database& db, Isolation isolation = Isolation::ReadCommitted, bool wait = false);
    // Read only: what lists and lookups read in. A read-only read-committed transaction holds back
    // no garbage collection however long it stays open.
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }
    ~Transaction();  // rolls back what is still open, or commits with setCommitOnStop(true)
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Database& database() const { return *m_db; }
    void setDatabase(Database& db);  // only while not active
    void start();
    bool isActive() const;
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    // "Commit when it stops": the destructor commits instead of rolling back.
    void setCommitOnStop(bool on) { m_commitOnStop = on; }

    struct Impl;
    Impl* impl() const { return d.get(); }

private:
    Database* m_db;
    Isolation m_isolation;
    bool m_wait;
    bool m_commitOnStop = false;
    bool m_readOnly = false;
    std::unique_ptr<Impl> d;
};

enum class FieldType { Integer, BigInt, Currency, Double, String, Date, Time, DateTime, TextBlob, BinaryBlob, Boolean };

struct ColumnInfo {
    QString name;       // alias or field name, upper case as Firebird reports it
    QString relation;   // table the column comes from ("" for expressions)
    QString origin;     // column name in that table
    FieldType type;
    int size = 0;       // characters for text
    int scale = 0;      // decimals for Currency (2 or 4)
    bool nullable = true;
};

// A statement prepared once and run as often as needed. Parameters are written ":NAME" in the text
// and always bound; a value is never spliced into the SQL. Opening starts the transaction if needed.
class Query {
public:
    explicit Query(Transaction& tr, const QString& sql = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    void prepare();                               // implicit on first run
    QStringList paramNames() const;
    // QVariant holding int, qint64, QString, QDate, QDateTime, QTime, double, bool, QByteArray,
    // vcl::Currency or a null QVariant (SQL NULL). Unknown name: DatabaseError.
    void setParam(const QString& name, const QVariant& value);
    void clearParams();

    // Runs a statement; the outputs of EXECUTE PROCEDURE or of RETURNING become the current row,
    // and a select opens on its first row.
    void execute();
    // Runs a select (or an EXECUTE PROCEDURE with outputs, as one row) before its first row.
    void open();
    bool next();                                  // fetches the next row; false at the end
    void close();
    bool isOpen() const;
    int rowsAffected() const;

    int columnCount() const;
    const ColumnInfo& column(int i) const;
    int columnIndex(const QString& name) const;  // -1 when absent; case-insensitive

    // Values of the current row. Types: Integer -> int, BigInt -> qint64, Currency -> vcl::Currency,
    // String/TextBlob -> QString (CHAR without its trailing blanks), Date -> QDate,
    // DateTime -> QDateTime, Time -> QTime, BinaryBlob -> QByteArray; NULL -> a null QVariant.
    QVariant value(int i) const;
    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const;
    QString asString(const QString& name) const;
    qint64 asInt64(const QString& name) const;
    Currency asCurrency(const QString& name) const;
    QDate asDate(const QString& name) const;

    struct Impl;

private:
    Transaction* m_tr;
    QString m_sql;
    std::unique_ptr<Impl> d;
};

// "SELECT GEN_ID(name, step) FROM RDB$DATABASE"
qint64 generatorValue(Transaction& tr, const QString& generator, int step = 1);

// One value from a query that returns one row (null QVariant when it returns none).
QVariant selectValue(Transaction& tr, const QString& sql, const QVariantMap& params = {});

// Runs a script statement by statement: comments, "SET TERM", procedures and triggers,
// "COMMIT" (commits the transaction). Stops at the first failing statement with its error.
void runScript(Transaction& tr, const QString& script);

}  // namespace vcl

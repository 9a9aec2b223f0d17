#pragma once
// The engine's only road to a database: a connection with its options and one transaction, and
// the queries it creates. A Firebird implementation sits in FbConnection; tests may use a fake.
// Failures of queries are raised as EngineError for the caller (the executor) to report; a failed
// connect is reported through the connection's error handler and leaves it closed.

#include "compare/EngineTypes.h"
#include "compare/Options.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>

namespace cmp {

// What of the target's own refused a statement's row: a unique key (primary or not) that another
// row holds, a foreign key whose row is missing, or a trigger's exception.
enum class Refusal : std::uint8_t { None, UniqueKey, ForeignKey, Rule };

class EngineError : public std::runtime_error {
public:
    explicit EngineError(const QString& message, Refusal refusal = Refusal::None, const QString& reason = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_refusal(refusal), m_reason(reason)
    {
    }
    QString message() const { return m_message; }
    Refusal refusal() const { return m_refusal; }
    // The server's words alone, without the statement the message adds.
    QString reason() const { return m_reason.isEmpty() ? m_message : m_reason; }

private:
    QString m_message;
    Refusal m_refusal;
    QString m_reason;
};

// ":NAME" markers of a statement text turned into "?" (names in text order; a name used twice
// appears twice). A quoted marker (:"Field Name") gives the name without its quotes; markers inside
// string literals and quoted names are left alone; "::" stands for one colon.
struct ParsedParams {
    QString sql;
    QStringList names;
};
ParsedParams parseSqlParams(const QString& sql);

// What a result column holds, as far as comparing and writing its values needs to know.
enum class ColumnKind : std::uint8_t { Text, Integer, Exact, Float, Boolean, Date, Time, Timestamp, Blob, TextBlob, Other };
struct ColumnInfo {
    QString name;
    ColumnKind kind = ColumnKind::Other;
    int scale = 0;  // digits after the point of an exact numeric
};

class Query {
public:
    virtual ~Query() = default;

    // The statement text, line by line; changing it takes effect at the next open or execute.
    QStringList& sql() { return m_sql; }
    QString sqlText() const { return m_sql.join(kCrLf); }
    // With parameter checking off the text is sent as it stands, colons and all (DDL bodies).
    void setParamCheck(bool on) { m_paramCheck = on; }
    bool paramCheck() const { return m_paramCheck; }

    // The parameter names of the current text (empty with parameter checking off).
    QStringList paramNames() const;
    // A string, a number, a QByteArray (a blob) or a null QVariant (SQL NULL); bound, never spliced.
    void setParam(const QString& name, const QVariant& value);
    void clearParams() { m_values.clear(); }

    virtual void open() = 0;
    virtual bool eof() const = 0;
    virtual void next() = 0;
    virtual void close() = 0;
    virtual void execSql() = 0;
    // The current row's value; a null QVariant for NULL. A name the query does not return: EngineError.
    virtual QVariant field(const QString& name) const = 0;
    QString fieldText(const QString& name) const { return field(name).toString().trimmed(); }
    // Whether the current row's value is NULL, without reading a blob to find out.
    virtual bool fieldIsNull(const QString& name) const { return field(name).isNull(); }
    // The columns of the current statement (after open) and the current row's values by position.
    // An exact numeric is its decimal text ("12.3400"); dates, times and timestamps their ISO text.
    virtual int columnCount() const = 0;
    virtual ColumnInfo columnInfo(int i) const = 0;
    virtual QVariant value(int i) const = 0;

protected:
    QVariantMap m_values;  // upper-case name -> value

private:
    QStringList m_sql;
    bool m_paramCheck = true;
};

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr) : QObject(parent) {}

    ConnectionOptions& options() { return m_options; }
    const ConnectionOptions& options() const { return m_options; }
    ServerOptions& serverOptions() { return m_serverOptions; }
    const ServerOptions& serverOptions() const { return m_serverOptions; }

    virtual ConnectionType connectionType() const { return ConnectionType::Abstract; }
    virtual bool isConnected() const = 0;
    // Connecting never raises: a failure reaches errorMessage and the connection stays closed.
    // Disconnecting commits the open transaction.
    virtual void setConnected(bool on) = 0;

    virtual std::unique_ptr<Query> createQuery() = 0;
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // Creates the database of the options; false after reporting why not.
    virtual bool createDatabase();
    virtual void reconnectWithCharSet(const QString& charSet) {}

    // The facts of the attached database, one line each; empty before a connect.
    QString serverInfo() const;

    void errorMessage(const QString& text);
    void logLine(const QString& text);

    std::function<void()> onBeforeConnect, onAfterConnect, onBeforeDisconnect, onAfterDisconnect;
    ErrorHandler onErrorMessage;
    LogHandler onLogNextLine;

private:
    ConnectionOptions m_options;
    ServerOptions m_serverOptions;
};

}  // namespace cmp

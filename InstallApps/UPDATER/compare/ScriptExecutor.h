#pragma once
// The generated script: a list of statements that the object kinds and comparers add, which the
// executor writes out as script text or runs against the database of its connection, one
// statement at a time, each DDL statement in a transaction of its own.

#include "compare/Connection.h"
#include "compare/MessageStore.h"
#include "compare/Options.h"
#include "compare/Statement.h"

#include <QFile>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace cmp {

class DbObject;

class ScriptExecutor : public QObject {
    Q_OBJECT
public:
    explicit ScriptExecutor(QObject* parent = nullptr);
    ~ScriptExecutor() override;

    // --- the statement list ---------------------------------------------------------------------
    // Adds a statement; nullptr when the text is empty (unless a comment) or the add handler refuses.
    Statement* addStatement(const QString& sql, StatementKind kind, const QString& terminator = {},
                            const QString& parentName = {}, Operation operation = Operation::Unknown,
                            ObjectKind objectKind = ObjectKind::Unknown, const QString& objectName = {});
    Statement* addComment(const QString& text);
    Statement* addCommitStatement();
    // RECONNECT, or a CONNECT to the database of the options (no credentials in its text).
    Statement* addReconnectStatement();
    // The object's description statement, carrying the description itself.
    Statement* addDescription(const DbObject& object);
    // Empties the list and resets the options to their defaults.
    void clearScript();
    void deleteStatement(int index);
    int statementCount() const { return int(m_statements.size()); }
    Statement* statement(int index) const { return m_statements.at(std::size_t(index)).get(); }
    bool hasChanges() const { return m_hasChanges; }

    // The script as text lines (SET TERM around bodies, COMMIT WORK lines with generateCommit).
    void scriptToStrings(QStringList& out, bool numberLines = false);
    // Replaces the list by the statements of a DDL script (its CONNECT, SET SQL DIALECT and SET
    // NAMES set the options); false when the script has errors, which are in messages().
    bool loadScript(const QString& text);

    // --- running --------------------------------------------------------------------------------
    Connection* connection() const { return m_connection; }
    void setConnection(Connection* connection) { m_connection = connection; }
    // Runs every statement not yet run; true when all succeeded.
    bool executeScript();
    // Runs one statement at once and marks it executed; its transaction is committed or rolled back.
    void executeStatementNow(Statement* statement);
    void connect();
    void disconnect();

    bool breakOnError = false;
    // Consecutive GRANT and REVOKE statements share one commit. Only where a failure ends the
    // script (breakOnError) and the database is thrown away with it: a failure rolls the whole run
    // of rights back, those reported done included.
    bool rightsShareCommit = false;
    int errorCount() const { return m_errorCount; }
    MessageStore& messages() { return m_messages; }
    // The folder of the script file is where blob files are looked for.
    QString scriptFileName;

    ConnectionOptions& connectionOptions() { return m_connectionOptions; }
    ServerOptions& serverOptions() { return m_serverOptions; }
    const ServerOptions& serverOptions() const { return m_serverOptions; }
    QString quoteName(const QString& name) const;

    LogHandler onLogNextLine;
    ProgressHandler onProgressUpdate;
    ErrorHandler onErrorMessage;
    StatementIndexHandler onBeforeStatementExecute;
    StatementIndexHandler onAfterStatementExecute;
    std::function<bool(Statement&)> onStatementAdd;  // false refuses the statement
    // Called once a DDL statement ran, in its transaction, before it commits: a text refuses it
    // (rolled back, reported as the statement's error).
    std::function<QString(const Statement&)> onBeforeCommit;
    // Supplies the value of a parameter that no blob file holds (the value starts null).
    std::function<void(const QString& name, QVariant& value)> onGetParamValue;
    YieldHandler onYield;

    void logLine(const QString& text);
    void errorMessage(const QString& text);

private:
    bool executeStatement(Statement& st);
    bool execSqlStatement(Statement& st);
    bool execDataStatement(Statement& st);
    // Runs the text in the connection's transaction; on failure reports and rolls back.
    bool runOnQuery(const Statement& st, bool dataStatement);
    static bool isRights(const Statement& st);
    void rollbackQuietly();
    bool execDescription(Statement& st);
    bool execConnect(Statement& st);
    bool execReconnect();
    // Disconnects, hands the options over and connects again; false after reporting.
    bool reattach();
    bool execCreateDatabase();
    bool execSetBlobFile(Statement& st);
    bool loadBlobParams(Query& query);
    void parseConnectStatement(const QString& text);
    void applyOptionsToConnection();
    QString connectionNotAssigned() const;
    void closeBlobFile();

    std::vector<std::unique_ptr<Statement>> m_statements;
    bool m_hasChanges = false;
    int m_errorCount = 0;
    MessageStore m_messages;
    ConnectionOptions m_connectionOptions;
    ServerOptions m_serverOptions;
    QPointer<Connection> m_connection;
    std::unique_ptr<Query> m_query;
    Statement* m_current = nullptr;
    bool m_holdCommit = false;  // the statement running leaves its commit to the next one
    QString m_blobFileName;
    std::unique_ptr<QFile> m_blobFile;
};

// A comparison step's heading comment, written before its first statement, and the blank line
// that closes the step when it wrote anything.
class ScriptSection {
public:
    ScriptSection(ScriptExecutor* exec, QString heading) : m_exec(exec), m_heading(std::move(heading)) {}
    ~ScriptSection()
    {
        if (m_written)
            m_exec->addComment(kCrLf);
    }
    ScriptSection(const ScriptSection&) = delete;
    ScriptSection& operator=(const ScriptSection&) = delete;
    // Called before each statement of the step.
    void touch()
    {
        if (!m_written)
            m_exec->addComment(m_heading);
        m_written = true;
    }

private:
    ScriptExecutor* m_exec;
    QString m_heading;
    bool m_written = false;
};

}  // namespace cmp

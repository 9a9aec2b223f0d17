#include "compare/ScriptExecutor.h"

#include "compare/BodyParser.h"
#include "compare/DbObject.h"
#include "compare/ObjectCollection.h"
#include "compare/ReservedWords.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace cmp {

namespace {

// Each piece between CR LF breaks is one line, the last one included.
void addTextLines(QStringList& out, const QString& text)
{
    out += text.split(kCrLf);
}

QString trimmed(const QString& text)
{
    return text.trimmed();
}

bool runsAtOnce(StatementKind kind)
{
    return changesDatabase(kind);
}

// A literal at text[start] (a single quote); returns its value and moves pos past it.
QString readLiteral(const QString& text, qsizetype& pos)
{
    QString value;
    ++pos;
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (c == u'\'') {
            if (pos < text.size() && text.at(pos) == u'\'') {
                value += c;
                ++pos;
                continue;
            }
            break;
        }
        value += c;
    }
    return value;
}

}  // namespace

ScriptExecutor::ScriptExecutor(QObject* parent) : QObject(parent) {}

ScriptExecutor::~ScriptExecutor()
{
    m_statements.clear();
}

// --- the statement list ------------------------------------------------------------------------------

Statement* ScriptExecutor::addStatement(const QString& sql, StatementKind kind, const QString& terminator,
                                        const QString& parentName, Operation operation, ObjectKind objectKind,
                                        const QString& objectName)
{
    if (sql.isEmpty() && kind != StatementKind::Comment)
        return nullptr;
    auto st = std::make_unique<Statement>();
    // Cut only where the text itself is joined again (CR LF), so that a body sent back holds the
    // line breaks it was written with, byte for byte.
    st->lines = sql.isEmpty() ? QStringList{QString()} : sql.split(kCrLf);
    st->kind = kind;
    st->objectName = objectName;
    st->parentName = parentName;
    st->objectKind = objectKind;
    st->operation = operation;
    st->lineCount = int(st->lines.size());
    if (!terminator.isEmpty())
        st->terminator = terminator;
    else if (kind != StatementKind::Comment)
        st->terminator = statementTerminator();
    if (onStatementAdd && !onStatementAdd(*st))
        return nullptr;
    if (changesDatabase(kind))
        m_hasChanges = true;
    m_statements.push_back(std::move(st));
    return m_statements.back().get();
}

Statement* ScriptExecutor::addComment(const QString& text)
{
    return addStatement(text, StatementKind::Comment, {}, {}, Operation::Comment, ObjectKind::Unknown,
                        QStringLiteral("/*  */"));
}

Statement* ScriptExecutor::addCommitStatement()
{
    return addStatement(QStringLiteral("COMMIT WORK;"), StatementKind::Commit, {}, {}, Operation::Commit,
                        ObjectKind::Unknown, QStringLiteral("COMMIT WORK"));
}

Statement* ScriptExecutor::addReconnectStatement()
{
    if (m_serverOptions.compare().useReconnect)
        return addStatement(QStringLiteral("RECONNECT"), StatementKind::Reconnect);
    const QString sql = m_serverOptions.connectSql(m_connectionOptions);
    return sql.isEmpty() ? nullptr : addStatement(sql, StatementKind::Connect);
}

Statement* ScriptExecutor::addDescription(const DbObject& object)
{
    ObjectKind objectKind;
    QString parent;
    if (object.kindCode == kind::Field && !object.tableName().isEmpty()) {
        objectKind = object.ownerKind() == kind::Procedure ? ObjectKind::Param : ObjectKind::Field;
        parent = object.tableName();
    } else if (object.kindCode == kind::Database) {
        objectKind = ObjectKind::Database;
    } else if (object.kindCode == kind::Grant || object.kindCode == kind::Rule ||
               object.kindCode == kind::DefaultObject || kind::isConstraint(object.kindCode)) {
        objectKind = ObjectKind::Unknown;
    } else {
        objectKind = object.objectKind(true);
    }
    Statement* st = addStatement(object.descriptionSql(), StatementKind::Description, {}, parent,
                                 Operation::Description, objectKind, object.name);
    if (st)
        st->description = object.description;
    return st;
}

void ScriptExecutor::clearScript()
{
    m_connectionOptions.reset();
    m_serverOptions.reset();
    m_statements.clear();
    m_hasChanges = false;
}

void ScriptExecutor::deleteStatement(int index)
{
    m_statements.erase(m_statements.begin() + index);
}

void ScriptExecutor::scriptToStrings(QStringList& out, bool numberLines)
{
    const QString typeTerminator = statementTerminator();
    bool block = false;
    for (auto& p : m_statements) {
        Statement& st = *p;
        if (numberLines)
            st.lineNo = int(out.size());
        if (st.executed)
            continue;
        const bool body = st.kind == StatementKind::Procedure || st.kind == StatementKind::Trigger;
        if (body && !block) {
            addTextLines(out, QStringLiteral("SET TERM ^ ;") + kCrLf);
            block = true;
            if (numberLines)
                st.lineNo = int(out.size());
        } else if (!body && st.kind != StatementKind::Comment && block) {
            addTextLines(out, QStringLiteral("SET TERM ; ^") + kCrLf);
            block = false;
            if (numberLines)
                st.lineNo = int(out.size());
        }
        switch (st.kind) {
        case StatementKind::Procedure:
        case StatementKind::Trigger: {
            QString text;
            for (const QString& line : st.lines)
                text += line + kCrLf;
            addTextLines(out, text + u'^' + kCrLf);
            break;
        }
        case StatementKind::Description:
            addTextLines(out, trimmed(st.text()) + u';' + kCrLf);
            break;
        case StatementKind::Connect:
        case StatementKind::CreateDb:
        case StatementKind::Set:
        case StatementKind::Statement:
        case StatementKind::SetNames:
        case StatementKind::CharSet:
        case StatementKind::SqlDialect:
            if (st.objectKind == ObjectKind::View && st.lineCount > 1) {
                addTextLines(out, trimmed(st.text()));
                addTextLines(out, typeTerminator);
            } else if (st.objectKind == ObjectKind::View) {
                addTextLines(out, trimmed(st.text()) + typeTerminator);
            } else {
                addTextLines(out, trimmed(st.text()) + st.terminator);
            }
            break;
        case StatementKind::Reconnect:
        case StatementKind::SetBlobFile:
        case StatementKind::Insert:
        case StatementKind::Update:
        case StatementKind::Delete:
            addTextLines(out, trimmed(st.text()) + typeTerminator);
            break;
        default:
            addTextLines(out, trimmed(st.text()));
            break;
        }
        const bool commits = st.kind == StatementKind::Statement || body || st.kind == StatementKind::Description;
        if (m_serverOptions.compare().generateCommit && commits)
            out << (block ? QStringLiteral("COMMIT WORK ^") : QStringLiteral("COMMIT WORK;"));
    }
}

// --- reporting ---------------------------------------------------------------------------------------

void ScriptExecutor::logLine(const QString& text)
{
    if (onLogNextLine)
        onLogNextLine(text);
}

void ScriptExecutor::errorMessage(const QString& text)
{
    if (m_current)
        m_current->errorText = text;
    if (onErrorMessage)
        onErrorMessage(text);
    m_messages.addMessage(text, MessageKind::Error);
    ++m_errorCount;
}

QString ScriptExecutor::quoteName(const QString& name) const
{
    return quoteIdentifier(name, m_serverOptions.serverVersion(), 3);
}

QString ScriptExecutor::connectionNotAssigned() const
{
    return QStringLiteral("ScriptExecutor(") + objectName() + QStringLiteral("): Connection property not assigned.");
}

// --- running -----------------------------------------------------------------------------------------

bool ScriptExecutor::executeScript()
{
    m_errorCount = 0;
    m_current = nullptr;
    bool result = true;
    if (m_statements.empty()) {
        logLine(QStringLiteral("Update script is empty."));
        return true;
    }
    if (!m_connection) {
        errorMessage(connectionNotAssigned());
        return false;
    }
    const bool wasConnected = m_connection->isConnected();
    m_query = m_connection->createQuery();
    logLine(QStringLiteral("Updating target database..."));
    const int last = int(m_statements.size()) - 1;
    if (onProgressUpdate)
        onProgressUpdate(0, last);
    for (int i = 0; i <= last; ++i) {
        if (!result && breakOnError) {
            logLine(QStringLiteral("< Break on Error! >"));
            break;
        }
        if (onBeforeStatementExecute)
            onBeforeStatementExecute(i);
        Statement& st = *m_statements[std::size_t(i)];
        m_holdCommit = rightsShareCommit && breakOnError && i < last && isRights(st) &&
                       isRights(*m_statements[std::size_t(i) + 1]);
        if (st.executed)
            logLine(QStringLiteral("< Skipping statement >: ") + st.caption());
        else
            result = executeStatement(st) && result;
        if (onProgressUpdate)
            onProgressUpdate(i, last);
        if (onAfterStatementExecute)
            onAfterStatementExecute(i);
        if (onYield)
            onYield();
    }
    closeBlobFile();
    m_current = nullptr;
    m_holdCommit = false;
    if (m_connection) {
        try {
            if (m_connection->inTransaction())
                m_connection->commit();
        } catch (const EngineError& e) {
            errorMessage(e.message());
        }
        if (!wasConnected)
            m_connection->setConnected(false);
    }
    if (m_errorCount != 0) {
        logLine(QStringLiteral("< Script executed: %1 errors... >").arg(m_errorCount));
        result = false;
    } else {
        logLine(QStringLiteral("< Script executed succesfully! >"));
    }
    m_query.reset();
    return result;
}

bool ScriptExecutor::loadScript(const QString& text)
{
    m_statements.clear();
    m_hasChanges = false;
    m_messages.clear();
    ObjectCollection scratch;  // the objects the script defines are not kept
    scratch.serverOptions().setServerVersion(m_serverOptions.serverVersion());
    BodyParser parser(&scratch);
    parser.serverOptions().setServerVersion(m_serverOptions.serverVersion());
    parser.onErrorMessage = onErrorMessage;
    parser.onLogNextLine = onLogNextLine;
    parser.onProgressUpdate = onProgressUpdate;
    parser.scriptName = scriptFileName;
    parser.onStatement = [this](const QString& sql, const QString& objectName, const QString& parentName,
                                Operation operation, ObjectKind objectKind, StatementKind kind) {
        // Bodies keep their SET TERM when the script is written out again.
        if (kind == StatementKind::Statement && operation != Operation::Drop) {
            if (objectKind == ObjectKind::Procedure || (objectKind == ObjectKind::Unknown &&
                                                        sql.startsWith(QLatin1StringView("EXECUTE"), Qt::CaseInsensitive)))
                kind = StatementKind::Procedure;
            else if (objectKind == ObjectKind::Trigger)
                kind = StatementKind::Trigger;
        }
        return addStatement(sql, kind, {}, parentName, operation, objectKind, objectName);
    };
    logLine(QStringLiteral("Loading script..."));
    parser.parseScript(withCrLf(text));
    const ConnectionOptions& c = parser.connectionOptions();
    m_connectionOptions.databaseName = c.databaseName;
    m_connectionOptions.userName = c.userName;
    m_connectionOptions.password = c.password;
    m_connectionOptions.roleName = c.roleName;
    m_serverOptions.setSqlDialect(parser.serverOptions().sqlDialect());
    m_serverOptions.setDbCharSet(parser.serverOptions().dbCharSet());
    m_messages.addFrom(&parser.messages());
    logLine(QStringLiteral("Script loaded."));
    return !m_messages.hasErrors();
}

bool ScriptExecutor::executeStatement(Statement& st)
{
    m_current = &st;
    if (st.kind == StatementKind::SetNames) {  // the connection character set; nothing is sent
        m_serverOptions.setDbCharSet(st.objectName);
        return true;
    }
    if (!m_connection->isConnected() && changesDatabase(st.kind))
        m_connection->setConnected(true);
    switch (st.kind) {
    case StatementKind::Connect: return execConnect(st);
    case StatementKind::Reconnect: return execReconnect();
    case StatementKind::CreateDb: return execCreateDatabase();
    case StatementKind::Statement:
    case StatementKind::Procedure:
    case StatementKind::Trigger: return execSqlStatement(st);
    case StatementKind::SetBlobFile: return execSetBlobFile(st);
    case StatementKind::Description:
        logLine(QStringLiteral("<Update Description>"));
        return execDescription(st);
    case StatementKind::Insert:
    case StatementKind::Update:
    case StatementKind::Delete: return execDataStatement(st);
    default: return true;  // COMMIT: each DDL statement commits its own work, the end commits the rest
    }
}

bool ScriptExecutor::execSqlStatement(Statement& st)
{
    if (!m_connection->isConnected()) {
        errorMessage(QStringLiteral("Disconnected from database..."));
        return false;
    }
    logLine(QStringLiteral("< Exec SQL >: ") + st.caption());
    return runOnQuery(st, false);
}

bool ScriptExecutor::execDataStatement(Statement& st)
{
    return runOnQuery(st, true);
}

bool ScriptExecutor::runOnQuery(const Statement& st, bool dataStatement)
{
    bool ok = true;
    try {
        if (!m_connection->inTransaction())
            m_connection->startTransaction();
        // DDL bodies are sent as they stand; data statements take their parameters from the blob file.
        m_query->setParamCheck(dataStatement);
        m_query->clearParams();
        m_query->sql() = st.lines;
        if (dataStatement && !m_query->paramNames().isEmpty())
            ok = loadBlobParams(*m_query);
        if (ok) {
            m_query->execSql();
            if (!dataStatement && onBeforeCommit)
                if (const QString refusal = onBeforeCommit(st); !refusal.isEmpty())
                    throw EngineError(refusal);
            // A DDL statement commits on its own (a run of rights together); data statements share
            // the transaction until the next DDL statement or the end of the script.
            if (!dataStatement && !m_holdCommit && m_connection->inTransaction())
                m_connection->commit();
        }
    } catch (const EngineError& e) {
        errorMessage(e.message());
        rollbackQuietly();
        ok = false;
    }
    m_query->sql().clear();
    m_query->setParamCheck(true);
    return ok;
}

bool ScriptExecutor::isRights(const Statement& st)
{
    return st.kind == StatementKind::Statement && st.objectKind == ObjectKind::Grant && !st.executed &&
           (st.operation == Operation::Create || st.operation == Operation::Drop);
}

void ScriptExecutor::rollbackQuietly()
{
    try {
        if (m_connection->inTransaction())
            m_connection->rollback();
    } catch (const EngineError&) {
        // the failure that led here is already reported
    }
}

bool ScriptExecutor::loadBlobParams(Query& query)
{
    static const QRegularExpression marker(QStringLiteral("^[Hh]([0-9A-Fa-f]{8})_([0-9A-Fa-f]{8})$"));
    bool ok = true;
    for (const QString& name : query.paramNames()) {
        const QRegularExpressionMatch m = marker.match(name);
        if (m_blobFile && m.hasMatch()) {
            const qint64 offset = m.captured(1).toLongLong(nullptr, 16);
            const qint64 length = m.captured(2).toLongLong(nullptr, 16);
            QByteArray value;
            if (length > 0) {
                if (!m_blobFile->seek(offset) || (value = m_blobFile->read(length)).size() != length) {
                    errorMessage(QStringLiteral("Cannot read %1 bytes at %2 of the blob file %3.")
                                     .arg(length)
                                     .arg(offset)
                                     .arg(m_blobFileName));
                    ok = false;
                    continue;
                }
            }
            query.setParam(name, value);
            continue;
        }
        QVariant value;
        if (onGetParamValue)
            onGetParamValue(name, value);
        query.setParam(name, value);
    }
    return ok;
}

bool ScriptExecutor::execDescription(Statement& st)
{
    // Firebird's system tables are read-only: the description goes through COMMENT ON, its text as a literal.
    const QString n = quoteName(st.objectName);
    const QString p = quoteName(st.parentName);
    QString target;
    switch (st.objectKind) {
    case ObjectKind::Table: target = QStringLiteral("TABLE ") + n; break;
    case ObjectKind::View: target = QStringLiteral("VIEW ") + n; break;
    case ObjectKind::Procedure: target = QStringLiteral("PROCEDURE ") + n; break;
    case ObjectKind::Trigger: target = QStringLiteral("TRIGGER ") + n; break;
    case ObjectKind::Function: target = QStringLiteral("EXTERNAL FUNCTION ") + n; break;
    case ObjectKind::Exception: target = QStringLiteral("EXCEPTION ") + n; break;
    case ObjectKind::Index: target = QStringLiteral("INDEX ") + n; break;
    case ObjectKind::Domain: target = QStringLiteral("DOMAIN ") + n; break;
    case ObjectKind::Generator: target = QStringLiteral("GENERATOR ") + n; break;
    case ObjectKind::Role: target = QStringLiteral("ROLE ") + n; break;
    case ObjectKind::Field: target = QStringLiteral("COLUMN ") + p + u'.' + n; break;
    case ObjectKind::Param: target = QStringLiteral("PARAMETER ") + p + u'.' + n; break;
    case ObjectKind::Database: target = QStringLiteral("DATABASE"); break;
    default: break;
    }
    if (target.isEmpty()) {
        errorMessage(QStringLiteral("No description can be stored for ") + st.caption());
        return false;
    }
    Statement comment;
    comment.lines = QStringList{QStringLiteral("COMMENT ON ") + target + QStringLiteral(" IS ") + quoteLiteral(st.description)};
    comment.objectName = st.objectName;
    comment.parentName = st.parentName;
    comment.objectKind = st.objectKind;
    comment.operation = Operation::Description;
    const bool ok = execSqlStatement(comment);
    if (!ok)
        st.errorText = comment.errorText;
    m_current = &st;
    return ok;
}

void ScriptExecutor::applyOptionsToConnection()
{
    m_connection->options() = m_connectionOptions;
    m_connection->serverOptions().assign(m_serverOptions);
}

bool ScriptExecutor::reattach()
{
    if (m_connection->isConnected())
        m_connection->setConnected(false);
    applyOptionsToConnection();
    m_connection->setConnected(true);
    if (m_connection->isConnected())
        return true;
    errorMessage(QStringLiteral("Cannot connect to \"%1\".").arg(m_connection->options().databaseName));
    return false;
}

bool ScriptExecutor::execConnect(Statement& st)
{
    if (st.kind == StatementKind::Connect)
        parseConnectStatement(st.text());
    if (!reattach())
        return false;
    logLine(QStringLiteral("Connect: \"") + m_connection->options().databaseName + u'"');
    QString dialect = QStringLiteral("Dialect: %1.").arg(m_connection->serverOptions().sqlDialect());
    if (!m_connection->serverOptions().dbCharSet().isEmpty())
        dialect += QStringLiteral(" DBCharSet: ") + m_connection->serverOptions().dbCharSet() + u'.';
    logLine(dialect);
    return true;
}

bool ScriptExecutor::execReconnect()
{
    logLine(QStringLiteral("ReConnect..."));
    return reattach();
}

bool ScriptExecutor::execCreateDatabase()
{
    m_connection->setConnected(false);
    applyOptionsToConnection();
    if (m_connection->createDatabase())
        m_connection->setConnected(true);
    else
        errorMessage(QStringLiteral("Cann't create database."));
    return true;
}

bool ScriptExecutor::execSetBlobFile(Statement& st)
{
    closeBlobFile();
    m_blobFileName = st.objectName;
    if (QFileInfo(m_blobFileName).fileName() == m_blobFileName) {
        if (scriptFileName.isEmpty()) {
            errorMessage(QStringLiteral("ScriptFileName not specified (for BlobFile)."));
            return false;
        }
        m_blobFileName = QFileInfo(scriptFileName).absoluteDir().filePath(m_blobFileName);
    }
    if (!QFileInfo::exists(m_blobFileName)) {
        errorMessage(QStringLiteral("BlobFile not found: ") + m_blobFileName);
        return false;
    }
    m_blobFile = std::make_unique<QFile>(m_blobFileName);
    if (!m_blobFile->open(QIODevice::ReadOnly)) {
        errorMessage(m_blobFile->errorString());
        m_blobFile.reset();
        return false;
    }
    return true;
}

void ScriptExecutor::closeBlobFile()
{
    m_blobFile.reset();
}

void ScriptExecutor::parseConnectStatement(const QString& text)
{
    // Database first, then each literal by the keyword before it; credentials the text does not
    // name stay as they were (scripts carry none).
    m_connectionOptions.databaseName.clear();
    m_connectionOptions.roleName.clear();
    qsizetype pos = text.indexOf(u'\'');
    if (pos < 0)
        return;
    m_connectionOptions.databaseName = readLiteral(text, pos);
    while ((pos = text.indexOf(u'\'', pos)) >= 0) {
        const QString before = text.left(pos).trimmed();
        const QString keyword = before.mid(before.lastIndexOf(u' ') + 1).toUpper();
        const QString value = readLiteral(text, pos);
        if (keyword == QLatin1String("USER"))
            m_connectionOptions.userName = value;
        else if (keyword == QLatin1String("PASSWORD"))
            m_connectionOptions.password = value;
        else if (keyword == QLatin1String("ROLE"))
            m_connectionOptions.roleName = value;
    }
}

void ScriptExecutor::executeStatementNow(Statement* statement)
{
    if (!statement)
        return;
    if (!m_connection) {
        errorMessage(connectionNotAssigned());
        return;
    }
    std::unique_ptr<Query> query = m_connection->createQuery();
    if (!runsAtOnce(statement->kind))
        return;
    m_current = statement;
    try {
        query->close();
        query->sql().clear();
        query->setParamCheck(false);
        query->sql() = statement->lines;
        logLine(QStringLiteral("< Exec SQL >: ") + statement->caption());
        query->execSql();
        query->setParamCheck(true);
        query->close();
        query->sql().clear();
        statement->executed = true;
        m_connection->commit();
    } catch (const EngineError& e) {
        errorMessage(e.message());
        query->close();
        query->sql().clear();
        rollbackQuietly();
    }
    m_current = nullptr;
    // One transaction stays open after every immediate execution.
    try {
        if (m_connection->isConnected() && !m_connection->inTransaction())
            m_connection->startTransaction();
    } catch (const EngineError& e) {
        errorMessage(e.message());
    }
}

void ScriptExecutor::connect()
{
    if (m_connection && reattach())
        logLine(QStringLiteral("Connect: \"") + m_connection->options().databaseName + u'"');
}

void ScriptExecutor::disconnect()
{
    if (!m_connection || !m_connection->isConnected())
        return;
    logLine(QStringLiteral("Disconnect: \"") + m_connection->options().databaseName + u'"');
    m_connection->setConnected(false);
}

}  // namespace cmp

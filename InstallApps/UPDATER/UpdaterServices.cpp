#include "UpdaterServices.h"

#include "DatabaseServices.h"
#include "ProcuraIP.h"
#include "Unitlog.h"

#include "compare/FbConnection.h"
#include "compare/IbExtractor.h"
#include "compare/SchemaComparer.h"
#include "compare/ScriptExecutor.h"
#include "compare/Statement.h"

#include <stdexcept>

void TUpdaterServices::CheckService(TIBRestMainForm& form) { TDatabaseServices(form).CheckService(); }

void TUpdaterServices::RunUpdate(TIBRestMainForm& form) { TUpdateRun(form, m_upgrade).RunUpdate(); }

namespace {

void attach(cmp::FbConnection& connection, const QString& database, const TFbLogin& login)
{
    cmp::AttachSettings& s = connection.settings();
    s.database = database;
    s.user = login.User;
    s.password = login.Password;
    s.charSet = QStringLiteral("ISO8859_1");
}

// One engine run over the reference (master) and a target database: the extractors, the comparer
// and the executor on the target, their events written to the install log.
class EngineRun {
public:
    EngineRun(const QString& reference, const QString& target, const TFbLogin& login)
    {
        attach(m_masterConnection, reference, login);
        attach(m_targetConnection, target, login);
        m_masterExtractor.setConnection(&m_masterConnection);
        m_targetExtractor.setConnection(&m_targetConnection);
        m_comparer.setMasterStructure(&m_master);
        m_comparer.setTargetStructure(&m_target);
        m_comparer.setMasterExtractor(&m_masterExtractor);
        m_comparer.setTargetExtractor(&m_targetExtractor);
        m_comparer.setExecutor(&m_exec);
        m_comparer.serverOptions().compare().allowDataTypeConversion = true;
        m_comparer.serverOptions().compare().fldCharsetCompare = true;
        m_comparer.serverOptions().compare().generateCommit = true;
        m_exec.setConnection(&m_targetConnection);
        m_exec.breakOnError = true;

        m_comparer.onLogNextLine = [](const QString& t) { LogLine(QStringLiteral("        ->  DBcomparer Extract line log: ") + t); };
        m_comparer.onErrorMessage = [this](const QString& t) { failed(QStringLiteral("DBcomparer error: ") + t); };
        m_masterExtractor.onErrorMessage = [this](const QString& t) {
            failed(QStringLiteral("Database extraction error - Master base: ") + t);
        };
        m_targetExtractor.onErrorMessage = [this](const QString& t) {
            failed(QStringLiteral("Database extraction error - Target base: ") + t);
        };
        m_exec.onLogNextLine = [](const QString& t) { LogLine(QStringLiteral("     -> IBSQLExec Log:") + t); };
        m_exec.onErrorMessage = [this](const QString& t) { failed(QStringLiteral("SQLEXE error: ") + t); };
        m_exec.onBeforeStatementExecute = [this](int index) {
            QString text;
            for (const QString& line : m_exec.statement(index)->lines)
                text += line + u'\n';
            LogLine(QStringLiteral("        ->  IBSQLExec Statement execute: ") + text);
        };
        m_exec.onAfterStatementExecute = [](int) { LogLine(QStringLiteral("        ->  IBSQLExec Statement execute OK")); };
    }

    // Extracts both and builds the script; false after logging why.
    bool compare()
    {
        const bool extracted = m_comparer.extractStructures() && referenceInsideModel();
        if (extracted)
            m_comparer.compareStructures();
        return extracted && m_comparer.compareSucceeded() && !m_failed;
    }
    bool execute() { return m_exec.executeScript() && !m_failed; }
    bool hasChanges() const { return m_exec.hasChanges(); }
    void script(QStringList& out) { m_exec.scriptToStrings(out, true); }

private:
    // What the comparison leaves out of the reference would not reach the upgraded database (or
    // would be dropped from it): the run stops, naming each object. The copy's are only logged.
    bool referenceInsideModel()
    {
        for (const cmp::Message& m : m_targetExtractor.messages().messages())
            if (m.kind == cmp::MessageKind::Warning)
                LogLine(QStringLiteral("Database extraction warning - Target base: ") + m.text);
        for (const cmp::Message& m : m_masterExtractor.messages().messages())
            if (m.kind == cmp::MessageKind::Warning)
                failed(QStringLiteral("Base de referencia com objeto que a atualizacao nao leva: ") + m.text);
        return !m_failed;
    }

    void failed(const QString& line)
    {
        m_failed = true;
        LogLine(line);
    }

    cmp::FbConnection m_masterConnection, m_targetConnection;
    cmp::DatabaseStructure m_master, m_target;
    cmp::IbExtractor m_masterExtractor, m_targetExtractor;
    cmp::SchemaComparer m_comparer;
    cmp::ScriptExecutor m_exec;
    bool m_failed = false;
};

}  // namespace

void TEngineSchemaUpgrade::EmptyBodies(const QString& database, const TFbLogin& login)
{
    // Every body emptied by ALTER, which also drops the dependencies the server keeps for it: the
    // comparison may then change what the bodies used, and writes every body back.
    cmp::FbConnection connection;
    attach(connection, database, login);
    cmp::DatabaseStructure structure;
    cmp::IbExtractor extractor;
    QStringList errors;
    extractor.onErrorMessage = [&](const QString& t) { errors << t; };
    extractor.setConnection(&connection);
    extractor.setStructure(&structure);
    cmp::Categories bodies(0);
    bodies.add(cmp::Category::Procedure);
    bodies.add(cmp::Category::Trigger);
    extractor.compareObjects = bodies;
    extractor.extractDatabase();
    if (!errors.isEmpty())
        throw std::runtime_error(errors.first().toStdString());
    cmp::ScriptExecutor exec;
    exec.onErrorMessage = [&](const QString& t) { errors << t; };
    exec.setConnection(&connection);
    exec.breakOnError = true;
    cmp::ObjectCollection& objs = structure.objs();
    objs.executor = &exec;
    for (cmp::ObjectList* list : {&objs.procedures, &objs.triggers})
        for (cmp::DbObject* o : list->items())
            o->makeEmpty();
    if (!exec.executeScript() || !errors.isEmpty())
        throw std::runtime_error(errors.value(0).toStdString());
}

bool TEngineSchemaUpgrade::Upgrade(const QString& reference, const QString& target, const TFbLogin& login,
                                   QStringList& script)
{
    EngineRun run(reference, target, login);
    if (!run.compare())
        return false;
    const bool executed = run.execute();
    if (executed)
        run.script(script);
    return executed;
}

bool TEngineSchemaUpgrade::Matches(const QString& reference, const QString& target, const TFbLogin& login)
{
    EngineRun run(reference, target, login);
    return run.compare() && !run.hasChanges();
}

QString TUpdaterServices::SearchServer(TIBRestMainForm& form)
{
    // Tests (and a technician) may point the sweep at another network and port.
    TServerSearch sweep;
    sweep.Prefix = qEnvironmentVariable("FOLHA_UPDATER_SEARCH_PREFIX");
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("FOLHA_UPDATER_SEARCH_PORT", &ok);
    if (ok && port > 0 && port < 65536)
        sweep.Port = quint16(port);
    TFrmProcura search(&form, sweep);
    search.exec();
    return search.FoundServer;
}

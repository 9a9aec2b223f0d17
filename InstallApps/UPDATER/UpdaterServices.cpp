#include "UpdaterServices.h"

#include "DatabaseServices.h"
#include "ProcuraIP.h"
#include "Unitlog.h"

#include "compare/ColumnCompare.h"
#include "compare/FbConnection.h"
#include "compare/IbExtractor.h"
#include "compare/SchemaComparer.h"
#include "compare/ScriptExecutor.h"
#include "compare/Statement.h"
#include "compare/Table.h"

#include <memory>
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

}  // namespace

// One engine run over the reference (master) and a target database: the extractors, the comparer
// and the executor on the target, their events written to the install log.
class TEngineRun {
public:
    TEngineRun(const QString& reference, const TFbLogin& login) : m_login(login)
    {
        setReference(reference);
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
        m_comparer.onErrorMessage = [this](const QString& t) {
            // The comparison's refusals say in the user's words what keeps the update back.
            NoteFailure(t);
            failed(QStringLiteral("DBcomparer error: ") + t);
        };
        m_masterExtractor.onErrorMessage = [this](const QString& t) {
            failed(QStringLiteral("Database extraction error - Master base: ") + t);
        };
        m_targetExtractor.onErrorMessage = [this](const QString& t) {
            failed(QStringLiteral("Database extraction error - Target base: ") + t);
        };
        m_exec.onLogNextLine = [](const QString& t) { LogLine(QStringLiteral("     -> IBSQLExec Log:") + t); };
        m_exec.onErrorMessage = [this](const QString& t) {
            // The user reads which statement the database refused and why, not only that it failed.
            NoteFailure(QStringLiteral("Falha ao atualizar as estruturas da base de dados: o comando\n%1\nfoi recusado: %2")
                            .arg(m_statement.trimmed(), t.trimmed()));
            failed(QStringLiteral("SQLEXE error: ") + t);
        };
        m_exec.onBeforeStatementExecute = [this](int index) {
            QString text;
            for (const QString& line : m_exec.statement(index)->lines)
                text += line + u'\n';
            m_statement = text;
            LogLine(QStringLiteral("        ->  IBSQLExec Statement execute: ") + text);
        };
        m_exec.onAfterStatementExecute = [](int) { LogLine(QStringLiteral("        ->  IBSQLExec Statement execute OK")); };
    }

    // Whether this run reads the reference named (or none yet), as the login named.
    bool takes(const QString& reference, const TFbLogin& login) const
    {
        return (m_reference.isEmpty() || reference == m_reference) && login.User == m_login.User &&
               login.Password == m_login.Password;
    }
    void setReference(const QString& reference)
    {
        m_reference = reference;
        attach(m_masterConnection, reference, m_login);
    }
    // The reference's structure, read before the target is named.
    bool readReferenceAhead() { return m_comparer.extractMasterAhead(); }
    // The structure of the database the target will be a copy of, read while the copy is made;
    // false (nothing kept) when it could not be read whole.
    bool readTargetAhead(const QString& source)
    {
        attach(m_targetConnection, source, m_login);
        m_targetAhead = m_comparer.extractTargetAhead() && !m_targetExtractor.messages().hasErrors() && !m_failed;
        return m_targetAhead;
    }
    bool hasTargetAhead() const { return m_targetAhead; }

    void setTarget(const QString& target, const TSchemaUpgrade* progress, const QSet<QString>& discardable)
    {
        attach(m_targetConnection, target, m_login);
        if (m_targetAhead)
            adoptTarget();
        m_comparer.discardable = discardable;
        if (progress) {
            m_masterExtractor.onProgressUpdate = progress->OnOverallProgress;
            m_targetExtractor.onProgressUpdate = progress->OnOverallProgress;
            m_comparer.onProgressUpdate = progress->OnOverallProgress;
            m_exec.onProgressUpdate = progress->OnDetailProgress;
        }
    }

    // Extracts both and builds the script; false after logging why. `listOwn`: the database's own
    // objects are logged (once a run, before any statement).
    bool compare(bool listOwn = false)
    {
        const bool extracted = m_comparer.extractStructures() && referenceInsideModel();
        if (extracted) {
            keepOwnObjects(listOwn);
            m_comparer.compareStructures();
            if (listOwn && !m_comparer.discarded.isEmpty())
                LogLine(QStringLiteral("  Valores descartados pela lista de descartes assinada da versão: ") +
                        m_comparer.discarded.join(QStringLiteral(", ")));
        }
        return extracted && m_comparer.compareSucceeded() && !m_failed;
    }
    bool execute() { return m_exec.executeScript() && !m_failed; }
    // The database's own objects kept, in words, as the comparison that listed them found them.
    const QStringList& kept() const { return m_kept; }
    bool hasChanges() const { return m_exec.hasChanges(); }
    void script(QStringList& out) { m_exec.scriptToStrings(out, true); }

    // The target's procedures and triggers that, by the server's own record, use something the
    // script drops or changes: Firebird refuses the script while they do.
    QSet<QString> bodiesInTheWay(const QString& target, const TFbLogin& login)
    {
        QSet<QString> objects;
        QSet<QPair<QString, QString>> columns;
        for (int i = 0; i < m_exec.statementCount(); ++i) {
            const cmp::Statement& s = *m_exec.statement(i);
            using cmp::Operation;
            if (s.kind == cmp::StatementKind::Comment ||
                (s.operation != Operation::Alter && s.operation != Operation::Drop && s.operation != Operation::EmptyDrop))
                continue;
            if (s.objectKind != cmp::ObjectKind::Field)
                objects.insert(s.objectName);
            else if (!s.text().contains(QLatin1String(" POSITION ")))  // moving a column breaks no body
                columns.insert({s.parentName, s.objectName});
        }
        QSet<QString> bodies;
        if (objects.isEmpty() && columns.isEmpty())
            return bodies;
        cmp::FbConnection connection;
        attach(connection, target, login);
        connection.setConnected(true);
        if (!connection.isConnected())
            throw std::runtime_error("base temporaria inacessivel");
        std::unique_ptr<cmp::Query> q = connection.createQuery();
        q->sql() = QStringList{QStringLiteral("SELECT RDB$DEPENDENT_NAME, RDB$DEPENDED_ON_NAME, RDB$FIELD_NAME"),
                               QStringLiteral("FROM RDB$DEPENDENCIES WHERE RDB$DEPENDENT_TYPE IN (2, 5)")};
        for (q->open(); !q->eof(); q->next()) {
            const QString on = q->fieldText(QStringLiteral("RDB$DEPENDED_ON_NAME"));
            if (objects.contains(on) || columns.contains({on, q->fieldText(QStringLiteral("RDB$FIELD_NAME"))}))
                bodies.insert(q->fieldText(QStringLiteral("RDB$DEPENDENT_NAME")));
        }
        q->close();
        connection.setConnected(false);
        // An office's own body is never emptied: the comparison writes back only the reference's.
        // Left in the way, the statement that needs it gone fails and the run says which.
        for (cmp::ObjectList cmp::ObjectCollection::*list : {&cmp::ObjectCollection::procedures, &cmp::ObjectCollection::triggers})
            for (cmp::DbObject* o : (m_target.objs().*list).items())
                if (!o->counterpart && bodies.remove(o->name))
                    LogLine(QStringLiteral("  %1 desta base usa o que a versão altera e é mantido como está").arg(o->name));
        return bodies;
    }

private:
    // The structure read from the copy's source stands for the copy: the copy's own facts (its
    // name above all, which the script's CONNECT names) replace the source's.
    void adoptTarget()
    {
        m_targetConnection.serverOptions().setSqlDialect(m_target.objs().serverOptions().sqlDialect());
        m_targetConnection.setConnected(true);
        if (!m_targetConnection.isConnected())
            throw std::runtime_error("base temporaria inacessivel");
        m_target.objs().takeFactsOf(m_targetConnection);
        m_targetConnection.setConnected(false);
    }

    // The database's own tables, views, procedures, triggers, indexes and sequences (the reference
    // has no object of that name) are the office's: they stay unless the release's discard list
    // names them. A kept table keeps its rows and what stands on it (its keys, indexes and
    // triggers, the domains of its columns). The comparison treats a kept one as absent, so it
    // neither drops it nor counts it as a difference.
    void keepOwnObjects(bool list)
    {
        cmp::ObjectCollection& objs = m_target.objs();
        QStringList kept, dropped;
        QSet<QString> tables;
        for (cmp::DbObject* o : objs.tables.items()) {
            if (o->counterpart || systemName(o->name) || m_comparer.discardable.contains(o->name))
                continue;  // a discarded table goes with its rows, named by the comparison
            tables.insert(o->name);
            o->setExists(false);
            if (list)
                kept << QStringLiteral("tabela %1 (%2)").arg(o->name, rowsInWords(rowsWithValue(m_comparer, o->name, {})));
            for (const auto& f : static_cast<cmp::Table*>(o)->fields())
                if (cmp::DbObject* d = objs.findDomain(f->domainName);
                    d && !d->counterpart && d->getExists() && !systemName(d->name)) {
                    d->setExists(false);
                    kept << QStringLiteral("domínio ") + d->name;
                }
        }
        for (cmp::DbObject* o : objs.constraints.items())
            if (!o->counterpart && tables.contains(o->tableName()))
                o->setExists(false);
        const struct {
            cmp::ObjectList cmp::ObjectCollection::*objects;
            const char* kind;
        } kinds[] = {{&cmp::ObjectCollection::views, "visão"},
                     {&cmp::ObjectCollection::procedures, "procedimento"},
                     {&cmp::ObjectCollection::triggers, "gatilho"},
                     {&cmp::ObjectCollection::indexes, "índice"},
                     {&cmp::ObjectCollection::generators, "sequência"}};
        for (const auto& k : kinds)
            for (cmp::DbObject* o : (objs.*k.objects).items()) {
                if (o->counterpart)
                    continue;
                if (systemName(o->name)) {
                    if (tables.contains(o->tableName()))
                        o->setExists(false);  // a key's own index
                    continue;
                }
                const QString named = QString::fromUtf8(k.kind) + u' ' + o->name;
                if (m_comparer.discardable.contains(o->name)) {
                    dropped << named;
                } else {
                    kept << named;
                    o->setExists(false);
                }
            }
        if (!list)
            return;
        m_kept = kept;
        if (!kept.isEmpty())
            LogLine(QStringLiteral("  Objetos próprios desta base mantidos: ") + kept.join(QStringLiteral(", ")));
        if (!dropped.isEmpty())
            LogLine(QStringLiteral("  Objetos próprios desta base descartados pela versão: ") + dropped.join(QStringLiteral(", ")));
    }

    static bool systemName(const QString& name)
    {
        return name.startsWith(QLatin1String("RDB$")) || name.startsWith(QLatin1String("MON$")) ||
               name.startsWith(QLatin1String("SEC$"));
    }
    static QString rowsInWords(qlonglong rows)
    {
        return rows < 0    ? QStringLiteral("linhas não contadas")
               : rows == 0 ? QStringLiteral("vazia")
               : rows == 1 ? QStringLiteral("1 linha")
                           : QStringLiteral("%1 linhas").arg(rows);
    }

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

    QString m_reference;
    TFbLogin m_login;
    cmp::FbConnection m_masterConnection, m_targetConnection;
    cmp::DatabaseStructure m_master, m_target;
    cmp::IbExtractor m_masterExtractor, m_targetExtractor;
    cmp::SchemaComparer m_comparer;
    cmp::ScriptExecutor m_exec;
    bool m_failed = false;
    bool m_targetAhead = false;
    QStringList m_kept;
    QString m_statement;  // the statement being run
};

TEngineSchemaUpgrade::TEngineSchemaUpgrade() = default;
TEngineSchemaUpgrade::~TEngineSchemaUpgrade() = default;

void TEngineSchemaUpgrade::ReadReferenceAhead(const QString& reference, const TFbLogin& login)
{
    // The target read ahead stays for the upgrade it was read for.
    std::unique_ptr<TEngineRun> run = std::move(m_ahead);
    if (run && run->hasTargetAhead() && run->takes(reference, login))
        run->setReference(reference);
    else
        run = std::make_unique<TEngineRun>(reference, login);
    if (run->readReferenceAhead())
        m_ahead = std::move(run);
}

void TEngineSchemaUpgrade::ReadTargetAhead(const QString& source, const TFbLogin& login)
{
    auto run = std::make_unique<TEngineRun>(QString(), login);
    m_ahead.reset();
    if (run->readTargetAhead(source))
        m_ahead = std::move(run);
}

void TEngineSchemaUpgrade::ForgetTargetAhead()
{
    if (m_ahead && m_ahead->hasTargetAhead())
        m_ahead.reset();
}

std::unique_ptr<TEngineRun> TEngineSchemaUpgrade::NewRun(const QString& reference, const QString& target, const TFbLogin& login,
                                                        bool followed)
{
    std::unique_ptr<TEngineRun> run = std::move(m_ahead);
    // A target read ahead is the upgrade's copy, never the database a fresh comparison checks.
    if (!run || !run->takes(reference, login) || (!followed && run->hasTargetAhead()))
        run = std::make_unique<TEngineRun>(reference, login);
    else
        run->setReference(reference);
    run->setTarget(target, followed ? this : nullptr, Discardable);
    return run;
}

void TEngineSchemaUpgrade::EmptyBodies(const QString& database, const TFbLogin& login, const QSet<QString>& names)
{
    // Emptied by ALTER, which also drops the dependencies the server keeps for the body.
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
            if (names.isEmpty() || names.contains(o->name))
                o->makeEmpty();
    if (!exec.executeScript() || !errors.isEmpty())
        throw std::runtime_error(errors.value(0).toStdString());
}

bool TEngineSchemaUpgrade::Upgrade(const QString& reference, const QString& target, const TFbLogin& login,
                                   QStringList& script)
{
    Kept.clear();
    std::unique_ptr<TEngineRun> probe = NewRun(reference, target, login, true);
    if (!probe->compare(true))
        return false;
    Kept = probe->kept();
    // Only the bodies in the script's way are emptied (and written back by the comparison made
    // after it); every other body stays as it is.
    const QSet<QString> inTheWay = probe->bodiesInTheWay(target, login);
    if (!inTheWay.isEmpty()) {
        probe.reset();
        QStringList names = inTheWay.values();
        names.sort();
        LogLine(QStringLiteral("  Esvaziando procedures e triggers que usam o que a comparacao altera: ") +
                names.join(QStringLiteral(", ")));
        EmptyBodies(target, login, inTheWay);
        probe = NewRun(reference, target, login, true);
        if (!probe->compare())
            return false;
    }
    const bool executed = probe->execute();
    if (executed)
        probe->script(script);
    return executed;
}

bool TEngineSchemaUpgrade::Matches(const QString& reference, const QString& target, const TFbLogin& login)
{
    std::unique_ptr<TEngineRun> run = NewRun(reference, target, login, false);
    return run->compare() && !run->hasChanges();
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

#include "UpdaterServices.h"

#include "DatabaseServices.h"
#include "OfficeCode.h"
#include "ProcuraIP.h"
#include "Unitlog.h"

#include "compare/ColumnCompare.h"
#include "compare/Constraint.h"
#include "compare/FbConnection.h"
#include "compare/Grant.h"
#include "compare/IbExtractor.h"
#include "compare/Index.h"
#include "compare/SchemaComparer.h"
#include "compare/ScriptExecutor.h"
#include "compare/Statement.h"
#include "compare/Table.h"
#include "compare/Trigger.h"

#include <QDate>
#include <QHash>

#include <map>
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

// An attachment of the comparison's own to a working database, for a reading of its system tables.
void connectTo(cmp::FbConnection& connection, const QString& database, const TFbLogin& login)
{
    attach(connection, database, login);
    connection.setConnected(true);
    if (!connection.isConnected())
        throw std::runtime_error("base temporaria inacessivel");
}

// What a grant names (its object, or its grantee) in one structure; nullptr when it has none.
cmp::DbObject* namedInGrant(const cmp::ObjectCollection& objs, const QString& name, int type)
{
    using cmp::Grant;
    switch (type) {
    case Grant::TableType:
    case Grant::ViewType:
        if (cmp::DbObject* table = objs.findTable(name))
            return table;
        return objs.findView(name);
    case Grant::ProcedureType: return objs.findProcedure(name);
    case Grant::TriggerType: return objs.findTrigger(name);
    case Grant::RoleType: return objs.roles.find(QStringLiteral("Role: ") + name);
    case Grant::GeneratorType: return objs.findGenerator(name);
    case Grant::ExceptionType: return objs.findException(name);
    default: return nullptr;
    }
}

// A right of the release: to one of its roles or objects, on one of its objects. Any other the
// office gave (to a login, to a role of its own, or on an object of its own) is the office's.
bool releasesGrant(const cmp::ObjectCollection& target, const cmp::Grant& g)
{
    if (g.granteeType == cmp::Grant::UserType)
        return false;
    const cmp::DbObject* grantee = namedInGrant(target, g.grantee, g.granteeType);
    const cmp::DbObject* object = namedInGrant(target, g.object, g.objectType);
    return grantee && grantee->counterpart && object && object->counterpart;
}

QString grantKey(const cmp::Grant& g)
{
    return QStringList{g.grantee, QString::number(g.granteeType), g.object, QString::number(g.objectType),
                       QString::number(int(g.grantOption)), g.columns.join(u',')}
        .join(u'|');
}

QString privilegesInWords(quint8 bits)
{
    using cmp::Privilege;
    QStringList words;
    static const std::pair<Privilege, const char*> names[] = {
        {Privilege::Select, "SELECT"},         {Privilege::Insert, "INSERT"},   {Privilege::Update, "UPDATE"},
        {Privilege::Delete, "DELETE"},         {Privilege::References, "REFERENCES"},
        {Privilege::Execute, "EXECUTE"},       {Privilege::Usage, "USAGE"}};
    for (const auto& [p, word] : names)
        if (bits & (1u << unsigned(p)))
            words << QLatin1String(word);
    return words.join(QStringLiteral(", "));
}

// "ao papel X" (`to`) or "do papel X".
QString granteeInWords(const cmp::Grant& g, bool to)
{
    using cmp::Grant;
    const QString masculine = to ? QStringLiteral("ao ") : QStringLiteral("do ");
    switch (g.granteeType) {
    case Grant::RoleType: return masculine + QStringLiteral("papel ") + g.grantee;
    case Grant::ViewType: return (to ? QStringLiteral("à visão ") : QStringLiteral("da visão ")) + g.grantee;
    case Grant::TriggerType: return masculine + QStringLiteral("gatilho ") + g.grantee;
    case Grant::ProcedureType: return masculine + QStringLiteral("procedimento ") + g.grantee;
    default: return masculine + QStringLiteral("usuário ") + g.grantee;
    }
}

// Whether two lists of columns name the same ones, in any order.
bool sameNames(QStringList a, QStringList b)
{
    a.sort();
    b.sort();
    return a == b;
}

// "ao papel X: DELETE em T, papel Y; ao usuário Z: ...". Unless `whole`, a grantee's long list is
// cut after its first rights, saying how many more the install log names.
QString rightsInWords(const std::map<QString, QStringList>& byGrantee, bool whole)
{
    constexpr qsizetype shown = 5;
    QStringList groups;
    for (const auto& [grantee, rights] : byGrantee)
        groups << grantee + QStringLiteral(": ") +
                      (whole || rights.size() <= shown + 1
                           ? rights.join(QStringLiteral(", "))
                           : QStringList(rights.mid(0, shown)).join(QStringLiteral(", ")) +
                                 QStringLiteral(" e mais %1, que o registro da atualização lista").arg(rights.size() - shown));
    return groups.join(QStringLiteral("; "));
}

// A statement that ends with the object's source, that source as the database keeps it: code
// written back keeps its own line breaks (the comparison reads every source with CR LF ones).
QString withStoredSource(QString sql, const cmp::DbObject& o)
{
    if (!o.storedSource.isEmpty() && sql.endsWith(o.source)) {
        sql.chop(o.source.size());
        sql += o.storedSource;
    }
    return sql;
}

}  // namespace

// An office's body emptied before the script, to be written back after it.
struct TBodyRestore {
    QString name;
    bool procedure;
    QString sql;
    QString emptied;  // for a package's body: the statement that takes it away before the script
};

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
        // Rights given to logins (a clerk's role among them) are the office's: never compared.
        m_comparer.compareObjects.remove(cmp::Category::UserGrant);
        m_exec.setConnection(&m_targetConnection);
        m_exec.breakOnError = true;
        m_exec.rightsShareCommit = true;  // the script runs on a copy a failure throws away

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
            NoteFailure(!m_bodyRefusal.isEmpty()
                            ? m_bodyRefusal
                            : QStringLiteral("Falha ao atualizar as estruturas da base de dados: o comando\n%1\nfoi recusado: %2")
                                  .arg(m_statement.trimmed(), t.trimmed()));
            failed(QStringLiteral("SQLEXE error: ") + t);
        };
        // The office's body written back from the text the database keeps is compiled anew: what
        // it compiled is judged before it commits, as the run judged the rest before its first step.
        m_exec.onBeforeCommit = [this](const cmp::Statement& s) {
            const bool writtenBack = s.operation == cmp::Operation::Restore ||
                                     (s.operation == cmp::Operation::Create && s.objectKind == cmp::ObjectKind::Trigger &&
                                      m_rewritten.contains(s.objectName));
            if (!writtenBack)
                return QString();
            const QString what = s.objectKind == cmp::ObjectKind::Trigger ? QStringLiteral("o gatilho %1")
                                 : s.text().trimmed().startsWith(QLatin1String("CREATE PACKAGE BODY"), Qt::CaseInsensitive)
                                     ? QStringLiteral("o pacote %1")
                                     : QStringLiteral("o procedimento %1");
            m_bodyRefusal = m_bodyJudge.Refusal(what.arg(s.objectName), s.objectName);
            return m_bodyRefusal;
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

    void setTarget(const QString& target, const TSchemaUpgrade* progress, const QSet<QString>& discardable,
                   const TShippedNames& shipped)
    {
        m_shipped = shipped;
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
        const bool extracted = readStructures() && referenceInsideModel() && sameCharacterSet() &&
                               (!listOwn || noOfficeObjectUnderReleasesName()) && noRowsDoubledUnderNewKeys();
        if (extracted) {
            keepOwnObjects(listOwn);
            if (listOwn)
                noteDatabaseTriggers();
            m_comparer.compareStructures();
            writeOfficeTriggersBack();
            officeRulesStand();
            grantKeptRightsAgain();
            if (listOwn)
                noteRights();
            if (listOwn && !m_comparer.removedWithoutValues.isEmpty()) {
                // A column the release does not have goes only when it holds nothing; the office reads which.
                m_removed = QStringLiteral("Colunas que a versão não tem foram removidas de tabelas do sistema por não "
                                           "guardarem valores: %1.")
                                .arg(m_comparer.removedWithoutValues.join(QStringLiteral(", ")));
                LogLine(QStringLiteral("  ") + m_removed);
            }
            if (listOwn && !m_comparer.discarded.isEmpty())
                LogLine(QStringLiteral("  Valores descartados pela lista de descartes assinada da versão: ") +
                        m_comparer.discarded.join(QStringLiteral(", ")));
        }
        return extracted && m_comparer.compareSucceeded() && !m_failed;
    }
    // Writes back, at the end of the script, the office's bodies emptied before it.
    void restoreBodies(const std::vector<TBodyRestore>& bodies)
    {
        for (const TBodyRestore& b : bodies)
            m_exec.addStatement(b.sql, b.procedure ? cmp::StatementKind::Procedure : cmp::StatementKind::Trigger, {}, {},
                                cmp::Operation::Restore, b.procedure ? cmp::ObjectKind::Procedure : cmp::ObjectKind::Trigger,
                                b.name);
    }
    bool execute() { return m_exec.executeScript() && !m_failed; }
    // The database's own objects kept, in words, as the comparison that listed them found them.
    const QStringList& kept() const { return m_kept; }
    const QStringList& keptTables() const { return m_keptTables; }
    // The office's triggers the script creates again with their view, from their kept text.
    const QSet<QString>& rewritten() const { return m_rewritten; }
    // What the script changes in rights, in words.
    const QStringList& rights() const { return m_rights; }
    // The columns dropped since they held nothing, in words; empty when none.
    const QString& removed() const { return m_removed; }
    // What earlier releases shipped and this one no longer does, removed, in words; empty when none.
    const QString& releasedGone() const { return m_releasedGone; }
    bool hasChanges() const { return m_exec.hasChanges(); }
    void script(QStringList& out) { m_exec.scriptToStrings(out, true); }

    // The target's procedures and triggers that, by the server's own record, use something the
    // script drops or changes: Firebird refuses the script while they do. The office's own views,
    // procedures, triggers and indexes on what the script drops are never emptied nor dropped:
    // each is named in `refusals`, with what the office can do, and nothing runs; but for its
    // procedures and triggers that read a view of the release's the script creates again, emptied
    // too and written back after the script from `restore`.
    QSet<QString> bodiesInTheWay(const QString& target, const TFbLogin& login, QStringList& refusals,
                                 std::vector<TBodyRestore>& restore)
    {
        QSet<QString> objects, droppedObjects;
        QSet<QPair<QString, QString>> columns, droppedColumns;
        for (int i = 0; i < m_exec.statementCount(); ++i) {
            const cmp::Statement& s = *m_exec.statement(i);
            using cmp::Operation;
            if (s.kind == cmp::StatementKind::Comment ||
                (s.operation != Operation::Alter && s.operation != Operation::Drop && s.operation != Operation::EmptyDrop))
                continue;
            const bool drop = s.operation != Operation::Alter;
            if (s.objectKind != cmp::ObjectKind::Field) {
                objects.insert(s.objectName);
                if (drop && s.objectKind != cmp::ObjectKind::Grant && s.objectKind != cmp::ObjectKind::Constraint &&
                    s.objectKind != cmp::ObjectKind::Index)
                    droppedObjects.insert(s.objectName);
            } else if (!s.text().contains(QLatin1String(" POSITION "))) {  // moving a column breaks no body
                columns.insert({s.parentName, s.objectName});
                if (drop)
                    droppedColumns.insert({s.parentName, s.objectName});
            }
        }
        QSet<QString> bodies;
        if (objects.isEmpty() && columns.isEmpty())
            return bodies;
        cmp::ObjectCollection& objs = m_target.objs();
        const auto office = [&objs](const QString& name, int type) {
            const cmp::DbObject* o = type == 1 ? objs.findView(name) : type == 2 ? objs.findTrigger(name) : objs.findProcedure(name);
            return o && !o->counterpart && !o->getExists();  // kept: the release does not discard it
        };
        const cmp::ObjectCollection& release = m_master.objs();
        const auto inRelease = [&release](const QString& name) {
            return release.findView(name) || release.findTable(name) || release.findProcedure(name) || release.findDomain(name) ||
                   release.findException(name) || release.findGenerator(name) || release.findFunction(name) ||
                   release.findTrigger(name);
        };
        cmp::FbConnection connection;
        connectTo(connection, target, login);
        std::unique_ptr<cmp::Query> q = connection.createQuery();
        q->sql() = QStringList{QStringLiteral("SELECT DISTINCT RDB$DEPENDENT_NAME, RDB$DEPENDENT_TYPE, RDB$DEPENDED_ON_NAME, RDB$FIELD_NAME"),
                               QStringLiteral("FROM RDB$DEPENDENCIES WHERE RDB$DEPENDENT_TYPE IN (1, 2, 5, 18, 19)")};
        QSet<QString> kept;  // the office's bodies the script only changes around: left as they are
        QStringList packages;  // the office's package bodies that read a view the script creates again
        for (q->open(); !q->eof(); q->next()) {
            const QString name = q->fieldText(QStringLiteral("RDB$DEPENDENT_NAME"));
            const int type = q->field(QStringLiteral("RDB$DEPENDENT_TYPE")).toInt();
            const QString on = q->fieldText(QStringLiteral("RDB$DEPENDED_ON_NAME"));
            const QString field = q->fieldText(QStringLiteral("RDB$FIELD_NAME"));
            if (type == 18 || type == 19) {
                // A package is the office's (no release ships one): its body that reads a view of the
                // release's the script creates again goes before the script and comes back after it,
                // as a procedure's is emptied and written back.
                const cmp::DbObject* newView = droppedObjects.contains(on) ? release.findView(on) : nullptr;
                const QString what = QStringLiteral("altere o pacote %1 para que não use isso, ou apague-o").arg(name);
                if (type == 19 && newView && (field.isEmpty() || newView->findField(field))) {
                    if (!packages.contains(name))
                        packages << name;
                } else if (newView && !field.isEmpty()) {
                    refusals << QStringLiteral("O pacote %1 do escritório usa a coluna %2 da visão %3, que a versão nova não "
                                               "tem. Para atualizar, %4 e execute a atualização novamente.")
                                    .arg(name, field, on, what);
                } else if (droppedColumns.contains({on, field})) {
                    refusals << QStringLiteral("O pacote %1 do escritório usa a coluna %2 da tabela %3, que a versão nova não "
                                               "tem e que a atualização remove. Para atualizar, %4 e execute a atualização "
                                               "novamente.")
                                    .arg(name, field, on, what);
                } else if (droppedObjects.contains(on) && field.isEmpty()) {
                    refusals << QStringLiteral("O pacote %1 do escritório usa %2, que a atualização %3. Para atualizar, %4 e "
                                               "execute a atualização novamente.")
                                    .arg(name, on,
                                         inRelease(on) ? QStringLiteral("apaga e cria de novo")
                                                       : QStringLiteral("remove (a versão nova não o traz mais)"),
                                         what);
                }
                continue;
            }
            if (!office(name, type)) {
                if (type != 1 && (objects.contains(on) || columns.contains({on, field})))
                    bodies.insert(name);
                continue;
            }
            // A view of the release's that the script drops and creates again: the office's body
            // that reads it is emptied first and written back whole after it, as the release's are
            // (its own trigger on the view, which the drop takes with it, is written back by the
            // comparison); a column the new view lacks refuses it.
            const cmp::DbObject* newView = droppedObjects.contains(on) ? release.findView(on) : nullptr;
            if (newView && type != 1) {
                if (!field.isEmpty() && !newView->findField(field)) {
                    refusals << QStringLiteral("%1 %2 do escritório usa a coluna %3 da visão %4, que a versão nova não tem. Para "
                                               "atualizar, altere %5 %2 para que não use essa coluna, ou apague-o, e execute a "
                                               "atualização novamente.")
                                    .arg(type == 2 ? QStringLiteral("O gatilho") : QStringLiteral("O procedimento"), name, field, on,
                                         type == 2 ? QStringLiteral("o gatilho") : QStringLiteral("o procedimento"));
                    continue;
                }
                const cmp::DbObject* body = type == 2 ? objs.findTrigger(name) : objs.findProcedure(name);
                if (type == 2 && static_cast<const cmp::Trigger*>(body)->relationName == on)
                    continue;
                if (!bodies.contains(name)) {
                    bodies.insert(name);
                    restore.push_back({name, type != 2, withStoredSource(body->alterSql(), *body), {}});
                    LogLine(QStringLiteral("  %1 desta base le a visao %2, que a atualizacao cria de novo: esvaziado antes e "
                                           "escrito de novo depois dela")
                                .arg(name, on));
                }
                continue;
            }
            const QString who = type == 1 ? QStringLiteral("A visão %1 do escritório").arg(name)
                                : type == 2 ? QStringLiteral("O gatilho %1 do escritório").arg(name)
                                            : QStringLiteral("O procedimento %1 do escritório").arg(name);
            const QString what = type == 1 ? QStringLiteral("apague a visão %1 (guarde antes a sua definição, para a criar de novo "
                                                            "depois sem o que a versão remove)").arg(name)
                                           : QStringLiteral("altere %1 %2 para que não use isso, ou apague-o")
                                                 .arg(type == 2 ? QStringLiteral("o gatilho") : QStringLiteral("o procedimento"), name);
            if (droppedColumns.contains({on, field}))
                refusals << QStringLiteral("%1 usa a coluna %2 da tabela %3, que a versão nova não tem e que a atualização "
                                           "remove. Para atualizar, %4 e execute a atualização novamente.")
                                .arg(who, field, on, what);
            else if (droppedObjects.contains(on) && field.isEmpty())
                refusals << QStringLiteral("%1 usa %2, que a atualização %3. Para atualizar, %4 e execute a atualização novamente.")
                                .arg(who, on,
                                     inRelease(on) ? QStringLiteral("apaga e cria de novo")
                                                   : QStringLiteral("remove (a versão nova não o traz mais)"),
                                     what);
            else if (type != 1 && (objects.contains(on) || columns.contains({on, field})) && !kept.contains(name) &&
                     (kept.insert(name), true))
                LogLine(QStringLiteral("  %1 desta base usa o que a versão altera e é mantido como está").arg(name));
        }
        q->close();
        // Each such package's body as the database keeps it, written back whole after the script.
        q->sql() = QStringList{QStringLiteral("SELECT RDB$PACKAGE_BODY_SOURCE FROM RDB$PACKAGES WHERE RDB$PACKAGE_NAME = :NAME")};
        for (const QString& name : std::as_const(packages)) {
            q->setParam(QStringLiteral("NAME"), name);
            q->open();
            const QString source = q->eof() ? QString() : q->field(QStringLiteral("RDB$PACKAGE_BODY_SOURCE")).toString();
            q->close();
            if (source.trimmed().isEmpty() || refusals.join(u'\n').contains(QStringLiteral("pacote %1 ").arg(name)))
                continue;
            const QString quoted = u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
            bodies.insert(name);
            restore.push_back({name, true, QStringLiteral("CREATE PACKAGE BODY %1 AS\n%2").arg(quoted, source),
                               QStringLiteral("DROP PACKAGE BODY %1").arg(quoted)});
            LogLine(QStringLiteral("  Pacote %1 desta base le uma visao que a atualizacao cria de novo: o seu corpo sai antes e e "
                                   "escrito de novo depois dela")
                        .arg(name));
        }
        // The office's indexes on a column the script drops.
        q->sql() = QStringList{QStringLiteral("SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, S.RDB$FIELD_NAME FROM RDB$INDICES I"),
                               QStringLiteral("JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME")};
        if (!droppedColumns.isEmpty())
            for (q->open(); !q->eof(); q->next()) {
                const QString name = q->fieldText(QStringLiteral("RDB$INDEX_NAME"));
                const QString table = q->fieldText(QStringLiteral("RDB$RELATION_NAME"));
                const QString field = q->fieldText(QStringLiteral("RDB$FIELD_NAME"));
                const cmp::DbObject* index = objs.findIndex(name);
                if (index && !index->counterpart && index->getExists() == false && droppedColumns.contains({table, field}))
                    refusals << QStringLiteral("O índice %1 do escritório está na coluna %2 da tabela %3, que a versão nova "
                                               "não tem e que a atualização remove. Para atualizar, apague o índice %1 e execute "
                                               "a atualização novamente.")
                                    .arg(name, field, table);
            }
        q->close();
        connection.setConnected(false);
        refusals.removeDuplicates();
        return bodies;
    }

    // The computed columns of the office's tables that read a column or a table the script drops:
    // the comparison would drop them with it, and the table be said kept. Each is named in
    // `refusals`, with what the office can do, before any statement.
    void officeComputedColumnsStand(const QString& target, const TFbLogin& login, QStringList& refusals)
    {
        const QSet<QString> columns = droppedBy(cmp::ObjectKind::Field);
        const QSet<QString> tables = droppedBy(cmp::ObjectKind::Table);
        if (columns.isEmpty() && tables.isEmpty())
            return;
        cmp::FbConnection connection;
        connectTo(connection, target, login);
        std::unique_ptr<cmp::Query> q = connection.createQuery();
        // The server records what a computed column reads under the column's own domain.
        q->sql() = QStringList{QStringLiteral("SELECT RF.RDB$RELATION_NAME AS TABELA, RF.RDB$FIELD_NAME AS COLUNA, D.RDB$DEPENDED_ON_NAME "
                                              "AS LIDA, D.RDB$FIELD_NAME AS LIDA_COLUNA FROM RDB$DEPENDENCIES D JOIN "
                                              "RDB$RELATION_FIELDS RF ON RF.RDB$FIELD_SOURCE = D.RDB$DEPENDENT_NAME"),
                               QStringLiteral("WHERE D.RDB$DEPENDENT_TYPE = 3 ORDER BY 1, 2")};
        const cmp::ObjectCollection& objs = m_target.objs();
        for (q->open(); !q->eof(); q->next()) {
            const QString table = q->fieldText(QStringLiteral("TABELA"));
            const QString column = q->fieldText(QStringLiteral("COLUNA"));
            const QString read = q->fieldText(QStringLiteral("LIDA"));
            const QString readColumn = q->fieldText(QStringLiteral("LIDA_COLUNA"));
            const cmp::DbObject* office = objs.findTable(table);
            if (!office || office->counterpart || office->getExists())
                continue;  // not a table the office keeps
            QString what;
            if (!readColumn.isEmpty() && columns.contains(read + u'.' + readColumn))
                what = QStringLiteral("a coluna %1 da tabela %2").arg(readColumn, read);
            else if (readColumn.isEmpty() && tables.contains(read))
                what = QStringLiteral("a tabela %1").arg(read);
            if (what.isEmpty())
                continue;
            refusals << QStringLiteral("A coluna calculada %1 da tabela %2 do escritório usa %3, que a versão nova não tem e que a "
                                       "atualização remove. Para atualizar, apague a coluna %1 (ALTER TABLE %2 DROP %1; guarde "
                                       "antes a sua definição, para a criar de novo depois sem o que a versão remove) e execute a "
                                       "atualização novamente.")
                            .arg(column, table, what);
        }
        q->close();
        connection.setConnected(false);
        refusals.removeDuplicates();
    }

private:
    // The database's triggers on connecting, disconnecting, a transaction or DDL: the office's, kept
    // in the copy as they are (the comparison does not hold them), and never run by this program,
    // which attaches with database triggers off. Named among the kept objects.
    void noteDatabaseTriggers()
    {
        cmp::FbConnection connection;
        attach(connection, m_targetConnection.settings().database, m_login);
        connection.setConnected(true);
        if (!connection.isConnected())
            throw std::runtime_error("base temporaria inacessivel");
        std::unique_ptr<cmp::Query> q = connection.createQuery();
        q->sql() = QStringList{QStringLiteral("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME IS NULL ORDER BY 1")};
        QStringList named;
        for (q->open(); !q->eof(); q->next())
            named << QStringLiteral("gatilho do banco de dados %1 (o Atualizador não o executa, e o Folha não abre a base de "
                                    "dados enquanto ele existir)")
                         .arg(q->fieldText(QStringLiteral("RDB$TRIGGER_NAME")));
        q->close();
        connection.setConnected(false);
        if (named.isEmpty())
            return;
        m_kept << named;
        LogLine(QStringLiteral("  Gatilhos do banco de dados mantidos, não executados: ") + named.join(QStringLiteral(", ")));
    }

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

    // The database's own objects (the reference has none of that name and no release shipped one:
    // the release's discard list names what an earlier release shipped and this one does not) are
    // the office's: tables, views, procedures, triggers, indexes, sequences, exceptions, external
    // functions, domains, roles, its UNIQUE, FOREIGN KEY and CHECK rules on the system's tables, the
    // rights it gave. A kept table keeps its rows and what stands on it (its keys, indexes and
    // triggers). The comparison treats a kept one as absent, so it neither drops it nor counts it as
    // a difference; what an earlier release shipped goes as any other difference.
    void keepOwnObjects(bool list)
    {
        if (list)
            m_keptTables.clear();
        cmp::ObjectCollection& objs = m_target.objs();
        const QSet<QString>& released = m_comparer.discardable;
        QStringList kept, dropped;
        QSet<QString> tables;
        m_officeRules.clear();
        // The office's comment on a table, view or column of the system's that the release leaves
        // without one stays: the comparison takes it as the release's.
        for (cmp::ObjectList* list : {&objs.tables, &objs.views})
            for (cmp::DbObject* o : list->items()) {
                if (!o->counterpart)
                    continue;
                if (o->counterpart->description.isEmpty())
                    o->counterpart->description = o->description;
                for (cmp::DbObject* f : o->fieldObjects())
                    if (cmp::DbObject* m = o->counterpart->findField(f->name); m && m->description.isEmpty())
                        m->description = f->description;
            }
        for (cmp::DbObject* o : objs.tables.items()) {
            if (o->counterpart || systemName(o->name) || released.contains(o->name))
                continue;  // a discarded table goes with its rows, named by the comparison
            tables.insert(o->name);
            o->setExists(false);
            if (list)
                m_keptTables << o->name;
            if (list)
                kept << QStringLiteral("tabela %1 (%2)").arg(o->name, RowsInWords(rowsWithValue(m_comparer, o->name, {})));
            for (const auto& f : static_cast<cmp::Table*>(o)->fields())  // named beside the table that uses them
                if (cmp::DbObject* d = objs.findDomain(f->domainName);
                    d && !d->counterpart && d->getExists() && !systemName(d->name) && !released.contains(d->name)) {
                    d->setExists(false);
                    kept << QStringLiteral("domínio ") + d->name;
                }
        }
        for (cmp::DbObject* o : objs.constraints.items()) {
            if (o->counterpart)
                continue;
            if (tables.contains(o->tableName())) {
                o->setExists(false);
                if (o->constraintType() == cmp::Constraint::ForeignKey)
                    m_officeRules.push_back(static_cast<cmp::Constraint*>(o));  // it may refer to a table of the system's
            } else if (o->constraintType() != cmp::Constraint::PrimaryKey) {
                // the office's rule on a table of the system's
                if (released.contains(o->name)) {
                    dropped << QStringLiteral("restrição %1 da tabela %2").arg(o->name, o->tableName());
                    continue;
                }
                o->setExists(false);
                m_officeRules.push_back(static_cast<cmp::Constraint*>(o));
                kept << QStringLiteral("restrição %1 da tabela %2").arg(o->name.isEmpty() ? QStringLiteral("sem nome") : o->name,
                                                                        o->tableName());
            }
        }
        const struct {
            cmp::ObjectList cmp::ObjectCollection::*objects;
            const char* kind;
        } kinds[] = {{&cmp::ObjectCollection::views, "visão"},
                     {&cmp::ObjectCollection::procedures, "procedimento"},
                     {&cmp::ObjectCollection::triggers, "gatilho"},
                     {&cmp::ObjectCollection::indexes, "índice"},
                     {&cmp::ObjectCollection::generators, "sequência"},
                     {&cmp::ObjectCollection::exceptions, "exceção"},
                     {&cmp::ObjectCollection::functions, "função externa"},
                     {&cmp::ObjectCollection::domains, "domínio"},
                     {&cmp::ObjectCollection::roles, "papel"}};
        for (const auto& k : kinds)
            for (cmp::DbObject* o : (objs.*k.objects).items()) {
                if (o->counterpart || !o->getExists())
                    continue;  // the release's, or kept already
                if (systemName(o->name)) {
                    if (tables.contains(o->tableName()))
                        o->setExists(false);  // a key's own index
                    continue;
                }
                const QString named = QString::fromUtf8(k.kind) + u' ' + o->name;
                if (released.contains(o->name)) {
                    dropped << named;
                } else {
                    kept << named;
                    o->setExists(false);
                }
            }
        // Every right the office gave stays as it made it.
        m_officeGrants.clear();
        for (cmp::DbObject* o : objs.grants.items()) {
            auto* g = static_cast<cmp::Grant*>(o);
            if (releasesGrant(objs, *g))
                continue;
            // a right on (or of) what an earlier release shipped and this one drops goes with it
            g->setExists(false);
            if (!released.contains(g->object) && !released.contains(g->grantee))
                m_officeGrants.push_back(g);
        }
        if (!m_officeGrants.empty())
            kept << (m_officeGrants.size() == 1 ? QStringLiteral("1 concessão de direitos")
                                                : QStringLiteral("%1 concessões de direitos").arg(m_officeGrants.size()));
        if (!list)
            return;
        m_kept = kept;
        if (!kept.isEmpty())
            LogLine(QStringLiteral("  Objetos próprios desta base mantidos: ") + kept.join(QStringLiteral(", ")));
        m_releasedGone.clear();
        if (!dropped.isEmpty()) {
            m_releasedGone = QStringLiteral("Objetos que versões anteriores do sistema traziam e que esta não traz mais foram "
                                            "removidos: %1.")
                                 .arg(dropped.join(QStringLiteral(", ")));
            LogLine(QStringLiteral("  ") + m_releasedGone);
        }
    }

    // What the script drops, by kind: views and tables by name, columns as "TABLE.COLUMN", keys by
    // the name the statement drops.
    QSet<QString> droppedBy(cmp::ObjectKind kind) const
    {
        QSet<QString> names;
        for (int i = 0; i < m_exec.statementCount(); ++i) {
            const cmp::Statement& s = *m_exec.statement(i);
            if (s.kind != cmp::StatementKind::Comment && s.operation == cmp::Operation::Drop && s.objectKind == kind)
                names.insert(kind == cmp::ObjectKind::Field ? s.parentName + u'.' + s.objectName : s.objectName);
        }
        return names;
    }

    // The office's trigger on a view of the release's that the script drops and creates again goes
    // with the view: it is created again, whole, once the view is back (its rights with it). One on a
    // view the release no longer has is refused, named, before any statement.
    void writeOfficeTriggersBack()
    {
        m_rewritten.clear();
        const QSet<QString> views = droppedBy(cmp::ObjectKind::View);
        if (views.isEmpty())
            return;
        for (cmp::DbObject* o : m_target.objs().triggers.items()) {
            auto* t = static_cast<cmp::Trigger*>(o);
            if (t->counterpart || t->getExists() || !views.contains(t->relationName))
                continue;
            if (!m_master.objs().findView(t->relationName)) {
                const QString refusal =
                    QStringLiteral("O gatilho %1 do escritório está na visão %2, que a versão nova não tem e que a atualização "
                                   "remove. Para atualizar, apague o gatilho %1 (guarde antes a sua definição) e execute a "
                                   "atualização novamente.")
                        .arg(t->name, t->relationName);
                NoteFailure(refusal);
                failed(QStringLiteral("DBcomparer error: ") + refusal);
                continue;
            }
            m_exec.addStatement(withStoredSource(t->ddl(), *t), cmp::StatementKind::Trigger, {}, {}, cmp::Operation::Create,
                                cmp::ObjectKind::Trigger,
                                t->name);
            m_rewritten.insert(t->name);
        }
    }

    // The office's UNIQUE, FOREIGN KEY and CHECK rules on the system's tables stay; one the script
    // would take away (its table or a column of it, the table or key it refers to, dropped) is
    // refused, named, before any statement.
    void officeRulesStand()
    {
        const QSet<QString> tables = droppedBy(cmp::ObjectKind::Table);
        const QSet<QString> columns = droppedBy(cmp::ObjectKind::Field);
        const QSet<QString> keys = droppedBy(cmp::ObjectKind::Constraint);
        for (const cmp::Constraint* rule : m_officeRules) {
            QString reason;
            for (const QString& c : rule->columns)
                if (columns.contains(rule->table + u'.' + c))
                    reason = QStringLiteral("a coluna %1 da tabela %2").arg(c, rule->table);
            if (tables.contains(rule->table))
                reason = QStringLiteral("a tabela %1").arg(rule->table);
            if (rule->type() == cmp::Constraint::ForeignKey) {
                for (const QString& c : rule->referencedColumns)
                    if (columns.contains(rule->referencedTable + u'.' + c))
                        reason = QStringLiteral("a coluna %1 da tabela %2").arg(c, rule->referencedTable);
                if (tables.contains(rule->referencedTable))
                    reason = QStringLiteral("a tabela %1").arg(rule->referencedTable);
                for (cmp::DbObject* o : m_target.objs().constraints.items()) {
                    const auto* key = static_cast<const cmp::Constraint*>(o);
                    if ((key->type() == cmp::Constraint::PrimaryKey || key->type() == cmp::Constraint::Unique) &&
                        key->table == rule->referencedTable && sameNames(key->columns, rule->referencedColumns) &&
                        keys.contains(key->name.isEmpty() ? key->systemName : key->name))
                        reason = QStringLiteral("a chave %1 da tabela %2").arg(key->name.isEmpty() ? key->systemName : key->name,
                                                                              rule->referencedTable);
                }
            }
            if (reason.isEmpty())
                continue;
            const QString name = rule->name.isEmpty() ? rule->systemName : rule->name;
            const QString refusal =
                QStringLiteral("A restrição %1 do escritório, na tabela %2, depende de %3, que a versão nova muda ou não tem e "
                               "que a atualização remove. Para atualizar, apague a restrição %1 (ALTER TABLE %2 DROP "
                               "CONSTRAINT %1) e execute a atualização novamente; depois, crie-a de novo se ainda couber.")
                    .arg(name, rule->table, reason);
            NoteFailure(refusal);
            failed(QStringLiteral("DBcomparer error: ") + refusal);
        }
    }

    // A right the office gave on, or to, an object the script drops and creates again goes with
    // it: it is given again once the object is back.
    void grantKeptRightsAgain()
    {
        QSet<QString> dropped;
        for (int i = 0; i < m_exec.statementCount(); ++i) {
            const cmp::Statement& s = *m_exec.statement(i);
            using cmp::ObjectKind;
            if (s.kind != cmp::StatementKind::Comment && s.operation == cmp::Operation::Drop &&
                (s.objectKind == ObjectKind::Table || s.objectKind == ObjectKind::View || s.objectKind == ObjectKind::Procedure ||
                 s.objectKind == ObjectKind::Trigger || s.objectKind == ObjectKind::Generator ||
                 s.objectKind == ObjectKind::Exception))
                dropped.insert(s.objectName);
        }
        const cmp::ObjectCollection& master = m_master.objs();
        for (const cmp::Grant* g : m_officeGrants)
            if ((dropped.contains(g->object) && namedInGrant(master, g->object, g->objectType)) ||
                (dropped.contains(g->grantee) && g->granteeType != cmp::Grant::UserType &&
                 namedInGrant(master, g->grantee, g->granteeType)) ||
                (g->granteeType == cmp::Grant::TriggerType && m_rewritten.contains(g->grantee)))
                m_exec.addStatement(g->createSql(), cmp::StatementKind::Statement, {}, {}, cmp::Operation::Create,
                                    cmp::ObjectKind::Grant, g->ddl());
    }

    // The rights the script gives and takes, by grantee: those the database lacked on objects it
    // had (an administrator may have taken them), those the release does not give, and how many
    // come with the release's new objects.
    void noteRights()
    {
        using cmp::Grant;
        const cmp::ObjectCollection& target = m_target.objs();
        const cmp::ObjectCollection& master = m_master.objs();
        QHash<QString, const Grant*> targetByKey, masterByKey, targetByText, masterByText;
        for (cmp::DbObject* o : target.grants.items()) {
            const auto* g = static_cast<const Grant*>(o);
            targetByKey.insert(grantKey(*g), g);
            targetByText.insert(g->ddl(), g);
        }
        for (cmp::DbObject* o : master.grants.items()) {
            const auto* g = static_cast<const Grant*>(o);
            masterByKey.insert(grantKey(*g), g);
            masterByText.insert(g->ddl(), g);
        }
        const QSet<const Grant*> regranted(m_officeGrants.begin(), m_officeGrants.end());
        std::map<QString, QStringList> given, taken;
        QStringList roles;
        int onNewObjects = 0;
        bool releaseRole = false;
        // What `from` has that `than` lacks, in words; empty when nothing.
        const auto more = [](const Grant& from, const Grant* than) -> QString {
            if (from.objectType == Grant::RoleType)
                return than ? QString() : QStringLiteral("papel ") + from.object;
            const quint8 bits = from.privileges & ~(than ? than->privileges : 0);
            if (!bits)
                return {};
            return privilegesInWords(bits) + (from.columns.isEmpty() ? QString() : QStringLiteral(" (") + from.columns.join(QStringLiteral(", ")) + u')') +
                   QStringLiteral(" em ") + from.object + (from.grantOption ? QStringLiteral(" com direito de repassar") : QString());
        };
        for (int i = 0; i < m_exec.statementCount(); ++i) {
            const cmp::Statement& s = *m_exec.statement(i);
            if (s.kind == cmp::StatementKind::Comment)
                continue;
            if (s.objectKind == cmp::ObjectKind::Role && s.operation == cmp::Operation::Create)
                roles << s.objectName;
            if (s.objectKind != cmp::ObjectKind::Grant)
                continue;
            if (s.operation == cmp::Operation::Create) {
                const Grant* m = masterByText.value(s.objectName);
                if (!m)
                    continue;  // an office's right given again with its object
                if (!namedInGrant(target, m->object, m->objectType)) {
                    ++onNewObjects;
                    continue;
                }
                if (const QString words = more(*m, targetByKey.value(grantKey(*m))); !words.isEmpty()) {
                    given[granteeInWords(*m, true)] << words;
                    releaseRole = releaseRole || m->granteeType == Grant::RoleType;
                }
            } else if (s.operation == cmp::Operation::Drop) {
                const Grant* t = targetByText.value(s.objectName);
                if (t && !regranted.contains(t))
                    if (const QString words = more(*t, masterByKey.value(grantKey(*t))); !words.isEmpty())
                        taken[granteeInWords(*t, false)] << words;
            }
        }
        // The box says the rights in short; the install log, each of them.
        const auto inWords = [&](bool whole) {
            QStringList notices;
            if (!roles.isEmpty())
                notices << QStringLiteral("Papéis da versão criados nesta base de dados: %1.").arg(roles.join(QStringLiteral(", ")));
            if (!given.empty()) {
                QString notice = QStringLiteral("Direitos que a versão dá e que esta base de dados não tinha foram concedidos %1.")
                                     .arg(rightsInWords(given, whole));
                if (releaseRole)
                    notice += QStringLiteral(" Os papéis da versão recebem a cada atualização os direitos que ela lhes dá; para "
                                             "que um funcionário não tenha algum deles, conceda-lhe um papel próprio do "
                                             "escritório, que a atualização mantém como está.");
                notices << notice;
            }
            if (!taken.empty())
                notices << QStringLiteral("Direitos que a versão não dá foram retirados %1.").arg(rightsInWords(taken, whole));
            if (onNewObjects > 0)
                notices << QStringLiteral("Direitos que a versão dá sobre os seus objetos novos nesta base de dados foram "
                                          "concedidos (%1).")
                               .arg(onNewObjects);
            return notices;
        };
        m_rights = inWords(false);
        if (!m_rights.isEmpty())
            LogLine(QStringLiteral("  Direitos mudados pela versão: ") + inWords(true).join(u' '));
    }

    static bool systemName(const QString& name)
    {
        return name.startsWith(QLatin1String("RDB$")) || name.startsWith(QLatin1String("MON$")) ||
               name.startsWith(QLatin1String("SEC$"));
    }

    // A database made in another character set than the system's (UTF8, say) would be refused column
    // by column; the office reads once what it is and what to do.
    bool sameCharacterSet()
    {
        const QString here = m_target.objs().serverOptions().dbCharSet();
        const QString release = m_master.objs().serverOptions().dbCharSet();
        if (here.isEmpty() || release.isEmpty() || here == release)
            return true;
        const QString refusal =
            QStringLiteral("A base de dados está no conjunto de caracteres %1 e o sistema usa %2; a atualização não converte "
                           "uma base de dados de um conjunto de caracteres a outro. Ela não foi criada pelo sistema: para "
                           "atualizar, copie os dados para uma base de dados nova, criada pelo Atualizador (em %2), ou peça "
                           "essa conversão ao suporte.")
                .arg(here, release);
        NoteFailure(refusal);
        failed(QStringLiteral("DBcomparer error: ") + refusal);
        return false;
    }

    // The office's object under a name the release has, which the database's own release never
    // shipped (a later one brought it), would be compared as the system's: a table's rows
    // overwritten, a view, procedure or exception replaced. One under a name only a release the
    // database never was at shipped, which the release lets go, would be dropped as the system's.
    // Whatever its key or text, each is refused before any statement, asking for another name.
    bool noOfficeObjectUnderReleasesName()
    {
        struct Kind {
            cmp::ObjectList cmp::ObjectCollection::*objects;
            const char* noun;
            bool feminine;
            const char* what;  // how the office gives it another name
        };
        static const Kind kinds[] = {
            {&cmp::ObjectCollection::tables, "tabela", true,
             "crie uma tabela de outro nome, copie para ela as linhas que quiser manter e apague a tabela %1"},
            {&cmp::ObjectCollection::views, "visão", true, "crie-a com outro nome, mude o que a usa e apague a visão %1"},
            {&cmp::ObjectCollection::procedures, "procedimento", false,
             "crie-o com outro nome, mude o que o usa e apague o procedimento %1"},
            {&cmp::ObjectCollection::triggers, "gatilho", false, "crie-o com outro nome e apague o gatilho %1"},
            {&cmp::ObjectCollection::exceptions, "exceção", true, "crie-a com outro nome, mude o que a usa e apague a exceção %1"},
            {&cmp::ObjectCollection::generators, "sequência", true,
             "crie-a com outro nome, no valor desta, mude o que a usa e apague a sequência %1"},
            {&cmp::ObjectCollection::domains, "domínio", false, "crie-o com outro nome, mude o que o usa e apague o domínio %1"},
            {&cmp::ObjectCollection::functions, "função externa", true,
             "declare-a com outro nome, mude o que a usa e apague a função externa %1"},
            {&cmp::ObjectCollection::roles, "papel", false, "crie-o com outro nome, conceda-o a quem tinha este e apague o papel %1"}};
        const TShippedNames& shipped = m_shipped;
        if (!shipped.Known)
            return true;
        QStringList refusals;
        for (const Kind& k : kinds)
            for (cmp::DbObject* o : (m_target.objs().*k.objects).items()) {
                if (systemName(o->name))
                    continue;
                const bool later = o->counterpart && !shipped.ShippedToDatabase(o->name);
                const bool earlier = !o->counterpart && m_comparer.discardable.contains(o->name) && shipped.OnlyOtherReleases(o->name);
                if (!later && !earlier)
                    continue;
                const QString noun = QString::fromUtf8(k.noun);
                const QString the = k.feminine ? QStringLiteral("a ") : QStringLiteral("o ");
                const QString a = k.feminine ? QStringLiteral("uma ") : QStringLiteral("um ");
                const QString capital = k.feminine ? QStringLiteral("A ") : QStringLiteral("O ");
                const QString toThe = k.feminine ? QStringLiteral("à ") : QStringLiteral("ao ");
                const QString made = k.feminine ? QStringLiteral("feita") : QStringLiteral("feito");
                const QString how = QString::fromUtf8(k.what).arg(o->name);
                const QString refusal =
                    later ? QStringLiteral("%1%2 %3 desta base de dados é do escritório, %4 antes de o sistema ter %5%2 com esse "
                                           "nome: a versão nova traz %6%2 %3 do sistema, e o nome passou a ser dele. Para "
                                           "atualizar, dê outro nome %7%2 do escritório (%8) e execute a atualização novamente.")
                                .arg(capital, noun, o->name, made, a, the, toThe, how)
                          : QStringLiteral("%1%2 %3 desta base de dados é do escritório: tem o nome de %4%2 que uma versão do "
                                           "sistema por que esta base de dados não passou trazia, e a atualização %5 apagaria "
                                           "como do sistema. Para atualizar, dê outro nome %6%2 do escritório (%7) e execute "
                                           "a atualização novamente.")
                                .arg(capital, noun, o->name, a, k.feminine ? QStringLiteral("a") : QStringLiteral("o"), toThe, how);
                refusals << refusal;
                failed(QStringLiteral("DBcomparer error: ") + refusal);
            }
        if (!refusals.isEmpty())
            NoteFailure(refusals.join(u'\n'));  // every one at once: the office renames them all before the next run
        return !m_failed;
    }

    // A unique key the release adds to a table this database has is refused by the server while two
    // of its rows hold the same values, and the office would read only the statement and the
    // server's reason. The doubled rows are read first and named, in the system's words where it
    // has them, with what to do; nothing runs.
    bool noRowsDoubledUnderNewKeys()
    {
        const cmp::ObjectCollection& here = m_target.objs();
        for (cmp::DbObject* o : m_master.objs().constraints.items()) {
            const auto* key = static_cast<const cmp::Constraint*>(o);
            if (key->type() != cmp::Constraint::Unique && key->type() != cmp::Constraint::PrimaryKey)
                continue;
            const auto* table = static_cast<const cmp::Table*>(here.findTable(key->table));
            if (!table || key->columns.isEmpty())
                continue;
            bool held = false;  // the table here already has the key, or a column of it is new (empty)
            for (const QString& column : key->columns)
                held = held || !table->field(column);
            for (cmp::DbObject* h : here.constraints.items()) {
                const auto* c = static_cast<const cmp::Constraint*>(h);
                held = held || ((c->type() == cmp::Constraint::Unique || c->type() == cmp::Constraint::PrimaryKey) &&
                                c->table == key->table && sameNames(c->columns, key->columns));
            }
            for (cmp::DbObject* h : here.indexes.items()) {
                const auto* i = static_cast<const cmp::Index*>(h);
                held = held || (i->unique && i->active && i->table == key->table && i->source.isEmpty() &&
                                sameNames(i->segments, key->columns));
            }
            if (held)
                continue;
            for (const QString& refusal : doubledRows(*key)) {
                NoteFailure(refusal);
                failed(QStringLiteral("DBcomparer error: ") + refusal);
            }
        }
        return !m_failed;
    }

    // The groups of rows here that share the values of the key, in words (at most ten).
    QStringList doubledRows(const cmp::Constraint& key)
    {
        QStringList refusals;
        m_targetConnection.setConnected(true);
        std::unique_ptr<cmp::Query> q = m_targetConnection.createQuery();
        // one acquisition period of a person and start: the person and the period, as the clerk knows them
        if (key.table == QLatin1String("FP_FUNCIONARIO_SADE_FERIAS") &&
            sameNames(key.columns, {QStringLiteral("ID_FUNC_SADE"), QStringLiteral("PERIODO_AQUIS_INI")})) {
            q->sql() = QStringList{
                QStringLiteral("SELECT FIRST 10 P.NOME, S.CODIGO AS FUNCIONARIO, E.CODIGO AS EMPRESA, F.PERIODO_AQUIS_INI AS INICIO,"),
                QStringLiteral("  MIN(F.PERIODO_AQUIS_FIM) AS FIM, MAX(F.PERIODO_AQUIS_FIM) AS FIM2, COUNT(*) AS N"),
                QStringLiteral("FROM FP_FUNCIONARIO_SADE_FERIAS F JOIN FP_FUNCIONARIO_SADE S ON S.ID = F.ID_FUNC_SADE"),
                QStringLiteral("  JOIN GE_PESSOAS P ON P.ID = S.ID_PESSOAS LEFT JOIN GE_EMPRESAS E ON E.ID = S.ID_EMPRESA"),
                QStringLiteral("WHERE F.PERIODO_AQUIS_INI IS NOT NULL"),
                QStringLiteral("GROUP BY F.ID_FUNC_SADE, P.NOME, S.CODIGO, E.CODIGO, F.PERIODO_AQUIS_INI HAVING COUNT(*) > 1"),
                QStringLiteral("ORDER BY 3, 2, 4")};
            try {
                const auto data = [&q](const char* column) {
                    return QDate::fromString(q->field(QLatin1String(column)).toString().left(10), Qt::ISODate)
                        .toString(QStringLiteral("dd/MM/yyyy"));
                };
                for (q->open(); !q->eof(); q->next()) {
                    const QString fim = data("FIM") == data("FIM2") ? data("FIM") : data("FIM") + QStringLiteral(" (ou ") +
                                                                                       data("FIM2") + u')';
                    refusals << QStringLiteral("O período aquisitivo %1 a %2 de %3 (funcionário %4 da empresa %5) está "
                                               "cadastrado %6 vezes; exclua um deles no Cálculo de Férias (com os seus "
                                               "gozos, se tiver) e rode a atualização de novo.")
                                    .arg(data("INICIO"), fim, q->fieldText(QStringLiteral("NOME")),
                                         q->fieldText(QStringLiteral("FUNCIONARIO")), q->fieldText(QStringLiteral("EMPRESA")),
                                         q->fieldText(QStringLiteral("N")));
                }
                q->close();
                return refusals;
            } catch (const std::exception&) {
                // a database without the registry's tables as the system has them: said as any other key
                q->close();
                refusals.clear();
            }
        }
        const auto quoted = [](const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; };
        QStringList columns, notNull;
        for (const QString& c : key.columns) {
            columns << quoted(c);
            notNull << quoted(c) + QStringLiteral(" IS NOT NULL");
        }
        q->sql() = QStringList{QStringLiteral("SELECT FIRST 10 ") + columns.join(u',') + QStringLiteral(", COUNT(*) AS N FROM ") +
                               quoted(key.table) + QStringLiteral(" WHERE ") + notNull.join(QStringLiteral(" AND ")) +
                               QStringLiteral(" GROUP BY ") + columns.join(u',') + QStringLiteral(" HAVING COUNT(*) > 1 ORDER BY ") +
                               columns.join(u',')};
        for (q->open(); !q->eof(); q->next()) {
            QStringList values;
            for (int i = 0; i < key.columns.size(); ++i)
                values << q->value(i).toString().trimmed();
            refusals << QStringLiteral("Tabela %1: %2 linhas têm os mesmos valores (%3) em %4, que a versão nova faz uma chave "
                                       "única; deixe uma só delas e rode a atualização de novo.")
                            .arg(key.table, q->fieldText(QStringLiteral("N")), values.join(QStringLiteral(", ")),
                                 key.columns.join(QStringLiteral(", ")));
        }
        q->close();
        return refusals;
    }

    // Both structures read; code of this database that the comparison cannot read (a construct
    // its reader does not know) stops the run before any statement, each object named.
    bool readStructures()
    {
        if (m_comparer.extractStructures())
            return true;
        QStringList objects;
        QSet<const cmp::DbObject*> named;  // by its first error: what follows it comes of that one
        for (const cmp::Message& m : m_targetExtractor.messages().messages()) {
            if (m.kind != cmp::MessageKind::Error || !m.object || named.contains(m.object))
                continue;
            named.insert(m.object);
            const cmp::DbObject& o = *m.object;
            QString what;
            switch (o.kindCode) {
            case cmp::kind::Procedure: what = QStringLiteral("procedimento %1").arg(o.name); break;
            case cmp::kind::Trigger: what = QStringLiteral("gatilho %1").arg(o.name); break;
            case cmp::kind::View: what = QStringLiteral("visão %1").arg(o.name); break;
            case cmp::kind::Index: what = QStringLiteral("índice %1 da tabela %2").arg(o.name, o.tableName()); break;
            case cmp::kind::Field: what = QStringLiteral("coluna calculada %1 da tabela %2").arg(o.name, o.tableName()); break;
            default: what = QStringLiteral("regra %1 da tabela %2").arg(o.name, o.tableName()); break;
            }
            objects << what + QStringLiteral(" (linha %1 do código)").arg(m.line);
        }
        if (!objects.isEmpty()) {
            const QString refusal =
                QStringLiteral("O Atualizador não consegue ler o código destes objetos desta base de dados: %1. Nada foi "
                               "alterado. O banco de dados aceita esse código, mas a atualização precisa lê-lo para mantê-lo "
                               "como está: guarde uma cópia dele e escreva o trecho de outra forma (ou remova o objeto, se não "
                               "for mais usado) antes de rodar a atualização de novo, ou chame o suporte do sistema.")
                    .arg(objects.join(QStringLiteral(", ")));
            NoteFailure(refusal);
            failed(QStringLiteral("DBcomparer error: ") + refusal);
        }
        return false;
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
    TCompiledBodyJudge m_bodyJudge{m_targetConnection};  // its query goes before the connection
    cmp::DatabaseStructure m_master, m_target;
    cmp::IbExtractor m_masterExtractor, m_targetExtractor;
    cmp::SchemaComparer m_comparer;
    cmp::ScriptExecutor m_exec;
    bool m_failed = false;
    bool m_targetAhead = false;
    QStringList m_kept, m_keptTables;
    QStringList m_rights;
    QString m_removed;
    std::vector<cmp::Grant*> m_officeGrants;  // the rights the office gave, kept
    std::vector<cmp::Constraint*> m_officeRules;  // the office's rules on the system's tables, kept
    QSet<QString> m_rewritten;  // the office's triggers created again after their view
    QString m_releasedGone;  // what earlier releases shipped and the run removes, in words
    QString m_statement;  // the statement being run
    QString m_bodyRefusal;  // why a body written back may not run, in the user's words
    TShippedNames m_shipped;  // what the database's own release shipped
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
    run->setTarget(target, followed ? this : nullptr, Discardable, Shipped);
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

// The package bodies in the script's way go before it (their headers, rights and what calls them
// stay); restoreBodies writes each back, from its stored source, at the script's end.
namespace {

void takePackageBodies(const QString& database, const TFbLogin& login, const std::vector<TBodyRestore>& bodies)
{
    cmp::FbConnection connection;
    for (const TBodyRestore& b : bodies) {
        if (b.emptied.isEmpty())
            continue;
        if (!connection.isConnected())
            connectTo(connection, database, login);
        connection.startTransaction();
        std::unique_ptr<cmp::Query> q = connection.createQuery();
        q->setParamCheck(false);
        q->sql() = QStringList{b.emptied};
        q->execSql();
        connection.commit();
    }
    connection.setConnected(false);
}

}  // namespace

bool TEngineSchemaUpgrade::Upgrade(const QString& reference, const QString& target, const TFbLogin& login,
                                   QStringList& script)
{
    Kept.clear();
    KeptTables.clear();
    WrittenBack.clear();
    Changes.clear();
    std::unique_ptr<TEngineRun> probe = NewRun(reference, target, login, true);
    if (!probe->compare(true))
        return false;
    Kept = probe->kept();
    KeptTables = probe->keptTables();
    Changes = probe->rights();
    if (!probe->removed().isEmpty())
        Changes << probe->removed();
    if (!probe->releasedGone().isEmpty())
        Changes << probe->releasedGone();
    // Only the bodies in the script's way are emptied (and written back by the comparison made
    // after it, the office's by the statements kept for them); every other body stays as it is.
    QStringList refusals;
    std::vector<TBodyRestore> restore;
    const QSet<QString> inTheWay = probe->bodiesInTheWay(target, login, refusals, restore);
    probe->officeComputedColumnsStand(target, login, refusals);
    if (!refusals.isEmpty()) {
        for (const QString& refusal : std::as_const(refusals))
            LogLine(QStringLiteral("DBcomparer error: ") + refusal);
        NoteFailure(refusals.join(u'\n'));
        return false;
    }
    if (!inTheWay.isEmpty()) {
        probe.reset();
        QStringList names = inTheWay.values();
        names.sort();
        LogLine(QStringLiteral("  Esvaziando procedures e triggers que usam o que a comparacao altera: ") +
                names.join(QStringLiteral(", ")));
        EmptyBodies(target, login, inTheWay);
        takePackageBodies(target, login, restore);
        probe = NewRun(reference, target, login, true);
        if (!probe->compare())
            return false;
        probe->restoreBodies(restore);
    }
    for (const TBodyRestore& b : restore)
        WrittenBack << (!b.emptied.isEmpty() ? QStringLiteral("pacote ")
                        : b.procedure        ? QStringLiteral("procedimento ")
                                             : QStringLiteral("gatilho ")) +
                           b.name;
    QStringList triggers = probe->rewritten().values();
    triggers.sort();
    for (const QString& t : std::as_const(triggers))
        WrittenBack << QStringLiteral("gatilho ") + t;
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

/*
 * Reads the target and master databases, links the objects they have in common, and runs the
 * comparison steps that write a script for the target. extractStructures must succeed before
 * compareStructures does anything; either side may be read earlier through the Ahead methods,
 * whose result is then used once. Pairing sets the counterpart pointers from which the exists
 * flags are derived. The steps share the two object collections and one executor, and their order
 * follows the dependencies between objects. Errors collect in m_messages and decide whether
 * extraction counts as successful.
 */
#include "compare/SchemaComparer.h"

#include "compare/ColumnCompare.h"
#include "compare/Constraint.h"
#include "compare/Domain.h"
#include "compare/Exception.h"
#include "compare/Function.h"
#include "compare/Generator.h"
#include "compare/Grant.h"
#include "compare/Index.h"
#include "compare/Procedure.h"
#include "compare/ScriptExecutor.h"
#include "compare/TableSteps.h"
#include "compare/Trigger.h"
#include "compare/View.h"

#include <utility>

namespace cmp {

namespace {

// The lists in the order objects are paired.
const std::initializer_list<ObjectList ObjectCollection::*> kPairedLists = {
    &ObjectCollection::domains, &ObjectCollection::tables, &ObjectCollection::procedures,
    &ObjectCollection::triggers, &ObjectCollection::generators, &ObjectCollection::exceptions,
    &ObjectCollection::functions, &ObjectCollection::views, &ObjectCollection::indexes,
    &ObjectCollection::roles, &ObjectCollection::grants, &ObjectCollection::constraints};

// Fields are matched by exact name, the first match wins, and both ends are linked. A field
// without a match is left untouched.
void pairFields(const std::vector<DbObject*>& a, const std::vector<DbObject*>& b)
{
    for (DbObject* x : a)
        for (DbObject* y : b)
            if (x->name == y->name) {
                x->counterpart = y;
                y->counterpart = x;
                break;
            }
}

// Links objects whose keys match, in both directions. Only tables and views have their fields
// paired as well, and only after the objects themselves have found each other.
void pairList(const ObjectList& a, const ObjectList& b)
{
    for (DbObject* x : a.items()) {
        DbObject* y = b.find(x->key());
        if (!y)
            continue;
        x->counterpart = y;
        y->counterpart = x;
        if (x->kindCode == kind::Table || x->kindCode == kind::View)
            pairFields(x->fieldObjects(), y->fieldObjects());
    }
}

}  // namespace

SchemaComparer::SchemaComparer(QObject* parent) : Comparer(parent) {}

// Tests both properties before returning, so a setup that lacks both gets two messages in one run.
bool SchemaComparer::checkSetup(Extractor* extractor, DatabaseStructure* structure, const char* extractorName,
                                const char* structureName)
{
    const QString head = QStringLiteral("SchemaComparer(") + objectName() + QStringLiteral("): property ");
    if (!extractor)
        errorMessage(head + QString::fromLatin1(extractorName) + QStringLiteral(" not assigned."));
    if (!structure)
        errorMessage(head + QString::fromLatin1(structureName) + QStringLiteral(" not assigned."));
    return extractor && structure;
}

// The result tells only that extractor and structure were assigned. Errors met while reading still
// give true, so callers have to look at the messages too.
bool SchemaComparer::extractSide(Extractor* extractor, DatabaseStructure* structure, const char* extractorName,
                                 const char* structureName)
{
    if (!checkSetup(extractor, structure, extractorName, structureName))
        return false;
    extractor->setStructure(structure);
    extractor->showFullLog = showFullLog();
    ObjectCollection& objs = structure->objs();
    // The options have to be in place before extractDatabase runs. The extractor's category filter
    // is set only with extractOnlyComparedObjects, while the collection gets compareObjects either
    // way.
    objs.serverOptions().compare().assign(serverOptions().compare());
    extractor->compareObjects = serverOptions().compare().extractOnlyComparedObjects ? compareObjects : Categories();
    objs.compareObjects = compareObjects;
    extractor->extractDatabase();
    m_messages.addFrom(&extractor->messages());
    return true;
}

// Reads the master before extractStructures is called. The flag is set even if reading reported
// errors; those are taken up when extractStructures adds the extractor's messages.
bool SchemaComparer::extractMasterAhead()
{
    m_masterAhead = extractSide(masterExtractor(), masterStructure(), "ExtractorMaster", "DBStructureMaster");
    return m_masterAhead;
}

bool SchemaComparer::extractTargetAhead()
{
    m_targetAhead = extractSide(targetExtractor(), targetStructure(), "ExtractorTarget", "DBStructureTarget");
    return m_targetAhead;
}

// The target comes first because its server facts and connection options are taken over before the
// master is read. Success requires that neither side reported an error.
bool SchemaComparer::extractStructures()
{
    // This also drops messages added by an earlier Ahead call, which is why they are fetched again
    // from the extractor below.
    m_messages.clear();
    m_extractSucceeded = true;
    conversions.clear();
    discarded.clear();
    removedWithoutValues.clear();
    // Both flags are used up by one call, so the next call reads the databases anew. The master's
    // is taken before the target is handled, so an early return cannot leave it set for a later
    // run.
    const bool masterRead = std::exchange(m_masterAhead, false);
    if (std::exchange(m_targetAhead, false))
        m_messages.addFrom(&targetExtractor()->messages());
    else if (!extractSide(targetExtractor(), targetStructure(), "ExtractorTarget", "DBStructureTarget"))
        return m_extractSucceeded = false;
    ObjectCollection& target = targetStructure()->objs();
    connectionOptions() = target.connectionOptions();
    serverOptions().facts() = target.serverOptions().facts();
    if (m_messages.hasErrors()) {
        // A target that cannot be read is not compared: the master is not even extracted.
        m_extractSucceeded = false;
    } else if (masterRead) {
        m_messages.addFrom(&masterExtractor()->messages());
    } else if (!extractSide(masterExtractor(), masterStructure(), "ExtractorMaster", "DBStructureMaster")) {
        return m_extractSucceeded = false;
    }
    // Version, dialect and character set come from the target, since that is the server that has
    // to accept the script.
    const ServerOptions& t = target.serverOptions();
    serverOptions().setServerVersion(t.serverVersion());
    serverOptions().setSqlDialect(t.sqlDialect());
    serverOptions().setDbCharSet(t.dbCharSet());
    linkStructures();
    // The master may still be unassigned here: when the target had errors, extractSide was never
    // called to check it.
    if (masterStructure()) {
        pairObjects();
        masterObjs()->snapshotDdl();
        targetObjs()->snapshotDdl();
        // Must follow pairObjects, because exists is read from the counterpart pointers.
        markExisting();
    }
    m_extractSucceeded = !m_messages.hasErrors();
    return m_extractSucceeded;
}

// Runs over each list both ways. pairList already links both ends, but if several target items
// share a key, the second pass gives the master object the one its own lookup finds.
void SchemaComparer::pairObjects()
{
    ObjectCollection* m = masterObjs();
    ObjectCollection* t = targetObjs();
    for (ObjectList ObjectCollection::*list : kPairedLists) {
        pairList(t->*list, m->*list);
        pairList(m->*list, t->*list);
    }
}

// On the master side exists means present in the target, so an unpaired object or field counts as
// still to be created. Everything on the target side exists by definition.
void SchemaComparer::markExisting()
{
    for (ObjectList ObjectCollection::*list : kPairedLists) {
        for (DbObject* o : (masterObjs()->*list).items()) {
            o->exists = o->counterpart != nullptr;
            for (DbObject* f : o->fieldObjects())
                f->exists = f->counterpart != nullptr;
        }
        for (DbObject* o : (targetObjs()->*list).items()) {
            o->setExists(true);
            for (DbObject* f : o->fieldObjects())
                f->setExists(true);
        }
    }
}

// Returns without a message after a failed extraction, whose errors were already reported. It can
// be repeated on the same extraction: the script and the result lists are emptied first.
void SchemaComparer::compareStructures()
{
    if (!m_extractSucceeded)
        return;
    const QString head = QStringLiteral("SchemaComparer(") + objectName() + QStringLiteral("): property ");
    if (!targetStructure()) {
        errorMessage(head + QStringLiteral("DBStructureTarget not assigned."));
        return;
    }
    if (!masterStructure()) {
        errorMessage(head + QStringLiteral("DBStructureMaster not assigned."));
        return;
    }
    m_compareSucceeded = true;
    conversions.clear();
    discarded.clear();
    removedWithoutValues.clear();
    linkStructures();
    ScriptExecutor* exec = executor();
    exec->clearScript();
    ObjectCollection& target = *targetObjs();
    exec->serverOptions().assign(target.serverOptions());
    exec->connectionOptions() = target.connectionOptions();
    // The comparison options are copied again because they may have changed since extraction. Both
    // collections write through the same executor, so statements from either side land in one
    // script in the order of the steps.
    for (ObjectCollection* o : {masterObjs(), targetObjs()}) {
        o->serverOptions().compare().assign(serverOptions().compare());
        o->executor = exec;
    }
    connectionOptions() = target.connectionOptions();
    logNextLine(QStringLiteral("Comparing databases..."));
    runSteps();
}

// Dependents are removed before the things they use and restored after them. Each step is tied to
// its category, and moving one can produce a statement the server refuses because something it
// needs is absent or still in use.
void SchemaComparer::runSteps()
{
    const bool constraints = compareObjects.has(Category::PrimaryKey) || compareObjects.has(Category::ForeignKey) ||
                             compareObjects.has(Category::Unique) || compareObjects.has(Category::Check);
    const bool grants = compareObjects.has(Category::Grant) || compareObjects.has(Category::RoleGrant) ||
                        compareObjects.has(Category::UserGrant);
    auto when = [this](Category c) { return compareObjects.has(c); };
    // A failing step is recorded through fail(), but the lambda does not leave runSteps, so one
    // failure alone does not skip the steps that follow.
    auto check = [this](bool ok) {
        if (!ok)
            fail();
    };
    // Eight stretches of the steps move the overall bar, read ahead or not.
    int stretch = 0;
    // Called outside the category conditions, so the bar goes from 1 of 8 to 8 of 8 whatever is
    // compared. Adding or removing a call means changing the 8 as well.
    auto advance = [this, &stretch] {
        if (onProgressUpdate)
            onProgressUpdate(++stretch, 8);
    };

    compareTables(*this);
    writeScriptHeader();
    compareDatabaseCharset();
    advance();
    if (constraints)
        dropConstraints(*this);
    if (when(Category::Domain))
        createDomains(*this);
    if (when(Category::Function))
        createFunctions(*this);
    // Triggers may use procedures, so their bodies are emptied before procedures are dropped; the
    // triggers themselves are dropped afterwards.
    if (when(Category::Trigger))
        emptyTriggersBeforeDrop(*this);
    if (when(Category::Procedure))
        dropProcedures(*this);
    if (when(Category::Trigger))
        dropTriggers(*this);
    advance();
    if (when(Category::Index))
        dropIndexes(*this);
    if (when(Category::View))
        dropViews(*this);
    if (when(Category::Function))
        alterFunctions(*this);
    if (when(Category::Exception))
        dropExceptions(*this);
    if (when(Category::Function))
        dropFunctions(*this);
    advance();
    if (when(Category::Domain))
        check(alterDomains(*this));
    // New tables and columns come before the alterations, and removal comes last, so what is
    // altered can already refer to the new columns and no longer needs the old ones.
    if (when(Category::Table)) {
        createTables(*this);
        check(createTableFields(*this));
        check(alterTables(*this));
        check(dropFieldsAndTables(*this));
    }
    advance();
    if (when(Category::Procedure))
        createProcedures(*this);
    // Waits until columns have been altered or dropped, because a domain still used by a column
    // cannot be dropped.
    if (when(Category::Domain))
        dropDomains(*this);
    // First of two passes over createViews; the second follows alterProcedures, when procedures
    // have received their bodies and views that depend on them can be created.
    if (when(Category::View)) {
        check(createViews(*this));
        alterViews(*this);
    }
    if (when(Category::Index)) {
        createIndexes(*this);
        alterIndexes(*this);
    }
    advance();
    if (when(Category::Generator))
        createGenerators(*this);
    if (when(Category::Exception)) {
        createExceptions(*this);
        alterExceptions(*this);
    }
    // Needs the final tables and columns, so it comes well after the drop at the start.
    if (constraints)
        createConstraints(*this);
    advance();
    if (when(Category::Procedure))
        check(alterProcedures(*this));
    if (when(Category::Trigger))
        createTriggers(*this);
    if (when(Category::View))
        check(createViews(*this));
    if (when(Category::Trigger))
        alterTriggers(*this);
    advance();
    if (when(Category::Generator)) {
        alterGenerators(*this);
        dropGenerators(*this);
    }
    // A second pass, now that the remaining views and the triggers have been handled.
    if (when(Category::Procedure))
        check(alterProcedures(*this));
    if (when(Category::Table))
        updateFieldPositions(*this);
    if (when(Category::Role)) {
        createRoles(*this);
        alterRoles(*this);
    }
    // Roles are created before the grants that name them, and dropped only after the old grants
    // have been revoked.
    if (grants) {
        revokeGrants(*this);
        createGrants(*this);
    }
    if (when(Category::Role))
        dropRoles(*this);
    advance();
}

// SET NAMES and the dialect precede CONNECT because they apply to the connection opened after
// them. Each part is left out when it has nothing to say; dialect 1, for instance, writes no
// dialect statement.
void SchemaComparer::writeScriptHeader()
{
    ScriptExecutor* exec = executor();
    const ServerOptions& t = targetObjs()->serverOptions();
    const QString info = t.infoComment();
    if (!info.trimmed().isEmpty())
        exec->addComment(info + kCrLf);
    const QString names = t.setNamesSql();
    if (!names.isEmpty())
        exec->addStatement(names, StatementKind::SetNames, {}, {}, Operation::Set, ObjectKind::Unknown, t.dbCharSet());
    if (t.sqlDialect() == 2 || t.sqlDialect() == 3)
        exec->addStatement(t.sqlDialectSql(), StatementKind::SqlDialect, {}, {}, Operation::Set, ObjectKind::Unknown,
                           QString::number(t.sqlDialect()));
    // The database only: user and password never go into the script.
    const QString connect = t.connectSql(targetObjs()->connectionOptions());
    if (!connect.isEmpty())
        exec->addStatement(connect, StatementKind::Connect);
    // Without explicit commits in the script, this has isql commit each DDL statement by itself,
    // so later statements can use the objects just created.
    if (!serverOptions().compare().generateCommit)
        exec->addStatement(QStringLiteral("SET AUTODDL ON"), StatementKind::Set);
}

// Only reports a difference and never converts. With UTF8 in the master and WIN1252 in the target,
// the script gets a comment reading WIN1252 -> UTF8, the user gets an error, and the comparison is
// marked through fail().
void SchemaComparer::compareDatabaseCharset()
{
    if (!serverOptions().compare().dbCharsetCompare)
        return;
    const QString m = masterObjs()->serverOptions().dbCharSet();
    const QString t = targetObjs()->serverOptions().dbCharSet();
    if (m == t)
        return;
    // Firebird 3 keeps the character set in read-only system tables: the change is refused.
    const QString from = t.isEmpty() ? QStringLiteral("NONE") : t;
    const QString to = m.isEmpty() ? QStringLiteral("NONE") : m;
    executor()->addComment(DbObject::makeComment(QStringLiteral("Database character set change not supported: ") +
                                                 from + QStringLiteral(" -> ") + to));
    errorMessage(QStringLiteral("A versão nova muda o conjunto de caracteres da base de dados de %1 para %2, o que a "
                                "atualização não faz. Peça ao suporte uma versão no conjunto de caracteres desta base")
                     .arg(from, to));
    fail();
}

}  // namespace cmp

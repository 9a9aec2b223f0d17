/*
 * Keeps the links between database structures, the extractors that fill them and the comparer that
 * pairs them, and runs the drop and create steps over the paired collections. Each collection
 * holds a raw pointer to its partner, set by linkStructures once both sides are present, while
 * references between the components are QPointers that turn null when their object is destroyed.
 * The two steps go by counterpart and the exists flag, and write through whichever executor the
 * comparer returns.
 */
#include "compare/Structure.h"

#include "compare/ReservedWords.h"
#include "compare/ScriptExecutor.h"

namespace cmp {

DatabaseStructure::DatabaseStructure(QObject* parent) : QObject(parent), m_objs(std::make_unique<ObjectCollection>())
{
    m_objs->structure = this;
}

DatabaseStructure::~DatabaseStructure()
{
    // The partner must not keep pointing at a collection that is going away.
    if (m_objs->partner && m_objs->partner->partner == m_objs.get())
        m_objs->partner->partner = nullptr;
}

void Extractor::setStructure(DatabaseStructure* structure)
{
    // The old structure's back link is cleared only if it still names this extractor, since
    // another one may have taken it over.
    if (m_structure && m_structure != structure && m_structure->m_extractor == this)
        m_structure->m_extractor = nullptr;
    m_structure = structure;
    if (structure)
        structure->m_extractor = this;
}

void Extractor::progressUpdate(int value, int maximum)
{
    if (onProgressUpdate)
        onProgressUpdate(value, maximum);
}

void Extractor::extractStage(int code, const QString& text, int maximum, int position)
{
    if (onExtractStage)
        onExtractStage(code, text, maximum, position);
}

void Extractor::errorMessage(const QString& text)
{
    if (onErrorMessage)
        onErrorMessage(text);
    m_messages.addMessage(text, MessageKind::Error);
}

bool Extractor::extractDatabase()
{
    m_messages.clear();
    return false;
}

Comparer::Comparer(QObject* parent) : QObject(parent) {}

Comparer::~Comparer() = default;

void Comparer::setStructure(QPointer<DatabaseStructure>& slot, DatabaseStructure* structure, Side side)
{
    if (slot && slot != structure)
        slot->objs().partner = nullptr;
    slot = structure;
    if (structure) {
        // Only an extractor already attached to the structure gets the setting here; one attached
        // later gets it at the next setShowFullLog call.
        if (Extractor* e = structure->extractor())
            e->showFullLog = m_showFullLog;
        structure->objs().side = side;
    }
    linkStructures();
}

void Comparer::setMasterStructure(DatabaseStructure* structure)
{
    setStructure(m_master, structure, Side::Master);
}

void Comparer::setTargetStructure(DatabaseStructure* structure)
{
    setStructure(m_target, structure, Side::Target);
}

void Comparer::linkStructures()
{
    // Nothing is linked until both sides are set, so master and target can be assigned in either
    // order.
    if (!m_master || !m_target)
        return;
    ObjectCollection& master = m_master->objs();
    ObjectCollection& target = m_target->objs();
    master.side = Side::Master;
    target.side = Side::Target;
    master.partner = &target;
    target.partner = &master;
}

ScriptExecutor* Comparer::executor()
{
    if (m_executor)
        return m_executor;
    // Also reached when an assigned executor has been destroyed, because its QPointer is then
    // null.
    if (!m_ownExecutor)
        m_ownExecutor = std::make_unique<ScriptExecutor>();
    return m_ownExecutor.get();
}

void Comparer::setExecutor(ScriptExecutor* executor)
{
    // Assigning another executor destroys the comparer's own one, so pointers to it that
    // executor() returned earlier become invalid; passing null or the own one keeps it.
    if (executor && executor != m_ownExecutor.get())
        m_ownExecutor.reset();
    m_executor = executor;
}

void Comparer::setShowFullLog(bool on)
{
    m_showFullLog = on;
    for (DatabaseStructure* s : {m_master.data(), m_target.data()})
        if (s && s->extractor())
            s->extractor()->showFullLog = on;
}

bool Comparer::extractAndCompare()
{
    if (!extractStructures())
        return false;
    compareStructures();
    return true;
}

QString Comparer::quoteName(const QString& name) const
{
    return quoteIdentifier(name, m_server.serverVersion(), m_server.sqlDialect());
}

void Comparer::logNextLine(const QString& text)
{
    if (onLogNextLine)
        onLogNextLine(text);
}

void Comparer::errorMessage(const QString& text)
{
    if (onErrorMessage)
        onErrorMessage(text);
}

void dropTargetOnly(Comparer& comparer, ObjectList ObjectCollection::*list, const QString& heading)
{
    ScriptSection section(comparer.executor(), heading);
    // Existence is read anew for each object, because an earlier drop may have taken this one
    // along as a dependent.
    for (DbObject* o : (comparer.targetObjs()->*list).items())
        if (!o->counterpart && o->getExists()) {
            section.touch();
            o->dropObject();
        }
}

void createMasterOnly(Comparer& comparer, ObjectList ObjectCollection::*list, const QString& heading)
{
    ScriptSection section(comparer.executor(), heading);
    for (DbObject* o : (comparer.masterObjs()->*list).items()) {
        if (o->counterpart || o->getExists())
            continue;
        section.touch();
        o->createObject();
        // The description comes after the create call because it needs an existing object to
        // attach to.
        if (comparer.compareObjects.has(Category::Description) && !o->description.isEmpty())
            comparer.executor()->addDescription(*o);
    }
}

}  // namespace cmp

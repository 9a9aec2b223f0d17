#include "compare/Trigger.h"

#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"

namespace cmp {

namespace {

void addTriggerStatement(Comparer& c, const QString& sql, Operation operation, const QString& name)
{
    c.executor()->addStatement(sql, StatementKind::Trigger, {}, {}, operation, ObjectKind::Trigger, name);
}

QString actionName(int code)
{
    switch (code) {
    case 1: return QStringLiteral("INSERT");
    case 2: return QStringLiteral("UPDATE");
    case 3: return QStringLiteral("DELETE");
    default: return {};
    }
}

}  // namespace

Trigger::Trigger(ObjectCollection* objs) : DbObject(kind::Trigger)
{
    collection = objs;
}

void Trigger::setRelation(const QString& relationTo)
{
    if (relationTo != relationName || !relation) {
        relation = collection ? collection->findTable(relationTo) : nullptr;
        if (!relation && collection)
            relation = collection->findView(relationTo);
    }
    relationName = relationTo;
}

QString Trigger::typeText(int type)
{
    // Odd codes fire before, even ones after; each two bits of (type + 1) above the first name an action.
    const int code = type + 1;
    QString text = code % 2 == 0 ? QStringLiteral("BEFORE ") : QStringLiteral("AFTER ");
    bool first = true;
    for (int shift : {1, 3, 5}) {
        const QString action = actionName((code >> shift) & 3);
        if (action.isEmpty())
            continue;
        text += (first ? QString() : QStringLiteral(" OR ")) + action;
        first = false;
    }
    return text;
}

QString Trigger::header() const
{
    return QStringLiteral("CREATE TRIGGER ") + quotedName() + QStringLiteral(" FOR ") + quoteName(relationName) + kCrLf +
           (active ? QStringLiteral("ACTIVE ") : QStringLiteral("INACTIVE ")) + typeText(triggerType) +
           QStringLiteral(" POSITION %1 ").arg(position) + kCrLf;
}

QString Trigger::emptyDefinition() const
{
    return header() + emptyBody();
}

QString Trigger::initialText()
{
    if (extractedSource.isEmpty())
        extractedSource = source;
    return header() + extractedSource;
}

QString Trigger::alterSql() const
{
    return QStringLiteral("ALTER TRIGGER ") + quotedName() + kCrLf + source;
}

QString Trigger::emptyBody() const
{
    return QStringLiteral(" AS Declare variable I integer;") + kCrLf + QStringLiteral("BEGIN I = 0; END");
}

void Trigger::setEmptied(bool value)
{
    emptied = value;
    if (counterpart && counterpart->kindCode == kind::Trigger)
        static_cast<Trigger*>(counterpart)->emptied = value;
}

void Trigger::makeEmpty()
{
    if (!getExists() || source == emptyBody())
        return;
    source = emptyBody();
    for (auto& d : dependsOn)
        d->active = false;
    const ObjectCollection* master = collection ? collection->masterObjs() : nullptr;
    if (DbObject* m = master ? master->findTrigger(name) : nullptr)
        static_cast<Trigger*>(m)->setEmptied(true);
    if (getExists())
        addStatement(alterSql(), StatementKind::Trigger, Operation::Empty, ObjectKind::Trigger, name);
}

void Trigger::dropDependents()
{
    // Other triggers that read the view this one sits on lose their bodies first.
    const ObjectCollection* target = collection ? collection->targetObjs() : nullptr;
    DbObject* view = target ? target->findView(relationName) : nullptr;
    if (view && view->getExists())
        for (auto& d : view->dependents) {
            DbObject* other = d->ref;
            if (!d->active || !other || other->kindCode != kind::Trigger || other->name == name)
                continue;
            if (other->getExists() && other->source != other->emptyBody()) {
                other->makeEmpty();
                d->active = false;
            }
        }
    DbObject::dropDependents();
}

// --- steps -------------------------------------------------------------------------------------------

void emptyTriggersBeforeDrop(Comparer& c)
{
    if (!c.compares(Category::Trigger))
        return;
    for (DbObject* o : c.targetObjs()->triggers.items()) {
        auto* t = static_cast<Trigger*>(o);
        // A trigger the caller keeps (the office's) is not the comparison's to empty.
        if (t->counterpart || !t->getExists() || !t->onView() || t->source.trimmed() == t->emptyBody().trimmed())
            continue;
        t->source = t->emptyBody();
        c.executor()->addComment(DbObject::makeComment(QStringLiteral("Empty trigger body before drop...")));
        addTriggerStatement(c, t->alterSql(), Operation::EmptyDrop, t->name);
    }
}

void dropTriggers(Comparer& c)
{
    if (!c.compares(Category::Trigger))
        return;
    dropTargetOnly(c, &ObjectCollection::triggers, DbObject::makeComment(QStringLiteral("Drop Trigger...")));
}

void createTriggers(Comparer& c)
{
    if (!c.compares(Category::Trigger))
        return;
    createMasterOnly(c, &ObjectCollection::triggers, DbObject::makeComment(QStringLiteral("Create trigger...")));
}

void alterTriggers(Comparer& c)
{
    if (!c.compares(Category::Trigger))
        return;
    const bool describe = c.compareObjects.has(Category::Description);
    auto note = [&c](const QString& text) { c.executor()->addComment(DbObject::makeComment(text)); };
    for (DbObject* o : c.masterObjs()->triggers.items()) {
        auto* m = static_cast<Trigger*>(o);
        auto* t = static_cast<Trigger*>(m->counterpart);
        bool work = false;
        if (t) {
            if (t->ddl() != m->ddl()) {
                note(QStringLiteral("Alter exist trigger..."));
                work = true;
            }
            work = work || m->emptied;
        } else if (m->getExists() && m->createdSource != m->source) {
            note(QStringLiteral("Alter created trigger..."));
            work = true;
        }
        if (!work) {
            if (describe && t && t->description != m->description)
                c.executor()->addDescription(*m);
            continue;
        }
        if (t && t->emptyDefinition() != m->emptyDefinition()) {
            // Relation, activity, type or position changed: ALTER TRIGGER cannot say so.
            t->dropObject();
            m->createObject();
        } else if (!t || t->source != m->source || m->emptied) {
            m->createDependencies();
            addTriggerStatement(c, m->alterSql(), Operation::Alter, m->name);
            m->markCreated();
            if (t)
                t->source = m->source;
        }
        m->setEmptied(false);
        if (describe && !m->description.isEmpty())
            c.executor()->addDescription(*m);
    }
}

}  // namespace cmp

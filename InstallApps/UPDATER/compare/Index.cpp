/*
 * Brings the indexes of the target database in line with those of the master by queuing statements
 * on the script executor. An Index renders itself as CREATE INDEX text, and that text doubles as
 * the measure of equality when two linked indexes are compared. The steps work on the index lists
 * of both structures and on the counterpart link between them, so the structures must be linked
 * before a step runs.
 */
#include "compare/Index.h"

#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"

namespace cmp {

Index::Index(ObjectCollection* objs) : DbObject(kind::Index)
{
    collection = objs;
}

QString Index::segmentList() const
{
    QStringList quoted;
    for (const QString& s : segments)
        quoted << quoteName(s);
    return quoted.join(QStringLiteral(", "));
}

QString Index::ddl() const
{
    // A unique descending index on columns A and B gives CREATE UNIQUE DESC INDEX, its name, ON,
    // its table and then both columns in brackets, with every name passed through quoting.
    QString s = QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) +
                (descending ? QStringLiteral("DESC ") : QString()) + QStringLiteral("INDEX ") + quotedName() +
                QStringLiteral(" ON ") + quoteName(table);
    if (source.isEmpty())
        return s + u'(' + segmentList() + u')';
    // Nothing is put between COMPUTED BY and the expression, so source must bring its own
    // brackets.
    return s + QStringLiteral(" COMPUTED BY") + source;
}

void Index::dropDependents()
{
    DbObject::dropDependents();
    if (collection && collection->executor)
        collection->executor->addReconnectStatement();
}

void dropIndexes(Comparer& c)
{
    if (!c.compares(Category::Index))
        return;
    dropTargetOnly(c, &ObjectCollection::indexes, QStringLiteral("/* Drop Index... */"));
}

void createIndexes(Comparer& c)
{
    if (!c.compares(Category::Index))
        return;
    ScriptExecutor* exec = c.executor();
    ScriptSection heading(exec, QStringLiteral("/* Create index... */"));
    for (DbObject* o : c.masterObjs()->indexes.items()) {
        auto* index = static_cast<Index*>(o);
        // A linked index is passed over only while it still exists; one dropped in the meantime is
        // created again.
        if (index->counterpart && index->getExists())
            continue;
        heading.touch();
        index->createObject();
        // The ddl() text says nothing about activity, so an inactive index needs a second
        // statement after its creation.
        if (!index->active)
            exec->addStatement(QStringLiteral("ALTER INDEX ") + c.quoteName(index->name) + QStringLiteral(" INACTIVE"),
                               StatementKind::Statement, {}, {}, Operation::Alter, ObjectKind::Index, index->name);
        if (c.compareObjects.has(Category::Description) && !index->description.isEmpty())
            exec->addDescription(*index);
    }
}

void alterIndexes(Comparer& c)
{
    if (!c.compares(Category::Index))
        return;
    ScriptExecutor* exec = c.executor();
    ScriptSection heading(exec, QStringLiteral("/* Alter index (Drop, Create)... */"));
    for (DbObject* o : c.masterObjs()->indexes.items()) {
        auto* master = static_cast<Index*>(o);
        auto* target = static_cast<Index*>(master->counterpart);
        if (!target)
            continue;
        // ALTER INDEX can switch an index on or off but not change its columns, order or
        // uniqueness, so a differing definition means drop and create.
        if (master->ddl() != target->ddl()) {
            heading.touch();
            target->dropObject();
            master->createObject();
        } else if (master->active != target->active) {
            heading.touch();
            exec->addStatement(QStringLiteral("ALTER INDEX ") + master->quotedName() +
                                   (master->active ? QStringLiteral(" ACTIVE") : QStringLiteral(" INACTIVE")),
                               StatementKind::Statement, {}, {}, Operation::Alter, ObjectKind::Index, master->name);
            // The target now counts as switched, so a repeated comparison finds no difference.
            target->active = master->active;
        }
        if (c.compareObjects.has(Category::Description) && master->description != target->description)
            exec->addDescription(*master);
    }
}

}  // namespace cmp

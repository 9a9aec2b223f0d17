#include "compare/Generator.h"

#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"

namespace cmp {

Generator::Generator(ObjectCollection* objs) : DbObject(kind::Generator)
{
    collection = objs;
}

QString Generator::ddl() const
{
    return QStringLiteral("CREATE GENERATOR ") + quotedName();
}

QString Generator::dropSql() const
{
    // Always by DDL: deleting from the system table would leave the engine's metadata behind.
    return QStringLiteral("DROP GENERATOR ") + quotedName();
}

void createGenerators(Comparer& c)
{
    if (!c.compares(Category::Generator))
        return;
    ScriptExecutor* exec = c.executor();
    ScriptSection section(exec, QStringLiteral("/* Create generator... */"));
    for (DbObject* g : c.masterObjs()->generators.items()) {
        if (g->counterpart || g->getExists())
            continue;
        section.touch();
        exec->addStatement(g->createSql(), StatementKind::Statement, {}, {}, Operation::Create, ObjectKind::Generator,
                           g->name);
        if (c.compareObjects.has(Category::Description) && !g->description.isEmpty())
            exec->addDescription(*g);
    }
}

void alterGenerators(Comparer& c)
{
    if (!c.compares(Category::Generator))
        return;
    for (DbObject* g : c.masterObjs()->generators.items())
        if (g->counterpart && c.compareObjects.has(Category::Description) && g->description != g->counterpart->description)
            c.executor()->addDescription(*g);
}

void dropGenerators(Comparer& c)
{
    if (!c.compares(Category::Generator))
        return;
    dropTargetOnly(c, &ObjectCollection::generators, QStringLiteral("/* Drop generator... */"));
}

}  // namespace cmp

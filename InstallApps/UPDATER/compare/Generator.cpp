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
    if (increment != 1)
        return QStringLiteral("CREATE SEQUENCE ") + quotedName() + QStringLiteral(" INCREMENT BY ") + QString::number(increment);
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
    for (DbObject* o : c.masterObjs()->generators.items()) {
        auto* g = static_cast<Generator*>(o);
        const auto* other = static_cast<const Generator*>(g->counterpart);
        if (!other)
            continue;
        // The value stays: only the step changes.
        if (g->increment != other->increment)
            c.executor()->addStatement(QStringLiteral("ALTER SEQUENCE ") + g->quotedName() + QStringLiteral(" INCREMENT BY ") +
                                           QString::number(g->increment),
                                       StatementKind::Statement, {}, {}, Operation::Alter, ObjectKind::Generator, g->name);
        if (c.compareObjects.has(Category::Description) && g->description != other->description)
            c.executor()->addDescription(*g);
    }
}

void dropGenerators(Comparer& c)
{
    if (!c.compares(Category::Generator))
        return;
    dropTargetOnly(c, &ObjectCollection::generators, QStringLiteral("/* Drop generator... */"));
}

}  // namespace cmp

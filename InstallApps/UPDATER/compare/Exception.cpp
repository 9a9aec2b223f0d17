#include "compare/Exception.h"

#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"

namespace cmp {

DbException::DbException(ObjectCollection* objs) : DbObject(kind::Exception)
{
    collection = objs;
}

QString DbException::ddl() const
{
    return QStringLiteral("CREATE EXCEPTION ") + quotedName() + u' ' + quoteLiteral(message);
}

QString DbException::alterSql() const
{
    return QStringLiteral("ALTER EXCEPTION ") + quotedName() + u' ' + quoteLiteral(message);
}

void createExceptions(Comparer& c)
{
    if (!c.compares(Category::Exception))
        return;
    ScriptSection section(c.executor(), QStringLiteral("/* Create Exception... */"));
    const ObjectCollection* target = c.targetObjs();
    for (DbObject* m : c.masterObjs()->exceptions.items()) {
        if (target->findException(m->name))
            continue;
        section.touch();
        c.executor()->addStatement(m->ddl(), StatementKind::Statement, {}, {}, Operation::Create, ObjectKind::Exception,
                                   m->name);
        if (c.compareObjects.has(Category::Description) && !m->description.isEmpty())
            c.executor()->addDescription(*m);
    }
}

void alterExceptions(Comparer& c)
{
    if (!c.compares(Category::Exception))
        return;
    ScriptSection section(c.executor(), QStringLiteral("/* Alter Exception... */"));
    const ObjectCollection* target = c.targetObjs();
    for (DbObject* m : c.masterObjs()->exceptions.items()) {
        const DbObject* t = target->findException(m->name);
        if (!t)
            continue;
        if (m->ddl() != t->ddl()) {
            section.touch();
            c.executor()->addStatement(m->alterSql(), StatementKind::Statement, {}, {}, Operation::Alter,
                                       ObjectKind::Exception, m->name);
        }
        if (c.compareObjects.has(Category::Description) && m->description != t->description)
            c.executor()->addDescription(*m);
    }
}

void dropExceptions(Comparer& c)
{
    if (!c.compares(Category::Exception))
        return;
    ScriptSection section(c.executor(), QStringLiteral("/* Drop Exception... */"));
    const ObjectCollection* master = c.masterObjs();
    for (DbObject* t : c.targetObjs()->exceptions.items()) {
        if (master->findException(t->name))
            continue;
        section.touch();
        t->dropObject();
    }
}

}  // namespace cmp

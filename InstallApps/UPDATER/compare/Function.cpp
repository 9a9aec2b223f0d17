/*
 * Scripts the changes that bring a target database's external functions (UDFs) in line with the
 * master's: missing ones are declared, and differing ones are dropped and declared again. A
 * function is compared as a whole through its generated declaration, the same text the script
 * runs. Firebird refuses to drop a function that is still in use, so dependent procedures and
 * triggers are emptied, and dependent views and computed fields dropped, ahead of it. Each step
 * returns at once when functions are not among the compared categories.
 */
#include "compare/Function.h"

#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"
#include "compare/View.h"

namespace cmp {

// The result field is made here and lives as long as the function, which is why ddl() can use it
// without a null test.
ExternalFunction::ExternalFunction(ObjectCollection* objs) : DbObject(kind::Function), m_result(std::make_unique<Field>(objs))
{
    collection = objs;
    m_result->attachTo(this);
}

// Takes ownership and returns a plain pointer for further setup. The pointer stays good as more
// arguments are added, since the vector moves only the owners, not the fields. The order of calls
// is the order of parameters in the declaration.
Field* ExternalFunction::addArgument(std::unique_ptr<Field> argument)
{
    argument->attachTo(this);
    m_arguments.push_back(std::move(argument));
    return m_arguments.back().get();
}

// Two arguments and FREE_IT give four lines: the DECLARE line with the name, both arguments joined
// by a comma, RETURNS with FREE_IT, then ENTRY_POINT and MODULE_NAME. Without arguments the second
// line is left out. alterFunctions() compares this text, so a different module name alone is
// enough to have the function declared anew.
QString ExternalFunction::ddl() const
{
    QString sql = QStringLiteral("DECLARE EXTERNAL FUNCTION ") + quotedName() + kCrLf;
    if (!m_arguments.empty()) {
        QStringList args;
        for (const auto& a : m_arguments)
            args << a->ddl();
        sql += args.join(QStringLiteral(", ")) + kCrLf;
    }
    sql += QStringLiteral("RETURNS ") + m_result->ddl();
    if (freeIt)
        sql += QStringLiteral(" FREE_IT");
    return sql + kCrLf + QStringLiteral("ENTRY_POINT ") + quoteLiteral(entryPoint) + QStringLiteral(" MODULE_NAME ") +
           quoteLiteral(moduleName);
}

void ExternalFunction::dropDependents()
{
    DbObject::dropDependents();
    // Without a collection there is no target to search, and only computed fields referenced
    // directly can still be dropped.
    const ObjectCollection* target = collection ? collection->targetObjs() : nullptr;
    for (auto& d : dependents) {
        DbObject* ref = d->ref;
        if (!ref)
            continue;
        if (ref->kindCode == kind::Field) {
            // A view's column comes as a field whose table name is the view's, so the whole view
            // has to go. The existence test skips a view already gone, as when two of its columns
            // use the function.
            if (DbObject* view = target ? target->findView(ref->tableName()) : nullptr; view && view->getExists()) {
                view->dropObject();
                d->active = false;
            }
            if (ref->isComputedField() && ref->getExists()) {
                ref->dropObject();
                d->active = false;
            }
        } else if (ref->kindCode == kind::Table && !d->fieldName.isEmpty()) {
            // Here the dependent is the table and the entry names the column. Only a computed
            // column is dropped; the table itself stays.
            DbObject* field = target ? target->findTableField(ref->name, d->fieldName) : nullptr;
            if (field && field->isComputedField() && field->getExists()) {
                field->dropObject();
                d->active = false;
            }
        }
    }
}

void ExternalFunction::markDropped()
{
    DbObject::markDropped();
    // The master's own versions of what used the function come back at once.
    const ObjectCollection* master = collection ? collection->masterObjs() : nullptr;
    if (!master)
        return;
    for (auto& d : dependents) {
        DbObject* ref = d->ref;
        if (!ref || ref->kindCode != kind::Field)
            continue;
        // The lookup is in the master, because what is created must have the master's definition,
        // not the one just dropped from the target.
        if (DbObject* view = master->findView(ref->tableName()); view && !view->getExists())
            view->createObject();
        if (ref->isComputedField())
            if (DbObject* field = master->findTableField(ref->tableName(), ref->name); field && !field->getExists())
                field->createObject();
    }
}

// --- steps -------------------------------------------------------------------------------------------

void createFunctions(Comparer& c)
{
    if (!c.compares(Category::Function))
        return;
    ScriptSection section(c.executor(), QStringLiteral("/* Declare UDF */"));
    for (DbObject* m : c.masterObjs()->functions.items()) {
        // A function with a counterpart in the target is left to alterFunctions().
        if (m->counterpart)
            continue;
        section.touch();
        m->createObject();
        // A new function has no old description to clear, so an empty one needs no statement.
        if (c.compareObjects.has(Category::Description) && !m->description.isEmpty())
            c.executor()->addDescription(*m);
    }
}

void alterFunctions(Comparer& c)
{
    if (!c.compares(Category::Function))
        return;
    ScriptExecutor* exec = c.executor();
    ScriptSection section(exec, QStringLiteral("/* Alter UDF(Drop/Declare) */"));
    ObjectCollection* target = c.targetObjs();
    auto note = [exec](const QString& text) { exec->addComment(DbObject::makeComment(text)); };
    for (DbObject* m : c.masterObjs()->functions.items()) {
        DbObject* t = target->findFunction(m->name);
        if (!t)
            continue;
        if (m->ddl() != t->ddl()) {
            section.touch();
            // The target's dependents count here, since they are what holds the old declaration in
            // place.
            for (auto& d : t->dependents) {
                DbObject* ref = d->ref;
                if (!ref)
                    continue;
                switch (ref->kindCode) {
                case kind::Procedure:
                case kind::Trigger: {
                    const bool procedure = ref->kindCode == kind::Procedure;
                    DbObject* user = procedure ? target->findProcedure(d->name) : target->findTrigger(d->name);
                    if (!user)
                        break;
                    // A body that already equals the empty one is not emptied again, but its entry
                    // is still made inactive below.
                    if (user->getExists() && user->source != user->emptyBody()) {
                        exec->addComment(procedure
                                             ? QStringLiteral("/* Empty dependent procedure body before Function Alter (Drop/Create) */")
                                             : QStringLiteral("/* Empty dependent trigger body before Function Alter (Drop/Create) */"));
                        user->makeEmpty();
                    }
                    d->active = false;
                    break;
                }
                case kind::Table:
                    if (DbObject* f = target->findTableField(ref->name, d->fieldName); f && f->isComputedField()) {
                        exec->addComment(QStringLiteral("/* Drop Computed field before Function Alter (Drop/Create) */"));
                        f->dropObject();
                    }
                    break;
                case kind::Field:
                    // A computed field is dropped alone. For other fields the table name is tried
                    // as a view; the cast keeps a null result null, so a plain table's column
                    // falls through untouched.
                    if (ref->isComputedField()) {
                        note(QStringLiteral("drop calc-field for UDF alter"));
                        ref->dropObject();
                    } else if (auto* view = static_cast<View*>(target->findView(ref->tableName()))) {
                        note(QStringLiteral("drop view (field) for UDF alter"));
                        view->dropObject();
                        view->setAltered(true);
                    }
                    break;
                case kind::View:
                    note(QStringLiteral("drop view for UDF alter"));
                    ref->dropObject();
                    static_cast<View*>(ref)->setAltered(true);
                    break;
                default: break;
                }
            }
            // The drop must precede the declaration, because both use the same name.
            exec->addStatement(QStringLiteral("DROP EXTERNAL FUNCTION ") + c.quoteName(t->name), StatementKind::Statement,
                               {}, {}, Operation::Drop, ObjectKind::Function, t->name);
            exec->addStatement(m->ddl(), StatementKind::Statement, {}, {}, Operation::Create, ObjectKind::Function, m->name);
        }
        // Tested outside the declaration check, so a function that differs only in its description
        // is handled too. Unlike in createFunctions(), an empty master description counts as a
        // difference when the target has one.
        if (c.compareObjects.has(Category::Description) && m->description != t->description)
            exec->addDescription(*m);
    }
}

void dropFunctions(Comparer& c)
{
    if (!c.compares(Category::Function))
        return;
    dropTargetOnly(c, &ObjectCollection::functions, QStringLiteral("/* Drop UDF */"));
}

}  // namespace cmp

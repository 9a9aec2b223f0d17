// The link pass after a structure's bodies are parsed: grants get their categories, indexes that
// only repeat a key go, and indexes, constraints, grants and domain-based fields are tied to what
// they are built on, so the comparer creates those first and drops them last.
#include "compare/DdlParser.h"

#include "compare/Constraint.h"
#include "compare/Grant.h"
#include "compare/Index.h"
#include "compare/ObjectCollection.h"
#include "compare/Table.h"

namespace cmp {

namespace {

// Removes the records other objects keep of the object, before it goes.
void detach(DbObject* object)
{
    auto drop = [object](std::vector<std::unique_ptr<Dependency>>& list) {
        std::erase_if(list, [object](const auto& d) { return d->ref == object || d->refField == object; });
    };
    for (const auto& d : object->dependsOn)
        if (d->ref)
            drop(d->ref->dependents);
    for (const auto& d : object->dependents)
        if (d->ref)
            drop(d->ref->dependsOn);
}

}  // namespace

void DdlParser::linkAll()
{
    if (!m_objs)
        return;
    ObjectCollection& o = *m_objs;

    for (DbObject* g : o.grants.items()) {
        auto* grant = static_cast<Grant*>(g);
        if (grant->category != Category::Grant)
            continue;
        if (o.roles.find(QStringLiteral("Role: ") + grant->grantee))
            grant->category = Category::RoleGrant;
        else if (o.findTable(grant->grantee) || o.findView(grant->grantee) || o.findProcedure(grant->grantee) ||
                 o.findTrigger(grant->grantee))
            grant->category = Category::ObjGrant;
        else
            grant->category = Category::UserGrant;
    }

    // An index named like a key of the same table and columns is the key's own.
    const std::vector<DbObject*> indexes = o.indexes.items();
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        auto* index = static_cast<Index*>(*it);
        for (DbObject* c : o.constraints.items()) {
            auto* key = static_cast<Constraint*>(c);
            if (key->type() > Constraint::ForeignKey || key->name != index->name || key->table != index->table ||
                key->columns.join(u',') != index->segments.join(u','))
                continue;
            logLine(QStringLiteral("Remove index: ") + index->ddl() + kCrLf + QStringLiteral("for constraint: ") +
                    key->ddl());
            detach(index);
            o.indexes.take(index->key());
            break;
        }
    }

    o.rekeyGrants();
    for (DbObject* i : o.indexes.items()) {
        auto* index = static_cast<Index*>(i);
        DbObject* table = o.findTable(index->table);
        addDepend(index, table);
        if (table)
            for (const QString& column : index->segments)
                addDepend(index, table->findField(column));
    }
    for (DbObject* c : o.constraints.items()) {
        auto* constraint = static_cast<Constraint*>(c);
        auto onTable = [&](const QString& tableName, const QStringList& columns) {
            DbObject* table = o.findTable(tableName);
            addDepend(constraint, table);
            if (table)
                for (const QString& column : columns)
                    addDepend(constraint, table->findField(column));
        };
        onTable(constraint->table, constraint->columns);
        if (constraint->type() != Constraint::ForeignKey)
            continue;
        onTable(constraint->referencedTable, constraint->referencedColumns);
        // A foreign key needs the key it references, the one of exactly its referenced columns.
        for (DbObject* k : o.constraints.items()) {
            auto* key = static_cast<Constraint*>(k);
            if (key->type() < Constraint::ForeignKey && key->table == constraint->referencedTable &&
                key->columns.join(u',') == constraint->referencedColumns.join(u','))
                addDepend(constraint, key);
        }
    }
    for (DbObject* g : o.grants.items()) {
        auto* grant = static_cast<Grant*>(g);
        auto lookup = [&](int type, const QString& name) -> DbObject* {
            switch (type) {
            case Grant::TableType: return o.findTable(name);
            case Grant::ViewType: return o.findView(name);
            case Grant::TriggerType: return o.findTrigger(name);
            case Grant::ProcedureType: return o.findProcedure(name);
            case Grant::GeneratorType: return o.findGenerator(name);
            case Grant::ExceptionType: return o.findException(name);
            case Grant::RoleType: return o.roles.find(QStringLiteral("Role: ") + name);
            default: return nullptr;
            }
        };
        addDepend(grant, lookup(grant->objectType, grant->object));
        addDepend(grant, lookup(grant->granteeType, grant->grantee));
    }

    for (DbObject* d : o.domains.items()) {
        for (DbObject* t : o.tables.items()) {
            for (DbObject* f : t->fieldObjects()) {
                const auto* field = static_cast<const Field*>(f);
                if (field->dataType != DataType::Domain || field->domainName != d->name)
                    continue;
                addDepend(f, d);
                for (DbObject* v : o.views.items())
                    for (const auto& dep : v->dependsOn)
                        if (dep->ref == f || (dep->ref == t && dep->fieldName == field->name)) {
                            addDepend(v, d, field->name);
                            break;
                        }
            }
        }
    }
}

}  // namespace cmp

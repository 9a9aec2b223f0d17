/*
 * Stores the objects of one database structure by kind and key, and gives the comparison its
 * lookups, its grant merging and its log routing. Objects enter through addObject or addGrant,
 * which set their collection pointer and hand ownership to an ObjectList; from then on callers
 * work with plain pointers that stay valid until the object is taken, cleared or destroyed. Two
 * collections linked as partners let either side reach facts of the other.
 */
#include "compare/ObjectCollection.h"

#include "compare/Connection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"

#include <typeinfo>

namespace cmp {

DbObject* ObjectList::add(std::unique_ptr<DbObject> object)
{
    // The key is read before the object is moved, and the slot is claimed with a null pointer
    // first, so a taken key leaves the stored object untouched.
    const QString k = object->key();
    auto [it, inserted] = m_objects.try_emplace(k, nullptr);
    if (!inserted)
        return nullptr;
    it->second = std::move(object);
    return it->second.get();
}

DbObject* ObjectList::find(const QString& key) const
{
    const auto it = m_objects.find(key);
    return it == m_objects.end() ? nullptr : it->second.get();
}

std::unique_ptr<DbObject> ObjectList::take(const QString& key)
{
    const auto it = m_objects.find(key);
    if (it == m_objects.end())
        return nullptr;
    std::unique_ptr<DbObject> o = std::move(it->second);
    m_objects.erase(it);
    return o;
}

void ObjectList::rekey()
{
    // The map is emptied before refiling, because add() refuses taken keys. If two objects have
    // come to share a key, the one that stood first under the old keys stays and the other is
    // destroyed.
    std::map<QString, std::unique_ptr<DbObject>> old;
    old.swap(m_objects);
    for (auto& [k, o] : old)
        add(std::move(o));
}

std::vector<DbObject*> ObjectList::items() const
{
    // The result is a snapshot, so a caller may add or take objects while looping over it;
    // pointers to objects destroyed meanwhile dangle.
    std::vector<DbObject*> out;
    out.reserve(m_objects.size());
    for (const auto& [k, o] : m_objects)
        out.push_back(o.get());
    return out;
}

ObjectCollection::ObjectCollection()
{
    // No built-in password: the caller gives the credentials of its connection.
    m_connection.userName = QStringLiteral("SYSDBA");
}

ObjectCollection::~ObjectCollection()
{
    m_connection.userName.clear();
    m_connection.password.clear();
    clear();
}

void ObjectCollection::takeFactsOf(const Connection& connection)
{
    // The connection options are replaced as a whole, user and password included, while the server
    // version and compare options of this structure stay as they were.
    m_connection = connection.options();
    m_server.facts() = connection.serverOptions().facts();
    m_server.setDbCharSet(connection.serverOptions().dbCharSet());
    m_server.setSqlDialect(connection.serverOptions().sqlDialect());
}

void ObjectCollection::clear()
{
    for (ObjectList* l : {&domains, &functions, &triggers, &procedures, &tables, &exceptions, &generators,
                          &indexes, &views, &roles, &grants, &constraints})
        l->clear();
    m_server.facts().reset();
    terminator = QStringLiteral(";");
    extracted = false;
}

void ObjectCollection::snapshotDdl()
{
    for (ObjectList* l : {&views, &procedures, &triggers})
        for (DbObject* o : l->items()) {
            // Both texts start out equal; the alter steps later move currentDdl along as
            // statements are queued.
            o->initialDdl = o->ddl();
            o->currentDdl = o->initialDdl;
        }
}

ObjectList* ObjectCollection::listFor(const DbObject& object)
{
    switch (object.kindCode) {
    case kind::Domain: return &domains;
    case kind::Function: return &functions;
    case kind::Trigger: return &triggers;
    case kind::Procedure: return &procedures;
    case kind::Table: return &tables;
    case kind::Exception: return &exceptions;
    case kind::Generator: return &generators;
    case kind::Index: return &indexes;
    case kind::View: return &views;
    case kind::Role: return &roles;
    case kind::Grant: return &grants;
    // Several constraint kinds share one list, which is why they are matched by a test and not by
    // a case each.
    default: return kind::isConstraint(object.kindCode) ? &constraints : nullptr;
    }
}

DbObject* ObjectCollection::addObject(std::unique_ptr<DbObject> object)
{
    if (!object)
        return nullptr;
    ObjectList* list = listFor(*object);
    if (!list) {
        errorMessage(QStringLiteral("Unknown DbObject to add (") + object->typeName() + u')');
        return nullptr;
    }
    object->collection = this;
    return list->add(std::move(object));
}

DbObject* ObjectCollection::addGrant(std::unique_ptr<DbObject> grant)
{
    auto* info = dynamic_cast<GrantInfo*>(grant.get());
    if (info) {
        for (DbObject* stored : grants.items()) {
            auto* s = dynamic_cast<GrantInfo*>(stored);
            // Only grants with the same target can merge, and then in two ways. Without columns
            // the privileges are united: SELECT and UPDATE become one grant. With columns the
            // privileges must be equal and the columns are united: UPDATE (A) and UPDATE (B)
            // become UPDATE (A, B). A grant with columns never merges with one without.
            if (!s || !s->sameTarget(*grant))
                continue;
            if (!s->hasColumns() && !info->hasColumns()) {
                s->mergePrivileges(*grant);
                return nullptr;
            }
            if (s->hasColumns() && info->hasColumns() && s->samePrivileges(*grant)) {
                s->mergeColumns(*grant);
                return nullptr;
            }
        }
    }
    grant->collection = this;
    return grants.add(std::move(grant));
}

int ObjectCollection::targetOdsMajor() const
{
    if (side == Side::Target)
        return m_server.facts().odsMajor;
    if (partner && partner->side == Side::Target)
        return partner->m_server.facts().odsMajor;
    // Zero stands for an unknown layout, as when the collections are not linked.
    return 0;
}

DbObject* ObjectCollection::findTableField(const QString& table, const QString& field) const
{
    const DbObject* t = findTable(table);
    return t ? t->findField(field) : nullptr;
}

DbObject* ObjectCollection::findViewField(const QString& view, const QString& field) const
{
    const DbObject* v = findView(view);
    return v ? v->findField(field) : nullptr;
}

DbObject* ObjectCollection::findProcParam(const QString& procedure, const QString& param) const
{
    const DbObject* p = findProcedure(procedure);
    if (!p)
        return nullptr;
    for (DbObject* o : p->parameters())
        if (o->name == param)
            return o;
    return nullptr;
}

void ObjectCollection::logNextLine(const QString& text)
{
    // The first handler found takes the line: the collection's own, then the extractor's, then the
    // executor's. With none set the line is dropped.
    if (onLogNextLine) {
        onLogNextLine(text);
        return;
    }
    Extractor* extractor = structure ? structure->extractor() : nullptr;
    if (extractor && extractor->onLogNextLine) {
        extractor->onLogNextLine(text);
        return;
    }
    if (executor && executor->onLogNextLine)
        executor->onLogNextLine(text);
}

void ObjectCollection::errorMessage(const QString& text)
{
    // Without a structure or an extractor the message goes nowhere.
    if (Extractor* extractor = structure ? structure->extractor() : nullptr)
        extractor->errorMessage(text);
}

}  // namespace cmp

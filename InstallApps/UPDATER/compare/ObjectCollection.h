#pragma once
// All objects of one database structure: a sorted, case-sensitive name list per kind, the options
// that describe the database, the link to the other structure and the executor that receives the
// statements the objects produce.

#include "compare/DbObject.h"
#include "compare/EngineTypes.h"
#include "compare/Options.h"

#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace cmp {

class Connection;
class DatabaseStructure;
class ScriptExecutor;

// Objects of one kind, owned, sorted by key (exact, case-sensitive); the first of a key stays.
class ObjectList {
public:
    // The stored object, or nullptr when the key was taken (the object is then destroyed).
    DbObject* add(std::unique_ptr<DbObject> object);
    DbObject* find(const QString& key) const;
    std::unique_ptr<DbObject> take(const QString& key);
    // Files every object again under its current key (a grant's key changes as it merges).
    void rekey();
    void clear() { m_objects.clear(); }
    int count() const { return int(m_objects.size()); }
    bool isEmpty() const { return m_objects.empty(); }
    // In key order.
    std::vector<DbObject*> items() const;

private:
    std::map<QString, std::unique_ptr<DbObject>> m_objects;
};

enum class Side : std::uint8_t { Unlinked, Master, Target };

class ObjectCollection {
public:
    ObjectCollection();
    ~ObjectCollection();
    ObjectCollection(const ObjectCollection&) = delete;
    ObjectCollection& operator=(const ObjectCollection&) = delete;

    DatabaseStructure* structure = nullptr;  // the container that owns it; not owned
    ObjectCollection* partner = nullptr;     // the other database's structure once linked
    QString terminator = QStringLiteral(";");
    Categories compareObjects;
    Side side = Side::Unlinked;
    QPointer<ScriptExecutor> executor;  // receives the statements; not owned
    LogHandler onLogNextLine;
    bool extracted = false;

    ObjectList domains, functions, triggers, procedures, tables, exceptions, generators, indexes, views, roles,
        grants, constraints;

    ConnectionOptions& connectionOptions() { return m_connection; }
    ServerOptions& serverOptions() { return m_server; }
    const ServerOptions& serverOptions() const { return m_server; }
    ScriptOptions& scriptOptions() { return m_script; }

    // Frees every object; the facts of the database are forgotten; the links and options stay.
    void clear();
    // The facts of the database the connection is attached to (its name, dialect, character set,
    // server and layout) become the structure's: what the structure says the database is.
    void takeFactsOf(const Connection& connection);
    // InitialDDL and CurrentDDL of every view, procedure and trigger become its current DDL.
    void snapshotDdl();
    // Puts the object into the list of its kind; an unknown kind is reported and, like a second
    // object of a taken key, destroyed. Returns the stored object or nullptr.
    DbObject* addObject(std::unique_ptr<DbObject> object);
    // Merges a grant into an equal stored one (nullptr then: the new grant is destroyed), else adds it.
    DbObject* addGrant(std::unique_ptr<DbObject> grant);
    void rekeyGrants() { grants.rekey(); }

    ObjectCollection* masterObjs() { return side == Side::Master ? this : partner; }
    const ObjectCollection* masterObjs() const { return side == Side::Master ? this : partner; }
    ObjectCollection* targetObjs() { return side == Side::Target ? this : partner; }
    const ObjectCollection* targetObjs() const { return side == Side::Target ? this : partner; }
    int targetOdsMajor() const;

    DbObject* findDomain(const QString& n) const { return domains.find(n); }
    DbObject* findTable(const QString& n) const { return tables.find(n); }
    DbObject* findView(const QString& n) const { return views.find(n); }
    DbObject* findProcedure(const QString& n) const { return procedures.find(n); }
    DbObject* findTrigger(const QString& n) const { return triggers.find(n); }
    DbObject* findGenerator(const QString& n) const { return generators.find(n); }
    DbObject* findException(const QString& n) const { return exceptions.find(n); }
    DbObject* findIndex(const QString& n) const { return indexes.find(n); }
    DbObject* findFunction(const QString& n) const { return functions.find(n); }
    DbObject* findTableField(const QString& table, const QString& field) const;
    DbObject* findViewField(const QString& view, const QString& field) const;
    DbObject* findProcParam(const QString& procedure, const QString& param) const;

    void logNextLine(const QString& text);
    void errorMessage(const QString& text);

private:
    ObjectList* listFor(const DbObject& object);

    ConnectionOptions m_connection;
    ServerOptions m_server;
    ScriptOptions m_script;
};

// What a grant must tell the collection for merging; the grant kind implements it.
class GrantInfo {
public:
    virtual ~GrantInfo() = default;
    virtual bool sameTarget(const DbObject& other) const = 0;  // grantee, object and grant option
    virtual bool hasColumns() const = 0;
    virtual bool samePrivileges(const DbObject& other) const = 0;
    virtual void mergePrivileges(const DbObject& other) = 0;  // union of both privilege sets
    virtual void mergeColumns(const DbObject& other) = 0;     // the other's missing columns appended
};

}  // namespace cmp

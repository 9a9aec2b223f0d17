#pragma once
// The base of every database object the engine reads, compares and scripts, and the two
// recursive passes that give the generated script its order: creating an object first creates
// what it depends on; dropping one first drops or empties what depends on it. The kind classes
// (tables, fields, procedures, triggers, views...) override the texts and the kind hooks below.

#include "compare/EngineTypes.h"

#include <QString>

#include <memory>
#include <vector>

namespace cmp {

class ObjectCollection;

// Kind codes: they decide the object kind of statements and how the passes treat an object.
namespace kind {
constexpr int Domain = 100, Table = 101, Field = 102, View = 103, Index = 104, Procedure = 105, Trigger = 106,
              Generator = 107, Exception = 108, Function = 109, Role = 110, Grant = 111, Dependency = 112,
              PrimaryKey = 113, ForeignKey = 114, Unique = 115, Check = 116, Rule = 117, DefaultObject = 118,
              CtrDefault = 119, Package = 120, Constraint = 121, Constraint7 = 122, Other = 150, Database = 250;
bool isConstraint(int code);
}  // namespace kind

class DbObject;

// One "depends on" or "is used by" record of an object.
struct Dependency {
    QString name;        // the referenced object's name
    int kindCode = kind::Other;
    QString fieldName;   // field of the referenced object the dependency goes through
    DbObject* ref = nullptr;       // not owned
    bool active = true;            // cleared once a pass has handled the record
    bool marked = false;           // display only
    DbObject* refField = nullptr;  // a field a drop pass drops instead of ref
    int column = -1;
    int line = -1;               // source position when a parser recorded it

    QString displayName() const;
};

class DbObject {
public:
    explicit DbObject(int kindCode = kind::Other);
    virtual ~DbObject();
    DbObject(const DbObject&) = delete;
    DbObject& operator=(const DbObject&) = delete;

    DbObject* counterpart = nullptr;       // same kind and name in the other structure; not owned
    ObjectCollection* collection = nullptr;  // the structure it belongs to; not owned
    QString description;
    bool exists = true;                    // while it exists in the database the script is built for
    std::vector<std::unique_ptr<Dependency>> dependents;  // objects that depend on this one
    std::vector<std::unique_ptr<Dependency>> dependsOn;   // objects this one depends on
    QString initialDdl;
    QString currentDdl;
    QString source;  // view query, body, computed or index expression, check condition
    QString storedSource;  // read from a database: the source as it keeps it, its own line breaks
    QString name;
    QString schemaName;
    int tag = -1;
    QString systemName;  // the system name of an unnamed constraint, the domain of a field
    int kindCode;

    virtual bool getExists() const { return exists; }
    // Carried to the counterpart, so a master object and its target agree.
    virtual void setExists(bool value);
    virtual QString displayName() const;
    virtual QString ddl() const { return {}; }
    virtual QString createSql() const { return ddl(); }
    virtual QString dropSql() const;
    virtual QString alterSql() const;
    QString initialOrCurrentDdl() const;
    virtual QString key() const { return name; }
    // The name written in statement headings of the drop text.
    virtual QString typeName() const { return QStringLiteral("DbObject"); }

    virtual void createObject();
    virtual void dropObject();
    virtual void createDependencies();
    virtual void dropDependents();
    virtual void markCreated() { setExists(true); }
    virtual void markDropped() { setExists(false); }

    // The statement that stores the description, empty when descriptions are not compared.
    virtual QString descriptionSql() const;
    QString quoteName(const QString& objectName) const;
    QString quotedName() const { return quoteName(name); }
    static QString makeComment(const QString& text) { return QStringLiteral("/* ") + text + QStringLiteral(" */"); }

    Categories compareObjects() const;
    bool hasPendingDependencies() const;
    // The object kind of the statements this object adds.
    ObjectKind objectKind(bool creating = true) const;

    // --- hooks of particular kinds ---------------------------------------------------------------
    // A field or parameter: the table, view or procedure it belongs to, and that owner's kind code.
    virtual QString tableName() const { return {}; }
    virtual int ownerKind() const { return 0; }
    // A table or view: its fields.
    virtual DbObject* findField(const QString& fieldName) const { return nullptr; }
    virtual std::vector<DbObject*> fieldObjects() const { return {}; }
    // A table: create without computed fields (they follow in a later pass).
    virtual bool omitComputed() const { return false; }
    virtual void setOmitComputed(bool) {}
    // A procedure or trigger: the body that does nothing.
    virtual QString emptyBody() const { return {}; }
    // A procedure: the create text with an empty body, the flag that it was created so, and
    // emptying its body in the database (adds the alter statement).
    virtual QString emptyCreateSql() const { return {}; }
    virtual void setCreatedEmpty() {}
    virtual void makeEmpty() {}
    // A procedure: its input then output parameters.
    virtual std::vector<DbObject*> parameters() const { return {}; }
    // A trigger: keep the source it was created with.
    virtual void rememberCreatedSource() {}
    // A domain: its default value text (what a column based on it need not repeat).
    virtual QString defaultValue() const { return {}; }
    // A constraint: 0 primary key, 1 unique, 2 foreign key, 3 check, 5 default; -1 otherwise.
    virtual int constraintType() const { return -1; }

    bool isComputedField() const { return kindCode == kind::Field && !source.isEmpty(); }

protected:
    // Adds a statement to the collection's executor (nothing without one).
    void addStatement(const QString& sql, StatementKind statementKind, Operation operation, ObjectKind objectKind,
                      const QString& objectName, const QString& parentName = {}) const;
    void addDescriptionOf(DbObject* object) const;
    void addComment(const QString& text) const;
};

// Records once that object depends on dependedOn (through fieldName when given).
void addDependency(ObjectCollection* collection, DbObject* object, DbObject* dependedOn,
                   const QString& fieldName = {}, int column = -1, int line = -1);

}  // namespace cmp

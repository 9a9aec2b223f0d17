#pragma once
// Roles and grants: the privileges of one grantee on one object (or membership in a role), and
// the comparison steps that create roles, revoke and grant privileges and drop roles.

#include "compare/DbObject.h"
#include "compare/ObjectCollection.h"

#include <QStringList>

#include <optional>

namespace cmp {

class Comparer;

class Role : public DbObject {
public:
    explicit Role(ObjectCollection* objs = nullptr);
    QString owner;  // no statement uses it
    QString typeName() const override { return QStringLiteral("Role"); }
    QString ddl() const override { return QStringLiteral("CREATE ROLE ") + quotedName(); }
    QString dropSql() const override { return QStringLiteral("DROP ROLE ") + quotedName(); }
    QString key() const override { return QStringLiteral("Role: ") + name; }
};

enum class Privilege : std::uint8_t { All, Insert, Update, Delete, Select, Execute, References, Usage };

class Grant : public DbObject, public GrantInfo {
public:
    // The database's object and grantee types.
    enum : int {
        TableType = 0,
        ViewType = 1,
        TriggerType = 2,
        ProcedureType = 5,
        ExceptionType = 7,
        UserType = 8,
        RoleType = 13,
        GeneratorType = 14
    };

    explicit Grant(ObjectCollection* objs = nullptr);

    quint8 privileges = 0;  // bits by Privilege
    QString grantee;
    int granteeType = UserType;
    QString object;
    int objectType = -1;
    bool grantOption = false;  // WITH GRANT OPTION, or WITH ADMIN OPTION for a role membership
    QStringList columns;
    Category category = Category::Grant;

    void add(Privilege p) { privileges |= quint8(1u << unsigned(p)); }
    bool has(Privilege p) const { return privileges & (1u << unsigned(p)); }
    // The privilege of a letter of RDB$USER_PRIVILEGES; nothing for the kinds this model leaves
    // alone (DDL privileges...), which the extraction reports and skips.
    static std::optional<Privilege> privilegeFromLetter(QChar letter);

    QString privilegeList() const;
    QString columnList() const;

    QString typeName() const override { return QStringLiteral("Grant"); }
    QString ddl() const override { return grantText(true); }
    QString dropSql() const override;
    QString key() const override { return grantText(false); }
    QString displayName() const override { return ddl(); }

    bool sameTarget(const DbObject& other) const override;
    bool hasColumns() const override { return !columns.isEmpty(); }
    bool samePrivileges(const DbObject& other) const override;
    void mergePrivileges(const DbObject& other) override;
    void mergeColumns(const DbObject& other) override;

private:
    QString grantText(bool quoted) const;
    QString granteeText(bool quoted) const;
    QString objectKeyword() const;  // what names the object's kind after ON, if anything
    QString q(const QString& n, bool quoted) const { return quoted ? quoteName(n) : n; }
};

void createRoles(Comparer& comparer);
void alterRoles(Comparer& comparer);
void revokeGrants(Comparer& comparer);
void createGrants(Comparer& comparer);
void dropRoles(Comparer& comparer);

}  // namespace cmp

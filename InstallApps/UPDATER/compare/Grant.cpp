#include "compare/Grant.h"

#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"

namespace cmp {

namespace {

constexpr quint8 kStandard = 0x5E;  // INSERT, UPDATE, DELETE, SELECT and REFERENCES

// The grant steps run when any grant category is compared; a grant of a finer category only when
// that one is.
bool grantStepsRun(const Comparer& c)
{
    return c.masterObjs() && c.targetObjs() &&
           (c.compareObjects.has(Category::Grant) || c.compareObjects.has(Category::RoleGrant) ||
            c.compareObjects.has(Category::UserGrant));
}

bool categoryTaken(const Comparer& c, const Grant& g)
{
    const bool fine = g.category == Category::RoleGrant || g.category == Category::UserGrant ||
                      g.category == Category::ObjGrant;
    return !fine || c.compareObjects.has(g.category);
}

}  // namespace

Role::Role(ObjectCollection* objs) : DbObject(kind::Role)
{
    collection = objs;
}

Grant::Grant(ObjectCollection* objs) : DbObject(kind::Grant)
{
    collection = objs;
}

std::optional<Privilege> Grant::privilegeFromLetter(QChar letter)
{
    switch (letter.toLatin1()) {
    case 'D': return Privilege::Delete;
    case 'I': return Privilege::Insert;
    case 'R': return Privilege::References;
    case 'S': return Privilege::Select;
    case 'U': return Privilege::Update;
    case 'X': return Privilege::Execute;
    case 'G': return Privilege::Usage;
    default: return std::nullopt;
    }
}

QString Grant::privilegeList() const
{
    QString s;
    if (has(Privilege::All)) {
        s += QStringLiteral("ALL, ");
    } else if (objectType == TableType || objectType == ViewType || objectType == -1) {
        if ((privileges & ~(1u << unsigned(Privilege::Execute))) == kStandard) {
            s += QStringLiteral("ALL, ");
        } else {
            if (has(Privilege::Delete)) s += QStringLiteral("DELETE, ");
            if (has(Privilege::Insert)) s += QStringLiteral("INSERT, ");
            if (has(Privilege::Select)) s += QStringLiteral("SELECT, ");
            if (has(Privilege::Update)) s += QStringLiteral("UPDATE, ");
            if (has(Privilege::References)) s += QStringLiteral("REFERENCES, ");
        }
    }
    if (has(Privilege::Execute))
        s += QStringLiteral("EXECUTE, ");
    if (has(Privilege::Usage))
        s += QStringLiteral("USAGE, ");
    s.chop(2);
    return s;
}

QString Grant::columnList() const
{
    if (columns.isEmpty())
        return {};
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quoteName(c);
    return QStringLiteral(" (") + quoted.join(QStringLiteral(", ")) + u')';
}

QString Grant::granteeText(bool quoted) const
{
    QString prefix;
    if (granteeType == ViewType)
        prefix = QStringLiteral("VIEW ");
    else if (granteeType == TriggerType)
        prefix = QStringLiteral("TRIGGER ");
    else if (granteeType == ProcedureType)
        prefix = QStringLiteral("PROCEDURE ");
    return prefix + q(grantee, quoted);
}

QString Grant::grantText(bool quoted) const
{
    if (objectType == RoleType)
        return QStringLiteral("GRANT ") + q(object, quoted) + QStringLiteral(" TO ") + q(grantee, quoted) +
               (grantOption ? QStringLiteral(" WITH ADMIN OPTION") : QString());
    QString s = QStringLiteral("GRANT ") + privilegeList();
    if (!columns.isEmpty()) {
        QStringList names;
        for (const QString& c : columns)
            names << q(c, quoted);
        s += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')';
    }
    if (!object.isEmpty())
        s += QStringLiteral(" ON ") + objectKeyword() + q(object, quoted);
    s += QStringLiteral(" TO ") + granteeText(quoted);
    if (grantOption)
        s += QStringLiteral(" WITH GRANT OPTION");
    return s;
}

QString Grant::objectKeyword() const
{
    switch (objectType) {
    case ProcedureType: return QStringLiteral("PROCEDURE ");
    case GeneratorType: return QStringLiteral("SEQUENCE ");
    case ExceptionType: return QStringLiteral("EXCEPTION ");
    default: return {};
    }
}

QString Grant::dropSql() const
{
    if (objectType == RoleType)
        return QStringLiteral("REVOKE ") + quoteName(object) + QStringLiteral(" FROM ") + quoteName(grantee);
    if (objectType == GeneratorType || objectType == ExceptionType)
        return QStringLiteral("REVOKE ") + (grantOption ? QStringLiteral("GRANT OPTION FOR ") : QString()) +
               QStringLiteral("USAGE ON ") + objectKeyword() + quoteName(object) + QStringLiteral(" FROM ") +
               granteeText(true);
    QString s;
    if (objectType == TableType && (privileges & ~(1u << unsigned(Privilege::Execute))) == kStandard) {
        s += QStringLiteral("ALL, ");
    } else {
        if (has(Privilege::Delete) || has(Privilege::All)) s += QStringLiteral("DELETE, ");
        if (has(Privilege::Insert) || has(Privilege::All)) s += QStringLiteral("INSERT, ");
        if (has(Privilege::Select) || has(Privilege::All)) s += QStringLiteral("SELECT, ");
        if (has(Privilege::Update) || has(Privilege::All)) s += QStringLiteral("UPDATE, ");
        if (has(Privilege::References) || has(Privilege::All)) s += QStringLiteral("REFERENCES, ");
    }
    const bool execute = has(Privilege::Execute);
    if (execute)
        s += QStringLiteral("EXECUTE ON PROCEDURE  ");
    s.chop(2);
    s += (execute ? QStringLiteral(" ") : QStringLiteral(" ON ")) + quoteName(object) + QStringLiteral(" FROM ") +
         granteeText(true);
    if (grantOption)
        s = QStringLiteral("GRANT OPTION FOR ") + s;
    return QStringLiteral("REVOKE ") + s;
}

bool Grant::sameTarget(const DbObject& other) const
{
    const auto* g = dynamic_cast<const Grant*>(&other);
    return g && g->grantee == grantee && g->granteeType == granteeType && g->object == object &&
           g->objectType == objectType && g->grantOption == grantOption;
}

bool Grant::samePrivileges(const DbObject& other) const
{
    const auto* g = dynamic_cast<const Grant*>(&other);
    return g && g->privileges == privileges;
}

void Grant::mergePrivileges(const DbObject& other)
{
    if (const auto* g = dynamic_cast<const Grant*>(&other))
        privileges |= g->privileges;
}

void Grant::mergeColumns(const DbObject& other)
{
    if (const auto* g = dynamic_cast<const Grant*>(&other))
        for (const QString& c : g->columns)
            if (!columns.contains(c))
                columns << c;
}

// --- steps -------------------------------------------------------------------------------------------

void createRoles(Comparer& c)
{
    if (!c.compares(Category::Role))
        return;
    ScriptExecutor* exec = c.executor();
    ScriptSection section(exec, QStringLiteral("/* Creating roles */"));
    for (DbObject* role : c.masterObjs()->roles.items()) {
        if (role->counterpart && role->counterpart->getExists())
            continue;
        section.touch();
        exec->addStatement(role->createSql(), StatementKind::Statement, {}, {}, Operation::Create, ObjectKind::Role,
                           role->name);
        if (c.compareObjects.has(Category::Description) && !role->description.isEmpty())
            exec->addDescription(*role);
    }
}

void alterRoles(Comparer& c)
{
    if (!c.compares(Category::Role) || !c.compareObjects.has(Category::Description))
        return;
    for (DbObject* role : c.masterObjs()->roles.items())
        if (role->counterpart && role->counterpart->description != role->description)
            c.executor()->addDescription(*role);
}

void revokeGrants(Comparer& c)
{
    if (!grantStepsRun(c))
        return;
    ScriptExecutor* exec = c.executor();
    for (DbObject* o : c.targetObjs()->grants.items()) {
        auto* g = static_cast<Grant*>(o);
        if (!categoryTaken(c, *g) || !g->getExists())
            continue;
        if (g->counterpart && g->counterpart->ddl() == g->ddl())
            continue;
        const QString text = g->ddl();
        exec->addComment(QStringLiteral("/* DROP: -- ") + text + QStringLiteral(" */"));
        exec->addStatement(g->dropSql(), StatementKind::Statement, {}, {}, Operation::Drop, ObjectKind::Grant, text);
    }
}

void createGrants(Comparer& c)
{
    if (!grantStepsRun(c))
        return;
    ScriptExecutor* exec = c.executor();
    ScriptSection section(exec, QStringLiteral("/* Create(Add) Crant */"));
    for (DbObject* o : c.masterObjs()->grants.items()) {
        auto* g = static_cast<Grant*>(o);
        if (!categoryTaken(c, *g) || (g->counterpart && g->getExists()))
            continue;
        section.touch();
        exec->addStatement(g->createSql(), StatementKind::Statement, {}, {}, Operation::Create, ObjectKind::Grant,
                           g->ddl());
    }
}

void dropRoles(Comparer& c)
{
    if (!c.compares(Category::Role))
        return;
    dropTargetOnly(c, &ObjectCollection::roles, QStringLiteral("/* Dropping roles */"));
}

}  // namespace cmp

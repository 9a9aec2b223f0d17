#pragma once
// Small stand-ins for the object kinds, enough to drive the creation and drop passes: tables with
// fields, views, procedures and triggers with bodies, domains and grants.

#include "compare/DbObject.h"
#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace enginetest {

class Field : public cmp::DbObject {
public:
    Field(QString table, QString fieldName, int owner = cmp::kind::Table) : DbObject(cmp::kind::Field), m_table(table), m_owner(owner)
    {
        name = fieldName;
    }
    QString tableName() const override { return m_table; }
    int ownerKind() const override { return m_owner; }
    QString typeName() const override { return QStringLiteral("Field"); }
    QString definition() const
    {
        return source.isEmpty() ? quotedName() + QStringLiteral(" INTEGER")
                                : quotedName() + QStringLiteral(" COMPUTED BY (") + source + u')';
    }
    QString ddl() const override
    {
        return QStringLiteral("ALTER TABLE ") + quoteName(m_table) + QStringLiteral(" ADD ") + definition();
    }

private:
    QString m_table;
    int m_owner;
};

class WithFields : public cmp::DbObject {
public:
    using DbObject::DbObject;
    Field* addField(const QString& fieldName, const QString& computedBy = {})
    {
        m_fields.push_back(std::make_unique<Field>(name, fieldName, kindCode));
        m_fields.back()->collection = collection;
        m_fields.back()->source = computedBy;
        return m_fields.back().get();
    }
    DbObject* findField(const QString& fieldName) const override
    {
        for (const auto& f : m_fields)
            if (f->name == fieldName)
                return f.get();
        return nullptr;
    }
    std::vector<DbObject*> fieldObjects() const override
    {
        std::vector<DbObject*> out;
        for (const auto& f : m_fields)
            out.push_back(f.get());
        return out;
    }

protected:
    std::vector<std::unique_ptr<Field>> m_fields;
};

class Table : public WithFields {
public:
    explicit Table(const QString& tableName) : WithFields(cmp::kind::Table) { name = tableName; }
    QString typeName() const override { return QStringLiteral("Table"); }
    bool omitComputed() const override { return m_omit; }
    void setOmitComputed(bool on) override { m_omit = on; }
    QString ddl() const override
    {
        QStringList columns;
        for (const auto& f : m_fields)
            if (!(m_omit && f->isComputedField()))
                columns << f->definition();
        return QStringLiteral("CREATE TABLE ") + quotedName() + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
    }
    QString dropSql() const override { return QStringLiteral("DROP TABLE ") + quotedName(); }
    void createObject() override
    {
        // Creating the table creates its fields with it.
        DbObject::createObject();
        for (const auto& f : m_fields)
            if (!(m_omit && f->isComputedField()))
                f->setExists(true);
    }

private:
    bool m_omit = false;
};

class View : public WithFields {
public:
    View(const QString& viewName, const QString& query) : WithFields(cmp::kind::View)
    {
        name = viewName;
        source = query;
    }
    QString typeName() const override { return QStringLiteral("View"); }
    QString ddl() const override { return QStringLiteral("CREATE VIEW ") + quotedName() + QStringLiteral(" AS ") + source; }
    QString dropSql() const override { return QStringLiteral("DROP VIEW ") + quotedName(); }
};

class Procedure : public cmp::DbObject {
public:
    Procedure(const QString& procName, const QString& body) : DbObject(cmp::kind::Procedure)
    {
        name = procName;
        source = body;
    }
    bool createdEmpty = false;
    std::vector<std::unique_ptr<Field>> params;
    QString typeName() const override { return QStringLiteral("Procedure"); }
    QString emptyBody() const override { return QStringLiteral("BEGIN EXIT; END"); }
    QString ddl() const override { return QStringLiteral("CREATE PROCEDURE ") + quotedName() + QStringLiteral(" AS ") + source; }
    QString alterSql() const override { return QStringLiteral("ALTER PROCEDURE ") + quotedName() + QStringLiteral(" AS ") + source; }
    QString emptyCreateSql() const override
    {
        return QStringLiteral("CREATE PROCEDURE ") + quotedName() + QStringLiteral(" AS ") + emptyBody();
    }
    QString dropSql() const override { return QStringLiteral("DROP PROCEDURE ") + quotedName(); }
    void setCreatedEmpty() override { createdEmpty = true; }
    void makeEmpty() override
    {
        source = emptyBody();
        addStatement(alterSql(), cmp::StatementKind::Procedure, cmp::Operation::Empty, cmp::ObjectKind::Procedure, name);
    }
    std::vector<DbObject*> parameters() const override
    {
        std::vector<DbObject*> out;
        for (const auto& p : params)
            out.push_back(p.get());
        return out;
    }
};

class Trigger : public cmp::DbObject {
public:
    Trigger(const QString& triggerName, const QString& body) : DbObject(cmp::kind::Trigger)
    {
        name = triggerName;
        source = body;
    }
    QString createdSource;
    QString typeName() const override { return QStringLiteral("Trigger"); }
    QString emptyBody() const override { return QStringLiteral("AS BEGIN END"); }
    QString ddl() const override { return QStringLiteral("CREATE TRIGGER ") + quotedName() + u' ' + source; }
    QString alterSql() const override { return QStringLiteral("ALTER TRIGGER ") + quotedName() + u' ' + source; }
    void rememberCreatedSource() override { createdSource = source; }
};

class Domain : public cmp::DbObject {
public:
    explicit Domain(const QString& domainName) : DbObject(cmp::kind::Domain) { name = domainName; }
    QString typeName() const override { return QStringLiteral("Domain"); }
    QString ddl() const override { return QStringLiteral("CREATE DOMAIN ") + quotedName() + QStringLiteral(" AS INTEGER"); }
};

// Adds a stand-in to a collection and hands back its typed pointer.
template <typename T, typename... Args>
T* add(cmp::ObjectCollection& objs, Args&&... args)
{
    auto o = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = o.get();
    raw->collection = &objs;
    return objs.addObject(std::move(o)) ? raw : nullptr;
}

// The first lines of the statements, one per statement, as "<operation word>|<first line>".
inline QStringList firstLines(const cmp::ScriptExecutor& exec)
{
    QStringList out;
    for (int i = 0; i < exec.statementCount(); ++i)
        out << exec.statement(i)->lines.value(0);
    return out;
}

}  // namespace enginetest

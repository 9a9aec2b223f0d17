#include "compare/Constraint.h"

#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"

namespace cmp {

namespace {

QString ruleText(Constraint::Rule rule)
{
    switch (rule) {
    case Constraint::Restrict: return QStringLiteral("RESTRICT");
    case Constraint::Cascade: return QStringLiteral("CASCADE");
    case Constraint::SetDefault: return QStringLiteral("SET DEFAULT");
    case Constraint::SetNull: return QStringLiteral("SET NULL");
    default: return {};
    }
}

Category categoryOf(Constraint::Type type)
{
    switch (type) {
    case Constraint::PrimaryKey: return Category::PrimaryKey;
    case Constraint::Unique: return Category::Unique;
    case Constraint::ForeignKey: return Category::ForeignKey;
    default: return Category::Check;
    }
}

bool comparesConstraints(const Comparer& c)
{
    return c.compares(Category::PrimaryKey) || c.compares(Category::ForeignKey) || c.compares(Category::Unique) ||
           c.compares(Category::Check);
}

}  // namespace

Constraint::Constraint(ObjectCollection* objs) : DbObject(kind::Constraint)
{
    collection = objs;
}

void Constraint::setType(Type type)
{
    m_type = type;
    switch (type) {
    case PrimaryKey: kindCode = kind::PrimaryKey; break;
    case Unique: kindCode = kind::Unique; break;
    case ForeignKey: kindCode = kind::ForeignKey; break;
    case Check: kindCode = kind::Check; break;
    }
}

QString Constraint::definitionText(bool quoted) const
{
    auto list = [&](const QStringList& names) {
        QStringList out;
        for (const QString& n : names)
            out << q(n, quoted);
        return out.join(QStringLiteral(", "));
    };
    QString usingIndex;
    if (!indexName.isEmpty())
        usingIndex = kCrLf + (descending ? QStringLiteral("USING DESC INDEX ") : QStringLiteral("USING INDEX ")) +
                     q(indexName, quoted);
    QString s = name.isEmpty() ? QString() : QStringLiteral("CONSTRAINT ") + q(name, quoted) + u' ';
    switch (m_type) {
    case PrimaryKey: return s + QStringLiteral("PRIMARY KEY (") + list(columns) + u')' + usingIndex;
    case Unique: return s + QStringLiteral("UNIQUE (") + list(columns) + u')' + usingIndex;
    case ForeignKey: {
        s += QStringLiteral("FOREIGN KEY (") + list(columns) + QStringLiteral(") REFERENCES ") + q(referencedTable, quoted);
        if (!referencedColumns.isEmpty())
            s += QStringLiteral(" (") + list(referencedColumns) + u')';
        const int ods = collection ? collection->targetOdsMajor() : 0;
        if (!collection || ods == 0 || ods > 8) {
            if (updateRule != NoRule)
                s += QStringLiteral(" ON UPDATE ") + ruleText(updateRule);
            if (deleteRule != NoRule)
                s += QStringLiteral(" ON DELETE ") + ruleText(deleteRule);
        }
        return s + usingIndex;
    }
    case Check: return s + QStringLiteral("CHECK") + source;
    }
    return s;
}

QString Constraint::ddlText(bool quoted) const
{
    return QStringLiteral("ALTER TABLE ") + q(table, quoted) + QStringLiteral(" ADD ") + definitionText(quoted);
}

QString Constraint::key() const
{
    return name.isEmpty() ? ddlText(false) : name;
}

QString Constraint::dropSql() const
{
    const QString dropped = name.isEmpty() ? systemName : name;
    if (!dropped.isEmpty())
        return QStringLiteral("ALTER TABLE ") + quoteName(table) + QStringLiteral(" DROP CONSTRAINT ") + quoteName(dropped);
    // Never by deleting from the system tables: that would leave the key's index behind.
    return QStringLiteral("/* drop constraint: ") + ddl() + QStringLiteral(" */");
}

void Constraint::dropDependents()
{
    if (m_type != PrimaryKey && m_type != Unique)
        return;
    if (collection && collection->executor)
        collection->executor->addReconnectStatement();
    for (std::size_t i = 0; i < dependents.size(); ++i) {
        DbObject* ref = dependents[i]->ref;
        if (ref && ref->constraintType() == ForeignKey)
            ref->dropObject();
    }
}

void Constraint::createDependencies()
{
    for (std::size_t i = 0; i < dependsOn.size(); ++i) {
        DbObject* ref = dependsOn[i]->ref;
        if (ref && (ref->kindCode == kind::Table || (ref->kindCode == kind::Field && ref->ownerKind() == kind::Table)))
            ref->createObject();
    }
}

void dropConstraints(Comparer& c)
{
    if (!comparesConstraints(c))
        return;
    const std::vector<DbObject*> all = c.targetObjs()->constraints.items();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto* ctr = static_cast<Constraint*>(*it);
        if (!c.compareObjects.has(categoryOf(ctr->type())))
            continue;
        if (ctr->counterpart && ctr->counterpart->ddl() == ctr->ddl())
            continue;
        if (ctr->getExists())
            ctr->dropObject();
    }
}

void createConstraints(Comparer& c)
{
    if (!comparesConstraints(c))
        return;
    ScriptExecutor* exec = c.executor();
    struct Section {
        Constraint::Type type;
        const char* heading;
    };
    const Section sections[] = {{Constraint::PrimaryKey, "/* Create Primary Key... */"},
                                {Constraint::Unique, "/* Create Unique... */"},
                                {Constraint::ForeignKey, "/* Create Foreign Key... */"},
                                {Constraint::Check, "/* Create Check... */"}};
    for (const Section& section : sections) {
        if (!c.compareObjects.has(categoryOf(section.type)))
            continue;
        bool first = true;
        for (DbObject* o : c.masterObjs()->constraints.items()) {
            auto* ctr = static_cast<Constraint*>(o);
            if (ctr->type() != section.type || ctr->getExists())
                continue;
            if (first) {
                exec->addComment(QString::fromLatin1(section.heading));
                // Foreign keys need the keys they refer to committed: the script reconnects once.
                if (section.type == Constraint::ForeignKey)
                    exec->addReconnectStatement();
                first = false;
            }
            ctr->createObject();
        }
    }
}

}  // namespace cmp

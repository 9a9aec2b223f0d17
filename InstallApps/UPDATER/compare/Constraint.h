#pragma once
// Table constraints (primary keys, unique constraints, foreign keys, checks) and the comparison
// steps that drop the target's changed or missing ones and create the master's, kind by kind.

#include "compare/DbObject.h"

#include <QStringList>

namespace cmp {

class Comparer;

class Constraint : public DbObject {
public:
    enum Type : std::uint8_t { PrimaryKey = 0, Unique = 1, ForeignKey = 2, Check = 3 };
    enum Rule : std::uint8_t { NoRule = 0, Restrict = 1, Cascade = 2, SetDefault = 3, SetNull = 4 };

    explicit Constraint(ObjectCollection* objs = nullptr);

    QString table;
    QString referencedTable;
    QStringList columns;
    QStringList referencedColumns;
    Rule updateRule = NoRule;
    Rule deleteRule = NoRule;
    bool descending = false;  // the supporting index is descending
    QString indexName;        // empty: no USING INDEX clause
    // source (DbObject) holds a check's condition, beginning with its opening parenthesis.

    void setType(Type type);
    Type type() const { return m_type; }

    // The constraint clause, as in ALTER TABLE ... ADD or inside a column definition.
    QString definitionSql() const { return definitionText(true); }

    int constraintType() const override { return m_type; }
    QString tableName() const override { return table; }
    QString typeName() const override { return QStringLiteral("Constraint"); }
    QString ddl() const override { return ddlText(true); }
    QString dropSql() const override;
    // A named constraint pairs by name, an unnamed one by its (unquoted) definition.
    QString key() const override;
    void dropDependents() override;
    void createDependencies() override;

private:
    QString definitionText(bool quoted) const;
    QString ddlText(bool quoted) const;
    QString q(const QString& name, bool quoted) const { return quoted ? quoteName(name) : name; }

    Type m_type = ForeignKey;
};

void dropConstraints(Comparer& comparer);
// Creates the master's missing constraints of the given types (all four by default).
void createConstraints(Comparer& comparer);

}  // namespace cmp

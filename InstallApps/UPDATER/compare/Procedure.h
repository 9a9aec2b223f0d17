#pragma once
// Stored procedures and the comparison steps that drop, create and alter them. Cycles between
// procedures (and the triggers and views that use them) are broken with an empty body that keeps
// the parameter clause: the real body follows once everything it uses exists.

#include "compare/DbObject.h"
#include "compare/Table.h"

#include <memory>
#include <vector>

namespace cmp {

class Comparer;

class Procedure : public DbObject {
public:
    explicit Procedure(ObjectCollection* objs = nullptr);

    // Set on a master procedure whose body in the target is (or will be) empty and must be restored.
    bool emptied = false;

    Field* addInput(std::unique_ptr<Field> param) { return addParam(m_inputs, std::move(param)); }
    Field* addOutput(std::unique_ptr<Field> param) { return addParam(m_outputs, std::move(param)); }
    const std::vector<std::unique_ptr<Field>>& inputs() const { return m_inputs; }
    const std::vector<std::unique_ptr<Field>>& outputs() const { return m_outputs; }
    void clearParams();

    QString paramsText() const;
    QString procedureText(const QString& body) const;
    QString emptyAlterText() const;
    // Replaces the body by the empty one; with addAlter the script says so at once.
    void makeEmpty(bool addAlter);
    // Emptied and its counterpart's together.
    void setEmptied(bool value);

    QString typeName() const override { return QStringLiteral("Procedure"); }
    QString displayName() const override { return key(); }
    QString ddl() const override { return QStringLiteral("CREATE ") + procedureText(source); }
    QString alterSql() const override { return QStringLiteral("ALTER ") + procedureText(source); }
    QString dropSql() const override { return QStringLiteral("DROP PROCEDURE ") + quotedName(); }
    // A selectable procedure stays selectable while empty: a caller that selects from it still compiles.
    QString emptyBody() const override
    {
        return selectable() ? QStringLiteral(" BEGIN SUSPEND; END") : QStringLiteral(" BEGIN EXIT; END");
    }
    // The body returns rows (SUSPEND, outside comments and texts).
    bool selectable() const;
    QString emptyCreateSql() const override;
    void setCreatedEmpty() override { setEmptied(true); }
    void makeEmpty() override { makeEmpty(true); }
    std::vector<DbObject*> parameters() const override;
    void dropDependents() override;
    void createDependencies() override;

private:
    Field* addParam(std::vector<std::unique_ptr<Field>>& list, std::unique_ptr<Field> param);

    std::vector<std::unique_ptr<Field>> m_inputs, m_outputs;
    mutable QString m_scannedSource;  // the body selectable() last read, and its answer
    mutable bool m_selectable = false;
};

void dropProcedures(Comparer& comparer);
void createProcedures(Comparer& comparer);
// False, after reporting, when the model is inconsistent (a dependent procedure is missing from
// the target's list): the comparison must then fail.
bool alterProcedures(Comparer& comparer);

}  // namespace cmp

#pragma once
// Views and the steps that drop, create and re-create them. A view cannot be altered: a changed
// view, or one whose base objects change, is dropped (what uses it emptied first) and created
// again with its triggers empty until the trigger step restores them.

#include "compare/DbObject.h"
#include "compare/Table.h"

#include <memory>
#include <vector>

namespace cmp {

class Comparer;

class View : public DbObject {
public:
    explicit View(ObjectCollection* objs = nullptr);

    // A trailing WITH CHECK (any letter case) is written WITH CHECK OPTION, in capitals.
    static QString normalizedSource(const QString& text);
    void setSource(const QString& text) { source = normalizedSource(text); }

    Field* addColumn(std::unique_ptr<Field> column);
    const std::vector<std::unique_ptr<Field>>& columns() const { return m_columns; }
    QString columnList() const;

    bool altered() const { return m_altered; }
    // Altered and its counterpart's together.
    void setAltered(bool value);

    QString typeName() const override { return QStringLiteral("View"); }
    QString ddl() const override;
    QString dropSql() const override { return QStringLiteral("DROP VIEW ") + quotedName(); }
    DbObject* findField(const QString& fieldName) const override;
    std::vector<DbObject*> fieldObjects() const override;
    void createObject() override;
    void createDependencies() override;
    void markCreated() override;
    void dropDependents() override;
    void markDropped() override;

private:
    std::vector<std::unique_ptr<Field>> m_columns;
    bool m_altered = false;
};

// A view a procedure or view needs: created when missing, dropped and created again when the
// master's text differs from the target's.
void createUsedView(const DbObject& user, DbObject& view, const QString& forWhat);

void dropViews(Comparer& comparer);
// False, after reporting, when building the statements failed: the comparison must then fail.
bool createViews(Comparer& comparer);
void alterViews(Comparer& comparer);

}  // namespace cmp

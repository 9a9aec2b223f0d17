#pragma once
// Triggers on tables and views and the steps that empty, drop, create and alter them. Like a
// procedure, a trigger keeps an empty body while what it uses changes; the real body follows.

#include "compare/DbObject.h"

namespace cmp {

class Comparer;

class Trigger : public DbObject {
public:
    explicit Trigger(ObjectCollection* objs = nullptr);

    QString extractedSource;  // the body as read, the base of the initial DDL
    QString createdSource;    // the body the script created it with
    QString relationName;
    DbObject* relation = nullptr;  // the table or view of that name in its structure; not owned
    bool active = true;
    int position = 0;
    int triggerType = 0;
    // Set on a master trigger whose body in the target is (or will be) empty and must be restored.
    bool emptied = false;

    // The table of that name, else the view.
    void setRelation(const QString& relation);
    // "BEFORE INSERT OR UPDATE" and the like, from the type code.
    static QString typeText(int type);
    QString header() const;
    // The create text with the empty body: two triggers whose empty definitions differ differ in
    // relation, activity, type or position.
    QString emptyDefinition() const;
    QString initialText();
    // Emptied and its counterpart's together.
    void setEmptied(bool value);
    bool onView() const { return relation && relation->kindCode == kind::View; }

    QString typeName() const override { return QStringLiteral("Trigger"); }
    QString tableName() const override { return relationName; }
    QString ddl() const override { return header() + source; }
    QString alterSql() const override;
    QString dropSql() const override { return QStringLiteral("DROP TRIGGER ") + quotedName(); }
    QString emptyBody() const override;
    void makeEmpty() override;
    void rememberCreatedSource() override { createdSource = source; }
    void dropDependents() override;
};

// Target-only triggers on views lose their bodies before procedures they call are dropped.
void emptyTriggersBeforeDrop(Comparer& comparer);
void dropTriggers(Comparer& comparer);
void createTriggers(Comparer& comparer);
void alterTriggers(Comparer& comparer);

}  // namespace cmp

#pragma once
// User indexes (those backing no constraint) and the comparison steps that drop, create and alter
// them.

#include "compare/DbObject.h"

#include <QStringList>

namespace cmp {

class Comparer;

class Index : public DbObject {
public:
    explicit Index(ObjectCollection* objs = nullptr);

    bool unique = false;
    bool descending = false;
    QString table;
    QStringList segments;  // the indexed columns in order
    bool active = true;
    int segmentCount = 0;
    // source (DbObject) holds the expression of an expression index.

    QString segmentList() const;

    QString tableName() const override { return table; }
    QString typeName() const override { return QStringLiteral("Index"); }
    QString ddl() const override;
    // The script reconnects before an index is dropped.
    void dropDependents() override;
};

// The comparison steps, run only when indexes are compared.
void dropIndexes(Comparer& comparer);
void createIndexes(Comparer& comparer);
void alterIndexes(Comparer& comparer);

}  // namespace cmp

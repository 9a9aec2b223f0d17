#pragma once
// Named exceptions and their steps; a changed message is altered in place.

#include "compare/DbObject.h"

namespace cmp {

class Comparer;

class DbException : public DbObject {
public:
    explicit DbException(ObjectCollection* objs = nullptr);

    QString message;  // as stored, not trimmed

    QString typeName() const override { return QStringLiteral("Exception"); }
    QString ddl() const override;
    QString alterSql() const override;
};

void createExceptions(Comparer& comparer);
void alterExceptions(Comparer& comparer);
// Target-only exceptions go after the procedures and triggers that raise them are emptied.
void dropExceptions(Comparer& comparer);

}  // namespace cmp

#pragma once
// Generators (sequences), compared by name and increment: their values belong to the data, not the
// structure.

#include "compare/DbObject.h"

namespace cmp {

class Comparer;

class Generator : public DbObject {
public:
    explicit Generator(ObjectCollection* objs = nullptr);
    QString typeName() const override { return QStringLiteral("Generator"); }
    QString ddl() const override;
    QString dropSql() const override;

    int increment = 1;  // what each NEXT VALUE adds
};

// The comparison steps, run only when generators are compared.
void createGenerators(Comparer& comparer);
void alterGenerators(Comparer& comparer);
void dropGenerators(Comparer& comparer);

}  // namespace cmp

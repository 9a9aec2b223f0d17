#pragma once
// Domains and the steps that create, alter and drop them. Alterations are ALTER DOMAIN statements
// the server checks against the stored rows; what Firebird cannot convert is refused, never written
// into the system tables.

#include "compare/DbObject.h"
#include "compare/Table.h"

#include <memory>

namespace cmp {

class Comparer;

class Domain : public DbObject {
public:
    explicit Domain(ObjectCollection* objs = nullptr);

    // The type, default, nullability, check, character set and collation (the field has no name).
    Field& definition() { return *m_definition; }
    const Field& definition() const { return *m_definition; }

    QString typeName() const override { return QStringLiteral("Domain"); }
    QString displayName() const override { return name; }
    QString ddl() const override;
    QString defaultValue() const override { return m_definition->defaultText(); }
    void dropDependents() override;
    void createDependencies() override;

private:
    std::unique_ptr<Field> m_definition;
};

void createDomains(Comparer& comparer);
// False, after reporting, when a domain change was refused: the comparison must then fail.
bool alterDomains(Comparer& comparer);
// Target-only domains go, and the views that used them come back as the master has them.
void dropDomains(Comparer& comparer);

}  // namespace cmp

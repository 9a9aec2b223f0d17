#pragma once
// External functions (DECLARE EXTERNAL FUNCTION) and their steps. A declaration cannot be altered:
// a changed one is dropped and declared again once everything that uses it is emptied or dropped.

#include "compare/DbObject.h"
#include "compare/Table.h"

#include <memory>
#include <vector>

namespace cmp {

class Comparer;

class ExternalFunction : public DbObject {
public:
    explicit ExternalFunction(ObjectCollection* objs = nullptr);

    QString entryPoint;
    QString moduleName;
    bool freeIt = false;

    Field* addArgument(std::unique_ptr<Field> argument);
    const std::vector<std::unique_ptr<Field>>& arguments() const { return m_arguments; }
    Field& result() { return *m_result; }
    const Field& result() const { return *m_result; }

    QString typeName() const override { return QStringLiteral("Function"); }
    QString ddl() const override;
    void dropDependents() override;
    void markDropped() override;

private:
    std::vector<std::unique_ptr<Field>> m_arguments;
    std::unique_ptr<Field> m_result;
};

void createFunctions(Comparer& comparer);
void alterFunctions(Comparer& comparer);
void dropFunctions(Comparer& comparer);

}  // namespace cmp

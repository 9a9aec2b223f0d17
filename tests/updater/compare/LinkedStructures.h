#pragma once
// A master and a target structure linked by a comparer, both writing to one executor.

#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"

#include <gtest/gtest.h>

namespace enginetest {

class LinkedStructures : public ::testing::Test {
protected:
    void SetUp() override
    {
        comparer.setMasterStructure(&masterStructure);
        comparer.setTargetStructure(&targetStructure);
        comparer.setExecutor(&exec);
        master().executor = &exec;
        target().executor = &exec;
    }
    cmp::ObjectCollection& master() { return masterStructure.objs(); }
    cmp::ObjectCollection& target() { return targetStructure.objs(); }
    // Makes two objects each other's counterpart, as the comparer does for same-named objects.
    static void pair(cmp::DbObject* m, cmp::DbObject* t)
    {
        m->counterpart = t;
        t->counterpart = m;
    }
    // The statement texts, one per statement.
    QStringList texts() const
    {
        QStringList out;
        for (int i = 0; i < exec.statementCount(); ++i)
            out << exec.statement(i)->text();
        return out;
    }

    cmp::DatabaseStructure masterStructure, targetStructure;
    cmp::Comparer comparer;
    cmp::ScriptExecutor exec;
};

}  // namespace enginetest

#pragma once
// A master and a target structure linked by a comparer, both writing to one executor.

#include "EngineDatabase.h"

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
    // Comments as written, other statements by their captions ("P: alter").
    QStringList captions() const
    {
        QStringList out;
        for (int i = 0; i < exec.statementCount(); ++i) {
            const cmp::Statement* st = exec.statement(i);
            out << (st->kind == cmp::StatementKind::Comment ? st->text() : st->caption());
        }
        return out;
    }
    // Runs the generated script on the database; true when every statement ran.
    bool run(EngineDatabase& db)
    {
        auto connection = db.connect();
        exec.setConnection(connection.get());
        QStringList errors;
        exec.onErrorMessage = [&errors](const QString& t) { errors << t; };
        const bool ok = exec.executeScript();
        EXPECT_TRUE(ok) << errors.join(u'\n').toStdString();
        exec.setConnection(nullptr);
        return ok;
    }

    cmp::DatabaseStructure masterStructure, targetStructure;
    cmp::Comparer comparer;
    cmp::ScriptExecutor exec;
};

}  // namespace enginetest

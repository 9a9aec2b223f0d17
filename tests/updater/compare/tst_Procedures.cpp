// Stored procedures: their texts, and the steps that drop, create and alter them with empty bodies
// breaking the cycles; the generated order runs on a real database.
#include "EngineDatabase.h"
#include "LinkedStructures.h"
#include "QtPrinters.h"

#include "compare/Procedure.h"

#include <gtest/gtest.h>

using namespace cmp;
using enginetest::EngineDatabase;

namespace {

struct Param {
    const char* name;
    DataType type;
};

// Builds the two sides of a comparison by hand: master() is the wanted state, target() the one to
// be changed. Tests add procedures and dependencies first, call prepare(), and then run the steps.
class Procs : public enginetest::LinkedStructures {
protected:
    // The collection owns the new procedure, and the returned pointer serves for adding
    // dependencies and for checks. Parameters keep the order of the lists, which is the order in
    // the DDL.
    cmp::Procedure* proc(ObjectCollection& objs, const QString& name, const QString& body,
                         std::initializer_list<Param> inputs = {}, std::initializer_list<Param> outputs = {})
    {
        auto p = std::make_unique<cmp::Procedure>(&objs);
        p->name = name;
        p->source = body;
        for (const Param& i : inputs)
            p->addInput(param(objs, i));
        for (const Param& o : outputs)
            p->addOutput(param(objs, o));
        return static_cast<cmp::Procedure*>(objs.addObject(std::move(p)));
    }
    static std::unique_ptr<Field> param(ObjectCollection& objs, const Param& p)
    {
        auto f = std::make_unique<Field>(&objs);
        f->name = QString::fromLatin1(p.name);
        f->dataType = p.type;
        return f;
    }
    // As the comparer does before its steps: pairs by name, marks what exists, snapshots the DDL.
    void prepare()
    {
        // A master procedure left without a partner is one to create; a target procedure left
        // without one is to be dropped.
        for (DbObject* m : master().procedures.items())
            if (DbObject* t = target().findProcedure(m->name))
                pair(m, t);
        for (DbObject* m : master().procedures.items())
            m->exists = m->counterpart != nullptr;
        // Taken last, so sources, parameters and descriptions have to be set before prepare() is
        // called.
        master().snapshotDdl();
        target().snapshotDdl();
    }
};

}  // namespace

// Checks the exact layout: without parameters AS stays on the first line, with them it moves to a
// line of its own, and RETURNS follows the name directly when there are no inputs. The mixed-case
// name gets quotes.
TEST_F(Procs, Texts)
{
    cmp::Procedure* none = proc(master(), QStringLiteral("P"), QStringLiteral("BEGIN END"));
    EXPECT_EQ(none->ddl(), QStringLiteral("CREATE PROCEDURE P AS\r\nBEGIN END"));
    EXPECT_EQ(none->emptyCreateSql(), QStringLiteral("CREATE PROCEDURE P AS\r\n BEGIN EXIT; END"));
    EXPECT_EQ(none->dropSql(), QStringLiteral("DROP PROCEDURE P"));
    cmp::Procedure* full = proc(master(), QStringLiteral("Calculo"), QStringLiteral("BEGIN R = A + B; SUSPEND; END"),
                                {{"A", DataType::Integer}, {"B", DataType::Integer}}, {{"R", DataType::Integer}});
    EXPECT_EQ(full->ddl().split(kCrLf), (QStringList{"CREATE PROCEDURE \"Calculo\"(A INTEGER,", "B INTEGER)",
                                                     " RETURNS(R INTEGER)", " AS", "BEGIN R = A + B; SUSPEND; END"}));
    // The real body contains SUSPEND, so the empty one does too; other procedures that select from
    // it can still be compiled meanwhile.
    EXPECT_EQ(full->emptyAlterText().split(kCrLf).last(), QStringLiteral(" BEGIN SUSPEND; END"));  // stays selectable
    cmp::Procedure* quoted = proc(master(), QStringLiteral("P_TEXTO"), QStringLiteral("BEGIN /* SUSPEND */ T = 'SUSPEND'; END"));
    // SUSPEND inside a comment or a string literal does not count, so this body is emptied with
    // EXIT.
    EXPECT_EQ(quoted->emptyBody(), QStringLiteral(" BEGIN EXIT; END"));
    cmp::Procedure* outs = proc(master(), QStringLiteral("P_OUT"), QStringLiteral("BEGIN SUSPEND; END"), {},
                                {{"R", DataType::Integer}});
    EXPECT_EQ(outs->ddl().split(kCrLf),
              (QStringList{"CREATE PROCEDURE P_OUT RETURNS(R INTEGER)", " AS", "BEGIN SUSPEND; END"}));
    EXPECT_EQ(full->inputs().front()->tableName(), QStringLiteral("Calculo"));
}

// Neither procedure can be created with its real body first, because the other does not exist yet.
// Both are created empty and get their bodies in the alter step.
TEST_F(Procs, TwoNewProceduresCallingEachOther)
{
    cmp::Procedure* a = proc(master(), QStringLiteral("P_A"), QStringLiteral("BEGIN EXECUTE PROCEDURE P_B; END"));
    cmp::Procedure* b = proc(master(), QStringLiteral("P_B"), QStringLiteral("BEGIN EXECUTE PROCEDURE P_A; END"));
    addDependency(&master(), a, b);
    addDependency(&master(), b, a);
    prepare();

    createProcedures(comparer);
    ASSERT_TRUE(alterProcedures(comparer));
    EXPECT_EQ(captions(), (QStringList{"/* Create Procedure... */", "P_A: create empty", "P_B: create empty", "\r\n",
                                       "/* Alter Procedure... */", "/* Restore proc. body: P_A */", "P_A: restore body",
                                       "/* Restore proc. body: P_B */", "P_B: restore body"}));
    // Restoring the body clears the mark, which is why the second call below has nothing left to
    // restore.
    EXPECT_FALSE(a->emptied);
    const int before = exec.statementCount();
    ASSERT_TRUE(alterProcedures(comparer));  // a second call: the note again, no ALTER
    // The one extra statement is the "Alter Procedure" note.
    EXPECT_EQ(exec.statementCount(), before + 1);

    EngineDatabase db;
    run(db);
    // The database stores the text after AS, so it can be compared directly with the source in the
    // model.
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE AS V FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'P_A'"))
                  .toString(),
              a->source);
}

// P_USA calls P_CALC with one argument and has to end up calling it with two, so neither full body
// fits while the other is still old.
TEST_F(Procs, AParameterListChangeWithACaller)
{
    EngineDatabase db;
    db.exec(QStringLiteral("CREATE PROCEDURE P_CALC (A INTEGER) RETURNS (R INTEGER) AS BEGIN R = A; SUSPEND; END"));
    db.exec(QStringLiteral("CREATE PROCEDURE P_USA AS DECLARE X INTEGER; BEGIN SELECT R FROM P_CALC(1) INTO :X; END"));

    // The target model repeats by hand what was just created in the database; the two must agree
    // for the generated script to run.
    cmp::Procedure* tCalc = proc(target(), QStringLiteral("P_CALC"), QStringLiteral("BEGIN R = A; SUSPEND; END"),
                                 {{"A", DataType::Integer}}, {{"R", DataType::Integer}});
    cmp::Procedure* tUsa = proc(target(), QStringLiteral("P_USA"),
                                QStringLiteral("DECLARE X INTEGER; BEGIN SELECT R FROM P_CALC(1) INTO :X; END"));
    addDependency(&target(), tUsa, tCalc);
    cmp::Procedure* mCalc = proc(master(), QStringLiteral("P_CALC"), QStringLiteral("BEGIN R = A + B; SUSPEND; END"),
                                 {{"A", DataType::Integer}, {"B", DataType::Integer}}, {{"R", DataType::Integer}});
    cmp::Procedure* mUsa = proc(master(), QStringLiteral("P_USA"),
                                QStringLiteral("DECLARE X INTEGER; BEGIN SELECT R FROM P_CALC(1, 2) INTO :X; END"));
    addDependency(&master(), mUsa, mCalc);
    prepare();

    ASSERT_TRUE(alterProcedures(comparer));
    // The caller is emptied first, which releases P_CALC for its new parameter list. P_CALC is
    // then altered with an empty body, and the real bodies follow, the called procedure before its
    // caller.
    EXPECT_EQ(captions(), (QStringList{"/*  Empty P_USA for P_CALC(param list change)  */", "P_USA: empty body",
                                       "/* Alter empty procedure P_CALC with new param-list */", "P_CALC: empty body",
                                       "/* Alter Procedure... */", "/* Alter (P_CALC) */", "P_CALC: alter",
                                       "/* Alter (P_USA) */", "P_USA: alter"}));
    run(db);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = 'P_CALC'"))
                  .toInt(),
              3);
    // Two inputs and one output make the 3 parameters counted above; this query checks that the
    // caller was not left empty.
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$PROCEDURE_SOURCE AS V FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'P_USA'"))
                  .toString(),
              mUsa->source);
}

TEST_F(Procs, DoomedProceduresCallingEachOtherAreEmptiedBeforeAnyDrop)
{
    EngineDatabase db;
    db.exec(QStringLiteral("CREATE PROCEDURE P_X AS BEGIN EXIT; END"));
    db.exec(QStringLiteral("CREATE PROCEDURE P_Y AS BEGIN EXECUTE PROCEDURE P_X; END"));
    // The cycle needs three steps: P_X is created without the call, P_Y can then refer to it, and
    // P_X is altered last.
    db.exec(QStringLiteral("ALTER PROCEDURE P_X AS BEGIN EXECUTE PROCEDURE P_Y; END"));
    cmp::Procedure* x = proc(target(), QStringLiteral("P_X"), QStringLiteral("BEGIN EXECUTE PROCEDURE P_Y; END"));
    cmp::Procedure* y = proc(target(), QStringLiteral("P_Y"), QStringLiteral("BEGIN EXECUTE PROCEDURE P_X; END"));
    addDependency(&target(), x, y);
    addDependency(&target(), y, x);
    // The master side has no procedures, so nothing is paired and both target procedures are due
    // to be dropped.
    prepare();

    dropProcedures(comparer);
    // Both bodies are emptied before the first DROP. Otherwise P_X could not be dropped while P_Y
    // still calls it, and the other way round.
    EXPECT_EQ(captions(), (QStringList{"/* Alter Procedure (Before Drop)... */", "P_X: empty body", "P_Y: empty body",
                                       "\r\n", "/* Drop Procedure... */", "P_X: drop", "P_Y: drop", "\r\n"}));
    run(db);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME STARTING 'P_'")).toInt(), 0);
}

// Source and parameters are equal on both sides, so no ALTER PROCEDURE may appear: the procedure's
// comment comes first, then that of its parameter.
TEST_F(Procs, ADescriptionOnlyChangeWritesOnlyTheDescription)
{
    cmp::Procedure* m = proc(master(), QStringLiteral("P"), QStringLiteral("BEGIN END"), {{"A", DataType::Integer}});
    cmp::Procedure* t = proc(target(), QStringLiteral("P"), QStringLiteral("BEGIN END"), {{"A", DataType::Integer}});
    m->description = QStringLiteral("Nova");
    m->inputs().front()->description = QStringLiteral("Empresa");
    prepare();
    ASSERT_TRUE(alterProcedures(comparer));
    EXPECT_EQ(texts(), (QStringList{"COMMENT ON PROCEDURE P IS\r\n'Nova'", "COMMENT ON PARAMETER P.A IS\r\n'Empresa'"}));
    EXPECT_TRUE(t->getExists());
}

TEST_F(Procs, AnInconsistentModelFailsTheComparison)
{
    proc(master(), QStringLiteral("P_CALC"), QStringLiteral("BEGIN EXIT; END"));
    cmp::Procedure* t = proc(target(), QStringLiteral("P_CALC"), QStringLiteral("BEGIN END"));
    // Lives on the stack and is not added to the target, so it is a dependent that the collection
    // cannot find by name.
    cmp::Procedure ghost(&target());
    ghost.name = QStringLiteral("P_GHOST");
    addDependency(&target(), &ghost, t);
    prepare();
    QStringList errors;
    comparer.onErrorMessage = [&errors](const QString& text) { errors << text; };
    // The bodies of P_CALC differ, so its dependents are looked up. The missing one makes the step
    // return false and report its name instead of writing a script that leaves it out.
    EXPECT_FALSE(alterProcedures(comparer));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Procedure not found: P_GHOST")});
}

// Triggers, views, external functions and exceptions: their texts, and the steps that empty, drop,
// create and re-create them; the generated order runs on a real database.
#include "EngineDatabase.h"
#include "LinkedStructures.h"
#include "QtPrinters.h"

#include "compare/Exception.h"
#include "compare/Function.h"
#include "compare/Grant.h"
#include "compare/Procedure.h"
#include "compare/Trigger.h"
#include "compare/View.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace cmp;
using enginetest::EngineDatabase;

namespace {

// The real table behind the modelled EMP. The model gives both columns the type INTEGER, which
// does no harm to the scripts: both sides are modelled alike and no table step is run.
const QString kCreateEmp = QStringLiteral("CREATE TABLE EMP (ID INTEGER, NOME VARCHAR(20))");

// Builders for each kind of object, plus prepare(), which brings the two structures into the state
// the steps expect. Every builder hands its object to the given collection and returns a borrowed
// pointer. The usual order is to build both sides, call prepare(), adjust single flags, run the
// steps, and then compare captions() or run the script on an engine.
class Kinds : public enginetest::LinkedStructures {
protected:
    cmp::Table* table(ObjectCollection& objs, const QString& name)
    {
        auto t = std::make_unique<cmp::Table>(&objs);
        t->name = name;
        for (const char* col : {"ID", "NOME"}) {
            auto f = std::make_unique<Field>(&objs);
            f->name = QString::fromLatin1(col);
            f->dataType = DataType::Integer;
            t->addField(std::move(f));
        }
        return static_cast<cmp::Table*>(objs.addObject(std::move(t)));
    }
    // Columns are optional; an empty list makes a view whose text has no column list at all. The
    // columns carry only a name, since a view's text needs no types.
    cmp::View* view(ObjectCollection& objs, const QString& name, const QString& query, QStringList columns = {})
    {
        auto v = std::make_unique<cmp::View>(&objs);
        v->name = name;
        v->setSource(query);
        for (const QString& c : columns) {
            auto f = std::make_unique<Field>(&objs);
            f->name = c;
            v->addColumn(std::move(f));
        }
        return static_cast<cmp::View*>(objs.addObject(std::move(v)));
    }
    // The type is the server's numeric trigger type, such as 1 for BEFORE INSERT. Position and
    // activity come last with defaults, so tests name them only when they matter.
    cmp::Trigger* trigger(ObjectCollection& objs, const QString& name, const QString& relation, int type,
                          const QString& body, int position = 0, bool active = true)
    {
        auto t = std::make_unique<cmp::Trigger>(&objs);
        t->name = name;
        t->triggerType = type;
        t->source = body;
        t->position = position;
        t->active = active;
        auto* stored = static_cast<cmp::Trigger*>(objs.addObject(std::move(t)));
        // Done after the trigger is in its collection, because the relation is looked up by name
        // there. The table must therefore have been added earlier; a name that is not found leaves
        // the relation pointer null while the text still uses the name.
        stored->setRelation(relation);
        return stored;
    }
    cmp::Procedure* proc(ObjectCollection& objs, const QString& name, const QString& body)
    {
        auto p = std::make_unique<cmp::Procedure>(&objs);
        p->name = name;
        p->source = body;
        return static_cast<cmp::Procedure*>(objs.addObject(std::move(p)));
    }
    ExternalFunction* function(ObjectCollection& objs, const QString& name, int arguments, bool freeIt = false)
    {
        auto f = std::make_unique<ExternalFunction>(&objs);
        f->name = name;
        f->entryPoint = QStringLiteral("IB_UDF_abs");
        f->moduleName = QStringLiteral("ib_udf");
        f->freeIt = freeIt;
        for (int i = 0; i < arguments; ++i) {
            auto a = std::make_unique<Field>(&objs);
            a->dataType = DataType::DoublePrecision;
            // Only the second argument is passed by descriptor, so a function with two arguments
            // shows both ways of passing in one declaration.
            a->byDescriptor = i == 1;
            f->addArgument(std::move(a));
        }
        f->result().dataType = DataType::DoublePrecision;
        f->result().byValue = true;
        return static_cast<ExternalFunction*>(objs.addObject(std::move(f)));
    }
    DbException* exception(ObjectCollection& objs, const QString& name, const QString& message)
    {
        auto e = std::make_unique<DbException>(&objs);
        e->name = name;
        e->message = message;
        return static_cast<DbException*>(objs.addObject(std::move(e)));
    }
    // As the comparer does before its steps: pairs by name, marks what exists, snapshots the DDL.
    void prepare()
    {
        // Goes through the lists by pointer to member, so that the same lookup serves master and
        // target for each kind of object.
        for (auto list : {&ObjectCollection::tables, &ObjectCollection::views, &ObjectCollection::procedures,
                          &ObjectCollection::triggers, &ObjectCollection::functions, &ObjectCollection::exceptions}) {
            for (DbObject* m : (master().*list).items()) {
                if (DbObject* t = (target().*list).find(m->name))
                    pair(m, t);
                // A master object without a partner is marked as missing, which is what makes a
                // create step pick it up. Target objects keep their flag, and those left without a
                // partner are the candidates for the drop steps.
                m->exists = m->counterpart != nullptr;
            }
        }
        // The snapshots come last because they call ddl() on the finished objects; anything added
        // afterwards would not be in them.
        master().snapshotDdl();
        target().snapshotDdl();
    }
    static QString triggerSource(EngineDatabase& db, const char* name)
    {
        // The name goes into the query as a literal, so it must be given exactly as the server
        // stores it, in upper case for an unquoted name.
        return db.value(QStringLiteral("SELECT RDB$TRIGGER_SOURCE AS V FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = '%1'")
                            .arg(QLatin1String(name)))
            .toString();
    }
};

}  // namespace

// --- triggers ------------------------------------------------------------------------------------

TEST_F(Kinds, TriggerTypeTexts)
{
    // The numbers follow the server's coding: add 1, take the lowest bit as BEFORE (0) or AFTER
    // (1), then read pairs of bits as 1 insert, 2 update, 3 delete. For 17 the sum is 18, binary
    // 10010: BEFORE, then 01 for insert, then 10 for update. For 26 it is 27, binary 11011: AFTER,
    // insert, delete.
    const struct {
        int type;
        const char* text;
    } cases[] = {{1, "BEFORE INSERT"},
                 {2, "AFTER INSERT"},
                 {3, "BEFORE UPDATE"},
                 {6, "AFTER DELETE"},
                 {17, "BEFORE INSERT OR UPDATE"},
                 {26, "AFTER INSERT OR DELETE"},
                 {27, "BEFORE UPDATE OR DELETE"},
                 {113, "BEFORE INSERT OR UPDATE OR DELETE"},
                 {114, "AFTER INSERT OR UPDATE OR DELETE"}};
    for (const auto& c : cases)
        EXPECT_EQ(cmp::Trigger::typeText(c.type), QLatin1String(c.text)) << c.type;

    table(master(), QStringLiteral("EMP"));
    cmp::Trigger* t = trigger(master(), QStringLiteral("T1"), QStringLiteral("EMP"), 1, QStringLiteral("AS BEGIN END"));
    EXPECT_EQ(t->ddl(), QStringLiteral("CREATE TRIGGER T1 FOR EMP\r\nACTIVE BEFORE INSERT POSITION 0 \r\nAS BEGIN END"));
    // ALTER TRIGGER carries only the body. Type, position and activity are not in it, so a trigger
    // that differs in its position has to take another route.
    EXPECT_EQ(t->alterSql(), QStringLiteral("ALTER TRIGGER T1\r\nAS BEGIN END"));
    EXPECT_EQ(t->dropSql(), QStringLiteral("DROP TRIGGER T1"));
    EXPECT_EQ(t->relation, master().findTable(QStringLiteral("EMP")));
    // No table or view named "V EMP" is in the collection, so the pointer stays null, yet the DDL
    // still names the relation. Both names need quotes, one for its lower-case letters and one for
    // its blank.
    cmp::Trigger* v = trigger(master(), QStringLiteral("Gatilho"), QStringLiteral("V EMP"), 2, QStringLiteral("AS BEGIN END"), 3, false);
    EXPECT_TRUE(v->ddl().startsWith(QStringLiteral("CREATE TRIGGER \"Gatilho\" FOR \"V EMP\"\r\nINACTIVE AFTER INSERT POSITION 3 \r\n")));
    EXPECT_EQ(v->relation, nullptr);
}

TEST_F(Kinds, TriggerChangesRunOnFirebird)
{
    // The engine starts in the state that the target structure describes. The generated script is
    // then run against it, which proves that the order of statements works and not just their
    // text.
    EngineDatabase db;
    db.exec(kCreateEmp);
    db.exec(QStringLiteral("CREATE TRIGGER TA FOR EMP ACTIVE BEFORE INSERT POSITION 0 AS BEGIN NEW.NOME = 'a'; END"));
    db.exec(QStringLiteral("CREATE TRIGGER TB FOR EMP ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN NEW.NOME = 'b'; END"));
    db.exec(QStringLiteral("CREATE TRIGGER TC FOR EMP ACTIVE AFTER DELETE POSITION 0 AS BEGIN END"));
    for (ObjectCollection* objs : {&master(), &target()})
        table(*objs, QStringLiteral("EMP"));
    trigger(target(), QStringLiteral("TA"), QStringLiteral("EMP"), 1, QStringLiteral("AS BEGIN NEW.NOME = 'a'; END"));
    trigger(target(), QStringLiteral("TB"), QStringLiteral("EMP"), 3, QStringLiteral("AS BEGIN NEW.NOME = 'b'; END"));
    trigger(target(), QStringLiteral("TC"), QStringLiteral("EMP"), 6, QStringLiteral("AS BEGIN END"));
    // The four triggers cover one case each: TA differs only in its body, TB only in its position
    // (0 against 5), TC is missing from the master and TD from the target.
    cmp::Trigger* ta = trigger(master(), QStringLiteral("TA"), QStringLiteral("EMP"), 1, QStringLiteral("AS BEGIN NEW.NOME = 'z'; END"));
    trigger(master(), QStringLiteral("TB"), QStringLiteral("EMP"), 3, QStringLiteral("AS BEGIN NEW.NOME = 'b'; END"), 5);
    trigger(master(), QStringLiteral("TD"), QStringLiteral("EMP"), 2, QStringLiteral("AS BEGIN END"));
    prepare();

    emptyTriggersBeforeDrop(comparer);  // TC sits on a table: not emptied
    dropTriggers(comparer);
    createTriggers(comparer);
    alterTriggers(comparer);
    // TA is altered in place, while TB is dropped and created because its position changed. The
    // alter step writes its heading once for each trigger, unlike the drop and create steps, which
    // open and close a whole group.
    EXPECT_EQ(captions(), (QStringList{"/* Drop Trigger... */", "TC: drop", "\r\n", "/* Create trigger... */", "TD: create",
                                       "\r\n", "/* Alter exist trigger... */", "TA: alter", "/* Alter exist trigger... */",
                                       "TB: drop", "TB: create"}));
    // Index 7 counts from 0 and includes headings and separators: three entries for the drop,
    // three for the creation, the alter heading, then this statement.
    EXPECT_EQ(exec.statement(7)->text(), QStringLiteral("ALTER TRIGGER TA\r\nAS BEGIN NEW.NOME = 'z'; END"));

    run(db);
    EXPECT_EQ(triggerSource(db, "TA"), ta->source);
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$TRIGGER_SEQUENCE AS V FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TB'")).toInt(), 5);
    // One of the two must remain: TC was dropped and TD created. The query below for TD's source
    // settles which one it is.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('TC', 'TD')")).toInt(), 1);
    EXPECT_EQ(triggerSource(db, "TD"), QStringLiteral("AS BEGIN END"));
}

// A trigger the caller keeps (marked absent, as the Updater marks the office's) is left alone.
TEST_F(Kinds, ATargetOnlyTriggerOnAViewIsEmptiedBeforeTheProceduresDropUnlessKept)
{
    table(target(), QStringLiteral("EMP"));
    view(target(), QStringLiteral("V_EMP"), QStringLiteral("SELECT ID, NOME FROM EMP"));
    // TV and TT have the same body and are both absent from the master; only the relation differs.
    // TV sits on a view and is emptied, TT sits on a table and is left for the drop step.
    trigger(target(), QStringLiteral("TV"), QStringLiteral("V_EMP"), 1, QStringLiteral("AS BEGIN EXECUTE PROCEDURE P; END"));
    trigger(target(), QStringLiteral("TT"), QStringLiteral("EMP"), 1, QStringLiteral("AS BEGIN EXECUTE PROCEDURE P; END"));
    cmp::Trigger* kept =
        trigger(target(), QStringLiteral("TK"), QStringLiteral("V_EMP"), 3, QStringLiteral("AS BEGIN UPDATE EMP SET NOME = NEW.NOME; END"));
    prepare();
    // With the flag cleared the step passes over TK, although it also sits on the view and has no
    // partner in the master.
    kept->setExists(false);
    emptyTriggersBeforeDrop(comparer);
    EXPECT_EQ(captions(), (QStringList{"/* Empty trigger body before drop... */", "TV: empty before drop"}));
    // The replacement body mentions no other object, so the trigger no longer holds on to
    // procedure P, and P can be dropped before the trigger itself goes.
    EXPECT_EQ(texts().last(), QStringLiteral("ALTER TRIGGER TV\r\n AS Declare variable I integer;\r\nBEGIN I = 0; END"));
}

TEST_F(Kinds, AnEmptiedMasterWithEqualTextIsAlteredBack)
{
    for (ObjectCollection* objs : {&master(), &target()})
        trigger(*objs, QStringLiteral("T1"), QStringLiteral("EMP"), 1, QStringLiteral("AS BEGIN END"));
    prepare();
    cmp::Trigger* t = static_cast<cmp::Trigger*>(target().findTrigger(QStringLiteral("T1")));
    // Emptying the target's trigger writes the statement and also sets the flag on its master
    // partner, which is how the alter step learns that the body must be restored.
    t->makeEmpty();
    // With the source put back, a comparison of texts finds no difference. Only the emptied flag
    // can cause the ALTER expected below.
    t->source = QStringLiteral("AS BEGIN END");  // the comparison text is equal again
    auto* m = static_cast<cmp::Trigger*>(master().findTrigger(QStringLiteral("T1")));
    EXPECT_TRUE(m->emptied);
    alterTriggers(comparer);
    EXPECT_EQ(captions(), (QStringList{"T1: empty body", "T1: alter"}));
    // Both flags have to be cleared once the body is back, or a further alter step would write the
    // same statement again.
    EXPECT_FALSE(m->emptied);
    EXPECT_FALSE(t->emptied);
}

// --- views ---------------------------------------------------------------------------------------

TEST_F(Kinds, ViewTexts)
{
    EXPECT_EQ(view(master(), QStringLiteral("V"), QStringLiteral("SELECT 1 FROM RDB$DATABASE"))->ddl(),
              QStringLiteral("CREATE VIEW V\r\n AS \r\nSELECT 1 FROM RDB$DATABASE"));
    // A column list puts each name on its own line, and a name that is a reserved word, such as
    // order, is quoted.
    EXPECT_EQ(view(master(), QStringLiteral("V2"), QStringLiteral("SELECT A, B FROM T"), {"A", "order"})->ddl(),
              QStringLiteral("CREATE VIEW V2(\r\nA,\r\n\"order\")\r\n AS \r\nSELECT A, B FROM T"));
    // A stored query may end in WITH CHECK without its last word, which would not be valid in
    // CREATE VIEW. The ending is completed and put in upper case whatever its case was, a complete
    // ending does not get a second OPTION, and a query without the clause stays as it is.
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {{"SELECT A FROM T WHERE A > 0 WITH CHECK", "SELECT A FROM T WHERE A > 0 WITH CHECK OPTION"},
                 {"SELECT A FROM T WHERE A > 0 with check", "SELECT A FROM T WHERE A > 0 WITH CHECK OPTION"},
                 {"SELECT A FROM T WHERE A > 0 With Check Option", "SELECT A FROM T WHERE A > 0 WITH CHECK OPTION"},
                 {"SELECT A FROM T", "SELECT A FROM T"}};
    for (const auto& c : cases)
        EXPECT_EQ(cmp::View::normalizedSource(QLatin1String(c.stored)), QLatin1String(c.written)) << c.stored;
}

TEST_F(Kinds, AnAlteredViewIsRecreatedWithItsTriggersAndGrants)
{
    EngineDatabase db;
    db.exec(kCreateEmp);
    db.exec(QStringLiteral("CREATE VIEW V_EMP (ID, NOME) AS SELECT ID, NOME FROM EMP"));
    // The same body goes into the engine, the master and the target, so after the run the stored
    // trigger source can be compared with it directly.
    const QString body = QStringLiteral("AS BEGIN INSERT INTO EMP (ID, NOME) VALUES (NEW.ID, NEW.NOME); END");
    db.exec(QStringLiteral("CREATE TRIGGER TV FOR V_EMP ACTIVE BEFORE INSERT POSITION 0 ") + body);
    for (ObjectCollection* objs : {&master(), &target()}) {
        table(*objs, QStringLiteral("EMP"));
        view(*objs, QStringLiteral("V_EMP"), QStringLiteral("SELECT ID, NOME FROM EMP"), {"ID", "NOME"});
        trigger(*objs, QStringLiteral("TV"), QStringLiteral("V_EMP"), 1, body);
    }
    // The grant exists only in the master. The collection takes it over, and g is kept to check
    // its flag once the view has been recreated.
    auto grant = std::make_unique<Grant>(&master());
    grant->object = QStringLiteral("V_EMP");
    grant->grantee = QStringLiteral("PUBLIC");
    grant->add(Privilege::Select);
    DbObject* g = master().addGrant(std::move(grant));
    prepare();
    // Both definitions of the view are equal, so this flag alone forces the recreation.
    static_cast<cmp::View*>(master().findView(QStringLiteral("V_EMP")))->setAltered(true);

    // The three steps belong together and in this order. The first drops the trigger and then the
    // view, the second creates the view and its trigger with an empty body, and the third fills in
    // the real body. Stopping before the last would leave TV without its code.
    alterViews(comparer);
    ASSERT_TRUE(createViews(comparer));
    alterTriggers(comparer);
    EXPECT_EQ(captions(), (QStringList{"/* Alter View (Drop, Create)... */", "/* Drop altered view: V_EMP (recreate) */",
                                       "TV: drop", "V_EMP: drop", "/* Create altered view: V_EMP (recreate) */",
                                       "/* Create view: V_EMP (ViwData.CreateDependDef) */", "V_EMP: create",
                                       "TV: create empty", "TV: alter"}));
    EXPECT_FALSE(g->getExists());  // granted again by the grant step
    run(db);
    EXPECT_EQ(triggerSource(db, "TV"), body);
    // Inserting through the view shows that the restored trigger works: exactly one row must
    // arrive in EMP.
    db.exec(QStringLiteral("INSERT INTO V_EMP (ID, NOME) VALUES (1, 'x')"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM EMP")).toInt(), 1);
}

TEST_F(Kinds, AViewANewProcedureNeedsComesFirst)
{
    cmp::View* v = view(master(), QStringLiteral("V_NOVA"), QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE"), {"N"});
    cmp::Procedure* p = proc(master(), QStringLiteral("P_NOVA"), QStringLiteral("DECLARE N INTEGER; BEGIN SELECT N FROM V_NOVA INTO :N; END"));
    // The dependency is recorded by hand, from the procedure to the view that its body selects
    // from.
    addDependency(&master(), p, v);
    prepare();
    // An inactive entry is one that the general handling of dependencies skips. The view must
    // still be created ahead of the procedure, and the first caption names the procedure as the
    // reason.
    p->dependsOn.front()->active = false;  // handled by an earlier pass: only the procedure's own rule creates it
    p->createObject();
    EXPECT_EQ(captions(), (QStringList{"Create view: V_NOVA for procedure: P_NOVA",
                                       "/* Create view: V_NOVA (ViwData.CreateDependDef) */", "V_NOVA: create",
                                       "P_NOVA: create"}));
    // The database starts without either object, so the script runs only if the view comes first:
    // the procedure's SELECT would not compile without it.
    EngineDatabase db;
    run(db);
}

TEST_F(Kinds, AFailureWhileCreatingViewsFailsTheComparison)
{
    // A view whose text can be made to fail on demand. It inherits the constructors, so it is
    // built like any other view, and behaves normally until the switch is set.
    class Broken : public cmp::View {
    public:
        using cmp::View::View;
        bool broken = false;
        QString ddl() const override
        {
            if (broken)
                throw std::runtime_error("view text unreadable");
            return cmp::View::ddl();
        }
    };
    auto b = std::make_unique<Broken>(&master());
    b->name = QStringLiteral("V_BROKEN");
    Broken* broken = b.get();
    master().addObject(std::move(b));
    prepare();
    // Switched on only after prepare(), since the snapshot taken there also asks for the DDL and
    // would throw outside the step under test.
    broken->broken = true;
    QStringList errors;
    comparer.onErrorMessage = [&errors](const QString& text) { errors << text; };
    // The exception does not leave createViews: its message goes to onErrorMessage and the step
    // returns false, so a caller has to check the result.
    EXPECT_FALSE(createViews(comparer));
    EXPECT_FALSE(createViews(comparer));  // the second call fails the same way
    EXPECT_EQ(errors, (QStringList{"view text unreadable", "view text unreadable"}));
}

// --- external functions --------------------------------------------------------------------------

TEST_F(Kinds, FunctionTexts)
{
    // With no arguments the line for them disappears entirely, and RETURNS follows the name
    // directly.
    ExternalFunction* none = function(master(), QStringLiteral("F_PI"), 0);
    EXPECT_EQ(none->ddl(), QStringLiteral("DECLARE EXTERNAL FUNCTION F_PI\r\nRETURNS DOUBLE PRECISION BY VALUE\r\n"
                                          "ENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'ib_udf'"));
    // The return argument takes the place of the result type, so DOUBLE PRECISION is not written
    // after RETURNS, and FREE_IT follows it. An apostrophe in the module name is doubled as in any
    // SQL literal.
    ExternalFunction* two = function(master(), QStringLiteral("F_DOIS"), 2, true);
    two->result().byValue = false;
    two->result().returnArgument = 2;
    two->moduleName = QStringLiteral("d'udf");
    EXPECT_EQ(two->ddl(), QStringLiteral("DECLARE EXTERNAL FUNCTION F_DOIS\r\nDOUBLE PRECISION, DOUBLE PRECISION BY DESCRIPTOR\r\n"
                                         "RETURNS PARAMETER 2 FREE_IT\r\nENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'd''udf'"));
    // The drop text of a function starts with a comment line naming the object and its kind, which
    // the drop text of a trigger does not have.
    EXPECT_EQ(two->dropSql(), QStringLiteral("/* Drop: F_DOIS (Function) */\r\nDROP EXTERNAL FUNCTION F_DOIS"));
}

TEST_F(Kinds, AFreeItChangeEmptiesTheUsersThenDropsAndDeclares)
{
    // Master and target procedures share this text, so the ALTER at the end comes from the
    // emptying and not from a difference between them.
    const QString body = QStringLiteral("DECLARE X DOUBLE PRECISION; BEGIN X = F_ABS(-1); END");
    function(target(), QStringLiteral("F_ABS"), 1);
    function(master(), QStringLiteral("F_ABS"), 1, true);
    cmp::Procedure* tp = proc(target(), QStringLiteral("P_ABS"), body);
    proc(master(), QStringLiteral("P_ABS"), body);
    // Only the target needs the dependency: its procedure is the one that uses the old function
    // and stands in the way of the drop.
    addDependency(&target(), tp, target().findFunction(QStringLiteral("F_ABS")));
    prepare();

    // A function cannot be altered in place here, so FREE_IT leads to a drop and a new
    // declaration. The procedure using it is emptied beforehand, because the server refuses to
    // drop a function in use, and alterProcedures gives it back its body afterwards.
    alterFunctions(comparer);
    ASSERT_TRUE(alterProcedures(comparer));
    EXPECT_EQ(captions(), (QStringList{"/* Alter UDF(Drop/Declare) */",
                                       "/* Empty dependent procedure body before Function Alter (Drop/Create) */",
                                       "P_ABS: empty body", "F_ABS: drop", "F_ABS: create", "\r\n",
                                       "/* Alter Procedure... */", "/* Alter (P_ABS) */", "P_ABS: alter"}));
}

TEST_F(Kinds, FunctionDeclarationsRunOnFirebird)
{
    // Declaring needs no library; only calling (or compiling a caller) loads it.
    EngineDatabase db;
    db.exec(QStringLiteral("DECLARE EXTERNAL FUNCTION F_ABS DOUBLE PRECISION RETURNS DOUBLE PRECISION BY VALUE "
                           "ENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'ib_udf'"));
    db.exec(QStringLiteral("DECLARE EXTERNAL FUNCTION F_OLD RETURNS DOUBLE PRECISION BY VALUE "
                           "ENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'ib_udf'"));
    function(target(), QStringLiteral("F_ABS"), 1);
    // F_ABS differs in two ways: FREE_IT is set and the result is no longer returned by value.
    // F_OLD is only in the target and F_NEW only in the master, so each of the three steps has one
    // function to handle.
    ExternalFunction* changed = function(master(), QStringLiteral("F_ABS"), 1, true);
    changed->result().byValue = false;
    function(target(), QStringLiteral("F_OLD"), 0);
    function(master(), QStringLiteral("F_NEW"), 2);
    prepare();

    createFunctions(comparer);
    alterFunctions(comparer);
    dropFunctions(comparer);
    EXPECT_EQ(captions(), (QStringList{"/* Declare UDF */", "F_NEW: create", "\r\n", "/* Alter UDF(Drop/Declare) */",
                                       "F_ABS: drop", "F_ABS: create", "\r\n", "/* Drop UDF */", "F_OLD: drop", "\r\n"}));
    run(db);
    // Position 0 holds the result. The server stores FREE_IT as a negative mechanism, so a result
    // by reference (1) that is to be freed reads as -1.
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$MECHANISM AS V FROM RDB$FUNCTION_ARGUMENTS WHERE RDB$FUNCTION_NAME = 'F_ABS' "
                                      "AND RDB$ARGUMENT_POSITION = 0")).toInt(), -1);
    // Since the result occupies position 0, arguments count from 1. Position 2 is therefore the
    // argument the builder marked as passed by descriptor, whose mechanism is 2.
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$MECHANISM AS V FROM RDB$FUNCTION_ARGUMENTS WHERE RDB$FUNCTION_NAME = 'F_NEW' "
                                      "AND RDB$ARGUMENT_POSITION = 2")).toInt(), 2);
    // One query checks the whole outcome: F_ABS is there again, F_NEW was added and F_OLD is gone.
    // TRIM removes the padding of the fixed-length name column, and the flag leaves out functions
    // of the system.
    EXPECT_EQ(db.value(QStringLiteral("SELECT LIST(TRIM(RDB$FUNCTION_NAME)) AS V FROM (SELECT RDB$FUNCTION_NAME FROM RDB$FUNCTIONS "
                                      "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1)")).toString(),
              QStringLiteral("F_ABS,F_NEW"));
}

// --- exceptions ----------------------------------------------------------------------------------

TEST_F(Kinds, ExceptionTexts)
{
    // Creating and altering differ only in the verb, and both have to double the apostrophe in the
    // message.
    DbException* e = exception(master(), QStringLiteral("E_NOME"), QStringLiteral("Nome d'empresa"));
    EXPECT_EQ(e->ddl(), QStringLiteral("CREATE EXCEPTION E_NOME 'Nome d''empresa'"));
    EXPECT_EQ(e->alterSql(), QStringLiteral("ALTER EXCEPTION E_NOME 'Nome d''empresa'"));
    EXPECT_EQ(e->dropSql(), QStringLiteral("/* Drop: E_NOME (Exception) */\r\nDROP EXCEPTION E_NOME"));
}

TEST_F(Kinds, ExceptionChangesRunOnFirebird)
{
    EngineDatabase db;
    db.exec(QStringLiteral("CREATE EXCEPTION E_MUDA 'antes'"));
    db.exec(QStringLiteral("CREATE EXCEPTION E_VELHA 'velha'"));
    db.exec(QStringLiteral("CREATE PROCEDURE P_USA AS BEGIN EXCEPTION E_MUDA; END"));
    db.exec(QStringLiteral("CREATE PROCEDURE P_LEVANTA AS BEGIN EXCEPTION E_VELHA; END"));
    exception(target(), QStringLiteral("E_MUDA"), QStringLiteral("antes"));
    exception(master(), QStringLiteral("E_MUDA"), QStringLiteral("depois d'agora"));
    DbException* old = exception(target(), QStringLiteral("E_VELHA"), QStringLiteral("velha"));
    // Letters outside ASCII have to survive the way through the script into the engine and back,
    // which the query on RDB$EXCEPTIONS below checks.
    const QString accented = QString::fromUtf8("Não é possível excluir: ação inválida");
    exception(master(), QStringLiteral("E_NOVA"), accented);
    cmp::Procedure* raiser = proc(target(), QStringLiteral("P_LEVANTA"), QStringLiteral("BEGIN EXCEPTION E_VELHA; END"));
    // Recorded so that dropping the exception finds the procedure that raises it. Without this
    // entry the step would not know that P_LEVANTA has to be emptied first.
    addDependency(&target(), raiser, old);
    // P_USA also raises an exception, but one that is only altered. The server accepts a new
    // message while the exception is in use, so no dependency is recorded and the procedure is not
    // emptied.
    proc(target(), QStringLiteral("P_USA"), QStringLiteral("BEGIN EXCEPTION E_MUDA; END"));
    prepare();

    createExceptions(comparer);
    alterExceptions(comparer);
    dropExceptions(comparer);
    // Emptying P_LEVANTA comes directly before the drop, because the server refuses to drop an
    // exception that a procedure still refers to.
    EXPECT_EQ(captions(), (QStringList{"/* Create Exception... */", "E_NOVA: create", "\r\n", "/* Alter Exception... */",
                                       "E_MUDA: alter", "\r\n", "/* Drop Exception... */", "P_LEVANTA: empty body",
                                       "E_VELHA: drop", "\r\n"}));
    run(db);
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$MESSAGE AS V FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'E_NOVA'")).toString(),
              accented);
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$MESSAGE AS V FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'E_MUDA'")).toString(),
              QStringLiteral("depois d'agora"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'E_VELHA'")).toInt(), 0);
}

// The order of a generated script: creating an object creates what it needs first; dropping one
// drops or empties what uses it first. Driven with stand-in kinds on a linked master and target.
#include "LinkedStructures.h"
#include "QtPrinters.h"
#include "StandInKinds.h"

#include "compare/Structure.h"

#include <gtest/gtest.h>

using namespace cmp;
using namespace enginetest;

namespace {

// Fixture for the create and drop tests. A test fills one or both sides, records the dependencies
// and, when master objects are to be created, calls markMasterObjects(). It then starts one action
// and reads the resulting statements, in order, from exec.
class Passes : public LinkedStructures {
protected:

    // As the comparer does before the passes: a master object exists when the target has it.
    void markMasterObjects()
    {
        for (ObjectList* l : {&master().tables, &master().views, &master().procedures, &master().triggers,
                              &master().domains})
            for (DbObject* o : l->items()) {
                // The search goes by name alone through all five lists, tables first, and keeps
                // the first hit. The kind is not compared, so a master view would be matched with
                // a target procedure of the same name.
                DbObject* other = target().tables.find(o->name);
                for (ObjectList* t : {&target().views, &target().procedures, &target().triggers, &target().domains})
                    if (!other)
                        other = t->find(o->name);
                // Without a hit the counterpart is null and the object counts as missing, which is
                // what makes createObject() produce it when something needs it.
                o->counterpart = other;
                o->exists = other != nullptr;
                // Fields take the state of their owner, even a field the target's table lacks. A
                // test that needs a single missing field has to clear its flag itself.
                for (DbObject* f : o->fieldObjects())
                    f->exists = other != nullptr;
            }
    }
};

// Gives one caption per statement, such as "P_FIRST: create", so that comparing the list checks
// the number of statements and their order in one go.
QStringList operations(const ScriptExecutor& exec)
{
    QStringList out;
    for (int i = 0; i < exec.statementCount(); ++i)
        out << exec.statement(i)->caption();
    return out;
}

}  // namespace

TEST_F(Passes, AViewOnAMissingViewCreatesThatViewFirst)
{
    View* orders = add<View>(master(), QStringLiteral("V_ORDERS"), QStringLiteral("SELECT * FROM V_BASE"));
    View* base = add<View>(master(), QStringLiteral("V_BASE"), QStringLiteral("SELECT 1 AS A FROM RDB$DATABASE"));
    // The user comes first and the object it needs second. The source text alone creates no link
    // in these tests.
    addDependency(&master(), orders, base);
    // This has to follow the last add, since it marks only the objects already in the lists.
    markMasterObjects();

    // Only V_ORDERS is asked for. V_BASE is marked missing and is needed, so it is created on the
    // way, and both are then marked as existing.
    orders->createObject();
    EXPECT_EQ(firstLines(exec), (QStringList{QStringLiteral("CREATE VIEW V_BASE AS SELECT 1 AS A FROM RDB$DATABASE"),
                                             QStringLiteral("CREATE VIEW V_ORDERS AS SELECT * FROM V_BASE")}));
    EXPECT_TRUE(base->getExists());
    EXPECT_TRUE(orders->getExists());
}

// Neither procedure can be created whole first. Creating P_FIRST leads to P_SECOND, which leads
// back to P_FIRST; the circle is broken by giving P_SECOND an empty body, after which P_FIRST can
// be created in full.
TEST_F(Passes, TwoProceduresCallingEachOtherStartWithAnEmptyCreate)
{
    auto* first = add<Procedure>(master(), QStringLiteral("P_FIRST"), QStringLiteral("BEGIN EXECUTE PROCEDURE P_SECOND; END"));
    auto* second = add<Procedure>(master(), QStringLiteral("P_SECOND"), QStringLiteral("BEGIN EXECUTE PROCEDURE P_FIRST; END"));
    addDependency(&master(), first, second);
    addDependency(&master(), second, first);
    markMasterObjects();

    first->createObject();
    second->createObject();  // already exists (empty): the recursion has ended
    ASSERT_EQ(exec.statementCount(), 2);
    EXPECT_EQ(exec.statement(0)->operation, Operation::EmptyCreate);
    EXPECT_EQ(exec.statement(0)->objectName, QStringLiteral("P_SECOND"));
    EXPECT_EQ(exec.statement(0)->kind, StatementKind::Procedure);
    // The filler body names no other procedure, so the statement can run before P_FIRST exists.
    EXPECT_EQ(exec.statement(0)->text(), QStringLiteral("CREATE PROCEDURE P_SECOND AS BEGIN EXIT; END"));
    EXPECT_EQ(exec.statement(1)->operation, Operation::Create);
    EXPECT_EQ(exec.statement(1)->objectName, QStringLiteral("P_FIRST"));
    // The procedure now exists, but without its real body; createdEmpty is what tells the two
    // states apart.
    EXPECT_TRUE(second->createdEmpty);
    EXPECT_TRUE(second->getExists());
}

TEST_F(Passes, AProcedureTheTargetHasIsNotCreatedEmpty)
{
    auto* first = add<Procedure>(master(), QStringLiteral("P_FIRST"), QStringLiteral("BEGIN END"));
    auto* second = add<Procedure>(master(), QStringLiteral("P_SECOND"), QStringLiteral("BEGIN END"));
    add<Procedure>(target(), QStringLiteral("P_SECOND"), QStringLiteral("BEGIN END"));
    addDependency(&master(), first, second);
    markMasterObjects();
    // Only the flag is cleared. The target's P_SECOND and the link to it remain, so the test shows
    // that a missing flag alone does not lead to an empty create.
    second->exists = false;  // say the comparison has dropped it meanwhile

    first->createObject();
    EXPECT_EQ(operations(exec), QStringList{QStringLiteral("P_FIRST: create")});
    EXPECT_FALSE(second->createdEmpty);
}

TEST_F(Passes, DroppingADomainKeepsTheTableThatUsesIt)
{
    auto* domain = add<Domain>(target(), QStringLiteral("D_CODIGO"));
    auto* table = add<Table>(target(), QStringLiteral("FP_EVENTOS"));
    table->addField(QStringLiteral("CODIGO"));
    // The field name belongs to the user here: column CODIGO of the table is based on the domain.
    // In the view test below it names a column of the object being used.
    addDependency(&target(), table, domain, QStringLiteral("CODIGO"));

    domain->dropObject();
    ASSERT_EQ(exec.statementCount(), 1);
    // The statement text opens with a comment line giving the name and kind, followed by CRLF and
    // the SQL itself.
    EXPECT_EQ(exec.statement(0)->text(), QStringLiteral("/* Drop: D_CODIGO (Domain) */\r\nDROP DOMAIN D_CODIGO"));
    // Using a domain does not make the table a casualty of the drop: neither the table nor its
    // column gets a statement or loses its exists flag.
    EXPECT_TRUE(table->getExists());
    EXPECT_TRUE(table->findField(QStringLiteral("CODIGO"))->getExists());
}

TEST_F(Passes, DroppingAFieldDropsTheViewOnItFirst)
{
    auto* table = add<Table>(target(), QStringLiteral("FP_EVENTOS"));
    Field* field = table->addField(QStringLiteral("VALOR"));
    auto* view = add<View>(target(), QStringLiteral("FP_EVENTOS_VIEW"), QStringLiteral("SELECT VALOR FROM FP_EVENTOS"));
    // The dependency is on column VALOR, not just on the table, which is how dropping that one
    // field finds the view.
    addDependency(&target(), view, table, QStringLiteral("VALOR"));

    // Firebird refuses to drop a column that a view still uses, so the view has to go first.
    field->dropObject();
    EXPECT_EQ(operations(exec), (QStringList{QStringLiteral("FP_EVENTOS_VIEW: drop"),
                                             QStringLiteral("FP_EVENTOS (VALOR): alter")}));
    // The SQL is on the second line, below the heading comment. value(1) gives an empty string if
    // that line is absent, so the check fails without an out-of-range access.
    EXPECT_EQ(exec.statement(1)->lines.value(1), QStringLiteral("ALTER TABLE FP_EVENTOS DROP VALOR"));
    EXPECT_EQ(exec.statement(1)->parentName, QStringLiteral("FP_EVENTOS"));
    EXPECT_FALSE(view->getExists());
}

TEST_F(Passes, ATargetTableTheMasterAlsoHasIsNeverDropped)
{
    // Having a table of this name on the master side is all that protects the target's one.
    add<Table>(master(), QStringLiteral("GE_PESSOAS"));
    auto* kept = add<Table>(target(), QStringLiteral("GE_PESSOAS"));
    auto* gone = add<Table>(target(), QStringLiteral("GE_VELHA"));
    // The request is passed over silently: no statement is added and the table still counts as
    // existing. GE_VELHA, unknown to the master, is dropped by the same call.
    kept->dropObject();
    EXPECT_EQ(exec.statementCount(), 0);
    EXPECT_TRUE(kept->getExists());
    gone->dropObject();
    EXPECT_EQ(operations(exec), QStringList{QStringLiteral("GE_VELHA: drop")});
}

TEST_F(Passes, DroppingAProcedureEmptiesItsCallersAndTriggersFirst)
{
    auto* called = add<Procedure>(target(), QStringLiteral("P_CALLED"), QStringLiteral("BEGIN END"));
    auto* caller = add<Procedure>(target(), QStringLiteral("P_CALLER"), QStringLiteral("BEGIN EXECUTE PROCEDURE P_CALLED; END"));
    auto* trigger = add<Trigger>(target(), QStringLiteral("T_USES"), QStringLiteral("FOR X AS BEGIN EXECUTE PROCEDURE P_CALLED; END"));
    addDependency(&target(), caller, called);
    addDependency(&target(), trigger, called);

    // The caller and the trigger are emptied, not dropped. That removes their references to
    // P_CALLED while keeping the objects themselves, and the drop has to come after both.
    called->dropObject();
    ASSERT_EQ(exec.statementCount(), 3);
    EXPECT_EQ(exec.statement(0)->text(), QStringLiteral("ALTER PROCEDURE P_CALLER AS BEGIN EXIT; END"));
    EXPECT_EQ(exec.statement(0)->operation, Operation::Empty);
    // The trigger's emptying statement leaves out the FOR part of its source and replaces the body
    // only.
    EXPECT_EQ(exec.statement(1)->text(), QStringLiteral("ALTER TRIGGER T_USES AS BEGIN END"));
    EXPECT_EQ(exec.statement(1)->kind, StatementKind::Trigger);
    EXPECT_EQ(exec.statement(2)->caption(), QStringLiteral("P_CALLED: drop"));
    EXPECT_TRUE(caller->getExists());
}

// A field computed from another table that is still missing creates that table first, without its
// own computed fields, unless the field uses one of them.
TEST_F(Passes, AComputedFieldOnAMissingTable)
{
    auto* hours = add<Table>(target(), QStringLiteral("FP_HORAS"));
    // The master has the table too, so it is only the field that is missing from the target.
    add<Table>(master(), QStringLiteral("FP_HORAS"));
    auto* rates = add<Table>(master(), QStringLiteral("FP_TAXAS"));
    rates->addField(QStringLiteral("VALOR"));
    Field* doubled = rates->addField(QStringLiteral("DOBRO"), QStringLiteral("VALOR * 2"));
    Field* top = hours->addField(QStringLiteral("MAIOR"), QStringLiteral("(SELECT MAX(VALOR) FROM FP_TAXAS)"));
    // The field sits in the target's table but is given the master's collection, because its
    // dependencies are recorded on that side.
    top->collection = &master();
    // markMasterObjects() walks the master's lists only. It does not reach this field, which hangs
    // on a target table, so the flag stays cleared.
    top->exists = false;
    addDependency(&master(), top, hours);
    addDependency(&master(), top, rates);
    markMasterObjects();

    top->createObject();
    // FP_TAXAS is created with VALOR alone. DOBRO is left out, as MAIOR does not use it.
    EXPECT_EQ(firstLines(exec),
              (QStringList{QStringLiteral("CREATE TABLE FP_TAXAS (VALOR INTEGER)"),
                           QStringLiteral("ALTER TABLE FP_HORAS ADD MAIOR COMPUTED BY ((SELECT MAX(VALOR) FROM FP_TAXAS))")}));
    // Leaving out computed fields applies only while the table is created for another object's
    // sake; the switch must be off again afterwards.
    EXPECT_FALSE(rates->omitComputed());
    // DOBRO was not part of the CREATE TABLE, so it must still count as missing or nothing would
    // add it later.
    EXPECT_FALSE(doubled->getExists());
}

TEST_F(Passes, AComputedFieldOnAComputedFieldOfAMissingTable)
{
    auto* hours = add<Table>(target(), QStringLiteral("FP_HORAS"));
    add<Table>(master(), QStringLiteral("FP_HORAS"));
    auto* rates = add<Table>(master(), QStringLiteral("FP_TAXAS"));
    rates->addField(QStringLiteral("VALOR"));
    Field* doubled = rates->addField(QStringLiteral("DOBRO"), QStringLiteral("VALOR * 2"));
    Field* top = hours->addField(QStringLiteral("MAIOR"), QStringLiteral("(SELECT MAX(DOBRO) FROM FP_TAXAS)"));
    top->collection = &master();
    top->exists = false;
    addDependency(&master(), top, rates);
    // This second dependency names the computed field itself and makes the difference from the
    // test above: DOBRO now has to be in the CREATE TABLE, since MAIOR reads it.
    addDependency(&master(), top, rates, QStringLiteral("DOBRO"));
    markMasterObjects();

    top->createObject();
    EXPECT_EQ(firstLines(exec).value(0), QStringLiteral("CREATE TABLE FP_TAXAS (VALOR INTEGER, DOBRO COMPUTED BY (VALOR * 2))"));
    // A computed field written with its table is marked as existing, unlike in the previous test.
    EXPECT_TRUE(doubled->getExists());
}

TEST_F(Passes, ATriggerOnAMissingViewCreatesTheView)
{
    auto* view = add<View>(master(), QStringLiteral("V_EDIT"), QStringLiteral("SELECT 1 AS A FROM RDB$DATABASE"));
    auto* trigger = add<Trigger>(master(), QStringLiteral("T_EDIT"), QStringLiteral("FOR V_EDIT BEFORE INSERT AS BEGIN END"));
    addDependency(&master(), trigger, view);
    markMasterObjects();

    trigger->createObject();
    EXPECT_EQ(operations(exec), (QStringList{QStringLiteral("V_EDIT: create"), QStringLiteral("T_EDIT: create")}));
    // The trigger keeps the source it was created with, apart from its current source.
    EXPECT_EQ(trigger->createdSource, trigger->source);
}

TEST_F(Passes, AddingADependencyTwiceRecordsOnePair)
{
    auto* a = add<View>(master(), QStringLiteral("V_A"), QStringLiteral("SELECT 1 FROM V_B"));
    auto* b = add<View>(master(), QStringLiteral("V_B"), QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    addDependency(&master(), a, b);
    // The repeated call must leave both ends alone, as each dependency is recorded twice: in
    // dependsOn of the user and in dependents of the object used.
    addDependency(&master(), a, b);
    EXPECT_EQ(a->dependsOn.size(), 1u);
    EXPECT_EQ(b->dependents.size(), 1u);
    EXPECT_EQ(a->dependsOn.front()->ref, b);
    EXPECT_EQ(b->dependents.front()->ref, a);
    // A null object is accepted and adds nothing, so a caller may pass on the result of a failed
    // lookup.
    addDependency(&master(), a, nullptr);
    EXPECT_EQ(a->dependsOn.size(), 1u);
    EXPECT_FALSE(a->hasPendingDependencies());
    // The answer is worked out from the current flags. Clearing the flag of the needed view is
    // enough to make the dependency pending, with no call on the user.
    b->exists = false;
    EXPECT_TRUE(a->hasPendingDependencies());
}

TEST_F(Passes, DescriptionsAreCommentsWithTheirTextAsALiteral)
{
    // The blank and the mixed case force quotes around the table name, while VALOR stays bare in
    // the same statement.
    auto* table = add<Table>(master(), QStringLiteral("Folha Mensal"));
    Field* field = table->addField(QStringLiteral("VALOR"));
    field->description = QStringLiteral("Valor d'água\r\nem reais");
    table->description = QStringLiteral("Tabela");
    // Inside the literal the apostrophe is doubled and the line break is kept as it is.
    EXPECT_EQ(field->descriptionSql(),
              QStringLiteral("COMMENT ON COLUMN \"Folha Mensal\".VALOR IS\r\n'Valor d''água\r\nem reais'"));
    EXPECT_EQ(table->descriptionSql(), QStringLiteral("COMMENT ON TABLE \"Folha Mensal\" IS\r\n'Tabela'"));

    Statement* st = exec.addDescription(*field);
    ASSERT_TRUE(st);
    EXPECT_EQ(st->objectKind, ObjectKind::Field);
    // The statement's fields hold the plain name and the raw description; quoting and doubling
    // belong to the SQL text only.
    EXPECT_EQ(st->parentName, QStringLiteral("Folha Mensal"));
    EXPECT_EQ(st->description, field->description);

    // The mode is read at each call, so the same field now gives the DESCRIBE form with the same
    // literal.
    master().serverOptions().compare().descriptionMode = DescriptionMode::Describe;
    EXPECT_EQ(field->descriptionSql(),
              QStringLiteral("DESCRIBE FIELD VALOR TABLE \"Folha Mensal\"\r\n'Valor d''água\r\nem reais'"));

    // With descriptions out of the comparison the SQL is empty, and addDescription() then returns
    // null instead of a statement. Callers have to allow for that.
    master().compareObjects.remove(Category::Description);
    EXPECT_TRUE(field->descriptionSql().isEmpty());
    EXPECT_EQ(exec.addDescription(*field), nullptr);
}

TEST_F(Passes, ANewProcedureBringsItsDescriptionsAndThoseOfItsParameters)
{
    auto* proc = add<Procedure>(master(), QStringLiteral("P_CALC"), QStringLiteral("BEGIN END"));
    proc->description = QStringLiteral("Calcula");
    // Parameters are Field objects whose owner kind is a procedure. They are pushed straight into
    // the list, so the test has to set their collection by hand.
    proc->params.push_back(std::make_unique<Field>(QStringLiteral("P_CALC"), QStringLiteral("ID"), kind::Procedure));
    proc->params.back()->collection = &master();
    proc->params.back()->description = QStringLiteral("Empresa");
    proc->params.push_back(std::make_unique<Field>(QStringLiteral("P_CALC"), QStringLiteral("MES"), kind::Procedure));
    proc->params.back()->collection = &master();
    markMasterObjects();

    proc->createObject();
    // One create, one description for the procedure and one for ID. MES has no description and
    // adds nothing.
    ASSERT_EQ(exec.statementCount(), 3);
    EXPECT_EQ(exec.statement(1)->text(), QStringLiteral("COMMENT ON PROCEDURE P_CALC IS\r\n'Calcula'"));
    EXPECT_EQ(exec.statement(2)->text(), QStringLiteral("COMMENT ON PARAMETER P_CALC.ID IS\r\n'Empresa'"));
    // The owner's kind makes this a parameter and not a field, which also decides the COMMENT ON
    // PARAMETER form above.
    EXPECT_EQ(exec.statement(2)->objectKind, ObjectKind::Param);
    EXPECT_EQ(exec.statement(2)->caption(), QStringLiteral("ID: description"));
}

// --- the collection ------------------------------------------------------------------------------

namespace {

// A minimal grant for testing how the collection merges. The collection reaches grantee,
// privileges and columns only through the virtual methods, which compare two grants or take over
// what the other one holds.
class Grant : public DbObject, public GrantInfo {
public:
    Grant(QString grantee, QString object, QStringList privileges, QStringList columns = {}, bool option = false)
        : DbObject(kind::Grant), grantee(grantee), object(object), privileges(privileges), columns(columns), option(option)
    {
        // The name joins object and grantee, as in FP_EVENTOS.RH. Several grants can share it, so
        // key() has to add the rest.
        name = object + u'.' + grantee;
    }
    QString grantee, object;
    QStringList privileges, columns;
    bool option;
    // SELECT with the grant option gives FP_EVENTOS.RH.G.SELECT. with a closing dot, as the column
    // part is empty. The key is built from the current lists, so a merge changes it and any index
    // made earlier goes stale.
    QString key() const override { return name + (option ? QStringLiteral(".G.") : QStringLiteral(".")) + privileges.join(u',') + u'.' + columns.join(u','); }
    bool sameTarget(const DbObject& o) const override
    {
        // The cast is unchecked here and in the methods below, so the other object must be a
        // Grant.
        const auto& g = static_cast<const Grant&>(o);
        return g.grantee == grantee && g.object == object && g.option == option;
    }
    bool hasColumns() const override { return !columns.isEmpty(); }
    // The lists are compared in order: SELECT, INSERT and INSERT, SELECT count as different
    // privileges.
    bool samePrivileges(const DbObject& o) const override { return static_cast<const Grant&>(o).privileges == privileges; }
    void mergePrivileges(const DbObject& o) override
    {
        // Privileges not yet held are appended and the existing order stays, so the resulting key
        // does not depend on duplicates in the other grant.
        for (const QString& p : static_cast<const Grant&>(o).privileges)
            if (!privileges.contains(p))
                privileges << p;
    }
    void mergeColumns(const DbObject& o) override
    {
        for (const QString& c : static_cast<const Grant&>(o).columns)
            if (!columns.contains(c))
                columns << c;
    }
};

}  // namespace

TEST(Collection, LookupsAreCaseSensitiveAndTheFirstOfANameStays)
{
    ObjectCollection objs;
    auto* first = add<Table>(objs, QStringLiteral("FP_EVENTOS"));
    // A refused duplicate gives null, so a caller must not use the result of an add unchecked.
    EXPECT_EQ(add<Table>(objs, QStringLiteral("FP_EVENTOS")), nullptr);
    EXPECT_EQ(objs.findTable(QStringLiteral("FP_EVENTOS")), first);
    EXPECT_EQ(objs.findTable(QStringLiteral("fp_eventos")), nullptr);
    EXPECT_EQ(objs.tables.count(), 1);
    first->addField(QStringLiteral("ID"));
    EXPECT_NE(objs.findTableField(QStringLiteral("FP_EVENTOS"), QStringLiteral("ID")), nullptr);
    EXPECT_EQ(objs.findTableField(QStringLiteral("FP_EVENTOS"), QStringLiteral("id")), nullptr);
}

TEST(Collection, AnUnknownKindIsReportedAndRefused)
{
    DatabaseStructure structure;
    Extractor extractor;
    extractor.setStructure(&structure);
    QStringList errors;
    // The collection has no error hook of its own in this test; its message travels through the
    // structure to the extractor linked to it.
    extractor.onErrorMessage = [&errors](const QString& t) { errors << t; };
    auto odd = std::make_unique<DbObject>(kind::Other);
    // The object is handed over by move, so after a refusal the caller no longer has it; null is
    // the only sign.
    EXPECT_EQ(structure.objs().addObject(std::move(odd)), nullptr);
    EXPECT_EQ(errors, QStringList{QStringLiteral("Unknown DbObject to add (DbObject)")});
    EXPECT_TRUE(extractor.messages().hasErrors());
}

TEST(Collection, GrantsMerge)
{
    ObjectCollection objs;
    // A non-null result is the grant now stored. Null means that the new grant was merged into a
    // stored one, so the caller has to look at the earlier pointer for the outcome.
    DbObject* stored = objs.addGrant(std::make_unique<Grant>("RH", "FP_EVENTOS", QStringList{"SELECT"}));
    ASSERT_TRUE(stored);
    EXPECT_EQ(objs.addGrant(std::make_unique<Grant>("RH", "FP_EVENTOS", QStringList{"INSERT"})), nullptr);
    EXPECT_EQ(objs.grants.count(), 1);
    EXPECT_EQ(static_cast<Grant*>(stored)->privileges, (QStringList{"SELECT", "INSERT"}));
    // With the grant option it is another grant.
    EXPECT_NE(objs.addGrant(std::make_unique<Grant>("RH", "FP_EVENTOS", QStringList{"SELECT"}, QStringList{}, true)), nullptr);
    // Column grants merge their columns when the privileges are equal.
    DbObject* cols = objs.addGrant(std::make_unique<Grant>("RH", "GE_PESSOAS", QStringList{"UPDATE"}, QStringList{"NOME"}));
    ASSERT_TRUE(cols);
    EXPECT_EQ(objs.addGrant(std::make_unique<Grant>("RH", "GE_PESSOAS", QStringList{"UPDATE"}, QStringList{"CPF"})), nullptr);
    EXPECT_EQ(static_cast<Grant*>(cols)->columns, (QStringList{"NOME", "CPF"}));
    // Five were handed in and three remain: the plain grant on FP_EVENTOS, the one with the grant
    // option, and the column grant.
    EXPECT_EQ(objs.grants.count(), 3);
    // Merging changed the keys: rekeying files them under the new ones.
    EXPECT_EQ(objs.grants.find(QStringLiteral("GE_PESSOAS.RH.UPDATE.NOME,CPF")), nullptr);
    // Until this runs, a lookup by the merged key finds nothing. It refiles the same objects, so
    // earlier pointers stay valid and the count does not change.
    objs.rekeyGrants();
    EXPECT_EQ(objs.grants.find(QStringLiteral("GE_PESSOAS.RH.UPDATE.NOME,CPF")), cols);
    EXPECT_EQ(objs.grants.count(), 3);
}

TEST(Collection, ClearLeavesNothingOfTheLastRun)
{
    ObjectCollection objs;
    add<Table>(objs, QStringLiteral("FP_EVENTOS"));
    add<Procedure>(objs, QStringLiteral("P"), QStringLiteral("BEGIN END"));
    objs.serverOptions().facts().odsMajor = 12;
    objs.extracted = true;
    objs.terminator = QStringLiteral("^");
    // This is a choice of what to compare, not a result of a run, and is therefore expected to
    // survive clear().
    objs.compareObjects.remove(Category::Grant);
    objs.clear();
    EXPECT_EQ(objs.findTable(QStringLiteral("FP_EVENTOS")), nullptr);
    EXPECT_TRUE(objs.procedures.isEmpty());
    EXPECT_EQ(objs.serverOptions().facts().odsMajor, 0);
    EXPECT_FALSE(objs.extracted);
    // The terminator goes back to its default instead of becoming empty.
    EXPECT_EQ(objs.terminator, QStringLiteral(";"));
    EXPECT_FALSE(objs.compareObjects.has(Category::Grant));
}

TEST(Collection, SidesAndTheTargetStructureVersion)
{
    DatabaseStructure masterStructure, targetStructure;
    // A structure not yet linked to a comparer has no master side, so the pointer is null and has
    // to be checked.
    EXPECT_EQ(targetStructure.objs().masterObjs(), nullptr);
    Comparer comparer;
    comparer.setMasterStructure(&masterStructure);
    comparer.setTargetStructure(&targetStructure);
    // The version is set after linking, and on the target alone. Both sides report 12 below, so
    // the value is fetched from the target when asked for and not copied at link time.
    targetStructure.objs().serverOptions().facts().odsMajor = 12;
    EXPECT_EQ(masterStructure.objs().masterObjs(), &masterStructure.objs());
    EXPECT_EQ(masterStructure.objs().targetObjs(), &targetStructure.objs());
    EXPECT_EQ(targetStructure.objs().masterObjs(), &masterStructure.objs());
    EXPECT_EQ(masterStructure.objs().targetOdsMajor(), 12);
    EXPECT_EQ(targetStructure.objs().targetOdsMajor(), 12);
}

TEST(Collection, SnapshotKeepsTheFirstDdl)
{
    ObjectCollection objs;
    auto* view = add<View>(objs, QStringLiteral("V"), QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    objs.snapshotDdl();
    // The source changes after the snapshot. Both stored texts must still show SELECT 1, as they
    // were taken as text and are not worked out again.
    view->source = QStringLiteral("SELECT 2 FROM RDB$DATABASE");
    EXPECT_EQ(view->initialDdl, QStringLiteral("CREATE VIEW V AS SELECT 1 FROM RDB$DATABASE"));
    EXPECT_EQ(view->initialOrCurrentDdl(), view->initialDdl);
    EXPECT_EQ(view->currentDdl, view->initialDdl);
}

// --- components ----------------------------------------------------------------------------------

TEST(Components, StructuresLinkAndUnlink)
{
    DatabaseStructure first, second, target;
    Comparer comparer;
    comparer.setMasterStructure(&first);
    comparer.setTargetStructure(&target);
    // Setting the same structure again must not undo the link, although replacing a structure does
    // unlink the old one.
    comparer.setMasterStructure(&first);
    EXPECT_EQ(first.objs().partner, &target.objs());
    EXPECT_EQ(target.objs().partner, &first.objs());
    EXPECT_EQ(first.objs().side, Side::Master);
    EXPECT_EQ(target.objs().side, Side::Target);

    comparer.setMasterStructure(&second);
    // Replacing the master has to mend both ends: the old one loses its partner, and the target
    // points to the new one. A pointer left behind would outlast the structure it refers to.
    EXPECT_EQ(first.objs().partner, nullptr);
    EXPECT_EQ(second.objs().partner, &target.objs());
    EXPECT_EQ(target.objs().partner, &second.objs());
}

TEST(Components, ReferencesClearWhenTheOtherComponentGoes)
{
    Comparer comparer;
    // Both components are held by unique_ptr so that each can be destroyed in mid-test while the
    // comparer lives on.
    auto structure = std::make_unique<DatabaseStructure>();
    auto extractor = std::make_unique<Extractor>();
    extractor->setStructure(structure.get());
    EXPECT_EQ(structure->extractor(), extractor.get());
    comparer.setTargetStructure(structure.get());
    comparer.setTargetExtractor(extractor.get());
    // The extractor is known to two others, the structure and the comparer, and its end has to
    // clear both references.
    extractor.reset();
    EXPECT_EQ(comparer.targetExtractor(), nullptr);
    EXPECT_EQ(structure->extractor(), nullptr);
    structure.reset();
    EXPECT_EQ(comparer.targetStructure(), nullptr);
    // The objects belong to the structure, so this shortcut must become null together with it.
    EXPECT_EQ(comparer.targetObjs(), nullptr);
}

TEST(Components, AnExtractorGivenAnotherStructureLetsGoOfTheFirst)
{
    DatabaseStructure a, b;
    Extractor extractor;
    extractor.setStructure(&a);
    // An extractor serves one structure at a time; taking the second clears the back reference of
    // the first.
    extractor.setStructure(&b);
    EXPECT_EQ(a.extractor(), nullptr);
    EXPECT_EQ(b.extractor(), &extractor);
    // Set to the opposite of the comparer's value, so that the change made by linking can be seen.
    extractor.showFullLog = false;
    Comparer comparer;
    // The comparer is given only the structure and reaches the extractor through it.
    comparer.setMasterStructure(&b);
    EXPECT_TRUE(extractor.showFullLog);  // takes the comparer's
    comparer.setShowFullLog(false);
    EXPECT_FALSE(extractor.showFullLog);
}

TEST(Components, AComparerWithoutExecutorUsesItsOwn)
{
    Comparer comparer;
    ScriptExecutor* own = comparer.executor();
    ASSERT_NE(own, nullptr);
    // The built-in executor is the same object at each call, so statements collected in it are not
    // lost between calls.
    EXPECT_EQ(comparer.executor(), own);
    ScriptExecutor assigned;
    comparer.setExecutor(&assigned);
    // An assigned executor takes the place of the built-in one.
    EXPECT_EQ(comparer.executor(), &assigned);
    EXPECT_FALSE(comparer.extractAndCompare());  // the base extracts nothing and compares nothing
    EXPECT_EQ(assigned.statementCount(), 0);
}

// A form's record set with nested details, saved by its provider in one apply.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "support/ImprimeQt.h"
#include "dataset/DataSetProvider.h"
#include "dataset/RecordSet.h"
#include "support/TestDatabase.h"

using namespace vcl;

namespace {

// Saves trees of parent and child rows through the provider and compares what reached the tables
// with what stays in the record set. NestedApply links three providers, layout to groups to lines,
// and a hook swaps each provisional negative id for a generator value when its row is inserted.
// CityApply has one flat row, which a second transaction changes or deletes between the read and
// the save. Both fixtures must open the set through the provider before a test edits it, and both
// check the outcome from separate read transactions, so uncommitted work does not count.
const char* kSchema = R"(
CREATE TABLE T_LAYOUT (ID BIGINT NOT NULL PRIMARY KEY, CODIGO VARCHAR(10) NOT NULL);
CREATE TABLE T_GRUPO (ID BIGINT NOT NULL PRIMARY KEY,
    ID_LAYOUT BIGINT NOT NULL REFERENCES T_LAYOUT (ID),
    NOME VARCHAR(20) NOT NULL,
    ID_UF BIGINT REFERENCES GE_UF (ID));
CREATE TABLE T_LINHA (ID BIGINT NOT NULL PRIMARY KEY,
    ID_GRUPO BIGINT NOT NULL REFERENCES T_GRUPO (ID),
    NOME VARCHAR(20) NOT NULL);
CREATE SEQUENCE GEN_T_LAYOUT;
CREATE SEQUENCE GEN_T_GRUPO;
CREATE SEQUENCE GEN_T_LINHA;
COMMIT;
-- the next values drawn are 101, 201 and 301
ALTER SEQUENCE GEN_T_LAYOUT RESTART WITH 100;
ALTER SEQUENCE GEN_T_GRUPO RESTART WITH 200;
ALTER SEQUENCE GEN_T_LINHA RESTART WITH 300;
COMMIT;
)";

qint64 count(Database& db, const QString& table)
{
    Transaction tr(db);  // a transaction of its own: sees only what was committed
    return selectValue(tr, "SELECT COUNT(*) FROM " + table).toLongLong();
}

// The income-statement shape: layout -> groups -> lines, ids drawn on insert.
class NestedApply : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        testsupport::applyScript(db(), kSchema);
        tr = std::make_unique<Transaction>(db());
        provider = std::make_unique<DataSetProvider>(*tr);
        // The table's column is ID, but the set knows it as ID_LAYOUT, so the apply has to turn
        // the alias back into the column. The alias also gives the field the name that the groups'
        // :ID_LAYOUT parameter and link field use.
        provider->setSelectSql("SELECT ID AS ID_LAYOUT, CODIGO FROM T_LAYOUT WHERE ID = :ID_LAYOUT");
        provider->setUpdateTable("T_LAYOUT");
        provider->setKeyFields("ID_LAYOUT");
        DataSetProvider& grupos = provider->addDetail("GRUPOS", "ID_LAYOUT");
        grupos.setSelectSql("SELECT ID AS ID_GRUPO, ID_LAYOUT, NOME, ID_UF FROM T_GRUPO "
                            "WHERE ID_LAYOUT = :ID_LAYOUT ORDER BY ID");
        grupos.setUpdateTable("T_GRUPO");
        grupos.setKeyFields("ID_GRUPO");
        DataSetProvider& linhas = grupos.addDetail("LINHAS", "ID_GRUPO");
        linhas.setSelectSql("SELECT ID AS ID_LINHA, ID_GRUPO, NOME FROM T_LINHA WHERE ID_GRUPO = :ID_GRUPO ORDER BY ID");
        linhas.setUpdateTable("T_LINHA");
        linhas.setKeyFields("ID_LINHA");
        // Runs for the rows of all three tables, so the table name picks the key field and the
        // generator. Updates and deletes leave early because their rows already have a stored id;
        // drawing a new one would lose the row.
        provider->beforeUpdateRecord = [](UpdateRecord& r) {
            if (r.kind() != UpdateKind::Insert) return;
            static const std::map<QString, std::pair<QString, QString>> ids = {
                {"T_LAYOUT", {"ID_LAYOUT", "GEN_T_LAYOUT"}},
                {"T_GRUPO", {"ID_GRUPO", "GEN_T_GRUPO"}},
                {"T_LINHA", {"ID_LINHA", "GEN_T_LINHA"}}};
            // at() throws for a table that is not in the map, so a new detail level needs an entry
            // here before its rows can be inserted.
            const auto& [field, generator] = ids.at(r.table());
            r.setValue(field, generatorValue(r.transaction(), generator));
        };
        // A null key matches no row, since ID = NULL is never true in SQL. The set opens empty but
        // with its fields and details in place, ready for append.
        provider->open(tab, {{"ID_LAYOUT", QVariant()}});
    }

    // A new layout with two new groups of two new lines each, all with provisional ids.
    void enterNewLayout(const std::set<int>& groupsWithUnknownState = {})
    {
        // The layout row is not posted in this method. The groups hang on a row still being
        // inserted, and applyUpdates has to take that row along, as the T_LAYOUT count of 1 after
        // the save shows.
        tab.append();
        tab.fieldByName("ID_LAYOUT").setValue(-1);
        tab.fieldByName("CODIGO").setValue("L1");
        RecordSet& grupos = tab.detail("GRUPOS");
        for (int g = 1; g <= 2; ++g) {
            grupos.append();
            grupos.fieldByName("ID_GRUPO").setValue(-g);
            grupos.fieldByName("ID_LAYOUT").setValue(-1);
            grupos.fieldByName("NOME").setValue(QString("G%1").arg(g));
            // ID_UF references GE_UF, so this id is accepted in memory and fails only when the
            // group's insert reaches the foreign key.
            if (groupsWithUnknownState.count(g)) grupos.fieldByName("ID_UF").setValue(999999);
            grupos.post();
            // The lines' set shows the rows of the current group, so it is filled right after that
            // group is posted and before the next append moves on.
            RecordSet& linhas = grupos.detail("LINHAS");
            for (int l = 1; l <= 2; ++l) {
                linhas.append();
                // Line ids restart at -1 in each group, so -1 and -2 both occur twice in the tree.
                // A provisional line id identifies a row only within its group.
                linhas.fieldByName("ID_LINHA").setValue(-l);
                linhas.fieldByName("ID_GRUPO").setValue(-g);
                linhas.fieldByName("NOME").setValue(QString("G%1L%2").arg(g).arg(l));
                linhas.post();
            }
        }
    }

    // "line name -> group name" as the database holds them, with the layout each group points to.
    QStringList storedTree()
    {
        Transaction read(db());
        // Ordering by line name keeps the result independent of the drawn ids. Line G1L1 in group
        // G1 of layout 101 reads "G1L1>G1@101".
        Query q(read, "SELECT l.NOME, g.NOME, g.ID_LAYOUT FROM T_LINHA l JOIN T_GRUPO g ON g.ID = l.ID_GRUPO "
                      "ORDER BY l.NOME");
        q.open();
        QStringList out;
        while (q.next())
            out << QString("%1>%2@%3").arg(q.value(0).toString(), q.value(1).toString()).arg(q.value(2).toLongLong());
        return out;
    }

    // The provider is built on *tr, so the transaction is declared first. Members are destroyed in
    // reverse order, which removes the provider before its transaction.
    std::unique_ptr<Transaction> tr;
    std::unique_ptr<DataSetProvider> provider;
    RecordSet tab;
};

}  // namespace

TEST_F(NestedApply, NewMasterWithGroupsAndLinesIsSavedInOneApplyUnderTheDrawnIds)
{
    enterNewLayout();

    const ApplyResult result = provider->applyUpdates(tab, 0);

    ASSERT_TRUE(result.ok()) << result.errors.front().message().toStdString();
    // The first value drawn, 101, replaces the -1 in the open set. The groups were entered with
    // ID_LAYOUT -1 too, and the @101 in the tree shows that the new id was passed down to them.
    EXPECT_EQ(tab.fieldByName("ID_LAYOUT").asInt64(), 101);
    EXPECT_EQ(storedTree(), QStringList({"G1L1>G1@101", "G1L2>G1@101", "G2L1>G2@101", "G2L2>G2@101"}));
    EXPECT_EQ(count(db(), "T_LAYOUT"), 1);
    EXPECT_EQ(count(db(), "T_GRUPO"), 2);
    EXPECT_EQ(count(db(), "T_LINHA"), 4);
    EXPECT_FALSE(tab.hasPendingChanges());
    RecordSet& grupos = tab.detail("GRUPOS");
    grupos.last();
    EXPECT_EQ(grupos.fieldByName("ID_GRUPO").asInt64(), 202) << "drawn ids stay in the rows";
    // The groups drew 201 and 202, so the last one is 202. Its lines were entered with ID_GRUPO -2
    // and must follow the parent's new id in memory as well as in the table.
    EXPECT_EQ(grupos.detail("LINHAS").fieldByName("ID_GRUPO").asInt64(), 202);
}

TEST_F(NestedApply, ReopenedTreeChangedAndPartlyDeletedReachesTheDatabase)
{
    enterNewLayout();
    ASSERT_TRUE(provider->applyUpdates(tab, 0).ok());
    provider->open(tab, {{"ID_LAYOUT", 101}});
    RecordSet& grupos = tab.detail("GRUPOS");
    RecordSet& linhas = grupos.detail("LINHAS");
    ASSERT_EQ(grupos.recordCount(), 2);

    ASSERT_TRUE(grupos.locate("NOME", "G1"));
    grupos.remove();  // its lines go first, or the foreign key would refuse the group
    ASSERT_TRUE(grupos.locate("NOME", "G2"));
    // After the locate the lines' set shows G2's rows, sorted by ID, so the first is G2L1, which
    // was inserted before G2L2.
    linhas.first();
    linhas.edit();
    linhas.fieldByName("NOME").setValue("G2L1*");
    linhas.post();

    const ApplyResult result = provider->applyUpdates(tab, -1);

    ASSERT_TRUE(result.ok()) << result.errors.front().message().toStdString();
    // The schema declares no cascading delete, so G1L1 and G1L2 are gone because the provider
    // deleted them along with their group.
    EXPECT_EQ(storedTree(), QStringList({"G2L1*>G2@101", "G2L2>G2@101"}));
    EXPECT_EQ(count(db(), "T_GRUPO"), 1);
}

// A maxErrors of 0 stops the apply at the first error, while -1 lets it go on and collect them
// all. badGroups is an ordered set, so its first element is also the first group to fail.
struct FailingCase {
    const char* name;
    int maxErrors;
    std::set<int> badGroups;
    int expectedErrors;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const FailingCase& c, std::ostream* os) { *os << c.name; }

class FailingApply : public NestedApply, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(FailingApply, WritesNothingReportsTheCauseAndKeepsTheRowsForARetry)
{
    const FailingCase& c = GetParam();
    enterNewLayout(c.badGroups);
    std::vector<QString> reported;
    tab.onReconcileError = [&](const ReconcileError& e) { reported.push_back(e.table()); };

    const ApplyResult result = provider->applyUpdates(tab, c.maxErrors);

    ASSERT_EQ(result.errorCount(), c.expectedErrors);
    EXPECT_EQ(reported.size(), size_t(c.expectedErrors));
    const ReconcileError& first = result.errors.front();
    EXPECT_EQ(first.kind(), UpdateKind::Insert);
    EXPECT_EQ(first.table(), "T_GRUPO");
    EXPECT_EQ(first.values().value("NOME").toString(), QString("G%1").arg(*c.badGroups.begin()));
    // A cast on the pointer gives null for another error type instead of throwing, so the
    // assertion below can report the class that did arrive.
    const auto* fk = dynamic_cast<const ForeignKeyError*>(&first.error());
    ASSERT_NE(fk, nullptr) << first.error().className().toStdString();
    EXPECT_EQ(fk->referencingTable(), "T_GRUPO");

    // The layout, and in the first case G1 with its lines, had been inserted before the bad group
    // failed. Zero rows in all three tables means the whole apply was rolled back, also when
    // errors were being collected.
    EXPECT_EQ(count(db(), "T_LAYOUT"), 0);
    EXPECT_EQ(count(db(), "T_GRUPO"), 0);
    EXPECT_EQ(count(db(), "T_LINHA"), 0);

    // Every row is still there as the user typed it, provisional ids included.
    EXPECT_TRUE(tab.hasPendingChanges());
    EXPECT_EQ(tab.fieldByName("ID_LAYOUT").asInt64(), -1);
    RecordSet& grupos = tab.detail("GRUPOS");
    ASSERT_EQ(grupos.recordCount(), 2);
    for (int g = 1; g <= 2; ++g) {
        // Finding the group by -g works only if a failed apply puts the provisional ids back over
        // those it had already drawn.
        ASSERT_TRUE(grupos.locate("ID_GRUPO", -g));
        EXPECT_EQ(grupos.fieldByName("ID_LAYOUT").asInt64(), -1);
        EXPECT_EQ(grupos.detail("LINHAS").recordCount(), 2);
        EXPECT_EQ(grupos.detail("LINHAS").fieldByName("ID_GRUPO").asInt64(), -g);
        // The user fixes the state and saves again.
        grupos.edit();
        // ID_UF may be null, and a null reference is not checked by the foreign key. Clearing it
        // in a group that was good already changes nothing.
        grupos.fieldByName("ID_UF").clear();
        grupos.post();
    }
    const ApplyResult retry = provider->applyUpdates(tab, c.maxErrors);
    ASSERT_TRUE(retry.ok()) << retry.errors.front().message().toStdString();
    EXPECT_EQ(count(db(), "T_LINHA"), 4);
    EXPECT_EQ(storedTree().size(), 4);
}

INSTANTIATE_TEST_SUITE_P(NestedApply, FailingApply,
                         ::testing::Values(FailingCase{"SecondChildStopsAtFirst", 0, {2}, 1},
                                           FailingCase{"BothChildrenCollected", -1, {1, 2}, 2},
                                           FailingCase{"BothChildrenStopAtFirst", 0, {1, 2}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The city edit form: the provider locates GE_CIDADES rows by CODIGO alone.
class CityApply : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        tr = std::make_unique<Transaction>(db());
        provider = std::make_unique<DataSetProvider>(*tr);
        provider->setSelectSql("SELECT CODIGO, NOME, UF, ID_UF FROM GE_CIDADES WHERE CODIGO = :CODIGO");
        provider->setUpdateTable("GE_CIDADES");
        provider->setKeyFields("CODIGO");
        provider->open(tab, {{"CODIGO", "1100023"}});
        // A fatal failure in SetUp keeps the test body from running, so no test works on a set
        // without its row.
        ASSERT_EQ(tab.recordCount(), 1);
    }

    // Changes the city after the form has read it. The commit makes the change visible to others,
    // while tab keeps the values it was loaded with.
    void elsewhere(const QString& sql)
    {
        Transaction other(db());
        Query q(other, sql);
        q.execute();
        other.commit();
    }

    QVariant stored(const QString& column)
    {
        Transaction read(db());
        return selectValue(read, "SELECT " + column + " FROM GE_CIDADES WHERE CODIGO = '1100023'");
    }

    std::unique_ptr<Transaction> tr;
    std::unique_ptr<DataSetProvider> provider;
    RecordSet tab;
};

TEST_F(CityApply, UpdateFindsTheRowByKeyAndWritesOnlyWhatChanged)
{
    elsewhere("UPDATE GE_CIDADES SET UF = 'XX', COD_EST = 'OUTRO' WHERE CODIGO = '1100023'");
    tab.edit();
    tab.fieldByName("NOME").setValue("ARIQUEMES NOVA");
    tab.post();

    const ApplyResult result = provider->applyUpdates(tab, 0);

    ASSERT_TRUE(result.ok()) << result.errors.front().message().toStdString();
    EXPECT_EQ(stored("NOME").toString(), "ARIQUEMES NOVA");
    // The set still holds the old UF. Writing back every column would overwrite 'XX', and
    // comparing every column to find the row would match nothing.
    EXPECT_EQ(stored("UF").toString(), "XX") << "a column the user did not touch is not written back";
}

TEST_F(CityApply, DeleteFindsTheRowByKeyAlone)
{
    elsewhere("UPDATE GE_CIDADES SET NOME = 'RENOMEADA' WHERE CODIGO = '1100023'");
    tab.remove();
    ASSERT_TRUE(provider->applyUpdates(tab, 0).ok());
    // A select that finds no row gives a null value, which here stands for the deleted city.
    EXPECT_TRUE(stored("NOME").isNull());
}

TEST_F(CityApply, UpdateOfARowGoneElsewhereIsRefused)
{
    elsewhere("DELETE FROM GE_CIDADES WHERE CODIGO = '1100023'");
    tab.edit();
    tab.fieldByName("NOME").setValue("X");
    tab.post();
    tr->commit();  // the apply runs in a transaction of its own this time

    const ApplyResult result = provider->applyUpdates(tab, 0);

    EXPECT_FALSE(tr->isActive()) << "rolled back as a whole";
    ASSERT_EQ(result.errorCount(), 1);
    EXPECT_EQ(result.errors[0].kind(), UpdateKind::Modify);
    EXPECT_EQ(result.errors[0].message(), "Registro não encontrado ou alterado por outro usuário.");
    EXPECT_TRUE(tab.hasPendingChanges());
}

namespace {

TEST_F(NestedApply, CalculatedFieldsOfStoredDetailRowsAreComputedOnOpen)
{
    testsupport::applyScript(db(), "INSERT INTO T_LAYOUT (ID, CODIGO) VALUES (1, 'L1');\n"
                                   "INSERT INTO T_GRUPO (ID, ID_LAYOUT, NOME) VALUES (1, 1, 'ALFA');\n"
                                   "COMMIT;\n");
    // SetUp has already opened the set, so it is closed to have the calculated field and its hook
    // in place before the stored rows load. No row is edited or posted afterwards, so ROTULO can
    // only come from the load.
    tab.close();
    RecordSet& grupos = tab.detail("GRUPOS");
    grupos.addCalculatedField("ROTULO", FieldType::String, 30);
    grupos.onCalcFields = [](RecordSet& rs) {
        rs.fieldByName("ROTULO").setValue(rs.fieldByName("NOME").asString() + "!");
    };
    provider->open(tab, {{"ID_LAYOUT", 1}});
    ASSERT_EQ(grupos.recordCount(), 1);
    EXPECT_EQ(grupos.fieldByName("ROTULO").asString(), "ALFA!");
}

}  // namespace

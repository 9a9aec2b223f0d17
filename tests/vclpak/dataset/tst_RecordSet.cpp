// The in-memory record set as the forms use it: edits kept in memory, a change log that can be
// undone, unique indexes that refuse duplicates, nested details and a grid that follows it.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTemporaryDir>

#include "support/ImprimeQt.h"
#include "dataset/RecordSet.h"
#include "dataset/RecordSetModel.h"

using namespace vcl;

namespace {

// A city list already "read from the database" (rows unmodified).
void openCities(RecordSet& rs)
{
    rs.addField("ID", FieldType::BigInt);
    rs.addField("CODIGO", FieldType::String, 7);
    rs.addField("NOME", FieldType::String, 50);
    rs.createDataSet();
    // Values follow the order in which the fields were added: ID, CODIGO, NOME. Rows loaded this
    // way do not enter the change log, so a freshly opened set has a change count of 0.
    rs.appendLoadedRow({qint64(1), "3550308", "SAO PAULO"});
    rs.appendLoadedRow({qint64(2), "3304557", "RIO DE JANEIRO"});
    rs.appendLoadedRow({qint64(3), "3106200", "BELO HORIZONTE"});
    // After the load the first row is current. Tests that edit or read without moving first rely
    // on that and work on SAO PAULO.
    rs.endLoad();
}

// The user's first steps on a row's name: into edit (or a new row), then the name typed.
void editName(RecordSet& rs, const char* name)
{
    rs.edit();
    rs.fieldByName("NOME").setValue(name);
}

// ID and CODIGO stay null in the new row, and the caller decides whether to post or cancel it.
void appendName(RecordSet& rs, const char* name)
{
    rs.append();
    rs.fieldByName("NOME").setValue(name);
}

// Reads by position, so the cursor stays where it is and an edit in progress is not disturbed.
// Rows come in the current sort order and only as far as the filter lets them through.
QStringList column(RecordSet& rs, const QString& field)
{
    QStringList out;
    for (int i = 0; i < rs.recordCount(); ++i) out << rs.valueAt(i, rs.fieldIndex(field)).toString();
    return out;
}

}  // namespace

// The two expectations measure different things: changeCount covers posted work, modified covers
// what is typed but not yet posted. An edit without post therefore gives 0 and true, and posting
// it gives 1 and false.
struct PendingCase {
    const char* name;
    std::function<void(RecordSet&)> act;
    int changeCount;
    bool modified;  // of the current record after the actions
};

void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.name; }

class PendingChanges : public ::testing::TestWithParam<PendingCase> {};

TEST_P(PendingChanges, AreReportedAsTheUserLeftThem)
{
    RecordSet rs;
    openCities(rs);
    GetParam().act(rs);
    EXPECT_EQ(rs.changeCount(), GetParam().changeCount);
    EXPECT_EQ(rs.hasPendingChanges(), GetParam().changeCount > 0);
    EXPECT_EQ(rs.modified(), GetParam().modified);
}

// The log counts rows that differ from what was read, not steps taken. Two posts on one row count
// 1, a new row deleted again counts 0, and a deleted stored row counts 1. Merging makes the
// present rows the new starting point, so even a deletion then counts 0.
INSTANTIATE_TEST_SUITE_P(
    RecordSet, PendingChanges,
    ::testing::Values(
        PendingCase{"OpenOnly", [](RecordSet&) {}, 0, false},
        PendingCase{"EditAndCancel", [](RecordSet& rs) { editName(rs, "SAMPA"); rs.cancel(); }, 0, false},
        PendingCase{"EditWithoutPost", [](RecordSet& rs) { editName(rs, "SAMPA"); }, 0, true},
        PendingCase{"EditAndPost", [](RecordSet& rs) { editName(rs, "SAMPA"); rs.post(); }, 1, false},
        PendingCase{"EditSameRowTwice",
                    [](RecordSet& rs) {
                        for (const char* n : {"A", "B"}) {
                            editName(rs, n);
                            rs.post();
                        }
                    },
                    1, false},
        PendingCase{"InsertAndCancel", [](RecordSet& rs) { appendName(rs, "NOVA"); rs.cancel(); }, 0, false},
        PendingCase{"InsertThenDeleteIt",
                    [](RecordSet& rs) { appendName(rs, "NOVA"); rs.post(); rs.remove(); },
                    0, false},
        PendingCase{"DeleteStoredRow", [](RecordSet& rs) { rs.remove(); }, 1, false},
        PendingCase{"EditPostThenUndo",
                    [](RecordSet& rs) { editName(rs, "SAMPA"); rs.post(); rs.undoLastChange(); },
                    0, false},
        PendingCase{"MergedLog", [](RecordSet& rs) { rs.remove(); rs.mergeChangeLog(); }, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordSet, CancelUpdatesRestoresEveryRowAsRead)
{
    RecordSet rs;
    openCities(rs);
    editName(rs, "SAMPA");
    rs.post();
    rs.last();
    rs.remove();
    appendName(rs, "NOVA");
    rs.post();

    rs.cancelUpdates();

    // All three kinds of change are undone together: the edited name, the deleted last row and the
    // added one. The deleted row also returns to its old place at the end.
    EXPECT_EQ(column(rs, "NOME"), QStringList({"SAO PAULO", "RIO DE JANEIRO", "BELO HORIZONTE"}));
    EXPECT_FALSE(rs.hasPendingChanges());
}

TEST(RecordSet, DuplicateInUniqueIndexIsRefusedAndTheRowStaysEditable)
{
    RecordSet rs;
    openCities(rs);
    rs.addIndex({"chave_idx", {"CODIGO"}, true, false, {}});

    rs.append();
    // Typing a duplicate is accepted; the index is checked when the row is posted. That is why
    // only post stands inside the try block.
    rs.fieldByName("CODIGO").setValue("3304557");
    rs.fieldByName("NOME").setValue("OUTRA");
    try {
        rs.post();
        FAIL() << "post accepted a duplicate";
    } catch (const KeyViolation& e) {
        EXPECT_STREQ(e.what(), "Key violation.");
    }
    EXPECT_EQ(rs.state(), DataSetState::Insert);
    EXPECT_EQ(rs.fieldByName("NOME").asString(), "OUTRA");

    // The refused row keeps its other values, so correcting the code alone is enough for the
    // second post.
    rs.fieldByName("CODIGO").setValue("3304558");
    rs.post();
    EXPECT_EQ(rs.state(), DataSetState::Browse);
    EXPECT_EQ(rs.recordCount(), 4);

    // An existing row edited onto another's key is refused the same way.
    rs.first();
    rs.edit();
    rs.fieldByName("CODIGO").setValue("3106200");
    EXPECT_THROW(rs.post(), KeyViolation);
    EXPECT_EQ(rs.state(), DataSetState::Edit);
    // The refused edit stays open until it is cancelled, and cancel brings back the code the row
    // had before.
    rs.cancel();
    EXPECT_EQ(rs.fieldByName("CODIGO").asString(), "3550308");
}

TEST(RecordSet, ClonedCursorSharesRowsButNotPosition)
{
    RecordSet rs;
    openCities(rs);
    rs.last();
    RecordSet clone;
    clone.cloneCursor(rs);

    // Record numbers start at 0. The source stands on the last of three rows, number 2, while the
    // clone begins at its own first row.
    EXPECT_EQ(clone.recNo(), 0);
    EXPECT_TRUE(clone.locate("CODIGO", "3106200"));
    EXPECT_EQ(rs.recNo(), 2);

    // A dialog tests a typed code against the rows the form already holds, its own included.
    rs.append();
    rs.fieldByName("CODIGO").setValue("1100015");
    rs.post();
    // The clone was made before this row existed and finds it without being cloned again.
    EXPECT_TRUE(clone.locate("CODIGO", "1100015"));
    EXPECT_EQ(clone.recordCount(), 4);
}

TEST(RecordSet, SortsFiltersAndLocates)
{
    RecordSet rs;
    openCities(rs);

    rs.setIndexFieldNames("NOME");
    EXPECT_EQ(column(rs, "NOME"), QStringList({"BELO HORIZONTE", "RIO DE JANEIRO", "SAO PAULO"}));
    // The second argument turns the order around, so the highest code comes first.
    rs.setIndexFieldNames("CODIGO", true);
    EXPECT_EQ(column(rs, "CODIGO"), QStringList({"3550308", "3304557", "3106200"}));

    EXPECT_TRUE(rs.locatePrefix("NOME", "rio d"));
    EXPECT_EQ(rs.fieldByName("ID").asInt64(), 2);
    // A plain locate respects case, whereas locatePrefix above matched "rio d" in lower case. The
    // first option in the next call is what makes locate ignore case.
    EXPECT_FALSE(rs.locate("NOME", "rio de janeiro"));
    EXPECT_TRUE(rs.locate("NOME", "rio de janeiro", {true, false}));
    // Several fields are separated by semicolons, and their values are listed in the same order.
    EXPECT_TRUE(rs.locate("ID;CODIGO", {3, "3106200"}));

    rs.setFilter([](const RowRef& r) { return r.value("NOME").toString().endsWith("O"); });
    // BELO HORIZONTE ends in E and drops out. The other two stay in descending CODIGO order,
    // 3550308 before 3304557, so filtering leaves the sort untouched.
    EXPECT_EQ(column(rs, "NOME"), QStringList({"SAO PAULO", "RIO DE JANEIRO"}));
    rs.setFilter({});
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST(RecordSet, HooksSetDefaultsAndCalculatedFieldsFollowTheValues)
{
    RecordSet rs;
    rs.addField("ID", FieldType::BigInt);
    rs.addField("SALARIO", FieldType::Currency);
    rs.addCalculatedField("DOBRO", FieldType::Currency);
    // The provisional id is set inside the hook, and modified() stays false afterwards. The same
    // assignment made outside the hook would count as a change by the user.
    rs.afterInsert = [](RecordSet& r) { r.fieldByName("ID").setValue(-1); };
    rs.onCalcFields = [](RecordSet& r) {
        r.fieldByName("DOBRO").setValue(QVariant::fromValue(r.fieldByName("SALARIO").asCurrency() * 2));
    };
    rs.beforePost = [](RecordSet& r) {
        if (r.fieldByName("SALARIO").isNull()) throw OperationAborted();
    };
    rs.createDataSet();

    rs.append();
    EXPECT_EQ(rs.fieldByName("ID").asInt64(), -1);
    EXPECT_FALSE(rs.modified()) << "defaults are not the user's changes";
    // SALARIO is still null, so beforePost aborts. The exception reaches the caller and the row
    // stays in insert, ready for the missing value.
    EXPECT_THROW(rs.post(), OperationAborted);
    EXPECT_EQ(rs.state(), DataSetState::Insert);

    // The text is read with a point for thousands and a comma for decimals, giving 1234.56. DOBRO
    // is recalculated as soon as the value is set, so it shows 2.469,12 before any post.
    rs.fieldByName("SALARIO").setText("1.234,56");
    EXPECT_EQ(rs.fieldByName("DOBRO").displayText(), "2.469,12");
    rs.post();
    EXPECT_EQ(rs.fieldByName("DOBRO").asCurrency(), *Currency::parse("2469.12"));
}

TEST(RecordSet, FieldTextFollowsTheEditMask)
{
    RecordSet rs;
    openCities(rs);
    Field& codigo = rs.fieldByName("CODIGO");
    // The 0 in the mask's second part means the hyphen is shown but not stored. Text typed as
    // 33-04558 is kept as 3304558, which fits the field's seven characters.
    codigo.setEditMask("99\\-99999;0;_");
    EXPECT_EQ(codigo.displayText(), "35-50308");
    rs.edit();
    codigo.setText("33-04558");
    EXPECT_EQ(codigo.asString(), "3304558");
}

TEST(RecordSet, NestedDetailsFollowTheMasterAndAreUndoneWithIt)
{
    RecordSet master;
    master.addField("ID", FieldType::BigInt);
    master.addDataSetField("GRUPOS");
    RecordSet& grupos = master.detail("GRUPOS");
    grupos.addField("ID", FieldType::BigInt);
    grupos.addField("NOME", FieldType::String, 20);
    grupos.addDataSetField("LINHAS");
    grupos.detail("LINHAS").addField("NOME", FieldType::String, 20);
    // One call on the master creates the whole tree, so the fields of both detail levels are
    // defined before it.
    master.createDataSet();

    master.append();
    master.fieldByName("ID").setValue(-1);
    grupos.append();  // a detail dialog posts into the master's new row
    grupos.fieldByName("NOME").setValue("G1");
    grupos.post();
    RecordSet& linhas = grupos.detail("LINHAS");
    linhas.append();
    linhas.fieldByName("NOME").setValue("L1");
    linhas.post();
    master.post();

    master.append();
    master.fieldByName("ID").setValue(-2);
    EXPECT_TRUE(grupos.isEmpty()) << "a new master row starts without details";
    master.post();

    // The same grupos and linhas references now show other rows. Moving the master refills the
    // groups, and the group that becomes current refills the lines.
    master.first();
    ASSERT_EQ(grupos.recordCount(), 1);
    EXPECT_EQ(grupos.fieldByName("NOME").asString(), "G1");
    EXPECT_EQ(linhas.fieldByName("NOME").asString(), "L1");
    EXPECT_TRUE(master.hasPendingChanges());

    master.cancelUpdates();
    EXPECT_TRUE(master.isEmpty());
    EXPECT_FALSE(master.hasPendingChanges());
}

TEST(RecordSet, UniqueIndexOfADetailHoldsPerMasterRow)
{
    RecordSet master;
    master.addField("ID", FieldType::BigInt);
    master.addDataSetField("PRECOS");
    RecordSet& precos = master.detail("PRECOS");
    precos.addField("DATA", FieldType::Date);
    master.createDataSet();
    precos.addIndex({"chave_idx", {"DATA"}, true, false, {}});

    for (int id : {1, 2}) {
        master.append();
        master.fieldByName("ID").setValue(id);
        master.post();
        precos.append();
        // Both master rows get this date and both posts succeed, because the index compares a row
        // only with its siblings under the same master. The third attempt lands under master 2,
        // which already has the date.
        precos.fieldByName("DATA").setText("01/03/2024");
        precos.post();
    }
    precos.append();
    precos.fieldByName("DATA").setText("01/03/2024");
    EXPECT_THROW(precos.post(), KeyViolation);
    EXPECT_EQ(precos.state(), DataSetState::Insert);
}

TEST(RecordSetModel, ShowsVisibleFieldsAndFollowsTheCurrentRowBothWays)
{
    RecordSet rs;
    openCities(rs);
    // With ID hidden, the model's columns are CODIGO at 0 and NOME at 1, so model columns do not
    // match field positions.
    rs.fieldByName("ID").setVisible(false);
    rs.fieldByName("CODIGO").setDisplayLabel("Código");
    rs.fieldByName("CODIGO").setEditMask("99\\-99999;0;_");
    RecordSetModel model(&rs);
    QTableView view;
    view.setModel(&model);
    // Setting a model gives the view a new selection model of its own, so the shared one has to be
    // installed after setModel. Without it the grid and the record set would each keep their own
    // current row.
    view.setSelectionModel(model.selectionModel());

    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Código");
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "33-04557");

    rs.last();
    EXPECT_EQ(view.currentIndex().row(), 2);
    view.setCurrentIndex(model.index(1, 1));
    EXPECT_EQ(rs.fieldByName("NOME").asString(), "RIO DE JANEIRO");

    editName(rs, "RIO");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "RIO") << "the grid shows the record being edited";
    rs.post();
    rs.remove();
    EXPECT_EQ(model.rowCount(), 2);
}

TEST(RecordSet, SavesAndLoadsAFile)
{
    RecordSet rs;
    openCities(rs);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid()) << qPrintable(dir.errorString());
    const QString path = dir.filePath(QStringLiteral("recordset.json"));
    rs.saveToFile(path);
    RecordSet back;
    back.loadFromFile(path);
    // The second set was given no fields, so names and types come from the file along with the
    // rows.
    EXPECT_EQ(column(back, "NOME"), column(rs, "NOME"));
    EXPECT_EQ(back.fieldByName("ID").type(), FieldType::BigInt);
}

TEST(RecordSet, DetailLineBeingEditedIsPostedBeforeTheMasterMovesOn)
{
    RecordSet master;
    master.addField("ID", FieldType::BigInt);
    master.addDataSetField("LINHAS");
    RecordSet& linhas = master.detail("LINHAS");
    linhas.addField("NOME", FieldType::String, 20);
    master.createDataSet();
    EXPECT_THROW(linhas.append(), RecordSetError) << "no master row to hang the line on";

    for (int id : {1, 2}) {
        master.append();
        master.fieldByName("ID").setValue(id);
        master.post();
    }
    master.first();
    linhas.append();
    linhas.fieldByName("NOME").setValue("DO PRIMEIRO");
    // Moving the master posts the unfinished line under the row being left, so it turns up again
    // under master 1 and not under master 2.
    master.next();
    EXPECT_TRUE(linhas.isEmpty());
    master.first();
    ASSERT_EQ(linhas.recordCount(), 1);
    EXPECT_EQ(linhas.fieldByName("NOME").asString(), "DO PRIMEIRO");
}

// A detail dialog's Cancel: save points of the periods and of their lines are taken before the
// dialog opens; reverting them (lines first) leaves what stood before, and only that.
TEST(RecordSet, SavePointsUndoWhatADialogDidAndNothingBefore)
{
    RecordSet periodos;
    periodos.addField("INICIO", FieldType::String, 10);
    periodos.addDataSetField("GOZOS");
    RecordSet& gozos = periodos.detail("GOZOS");
    gozos.addField("DIAS", FieldType::Integer);
    periodos.createDataSet();
    // Posts the period before its lines, so the lines are added to a period that is already in the
    // set. An empty list gives a period without lines.
    auto addPeriod = [&](const char* inicio, std::initializer_list<int> dias) {
        periodos.append();
        periodos.fieldByName("INICIO").setValue(inicio);
        periodos.post();
        for (int d : dias) {
            gozos.append();
            gozos.fieldByName("DIAS").setValue(d);
            gozos.post();
        }
    };
    addPeriod("2020", {20});
    addPeriod("2021", {});
    periodos.mergeChangeLog();  // as read from the database

    // Changing 2020: a change made before the dialog opened stays.
    periodos.first();
    gozos.first();
    gozos.edit();
    gozos.fieldByName("DIAS").setValue(15);
    gozos.post();
    SavePoint spPeriodos = periodos.savePoint();
    SavePoint spGozos = gozos.savePoint();
    periodos.edit();
    periodos.fieldByName("INICIO").setValue("2019");
    periodos.post();
    for (int d : {5, 10}) {
        gozos.append();
        gozos.fieldByName("DIAS").setValue(d);
        gozos.post();
    }
    periodos.last();  // the lines' cursor now shows another period's rows
    gozos.revertToSavePoint(spGozos);
    periodos.revertToSavePoint(spPeriodos);
    periodos.first();
    EXPECT_EQ(periodos.fieldByName("INICIO").asString(), "2020");
    ASSERT_EQ(gozos.recordCount(), 1);
    // The days went from 20 as read to 15 before the save point. Reverting returns to 15, not to
    // 20, and that earlier edit is still waiting to be saved.
    EXPECT_EQ(gozos.fieldByName("DIAS").asInt(), 15);
    EXPECT_TRUE(periodos.hasPendingChanges());

    // A new period: taken while it is being inserted, Cancel after two lines leaves neither.
    periodos.append();
    periodos.fieldByName("INICIO").setValue("2022");
    // The period is still being inserted when the save point is taken. Reverting does not return
    // to that half-typed row: it drops 2022 and leaves the set in browse.
    spPeriodos = periodos.savePoint();
    spGozos = gozos.savePoint();
    periodos.post();
    for (int d : {10, 10}) {
        gozos.append();
        gozos.fieldByName("DIAS").setValue(d);
        gozos.post();
    }
    gozos.append();  // a line still being typed
    // The line being typed was never posted, so it has to be discarded together with the two
    // posted ones.
    gozos.revertToSavePoint(spGozos);
    periodos.revertToSavePoint(spPeriodos);
    EXPECT_EQ(periodos.state(), DataSetState::Browse);
    EXPECT_EQ(column(periodos, "INICIO"), QStringList({"2020", "2021"}));

    // Reverting with nothing done since changes nothing, a pending edit included.
    periodos.first();
    spPeriodos = periodos.savePoint();
    periodos.edit();
    periodos.fieldByName("INICIO").setValue("1999");
    // Nothing was posted since the save point, but the open edit is still cancelled, so 1999
    // disappears and the row shows 2020 again.
    periodos.revertToSavePoint(spPeriodos);
    EXPECT_EQ(periodos.fieldByName("INICIO").asString(), "2020");
    EXPECT_EQ(periodos.state(), DataSetState::Browse);
}

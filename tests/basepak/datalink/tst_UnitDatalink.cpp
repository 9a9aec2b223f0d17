// The list and edit data links over the city register as the city forms drive them.
#include <gtest/gtest.h>

#include "support/ImprimeQt.h"
#include "datalink/UnitDatalink.h"
#include "support/TestDatabase.h"

using namespace vcl;

namespace {

// Marks a range in the cases below: "lo" + R + "hi" is searched as SetFaixa(i, lo, hi).
const QString R = QStringLiteral("|..|");

// The whole list is assigned first, then the marked positions are set again as ranges. The first
// marker splits the text: "22/04/2024|..|" calls SetFaixa with "22/04/2024" and an empty upper
// end, which leaves the range open above.
void setValues(TDatalinkCON& link, const QStringList& values)
{
    link.GetKeyParamsValues() = values;
    for (int i = 0; i < values.size(); ++i)
        if (values[i].contains(R))
            link.SetFaixa(i, values[i].section(R, 0, 0), values[i].section(R, 1));
}

// Walks the record set itself, so the cursor is left past the last row; a caller that needs a
// current record must move it again.
QStringList column(RecordSet& rs, const QString& field)
{
    QStringList out;
    for (rs.first(); !rs.eof(); rs.next()) out << rs.fieldByName(field).asString();
    return out;
}

// Opens the list link on the shipped cities. The SQL is given bare, without WHERE or ORDER BY,
// because the link adds the conditions and the order itself on each LoadQuery.
class ListLink : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        tr = std::make_unique<Transaction>(db());
        link = std::make_unique<TDatalinkCON>(*tr, tab, provider);
        link->SetSQL("SELECT ID, CODIGO, NOME, UF, ID_UF FROM GE_CIDADES");
        link->SetOrdem("CODIGO");
    }

    // Columns and values pair up by position, so both lists need the same length and order.
    // LoadQuery then refills tab, which the tests read.
    void search(const QStringList& columns, const QStringList& values)
    {
        link->GetKeyParams() = columns;
        setValues(*link, values);
        link->LoadQuery();
    }

    std::unique_ptr<Transaction> tr;
    RecordSet tab;
    DataSetProvider provider;
    // Declared last so that it is destroyed first: it was built on the transaction, the record set
    // and the provider above.
    std::unique_ptr<TDatalinkCON> link;
};

// An empty ordem keeps the CODIGO order of SetUp, and an empty filtro adds no fixed condition. The
// codes are compared as a list, so their order matters as much as their presence.
struct SearchCase {
    const char* name;
    QStringList columns;
    QStringList values;
    QString filtro;
    QString ordem;
    QStringList codes;  // expected, in order
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class CitySearch : public ListLink, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CitySearch, FindsTheExpectedCitiesInOrder)
{
    const SearchCase& c = GetParam();
    link->SetFiltro(c.filtro);
    if (!c.ordem.isEmpty()) link->SetOrdem(c.ordem);
    search(c.columns, c.values);
    EXPECT_EQ(column(tab, "CODIGO"), c.codes) << link->LastSQL().toStdString();
    // Empty values are skipped because every string contains the empty one. A new case must use a
    // value that does not occur in the column names or in the filter: "UF" as a value would fail
    // here though it was bound.
    for (const QString& v : c.values) {
        if (!v.isEmpty()) {
            EXPECT_FALSE(link->LastSQL().contains(v)) << "values are bound, never spliced";
        }
    }
}

// Text is matched from its start, ignoring case and accents: "alta floresta d'o" finds ALTA
// FLORESTA D'OESTE and "sao paulo" finds 3550308. Text that is too long for the column or outside
// its character set gives no rows instead of an error. The character U+00FF has no special
// meaning, so "1100015", U+00FF and "1100023" in one value is not a range. A fixed filter is
// combined with the typed conditions and still holds when a value is empty.
INSTANTIATE_TEST_SUITE_P(
    ListLink, CitySearch,
    ::testing::Values(
        SearchCase{"NameWithApostrophe", {"NOME"}, {"alta floresta d'o"}, {}, {}, {"1100015"}},
        SearchCase{"NameAndState", {"NOME", "UF"}, {"machadinho", "ro"}, {}, {}, {"1100130"}},
        SearchCase{"AccentedNameInLowerCase", {"NOME", "UF"}, {"são paulo", "SP"}, {}, {}, {"3550308"}},
        SearchCase{"NameTypedWithoutAccents", {"NOME", "UF"}, {"sao paulo", "sp"}, {}, {}, {"3550308"}},
        SearchCase{"ValueLongerThanTheColumn", {"UF"}, {"SPX"}, {}, {}, {}},
        SearchCase{"CodeRange", {"CODIGO"}, {"1100015" + R + "1100023"}, {}, {}, {"1100015", "1100023"}},
        SearchCase{"CodeRangeInDescendingOrder", {"CODIGO"}, {"1100015" + R + "1100023"}, {}, "CODIGO DESC",
                   {"1100023", "1100015"}},
        SearchCase{"FullCode", {"CODIGO"}, {"3550308"}, {}, {}, {"3550308"}},
        SearchCase{"CharacterTheDatabaseCannotHoldMatchesNothing", {"NOME"}, {"SÃO ☕"}, {}, {}, {}},
        SearchCase{"TypedLatinSmallYIsJustText", {"CODIGO"}, {QStringLiteral("1100015\u00ff1100023")}, {}, {}, {}},
        SearchCase{"LatinSmallYAloneMatchesItsOwnPrefixOnly", {"NOME"}, {QStringLiteral("\u00ff")}, {}, {}, {}},
        SearchCase{"InjectionIsJustText", {"NOME"}, {"X' OR '1'='1"}, {}, {}, {}},
        SearchCase{"FixedFilterAndSearch", {"NOME"}, {"ALTA"}, "UF = 'RO'", {}, {"1100015"}},
        SearchCase{"EmptyValueWithFilter", {"NOME", "UF"}, {"ARIQUEMES", ""}, "UF = 'RO'", {}, {"1100023"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListLink, EmptyValueAddsNoConditionAndOrderFollowsSetOrdem)
{
    search({"NOME"}, {""});
    const int all = tab.recordCount();
    EXPECT_EQ(all, selectValue(*tr, "SELECT COUNT(*) FROM GE_CIDADES").toInt());

    link->SetOrdem("UF, NOME");
    search({"UF"}, {"AC"});
    const QStringList names = column(tab, "NOME");
    // With fewer than two names the comparison below would pass whatever the order. Sorting goes
    // by character code, so the state chosen must have names that the database's collation puts in
    // the same order.
    ASSERT_GT(names.size(), 1);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
}

// Column names and order text cannot be bound as parameters, they become part of the SQL, so
// anything beyond identifiers has to be refused. SetOrdem throws at once; a bad column throws by
// the time the search has run.
TEST_F(ListLink, ColumnAndOrderTextMustBeIdentifiers)
{
    EXPECT_THROW(link->SetOrdem("NOME; DROP TABLE GE_CIDADES"), std::invalid_argument);
    EXPECT_THROW(search({"NOME) OR (1=1"}, {"A"}), std::invalid_argument);
}

// Dated rows: ranges and equality typed as dates.
class DateSearch : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        tr = std::make_unique<Transaction>(db());
        // The first COMMIT is needed because Firebird lets a new table be used only after the
        // transaction that created it commits.
        runScript(*tr, "CREATE TABLE T_FERIADO (ID INTEGER NOT NULL, DATA DATE, DESCRICAO VARCHAR(30));\n"
                       "COMMIT;\n"
                       "INSERT INTO T_FERIADO VALUES (1, '2024-01-01', 'ANO NOVO');\n"
                       "INSERT INTO T_FERIADO VALUES (2, '2024-04-21', 'TIRADENTES');\n"
                       "INSERT INTO T_FERIADO VALUES (3, '2024-12-25', 'NATAL');\n"
                       "COMMIT;\n");
        link = std::make_unique<TDatalinkCON>(*tr, tab, provider);
        link->SetSQL("SELECT ID, DATA, DESCRICAO FROM T_FERIADO");
        link->SetOrdem("DATA");
    }
    std::unique_ptr<Transaction> tr;
    RecordSet tab;
    DataSetProvider provider;
    std::unique_ptr<TDatalinkCON> link;
};

TEST_F(DateSearch, RangesAndSingleValuesAreTypedByTheColumn)
{
    struct Case {
        QString column, value;
        QStringList ids;
    };
    // The column's type decides how the text is read. As a date, "21/04/2024" is matched by
    // equality and finds row 2; the impossible "31/02/2024" finds nothing and does not throw; as
    // text, "nat" finds NATAL by its beginning.
    const std::vector<Case> cases = {
        {"DATA", "01/01/2024" + R + "30/04/2024", {"1", "2"}},
        {"DATA", "22/04/2024" + R + "", {"3"}},
        {"DATA", "21/04/2024", {"2"}},
        {"DATA", "31/02/2024", {}},
        {"ID", "3", {"3"}},
        {"ID", "2" + R + "3", {"2", "3"}},
        {"DESCRICAO", "nat", {"3"}},
    };
    // One link serves all the cases, so this also checks that a range does not outlive its search:
    // "21/04/2024" follows two ranges at the same position and must find one row only.
    for (const Case& c : cases) {
        link->GetKeyParams() = {c.column};
        setValues(*link, {c.value});
        link->LoadQuery();
        EXPECT_EQ(column(tab, "ID"), c.ids) << c.column.toStdString() << " " << c.value.toStdString();
    }
    EXPECT_EQ(tab.fieldByName("DATA").type(), FieldType::Date);
}

// The edit link loads one record by its key, and LoadQuery tells whether it was found: true leaves
// tab in Edit, false leaves it in Insert. The update table is named on the provider because saving
// goes through it and not through the link.
class EditLink : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        tr = std::make_unique<Transaction>(db());
        provider.setUpdateTable("GE_CIDADES");
        link = std::make_unique<TDatalinkCAD>(*tr, tab, provider);
        link->SetSQL("SELECT CODIGO, NOME, UF, ID_UF FROM GE_CIDADES");
        link->GetKeyParams() = {"CODIGO"};
    }
    bool load(const QString& code)
    {
        link->GetKeyParamsValues() = {code};
        return link->LoadQuery();
    }
    std::unique_ptr<Transaction> tr;
    RecordSet tab;
    DataSetProvider provider;
    std::unique_ptr<TDatalinkCAD> link;
};

TEST_F(EditLink, EmptyKeyOpensANewRecordWithTypedFields)
{
    EXPECT_FALSE(load(""));
    EXPECT_EQ(tab.state(), DataSetState::Insert);
    EXPECT_TRUE(link->IsNewRecord());
    // The size comes from the column even though no row was read, so a form can limit typing on a
    // new record too.
    EXPECT_EQ(tab.fieldByName("NOME").size(), 50);
    EXPECT_TRUE(tab.fieldByName("CODIGO").isNull());
}

TEST_F(EditLink, ExistingKeyOpensThatRecordForEditing)
{
    EXPECT_TRUE(load("1100015"));
    EXPECT_EQ(tab.state(), DataSetState::Edit);
    EXPECT_EQ(tab.fieldByName("NOME").asString(), "ALTA FLORESTA D'OESTE");
}

// The key that was not found is put into the new record, so the user does not type the code a
// second time.
TEST_F(EditLink, UnknownKeyOpensANewRecordCarryingIt)
{
    EXPECT_FALSE(load("9999999"));
    EXPECT_EQ(tab.state(), DataSetState::Insert);
    EXPECT_EQ(tab.fieldByName("CODIGO").asString(), "9999999");
}

TEST_F(EditLink, ATypedCodeThatExistsTurnsTheNewRecordIntoItsEditAndSaves)
{
    // Starts as a new record, so that the second load has to drop the insert and bring in the
    // stored city.
    load("");
    tab.fieldByName("CODIGO").setValue("1100023");
    // The own-code check reloads on the typed code.
    EXPECT_TRUE(load(tab.fieldByName("CODIGO").asString()));
    EXPECT_EQ(tab.state(), DataSetState::Edit);
    EXPECT_EQ(tab.fieldByName("NOME").asString(), "ARIQUEMES");

    tab.fieldByName("NOME").setValue("ARIQUEMES (RO)");
    ASSERT_TRUE(provider.applyUpdates(tab, 0).ok());
    // Read in a second transaction on purpose: Firebird never shows one transaction the
    // uncommitted work of another, so finding the new name proves that applyUpdates committed it.
    Transaction read(db());
    EXPECT_EQ(selectValue(read, "SELECT NOME FROM GE_CIDADES WHERE CODIGO = '1100023'").toString(), "ARIQUEMES (RO)");
}

}  // namespace

// The shipped table list and its field lists, read the one way the refresh step reads them.
#include "TableRefresh.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(SplitFieldList, ItemsAreTrimmedUpperCasedAndQuotedNamesKeepTheirCase)
{
    EXPECT_EQ(SplitFieldList(QStringLiteral(" id , , Nome ")), (QStringList{"ID", "NOME"}));
    EXPECT_EQ(SplitFieldList(QStringLiteral("\"Nome\", cod_1")), (QStringList{"Nome", "COD_1"}));
    EXPECT_EQ(SplitFieldList(QString()), QStringList());
    EXPECT_EQ(UpperIfLetter(QStringLiteral("_x")), QStringLiteral("_x"));
    EXPECT_EQ(UpperIfLetter(QString()), QString());
}

TEST(TableList, RowsComeInSeqOrder)
{
    const QByteArray text = TableListHeader.toUtf8() + "\n"
                            "2\tCIDADES\tG_CIDADES,ID\tID\tDT_ALTERACAO\t1\t0\n"
                            "1\tESTADOS\t\t\t\t0\t1\n";
    const std::vector<TTableListRow> rows = ParseTableList(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Tabela, "ESTADOS");
    EXPECT_TRUE(rows[0].ApenasDbNovo);
    EXPECT_FALSE(rows[0].Override);
    EXPECT_EQ(rows[1].Tabela, "CIDADES");
    EXPECT_EQ(rows[1].Gerador, "G_CIDADES,ID");
    EXPECT_EQ(rows[1].IdFields, "DT_ALTERACAO");
    EXPECT_TRUE(rows[1].Override);
    // Written and read back the same.
    const std::vector<TTableListRow> again = ParseTableList(TableListText(rows));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].Gerador, rows[1].Gerador);
    EXPECT_TRUE(ParseTableList(TableListHeader.toUtf8()).empty());
}

TEST(TableList, ABadLineNamesTheFileAndTheLine)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {"seq\tTABELA\n", "tabelas.tsv, linha 1: cabecalho esperado"},
        {TableListHeader.toUtf8() + "\n1\tCIDADES\t\t\t\t1\n", "tabelas.tsv, linha 2: esperadas 7 colunas, ha 6"},
        {TableListHeader.toUtf8() + "\n\nx\tCIDADES\t\t\t\t1\t0\n", "tabelas.tsv, linha 3: seq deve ser um numero"},
        {TableListHeader.toUtf8() + "\n1\tCIDADES\t\t\t\tsim\t0\n", "tabelas.tsv, linha 2: OVERRIDE deve ser 0 ou 1"},
        {TableListHeader.toUtf8() + "\n1\t \t\t\t\t1\t0\n", "tabelas.tsv, linha 2: TABELA vazia"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ParseTableList(text);
            ADD_FAILURE() << expected;
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(expected))) << e.what();
        }
    }
}

}  // namespace

namespace {

// Whether a database's own release shipped an object, by the list of what each release shipped
// and the release history: each name at each database's release.
TEST(ShippedList, TheDatabasesOwnReleaseDecidesWhatIsTheSystems)
{
    const QByteArray list = "# what each release shipped\n"
                            "TABLE FP_EVENTOS\n"
                            "VIEW CARGOS_VIEW desde 0.3\n"
                            "PROCEDURE DIRF_ANTIGA desde 0.2 ate 0.3\n"
                            "PROCEDURE NOVA desde 1.0\n";
    const QStringList history{QStringLiteral("0.1"), QStringLiteral("0.2+a1b2c3"), QStringLiteral("0.3")};
    const std::vector<TShippedObject> objects = ParseShippedList(list);
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[2].Since, QStringLiteral("0.2"));
    EXPECT_EQ(objects[2].Until, QStringLiteral("0.3"));
    const struct {
        const char* database;
        QStringList shipped;     // of the listed names and UNLISTED, those the database's release shipped
    } cases[] = {
        {"", {"FP_EVENTOS"}},                                    // before releases were written down
        {"0.1", {"FP_EVENTOS"}},                                 // the oldest
        {"0.2+a1b2c3", {"FP_EVENTOS", "DIRF_ANTIGA"}},           // a build, named as the history names it
        {"0.3", {"FP_EVENTOS", "CARGOS_VIEW", "DIRF_ANTIGA"}},   // the last that shipped DIRF_ANTIGA
        {"1.0", {"FP_EVENTOS", "CARGOS_VIEW", "NOVA", "UNLISTED"}},  // at the release: its new ones too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        const TShippedNames names = ShippedNamesOf(objects, history, QString::fromLatin1(c.database), QStringLiteral("1.0"));
        for (const char* name : {"FP_EVENTOS", "CARGOS_VIEW", "DIRF_ANTIGA", "NOVA", "UNLISTED"})
            EXPECT_EQ(names.ShippedToDatabase(QLatin1String(name)), c.shipped.contains(QLatin1String(name))) << name;
        EXPECT_EQ(names.OnlyOtherReleases(QStringLiteral("DIRF_ANTIGA")), !c.shipped.contains(QStringLiteral("DIRF_ANTIGA")));
        EXPECT_FALSE(names.OnlyOtherReleases(QStringLiteral("UNLISTED")));
    }
    // Without the list every name is taken as every release's.
    EXPECT_TRUE(TShippedNames{}.ShippedToDatabase(QStringLiteral("NOVA")));
    EXPECT_FALSE(TShippedNames{}.OnlyOtherReleases(QStringLiteral("DIRF_ANTIGA")));
    for (const char* malformed : {"PROCEDIMENTO X\n", "VIEW V desde\n", "VIEW V ate 1.0 desde 0.1\n"})
        EXPECT_THROW(ParseShippedList(malformed), std::runtime_error) << malformed;
}

}  // namespace

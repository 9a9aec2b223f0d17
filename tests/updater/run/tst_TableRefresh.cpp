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

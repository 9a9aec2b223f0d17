// A new database ships the official registers: states, municipalities, banks, street types and the
// code lists that the forms, the calculation and the statutory files read by category.
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vcl;

namespace {

class ReferenceDataTest : public testsupport::DatabaseTest {
protected:
    QVariant value(const QString& sql, const QVariantMap& params = {})
    {
        Transaction tr(db());
        return selectValue(tr, sql, params);
    }

    int count(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toInt(); }

    // The codes a lookup with this filter offers, in code order. The filters are the system's own
    // fixed texts, as the lookups pass them.
    QStringList codesWhere(const QString& filter)
    {
        Transaction tr(db());
        Query q(tr, "SELECT CODIGO FROM GE_HELP WHERE " + filter + " ORDER BY CODIGO");
        q.open();
        QStringList codes;
        while (q.next())
            codes << q.asString("CODIGO");
        return codes;
    }
};

// Every category some form, report or file reads.
const std::vector<int> kCategories = {4,   5,   10,  100, 101, 102, 103, 104, 105, 106,
                                      107, 108, 109, 200, 201, 202, 203, 204, 205, 300};

}  // namespace

TEST_F(ReferenceDataTest, theTwentySevenStatesAndSaoPauloInSaoPaulo)
{
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_UF"), 27);

    Transaction tr(db());
    Query q(tr, "SELECT C.NOME, C.UF, U.SIGLA FROM GE_CIDADES C JOIN GE_UF U ON U.ID = C.ID_UF"
                " WHERE C.CODIGO = :CODIGO");
    q.setParam("CODIGO", "3550308");
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString("NOME"), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(q.asString("UF"), "SP");
    EXPECT_EQ(q.asString("SIGLA"), "SP");
}

TEST_F(ReferenceDataTest, everyMunicipalityBelongsToTheStateItNames)
{
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_CIDADES"), 5570);
    // the city forms write UF as a copy of the chosen state's abbreviation; the shipped rows agree
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_CIDADES C LEFT JOIN GE_UF U ON U.ID = C.ID_UF"
                    " WHERE U.ID IS NULL OR C.UF IS DISTINCT FROM U.SIGLA"),
              0);
    // an apostrophe in a name survives the conversion
    EXPECT_EQ(value("SELECT NOME FROM GE_CIDADES WHERE CODIGO = '3545803'").toString(),
              QStringLiteral("SANTA BÁRBARA D'OESTE"));
}

TEST_F(ReferenceDataTest, paymentKindsKeepTheIdsThePayrollMovementStores)
{
    struct Kind {
        qint64 id;
        const char* code;
        QString description;
    };
    const std::vector<Kind> kinds = {
        {1089, "1", "ADIANTAMENTO"},          {1090, "2", "MENSAL"},
        {1091, "3", "SEMANAL"},               {1092, "4", "QUINZENAL"},
        {1093, "5", QStringLiteral("13º SALÁRIO")}, {1094, "6", QStringLiteral("FÉRIAS")},
        {1095, "7", QStringLiteral("RESCISÃO")},    {1096, "8", "AVULSA"},
    };
    Transaction tr(db());
    Query q(tr, "SELECT CHAVE, CODIGO, DESCRICAO, ATIVO FROM GE_HELP WHERE ID = :ID");
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.id);
        q.setParam("ID", k.id);
        q.open();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value("CHAVE").toInt(), 10);
        EXPECT_EQ(q.asString("CODIGO"), k.code);
        EXPECT_EQ(q.asString("DESCRICAO"), k.description);
        EXPECT_EQ(q.asString("ATIVO"), "S");
        q.close();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_HELP WHERE CHAVE = 10"), 8);
    // 1098 stands for "the regular kinds together" in the payroll reports, never for a stored row
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_HELP WHERE ID BETWEEN 1097 AND 1099"), 0);
}

TEST_F(ReferenceDataTest, aNewCodeDrawsAnIdBeyondTheFixedOnes)
{
    Transaction tr(db());
    Query ins(tr, "INSERT INTO GE_HELP (CHAVE, CODIGO, DESCRICAO) VALUES (999, '1', 'TESTE') RETURNING ID, ATIVO");
    ins.execute();
    EXPECT_GT(ins.asInt64("ID"), 1099);
    EXPECT_EQ(ins.asString("ATIVO"), "S");
}

TEST_F(ReferenceDataTest, everyCategoryOffersActiveCodes)
{
    for (int chave : kCategories) {
        SCOPED_TRACE(chave);
        EXPECT_GT(codesWhere(QStringLiteral("chave=%1 and ativo='S'").arg(chave)).size(), 0);
    }
    // and nothing was shipped outside them
    Transaction tr(db());
    Query q(tr, "SELECT DISTINCT CHAVE FROM GE_HELP");
    q.open();
    while (q.next())
        EXPECT_TRUE(std::count(kCategories.begin(), kCategories.end(), q.value("CHAVE").toInt()))
            << q.value("CHAVE").toInt();
}

TEST_F(ReferenceDataTest, eachCodeAppearsOnceInItsCategoryAndIsActiveOrRetired)
{
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT CHAVE, CODIGO FROM GE_HELP GROUP BY CHAVE, CODIGO"
                    " HAVING COUNT(*) > 1)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_HELP WHERE ATIVO IS NULL OR ATIVO NOT IN ('S', 'N')"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM GE_HELP WHERE ATIVO = 'N'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_HELP WHERE DESCRICAO IS NULL OR TRIM(DESCRICAO) = ''"), 0);

    // the database itself keeps it so
    Transaction tr(db());
    Query dup(tr, "INSERT INTO GE_HELP (CHAVE, CODIGO, DESCRICAO) VALUES (104, '01', 'OUTRO CÔNJUGE')");
    EXPECT_THROW(dup.execute(), UniqueKeyError);
    Query flag(tr, "INSERT INTO GE_HELP (CHAVE, CODIGO, DESCRICAO, ATIVO) VALUES (999, '1', 'TESTE', 'X')");
    EXPECT_THROW(flag.execute(), DatabaseError);
}

TEST_F(ReferenceDataTest, aRetiredCodeIsOnlyFoundByTheCategoryAlone)
{
    // kinship 05 was withdrawn from the dependants' table; a stored one still shows its description
    EXPECT_FALSE(codesWhere("chave=104 and ativo='S'").contains("05"));
    EXPECT_TRUE(codesWhere("chave=104").contains("05"));
    // the SEFIP categories on the base salary ended in 2003
    EXPECT_FALSE(codesWhere("chave=200 and ativo='S'").contains("14"));
    EXPECT_TRUE(codesWhere("chave=200 and ativo='S'").contains("07"));  // the apprentice, read by CAGED
}

TEST_F(ReferenceDataTest, theSameCodeInTwoCategoriesIsResolvedByTheCategory)
{
    const QString sql = "SELECT DESCRICAO FROM GE_HELP WHERE CHAVE = :CHAVE AND CODIGO = :CODIGO";
    EXPECT_EQ(value(sql, {{"CHAVE", 105}, {"CODIGO", "10"}}).toString(), "BRASILEIRA");
    EXPECT_EQ(value(sql, {{"CHAVE", 300}, {"CODIGO", "10"}}).toString(), "PRIMEIRO EMPREGO");
}

TEST_F(ReferenceDataTest, theFiltersThatCompareCodesWithNumbersRunOnTheShippedRows)
{
    // The salary dialog of partners and the self-employed, and the tax summaries, compare CODIGO
    // with a number: one code that is not a number in those categories would fail the statement.
    EXPECT_EQ(codesWhere("(chave=5 and codigo=1) or (chave=5 and codigo=5) and ativo='S'"),
              QStringList({"1", "5"}));
    EXPECT_EQ(value("SELECT ID FROM GE_HELP WHERE chave=10 and codigo = 8").toLongLong(), 1096);
}

TEST_F(ReferenceDataTest, codesTheExportsTranslateArePresent)
{
    // The CAGED, RAIS and SEFIP exports map these codes by their text.
    struct Expected {
        int chave;
        QStringList codes;
    };
    const std::vector<Expected> expected = {
        {106, {"0", "2", "4", "6", "8", "9"}},            // race or colour
        {109, {"0", "1", "2", "3", "4", "5", "6"}},       // disability, by its first character
        {203, {"01", "02", "03", "04", "05", "06", "07", "08"}},  // SEFIP occurrences
        {5, {"1", "2", "3", "4", "5", "6", "7"}},         // salary types
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.chave);
        EXPECT_EQ(codesWhere(QStringLiteral("chave=%1").arg(e.chave)), e.codes);
    }
    const QStringList leaves = codesWhere("chave=204 and ativo='S'");
    for (const char* code : {"O1", "P1", "Q1", "Q2", "Q3", "Q4", "Q5"})
        EXPECT_TRUE(leaves.contains(code)) << code;
}

TEST_F(ReferenceDataTest, banksAreFoundByTheirCompeNumber)
{
    struct Bank {
        const char* code;
        QString nameHolds;
    };
    const std::vector<Bank> banks = {{"001", "BRASIL"}, {"341", QStringLiteral("ITAÚ")}, {"104", "CAIXA"}};
    for (const Bank& b : banks) {
        SCOPED_TRACE(b.code);
        const QString name = value("SELECT NOME FROM GE_BANCOS WHERE CODIGO = :CODIGO", {{"CODIGO", b.code}}).toString();
        EXPECT_TRUE(name.contains(b.nameHolds)) << qPrintable(name);
    }
    EXPECT_GT(count("SELECT COUNT(*) FROM GE_BANCOS"), 100);
    // the bank list searches a zero-filled three-digit code
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_BANCOS WHERE CODIGO NOT SIMILAR TO '[0-9]{3}'"), 0);
}

TEST_F(ReferenceDataTest, streetTypesOfferTheCommonOnesWithTheirAbbreviation)
{
    const QString sql = "SELECT ABREVIATURA FROM GE_LOGRADOURO WHERE DESCRICAO = :DESCRICAO";
    EXPECT_EQ(value(sql, {{"DESCRICAO", "RUA"}}).toString(), "R");
    EXPECT_EQ(value(sql, {{"DESCRICAO", "AVENIDA"}}).toString(), "AV");
    EXPECT_EQ(value(sql, {{"DESCRICAO", QStringLiteral("PRAÇA")}}).toString(), "PC");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_LOGRADOURO WHERE ABREVIATURA IS NULL"), 0);
}

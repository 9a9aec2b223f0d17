// A new database ships the official registers: states, municipalities, banks, street types and the
// code lists that the forms, the calculation and the statutory files read by category.
#include "CaminhosDaBuild.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

#include <algorithm>

using namespace vcl;

namespace {

// Reads the registers that a new database holds and compares them with fixed expectations or with
// the CSV lists kept in the source tree. Single values come through value and count, and the codes
// of GE_HELP through codesWhere, each call in a transaction of its own; officialList turns a CSV
// file into rows keyed by its heading. The tests that insert rows never commit them, so what they
// wrote can be read back only through the transaction that wrote it.
class ReferenceDataTest : public testsupport::DatabaseTest {
protected:
    QVariant value(const QString& sql, const QVariantMap& params = {})
    {
        Transaction tr(db());
        return selectValue(tr, sql, params);
    }

    // Meant for COUNT(*), which yields a row with 0 even when nothing matches.
    int count(const QString& sql, const QVariantMap& params = {}) { return value(sql, params).toInt(); }

    // The codes a lookup with this filter offers, in code order. The filters are the system's own
    // fixed texts, as the lookups pass them.
    QStringList codesWhere(const QString& filter)
    {
        // The filter is put into the statement as it stands, without parentheses, so its own order
        // of "and" and "or" holds. CODIGO is text and is sorted as text: "10" would come before
        // "2".
        Transaction tr(db());
        Query q(tr, "SELECT CODIGO FROM GE_HELP WHERE " + filter + " ORDER BY CODIGO");
        q.open();
        QStringList codes;
        while (q.next())
            codes << q.asString("CODIGO");
        return codes;
    }
};

// The rows of an official list (db/official: UTF-8, ";" between fields, a field in double quotes
// may hold ";"), each as its fields by the heading's names.
QList<QMap<QString, QString>> officialList(const QString& name)
{
    QFile file(buildpaths::sourceDir(u"/db/official/") + name);
    // An ASSERT needs a function that returns void, so a file that does not open is only recorded
    // as a failure here; nothing is then read and the list comes back empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    // Goes through the line once, with quoted telling whether a ";" separates fields or belongs to
    // the text. The list starts with one empty field, so a;;b gives three fields, the middle one
    // empty.
    auto split = [](const QString& line) {
        QStringList fields{QString()};
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // Within quotes, two quotes in a row stand for one: the first is kept and the extra
            // step skips the second. This case has to come before the plain quote, which would
            // switch quoted off and on again and lose the character.
            if (c == u'"' && quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                fields.last() += c;
                ++i;
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == u';' && !quoted) {
                fields << QString();
            } else {
                fields.last() += c;
            }
        }
        return fields;
    };
    // Lines are cut before quotes are looked at, so a field cannot hold a line break. The empty
    // piece after the last line end is dropped.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QList<QMap<QString, QString>> rows;
    if (lines.isEmpty())
        return rows;
    // Trimming also takes off the carriage return of a file with CRLF ends, which would otherwise
    // stick to the last heading and make every lookup by that name miss.
    const QStringList heading = split(lines.first().trimmed());
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QStringList fields = split(lines[n].trimmed());
        EXPECT_EQ(fields.size(), heading.size()) << qPrintable(name) << " line " << n + 1;
        QMap<QString, QString> row;
        // Stops at the shorter of the two lists, so a row of the wrong length, already reported
        // above, is still read within bounds; a missing field later reads as an empty text.
        for (qsizetype k = 0; k < heading.size() && k < fields.size(); ++k)
            row.insert(heading[k], fields[k]);
        rows << row;
    }
    return rows;
}

// Every category some form, report or file reads.
const std::vector<int> kCategories = {4,   5,   10,  100, 101, 102, 103, 104, 105, 106,
                                      107, 108, 109, 200, 201, 202, 203, 204, 205, 300};

}  // namespace

TEST_F(ReferenceDataTest, theTwentySevenStatesAndSaoPauloInSaoPaulo)
{
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_UF"), 27);

    Transaction tr(db());
    // A city names its state twice, in its own UF and through ID_UF; the join brings both so that
    // each can be checked.
    Query q(tr, "SELECT C.NOME, C.UF, U.SIGLA FROM GE_CIDADES C JOIN GE_UF U ON U.ID = C.ID_UF"
                " WHERE C.CODIGO = :CODIGO");
    q.setParam("CODIGO", "3550308");
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString("NOME"), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(q.asString("UF"), "SP");
    EXPECT_EQ(q.asString("SIGLA"), "SP");
}

// The LEFT JOIN keeps a city whose ID_UF matches no state, and U.ID IS NULL counts it. IS DISTINCT
// FROM also counts a city with a NULL UF, which a plain <> would let through, since a comparison
// with NULL is not true.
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
    // One query serves all the ids: the parameter is set before each open, and the cursor is
    // closed at the end of each round so that the next one can open it again.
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
    // The eight ids were matched one by one above, so a total of eight means that the category
    // holds no other kind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_HELP WHERE CHAVE = 10"), 8);
    // 1098 stands for "the regular kinds together" in the payroll reports, never for a stored row
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_HELP WHERE ID BETWEEN 1097 AND 1099"), 0);
}

TEST_F(ReferenceDataTest, aNewCodeDrawsAnIdBeyondTheFixedOnes)
{
    Transaction tr(db());
    // Category 999 is outside kCategories, so the row meets no shipped code. ATIVO is left out of
    // the insert, and the 'S' that comes back is therefore the database's own default.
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
    // The loop above shows that each listed category has codes; this is the other direction. A
    // category added to the shipped rows must be added to kCategories too, or this fails.
    Query q(tr, "SELECT DISTINCT CHAVE FROM GE_HELP");
    q.open();
    while (q.next())
        EXPECT_TRUE(std::count(kCategories.begin(), kCategories.end(), q.value("CHAVE").toInt()))
            << q.value("CHAVE").toInt();
}

TEST_F(ReferenceDataTest, eachCodeAppearsOnceInItsCategoryAndIsActiveOrRetired)
{
    // Grouped by category and code together: "10" may stand in both 105 and 300, and only a repeat
    // within one category is counted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT CHAVE, CODIGO FROM GE_HELP GROUP BY CHAVE, CODIGO"
                    " HAVING COUNT(*) > 1)"),
              0);
    // NOT IN is not true for a NULL, so a missing flag needs its own condition to be counted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_HELP WHERE ATIVO IS NULL OR ATIVO NOT IN ('S', 'N')"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM GE_HELP WHERE ATIVO = 'N'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GE_HELP WHERE DESCRICAO IS NULL OR TRIM(DESCRICAO) = ''"), 0);

    // the database itself keeps it so
    Transaction tr(db());
    // Category 104 already has a code 01; the different description does not make the row a new
    // one, as the key is the category and the code.
    Query dup(tr, "INSERT INTO GE_HELP (CHAVE, CODIGO, DESCRICAO) VALUES (104, '01', 'OUTRO CÔNJUGE')");
    EXPECT_THROW(dup.execute(), UniqueKeyError);
    // The pair 999 and '1' is accepted with the default flag in
    // aNewCodeDrawsAnIdBeyondTheFixedOnes, so here it is the 'X' that is refused.
    Query flag(tr, "INSERT INTO GE_HELP (CHAVE, CODIGO, DESCRICAO, ATIVO) VALUES (999, '1', 'TESTE', 'X')");
    EXPECT_THROW(flag.execute(), DatabaseError);
}

TEST_F(ReferenceDataTest, aRetiredCodeIsOnlyFoundByTheCategoryAlone)
{
    // kinship 05 was withdrawn from the dependants' table; a stored one still shows its description
    EXPECT_FALSE(codesWhere("chave=104 and ativo='S'").contains("05"));
    // Found without the flag and absent with it: the row of 05 is still stored, only no longer
    // marked 'S'. Deleting a withdrawn code instead of retiring it would fail here.
    EXPECT_TRUE(codesWhere("chave=104").contains("05"));
    // the SEFIP categories on the base salary ended in 2003
    EXPECT_FALSE(codesWhere("chave=200 and ativo='S'").contains("14"));
    EXPECT_TRUE(codesWhere("chave=200 and ativo='S'").contains("07"));  // the apprentice, read by CAGED
}

TEST_F(ReferenceDataTest, theSameCodeInTwoCategoriesIsResolvedByTheCategory)
{
    // A code alone does not name a row: a lookup of "10" without CHAVE would match both
    // descriptions below.
    const QString sql = "SELECT DESCRICAO FROM GE_HELP WHERE CHAVE = :CHAVE AND CODIGO = :CODIGO";
    EXPECT_EQ(value(sql, {{"CHAVE", 105}, {"CODIGO", "10"}}).toString(), "BRASILEIRA");
    EXPECT_EQ(value(sql, {{"CHAVE", 300}, {"CODIGO", "10"}}).toString(), "PRIMEIRO EMPREGO");
}

// "and" binds tighter than "or", so in the first filter ativo='S' limits code 5 alone; code 1
// would be offered even if it were retired.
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
        {106, {"1", "2", "4", "6", "8", "9"}},            // race or colour
        {109, {"0", "1", "2", "3", "4", "5", "6"}},       // disability, by its first character
        {203, {"01", "02", "03", "04", "05", "06", "07", "08"}},  // SEFIP occurrences
        {5, {"1", "2", "3", "4", "5", "6", "7"}},         // salary types
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.chave);
        // The whole list is compared, retired codes included, so a code added to one of these
        // categories fails here just as a removed one does, and the exports' mapping has to be
        // looked at with it.
        EXPECT_EQ(codesWhere(QStringLiteral("chave=%1").arg(e.chave)), e.codes);
    }
    // For this category only the presence of the named codes is asked, and they must be active;
    // other codes may stand beside them.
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
        // Only a part of the name is looked for, so the rest of a bank's registered name may be
        // worded in any way.
        EXPECT_TRUE(name.contains(b.nameHolds)) << qPrintable(name);
    }
    // A lower bound and not an exact number, so that a bank more or less in the register does not
    // fail the test.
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

TEST_F(ReferenceDataTest, theOfficialListsAreShippedWholeWithTheirOfficialTexts)
{
    struct List {
        const char* table;
        const char* text;       // the description column
        const char* file;
        const char* title;      // its column in the file
    };
    // Both FP_CNAE and FP_CNAEF are checked against the one file of subclasses. The tables keep
    // their texts in capitals, so the file's title is raised to upper case before it is compared.
    const std::vector<List> lists = {
        {"FP_CBO", "DESCRI_CBO", "cbo2002-ocupacoes.csv", "titulo"},
        {"FP_CNAE", "DESCRICAO", "cnae23-subclasses.csv", "descricao"},
        {"FP_CNAEF", "DESCRICAO", "cnae23-subclasses.csv", "descricao"},
    };
    for (const List& l : lists) {
        SCOPED_TRACE(l.table);
        // Keyed by code, so a code stored twice would leave a single entry here; the plain row
        // counts at the end of the test would show it for FP_CBO and FP_CNAE.
        QMap<QString, QString> shipped;
        {
            Transaction tr(db());
            // A table or column name cannot be a parameter, so both are put into the text of the
            // statement; they come from the fixed list above.
            Query q(tr, QStringLiteral("SELECT CODIGO, %1 AS TEXTO, CHAVE_DESCRICAO FROM %2").arg(l.text, l.table));
            q.open();
            while (q.next()) {
                shipped.insert(q.asString("CODIGO"), q.asString("TEXTO"));
                // the search key is the text's first 80 characters
                EXPECT_EQ(q.asString("CHAVE_DESCRICAO"), q.asString("TEXTO").left(80)) << qPrintable(q.asString("CODIGO"));
            }
        }
        const auto rows = officialList(QString::fromLatin1(l.file));
        // With equal sizes and every code of the file matched below, the table can hold no code
        // that the file lacks. A code missing from the table reads as an empty text and differs
        // from its title.
        EXPECT_EQ(shipped.size(), rows.size());
        for (const auto& row : rows)
            EXPECT_EQ(shipped.value(row.value("codigo")), row.value(QString::fromLatin1(l.title)).toUpper())
                << qPrintable(row.value("codigo"));
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM FP_CBO"), 2713);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FP_CNAE"), 1332);
}

TEST_F(ReferenceDataTest, knownCodesKeepTheirAccentsAndPunctuation)
{
    struct Known {
        const char* table;
        const char* text;
        const char* code;
        QString expected;
    };
    // The cases take what a conversion could spoil: accented letters and, in 3520401, a ";" inside
    // the text, which is also the separator of the official lists.
    const std::vector<Known> known = {
        {"FP_CBO", "DESCRI_CBO", "252105", "ADMINISTRADOR"},
        {"FP_CBO", "DESCRI_CBO", "225125", QStringLiteral("MÉDICO CLÍNICO")},
        {"FP_CBO", "DESCRI_CBO", "513410", "SOMMELIER"},
        {"FP_CNAE", "DESCRICAO", "2511000", QStringLiteral("FABRICAÇÃO DE ESTRUTURAS METÁLICAS")},
        {"FP_CNAE", "DESCRICAO", "3520401", QStringLiteral("PRODUÇÃO DE GÁS; PROCESSAMENTO DE GÁS NATURAL")},
        {"FP_CNAEF", "DESCRICAO", "9900800",
         QStringLiteral("ORGANISMOS INTERNACIONAIS E OUTRAS INSTITUIÇÕES EXTRATERRITORIAIS")},
        {"FP_FPAS", "DESCRICAO", "000507", QStringLiteral("INDÚSTRIA EM GERAL")},
        {"FP_FPAS", "DESCRICAO", "000736", QStringLiteral("INSTITUIÇÕES FINANCEIRAS")},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = :C").arg(k.text, k.table), {{"C", k.code}})
                      .toString(),
                  k.expected);
    }
}

TEST_F(ReferenceDataTest, fpasCodesCarryTheOtherEntitiesOfTheOfficialTable)
{
    const auto rows = officialList("fpas.csv");
    EXPECT_EQ(count("SELECT COUNT(*) FROM FP_FPAS"), rows.size());
    Transaction tr(db());
    Query q(tr, "SELECT DESCRICAO, COD_TERC, PERC_TERC, PERC_EMPRES FROM FP_FPAS WHERE CODIGO = :C");
    for (const auto& row : rows) {
        SCOPED_TRACE(qPrintable(row.value("codigo")));
        // The table keeps codes in six digits, filled with zeros on the left, so 515 is looked up
        // as 000515.
        q.setParam("C", row.value("codigo").rightJustified(6, u'0'));
        q.open();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.asString("COD_TERC"), row.value("terceiros_codigo"));
        const QString total = row.value("terceiros_aliquota_total");
        // An empty rate in the file is expected as 0 in the table.
        EXPECT_EQ(q.asCurrency("PERC_TERC"), Currency::parse(total.isEmpty() ? QStringLiteral("0") : total).value());
        // The name is not compared with the file, only held to its form: not blank, at most 35
        // characters, all in capitals.
        const QString name = q.asString("DESCRICAO");
        EXPECT_FALSE(name.trimmed().isEmpty());
        EXPECT_LE(name.size(), 35);
        EXPECT_EQ(name, name.toUpper());
        q.close();
    }
    // the cases a user checks first: commerce, and the banks whose third-party code fits its rate
    const QString sql = "SELECT COD_TERC || ' ' || PERC_TERC || ' ' || PERC_EMPRES || ' ' || ISENFILAN FROM FP_FPAS WHERE CODIGO = :C";
    // The numbers are joined with the decimals of their columns, hence 5.80 and not 5.8. A NULL in
    // one of the four columns would make the whole text NULL and fail the comparison.
    EXPECT_EQ(value(sql, {{"C", "000515"}}).toString(), "0115 5.80 20.00 0.00");
    EXPECT_EQ(value(sql, {{"C", "000736"}}).toString(), "0003 2.70 22.50 0.00");
    EXPECT_EQ(value(sql, {{"C", "000639"}}).toString(), "0000 0.00 20.00 100.00");
}

TEST_F(ReferenceDataTest, raceOrColourFollowsTheRaisCodes)
{
    QStringList expected;
    for (const auto& row : officialList("racacor-rais.csv"))
        expected << row.value("codigo") + ' ' + row.value("descricao").toUpper();
    QStringList shipped;
    Transaction tr(db());
    Query q(tr, "SELECT CODIGO, DESCRICAO FROM GE_HELP WHERE CHAVE = 106 ORDER BY CODIGO");
    q.open();
    while (q.next())
        shipped << q.asString("CODIGO") + ' ' + q.asString("DESCRICAO");
    // The order counts too: the table is read by CODIGO, so the file has to list its codes in that
    // same order.
    EXPECT_EQ(shipped, expected);
    // Two empty lists would also be equal; this line asks for a real first row, and value(0) gives
    // an empty text, not a read out of range, when there is none.
    EXPECT_EQ(shipped.value(0), QStringLiteral("1 INDÍGENA"));
}

TEST_F(ReferenceDataTest, rowsShippedBeforeKeepTheirIdsAndNewOnesDrawBeyondThem)
{
    // Records of installed databases point to these ids.
    struct Kept {
        const char* table;
        const char* code;
        qint64 id;
    };
    const std::vector<Kept> kept = {
        {"FP_CBO", "121010", 1},    {"FP_CBO", "252105", 8},    {"FP_CNAE", "0111301", 1},
        {"FP_CNAE", "6204000", 22}, {"FP_CNAEF", "2511000", 6}, {"FP_FPAS", "000507", 1},
        {"FP_FPAS", "000736", 5},
    };
    for (const Kept& k : kept)
        EXPECT_EQ(value(QStringLiteral("SELECT ID FROM %1 WHERE CODIGO = :C").arg(k.table), {{"C", k.code}}).toLongLong(),
                  k.id)
            << k.table << " " << k.code;

    Transaction tr(db());
    Query ins(tr, "INSERT INTO FP_CBO (CODIGO, DESCRI_CBO, CHAVE_DESCRICAO) VALUES ('999999', 'TESTE', 'TESTE') RETURNING ID");
    ins.execute();
    // The new row is not committed, so the maximum is read through the same transaction, with the
    // row itself left out by its code; otherwise the id would be compared with itself.
    EXPECT_GT(ins.asInt64("ID"), selectValue(tr, "SELECT MAX(ID) FROM FP_CBO WHERE CODIGO <> '999999'").toLongLong());
    Query fpas(tr, "INSERT INTO FP_FPAS (CODIGO, DESCRICAO) VALUES ('000999', 'TESTE') RETURNING ID");
    fpas.execute();
    // An exact number, unlike the check above: whoever ships another FPAS row that takes the next
    // id has to raise it here.
    EXPECT_EQ(fpas.asInt64("ID"), 27);
}

TEST_F(ReferenceDataTest, renamedMunicipalitiesCarryTheirCurrentNames)
{
    struct City {
        const char* code;
        QString name;
        const char* uf;
    };
    const std::vector<City> cities = {
        {"2401305", "CAMPO GRANDE", "RN"},
        {"2410306", "SERRA CAIADA", "RN"},
        {"2306306", QStringLiteral("ITAPAJÉ"), "CE"},
        {"5107008", QStringLiteral("POXORÉU"), "MT"},
    };
    // The city is found by its code, which stays the same when the name changes. Name and state
    // are joined, as in "CAMPO GRANDE/RN", so that one comparison covers both.
    for (const City& c : cities)
        EXPECT_EQ(value("SELECT NOME || '/' || UF FROM GE_CIDADES WHERE CODIGO = :C", {{"C", c.code}}).toString(),
                  c.name + '/' + c.uf);
}

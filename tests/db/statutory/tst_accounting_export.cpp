// What the accounting export reads: the sample month's movement by event, posted to the accounts
// of the general or the company's specific mapping, per cost centre or not, per person or summed,
// in the account kind the company uses.
#include "support/MovimentoExemplo.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

// Checks the entries EXPORTACAO_CONTABILIDADE builds from a sample month of payroll. SetUp stores
// that month and a general mapping for three events; especifica adds mappings of the company's own
// where a test needs them. The tests then read through entradas, whose arguments choose the
// mapping, the grouping and the account columns. The IDs kept by SetUp tie the mappings to the
// sample's events, cost centres and people, so the sample has to be stored before a mapping is
// added.
class ExportacaoContabilidadeDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The mappings below look up their events in these IDs by system number, which is not the
        // code in the entries: 50 comes out as 0001, 200 as 0002 and 900 as 0101.
        ids = insereMovimentoExemplo(db());
        // salary, the partner's pro-labore and the employees' INSS; the advance is not mapped
        geral(50, "3101", "2101", "010", "00010", "020", "00020", "9", "8", "00012", "SALARIO DE [NOME]");
        geral(200, "3102", "2103", "011", "00011", "021", "00021", "7", "6", "00013", nullptr);
        geral(900, "2101", "2102", "030", "00030", "031", "00031", "5", "4", "00020", nullptr);
    }

    // Within each call the account and history codes all differ, so an entry that reads the wrong
    // column cannot match by chance. A null complement is stored as SQL null and shows as "-".
    void geral(int sistema, const char* debN, const char* credN, const char* debA, const char* debX, const char* credA,
               const char* credX, const char* debO, const char* credO, const char* historico, const char* complemento)
    {
        executaSql(db(),
                   QStringLiteral("INSERT INTO FP_INTCTB_CONFIG_GERAL (ID_EVENTO, DEB_NORMAL, CRED_NORMAL, DEB_RED_ACESSO,"
                                  " DEB_RED_AUXILIAR, CRED_RED_ACESSO, CRED_RED_AUXILIAR, DEB_OUTRAS, CRED_OUTRAS,"
                                  " COD_HISTORICO, COMPLEMENTO) VALUES (:E, :DN, :CN, :DA, :DX, :CA, :CX, :DO, :CO, :H, :C)"),
                   {{"E", ids.eventos.at(sistema)}, {"DN", debN}, {"CN", credN}, {"DA", debA}, {"DX", debX}, {"CA", credA},
                    {"CX", credX}, {"DO", debO}, {"CO", credO}, {"H", historico},
                    {"C", complemento ? QVariant(QString::fromLatin1(complemento)) : QVariant()}});
    }

    // A null centre makes the mapping hold for the whole company. The history is fixed at 00099
    // and no complement is stored, so these entries end in "00099|-" and stand apart from the
    // general ones.
    void especifica(int sistema, QVariant centro, const char* deb, const char* cred)
    {
        executaSql(db(),
                   QStringLiteral("INSERT INTO FP_INTCTB_CONFIG_ESPECIFICA (ID_EMP, ID_EVENTO, ID_CCUSTO, DEB_NORMAL, CRED_NORMAL,"
                                  " COD_HISTORICO) VALUES (:EMP, :E, :CC, :D, :C, '00099')"),
                   {{"EMP", ids.empresa}, {"E", ids.eventos.at(sistema)}, {"CC", centro}, {"D", deb}, {"C", cred}});
    }

    // Each entry as "name|event|amount|debit|credit|history|complement", "-" for null.
    QStringList entradas(const char* conf, const char* tipo, const char* porCentro, const char* conta,
                         const char* layout = "N", QDate referencia = QDate(2010, 3, 20))
    {
        // There is no ORDER BY, so the expected lists also check the order in which the procedure
        // returns its rows. The cast gives the amount as plain text with its two decimals.
        return linhasSql(db(),
                         QStringLiteral("SELECT NOME_RED, CODIGO, CAST(VALOR AS VARCHAR(20)), DEBITO, CREDITO, COD_HISTORICO, COMPLEMENTO"
                                        " FROM EXPORTACAO_CONTABILIDADE(:E, :D, :CONF, :T, :CC, :L, :CONTA)"),
                         {{"E", ids.empresa},
                          {"D", referencia},
                          {"CONF", conf},
                          {"T", tipo},
                          {"CC", porCentro},
                          {"L", layout},
                          {"CONTA", conta}});
    }

    // Set once in SetUp; the tests use it to name a cost centre, a person or an event without
    // knowing its key.
    ex::Ids ids;
};

// The four cases split the same amounts. Salary is 4650, which is 2700 plus 1950 by cost centre
// and 3000, 750 and 900 by person. Ana's 3000 is divided 1800 and 1200 between the two centres,
// and her INSS of 330 likewise into 198 and 132.
TEST_F(ExportacaoContabilidadeDbTest, theGeneralMappingSumsTheMonthByEventPerCostCentreOrPerPersonAsAsked)
{
    const struct {
        const char* caso;
        const char* tipo;
        const char* porCentro;
        // Compared as a whole list, so an extra, missing or misplaced entry fails the case.
        QStringList esperado;
    } casos[] = {
        {"synthetic, the cost centres summed", "S", "N",
         {"-|0001|4650.00|3101|2101|00012|SALARIO DE [NOME]", "-|0002|3000.00|3102|2103|00013|-",
          "-|0101|462.00|2101|2102|00020|-"}},
        {"synthetic, per cost centre, the lines without one first", "S", "S",
         {"-|0002|3000.00|3102|2103|00013|-", "-|0001|2700.00|3101|2101|00012|SALARIO DE [NOME]",
          "-|0101|270.00|2101|2102|00020|-", "-|0001|1950.00|3101|2101|00012|SALARIO DE [NOME]",
          "-|0101|192.00|2101|2102|00020|-"}},
        {"analytic: per person with the short name", "A", "N",
         {"ANA|0001|3000.00|3101|2101|00012|SALARIO DE [NOME]", "BRUNO|0001|750.00|3101|2101|00012|SALARIO DE [NOME]",
          "CARLA|0001|900.00|3101|2101|00012|SALARIO DE [NOME]", QString::fromUtf8("DANIEL SÓCIO|0002|3000.00|3102|2103|00013|-"),
          "ANA|0101|330.00|2101|2102|00020|-", "BRUNO|0101|60.00|2101|2102|00020|-", "CARLA|0101|72.00|2101|2102|00020|-"}},
        {"analytic per cost centre: Ana in both", "A", "S",
         {QString::fromUtf8("DANIEL SÓCIO|0002|3000.00|3102|2103|00013|-"),
          "ANA|0001|1800.00|3101|2101|00012|SALARIO DE [NOME]", "CARLA|0001|900.00|3101|2101|00012|SALARIO DE [NOME]",
          "ANA|0101|198.00|2101|2102|00020|-", "CARLA|0101|72.00|2101|2102|00020|-",
          "ANA|0001|1200.00|3101|2101|00012|SALARIO DE [NOME]", "BRUNO|0001|750.00|3101|2101|00012|SALARIO DE [NOME]",
          "ANA|0101|132.00|2101|2102|00020|-", "BRUNO|0101|60.00|2101|2102|00020|-"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(entradas("G", c.tipo, c.porCentro, "N"), c.esperado) << c.caso;
}

// Kind R gives the access code alone, 010, in layout N. Layout S appends the auxiliary code, so
// 010 and 00010 become 01000010.
TEST_F(ExportacaoContabilidadeDbTest, theAccountKindPicksTheAccountColumns)
{
    const struct {
        const char* conta;
        const char* layout;
        const char* salario;
    } casos[] = {
        {"N", "N", "-|0001|4650.00|3101|2101"},
        {"O", "N", "-|0001|4650.00|9|8"},
        {"R", "N", "-|0001|4650.00|010|020"},
        {"R", "S", "-|0001|4650.00|01000010|02000020"},  // the accounting system's own format reads both codes
    };
    for (const auto& c : casos) {
        const QStringList r = entradas("G", "S", "N", c.conta, c.layout);
        // Calling front on an empty list is undefined, so the test stops here if nothing came
        // back.
        ASSERT_FALSE(r.isEmpty()) << c.conta;
        // Fields 0 to 4 run from the name to the credit account; history and complement do not
        // depend on the account kind and are left out.
        EXPECT_EQ(r.front().section(u'|', 0, 4), QString::fromLatin1(c.salario)) << c.conta << c.layout;
    }
}

// Each amount posts once, under the closest mapping: the 1950 of the mapped centre goes to 4102
// and is not repeated under 4101, which takes the other 2700.
TEST_F(ExportacaoContabilidadeDbTest, theSpecificMappingOfACostCentreWinsOverTheCompanysAndUnmappedEventsGiveNoEntry)
{
    // This one applies to the company as a whole, the next to a single centre; both are for event
    // 50.
    especifica(50, QVariant(), "4101", "4201");
    especifica(50, ids.centros.at(ex::Centro::Administracao), "4102", "4202");
    // the INSS and the pro-labore have only a general mapping: no entry under the specific one
    EXPECT_EQ(entradas("E", "S", "S", "N"),
              (QStringList{"-|0001|2700.00|4101|4201|00099|-", "-|0001|1950.00|4102|4202|00099|-"}));
    // summed over the cost centres, each mapping keeps its own entry
    EXPECT_EQ(entradas("E", "S", "N", "N"),
              (QStringList{"-|0001|2700.00|4101|4201|00099|-", "-|0001|1950.00|4102|4202|00099|-"}));
    // without the company's own mapping, only the cost centre mapped posts
    executaSql(db(), QStringLiteral("DELETE FROM FP_INTCTB_CONFIG_ESPECIFICA WHERE ID_CCUSTO IS NULL"));
    // Ana keeps the 1200 of the mapped centre and loses the 1800 of the other, and Carla, who has
    // salary only there, drops out.
    EXPECT_EQ(entradas("E", "A", "N", "N"),
              (QStringList{"ANA|0001|1200.00|4102|4202|00099|-", "BRUNO|0001|750.00|4102|4202|00099|-"}));
}

TEST_F(ExportacaoContabilidadeDbTest, onlyTheCompanysMovementOfTheMonth)
{
    // The first day after the month and, next, the last day before it: neither may pick up March.
    EXPECT_EQ(entradas("G", "S", "N", "N", "N", QDate(2010, 4, 1)), QStringList{});
    EXPECT_EQ(entradas("G", "S", "N", "N", "N", QDate(2010, 2, 28)), QStringList{});
    // another company's movement of the same month stays out
    const qint64 outra = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("OUTRA"));
    const qint64 zeca = insereFuncionario(db(), outra, QStringLiteral("00001"), QStringLiteral("ZECA"));
    // The movement names no company; it belongs to one through its employee. The fixed ID lets the
    // line and the later update refer to it.
    executaSql(db(), QStringLiteral("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO,"
                                    " DATA_REF) VALUES (9001, :F, 1090, '1', 'N', '2010-03-01')"),
               {{"F", zeca}});
    // Event 50 has a general mapping, so if the company were not checked these 500 would raise the
    // salary entry to 5150.
    executaSql(db(), QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, VALOR)"
                                    " VALUES (9001, 9001, :E, 500)"),
               {{"E", ids.eventos.at(50)}});
    // The entry stays at 4650. The reference day is the 20th, while the added movement is dated
    // the 1st, so it is the company that keeps it out.
    EXPECT_EQ(entradas("G", "S", "N", "N").front(), "-|0001|4650.00|3101|2101|00012|SALARIO DE [NOME]");
    // a complement of the month is part of it
    executaSql(db(), QStringLiteral("UPDATE FP_MOVIMENTO SET ID_FUNC_SADE = :F, COMPLEMENTO = 'S' WHERE ID = 9001"),
               {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    // Moved to Ana, the same movement now counts although it is a complement: 4650 plus 500 is
    // 5150.
    EXPECT_EQ(entradas("G", "S", "N", "N").front(), "-|0001|5150.00|3101|2101|00012|SALARIO DE [NOME]");
}

}  // namespace

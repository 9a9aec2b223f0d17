// What the payroll register reads besides the movement, over the sample month: the events of the
// system events, the movement lines by system event with the person's situation and termination,
// the leave of a period, the contract salary of a payment, a parameter at a date, and what the
// INSS summaries look up: the FPAS and Simples option in force and the additional SAT rate.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

class PayrollRegisterObjectsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereMovimentoExemplo(db());
    }
    QString coluna(const QString& sql, const QVariantMap& params = {}) { return valoresSql(db(), sql, params).join(u' '); }
    qint64 pessoa(ex::Pessoa p) const { return ids.pessoas.at(p); }

    ex::Ids ids;
};

TEST_F(PayrollRegisterObjectsTest, theBasesViewGivesEveryEventConfiguredForASystemEvent)
{
    // overtime may have several events
    executaSql(db(), "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO, INDICE) VALUES (9001, '0050', 'HORAS EXTRAS 50%', '1', 'H', 1.5)");
    executaSql(db(), "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO, INDICE) VALUES (9002, '0051', 'HORAS EXTRAS 100%', '1', 'H', 2)");
    for (int e : {9001, 9002})
        executaSql(db(), "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (1400, :E)", {{"E", e}});
    const QString sql = QStringLiteral("SELECT IDEVENTO || '|' || DESC_EVENTO || '|' || COALESCE(INDICE, '-')"
                                       " FROM SELECIONA_BASES_SISTEMA_VIEW WHERE IDEVENTOSISTEMA = :S ORDER BY DESC_EVENTO");
    EXPECT_EQ(coluna(sql, {{"S", 1400}}).toStdString(), "9002|HORAS EXTRAS 100%|2.0000 9001|HORAS EXTRAS 50%|1.5000");
    EXPECT_EQ(coluna(sql, {{"S", 900}}), QString::number(ids.eventos.at(900)) + QStringLiteral("|INSS|-"));
    EXPECT_EQ(coluna(sql, {{"S", 4450}}), "");
}

TEST_F(PayrollRegisterObjectsTest, theFooterViewSumsAPersonsTotalsPerCostCentre)
{
    const QString sql = QStringLiteral(
        "SELECT SUM(VALOR) || '' FROM RELATORIO_FOLHA_RODAPE_VIEW WHERE ID_FUNC_SADE = :F AND IDEVENTOSISTEMA = :S"
        " AND ID_TP_PAGAMENTO = 1090 AND COMPLEMENTO = 'N' AND SEQUENCIA = '1' AND ID_CENTRO_CUSTO = :C");
    const struct {
        int sistema;
        ex::Centro centro;
        const char* soma;
    } casos[] = {
        {4500, ex::Centro::Producao, "1800.00"},  {4550, ex::Centro::Producao, "989.74"},
        {4750, ex::Centro::Producao, "810.26"},   {4750, ex::Centro::Administracao, "540.18"},
        {900, ex::Centro::Administracao, "132.00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(coluna(sql, {{"F", pessoa(ex::Pessoa::Ana)}, {"S", c.sistema}, {"C", ids.centros.at(c.centro)}}).toStdString(), c.soma)
            << c.sistema;
    // the person's situation at the end of the month, and the cost centre's code
    EXPECT_EQ(coluna("SELECT DISTINCT SITUACAO || TIPO_SADE || COALESCE(C_CUSTO, '-') FROM RELATORIO_FOLHA_RODAPE_VIEW"
                     " WHERE ID_FUNC_SADE IN (:B, :S) ORDER BY 1",
                     {{"B", pessoa(ex::Pessoa::Bruno)}, {"S", pessoa(ex::Pessoa::Socio)}}),
              "A1- D00020000001");
}

// BRUNO's March 2010 goes with a termination's FGTS when the termination falls in March (Lei 8.036/90
// art. 18); a later one, even in April with March's FGTS still to deposit in it, or a complement's
// entry, leaves March as it closed. ANA has none.
TEST_F(PayrollRegisterObjectsTest, theFooterViewTellsWhereATerminationsFgtsGoes)
{
    executaSql(db(), "INSERT INTO FP_RESCISAO_CONFIG (CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED,"
                     " FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, DEST_FGTS)"
                     " SELECT '001', 'SEM JUSTA CAUSA', MIN(ID), MIN(ID), MIN(ID), 'S', 'S', 'N', 'N', '1' FROM GE_HELP");
    const struct {
        const char *desligamento, *complemento, *fgtsMesAnterior, *bruno;
    } casos[] = {
        {"2010-03-20", "N", nullptr, "S10"},  {"2010-04-05", "N", nullptr, "N-0"}, {"2010-04-05", "N", "90.00", "N-0"},
        {"2010-05-05", "N", "90.00", "N-0"},  {"2010-03-20", "S", nullptr, "N-0"}, {"2010-04-05", "N", "0.00", "N-0"},
    };
    for (const auto& c : casos) {
        executaSql(db(), "DELETE FROM FP_LANCAMENTO_RESCISAO");
        executaSql(db(), "INSERT INTO FP_LANCAMENTO_RESCISAO (ID, ID_FUNC_SADE, ID_RESC_CONFIG, DATADESLIG, COMPLEMENTO,"
                         " FGTSMESANTERIOR) SELECT 1, :F, ID, :D, :C, :A FROM FP_RESCISAO_CONFIG WHERE CODIGO = '001'",
                   {{"F", pessoa(ex::Pessoa::Bruno)}, {"D", QString::fromLatin1(c.desligamento)},
                    {"C", QString::fromLatin1(c.complemento)},
                    {"A", c.fgtsMesAnterior ? QVariant(QString::fromLatin1(c.fgtsMesAnterior)) : QVariant()}});
        EXPECT_EQ(coluna("SELECT DISTINCT ID_FUNC_SADE || TEM_RESCISAO || COALESCE(DESTINO_FGTS, '-') || PARAM_EXIBIR_FGTS"
                         " FROM RELATORIO_FOLHA_RODAPE_VIEW WHERE ID_FUNC_SADE IN (:A, :B) AND DATA_REF = '2010-03-01' ORDER BY 1",
                         {{"A", pessoa(ex::Pessoa::Ana)}, {"B", pessoa(ex::Pessoa::Bruno)}}),
                  QString::number(pessoa(ex::Pessoa::Ana)) + "N-0 " + QString::number(pessoa(ex::Pessoa::Bruno)) + c.bruno)
            << c.desligamento << " " << c.complemento << " " << (c.fgtsMesAnterior ? c.fgtsMesAnterior : "-");
    }
}

TEST_F(PayrollRegisterObjectsTest, theLeaveThatTouchesThePeriodTakenAsStartThenEnd)
{
    // Carla's leave from 16/03/2010, and an earlier one of Ana's ended on 10/03/2010
    executaSql(db(), "INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, DATA_RETORNO)"
                     " VALUES (:F, :A, '2010-02-20', '2010-03-10')",
                     {{"F", pessoa(ex::Pessoa::Ana)}, {"A", idHelp(db(), 204, QStringLiteral("P1"))}});
    const struct {
        ex::Pessoa pessoa;
        const char *inicio, *fim, *esperado;
    } casos[] = {
        {ex::Pessoa::Carla, "2010-03-01", "2010-03-31", "2010-03-16"},
        {ex::Pessoa::Carla, "2010-03-16", "2010-03-31", "2010-03-16"},
        {ex::Pessoa::Carla, "2010-03-01", "2010-03-15", ""},
        {ex::Pessoa::Carla, "2010-04-01", "2010-04-30", "2010-03-16"},  // still away
        {ex::Pessoa::Ana, "2010-03-01", "2010-03-31", "2010-02-20"},
        {ex::Pessoa::Ana, "2010-03-11", "2010-03-31", ""},
        {ex::Pessoa::Bruno, "2010-03-01", "2010-03-31", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(coluna("SELECT DATA_AFASTAMENTO FROM VERIFICA_AFASTAMENTO(:F, :I, :D)",
                         {{"F", pessoa(c.pessoa)}, {"I", QString::fromLatin1(c.inicio)}, {"D", QString::fromLatin1(c.fim)}}),
                  c.esperado)
            << c.inicio << " " << c.fim;
    EXPECT_FALSE(coluna("SELECT DESC_AFAST FROM VERIFICA_AFASTAMENTO(:F, '2010-03-01', '2010-03-31')",
                        {{"F", pessoa(ex::Pessoa::Carla)}})
                     .isEmpty());
}

TEST_F(PayrollRegisterObjectsTest, theContractSalaryOfAPaymentOrTheSalaryInForce)
{
    // a contract salary stored in Ana's monthly payment, in both cost centres
    executaSql(db(), "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (9002, '0030', 'SALÁRIO CONTRATUAL', '3', 'V')");
    executaSql(db(), "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (1950, 9002)");
    for (ex::Centro c : {ex::Centro::Producao, ex::Centro::Administracao})
        executaSql(db(), "INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (:M, :C, 9002, 3200)",
                   {{"M", ids.movimentos.at({ex::Pessoa::Ana, ex::Mensal})}, {"C", ids.centros.at(c)}});
    const struct {
        const char* data;
        ex::Pessoa pessoa;
        int tipo;
        const char *complemento, *esperado;
    } casos[] = {
        {"2010-03-31", ex::Pessoa::Ana, ex::Mensal, "N", "3200.00"},
        {"2010-03-31", ex::Pessoa::Ana, ex::Mensal, "S", "3000.00"},
        {"2010-03-31", ex::Pessoa::Ana, ex::Adiantamento, "N", "3000.00"},
        {"2010-03-31", ex::Pessoa::Bruno, ex::Mensal, "N", "1500.00"},
        {"2009-12-31", ex::Pessoa::Bruno, ex::Mensal, "N", ""},  // before the salary record
    };
    for (const auto& c : casos)
        EXPECT_EQ(coluna("SELECT SAL_CONTRATUAL || '' FROM BUSCA_SALARIO_CONTRATUAL(:D, :F, :T, '1', :C)",
                         {{"D", QString::fromLatin1(c.data)}, {"F", pessoa(c.pessoa)}, {"T", c.tipo},
                          {"C", QString::fromLatin1(c.complemento)}})
                      .toStdString(),
                  c.esperado)
            << c.data << " " << c.tipo << " " << c.complemento;
}

TEST_F(PayrollRegisterObjectsTest, aParameterAtADateForTheCompanyOrInGeneral)
{
    executaSql(db(), "INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, DATA, VALOR) VALUES (30, NULL, NULL, '2')");
    const QString sql = QStringLiteral("SELECT VALOR FROM BUSCA_PARAMENTRO_POR_DATA_REF(30, :E, :D)");
    EXPECT_EQ(coluna(sql, {{"E", ids.empresa}, {"D", "2010-03-31"}}), "2");
    executaSql(db(), "INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, DATA, VALOR) VALUES (30, :E, '2010-03-01', '1')",
               {{"E", ids.empresa}});
    const struct {
        const char *data, *esperado;
    } casos[] = {{"2010-03-31", "1"}, {"2010-03-01", "1"}, {"2010-02-28", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(coluna(sql, {{"E", ids.empresa}, {"D", QString::fromLatin1(c.data)}}).toStdString(), c.esperado) << c.data;
    EXPECT_EQ(coluna(sql, {{"E", 999999}, {"D", "2010-03-31"}}), "2");
}

TEST_F(PayrollRegisterObjectsTest, theFpasInForceOfTheCompanyOrOfACostCentreWithTheRatesOfItsClass)
{
    // industry (507) from January, commerce (515) from April; production keeps its own, banking (736)
    executaSql(db(), "INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS) VALUES (:E, '2010-01-01', '0', 1)",
               {{"E", ids.empresa}});
    executaSql(db(), "INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS) VALUES (:E, '2010-04-01', '1', 2)",
               {{"E", ids.empresa}});
    // from July the company's own RAT of 3 %, adjusted by its FAP of 0,5123: 1,5369 %; from August
    // a FAP without a RAT of its own adjusts the FPAS's
    executaSql(db(), "INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, RAT, FAP)"
                     " VALUES (:E, '2010-07-01', '0', 1, 3, 0.5123)",
               {{"E", ids.empresa}});
    executaSql(db(), "INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, FAP) VALUES (:E, '2010-08-01', '0', 1, 2)",
               {{"E", ids.empresa}});
    executaSql(db(), "UPDATE FP_FPAS SET PERC_SAT = 2, PERC_SADE = 20 WHERE ID = 1");
    executaSql(db(), "UPDATE FP_CENTRO_CUSTO SET ID_FPAS = 5 WHERE ID = :C", {{"C", ids.centros.at(ex::Centro::Producao)}});
    const QString empresa = QStringLiteral("SELECT COD_FPAS || '|' || COD_FPAS_RED || '|' || PERC_EMPRES || '|' || PERC_TERC"
                                           " || '|' || PERC_SAT || '|' || PERC_SADE FROM RETORNA_FPAS_EMPRESA(:E, :D)");
    const struct {
        const char *data, *esperado;
    } casos[] = {
        {"2010-03-31", "000507|507|20.00|5.80|2.0000|20.00"},
        {"2010-04-01", "000515|515|20.00|5.80|0.0000|20.00"},  // 515 as shipped: 20 % on partners (art. 22 III)
        {"2010-07-31", "000507|507|20.00|5.80|1.5369|20.00"},
        {"2010-08-01", "000507|507|20.00|5.80|4.0000|20.00"},
        {"2009-12-31", ""},  // no option in force yet
    };
    for (const auto& c : casos)
        EXPECT_EQ(coluna(empresa, {{"E", ids.empresa}, {"D", QString::fromLatin1(c.data)}}).toStdString(), c.esperado) << c.data;
    const QString centro = QStringLiteral("SELECT COD_FPAS_RED || '|' || PERC_EMPRES || '|' || PERC_TERC || '|' || PERC_SAT"
                                          " FROM RETORNA_FPAS_CC(:C, :D)");
    // the cost centre's own FPAS gives its employer's share and third parties; its RAT is the
    // company's adjusted by the company's FAP, whatever its FPAS's table says (Decreto 3.048/99 art.
    // 202-A)
    executaSql(db(), "UPDATE FP_FPAS SET PERC_SAT = 3 WHERE ID = 5");
    const struct {
        const char *data, *esperado;
    } casosCentro[] = {
        {"2009-12-31", "736|22.50|2.70|0.0000"},  // no settings in force: no RAT of the company
        {"2010-04-30", "736|22.50|2.70|0.0000"},  // the company's 515 without a RAT
        {"2010-07-31", "736|22.50|2.70|1.5369"},  // the company's 3 % x 0,5123
        {"2010-08-01", "736|22.50|2.70|4.0000"},  // the company's FPAS's 2 % x 2
    };
    for (const auto& c : casosCentro)
        EXPECT_EQ(coluna(centro, {{"C", ids.centros.at(ex::Centro::Producao)}, {"D", QString::fromLatin1(c.data)}}).toStdString(),
                  c.esperado)
            << c.data;
    EXPECT_EQ(coluna(centro, {{"C", ids.centros.at(ex::Centro::Administracao)}, {"D", "2010-07-31"}}), "");
}

TEST_F(PayrollRegisterObjectsTest, theSimplesOptionInForceElseTheCompanysOlderOne)
{
    executaSql(db(), "UPDATE GE_EMPRESAS SET SIMPLES = '4' WHERE ID = :E", {{"E", ids.empresa}});
    executaSql(db(), "INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES) VALUES (:E, '2010-03-01', '1')", {{"E", ids.empresa}});
    const QString sql = QStringLiteral("SELECT COALESCE(SIMPLES, '-') FROM RETORNA_SIMPLES_EMPRESA(:E, :D)");
    EXPECT_EQ(coluna(sql, {{"E", ids.empresa}, {"D", "2010-03-31"}}), "1");
    EXPECT_EQ(coluna(sql, {{"E", ids.empresa}, {"D", "2010-02-28"}}), "4");
    executaSql(db(), "UPDATE GE_EMPRESAS SET SIMPLES = NULL WHERE ID = :E", {{"E", ids.empresa}});
    EXPECT_EQ(coluna(sql, {{"E", ids.empresa}, {"D", "2010-02-28"}}), "-");
    EXPECT_EQ(coluna(sql, {{"E", 999999}, {"D", "2010-03-31"}}), "");
}

TEST_F(PayrollRegisterObjectsTest, theAdditionalSatRateOfThePersonsOccurrenceInForce)
{
    const qint64 quinze = idHelp(db(), 203, QStringLiteral("02")), vinteCinco = idHelp(db(), 203, QStringLiteral("04"));
    for (const auto& [ocorrencia, data, percentual] :
         {std::tuple{quinze, "2010-01-01", "12"}, std::tuple{vinteCinco, "2009-01-01", "5"}, std::tuple{vinteCinco, "2010-03-01", "6"}})
        executaSql(db(), "INSERT INTO FP_ADIC_SAT (ID_OCORRENCIA, DATA, PERCENTUAL) VALUES (:O, :D, :P)",
                   {{"O", ocorrencia}, {"D", QString::fromLatin1(data)}, {"P", QString::fromLatin1(percentual)}});
    // Ana exposed for 25 years from 2008, for 15 from April 2010; Bruno with an occurrence without a rate
    for (const auto& [quem, ocorrencia, data] :
         {std::tuple{ex::Pessoa::Ana, vinteCinco, "2008-05-10"}, std::tuple{ex::Pessoa::Ana, quinze, "2010-04-01"},
          std::tuple{ex::Pessoa::Bruno, idHelp(db(), 203, QStringLiteral("01")), "2008-05-10"}})
        executaSql(db(), "INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_FUNC_SADE, ID_HELP, DATA) VALUES (:F, :O, :D)",
                   {{"F", pessoa(quem)}, {"O", ocorrencia}, {"D", QString::fromLatin1(data)}});
    const struct {
        ex::Pessoa pessoa;
        const char *data, *esperado;
    } casos[] = {
        {ex::Pessoa::Ana, "2010-03-31", "6.00"}, {ex::Pessoa::Ana, "2010-02-28", "5.00"},
        {ex::Pessoa::Ana, "2010-04-30", "12.00"}, {ex::Pessoa::Ana, "2008-01-31", ""},
        {ex::Pessoa::Bruno, "2010-03-31", ""},    {ex::Pessoa::Carla, "2010-03-31", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(coluna("SELECT PERCENTUAL || '' FROM RAT_OCORRENCIAS(:F, :D)",
                         {{"F", pessoa(c.pessoa)}, {"D", QString::fromLatin1(c.data)}})
                      .toStdString(),
                  c.esperado)
            << c.data;
}

}  // namespace

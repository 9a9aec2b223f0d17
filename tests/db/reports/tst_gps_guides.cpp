// The payroll's social-security guides over the sample month with the register's INSS settings
// (industry 507 with 2 % SAT and 20 % on partners, 2,5 % third parties of the self-employed
// person, Ana's exposure at 6 %): each way of separating the guides, the service takers with their
// own document, code and retentions, the company's cooperatives and compensation of its
// competence, the Simples options, the 13th salary, the cost-centre choice and the rounding.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"
#include "payroll/UnitGuiaGPSFolha.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

const char* const Procedimentos[] = {"GPS_NAOSEPARAR", "GPS_POR_CCUSTO", "GPS_POR_OBRA", "GPS_UNIFICA_TOMADORES",
                                     "GPS_SEM_TOMADOR"};

class GpsGuidesTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereMovimentoExemplo(db());
        executaSql(db(), "UPDATE FP_FPAS SET PERC_SAT = 2, PERC_SADE = 20 WHERE ID = 1");
        executaSql(db(), "INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, ID_GPS) VALUES (:E, '2010-01-01', '0', 1, :G)",
                   {{"E", ids.empresa}, {"G", idHelp(db(), 4, QStringLiteral("2100"))}});
        executaSql(db(), "UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195' WHERE ID = :E", {{"E", ids.empresa}});
        executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE SET AUT_TERC = 2.5 WHERE ID = :F", {{"F", ids.pessoas.at(ex::Pessoa::Autonomo)}});
        const qint64 vinteCinco = idHelp(db(), 203, QStringLiteral("04"));
        executaSql(db(), "INSERT INTO FP_ADIC_SAT (ID_OCORRENCIA, DATA, PERCENTUAL) VALUES (:O, '2010-01-01', 6)", {{"O", vinteCinco}});
        executaSql(db(), "INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_FUNC_SADE, ID_HELP, DATA) VALUES (:F, :O, '2009-01-01')",
                   {{"F", ids.pessoas.at(ex::Pessoa::Ana)}, {"O", vinteCinco}});
    }

    // Production becomes a work site with its own CEI and GPS code, and a retention of 100,00 in
    // March 2010.
    void producaoObra()
    {
        executaSql(db(), "UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'S', TIPO_DOC = '2', NUM_DOC = '123456789012', ID_COD_GPS = :G"
                         " WHERE ID = :C",
                   {{"C", ids.centros.at(ex::Centro::Producao)}, {"G", idHelp(db(), 4, QStringLiteral("2208"))}});
        executaSql(db(), "UPDATE OR INSERT INTO FP_CENTRO_CUSTO_GPS (ID_EMPRESA, ID_CUSTO, DATA, SEQUENCIA, VALOR, ALIQ_REC_NF)"
                         " VALUES (:E, :C, '2010-03-01', 1, 100, 11)",
                   {{"E", ids.empresa}, {"C", ids.centros.at(ex::Centro::Producao)}});
    }

    // The guides as "cost centre|document kind|document|code|field 6|field 9", as the form selects
    // them: the guides with a value only. The company and the cost centres chosen ("company;cost
    // centre|", "company;|" for the lines without one; none: every line) go through the run's lists.
    QString guias(const char* procedimento, int tipo = ex::Mensal, const QString& centros = QString(),
                  const QString& empresas = QString())
    {
        QString comCentro, semCentro;
        for (const QString& par : centros.split(u'|', Qt::SkipEmptyParts)) {
            const QString centro = par.section(u';', 1);
            (centro.isEmpty() ? semCentro : comCentro) += (centro.isEmpty() ? par.section(u';', 0, 0) : centro) + u'|';
        }
        QVariantMap parametros{{"SO_CENTROS", centros.isEmpty() ? QStringLiteral("N") : QStringLiteral("S")},
                               {"DATA_INI", QDate(2010, 3, 1)},
                               {"DATA_FIM", QDate(2010, 3, 31)},
                               {"ID_PAGAMENTO", tipo},
                               {"COMPLE", QStringLiteral("N")},
                               {"SEQ", tipo == ex::DecimoTerceiro ? QStringLiteral("2") : QStringLiteral("1")}};
        parametros.insert(TiposDaGuiaGPS());  // the kinds the company's guide carries, the kinds' table's
        return valoresSqlComListas(
                   db(),
                   QStringLiteral("SELECT TRIM(C_CUSTO) || '|' || COALESCE(TIPO_DOC, '') || '|' || COALESCE(DOCUMENTO, '') || '|'"
                                  " || TRIM(COALESCE(DOCUMENTO_EMPRESA, '')) || '|' || VALOR_CAMPO6 || '|' || VALOR_CAMPO9 FROM ")
                       + QString::fromLatin1(procedimento)
                       + QStringLiteral("(:SO_CENTROS, :DATA_INI, :DATA_FIM, :ID_PAGAMENTO, :COMPLE, :SEQ, :TIPOS_NA_GUIA,"
                                        " :TIPOS_ADICIONAL) WHERE (VALOR_CAMPO6 <> 0 OR VALOR_CAMPO9 <> 0)"
                                        " ORDER BY COD_EMPRESA, C_CUSTO"),
                   parametros,
                   {{"EMPRESAS", empresas.isEmpty() ? QString::number(ids.empresa) + u'|' : empresas},
                    {"CENTROS", comCentro},
                    {"SEM_CENTRO", semCentro}})
            .join(u' ');
    }

    ex::Ids ids;
};

TEST_F(GpsGuidesTest, eachWayOfSeparatingGivesItsGuides)
{
    // Without cost centre (partner and self-employed): 440,00 insured + 4.000,00 at 20 % = 1.240,00,
    // 25,00 of third parties. Production: 270,00 + 2.700,00 at 22 % + Ana's 1.800,00 at 6 % RAT =
    // 972,00, 2.700,00 at 5,8 % = 156,60. Administration: 192,00 + 429,00 + 72,00 = 693,00, 113,10.
    const struct {
        const char* procedimento;
        bool obra;
        const char* esperado;
    } casos[] = {
        {"GPS_NAOSEPARAR", false, "|3|12345678000195|2100|2905.00|294.70"},
        {"GPS_POR_CCUSTO", false,
         "|3|12345678000195|2100|1240.00|25.00 0010000001|3|12345678000195|2100|972.00|156.60"
         " 0020000001|3|12345678000195|2100|693.00|113.10"},
        // the work site's guide under its own CEI and code, less its retention; the retention of
        // a work site counts in any guide that holds it
        {"GPS_NAOSEPARAR", true, "|3|12345678000195|2100|2805.00|294.70"},
        {"GPS_POR_CCUSTO", true,
         "|3|12345678000195|2100|1240.00|25.00 0010000001|2|123456789012|2208|872.00|156.60"
         " 0020000001|3|12345678000195|2100|693.00|113.10"},
        {"GPS_POR_OBRA", true, "|3|12345678000195|2100|1933.00|138.10 0010000001|2|123456789012|2208|872.00|156.60"},
        {"GPS_UNIFICA_TOMADORES", true, "|3|12345678000195|2100|1933.00|138.10 |3|12345678000195|2100|872.00|156.60"},
        {"GPS_SEM_TOMADOR", true, "|3|12345678000195|2100|1933.00|138.10"},
    };
    for (const auto& c : casos) {
        if (c.obra)
            producaoObra();
        EXPECT_EQ(guias(c.procedimento).toStdString(), c.esperado) << c.procedimento << (c.obra ? " with a work site" : "");
    }
}

TEST_F(GpsGuidesTest, theCompanysCooperativesAndCompensationOfItsOwnCompetence)
{
    // 1.000,00 of cooperatives at 15 % and 50,00 compensated in March; the 13th salary's competence
    // holds 10,00 compensated
    executaSql(db(), "INSERT INTO FP_EMPRESAS_GPS (ID_EMPRESA, DATA, FLAG_DATA_13, VLCOOP, ALIQCOOP, COMPENSACAO)"
                     " VALUES (:E, '2010-03-01', '0', 1000, 15, 50)",
               {{"E", ids.empresa}});
    executaSql(db(), "INSERT INTO FP_EMPRESAS_GPS (ID_EMPRESA, DATA, FLAG_DATA_13, COMPENSACAO) VALUES (:E, '2010-12-13', '1', 10)",
               {{"E", ids.empresa}});
    EXPECT_EQ(guias("GPS_NAOSEPARAR").toStdString(), "|3|12345678000195|2100|3005.00|294.70");
    // the company's own guide only: the lines without cost centre when separated
    EXPECT_TRUE(guias("GPS_POR_CCUSTO").startsWith(QStringLiteral("|3|12345678000195|2100|1340.00|25.00 0010000001|3|12345678000195|2100|972.00|156.60 ")));
    // 13th salary: Ana's 60,00 insured + 750,00 at 22 % + 750,00 at 6 % RAT, less 10,00
    EXPECT_EQ(guias("GPS_NAOSEPARAR", ex::DecimoTerceiro), QStringLiteral("|3|12345678000195|2100|260.00|43.50"));
}

TEST_F(GpsGuidesTest, theSimplesOptionAndTheRoundingOnceHalfToEven)
{
    const struct {
        const char* simples;
        const char *vlcoop, *esperado;
    } casos[] = {
        {"0", "0", "2905.00|294.70"},
        // only what was withheld, no other entities
        {"2", "0", "902.00|0.00"},
        {"6", "0", "902.00|0.00"},
        {"4", "0", "2905.00|294.70"},
        // cooperatives of 0,25 and 0,75 at 2 %: 0,005 and 0,015 round to the even cent
        {"2", "0.25", "902.00|0.00"},
        {"2", "0.75", "902.02|0.00"},
        {"2", "1.25", "902.02|0.00"},
    };
    for (const auto& c : casos) {
        executaSql(db(), "UPDATE GE_EMPRESAS_SIMPLES SET SIMPLES = :S WHERE ID_EMPRESA = :E",
                   {{"S", QString::fromLatin1(c.simples)}, {"E", ids.empresa}});
        executaSql(db(), "UPDATE OR INSERT INTO FP_EMPRESAS_GPS (ID_EMPRESA, DATA, FLAG_DATA_13, VLCOOP, ALIQCOOP)"
                         " VALUES (:E, '2010-03-01', '0', :V, 2) MATCHING (ID_EMPRESA, DATA)",
                   {{"E", ids.empresa}, {"V", QString::fromLatin1(c.vlcoop)}});
        EXPECT_EQ(guias("GPS_NAOSEPARAR"), QStringLiteral("|3|12345678000195|2100|") + QString::fromLatin1(c.esperado))
            << "Simples " << c.simples << " cooperatives " << c.vlcoop;
    }
}

TEST_F(GpsGuidesTest, theChosenCostCentresAndTheEmptyGuidesLeftOut)
{
    const QString e = QString::number(ids.empresa);
    // production alone; the lines without cost centre alone ("company;")
    EXPECT_EQ(guias("GPS_NAOSEPARAR", ex::Mensal, e + u';' + QString::number(ids.centros.at(ex::Centro::Producao)) + u'|'),
              QStringLiteral("|3|12345678000195|2100|972.00|156.60"));
    EXPECT_EQ(guias("GPS_POR_CCUSTO", ex::Mensal, e + QStringLiteral(";|")), QStringLiteral("|3|12345678000195|2100|1240.00|25.00"));
    // the advance holds no INSS: no guide
    EXPECT_TRUE(guias("GPS_NAOSEPARAR", ex::Adiantamento).isEmpty());
    // nothing of another company
    for (const char* p : Procedimentos)
        EXPECT_TRUE(guias(p, ex::Mensal, QStringLiteral("999;|")).isEmpty()) << p;
}

// A choice has no limit of size: the company among ten thousand others of seven-digit ids, production
// among ten thousand cost centres (each list far beyond 32,000 characters joined) give production's guide.
TEST_F(GpsGuidesTest, aChoiceOfTenThousandCompaniesAndCostCentresGivesTheSameGuides)
{
    QString empresas = QString::number(ids.empresa) + u'|', centros;
    for (int id = 1000000; id < 1010000; ++id) {
        empresas += QString::number(id) + u'|';
        centros += QString::number(id) + QStringLiteral(";") + QString::number(id) + u'|';
    }
    centros += QString::number(ids.empresa) + u';' + QString::number(ids.centros.at(ex::Centro::Producao)) + u'|';
    ASSERT_GT(empresas.size(), 32000);
    ASSERT_GT(centros.size(), 32000);
    EXPECT_EQ(guias("GPS_NAOSEPARAR", ex::Mensal, centros, empresas), QStringLiteral("|3|12345678000195|2100|972.00|156.60"));
    EXPECT_EQ(guias("GPS_NAOSEPARAR", ex::Mensal, QString(), empresas), guias("GPS_NAOSEPARAR"));
}

}  // namespace

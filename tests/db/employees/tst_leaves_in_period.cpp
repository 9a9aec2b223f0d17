// The leaves of an employee touching a calculation period, each with its code's configuration in
// force at the leave's start.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class LeavesInPeriodTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"));
        funcionario = insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
        doenca = idHelp(db(), 204, QStringLiteral("P1"));
        evento = insereEvento(db(), QStringLiteral("0500"), QStringLiteral("AUXÍLIO DOENÇA EMPRESA"));
        // the configuration changed on 01/01/2024: 15 company days since
        for (const auto& [inicio, fim, dias] : {std::tuple{"2020-01-01", QVariant("2023-12-31"), 10},
                                                std::tuple{"2024-01-01", QVariant(), 15}})
            executaSql(db(),
                       "INSERT INTO FP_CODIGO_AFASTAMENTO_CONF (ID_HELP_AFAST, DATA_INICIAL, DATA_FINAL, DIAS_PAGOS_EMPRESA,"
                       " DIAS_PAGOS_INSS, INCIDE_FGTS, ID_EVENTO_PGTO_EMPRESA, ID_EVENTO_PGTO_13SALARIO, EXIGE_EXAME_RET,"
                       " DIAS_ESTABILIDADE, ALTERA_INICIO_AFASTAMENTO) VALUES (:H, :I, :F, :D, 0, 'S', :E, :E, 'N', 0, 'N')",
                       {{"H", doenca}, {"I", inicio}, {"F", fim}, {"D", dias}, {"E", evento}});
    }
    void afastamento(qint64 codigo, const char* inicio, QVariant retorno)
    {
        executaSql(db(),
                   "INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, DATA_RETORNO,"
                   " MESES_MEDIA) VALUES (:F, :C, :I, :R, 6)",
                   {{"F", funcionario}, {"C", codigo}, {"I", inicio}, {"R", retorno}});
    }
    QStringList linhas(const char* inicio, const char* fim)
    {
        return valoresSql(db(),
                          "SELECT TRIM(COD_AFASTAMENTO) || '|' || DATA_AFASTAMENTO || '|' || COALESCE(DATA_RETORNO, '-')"
                          " || '|' || MESES_MEDIA || '|' || COALESCE(DIAS_PAGOS_EMPRESA, '-') || '|' || COALESCE(INCIDE_FGTS, '-')"
                          " || '|' || IIF(ID_EVENTO_PGTO_EMPRESA = :E AND ID_EVENTO_PGTO_13SALARIO = :E, 'E', '-')"
                          " || '|' || COALESCE(EMITE_RECIBO, '-') || COALESCE(EMITE_FOLHA, '-')"
                          " FROM GETAFASTAMEFUNCIONARIONOPERIODO(:F, :I, :D)",
                          {{"F", funcionario}, {"E", evento}, {"I", QString::fromLatin1(inicio)}, {"D", QString::fromLatin1(fim)}});
    }

    qint64 funcionario = 0, doenca = 0, evento = 0;
};

TEST_F(LeavesInPeriodTest, theLeavesTouchingThePeriodWithTheConfigurationInForceAtTheirStart)
{
    afastamento(doenca, "2023-12-20", "2024-01-10");                           // under the old configuration
    afastamento(doenca, "2024-03-01", "2024-03-31");                           // ended before the period
    afastamento(idHelp(db(), 204, QStringLiteral("Q1")), "2024-04-30", {});  // open, a code without configuration
    afastamento(doenca, "2024-04-20", {});
    EXPECT_EQ(linhas("2024-04-01 00:00:00", "2024-04-30 23:59:59.999"),
              QStringList({"P1|2024-04-20|-|6|15|S|E|--", "Q1|2024-04-30|-|6|-|-|-|--"}));
    EXPECT_EQ(linhas("2024-01-01 00:00:00", "2024-01-31 23:59:59.999"), QStringList({"P1|2023-12-20|2024-01-10|6|10|S|E|--"}));
    EXPECT_EQ(linhas("2024-03-31 00:00:00", "2024-04-19 23:59:59.999"), QStringList({"P1|2024-03-01|2024-03-31|6|15|S|E|--"}));
    EXPECT_EQ(linhas("2024-02-01 00:00:00", "2024-02-29 23:59:59.999"), QStringList());
}

}  // namespace

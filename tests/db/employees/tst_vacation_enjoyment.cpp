// The enjoyment a stored vacation calculation belongs to: the one of the employee that starts on
// the calculation's reference day, with its acquisition period.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class VacationEnjoymentTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"));
        ana = insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
        bia = insereFuncionario(db(), empresa, QStringLiteral("00002"), QStringLiteral("BIA"));
    }
    qint64 periodo(qint64 funcionario, const char* inicio, const char* fim, const char* faltas, const char* desconta)
    {
        executaSql(db(),
                   "INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                   "FALTA_NO_PERIODO, DESCONTA_FALTAS) VALUES (:F, :I, :T, :A, :D)",
                   {{"F", funcionario}, {"I", inicio}, {"T", fim}, {"A", faltas}, {"D", desconta}});
        return valorSql(db(), "SELECT MAX(ID) FROM FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
    }
    void gozo(qint64 ferias, const char* inicio, const char* fim, QVariant sequencia, QVariant licenca)
    {
        executaSql(db(),
                   "INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, MEDIA_CALCULAR, "
                   "MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, COLETIVA, COLETIVA_TIPO_LIC_REMUN, SEQUENCIA_GOZO, "
                   "ATIVO) VALUES (:P, :I, :F, 20, 'S', 'N', 'S', 'N', 'N', :L, :S, 'S')",
                   {{"P", ferias}, {"I", inicio}, {"F", fim}, {"S", sequencia}, {"L", licenca}});
    }
    QStringList linhas(qint64 funcionario, const char* dataRef)
    {
        return valoresSql(db(),
                          "SELECT IIF(IDFERIAS = (SELECT ID_FERIAS FROM FP_FUNC_SADE_FERIAS_GOZO WHERE ID = IDGOZO), 'P', '-')"
                          " || '|' || PERIODO_AQUIS_INI || '|' || PERIODO_AQUIS_FIM || '|' || FALTA_NO_PERIODO || '|' ||"
                          " DESCONTA_FALTAS || '|' || GOZO_INI || '|' || GOZO_FIM || '|' || DIAS_PAGOS || '|' ||"
                          " MEDIA_CALCULAR || MEDIA_DISCRIMINAR || ABONO_PECUNIARIO || PARCELA_13 || COLETIVA || '|' ||"
                          " COALESCE(COLETIVA_TIPO_LIC_REMUN, '-') || '|' || COALESCE(SEQUENCIA_GOZO, '-') || '|' || ATIVO"
                          " FROM GET_FERIAS_GOZO(:F, 'N', :D)",
                          {{"F", funcionario}, {"D", QString::fromLatin1(dataRef)}});
    }

    qint64 ana = 0, bia = 0;
};

TEST_F(VacationEnjoymentTest, theEnjoymentStartingOnTheDayWithItsAcquisitionPeriod)
{
    const qint64 p2023 = periodo(ana, "2022-03-01", "2023-02-28", "6", "S");
    const qint64 p2024 = periodo(ana, "2023-03-01", "2024-02-29", "0", "N");
    gozo(p2023, "2024-01-10", "2024-01-19", 1, {});
    gozo(p2023, "2024-07-01", "2024-07-10", {}, "2");
    gozo(p2024, "2024-07-20", "2024-08-18", 1, {});
    gozo(periodo(bia, "2023-03-01", "2024-02-29", "0", "N"), "2024-07-01", "2024-07-30", 1, {});

    EXPECT_EQ(linhas(ana, "2024-07-01 00:00:00"),
              QStringList({"P|2022-03-01|2023-02-28|6.00|S|2024-07-01|2024-07-10|20.0|SNSNN|2|-|S"}));
    EXPECT_EQ(linhas(ana, "2024-07-20 00:00:00"),
              QStringList({"P|2023-03-01|2024-02-29|0.00|N|2024-07-20|2024-08-18|20.0|SNSNN|-|1|S"}));
    // a day inside an enjoyment, or one no enjoyment starts on: no row
    EXPECT_TRUE(linhas(ana, "2024-07-21 00:00:00").isEmpty());
    EXPECT_TRUE(linhas(ana, "2024-08-01 00:00:00").isEmpty());
    EXPECT_EQ(linhas(bia, "2024-07-01 00:00:00").size(), 1);
}

}  // namespace

// What the vacation entry reads and proposes: the open acquisition period at a reference date with
// the periods owed, the next acquisition period to store (or why there is none) and a new key.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class VacationPeriodsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"));
        ana = insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
        executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = '2022-03-01' WHERE ID = :F", {{"F", ana}});
    }
    qint64 periodo(const char* inicio, const char* fim, const char* faltas = "0", const char* desconta = "N")
    {
        executaSql(db(),
                   "INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                   "FALTA_NO_PERIODO, DESCONTA_FALTAS) VALUES (:F, :I, :T, :A, :D)",
                   {{"F", ana}, {"I", inicio}, {"T", fim}, {"A", faltas}, {"D", desconta}});
        return valorSql(db(), "SELECT MAX(ID) FROM FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
    }
    void gozo(qint64 ferias, const char* inicio, const char* fim)
    {
        executaSql(db(),
                   "INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, ABONO_PECUNIARIO, ATIVO) "
                   "VALUES (:P, :I, :F, 'N', 'S')",
                   {{"P", ferias}, {"I", inicio}, {"F", fim}});
    }
    void afastamento(const char* codigo, const char* inicio, const char* retorno)
    {
        executaSql(db(),
                   "INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, "
                   "DATA_RETORNO) VALUES (:F, (SELECT ID FROM GE_HELP WHERE CHAVE = 204 AND CODIGO = :C), :I, :R)",
                   {{"F", ana}, {"C", codigo}, {"I", inicio}, {"R", retorno ? QVariant(retorno) : QVariant()}});
    }
    // "start|end|whole|twelfths|on leave|status" at the reference date.
    QStringList previsao(const char* referencia, QVariant desligamento = QVariant())
    {
        return valoresSql(db(),
                          "SELECT COALESCE(CAST(PERIODO_AQUIS_INI AS VARCHAR(10)), '-') || '|' ||"
                          " COALESCE(CAST(PERIODO_AQUIS_FIM AS VARCHAR(10)), '-') || '|' ||"
                          " INTEIROS || '|' || PARCIAIS || '|' || IIF(AFASTADO IS NULL, '-', 'A') || '|' ||"
                          " COALESCE(STATUS, '-') FROM LISTA_PREVISAO_FERIAS_RED(:R, :F, '2022-03-01', :D)",
                          {{"R", referencia}, {"F", ana}, {"D", desligamento}});
    }
    QStringList proposta()
    {
        return valoresSql(db(), "SELECT INICIO || '|' || FIM || '|' || FALTAS FROM GET_NOVO_PERIODO_AQUISITIVO(:F)",
                          {{"F", ana}});
    }
    QString motivo()
    {
        try {
            proposta();
        } catch (const vcl::UserExceptionError& e) {
            return e.message();
        }
        return {};
    }

    qint64 ana = 0;
};

// Before the first period ends it is open and partial; after, whole; a further period counts the
// twelfths of the running one (from the 15th day of a month); the dismissal stops the count.
TEST_F(VacationPeriodsTest, theOpenPeriodAtTheReferenceDate)
{
    EXPECT_EQ(previsao("2022-07-20"), QStringList({"2022-03-01|2023-02-28|0|5|-|Parcial"}));
    EXPECT_EQ(previsao("2022-07-10"), QStringList({"2022-03-01|2023-02-28|0|4|-|Parcial"}));
    EXPECT_EQ(previsao("2024-05-10"), QStringList({"2022-03-01|2023-02-28|2|2|-|Integral"}));
    EXPECT_EQ(previsao("2024-05-10", "2023-12-31"), QStringList({"2022-03-01|2023-02-28|1|10|-|Integral"}));

    // settled periods are passed over; a stored period keeps its own dates
    const qint64 p1 = periodo("2022-03-01", "2023-02-28");
    gozo(p1, "2023-04-01", "2023-04-30");
    periodo("2023-03-01", "2024-03-05", "6", "S");
    EXPECT_EQ(previsao("2024-05-10"), QStringList({"2023-03-01|2024-03-05|1|2|-|Integral"}));
}

// The leave the employee is on at the date is named; an open unpaid leave leaves the end of the
// period unknown, said in the status instead of failing the list.
TEST_F(VacationPeriodsTest, leavesAtTheReferenceDate)
{
    afastamento("P1", "2022-06-01", "2022-06-30");
    EXPECT_EQ(previsao("2022-06-15"), QStringList({"2022-03-01|2023-02-28|0|4|A|Parcial"}));
    EXPECT_EQ(previsao("2022-07-15"), QStringList({"2022-03-01|2023-02-28|0|5|-|Parcial"}));

    afastamento("X", "2022-08-01", nullptr);
    EXPECT_EQ(previsao("2022-09-15"), QStringList({"-|-|0|0|A|Período aquisitivo indefinido"}));
}

// The proposal follows the last stored period, or the admission; it never carries absences.
// Why there is none comes as the exception's text.
TEST_F(VacationPeriodsTest, theNextPeriodToStore)
{
    EXPECT_EQ(proposta(), QStringList({"2022-03-01|2023-02-28|0.00"}));
    periodo("2022-03-01", "2023-03-05", "6", "S");
    EXPECT_EQ(proposta(), QStringList({"2023-03-06|2024-03-05|0.00"}));

    afastamento("R", "2023-06-01", nullptr);
    EXPECT_EQ(motivo(), QStringLiteral("Func/SADE está com afastamento em aberto."));

    executaSql(db(), "DELETE FROM FP_FUNCIONARIO_SADE_AFAST");
    executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2023-03-05' WHERE ID = :F", {{"F", ana}});
    EXPECT_EQ(motivo(), QStringLiteral("O período começaria após o desligamento do Func/SADE."));
    executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = NULL, DATA_ADMISSAO = NULL WHERE ID = :F",
               {{"F", ana}});
    EXPECT_EQ(motivo(), QStringLiteral("Func/SADE sem data de admissão."));
}

// Each key is new and follows the generator the table's trigger uses, so the two never meet.
TEST_F(VacationPeriodsTest, newKeysOfAcquisitionPeriods)
{
    const qint64 a = valorSql(db(), "SELECT ID FROM GET_NEWID_FERIAS").toLongLong();
    const qint64 b = valorSql(db(), "SELECT ID FROM GET_NEWID_FERIAS").toLongLong();
    EXPECT_GT(b, a);
    EXPECT_GT(periodo("2022-03-01", "2023-02-28"), b);
}

// One acquisition period of a person and start, whoever stores it: a second row of the same start
// is refused by the database itself, on the same attachment and from a second one that stores it
// while the first is not committed yet (no wait: refused at once). Another person, or another
// start, is stored.
TEST_F(VacationPeriodsTest, theDatabaseRefusesASecondPeriodOfTheSameStart)
{
    periodo("2023-03-01", "2024-02-29");
    EXPECT_THROW(periodo("2023-03-01", "2024-02-29"), vcl::UniqueKeyError);
    EXPECT_THROW(periodo("2023-03-01", "2024-03-05"), vcl::UniqueKeyError);
    EXPECT_NO_THROW(periodo("2024-03-01", "2025-02-28"));
    const qint64 bia = insereFuncionario(db(), valorSql(db(), "SELECT ID_EMPRESA FROM FP_FUNCIONARIO_SADE WHERE ID = :F",
                                                         {{"F", ana}})
                                                   .toLongLong(),
                                        QStringLiteral("00002"), QStringLiteral("BIA"));
    EXPECT_NO_THROW(executaSql(db(),
                               "INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, "
                               "PERIODO_AQUIS_FIM, FALTA_NO_PERIODO, DESCONTA_FALTAS) VALUES (:F, '2023-03-01', "
                               "'2024-02-29', 0, 'N')",
                               {{"F", bia}}));

    const auto insere = [&](vcl::Transaction& t, const char* inicio) {
        vcl::Query q(t, QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, "
                                       "PERIODO_AQUIS_FIM, FALTA_NO_PERIODO, DESCONTA_FALTAS) VALUES (:F, :I, "
                                       "DATEADD(-1 DAY TO DATEADD(1 YEAR TO CAST(:I AS DATE))), 0, 'N')"));
        q.setParam(QStringLiteral("F"), ana);
        q.setParam(QStringLiteral("I"), QDate::fromString(QLatin1String(inicio), Qt::ISODate));
        q.execute();
    };
    vcl::Database outra;
    outra.open(testDatabase().params());
    vcl::Transaction a(db());
    a.start();
    insere(a, "2025-03-01");
    {
        vcl::Transaction b(outra);
        b.start();
        EXPECT_THROW(insere(b, "2025-03-01"), vcl::DatabaseError);
        b.rollback();
    }
    a.commit();
    {
        vcl::Transaction b(outra);
        b.start();
        EXPECT_THROW(insere(b, "2025-03-01"), vcl::UniqueKeyError);
        b.rollback();
    }
    outra.close();
    EXPECT_EQ(valorSql(db(), "SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID_FUNC_SADE = :F AND "
                             "PERIODO_AQUIS_INI = '2025-03-01'",
                       {{"F", ana}})
                  .toInt(),
              1);
}

}  // namespace

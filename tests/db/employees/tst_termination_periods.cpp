// What a termination reads and keeps in the database: the acquisition periods whose vacation is
// still owed (the first, then the next ones up to the dismissal, each as the one rule of an
// acquisition period gives it), and the termination entry with its link to the stored movement.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class TerminationPeriodsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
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
    void gozo(qint64 ferias, const char* inicio, const char* fim, const char* abono = "N")
    {
        executaSql(db(),
                   "INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, ABONO_PECUNIARIO, ATIVO) "
                   "VALUES (:P, :I, :F, :A, 'S')",
                   {{"P", ferias}, {"I", inicio}, {"F", fim}, {"A", abono}});
    }
    void afastamento(const char* codigo, const char* inicio, const char* retorno)
    {
        executaSql(db(),
                   "INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, "
                   "DATA_RETORNO) VALUES (:F, (SELECT ID FROM GE_HELP WHERE CHAVE = 204 AND CODIGO = :C), :I, :R)",
                   {{"F", ana}, {"C", codigo}, {"I", inicio}, {"R", retorno ? QVariant(retorno) : QVariant()}});
    }
    // "start|end" of each row.
    QStringList primeiro()
    {
        return valoresSql(db(), "SELECT PERIODO_AQUIS_INI || '|' || PERIODO_AQUIS_FIM FROM CALCPERAQ_RESCISAO(:F)",
                          {{"F", ana}});
    }
    QStringList seguinte(const char* data, const char* desligamento)
    {
        return valoresSql(db(),
                          "SELECT INICIO || '|' || FIM FROM AUX_LOOP_PER_AQUIS_RESCISAO(:F, :D, :X)",
                          {{"F", ana}, {"D", data}, {"X", desligamento}});
    }
    QStringList comecando(const char* data)
    {
        return valoresSql(db(), "SELECT INICIO || '|' || FIM || '|' || FALTAS FROM AUX_LOOP_PERIODO_AQUISITIVO(:F, :D)",
                          {{"F", ana}, {"D", data}});
    }

    qint64 empresa = 0, ana = 0;
};

// Without a stored period the first owed runs a year from the admission; the next one starts the
// day after; a year from 29 February ends on 28 February.
TEST_F(TerminationPeriodsTest, periodsRunAYearFromTheAdmission)
{
    EXPECT_EQ(primeiro(), QStringList({"2022-03-01|2023-02-28"}));
    EXPECT_EQ(seguinte("2023-03-01", "2024-06-10"), QStringList({"2023-03-01|2024-02-29"}));
    EXPECT_EQ(comecando("2024-02-29"), QStringList({"2024-02-29|2025-02-28|0.00"}));
    EXPECT_EQ(comecando("2024-03-01"), QStringList({"2024-03-01|2025-02-28|0.00"}));
    // a period starting after the dismissal is not owed
    EXPECT_TRUE(seguinte("2024-06-11", "2024-06-10").isEmpty());
}

// A stored period is owed until its enjoyments cover the entitlement its deducted absences leave
// (a cash bonus counting a third of it); settled ones are passed over.
TEST_F(TerminationPeriodsTest, settledStoredPeriodsArePassedOver)
{
    const qint64 p1 = periodo("2022-03-01", "2023-02-28");
    gozo(p1, "2023-05-01", "2023-05-30");
    const qint64 p2 = periodo("2023-03-01", "2024-02-29", "6", "S");  // 24 days of right
    gozo(p2, "2024-05-01", "2024-05-10");
    EXPECT_EQ(primeiro(), QStringList({"2023-03-01|2024-02-29"}));
    EXPECT_EQ(comecando("2023-03-01"), QStringList({"2023-03-01|2024-02-29|6.00"}));

    gozo(p2, "2024-06-01", "2024-06-14");  // 24 days enjoyed
    EXPECT_EQ(primeiro(), QStringList({"2024-03-01|2025-02-28"}));

    // 20 days with the cash bonus settle 30
    const qint64 p3 = periodo("2024-03-01", "2025-02-28");
    gozo(p3, "2025-04-01", "2025-04-20", "S");
    EXPECT_EQ(primeiro(), QStringList({"2025-03-01|2026-02-28"}));

    // the loop passes a settled stored period over up to the dismissal
    EXPECT_EQ(seguinte("2023-03-01", "2026-01-10"), QStringList({"2025-03-01|2026-02-28"}));
    EXPECT_TRUE(seguinte("2023-03-01", "2025-02-28").isEmpty());
}

// Military service and unpaid leave are not time of service: the period ends that many days later.
// Such a leave still open leaves the end unknown, which the termination says as an alert.
TEST_F(TerminationPeriodsTest, leavesThatAreNotServiceMoveTheEnd)
{
    afastamento("X", "2022-06-01", "2022-06-11");  // back on the 11th: 10 days
    afastamento("P1", "2022-08-01", "2022-09-30");  // sick leave counts as service
    EXPECT_EQ(primeiro(), QStringList({"2022-03-01|2023-03-10"}));
    // a leave the moved end reaches moves it further
    afastamento("R", "2023-03-05", "2023-03-10");
    EXPECT_EQ(primeiro(), QStringList({"2022-03-01|2023-03-15"}));

    afastamento("X", "2023-05-01", nullptr);
    try {
        seguinte("2023-03-16", "2024-06-10");
        ADD_FAILURE() << "an open unpaid leave gave an end";
    } catch (const vcl::UserExceptionError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Func/SADE está com afastamento em aberto."))) << qPrintable(e.message());
    }
}

class TerminationEntryTest : public TerminationPeriodsTest {
protected:
    void SetUp() override
    {
        TerminationPeriodsTest::SetUp();
        executaSql(db(), "INSERT INTO FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED,"
                         " FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, DEST_FGTS) VALUES (1, '001', 'SEM JUSTA CAUSA',"
                         " (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 101), (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 202),"
                         " (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 300), 'S', 'S', 'N', 'N', '1')");
        executaSql(db(), "INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
                         " VALUES (501, :F, 1095, '1', 'N', '2024-06-01')",
                   {{"F", ana}});
    }
    void entrada(const char* complemento, QVariant movimento = QVariant())
    {
        executaSql(db(), "INSERT INTO FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATADESLIG,"
                         " ID_MOVIMENTO) VALUES (:F, 1, :C, '2024-06-20', :M)",
                   {{"F", ana}, {"C", complemento}, {"M", movimento}});
    }
};

// The database draws the entry's id; a person has one termination and one complement; a deleted
// movement leaves the entry without its link.
TEST_F(TerminationEntryTest, theEntryKeepsItsKeysAndLink)
{
    entrada("N", 501);
    entrada("S");
    EXPECT_EQ(valorSql(db(), "SELECT COUNT(*) FROM FP_LANCAMENTO_RESCISAO WHERE ID > 0").toInt(), 2);
    EXPECT_THROW(entrada("N"), vcl::UniqueKeyError);

    executaSql(db(), "DELETE FROM FP_MOVIMENTO WHERE ID = 501");
    EXPECT_EQ(valorSql(db(), "SELECT COUNT(*) FROM FP_LANCAMENTO_RESCISAO WHERE ID_MOVIMENTO IS NULL").toInt(), 2);
    EXPECT_THROW(executaSql(db(), "UPDATE FP_LANCAMENTO_RESCISAO SET ID_MOVIMENTO = 999"), vcl::ForeignKeyError);
}

}  // namespace

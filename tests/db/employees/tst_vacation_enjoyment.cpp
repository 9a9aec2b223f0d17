// The enjoyment a stored vacation calculation belongs to: the one of the employee that starts on
// the calculation's reference day, with its acquisition period; the vacation's monthly movement.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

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

// The monthly movement of a stored vacation: its months renewed under the movement, gone with the
// movement however it is deleted, and what an enjoyment's store clears first: the vacation's own
// movement and the calculations of its months that were worked out on it.
class VacationMovementTest : public VacationEnjoymentTest {
protected:
    void SetUp() override
    {
        VacationEnjoymentTest::SetUp();
        evento = insereEvento(db(), QStringLiteral("2500"), QStringLiteral("FERIAS"));
        gozo(periodo(ana, "2023-01-01", "2023-12-31", "0", "N"), "2024-07-20", "2024-08-18", 1, {});
        idGozo = valorSql(db(), "SELECT MAX(ID) FROM FP_FUNC_SADE_FERIAS_GOZO").toLongLong();
    }
    // A stored movement of the kind's code, sequence and complement flag; its id.
    qint64 movimento(qint64 funcionario, const char* tipo, const char* dataRef, const char* sequencia = "1",
                     const char* complemento = "N")
    {
        const qint64 id = valorSql(db(), "SELECT GEN_ID(GEN_FP_MOVIMENTO_ID, 1) FROM RDB$DATABASE").toLongLong();
        executaSql(db(), "INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) "
                         "VALUES (:I, :F, (SELECT ID FROM GE_HELP WHERE CHAVE = 10 AND CODIGO = :T), :S, :C, :D)",
                   {{"I", id}, {"F", funcionario}, {"T", tipo}, {"S", sequencia}, {"C", complemento}, {"D", dataRef}});
        executaSql(db(), "INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 1)",
                   {{"M", id}, {"E", evento}});
        return id;
    }
    // The months of a movement as the store writes them, each with one event; the ids.
    QStringList meses(qint64 idMovimento, const QString& lista)
    {
        QStringList ids;
        {
            vcl::Transaction tr(db());
            vcl::Query q(tr, QStringLiteral("SELECT ID FROM INIT_GRAVACAO_MOVIMENTO_FERIAS(:M, :L)"));
            q.setParam(QStringLiteral("M"), idMovimento);
            q.setParam(QStringLiteral("L"), lista);
            q.open();
            while (q.next())
                ids << q.value(0).toString();
            q.close();
            tr.commit();
        }
        for (int i = 0; i < ids.size(); ++i) {
            executaSql(db(), "INSERT INTO FP_MOVIMENTO_FERIAS (ID, DATA_INI, DATA_FIM, ID_MOVIMENTO) VALUES (:I, :A, :B, :M)",
                       {{"I", ids[i]}, {"A", QDate(2024, 7 + i, 1)}, {"B", QDate(2024, 7 + i, 10)}, {"M", idMovimento}});
            executaSql(db(), "INSERT INTO FP_MOVIMENTO_FERIAS_EVENTOS (ID_MOVIMENTO_FERIAS, ID_EVENTO, REFERENCIA, VALOR) "
                             "VALUES (:I, :E, 73.3333, 1200.5)",
                       {{"I", ids[i]}, {"E", evento}});
        }
        return ids;
    }
    // The movements left, as kind code, reference month, sequence and complement flag.
    QStringList movimentos(qint64 funcionario)
    {
        return valoresSql(db(),
                          "SELECT TRIM(H.CODIGO) || ' ' || M.DATA_REF || ' ' || M.SEQUENCIA || M.COMPLEMENTO FROM FP_MOVIMENTO M "
                          "JOIN GE_HELP H ON H.ID = M.ID_TP_PAGAMENTO WHERE M.ID_FUNC_SADE = :F "
                          "ORDER BY M.DATA_REF, H.CODIGO, M.SEQUENCIA, M.COMPLEMENTO",
                          {{"F", funcionario}});
    }

    qint64 evento = 0, idGozo = 0;
};

// One new id per month listed, in order; the movement's old months go with their events, the
// references keep four decimals.
TEST_F(VacationMovementTest, theMonthsOfAMovementRenewed)
{
    const qint64 ferias = movimento(ana, "6", "2024-07-20");
    const QStringList primeiros = meses(ferias, QStringLiteral("1|2|"));
    ASSERT_EQ(primeiros.size(), 2);
    EXPECT_LT(primeiros[0].toLongLong(), primeiros[1].toLongLong());
    EXPECT_EQ(valoresSql(db(), "SELECT REFERENCIA || ' ' || VALOR FROM FP_MOVIMENTO_FERIAS_EVENTOS"),
              (QStringList{"73.3333 1200.5000", "73.3333 1200.5000"}));

    const QStringList tres = meses(ferias, QStringLiteral("1|2|3|"));
    EXPECT_EQ(tres.size(), 3);
    EXPECT_EQ(valoresSql(db(), "SELECT ID FROM FP_MOVIMENTO_FERIAS ORDER BY ID"), tres);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO_FERIAS_EVENTOS")), 3);
    EXPECT_TRUE(meses(ferias, QString()).isEmpty());
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO_FERIAS")), 0);
}

// The months go with their movement: deleted by hand, or with the employee by TRANSF_DELETA.
TEST_F(VacationMovementTest, theMonthsGoWithTheirMovement)
{
    const qint64 ferias = movimento(ana, "6", "2024-07-20");
    meses(ferias, QStringLiteral("1|2|"));
    gozo(periodo(bia, "2023-01-01", "2023-12-31", "0", "N"), "2024-07-01", "2024-07-30", 1, {});
    const qint64 outra = movimento(bia, "6", "2024-07-01");
    meses(outra, QStringLiteral("1|"));
    executaSql(db(), "DELETE FROM FP_MOVIMENTO WHERE ID = :M", {{"M", ferias}});
    EXPECT_EQ(valoresSql(db(), "SELECT ID_MOVIMENTO FROM FP_MOVIMENTO_FERIAS"), QStringList{QString::number(outra)});
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO_FERIAS_EVENTOS")), 1);

    executaSql(db(), "EXECUTE PROCEDURE TRANSF_DELETA(:F, 'N')", {{"F", bia}});
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO_FERIAS")), 0);
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO_FERIAS_EVENTOS")), 0);
}

// An enjoyment of 20 July to 18 August stored again: its own vacation movement goes with its months,
// the same payment calculated again. The calculations of July and August that pay days of it (a
// monthly, weekly or fortnightly payroll, a termination, a complement) refuse the store naming the
// first of them, and nothing goes; the month's advance, the 13th salary, the one-off payment,
// another month, another enjoyment's vacation and another employee are none of them and stay.
TEST_F(VacationMovementTest, whatAnEnjoymentsStoreClearsAndWhatRefusesIt)
{
    meses(movimento(ana, "6", "2024-07-20"), QStringLiteral("1|2|"));
    movimento(ana, "6", "2024-07-20", "2");
    gozo(periodo(ana, "2024-01-01", "2024-12-31", "0", "N"), "2024-09-02", "2024-09-11", 1, {});
    movimento(ana, "6", "2024-09-02");
    for (const char* tipo : {"1", "2", "3", "4", "5", "7", "8"})
        movimento(ana, tipo, "2024-07-01");
    movimento(ana, "2", "2024-08-01", "1", "S");
    movimento(ana, "2", "2024-06-01");
    movimento(ana, "2", "2024-09-01");
    movimento(bia, "2", "2024-07-01");

    EXPECT_EQ(valoresSql(db(), "SELECT PAGAMENTO || ' ' || DATAREF || ' ' || SEQUENCIA || COMPLEMENTO FROM "
                               "GET_DEPENDENCIA_FERIAS(:F, '1899-12-30', '1899-12-30', :G)",
                         {{"F", ana}, {"G", idGozo}}),
              (QStringList{"MENSAL 2024-07-01 1N", "SEMANAL 2024-07-01 1N", "QUINZENAL 2024-07-01 1N",
                           "RESCISÃO 2024-07-01 1N", "MENSAL 2024-08-01 1S"}));
    // the months asked for in place of the enjoyment's
    EXPECT_EQ(valoresSql(db(), "SELECT DATAREF FROM GET_DEPENDENCIA_FERIAS(:F, '2024-09-01', '2024-09-30', :G)",
                         {{"F", ana}, {"G", idGozo}}),
              QStringList{"2024-09-01"});

    const QStringList antes = movimentos(ana);
    try {
        executaSql(db(), "EXECUTE PROCEDURE DELETA_DEPENDENCIA_FERIAS(:G, :F)", {{"G", idGozo}, {"F", ana}});
        ADD_FAILURE() << "stored over the month's payroll";
    } catch (const vcl::UserExceptionError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
            QStringLiteral("O cálculo MENSAL de 07/2024 está gravado e paga dias destas férias: exclua-o antes de "
                           "gravá-las e calcule-o de novo depois delas.")))
            << e.what();
    }
    EXPECT_EQ(movimentos(ana), antes);

    // the clerk removed those payrolls: only the vacation's own movement goes
    executaSql(db(), "DELETE FROM FP_MOVIMENTO WHERE ID IN (SELECT IDMOV FROM GET_DEPENDENCIA_FERIAS(:F, NULL, NULL, :G))",
               {{"F", ana}, {"G", idGozo}});
    executaSql(db(), "EXECUTE PROCEDURE DELETA_DEPENDENCIA_FERIAS(:G, :F)", {{"G", idGozo}, {"F", ana}});
    EXPECT_EQ(movimentos(ana), (QStringList{"2 2024-06-01 1N", "1 2024-07-01 1N", "5 2024-07-01 1N", "8 2024-07-01 1N",
                                            "6 2024-07-20 2N", "2 2024-09-01 1N", "6 2024-09-02 1N"}));
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FP_MOVIMENTO_FERIAS")), 0);
    EXPECT_EQ(movimentos(bia), QStringList{"2 2024-07-01 1N"});

    // an enjoyment that does not exist clears nothing
    executaSql(db(), "EXECUTE PROCEDURE DELETA_DEPENDENCIA_FERIAS(-1, :F)", {{"F", ana}});
    EXPECT_EQ(movimentos(ana).size(), 7);
}

// A payment of a vacation is stored only with its enjoyment: the person's enjoyment that starts on
// its reference day. Refused by the database itself, whoever writes it: a payment with no
// enjoyment, on a day inside one, moved to a day none starts on; an enjoyment deleted, moved or
// taken with its period while its payment stays. Other kinds, the payment date of a row stored
// before the rule, and the enjoyment deleted after its payment (as "Excluir Gozo" does) pass.
TEST_F(VacationMovementTest, aVacationPaymentIsStoredOnlyWithItsEnjoyment)
{
    const auto recusa = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const vcl::UserExceptionError& e) {
            return QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            return QStringLiteral("outro erro: ") + QString::fromUtf8(e.what());
        }
        return QString();
    };
    const QString semGozo = QStringLiteral("O gozo de férias deste pagamento foi excluído por outro usuário; um pagamento "
                                           "de férias só é gravado com o seu gozo.");
    const QString gozoPago = QStringLiteral("O gozo de férias de 20/07/2024 tem pagamento gravado; exclua-o pelo \"Excluir "
                                            "Gozo\" do cálculo de férias, que apaga também o pagamento.");
    // no enjoyment of BIA at all; ANA's day inside her enjoyment, not its first
    EXPECT_TRUE(recusa([&] { movimento(bia, "6", "2024-07-20"); }).contains(semGozo));
    EXPECT_TRUE(recusa([&] { movimento(ana, "6", "2024-07-21"); }).contains(semGozo));
    EXPECT_TRUE(recusa([&] {
                    executaSql(db(), "DELETE FROM FP_MOVIMENTO WHERE ID = :M", {{"M", movimento(ana, "6", "2024-07-20", "1", "S")}});
                }).isEmpty())
        << "its complement";
    EXPECT_TRUE(recusa([&] { movimento(bia, "2", "2024-07-01"); }).isEmpty());
    const qint64 ferias = movimento(ana, "6", "2024-07-20");
    EXPECT_TRUE(recusa([&] {
                    executaSql(db(), "UPDATE FP_MOVIMENTO SET DATA_REF = '2024-07-22' WHERE ID = :M", {{"M", ferias}});
                }).contains(semGozo));
    EXPECT_TRUE(recusa([&] {
                    executaSql(db(), "UPDATE FP_MOVIMENTO SET DATAPAGAMENTO = '2024-07-18' WHERE ID = :M", {{"M", ferias}});
                }).isEmpty());
    EXPECT_EQ(movimentos(bia), QStringList{"2 2024-07-01 1N"});

    // the paid enjoyment stays: deleted, moved to another first day, or with its period
    EXPECT_EQ(recusa([&] { executaSql(db(), "DELETE FROM FP_FUNC_SADE_FERIAS_GOZO WHERE ID = :G", {{"G", idGozo}}); }),
              gozoPago);
    EXPECT_EQ(recusa([&] {
                  executaSql(db(), "UPDATE FP_FUNC_SADE_FERIAS_GOZO SET GOZO_INI = '2024-07-21' WHERE ID = :G", {{"G", idGozo}});
              }),
              gozoPago);
    EXPECT_EQ(recusa([&] {
                  executaSql(db(), "DELETE FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID = (SELECT ID_FERIAS FROM "
                                   "FP_FUNC_SADE_FERIAS_GOZO WHERE ID = :G)",
                             {{"G", idGozo}});
              }),
              gozoPago);
    EXPECT_TRUE(recusa([&] {
                    executaSql(db(), "UPDATE FP_FUNC_SADE_FERIAS_GOZO SET GOZO_FIM = '2024-08-10' WHERE ID = :G", {{"G", idGozo}});
                }).isEmpty());
    EXPECT_EQ(movimentos(ana), QStringList{"6 2024-07-20 1N"});

    // a row stored before the rule keeps its key and takes a new payment date
    executaSql(db(), "ALTER TRIGGER FP_MOVIMENTO_FERIAS_GOZO INACTIVE");
    const qint64 antigo = movimento(bia, "6", "2023-12-01");
    executaSql(db(), "ALTER TRIGGER FP_MOVIMENTO_FERIAS_GOZO ACTIVE");
    EXPECT_TRUE(recusa([&] {
                    executaSql(db(), "UPDATE FP_MOVIMENTO SET DATAPAGAMENTO = '2023-11-29' WHERE ID = :M", {{"M", antigo}});
                }).isEmpty());

    // "Excluir Gozo": the payments first, then the enjoyment
    executaSql(db(), "EXECUTE PROCEDURE DELETA_DEPENDENCIA_FERIAS(:G, :F)", {{"G", idGozo}, {"F", ana}});
    EXPECT_TRUE(recusa([&] { executaSql(db(), "DELETE FROM FP_FUNC_SADE_FERIAS_GOZO WHERE ID = :G", {{"G", idGozo}}); })
                    .isEmpty());
}

}  // namespace

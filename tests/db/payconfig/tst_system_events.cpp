// The catalogue of system events and the rules the calculation's lookups rely on, kept by the
// database whoever writes: an event stands for one unique system event, a unique system event
// takes one event, an average event serves one event and has no averages of its own.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace testsupport;

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

using Passos = std::vector<std::pair<const char*, std::vector<std::pair<const char*, QVariant>>>>;

class SystemEventsDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const char* c : {"0001", "0002", "0003", "0004"})
            ids[c] = insereEvento(db(), u(c), u("EVENTO ") + u(c));
    }
    // Runs the statements in order, each committed; the text of the first refusal, or "" when
    // every one was accepted.
    QString executa(const Passos& passos)
    {
        for (const auto& [sql, valores] : passos) {
            QVariantMap params;
            for (const auto& [nome, v] : valores)
                params[u(nome)] = v;
            try {
                executaSql(db(), u(sql), params);
            } catch (const vcl::UserExceptionError& e) {
                return e.message();
            } catch (const vcl::DatabaseError& e) {
                return u("erro: ") + e.message();
            }
        }
        return QString();
    }
    std::map<std::string, qint64> ids;
};

// How the calculation reads each number of the catalogue: the run context loads a list of events
// for the numbers marked 'N' (the statutory files and the alimony and leave forms keep lists for
// 4600, 4650, 4700, 1700, 1750, 6800 too, and the guide, the register and SEFIP for the family
// allowance's deductions 2050, where the allowance's own event of 1000 goes too); every other
// number is resolved to the one event that the calculation adds, and a grouping entry there would
// stop it with "é agrupador!".
TEST_F(SystemEventsDbTest, theCatalogueMarksAsListsExactlyTheNumbersTheCalculationReadsAsLists)
{
    const std::map<qint64, char> esperado = {
        {1050, 'N'}, {1100, 'N'}, {1130, 'N'}, {1150, 'N'}, {1200, 'N'}, {1250, 'N'}, {1300, 'N'}, {1350, 'N'},
        {1400, 'N'}, {1450, 'N'}, {1500, 'N'}, {1550, 'N'}, {1600, 'N'}, {1650, 'N'}, {1700, 'N'}, {1750, 'N'},
        {1800, 'N'}, {2000, 'N'}, {2050, 'N'}, {4600, 'N'}, {4650, 'N'}, {4700, 'N'}, {6400, 'N'}, {6800, 'N'},
        {50, 'S'},   {100, 'S'},  {150, 'S'},  {650, 'S'},  {750, 'S'},  {760, 'S'},  {800, 'S'},  {820, 'S'},  {850, 'S'},  {900, 'S'},
        {1000, 'S'}, {1950, 'S'}, {1955, 'S'}, {2150, 'S'}, {2300, 'S'}, {2350, 'S'}, {2400, 'S'}, {2450, 'S'},
        {2500, 'S'}, {2501, 'S'}, {2550, 'S'}, {2551, 'S'}, {2600, 'S'}, {3050, 'S'}, {3100, 'S'}, {3200, 'S'},
        {3400, 'S'}, {3500, 'S'}, {3600, 'S'}, {3610, 'S'}, {3650, 'S'}, {3700, 'S'}, {3750, 'S'}, {3800, 'S'}, {3850, 'S'},
        {4050, 'S'}, {4150, 'S'}, {4200, 'S'}, {4300, 'S'}, {4350, 'S'}, {4450, 'S'}, {4500, 'S'}, {4550, 'S'},
        {4750, 'S'}, {4850, 'S'}, {4900, 'S'}, {5000, 'S'}, {5100, 'S'}, {5250, 'S'}, {5260, 'S'}, {5300, 'S'},
        {5350, 'S'}, {5400, 'S'}, {5450, 'S'}, {6050, 'S'}, {6950, 'S'}, {7000, 'S'},
        {200, 'S'},  {250, 'S'},  {450, 'S'},  {600, 'S'},  {2100, 'S'}, {3350, 'S'}, {3550, 'S'}, {5150, 'S'},
        {5200, 'S'}, {5500, 'S'}, {5550, 'S'}, {5600, 'S'}, {5650, 'S'}, {5700, 'S'}, {5750, 'S'},
        {300, 'S'}, {350, 'S'}, {500, 'S'}, {550, 'S'}, {700, 'S'}, {1850, 'S'}, {1900, 'S'},
        {2200, 'S'}, {2250, 'S'}, {2650, 'S'}, {2700, 'S'}, {2750, 'S'}, {2800, 'S'}, {2850, 'S'}, {2900, 'S'},
        {2950, 'S'}, {3000, 'S'}, {3250, 'S'}, {3300, 'S'}, {3450, 'S'}, {3900, 'S'}, {3950, 'S'}, {4000, 'S'},
        {4100, 'S'}, {4250, 'S'}, {4400, 'S'}, {4800, 'S'}, {4950, 'S'}, {5050, 'S'}, {5800, 'S'}, {5850, 'S'},
        {5900, 'S'}, {5950, 'S'}, {6000, 'S'}, {6100, 'S'}, {6150, 'S'}, {6200, 'S'}, {6250, 'S'}, {6300, 'S'},
        {6350, 'S'}, {6450, 'S'}, {7050, 'S'}, {7100, 'S'}, {7150, 'S'}, {7200, 'S'}, {7250, 'S'}, {7300, 'S'},
        {7350, 'S'}, {7400, 'S'}, {7450, 'S'}, {7500, 'S'}, {7550, 'S'}, {7600, 'S'}, {7650, 'S'},
    };
    vcl::Transaction tr(db());
    vcl::Query q(tr, u("SELECT CODIGO, UNICO FROM FP_EVENTOS_SISTEMA ORDER BY CODIGO"));
    q.open();
    int linhas = 0;
    while (q.next()) {
        ++linhas;
        const qint64 codigo = q.asInt64(u("CODIGO"));
        const auto it = esperado.find(codigo);
        ASSERT_NE(it, esperado.end()) << "system event " << codigo << " is not judged here";
        EXPECT_EQ(q.asString(u("UNICO")), QString(QLatin1Char(it->second))) << "system event " << codigo;
    }
    EXPECT_EQ(linhas, int(esperado.size()));
}

// The numbers the statutory files hand to their procedures (SEFIP: family allowance and maternity
// pay, on the 13th salary too; RAIS: its remuneration, overtime, notice, vacation and the union
// contributions) and the net pay of the bank file: an office configures events for each.
TEST_F(SystemEventsDbTest, theCatalogueHoldsEveryNumberTheStatutoryFilesAskFor)
{
    for (qint64 numero : {2050, 6950, 7000, 4600, 1400, 3750, 1600, 1200, 1250, 1300, 1350, 4750})
        EXPECT_EQ(valorSql(db(), u("SELECT COUNT(*) FROM FP_EVENTOS_SISTEMA WHERE CODIGO = :C"), {{u("C"), numero}}).toInt(), 1)
            << "system event " << numero;
}

TEST_F(SystemEventsDbTest, associationsAreRefusedWhenTheyWouldGiveALookupTwoAnswers)
{
    const char* insere = "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (:S, :E)";
    const char* troca = "UPDATE FP_EVENTOS_SISTEMA_CONFIG SET IDEVENTO = :E WHERE IDEVENTOSISTEMA = :S";
    const qint64 a = ids["0001"], b = ids["0002"];
    struct Caso {
        const char* nome;
        Passos passos;
        QString recusa;
    };
    const std::vector<Caso> casos = {
        {"two events for INSS", {{insere, {{"S", qint64(900)}, {"E", a}}}, {insere, {{"S", qint64(900)}, {"E", b}}}},
         u("Evento do sistema já possui evento associado.")},
        {"one event for INSS and IRRF", {{insere, {{"S", qint64(900)}, {"E", a}}}, {insere, {{"S", qint64(800)}, {"E", a}}}},
         u("Evento já associado.")},
        {"an event changed into one that stands for another unique number",
         {{insere, {{"S", qint64(900)}, {"E", a}}}, {insere, {{"S", qint64(800)}, {"E", b}}}, {troca, {{"S", qint64(800)}, {"E", a}}}},
         u("Evento já associado.")},
        {"the unique association changed to another event", {{insere, {{"S", qint64(900)}, {"E", a}}}, {troca, {{"S", qint64(900)}, {"E", b}}}},
         QString()},
        {"two transport-voucher deductions", {{insere, {{"S", qint64(1150)}, {"E", a}}}, {insere, {{"S", qint64(1150)}, {"E", b}}}},
         QString()},
        {"a unique event also in grouping ones",
         {{insere, {{"S", qint64(900)}, {"E", a}}}, {insere, {{"S", qint64(4600)}, {"E", a}}}, {insere, {{"S", qint64(1150)}, {"E", a}}},
          {"EXECUTE PROCEDURE GRAVA_DIRF_RAIS(:E, 'I', 'I', 'I')", {{"E", a}}}},
         QString()},
    };
    for (const Caso& c : casos) {
        executaSql(db(), u("DELETE FROM FP_EVENTOS_SISTEMA_CONFIG"));
        EXPECT_EQ(executa(c.passos), c.recusa) << c.nome;
    }
}

TEST_F(SystemEventsDbTest, aCatalogueEntryCannotTurnUniqueWhileItHoldsAList)
{
    for (const char* c : {"0001", "0002"})
        executaSql(db(), u("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (1150, :E)"),
                   {{u("E"), ids[c]}});
    EXPECT_EQ(executa({{"UPDATE FP_EVENTOS_SISTEMA SET UNICO = 'S' WHERE CODIGO = 1150", {}}}),
              u("Evento do sistema já possui evento associado."));
    executaSql(db(), u("DELETE FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTO = :E"), {{u("E"), ids["0002"]}});
    EXPECT_EQ(executa({{"UPDATE FP_EVENTOS_SISTEMA SET UNICO = 'S' WHERE CODIGO = 1150", {}}}), QString());
    EXPECT_EQ(valorSql(db(), u("SELECT UNICO FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = 1150")).toString(), u("S"));
}

// Two users associating different events with INSS at the same moment: the second save is
// refused by the database even though neither trigger saw the other's row.
TEST_F(SystemEventsDbTest, twoSessionsCannotBothGiveAUniqueSystemEventAnEvent)
{
    vcl::Database outra;
    outra.open(testDatabase().params());
    vcl::Transaction t1(db());
    vcl::Transaction t2(outra);
    vcl::Query q1(t1, u("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (900, :E)"));
    q1.setParam(u("E"), ids["0001"]);
    q1.execute();
    vcl::Query q2(t2, u("INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (900, :E)"));
    q2.setParam(u("E"), ids["0002"]);
    EXPECT_THROW(q2.execute(), vcl::DatabaseError);
    t2.rollback();
    t1.commit();
    EXPECT_EQ(valorSql(db(), u("SELECT COUNT(*) FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = 900")).toInt(), 1);
}

TEST_F(SystemEventsDbTest, anAverageEventServesOneEventAndKindAndHasNoAveragesOfItsOwn)
{
    const char* insere = "INSERT INTO FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) VALUES (:E, :M, :T)";
    const qint64 e1 = ids["0001"], e2 = ids["0002"], m1 = ids["0003"], m2 = ids["0004"];
    struct Caso {
        const char* nome;
        Passos passos;
        QString recusa;
    };
    const std::vector<Caso> casos = {
        {"one average for two events", {{insere, {{"E", e1}, {"M", m1}, {"T", u("1")}}}, {insere, {{"E", e2}, {"M", m1}, {"T", u("1")}}}},
         u("Média já utilizada em outro evento!!!")},
        {"one average for two kinds", {{insere, {{"E", e1}, {"M", m1}, {"T", u("1")}}}, {insere, {{"E", e1}, {"M", m1}, {"T", u("2")}}}},
         u("Média já utilizada em outro evento!!!")},
        {"an event with averages taken as an average",
         {{insere, {{"E", m1}, {"M", m2}, {"T", u("1")}}}, {insere, {{"E", e1}, {"M", m1}, {"T", u("2")}}}},
         u("Esse evento não pode ser usado como média\r pois é de utilização mensal.")},
        {"an average given averages", {{insere, {{"E", e1}, {"M", m1}, {"T", u("1")}}}, {insere, {{"E", m1}, {"M", m2}, {"T", u("2")}}}},
         u("Um evento de média não tem médias próprias.")},
        {"a kind's average replaced",
         {{insere, {{"E", e1}, {"M", m1}, {"T", u("1")}}},
          {"UPDATE FP_EVENTOS_MEDIAS SET ID_EVENTOS_MEDIA = :M WHERE ID_EVENTO = :E AND TP_MEDIA = '1'", {{"E", e1}, {"M", m2}}}},
         QString()},
        {"two kinds with their own averages", {{insere, {{"E", e1}, {"M", m1}, {"T", u("1")}}}, {insere, {{"E", e1}, {"M", m2}, {"T", u("2")}}}},
         QString()},
    };
    for (const Caso& c : casos) {
        executaSql(db(), u("DELETE FROM FP_EVENTOS_MEDIAS"));
        EXPECT_EQ(executa(c.passos), c.recusa) << c.nome;
    }
}

}  // namespace

// What the vacation notice and receipt read: one row per line of each stored vacation of the
// month, with its enjoyment, its totals and the date of its notice.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Checks the rows BUSCAGOZOAVISORECIBOFERIAS returns for a range of dates against vacations stored
// line by line. SetUp leaves one employee with an acquisition period and five events. With those
// IDs guarda writes an enjoyment, a movement and its lines, and linhas reads the procedure back as
// text. SetUp stores no vacation, so a test has to call guarda before it reads. One test settles
// which movements count, the other how the notice date moves off a weekend.
class AvisoFeriasDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        ana = insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
        // The class is set by a second statement once the insert has given the ID. The first test
        // expects it back as TIPO_EVENTO: 1 for event 2500, 2 for 3100, 3 for the totals.
        const auto evento = [&](const char* codigo, const char* classe, int sistema) {
            const qint64 id = insereEvento(db(), QString::fromLatin1(codigo), QStringLiteral("EVENTO %1").arg(codigo));
            executaSql(db(), QStringLiteral("update FP_EVENTOS set CLASSE = :C where ID = :E"),
                       {{QStringLiteral("C"), QString::fromLatin1(classe)}, {QStringLiteral("E"), id}});
            // A zero would leave the event without a link to a system event; the calls below pass
            // the same number as the code.
            if (sistema)
                executaSql(db(), QStringLiteral("insert into FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) values (:S, :E)"),
                           {{QStringLiteral("S"), sistema}, {QStringLiteral("E"), id}});
            return id;
        };
        ferias = evento("2500", "1", 2500);
        inss = evento("3100", "2", 3100);
        vencimentos = evento("4500", "3", 4500);
        descontos = evento("4550", "3", 4550);
        liquido = evento("4750", "3", 4750);
        executaSql(db(), QStringLiteral("insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, "
                                        "PERIODO_AQUIS_FIM, FALTA_NO_PERIODO) values (:F, '2023-01-01', '2023-12-31', 2)"),
                   {{QStringLiteral("F"), ana}});
        // The insert hands back no ID, so the highest one is read straight away. A row added in
        // between would be taken for this one.
        periodo = valorSql(db(), QStringLiteral("select max(ID) from FP_FUNCIONARIO_SADE_FERIAS")).toLongLong();
    }
    // A stored vacation: its enjoyment (unless none) and its movement of that kind with the lines.
    void guarda(const char* inicio, const char* fim, int sequencia, qint64 tipo = 1094, const char* complemento = "N",
                bool comGozo = true)
    {
        // Without an enjoyment the call adds just a movement, which may then share the start of an
        // enjoyment stored by an earlier call.
        if (comGozo)
            executaSql(db(), QStringLiteral("insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, "
                                            "SEQUENCIA_GOZO, ATIVO) values (:P, :I, :F, :S, 'S')"),
                       {{QStringLiteral("P"), periodo}, {QStringLiteral("I"), QString::fromLatin1(inicio)},
                        {QStringLiteral("F"), QString::fromLatin1(fim)}, {QStringLiteral("S"), sequencia}});
        // The ID is drawn before the insert because the movement and its five lines all need it.
        const qint64 mov = valorSql(db(), QStringLiteral("select gen_id(GEN_FP_MOVIMENTO_ID, 1) from RDB$DATABASE")).toLongLong();
        // a vacation's payment with no enjoyment is refused since the database keeps them together:
        // one stored before that, as an installed database may hold
        const bool antigo = !comGozo && tipo == 1094 &&
                            valorSql(db(), QStringLiteral("select count(*) from FP_FUNC_SADE_FERIAS_GOZO where GOZO_INI = :I"),
                                     {{QStringLiteral("I"), QString::fromLatin1(inicio)}})
                                    .toInt() == 0;
        // The trigger is off for the single insert that follows. The other movements are stored
        // with it on, so they must satisfy it.
        if (antigo)
            executaSql(db(), QStringLiteral("alter trigger FP_MOVIMENTO_FERIAS_GOZO inactive"));
        // The start of the enjoyment is also the reference date, and payment falls two days
        // earlier: a start on 2024-07-20 is paid on 2024-07-18.
        executaSql(db(), QStringLiteral("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, "
                                        "DATA_REF, DATAPAGAMENTO) values (:M, :F, :T, :S, :C, :I, dateadd(-2 day to cast(:I as date)))"),
                   {{QStringLiteral("M"), mov}, {QStringLiteral("F"), ana}, {QStringLiteral("T"), tipo},
                    {QStringLiteral("S"), QString::number(sequencia)}, {QStringLiteral("C"), QString::fromLatin1(complemento)},
                    {QStringLiteral("I"), QString::fromLatin1(inicio)}});
        if (antigo)
            executaSql(db(), QStringLiteral("alter trigger FP_MOVIMENTO_FERIAS_GOZO active"));
        // The amounts agree with each other: 3000 less 230.82 is 2769.18. The last three lines
        // hold the totals that the procedure should repeat on each row.
        const struct {
            qint64 evento;
            const char *referencia, *valor;
        } linhas[] = {{ferias, "30", "3000"}, {inss, "0", "230.82"}, {vencimentos, "0", "3000"},
                      {descontos, "0", "230.82"}, {liquido, "0", "2769.18"}};
        for (const auto& l : linhas)
            executaSql(db(), QStringLiteral("insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, REFERENCIA, VALOR) "
                                            "values (gen_id(GEN_FP_MOVIMENTO_EVENTOS_ID, 1), :M, :E, :R, :V)"),
                       {{QStringLiteral("M"), mov}, {QStringLiteral("E"), l.evento},
                        {QStringLiteral("R"), QString::fromLatin1(l.referencia)}, {QStringLiteral("V"), QString::fromLatin1(l.valor)}});
    }
    // Joining with || makes the whole row null if one column is null, so a missing value shows as
    // a mismatch. The order by fixes the sequence the expected list relies on.
    QStringList linhas(const char* inicio, const char* fim)
    {
        return valoresSql(db(),
                          QStringLiteral("select GOZO_INI || ' ' || COD_EVENTO || ' ' || TIPO_EVENTO || ' ' || VALOR || ' ' || "
                                         "TOTAL_VENCIMENTOS || ' ' || TOTAL_DESCONTOS || ' ' || TOTAL_LIQUIDO || ' ' || "
                                         "DATAUTIL || ' ' || DATAPAGAMENTO || ' ' || FALTA_NO_PERIODO "
                                         "from BUSCAGOZOAVISORECIBOFERIAS(:I, :F) order by GOZO_INI, COD_EVENTO"),
                          {{QStringLiteral("I"), QString::fromLatin1(inicio)}, {QStringLiteral("F"), QString::fromLatin1(fim)}});
    }

    // Filled by SetUp and read by guarda; GoogleTest builds a new fixture for each test, so no ID
    // carries over.
    qint64 empresa = 0, ana = 0, periodo = 0;
    qint64 ferias = 0, inss = 0, vencimentos = 0, descontos = 0, liquido = 0;
};

TEST_F(AvisoFeriasDbTest, eachLineOfTheMonthsVacationsWithItsTotals)
{
    // The one vacation that should appear, giving five rows, one for each line.
    guarda("2024-07-20", "2024-08-18", 1);
    // not of the month: another month, a complement, a monthly payroll, a movement of no enjoyment
    guarda("2024-08-20", "2024-08-30", 1);
    // Same start and sequence as the first, so the complement flag is what must keep it out. An
    // enjoyment with this start exists, so the trigger stays on.
    guarda("2024-07-20", "2024-08-18", 1, 1094, "S", false);
    // Here the payment type differs instead, 1090 in place of 1094.
    guarda("2024-07-20", "2024-08-18", 1, 1090, "N", false);
    // The start lies inside July, so the date cannot exclude it; the lack of an enjoyment must.
    // This is the call that switches the trigger off.
    guarda("2024-07-05", "2024-07-10", 2, 1094, "N", false);
    const QString totais = QStringLiteral("3000.00 230.82 2769.18");
    // thirty days before the 20th of July, a Thursday; paid two days before
    const QString datas = QStringLiteral("2024-06-20 2024-07-18 2.00");
    EXPECT_EQ(linhas("2024-07-01", "2024-07-31"),
              (QStringList{QStringLiteral("2024-07-20 2500 1 3000.00 %1 %2").arg(totais, datas),
                           QStringLiteral("2024-07-20 3100 2 230.82 %1 %2").arg(totais, datas),
                           QStringLiteral("2024-07-20 4500 3 3000.00 %1 %2").arg(totais, datas),
                           QStringLiteral("2024-07-20 4550 3 230.82 %1 %2").arg(totais, datas),
                           QStringLiteral("2024-07-20 4750 3 2769.18 %1 %2").arg(totais, datas)}));
    // The notice is dated 2024-06-20, yet June returns nothing: the start of the enjoyment picks
    // the month, not the date of the notice.
    EXPECT_TRUE(linhas("2024-06-01", "2024-06-30").isEmpty());
}

// Counting back thirty days, a Saturday moves one day and a Sunday two, so starts on the 8th and
// the 9th of July share the notice of June 7th. Weekdays stay as they are.
TEST_F(AvisoFeriasDbTest, aNoticeThatFallsOnAWeekEndIsDatedTheFridayBefore)
{
    const struct {
        const char* inicio;
        const char* aviso;
    } casos[] = {
        {"2024-07-06", "2024-06-06"},  // a Thursday
        {"2024-07-08", "2024-06-07"},  // the 8th of June, a Saturday
        {"2024-07-09", "2024-06-07"},  // the 9th, a Sunday
        {"2024-07-10", "2024-06-10"},  // a Monday
    };
    for (const auto& c : casos) {
        // The four starts are all in July, so rows left from the previous case would add their own
        // notice dates to the result.
        executaSql(db(), QStringLiteral("delete from FP_MOVIMENTO"));
        executaSql(db(), QStringLiteral("delete from FP_FUNC_SADE_FERIAS_GOZO"));
        guarda(c.inicio, "2024-07-30", 1);
        // The five lines of a vacation carry the same notice date; distinct folds them into the
        // single value compared.
        EXPECT_EQ(valoresSql(db(), QStringLiteral("select distinct DATAUTIL from BUSCAGOZOAVISORECIBOFERIAS('2024-07-01', '2024-07-31')")),
                  QStringList{QString::fromLatin1(c.aviso)})
            << c.inicio;
    }
}

}  // namespace

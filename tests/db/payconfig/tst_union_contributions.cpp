// The union contributions in force at a date: of two periods of one union and event that both
// hold, the one with the latest start applies.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class UnionContributionsDbTest : public DatabaseTest {};

TEST_F(UnionContributionsDbTest, theLatestStartingPeriodInForceAppliesForEachEvent)
{
    executaSql(db(), u("INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (GEN_ID(GEN_FP_SINDICATOS_ID, 1), '001', "
                       "'SINDICATO DOS COMERCIARIOS', 'F')"));
    const qint64 sindicato = valorSql(db(), u("SELECT ID FROM FP_SINDICATOS WHERE CODIGO = '001'")).toLongLong();
    const qint64 assistencial = insereEvento(db(), u("0300"), u("CONTRIB. ASSISTENCIAL"));
    const qint64 confederativa = insereEvento(db(), u("0301"), u("CONTRIB. CONFEDERATIVA"));
    struct Periodo {
        qint64 evento;
        QDate inicio, fim;
    };
    // Closed periods may overlap; the open one starts in the middle of both.
    for (const Periodo& p : {Periodo{assistencial, {2024, 1, 1}, {2024, 12, 31}},
                             Periodo{assistencial, {2024, 4, 1}, {2024, 9, 30}},
                             Periodo{assistencial, {2024, 6, 1}, {}},
                             Periodo{confederativa, {2024, 2, 1}, {2024, 3, 31}}})
        executaSql(db(), u("INSERT INTO FP_SIND_CAS (ID_SINDICATOS, ID_EVENTO, DATAINI, DATAFIM) VALUES (:S, :E, :I, :F)"),
                   {{u("S"), sindicato}, {u("E"), p.evento}, {u("I"), p.inicio}, {u("F"), p.fim.isValid() ? QVariant(p.fim) : QVariant()}});

    struct Caso {
        QDate data;
        QString esperado;  // event code: start of the period in force, in event order
    };
    const std::vector<Caso> casos = {
        {{2023, 12, 31}, u("")},
        {{2024, 1, 31}, u("0300:2024-01-01")},
        {{2024, 3, 31}, u("0300:2024-01-01 0301:2024-02-01")},
        {{2024, 4, 30}, u("0300:2024-04-01")},
        {{2024, 7, 31}, u("0300:2024-06-01")},
        {{2025, 1, 31}, u("0300:2024-06-01")},
    };
    for (const Caso& c : casos) {
        vcl::Transaction tr(db());
        vcl::Query q(tr, u("SELECT E.CODIGO, V.DATAINI, V.DATAFIM FROM SIND_CAS_VIGENTES(:S, :D) V "
                           "JOIN FP_EVENTOS E ON E.ID = V.ID_EVENTO ORDER BY E.CODIGO"));
        q.setParam(u("S"), sindicato);
        q.setParam(u("D"), c.data);
        q.open();
        QStringList vigentes;
        while (q.next())
            vigentes << q.asString(u("CODIGO")) + u(":") + q.asDate(u("DATAINI")).toString(Qt::ISODate);
        EXPECT_EQ(vigentes.join(u(" ")), c.esperado) << qPrintable(c.data.toString(Qt::ISODate));
    }
}

}  // namespace

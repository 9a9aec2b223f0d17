// The view of the fixed-event list: one row per fixed event with the person's and the event's code.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class FixedEventsDbTest : public DatabaseTest {};

TEST_F(FixedEventsDbTest, theViewShowsEachFixedEventWithThePersonsAndTheEventsCodes)
{
    const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"));
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00007");
    const qint64 f = insereFuncionario(db(), n);
    const qint64 e = insereEvento(db(), QStringLiteral("0200"), QStringLiteral("CESTA BASICA"));
    for (const char* inicio : {"2021-01-01", "2022-01-01"})
        executaSql(db(), "INSERT INTO FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, REFERENCIA, VALOR)"
                         " VALUES (:F, :E, :I, 1.5, 20)",
                   {{"F", f}, {"E", e}, {"I", QDate::fromString(QString::fromLatin1(inicio), Qt::ISODate)}});
    EXPECT_EQ(valorSql(db(), "SELECT COUNT(*) FROM FUNC_SADE_FIXOS_VIEW WHERE ID_FUNC_SADE = :F AND ID_EVENTO = :E"
                             " AND CODIGO_FUNC_SADE = '00007' AND CODIGO_EVENTO = '0200' AND DESC_EVENTO = 'CESTA BASICA'"
                             " AND REFERENCIA = 1.5 AND VALOR = 20 AND DATA_FINAL IS NULL",
                       {{"F", f}, {"E", e}})
                  .toInt(),
              2);
}

}  // namespace

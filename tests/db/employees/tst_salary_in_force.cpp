// The salary record in force at a date as the calculation reads it: the latest row by then, a
// job-title salary taken from the job title's salaries at that date, the codes of its salary type
// and SEFIP category, and no row before the first record.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

class SalaryInForceDbTest : public DatabaseTest {};

TEST_F(SalaryInForceDbTest, theRecordInForceWithItsCodes)
{
    const qint64 empresa = insereEmpresa(db(), QStringLiteral("0001"));
    const qint64 f = insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
    executaSql(db(), QStringLiteral("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (71, '0071', 'VENDEDOR')"));
    executaSql(db(), QStringLiteral("INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR) VALUES (71, '2024-01-01', 2000)"));
    executaSql(db(), QStringLiteral("INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR) VALUES (71, '2024-07-01', 2500)"));
    executaSql(db(), QStringLiteral("INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (81, '001', 'COMERCIARIOS', 'F')"));
    const QVariantMap p{{QStringLiteral("F"), f},
                        {QStringLiteral("MENSAL"), idHelp(db(), 5, QStringLiteral("1"))},
                        {QStringLiteral("HORA"), idHelp(db(), 5, QStringLiteral("5"))},
                        {QStringLiteral("CAT"), idHelp(db(), 200)}};
    executaSql(db(), QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, "
                                    "ID_TIPO_SALARIO, CATEGORIASEFIP, ID_SINDICATOFUNC, ID_CARGO) "
                                    "VALUES (:F, '2024-01-01', '1', 1500.55, :MENSAL, :CAT, 81, 71)"),
               {{QStringLiteral("F"), f}, {QStringLiteral("MENSAL"), p[QStringLiteral("MENSAL")]},
                {QStringLiteral("CAT"), p[QStringLiteral("CAT")]}});
    executaSql(db(), QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, "
                                    "ID_TIPO_SALARIO, DATARETROATIVA, ID_CARGO) "
                                    "VALUES (:F, '2024-06-01', '2', 9999, :HORA, '2024-04-01', 71)"),
               {{QStringLiteral("F"), f}, {QStringLiteral("HORA"), p[QStringLiteral("HORA")]}});
    const QString categoria =
        valorSql(db(), QStringLiteral("SELECT TRIM(CODIGO) FROM GE_HELP WHERE ID = :CAT"),
                 {{QStringLiteral("CAT"), p[QStringLiteral("CAT")]}})
            .toString();

    auto registro = [&](const char* data) {
        Transaction tr(db());
        Query q(tr, QStringLiteral("select SALARIO,COD_CATSEFIP,CODTIPOSAL,DATA,DATARETROATIVA,ID_SINDICATOFUNC from "
                                   "PROCURA_SALARIO_PERIODO(:PERIODO,:IDFUNC)"));
        q.setParam(QStringLiteral("PERIODO"), QDate::fromString(QLatin1String(data), Qt::ISODate));
        q.setParam(QStringLiteral("IDFUNC"), f);
        q.open();
        if (!q.next())
            return QStringLiteral("none");
        QStringList r{q.asCurrency(QStringLiteral("SALARIO")).toString()};
        for (int i = 1; i < q.columnCount(); ++i)
            r << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(registro("2023-12-31"), QStringLiteral("none"));
    EXPECT_EQ(registro("2024-05-31"), QStringLiteral("1500.5500 %1 1 2024-01-01 - 81").arg(categoria));
    // origin '2': the job title's salary at the date, not the row's own value; a line that names no
    // category keeps the one typed before it
    EXPECT_EQ(registro("2024-06-30"), QStringLiteral("2000.0000 %1 5 2024-06-01 2024-04-01 -").arg(categoria));
    EXPECT_EQ(registro("2024-07-31"), QStringLiteral("2500.0000 %1 5 2024-06-01 2024-04-01 -").arg(categoria));
}

}  // namespace

// The shipped catalogue of the system parameters that the calculation reads: each number with
// the kind its readers take, option lists coded "1", "2"... without gaps (the value stored is the
// option's position).
#include "support/TestDatabase.h"

#include "core/UnitValorParametro.h"
#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class ParametersDbTest : public DatabaseTest {};

TEST_F(ParametersDbTest, TheCalculationsParametersShipWithTheirKinds)
{
    struct Caso {
        qint64 parametro;
        char tipo;
        int decimais;
        int opcoes;  // 0: no option list
    };
    const Caso casos[] = {{10, '%', 2, 0}, {20, '%', 2, 0}, {30, 'N', -1, 2},  {40, 'N', -1, 2},  {60, 'N', -1, 2},
                          {70, '$', 2, 0}, {75, '$', 2, 0}, {80, 'N', -1, 3}, {90, 'N', -1, 0}, {130, 'N', -1, 2}, {140, 'N', -1, 2},
                          {490, 'N', -1, 2}, {510, 'N', -1, 2}};
    vcl::Transaction tr(db());
    for (const Caso& c : casos) {
        const TTipoParametro tipo = TipoParametro(tr, c.parametro);
        EXPECT_EQ(tipo.tipoValor, QLatin1Char(c.tipo)) << c.parametro;
        EXPECT_EQ(tipo.decimais, c.decimais) << c.parametro;
        EXPECT_EQ(tipo.opcoes, c.opcoes > 0) << c.parametro;
        // Codes 1 .. n, each once (the key keeps codes apart).
        const QVariantMap parametro{{QStringLiteral("P"), c.parametro}};
        QVariantMap ate = parametro;
        ate[QStringLiteral("N")] = c.opcoes;
        EXPECT_EQ(valorSql(db(), QStringLiteral("select count(*) from FP_PARAMETRO_OPCOES where ID_PARAMETRO = :P"),
                           parametro).toInt(), c.opcoes) << c.parametro;
        EXPECT_EQ(valorSql(db(), QStringLiteral("select count(*) from FP_PARAMETRO_OPCOES where ID_PARAMETRO = :P "
                                                "and CAST(CODIGO AS INTEGER) between 1 and :N"),
                           ate).toInt(), c.opcoes) << c.parametro;
    }
}

// A new database counts a monthly salary's day as the salary over 30 (CLT art. 64): the general
// value of 490 ships, and its option is the one marked "(PADRÃO)".
TEST_F(ParametersDbTest, TheDaysOfTheMonthShipAsThirty)
{
    EXPECT_EQ(valorSql(db(), QStringLiteral("select VALOR from FP_PARAMETRO_VALORES where ID_PARAMETRO = 490 and "
                                            "ID_EMPRESA is null and DATA is null")).toString(),
              QStringLiteral("2"));
    EXPECT_EQ(valorSql(db(), QStringLiteral("select DESCRICAO from FP_PARAMETRO_OPCOES where ID_PARAMETRO = 490 and "
                                            "CODIGO = '2'")).toString(),
              QStringLiteral("TRINTA DIAS (PADRÃO)"));
}

// The law's figures ship as general dated values: the minimum withholding (Lei 9.430/96 art. 67)
// and the simplified monthly discount of each table since May 2023.
TEST_F(ParametersDbTest, TheIncomeTaxFiguresShipAsGeneralDatedValues)
{
    struct Caso {
        qint64 parametro;
        QDate data;
        const char* valor;  // null: none
    };
    const Caso casos[] = {
        {70, QDate(2024, 6, 1), "10,00"},       {75, QDate(2023, 4, 30), nullptr}, {75, QDate(2023, 5, 1), "528,00"},
        {75, QDate(2024, 1, 31), "528,00"},     {75, QDate(2024, 2, 1), "564,80"}, {75, QDate(2025, 4, 30), "564,80"},
        {75, QDate(2025, 5, 1), "607,20"},
    };
    for (const Caso& c : casos) {
        const QVariant v = valorSql(db(), QStringLiteral("select first 1 VALOR from GETPARAMETROS(:P, null) where DATA <= :D"),
                                    {{"P", c.parametro}, {"D", c.data}});
        EXPECT_EQ(v.isNull() ? QString() : v.toString(), c.valor ? QString::fromLatin1(c.valor) : QString())
            << c.parametro << " " << c.data.toString().toStdString();
    }
    EXPECT_EQ(valorSql(db(), QStringLiteral("select count(*) from FP_PARAMETRO_VALORES where ID_PARAMETRO in (70, 75) and "
                                            "ID_EMPRESA is not null")).toInt(),
              0);
}

}  // namespace

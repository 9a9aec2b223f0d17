// The end of an insured person's experience contract and of its extension, as the listing of
// contracts falling due reads them: support/ExperienciaExemplo.h.
#include "support/ExperienciaExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace ex = testsupport::experiencia;

namespace {

class ContratoExperienciaTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereExperienciaExemplo(db());
    }
    // The contract's end, the extension's end ("-" none) and the month, of the person's row.
    QString contrato(qint64 id)
    {
        return linhasSql(db(),
                         "SELECT DATA_CONTRATO_VENCER, DATA_CONTRATO_PRORROGACAO, MES_CONTRATO_VENCER"
                         " FROM GET_CONTRATO_EXPERIENCIA_VENCER(:ID)",
                         {{"ID", id}})
            .join(QStringLiteral(", "));
    }

    ex::Ids ids;
};

TEST_F(ContratoExperienciaTest, theContractEndsItsDaysAfterTheAdmissionAndTheExtensionItsDaysLater)
{
    const qint64 ana = ids.pessoas.at(QStringLiteral("ANA SOUZA"));
    const struct {
        QDate admissao;
        QVariant dias1, dias2;
        const char* esperado;
    } casos[] = {
        {QDate(2006, 8, 1), "45", "45", "2006-09-15|2006-10-30|09/2006"},
        {QDate(2006, 9, 1), "60", "30", "2006-10-31|2006-11-30|10/2006"},
        {QDate(2006, 9, 2), "60", "", "2006-11-01|-|11/2006"},
        {QDate(2006, 12, 10), "30", "0 ", "2007-01-09|-|01/2007"},
        {QDate(2006, 8, 1), " 9", QVariant(), "2006-08-10|-|08/2006"},
        // no contract: no row
        {QDate(2006, 8, 1), "0 ", "45", ""},
        {QDate(2006, 8, 1), "  ", "45", ""},
        {QDate(2006, 8, 1), QVariant(), "45", ""},
        {QDate(2006, 8, 1), "4x", "45", ""},
    };
    for (const auto& c : casos) {
        executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = :A, DIAS_CONTR_EXP1 = :D1, DIAS_CONTR_EXP2 = :D2"
                         " WHERE ID = :ID",
                   {{"A", c.admissao}, {"D1", c.dias1}, {"D2", c.dias2}, {"ID", ana}});
        EXPECT_EQ(contrato(ana), QString::fromLatin1(c.esperado)) << c.dias1.toString().toStdString() << " "
                                                                  << c.dias2.toString().toStdString();
    }
    EXPECT_EQ(contrato(-1), QString());
}

TEST_F(ContratoExperienciaTest, theViewHoldsEveryInsuredPersonOnce)
{
    EXPECT_EQ(contaLinhas(db(), QStringLiteral("FUNCIONARIOS_SADE_VIEW")), contaLinhas(db(), QStringLiteral("FP_FUNCIONARIO_SADE")));
    EXPECT_EQ(linhasSql(db(),
                        "SELECT V.CODIGO, V.DATA_ADMISSAO, P.NOME_RED, C.C_CUSTO, E.CODIGO FROM FUNCIONARIOS_SADE_VIEW V"
                        " JOIN GE_PESSOAS P ON P.ID = V.ID_PESSOAS JOIN GE_EMPRESAS E ON E.ID = V.ID_EMPRESA"
                        " LEFT JOIN FP_CENTRO_CUSTO C ON C.ID = V.ID_CENTRO_CUSTO WHERE V.ID IN (:A, :D)"
                        " ORDER BY V.CODIGO",
                        {{"A", ids.pessoas.at(QStringLiteral("ANA SOUZA"))}, {"D", ids.pessoas.at(QStringLiteral("DANIEL MOURA"))}}),
              (QStringList{QStringLiteral("00001|2006-08-01|ANA SOUZA|0010000001|0001"),
                           QStringLiteral("00004|2006-08-16|DANIEL MOURA|-|0001")}));
}

}  // namespace

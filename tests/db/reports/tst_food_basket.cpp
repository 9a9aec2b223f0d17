// The basic food basket receipt's value: the month's movement lines of the chosen event groups'
// events, on the sample month of support/MovimentoExemplo.h with a basket event added.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::exemplo;

namespace {

class CestaBasicaTest : public DatabaseTest {};

TEST_F(CestaBasicaTest, theValueIsTheSumOfTheMonthsLinesOfTheGroupsEvents)
{
    Ids ids = insereMovimentoExemplo(db());
    // the basket (an event of its own), 85,50 for Ana in March and 40,25 in February; Bruno none
    insereLinhaExemplo(db(), ids, {Pessoa::Ana, Mensal, Centro::Producao, 1200, SemValor, reais(8550), SemValor});
    insereLinhaExemplo(db(), ids, {Pessoa::Ana, Mensal, Centro::Producao, 1200, SemValor, reais(4025), SemValor}, QDate(2010, 2, 1));
    const qint64 cesta = ids.eventos.at(1200);
    executaSql(db(), "INSERT INTO FP_EVENTOS_GRUPOS (ID, CODIGO, DESCRICAO) VALUES (12, '00012', 'CESTA')");
    executaSql(db(), "INSERT INTO FP_EVENTOS_GRUPOS (ID, CODIGO, DESCRICAO) VALUES (15, '00015', 'SALARIO')");
    executaSql(db(), "INSERT INTO FP_EVENTOS_GRUPOS_ITENS (ID, IDEVENTOS) VALUES (12, :E)", {{"E", cesta}});
    executaSql(db(), "INSERT INTO FP_EVENTOS_GRUPOS_ITENS (ID, IDEVENTOS) VALUES (15, :E)", {{"E", ids.eventos.at(50)}});
    const auto valor = [&](Pessoa p, const char* grupos, qint64 empresa = -1) {
        return linhasSql(db(), "SELECT CAST(VALORCESTABASICA AS VARCHAR(20)) FROM RELATORIO_RECIBOCESTABASICA(:E, '2010-03-01', '2010-03-31', :F, :G)",
                         {{"E", empresa < 0 ? ids.empresa : empresa}, {"F", ids.pessoas.at(p)}, {"G", QString::fromLatin1(grupos)}})
            .join(u',');
    };
    EXPECT_EQ(valor(Pessoa::Ana, "12|"), QStringLiteral("85.50"));
    EXPECT_EQ(valor(Pessoa::Bruno, "12|"), QStringLiteral("0.00"));
    // both groups: the basket and the month's salary lines (1.800,00 + 1.200,00)
    EXPECT_EQ(valor(Pessoa::Ana, "12|15|"), QStringLiteral("3085.50"));
    EXPECT_EQ(valor(Pessoa::Ana, ""), QStringLiteral("0.00"));
    // a person of another company: no row
    EXPECT_EQ(valor(Pessoa::Ana, "12|", ids.empresa + 1000), QString());
    // the company's and the person's data
    EXPECT_EQ(linhasSql(db(), "SELECT ID = :E, ID_FUNC_SADE = :F, NOME_EMP_SADE IS NOT NULL, NOME_FUNC_SADE FROM"
                              " RELATORIO_RECIBOCESTABASICA(:E, '2010-03-01', '2010-03-31', :F, '12|')",
                        {{"E", ids.empresa}, {"F", ids.pessoas.at(Pessoa::Ana)}}).size(),
              1);
}

}  // namespace

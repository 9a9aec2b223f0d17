// What the manual and the individual GPS guides read, over the sample month: the company's or its
// insured persons' data, the persons who pay a guide of their own with their payment code, and
// the INSS of a person's movement by kind.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

class GpsIndividualTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereMovimentoExemplo(db());
    }
    QString coluna(const QString& sql, const QVariantMap& params = {}) { return valoresSql(db(), sql, params).join(u' '); }
    QString inss(ex::Pessoa p, const char* tipoFolha, qint64 empresa = -1)
    {
        return coluna(QStringLiteral("SELECT VALOR_INSS || '' FROM SOMA_VALORES_GPSINDIVIDUAL(:ID, :DATA_INI, :DATA_FIM, :TIPO, :EMPRESA)"),
                      {{"ID", ids.pessoas.at(p)},
                       {"DATA_INI", QDate(2010, 3, 1)},
                       {"DATA_FIM", QDate(2010, 3, 31)},
                       {"TIPO", QString::fromLatin1(tipoFolha)},
                       {"EMPRESA", empresa < 0 ? ids.empresa : empresa}});
    }

    ex::Ids ids;
};

TEST_F(GpsIndividualTest, theManualGuideReadsTheCompanyOrEachOfItsInsuredPersons)
{
    executaSql(db(), "UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', DDD = '11', TELEFONE = '12345678' WHERE ID = :E",
               {{"E", ids.empresa}});
    const QString sql = QStringLiteral("SELECT ID || '|' || NOME || '|' || COALESCE(DDD, '') || '|' || COALESCE(TELEFONE, '') || '|'"
                                       " || COALESCE(TIPO_DOC, '') || '|' || COALESCE(DOCUMENTO, '') || '|' || SEQUENCIA"
                                       " FROM DADOSGPSAVULSA(:E, :B)");
    EXPECT_EQ(coluna(sql, {{"E", QString::number(ids.empresa)}, {"B", "S"}}).toStdString(),
              QString::number(ids.empresa).toStdString() + "|EMPRESA EXEMPLO LTDA|11|12345678|3|12345678000195|1");
    // every insured person once, by kind and code
    const QStringList pessoas = valoresSql(db(), QStringLiteral("SELECT ID FROM DADOSGPSAVULSA(:E, 'N')"), {{"E", ids.empresa}});
    QStringList esperadas;
    for (ex::Pessoa p : {ex::Pessoa::Ana, ex::Pessoa::Bruno, ex::Pessoa::Carla, ex::Pessoa::Socio, ex::Pessoa::Autonomo})
        esperadas << QString::number(ids.pessoas.at(p));
    EXPECT_EQ(pessoas, esperadas);
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM DADOSGPSAVULSA(999, 'N')")), QStringLiteral("0"));
}

TEST_F(GpsIndividualTest, theIndividualGuidesAreThePersonsWithAPaymentCodeAndMovement)
{
    const QString sql = QStringLiteral("SELECT DISTINCT COD_FUNC || '|' || TRIM(CODIGO_PAGAMENTO) || '|' || SEQUENCIA"
                                       " FROM DADOS_GUIA_GPSINDIVIDUAL(:I, :F) ORDER BY 1");
    const QVariantMap marco{{"I", QDate(2010, 3, 1)}, {"F", QDate(2010, 3, 31)}};
    // the partner and the self-employed person; the employees pay on the company's guide
    EXPECT_EQ(coluna(sql, marco), QStringLiteral("00004|1007|1 00005|1007|1"));
    // a domestic worker's code is kept beside the others
    executaSql(db(), "UPDATE FP_FUNCIONARIO_SADE SET TIPO_SADE = '3' WHERE ID = :F", {{"F", ids.pessoas.at(ex::Pessoa::Autonomo)}});
    EXPECT_EQ(coluna(sql, marco), QStringLiteral("00004|1007|1 00005|1600|1"));
    EXPECT_EQ(coluna(sql, {{"I", QDate(2010, 4, 1)}, {"F", QDate(2010, 4, 30)}}), QString());
}

TEST_F(GpsIndividualTest, aPersonsInssIsTheSumOfItsInssLinesOfTheChosenKinds)
{
    // a 13th-salary INSS of 50,00 for the partner
    insereLinhaExemplo(db(), ids, {ex::Pessoa::Socio, ex::DecimoTerceiro, ex::Centro::Nenhum, 5700, ex::SemValor, ex::reais(5000), ex::reais(50000)});
    const struct {
        ex::Pessoa pessoa;
        const char *tipo, *valor;
    } casos[] = {
        {ex::Pessoa::Socio, "0", "330.00"},    {ex::Pessoa::Socio, "1", "50.00"},   {ex::Pessoa::Socio, "2", "380.00"},
        {ex::Pessoa::Autonomo, "0", "110.00"}, {ex::Pessoa::Autonomo, "1", "0.00"}, {ex::Pessoa::Ana, "1", "60.00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(inss(c.pessoa, c.tipo), QString::fromLatin1(c.valor)) << int(c.pessoa) << " " << c.tipo;
    // another company's person is none of this company's
    EXPECT_EQ(inss(ex::Pessoa::Socio, "2", 999), QStringLiteral("0.00"));
}

}  // namespace

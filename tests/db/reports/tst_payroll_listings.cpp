// What the union contributions listing and the yearly income statement read: the movement lines of
// the event groups with the person's union, job title and salary, and the year's movement summed
// into the lines of an income-statement layout.
#include "support/Cadastros.h"
#include "support/ListagensExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

class PayrollListingsTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereMovimentoExemplo(db());
        sindicais = insereSindicaisExemplo(db(), ids);
        insereInformeExemplo(db(), ids);
    }

    QStringList linhas(const QString& sql, const QVariantMap& params) { return valoresSql(db(), sql, params); }
    // The income statement's rows, its companies (joined by "|") in the run's list 'EMPRESAS'.
    QStringList informe(const QString& sql, QVariantMap params)
    {
        const QVariant empresas = params.take(QStringLiteral("E"));
        return valoresSqlComListas(db(), sql, params, {{QStringLiteral("EMPRESAS"), empresas}});
    }

    ex::Ids ids;
    ex::IdsSindicais sindicais;
};

TEST_F(PayrollListingsTest, theLinesOfTheEventGroupsWithTheUnionJobTitleAndSalaryOfTheMonth)
{
    // Ana joins the other union in April: March keeps the one in force then
    executaSql(db(), "INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO,"
                     " ID_SINDICATOFUNC) SELECT ID_FUNC_SADE, '2010-04-01', 3300, ID_TIPO_SALARIO, ID_CARGO, :S"
                     " FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :F",
               {{"S", sindicais.sindicatoIndustria}, {"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    const QString sql = QStringLiteral(
        "SELECT COD_EMP || ' ' || GRUPO || ' ' || COD_FUNC || ' ' || COD_SIND || ' ' || COALESCE(C_CUSTO, '-') || ' '"
        " || VALOR || ' ' || SALARIO_BASE || ' ' || CARGO_FUNC FROM PROCURAEVENTOSMOVIMENTO(:I, :F)"
        " ORDER BY GRUPO, COD_FUNC, C_CUSTO");
    const QString g1 = QString::number(sindicais.grupoContribuicao), g2 = QString::number(sindicais.grupoMensalidade);
    EXPECT_EQ(linhas(sql, {{"I", QDate(2010, 3, 1)}, {"F", QDate(2010, 3, 31)}}),
              (QStringList{"0001 " + g1 + " 00001 001 0010000001 18.00 3000.00 ASSISTENTE",
                           "0001 " + g1 + " 00001 001 0020000001 12.00 3000.00 ASSISTENTE",
                           "0001 " + g1 + " 00002 001 0020000001 7.50 1500.00 ASSISTENTE",
                           "0001 " + g1 + " 00003 002 0010000001 9.00 1800.00 ASSISTENTE",
                           "0001 " + g2 + " 00001 001 0010000001 10.00 3000.00 ASSISTENTE"}));
    EXPECT_EQ(valorSql(db(), "SELECT DISTINCT SINDICATO FROM PROCURAEVENTOSMOVIMENTO('2010-03-01', '2010-03-31')"
                             " WHERE ID_SIND = :S",
                       {{"S", sindicais.sindicatoIndustria}})
                  .toString(),
              QStringLiteral("SIND. TRABALHADORES NA INDUSTRIA"));
    // no group line in another month
    EXPECT_EQ(linhas(sql, {{"I", QDate(2010, 4, 1)}, {"F", QDate(2010, 4, 30)}}), QStringList());
}

TEST_F(PayrollListingsTest, eachLineOfTheLayoutIsTheMovementOfItsEventsPaidInTheYear)
{
    const QString sql = QStringLiteral(
        "SELECT COD_GRUPO || '.' || COD_LINHA || ' ' || VALOREVENTO FROM INFORME_RENDIMENTO(:I, :F, 'EMPRESAS', :L)"
        " WHERE ID_FUNC_SADE = :P ORDER BY COD_GRUPO, COD_LINHA");
    const QString empresas = QString::number(ids.empresa) + u'|';
    const QVariantMap ana{{"E", QStringLiteral("999999|") + empresas}, {"L", "01"}, {"P", ids.pessoas.at(ex::Pessoa::Ana)}};
    const struct {
        int ano;
        QStringList esperado;
    } casos[] = {
        // March's salary (1.800 + 1.200) and July's vacation, INSS, income tax, 13th salary; the
        // December paid in January belongs to the next year
        {2010, {"03.01 4000.00", "03.02 330.00", "03.05 119.56", "04.07 0.00", "05.01 750.00", "06.01 0.00"}},
        {2011, {"03.01 3000.00", "03.02 0.00", "03.05 0.00", "04.07 0.00", "05.01 0.00", "06.01 0.00"}},
        {2009, {}},
    };
    for (const auto& c : casos) {
        QVariantMap p = ana;
        p.insert("I", QDate(c.ano, 1, 1));
        p.insert("F", QDate(c.ano, 12, 31));
        EXPECT_EQ(informe(sql, p), c.esperado) << c.ano;
    }

    // the persons paid in the year, each with the company, the responsible person and the documents
    EXPECT_EQ(informe("SELECT DISTINCT ID_FUNC_SADE FROM INFORME_RENDIMENTO('2010-01-01', '2010-12-31', 'EMPRESAS', '01')"
                     " ORDER BY 1",
                     {{"E", empresas}})
                  .size(),
              5);
    EXPECT_EQ(informe("SELECT DISTINCT NOM_EMPRESA || '/' || DOC_EMPRESA || '/' || NOM_FUNCIONARIO || '/' || DOC_FUNCIONARIO"
                     " || '/' || NOMRESPONSAVEL || '/' || DESCLINHA FROM INFORME_RENDIMENTO('2010-01-01', '2010-12-31', 'EMPRESAS', '01')"
                     " WHERE ID_FUNC_SADE = :P AND COD_GRUPO = '05'",
                     {{"E", empresas}, {"P", ids.pessoas.at(ex::Pessoa::Ana)}}),
              QStringList{QStringLiteral("EMPRESA EXEMPLO LTDA/11222333000181/ANA MARIA DA SILVA/12345678909/"
                                         "MARIA RESPONSÁVEL/Décimo terceiro salário")});
    // another company's list, or a layout that does not exist, give nothing
    for (const auto& [e, l] : {std::pair{QStringLiteral("999999|"), QStringLiteral("01")}, {empresas, QStringLiteral("02")}})
        EXPECT_EQ(informe("SELECT ID_FUNC_SADE FROM INFORME_RENDIMENTO('2010-01-01', '2010-12-31', 'EMPRESAS', :L)", {{"E", e}, {"L", l}}),
                  QStringList())
            << e.toStdString() << " " << l.toStdString();

    // ten thousand companies more than exist (far more than 32000 characters joined): the same rows
    QString muitas;
    for (qint64 id = 1000000; id < 1010000; ++id)
        muitas += QString::number(id) + u'|';
    ASSERT_GT(muitas.size(), 32000);
    const QString todas = QStringLiteral("SELECT ID_FUNC_SADE || ' ' || COD_GRUPO || '.' || COD_LINHA || ' ' || VALOREVENTO"
                                         " FROM INFORME_RENDIMENTO('2010-01-01', '2010-12-31', 'EMPRESAS', '01') ORDER BY 1");
    const QStringList poucas = informe(todas, {{"E", empresas}});
    EXPECT_FALSE(poucas.isEmpty());
    EXPECT_EQ(informe(todas, {{"E", muitas + empresas}}), poucas);
}

}  // namespace

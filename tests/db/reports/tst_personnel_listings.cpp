// The medical exams the personnel listings forecast: due a year after the last admission,
// periodic or return exam, with the months of delay at the reference date.
#include "support/PessoalExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace pe = testsupport::pessoal;

namespace {

class PrevisaoExamesTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = inserePessoalExemplo(db());
    }
    QString lista(std::initializer_list<qint64> v) const
    {
        QString l;
        for (qint64 i : v)
            l += QString::number(i) + u'|';
        return l;
    }
    qint64 pessoa(const char* nome) const { return ids.pessoas.at(QString::fromLatin1(nome)); }
    // Code, name, delay, kind and cost centre of each row, in name order.
    QString previsao(const QString& empresas, const QString& funcionarios, QDate data)
    {
        return valoresSqlComListas(db(),
                          "SELECT TRIM(CODIGO_FUNC) || ' ' || NOME_FUNC || ' ' || NUM_MESES_ATRASADOS || ' ' || TIPO_FUNC"
                          " || ' ' || COALESCE(C_CUSTO || ' ' || NOME_CUSTO, '-')"
                          " FROM PREVISAO_EXAMES_MEDICO(:D) ORDER BY NOME_FUNC",
                          {{"D", data}}, {{"EMPRESAS", empresas}, {"FUNCIONARIOS", funcionarios}})
            .join(QStringLiteral(", "));
    }

    pe::Ids ids;
};

TEST_F(PrevisaoExamesTest, anExamFallsDueAYearAfterTheLastAdmissionPeriodicOrReturnExam)
{
    const QString matriz = lista({ids.empresa});
    const struct {
        const char* caso;
        QString empresas;
        QString funcionarios;
        QDate data;
        const char* esperado;
    } casos[] = {
        // Ana's periodic exam of 15/03/2009 falls due in March 2010; Bruno's admission exam in
        // January; Daniel's admission exam in November (his dismissal exam renews nothing); Fabio's
        // return exam in February, his April exam not yet known; Carla's is due in May; Gloria and
        // Eduardo have none
        {"March", matriz, {}, QDate(2010, 3, 1),
         "00001 ANA SOUZA 0 0 0010000001 PRODUCAO, 00002 BRUNO COSTA 2 0 0020000001 ADMINISTRACAO, "
         "00003 DANIEL ESTAGIARIO 4 4 0010000001 PRODUCAO, 00001 FABIO SOCIO 1 1 -"},
        // the last day of February: Ana's is not due yet
        {"February", matriz, {}, QDate(2010, 2, 28),
         "00002 BRUNO COSTA 1 0 0020000001 ADMINISTRACAO, 00003 DANIEL ESTAGIARIO 3 4 0010000001 PRODUCAO, "
         "00001 FABIO SOCIO 0 1 -"},
        // Bruno dismissed on 10/03 and Fabio examined in April drop out; Carla's falls due
        {"May", matriz, {}, QDate(2010, 5, 31),
         "00001 ANA SOUZA 2 0 0010000001 PRODUCAO, 00003 CARLA DIAS 0 0 -, 00003 DANIEL ESTAGIARIO 6 4 0010000001 PRODUCAO"},
        {"the persons chosen", matriz, lista({pessoa("ANA SOUZA"), pessoa("FABIO SOCIO"), pessoa("LUCAS FILIAL")}),
         QDate(2010, 3, 1), "00001 ANA SOUZA 0 0 0010000001 PRODUCAO, 00001 FABIO SOCIO 1 1 -"},
        {"both companies", lista({ids.empresa, ids.filial}), lista({pessoa("ANA SOUZA"), pessoa("LUCAS FILIAL")}),
         QDate(2010, 3, 1), "00001 ANA SOUZA 0 0 0010000001 PRODUCAO, 00001 LUCAS FILIAL 0 0 -"},
        {"no company", {}, {}, QDate(2010, 3, 1), ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(previsao(c.empresas, c.funcionarios, c.data), QString::fromLatin1(c.esperado)) << c.caso;
}

TEST_F(PrevisaoExamesTest, theDocumentIsThePersonsCpf)
{
    EXPECT_EQ(valoresSqlComListas(db(), "SELECT DOCUMENTO_FUNC FROM PREVISAO_EXAMES_MEDICO('2010-03-01')", {},
                                  {{"EMPRESAS", lista({ids.empresa})}, {"FUNCIONARIOS", lista({pessoa("ANA SOUZA")})}})
                  .value(0),
              QStringLiteral("12345678909"));
}

}  // namespace

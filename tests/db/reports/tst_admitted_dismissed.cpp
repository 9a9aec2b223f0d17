// The month's admissions and dismissals and the head counts around them, as both listings read
// them: July 2007 of support/AdmitidosExemplo.h.
#include "support/AdmitidosExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace ad = testsupport::admitidos;

namespace {

const QDate Inicio(2007, 7, 1);
const QDate Fim(2007, 7, 31);

class AdmitidosDemitidosTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereAdmitidosExemplo(db());
    }
    QString centro(ad::Centro c) const { return QString::number(ids.centros.at(c)) + u'|'; }
    // Short name, situation, dismissal day, salary and movement of each row, in the procedure's order.
    QString linhas(const QString& empresas, const QString& centros, QDate ini = Inicio, QDate fim = Fim)
    {
        // the chosen cost centres ("id|"), an empty entry for the listed companies' persons without one
        QString comCentro, semCentro;
        for (const QString& c : centros.split(u'|'))
            if (!c.isEmpty())
                comCentro += c + u'|';
        if (centros.startsWith(u'|') || centros.contains(QStringLiteral("||")))
            semCentro = empresas;
        return valoresSqlComListas(db(),
                                   "SELECT TRIM(NOME_RED) || ' ' || SITUACAO || ' ' || COALESCE(TRIM(DIA_DESLIGAMENTO), '-') || ' '"
                                   " || COALESCE(SALARIO, 0) || ' ' || TRIM(COALESCE(IIF(SITUACAO = '1', COD_MVE, COD_MVS), '-'))"
                                   " || ' ' || COALESCE(COD_CBO, '-')"
                                   " FROM ADMITIDO_DEMITIDO_MES(:S, :I, :F)",
                                   {{"S", centros.isEmpty() ? "N" : "S"}, {"I", ini}, {"F", fim}},
                                   {{"EMPRESAS", empresas}, {"CENTROS", comCentro}, {"SEM_CENTRO", semCentro}})
            .join(QStringLiteral(", "));
    }
    QString totais(const char* separa, qint64 empresa, const QString& centro, QDate ini = Inicio, QDate fim = Fim)
    {
        return valoresSql(db(),
                          "SELECT TPD || ' ' || ADM || ' ' || DMT || ' ' || TUD FROM ADMITIDOS_DEMITIDOS_TOTAL(:S, :E, :C, :I, :F)",
                          {{"S", QString::fromLatin1(separa)}, {"E", QString::number(empresa) + u'|'}, {"C", centro},
                           {"I", ini}, {"F", fim}})
            .join(QStringLiteral(", "));
    }

    ad::Ids ids;
};

TEST_F(AdmitidosDemitidosTest, theMonthListsEachAdmissionAndEachDismissalOfTheEmployeesChosen)
{
    const QString matriz = QString::number(ids.empresa) + u'|';
    const struct {
        const char* caso;
        QString empresas;
        QString centros;
        const char* esperado;
    } casos[] = {
        // Bruno admitted on the first day, Carla dismissed on the last; Daniel twice, with the first
        // salary line on his admission and the job title's table on his dismissal; Fabio is a
        // partner, Eduardo and Gloria fall outside the month
        {"every cost centre", matriz, {},
         "BRUNO COSTA 1 - 1000.00 10 521110, CARLA DIAS 2 00 1000.00 3 521110, DANIEL MOURA 1 25 1000.00 10 521110, "
         "DANIEL MOURA 2 25 950.00 40 141205, HELENA VIEIRA 1 - 1000.00 20 521110"},
        {"one cost centre", matriz, centro(ad::Centro::Producao),
         "BRUNO COSTA 1 - 1000.00 10 521110, HELENA VIEIRA 1 - 1000.00 20 521110"},
        // the empty entry: those without a cost centre
        {"none and administration", matriz, QStringLiteral("|") + centro(ad::Centro::Administracao),
         "CARLA DIAS 2 00 1000.00 3 521110, DANIEL MOURA 1 25 1000.00 10 521110, DANIEL MOURA 2 25 950.00 40 141205"},
        {"the branch", QString::number(ids.filial) + u'|', {}, "LUCAS FILIAL 1 - 1000.00 10 521110"},
        {"no company", {}, {}, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linhas(c.empresas, c.centros).toStdString(), c.esperado) << c.caso;
}

TEST_F(AdmitidosDemitidosTest, theRowCarriesTheCompanyAndThePersonsCodes)
{
    const QStringList v = valoresSqlComListas(
        db(),
        "SELECT COD_EMP || '|' || NOME_EMP || '|' || TIPO_DOC || '|' || NUM_DOC || '|' || COD_CNAE || '|' || CEP || '|' || UF"
        " || '|' || NOME_FUNC || '|' || COD_CC || '|' || NOME_CC || '|' || PIS || '|' || SEXO || '|' || TRIM(COD_DEF) || '-'"
        " || DEFICIENTE_FISICO || '|' || TRIM(COD_CRA) || '-' || COR_RACA || '|' || TRIM(COD_GRI) || '|' || DATA_NASCIMENTO"
        " || '|' || TRIM(APRENDIZ) || '|' || JORNADA_SEMANAL || '|' || TRIM(NUMERO_CARTEIRA) || '/' || SERIE_CARTEIRA || '/'"
        " || UF_CARTEIRA || '|' || DESC_MVE"
        " FROM ADMITIDO_DEMITIDO_MES('N', '2005-01-01', '2005-01-31')",
        {}, {{"EMPRESAS", QString::number(ids.empresa) + u'|'}});
    ASSERT_EQ(v.size(), 1);
    EXPECT_EQ(v[0], QString::fromUtf8("0001|COMERCIAL EXEMPLO LTDA|3|12345678000195|4711302|01310100|SP|ANA MARIA SOUZA|"
                                      "0010000001|PRODUCAO|12345678901|F|0-NENHUMA|2-BRANCA|07|1980-03-20|01|44.00|"
                                      "1234567/00012/SP|REEMPREGO"));
    EXPECT_EQ(valoresSqlComListas(db(), "SELECT TRIM(APRENDIZ) FROM ADMITIDO_DEMITIDO_MES('N', '2007-07-10', '2007-07-10')", {},
                                  {{"EMPRESAS", QString::number(ids.empresa) + u'|'}})
                  .value(0),
              QStringLiteral("07"));
}

TEST_F(AdmitidosDemitidosTest, theHeadCountsBalanceFromTheFirstDayToTheLast)
{
    const QString nenhum = QStringLiteral("|");
    const struct {
        const char* caso;
        const char* separa;
        qint64 empresa;
        QString centro;
        QDate ini, fim;
        const char* esperado;  // TPD ADM DMT TUD
    } casos[] = {
        // admitted on the first day: an admission, not on the first day's count; dismissed on the
        // last: a dismissal, not on the last day's
        {"the company", "N", ids.empresa, {}, Inicio, Fim, "3 3 2 4"},
        {"the cost centre is ignored without separation", "N", ids.empresa, centro(ad::Centro::Administracao), Inicio, Fim,
         "3 3 2 4"},
        {"production", "S", ids.empresa, centro(ad::Centro::Producao), Inicio, Fim, "2 2 0 4"},
        {"administration", "S", ids.empresa, centro(ad::Centro::Administracao), Inicio, Fim, "0 1 1 0"},
        {"without cost centre", "S", ids.empresa, nenhum, Inicio, Fim, "1 0 1 0"},
        // admissions only
        {"the branch", "N", ids.filial, {}, Inicio, Fim, "0 1 0 1"},
        // Eduardo, dismissed on 30/06, counts on June's first day and not on its last
        {"June", "N", ids.empresa, {}, QDate(2007, 6, 1), QDate(2007, 6, 30), "4 0 1 3"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(totais(c.separa, c.empresa, c.centro, c.ini, c.fim).toStdString(), c.esperado) << c.caso;
}

}  // namespace

// Whom the Homolognet selection offers: the insured persons of the chosen companies (and cost
// centres) dismissed within the month, its first and last day included.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class HomolognetDesligadosDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("PRIMEIRA LTDA"));
        outra = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("SEGUNDA LTDA"));
        producao = insereCentroCusto(db(), empresa, QStringLiteral("0010000001"), QStringLiteral("PRODUCAO"));
        // code, dismissal (none: still employed), cost centre
        pessoa(empresa, "00001", QDate(2010, 3, 1), producao);
        pessoa(empresa, "00002", QDate(2010, 3, 31), {});
        pessoa(empresa, "00003", QDate(2010, 2, 28), producao);
        pessoa(empresa, "00004", QDate(2010, 4, 1), producao);
        pessoa(empresa, "00005", QDate(), producao);
        pessoa(outra, "00001", QDate(2010, 3, 15), {});
    }

    void pessoa(qint64 idEmpresa, const char* codigo, QDate desligamento, const QVariant& centro)
    {
        const qint64 id = insereFuncionario(db(), idEmpresa, QString::fromLatin1(codigo), QStringLiteral("PESSOA ") + codigo);
        executaSql(db(), QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = :A, DATA_DESLIGAMENTO = :D,"
                                        " ID_CENTRO_CUSTO = :C WHERE ID = :ID"),
                   {{"A", QDate(2009, 1, 5)},
                    {"D", desligamento.isValid() ? QVariant(desligamento) : QVariant()},
                    {"C", centro},
                    {"ID", id}});
    }

    // "company/person" of each row, as the dialog lists them: the companies, the cost centres and
    // the companies whose persons without one are chosen, as "|" lists.
    QString desligados(const QString& empresas, const QString& centros, const QString& semCentro,
                       QDate ini = QDate(2010, 3, 1), QDate fim = QDate(2010, 3, 31))
    {
        return valoresSqlComListas(db(),
                                   QStringLiteral("SELECT COD_EMPRESA || '/' || COD_FUNCIONARIO FROM GET_FUNC_DO_CADASTRO_DESLIGADO("
                                                  ":I, :F, '', '', 'N', '%', '', '')"),
                                   {{"I", ini}, {"F", fim}},
                                   {{"EMPRESAS", empresas}, {"CENTROS", centros}, {"SEM_CENTRO", semCentro}})
            .join(u' ');
    }

    QString lista(std::initializer_list<qint64> v) const
    {
        QString l;
        for (qint64 i : v)
            l += QString::number(i) + u'|';
        return l;
    }

    qint64 empresa = -1, outra = -1, producao = -1;
};

TEST_F(HomolognetDesligadosDbTest, onlyThoseDismissedWithinTheMonthOfTheChosenCompaniesAndCostCentres)
{
    const QString umaEmpresa = lista({empresa});
    const struct {
        const char* caso;
        QString empresas, centros, semCentro, esperado;
    } casos[] = {
        {"dismissed on the 1st and on the 31st; not on 28 Feb, 1 Apr, nor still employed", umaEmpresa, {}, {},
         "0001/00001 0001/00002"},
        {"a chosen cost centre narrows it", umaEmpresa, lista({producao}), {}, "0001/00001"},
        {"the persons without cost centre, chosen as such", umaEmpresa, {}, lista({empresa}), "0001/00002"},
        {"two listed companies give both companies' persons", lista({empresa, outra}), {}, {},
         "0001/00001 0001/00002 0002/00001"},
        {"no company chosen, nobody", {}, {}, {}, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(desligados(c.empresas, c.centros, c.semCentro).toStdString(), c.esperado.toStdString()) << c.caso;
}

TEST_F(HomolognetDesligadosDbTest, givesTheColumnsOfTheRegistrysSelection)
{
    const QStringList linha = linhasSqlComListas(
        db(), QStringLiteral("SELECT COD_EMPRESA, COD_FUNCIONARIO, NOME_FUNCIONARIO, NOME_EMPRESA, TIPO, CENTROCUSTO,"
                             " DATAADMISSAO, DATADESLIGAMENTO, TIPO_SADE, CCDESC"
                             " FROM GET_FUNC_DO_CADASTRO_DESLIGADO(:I, :F, '', '', 'N', '%', '00001', '')"),
        {{"I", QDate(2010, 3, 1)}, {"F", QDate(2010, 3, 31)}}, {{"EMPRESAS", lista({empresa})}});
    EXPECT_EQ(linha, QStringList{QStringLiteral("0001|00001|PESSOA 00001|PRIMEIRA LTDA|F|0010000001|2009-01-05|2010-03-01|0|PRODUCAO")});
}

}  // namespace

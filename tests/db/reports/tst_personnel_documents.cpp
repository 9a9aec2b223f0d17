// What the per-person documents read: the persons listed under the listed companies, the PIS
// form's company and person data, the image term's cost centres and the waiver's job title.
#include "support/DocumentosExemplo.h"
#include "support/ImprimeQt.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace doc = testsupport::documentos;

namespace {

class DocumentosPessoaisTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereDocumentosExemplo(db());
    }
    qint64 pessoa(const char* nome) const { return ids.pessoas.at(QString::fromLatin1(nome)); }
    QString lista(std::initializer_list<qint64> v) const
    {
        QString l;
        for (qint64 i : v)
            l += QString::number(i) + u'|';
        return l;
    }
    QString todas() const
    {
        QString l;
        for (const auto& [nome, id] : ids.pessoas)
            l += QString::number(id) + u'|';
        return l;
    }

    doc::Ids ids;
};

TEST_F(DocumentosPessoaisTest, thePisFormListsThePersonsActiveInTheMonthUnderTheListedCompanies)
{
    const struct {
        const char* caso;
        QString empresas;
        QDate ini, fim;
        const char* esperado;
    } casos[] = {
        {"February 2010: Carla dismissed on the 15th still counts", lista({ids.empresa}), QDate(2010, 2, 1), QDate(2010, 2, 28),
         "ANA MARIA SOUZA, BEATRIZ SOCIA, BRUNO COSTA, CARLA DIAS, EDUARDO LIMA"},
        {"March 2010", lista({ids.empresa}), QDate(2010, 3, 1), QDate(2010, 3, 31),
         "ANA MARIA SOUZA, BEATRIZ SOCIA, BRUNO COSTA, EDUARDO LIMA"},
        {"June 2006: Bruno and Eduardo not yet admitted", lista({ids.empresa}), QDate(2006, 6, 1), QDate(2006, 6, 30),
         "ANA MARIA SOUZA, BEATRIZ SOCIA, CARLA DIAS"},
        {"both companies", lista({ids.empresa, ids.filial}), QDate(2010, 3, 1), QDate(2010, 3, 31),
         "ANA MARIA SOUZA, BEATRIZ SOCIA, BRUNO COSTA, EDUARDO LIMA, LUCAS FILIAL"},
        {"the branch alone", lista({ids.filial}), QDate(2010, 3, 1), QDate(2010, 3, 31), "LUCAS FILIAL"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(valoresSqlComListas(db(), "SELECT NOME FROM DCT_PIS_RETORNA_FUNCIONARIOS(:I, :M) ORDER BY NOME",
                                      {{"I", c.ini}, {"M", c.fim}}, {{"FUNCIONARIOS", todas()}, {"EMPRESAS", c.empresas}})
                      .join(QStringLiteral(", ")),
                  QString::fromLatin1(c.esperado))
            << c.caso;
    // only the persons listed
    EXPECT_EQ(valoresSqlComListas(db(), "SELECT NOME FROM DCT_PIS_RETORNA_FUNCIONARIOS('2010-03-01', '2010-03-31')", {},
                                  {{"FUNCIONARIOS", lista({pessoa("BRUNO COSTA")})}, {"EMPRESAS", lista({ids.empresa})}}),
              QStringList{QStringLiteral("BRUNO COSTA")});
}

TEST_F(DocumentosPessoaisTest, thePisFormCarriesTheCompanysAndThePersonsData)
{
    EXPECT_EQ(valoresSqlComListas(db(),
                         "SELECT EMP_TIPO || '|' || EMP_CGC || '|' || EMP_NOME || '|' || EMP_CID || '|' || EMP_END || '|' || EMP_NUM"
                         " || '|' || EMP_BAI || '|' || EMP_CEP || '|' || EMP_TEL || '|' || EMP_FAX || '|' || EMP_DDD || '|' || CODIGO"
                         " || '|' || DATA_NASCIMENTO || '|' || SEXO || '|' || NOME_MAE || '|' || CIDADE_NASCIMENTO || '|'"
                         " || UF_NASCIMENTO || '|' || TRIM(COD_NACIONALIDADE) || '|' || TRIM(NUMERO_CARTEIRA) || '|'"
                         " || SERIE_CARTEIRA || '|' || UF_CARTEIRA || '|' || CPF || '|' || RG || '|' || EMISSOR || '|'"
                         " || TITULO_ELEITOR || '|' || ENDERECO || '|' || BAIRRO || '|' || CIDADE || '|' || UF || '|' || CEP"
                         " FROM DCT_PIS_RETORNA_FUNCIONARIOS('2010-03-01', '2010-03-31')",
                         {}, {{"FUNCIONARIOS", lista({pessoa("ANA MARIA SOUZA")})}, {"EMPRESAS", lista({ids.empresa})}})
                  .value(0)
                  .toStdString(),
              std::string(
                  "3|12345678000195|COMERCIAL EXEMPLO LTDA|SÃO PAULO - SP|R DAS FLORES|123|CENTRO|01310100|32145678|32145679|011|"
                  "00001|1980-03-20|F|MARIA APARECIDA SOUZA|CAMPINAS|SP|10|1234567|00012|SP|12345678909|12.345.678-9|SSP/SP|"
                  "12345678.9012|R DAS PALMEIRAS|JARDIM|SÃO PAULO|SP|04567000"));
}

TEST_F(DocumentosPessoaisTest, theImageTermKeepsToTheChosenCostCentresDismissedPersonsIncluded)
{
    const QString e = QString::number(ids.empresa);
    const QString producao = QString::number(ids.centros.at(doc::Centro::Producao)) + u'|';
    // the chosen cost centres and, when semCentro, the company's persons without one
    const struct {
        const char* caso;
        QString centros;
        bool semCentro;
        const char* esperado;
    } casos[] = {
        {"every cost centre", QString(), false, "ANA MARIA SOUZA, BEATRIZ SOCIA, BRUNO COSTA, CARLA DIAS, EDUARDO LIMA"},
        {"production, dismissed Carla too", producao, false, "ANA MARIA SOUZA, CARLA DIAS, EDUARDO LIMA"},
        {"those without cost centre", QString(), true, "BEATRIZ SOCIA"},
        {"both", producao, true, "ANA MARIA SOUZA, BEATRIZ SOCIA, CARLA DIAS, EDUARDO LIMA"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(valoresSqlComListas(db(), "SELECT NOME_FUNCIONARIO FROM TERMO_AUTORIZACAO_IMAGEM(:S) ORDER BY NOME_FUNCIONARIO",
                                      {{"S", c.centros.isEmpty() && !c.semCentro ? "N" : "S"}},
                                      {{"EMPRESAS", lista({ids.empresa})}, {"FUNCIONARIOS", todas()}, {"CENTROS", c.centros},
                                       {"SEM_CENTRO", c.semCentro ? e + u'|' : QString()}})
                      .join(QStringLiteral(", ")),
                  QString::fromLatin1(c.esperado))
            << c.caso;
    EXPECT_EQ(valoresSqlComListas(db(),
                         "SELECT CODIGO_EMPRESA || '|' || COD_FUNC || '|' || CODIGO_CC || '|' || NOME_EMPRESA || '|' || RG || '|'"
                         " || CPF || '|' || DATA_ADMISSAO || '|' || CIDADE FROM TERMO_AUTORIZACAO_IMAGEM('N')",
                         {}, {{"EMPRESAS", lista({ids.empresa})}, {"FUNCIONARIOS", lista({pessoa("ANA MARIA SOUZA")})}}),
              QStringList{QString::fromUtf8("0001|00001|0010000001|COMERCIAL EXEMPLO LTDA|12.345.678-9|12345678909|2005-01-10|SÃO PAULO")});
}

TEST_F(DocumentosPessoaisTest, theWaiverCarriesTheCompanysAddressAndTheJobTitleAtTheDate)
{
    EXPECT_EQ(valoresSqlComListas(db(),
                         "SELECT CODIGO_EMPRESA || '|' || NOME_EMPRESA || '|' || CODIGO_FUNCIONARIO || '|' || NOME_FUNCIONARIO"
                         " || '|' || TIPO_DOC || '|' || NUM_DOC || '|' || ENDERECO || '|' || NUMERO || '|' || COMPLEMENTO || '|'"
                         " || BAIRRO || '|' || CIDADE || '|' || UF || '|' || CEP || '|' || RG || '|' || FUNCAO || '|'"
                         " || TRIM(NUMERO_CARTEIRA) || '|' || CPF FROM DESISTENCIA_VALE_TRANSPORTE('2010-03-01')",
                         {}, {{"EMPRESAS", lista({ids.empresa})}, {"FUNCIONARIOS", lista({pessoa("ANA MARIA SOUZA")})}}),
              QStringList{QString::fromUtf8("0001|COMERCIAL EXEMPLO LTDA|00001|ANA MARIA SOUZA|3|12345678000195|R DAS FLORES|123|"
                                            "SALA 4|CENTRO|SÃO PAULO|SP|01310100|12.345.678-9|VENDEDOR|1234567|12345678909")});
    // before the admission no job title is in force; the branch's persons stay out of the first company
    EXPECT_EQ(valoresSqlComListas(db(),
                         "SELECT NOME_FUNCIONARIO || ':' || COALESCE(FUNCAO, '-') FROM DESISTENCIA_VALE_TRANSPORTE('2006-01-01')"
                         " ORDER BY NOME_FUNCIONARIO",
                         {}, {{"EMPRESAS", lista({ids.empresa})}, {"FUNCIONARIOS", todas()}}),
              (QStringList{"ANA MARIA SOUZA:VENDEDOR", "BEATRIZ SOCIA:VENDEDOR", "BRUNO COSTA:-", "CARLA DIAS:VENDEDOR",
                           "EDUARDO LIMA:-"}));
}

}  // namespace

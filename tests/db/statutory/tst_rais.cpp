// What the yearly RAIS file reads of its establishments: every company of the run in the list's
// order, its codes in the file's coding, the Simples option and food programme of the year, the
// employers' union with the employer's contributions, and the service takers that had employees
// in the year, one per inscription.
#include "support/Cadastros.h"
#include "support/RaisExemplo.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;
using namespace testsupport::exemplo;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class RaisDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = insereRaisExemplo(db());
    }
    QStringList estabelecimentos(const QString& colunas, const QString& empresas, int ano)
    {
        return linhasSql(db(), s("SELECT %1 FROM RAIS_REGISTRO1_EMPRESA_NTOMADOR(:E, :I, :F)").arg(colunas),
                         {{QStringLiteral("E"), empresas}, {QStringLiteral("I"), QDate(ano, 1, 1)},
                          {QStringLiteral("F"), QDate(ano, 12, 31)}});
    }
    QStringList tomadores(const QString& colunas, int ano)
    {
        return linhasSql(db(), s("SELECT %1 FROM RAIS_REGISTRO1_EMPRESA_TOMADOR(:E, :I, :F)").arg(colunas),
                         {{QStringLiteral("E"), ids.movimento.empresa}, {QStringLiteral("I"), QDate(ano, 1, 1)},
                          {QStringLiteral("F"), QDate(ano, 12, 31)}});
    }
    // A cost centre of the company, a service taker when inscricao is given.
    qint64 centro(const char* codigo, const char* inscricao)
    {
        const qint64 c = insereCentroCusto(db(), ids.movimento.empresa, QString::fromLatin1(codigo), QStringLiteral("OBRA"));
        executaSql(db(), s("UPDATE FP_CENTRO_CUSTO SET TOMADOR = :T, TIPO_DOC = '2', NUM_DOC = :D WHERE ID = :C"),
                   {{QStringLiteral("T"), inscricao ? QStringLiteral("S") : QStringLiteral("N")},
                    {QStringLiteral("D"), inscricao ? QVariant(QString::fromLatin1(inscricao)) : QVariant()},
                    {QStringLiteral("C"), c}});
        return c;
    }
    // A person of the company registered in a cost centre.
    void pessoa(const char* codigo, const char* tipoSade, qint64 centro, QDate admissao, QDate desligamento = {})
    {
        NovoFuncionario n;
        n.idEmpresa = ids.movimento.empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.tipoSade = QString::fromLatin1(tipoSade);
        n.admissao = admissao;
        const qint64 f = insereFuncionario(db(), n);
        executaSql(db(), s("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C, DATA_DESLIGAMENTO = :D WHERE ID = :F"),
                   {{QStringLiteral("C"), centro},
                    {QStringLiteral("D"), desligamento.isValid() ? QVariant(desligamento) : QVariant()},
                    {QStringLiteral("F"), f}});
    }

    IdsRais ids;
};

TEST_F(RaisDbTest, everyCompanyOfTheListInItsOrderWithItsCodesInTheFilesCoding)
{
    const QString colunas = s("NOMEMP, TIPODOCEMP, NUMDOCEMP, INSCEMPRESA, ENDERECO, NUMERO, COD_CIDADE, NOM_CIDADE, UF,"
                              " COD_CNAE, COD_NAT_JUR, RAIS_QT_SOCIOS, RAIS_MES_DATABASE, DATA_ENCERRAMENTO,"
                              " EMPRESA_FILIADA_SINDICATO, DATAINI, DATAFIM");
    const QString emp = QString::number(ids.movimento.empresa), seg = QString::number(ids.segundaEmpresa);
    EXPECT_EQ(estabelecimentos(colunas, seg + u'|' + emp + u'|', 2010),
              (QStringList{s("OUTRA EMPRESA S.A.|3|123456789012|123456789012|XV DE NOVEMBRO|-|3304557|RIO DE JANEIRO|RJ|-|-|-|-|"
                             "2010-10-31|N|2010-01-01|2010-12-31"),
                           s("EMPRESA EXEMPLO LTDA|1|12345678000195|12345678000195|RUA DAS  FLORES|1 23|3550308|SÃO PAULO|SP|"
                             "4711302|2062|2|5|-|S|2010-01-01|2010-12-31")}));
    EXPECT_EQ(estabelecimentos(QStringLiteral("NOMEMP"), emp + u'|', 2010), QStringList{s("EMPRESA EXEMPLO LTDA")});
    EXPECT_EQ(estabelecimentos(QStringLiteral("NOMEMP"), QString(), 2010), QStringList{});
    // a company whose id only ends like a listed one is not listed
    EXPECT_EQ(estabelecimentos(QStringLiteral("NOMEMP"), QStringLiteral("9") + emp + u'|', 2010), QStringList{});
}

TEST_F(RaisDbTest, theSimplesOptionTheFoodProgrammeAndTheEmployersUnionOfTheYear)
{
    const QString colunas =
        s("SIMPLES, RAIS_PAT, MENOR5SM, MAIOR5SM, SERVICO_PROPRIO, ADM_COZINHA, REFEICOES_CONVENIO, REFEICOES_TRANSP,"
          " CESTA_ALIMENTOS, ALIM_CONVENIO, NUM_DOC_SIND, CAST(ASSOCIATIVA AS VARCHAR(20)), CAST(VALOR_CONTRIB AS VARCHAR(20)),"
          " CAST(ASSISTENCIAL AS VARCHAR(20)), CAST(CONFEDERATIVA AS VARCHAR(20)), OUT_ESTABELEC, CNPJ_CENTRA");
    // 2010: the option dated July 2010 (not the one of 2011), the programme of 2010
    EXPECT_EQ(estabelecimentos(colunas, ids.empresas, 2010),
              (QStringList{s("1|S|12|3|40|0|30|0|30|0|11222333000181|123.45|250.00|80.10|40.99|0|-"),
                           s("-|-|-|-|-|-|-|-|-|-|-|-|-|-|-|0|-")}));
    // 2009: no dated option yet, so the company's older single one, and the programme of 2009
    EXPECT_EQ(estabelecimentos(colunas, ids.empresas, 2009).first(),
              s("2|N|1|1|1|1|1|1|1|1|11222333000181|123.45|250.00|80.10|40.99|0|-"));
    // a contribution centralised in another establishment of the firm
    executaSql(db(), s("UPDATE FP_EMPRESAS_SINDICATOS SET OUT_ESTABELEC = 'S', CNPJ_CENTRA = '12345678000276'"
                       " WHERE ID_SINDICATOS = :S"),
               {{QStringLiteral("S"), ids.sindicatoPatronal}});
    EXPECT_EQ(estabelecimentos(QStringLiteral("OUT_ESTABELEC, CNPJ_CENTRA"), ids.empresas, 2010).first(),
              s("1|12345678000276"));
}

TEST_F(RaisDbTest, theServiceTakersWithEmployeesInTheYearOnePerInscription)
{
    // by the registry: a person of the year; by the movement: Ana's March lines; one document
    // kept by two cost centres is one taker; a former employee, a partner and a cost centre that
    // is no taker do not make one
    const qint64 sul = centro("0040000001", "600000000001");
    executaSql(db(), s("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (:M, :C, :E, 10)"),
               {{QStringLiteral("M"), ids.movimento.movimentos.at({Pessoa::Ana, Mensal})},
                {QStringLiteral("C"), sul},
                {QStringLiteral("E"), ids.movimento.eventos.at(50)}});
    pessoa("00011", "0", centro("0035000001", "700000000001"), QDate(2010, 11, 3));
    pessoa("00012", "0", centro("0060000001", "700000000001"), QDate(2004, 2, 2));
    pessoa("00013", "0", centro("0070000001", "800000000001"), QDate(2004, 2, 2), QDate(2009, 6, 30));
    pessoa("00014", "1", centro("0080000001", "900000000001"), QDate(2004, 2, 2));
    pessoa("00015", "0", centro("0090000001", nullptr), QDate(2004, 2, 2));

    const QString colunas = s("ID, NOMEMP, TIPODOCEMP, NUMDOCEMP, CC_NUM_DOC, ENDERECO, NUMERO, BAIRRO, CEP, COD_CIDADE, UF,"
                              " COD_CNAE, DATAINI");
    const QString emp = QString::number(ids.movimento.empresa);
    EXPECT_EQ(tomadores(colunas, 2010),
              (QStringList{emp + s("|EMPRESA EXEMPLO LTDA|3|512345678901|512345678901|AVENIDA RIO BRANCO|-|CENTRO|20040002|"
                                   "3304557|RJ|4711302|2010-01-01"),
                           emp + s("|EMPRESA EXEMPLO LTDA|3|700000000001|700000000001|RUA DAS  FLORES|1 23|CENTRO|01310100|"
                                   "3550308|SP|4711302|2010-01-01"),
                           emp + s("|EMPRESA EXEMPLO LTDA|3|600000000001|600000000001|RUA DAS  FLORES|1 23|CENTRO|01310100|"
                                   "3550308|SP|4711302|2010-01-01")}));
    // in 2009 the former employee still counts, the person admitted in November 2010 not yet
    EXPECT_EQ(tomadores(QStringLiteral("CC_NUM_DOC"), 2009),
              (QStringList{CeiObra, QStringLiteral("700000000001"), QStringLiteral("800000000001")}));
}

}  // namespace

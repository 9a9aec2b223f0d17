// The collective salary adjustment in the database: the new salary in fixed point with the three
// roundings, the reasons a person is left out, nothing written by the preview, one salary line
// per adjusted person by the writing run; and the two selections of its form.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"
#include "helpers/UnitListaIds.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

class SalaryAdjustmentTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA UM"));
        exec("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (1, '0001', 'AUXILIAR')");
        exec("INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (7, '01', 'DISSIDIO')");
    }

    void exec(const QString& sql, const QVariantMap& params = {}) { executaSql(db(), sql, params); }

    QVariant value(const QString& sql, const QVariantMap& params = {}) { return valorSql(db(), sql, params); }

    qint64 pessoa(const char* codigo, const char* salario, QDate admissao = QDate(2020, 3, 2))
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.nomeRed = QStringLiteral("PESSOA ") + n.codigo;
        n.admissao = admissao;
        const qint64 id = insereFuncionario(db(), n);
        exec("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
             " VALUES (:F, '2020-03-02', :V, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 5), 1)",
             {{"F", id}, {"V", QString::fromLatin1(salario)}});
        return id;
    }

    static QString dois(const Currency& c) { return c.toString().chopped(2); }

    struct Linha {
        QString codigo, salario, reajuste, porcento, novo, situacao, motivo;
    };

    std::vector<Linha> reajuste(const QList<qint64>& ids, double porcento, int arredondar, const char* processa = "N",
                                QDate dataAdm = QDate(2024, 2, 29), const char* demitidos = "N", int sindicato = 0)
    {
        Transaction tr(db());
        PreencheLista(tr, QStringLiteral("FUNCIONARIOS"), std::vector<qint64>(ids.begin(), ids.end()));
        Query q(tr, "SELECT CODIGO, SALARIO, REAJUSTE, PORCENTO, NOVO_SALARIO, SITUACAO, MOTIVO FROM GET_VALORES_REAJUSTE"
                    "(:DATA, :PORCENTO, :SINDICATO, :EMPRESA, :DATA_ADM, :DEMITIDOS, :PROCESSA, :ARREDONDAR, :MOTIVO)");
        q.setParam("DATA", QDate(2024, 3, 1));
        q.setParam("PORCENTO", porcento);
        q.setParam("SINDICATO", sindicato);
        q.setParam("EMPRESA", empresa);
        q.setParam("DATA_ADM", dataAdm);
        q.setParam("DEMITIDOS", QString::fromLatin1(demitidos));
        q.setParam("PROCESSA", QString::fromLatin1(processa));
        q.setParam("ARREDONDAR", arredondar);
        q.setParam("MOTIVO", 7);
        q.open();
        std::vector<Linha> linhas;
        while (q.next())
            linhas.push_back({q.asString("CODIGO"), dois(q.asCurrency("SALARIO")), dois(q.asCurrency("REAJUSTE")),
                              dois(q.asCurrency("PORCENTO")), dois(q.asCurrency("NOVO_SALARIO")),
                              q.asString("SITUACAO"), q.asString("MOTIVO")});
        tr.commit();
        return linhas;
    }

    qint64 empresa = -1;
};

struct CasoArredondamento {
    const char* nome;
    const char* salario;
    double porcento;
    int arredondar;
    const char* novo;
};

class Arredondamento : public SalaryAdjustmentTest, public ::testing::WithParamInterface<CasoArredondamento> {};

TEST_P(Arredondamento, theNewSalaryIsExactAndRoundedAsAsked)
{
    const CasoArredondamento& c = GetParam();
    const qint64 id = pessoa("00001", c.salario);
    const auto linhas = reajuste({id}, c.porcento, c.arredondar);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].novo, QString::fromLatin1(c.novo));
    EXPECT_EQ(linhas[0].situacao, "");
    EXPECT_EQ(linhas[0].motivo, "DISSIDIO");
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Arredondamento,
    ::testing::Values(CasoArredondamento{"SemArredondamentoCortaAbaixoDoCentavo", "1234.57", 10, 0, "1358.02"},
                      CasoArredondamento{"CentavosArredonda", "1234.57", 10, 1, "1358.03"},
                      CasoArredondamento{"UnidadeArredonda", "1234.57", 10, 2, "1358.00"},
                      CasoArredondamento{"MeioCentavoSobe", "1000.05", 50, 1, "1500.08"},
                      CasoArredondamento{"MeioCentavoSemArredondar", "1000.05", 50, 0, "1500.07"},
                      CasoArredondamento{"MeiaUnidadeSobe", "1001.00", 50, 2, "1502.00"},
                      CasoArredondamento{"PorcentagemQuebrada", "1000.00", 3.33, 1, "1033.30"},
                      CasoArredondamento{"Negativa", "1000.00", -10, 1, "900.00"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(SalaryAdjustmentTest, thePreviewWritesNothingAndTheWritingRunAddsDatedLines)
{
    const qint64 a = pessoa("00001", "1000.00");
    const qint64 b = pessoa("00002", "2000.00");
    auto linhas = reajuste({a, b}, 15, 1);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].novo, "2300.00");
    EXPECT_EQ(linhas[1].reajuste, "300.00");
    EXPECT_EQ(linhas[1].porcento, "15.00");
    EXPECT_EQ(value("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO").toInt(), 2);
    reajuste({a, b}, 15, 1, "S");
    EXPECT_EQ(value("SELECT CAST(VALOR AS VARCHAR(20)) FROM FP_FUNCIONARIO_SADE_SALARIO WHERE ID_FUNC_SADE = :F AND DATA = '2024-03-01'"
                    " AND ID_MOTIVO_REAJUSTE = 7",
                    {{"F", b}})
                  .toString(),
              "2300.00");
    // a second run of the month finds the lines and leaves everyone out
    linhas = reajuste({a, b}, 15, 1, "S");
    EXPECT_EQ(linhas[0].situacao, "R");
    EXPECT_EQ(linhas[1].situacao, "R");
    EXPECT_EQ(value("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_SALARIO").toInt(), 4);
}

// A choice has no limit of size: the two persons among ten thousand ids of seven digits (a joined
// text of them would pass 32,000 characters) are raised as alone.
TEST_F(SalaryAdjustmentTest, aChoiceOfTenThousandPersonsRaisesTheSamePersons)
{
    const qint64 a = pessoa("00001", "1000.00");
    const qint64 b = pessoa("00002", "2000.00");
    QList<qint64> muitos{a, b};
    for (qint64 id = 1000000; id < 1010000; ++id)
        muitos << id;
    const auto linhas = reajuste(muitos, 15, 1);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].novo, "1150.00");
    EXPECT_EQ(linhas[1].novo, "2300.00");
}

TEST_F(SalaryAdjustmentTest, lettersSayWhyAPersonIsLeftOut)
{
    const qint64 novato = pessoa("00001", "1000.00", QDate(2024, 3, 10));
    exec("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2024-03-20' WHERE ID = :F", {{"F", novato}});
    EXPECT_EQ(reajuste({novato}, 10, 1)[0].situacao, "AD");
    EXPECT_EQ(reajuste({novato}, 10, 1, "N", QDate(2024, 3, 31), "S")[0].situacao, "");
    // a union chosen that the person does not belong to
    exec("INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (90, '005', 'SINDICATO', 'F')");
    EXPECT_EQ(reajuste({novato}, 10, 1, "N", QDate(2024, 3, 31), "S", 6)[0].situacao, "S");
    exec("UPDATE FP_FUNCIONARIO_SADE SET ID_SINDICATO = 90 WHERE ID = :F", {{"F", novato}});
    EXPECT_EQ(reajuste({novato}, 10, 1, "N", QDate(2024, 3, 31), "S", 5)[0].situacao, "");
    EXPECT_EQ(reajuste({novato}, 10, 1, "N", QDate(2024, 3, 31), "S", 6)[0].situacao, "S");
    // a job-title salary line takes the table's amount
    const qint64 cargo = pessoa("00002", "0");
    exec("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET ORIGEM_SALARIO = '2', VALOR = NULL WHERE ID_FUNC_SADE = :F", {{"F", cargo}});
    exec("INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR) VALUES (1, '2024-01-01', 1500)");
    EXPECT_EQ(reajuste({cargo}, 10, 1)[0].salario, "1500.00");
}

TEST_F(SalaryAdjustmentTest, theSelectionsListActivePersonsAndTheCompaniesCostCentres)
{
    const qint64 cc = insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("ADMINISTRACAO"));
    insereCentroCusto(db(), empresa, QStringLiteral("0000000002"), QStringLiteral("FABRICA"));
    const qint64 a = pessoa("00001", "1000.00");
    const qint64 b = pessoa("00002", "1000.00");
    const qint64 saiu = pessoa("00003", "1000.00");
    exec("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C WHERE ID = :F", {{"C", cc}, {"F", a}});
    exec("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2024-02-10' WHERE ID = :F", {{"F", saiu}});
    auto funcionarios = [&](const std::vector<qint64>& centros) {
        Transaction tr(db());
        PreencheLista(tr, QStringLiteral("EMPRESAS"), std::vector<qint64>{empresa});
        PreencheLista(tr, QStringLiteral("CENTROS"), centros);
        Query q(tr, "SELECT ID_FUNCIONARIO, CENTROCUSTO, CCDESC FROM GET_FUNC_DO_CADASTRO_ATIVO(:DATA_INI, :DATA_FIM,"
                    " '', '', 'N', '%', '', '')");
        q.setParam("DATA_INI", QDate(2024, 3, 1));
        q.setParam("DATA_FIM", QDate(2024, 3, 31));
        q.open();
        QList<qint64> ids;
        while (q.next())
            ids << q.asInt64("ID_FUNCIONARIO");
        return ids;
    };
    EXPECT_EQ(funcionarios({}), (QList<qint64>{a, b}));
    EXPECT_EQ(funcionarios({cc}), QList<qint64>{a});
    Transaction tr(db());
    PreencheLista(tr, QStringLiteral("EMPRESAS"), std::vector<qint64>{empresa});
    Query q(tr, "SELECT C_CUSTO, COD_EMPRESA FROM GET_CENTROSCUSTO_CADASTRO(NULL, NULL, '', 'N', '%', '', 'fab')");
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString("C_CUSTO"), "0000000002");
    EXPECT_EQ(q.asString("COD_EMPRESA"), "0001");
    EXPECT_FALSE(q.next());
    (void)b;
}

}  // namespace

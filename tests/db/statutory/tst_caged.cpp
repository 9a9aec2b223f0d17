// What the monthly CAGED file reads: the responsible person and the establishment with their
// inscription kinds in the file's coding, the head count on the month's first day, the Simples
// option in force, and one row per admission or dismissal of the month with only its own code.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

class CagedDbTest : public DatabaseTest {
protected:
    QStringList linhas(const QString& sql, const QVariantMap& params) { return linhasSql(db(), sql, params); }
    qint64 funcionario(qint64 empresa, const char* codigo, const char* tipoSade, const char* nome, QDate admissao,
                       QDate desligamento = {})
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.tipoSade = QString::fromLatin1(tipoSade);
        n.nomeRed = QString::fromLatin1(nome);
        n.admissao = admissao;
        const qint64 id = insereFuncionario(db(), n);
        executaSql(db(), QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = :D, CAGED_MOV_ENT = :E,"
                                        " CAGED_MOV_SAI = :S WHERE ID = :F"),
                   {{QStringLiteral("D"), desligamento.isValid() ? QVariant(desligamento) : QVariant()},
                    {QStringLiteral("E"), idHelp(db(), 300, QStringLiteral("20"))},
                    {QStringLiteral("S"), idHelp(db(), 300, QStringLiteral("40"))},
                    {QStringLiteral("F"), id}});
        return id;
    }
};

TEST_F(CagedDbTest, theResponsiblePersonAndTheEstablishmentInTheFilesCoding)
{
    executaSql(db(), QStringLiteral("INSERT INTO GE_RESPONSAVEIS (CODIGO, NOME, TIPO_DOC, NUM_DOC) VALUES ('0001', 'CPF', '1', '1')"));
    executaSql(db(), QStringLiteral("INSERT INTO GE_RESPONSAVEIS (CODIGO, NOME, TIPO_DOC, NUM_DOC) VALUES ('0002', 'CEI', '2', '2')"));
    executaSql(db(), QStringLiteral("INSERT INTO GE_RESPONSAVEIS (CODIGO, NOME, TIPO_DOC, NUM_DOC) VALUES ('0003', 'CNPJ', '3', '3')"));
    const QString a = QStringLiteral("SELECT TIPO_DOC, NUM_DOC FROM CAGED_REGISTRO_A(:C)");
    EXPECT_EQ(linhas(a, {{QStringLiteral("C"), QStringLiteral("0001")}}), QStringList{"3|1"});
    EXPECT_EQ(linhas(a, {{QStringLiteral("C"), QStringLiteral("0002")}}), QStringList{"2|2"});
    EXPECT_EQ(linhas(a, {{QStringLiteral("C"), QStringLiteral("0003")}}), QStringList{"1|3"});
    EXPECT_EQ(linhas(a, {{QStringLiteral("C"), QStringLiteral("0009")}}), QStringList{});

    const qint64 e = insereEmpresa(db(), QStringLiteral("0001"));
    executaSql(db(), QStringLiteral("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', SIMPLES = '4' WHERE ID = :E"), {{QStringLiteral("E"), e}});
    executaSql(db(), QStringLiteral("INSERT INTO GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES) VALUES (:E, '2010-04-01', '1')"),
               {{QStringLiteral("E"), e}});
    // on March 1st: Ana and Bruno (dismissed that day); not Carla (gone before), Dario (admitted
    // that day) nor the partner; on April 1st Ana and Dario
    funcionario(e, "00001", "0", "ANA", QDate(2005, 1, 3));
    funcionario(e, "00002", "0", "BRUNO", QDate(2005, 1, 3), QDate(2010, 3, 1));
    funcionario(e, "00003", "0", "CARLA", QDate(2005, 1, 3), QDate(2010, 2, 28));
    funcionario(e, "00004", "0", "DARIO", QDate(2010, 3, 1));
    funcionario(e, "00005", "1", "SOCIO", QDate(2005, 1, 3));
    const QString b = QStringLiteral("SELECT TIPO_DOC, TOTAL_FUNC, SIMPLESATUAL FROM CAGED_REGISTRO_B(:P, :E)");
    // the dated option from April on; before it the company's older single one
    EXPECT_EQ(linhas(b, {{QStringLiteral("P"), QDate(2010, 3, 15)}, {QStringLiteral("E"), e}}), QStringList{"1|2|4"});
    EXPECT_EQ(linhas(b, {{QStringLiteral("P"), QDate(2010, 4, 30)}, {QStringLiteral("E"), e}}), QStringList{"1|2|1"});
}

TEST_F(CagedDbTest, oneRowPerMovementOfTheMonthWithItsOwnCode)
{
    const qint64 e = insereEmpresa(db(), QStringLiteral("0001"));
    executaSql(db(), QStringLiteral("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (71, '0071', 'AUXILIAR')"));
    const qint64 ana = funcionario(e, "00001", "0", "ANA", QDate(2010, 3, 2), QDate(2010, 3, 25));
    for (const auto& [data, valor] : {std::pair{"2010-03-02", "1000"}, {"2010-03-20", "1200"}})
        executaSql(db(), QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
                                        " VALUES (:F, :D, :V, :T, 71)"),
                   {{QStringLiteral("F"), ana}, {QStringLiteral("D"), QString::fromLatin1(data)},
                    {QStringLiteral("V"), QString::fromLatin1(valor)}, {QStringLiteral("T"), idHelp(db(), 5, QStringLiteral("1"))}});
    funcionario(e, "00002", "0", "BRUNO", QDate(2009, 1, 5), QDate(2010, 4, 1));  // next month
    funcionario(e, "00003", "1", "SOCIO", QDate(2010, 3, 2));                       // no CAGED movement
    const QString c = QStringLiteral("SELECT NOME_RED, TRIM(COD_CAGED_MOV_ENT), TRIM(COD_CAGED_MOV_SAIDA), DATA_DESLIGAMENTO,"
                                     " CAST(SALARIOATUAL AS VARCHAR(20)) FROM CAGED_REGISTRO_C(:P, :E)");
    // admitted and dismissed in the month: both movements, each at its own date's salary
    EXPECT_EQ(linhas(c, {{QStringLiteral("P"), QDate(2010, 3, 31)}, {QStringLiteral("E"), e}}),
              (QStringList{"ANA|20|-|-|1000.00", "ANA|-|40|2010-03-25|1200.00"}));
    EXPECT_EQ(linhas(c, {{QStringLiteral("P"), QDate(2010, 4, 1)}, {QStringLiteral("E"), e}}),
              (QStringList{"BRUNO|-|40|2010-04-01|0.00"}));
}

}  // namespace

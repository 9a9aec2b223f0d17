// What the employee record report reads from the database: the salary situation at a date (the
// line in force, the job title's table for origin '2') and the section views with their texts.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

class EmployeeRecordTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA UM"));
        exec("INSERT INTO FP_CBO (ID, CODIGO, DESCRI_CBO, CHAVE_DESCRICAO) VALUES (-9, '999991', 'AUX', 'AUX')");
        exec("INSERT INTO FP_CARGOS (ID, CODIGO, NOME, CBO) SELECT 1, '0001', 'AUXILIAR', ID FROM FP_CBO WHERE CODIGO = '999991'");
        exec("INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (2, '0002', 'GERENTE')");
        exec("INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR) VALUES (2, '2020-01-01', 3000)");
        exec("INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR) VALUES (2, '2021-01-01', 3300)");
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00001");
        n.nomeRed = QStringLiteral("ANA");
        n.admissao = QDate(2020, 1, 2);
        ana = insereFuncionario(db(), n);
    }

    void exec(const QString& sql, const QVariantMap& params = {}) { executaSql(db(), sql, params); }
    QVariant value(const QString& sql, const QVariantMap& params = {}) { return valorSql(db(), sql, params); }

    void salario(const char* data, const char* origem, const char* valor, int cargo)
    {
        exec("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, ID_TIPO_SALARIO,"
             " ID_CARGO) VALUES (:F, :D, :O, :V, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 5), :C)",
             {{"F", ana}, {"D", QString::fromLatin1(data)}, {"O", QString::fromLatin1(origem)},
              {"V", valor ? QVariant(QString::fromLatin1(valor)) : QVariant()}, {"C", cargo}});
    }

    // SALARIO|NOME_CARGO|COD_CBO of BUSCA_SALARIO, or "" when it returns no row.
    QString busca(const char* data)
    {
        Transaction t(db());
        Query q(t, QStringLiteral("SELECT SALARIO, NOME_CARGO, COD_CBO, TP_SAL FROM BUSCA_SALARIO(:D, :F)"));
        q.setParam(QStringLiteral("D"), QDate::fromString(QString::fromLatin1(data), Qt::ISODate));
        q.setParam(QStringLiteral("F"), ana);
        q.open();
        if (!q.next())
            return QString();
        EXPECT_FALSE(q.asString(QStringLiteral("TP_SAL")).trimmed().isEmpty());
        const QString r = q.asCurrency(QStringLiteral("SALARIO")).toString() + u'|'
                          + q.asString(QStringLiteral("NOME_CARGO")) + u'|' + q.asString(QStringLiteral("COD_CBO"));
        EXPECT_FALSE(q.next()) << "one row at most";
        return r;
    }

    qint64 empresa = -1;
    qint64 ana = -1;
};

TEST_F(EmployeeRecordTest, theSalaryInForceAtADate)
{
    salario("2020-01-02", "1", "1000.00", 1);
    salario("2020-06-01", "1", "1200.50", 1);
    salario("2021-03-01", "2", nullptr, 2);
    struct Caso {
        const char* data;
        const char* esperado;
    };
    for (const Caso& c : {Caso{"2020-01-01", ""}, Caso{"2020-01-02", "1000.0000|AUXILIAR|999991"},
                          Caso{"2020-05-31", "1000.0000|AUXILIAR|999991"}, Caso{"2020-06-01", "1200.5000|AUXILIAR|999991"},
                          Caso{"2021-02-28", "1200.5000|AUXILIAR|999991"},
                          // origin '2': the job title's table in force at the date asked
                          Caso{"2021-03-01", "3300.0000|GERENTE|"}})
        EXPECT_EQ(busca(c.data), QString::fromLatin1(c.esperado)) << c.data;
}

// The reports tell an hourly salary by the salary type's code, and print the job title's code.
TEST_F(EmployeeRecordTest, theSalaryTypeAndJobTitleByTheirCodes)
{
    salario("2020-01-02", "1", "25.50", 1);
    exec("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET ID_TIPO_SALARIO = (SELECT ID FROM GE_HELP WHERE CHAVE = 5 AND CODIGO = '5')"
         " WHERE ID_FUNC_SADE = :F", {{"F", ana}});
    salario("2021-03-01", "2", nullptr, 2);
    const QString sql = QStringLiteral("SELECT SALARIO || '|' || COD_TP_SAL || '|' || COD_CARGO || '|' || TP_SAL"
                                       " FROM BUSCA_SALARIO(:D, :F)");
    EXPECT_EQ(value(sql, {{"D", "2020-02-01"}, {"F", ana}}).toString(), "25.50|5|0001|HORÁRIO");
    EXPECT_EQ(value(sql, {{"D", "2021-03-01"}, {"F", ana}}).toString(), "3300.00|1|0002|MENSAL");
}

TEST_F(EmployeeRecordTest, theSectionViewsSpellTheirCodesOut)
{
    salario("2020-01-02", "2", nullptr, 2);
    exec("INSERT INTO FP_SINDICATOS (ID, CODIGO, NOME, TIPO) VALUES (90, '005', 'SIND', 'F')");
    exec("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET ID_SINDICATOFUNC = 90 WHERE ID_FUNC_SADE = :F", {{"F", ana}});
    EXPECT_EQ(value("SELECT VALOR || '|' || CARGO || '|' || COD_SIND || '|' || NOM_SIND FROM FUNC_SADE_SALARIO_VIEW"
                    " WHERE ID_FUNC_SADE = :F", {{"F", ana}}).toString(),
              "3000.00|0002 - GERENTE|005|SIND");

    exec("INSERT INTO GE_HELP (ID, CHAVE, CODIGO, DESCRICAO) VALUES (-5, 9901, 'P1', 'DOENCA')");
    exec("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID, ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, MESES_MEDIA)"
         " VALUES (1, :F, (SELECT ID FROM GE_HELP WHERE CHAVE = 9901), '2020-05-04', 2)", {{"F", ana}});
    EXPECT_EQ(value("SELECT COUNT(*) FROM FUNC_SADE_AFAST_VIEW WHERE ID_FUNC_SADE = :F AND COD_AFASTAMENTO = 'P1'"
                    " AND DESC_AFASTAMENTO = 'DOENCA' AND COD_RETORNO IS NULL AND MESES_MEDIA = 2", {{"F", ana}}).toInt(),
              1);

    exec("INSERT INTO FP_VT_PERIMETRO (ID, CODIGO, DESCRICAO) VALUES (3, '0003', 'CENTRO')");
    exec("INSERT INTO FP_FUNCIONARIO_CONDUCOES (ID_FUNC_SADE, ID_PERIMETRO, DATA_INICIAL, QUANTIDADE_DIARIA)"
         " VALUES (:F, 3, '2020-02-01', 2)", {{"F", ana}});
    EXPECT_EQ(value("SELECT CODIGO_PERIMETRO || ' ' || DESCRICAO_PERIMETRO || ' ' || QUANTIDADE_DIARIA"
                    " FROM FUNCIONARIOS_CONDUCOES_VIEW WHERE ID_FUNC_SADE = :F", {{"F", ana}}).toString(),
              "0003 CENTRO 2");
}

}  // namespace

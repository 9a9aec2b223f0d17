// The employee registry's tables keep what the forms and the calculation rely on even when a
// statement bypasses the forms: one code per kind and company, the kind and its letter agree,
// rows written without an id get one, lines go with their movement, and the admission-date check
// names the kinds of detail lines that lie before a new admission date.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

class EmployeeSchemaTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
    }

    QVariant value(const QString& sql, const QVariantMap& params = {}) { return valorSql(db(), sql, params); }

    void exec(const QString& sql, const QVariantMap& params = {}) { executaSql(db(), sql, params); }

    qint64 funcionario(const QString& codigo, const QString& tipoSade = QStringLiteral("0"))
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = codigo;
        n.tipoSade = tipoSade;
        return insereFuncionario(db(), n);
    }

    qint64 empresa = -1;
};

TEST_F(EmployeeSchemaTest, anEmployeeAndAPartnerShareACodeButTwoEmployeesCannot)
{
    const qint64 empregado = funcionario(QStringLiteral("00012"));
    const qint64 socio = funcionario(QStringLiteral("00012"), QStringLiteral("1"));
    EXPECT_NE(empregado, socio);
    EXPECT_EQ(value("SELECT TIPO FROM FP_FUNCIONARIO_SADE WHERE ID = :ID", {{"ID", socio}}).toString(), "S");
    EXPECT_THROW(funcionario(QStringLiteral("00012")), UniqueKeyError);
    // the same code in another company is another person
    NovoFuncionario outro;
    outro.idEmpresa = insereEmpresa(db(), QStringLiteral("0002"));
    outro.codigo = QStringLiteral("00012");
    EXPECT_GT(insereFuncionario(db(), outro), 0);
}

TEST_F(EmployeeSchemaTest, theDatabaseRefusesTheZeroCodeAndAKindWithTheWrongLetter)
{
    EXPECT_THROW(funcionario(QStringLiteral("00000")), DatabaseError);
    const qint64 id = funcionario(QStringLiteral("00001"));
    EXPECT_THROW(exec("UPDATE FP_FUNCIONARIO_SADE SET TIPO_SADE = '2' WHERE ID = :ID", {{"ID", id}}), DatabaseError);
    exec("UPDATE FP_FUNCIONARIO_SADE SET TIPO_SADE = '2', TIPO = 'S' WHERE ID = :ID", {{"ID", id}});
    EXPECT_THROW(exec("UPDATE FP_FUNCIONARIO_SADE SET TIPO_SADE = '5' WHERE ID = :ID", {{"ID", id}}), DatabaseError);
}

TEST_F(EmployeeSchemaTest, newRowsTakeTheDefaultsOfTheirKind)
{
    exec("INSERT INTO GE_PESSOAS (ID, NOME_RED) VALUES (-1, 'MARIA SILVA')");
    const qint64 pessoa = value("SELECT MAX(ID) FROM GE_PESSOAS").toLongLong();
    EXPECT_GT(pessoa, 0);
    EXPECT_EQ(value("SELECT SEXO || ALVARA FROM GE_PESSOAS WHERE ID = :ID", {{"ID", pessoa}}).toString(), "MN");
    exec("INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO)"
         " VALUES (-1, :P, :E, '00007', 'F')",
         {{"P", pessoa}, {"E", empresa}});
    Transaction tr(db());
    Query q(tr, "SELECT * FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00007'");
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.asInt64("ID"), 0);
    EXPECT_EQ(q.asString("TIPO_SADE"), "0");
    EXPECT_EQ(q.asString("ABAT_GRCI"), "N");
    EXPECT_EQ(q.asString("TRIM_GRCI"), "N");
    for (const char* zero : {"JORNADA_SEMANAL", "DEPENDENTE_SF", "DEPENDENTE_IR", "PERC_BASE", "PERC_INSS",
                             "ALIQ_REMUN", "AUT_TERC", "P_IRRF_AUTONOMO", "ALIQUOTA", "SAL_BASE"})
        EXPECT_EQ(q.value(zero).toDouble(), 0.0) << zero;
    EXPECT_TRUE(q.isNull("ID_SINDICATO"));
}

// Leaves, enjoyment periods, alimony configurations and movement lines are written without id.
TEST_F(EmployeeSchemaTest, rowsWrittenWithoutIdGetOneFromTheirGenerator)
{
    const qint64 f = funcionario(QStringLiteral("00001"));
    exec("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO)"
         " VALUES (:F, :C, '2024-05-02')",
         {{"F", f}, {"C", idHelp(db(), 204)}});
    exec("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM)"
         " VALUES (-1, :F, '2020-03-02', '2021-03-01')",
         {{"F", f}});
    const qint64 ferias = value("SELECT ID FROM FP_FUNCIONARIO_SADE_FERIAS").toLongLong();
    exec("INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM) VALUES (:P, '2021-04-01', '2021-04-30')",
         {{"P", ferias}});
    exec("INSERT INTO FP_CONFIG_PENSAO (CODIGO, DESCRICAO) VALUES ('001', 'PENSAO')");
    exec("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
         " VALUES (:F, 1090, '1', 'N', '2024-05-01')",
         {{"F", f}});
    const qint64 mov = value("SELECT ID FROM FP_MOVIMENTO").toLongLong();
    exec("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 1500)",
         {{"M", mov}, {"E", insereEvento(db(), "0001", "SALARIO")}});

    for (const char* tabela : {"FP_FUNCIONARIO_SADE_AFAST", "FP_FUNCIONARIO_SADE_FERIAS", "FP_FUNC_SADE_FERIAS_GOZO",
                               "FP_CONFIG_PENSAO", "FP_MOVIMENTO", "FP_MOVIMENTO_EVENTOS"})
        EXPECT_GT(value(QStringLiteral("SELECT MIN(ID) FROM %1").arg(QLatin1String(tabela))).toLongLong(), 0) << tabela;
}

TEST_F(EmployeeSchemaTest, linesGoWithTheirMovementAndBeneficiariesWithTheirAlimony)
{
    const qint64 f = funcionario(QStringLiteral("00001"));
    exec("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
         " VALUES (:F, 1090, '1', 'N', '2024-05-01')",
         {{"F", f}});
    const qint64 mov = value("SELECT ID FROM FP_MOVIMENTO").toLongLong();
    exec("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 1500)",
         {{"M", mov}, {"E", insereEvento(db(), "0001", "SALARIO")}});
    exec("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 120.5)",
         {{"M", mov}, {"E", insereEvento(db(), "0002", "HORAS EXTRAS")}});
    // an event in use by a movement stays
    EXPECT_THROW(exec("DELETE FROM FP_EVENTOS WHERE CODIGO = '0001'"), ForeignKeyError);
    // the movement key is unique
    EXPECT_THROW(exec("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
                      " VALUES (:F, 1090, '1', 'N', '2024-05-01')",
                      {{"F", f}}),
                 UniqueKeyError);
    exec("DELETE FROM FP_MOVIMENTO WHERE ID = :M", {{"M", mov}});
    EXPECT_EQ(value("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS").toInt(), 0);

    const qint64 pessoa = value("SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", f}}).toLongLong();
    exec("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME) VALUES (-1, 'FILHO', 'FILHO')");
    const qint64 filho = value("SELECT MAX(ID) FROM GE_PESSOAS").toLongLong();
    exec("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) VALUES (-1, '001', :R, :D)",
         {{"R", pessoa}, {"D", filho}});
    const qint64 dep = value("SELECT ID FROM FP_DEPENDENTES").toLongLong();
    exec("INSERT INTO FP_CONFIG_PENSAO (CODIGO, DESCRICAO, TIPO) VALUES ('001', 'PENSAO', 'P')");
    exec("INSERT INTO FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL)"
         " VALUES (-1, '001', :F, (SELECT ID FROM FP_CONFIG_PENSAO), 30)",
         {{"F", f}});
    const qint64 pensao = value("SELECT ID FROM FP_PENSAO_FUNCIONARIO").toLongLong();
    EXPECT_THROW(exec("INSERT INTO FP_DEPENDENTES_PENSAO VALUES (:D, :P, 0)", {{"D", dep}, {"P", pensao}}), DatabaseError);
    exec("INSERT INTO FP_DEPENDENTES_PENSAO VALUES (:D, :P, 33.333)", {{"D", dep}, {"P", pensao}});
    EXPECT_EQ(value("SELECT CAST(RATEIO * 1000 AS INTEGER) FROM FP_DEPENDENTES_PENSAO").toInt(), 33333);
    // a dependant that receives alimony cannot vanish under it
    EXPECT_THROW(exec("DELETE FROM FP_DEPENDENTES WHERE ID = :D", {{"D", dep}}), ForeignKeyError);
    exec("DELETE FROM FP_PENSAO_FUNCIONARIO WHERE ID = :P", {{"P", pensao}});
    EXPECT_EQ(value("SELECT COUNT(*) FROM FP_DEPENDENTES_PENSAO").toInt(), 0);
}

TEST_F(EmployeeSchemaTest, aCompanyWithInsuredPersonsCannotBeDeleted)
{
    funcionario(QStringLiteral("00001"));
    try {
        exec("DELETE FROM GE_EMPRESAS WHERE ID = :E", {{"E", empresa}});
        FAIL() << "deleted";
    } catch (const ForeignKeyError& e) {
        EXPECT_EQ(e.referencingTable(), "FP_FUNCIONARIO_SADE");
    }
}

class AdmissionCheckTest : public EmployeeSchemaTest {
protected:
    // One line of every kind dated `data`.
    void linhas(qint64 f, const QDate& data)
    {
        const QVariantMap p{{"F", f}, {"D", data}};
        exec("UPDATE OR INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (1, '0001', 'AUXILIAR') MATCHING (ID)");
        exec("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
             " VALUES (:F, :D, 2000, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 5), 1)",
             p);
        exec("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO)"
             " VALUES (:F, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 204), :D)",
             p);
        exec("INSERT INTO FP_FUNCIONARIO_SADE_EXAMES (ID_FUNC_SADE, DATA_EXAME, TIPO_EXAME) VALUES (:F, :D, 'A')", p);
        exec("UPDATE OR INSERT INTO FP_VT_PERIMETRO (ID, CODIGO) VALUES (1, '0001') MATCHING (ID)");
        exec("INSERT INTO FP_FUNCIONARIO_CONDUCOES (ID_FUNC_SADE, ID_PERIMETRO, DATA_INICIAL, QUANTIDADE_DIARIA)"
             " VALUES (:F, 1, :D, 2)",
             p);
        exec("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI) VALUES (:F, :D)", p);
        exec("INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_FUNC_SADE, ID_HELP, DATA)"
             " VALUES (:F, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 203), :D)",
             p);
    }

    std::pair<QString, QString> verifica(qint64 f, const QDate& admissao)
    {
        Transaction tr(db());
        Query q(tr, "SELECT RESULTADO, CONTROLE FROM VERIFICADATADMISSAO(:ID_FUNC_SADE, :DATA_ADMISSAO)");
        q.setParam("ID_FUNC_SADE", f);
        q.setParam("DATA_ADMISSAO", admissao);
        q.open();
        EXPECT_TRUE(q.next());
        return {q.asString("RESULTADO"), q.asString("CONTROLE")};
    }
};

TEST_F(AdmissionCheckTest, namesEveryKindOfLineBeforeTheAdmissionAndAcceptsTheAdmissionDay)
{
    const qint64 f = funcionario(QStringLiteral("00001"));
    const QDate admissao(2024, 3, 1);
    linhas(f, admissao);
    EXPECT_EQ(verifica(f, admissao), std::make_pair(QString("F"), QString()));
    // moving the admission one day later puts every line before it
    EXPECT_EQ(verifica(f, admissao.addDays(1)), std::make_pair(QString("T"), QString("SAECFO")));
    // a new person (-1) has no stored lines
    EXPECT_EQ(verifica(-1, admissao.addDays(1)), std::make_pair(QString("F"), QString()));
}

TEST_F(AdmissionCheckTest, namesOnlyTheKindsThatLieBefore)
{
    const qint64 f = funcionario(QStringLiteral("00001"));
    exec("INSERT INTO FP_FUNCIONARIO_SADE_EXAMES (ID_FUNC_SADE, DATA_EXAME) VALUES (:F, '2024-01-10')", {{"F", f}});
    exec("INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_FUNC_SADE, ID_HELP, DATA)"
         " VALUES (:F, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 203), '2024-01-10')",
         {{"F", f}});
    exec("INSERT INTO FP_FUNCIONARIO_SADE_EXAMES (ID_FUNC_SADE, DATA_EXAME) VALUES (:F, '2024-06-10')", {{"F", f}});
    EXPECT_EQ(verifica(f, QDate(2024, 2, 1)), std::make_pair(QString("T"), QString("EO")));
}

TEST_F(EmployeeSchemaTest, theListViewShowsKindSituationAndThePersonsNames)
{
    const qint64 socio = funcionario(QStringLiteral("00003"), QStringLiteral("1"));
    const qint64 empregado = funcionario(QStringLiteral("00004"));
    exec("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2024-06-30', ID_CENTRO_CUSTO = :C WHERE ID = :ID",
         {{"ID", empregado}, {"C", insereCentroCusto(db(), empresa, "0010010001", "ADMINISTRACAO")}});
    Transaction tr(db());
    Query q(tr, "SELECT * FROM FUNCIONARIOS_VIEW WHERE ID_EMPRESA = :E ORDER BY CODIGO");
    q.setParam("E", empresa);
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asInt64("ID_FUNC_SADE"), socio);
    EXPECT_EQ(q.asString("TIPO_SADE_DESC").trimmed(), QStringLiteral("Sócio"));
    EXPECT_EQ(q.asString("SITUACAO").trimmed(), "ATIVO");
    EXPECT_EQ(q.asString("NOME_RED"), "FULANO DE TAL");
    EXPECT_EQ(q.asDate("DATA_ENTRADA"), QDate(2020, 3, 2));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString("TIPO_SADE_DESC").trimmed(), QStringLiteral("Funcionário"));
    EXPECT_EQ(q.asString("SITUACAO").trimmed(), "DESLIGADO");
    EXPECT_EQ(q.asDate("DATA_SAIDA"), QDate(2024, 6, 30));
    EXPECT_EQ(q.asString("C_CUSTO"), "0010010001");
    EXPECT_FALSE(q.next());
}

}  // namespace

namespace {

TEST_F(EmployeeSchemaTest, theMovementListCountsTheMovementsOfEachPerson)
{
    const qint64 a = funcionario(QStringLiteral("00001"));
    const qint64 b = funcionario(QStringLiteral("00002"), QStringLiteral("2"));
    funcionario(QStringLiteral("00003"));  // no movement: not listed
    for (const char* mes : {"2024-04-01", "2024-05-01"})
        exec("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
             " VALUES (:F, 1090, '1', 'N', :D)",
             {{"F", a}, {"D", QDate::fromString(QLatin1String(mes), Qt::ISODate)}});
    exec("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
         " VALUES (:F, 1096, '1', 'N', '2024-05-01')",
         {{"F", b}});
    Transaction tr(db());
    Query q(tr, "SELECT * FROM MOVIMENTO_GROUP_BY_NAME_VIEW WHERE ID_EMPRESA = :E ORDER BY TIPO, CODIGO");
    q.setParam("E", empresa);
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asInt64("ID_FUNC_SADE"), a);
    EXPECT_EQ(q.asString("TIPO"), "F");
    EXPECT_EQ(q.asString("NOME"), "FULANO DE TAL");
    EXPECT_EQ(q.value("TOTAL").toInt(), 2);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString("CODIGO"), "00002");
    EXPECT_EQ(q.value("TOTAL").toInt(), 1);
    EXPECT_FALSE(q.next());
}

}  // namespace

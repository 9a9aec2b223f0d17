// What the employee list runs in the database: the check of a transfer into the company, the delete
// of an insured person with all its links (reactivating the record it came from), and the views of
// its extra columns, each with one row per insured person.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

// The fixture holds two companies, one a person leaves and one he enters. Helpers build
// engagements, a transfer between them and a full set of dependent rows; checa and deleta call the
// stored procedures under test, and linhasRestantes measures what a delete left behind.
class EmployeeListDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        origem = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("ORIGEM LTDA"));
        destino = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("DESTINO LTDA"));
    }

    QVariant valor(const QString& sql, const QVariantMap& params = {}) { return valorSql(db(), sql, params); }
    int conta(const QString& sql, const QVariantMap& params = {}) { return valor(sql, params).toInt(); }
    void executa(const QString& sql, const QVariantMap& params = {}) { executaSql(db(), sql, params); }

    // Passing a pessoa adds another engagement of an existing person, as after a transfer. With -1
    // the tests count on the record having a person of its own.
    qint64 funcionario(qint64 empresa, const QString& codigo, qint64 pessoa = -1)
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = codigo;
        n.idPessoa = pessoa;
        return insereFuncionario(db(), n);
    }
    // This looks through the insured person's record, so it must be called before that record is
    // deleted.
    qint64 pessoaDe(qint64 f)
    {
        return valor("SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", f}}).toLongLong();
    }

    // The person was transferred from `de` (dismissed there) to `para`.
    void transferido(qint64 de, qint64 para)
    {
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2024-05-31', FLAG_TRANSFERIDO = 'S',"
             " CAGED_MOV_SAI = (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 300) WHERE ID = :F",
             {{"F", de}});
        executa("INSERT INTO FP_HIST_TRANSFERENCIA (ID_ORIGEM, COD_ORIGEM, ID_EMPRESA_ORIGEM, COD_EMPRESA_ORIGEM,"
             " ID_DESTINO, COD_DESTINO, ID_EMPRESA_DESTINO, COD_EMPRESA_DESTINO)"
             " VALUES (:DE, '00001', :EO, '0001', :PARA, '00007', :ED, '0002')",
             {{"DE", de}, {"PARA", para}, {"EO", origem}, {"ED", destino}});
    }

    // One row in every table below the insured person, a dependant and an alimony for him.
    void umDeCada(qint64 f)
    {
        const QVariantMap p{{"F", f}};
        const QVariantMap pessoa{{"P", pessoaDe(f)}};
        // The job title must exist before the salary line that names it. Matching on ID lets the
        // statement work whether or not row 1 is already there.
        executa("UPDATE OR INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (1, '0001', 'AUXILIAR') MATCHING (ID)");
        executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
             " VALUES (:F, '2024-06-01', 2000, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 5), 1)", p);
        executa("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO)"
             " VALUES (:F, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 204), '2024-07-01')", p);
        executa("INSERT INTO FP_FUNCIONARIO_SADE_EXAMES (ID_FUNC_SADE, DATA_EXAME) VALUES (:F, '2024-06-01')", p);
        executa("UPDATE OR INSERT INTO FP_VT_PERIMETRO (ID, CODIGO) VALUES (1, '0001') MATCHING (ID)");
        executa("INSERT INTO FP_FUNCIONARIO_CONDUCOES (ID_FUNC_SADE, ID_PERIMETRO, DATA_INICIAL) VALUES (:F, 1, '2024-06-01')", p);
        executa("INSERT INTO FP_FUNC_SADE_OCORRENCIA (ID_FUNC_SADE, ID_HELP, DATA)"
             " VALUES (:F, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 203), '2024-06-01')", p);
        // The id is given by hand because the next insert, the vacation taken, points to 7001 and
        // has no column here for the insured person.
        executa("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI) VALUES (7001, :F, '2024-06-01')", p);
        executa("INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI) VALUES (7001, '2025-06-01')");
        // One event is enough for three uses: the fixed entry, the movement's event and the
        // launch's event.
        const qint64 evento = insereEvento(db(), QStringLiteral("0101"), QStringLiteral("GRATIFICACAO"));
        executa("INSERT INTO FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL) VALUES (:F, :E, '2024-06-01')",
             {{"F", f}, {"E", evento}});
        // The dependant is built from the top down: person 8001, then dependant 8101 linking it to
        // the responsible person, then the period that ties the dependant to this record.
        executa("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME) VALUES (8001, 'FILHA', 'FILHA')");
        executa("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) VALUES (8101, '001', :P, 8001)", pessoa);
        executa("INSERT INTO FP_DEPENDENTES_EMPRESA (ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, TIPO)"
             " VALUES (8101, :F, '2024-06-01', 'I')", p);
        executa("INSERT INTO FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO) VALUES (8201, '001', 'PENSAO')");
        executa("INSERT INTO FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO) VALUES (8301, '001', :F, 8201)", p);
        // Joins the two branches, dependant 8101 and alimony 8301, so a delete has to clear this
        // row before or along with either of them.
        executa("INSERT INTO FP_DEPENDENTES_PENSAO (ID_DEPENDENTES, ID_PENSAO_FUNCIONARIO, RATEIO) VALUES (8101, 8301, 100)");
        executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
             " VALUES (8401, :F, 1090, '1', 'N', '2024-06-01')", p);
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (8401, :E, 10)", {{"E", evento}});
        // The termination needs a configuration row first, and the entry that follows also refers
        // to movement 8401, giving that movement a second row that depends on it besides its
        // event.
        executa("INSERT INTO FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED,"
             " FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, DEST_FGTS) VALUES (8601, '001', 'SEM JUSTA CAUSA',"
             " (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 101), (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 202),"
             " (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 300), 'S', 'S', 'N', 'N', '1')");
        executa("INSERT INTO FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATADESLIG, ID_MOVIMENTO)"
             " VALUES (:F, 8601, 'N', '2024-06-30', 8401)", p);
        executa("INSERT INTO FP_LANCAMENTO (ID, ID_FUNC_SADE, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
             " VALUES (8501, :F, 1090, '1', 'N', '2024-06-01')", p);
        executa("INSERT INTO FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) VALUES (8501, NULL, 30)");
        executa("INSERT INTO FP_LANCAMENTO_EVENTOS (ID_LANCAMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (8501, :C, :E, 5)",
             {{"C", insereCentroCusto(db(), destino, "0000000001", "GERAL")}, {"E", evento}});
    }

    // Rows of every table that hang below an insured person, the person, and its dependant.
    int linhasRestantes(qint64 f, qint64 pessoa)
    {
        const QVariantMap p{{"F", f}};
        int n = 0;
        // A table name cannot be a bound parameter, so it is put into the text from this fixed
        // list; the id is still bound.
        for (const char* tabela : {"FP_FUNCIONARIO_SADE_SALARIO", "FP_FUNCIONARIO_SADE_AFAST", "FP_FUNCIONARIO_SADE_EXAMES",
                                   "FP_FUNCIONARIO_CONDUCOES", "FP_FUNC_SADE_OCORRENCIA", "FP_FUNCIONARIO_SADE_FERIAS",
                                   "FP_FUNCIONARIO_SADE_FIXOS", "FP_PENSAO_FUNCIONARIO", "FP_MOVIMENTO", "FP_LANCAMENTO",
                                   "FP_LANCAMENTO_RESCISAO"})
            n += conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_FUNC_SADE = :F").arg(QLatin1String(tabela)), p);
        n += conta("SELECT COUNT(*) FROM FP_DEPENDENTES_EMPRESA WHERE ID_FUNCSADE = :F", p);
        n += conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID = :F", p);
        // From here to FP_DEPENDENTES the tables are counted whole, since a row whose parent has
        // gone could no longer be found through the insured person. This holds only while a test
        // puts no unrelated rows in them.
        n += conta("SELECT COUNT(*) FROM FP_FUNC_SADE_FERIAS_GOZO");
        n += conta("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS");
        n += conta("SELECT COUNT(*) FROM FP_LANCAMENTO_EVENTOS");
        n += conta("SELECT COUNT(*) FROM FP_LANCAMENTO_CENTROSCUSTO");
        n += conta("SELECT COUNT(*) FROM FP_DEPENDENTES_PENSAO");
        n += conta("SELECT COUNT(*) FROM FP_DEPENDENTES");
        // 8001 is the dependant's person from umDeCada, counted together with the insured person's
        // own.
        n += conta("SELECT COUNT(*) FROM GE_PESSOAS WHERE ID IN (:P, 8001)", {{"P", pessoa}});
        return n;
    }

    // Returns the answer and the company text of the transfer check. The procedure must give a row
    // even when there was no transfer, in which case the tests expect "N" and an empty text.
    std::pair<QString, QString> checa(qint64 f)
    {
        Transaction tr(db());
        Query q(tr, "SELECT RESULT, DESTINO FROM CHECK_HIST_TRANSF_FUNC(:ID)");
        q.setParam("ID", f);
        q.open();
        // EXPECT is used because an ASSERT returns without a value and so does not compile in a
        // function that returns one.
        EXPECT_TRUE(q.next());
        return {q.asString("RESULT"), q.asString("DESTINO")};
    }

    // With "S" the procedure also reactivates the record the person was transferred from; the
    // tests pass an empty text to leave that record as it is.
    void deleta(qint64 f, const QString& reativa)
    {
        executa("EXECUTE PROCEDURE TRANSF_DELETA(:ID_FUNCIONARIO, :REATIVA)", {{"ID_FUNCIONARIO", f}, {"REATIVA", reativa}});
    }

    // Set anew for each test, as GoogleTest builds a fresh fixture object for every one.
    qint64 origem = -1, destino = -1;
};

TEST_F(EmployeeListDbTest, theCheckNamesTheCompanyAPersonWasTransferredFrom)
{
    const qint64 antes = funcionario(origem, QStringLiteral("00001"));
    // Both records share one person, as a real transfer leaves them, while `outro` has no history
    // row and serves as the contrast.
    const qint64 depois = funcionario(destino, QStringLiteral("00007"), pessoaDe(antes));
    const qint64 outro = funcionario(destino, QStringLiteral("00008"));
    transferido(antes, depois);
    // The column is called DESTINO, yet the text expected in it is the company of origin, code and
    // name joined by a dash.
    EXPECT_EQ(checa(depois), std::make_pair(QString("S"), QString("0001 - ORIGEM LTDA")));
    EXPECT_EQ(checa(outro), std::make_pair(QString("N"), QString()));
    // the record of origin is what was transferred, not something that came in
    EXPECT_EQ(checa(antes).first, "N");
}

TEST_F(EmployeeListDbTest, deletingATransferredPersonLeavesNoLinkAndReactivatesTheOrigin)
{
    const qint64 antes = funcionario(origem, QStringLiteral("00001"));
    const qint64 pessoa = pessoaDe(antes);
    const qint64 depois = funcionario(destino, QStringLiteral("00007"), pessoa);
    transferido(antes, depois);
    umDeCada(depois);
    // Guards the test against passing on an empty set-up: if the helper stopped filling the
    // tables, the count after the delete would prove nothing. The rows written add up to 21, so 15
    // leaves some slack.
    ASSERT_GT(linhasRestantes(depois, pessoa), 15);

    deleta(depois, "S");

    // the person stays, with its dependant: the origin record still uses it; of the dependant only
    // its periods in the deleted record go
    EXPECT_EQ(linhasRestantes(depois, pessoa), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GE_PESSOAS WHERE ID IN (:P, 8001)", {{"P", pessoa}}), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_DEPENDENTES"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_HIST_TRANSFERENCIA"), 0);
    // All three marks that transferido set must be undone on the same row: the dismissal date, the
    // movement code and the flag.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID = :F AND DATA_DESLIGAMENTO IS NULL"
                    " AND CAGED_MOV_SAI IS NULL AND FLAG_TRANSFERIDO = 'N'",
                    {{"F", antes}}),
              1);
    EXPECT_EQ(checa(antes).first, "N");
}

TEST_F(EmployeeListDbTest, deletingWithoutReactivationLeavesTheOriginDismissed)
{
    const qint64 antes = funcionario(origem, QStringLiteral("00001"));
    const qint64 depois = funcionario(destino, QStringLiteral("00007"), pessoaDe(antes));
    transferido(antes, depois);
    deleta(depois, "");
    // The date and the flag are the ones transferido wrote, so the row matches only if the delete
    // did not touch them.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID = :F"
                    " AND DATA_DESLIGAMENTO = '2024-05-31' AND FLAG_TRANSFERIDO = 'S'",
                    {{"F", antes}}),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", depois}}), 0);
}

TEST_F(EmployeeListDbTest, aPersonWithNoOtherEngagementGoesWithItsDependants)
{
    const qint64 f = funcionario(destino, QStringLiteral("00003"));
    // Read before the delete, because afterwards no record leads to the person any more.
    const qint64 pessoa = pessoaDe(f);
    umDeCada(f);
    deleta(f, "");
    // Zero covers the person, the dependant and the dependant's own person 8001 too. In the
    // transfer test these three rows stayed because another engagement used the person.
    EXPECT_EQ(linhasRestantes(f, pessoa), 0);
}

TEST_F(EmployeeListDbTest, aPersonThatIsSomeonesDependantStays)
{
    const qint64 pai = funcionario(destino, QStringLiteral("00001"));
    const qint64 filho = funcionario(destino, QStringLiteral("00002"));
    // The son has his own engagement and is also the father's dependant. Once the engagement is
    // deleted, this row is the remaining use of his person, and it must be enough to keep it.
    executa("INSERT INTO FP_DEPENDENTES (CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) VALUES ('001', :R, :D)",
         {{"R", pessoaDe(pai)}, {"D", pessoaDe(filho)}});
    const qint64 pessoa = pessoaDe(filho);
    deleta(filho, "");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", filho}}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM GE_PESSOAS WHERE ID = :P", {{"P", pessoa}}), 1);
}

// The first person has two salary lines and the second has none, so the test covers both ways a
// view can go wrong: repeating a person per line, or dropping one without lines.
TEST_F(EmployeeListDbTest, theColumnViewsGiveOneRowPerPersonWithItsCurrentData)
{
    const qint64 f = funcionario(destino, QStringLiteral("00005"));
    funcionario(destino, QStringLiteral("00006"));  // no salary, no cost centre: still one row
    executa("INSERT INTO FP_CBO (ID, CODIGO, DESCRI_CBO, CHAVE_DESCRICAO) VALUES (9001, '999991', 'ASSISTENTE', 'ASSISTENTE')");
    executa("INSERT INTO FP_CARGOS (ID, CODIGO, NOME, CBO) VALUES (2, '0002', 'ASSISTENTE', 9001)");
    // The job title's own table gives 3100 from 2024-01-01, a month before the salary line that
    // relies on it begins.
    executa("INSERT INTO FP_SALARIOS (ID_CARGO, DATA, VALOR) VALUES (2, '2024-01-01', 3100)");
    // An older line with a value of its own. If a view took this one instead of the latest, the
    // salary would come out as 1500.
    executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, VALOR, ID_TIPO_SALARIO, ID_CARGO)"
         " VALUES (:F, '2023-01-01', 1500, (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 5), 2)", {{"F", f}});
    // the line in force takes the job title's table
    executa("INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, ID_TIPO_SALARIO, ID_CARGO)"
         " VALUES (:F, '2024-02-01', '2', (SELECT MIN(ID) FROM GE_HELP WHERE CHAVE = 5), 2)", {{"F", f}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET MATRICULA = 'M1', ID_CENTRO_CUSTO = :C,"
         " CATEGORIA_TRABALHADOR = (SELECT ID FROM GE_HELP WHERE CHAVE = 200 AND CODIGO = '07') WHERE ID = :F",
         {{"F", f}, {"C", insereCentroCusto(db(), destino, "0000000002", "OBRA")}});

    Transaction tr(db());
    // The inner joins are part of the test. A person absent from any one of the four views
    // disappears from the result, and a person repeated in any of them appears more than once.
    Query q(tr, "SELECT c.CODIGO, c.COD_CBO, caged.SALARIOATUAL, caged.COD_APRENDIZ, rais.TIPOSALARIOCONTRATUAL,"
                " sefip.C_CUSTO, sefip.MATRICULA, sefip.COD_CATSEFIP"
                " FROM CAMPOS_CONSULTA_FUNC_VIEW c"
                " JOIN CAMPOS_CAGED_FUNCIONARIOSVIEW caged ON caged.ID_FUNC_SADE = c.ID_FUNC_SADE"
                " JOIN CAMPOS_RAIS_FUNCIONARIOS_VIEW rais ON rais.ID_FUNC_SADE = c.ID_FUNC_SADE"
                " JOIN CAMPOS_SEFIP_FUNCIONARIOS_VIEW sefip ON sefip.ID_FUNC_SADE = c.ID_FUNC_SADE"
                " WHERE c.ID_EMPRESA = :E ORDER BY c.CODIGO");
    q.setParam("E", destino);
    q.open();
    // Sorting by code brings 00005, the person with full data, first.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString("COD_CBO"), "999991");
    EXPECT_EQ(q.asCurrency("SALARIOATUAL"), vcl::Currency::fromInt(3100));
    EXPECT_EQ(q.asString("COD_APRENDIZ"), "S");
    EXPECT_FALSE(q.asString("TIPOSALARIOCONTRATUAL").isEmpty());
    EXPECT_EQ(q.asString("C_CUSTO"), "0000000002");
    EXPECT_EQ(q.asString("MATRICULA"), "M1");
    // Trimmed so that padding of a fixed-width column does not matter; the code is the one picked
    // from GE_HELP in the update.
    EXPECT_EQ(q.asString("COD_CATSEFIP").trimmed(), "07");
    // Reaching 00006 shows that all four views keep a person with neither salary nor cost centre.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString("CODIGO"), "00006");
    // Without a salary line the column must be null, not zero.
    EXPECT_TRUE(q.isNull("SALARIOATUAL"));
    // A third row would mean that some view gave one of the two persons twice.
    EXPECT_FALSE(q.next());
}

}  // namespace

// TRANSFERENCIA moves an insured person to another company: the origin is dismissed with the exit
// date and codes and marked transferred, the destination engagement gets the code and the entry
// codes, only the kinds of records asked for go along, and the history says where the person went.
// CHECK_HIST_TRANSF_DESLIGAMENTO reads that history for the dismissal form.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"
#include "employees/UnitTransferencia.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

class TransferTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        origem = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("ORIGEM LTDA"));
        destino = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("DESTINO LTDA"));
        NovoFuncionario n;
        n.idEmpresa = origem;
        n.codigo = QStringLiteral("00007");
        n.nomeRed = QStringLiteral("MARIA SOUZA");
        maria = insereFuncionario(db(), n);
    }

    QVariant value(const QString& sql, const QVariantMap& params = {}) { return valorSql(db(), sql, params); }

    void exec(const QString& sql, const QVariantMap& params = {}) { executaSql(db(), sql, params); }

    TArgumentosTransferencia argumentos(qint64 funcionario, const QString& codigo)
    {
        TArgumentosTransferencia a;
        a.IdEmpresaSaida = origem;
        a.IdEmpresaEnt = destino;
        a.DataSaida = QDate(2008, 12, 31);
        a.DataAdmRais = QDate(2009, 1, 1);
        a.IdRaisSaida = help(101, "31");
        a.IdFgtsSaida = idHelp(db(), 202);
        a.IdCagedSaida = help(300, "80");
        a.IdCagedEnt = help(300, "70");
        a.IdRaisEnt = help(100, "4");
        a.IdFuncionario = funcionario;
        a.CodigoFuncionario = codigo;
        return a;
    }

    qint64 help(int chave, const char* codigo)
    {
        return value("SELECT ID FROM GE_HELP WHERE CHAVE = :C AND CODIGO = :COD",
                     {{"C", chave}, {"COD", QString::fromLatin1(codigo)}})
            .toLongLong();
    }

    void transfere(const TArgumentosTransferencia& a)
    {
        Transaction tr(db());
        ExecutaTransferencia(tr, a);
        tr.commit();
    }

    qint64 noDestino(const QString& codigo)
    {
        return value("SELECT ID FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E AND CODIGO = :C",
                     {{"E", destino}, {"C", codigo}})
            .toLongLong();
    }

    qint64 origem = -1;
    qint64 destino = -1;
    qint64 maria = -1;
};

TEST_F(TransferTest, movesOnlyTheKindsAskedForAndWritesTheHistory)
{
    exec("INSERT INTO FP_FUNCIONARIO_SADE_EXAMES (ID_FUNC_SADE, DATA_EXAME, TIPO_EXAME) VALUES (:F, '2020-03-02', 'A')",
         {{"F", maria}});
    exec("INSERT INTO FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO)"
         " VALUES (:F, :C, '2021-05-02')",
         {{"F", maria}, {"C", idHelp(db(), 204)}});
    exec("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
         " VALUES (:F, 1090, '1', 'N', '2008-11-01')",
         {{"F", maria}});
    TArgumentosTransferencia a = argumentos(maria, QStringLiteral("00042"));
    a.Mov.Afastamento = false;
    transfere(a);

    const qint64 novo = noDestino(QStringLiteral("00042"));
    ASSERT_GT(novo, 0);
    EXPECT_NE(novo, maria);
    Transaction tr(db());
    Query o(tr, "SELECT * FROM FP_FUNCIONARIO_SADE WHERE ID = :ID");
    o.setParam("ID", maria);
    o.open();
    ASSERT_TRUE(o.next());
    EXPECT_EQ(o.asDate("DATA_DESLIGAMENTO"), QDate(2008, 12, 31));
    EXPECT_EQ(o.asString("FLAG_TRANSFERIDO"), "S");
    EXPECT_EQ(o.asInt64("RAIS_TIPO_DESLIGAMENTO"), a.IdRaisSaida);
    EXPECT_EQ(o.asInt64("SEFIP_TIPO_DESLIGAMENTO"), a.IdFgtsSaida);
    EXPECT_EQ(o.asInt64("CAGED_MOV_SAI"), a.IdCagedSaida);
    Query d(tr, "SELECT * FROM FP_FUNCIONARIO_SADE WHERE ID = :ID");
    d.setParam("ID", novo);
    d.open();
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.asDate("DATA_ADMISSAO"), QDate(2020, 3, 2));
    EXPECT_EQ(d.asDate("RAIS_DATA_ADM"), QDate(2009, 1, 1));
    EXPECT_EQ(d.asInt64("RAIS_TIPO_ADM"), a.IdRaisEnt);
    EXPECT_EQ(d.asInt64("CAGED_MOV_ENT"), a.IdCagedEnt);
    EXPECT_TRUE(d.isNull("DATA_DESLIGAMENTO"));
    EXPECT_EQ(d.asString("FLAG_TRANSFERIDO"), "N");
    EXPECT_EQ(d.value("JORNADA_SEMANAL").toString(), o.value("JORNADA_SEMANAL").toString());
    EXPECT_EQ(d.asInt64("ID_PESSOAS"), o.asInt64("ID_PESSOAS"));

    auto quantos = [&](const char* sql, qint64 f) { return value(QString::fromLatin1(sql), {{"F", f}}).toInt(); };
    EXPECT_EQ(quantos("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_EXAMES WHERE ID_FUNC_SADE = :F", novo), 1);
    // the stored payment stays with the company that paid it, whatever the boxes
    EXPECT_EQ(quantos("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F", maria), 1);
    EXPECT_EQ(quantos("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F", novo), 0);
    // leaves were not ticked: they stay with the origin
    EXPECT_EQ(quantos("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_AFAST WHERE ID_FUNC_SADE = :F", maria), 1);
    EXPECT_EQ(quantos("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_AFAST WHERE ID_FUNC_SADE = :F", novo), 0);

    Query h(tr, "SELECT * FROM FP_HIST_TRANSFERENCIA");
    h.open();
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.asInt64("ID_ORIGEM"), maria);
    EXPECT_EQ(h.asString("COD_ORIGEM"), "00007");
    EXPECT_EQ(h.asInt64("ID_EMPRESA_ORIGEM"), origem);
    EXPECT_EQ(h.asString("COD_EMPRESA_ORIGEM"), "0001");
    EXPECT_EQ(h.asInt64("ID_DESTINO"), novo);
    EXPECT_EQ(h.asString("COD_DESTINO"), "00042");
    EXPECT_EQ(h.asInt64("ID_EMPRESA_DESTINO"), destino);
    EXPECT_EQ(h.asString("COD_EMPRESA_DESTINO"), "0002");
    EXPECT_FALSE(h.next());
}

// What the origin's papers of the months it paid read on its engagement stays there, and the
// destination gets its own copy: the acquisition period with its enjoyment (the vacation notice and
// receipt), the dependant's periods (the register's and payslips' counts), the fixed event, the
// alimony with its beneficiary.
TEST_F(TransferTest, copiesThePeriodsDependantsFixedEventsAndAlimonyLeavingTheOriginItsOwn)
{
    exec("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, FALTA_NO_PERIODO, "
         "DESCONTA_FALTAS) VALUES (:F, '2007-01-01', '2007-12-31', 2, 'S')",
         {{"F", maria}});
    exec("INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, PARCELA_13, SEQUENCIA_GOZO) "
         "SELECT ID, '2008-07-01', '2008-07-30', 30, 'S', 1 FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID_FUNC_SADE = :F",
         {{"F", maria}});
    const qint64 filho = value("SELECT GEN_ID(GEN_GE_PESSOAS_ID, 1) FROM RDB$DATABASE").toLongLong();
    exec("INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME) VALUES (:P, 'PEDRO', 'PEDRO')", {{"P", filho}});
    exec("INSERT INTO FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) VALUES (1, '001', "
         "(SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F), :P)",
         {{"F", maria}, {"P", filho}});
    exec("INSERT INTO FP_DEPENDENTES_EMPRESA (ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, FLAG, TIPO) "
         "VALUES (1, :F, '2005-01-01', 'S', 'S')",
         {{"F", maria}});
    const qint64 evento = insereEvento(db(), QStringLiteral("0777"), QStringLiteral("GRATIFICACAO"));
    exec("INSERT INTO FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, VALOR, CALC_13) "
         "VALUES (:F, :E, '2005-01-01', 150, 'S')",
         {{"F", maria}, {"E", evento}});
    exec("INSERT INTO FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO) VALUES (1, '001', 'SOBRE O SALARIO', 'P')");
    exec("INSERT INTO FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, DATA_INICIAL) "
         "VALUES (1, '001', :F, 1, 20, '2005-01-01')",
         {{"F", maria}});
    exec("INSERT INTO FP_DEPENDENTES_PENSAO (ID_DEPENDENTES, ID_PENSAO_FUNCIONARIO, RATEIO) VALUES (1, 1, 100)");
    transfere(argumentos(maria, QStringLiteral("00042")));
    const qint64 novo = noDestino(QStringLiteral("00042"));
    ASSERT_GT(novo, 0);
    // each engagement's rows, as its papers read them
    const auto registros = [&](qint64 f) {
        return QStringList{
            value("SELECT LIST(P.PERIODO_AQUIS_INI || '|' || P.FALTA_NO_PERIODO || '|' || G.GOZO_INI || '|' || G.DIAS_PAGOS "
                  "|| '|' || G.PARCELA_13) FROM FP_FUNCIONARIO_SADE_FERIAS P JOIN FP_FUNC_SADE_FERIAS_GOZO G ON G.ID_FERIAS "
                  "= P.ID WHERE P.ID_FUNC_SADE = :F",
                  {{"F", f}})
                .toString(),
            value("SELECT LIST(ID_DEPENDENTES || '|' || DATA_INICIAL || '|' || TIPO) FROM FP_DEPENDENTES_EMPRESA "
                  "WHERE ID_FUNCSADE = :F",
                  {{"F", f}})
                .toString(),
            value("SELECT LIST(ID_EVENTO || '|' || VALOR || '|' || CALC_13) FROM FP_FUNCIONARIO_SADE_FIXOS WHERE "
                  "ID_FUNC_SADE = :F",
                  {{"F", f}})
                .toString(),
            value("SELECT LIST(P.CODIGO || '|' || P.PERC_VALOR_TOTAL || '|' || D.ID_DEPENDENTES || '|' || D.RATEIO) FROM "
                  "FP_PENSAO_FUNCIONARIO P JOIN FP_DEPENDENTES_PENSAO D ON D.ID_PENSAO_FUNCIONARIO = P.ID WHERE "
                  "P.ID_FUNC_SADE = :F",
                  {{"F", f}})
                .toString()};
    };
    const QStringList daOrigem = registros(maria);
    EXPECT_EQ(daOrigem, (QStringList{QStringLiteral("2007-01-01|2.00|2008-07-01|30.0|S"), QStringLiteral("1|2005-01-01|S"),
                                     QStringLiteral("%1|150.00|S").arg(evento), QStringLiteral("001|20.00|1|100.000")}));
    EXPECT_EQ(registros(novo), daOrigem);
    // the copies are rows of their own
    EXPECT_EQ(value("SELECT COUNT(*) FROM FP_PENSAO_FUNCIONARIO").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT ID_FERIAS) FROM FP_FUNC_SADE_FERIAS_GOZO").toInt(), 2);
}

TEST_F(TransferTest, refusesWithAClearMessageAndWritesNothing)
{
    NovoFuncionario n;
    n.idEmpresa = destino;
    n.codigo = QStringLiteral("00042");
    insereFuncionario(db(), n);
    struct Caso {
        const char* nome;
        std::function<void(TArgumentosTransferencia&)> muda;
        QString mensagem;
    };
    const std::vector<Caso> casos = {
        {"código existente", [](TArgumentosTransferencia&) {}, QStringLiteral("Código já existente na empresa de destino!")},
        {"mesma empresa", [this](TArgumentosTransferencia& a) { a.IdEmpresaEnt = origem; },
         QStringLiteral("A empresa Destino não pode ser a mesma da Origem!")},
        {"outra empresa", [this](TArgumentosTransferencia& a) { a.IdEmpresaSaida = destino; a.IdEmpresaEnt = origem; },
         QStringLiteral("Funcionário não encontrado na empresa de origem.")},
    };
    for (const Caso& c : casos) {
        TArgumentosTransferencia a = argumentos(maria, QStringLiteral("00042"));
        c.muda(a);
        try {
            transfere(a);
            ADD_FAILURE() << c.nome;
        } catch (const UserExceptionError& e) {
            EXPECT_EQ(e.message(), c.mensagem) << c.nome;
        }
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM FP_HIST_TRANSFERENCIA").toInt(), 0);
    EXPECT_TRUE(value("SELECT DATA_DESLIGAMENTO FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", maria}}).isNull());
}

TEST_F(TransferTest, overwritingTakesOverTheEngagementThatHoldsTheCode)
{
    NovoFuncionario n;
    n.idEmpresa = destino;
    n.codigo = QStringLiteral("00042");
    n.nomeRed = QStringLiteral("JOSE");
    const qint64 jose = insereFuncionario(db(), n);
    exec("INSERT INTO FP_FUNCIONARIO_SADE_EXAMES (ID_FUNC_SADE, DATA_EXAME, TIPO_EXAME) VALUES (:F, '2019-01-02', 'A')",
         {{"F", jose}});
    TArgumentosTransferencia a = argumentos(maria, QStringLiteral("00042"));
    a.Sobreescreve = true;
    transfere(a);
    EXPECT_EQ(noDestino(QStringLiteral("00042")), jose);
    EXPECT_EQ(value("SELECT P.NOME_RED FROM FP_FUNCIONARIO_SADE F JOIN GE_PESSOAS P ON P.ID = F.ID_PESSOAS"
                    " WHERE F.ID = :F",
                    {{"F", jose}})
                  .toString(),
              "MARIA SOUZA");
    // the exams of the kind moved are Maria's alone
    EXPECT_EQ(value("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_EXAMES WHERE ID_FUNC_SADE = :F", {{"F", jose}}).toInt(), 0);
}

// Taking over an engagement never takes its stored payments: JOSE's paid month under the code
// refuses the overwrite in words; MARIA transferred back to her own first engagement finds her
// months there as they were paid.
TEST_F(TransferTest, overwritingNeverTakesTheEngagementsPayments)
{
    NovoFuncionario n;
    n.idEmpresa = destino;
    n.codigo = QStringLiteral("00042");
    n.nomeRed = QStringLiteral("JOSE");
    const qint64 jose = insereFuncionario(db(), n);
    const auto pago = [&](qint64 f, const char* mes) {
        exec("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
             " VALUES (:F, 1090, '1', 'N', :R)",
             {{"F", f}, {"R", QString::fromLatin1(mes)}});
    };
    pago(jose, "2008-10-01");
    pago(maria, "2008-12-01");
    TArgumentosTransferencia a = argumentos(maria, QStringLiteral("00042"));
    a.Sobreescreve = true;
    try {
        transfere(a);
        ADD_FAILURE() << "JOSE's engagement taken over";
    } catch (const UserExceptionError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O código 00042 da empresa de destino tem pagamentos gravados de outra "
                                              "pessoa: escolha outro código."));
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F", {{"F", jose}}).toInt(), 1);

    transfere(argumentos(maria, QStringLiteral("00050")));
    const qint64 novo = noDestino(QStringLiteral("00050"));
    TArgumentosTransferencia volta = argumentos(novo, QStringLiteral("00007"));
    volta.IdEmpresaSaida = destino;
    volta.IdEmpresaEnt = origem;
    volta.DataSaida = QDate(2009, 3, 31);
    volta.DataAdmRais = QDate(2009, 4, 1);
    volta.Sobreescreve = true;
    transfere(volta);
    EXPECT_EQ(value("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND DATA_REF = '2008-12-01'", {{"F", maria}})
                  .toInt(),
              1);
}

TEST_F(TransferTest, theDismissalCheckFindsWhereThePersonWent)
{
    Transaction tr(db());
    EXPECT_FALSE(ChecaHistoricoTransferencia(tr, maria).Existe);
    tr.commit();
    transfere(argumentos(maria, QStringLiteral("00042")));
    Transaction tr2(db());
    const THistoricoTransferencia h = ChecaHistoricoTransferencia(tr2, maria);
    EXPECT_TRUE(h.Existe);
    EXPECT_EQ(h.Empresa, "DESTINO LTDA");
    EXPECT_EQ(h.Codigo, "00042");
    EXPECT_EQ(h.Nome, "MARIA SOUZA");
    EXPECT_EQ(ProximoCodigoFuncionario(tr2, destino), "00043");
    EXPECT_EQ(ProximoCodigoFuncionario(tr2, insereEmpresa(db(), QStringLiteral("0003"))), "00001");
}

}  // namespace

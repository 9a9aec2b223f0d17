// The batch calculation's loop over a real database: each employee of the list calculated and
// stored on an attachment of the run's own; one employee's failure logged under it while the
// run goes on; the stored ones skipped unless reprocessed; a stop ends the run after the employee
// at hand; the counters count employees.
#include <gtest/gtest.h>

#include "FolhaDeTeste.h"
#include "calculo/UnitHoje.h"
#include "engine/UnitProcessoCalculo.h"

#include <QFile>

#include <functional>
#include <optional>

namespace {

using testsupport::executaSql;
using testsupport::valorSql;
using testsupport::valoresSql;

class ProcessoCalculo : public testefolha::FolhaDeTeste {
protected:
    void SetUp() override
    {
        FolhaDeTeste::SetUp();
        eventosDoMensal();
    }

    // Employees "00001"... admitted in 2001, each paid 1000.00 times its number a month.
    void contrata(int n)
    {
        for (int i = int(ids.size()) + 1; i <= n; ++i) {
            const QString cod = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            const qint64 id = funcionario(cod, QStringLiteral("PESSOA %1").arg(i));
            altera(id, QStringLiteral("DATA_ADMISSAO = '2001-02-01'"));
            salario(id, "2001-02-01", QByteArray::number(1000 * i).append(".00").constData(), "1");
            ids.push_back(id);
        }
    }
    QVariantMap linha(qint64 id, const QString& cod = QString())
    {
        return {{"ID_FUNCIONARIO", id}, {"ID_EMPRESA", empresa}, {"COD_EMPRESA", QStringLiteral("0001")},
                {"NOME_EMPRESA", QStringLiteral("EMPRESA 0001")}, {"COD_FUNCIONARIO", cod},
                {"NOME_FUNCIONARIO", QStringLiteral("QUEM")}};
    }
    // The monthly run of June 2024 over the employees hired.
    TOpcoesProcessoCalculo opcoes(TTipoPagamento tipo = tpMensal)
    {
        TOpcoesProcessoCalculo o;
        o.Conexao = db().params();
        // the refused commit and the refused reconnection come from the database's own triggers
        o.Conexao.databaseTriggers = true;
        o.TipoPagamento = tipo;
        o.DataReferencia = QDate(2024, 6, 1);
        o.DataPagamento = QDate(2024, 6, 28);  // the company pays by cash regime
        for (qint64 id : ids)
            o.Funcionarios.push_back(linha(id));
        return o;
    }
    // The stored net pay of each employee hired ("-" when nothing is stored), in order.
    std::string liquidos()
    {
        QStringList l;
        for (qint64 id : ids)
            l << valorSql(db(), QStringLiteral("select coalesce(sum(e.VALOR), '-') from FP_MOVIMENTO m join "
                                               "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join "
                                               "FP_EVENTOS_SISTEMA_CONFIG s on s.IDEVENTO = e.ID_EVENTO and "
                                               "s.IDEVENTOSISTEMA = 4750 where m.ID_FUNC_SADE = :F and m.DATA_REF = "
                                               "'2024-06-01'"),
                          {{"F", id}})
                     .toString();
        return l.join(QLatin1Char(' ')).toStdString();
    }
    static std::vector<std::string> textos(vcl::RecordSet& r)
    {
        std::vector<std::string> t;
        for (int i = 0; i < r.recordCount(); ++i) {
            r.moveTo(i);
            t.push_back(r.fieldByName(QStringLiteral("OCORRENCIA")).asString().toStdString());
        }
        return t;
    }
    static std::string situacao(const TSituacaoProcessoCalculo& s)
    {
        return QStringLiteral("total %1 processados %2 calculados %3 erros %4 ignorados %5 alertas %6")
            .arg(s.Total).arg(s.Processados).arg(s.Calculados).arg(s.ComErros).arg(s.Ignorados).arg(s.ComAlertas).toStdString();
    }

    std::vector<qint64> ids;
};

TEST_F(ProcessoCalculo, aMonthlyRunStoresEveryEmployeesMovement)
{
    contrata(3);
    TProcessoCalculo run(opcoes());
    std::vector<int> vistos;
    run.Executa([&](const TSituacaoProcessoCalculo& s) { vistos.push_back(s.Processados); });

    EXPECT_EQ(liquidos(), "1000.00 2000.00 3000.00");
    EXPECT_EQ(vistos, std::vector<int>({1, 2, 3}));
    EXPECT_EQ(situacao(run.Situacao()), "total 3 processados 3 calculados 3 erros 0 ignorados 0 alertas 0");
    EXPECT_EQ(run.Critica().QuantidadeErros() + run.Critica().QuantidadeAlertas(), 0);
}

// Without reprocessing, an employee already calculated keeps its movement, says so and counts as
// skipped, not as calculated; with it, the movement is calculated again.
TEST_F(ProcessoCalculo, theStoredAreSkippedUnlessReprocessed)
{
    // the runs before the payment date: the movement is not yet paid
    FixaHoje(opcoes().DataPagamento.addDays(-1));
    struct TDevolveHoje {
        ~TDevolveHoje() { FixaHoje(QDate()); }
    } devolve;
    contrata(2);
    TProcessoCalculo(opcoes()).Executa();
    executaSql(db(), QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set VALOR = VALOR + 500"));

    TOpcoesProcessoCalculo sem = opcoes();
    sem.Recalcular = false;
    TProcessoCalculo pulado(sem);
    pulado.Executa();
    EXPECT_EQ(liquidos(), "1000.00 2000.00");
    EXPECT_EQ(textos(pulado.Critica().Alertas()),
              std::vector<std::string>(2, "Já existe calculo do funcionário e não foi substituido!"));
    EXPECT_EQ(situacao(pulado.Situacao()), "total 2 processados 2 calculados 0 erros 0 ignorados 2 alertas 2");

    TProcessoCalculo(opcoes()).Executa();
    EXPECT_EQ(liquidos(), "1500.00 2500.00");
}

// What goes wrong with one employee is an error under that employee, "Calculo: " and the reason,
// and the others are calculated and stored.
TEST_F(ProcessoCalculo, oneEmployeesFailureIsLoggedAndTheRunGoesOn)
{
    contrata(3);
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::function<void(TOpcoesProcessoCalculo&)> ajusta;
        const char* erro;  // what the entry holds after "Calculo: "
        const char* liquidos;
        int calculados;
    };
    const Caso casos[] = {
        {"an employee missing from the registry", [] {},
         [this](TOpcoesProcessoCalculo& o) { o.Funcionarios.insert(o.Funcionarios.begin() + 1, linha(999999, "99999")); },
         "", "1000.00 2000.00 3000.00", 3},
        {"the store of the second refused by the database",
         [this] {
             executaSql(db(), QStringLiteral("create exception E_FALHA_TESTE 'gravacao recusada no teste'"));
             executaSql(db(), QStringLiteral("create table FALHA_TESTE (ID_FUNC BIGINT)"));
             executaSql(db(), QStringLiteral("create trigger FALHA_TESTE_BI for FP_MOVIMENTO_EVENTOS before insert as "
                                             "begin if (exists(select 1 from FP_MOVIMENTO m join FALHA_TESTE f on "
                                             "f.ID_FUNC = m.ID_FUNC_SADE where m.ID = new.ID_MOVIMENTO)) then "
                                             "exception E_FALHA_TESTE; end"));
             executaSql(db(), QStringLiteral("insert into FALHA_TESTE values (:F)"), {{"F", ids[1]}});
         },
         [](TOpcoesProcessoCalculo&) {}, "gravacao recusada no teste", "1000.00 - 3000.00", 2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        executaSql(db(), QStringLiteral("delete from FP_MOVIMENTO"));
        k.prepara();
        TOpcoesProcessoCalculo o = opcoes();
        k.ajusta(o);
        TProcessoCalculo run(o);
        run.Executa();
        EXPECT_EQ(liquidos(), k.liquidos);
        const std::vector<std::string> erros = textos(run.Critica().Erros());
        ASSERT_EQ(erros.size(), 1u);
        EXPECT_EQ(erros[0].rfind("Calculo: ", 0), 0u) << erros[0];
        EXPECT_NE(erros[0].find(k.erro), std::string::npos) << erros[0];
        EXPECT_EQ(run.Situacao().Calculados, k.calculados);
        EXPECT_EQ(run.Situacao().ComErros, 1);
    }
}

// The stores are committed a group of employees at a time: a commit the database refuses leaves
// none of the group stored, and each of its employees is an error, not a calculated one.
TEST_F(ProcessoCalculo, aRefusedCommitCountsEveryEmployeeOfItsGroupAsNotStored)
{
    contrata(3);
    executaSql(db(), QStringLiteral("create exception E_FALHA_TESTE 'confirmacao recusada no teste'"));
    executaSql(db(), QStringLiteral("create trigger FALHA_TESTE_COMMIT on transaction commit as begin "
                                    "if (exists(select 1 from FP_MOVIMENTO where ID_FUNC_SADE = %1)) then "
                                    "exception E_FALHA_TESTE; end")
                         .arg(ids[1]));
    TProcessoCalculo run(opcoes());
    TSituacaoProcessoCalculo ultima;
    run.Executa([&](const TSituacaoProcessoCalculo& s) { ultima = s; });

    EXPECT_EQ(liquidos(), "- - -");
    const std::vector<std::string> erros = textos(run.Critica().Erros());
    ASSERT_EQ(erros.size(), 3u);
    for (const std::string& e : erros) {
        EXPECT_EQ(e.rfind("Calculo: ", 0), 0u) << e;
        EXPECT_NE(e.find("confirmacao recusada no teste"), std::string::npos) << e;
    }
    EXPECT_EQ(situacao(run.Situacao()), "total 3 processados 3 calculados 0 erros 3 ignorados 0 alertas 0");
    EXPECT_EQ(situacao(ultima), situacao(run.Situacao()));
}

// A kind whose calculation is not built yet fails each employee once, and stores nothing.
TEST_F(ProcessoCalculo, aKindNotBuiltFailsEachEmployeeOnce)
{
    contrata(3);
    TOpcoesProcessoCalculo o = opcoes(tpRescisao);
    TProcessoCalculo run(o);
    run.Executa();
    EXPECT_EQ(run.Critica().QuantidadeErros(), 3);
    EXPECT_EQ(run.Critica().Funcionarios().recordCount(), 3);
    EXPECT_EQ(valorSql(db(), QStringLiteral("select count(*) from FP_MOVIMENTO")).toInt(), 0);
    EXPECT_EQ(situacao(run.Situacao()), "total 3 processados 3 calculados 0 erros 3 ignorados 0 alertas 0");
}

// A run whose stop is asked while the fourth of ten employees is calculated.
struct ParadoNoQuarto : TProcessoCalculo {
    using TProcessoCalculo::TProcessoCalculo;
    TResultado ProcessaFuncionario(const QVariantMap& Linha) override
    {
        if (++vez == 4)
            Parar();
        return TProcessoCalculo::ProcessaFuncionario(Linha);
    }
    int vez = 0;
};

TEST_F(ProcessoCalculo, aStopEndsTheRunAfterTheEmployeeAtHand)
{
    contrata(10);
    ParadoNoQuarto run(opcoes());
    run.Executa();
    EXPECT_EQ(liquidos(), "1000.00 2000.00 3000.00 4000.00 - - - - - -");
    EXPECT_EQ(situacao(run.Situacao()), "total 10 processados 4 calculados 4 erros 0 ignorados 0 alertas 0");
}

// A run whose attachment the server drops (as a server stopped or a network gone would) when it
// reaches the third employee.
struct PerdeAConexaoNoTerceiro : TProcessoCalculo {
    PerdeAConexaoNoTerceiro(TOpcoesProcessoCalculo o, vcl::Database& Administrador)
        : TProcessoCalculo(std::move(o)), administrador(Administrador) {}
    TResultado ProcessaFuncionario(const QVariantMap& Linha) override
    {
        if (++vez == 3) {
            vcl::Transaction t(Database());
            const QVariant propria = vcl::selectValue(t, QStringLiteral("select CURRENT_CONNECTION from RDB$DATABASE"));
            t.commit();
            executaSql(administrador, QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :A"), {{"A", propria}});
        }
        return TProcessoCalculo::ProcessaFuncionario(Linha);
    }
    vcl::Database& administrador;
    int vez = 0;
};

// The first lost connection stops the run with the forms' question, asked once: Yes attaches again
// and calculates from the first employee whose store was not committed yet, so all are stored;
// No (or a run nobody watches) ends there, the unconfirmed ones logged once each in Portuguese,
// nothing half stored.
TEST_F(ProcessoCalculo, aLostConnectionStopsTheRunWithTheQuestionAndGoesOnOnlyIfAsked)
{
    contrata(4);
    struct Caso {
        const char* nome;
        std::optional<bool> resposta;  // none: no one to ask
        const char* liquidos;
        const char* situacao;
        int erros;
    };
    const Caso casos[] = {
        {"reconnect", true, "1000.00 2000.00 3000.00 4000.00",
         "total 4 processados 4 calculados 4 erros 0 ignorados 0 alertas 0", 0},
        {"stop", false, "- - - -", "total 4 processados 3 calculados 0 erros 3 ignorados 0 alertas 0", 3},
        {"nobody to ask", std::nullopt, "- - - -", "total 4 processados 3 calculados 0 erros 3 ignorados 0 alertas 0", 3},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        executaSql(db(), QStringLiteral("delete from FP_MOVIMENTO"));
        PerdeAConexaoNoTerceiro run(opcoes(), db());
        int perguntas = 0;
        std::function<bool()> pergunta;
        if (k.resposta)
            pergunta = [&] { ++perguntas; return *k.resposta; };
        run.Executa({}, pergunta);
        EXPECT_EQ(perguntas, k.resposta ? 1 : 0);
        EXPECT_EQ(liquidos(), k.liquidos);
        EXPECT_EQ(situacao(run.Situacao()), k.situacao);
        EXPECT_EQ(textos(run.Critica().Erros()),
                  std::vector<std::string>(size_t(k.erros), "Calculo: Conexão com o banco de dados perdida: o cálculo do "
                                                            "funcionário não foi gravado."));
    }
}

// "Sim" while the server is still down: the attempt fails and the clerk is told so, and every
// employee the run did not reach is listed as not calculated, where before they were in no list.
TEST_F(ProcessoCalculo, aReconnectionThatFailsIsSaidAndTheEmployeesNotReachedAreListed)
{
    contrata(5);
    PerdeAConexaoNoTerceiro run(opcoes(), db());
    QStringList avisos;
    // when the clerk answers Yes the database still takes no new attachment
    const auto recusaConexoes = [&] {
        executaSql(db(), QStringLiteral("CREATE EXCEPTION E_FORA_DO_AR 'fora do ar'"));
        executaSql(db(), QStringLiteral("CREATE TRIGGER T_FORA_DO_AR ACTIVE ON CONNECT AS BEGIN EXCEPTION E_FORA_DO_AR; END"));
        return true;
    };
    run.Executa({}, recusaConexoes, [&](const QString& detalhes) { avisos << detalhes; });
    executaSql(db(), QStringLiteral("DROP TRIGGER T_FORA_DO_AR"));
    executaSql(db(), QStringLiteral("DROP EXCEPTION E_FORA_DO_AR"));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.front().contains(QStringLiteral("fora do ar"))) << avisos.front().toStdString();
    EXPECT_EQ(liquidos(), "- - - - -");
    EXPECT_EQ(situacao(run.Situacao()), "total 5 processados 5 calculados 0 erros 5 ignorados 0 alertas 0");
    std::vector<std::string> esperados(3, "Calculo: Conexão com o banco de dados perdida: o cálculo do funcionário não foi gravado.");
    esperados.insert(esperados.end(), 2, "Calculo: Não calculado: não foi possível reconectar ao banco de dados.");
    EXPECT_EQ(textos(run.Critica().Erros()), esperados);
}

}  // namespace

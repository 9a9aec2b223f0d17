// The batch calculation's loop as the monthly run meets it: 2,000 employees of one company, each
// with its salary and twenty launched events in one or two cost centres, stored as the entry
// screens store a launch (with its cost-centre rows), calculated and stored on an embedded copy of
// the template with forced writes on. The data layer counts the statements of the run. Before it
// reports, the run must have stored every launched event of every employee with its value in its
// cost centre; it fails otherwise.
//
// The last line compares the run with its floor on the same machine and database: one movement
// header inserted and committed per employee, which no run that stored each employee in a
// transaction of its own could beat (the run commits a group of employees at a time).
//   bench_engine: N employees, E employees/s, S statements per employee, L lines per employee, floor F employees/s
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "FirebirdEnvironment.h"
#include "calculo/UnitCritica.h"
#include "db/FbDatabase.h"
#include "db/FbEstatistica.h"
#include "engine/UnitProcessoCalculo.h"

namespace {

constexpr int Funcionarios = 2000;

// The company (paid in days, cash regime), its two cost centres, the events of the monthly
// payroll and twenty events of value, and the employees with salary and launch: the odd ones in
// their own cost centre (its row without days), the even ones ten events in each of two, fifteen
// days each.
const char* Empresa = R"sql(
DECLARE E INTEGER = 1;
DECLARE S INTEGER;
BEGIN
  INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED, ID_CIDADE)
    VALUES (1, '0001', 'EMPRESA', 'EMPRESA', (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'));
  INSERT INTO GE_EMPRESAS_FOLHA (ID_EMPRESA, SAL_MENSAL_TIPO, ARRED_TIPO, TIPO_REGIME, ARRED_ADTO, PIS_FOLHA)
    VALUES (1, 'D', '1', '1', '0', 'N');
  INSERT INTO FP_CENTRO_CUSTO (ID, ID_EMPRESA, C_CUSTO, NOME) VALUES (1, 1, '0010000001', 'PRODUCAO');
  INSERT INTO FP_CENTRO_CUSTO (ID, ID_EMPRESA, C_CUSTO, NOME) VALUES (2, 1, '0020000001', 'ADMINISTRACAO');
  INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (71, '0071', 'VENDEDOR');
  FOR SELECT CODIGO FROM FP_EVENTOS_SISTEMA
       WHERE CODIGO IN (4500, 4550, 4750, 50, 100, 150, 200, 250, 300, 350, 1000, 2300, 1950, 1955) INTO :S DO
  BEGIN
    INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO)
      VALUES (:E, LPAD(:E, 4, '0'), 'EVENTO ' || :S, IIF(:S IN (4500, 4550, 4750, 1950, 1955), '3', '1'), 'V');
    INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (:S, :E);
    E = E + 1;
  END
  S = E;
  WHILE (E < S + 20) DO
  BEGIN
    INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO)
      VALUES (:E, LPAD(:E, 4, '0'), 'EVENTO ' || :E, IIF(MOD(:E, 4) = 0, '2', '1'), 'V');
    E = E + 1;
  END
)sql";

// The employees from :I to :ULTIMO. A transaction holds the versions of the payrolls it writes in
// context variables, which it may have a thousand of: the employees go in a few transactions.
const char* Empregados = R"sql(
DECLARE E INTEGER;
DECLARE S INTEGER;
DECLARE CC INTEGER;
BEGIN
  S = (SELECT MAX(ID) - 19 FROM FP_EVENTOS);
  WHILE (I <= ULTIMO) DO
  BEGIN
    INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME) VALUES (:I, 'FUNCIONARIO ' || :I, 'FUNCIONARIO ' || :I);
    INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, TIPO_SADE, DATA_ADMISSAO,
                                     QUANTIDADE_SEMANAS, JORNADA_SEMANAL, ID_CENTRO_CUSTO)
      VALUES (:I, :I, 1, LPAD(:I, 5, '0'), 'F', '0', '2001-02-01', 5, 44, 1);
    INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, ID_TIPO_SALARIO, ID_CARGO)
      VALUES (:I, '2001-02-01', '1', 1000 + :I, (SELECT ID FROM GE_HELP WHERE CHAVE = 5 AND CODIGO = '1'), 71);
    INSERT INTO FP_LANCAMENTO (ID, TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, ID_FUNC_SADE, DATA_REF)
      VALUES (:I, 1090, '1', 'N', :I, '2024-06-01');
    IF (MOD(:I, 2) = 0) THEN
    BEGIN
      INSERT INTO FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) VALUES (:I, 1, 15);
      INSERT INTO FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) VALUES (:I, 2, 15);
    END
    ELSE
      INSERT INTO FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) VALUES (:I, 1, NULL);
    E = S;
    WHILE (E < S + 20) DO
    BEGIN
      CC = IIF(MOD(:I, 2) = 0 AND E >= S + 10, 2, 1);
      INSERT INTO FP_LANCAMENTO_EVENTOS (ID_LANCAMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR)
        VALUES (:I, :CC, :E, 10 + MOD(:I * :E, 90));
      E = E + 1;
    END
    I = I + 1;
  END
)sql";

constexpr int EventosLancados = 20;

struct Resultado {
    int funcionarios = 0;
    double porSegundo = 0;
    double comandos = 0;
    double linhas = 0;
    double piso = 0;
};
Resultado resultado;

// A copy of the template with the company and its employees.
struct BancoDoLote {
    QTemporaryDir dir;
    vcl::ConnectionParams params;

    BancoDoLote()
    {
        const QString file = dir.filePath(QStringLiteral("bench.fdb"));
        if (!QFile::copy(QStringLiteral(FOLHA_TEMPLATE_DB), file))
            throw std::runtime_error("cannot copy the template database");
        params.database = file;
        vcl::Database db;
        db.open(params);
        QString script = QStringLiteral("SET TERM ^ ;\nEXECUTE BLOCK AS\n") + QString::fromUtf8(Empresa) +
                         QStringLiteral("END^\nCOMMIT^\n");
        constexpr int PorTransacao = 500;
        for (int i = 1; i <= Funcionarios; i += PorTransacao)
            script += QStringLiteral("EXECUTE BLOCK AS\nDECLARE I INTEGER = %1;\nDECLARE ULTIMO INTEGER = %2;\n")
                          .arg(i)
                          .arg(std::min(i + PorTransacao - 1, Funcionarios)) +
                      QString::fromUtf8(Empregados) + QStringLiteral("END^\nCOMMIT^\n");
        vcl::Transaction tr(db);
        vcl::runScript(tr, script + QStringLiteral("SET TERM ; ^\n"));
        tr.commit();
    }
};

TOpcoesProcessoCalculo opcoes(const vcl::ConnectionParams& params)
{
    TOpcoesProcessoCalculo o;
    o.Conexao = params;
    o.TipoPagamento = tpMensal;
    o.DataReferencia = QDate(2024, 6, 1);
    o.DataPagamento = QDate(2024, 6, 28);
    for (int i = 1; i <= Funcionarios; ++i)
        o.Funcionarios.push_back({{QStringLiteral("ID_FUNCIONARIO"), i},
                                  {QStringLiteral("ID_EMPRESA"), 1},
                                  {QStringLiteral("COD_EMPRESA"), QStringLiteral("0001")},
                                  {QStringLiteral("NOME_EMPRESA"), QStringLiteral("EMPRESA")},
                                  {QStringLiteral("COD_FUNCIONARIO"), QString::number(i).rightJustified(5, u'0')},
                                  {QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("FUNCIONARIO %1").arg(i)}});
    return o;
}

// The employees whose stored movement lacks a launched event, or has it with another value or in
// another cost centre, as "employee: events found of 20"; empty when every one has all.
QStringList lancadosNaoGravados(const vcl::ConnectionParams& params)
{
    vcl::Database db;
    db.open(params);
    vcl::Transaction tr(db);
    vcl::Query q(tr, QStringLiteral(
                         "SELECT L.ID_FUNC_SADE, COUNT(ME.ID) AS ACHADOS, COUNT(*) AS LANCADOS FROM FP_LANCAMENTO L "
                         "JOIN FP_LANCAMENTO_EVENTOS LE ON LE.ID_LANCAMENTO = L.ID "
                         "LEFT JOIN FP_MOVIMENTO M ON M.ID_FUNC_SADE = L.ID_FUNC_SADE AND M.ID_TP_PAGAMENTO = L.TP_PAGAMENTO "
                         "AND M.SEQUENCIA = L.SEQUENCIA AND M.COMPLEMENTO = L.COMPLEMENTO AND M.DATA_REF = L.DATA_REF "
                         "LEFT JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID AND ME.ID_EVENTO = LE.ID_EVENTO "
                         "AND ME.ID_CENTRO_CUSTO = LE.ID_CENTRO_CUSTO AND ME.VALOR = LE.VALOR "
                         "GROUP BY L.ID_FUNC_SADE HAVING COUNT(ME.ID) <> :N OR COUNT(*) <> :N"));
    q.setParam(QStringLiteral("N"), EventosLancados);
    q.open();
    QStringList faltas;
    while (q.next())
        faltas << QStringLiteral("%1: %2 of %3").arg(q.asInt64(QStringLiteral("ID_FUNC_SADE")))
                      .arg(q.asInt64(QStringLiteral("ACHADOS")))
                      .arg(q.asInt64(QStringLiteral("LANCADOS")));
    return faltas;
}

// The movement lines stored by the run, per employee.
double linhasPorFuncionario(const vcl::ConnectionParams& params)
{
    vcl::Database db;
    db.open(params);
    vcl::Transaction tr(db);
    return vcl::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS ME JOIN FP_MOVIMENTO M ON "
                                               "M.ID = ME.ID_MOVIMENTO WHERE M.ID_TP_PAGAMENTO = 1090"))
               .toDouble()
           / Funcionarios;
}

// What the run cannot beat: a movement header inserted and committed per employee.
double piso(const vcl::ConnectionParams& params)
{
    vcl::Database db;
    db.open(params);
    QElapsedTimer relogio;
    relogio.start();
    {
        vcl::Transaction tr(db);
        vcl::Query insere(tr, QStringLiteral("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, "
                                             "COMPLEMENTO, DATA_REF, DATAPAGAMENTO) VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), "
                                             ":F, 1089, '1', 'N', '2024-06-01', '2024-06-20')"));
        for (int i = 1; i <= Funcionarios; ++i) {
            insere.setParam(QStringLiteral("F"), i);
            insere.execute();
            tr.commit();
        }
    }
    return Funcionarios / (relogio.nsecsElapsed() / 1e9);
}

void BM_CalculoMensalEmLote(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BancoDoLote banco;
        TProcessoCalculo run(opcoes(banco.params));
        state.ResumeTiming();
        QElapsedTimer relogio;
        relogio.start();
        run.Executa();
        const double segundos = relogio.nsecsElapsed() / 1e9;
        state.PauseTiming();
        if (run.Situacao().Calculados != Funcionarios) {
            vcl::RecordSet& erros = run.Critica().Erros();
            erros.moveTo(0);
            const QString primeiro = erros.recordCount() ? erros.fieldByName(QStringLiteral("OCORRENCIA")).asString()
                                                         : QStringLiteral("(no error logged)");
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 calculated: %3")
                                               .arg(run.Situacao().Calculados)
                                               .arg(Funcionarios)
                                               .arg(primeiro)));
            break;
        }
        // every employee is calculated with every launch it was given, or the figure measures less
        if (const QStringList faltas = lancadosNaoGravados(banco.params); !faltas.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 employees stored without some launched event (employee: "
                                                          "found of launched): %2")
                                               .arg(faltas.size())
                                               .arg(faltas.mid(0, 5).join(QStringLiteral(", ")))));
            break;
        }
        resultado = {Funcionarios, Funcionarios / segundos, double(vcl::statementsRun(run.Database())) / Funcionarios,
                     linhasPorFuncionario(banco.params), piso(banco.params)};
        state.counters["employees_per_s"] = resultado.porSegundo;
        state.counters["statements_per_employee"] = resultado.comandos;
        state.counters["lines_per_employee"] = resultado.linhas;
        state.counters["floor_per_s"] = resultado.piso;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CalculoMensalEmLote)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    if (QString erro; !prepareFirebirdEnvironment(&erro))
        qFatal("%s", qPrintable(erro));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (resultado.funcionarios > 0)
        std::printf("bench_engine: %d employees, %.0f employees/s, %.1f statements per employee, %.1f lines per employee, "
                    "floor %.0f employees/s\n",
                    resultado.funcionarios, resultado.porSegundo, resultado.comandos, resultado.linhas, resultado.piso);
    return resultado.funcionarios > 0 ? 0 : 1;
}

// The batch calculation's loop as the monthly run meets it: 2,000 employees of one company on a
// new installation's database (the shipped event plan and official tables), each with its salary
// and twenty of the office's own events launched in one or two cost centres, stored as the entry
// screens store a launch (with its cost-centre rows), calculated and stored on an embedded copy
// with forced writes on. The data layer counts the statements of the run. Before it reports, the
// run must have stored every employee's movement with his INSS, IRRF and FGTS and every launched
// event with its value in its cost centre; it fails otherwise.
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

#include "CaminhosDaBuild.h"
#include "BenchMain.h"
#include "FirebirdEnvironment.h"
#include "calculo/UnitCritica.h"
#include "db/FbDatabase.h"
#include "db/FbEstatistica.h"
#include "engine/UnitProcessoCalculo.h"

namespace {

// The company (paid in days, cash regime), its two cost centres, twenty events of value of its
// own beside the shipped plan (codes 9001 to 9020, a quarter of them deductions), and the employees
// with salary and launch: the odd ones in their own cost centre (its row without days), the even
// ones ten events in each of two, fifteen days each. Salaries from 3.001,00 up: above the income
// tax's exemption of June 2024, so every employee has INSS, IRRF and FGTS.
const char* Empresa = R"sql(
DECLARE E INTEGER;
DECLARE S INTEGER;
BEGIN
  INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED, ID_CIDADE)
    VALUES (1, '0001', 'EMPRESA', 'EMPRESA', (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308'));
  INSERT INTO GE_EMPRESAS_FOLHA (ID_EMPRESA, SAL_MENSAL_TIPO, ARRED_TIPO, TIPO_REGIME, ARRED_ADTO, PIS_FOLHA)
    VALUES (1, 'D', '1', '1', '0', 'N');
  INSERT INTO FP_CENTRO_CUSTO (ID, ID_EMPRESA, C_CUSTO, NOME) VALUES (1, 1, '0010000001', 'PRODUCAO');
  INSERT INTO FP_CENTRO_CUSTO (ID, ID_EMPRESA, C_CUSTO, NOME) VALUES (2, 1, '0020000001', 'ADMINISTRACAO');
  UPDATE OR INSERT INTO FP_CARGOS (ID, CODIGO, NOME) VALUES (71, '0071', 'VENDEDOR') MATCHING (ID);
  S = (SELECT MAX(ID) + 1 FROM FP_EVENTOS);
  E = S;
  WHILE (E < S + 20) DO
  BEGIN
    INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO)
      VALUES (:E, 9001 + :E - :S, 'EVENTO ' || (9001 + :E - :S), IIF(MOD(:E - :S, 4) = 3, '2', '1'), 'V');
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
  S = (SELECT MIN(ID) FROM FP_EVENTOS WHERE CODIGO BETWEEN '9001' AND '9020');
  WHILE (I <= ULTIMO) DO
  BEGIN
    INSERT INTO GE_PESSOAS (ID, NOME_RED, NOME) VALUES (:I, 'FUNCIONARIO ' || :I, 'FUNCIONARIO ' || :I);
    INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO, TIPO_SADE, DATA_ADMISSAO, DATA_OPC_FGTS,
                                     QUANTIDADE_SEMANAS, JORNADA_SEMANAL, ID_CENTRO_CUSTO)
      VALUES (:I, :I, 1, LPAD(:I, 5, '0'), 'F', '0', '2001-02-01', '2001-02-01', 5, 44, 1);
    INSERT INTO FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, ID_TIPO_SALARIO, ID_CARGO)
      VALUES (:I, '2001-02-01', '1', 3000 + :I, (SELECT ID FROM GE_HELP WHERE CHAVE = 5 AND CODIGO = '1'), 71);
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

// A copy of a new installation's database with the company and its employees.
struct BancoDoLote {
    QTemporaryDir dir;
    vcl::ConnectionParams params;

    explicit BancoDoLote(int funcionarios)
    {
        const QString file = dir.filePath(QStringLiteral("bench.fdb"));
        if (!QFile::copy(buildpaths::templatePadraoDb(), file))
            throw std::runtime_error("cannot copy the new installation's database");
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        params.database = file;
        vcl::Database db;
        db.open(params);
        QString script = QStringLiteral("SET TERM ^ ;\nEXECUTE BLOCK AS\n") + QString::fromUtf8(Empresa) +
                         QStringLiteral("END^\nCOMMIT^\n");
        constexpr int PorTransacao = 500;
        for (int i = 1; i <= funcionarios; i += PorTransacao)
            script += QStringLiteral("EXECUTE BLOCK AS\nDECLARE I INTEGER = %1;\nDECLARE ULTIMO INTEGER = %2;\n")
                          .arg(i)
                          .arg(std::min(i + PorTransacao - 1, funcionarios)) +
                      QString::fromUtf8(Empregados) + QStringLiteral("END^\nCOMMIT^\n");
        vcl::Transaction tr(db);
        vcl::runScript(tr, script + QStringLiteral("SET TERM ; ^\n"));
        if (tr.isActive())
            tr.commit();
    }
};

TOpcoesProcessoCalculo opcoes(const vcl::ConnectionParams& params, int funcionarios)
{
    TOpcoesProcessoCalculo o;
    o.Conexao = params;
    o.TipoPagamento = tpMensal;
    o.DataReferencia = QDate(2024, 6, 1);
    o.DataPagamento = QDate(2024, 6, 28);
    for (int i = 1; i <= funcionarios; ++i)
        o.Funcionarios.push_back({{QStringLiteral("ID_FUNCIONARIO"), i},
                                  {QStringLiteral("ID_EMPRESA"), 1},
                                  {QStringLiteral("COD_EMPRESA"), QStringLiteral("0001")},
                                  {QStringLiteral("NOME_EMPRESA"), QStringLiteral("EMPRESA")},
                                  {QStringLiteral("COD_FUNCIONARIO"), QString::number(i).rightJustified(5, u'0')},
                                  {QStringLiteral("NOME_FUNCIONARIO"), QStringLiteral("FUNCIONARIO %1").arg(i)}});
    return o;
}

// The rows of the query as "ID: column value, ...", the first five of them; empty when it found none.
QStringList faltas(const vcl::ConnectionParams& params, const QString& sql, const QStringList& colunas)
{
    vcl::Database db;
    db.open(params);
    vcl::Transaction tr(db);
    vcl::Query q(tr, sql);
    q.open();
    QStringList linhas;
    while (q.next()) {
        QStringList valores;
        for (const QString& coluna : colunas)
            valores << QStringLiteral("%1 %2").arg(coluna).arg(q.asInt64(coluna));
        linhas << QStringLiteral("%1: %2").arg(q.asInt64(QStringLiteral("ID"))).arg(valores.join(QStringLiteral(", ")));
    }
    return linhas;
}

// The employees whose stored movement lacks a launched event, or has it with another value or in
// another cost centre.
QStringList lancadosNaoGravados(const vcl::ConnectionParams& params)
{
    return faltas(params,
                  QStringLiteral("SELECT L.ID_FUNC_SADE AS ID, COUNT(ME.ID) AS ACHADOS, COUNT(*) AS LANCADOS FROM FP_LANCAMENTO L "
                                 "JOIN FP_LANCAMENTO_EVENTOS LE ON LE.ID_LANCAMENTO = L.ID "
                                 "LEFT JOIN FP_MOVIMENTO M ON M.ID_FUNC_SADE = L.ID_FUNC_SADE AND M.ID_TP_PAGAMENTO = L.TP_PAGAMENTO "
                                 "AND M.SEQUENCIA = L.SEQUENCIA AND M.COMPLEMENTO = L.COMPLEMENTO AND M.DATA_REF = L.DATA_REF "
                                 "LEFT JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID AND ME.ID_EVENTO = LE.ID_EVENTO "
                                 "AND ME.ID_CENTRO_CUSTO = LE.ID_CENTRO_CUSTO AND ME.VALOR = LE.VALOR "
                                 "GROUP BY L.ID_FUNC_SADE HAVING COUNT(ME.ID) <> %1 OR COUNT(*) <> %1")
                      .arg(EventosLancados),
                  {QStringLiteral("ACHADOS"), QStringLiteral("LANCADOS")});
}

// The employees whose stored movement of the month lacks a value of the plan's event of INSS (system
// event 900), IRRF (800) or FGTS (750), each event's lines counted.
QStringList impostosNaoGravados(const vcl::ConnectionParams& params)
{
    return faltas(params,
                  QStringLiteral("SELECT F.ID, SUM(IIF(C.IDEVENTOSISTEMA = 900, 1, 0)) AS INSS, "
                                 "SUM(IIF(C.IDEVENTOSISTEMA = 800, 1, 0)) AS IRRF, SUM(IIF(C.IDEVENTOSISTEMA = 750, 1, 0)) AS FGTS "
                                 "FROM FP_FUNCIONARIO_SADE F "
                                 "LEFT JOIN FP_MOVIMENTO M ON M.ID_FUNC_SADE = F.ID AND M.ID_TP_PAGAMENTO = 1090 "
                                 "AND M.SEQUENCIA = '1' AND M.COMPLEMENTO = 'N' AND M.DATA_REF = '2024-06-01' "
                                 "LEFT JOIN FP_MOVIMENTO_EVENTOS ME ON ME.ID_MOVIMENTO = M.ID AND ME.VALOR > 0 "
                                 "LEFT JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = ME.ID_EVENTO AND C.IDEVENTOSISTEMA IN (900, 800, 750) "
                                 "WHERE F.ID_EMPRESA = 1 GROUP BY F.ID "
                                 "HAVING SUM(IIF(C.IDEVENTOSISTEMA = 900, 1, 0)) = 0 OR SUM(IIF(C.IDEVENTOSISTEMA = 800, 1, 0)) = 0 "
                                 "OR SUM(IIF(C.IDEVENTOSISTEMA = 750, 1, 0)) = 0"),
                  {QStringLiteral("INSS"), QStringLiteral("IRRF"), QStringLiteral("FGTS")});
}

// The movement lines stored by the run, per employee.
double linhasPorFuncionario(const vcl::ConnectionParams& params, int funcionarios)
{
    vcl::Database db;
    db.open(params);
    vcl::Transaction tr(db);
    return vcl::selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM FP_MOVIMENTO_EVENTOS ME JOIN FP_MOVIMENTO M ON "
                                               "M.ID = ME.ID_MOVIMENTO WHERE M.ID_TP_PAGAMENTO = 1090"))
               .toDouble()
           / funcionarios;
}

// What the run cannot beat: a movement header inserted and committed per employee.
double piso(const vcl::ConnectionParams& params, int funcionarios)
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
        for (int i = 1; i <= funcionarios; ++i) {
            insere.setParam(QStringLiteral("F"), i);
            insere.execute();
            tr.commit();
        }
    }
    return funcionarios / (relogio.nsecsElapsed() / 1e9);
}

void BM_CalculoMensalEmLote(benchmark::State& state)
{
    const int funcionarios = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        BancoDoLote banco(funcionarios);
        TProcessoCalculo run(opcoes(banco.params, funcionarios));
        state.ResumeTiming();
        QElapsedTimer relogio;
        relogio.start();
        run.Executa();
        const double segundos = relogio.nsecsElapsed() / 1e9;
        state.PauseTiming();
        if (run.Situacao().Calculados != funcionarios) {
            vcl::RecordSet& erros = run.Critica().Erros();
            erros.moveTo(0);
            const QString primeiro = erros.recordCount() ? erros.fieldByName(QStringLiteral("OCORRENCIA")).asString()
                                                         : QStringLiteral("(no error logged)");
            state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 calculated: %3")
                                               .arg(run.Situacao().Calculados)
                                               .arg(funcionarios)
                                               .arg(primeiro)));
            break;
        }
        // every employee is calculated with his taxes and every launch he was given, or the figure
        // measures less
        if (const QStringList f = impostosNaoGravados(banco.params); !f.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 employees stored without INSS, IRRF or FGTS (lines of each): %2")
                                               .arg(f.size())
                                               .arg(f.mid(0, 5).join(QStringLiteral("; ")))));
            break;
        }
        if (const QStringList f = lancadosNaoGravados(banco.params); !f.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 employees stored without some launched event: %2")
                                               .arg(f.size())
                                               .arg(f.mid(0, 5).join(QStringLiteral("; ")))));
            break;
        }
        resultado = {funcionarios, funcionarios / segundos, double(vcl::statementsRun(run.Database())) / funcionarios,
                     linhasPorFuncionario(banco.params, funcionarios), piso(banco.params, funcionarios)};
        state.counters["employees_per_s"] = resultado.porSegundo;
        state.counters["statements_per_employee"] = resultado.comandos;
        state.counters["lines_per_employee"] = resultado.linhas;
        state.counters["floor_per_s"] = resultado.piso;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CalculoMensalEmLote)->Apply(argumentos<6, 2000>)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    if (QString erro; !prepareFirebirdEnvironment(&erro))
        qFatal("%s", qPrintable(erro));
    QCoreApplication app(argc, argv);
    const int rc = runBenchmarks(argc, argv);
    if (resultado.funcionarios > 0)
        std::printf("bench_engine: %d employees, %.0f employees/s, %.1f statements per employee, %.1f lines per employee, "
                    "floor %.0f employees/s\n",
                    resultado.funcionarios, resultado.porSegundo, resultado.comandos, resultado.linhas, resultado.piso);
    return rc;
}

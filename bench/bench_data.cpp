// Throughput of prepared statements on an embedded copy of the template database.
#include "CaminhosDaBuild.h"
#include "FirebirdEnvironment.h"
#include "db/FbDatabase.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// One copy of the template for the whole run, with a table of its own to fill.
struct BenchDatabase {
    // Declared before db so that it is destroyed after it: the database object goes first, then
    // the folder holding its file.
    QTemporaryDir dir;
    vcl::Database db;

    BenchDatabase()
    {
        const QString file = dir.filePath(QStringLiteral("bench.fdb"));
        if (!QFile::copy(buildpaths::templateDb(), file))
            throw std::runtime_error("cannot copy the template database");
        vcl::ConnectionParams params;
        params.database = file;
        db.open(params);
        vcl::Transaction tr(db);
        vcl::runScript(tr, QStringLiteral("CREATE TABLE B_LINHAS (ID BIGINT NOT NULL PRIMARY KEY,"
                                          " NOME VARCHAR(50), VALOR NUMERIC(18,4));"
                                          "COMMIT;"));
        tr.commit();
    }
};

// The copy is made on the first call, which must come after main has prepared the Firebird
// environment. The benchmarks call this before their timed loop, so the set-up is not measured.
BenchDatabase& bench()
{
    static BenchDatabase instance;
    return instance;
}

void BM_InsertPrepared(benchmark::State& state)
{
    vcl::Transaction tr(bench().db);
    vcl::Query ins(tr, QStringLiteral("INSERT INTO B_LINHAS (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)"));
    // Static because the library may call this function several times with growing iteration
    // counts; restarting at 1 would repeat primary keys already in the table.
    static qint64 nextId = 1;
    // The comma is the decimal separator, and the four decimals fill the column's scale of 4.
    const vcl::Currency value = *vcl::Currency::parse(QStringLiteral("1234,5678"));
    for (auto _ : state) {
        ins.setParam(QStringLiteral("ID"), nextId++);
        // nextId has already moved on here, so row 1 is named "AÇÃO 2".
        ins.setParam(QStringLiteral("NOME"), QStringLiteral("AÇÃO %1").arg(nextId));
        ins.setParam(QStringLiteral("VALOR"), QVariant::fromValue(value));
        ins.execute();
    }
    // One commit for the whole run, outside the loop, so the figures are those of the inserts
    // alone.
    tr.commit();
    vcl::Transaction leitura(bench().db);
    // Counts the rows of all calls so far: after calls of 1 and 100 iterations nextId is 102 and
    // 101 rows are expected. The bound on ID leaves out the rows of BM_FetchRows, which start at
    // 1,000,000.
    if (vcl::selectValue(leitura, QStringLiteral("SELECT COUNT(*) FROM B_LINHAS WHERE ID < 1000000")).toLongLong() != nextId - 1)
        state.SkipWithError("the rows inserted are not all in the table");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertPrepared);

void BM_SelectByKeyPrepared(benchmark::State& state)
{
    vcl::Transaction tr(bench().db);
    vcl::Query q(tr, QStringLiteral("SELECT ID, NOME FROM GE_UF WHERE SIGLA = :SIGLA"));
    const QString siglas[] = {QStringLiteral("SP"), QStringLiteral("RJ"), QStringLiteral("MG"), QStringLiteral("BA")};
    size_t i = 0;
    for (auto _ : state) {
        // Cycles through the four keys, so that successive executions do not ask for the same row.
        q.setParam(QStringLiteral("SIGLA"), siglas[i++ % 4]);
        q.open();
        if (!q.next()) {
            state.SkipWithError("a state's row not found");
            // SkipWithError does not leave a range-based loop by itself, hence the break.
            break;
        }
        benchmark::DoNotOptimize(q.asString(QStringLiteral("NOME")));
        q.close();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SelectByKeyPrepared);

void BM_FetchRows(benchmark::State& state)
{
    {
        vcl::Transaction fill(bench().db);
        // Each size starts again at the same first ID, so the 10,000-row run updates the 1,000
        // rows left by the smaller one instead of violating the primary key.
        vcl::Query ins(fill, QStringLiteral("UPDATE OR INSERT INTO B_LINHAS (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)"));
        for (qint64 id = 1'000'000; id < 1'000'000 + state.range(0); ++id) {
            ins.setParam(QStringLiteral("ID"), id);
            ins.setParam(QStringLiteral("NOME"), QStringLiteral("LINHA %1").arg(id));
            ins.setParam(QStringLiteral("VALOR"), id);
            ins.execute();
        }
        fill.commit();
    }
    vcl::Transaction tr(bench().db);
    // ROWS caps the result at the size asked for, since an earlier, larger run may have left more
    // rows in the table.
    vcl::Query q(tr, QStringLiteral("SELECT ID, NOME, VALOR FROM B_LINHAS WHERE ID >= 1000000 ROWS :N"));
    q.setParam(QStringLiteral("N"), qint64(state.range(0)));
    for (auto _ : state) {
        q.open();
        vcl::Currency total;
        int64_t linhas = 0;
        // The row counter advances only after a successful fetch, so it ends as the number of rows
        // read.
        for (; q.next(); ++linhas)
            total += q.asCurrency(QStringLiteral("VALOR"));
        benchmark::DoNotOptimize(total);
        if (linhas != state.range(0)) {
            state.SkipWithError("fewer rows fetched than asked for");
            break;
        }
    }
    // Items are rows, not queries: 20 iterations of 1,000 rows count as 20,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FetchRows)->Apply(argumentos<10, 1000, 10000>);

}  // namespace

int main(int argc, char** argv)
{
    QString erro;
    if (!prepareFirebirdEnvironment(&erro))
        qFatal("%s", qPrintable(erro));
    return runBenchmarks(argc, argv);
}

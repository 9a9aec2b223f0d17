// The schema comparison engine on a 500-table database, against `isql-fb -x` of the same database
// in the same run: the extraction alone (with body parsing and linking; goal at most 1.5 times
// isql), and both extractions plus the comparison and its script against a copy with about one
// object in twenty changed (goal at most 3.5 times). Each is reported as a ratio counter.
#include "FirebirdEnvironment.h"
#include "UpdaterBench.h"
#include "UpdaterServices.h"

#include "compare/FbConnection.h"
#include "compare/IbExtractor.h"
#include "compare/Structure.h"
#include "compare/Table.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace cmp;
using namespace updaterbench;

namespace {

// 500 tables, 200 procedures and 100 views; in the test command's run five tables and views and
// twenty procedures (the twentieth changed).
const int Tabelas = int(tamanho(500, 5));
const int Procedimentos = int(tamanho(200, 20));
const int Visoes = int(tamanho(100, 5));

// The two databases, built once for every benchmark of the run.
struct Databases {
    QTemporaryDir dir;
    QString original, changed;

    Databases()
    {
        original = dir.filePath(QStringLiteral("original.fdb"));
        changed = dir.filePath(QStringLiteral("changed.fdb"));
        std::fprintf(stderr, "building the two %d-table databases...\n", Tabelas);
        buildWithIsql(original, schemaScript(original, false, Tabelas, Procedimentos, Visoes));
        buildWithIsql(changed, schemaScript(changed, true, Tabelas, Procedimentos, Visoes));
    }
};

Databases& databases()
{
    static Databases d;
    return d;
}

AttachSettings settingsOf(const QString& path)
{
    return {path, QStringLiteral("SYSDBA"), qEnvironmentVariable("ISC_PASSWORD"), {}, QStringLiteral("ISO8859_1"), 3};
}

void report(benchmark::State& state, double ours, double isql)
{
    state.SetIterationTime(ours);
    state.counters["engine_s"] = ours;
    state.counters["isql_x_s"] = isql;
    state.counters["ratio"] = ours / isql;
}

void BM_ExtractionVsIsql(benchmark::State& state)
{
    const QString db = databases().original;
    for (auto _ : state) {
        const double isql = seconds([&] { benchmark::DoNotOptimize(isqlExtract(db)); });
        FbConnection connection;
        connection.settings() = settingsOf(db);
        DatabaseStructure structure;
        IbExtractor extractor;
        extractor.setConnection(&connection);
        extractor.setStructure(&structure);
        extractor.showFullLog = false;
        bool ok = false;
        const double ours = seconds([&] { ok = extractor.extractDatabase(); });
        if (!ok)
            state.SkipWithError("extraction failed");
        // The whole schema was read: every table with its columns, body and key.
        const ObjectCollection& o = structure.objs();
        const auto* last = static_cast<const Table*>(o.findTable(QStringLiteral("T%1").arg(Tabelas, 3, 10, QLatin1Char('0'))));
        if (o.tables.count() != Tabelas || o.procedures.count() != Procedimentos || o.views.count() != Visoes
            || o.triggers.count() != Tabelas || o.indexes.count() != Tabelas || o.constraints.count() != 2 * Tabelas - 1 || !last
            || last->fields().size() != 10)
            state.SkipWithError("the structure read is not the whole schema");
        report(state, ours, isql);
    }
}
BENCHMARK(BM_ExtractionVsIsql)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The program's own comparison path: both extractions, the comparison and its script in memory.
void BM_ComparisonVsIsql(benchmark::State& state)
{
    for (auto _ : state) {
        const double isql = seconds([&] { benchmark::DoNotOptimize(isqlExtract(databases().original)); });
        TEngineSchemaUpgrade engine;
        bool same = true;
        const double ours = seconds([&] {
            same = engine.Matches(databases().changed, databases().original, {QStringLiteral("SYSDBA"), qEnvironmentVariable("ISC_PASSWORD")});
        });
        if (same)
            state.SkipWithError("the changed copy compared equal");
        report(state, ours, isql);
    }
}
BENCHMARK(BM_ComparisonVsIsql)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    // the embedded engine here and in the isql it starts works in a lock folder of this user's own
    if (QString erro; !prepareFirebirdEnvironment(&erro))
        qFatal("%s", qPrintable(erro));
    QCoreApplication app(argc, argv);  // the engine lets pending events run between objects
    return runBenchmarks(argc, argv);
}

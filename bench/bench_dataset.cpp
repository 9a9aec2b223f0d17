// A list of 10,000 rows: opening it into a record set, and a search keystroke reloading it
// through the list data link.
#include "CaminhosDaBuild.h"
#include "BenchMain.h"
#include "FirebirdEnvironment.h"
#include "datalink/UnitDatalink.h"
#include "dataset/DataSetProvider.h"
#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// 10,000 rows; a handful in the test command's run.
const int kRows = int(tamanho(10000, 50));

// The list table in a private copy of the template, filled once and shared by the benchmarks that
// read it. dir stands before db so that the folder outlives the database object.
struct ListDatabase {
    QTemporaryDir dir;
    vcl::Database db;

    ListDatabase()
    {
        // Prepared here rather than in main, and before the database is opened; a run that selects
        // only BM_AppendRows never needs it.
        if (QString erro; !prepareFirebirdEnvironment(&erro))
            throw std::runtime_error(erro.toStdString());
        const QString file = dir.filePath(QStringLiteral("bench.fdb"));
        if (!QFile::copy(buildpaths::templateDb(), file))
            throw std::runtime_error("cannot copy the template database");
        // QFile::copy carries the source's permissions over, so a read-only template would give a
        // copy that cannot be written.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        vcl::ConnectionParams params;
        params.database = file;
        db.open(params);
        vcl::Transaction tr(db);
        // The table is committed before the rows are inserted, because Firebird applies DDL at
        // commit. The block's own semicolons require the change of terminator. Row 3001 gets code
        // 003001, date 2000-01-02 and salary 1001, since dates repeat every 3,000 rows and
        // salaries every 500.
        vcl::runScript(tr, QStringLiteral(
            "CREATE TABLE B_LISTA (ID BIGINT NOT NULL PRIMARY KEY, CODIGO CHAR(6) NOT NULL,"
            " NOME VARCHAR(50) NOT NULL, ADMISSAO DATE, SALARIO NUMERIC(15,2));\n"
            "COMMIT;\n"
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
            "  WHILE (I <= %1) DO BEGIN\n"
            "    INSERT INTO B_LISTA VALUES (:I, LPAD(:I, 6, '0'), 'FUNCIONARIO ' || :I,\n"
            "      DATEADD(MOD(:I, 3000) DAY TO DATE '2000-01-01'), 1000 + MOD(:I, 500));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n"
            "COMMIT;\n").arg(kRows));
        if (tr.isActive()) tr.commit();
    }
};

// Built on the first call, which each benchmark makes before its timed loop.
ListDatabase& database()
{
    static ListDatabase instance;
    return instance;
}

void BM_LoadRecordSet10k(benchmark::State& state)
{
    vcl::Transaction tr(database().db);
    vcl::DataSetProvider provider(tr);
    provider.setSelectSql(QStringLiteral("SELECT ID, CODIGO, NOME, ADMISSAO, SALARIO FROM B_LISTA ORDER BY CODIGO"));
    vcl::RecordSet tab;
    for (auto _ : state) {
        // Reloads the same record set each time, so an iteration covers running the query and
        // filling the rows again.
        provider.open(tab);
        benchmark::DoNotOptimize(tab.fieldByName("NOME").asString());
        if (tab.recordCount() != kRows) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadRecordSet10k)->Unit(benchmark::kMillisecond);

// A name search as the list's search edit sends it on each keystroke.
void BM_FilteredReloadThroughListLink(benchmark::State& state)
{
    vcl::Transaction tr(database().db);
    vcl::DataSetProvider provider;
    vcl::RecordSet tab;
    // Declared after the transaction, record set and provider it is given, and so destroyed before
    // them.
    TDatalinkCON link(tr, tab, provider);
    link.SetSQL(QStringLiteral("SELECT ID, CODIGO, NOME, ADMISSAO, SALARIO FROM B_LISTA"));
    link.SetOrdem(QStringLiteral("NOME"));
    // One key column here goes with one value in GetKeyParamsValues below; the two lists are kept
    // in step.
    link.GetKeyParams() = {QStringLiteral("NOME")};
    int i = 0;
    for (auto _ : state) {
        // Runs through "funcionario 1" to "funcionario 9" and starts over, so consecutive searches
        // differ. The rows are stored in upper case, so the check below also fails if the search
        // stops ignoring case.
        link.GetKeyParamsValues() = {QStringLiteral("funcionario %1").arg(1 + (i++ % 9))};
        link.LoadQuery();
        if (tab.recordCount() == 0) {
            state.SkipWithError("the search found no row");
            break;
        }
    }
}
BENCHMARK(BM_FilteredReloadThroughListLink)->Unit(benchmark::kMillisecond);

// Sorting the loaded list again on the client (a click on a grid column).
void BM_ClientSort10k(benchmark::State& state)
{
    vcl::Transaction tr(database().db);
    vcl::DataSetProvider provider(tr);
    provider.setSelectSql(QStringLiteral("SELECT ID, CODIGO, NOME, ADMISSAO, SALARIO FROM B_LISTA"));
    vcl::RecordSet tab;
    provider.open(tab);
    if (tab.recordCount() != kRows)
        state.SkipWithError("wrong row count");
    bool desc = false;
    for (auto _ : state) {
        // Flips the direction each time, starting with descending, so no iteration asks for the
        // order the previous one left.
        tab.setIndexFieldNames(QStringLiteral("NOME"), desc = !desc);
        tab.first();
    }
}
BENCHMARK(BM_ClientSort10k)->Unit(benchmark::kMillisecond);

// Filling a record set row by row, as code building a report's data or an import does.
void BM_AppendRows(benchmark::State& state)
{
    // 100 in the small run, otherwise 10,000 and then 40,000; comparing the two shows whether the
    // cost per row grows with the size.
    const int n = int(state.range(0));
    for (auto _ : state) {
        // A new record set per iteration keeps the row count at n; defining its fields is
        // therefore part of the measured time.
        vcl::RecordSet tab;
        tab.addField(QStringLiteral("ID"), vcl::FieldType::Integer);
        tab.addField(QStringLiteral("NOME"), vcl::FieldType::String, 50);
        tab.createDataSet();
        for (int i = 0; i < n; ++i) {
            tab.append();
            tab.fieldByName(QStringLiteral("ID")).setValue(i);
            tab.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("FUNCIONARIO"));
            tab.post();
        }
        if (tab.recordCount() != n) state.SkipWithError("wrong row count");
    }
    // Counts appended rows, so the rates of the different sizes can be compared directly.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AppendRows)->Apply(argumentos<100, 10000, 40000>)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The application object exists before any benchmark runs; no widgets are used, so the core
    // one is enough.
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

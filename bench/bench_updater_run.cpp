// A whole update run (mode U on the embedded engine) against as many plain gbak backup + restore
// pairs of the same database as the run holds (two), in one run: the run's own work (lock,
// comparison, script, validation, swap) should cost at most a fifth of the copying (ratio <= 1.2).
// Time per step of the run is reported as counters. Two shapes: data-heavy (100 tables of 3000
// rows) and schema-heavy (500 tables of 600 rows, where the run's own work weighs most);
// FOLHA_BENCH_TABLES and FOLHA_BENCH_ROWS replace both shapes by one of their own.
#include "UpdaterBench.h"

#include "DatabaseServices.h"
#include "IBRestMain.h"
#include "Interaction.h"
#include "ScriptArchives.h"
#include "TableRefresh.h"
#include "Unitlog.h"
#include "UpdateRun.h"
#include "UpdaterServices.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

using namespace updaterbench;

namespace {

int setting(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

// Rows in every table, and the release the run reads.
QString dataScript(const QString& database, int tables, int rows, const QString& release)
{
    QStringList s{QStringLiteral("CONNECT '%1' USER 'SYSDBA';").arg(database),
                  QStringLiteral("CREATE TABLE VERSAO (ID INTEGER NOT NULL PRIMARY KEY, VERSAO VARCHAR(20));"),
                  QStringLiteral("INSERT INTO VERSAO VALUES (1, '%1');").arg(release), QStringLiteral("COMMIT;"),
                  QStringLiteral("SET TERM ^ ;")};
    for (int i = 1; i <= tables && rows > 0; ++i)
        s << QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %2) DO BEGIN "
                            "INSERT INTO T%1 (ID, CODIGO, VALOR, TEXTO1, TEXTO2, TEXTO3, TEXTO4, TEXTO5, TEXTO6) VALUES "
                            "(:I + 1, 'C' || MOD(:I, 1000), :I * 1.25, 'primeiro texto ' || :I, 'segundo texto', "
                            "'terceiro texto', 'quarto texto', 'quinto texto', 'sexto texto ' || :I); I = I + 1; END END^")
                 .arg(i, 3, 10, QLatin1Char('0'))
                 .arg(rows);
    s << QStringLiteral("SET TERM ; ^") << QStringLiteral("COMMIT;");
    return s.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

struct TQuietInteraction : TUpdaterInteraction {
    void ShowError(QWidget*, const QString& text, const QString&) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    void ShowMessage(QWidget*, const QString&, const QString&) override {}
    bool AskConnection(QWidget*, TConnectionSettings&) override { return false; }
    bool AskRetryBusy(QWidget*) override { return false; }
};

struct THalted {
    int code;
};

void BM_UpdateRunVsGbakPairs(benchmark::State& state)
{
    const int tables = setting("FOLHA_BENCH_TABLES", int(state.range(0)));
    const int rows = setting("FOLHA_BENCH_ROWS", int(state.range(1)));
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString live = dir.filePath(QStringLiteral("BENCHLIVE.FDB"));
        const QString source = dir.filePath(QStringLiteral("referencia-fonte.fdb"));
        std::fprintf(stderr, "building %d tables of %d rows...\n", tables, rows);
        buildWithIsql(live, schemaScript(live, false, tables, tables, tables / 5));
        runIsql(dataScript(live, tables, rows, QStringLiteral("1.0")));
        buildWithIsql(source, schemaScript(source, true, tables, tables, tables / 5));
        runIsql(dataScript(source, tables, 0, QStringLiteral("1.1")));

        // Two plain pairs, as the run backs up and restores twice.
        const double gbak = seconds([&] {
            for (int pair = 0; pair < 2; ++pair) {
                const QString fbk = dir.filePath(QStringLiteral("par%1.fbk").arg(pair));
                runTool(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), live, fbk});
                runTool(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), fbk,
                                                 dir.filePath(QStringLiteral("par%1.fdb").arg(pair))});
                QFile::remove(fbk);
                QFile::remove(dir.filePath(QStringLiteral("par%1.fdb").arg(pair)));
            }
        });

        const QString shipped = dir.filePath(QStringLiteral("entregues"));
        // The archives rewrite a procedure and a trigger as the reference has them.
        WriteRelease(shipped,
                     "/* ALTER */\nSET TERM ^ ;\nALTER PROCEDURE P001 (X BIGINT) RETURNS (ID BIGINT, VALOR NUMERIC(18,2)) AS "
                     "BEGIN FOR SELECT ID, VALOR FROM T001 WHERE PAI = :X INTO :ID, :VALOR DO SUSPEND; END^\n",
                     "/* ALTER */\nSET TERM ^ ;\nALTER TRIGGER TR_T001 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = "
                     "GEN_ID(G_T001, 1); END^\n",
                     source,
                     ReferenceDatabaseFile, TableListText({{1, QStringLiteral("VERSAO"), {}, QStringLiteral("ID"), {}, true, false}}));
        qputenv("FOLHA_UPDATER_SHIPPED_DIR", QFile::encodeName(shipped));
        qputenv("FOLHA_UPDATER_LOG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("log"))));
        qputenv("FOLHA_UPDATER_CONFIG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        OpenLog(dir.filePath(QStringLiteral("log")));
        SetHaltHandler([](int code) { throw THalted{code}; });
        RunState() = TRunState();
        auto& s = RunState().Settings;
        s = TConnectionSettings::Defaults();
        s.Server = QStringLiteral("localhost");
        s.Password = qEnvironmentVariable("ISC_PASSWORD");
        s.MainDatabase = live;
        s.MainDatabaseFile = QStringLiteral("BENCHLIVE.FDB");
        s.UpdatesDatabase = dir.filePath(QStringLiteral("updates.fdb"));
        TQuietInteraction interaction;
        TUpdaterServices operations;
        TIBRestMainForm form({QStringLiteral("U"), QStringLiteral("0")}, operations, interaction);
        TDatabaseServices(form).CheckService();

        // The time of each step, from checkpoint to checkpoint.
        std::vector<std::pair<QString, double>> steps;
        auto last = std::chrono::steady_clock::now();
        SetRunCheckpointHook([&](const QString& at) {
            const auto now = std::chrono::steady_clock::now();
            steps.emplace_back(at, std::chrono::duration<double>(now - last).count());
            last = now;
        });
        TEngineSchemaUpgrade upgrade;
        int code = 0;
        const double run = seconds([&] {
            try {
                TUpdateRun(form, upgrade).RunUpdate();
            } catch (const THalted& halted) {
                code = halted.code;
            }
        });
        SetRunCheckpointHook({});
        SetHaltHandler({});
        if (code != 0) {
            std::fprintf(stderr, "the run failed; its log is in %s\n", qPrintable(LogFilePath()));
            dir.setAutoRemove(false);
            state.SkipWithError("update run failed");
        }
        CloseLog();
        state.SetIterationTime(run);
        state.counters["run_s"] = run;
        state.counters["gbak_pairs_s"] = gbak;
        state.counters["ratio"] = run / gbak;
        for (const auto& [name, secs] : steps)
            state.counters["step_" + name.toStdString() + "_s"] = secs;
    }
}
// Data-heavy, then schema-heavy.
BENCHMARK(BM_UpdateRunVsGbakPairs)
    ->ArgNames({"tables", "rows"})
    ->Args({100, 3000})
    ->Args({500, 600})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the run's window is never seen here
    QApplication app(argc, argv);
    const auto [privateKey, publicKey] = NewReleaseKeys();  // the release it writes is signed
    SetReleaseSigningKey(privateKey);
    SetTrustedReleaseKey(publicKey);
    return runBenchmarks(argc, argv);
}

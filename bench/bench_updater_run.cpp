// A whole update run (mode U on the embedded engine) against as many plain gbak backup + restore
// pairs of the same database as the run holds (two), in one run: the run's own work (lock,
// comparison, script, validation, swap) should cost at most a fifth of the copying.
// Goal: ratio 1.2 or less in each of the three repetitions, run pinned (taskset -c 6,7): the pairs
// (one before the run, one after it) and the run of a repetition share the machine's load, so the
// ratio holds where the seconds vary; the machine's load as each repetition begins and ends is
// reported beside it.
// Time per step of the run is reported as counters. Two shapes: data-heavy (100 tables of 3000
// rows) and schema-heavy (500 tables of 600 rows, where the run's own work weighs most), each
// built once and copied afresh for every repetition; FOLHA_BENCH_TABLES and FOLHA_BENCH_ROWS
// replace both shapes by one of their own. A repetition whose new database lacks the release, a
// table, a new column or a row reports an error instead of its time.
#include "CaminhosDaBuild.h"
#include "FirebirdEnvironment.h"
#include "UpdaterBench.h"

#include "DatabaseServices.h"
#include "FbClient.h"
#include "IBRestMain.h"
#include "Interaction.h"
#include "ScriptArchives.h"
#include "TableRefresh.h"
#include "Unitlog.h"
#include "UpdateRun.h"
#include "UpdaterServices.h"
#include "compare/FbConnection.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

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

// The old database and the release's reference of one shape, built once for its repetitions.
struct TShape {
    QTemporaryDir dir;
    QString live, source;
};

const TShape& shape(int tables, int rows)
{
    static std::map<std::pair<int, int>, std::unique_ptr<TShape>> built;
    auto& made = built[{tables, rows}];
    if (!made) {
        made = std::make_unique<TShape>();
        made->live = made->dir.filePath(QStringLiteral("modelo.fdb"));
        made->source = made->dir.filePath(QStringLiteral("referencia-fonte.fdb"));
        std::fprintf(stderr, "building %d tables of %d rows...\n", tables, rows);
        buildWithIsql(made->live, schemaScript(made->live, false, tables, tables, tables / 5));
        runIsql(dataScript(made->live, tables, rows, QStringLiteral("1.0")));
        buildWithIsql(made->source, schemaScript(made->source, true, tables, tables, tables / 5));
        runIsql(dataScript(made->source, tables, 0, QStringLiteral("1.1")));
    }
    return *made;
}

// What the run says it did, read back from the live database: empty when the release, every table,
// view and new column and every row are there.
QString missingWork(const QString& live, int tables, int rows)
{
    TFbAttachment db = TFbAttachment::Attach(live, {QStringLiteral("SYSDBA"), {}});
    QStringList problems;
    const auto expect = [&](const QString& what, const QString& sql, const QString& wanted) {
        const QString got = db.Text(sql).trimmed();
        if (got != wanted)
            problems << QStringLiteral("%1: %2 em vez de %3").arg(what, got, wanted);
    };
    expect(QStringLiteral("versao"), QStringLiteral("SELECT VERSAO FROM VERSAO"), QStringLiteral("1.1"));
    expect(QStringLiteral("tabelas e visoes"),
           QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
           QString::number(tables + tables / 5 + 1));
    expect(QStringLiteral("colunas novas"),
           QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS F JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = "
                          "F.RDB$RELATION_NAME WHERE F.RDB$FIELD_NAME = 'NOVA' AND R.RDB$VIEW_BLR IS NULL"),
           QString::number(tables / 20));
    // A hundred tables a statement: the engine takes at most 256 contexts in one.
    qint64 counted = 0;
    for (int first = 1; first <= tables; first += 100) {
        QString count = QStringLiteral("SELECT 0");
        for (int i = first; i < first + 100 && i <= tables; ++i)
            count += QStringLiteral(" + (SELECT COUNT(*) FROM T%1)").arg(i, 3, 10, QLatin1Char('0'));
        counted += db.Text(count + QStringLiteral(" FROM RDB$DATABASE")).toLongLong();
    }
    if (counted != qint64(tables) * rows)
        problems << QStringLiteral("linhas: %1 em vez de %2").arg(counted).arg(qint64(tables) * rows);
    db.Detach();
    return problems.join(QStringLiteral("; "));
}

// What one repetition ships and checks: the release written into its folder, and what the new
// database lacks (empty when whole).
struct TCase {
    QString live, source;  // the old database and the release's reference, built once
    std::function<void(const QString& shipped)> ship;
    std::function<QString(const QString& live)> missing;
};

// One repetition of a case: the run against two plain gbak pairs of the same old database.
void timeRun(benchmark::State& state, const TCase& c)
{
    // The machine's load (one minute) as the repetition begins and ends, beside its ratio.
    const auto load = [] {
        double avg[1] = {-1};
        return ::getloadavg(avg, 1) == 1 ? avg[0] : -1.0;
    };
    state.counters["load_start"] = load();
    QTemporaryDir dir;
    const QString live = dir.filePath(QStringLiteral("BENCHLIVE.FDB"));
    if (!QFile::copy(c.live, live)) {
        state.SkipWithError("the old database was not copied");
        return;
    }

    // Two plain pairs, as the run backs up and restores twice: one before the run and one after
    // it (of a copy of the old database), so that a machine whose speed drifts over the
    // repetition weighs on both sides of the ratio alike.
    const QString pairSource = dir.filePath(QStringLiteral("par-origem.fdb"));
    if (!QFile::copy(c.live, pairSource)) {
        state.SkipWithError("the old database was not copied");
        return;
    }
    const auto pair = [&](int n) {
        return seconds([&] {
            const QString fbk = dir.filePath(QStringLiteral("par%1.fbk").arg(n));
            runTool(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), pairSource, fbk});
            runTool(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), fbk,
                                             dir.filePath(QStringLiteral("par%1.fdb").arg(n))});
            QFile::remove(fbk);
            QFile::remove(dir.filePath(QStringLiteral("par%1.fdb").arg(n)));
        });
    };
    double gbak = pair(0);

    const QString shipped = dir.filePath(QStringLiteral("entregues"));
    c.ship(shipped);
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
    gbak += pair(1);
    if (code != 0) {
        std::fprintf(stderr, "the run failed; its log is in %s\n", qPrintable(LogFilePath()));
        dir.setAutoRemove(false);
        state.SkipWithError("update run failed");
    }
    CloseLog();
    if (code == 0) {
        QString missing;
        try {
            missing = c.missing(live);
        } catch (const std::exception& e) {
            missing = QString::fromLocal8Bit(e.what());
        }
        if (!missing.isEmpty()) {
            std::fprintf(stderr, "the new database is not whole: %s\n", qPrintable(missing));
            state.SkipWithError("the update did not bring everything");
        }
    }
    state.SetIterationTime(run);
    state.counters["run_s"] = run;
    state.counters["gbak_pairs_s"] = gbak;
    state.counters["ratio"] = run / gbak;
    state.counters["load_end"] = load();
    for (const auto& [name, secs] : steps)
        state.counters["step_" + name.toStdString() + "_s"] = secs;
}

void BM_UpdateRunVsGbakPairs(benchmark::State& state)
{
    const int tables = setting("FOLHA_BENCH_TABLES", int(state.range(0)));
    const int rows = setting("FOLHA_BENCH_ROWS", int(state.range(1)));
    const TShape& built = shape(tables, rows);
    TCase c;
    c.live = built.live;
    c.source = built.source;
    c.ship = [&](const QString& shipped) {
        // The archives rewrite a procedure and a trigger as the reference has them.
        WriteRelease(shipped,
                     "/* ALTER */\nSET TERM ^ ;\nALTER PROCEDURE P001 (X BIGINT) RETURNS (ID BIGINT, VALOR NUMERIC(18,2)) AS "
                     "BEGIN FOR SELECT ID, VALOR FROM T001 WHERE PAI = :X INTO :ID, :VALOR DO SUSPEND; END^\n",
                     "/* ALTER */\nSET TERM ^ ;\nALTER TRIGGER TR_T001 AS BEGIN IF (NEW.ID IS NULL) THEN NEW.ID = "
                     "GEN_ID(G_T001, 1); END^\n",
                     c.source, ReferenceDatabaseFile,
                     TableListText({{1, QStringLiteral("VERSAO"), {}, QStringLiteral("ID"), {}, true, false}}), {}, {},
                     "1.0\n");  // the old database's release comes before this one
    };
    c.missing = [&](const QString& live) { return missingWork(live, tables, rows); };
    for (auto _ : state)
        timeRun(state, c);
}
// An office's database of the oldest release, built from the scripts its commit kept (complete,
// with the release's own VERSAO: its bare number), with a table of the office's that holds `rows`
// rows and a procedure of its own (a typed literal, a window function); and today's release, as the
// release tool ships it: a new installation's database for reference, the list of what each release
// shipped and the release history kept beside the scripts. A real upgrade, whose comparison reads
// the whole schema and finds what the releases since changed, and whose table list is the one the
// release tool writes.
struct TRelease {
    QTemporaryDir dir;
    QString live, source, release;
};

QByteArray sourceFile(const char* path)
{
    QFile f(buildpaths::sourceDir(u"/") + QLatin1String(path));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string(path) + " was not read");
    return f.readAll();
}

const TRelease& release(int rows)
{
    static std::map<int, std::unique_ptr<TRelease>> built;
    auto& made = built[rows];
    if (!made) {
        made = std::make_unique<TRelease>();
        made->live = made->dir.filePath(QStringLiteral("antiga.fdb"));
        made->source = made->dir.filePath(QStringLiteral("referencia-fonte.fdb"));
        std::fprintf(stderr, "building the oldest release with an office table of %d rows...\n", rows);
        for (const auto& [from, to] : {std::pair{buildpaths::oldestReleaseDb(), made->live},
                                       std::pair{buildpaths::templatePadraoDb(), made->source}}) {
            if (!QFile::copy(from, to))
                throw std::runtime_error("a release's database was not copied (the oldest is built only in a clone with its "
                                         "history)");
            QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
        }
        TFbAttachment reference = TFbAttachment::Attach(made->source, {QStringLiteral("SYSDBA"), {}});
        made->release = reference.Text(QStringLiteral("SELECT VERSAO FROM VERSAO")).trimmed();
        reference.Detach();
        TFbAttachment db = TFbAttachment::Attach(made->live, {QStringLiteral("SYSDBA"), {}});
        db.Execute(QStringLiteral("CREATE TABLE CASA_LANCAMENTOS (ID BIGINT NOT NULL PRIMARY KEY, DIA DATE, VALOR "
                                  "NUMERIC(15, 2), GRUPO INTEGER, HISTORICO VARCHAR(60))"));
        db.Execute(QStringLiteral("CREATE INDEX CASA_IX_LANCAMENTOS_DIA ON CASA_LANCAMENTOS (DIA)"));
        db.Execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                  "INSERT INTO CASA_LANCAMENTOS VALUES (:I + 1, DATEADD(MOD(:I, 3650) DAY TO DATE '2015-01-01'), "
                                  ":I * 0.25, MOD(:I, 97), 'lancamento do escritorio numero ' || :I); I = I + 1; END END")
                       .arg(rows));
        db.Execute(QStringLiteral("CREATE PROCEDURE CASA_ULTIMOS RETURNS (ID BIGINT, ORDEM BIGINT) AS\nBEGIN\n"
                                  "  FOR SELECT ID, ROW_NUMBER() OVER (PARTITION BY GRUPO ORDER BY DIA DESC) FROM CASA_LANCAMENTOS\n"
                                  "    WHERE DIA >= DATE '2024-01-01' INTO :ID, :ORDEM DO\n    SUSPEND;\nEND"));
        db.Detach();
    }
    return *made;
}

void BM_ReleaseUpgradeVsGbakPairs(benchmark::State& state)
{
    const int rows = setting("FOLHA_BENCH_ROWS", int(state.range(0)));
    const TRelease& built = release(rows);
    TCase c;
    c.live = built.live;
    c.source = built.source;
    c.ship = [&](const QString& shipped) {
        cmp::FbConnection reference;
        reference.settings() = {c.source, QStringLiteral("SYSDBA"), {}, {}, QStringLiteral("ISO8859_1"), 3};
        const QByteArray list = TableListText(ReferenceTableList(reference));
        reference.setConnected(false);
        // The releases before this one, and what the list says earlier releases shipped and this one no longer does.
        const QByteArray shippedList = sourceFile("db/objetos-entregues.txt");
        QStringList history = ParseReleaseHistory(sourceFile("db/versoes.txt"));
        if (const qsizetype own = history.indexOf(built.release); own >= 0)
            history = history.mid(0, own);
        reference.setConnected(true);
        const QByteArray discards = NoLongerShipped(shippedList, SchemaObjects(reference)).join(u'\n').toUtf8();
        reference.setConnected(false);
        WriteRelease(shipped, "-- nada a reconstruir\n", "-- nada a reconstruir\n", c.source, ReferenceDatabaseFile, list, {},
                     discards, history.join(u'\n').toUtf8() + '\n', shippedList);
    };
    c.missing = [rows, &built](const QString& live) {
        TFbAttachment db = TFbAttachment::Attach(live, {QStringLiteral("SYSDBA"), {}});
        QStringList problems;
        if (const QString v = db.Text(QStringLiteral("SELECT VERSAO FROM VERSAO")).trimmed(); v != built.release)
            problems << QStringLiteral("versao %1").arg(v);
        if (const QString n = db.Text(QStringLiteral("SELECT COUNT(*) FROM CASA_LANCAMENTOS")); n != QString::number(rows))
            problems << QStringLiteral("%1 linhas do escritorio em vez de %2").arg(n).arg(rows);
        if (db.Text(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'CASA_ULTIMOS'")) !=
            QLatin1String("1"))
            problems << QStringLiteral("o procedimento do escritorio");
        db.Detach();
        return problems.join(QStringLiteral("; "));
    };
    for (auto _ : state)
        timeRun(state, c);
}
// The office's table: a million rows (some 110 MB); in the test command's run a hundred.
BENCHMARK(BM_ReleaseUpgradeVsGbakPairs)
    ->ArgNames({"office_rows"})
    ->Arg(tamanho(1000000, 100))
    ->Iterations(1)
    ->Repetitions(tamanho(3, 1))
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Data-heavy, then schema-heavy; in the test command's run five small tables once.
BENCHMARK(BM_UpdateRunVsGbakPairs)
    ->ArgNames({"tables", "rows"})
    ->Apply([](benchmark::internal::Benchmark* b) {
        if (tamanhoPequeno())
            b->Args({5, 10});
        else
            b->Args({100, 3000})->Args({500, 600});
    })
    ->Iterations(1)
    ->Repetitions(tamanho(3, 1))
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the run's window is never seen here
    // the embedded engine here and in the isql it starts works in a lock folder of this user's own
    if (QString erro; !prepareFirebirdEnvironment(&erro))
        qFatal("%s", qPrintable(erro));
    QApplication app(argc, argv);
    const auto [privateKey, publicKey] = NewReleaseKeys();  // the release it writes is signed
    SetReleaseSigningKey(privateKey);
    SetTrustedReleaseKey(publicKey);
    return runBenchmarks(argc, argv);
}

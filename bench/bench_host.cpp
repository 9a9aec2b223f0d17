// The host's start as the user waits for it on the template database: a new process that loads the
// packages (their forms registered), opens the connection and shows the window with its list of
// forms. The list comes from the registry alone: no form is created, so no form's query runs.
// Each start is a process of its own, so the engine and the packages load cold every time; the
// child reports the time from its first line to the window shown, and apart the connection (the
// engine's first attach) and the window, as counters.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

#include "CaminhosDaBuild.h"
#include "BenchMain.h"
#include "FirebirdEnvironment.h"
#include "PackageLoader.h"
#include "THostWindow.h"
#include "core/GlobalDataModule.h"
#include "registry/ClassRegistry.h"

namespace {

const char* kPartida = "--uma-partida";

// The child: one start of the host on the database given; on stdout the nanoseconds to the window
// shown, of the connection and of the window.
int umaPartida(int argc, char** argv, const QElapsedTimer& relogio)
{
    if (QString erro; !prepareFirebirdEnvironment(&erro))
        qFatal("%s", qPrintable(erro));
    QApplication app(argc, argv);
    PackageLoader packages;
    if (!packages.load(buildpaths::binDir()).isEmpty() || RegisteredClasses().isEmpty())
        return 1;
    vcl::ConnectionParams params;
    params.database = QString::fromLocal8Bit(argv[2]);
    const qint64 antesDaConexao = relogio.nsecsElapsed();
    ConectaBancoDeDados(params);
    const qint64 antesDaJanela = relogio.nsecsElapsed();
    {
        THostWindow window;
        window.show();
        QApplication::processEvents();
        const qint64 fim = relogio.nsecsElapsed();
        std::printf("%lld %lld %lld\n", static_cast<long long>(fim), static_cast<long long>(antesDaJanela - antesDaConexao),
                    static_cast<long long>(fim - antesDaJanela));
        std::fflush(stdout);
    }
    DesconectaBancoDeDados();
    return 0;
}

struct HostFolder {
    QTemporaryDir dir;
    QString database;

    HostFolder()
    {
        database = dir.filePath(QStringLiteral("folha.fdb"));
        if (!QFile::copy(buildpaths::templateDb(), database))
            throw std::runtime_error("cannot copy the template database");
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }
};

void BM_HostStart(benchmark::State& state)
{
    static HostFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.dir.path());  // the window's own settings
    double conexao = 0, janela = 0;
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kPartida), folder.database});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("the host did not start");
            break;
        }
        const QList<QByteArray> tempos = p.readAllStandardOutput().trimmed().split(' ');
        state.SetIterationTime(tempos.value(0).toLongLong() / 1e9);
        conexao += tempos.value(1).toLongLong() / 1e6;
        janela += tempos.value(2).toLongLong() / 1e6;
    }
    state.counters["conexao_ms"] = benchmark::Counter(conexao, benchmark::Counter::kAvgIterations);
    state.counters["janela_ms"] = benchmark::Counter(janela, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HostStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(tamanho(5, 1));

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer relogio;
    relogio.start();
    if (argc == 3 && qstrcmp(argv[1], kPartida) == 0)
        return umaPartida(argc, argv, relogio);
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

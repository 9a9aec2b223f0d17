// The host's start as the user waits for it on the template database: the packages loaded (their
// forms registered), the connection opened, the window built with its list of forms and shown.
// The list comes from the registry alone: no form is created, so no form's query runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "FirebirdEnvironment.h"
#include "PackageLoader.h"
#include "THostWindow.h"
#include "core/GlobalDataModule.h"
#include "registry/ClassRegistry.h"

namespace {

struct HostFolder {
    QTemporaryDir dir;
    vcl::ConnectionParams params;

    HostFolder()
    {
        params.database = dir.filePath(QStringLiteral("folha.fdb"));
        if (!QFile::copy(QStringLiteral(FOLHA_TEMPLATE_DB), params.database))
            throw std::runtime_error("cannot copy the template database");
        QFile::setPermissions(params.database, QFile::ReadOwner | QFile::WriteOwner);
        // the window's settings (recent forms, geometry) in a folder of this run
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
};

void BM_HostStart(benchmark::State& state)
{
    static HostFolder folder;
    for (auto _ : state) {
        PackageLoader packages;
        if (!packages.load(QStringLiteral(FOLHA_BIN_DIR)).isEmpty())
            state.SkipWithError("a package did not load");
        ConectaBancoDeDados(folder.params);
        {
            THostWindow window;
            window.show();
            QApplication::processEvents();
            if (RegisteredClasses().isEmpty())
                state.SkipWithError("no form registered");
            state.PauseTiming();
        }
        DesconectaBancoDeDados();
        packages.unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HostStart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareFirebirdEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

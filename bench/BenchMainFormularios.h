#pragma once
// The main of the benchmarks that open a database and the forms: the engine's lock folder, forms
// without a screen, the application object, then the benchmarks the command line selects.

#include <QApplication>
#include <QFile>
#include <QString>

#include "BenchMain.h"
#include "FirebirdEnvironment.h"

inline int runBenchmarksFormularios(int argc, char** argv)
{
    if (QString erro; !prepareFirebirdEnvironment(&erro))
        qFatal("%s", qPrintable(erro));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

// The template database (modelo, the build's FOLHA_TEMPLATE_DB) copied to arquivo for a
// benchmark's run; false, the benchmark skipped with the reason, when the copy cannot be made.
inline bool copiaBancoModelo(benchmark::State& state, const QString& modelo, const QString& arquivo)
{
    if (QFile::copy(modelo, arquivo))
        return true;
    state.SkipWithError("cannot copy the template database");
    return false;
}

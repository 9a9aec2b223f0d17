#pragma once
// The main of the benchmarks that open a database and the forms: the engine's lock folder, forms
// without a screen, the application object, then the benchmarks the command line selects.

#include <QApplication>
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

#pragma once
// The main of the benchmarks that open a database and the forms: the engine's lock folder, forms
// without a screen, the application object, then the benchmarks the command line selects.

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <optional>

#include "BenchMain.h"
#include "FirebirdEnvironment.h"
#include "db/FbDatabase.h"

inline int runBenchmarksFormularios(int argc, char** argv)
{
    if (QString erro; !prepareFirebirdEnvironment(&erro))
        qFatal("%s", qPrintable(erro));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

// The template database (modelo, buildpaths::templateDb()) copied into pasta for a
// benchmark's run, as the parameters that open it; none, the benchmark skipped with the reason,
// when the copy cannot be made.
inline std::optional<vcl::ConnectionParams> copiaBancoModelo(benchmark::State& state, const QString& modelo,
                                                             const QTemporaryDir& pasta)
{
    vcl::ConnectionParams params;
    params.database = pasta.filePath(QStringLiteral("bench.fdb"));
    if (QFile::copy(modelo, params.database))
        return params;
    state.SkipWithError("cannot copy the template database");
    return std::nullopt;
}

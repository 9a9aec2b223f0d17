// main() of the Updater's test programs: widgets need a QApplication, nobody sees a window, the
// embedded engine keeps its lock files in a folder of this program alone, releases are signed, and
// a signal asks a run to stop as it asks the program's.
#include <gtest/gtest.h>

#include "RunStop.h"
#include "ScriptArchives.h"
#include "Sinais.h"
#include "support/processo/ProcessoDeTeste.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    // SIGTERM and SIGINT as the Updater takes them: read by its own watcher, before any thread starts.
    const int sinais = BloqueiaSinais();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::PastaTravasPropria();
    // programs run side by side: each keeps its settings in a folder of its own
    QTemporaryDir configuracoes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracoes.filePath(QStringLiteral("usuario")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, configuracoes.filePath(QStringLiteral("maquina")));
    QApplication app(argc, argv);
    WatchStopSignals(sinais);
    // The releases the tests write are signed with a key of this run, which the program trusts.
    const auto [privateKey, publicKey] = NewReleaseKeys();
    SetReleaseSigningKey(privateKey);
    SetTrustedReleaseKey(publicKey);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::IniciaVigia();
    return RUN_ALL_TESTS();
}

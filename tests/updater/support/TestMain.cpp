// main() of the Updater's test programs: widgets need a QApplication, nobody sees a window, the
// embedded engine keeps its lock files in a folder of this user, and releases are signed.
#include <gtest/gtest.h>

#include "ScriptArchives.h"

#include <QApplication>
#include <QDir>

#include <unistd.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString dir = QDir::tempPath() + QStringLiteral("/folha-fb-lock-%1").arg(getuid());
        QDir().mkpath(dir);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
    }
    QApplication app(argc, argv);
    // The releases the tests write are signed with a key of this run, which the program trusts.
    const auto [privateKey, publicKey] = NewReleaseKeys();
    SetReleaseSigningKey(privateKey);
    SetTrustedReleaseKey(publicKey);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

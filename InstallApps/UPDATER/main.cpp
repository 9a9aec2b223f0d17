// The Updater: started by another program of the system with a mode letter, it brings the
// installed database up to the release and answers with its exit code and install log.
#include "IBRestMain.h"
#include "Interaction.h"
#include "Unitlog.h"
#include "UpdaterServices.h"

#include <QApplication>
#include <QDir>

#include <unistd.h>

int main(int argc, char** argv)
{
    // Our arguments as given: QApplication would take words such as "-style" for itself.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    OpenLog(LogFolder());
    // The embedded engine keeps its lock files in a folder of this user.
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString dir = QDir::tempPath() + QStringLiteral("/folha-fb-lock-%1").arg(getuid());
        QDir().mkpath(dir);
        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
    }
    QApplication app(argc, argv);
    TDialogInteraction interaction;
    TUpdaterServices services;
    const int code = UpdaterMain(args, services, interaction);
    ShutdownLog();
    return code;
}

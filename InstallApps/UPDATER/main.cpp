// The Updater: started by another program of the system with a mode letter, it brings the
// installed database up to the release and answers with its exit code and install log.
#include "FirebirdEnvironment.h"
#include "IBRestMain.h"
#include "Interaction.h"
#include "RunStop.h"
#include "Sinais.h"
#include "Unitlog.h"
#include "UpdaterServices.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // A logout or a service stop is read on a thread of the Updater's own, before any other starts.
    const int stopSignals = BloqueiaSinais();
    // Our arguments as given: QApplication would take words such as "-style" for itself.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    // Started without a mode (or asked for help) there is no run: it says how it is started, in a
    // terminal without a display too, and the last run's log stays as it was.
    if (!UpdaterRunsAMode(args)) {
        std::fputs(UpdaterUsage().toUtf8().constData(), stdout);
        return 0;
    }
    if (!OpenLog(LogFolder()))
        std::fprintf(stderr, "Updater: %s\n", LogNotWritten().toLocal8Bit().constData());
    // The embedded engine keeps its lock files in a folder of this user alone.
    if (QString erro; !prepareFirebirdEnvironment(&erro)) {
        std::fprintf(stderr, "Updater: %s\n", erro.toLocal8Bit().constData());
        RunState().RunFailed = true;
        LogLine(erro);
        ShutdownLog();
        return 1;
    }
    QApplication app(argc, argv);
    WatchStopSignals(stopSignals);
    TDialogInteraction interaction;
    TUpdaterServices services;
    const int code = UpdaterMain(args, services, interaction);
    ShutdownLog();
    return code;
}

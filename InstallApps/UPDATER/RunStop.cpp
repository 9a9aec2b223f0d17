#include "RunStop.h"

#include "Sinais.h"
#include "Unitlog.h"

#include <QApplication>
#include <QWidget>

#include <ibase.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<int> signalNumber{0};
std::atomic<int> deferred{0};
std::atomic<bool> ending{false};
std::atomic<bool> forcing{false};   // the bound passed: the process ends with 128 + the signal
std::atomic<bool> telling{false};   // the run's thread tells the forced end in its box
std::atomic<std::chrono::milliseconds::rep> stopDeadline{std::chrono::milliseconds(PrazoParada).count()};

QString signalName(int signal) { return NomeDoSinal(signal); }

// A box waiting for the user (the busy database's retry, the connection dialog, a message) closes
// with its safe answer; the run goes on to its next point that can stop.
void closeTheBox()
{
    if (QWidget* box = QApplication::activeModalWidget())
        box->close();
}

}  // namespace

void WatchStopSignals(int fd)
{
    if (fd < 0)
        return;
    std::thread([fd] {
        int signal = 0;
        for (;;) {
            while (!signal)
                signal = EsperaSinal(fd, -1);
            signalNumber = signal;
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, closeTheBox, Qt::QueuedConnection);
            using clock = std::chrono::steady_clock;
            auto deadline = clock::now() + std::chrono::milliseconds(stopDeadline.load());
            bool extended = false, forced = false;
            int next = 0;
            while (signalNumber != 0) {
                if ((next = EsperaSinal(fd, 250)) != 0) {
                    // a second signal: at once; unless the first was forgotten meanwhile, then it
                    // is a request of its own
                    forced = signalNumber != 0;
                    break;
                }
                if (clock::now() < deadline)
                    continue;
                if (ending && !extended) {
                    deadline += PrazoAvisoParada + std::chrono::seconds(5);
                    extended = true;
                    continue;
                }
                forced = true;
                break;
            }
            signal = forced ? signal : next;
            if (!forced)
                continue;  // the request was forgotten (a test's next case)
            forcing = true;
            const QString line = ForcedEndLine();
            LogLineAside(line);
            std::fprintf(stderr, "Updater: %s\n", line.toLocal8Bit().constData());
            DesligaMotor(std::chrono::seconds(2), fb_shutrsn_signal);
            std::fflush(nullptr);
            // A statement the engine's end cut short brings the run's thread to its end: it says
            // in its box what the next start does, and ends with this same code.
            const auto cut = clock::now();
            while (clock::now() - cut < std::chrono::seconds(1) ||
                   (telling && clock::now() - cut < PrazoAvisoParada + std::chrono::seconds(5)))
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::_exit(128 + signal);
        }
    }).detach();
}

bool ForcedEnd() { return forcing; }

void TellingForcedEnd() { telling = true; }

QString ForcedEndLine()
{
    return QStringLiteral("Atualização encerrada à força: o pedido para terminar (%1) não foi atendido a tempo; a "
                          "próxima abertura do Folha ou do Atualizador devolve a base de dados.")
        .arg(signalName(signalNumber));
}

void SetStopDeadline(std::chrono::milliseconds deadline) { stopDeadline = deadline.count(); }

int StopSignal() { return signalNumber; }

QString StopLine()
{
    return QStringLiteral("Atualização interrompida: o Atualizador recebeu um pedido para terminar (%1).")
        .arg(signalName(signalNumber));
}

void CheckStop()
{
    if (signalNumber != 0 && deferred == 0 && !ending)
        throw TRunStopped{};
}

TStopDeferred::TStopDeferred() { ++deferred; }

TStopDeferred::~TStopDeferred() { --deferred; }

void RunEnding() { ending = true; }

void ForgetStopRequest()
{
    ending = false;
    signalNumber = 0;
}

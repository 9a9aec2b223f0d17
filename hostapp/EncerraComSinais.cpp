#include "EncerraComSinais.h"

#include <QApplication>
#include <QElapsedTimer>

#include <ibase.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <memory>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

namespace {

// The signal's number once one came (0 while none): waits up to ms milliseconds, -1 for ever.
int esperaSinal(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0)
        return 0;
    signalfd_siginfo info{};
    int sinal = 0;
    while (::read(fd, &info, sizeof info) == ssize_t(sizeof info))
        sinal = int(info.ssi_signo);
    return sinal;
}

std::atomic<bool> sinalAtendido{false};
std::atomic<bool> desligandoMotor{false};


// Ends the engine's attachments (and so its hold on the lock folder's shared memory) before the
// program ends where it stands; on a thread of its own, as the engine may itself be stuck.
void desligaMotor()
{
    auto pronto = std::make_shared<std::promise<void>>();
    std::future<void> fim = pronto->get_future();
    std::thread([pronto] {
        fb_shutdown(PrazoDesligaMotorMs, fb_shutrsn_signal);
        pronto->set_value();
    }).detach();
    fim.wait_for(std::chrono::milliseconds(PrazoDesligaMotorMs + 500));
}

}  // namespace

int BloqueiaSinais()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    return signalfd(-1, &sinais, SFD_CLOEXEC | SFD_NONBLOCK);
}

void EncerraComSinais(int fd)
{
    if (fd < 0)
        return;
    std::thread([fd] {
        int sinal = 0;
        while (!sinal)
            sinal = esperaSinal(fd, -1);
        auto atendido = std::make_shared<std::atomic<bool>>(false);
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                app,
                [atendido] {
                    *atendido = true;
                    sinalAtendido = true;
                    QApplication::closeAllWindows();
                    QApplication::quit();
                },
                Qt::QueuedConnection);
        }
        QElapsedTimer tempo;
        tempo.start();
        while (!*atendido && tempo.elapsed() < PrazoSinalMs)
            if (esperaSinal(fd, 100))
                break;  // a second signal: at once
        if (!*atendido) {
            desligandoMotor = true;
            desligaMotor();
            ::_exit(128 + sinal);
        }
        // the windows are closing; a second signal ends a shutdown that hangs
        for (;;)
            if (const int outro = esperaSinal(fd, -1))
                ::_exit(128 + outro);
    }).detach();
}

bool SinalAtendido() { return sinalAtendido; }

void AguardaFimPeloSinal()
{
    if (desligandoMotor)
        for (;;)
            ::pause();
}

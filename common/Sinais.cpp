/*
 * Takes the termination signals out of normal delivery, hands them over as numbers read from a
 * descriptor, and shuts the engine down with a bounded wait. The blocking has to come before other
 * threads start, since they inherit the mask. It also survives exec, which is why a child has to
 * undo it.
 */
#include "Sinais.h"

#include <ibase.h>

#include <QString>

#include <csignal>
#include <future>
#include <memory>
#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

int BloqueiaSinais()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);
    return signalfd(-1, &sinais, SFD_CLOEXEC | SFD_NONBLOCK);
}

QString NomeDoSinal(int sinal)
{
    switch (sinal) {
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QStringLiteral("SIGTERM");
    }
}

int EsperaSinal(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0)
        return 0;
    signalfd_siginfo info{};
    int sinal = 0;
    // Empties the queue: signals pending together count as one and the last read wins. The
    // non-blocking descriptor is what ends the loop.
    while (::read(fd, &info, sizeof info) == ssize_t(sizeof info))
        sinal = int(info.ssi_signo);
    return sinal;
}

bool DesligaMotor(std::chrono::milliseconds prazo, int motivo)
{
    auto pronto = std::make_shared<std::promise<void>>();
    std::future<void> fim = pronto->get_future();
    // Detached: when the engine does not come back, the thread stays where it stopped until _exit.
    std::thread([pronto, prazo, motivo] {
        fb_shutdown(unsigned(prazo.count()), motivo);
        pronto->set_value();
    }).detach();
    // The engine gets `prazo` as its own timeout; the extra 500 ms lets the call return, so 2000
    // waits up to 2500.
    return fim.wait_for(prazo + std::chrono::milliseconds(500)) == std::future_status::ready;
}

void DesbloqueiaSinaisNoFilho()
{
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGHUP);
    ::sigprocmask(SIG_UNBLOCK, &sinais, nullptr);
}

#include "EncerraComSinais.h"

#include <QApplication>
#include <QElapsedTimer>

#include <ibase.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<bool> sinalAtendido{false};
std::atomic<bool> desligandoMotor{false};

// Ends the engine's attachments before the program ends where it stands.
void desligaMotor() { DesligaMotor(std::chrono::milliseconds(PrazoDesligaMotorMs), fb_shutrsn_signal); }

}  // namespace

void EncerraComSinais(int fd)
{
    if (fd < 0)
        return;
    std::thread([fd] {
        int sinal = 0;
        while (!sinal)
            sinal = EsperaSinal(fd, -1);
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
            if (EsperaSinal(fd, 100))
                break;  // a second signal: at once
        if (!*atendido) {
            desligandoMotor = true;
            desligaMotor();
            ::_exit(128 + sinal);
        }
        // the windows are closing; a second signal ends a shutdown that hangs
        for (;;)
            if (const int outro = EsperaSinal(fd, -1))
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

int EncerraPrograma(int codigo)
{
    if (!DesligaMotor(std::chrono::milliseconds(PrazoDesligaMotorMs), fb_shutrsn_app_stopped)) {
        std::fflush(nullptr);
        ::_exit(codigo);
    }
    return codigo;
}

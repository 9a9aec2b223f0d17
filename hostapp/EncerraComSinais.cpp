#include "EncerraComSinais.h"

#include <QApplication>
#include <QAbstractEventDispatcher>
#include <QElapsedTimer>

#include "core/UnitFimPedido.h"

#include <ibase.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<bool> sinalAtendido{false};
std::atomic<bool> deVoltaAoLaco{false};
std::atomic<bool> desligandoMotor{false};

// Ends the engine's attachments before the program ends where it stands.
void desligaMotor() { DesligaMotor(std::chrono::milliseconds(PrazoDesligaMotorMs), fb_shutrsn_signal); }

// The request ran; the program is back once an event loop waits for more (its work done) or the
// main loop ended. A run that turns the loop itself (an export showing its progress) runs the
// request too, and goes on: until it is back, the bound still holds.
void marcaDeVolta()
{
    if (sinalAtendido)
        deVoltaAoLaco = true;
}

}  // namespace

void EncerraComSinais(int fd)
{
    if (fd < 0)
        return;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, marcaDeVolta, Qt::DirectConnection);
        if (QAbstractEventDispatcher* laco = QAbstractEventDispatcher::instance(app->thread()))
            QObject::connect(laco, &QAbstractEventDispatcher::aboutToBlock, app, marcaDeVolta, Qt::DirectConnection);
    }
    std::thread([fd] {
        int sinal = 0;
        while (!sinal)
            sinal = EsperaSinal(fd, -1);
        // long work stops at its next safe point from now on, whatever loop runs the request
        PedeFimDoPrograma();
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(
                app,
                [] {
                    sinalAtendido = true;
                    QApplication::closeAllWindows();
                    QApplication::quit();
                },
                Qt::QueuedConnection);
        }
        QElapsedTimer tempo;
        tempo.start();
        while (!deVoltaAoLaco && tempo.elapsed() < PrazoSinalMs)
            if (EsperaSinal(fd, 100))
                break;  // a second signal: at once
        if (!deVoltaAoLaco) {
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
    // the program's own end, bounded by itself: a request taken by a box before the main loop
    // ran is back here
    marcaDeVolta();
    if (!DesligaMotor(std::chrono::milliseconds(PrazoDesligaMotorMs), fb_shutrsn_app_stopped)) {
        std::fflush(nullptr);
        ::_exit(codigo);
    }
    return codigo;
}

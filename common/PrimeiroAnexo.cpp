/*
 * Tests whether the embedded engine answers, by attaching to its service manager on a separate
 * thread while the caller waits with a deadline. A promise is the link between the two: the worker
 * fulfils it after its cleanup, and the waiter polls its future in slices, running the callback in
 * between. The remaining functions give the text for a failed wait and the lock folder's path.
 */
#include "PrimeiroAnexo.h"

#include "EsperaProcesso.h"

#include <QFile>

#include <firebird/Interface.h>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

using namespace Firebird;

bool MotorEmbutidoResponde(std::chrono::milliseconds prazo, const std::function<void()>& enquanto)
{
    // Shared by both sides, so the promise still exists if the worker finishes after this function
    // gave up.
    auto respondeu = std::make_shared<std::promise<void>>();
    std::future<void> fim = respondeu->get_future();
    // Detached: when the engine does not answer, the thread stays where it stopped until the
    // process ends.
    std::thread([respondeu] {
        IMaster* master = fb_get_master_interface();
        IStatus* status = master->getStatus();
        CheckStatusWrapper st(status);
        IProvider* provider = master->getDispatcher();
        IXpbBuilder* spb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        if (!(st.getState() & IStatus::STATE_ERRORS)) {
            spb->insertString(&st, isc_spb_user_name, "SYSDBA");
            IService* servico = provider->attachServiceManager(&st, "service_mgr", spb->getBufferLength(&st),
                                                               spb->getBuffer(&st));
            if (servico) {
                st.init();
                servico->detach(&st);
                // A detach that succeeds also gives up the interface, so release is left for one
                // that failed.
                if (st.getState() & IStatus::STATE_ERRORS)
                    servico->release();
            }
            spb->dispose();
        }
        provider->release();
        status->dispose();
        // Reached after an attach error too: an engine that refuses has still answered.
        respondeu->set_value();
    }).detach();
    const auto limite = std::chrono::steady_clock::now() + prazo;
    for (;;) {
        const auto resta = limite - std::chrono::steady_clock::now();
        // With 250 ms and a quick callback the slices are about 100, 100 and 50, the callback
        // running after the first two.
        if (fim.wait_for(std::min<std::chrono::steady_clock::duration>(resta, std::chrono::milliseconds(100)))
            == std::future_status::ready)
            return true;
        if (std::chrono::steady_clock::now() >= limite)
            return false;
        if (enquanto)
            enquanto();
    }
}

QString MensagemMotorNaoRespondeu(const QString& pastaTravas)
{
    return QStringLiteral("O banco de dados não respondeu em %1; a pasta de travas %2 pode estar presa por um "
                          "programa encerrado à força. Ela se libera quando terminar todo programa do Folha que a "
                          "usa: feche todas as janelas do Folha (e o Atualizador) e abra de novo.")
        .arg(DuracaoLegivel(PrazoPrimeiroAnexo), pastaTravas);
}

QString PastaTravasAtual() { return QFile::decodeName(qgetenv("FIREBIRD_LOCK")); }

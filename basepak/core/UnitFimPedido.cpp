#include "core/UnitFimPedido.h"

#include <atomic>

namespace {
std::atomic<bool> fimPedido{false};
}

void PedeFimDoPrograma() { fimPedido = true; }

bool FimDoProgramaPedido() { return fimPedido; }

void VerificaFimDoPrograma()
{
    if (fimPedido)
        throw TFimDoProgramaPedido();
}

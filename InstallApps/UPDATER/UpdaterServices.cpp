#include "UpdaterServices.h"

#include <stdexcept>

void TUpdaterServices::CheckService(TIBRestMainForm&) {}

void TUpdaterServices::RunUpdate(TIBRestMainForm&)
{
    throw std::runtime_error("atualizacao ainda nao disponivel");
}

QString TUpdaterServices::SearchServer(TIBRestMainForm&) { return {}; }

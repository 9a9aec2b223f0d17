#include "UpdaterServices.h"

#include "DatabaseServices.h"

#include <stdexcept>

void TUpdaterServices::CheckService(TIBRestMainForm& form) { TDatabaseServices(form).CheckService(); }

void TUpdaterServices::RunUpdate(TIBRestMainForm&)
{
    throw std::runtime_error("atualizacao ainda nao disponivel");
}

QString TUpdaterServices::SearchServer(TIBRestMainForm&) { return {}; }

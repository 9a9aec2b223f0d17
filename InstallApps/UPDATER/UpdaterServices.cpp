#include "UpdaterServices.h"

#include "DatabaseServices.h"
#include "ProcuraIP.h"

#include <stdexcept>

void TUpdaterServices::CheckService(TIBRestMainForm& form) { TDatabaseServices(form).CheckService(); }

void TUpdaterServices::RunUpdate(TIBRestMainForm& form) { TUpdateRun(form, m_upgrade).RunUpdate(); }

namespace {
// Until the engine compares whole structures, no run may report an upgrade it did not make.
[[noreturn]] void engineMissing() { throw std::runtime_error("comparacao de estruturas indisponivel nesta versao"); }
}  // namespace

void TEngineSchemaUpgrade::EmptyBodies(const QString&, const TFbLogin&) { engineMissing(); }

bool TEngineSchemaUpgrade::Upgrade(const QString&, const QString&, const TFbLogin&, QStringList&) { engineMissing(); }

bool TEngineSchemaUpgrade::Matches(const QString&, const QString&, const TFbLogin&) { engineMissing(); }

QString TUpdaterServices::SearchServer(TIBRestMainForm& form)
{
    TFrmProcura search(&form);
    search.exec();
    return search.FoundServer;
}

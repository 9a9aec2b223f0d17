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
    // Tests (and a technician) may point the sweep at another network and port.
    TServerSearch sweep;
    sweep.Prefix = qEnvironmentVariable("FOLHA_UPDATER_SEARCH_PREFIX");
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("FOLHA_UPDATER_SEARCH_PORT", &ok);
    if (ok && port > 0 && port < 65536)
        sweep.Port = quint16(port);
    TFrmProcura search(&form, sweep);
    search.exec();
    return search.FoundServer;
}

#pragma once
// What the RAIS record tests share: the sample registry of the year 2010 (RaisExemplo.h) in a
// database of their own, its establishments, takers and responsible persons read as the worker
// reads them, and the message of a refused run.

#include "rais/UnitArquivoRais.h"

#include "base/UnitArquivoExportacao.h"
#include "db/FbDatabase.h"

#include "support/RaisExemplo.h"
#include "support/TestDatabase.h"

#include <QString>

#include <functional>

namespace raisteste {

inline QString s(const char* t) { return QString::fromUtf8(t); }
inline QString b(int n) { return QString(n, u' '); }
inline QString z(int n) { return QString(n, u'0'); }

inline const QDate Movimento(2010, 1, 1);

// The message a refused run shows, or "" when it went through.
inline QString recusa(const std::function<void()>& f)
{
    try {
        f();
    } catch (const TErroRegistro& e) {
        return e.mensagem();
    }
    return {};
}

class RaisExemploTest : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        ids = testsupport::insereRaisExemplo(db());
    }
    // The establishments of the sample's list (the company, then "0002") in the year 2010.
    std::vector<QVariantMap> estabelecimentos()
    {
        vcl::Transaction tr(db());
        return Seleciona01(tr, ids.empresas, Movimento);
    }
    QVariantMap empresa() { return estabelecimentos().at(0); }
    QVariantMap segunda() { return estabelecimentos().at(1); }
    std::vector<QVariantMap> tomadores(const QVariantMap& estabelecimento)
    {
        vcl::Transaction tr(db());
        return SelecionaTomadores(tr, estabelecimento);
    }
    QVariantMap responsaveis()
    {
        vcl::Transaction tr(db());
        return Seleciona00(tr, testsupport::exemplo::Responsavel, testsupport::exemplo::Contato);
    }

    testsupport::exemplo::IdsRais ids;
};

}  // namespace raisteste

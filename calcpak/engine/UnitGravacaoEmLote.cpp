#include "engine/UnitGravacaoEmLote.h"

#include "calculo/Unitclasseerros.h"
#include "db/FbDatabase.h"
#include "db/FbEstatistica.h"

#include <utility>

TGravacaoEmLote::TGravacaoEmLote(vcl::Database& Db)
    : m_db(Db),
      m_transacao(std::make_unique<vcl::Transaction>(Db)),
      // a savepoint of a name in use replaces it: the group keeps one at a time
      m_marca(std::make_unique<vcl::Query>(*m_transacao, QStringLiteral("SAVEPOINT GRAVACAO"))),
      m_volta(std::make_unique<vcl::Query>(*m_transacao, QStringLiteral("ROLLBACK TO SAVEPOINT GRAVACAO")))
{
}

TGravacaoEmLote::~TGravacaoEmLote() = default;  // the transaction rolls back what it holds

void TGravacaoEmLote::Grava(const std::function<void(vcl::Transaction&)>& Escrita, bool UmComando)
{
    Transacao();
    if (!UmComando)
        m_marca->execute();
    const quint64 antes = vcl::statementsRun(m_db);
    try {
        Escrita(*m_transacao);
    } catch (...) {
        try {
            if (!UmComando)
                m_volta->execute();
            else if (vcl::statementsRun(m_db) - antes > 1)
                throw;  // more than the one statement said: nothing marks where the store began
        } catch (...) {
            Desfaz();
            m_desfeito = true;
        }
        throw;
    }
    ++m_pendentes;
}

vcl::Transaction& TGravacaoEmLote::Transacao()
{
    if (!m_transacao->isActive())
        m_transacao->start();
    return *m_transacao;
}

void TGravacaoEmLote::Confirma()
{
    const int pendentes = std::exchange(m_pendentes, 0);
    if (std::exchange(m_desfeito, false)) {
        Desfaz();  // the stores written after the failure go with the group they counted in
        throw EFolhaException(QStringLiteral("A gravação do lote foi desfeita após uma falha."));
    }
    if (!pendentes || !m_transacao->isActive())
        return;
    try {
        m_transacao->commit();
    } catch (...) {
        Desfaz();
        throw;
    }
}

void TGravacaoEmLote::Desfaz() noexcept
{
    try {
        if (m_transacao->isActive())
            m_transacao->rollback();
    } catch (...) {
        // the attachment is gone: so is the transaction
    }
}

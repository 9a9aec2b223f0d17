#pragma once
// The batch calculation's stores: each employee's movement written under a savepoint of its own in
// one transaction, committed a group of employees at a time. With forced writes a commit writes
// every page its transaction touched, and the movement lines touch an index page per event: a
// group shares those pages where a commit per employee writes them again for each one.

#include <functional>
#include <memory>

namespace vcl {
class Database;
class Query;
class Transaction;
}  // namespace vcl

class TGravacaoEmLote {
public:
    explicit TGravacaoEmLote(vcl::Database& Db);
    ~TGravacaoEmLote();  // what was not committed is undone
    TGravacaoEmLote(const TGravacaoEmLote&) = delete;
    TGravacaoEmLote& operator=(const TGravacaoEmLote&) = delete;

    // Writes one employee's store; a failure undoes that store alone and passes on. Should the
    // undoing itself fail, the whole group is undone and the next Confirma says so. A store of one
    // statement (UmComando) takes no savepoint: a statement that fails leaves nothing of itself.
    void Grava(const std::function<void(vcl::Transaction&)>& Escrita, bool UmComando = false);
    // Commits the stores written since the last commit. On failure nothing of them remains, and
    // the error passes on for the caller to count them as not stored.
    void Confirma();
    int Pendentes() const { return m_pendentes; }
    // The group's transaction, started when it is not: a calculation reads there what the stores
    // of the run not yet committed hold.
    vcl::Transaction& Transacao();

private:
    void Desfaz() noexcept;

    vcl::Database& m_db;
    std::unique_ptr<vcl::Transaction> m_transacao;
    std::unique_ptr<vcl::Query> m_marca, m_volta;
    int m_pendentes = 0;
    bool m_desfeito = false;  // the group was undone after a failed store
};

#pragma once
// The batch calculation's loop, without widgets: for each employee of a list, optionally adjust
// its launches, calculate and store; every failure of one employee goes to the run's log and the
// run goes on with the next. The batch dialog drives it from a worker thread, the benchmark
// directly.
//
// The run opens an attachment of its own and builds its own run context and payment: a
// connection and what hangs on it (transactions, statements) belong to one thread.

#include "calculo/UnitNaoDefinido.h"
#include "calculo/UnitTiposCalculo.h"
#include "core/Currency.h"
#include "db/FbDatabase.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TCritica;
class TCalculo;
class TFolha;
class TGravacaoEmLote;
class TFuncionario;
class TPagamento;

// An event the batch launch adds to every employee's launches: in a cost centre (-1: the
// employee's own), with reference and value (-1.00: not given).
struct TEventoLote {
    int64_t IDEvento = -1;
    int64_t IDCentroCusto = -1;
    vcl::Currency Referencia;
    vcl::Currency Valor;
};

struct TOpcoesProcessoCalculo {
    vcl::ConnectionParams Conexao;
    TTipoPagamento TipoPagamento = tpMensal;
    QDate DataReferencia;  // its month is calculated
    QDate DataPagamento;
    int Sequencia = 1;
    // Employees whose movement is stored are calculated again; otherwise skipped with an alert.
    bool Recalcular = true;
    bool CalcularMedia = false;     // 13th salary
    bool DiscriminarMedia = false;  // 13th salary: itemise the averages
    // One row per employee: ID_FUNCIONARIO, ID_EMPRESA, COD_EMPRESA, NOME_EMPRESA, COD_FUNCIONARIO,
    // NOME_FUNCIONARIO.
    std::vector<QVariantMap> Funcionarios;
    // Batch launch and removal: with either, an employee whose launches they leave as they were
    // is neither calculated nor stored.
    std::vector<TEventoLote> EventosAdicionar;
    std::vector<int64_t> EventosExcluir;
    bool SubstituirEventos = false;  // an added event the employee has takes the new amounts
};

// Where the run stands, in employees: each one processed counts in exactly one of Calculados
// (stored without an error), ComErros (any error entry, or not stored) and Ignorados (already
// calculated and left as it was, or left unchanged by the adjustments); ComAlertas counts those
// with alert entries whatever else they had.
struct TSituacaoProcessoCalculo {
    int Total = 0;
    int Processados = 0;
    int Calculados = 0;
    int ComErros = 0;
    int Ignorados = 0;
    int ComAlertas = 0;
};

class TProcessoCalculo {
public:
    explicit TProcessoCalculo(TOpcoesProcessoCalculo Opcoes);
    virtual ~TProcessoCalculo();
    TProcessoCalculo(const TProcessoCalculo&) = delete;
    TProcessoCalculo& operator=(const TProcessoCalculo&) = delete;

    // Attaches, builds the run context and the payment, and processes the list up to its end or a
    // stop; Situacao is called after each employee (the run waits for it). A failure to attach or
    // to build the run context passes on: nothing was processed.
    // A lost connection is met once: ConexaoPerdida (called from the run's thread) says whether to
    // attach again and go on, from the first employee whose store was not committed yet (those
    // stores went with the connection); without it, or on false or a failed attempt, the run ends
    // there, those employees counted as not stored under one entry in Portuguese. When the attempt
    // itself fails, SemReconexao is told the engine's text and every employee the run did not reach
    // is logged as not calculated.
    void Executa(const std::function<void(const TSituacaoProcessoCalculo&)>& Situacao = {},
                 const std::function<bool()>& ConexaoPerdida = {},
                 const std::function<void(const QString& detalhes)>& SemReconexao = {});
    // The batch launch meets a person whose stored termination pays the month: asked (from the
    // run's thread) with the words that name it whether the lines go into the termination, which
    // is then calculated again and stored; none given, or false: that person's month is not stored
    // and the log says why.
    std::function<bool(const QString& Pergunta)> LancaNaRescisao;

    // From any thread: the employee being processed is finished, then the run ends.
    void Parar() { m_parar.store(true); }
    bool Parado() const { return m_parar.load(); }

    const TOpcoesProcessoCalculo& Opcoes() const { return m_opcoes; }
    TSituacaoProcessoCalculo Situacao() const { return m_situacao; }
    // The run's log; read it once Executa has returned.
    TCritica& Critica() const;
    // The run's attachment while it runs (the benchmark counts its statements).
    vcl::Database& Database() const { return *m_db; }

protected:
    // GravadoAParte: stored and committed in a transaction of its own, outside the group.
    enum class TResultado { Calculado, GravadoAParte, Ignorado, NaoCalculado };
    // One employee of the list: adjust, calculate, store. NaoCalculado when the calculation
    // refused (its reasons are in the log already); errors it lets out become the "Calculo: "
    // entry of its row.
    virtual TResultado ProcessaFuncionario(const QVariantMap& Linha);

private:
    // The launches adjusted as the lists say; true when they changed.
    bool Ajusta(TCalculo& Calculo, TFuncionario& Funcionario);
    // A payment nothing is due of by law: an alert naming the employee, who is skipped.
    TResultado NadaDevido(TFuncionario& Funcionario, const class EFolhaException& Motivo);
    // Raises EFolhaException naming the stored payment of the calculation's key when its payment
    // date passed (Hoje): a payment made is never calculated again over itself.
    static void RecusaPagamentoFeito(class TCalculo& Calculo);
    // The complement of the stored vacation (a vacation's key: its first day and sequence), paid on
    // the run's date, at the salary in force at SalarioDe (not set: at the vacation), calculated;
    // EFolhaException naming the vacation when it does not calculate.
    std::unique_ptr<class TCalculoComplemento> ComplementoDasFerias(TFuncionario& Funcionario, const TCalculo& Ferias,
                                                                    const TDateTime& SalarioDe);
    // The "Calculo: " entry of the employee of the row.
    void RegistraErro(const QVariantMap& Linha, const QString& Mensagem);
    // Commits the group's stores; when that fails, its employees count as not stored, each with
    // the error in the log. True when the counters changed. A lost connection passes on
    // (vcl::ConnectionLostError) with the group kept, for the run to ask what to do.
    bool ConfirmaGrupo();
    // After a lost connection: attaches again when Reconectar agrees, the group's stores undone in
    // the counters and the log, and gives the employee to go on from (the group's first, else
    // Proximo); else counts the group and the employee at hand (Atual, if any) as not stored and
    // gives none.
    std::optional<size_t> RetomaAposPerda(const QVariantMap* Atual, size_t Proximo, const std::function<bool()>& Reconectar);
    std::function<void(const QString&)> m_semReconexao;

    TOpcoesProcessoCalculo m_opcoes;
    std::atomic<bool> m_parar{false};
    TSituacaoProcessoCalculo m_situacao;
    std::unique_ptr<vcl::Database> m_db;
    std::unique_ptr<vcl::Transaction> m_transacao;
    std::unique_ptr<TGravacaoEmLote> m_gravacao;
    std::vector<const QVariantMap*> m_grupo;  // stored since the last commit
    std::unique_ptr<TFolha> m_folha;
    std::unique_ptr<TPagamento> m_pagamento;
    std::unique_ptr<TCritica> m_criticaVazia;  // the log before a run built its context
};

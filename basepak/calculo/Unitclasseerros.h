#pragma once
// The payroll exceptions. A calculation reports what goes wrong as one of these; the run catches
// them per event and per employee and writes them to the calculation log: an EFolhaWarning as an
// alert, every other EFolhaException as an error. EFolhaStop (the user asked to stop) stands
// apart, so that no handler of payroll exceptions swallows it.
//
// Each specific class is created with its message text alone.

#include <QByteArray>
#include <QString>

#include <exception>

class EFolhaException : public std::exception {
public:
    explicit EFolhaException(QString Mensagem);
    const QString& Message() const { return m_mensagem; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

class EFolhaError : public EFolhaException {
public:
    using EFolhaException::EFolhaException;
};

class EFolhaWarning : public EFolhaException {
public:
    using EFolhaException::EFolhaException;
};

class EFolhaStop : public std::exception {
public:
    explicit EFolhaStop(QString Mensagem = {});
    const QString& Message() const { return m_mensagem; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

#define FOLHA_EXCECAO(Classe, Base)      \
    class Classe : public Base {         \
    public:                              \
        using Base::Base;                \
    };

// Construction of a calculation.
FOLHA_EXCECAO(ECalculoCreateError, EFolhaError)
FOLHA_EXCECAO(ECalculoCreateErrorOwnerInvalido, ECalculoCreateError)
FOLHA_EXCECAO(ECalculoFerias, EFolhaError)
FOLHA_EXCECAO(ECalculo13, EFolhaError)
// A 13th salary nothing is due of (no month of right): lawful, said as information.
FOLHA_EXCECAO(ECalculo13SemDireito, ECalculo13)
FOLHA_EXCECAO(ECalculoRetroativo, EFolhaError)
FOLHA_EXCECAO(ECalculoAdiantamentoSemPercentual, EFolhaError)
// An advance in the month a termination pays: nothing is due, said as information.
FOLHA_EXCECAO(ECalculoAdiantamentoNoMesDaRescisao, EFolhaError)
FOLHA_EXCECAO(ECalculoComplementoSemCalculoAComplementar, EFolhaError)
FOLHA_EXCECAO(ECalculoErroTipoSalarioVesusTipoPagamento, EFolhaError)
FOLHA_EXCECAO(ECalculoFaltaEventoSistema, EFolhaError)
// A store of a calculation whose run logged errors.
FOLHA_EXCECAO(ECalculoComErros, EFolhaError)
// A tax event's value table does not cover its base at its date.
FOLHA_EXCECAO(ECalculoTabelaImposto, EFolhaError)
// A launch with a negative reference or amount.
FOLHA_EXCECAO(ECalculoLancamentoNegativo, EFolhaError)

// Company settings.
FOLHA_EXCECAO(EEmpresaNaoExiste, EFolhaError)
FOLHA_EXCECAO(EEmpresaSemCidade, EFolhaError)
FOLHA_EXCECAO(EEmpresaTipoSalarioIncorreto, EFolhaError)
FOLHA_EXCECAO(EEmpresaTipoArredondamentoIncorreto, EFolhaError)
FOLHA_EXCECAO(EEmpresaTipoArredondamentoAdiantamentoIncorreto, EFolhaError)
FOLHA_EXCECAO(EEmpresaTipoRegimeIncorreto, EFolhaError)

// The employee's records.
FOLHA_EXCECAO(EFuncionarioAdmissaoNaoInformada, EFolhaError)
FOLHA_EXCECAO(EFuncionarioCadastroIncorreto, EFolhaError)
FOLHA_EXCECAO(EFuncionarioCadastroSemanaIncorreto, EFolhaError)
FOLHA_EXCECAO(EFuncionarioDataAdmissao, EFolhaError)
FOLHA_EXCECAO(EFuncionarioDataAdmissaoAfastamento, EFolhaError)
FOLHA_EXCECAO(EFuncionarioDataAdmissaoFerias, EFolhaError)
FOLHA_EXCECAO(EFuncionarioDataDesligamento, EFolhaError)
FOLHA_EXCECAO(EFuncionarioDataDesligamentoAfastamento, EFolhaError)
FOLHA_EXCECAO(EFuncionarioDataDesligamentoFerias, EFolhaError)
FOLHA_EXCECAO(EFuncionarioEmpresaNaoEncontrada, EFolhaError)
FOLHA_EXCECAO(EFuncionarioJornadaSemanalNaoInformada, EFolhaError)
FOLHA_EXCECAO(EFuncionarioPensaoAlimenticia, EFolhaError)
FOLHA_EXCECAO(EFuncionarioQuantidadeSemanasNaoInformada, EFolhaError)
FOLHA_EXCECAO(EFuncionarioSemanaNaoEncontrada, EFolhaError)
FOLHA_EXCECAO(EFuncionarioSindicatoNaoEncontrado, EFolhaError)
FOLHA_EXCECAO(EFuncionarioTipoSADEnaoInformado, EFolhaError)
FOLHA_EXCECAO(EFuncionarioTipoSalarioIncorreto, EFolhaError)
FOLHA_EXCECAO(ESalarioErroCadastro, EFolhaError)
FOLHA_EXCECAO(ESindicatoErroCadastro, EFolhaError)
FOLHA_EXCECAO(ECASErroCadastro, EFolhaError)
FOLHA_EXCECAO(EFixoFuncionarioTabelaError, EFolhaError)

// Events, cost centres and their tables.
FOLHA_EXCECAO(EEventoAlocation, EFolhaError)
FOLHA_EXCECAO(EEventoInesistente, EFolhaError)
FOLHA_EXCECAO(EEventoJaExistente, EFolhaError)
FOLHA_EXCECAO(EEventoSistemaAssociado, EFolhaError)
FOLHA_EXCECAO(EPropertyError, EFolhaError)
FOLHA_EXCECAO(ECentroCustoAlocation, EFolhaError)
FOLHA_EXCECAO(ECentroCustoContemEventos, EFolhaError)
FOLHA_EXCECAO(ECentroCustoInesistente, EFolhaError)
FOLHA_EXCECAO(ECentroCustoNaoAssociado, EFolhaError)
FOLHA_EXCECAO(ECentroCustoSemDiasInformados, EFolhaError)
FOLHA_EXCECAO(EValoresTabelaError, EFolhaError)
FOLHA_EXCECAO(EParametrosTabelaError, EFolhaError)

// The database: a statement that failed, and another user holding the launches or the movement
// being stored (the screens offer to try again).
FOLHA_EXCECAO(EErroExecucaoSQL, EFolhaError)
FOLHA_EXCECAO(EGravacaoLancamentoLockError, EFolhaError)
FOLHA_EXCECAO(EGravacaoMovimentoLockError, EFolhaError)

#undef FOLHA_EXCECAO

#pragma once
// A time clock's file as the month's launches, without a widget: the 115-column line cut into its
// fields, every line checked against the company's insured persons and payroll events, and a file
// without a refused line written in one transaction. A single refused line writes nothing: the
// clerk mends the file and imports it again whole, never half of it twice.

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/Currency.h"
#include "forms/UnitErroGravacao.h"

namespace vcl {
class Database;
class Query;
class Transaction;
}  // namespace vcl

// One line of the file as read, with its number as an editor counts lines (from 1).
struct TLinhaArquivoCartaoPonto {
    int numero = 0;
    QString texto;
};

// The lines of the file (ISO 8859-1), each ended by CR LF, LF or CR alone (a clock's export may
// end them either way), blank ones left out but counted.
std::vector<TLinhaArquivoCartaoPonto> LinhasCartaoPonto(const QByteArray& conteudo);

// The fields of a line by their columns; a short line reads as if filled with blanks.
struct TCamposCartaoPonto {
    QString mesAno;         // 1-6, mmyyyy
    QString codigo;         // 7-11, the insured person's code
    QString tipo;           // 12, 'F' employee, 'S' the other kinds
    QString nome;           // 13-82, not used
    QString centroCusto;    // 83-92, not used: imported launches carry no cost centre
    QString tipoPagamento;  // 93
    QString sequencia;      // 94
    QString complemento;    // 95
    QString evento;         // 96-99, FP_EVENTOS.CODIGO
    QString referencia;     // 100-104, two implied decimals
    QString valor;          // 105-115, two implied decimals
};
TCamposCartaoPonto CortaCartaoPonto(const QString& linha);

// One field of the line as the layout sheet prints it and the cut reads it: columns counted from
// 1, 'C' text (left-aligned, blanks on the right) or 'N' number (right-aligned, zeros on the
// left), the lines of its description.
struct TCampoCartaoPonto {
    const char* campo;  // " * " marks a required field
    int inicio;
    int fim;
    char tipo;
    std::vector<const char*> descricao;
    QString TCamposCartaoPonto::*membro;
    int tamanho() const { return fim - inicio + 1; }
};
// The fields of the 115-column line in their order.
const std::vector<TCampoCartaoPonto>& LayoutCartaoPonto();
// The line's width: anything written past it (blanks aside) would be lost by the cut.
constexpr int LarguraCartaoPonto = 115;
// The sheet's closing note, line by line.
QStringList ObservacaoLayoutCartaoPonto();

// A number of the card: digits right-aligned with two implied decimals ("00850" and "  850" are
// 8,50); blanks are zero. A blank after a digit (a number typed left-aligned, "1    ") or
// anything else is no number.
std::optional<vcl::Currency> NumeroCartaoPonto(const QString& campo);

// A payment kind the card takes: its character, its id, and the sequences its launches are read
// by (a launch of another sequence would be stored and never calculated).
struct TPagamentoCartaoPonto {
    char caractere;
    qint64 id;
    const char* nome;
    const char* sequencias;  // the characters allowed
    const char* textoSequencias;
};
// '2' monthly 1090, '3' weekly 1091, '4' fortnightly 1092, '5' 13th salary 1093, '8' one-off 1096.
const std::vector<TPagamentoCartaoPonto>& PagamentosCartaoPonto();
// The payment kind of the card's character; nullptr for any other.
const TPagamentoCartaoPonto* TipoPagamentoCartaoPonto(const QString& caractere);

// What the checks ask of the registry.
class TCadastroCartaoPonto {
public:
    virtual ~TCadastroCartaoPonto() = default;
    // The company's insured person of that code and type, whatever its situation.
    virtual std::optional<qint64> Funcionario(const QString& codigo, const QString& tipo) = 0;
    // Dismissed at the first day of the reference month.
    virtual bool Desligado(qint64 idFuncionario, const QDate& dataRef) = 0;
    virtual std::optional<qint64> Evento(const QString& codigo) = 0;
};

// A checked line: the launch it becomes.
struct TLancamentoCartaoPonto {
    int linha = 0;
    QDate dataRef;  // the first day of the reference month
    qint64 idFuncionario = -1;
    qint64 tpPagamento = -1;
    QString sequencia;
    QString complemento;
    qint64 idEvento = -1;
    vcl::Currency referencia;  // as the card gives it; the database converts it when written
    vcl::Currency valor;
};

// The errors of the fields of one line, each on a line of its own (CR LF between them), in the
// order the clerk reads the line; empty when the line is good, and then *lancamento holds its
// launch.
QString CriticaCartaoPonto(const TCamposCartaoPonto& campos, TCadastroCartaoPonto& cadastro,
                           TLancamentoCartaoPonto* lancamento);

struct TCriticaCartaoPonto {
    int linha = 0;
    QString critica;
};

struct TLeituraCartaoPonto {
    std::vector<TLancamentoCartaoPonto> lancamentos;
    std::vector<TCriticaCartaoPonto> criticas;
    int gravados = 0;  // the launched event rows written, once the file was imported
};

// Every line of the file checked: its fields, its width, and that no earlier line launched the
// same person, month, payment, sequence, complement and event (the later one would replace it).
// A file with no line at all is refused as line 1.
TLeituraCartaoPonto LeCartaoPonto(const QByteArray& conteudo, TCadastroCartaoPonto& cadastro);

// The company's insured persons and the events, read once; the situation asked per line.
class TCadastroCartaoPontoBanco : public TCadastroCartaoPonto {
public:
    TCadastroCartaoPontoBanco(vcl::Transaction& tr, qint64 idEmpresa);
    ~TCadastroCartaoPontoBanco() override;
    std::optional<qint64> Funcionario(const QString& codigo, const QString& tipo) override;
    bool Desligado(qint64 idFuncionario, const QDate& dataRef) override;
    std::optional<qint64> Evento(const QString& codigo) override;

private:
    QHash<QString, qint64> m_funcionarios;  // code + type
    QHash<QString, qint64> m_eventos;
    std::unique_ptr<vcl::Query> m_situacao;
};

// The database refused the launch of a line; nothing of the file was written.
class TErroGravacaoCartaoPonto : public std::runtime_error {
public:
    TErroGravacaoCartaoPonto(int linha, TErroGravacao erro, QString classe);
    int linha;
    TErroGravacao erro;
    QString classe;  // the refusal's class, as the error box names it
};

// Writes the launches in tr (the caller commits): per line the launch of its payment kind,
// sequence, complement, person and month is found or added, with its row of no cost centre, and
// the event's row is added or has its reference and value replaced; returns the event rows
// written. Throws TErroGravacaoCartaoPonto naming the line the database refused; a lost connection
// passes through as it is.
int GravaLancamentosCartaoPonto(vcl::Transaction& tr, qint64 idEmpresa,
                                 const std::vector<TLancamentoCartaoPonto>& lancamentos);

// The whole import: read and check every line, then, when no line was refused, write them all in
// one transaction, committed before this returns, and count the rows written.
TLeituraCartaoPonto ImportaCartaoPonto(vcl::Database& banco, qint64 idEmpresa, const QByteArray& conteudo);

#pragma once
// Rows that many tests need before they can say anything: a company, an insured person with its
// person, the id of a code of an official list. Written through bound statements in one
// committed transaction each.

#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace vcl {
class Database;
}

namespace testsupport {

// GE_EMPRESAS with its settings row; returns its ID.
qint64 insereEmpresa(vcl::Database& db, const QString& codigo, const QString& nome = QStringLiteral("EMPRESA TESTE LTDA"));

// A company "0001" made the program's current company; returns its ID.
qint64 insereEmpresaAtual(vcl::Database& db);

// The insured person transferred from his company to the destination as the transfer form does it,
// every box ticked, leaving on the day and admitted there the next under the code; the procedure's
// refusal raises vcl::UserExceptionError. Returns the engagement in the destination.
qint64 transfere(vcl::Database& db, qint64 funcionario, qint64 destino, const QString& codigo, const QDate& saida);

struct NovoFuncionario {
    qint64 idEmpresa = -1;
    QString codigo;                       // five digits
    QString tipoSade = QStringLiteral("0");
    QDate admissao = QDate(2020, 3, 2);
    QString nomeRed = QStringLiteral("FULANO DE TAL");
    qint64 idPessoa = -1;                 // an existing person, or -1 for a new one
};

// FP_FUNCIONARIO_SADE (and GE_PESSOAS when idPessoa is -1); returns the insured person's ID.
qint64 insereFuncionario(vcl::Database& db, const NovoFuncionario& f);

// An employee of the company with this code and short name, admitted on 02/03/2020.
qint64 insereFuncionario(vcl::Database& db, qint64 idEmpresa, const QString& codigo, const QString& nomeRed);

// An insured person of a sample table's row: company, code, TIPO_SADE, admission and short name.
qint64 insereFuncionario(vcl::Database& db, qint64 idEmpresa, const char* codigo, char tipoSade, QDate admissao,
                         const QString& nomeRed);

// The enjoyment a payment of a vacation belongs to (FP_MOVIMENTO of the vacation kind dated its
// first day, which the database refuses without it): `dias` days from `inicio`, in the person's
// acquisition period of the year before it, each stored when missing. Returns the enjoyment's ID.
qint64 insereGozo(vcl::Database& db, qint64 idFuncSade, QDate inicio, int dias = 30);

// FP_EVENTOS (class '1', kind 'V'); returns its ID.
qint64 insereEvento(vcl::Database& db, const QString& codigo, const QString& descricao);

// A line of an income-statement layout under its group (codes and descriptions), adding up its
// events.
struct LinhaInforme {
    const char* grupo;
    const char* descricaoGrupo;
    const char* linha;
    const char* descricaoLinha;
    std::vector<qint64> eventos;
};
// FP_INFR_LAYOUT with its groups (each once, described by its first line; group "06" is the one of
// complementary information), lines and events; returns the layout's ID.
qint64 insereLayoutInforme(vcl::Database& db, const QString& codigo, const QString& descricao,
                           const std::vector<LinhaInforme>& linhas);
// What the income statement of the layout sums for the person over the year (INFORME_RENDIMENTO, her
// company chosen as a run chooses it), its first line's value; empty without a row for her.
QString informeDoAno(vcl::Database& db, qint64 idFuncionario, int ano, const QString& layout);

// FP_CENTRO_CUSTO of a company; returns its ID.
qint64 insereCentroCusto(vcl::Database& db, qint64 idEmpresa, const QString& codigo, const QString& nome);

// A launch as the entry screens store it: FP_LANCAMENTO of a person, payment kind (its code-table
// id), sequence, complement flag and reference month, one FP_LANCAMENTO_CENTROSCUSTO row per cost
// centre of the lines (days not given) and one FP_LANCAMENTO_EVENTOS row per line (a null cost
// centre is the person's own; null reference or value stay null). Returns its ID.
struct LinhaLancamento {
    QVariant centro;
    qint64 evento = -1;
    QVariant referencia;
    QVariant valor;
};
qint64 insereLancamento(vcl::Database& db, qint64 idFuncSade, int tipo, const QString& sequencia, const QString& complemento,
                        QDate referencia, const std::vector<LinhaLancamento>& linhas);

// The ID of the first active code of a GE_HELP category.
qint64 idHelp(vcl::Database& db, int chave);
// The ID of the code of a GE_HELP category.
qint64 idHelp(vcl::Database& db, int chave, const QString& codigo);

}  // namespace testsupport

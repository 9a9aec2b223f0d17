#pragma once
// A new database built from the scripts embedded under ":/db/": scripts.txt lists them in the
// order they run (one path per line, '#' comments).

#include <QStringList>

#include <vector>

struct PecaDeCodigo;

namespace vcl {
class Database;
class DatabaseError;
struct ConnectionParams;
}  // namespace vcl

// What a new database carries: everything, or the structure and reference lists without the
// standard payroll configuration (the scripts under "data/padrao/": events, their system events
// and the official value tables), as the tests' template, whose tests configure their own.
enum class ConteudoBanco { Completo, SemConfiguracaoPadrao };

// The scripts of ":/db/scripts.txt", in order.
QStringList folhaDatabaseScripts(ConteudoBanco conteudo = ConteudoBanco::Completo);

// Creates the database of params (it must not exist) and runs every listed script, committing after
// each; last it writes the program's release into VERSAO. Throws vcl::DatabaseError, naming the
// script and the statement that failed.
void createFolhaDatabase(const vcl::ConnectionParams& params, ConteudoBanco conteudo = ConteudoBanco::Completo);

// A new local database (it must not exist) from the scripts of another db/ folder, as its
// scripts.txt lists them, with `versao` in VERSAO: an earlier release's database, built from the
// scripts its commit kept, for the release tools and the benchmarks.
void createFolhaDatabaseFromScripts(const QString& path, const QString& folder, ConteudoBanco conteudo, const QString& versao);

// The same for a local file, built under a temporary name beside it and renamed once complete:
// a start killed half-way leaves no file that looks like a database. One program builds it at a
// time; another one that finds it built meanwhile leaves it as it is.
void createFolhaDatabaseFile(const QString& path, ConteudoBanco conteudo = ConteudoBanco::Completo);

// Why a database could not be opened, in the user's words: the refusals of this program as they
// are, the engine's (login, file in use, server away, not a database) as a Portuguese sentence
// without its text.
QString MotivoBancoRecusado(const vcl::DatabaseError& erro, const vcl::ConnectionParams& params);

// The release of the database structure this program works with, derived at build time from the
// scripts it builds a database with: "<program release>+<digest of db/scripts.txt's scripts>", so
// it changes whenever the structure or the reference data do. A database keeps it in table VERSAO.
QString VersaoEsquema();

// The role the database grants a clerk's rights to: an administrator grants it to each login
// ("GRANT FOLHA_USUARIO TO MARIA"), and the program takes it when attaching as anyone but SYSDBA.
QString PapelUsuario();

// Refuses, with a clear message (vcl::DatabaseError), a database without a release in VERSAO (half
// built, empty, not ours) or with another one (the Updater brings old databases up), and a login
// without the rights to read it (not granted PapelUsuario()).
void VerificaVersaoBanco(vcl::Database& db);

// The code a database holds that this program will not open it with, one "gatilho X (ao conectar)"
// per object: a database-level trigger (on connecting, disconnecting, a transaction, DDL: the
// release ships none), and any piece whose compiled body reaches outside the database (any EXECUTE
// STATEMENT, an external engine, module or table; common/CodigoDoBanco.h). The release's own code,
// known by its compiled body, and an office's own that stays inside are not named. Read from the
// system tables only, which run no user code.
QStringList CodigoQueNaoRoda(vcl::Database& db);

// Every piece of code the database holds, with its compiled body (ConsultaCodigoDoBanco).
std::vector<PecaDeCodigo> PecasDeCodigo(vcl::Database& db);
// The definition of each of the database's own tables and exceptions, as db/codigo-entregue.txt
// keeps it.
QStringList LinhasDasDefinicoes(vcl::Database& db);

// Refuses (vcl::DatabaseError in the user's words, naming each object and the file's owner) a
// database that holds CodigoQueNaoRoda. Run on an attachment with database triggers off, before any
// statement of the program's own.
void VerificaCodigoDoBanco(vcl::Database& db);

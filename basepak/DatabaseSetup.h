#pragma once
// A new database built from the scripts embedded under ":/db/": scripts.txt lists them in the
// order they run (one path per line, '#' comments).

#include <QStringList>

namespace vcl {
class Database;
struct ConnectionParams;
}  // namespace vcl

// The scripts of ":/db/scripts.txt", in order.
QStringList folhaDatabaseScripts();

// Creates the database of params (it must not exist) and runs every listed script, committing after
// each; last it writes the program's release into VERSAO. Throws vcl::DatabaseError, naming the
// script and the statement that failed.
void createFolhaDatabase(const vcl::ConnectionParams& params);

// The same for a local file, built under a temporary name beside it and renamed once complete:
// a start killed half-way leaves no file that looks like a database.
void createFolhaDatabaseFile(const QString& path);

// The release of the database structure this program works with: the program's own release
// number, set once in the top CMakeLists.txt. A database keeps it in table VERSAO.
QString VersaoEsquema();

// Refuses, with a clear message (vcl::DatabaseError), a database without a release in VERSAO (half
// built, empty, not ours) or with another one (the Updater brings old databases up).
void VerificaVersaoBanco(vcl::Database& db);

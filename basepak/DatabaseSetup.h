#pragma once
// A new database built from the scripts embedded under ":/db/": scripts.txt lists them in the
// order they run (one path per line, '#' comments).

#include <QStringList>

namespace vcl {
struct ConnectionParams;
}

// The scripts of ":/db/scripts.txt", in order.
QStringList folhaDatabaseScripts();

// Creates the database of params (it must not exist) and runs every listed script, committing after
// each. Throws vcl::DatabaseError, naming the script and the statement that failed.
void createFolhaDatabase(const vcl::ConnectionParams& params);

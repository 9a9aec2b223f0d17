#pragma once
// An update of the database (the Updater) takes it out of use while it works (read-only, shut
// down) and notes so in "<database>.atualizacao" beside it, a file it holds locked for its whole
// run. A run killed before it gave the database back leaves the note; opening the database then
// gives it back first.

class QString;

namespace vcl {
struct ConnectionParams;
}

// Brings the database online and read-write when a killed update left it out of use, and says so
// (true); nothing when the file is on another machine or there is no note. While an update is
// working on it (its note held), throws vcl::DatabaseError with `AvisoAtualizacaoEmAndamento`. `updated`: whether the run had already put the upgraded database in place (killed after
// the swap) rather than leaving the one it started from. Throws vcl::DatabaseError when the
// database cannot be given back. The note is read only when it is a plain file of this user with
// one name, and never written through a link: anything else at its name is left alone and said in
// `refused`.
bool releaseInterruptedUpdate(const vcl::ConnectionParams& params, bool* updated = nullptr, QString* refused = nullptr);

// Through a server, a login it does not know is refused as such (vcl::DatabaseError with isc_login)
// by its service manager, which opens no database: no file's code runs. Any other answer (no server
// there) throws nothing.
void RecusaLoginQueOServidorNaoConhece(const QString& serviceManager, const vcl::ConnectionParams& params);

// What the user is told of a database that opens read-only: on this machine, where an update's note
// is in reach and none holds it, that the database itself is read-only (the office's closed year);
// from another machine, where an update on the server cannot be seen, both what it may be and what
// to do.
QString AvisoBancoSomenteLeitura(const QString& database);

// What the user is told when the database was given back so: as it was, or already upgraded.
extern const char* const AvisoAtualizacaoInterrompida;
extern const char* const AvisoAtualizacaoInterrompidaNova;
extern const char* const AvisoAtualizacaoEmAndamento;

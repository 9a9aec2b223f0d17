#pragma once
// An update of the database (the Updater) takes it out of use while it works (read-only, shut
// down) and notes so in "<database>.atualizacao" beside it, a file it holds locked for its whole
// run. A run killed before it gave the database back leaves the note; opening the database then
// gives it back first.

namespace vcl {
struct ConnectionParams;
}

// Brings the database online and read-write when a killed update left it out of use, and says so
// (true); nothing when the file is on another machine, there is no note, or an update is working
// now. Throws vcl::DatabaseError when the database cannot be given back.
bool releaseInterruptedUpdate(const vcl::ConnectionParams& params);

// What the user is told when the database was given back so.
extern const char* const AvisoAtualizacaoInterrompida;

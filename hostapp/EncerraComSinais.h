#pragma once
// SIGTERM and SIGINT (logout, Ctrl+C) close the windows through the event loop. They are blocked
// in every thread before the database client starts its own, and read from a signalfd by a thread
// of their own: a handler running inside the embedded engine's threads left its detach hanging.

// Blocks the two signals in the calling thread (and the threads it starts later); the signalfd
// that reads them, or -1.
int BloqueiaSinais();

// How long a busy program (a print, a query on a server that stopped answering) has to come back
// to its event loop after the signal before it is ended where it stands.
constexpr int PrazoSinalMs = 3000;

// From now on a signal asks the event loop to close the windows and quit. When the loop does not
// answer within PrazoSinalMs, or a second signal comes, the program ends at once with 128 + the
// signal's number, as the shell reports a process the signal ended.
void EncerraComSinais(int fd);

#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a service stop, Ctrl+C, a closed terminal) as the programs
// take them: blocked in every thread before the database client starts its own, and read from a
// signalfd by a thread of the program's own. A handler running inside the embedded engine's threads (the client installs one
// that shuts the engine down) would leave the program's database work failing half-way instead.

#include <chrono>

class QString;

// Blocks the three signals in the calling thread (and the threads it starts later); the signalfd
// that reads them, or -1. Call first thing in main().
int BloqueiaSinais();

// The number of the signal that came on `fd` (0 while none): waits up to `ms` milliseconds, -1 for
// ever.
int EsperaSinal(int fd, int ms);

// Ends the engine's attachments, and so its hold on the lock folder's shared memory, on a thread
// of its own (the engine may itself be stuck on a mutex a killed process left held): true when
// that came back within `prazo`. Past it the program must end with _exit: its exit handlers would
// wait on the same engine.
bool DesligaMotor(std::chrono::milliseconds prazo, int motivo);

// "SIGTERM", "SIGINT" or "SIGHUP", as a log or a message names the signal that came.
QString NomeDoSinal(int sinal);

// For a child's start (QProcess::setChildProcessModifier): the child takes the three signals again,
// as a program started from a shell does. A child inherits the blocked mask, and one asked to end
// would otherwise go on until it is killed.
void DesbloqueiaSinaisNoFilho();

#pragma once
// SIGTERM, SIGINT and SIGHUP (logout, Ctrl+C, a closed terminal) close the windows through the
// event loop, read as every program of the system reads them (BloqueiaSinais): a handler running
// inside the embedded engine's threads left its detach hanging.

#include "Sinais.h"

// How long a busy program (a print, a query on a server that stopped answering) has to come back
// to its event loop after the signal before it is ended where it stands.
constexpr int PrazoSinalMs = 3000;

// How long a busy program's engine has to end its attachments before the program ends anyway.
constexpr int PrazoDesligaMotorMs = 2000;

// The program's own end, after its windows closed (by the user or a signal): the engine shut down
// within PrazoDesligaMotorMs, then `codigo` returned as usual; when the engine does not come back
// (a lock folder a killed process left held), the program ends there with _exit instead of waiting
// in the engine's exit handlers for ever.
int EncerraPrograma(int codigo);

// From now on a signal asks the event loop to close the windows and quit, and long work to stop at
// its next safe point (PedeFimDoPrograma). When the program is not back in its event loop (or at
// its own end) within PrazoSinalMs, also when a busy run's own event processing ran the request,
// the engine is shut down (within PrazoDesligaMotorMs, so no process on the same lock folder is
// left behind a mutex it held) and the program ends with 128 + the signal's number, as the shell
// reports a process the signal ended. A second signal ends it at once.
void EncerraComSinais(int fd);

// True once the event loop took a signal's request to close: a request taken by a message box
// before the main loop ran (quit() does nothing then) must end the program all the same.
bool SinalAtendido();

// While the watcher shuts the engine down under a busy program, the engine's call fails and the
// program could reach its own end, whose exit handlers (the engine's among them) run into the
// engine being torn down and crash. Where an engine error or the program's end is met, this waits
// for good instead when that is under way: the watcher ends the program within its bound.
void AguardaFimPeloSinal();

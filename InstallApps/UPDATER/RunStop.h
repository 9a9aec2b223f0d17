#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a service stop, Ctrl+C, a closed terminal) ask a running Updater to stop. Whatever the
// run is doing, the request takes one path: a box waiting for the user closes, the run stops at its
// next point that can stop (its gbaks ended in order, its attachments let go, the live database
// given back as it was and what the run wrote removed), says in its log and box that it was asked
// to stop, and ends. A step that cannot be undone (the new database taking the live one's place) is
// finished first and said. A run that reaches no such point within PrazoParada (stuck inside the
// engine) is ended where it stands, its engine shut down first: its journal then lets the next
// start of the program or of the Updater give the live database back.

#include <QString>

#include <chrono>

// How long an orderly stop may take: the gbaks' own end (each asked, then killed past 30 s)
// included.
inline constexpr std::chrono::seconds PrazoParada{90};
// Replaces PrazoParada for the requests that come from now on (tests).
void SetStopDeadline(std::chrono::milliseconds deadline);

// How long a box shown after the request waits for the user before it closes by itself.
inline constexpr std::chrono::seconds PrazoAvisoParada{10};

// Reads the signals from `fd` (BloqueiaSinais) on a thread of its own.
void WatchStopSignals(int fd);

// 0 while no signal came; else its number.
int StopSignal();

// "Atualização interrompida: o Atualizador recebeu um pedido para terminar (SIGTERM)."
QString StopLine();

// True once the bound passed and the process is being ended where it stands: whatever step the run
// was in, it ends with 128 + the signal, and nothing more is done to the database (the engine is
// down; the journal lets the next start give it back).
bool ForcedEnd();
// "Atualização encerrada à força: ... a próxima abertura do Folha ou do Atualizador devolve a base de dados."
QString ForcedEndLine();
// The run's thread shows the forced end's box: the watcher waits for it (bounded) before it ends
// the process.
void TellingForcedEnd();

// What CheckStop raises. Not an std::exception: no step's own handler takes it for a failure of
// its own, and each way out it crosses ends what it started (gbaks, attachments).
struct TRunStopped {};

// Raises TRunStopped once a signal came, unless a step that cannot be undone is under way.
void CheckStop();

// While one is alive, CheckStop raises nothing: the step under way is finished first.
class TStopDeferred {
public:
    TStopDeferred();
    ~TStopDeferred();
    TStopDeferred(const TStopDeferred&) = delete;
    TStopDeferred& operator=(const TStopDeferred&) = delete;
};

// After a stop was asked, the run reached its end (its box, then the process's end): the watcher
// leaves the end to it for a while longer.
void RunEnding();

// Tests run many cases in one process: the next one starts as if no signal had come.
void ForgetStopRequest();

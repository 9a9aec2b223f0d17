#pragma once
// The first attachment of a program to the embedded engine, bounded. A process killed while it
// held one of the engine's shared mutexes (in the lock folder) leaves every later attachment on
// that folder waiting for ever; the program says so instead of freezing without a word.

#include <QString>

#include <chrono>
#include <functional>

// How long a program waits for its first attachment before it tells the user and ends.
constexpr std::chrono::seconds PrazoPrimeiroAnexo{20};

// Attaches to the embedded engine's service manager on a thread of its own and detaches. True when
// that came back (with or without an error) within `prazo`. False: the thread is stuck inside the
// engine, and the process must end with _exit once the user was told (a normal exit would wait on
// the same mutex while it shuts the engine down). `enquanto` (may be empty) is called about every
// 100 ms meanwhile, so a window on the screen keeps answering.
bool MotorEmbutidoResponde(std::chrono::milliseconds prazo = PrazoPrimeiroAnexo,
                           const std::function<void()>& enquanto = {});

// "O banco de dados não respondeu em 20 s; a pasta de travas <pasta> pode estar presa por um
// programa encerrado à força. Ela se libera quando terminar todo programa do Folha que a usa: ..."
// (a held mutex stays held until no process has the engine's shared memory mapped).
QString MensagemMotorNaoRespondeu(const QString& pastaTravas);

// The lock folder this process's engine uses (FIREBIRD_LOCK).
QString PastaTravasAtual();

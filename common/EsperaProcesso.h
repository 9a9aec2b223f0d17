#pragma once
// The one way the programs wait for a child process (gbak, lp): until the child has ended,
// whenever that happened (also before the wait began, while the caller ran its own event loop),
// and never past a limit. A child given up is ended in order: a child attached to the embedded
// engine that dies at once may leave the engine's shared memory held for every other process.

#include <QString>

#include <chrono>
#include <functional>

class QProcess;

// How EncerraProcesso ended a child.
enum class TEncerramento { JaTinhaTerminado, Terminou, Morto };

// How long a child asked to end may take before it is killed.
inline constexpr std::chrono::milliseconds PrazoEncerramento = std::chrono::seconds(30);

// Ends a child in order: its pipes closed, SIGTERM (with SIGCONT, for one that was stopped), a
// wait of up to `prazo`, and SIGKILL only past it (Morto); the child reaped.
TEncerramento EncerraProcesso(QProcess& processo, std::chrono::milliseconds prazo = PrazoEncerramento);

// Waits while `processo` runs, calling `enquanto` (may be empty) about every 100 ms. True once it
// has ended; false when `limite` passed first, the child then ended by EncerraProcesso (how goes
// to `encerramento`, when given).
bool EsperaFimProcesso(QProcess& processo, std::chrono::milliseconds limite, const std::function<void()>& enquanto = {},
                       TEncerramento* encerramento = nullptr);

// "O gbak não terminou em 8 h (restauração de X) e foi encerrado." — what a wait that gave up
// says: the program, the limit and what it was doing.
QString MensagemEsperaEsgotada(const QString& programa, std::chrono::milliseconds limite, const QString& tarefa);
// "O gbak ficou 10 min sem avançar (restauração de X) e foi encerrado." — a child that stopped
// moving its work long before the limit.
QString MensagemSemProgresso(const QString& programa, std::chrono::milliseconds limite, const QString& tarefa);

// "30 s", "5 min", "8 h": a limit as a user reads it.
QString DuracaoLegivel(std::chrono::milliseconds duracao);

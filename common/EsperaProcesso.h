#pragma once
// The one way the programs wait for a child process (gbak, lp): until the child has ended,
// whenever that happened (also before the wait began, while the caller ran its own event loop),
// and never past a limit.

#include <QString>

#include <chrono>
#include <functional>

class QProcess;

// Waits while `processo` runs, calling `enquanto` (may be empty) about every 100 ms. True once it
// has ended; false when `limite` passed first, the child then killed and reaped.
bool EsperaFimProcesso(QProcess& processo, std::chrono::milliseconds limite,
                       const std::function<void()>& enquanto = {});

// "O gbak não terminou em 8 h (restauração de X) e foi encerrado." — what a wait that gave up
// says: the program, the limit and what it was doing.
QString MensagemEsperaEsgotada(const QString& programa, std::chrono::milliseconds limite, const QString& tarefa);

// "30 s", "5 min", "8 h": a limit as a user reads it.
QString DuracaoLegivel(std::chrono::milliseconds duracao);

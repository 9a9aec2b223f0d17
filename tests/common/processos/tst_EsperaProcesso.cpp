// The wait on a child process: it ends as soon as the child has ended, also when the child ended
// before the wait began (its end already handled by an event loop the caller ran), and it never
// outlasts its limit, the child then gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <chrono>
#include <csignal>

#include "EsperaProcesso.h"

using namespace std::chrono_literals;

namespace {

TEST(EsperaProcesso, AChildThatEndedBeforeTheWaitEndsItAtOnce)
{
    QProcess filho;
    filho.start(QStringLiteral("true"), {});
    ASSERT_TRUE(filho.waitForStarted(10000));
    // The caller's own work runs the event loop, which handles the child's end.
    QElapsedTimer relogio;
    relogio.start();
    while (filho.state() != QProcess::NotRunning && relogio.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(filho.state(), QProcess::NotRunning);
    ASSERT_FALSE(filho.waitForFinished(100)) << "Qt answers false for a child already ended";

    int voltas = 0;
    EXPECT_TRUE(EsperaFimProcesso(filho, 8h, [&] { ++voltas; }));
    EXPECT_EQ(voltas, 0);
    EXPECT_EQ(filho.exitCode(), 0);
}

TEST(EsperaProcesso, AChildThatEndsWhileTheCallerRunsItsEventsEndsTheWait)
{
    QProcess filho;
    filho.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
    ASSERT_TRUE(filho.waitForStarted(10000));
    EXPECT_TRUE(EsperaFimProcesso(filho, 8h, [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }));
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(filho.exitCode(), 3);
}

TEST(EsperaProcesso, AChildPastTheLimitIsEndedAndTheWaitSaysWhatItWaitedFor)
{
    QProcess filho;
    filho.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(filho.waitForStarted(10000));
    EXPECT_FALSE(EsperaFimProcesso(filho, 200ms));
    EXPECT_EQ(filho.state(), QProcess::NotRunning);
    EXPECT_EQ(MensagemEsperaEsgotada(QStringLiteral("gbak"), 8h, QStringLiteral("restauração de /d/folha.fdb")),
              QStringLiteral("O gbak não terminou em 8 h (restauração de /d/folha.fdb) e foi encerrado."));
    EXPECT_EQ(DuracaoLegivel(30s), QStringLiteral("30 s"));
    EXPECT_EQ(DuracaoLegivel(90s), QStringLiteral("90 s"));
    EXPECT_EQ(DuracaoLegivel(5min), QStringLiteral("5 min"));
    EXPECT_EQ(DuracaoLegivel(250ms), QStringLiteral("250 ms"));
}

// A child is ended in order: asked (SIGTERM, and SIGCONT for one that was stopped), given the
// wait, and killed only when it does not end within it.
TEST(EsperaProcesso, AChildIsAskedToEndAndKilledOnlyPastTheWait)
{
    struct TCaso {
        const char* script;
        bool parar;  // stopped (SIGSTOP) before it is ended
        TEncerramento esperado;
    };
    const TCaso casos[] = {
        {"exec sleep 600", false, TEncerramento::Terminou},
        {"exec sleep 600", true, TEncerramento::Terminou},
        {"trap '' TERM; while :; do sleep 0.05; done", false, TEncerramento::Morto},
    };
    for (const TCaso& caso : casos) {
        QProcess filho;
        filho.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLatin1(caso.script)});
        ASSERT_TRUE(filho.waitForStarted(10000));
        filho.waitForFinished(200);  // the shell has set its trap
        if (caso.parar)
            ::kill(pid_t(filho.processId()), SIGSTOP);
        EXPECT_EQ(EncerraProcesso(filho, 500ms), caso.esperado) << caso.script;
        EXPECT_EQ(filho.state(), QProcess::NotRunning);
        EXPECT_EQ(EncerraProcesso(filho, 500ms), TEncerramento::JaTinhaTerminado);
    }
    EXPECT_EQ(MensagemSemProgresso(QStringLiteral("gbak"), 10min, QStringLiteral("restauração de /d/c.fdb")),
              QStringLiteral("O gbak ficou 10 min sem avançar (restauração de /d/c.fdb) e foi encerrado."));
}

}  // namespace

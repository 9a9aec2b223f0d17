// The wait on a child process: it ends as soon as the child has ended, also when the child ended
// before the wait began (its end already handled by an event loop the caller ran), and it never
// outlasts its limit, the child then gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <chrono>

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

}  // namespace

// SIGTERM ends the host whatever it is doing: through its event loop when the loop answers, and
// by itself when the program is busy (a print or a query that does not come back) and the loop
// does not answer in time.
#include <gtest/gtest.h>

#include "EncerraComSinais.h"

#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

// In a child process of its own (the test's threads are not in it): the signals are blocked as
// the host blocks them, the watcher started, SIGTERM sent to the process, and the one thread left
// busy for ever, never back to an event loop.
void ocupadoParaSempreAposSigterm()
{
    const int fd = BloqueiaSinais();
    if (fd < 0)
        ::_exit(2);
    EncerraComSinais(fd);
    ::kill(::getpid(), SIGTERM);
    for (;;)
        QThread::msleep(100);
}

TEST(EncerraComSinais, ABusyProgramEndsOnSigtermWhenItsEventLoopDoesNotAnswer)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(ocupadoParaSempreAposSigterm(), ::testing::ExitedWithCode(128 + SIGTERM), "");
}

}  // namespace

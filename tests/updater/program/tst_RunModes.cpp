// The mode handler, run in this process with the database work played by the test: what each
// mode logs, stores and asks, and how it ends.
#include "support/UpdaterTest.h"

#include "PastaPrivada.h"

#include <QFileInfo>
#include <QScopeGuard>

#include "RunStop.h"
#include "Unitlog.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QThread>

#include <csignal>
#include <stdexcept>

#include <unistd.h>

using namespace updatertest;

namespace {

// Expected tail of the log of a run that fails: the tests below append it to the lines of a failed
// run, while a successful one ends at its closing line.
const QStringList Section = scriptSection();

// Each test sets the hooks and answers of operations and interaction, calls runMode, then compares
// the exit code, the log lines and the settings read back.
class RunModes : public UpdaterTest {
protected:
    // The tests compare the log from its first line, so each starts on a newly opened one.
    void SetUp() override
    {
        UpdaterTest::SetUp();
        openLog();
    }

    // Reads the settings back through LoadSettings, so a test sees what a later run would load and
    // not what this run still holds in memory.
    TConnectionSettings stored()
    {
        TConnectionSettings s;
        LoadSettings(s);
        return s;
    }

    void store(const TConnectionSettings& s) { SaveSettings(s); }

    // The values are positional and must follow the field order of TConnectionSettings. They
    // differ from what the modes write themselves (db9 against localhost, OUTRO against SYSDBA),
    // so a kept value can be told from an overwritten one.
    static TConnectionSettings someone()
    {
        return {QStringLiteral("db9"), QStringLiteral("OUTRO"), QStringLiteral("velha"), QStringLiteral("base-a"),
                QStringLiteral("base-b"), QString()};
    }
};

// Settings of another server are stored first and the service check fails, the two things that
// could lead a run to search or ask; mode M must do neither and still update.
TEST_F(RunModes, LocalModeStoresTheDefaultsOverWhatWasStoredAndNeverSearches)
{
    store(someone());
    // An emptied Server is how a check reports that nothing answered.
    operations.OnCheckService = [](TConnectionSettings& s) { s.Server.clear(); };  // nobody answers
    EXPECT_EQ(runMode({QStringLiteral("m"), QStringLiteral("77")}), 0);
    EXPECT_EQ(operations.Searches, 0);
    EXPECT_EQ(interaction.ConnectionQuestions, 0);
    EXPECT_EQ(operations.Updates, 1);
    const TConnectionSettings s = stored();
    EXPECT_EQ(s.Server, QStringLiteral("localhost"));
    EXPECT_EQ(s.User, QStringLiteral("SYSDBA"));
    EXPECT_EQ(s.Password, QStringLiteral("tulipgrow"));
    // the embedded database the program itself opens, the file as the program names it
    EXPECT_EQ(s.MainDatabase, CaminhoBancoPadrao());
    // The updates database is placed beside the main one: /x/folha.fdb gives /x/updates.fdb.
    EXPECT_EQ(s.UpdatesDatabase, QFileInfo(CaminhoBancoPadrao()).absolutePath() + QStringLiteral("/updates.fdb"));
    // mid(4) drops the mode, the second argument and the two lines of the service check, which the
    // failed update below spells out.
    EXPECT_EQ(logLines().mid(4), (QStringList{QStringLiteral("Chamando update"), QStringLiteral("update ok"),
                                              QStringLiteral("Execução concluída com sucesso.")}));
}

// The path has spaces and accents in both folder and file name, so it must pass through the
// settings unchanged.
TEST_F(RunModes, LocalModeUpdatesTheFileTheCommandLineNames)
{
    // The chosen file is kept outside the fixture, so it is cleared on any way out of the test;
    // otherwise a later test in this process would update this file instead of the default one.
    const auto esquece = qScopeGuard([] { SetLocalDatabase({}); });
    const QString banco = folder() + QStringLiteral("/Salários de Março/folha cópia.fdb");
    SetLocalDatabase(banco);
    EXPECT_EQ(runMode({QStringLiteral("M"), QStringLiteral("0")}), 0);
    EXPECT_EQ(operations.Updates, 1);
    EXPECT_EQ(stored().MainDatabase, banco);
    EXPECT_EQ(stored().UpdatesDatabase, folder() + QStringLiteral("/Salários de Março/updates.fdb"));
}

// The text of the exception ends the line that names the mode, and the exit code is 1. The whole
// log is compared, so an extra or missing line fails too.
TEST_F(RunModes, AFailedUpdateIsLoggedWithItsModeAndKeepsTheLog)
{
    operations.OnRunUpdate = [] { throw std::runtime_error("versao invalida"); };
    EXPECT_EQ(runMode({QStringLiteral("M"), QStringLiteral("0")}), 1);
    EXPECT_EQ(logLines(), QStringList({QStringLiteral("M"), QStringLiteral("0"), QStringLiteral("Checando servico..."),
                                       QStringLiteral("Ok"), QStringLiteral("Chamando update"),
                                       QStringLiteral("Processo de update opcao M versao invalida")}) +
                              Section);
}

TEST_F(RunModes, ServerModeCatchesItsFailureLikeTheOtherModes)
{
    operations.OnRunUpdate = [] { throw std::runtime_error("sem espaco"); };
    EXPECT_EQ(runMode({QStringLiteral("S"), QStringLiteral("0")}), 1);
    EXPECT_EQ(logLines(), QStringList({QStringLiteral("S"), QStringLiteral("0"), QStringLiteral("Opcao Servidor"),
                                       QStringLiteral("Checando servico..."), QStringLiteral("Ok"),
                                       QStringLiteral("Realizando update do DB"),
                                       QStringLiteral("Processo de update opcao S sem espaco")}) +
                              Section);
    EXPECT_EQ(stored().Server, QStringLiteral("127.0.0.1"));
}

// The played update sets RunState().Release because the closing message quotes it: 2.4 here. A
// lower-case mode letter works as the upper-case one does.
TEST_F(RunModes, ServerModeSucceeds)
{
    operations.OnRunUpdate = [] { RunState().Release = QStringLiteral("2.4"); };
    EXPECT_EQ(runMode({QStringLiteral("s"), QStringLiteral("0")}), 0);
    EXPECT_EQ(operations.Updates, 1);
    EXPECT_EQ(logLines().last(), QStringLiteral("Execução concluída com sucesso."));
    EXPECT_EQ(interaction.Messages,
              QStringList{QStringLiteral("Atualização concluída: A base de dados foi atualizada com sucesso para a versão 2.4.")});
    EXPECT_TRUE(interaction.Errors.isEmpty());
}

// What the update could not do for the office, and the office must, is told with its result.
TEST_F(RunModes, WhatTheOfficeMustDoIsToldWithTheResult)
{
    operations.OnRunUpdate = [] {
        RunState().Release = QStringLiteral("2.5");
        // Each notice becomes a paragraph of its own after the result, in list order, with a blank
        // line before it.
        RunState().Notices = {QStringLiteral("Associe um evento."), QStringLiteral("Confira a tabela.")};
    };
    EXPECT_EQ(runMode({QStringLiteral("m"), QStringLiteral("0")}), 0);
    EXPECT_EQ(interaction.Messages,
              QStringList{QStringLiteral("Atualização concluída: A base de dados foi atualizada com sucesso para a versão 2.5."
                                         "\n\nAssocie um evento.\n\nConfira a tabela.")});
    EXPECT_TRUE(interaction.Errors.isEmpty());
}

// A request to stop that comes once the run has nothing left to stop at (its last moment, or while
// its box is shown) is told: the update stands, and the run still ends as a success.
TEST_F(RunModes, AStopAskedAtTheVeryEndOfASuccessfulRunIsTold)
{
    const QString notice = QStringLiteral("O pedido para terminar (SIGTERM) chegou com a atualização já concluída: ela fica como está.");
    // Sends SIGTERM to this very process and returns only when the request is on record, since
    // kill() may return before the watcher has seen the signal. Without the wait the run could go
    // on and end before the request counts. The loop has no time limit.
    const auto stop = [] {
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        while (StopSignal() == 0)  // the watcher took it
            QThread::msleep(1);
    };
    // The request is recorded for the whole process, so it is forgotten on any way out, or a later
    // run would start with a stop pending.
    const auto forget = qScopeGuard([] { ForgetStopRequest(); });
    const struct {
        const char* when;
        bool atTheEnd;  // else while the closing box is shown
    } cases[] = {{"at the run's end", true}, {"while its box is shown", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // Without this the second case would find the first one's signal still recorded, and
        // stop() would return without waiting for its own.
        ForgetStopRequest();
        interaction.Messages.clear();
        operations.OnRunUpdate = [&] {
            RunState().Release = QStringLiteral("2.6");
            if (c.atTheEnd)
                stop();
        };
        interaction.OnMessage = [&] {
            if (!c.atTheEnd)
                stop();
        };
        EXPECT_EQ(runMode({QStringLiteral("m"), QStringLiteral("0")}), 0);
        ASSERT_EQ(interaction.Messages.size(), 1);
        // A request made during the update comes in time for the closing box to carry the notice.
        // One made while the box is shown is too late for its text, so only the log has it.
        EXPECT_EQ(interaction.Messages.first().contains(notice), c.atTheEnd) << interaction.Messages.first().toStdString();
        EXPECT_TRUE(logLines().contains(notice)) << logLines().join(u'\n').toStdString();
        // The hook refers to this round's case, so it is removed before the next round sets its
        // own.
        interaction.OnMessage = {};
        // A new log for the next case, or the notice of the first would satisfy the second.
        openLog();
    }
}

// The window closes right after the run: whatever the mode, a failure is told with what the log
// said last and where the log is.
TEST_F(RunModes, AFailedRunIsToldWithItsReasonAndItsLog)
{
    // For mode U the reason is the line the log ends its work with. For an unknown mode the box
    // has a sentence of its own, where the log has "Evento 456".
    const struct {
        QStringList args;
        std::function<void()> update;
        const char* reason;
    } cases[] = {
        {{QStringLiteral("U"), QStringLiteral("0")}, [] { throw std::runtime_error("sem espaco"); },
         "Processo de update opcao U sem espaco"},
        {{QStringLiteral("X"), QStringLiteral("0")}, {}, "Modo de execução desconhecido: \"X\"."},
    };
    for (const auto& c : cases) {
        interaction.Errors.clear();
        // Gives mode U a stored server to use, so that it reaches the update that throws.
        store(someone());
        operations.OnRunUpdate = c.update;
        EXPECT_EQ(runMode(c.args), 1);
        EXPECT_EQ(interaction.Errors,
                  QStringList{QStringLiteral("Erro: A atualização da base de dados não foi concluída:\n") +
                              QString::fromUtf8(c.reason) + QStringLiteral("\n\nO registro desta execução está em ") +
                              logFolder() + QStringLiteral("/FolhaInstall.log.")});
        EXPECT_TRUE(interaction.Messages.isEmpty());
        openLog();
    }
}

// A whole word is accepted as the mode, here "update" for U. No check hook is set, so the stored
// server counts as answering and the run neither searches nor replaces the stored values.
TEST_F(RunModes, UpdateModeUsesTheStoredSettings)
{
    store(someone());
    EXPECT_EQ(runMode({QStringLiteral("update"), QStringLiteral("0")}), 0);
    EXPECT_EQ(RunState().Settings.Server, QStringLiteral("db9"));
    EXPECT_EQ(RunState().Settings.Password, QStringLiteral("velha"));
    EXPECT_EQ(operations.Searches, 0);
    EXPECT_EQ(operations.Updates, 1);
    EXPECT_EQ(stored().User, QStringLiteral("OUTRO"));
}

// Only the server address is replaced by the search; the rest of the stored settings, such as
// base-a, stays.
TEST_F(RunModes, UpdateModeSearchesWhenTheStoredServerDoesNotAnswer)
{
    store(someone());
    operations.FoundServer = QStringLiteral("10.0.0.7");
    // Only db9 fails, so the address the search finds passes a check made after it.
    operations.OnCheckService = [](TConnectionSettings& s) {
        if (s.Server == QLatin1String("db9"))
            s.Server.clear();
    };
    EXPECT_EQ(runMode({QStringLiteral("U"), QStringLiteral("0")}), 0);
    EXPECT_EQ(operations.Searches, 1);
    EXPECT_EQ(stored().Server, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(stored().MainDatabase, QStringLiteral("base-a"));
}

// The first answer names a server that does not reply and is asked again. Its user name is still
// kept, because the second answer leaves that field empty: the result is db1 and nova from the
// second, OPERADOR from the first. This mode stores settings and runs no update.
TEST_F(RunModes, ConfigureModeAsksUntilAServerAnswersAndKeepsWhatWasNotTyped)
{
    operations.OnCheckService = [](TConnectionSettings& s) {
        if (s.Server != QLatin1String("db1"))
            s.Server.clear();
    };
    TConnectionSettings wrong;
    wrong.Server = QStringLiteral("nada");
    wrong.User = QStringLiteral("OPERADOR");
    TConnectionSettings right;
    right.Server = QStringLiteral("db1");
    right.Password = QStringLiteral("nova");
    interaction.Connections = {wrong, right};
    EXPECT_EQ(runMode({QStringLiteral("c"), QStringLiteral("0")}), 0);
    EXPECT_EQ(interaction.ConnectionQuestions, 2);
    EXPECT_EQ(operations.Updates, 0);
    const TConnectionSettings s = stored();
    EXPECT_EQ(s.Server, QStringLiteral("db1"));
    EXPECT_EQ(s.User, QStringLiteral("OPERADOR"));
    EXPECT_EQ(s.Password, QStringLiteral("nova"));
    EXPECT_EQ(s.MainDatabase, QStringLiteral("principal"));
}

// An answer of nullopt stands for the cancelled dialog. The run then logs its failure line and
// ends with 1.
TEST_F(RunModes, CancellingTheConnectionDialogEndsTheRun)
{
    interaction.Connections = {std::nullopt};
    EXPECT_EQ(runMode({QStringLiteral("C"), QStringLiteral("0")}), 1);
    EXPECT_EQ(logLines(), QStringList({QStringLiteral("C"), QStringLiteral("0"), QStringLiteral("Checando servico..."),
                                       QStringLiteral("Ok"),
                                       QStringLiteral("Falha ao configurar/procurar IP do servidor.")}) +
                              Section);
}

// The search finds db1, so the run gets as far as saving without an answer from the dialog.
TEST_F(RunModes, ConfigureModeReportsASettingThatCannotBeWritten)
{
    operations.FoundServer = QStringLiteral("db1");
    // A folder cannot be opened as a file for writing by any user, so the write fails even when
    // the tests run as root, which a read-only file would not ensure.
    ASSERT_TRUE(QDir().mkpath(settingsFolder() + QStringLiteral("/Folha.pass")));  // a folder in the way
    EXPECT_EQ(runMode({QStringLiteral("C"), QStringLiteral("0")}), 1);
    const QStringList lines = logLines();
    // Guards the at(4) and at(5) below, which need those lines to exist.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines.at(4), QStringLiteral("registro salvo"));
    EXPECT_TRUE(lines.at(5).startsWith(QStringLiteral("Processo de update opcao C Nao foi possivel gravar ")));
}

// The arguments are logged before the mode is judged, so an empty mode leaves an empty first line.
// The run ends there, before any service check.
TEST_F(RunModes, AnUnknownOrEmptyModeEndsWithEvent456)
{
    for (const QString& mode : {QStringLiteral("X"), QString()}) {
        openLog();
        EXPECT_EQ(runMode({mode, QStringLiteral("12")}), 1);
        EXPECT_EQ(logLines(), QStringList({mode, QStringLiteral("12"), QStringLiteral("Evento 456")}) + Section);
        EXPECT_EQ(operations.Checks, 0);
    }
}

// The order is top, left, height, width: 10, 20, 300, 400 give the position (20, 10) and the size
// 400 by 300. Each caption word is followed by a space, so the title ends with one.
TEST_F(RunModes, GeometryComesFromArgumentsThreeToSixAndTheCaptionFromTheRest)
{
    TIBRestMainForm form({QStringLiteral("U"), QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20"),
                          QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("Folha"), QStringLiteral("Atualiza")},
                         operations, interaction);
    EXPECT_EQ(form.pos(), QPoint(20, 10));
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Folha Atualiza "));
}

// With no argument after the sixth the title stays empty.
TEST_F(RunModes, TextThatIsNotANumberKeepsTheDesignGeometry)
{
    TIBRestMainForm form({QStringLiteral("U"), QStringLiteral("0"), QStringLiteral("a"), QStringLiteral("b"),
                          QStringLiteral("c"), QStringLiteral("d")},
                         operations, interaction);
    EXPECT_EQ(form.size(), QSize(492, 376));
    EXPECT_EQ(form.windowTitle(), QString());
}

// The second argument is missing, not a number, or negative. UpdaterMain is called directly
// because the refusal has to come before a form is built.
TEST_F(RunModes, AnUnusableSecondArgumentStopsBeforeAnyWindow)
{
    for (const QStringList& args : {QStringList{QStringLiteral("u")}, QStringList{QStringLiteral("u"), QStringLiteral("abc")},
                                    QStringList{QStringLiteral("u"), QStringLiteral("-5")}}) {
        openLog();
        // The run state belongs to the process, so each round starts from a fresh one.
        RunState() = TRunState();
        EXPECT_EQ(UpdaterMain(args, operations, interaction), 1);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
        EXPECT_EQ(operations.Checks, 0);
        ShutdownLog();
        // value(0) gives an empty string when the log has no line, so a missing log fails the
        // check instead of stopping the test program.
        EXPECT_TRUE(logLines().value(0).startsWith(QStringLiteral("Argumento 2 invalido")));
    }
}

}  // namespace

#pragma once
// A fixture for the Updater's tests: its settings and its install log in folders of this test,
// a fresh run state, and the run ending by TRunHalted instead of ending the process.

#include "ConnectionSettings.h"
#include "FbClient.h"
#include "IBRestMain.h"
#include "Interaction.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace updatertest {

// Opens a test's folder to a server that runs as another user (the test server drops to its own
// user when the tests run as root): it must read and write the databases and backups there. The
// folder is given to that user, not opened to all: the Updater writes in no folder others may write.
void OpenToServer(const QString& folder);

// Answers the questions from a script and records what was asked.
class TScriptedInteraction : public TUpdaterInteraction {
public:
    std::deque<std::optional<TConnectionSettings>> Connections;  // nullopt = Cancel
    std::deque<bool> RetryAnswers;                               // true = Retry
    std::function<bool()> OnRetryBusy;                           // answers instead, when set
    QStringList Errors;
    QStringList Messages;  // the information boxes
    std::function<void()> OnMessage;  // called as an information box is shown
    bool EchoErrors = false;  // each error box also on stderr, on one line (a process that ends at once)
    int ConnectionQuestions = 0;
    int BusyQuestions = 0;

    void ShowError(QWidget*, const QString& text, const QString& caption) override;
    void ShowMessage(QWidget*, const QString& text, const QString& caption) override;
    bool AskConnection(QWidget*, TConnectionSettings& typed) override;
    bool AskRetryBusy(QWidget*) override;
};

// The database work of the modes, played by the test.
class TFakeOperations : public TUpdaterOperations {
public:
    std::function<void(TConnectionSettings&)> OnCheckService;  // default: the server answers
    std::function<void()> OnRunUpdate;                           // default: success
    QString FoundServer;
    int Checks = 0;
    int Updates = 0;
    int Searches = 0;

    void CheckService(TIBRestMainForm&) override;
    void RunUpdate(TIBRestMainForm&) override;
    QString SearchServer(TIBRestMainForm&) override;
};

class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString logFolder() const { return m_dir.path() + QStringLiteral("/InstallError"); }
    QString settingsFolder() const { return m_dir.path() + QStringLiteral("/settings"); }
    QString folder() const { return m_dir.path(); }

    // Opens the log in this test's folder as the program does at start.
    void openLog();
    // The log's lines (CR LF split), empty when there is no file.
    QStringList logLines() const;

    // Runs the mode handler of a main window made from the arguments; the exit code of a halted
    // run, or 0 when it ended normally.
    int runMode(const QStringList& args);

    TScriptedInteraction interaction;
    TFakeOperations operations;

private:
    QTemporaryDir m_dir;
};

// The databases of a test in its own folder: on the embedded engine ("localhost"), or through the
// server named by FB_TEST_SERVER ("127.0.0.1/3055") with FB_TEST_PASSWORD.
class UpdaterDatabaseTest : public UpdaterTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static bool throughServer() { return !qEnvironmentVariableIsEmpty("FB_TEST_SERVER"); }
    // Named after this test's folder: a server lists the databases of every test running at once.
    QString mainDatabaseFile() const;
    QString mainDatabase() const { return folder() + QLatin1Char('/') + mainDatabaseFile(); }
    QString updatesDatabase() const { return folder() + QStringLiteral("/updates.fdb"); }
    TFbLogin login() const;
    // A database of this test's folder as the settings address it.
    QString address(const QString& path) const;
    TFbAttachment attach(const QString& path) const { return TFbAttachment::Attach(address(path), login()); }
    TFbAttachment create(const QString& path) const { return TFbAttachment::Create(address(path), login()); }

    // The main window the services report to.
    TIBRestMainForm& form() { return *m_form; }

private:
    std::unique_ptr<TIBRestMainForm> m_form;
};

// Runs a step of the run: the exit code when it halted, 0 when it returned.
int exitCodeOf(const std::function<void()>& step);

// The lines of the script section that closes the log of a failed run.
QStringList scriptSection(const QStringList& script = {});
// Unix permission bits of a path, or -1.
int permissions(const QString& path);

}  // namespace updatertest

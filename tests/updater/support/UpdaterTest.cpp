/*
 * Runs the Updater's modes inside a test process, with the user and the database work replaced by
 * scripted answers. SetUp installs a halt handler that throws TRunHalted; runMode() and
 * exitCodeOf() catch it and turn it into an exit code. Settings live in the global RunState(),
 * which is reset before and after a test, so the database fixture fills them in after the base
 * SetUp and drops its form before the base TearDown.
 */
#include "UpdaterTest.h"

#include "Unitlog.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace updatertest {

void TScriptedInteraction::ShowError(QWidget*, const QString& text, const QString& caption)
{
    Errors << caption + QStringLiteral(": ") + text;
    if (EchoErrors)
        std::fprintf(stderr, "Caixa %s\n", Errors.last().replace(u'\n', QStringLiteral(" / ")).toLocal8Bit().constData());
}

void TScriptedInteraction::ShowMessage(QWidget*, const QString& text, const QString& caption)
{
    Messages << caption + QStringLiteral(": ") + text;
    if (OnMessage)
        OnMessage();
}

bool TScriptedInteraction::AskConnection(QWidget*, TConnectionSettings& typed)
{
    // Counted before the script is looked at, so a question without an answer left still shows; it
    // is then taken as Cancel.
    ++ConnectionQuestions;
    if (Connections.empty())
        return false;
    // A copy, since pop_front() destroys the element. On Cancel `typed` keeps what the caller
    // passed.
    const auto answer = Connections.front();
    Connections.pop_front();
    if (!answer)
        return false;
    typed = *answer;
    return true;
}

bool TScriptedInteraction::AskRetryBusy(QWidget*)
{
    ++BusyQuestions;
    // The callback takes precedence and leaves RetryAnswers unconsumed. With neither, the answer
    // is no, so a retry loop ends.
    if (OnRetryBusy)
        return OnRetryBusy();
    if (RetryAnswers.empty())
        return false;
    const bool retry = RetryAnswers.front();
    RetryAnswers.pop_front();
    return retry;
}

void TFakeOperations::CheckService(TIBRestMainForm&)
{
    ++Checks;
    // Handed over by reference: what the callback changes stays in the run's settings.
    if (OnCheckService)
        OnCheckService(RunState().Settings);
}

void TFakeOperations::RunUpdate(TIBRestMainForm&)
{
    ++Updates;
    if (OnRunUpdate)
        OnRunUpdate();
}

QString TFakeOperations::SearchServer(TIBRestMainForm&)
{
    ++Searches;
    return FoundServer;
}

void OpenToServer(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray data = qgetenv("FB_DATA");  // the server's folder, which it owns
    struct stat server {};
    // Ownership changes only when a server is in use, the tests run as root and the data folder
    // belongs to another user. The order matters: st_uid is read only after stat() has filled it.
    // A failure is printed and the test goes on.
    if (!qEnvironmentVariableIsEmpty("FB_TEST_SERVER") && ::geteuid() == 0 && !data.isEmpty() &&
        ::stat(data.constData(), &server) == 0 && server.st_uid != 0 &&
        ::chown(path.constData(), server.st_uid, server.st_gid) != 0)
        std::perror(path.constData());
    if (::chmod(path.constData(), 0755) != 0)
        std::perror(path.constData());
}

void UpdaterTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    OpenToServer(m_dir.path());
    qputenv("FOLHA_UPDATER_LOG_DIR", QFile::encodeName(logFolder()));
    qputenv("FOLHA_UPDATER_CONFIG_DIR", QFile::encodeName(settingsFolder()));
    RunState() = TRunState();
    ClearLogSecrets();
    // Throwing unwinds the run back to the test, so code after the halt does not execute, as if
    // the process had ended.
    SetHaltHandler([](int code) { throw TRunHalted{code}; });
}

void UpdaterTest::TearDown()
{
    // Closed before logLines() reads the file for the failure report.
    CloseLog();
    if (HasFailure())  // what the run said, to see why
        std::fprintf(stderr, "install log:\n%s\n", logLines().join(QLatin1Char('\n')).toLocal8Bit().constData());
    SetHaltHandler({});
    RunState() = TRunState();
    ClearLogSecrets();
    qunsetenv("FOLHA_UPDATER_LOG_DIR");
    qunsetenv("FOLHA_UPDATER_CONFIG_DIR");
}

void UpdaterTest::openLog() { ASSERT_TRUE(OpenLog(logFolder())); }

QStringList UpdaterTest::logLines() const
{
    QFile f(logFolder() + QStringLiteral("/FolhaInstall.log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // "a\r\nb\r\n" splits into "a", "b" and an empty string; that last one is no line and is
    // dropped. Empty lines inside the log are kept.
    QStringList lines = LogText(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int UpdaterTest::runMode(const QStringList& args)
{
    // Built outside the try: only a halt inside RunMode() becomes an exit code.
    TIBRestMainForm form(args, operations, interaction);
    try {
        form.RunMode();
    } catch (const TRunHalted& halted) {
        return halted.ExitCode;
    }
    // Reached only on a normal end; after a halt the log is left for TearDown() to close.
    ShutdownLog();
    return 0;
}

void UpdaterDatabaseTest::SetUp()
{
    // First, because it replaces the whole run state and would wipe the settings made below.
    UpdaterTest::SetUp();
    auto& s = RunState().Settings;
    s = TConnectionSettings::Defaults();
    s.Server = throughServer() ? qEnvironmentVariable("FB_TEST_SERVER") : QStringLiteral("localhost");
    if (throughServer())
        s.Password = qEnvironmentVariable("FB_TEST_PASSWORD");
    s.MainDatabase = mainDatabase();
    s.MainDatabaseFile = mainDatabaseFile();
    s.UpdatesDatabase = updatesDatabase();
    m_form = std::make_unique<TIBRestMainForm>(QStringList{QStringLiteral("U"), QStringLiteral("0")}, operations, interaction);
}

void UpdaterDatabaseTest::TearDown()
{
    m_form.reset();
    UpdaterTest::TearDown();
}

QString UpdaterDatabaseTest::mainDatabaseFile() const
{
    // A folder /tmp/run-aB gives RUN-AB.FDB; mainDatabase() uses the same name, so the case also
    // matches on disk.
    return QFileInfo(folder()).fileName().toUpper() + QStringLiteral(".FDB");
}

TFbLogin UpdaterDatabaseTest::login() const
{
    // Read at each call, so a test that changes the settings logs in with the new values.
    const auto& s = RunState().Settings;
    return {s.User, s.Password};
}

QString UpdaterDatabaseTest::address(const QString& path) const
{
    return ConnectionTarget(RunState().Settings.Server).Database(path);
}

int exitCodeOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const TRunHalted& halted) {
        // A halt with code 0 looks the same as a normal return. Other exceptions pass through to
        // the caller.
        return halted.ExitCode;
    }
    return 0;
}

QStringList scriptSection(const QStringList& script)
{
    const QString separator(86, QLatin1Char('='));
    QStringList lines;
    for (int i = 0; i < 6; ++i)
        lines << QStringLiteral(" ");
    lines << QStringLiteral("Script completo gerado pela comparacao ===============================================")
          << separator << QStringLiteral(" ") << script << separator << separator;
    return lines;
}

int permissions(const QString& path)
{
    struct stat st {};
    // lstat() reports a symbolic link itself, not its target. The mask keeps the setuid, setgid
    // and sticky bits, so compare with an octal value such as 0755.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

}  // namespace updatertest

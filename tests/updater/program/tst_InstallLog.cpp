// The install log: lines on disk at once, the script section of a failed run, the folder kept
// only for this user and removed when nothing else is in it.
#include "support/UpdaterTest.h"

#include <QScopeGuard>

#include "Unitlog.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace updatertest;

namespace {

class InstallLog : public UpdaterTest {};

TEST_F(InstallLog, OpensTheFolderForItsOwnerAndTheFileForItsOwnerAlone)
{
    openLog();
    EXPECT_TRUE(LogIsOpen());
    // The folder needs the execute bit for its owner to enter it; the file needs only read and
    // write.
    EXPECT_EQ(permissions(logFolder()), 0700);
    EXPECT_EQ(permissions(logFolder() + QStringLiteral("/FolhaInstall.log")), 0600);
}

TEST_F(InstallLog, EachStartReplacesTheLogOfAnEarlierRun)
{
    openLog();
    LogLine(QStringLiteral("primeira"));
    CloseLog();
    openLog();
    LogLine(QStringLiteral("segunda"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("segunda")});
}

// The earlier runs' logs stay beside it, the last as ".1", up to five; the oldest goes.
TEST_F(InstallLog, TheLogsOfTheLastFiveRunsStayBesideIt)
{
    // A missing file gives "(nenhum)", so it cannot be mistaken for an empty log. Trimming takes
    // off the CR LF that ends the line.
    const auto read = [this](const QString& name) {
        QFile f(logFolder() + u'/' + name);
        return f.open(QIODevice::ReadOnly) ? LogText(f.readAll()).trimmed() : QStringLiteral("(nenhum)");
    };
    // Seven runs are two more than there are backups: the current log and five backups hold runs 7
    // to 2, and run 1 is dropped.
    for (int run = 1; run <= 7; ++run) {
        openLog();
        LogLine(QStringLiteral("execução %1").arg(run));
        CloseLog();
    }
    EXPECT_EQ(read(QStringLiteral("FolhaInstall.log")), QStringLiteral("execução 7"));
    for (int kept = 1; kept <= 5; ++kept) {
        // The suffix counts backwards from the last run: ".1" holds run 7 - 1 = 6 and ".5" holds
        // run 2.
        EXPECT_EQ(read(QStringLiteral("FolhaInstall.log.%1").arg(kept)), QStringLiteral("execução %1").arg(7 - kept));
        EXPECT_EQ(permissions(logFolder() + QStringLiteral("/FolhaInstall.log.%1").arg(kept)), 0600);
    }
    EXPECT_EQ(read(QStringLiteral("FolhaInstall.log.6")), QStringLiteral("(nenhum)"));
}

// Each line ended by CR LF, in the encoding of the user's locale: UTF-8 where it is (a terminal in
// UTF-8 shows "Atualização"), Latin-1 where it names none.
TEST_F(InstallLog, WritesEachLineInTheLocalesEncodingEndedByCrLf)
{
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing; the guard relies on that to restore each as it was.
    const QByteArray lcAll = qgetenv("LC_ALL"), lcCtype = qgetenv("LC_CTYPE"), lang = qgetenv("LANG");
    // The guard also runs when an ASSERT leaves the test early, so later tests do not inherit the
    // changed locale.
    const auto devolve = qScopeGuard([&] {
        for (const auto& [nome, valor] : {std::pair{"LC_ALL", lcAll}, std::pair{"LC_CTYPE", lcCtype}, std::pair{"LANG", lang}})
            if (valor.isNull())
                qunsetenv(nome);
            else
                qputenv(nome, valor);
    });
    // LC_ALL wins over LANG unless it is empty. The letter ç is the two bytes C3 A7 in UTF-8 and
    // the single byte E7 in Latin-1, which is also expected when both variables are empty.
    const struct {
        const char* lcAll;
        const char* lang;
        QByteArray bytes;
    } casos[] = {{"", "pt_BR.UTF-8", QByteArray("Verificando servi\xc3\xa7os\r\n\r\n")},
                 {"C.utf8", "", QByteArray("Verificando servi\xc3\xa7os\r\n\r\n")},
                 {"", "", QByteArray("Verificando servi\xe7os\r\n\r\n")},
                 {"", "pt_BR.ISO-8859-1", QByteArray("Verificando servi\xe7os\r\n\r\n")}};
    for (const auto& c : casos) {
        // LC_CTYPE ranks between LC_ALL and LANG, so one set on the developer's machine would
        // override the LANG of a case.
        qunsetenv("LC_CTYPE");
        qputenv("LC_ALL", c.lcAll);
        qputenv("LANG", c.lang);
        openLog();
        LogLine(QStringLiteral("Verificando serviços"));
        // An empty line still writes its CR LF, hence the second pair in the expected bytes.
        LogLine(QString());
        CloseLog();
        QFile f(logFolder() + QStringLiteral("/FolhaInstall.log"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray lido = f.readAll();
        EXPECT_EQ(lido, c.bytes) << c.lcAll << "|" << c.lang;
        EXPECT_EQ(LogText(lido), QStringLiteral("Verificando serviços\r\n\r\n"));
    }
}

TEST_F(InstallLog, ALineIsOnDiskWhenTheProcessEndsRightAfterWritingIt)
{
    openLog();
    // The statement runs in a child process. _exit skips destructors and the flushing of stdio
    // buffers, so a line held back in the process would be lost; the parent then reads the file.
    // Exit code 3 shows that the child got past LogLine.
    EXPECT_EXIT(
        {
            LogLine(QStringLiteral("Chamando update"));
            ::_exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("Chamando update")});
}

TEST_F(InstallLog, AClosedLogWritesNothingAndDoesNotComplain)
{
    // The log was not opened here: both calls must do nothing, and writing must not create the
    // folder.
    LogLine(QStringLiteral("sem log"));
    CloseLog();
    EXPECT_FALSE(QFileInfo::exists(logFolder()));
}

TEST_F(InstallLog, AFolderThatIsASymbolicLinkLeavesTheLogClosed)
{
    const QString elsewhere = folder() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The link leads to a real, writable folder, so only a check of the link itself can make
    // OpenLog refuse.
    ASSERT_TRUE(QFile::link(elsewhere, logFolder()));
    EXPECT_FALSE(OpenLog(logFolder()));
    LogLine(QStringLiteral("nada"));
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

TEST_F(InstallLog, ALogFileThatIsASymbolicLinkIsNotFollowed)
{
    ASSERT_TRUE(QDir().mkpath(logFolder()));
    const QString target = folder() + QStringLiteral("/alvo.txt");
    {
        QFile t(target);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("intacto");
    }
    // This time the folder is real and only the log's name is a link. Opening it in the usual way
    // would truncate or extend the target, so its content is compared afterwards.
    ASSERT_TRUE(QFile::link(target, logFolder() + QStringLiteral("/FolhaInstall.log")));
    EXPECT_FALSE(OpenLog(logFolder()));
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("intacto"));
}

// The log is always a new file of this user's, in a folder of theirs: another user's folder at the
// name, or a pipe there, is said and nothing is written (a pipe is not waited on); a folder of the
// user's an older release left open to others is closed and used.
TEST_F(InstallLog, AFolderOfAnotherUserOrWhatARunDidNotMakeIsSaidAndNotUsed)
{
    ASSERT_TRUE(QDir().mkpath(logFolder()));
    const QByteArray pipe = QFile::encodeName(logFolder() + QStringLiteral("/FolhaInstall.log"));
    // Opening a pipe for writing normally waits for a reader, and there is none here, so an
    // OpenLog that did that would hang the test.
    ASSERT_EQ(::mkfifo(pipe.constData(), 0666), 0);
    EXPECT_FALSE(OpenLog(logFolder()));
    EXPECT_TRUE(LogNotWritten().contains(QStringLiteral("há algo que não é um arquivo comum com esse nome; mova-o")))
        << LogNotWritten().toStdString();
    // The pipe must go before the next step can open a log at that name. That unlink succeeds also
    // shows that OpenLog left it in place.
    ASSERT_EQ(::unlink(pipe.constData()), 0);

    // The mode is set with chmod because a folder made by mkpath depends on the umask. OpenLog
    // must bring it back to 0700 and not refuse it, since the owner is right.
    ASSERT_EQ(::chmod(QFile::encodeName(logFolder()).constData(), 0777), 0);
    EXPECT_TRUE(OpenLog(logFolder())) << LogNotWritten().toStdString();
    CloseLog();
    EXPECT_EQ(permissions(logFolder()), 0700);
    EXPECT_EQ(permissions(logFolder() + QStringLiteral("/FolhaInstall.log")), 0600);

    if (::geteuid() != 0)
        return;  // giving a folder to another user needs root
    // Root could write to this folder whatever its mode, so the refusal has to come from comparing
    // the owner. The message check expects user 65534 to be called "nobody".
    ASSERT_EQ(::chown(QFile::encodeName(logFolder()).constData(), 65534, 65534), 0);
    // The log of the step above is still there, so the listing is compared with this one and not
    // with an empty folder.
    const QStringList before = QDir(logFolder()).entryList(QDir::Files);
    EXPECT_FALSE(OpenLog(logFolder()));
    EXPECT_TRUE(LogNotWritten().contains(QStringLiteral("pertence a outro usuário (nobody)"))) << LogNotWritten().toStdString();
    LogLine(QStringLiteral("nada"));
    EXPECT_EQ(QDir(logFolder()).entryList(QDir::Files), before);
}

TEST_F(InstallLog, TheScriptSectionHasItsBannerSeparatorsAndTheScript)
{
    openLog();
    LogGeneratedScript({QStringLiteral("ALTER TABLE A ADD B INTEGER;"), QStringLiteral("COMMIT WORK;")});
    const QStringList expected = scriptSection({QStringLiteral("ALTER TABLE A ADD B INTEGER;"), QStringLiteral("COMMIT WORK;")});
    EXPECT_EQ(logLines(), expected);
    // These literal checks pin down the output of scriptSection, so the helper and
    // LogGeneratedScript cannot drift together unnoticed. The title has 39 characters and 47 equal
    // signs, 86 in all, the width of the line after it.
    EXPECT_EQ(expected.at(6), QStringLiteral("Script completo gerado pela comparacao ") + QString(47, QLatin1Char('=')));
    EXPECT_EQ(expected.at(7).size(), 86);
}

TEST_F(InstallLog, ASuccessfulRunKeepsItsLogUntilTheNextRun)
{
    openLog();
    LogLine(QStringLiteral("Ok"));
    // ShutdownLog reads this shared flag to choose the ending: the success line here, the
    // generated script after a failure.
    RunState().RunFailed = false;
    ShutdownLog();
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("Ok"), QStringLiteral("Execução concluída com sucesso.")}));
    // The next start moves the finished log aside, so the current one begins empty.
    openLog();
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(InstallLog, AFolderHoldingAnotherFileSurvivesASuccessfulRun)
{
    openLog();
    QFile other(logFolder() + QStringLiteral("/outro.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ShutdownLog();
    // Neither the log nor the file that does not belong to it may be removed at shutdown.
    EXPECT_TRUE(QFileInfo::exists(logFolder() + QStringLiteral("/FolhaInstall.log")));
    EXPECT_TRUE(QFileInfo::exists(other.fileName()));
}

TEST_F(InstallLog, AFailedRunKeepsTheLogEndingWithTheGeneratedScript)
{
    openLog();
    LogLine(QStringLiteral("Chamando update"));
    RunState().RunFailed = true;
    // Both fields must be set before ShutdownLog, which writes the script after the last logged
    // line. No success line may follow, because the comparison covers the whole log.
    RunState().GeneratedScript = QStringList{QStringLiteral("DROP TABLE X;")};
    ShutdownLog();
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("Chamando update")} + scriptSection({QStringLiteral("DROP TABLE X;")}));
    EXPECT_FALSE(LogIsOpen());
}

TEST_F(InstallLog, PasswordsNeverReachTheLog)
{
    openLog();
    // A registered secret is masked wherever it appears, even in free text. The other lines need
    // no registration: the quoted text after PASSWORD is masked for its position.
    AddLogSecret(QStringLiteral("segredo"));
    LogLine(QStringLiteral("CREATE DATABASE 'x.fdb' USER 'SYSDBA' PASSWORD 'x'"));
    // Two quotes in a row stand for one quote inside an SQL string. Masking that stopped at the
    // first would leave the rest of the password in the log. The lower-case keyword must be
    // recognised too.
    LogLine(QStringLiteral("connect password 'it''s' ok"));
    LogLine(QStringLiteral("falha com segredo no texto"));
    LogGeneratedScript({QStringLiteral("CREATE USER U PASSWORD 'abc';")});
    const QStringList lines = logLines();
    // The mask is six asterisks whatever the length, here for a single character, so it does not
    // give the length away. The database and user names stay readable.
    EXPECT_EQ(lines.at(0), QStringLiteral("CREATE DATABASE 'x.fdb' USER 'SYSDBA' PASSWORD '******'"));
    EXPECT_EQ(lines.at(1), QStringLiteral("connect password '******' ok"));
    EXPECT_EQ(lines.at(2), QStringLiteral("falha com ****** no texto"));
    EXPECT_TRUE(lines.contains(QStringLiteral("CREATE USER U PASSWORD '******';")));
}

}  // namespace

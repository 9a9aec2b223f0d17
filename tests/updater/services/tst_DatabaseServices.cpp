// The database services of the Updater against real databases: the server check creating what is
// missing, the live database's folder, the lock while others are attached, shutdown, backups and
// restores. Embedded, or through the server named by FB_TEST_SERVER.
#include "support/UpdaterTest.h"

#include "DatabaseServices.h"
#include "EsperaProcesso.h"
#include "Unitlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <iostream>
#include <random>

using namespace updatertest;

namespace {

// A backup of the live database, named as a run names its own.
const QString SafetyBackup = QStringLiteral("folha-seguranca-9.0-2026-12-16.fbk");

class DatabaseServices : public UpdaterDatabaseTest {
protected:
    void SetUp() override
    {
        UpdaterDatabaseTest::SetUp();
        openLog();
        RunState().RunFailed = true;  // as while a mode runs
    }

    TDatabaseServices services() { return TDatabaseServices(form()); }

    // A database with a table of a few rows (one with accents).
    void createWithRows(const QString& path)
    {
        TFbAttachment db = create(path);
        db.Execute(QStringLiteral("CREATE TABLE PESSOAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), SALARIO NUMERIC(15,2))"));
        db.Execute(QStringLiteral("INSERT INTO PESSOAS VALUES (1, 'JOÃO', 1500.25)"));
        db.Execute(QStringLiteral("INSERT INTO PESSOAS VALUES (2, 'MARIA', 2500.50)"));
        db.Execute(QStringLiteral("INSERT INTO PESSOAS VALUES (3, NULL, NULL)"));
    }

    // Columns of every user table and a checksum of the rows, for comparing two databases.
    QString fingerprint(const QString& path)
    {
        TFbAttachment db = attach(path);
        return db.Text(QStringLiteral("SELECT LIST(TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME), ',') FROM "
                                      "(SELECT RDB$RELATION_NAME, RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                      "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2)")) +
               QLatin1Char('|') +
               db.Text(QStringLiteral("SELECT COUNT(*) || ';' || SUM(ID) || ';' || SUM(SALARIO) || ';' || LIST(NOME, ',') FROM "
                                      "(SELECT * FROM PESSOAS ORDER BY ID)"));
    }

    bool readOnly(const QString& path)
    {
        return attach(path).Text(QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE")) == QLatin1String("1");
    }

    QString folderOf(const QString& path) const { return QFileInfo(path).absolutePath() + QLatin1Char('/'); }
};

// The office's database missing at its configured place (moved, renamed, a share not mounted) is
// refused naming the path, and nothing is made: neither an empty database at its name nor the
// updates database beside it.
TEST_F(DatabaseServices, AMissingOfficeDatabaseIsRefusedNamingItsPathAndNothingIsMade)
{
    const struct {
        const char* where;
        QString database;
    } cases[] = {{"the file gone from its folder", mainDatabase()},
                 {"its folder gone (a share not mounted)", folder() + QStringLiteral("/nao/montada/") + mainDatabaseFile()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        RunState().Settings.MainDatabase = c.database;
        interaction.Errors.clear();
        EXPECT_EQ(exitCodeOf([this] { services().CheckService(); }), 1);
        EXPECT_TRUE(RunState().RunFailed);
        ASSERT_EQ(interaction.Errors.size(), 1);
        EXPECT_TRUE(interaction.Errors.first().contains(
            QStringLiteral("A base de dados %1 não foi encontrada nesse lugar. O Atualizador não cria a base de dados do "
                           "escritório")
                .arg(c.database)))
            << interaction.Errors.first().toStdString();
        openLog();
        EXPECT_FALSE(QFileInfo::exists(c.database));
        EXPECT_FALSE(QFileInfo::exists(updatesDatabase()));
        EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("*.fdb")}, QDir::Files), QStringList());
    }
}

// The updates database is the Updater's own: made, with its table, beside the office's database.
TEST_F(DatabaseServices, AMissingUpdatesDatabaseIsCreatedBesideTheOfficesOwn)
{
    createWithRows(mainDatabase());
    const QString before = fingerprint(mainDatabase());
    services().CheckService();
    const auto& run = RunState();
    EXPECT_FALSE(run.Settings.Server.isEmpty()) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(run.DatabasePath, folderOf(mainDatabase()));
    EXPECT_EQ(fingerprint(mainDatabase()), before);
    TFbAttachment updates = attach(updatesDatabase());
    EXPECT_EQ(updates.Text(QStringLiteral("SELECT LIST(TRIM(F.RDB$FIELD_NAME) || ' ' || T.RDB$FIELD_TYPE || ' ' || "
                                          "COALESCE(T.RDB$FIELD_SUB_TYPE, 0) || ' ' || COALESCE(T.RDB$CHARACTER_LENGTH, 0), ',') "
                                          "FROM (SELECT * FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ARQUIVOS' "
                                          "ORDER BY RDB$FIELD_POSITION) F "
                                          "JOIN RDB$FIELDS T ON T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE")),
              QStringLiteral("NOMES 37 0 255,VERSAO 16 0 0,BINARIO 261 0 0"));
    EXPECT_TRUE(logLines().contains(QStringLiteral("DatabasePath ----> ") + folderOf(mainDatabase())));
}

TEST_F(DatabaseServices, ExistingDatabasesAreLeftAsTheyAre)
{
    createWithRows(mainDatabase());
    create(updatesDatabase());
    const QString before = fingerprint(mainDatabase());
    services().CheckService();
    EXPECT_FALSE(RunState().Settings.Server.isEmpty());
    EXPECT_EQ(RunState().DatabasePath, folderOf(mainDatabase()));
    EXPECT_EQ(fingerprint(mainDatabase()), before);
    EXPECT_EQ(attach(updatesDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ARQUIVOS'")),
              QStringLiteral("0"));
}

TEST_F(DatabaseServices, AServerThatDoesNotAnswerEmptiesTheServerSetting)
{
    RunState().Settings.Server = QStringLiteral("127.0.0.1/1");
    services().CheckService();
    EXPECT_TRUE(RunState().Settings.Server.isEmpty());
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().at(0).startsWith(QStringLiteral("CheckService R1 "))) << logLines().at(0).toStdString();
    EXPECT_FALSE(QFileInfo::exists(mainDatabase()));
}

TEST_F(DatabaseServices, AWrongPasswordEmptiesTheServerSetting)
{
    if (!throughServer())
        GTEST_SKIP() << "the embedded engine takes any password";
    RunState().Settings.Password = QStringLiteral("errada");
    AddLogSecret(QStringLiteral("errada"));
    services().CheckService();
    EXPECT_TRUE(RunState().Settings.Server.isEmpty());
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().at(0).startsWith(QStringLiteral("CheckService R1 Your user name and password are not defined")))
        << logLines().at(0).toStdString();
    EXPECT_FALSE(logLines().at(0).contains(QStringLiteral("errada")));
}

TEST_F(DatabaseServices, AMainDatabaseThatCannotBeOpenedIsReportedNotIgnored)
{
    QFile junk(mainDatabase());
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    services().CheckService();
    EXPECT_TRUE(RunState().Settings.Server.isEmpty());
    ASSERT_FALSE(logLines().isEmpty());
    EXPECT_TRUE(logLines().last().startsWith(QStringLiteral("Abertura da base de dados "))) << logLines().last().toStdString();
    ASSERT_TRUE(junk.open(QIODevice::ReadOnly));
    EXPECT_EQ(junk.readAll(), QByteArray(8192, 'x'));
}

TEST_F(DatabaseServices, AnUnfoundMainDatabaseEndsTheRun)
{
    RunState().Settings.MainDatabaseFile = QStringLiteral("OUTRO.FDB");
    create(mainDatabase());
    try {
        services().CheckService();
        FAIL() << "the run went on";
    } catch (const TRunHalted& halted) {
        EXPECT_EQ(halted.ExitCode, 1);
    }
    EXPECT_TRUE(logLines().contains(UnlistedDatabaseRefusal(mainDatabase(), QStringLiteral("OUTRO.FDB"))))
        << logLines().join(u'\n').toStdString();
}

TEST_F(DatabaseServices, TwoAttachedMainDatabasesAreADuplicate)
{
    ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("/outra")));
    OpenToServer(folder() + QStringLiteral("/outra"));
    const QString other = folder() + QStringLiteral("/outra/") + mainDatabaseFile().toLower();
    TFbAttachment first = create(mainDatabase());
    TFbAttachment second = create(other);
    RunState().DatabasePath = QStringLiteral("antes/");
    EXPECT_FALSE(services().GetDatabasePath());
    EXPECT_EQ(interaction.Errors,
              QStringList{QStringLiteral("Erro: Foi encontrada uma duplicidade de banco de dados, por favor entre en contato com nosso suporte.")});
    EXPECT_EQ(RunState().DatabasePath, QStringLiteral("antes/"));
}

struct PathCase {
    const char* name;
    QStringList attached;
    TPathSearch result;
    const char* path;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class DatabasePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(DatabasePaths, FolderOfTheLiveDatabase)
{
    const PathCase c = GetParam();
    QString path;
    EXPECT_EQ(FindDatabasePath(c.attached, QStringLiteral("TAVORIS.VDB"), path), c.result);
    if (c.result == TPathSearch::Found) {
        EXPECT_EQ(path, QString::fromLatin1(c.path));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Attached, DatabasePaths,
    ::testing::Values(PathCase{"Slashes", {QStringLiteral("/data/TAVORIS.VDB")}, TPathSearch::Found, "/data/"},
                      PathCase{"BackslashesOtherCase", {QStringLiteral("C:\\DADOS\\tavoris.vdb")}, TPathSearch::Found, "C:\\DADOS\\"},
                      PathCase{"AmongOthers",
                               {QStringLiteral("/srv/security3.fdb"), QStringLiteral("/srv/folha/Tavoris.Vdb")},
                               TPathSearch::Found, "/srv/folha/"},
                      PathCase{"None", {QStringLiteral("/srv/security3.fdb")}, TPathSearch::NotFound, ""},
                      PathCase{"Twice", {QStringLiteral("/a/TAVORIS.VDB"), QStringLiteral("/b/tavoris.vdb")},
                               TPathSearch::Duplicate, ""}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(DatabaseServices, LockingWaitsForTheOtherUsersWhenTheUserTriesAgain)
{
    create(mainDatabase());
    auto other = std::make_unique<TFbAttachment>(attach(mainDatabase()));
    interaction.OnRetryBusy = [&other] {
        other.reset();  // the other user leaves
        return true;
    };
    services().SetDatabaseReadOnly(mainDatabase(), true);
    EXPECT_EQ(interaction.BusyQuestions, 1);
    EXPECT_TRUE(readOnly(mainDatabase()));
    services().SetDatabaseReadOnly(mainDatabase(), false);
    EXPECT_FALSE(readOnly(mainDatabase()));
}

TEST_F(DatabaseServices, CancellingTheBusyQuestionEndsTheRun)
{
    create(mainDatabase());
    TFbAttachment other = attach(mainDatabase());
    interaction.RetryAnswers = {true, false};
    RunState().RunFailed = false;
    try {
        services().SetDatabaseReadOnly(mainDatabase(), true);
        FAIL() << "the run went on";
    } catch (const TRunHalted& halted) {
        EXPECT_EQ(halted.ExitCode, 1);
    }
    EXPECT_EQ(interaction.BusyQuestions, 2);
    EXPECT_TRUE(RunState().RunFailed);
    // who is attached, and that they must leave
    const QString said = logLines().value(0);
    EXPECT_TRUE(said.startsWith(QStringLiteral("A base de dados não foi travada para a atualização: está em uso pelo usuário %1 (")
                                    .arg(login().User.toUpper())))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Peça que todos saiam do Folha"))) << said.toStdString();
    if (throughServer()) {
        EXPECT_TRUE(said.contains(QStringLiteral("do endereço "))) << said.toStdString();
    }
    other.Detach();
    EXPECT_FALSE(readOnly(mainDatabase()));
}

TEST_F(DatabaseServices, ALocalDatabaseIsLockedToo)
{
    RunState().Settings.Server = QStringLiteral("localhost");
    if (throughServer())
        GTEST_SKIP() << "the local engine cannot share the file with the server";
    create(mainDatabase());
    services().SetDatabaseReadOnly(mainDatabase(), true);
    EXPECT_TRUE(readOnly(mainDatabase()));
}

TEST_F(DatabaseServices, ABackupRestoredIntoANewFileHasTheSameMetadataAndRows)
{
    createWithRows(mainDatabase());
    const QString backup = folder() + QLatin1Char('/') + SafetyBackup;
    const QString copy = folder() + QLatin1Char('/') + WorkingCopyFile;
    services().Backup(mainDatabase(), backup);
    services().Restore(backup, copy, false);
    EXPECT_EQ(fingerprint(copy), fingerprint(mainDatabase()));
    EXPECT_EQ(fingerprint(copy).section(QLatin1Char('|'), 1), QStringLiteral("3;6;4000.75;JOÃO,MARIA"));
    EXPECT_EQ(attach(copy).Text(QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")), QStringLiteral("4096"));
    EXPECT_EQ(services().Service()->Validate(copy), QStringList());
}

// The run's two copies: the backup is restored while it is written (on the local engine, by two
// gbak children side by side), and the file it leaves restores to the same database on its own.
TEST_F(DatabaseServices, ABackupRestoredAsItIsWrittenLeavesAWholeBackupAndTheSameCopy)
{
    createWithRows(mainDatabase());
    const QString backup = folder() + QLatin1Char('/') + SafetyBackup;
    const QString copy = folder() + QLatin1Char('/') + WorkingCopyFile;
    qint64 backupWhenWhole = -1;
    services().BackupAndRestore(mainDatabase(), backup, copy, {8192, false}, [&] { backupWhenWhole = QFileInfo(backup).size(); });
    EXPECT_GT(backupWhenWhole, 0);
    EXPECT_EQ(QFileInfo(backup).size(), backupWhenWhole);
    EXPECT_EQ(fingerprint(copy), fingerprint(mainDatabase()));
    EXPECT_EQ(fingerprint(copy).section(QLatin1Char('|'), 1), QStringLiteral("3;6;4000.75;JOÃO,MARIA"));
    EXPECT_EQ(attach(copy).Text(QStringLiteral("SELECT MON$PAGE_SIZE || ' ' || MON$RESERVE_SPACE || ' ' || MON$READ_ONLY FROM MON$DATABASE")),
              QStringLiteral("8192 0 0"));
    EXPECT_EQ(services().Service()->Validate(copy), QStringList());
    const QString again = folder() + QStringLiteral("/de-novo.fdb");
    services().Restore(backup, again, false);
    EXPECT_EQ(fingerprint(again), fingerprint(mainDatabase()));
}

// Which half failed decides the run's message: the backup's failures (its program, its file) come
// as the backup's, at once, and the caller's work for a whole backup never runs; a restore that
// fails, at its start or later, whichever half ends first, leaves the backup whole and its work
// done; what the caller's work raised comes once the restore ended.
TEST_F(DatabaseServices, EachHalfOfABackupRestoredAsItIsWrittenFailsAsItself)
{
    createWithRows(mainDatabase());
    const QString backup = folder() + QLatin1Char('/') + SafetyBackup;
    const QString copy = folder() + QLatin1Char('/') + WorkingCopyFile;
    const QString nowhere = folder() + QStringLiteral("/nao-existe/");
    struct TCase {
        const char* what;
        QString database, backupFile, copy;
        bool backupFails;
    };
    const TCase cases[] = {
        {"a database that does not exist", folder() + QStringLiteral("/ausente.fdb"), backup, copy, true},
        {"a backup file that cannot be written", mainDatabase(), nowhere + SafetyBackup, copy, true},
        {"a copy that cannot be written", mainDatabase(), backup, nowhere + WorkingCopyFile, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(backup);
        QFile::remove(copy);
        bool whole = false;
        try {
            services().BackupAndRestore(c.database, c.backupFile, c.copy, {}, [&] { whole = true; });
            ADD_FAILURE() << "a failure was taken for a copy";
        } catch (const TBackupFailure& e) {
            EXPECT_TRUE(c.backupFails) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().isEmpty());
        } catch (const TFbError& e) {
            EXPECT_FALSE(c.backupFails) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("nao-existe"))) << e.Message().toStdString();
        }
        EXPECT_EQ(whole, !c.backupFails);
        if (!c.backupFails) {
            services().Restore(backup, copy, false);
            EXPECT_EQ(fingerprint(copy), fingerprint(mainDatabase()));
        }
    }

    QFile::remove(backup);
    QFile::remove(copy);
    try {
        services().BackupAndRestore(mainDatabase(), backup, copy, {}, [] { throw std::runtime_error("lendo a estrutura"); });
        ADD_FAILURE() << "the caller's failure was lost";
    } catch (const TBackupFailure& e) {
        ADD_FAILURE() << "the caller's failure was taken for the backup's: " << e.Message().toStdString();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "lendo a estrutura");
    }
    EXPECT_EQ(fingerprint(copy), fingerprint(mainDatabase()));
}

// A validation writes lines for every table and index, and the server stops it once a small
// buffer of them waits unread: its output is read while the caller's work runs, so the validation
// ends meanwhile instead of only after the work.
TEST_F(DatabaseServices, AValidationEndsWhileTheCallersWorkRuns)
{
    {
        TFbAttachment db = create(mainDatabase());
        for (int i = 1; i <= 60; ++i) {
            db.Execute(QStringLiteral("CREATE TABLE T%1 (ID INTEGER NOT NULL PRIMARY KEY, CODIGO CHAR(5))").arg(i));
            db.Execute(QStringLiteral("CREATE INDEX IX_T%1 ON T%1 (CODIGO)").arg(i));
        }
        db.Detach();
    }
    // Whether the engine has the database open: while the validation runs, it does.
    const auto others = [this] {
        const QString name = QFileInfo(mainDatabase()).fileName();
        const QStringList open = services().Service()->AttachedDatabases();
        return int(std::count_if(open.begin(), open.end(), [&](const QString& path) { return path.endsWith(name); }));
    };
    ASSERT_EQ(others(), 0);
    bool ended = false;
    const auto service = services().Service();
    service->WhileRunning = [&] {
        // Ended: seen and gone, or (a quick one) never seen within two seconds.
        const QDeadlineTimer limit(20000), unseen(2000);
        bool seen = false;
        while (!limit.hasExpired()) {
            const int running = others();
            seen = seen || running > 0;
            if (running == 0 && (seen || unseen.hasExpired())) {
                ended = true;
                return;
            }
            QThread::msleep(20);
        }
    };
    EXPECT_EQ(service->Validate(mainDatabase()), QStringList());
    EXPECT_TRUE(ended);
}

TEST_F(DatabaseServices, AFailingServiceRunRaisesWithTheToolsMessage)
{
    createWithRows(mainDatabase());
    const QString backup = folder() + QStringLiteral("/b.fbk");
    EXPECT_THROW(services().Backup(folder() + QStringLiteral("/nada.fdb"), backup), TFbError);
    services().Backup(mainDatabase(), backup);
    // Restoring without replace over an existing database is refused and leaves it whole.
    const QString before = fingerprint(mainDatabase());
    try {
        services().Restore(backup, mainDatabase(), false);
        FAIL() << "the restore wrote over an existing database";
    } catch (const TFbError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("already exists"))) << e.Message().toStdString();
    }
    EXPECT_EQ(fingerprint(mainDatabase()), before);
    QFile garbage(folder() + QStringLiteral("/lixo.fbk"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'z'));
    garbage.close();
    EXPECT_THROW(services().Restore(garbage.fileName(), folder() + QStringLiteral("/novo.fdb"), false), TFbError);
}

TEST_F(DatabaseServices, AfterAFailureTheLiveDatabaseComesBackOnlineAndWritable)
{
    createWithRows(mainDatabase());
    RunState().DatabasePath = folderOf(mainDatabase());
    services().SetDatabaseReadOnly(mainDatabase(), true);
    services().ShutdownMainDatabase(QStringLiteral("Desligando"));
    EXPECT_THROW(attach(mainDatabase()), TFbError);
    EXPECT_TRUE(form().LabelProcesso->text().isEmpty());
    services().ReopenLiveDatabase();
    TFbAttachment db = attach(mainDatabase());
    db.Execute(QStringLiteral("INSERT INTO PESSOAS VALUES (4, 'ANA', 10)"));
    EXPECT_EQ(db.Text(QStringLiteral("SELECT COUNT(*) FROM PESSOAS")), QStringLiteral("4"));
    EXPECT_TRUE(logLines().contains(QStringLiteral("Base de dados original mantida, sem alteracoes.")));
    // Whether a safety backup is this run's and kept is the run's to say, not this step's.
    EXPECT_TRUE(logLines().filter(QStringLiteral("Backup de seguranca")).isEmpty()) << logLines().join(u'\n').toStdString();
}

// The payroll program left open on this machine holds the database with its own engine: the user
// is told the database is in use, as with a server's, may try again, and nothing is created.
TEST_F(DatabaseServices, ADatabaseTheProgramHoldsOpenHereIsInUse)
{
    if (throughServer())
        GTEST_SKIP() << "a server shares the file with every program";
    createWithRows(mainDatabase());
    create(updatesDatabase());
    const QString before = fingerprint(mainDatabase());
    QProcess program;
    program.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), login().User, mainDatabase()});
    ASSERT_TRUE(program.waitForStarted());
    program.write("SELECT COUNT(*) FROM PESSOAS;\n");
    ASSERT_TRUE(program.waitForReadyRead(20000));
    interaction.RetryAnswers = {true, false};
    EXPECT_EQ(exitCodeOf([this] { services().CheckService(); }), 1);
    program.write("QUIT;\n");
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(interaction.BusyQuestions, 2);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(QStringLiteral("não foi concluída:\nA base de dados está em uso.\n")))
        << interaction.Errors.first().toStdString();
    EXPECT_TRUE(logLines().filter(QStringLiteral("Criacao de base de dados")).isEmpty()) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(fingerprint(mainDatabase()), before);
}

// The local restore's gbak is a child of the Updater (FOLHA_GBAK names a stand-in here). The run's
// own work meanwhile runs the event loop, so a quick gbak has often ended, and its end been
// handled, before the wait begins: the wait ends all the same, with gbak's outcome, and a gbak
// that never ends is given up at the limit, killed, with a message naming the restore.
class GbakFalso : public DatabaseServices {
protected:
    void usa(const QByteArray& corpo)
    {
        const QString programa = folder() + QStringLiteral("/gbak-falso");
        QFile script(programa);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + corpo + "\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!m_salvo) {
            m_antes = qgetenv("FOLHA_GBAK");
            m_tinha = qEnvironmentVariableIsSet("FOLHA_GBAK");
            m_salvo = true;
        }
        qputenv("FOLHA_GBAK", QFile::encodeName(programa));
    }
    void TearDown() override
    {
        if (m_tinha)
            qputenv("FOLHA_GBAK", m_antes);
        else
            qunsetenv("FOLHA_GBAK");
        DatabaseServices::TearDown();
    }
    // What the run does while gbak works: long enough for gbak's end to be handled in it.
    static void trabalhoDaExecucao()
    {
        QElapsedTimer relogio;
        relogio.start();
        while (relogio.elapsed() < 500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    QString copia() const { return folder() + QLatin1Char('/') + WorkingCopyFile; }

    QByteArray m_antes;
    bool m_tinha = false;
    bool m_salvo = false;
};

TEST_F(GbakFalso, AGbakThatEndedWhileTheRunWorkedEndsTheRestoreAtOnce)
{
    if (throughServer())
        GTEST_SKIP() << "a server restores in its own service, not in a gbak of the Updater";
    usa("exit 0");
    bool trabalhou = false;
    services().Restore(folder() + QStringLiteral("/b.fbk"), copia(), false, {}, [&] {
        trabalhoDaExecucao();
        trabalhou = true;
    });
    EXPECT_TRUE(trabalhou);
}

TEST_F(GbakFalso, AGbakThatFailedWhileTheRunWorkedGivesItsMessage)
{
    if (throughServer())
        GTEST_SKIP() << "a server restores in its own service, not in a gbak of the Updater";
    usa("echo 'gbak: ERROR: disco cheio'; exit 1");
    try {
        services().Restore(folder() + QStringLiteral("/b.fbk"), copia(), false, {}, trabalhoDaExecucao);
        FAIL() << "a failed gbak was taken for a restore";
    } catch (const TFbError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("gbak: ERROR: disco cheio"));
    }
}

TEST_F(GbakFalso, AGbakThatNeverEndsIsGivenUpAtTheLimitNamingTheRestore)
{
    if (throughServer())
        GTEST_SKIP() << "a server restores in its own service, not in a gbak of the Updater";
    usa("exec sleep 600");
    TDatabaseServices servicos = services();
    servicos.LimiteServico = std::chrono::milliseconds(300);
    try {
        servicos.Restore(folder() + QStringLiteral("/b.fbk"), copia(), false);
        FAIL() << "the wait on a gbak that never ends returned";
    } catch (const TFbError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("O %1 não terminou em 300 ms (restauração de %2) e foi encerrado.")
                                   .arg(folder() + QStringLiteral("/gbak-falso"), copia()));
    }
}

// Each half of the streamed copy is bounded by what it moves: a restore that never reads (the
// carrier then holds all the bytes it may, which keeps the backup waiting, or the backup is whole
// and the restore alone stands still) or a backup that never writes ends the copy long before the
// total limit, both children ended, with the half that stood still named.
TEST_F(GbakFalso, AStreamedCopyWithAHalfThatStandsStillIsGivenUpNamingThatHalf)
{
    if (throughServer())
        GTEST_SKIP() << "a server copies in its own services, not in gbaks of the Updater";
    const QString base = folder() + QStringLiteral("/viva.fdb");
    const QString backup = folder() + QLatin1Char('/') + SafetyBackup;
    struct TCase {
        QByteArray script;
        size_t ahead;  // what the carrier may hold for the restore
        QString task;
        bool backupFailure;
        bool backupWhole;
    };
    const QByteArray restoreNeverReads = "case \"$1\" in -b) head -c 3000000 /dev/zero; exit 0;; esac\nexec sleep 600";
    const TCase cases[] = {
        // three pipes' worth of backup, more than the carrier may hold
        {restoreNeverReads, 1 << 20, QStringLiteral("restauração de ") + copia(), false, false},
        // the same backup held whole for the restore
        {restoreNeverReads, size_t(64) << 20, QStringLiteral("restauração de ") + copia(), false, true},
        // a backup that never writes, a restore that reads to the end
        {"case \"$1\" in -b) exec sleep 600;; esac\nexec cat >/dev/null", size_t(64) << 20,
         QStringLiteral("cópia de segurança de ") + base, true, false},
    };
    for (const TCase& c : cases) {
        usa(c.script);
        QFile::remove(backup);
        TDatabaseServices servicos = services();
        servicos.LimiteSemProgresso = std::chrono::milliseconds(500);
        servicos.AdiantamentoDaCopia = c.ahead;
        bool inteiro = false;
        try {
            servicos.BackupAndRestore(base, backup, copia(), {}, [&] { inteiro = true; });
            ADD_FAILURE() << "a copy that stood still returned";
        } catch (const TBackupFailure& e) {
            EXPECT_TRUE(c.backupFailure) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), QStringLiteral("O %1 ficou 500 ms sem avançar (%2) e foi encerrado.")
                                       .arg(folder() + QStringLiteral("/gbak-falso"), c.task));
        } catch (const TFbError& e) {
            EXPECT_FALSE(c.backupFailure) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), QStringLiteral("O %1 ficou 500 ms sem avançar (%2) e foi encerrado.")
                                       .arg(folder() + QStringLiteral("/gbak-falso"), c.task));
        }
        EXPECT_EQ(inteiro, c.backupWhole);
        EXPECT_EQ(QFileInfo(backup).size(), c.backupWhole ? 3000000 : 0) << "a backup that did not end took its name";
    }
}

// A gbak half of the copy ended at a random moment, while another attachment stays open on the
// same lock folder, never leaves the engine's shared memory held: the next attachment, in a
// process of its own, comes back within 20 s. FOLHA_RODADAS_COPIA_INTERROMPIDA sets the rounds
// (a run under load by hand takes 200).
TEST_F(DatabaseServices, AGbakHalfEndedAtARandomMomentLeavesTheLockFolderFree)
{
    if (throughServer())
        GTEST_SKIP() << "a server copies in its own services, not in gbaks of the Updater";
    createWithRows(mainDatabase());
    attach(mainDatabase())
        .Execute(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 10; BEGIN WHILE (I < 20000) DO BEGIN "
                                "INSERT INTO PESSOAS VALUES (:I, LPAD('', 38, 'X'), :I); I = I + 1; END END"));
    create(updatesDatabase());
    TFbAttachment aberta = attach(updatesDatabase());  // another program on the same lock folder
    const char* const quantas = "FOLHA_RODADAS_COPIA_INTERROMPIDA";
    const int rodadas = qEnvironmentVariableIsSet(quantas) ? std::max(1, qEnvironmentVariableIntValue(quantas)) : 3;
    const unsigned semente = std::random_device{}();
    std::mt19937 sorteio(semente);
    std::uniform_int_distribution<int> momento(20, 2500);
    const QString backup = folder() + QLatin1Char('/') + SafetyBackup;
    const QString copy = folder() + QLatin1Char('/') + WorkingCopyFile;
    int interrompidas = 0;
    for (int rodada = 1; rodada <= rodadas; ++rodada) {
        TDatabaseServices servicos = services();
        servicos.LimiteServico = std::chrono::milliseconds(momento(sorteio));
        try {
            servicos.BackupAndRestore(mainDatabase(), backup, copy, {}, {});
        } catch (const TFbError&) {
            ++interrompidas;
        }
        QProcess isql;
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), login().User, mainDatabase()});
        ASSERT_TRUE(isql.waitForStarted(20000));
        isql.write("SELECT COUNT(*) FROM PESSOAS;\nQUIT;\n");
        isql.closeWriteChannel();
        ASSERT_TRUE(EsperaFimProcesso(isql, std::chrono::seconds(20)))
            << "round " << rodada << " of " << rodadas << " (seed " << semente << "): the attachment did not come back in 20 s";
        EXPECT_TRUE(isql.readAll().contains("19993")) << "round " << rodada;
        EXPECT_EQ(aberta.Text(QStringLiteral("SELECT 1 FROM RDB$DATABASE")), QStringLiteral("1"));
    }
    std::cout << "[          ] " << rodadas << " rounds, " << interrompidas << " ended by the limit, "
              << logLines().filter(QStringLiteral("(SIGKILL)")).size() << " gbaks killed past the wait, seed " << semente
              << std::endl;
}

}  // namespace

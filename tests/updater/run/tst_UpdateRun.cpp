// The update run on real databases: a live database at one release, the reference of the next,
// and the engine's part played by the test. The live file is replaced only by a checked copy and
// is never written otherwise.
#include "CaminhosDaBuild.h"
#include "CodigoDoBanco.h"
#include "support/PeImage.h"
#include "support/UpdaterTest.h"
#include "support/processo/BackupEditado.h"
#include "support/processo/ProcessoDeTeste.h"

#include "DatabaseServices.h"
#include "PrivateFiles.h"
#include "RunJournal.h"
#include "RunStop.h"
#include "ProgramFiles.h"
#include "ScriptArchives.h"
#include "TableRefresh.h"
#include "Unitlog.h"
#include "UpdateRun.h"
#include "PastaPrivada.h"
#include "UpdaterServices.h"

#include "compare/FbConnection.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTemporaryDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace updatertest;

namespace {

// Adds the reference's new column to the target, as the comparison would (structure only).
class TFakeUpgrade : public TSchemaUpgrade {
public:
    QStringList Statements{QStringLiteral("ALTER TABLE PESSOAS ADD EMAIL VARCHAR(60)")};
    bool Fails = false;
    bool Differs = false;

    bool Upgrade(const QString&, const QString& target, const TFbLogin& login, QStringList& script) override
    {
        TFbAttachment db = TFbAttachment::Attach(target, login);
        const bool done = db.Text(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PESSOAS' "
                                                 "AND RDB$FIELD_NAME = 'EMAIL'")) == QLatin1String("1");
        for (const QString& sql : done ? QStringList() : Statements) {
            LogLine(QStringLiteral("        ->  IBSQLExec Statement execute: ") + sql);
            try {
                db.Execute(sql);
            } catch (const TFbError& e) {
                LogLine(QStringLiteral("SQLEXE error: ") + e.Message());
                return false;
            }
            script << sql;
        }
        return !Fails;
    }

    bool Matches(const QString&, const QString&, const TFbLogin&) override { return !Differs; }
};

class UpdateRun : public UpdaterDatabaseTest {
public:
    void SetUp() override
    {
        UpdaterDatabaseTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(shipped()));
        qputenv("FOLHA_UPDATER_SHIPPED_DIR", QFile::encodeName(shipped()));
        openLog();
        RunState().RunFailed = true;  // as while a mode runs
        makeDatabase(mainDatabase(), QStringLiteral("9.0"), false);
        makeDatabase(referenceSource(), QStringLiteral("10.1"), true);
        ship();
        TDatabaseServices(form()).CheckService();
        ASSERT_FALSE(RunState().Settings.Server.isEmpty()) << logLines().join(QLatin1Char('\n')).toStdString();
        before = fingerprint(mainDatabase());
    }

    void TearDown() override
    {
        qunsetenv("FOLHA_UPDATER_SHIPPED_DIR");
        UpdaterDatabaseTest::TearDown();
    }

    QString shipped() const { return folder() + QStringLiteral("/entregues"); }
    QString referenceSource() const { return folder() + QStringLiteral("/referencia-fonte.fdb"); }

    // The release beside the program: archives, reference database, manifest.
    void ship()
    {
        WriteRelease(shipped(), procedures, triggers, referenceSource(), ReferenceDatabaseFile, tableList, migration, discards,
                     history, shippedList);
    }
    void shipTables(const std::vector<TTableListRow>& rows)
    {
        tableList = TableListText(rows);
        ship();
    }

    void setReferenceRelease(const char* release)
    {
        TFbAttachment ref = TFbAttachment::Attach(referenceSource(), login());
        if (release)
            ref.Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = '%1'").arg(QLatin1String(release)));
        else
            ref.Execute(QStringLiteral("DELETE FROM VERSAO"));
        ref.Detach();
        ship();
    }

    QByteArray procedures = "-- procedimentos da versao\n"
                            "/* ALTER: daqui em diante */\n"
                            "SET TERM ^ ;\n"
                            "CREATE OR ALTER PROCEDURE P_CONTA RETURNS (N INTEGER) AS\n"
                            "BEGIN\n  SELECT COUNT(*) FROM PESSOAS INTO :N;\n  SUSPEND;\nEND^\n"
                            "SET TERM ; ^\n";
    QByteArray tableList;  // empty: no table to refresh
    QByteArray migration;  // empty: nothing to migrate
    QByteArray discards;   // empty: nothing the release lets go
    QByteArray history = "0.1\n0.2\n0.3\n0.4\n9.0\n10.1\n";  // the releases before this one: those the tests' databases are at
    QByteArray shippedList;  // what each release shipped; empty: none shipped (every name taken as every release's)
    // The objects of the list kept beside the scripts, for the cases whose releases are the
    // fixture's own (0.1 to 10.2, not the history's): each taken as shipped by every one of them;
    // and the procedure the tests' system databases carry.
    static QByteArray systemShippedList()
    {
        QFile list(buildpaths::sourceDir(u"/db/objetos-entregues.txt"));
        if (!list.open(QIODevice::ReadOnly))
            return {};
        QByteArray names;
        for (const QByteArray& line : list.readAll().split('\n'))
            if (!line.startsWith('#')) {
                const qsizetype since = line.indexOf(" desde ");
                names += (since < 0 ? line : line.first(since)) + '\n';
            }
        return names + "PROCEDURE P_VERSAO\n";
    }
    QByteArray triggers = "/* ALTER */ SET TERM ^ ;\n"
                          "CREATE OR ALTER TRIGGER T_PESSOAS FOR PESSOAS BEFORE INSERT AS\n"
                          "BEGIN\n  NEW.NOME = UPPER(NEW.NOME);\nEND^\n";
    QString inFolder(const QString& name) const { return folder() + QLatin1Char('/') + name; }
    // The backups of the database before a run that the runs left beside it, oldest first; the last.
    QStringList safetyBackups() const { return SafetyBackups(folder()); }
    QString safetyBackup() const { return safetyBackups().isEmpty() ? QString() : inFolder(safetyBackups().last()); }

    // The embedded reference is opened by its path, whatever server the live database is on. Each
    // of the two is built once per program, in its own folder, and copied: the engine's create and
    // its statements were much of a short case. A copy where the server works goes to the folder's
    // owner (the server's user, OpenToServer), as a file the server made would.
    void makeDatabase(const QString& path, const QString& release, bool reference)
    {
        static QTemporaryDir models;
        ASSERT_TRUE(models.isValid());
        const QString model = models.filePath(QStringLiteral("%1-%2.fdb").arg(reference ? u"ref" : u"live", release));
        if (!QFileInfo::exists(model)) {
            TFbAttachment db = TFbAttachment::Create(model, login());
            db.Execute(QStringLiteral("CREATE TABLE VERSAO (VERSAO VARCHAR(20))"));
            if (!release.isEmpty())
                db.Execute(QStringLiteral("INSERT INTO VERSAO VALUES ('%1')").arg(release));
            db.Execute(QStringLiteral("CREATE TABLE PESSOAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"));
            if (reference) {
                db.Execute(QStringLiteral("ALTER TABLE PESSOAS ADD EMAIL VARCHAR(60)"));
            } else {
                db.Execute(QStringLiteral("INSERT INTO PESSOAS VALUES (1, 'JOÃO')"));
                db.Execute(QStringLiteral("INSERT INTO PESSOAS VALUES (2, 'MARIA')"));
            }
            db.Detach();
        }
        ASSERT_TRUE(QFile::copy(model, path)) << path.toStdString();
        struct stat dir {};
        if (::geteuid() == 0 && ::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &dir) == 0 &&
            dir.st_uid != 0) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), dir.st_uid, dir.st_gid), 0);
        }
    }

    QString fingerprint(const QString& path)
    {
        TFbAttachment db = attach(path);
        return db.Text(QStringLiteral("SELECT LIST(TRIM(RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM "
                                      "RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PESSOAS' ORDER BY RDB$FIELD_POSITION)")) +
               QLatin1Char('|') + db.Text(QStringLiteral("SELECT LIST(ID || NOME, ',') FROM (SELECT * FROM PESSOAS ORDER BY ID)")) +
               QLatin1Char('|') + db.Text(QStringLiteral("SELECT VERSAO FROM VERSAO"));
    }

    // A database of the system built from a template (with the standard configuration or
    // without), at a release; the scripts of the release rebuild the one procedure they name. Each
    // template at each release is made once per program, embedded in a folder of its own, and
    // copied: its first attachment and statements cost as much as a short case.
    void systemDatabase(const QString& path, const QString& templateFile, const QString& release)
    {
        static QTemporaryDir models;
        ASSERT_TRUE(models.isValid());
        const QString model = models.filePath(QStringLiteral("%1-%2.fdb").arg(QFileInfo(templateFile).completeBaseName(), release));
        if (!QFileInfo::exists(model)) {
            ASSERT_TRUE(QFile::copy(templateFile, model));
            QFile::setPermissions(model, QFile::ReadOwner | QFile::WriteOwner);
            TFbAttachment db = TFbAttachment::Attach(model, login());
            db.Execute(QStringLiteral("DELETE FROM VERSAO"));
            db.Execute(QStringLiteral("INSERT INTO VERSAO (VERSAO) VALUES ('%1')").arg(release));
            db.Execute(QStringLiteral("CREATE OR ALTER PROCEDURE P_VERSAO RETURNS (V VARCHAR(20)) AS "
                                      "BEGIN FOR SELECT VERSAO FROM VERSAO INTO :V DO SUSPEND; END"));
            db.Detach();
        }
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(model, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        // The engine's user owns its databases, as it owns their folder (OpenToServer).
        struct stat dir {};
        if (::geteuid() == 0 && ::stat(QFile::encodeName(folder()).constData(), &dir) == 0 && dir.st_uid != 0) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), dir.st_uid, dir.st_gid), 0);
        }
        procedures = "/* ALTER */\nSET TERM ^ ;\nCREATE OR ALTER PROCEDURE P_VERSAO RETURNS (V VARCHAR(20)) AS "
                     "BEGIN FOR SELECT VERSAO FROM VERSAO INTO :V DO SUSPEND; END^\n";
        triggers = procedures;
    }
    TFbAttachment referenceDb() const { return TFbAttachment::Attach(referenceSource(), login()); }
    // The table list the release tool writes from the reference.
    std::vector<TTableListRow> listedByTheReleaseTool()
    {
        cmp::FbConnection reference;
        reference.settings() = {referenceSource(), login().User, login().Password, {}, QStringLiteral("ISO8859_1"), 3};
        std::vector<TTableListRow> listed = ReferenceTableList(reference);
        reference.setConnected(false);
        return listed;
    }
    // The whole update through the comparison engine; the exit code.
    int runWithTheEngine()
    {
        TEngineSchemaUpgrade engine;
        return exitCodeOf([&] { TUpdateRun(form(), engine).RunUpdate(); });
    }

    // Another whole update, with a log and notices of its own; the exit code.
    int runAgainWithTheEngine()
    {
        CloseLog();
        openLog();
        RunState().Notices.clear();
        return runWithTheEngine();
    }

    // Runs the update; the exit code of a halted run, 0 after success.
    int run()
    {
        return exitCodeOf([this] { TUpdateRun(form(), upgrade).RunUpdate(); });
    }

    // Archives that write nothing: the reference alone says what the new file holds.
    void shipWithoutBodies()
    {
        procedures = "/* ALTER */\n";
        triggers = "/* ALTER */\n";
        ship();
    }

    // Another office's database, which only the administrator may read: "CLIENTE SIGILOSO" in PESSOAS.
    QString otherOfficesDatabase()
    {
        const QString outro = inFolder(QStringLiteral("outro-escritorio.fdb"));
        TFbAttachment db = create(outro);
        db.Execute(QStringLiteral("CREATE TABLE PESSOAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"));
        db.Execute(QStringLiteral("INSERT INTO PESSOAS VALUES (1, 'CLIENTE SIGILOSO')"));
        db.Detach();
        if (!throughServer()) {
            EXPECT_EQ(::chmod(QFile::encodeName(outro).constData(), 0600), 0);
        }
        return outro;
    }

    // A PSQL body, after its header, that copies the names of the other office's database (outro)
    // into the live one's COPIADO and writes over them there, as whoever runs it.
    QString copiesTheOtherOffice(const QString& outro)
    {
        const QString fora = QStringLiteral("ON EXTERNAL '%1' AS USER '%2' PASSWORD '%3'")
                                 .arg(address(outro), login().User, login().Password);
        return QStringLiteral("DECLARE N VARCHAR(40); BEGIN FOR EXECUTE STATEMENT 'SELECT NOME FROM PESSOAS' %1 INTO :N DO "
                              "INSERT INTO COPIADO VALUES (:N); EXECUTE STATEMENT 'UPDATE PESSOAS SET NOME = ''ALTERADO''' "
                              "%1; END")
            .arg(fora);
    }

    // Whose file the live database is, in the refusal's words: the administrator's own, or through a
    // server its user's.
    QString liveDatabaseOwner()
    {
        struct stat file {};
        EXPECT_EQ(::stat(QFile::encodeName(mainDatabase()).constData(), &file), 0);
        return file.st_uid == ::geteuid() ? QStringLiteral("arquivo seu, do usuário %1").arg(DonoDaPasta(file.st_uid))
                                          : QStringLiteral("arquivo do usuário %1").arg(DonoDaPasta(file.st_uid));
    }

    // The live database as SetUp makes it, anew.
    void makeDatabaseAgain()
    {
        if (QFileInfo::exists(mainDatabase()))
            attach(mainDatabase()).Drop();
        makeDatabase(mainDatabase(), QStringLiteral("9.0"), false);
    }
    // The same, with the office's statements run on it.
    void makeDatabaseAgain(std::initializer_list<const char*> office)
    {
        makeDatabaseAgain();
        TFbAttachment live = attach(mainDatabase());
        for (const char* sql : office)
            live.Execute(QString::fromUtf8(sql));
        live.Detach();
    }

    // What a run writes beside the live database: none of it is left after a failure.
    void expectNothingLeft()
    {
        for (const QString& name : {WorkingCopyFile, UpgradedBackupFile, NewDatabaseFile})
            EXPECT_FALSE(QFileInfo::exists(inFolder(name))) << name.toStdString();
        EXPECT_EQ(QDir(folder()).entryList({SafetyBackupPrefix + u'*'}, QDir::Files | QDir::System), QStringList());
    }

    // The live database takes writes again.
    void expectWritable()
    {
        TFbAttachment db = attach(mainDatabase());
        EXPECT_NO_THROW(db.Execute(QStringLiteral("INSERT INTO PESSOAS (ID, NOME) VALUES (3, 'ANA')")));
    }

public:
    TFakeUpgrade upgrade;
    QString before;
};

TEST_F(UpdateRun, BringsTheLiveDatabaseToTheReleaseKeepingRowsAndTheSafetyBackup)
{
    ASSERT_EQ(run(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fingerprint(mainDatabase()), QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1"));
    // named after the release the database was in and the day
    EXPECT_EQ(safetyBackups(), QStringList{SafetyBackupPrefix + QDate::currentDate().toString(QStringLiteral("-9.0-yyyy-MM-dd.fbk"))});
    EXPECT_FALSE(QFileInfo::exists(inFolder(WorkingCopyFile)));
    EXPECT_FALSE(QFileInfo::exists(inFolder(NewDatabaseFile)));
    EXPECT_EQ(RunState().GeneratedScript, upgrade.Statements);
    EXPECT_EQ(logLines().last(), QStringLiteral("fim do update"));
    EXPECT_TRUE(logLines().contains(QStringLiteral("        Versao atual:     9.0")));
    EXPECT_TRUE(logLines().contains(QStringLiteral("        Versao instalador: 10.1"))) << logLines().join(u'\n').toStdString();
    // The closing box names the backups left beside the database, with their room; the run's
    // journal, empty, is gone.
    const QRegularExpression kept(QStringLiteral("^Ficam ao lado da base de dados, em %1, as cópias de segurança: "
                                                 "folha-seguranca-9\\.0-[-0-9]+\\.fbk \\(a base de dados antes desta atualização, [0-9,]+ (bytes|kB|MB|GB)\\); "
                                                 "folha-atualizada\\.fbk \\(a base de dados atualizada, [0-9,]+ (bytes|kB|MB|GB)\\)\\.$")
                                      .arg(QRegularExpression::escape(folder() + QLatin1Char('/'))));
    EXPECT_TRUE(std::any_of(RunState().Notices.begin(), RunState().Notices.end(), [&](const QString& n) { return kept.match(n).hasMatch(); }))
        << RunState().Notices.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(TRunJournal::PathFor(mainDatabase())));
    expectWritable();
    TFbAttachment live = attach(mainDatabase());
    EXPECT_EQ(live.Text(QStringLiteral("SELECT N FROM P_CONTA")), QStringLiteral("3"));
    live.Execute(QStringLiteral("INSERT INTO PESSOAS (ID, NOME) VALUES (4, 'ana')"));
    EXPECT_EQ(live.Text(QStringLiteral("SELECT NOME FROM PESSOAS WHERE ID = 4")), QStringLiteral("ANA"));
    // The safety backup is the live database as it was.
    const QString restored = inFolder(QStringLiteral("volta.fdb"));
    TDatabaseServices(form()).Restore(safetyBackup(), restored, false);
    EXPECT_EQ(fingerprint(restored), before);
}

// The program files go last, into the updates database, once the new database is in place.
TEST_F(UpdateRun, ProgramFilesAreStoredLastAndOnlyWhenTheManifestListsThemAll)
{
    const QString programs = shipped() + QLatin1Char('/') + ProgramFilesFolder;
    ASSERT_TRUE(QDir().mkpath(programs));
    QFile exe(programs + QStringLiteral("/FOLHA.EXE"));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.write(image(false, quint64(2) << 48 | 7));
    exe.close();
    ship();
    ASSERT_EQ(run(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    const auto stored = [this] {
        return attach(updatesDatabase()).Text(QStringLiteral("SELECT LIST(NOMES || '=' || VERSAO) FROM ARQUIVOS"));
    };
    EXPECT_EQ(stored(), QStringLiteral("FOLHA.EXE=%1").arg(quint64(2) << 48 | 7));
    const QStringList lines = logLines();
    const qsizetype dropped = lines.indexOf(QStringLiteral("    Apagando base de dados temporaria"));
    const qsizetype uploaded = lines.indexOf(QStringLiteral("update de arquivos binarios"));
    EXPECT_TRUE(dropped >= 0 && dropped < uploaded && uploaded < lines.indexOf(QStringLiteral("fim do update")))
        << lines.join(QLatin1Char('\n')).toStdString();

    // A file the manifest does not vouch for: the run stops before its first step, no row is written.
    const QString upgraded = fingerprint(mainDatabase());
    attach(updatesDatabase()).Execute(QStringLiteral("DELETE FROM ARQUIVOS"));
    ASSERT_TRUE(exe.open(QIODevice::Append));
    exe.write("x");
    exe.close();
    CloseLog();
    openLog();
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(logLines().contains(QStringLiteral("Os arquivos da versão foram recusados: programas/FOLHA.EXE não confere com manifesto.sha256.")))
        << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stored(), QString());
    EXPECT_EQ(fingerprint(mainDatabase()), upgraded);
    expectWritable();
}

// Stops the run dead where a killed process would stop: no handler of the run runs.
struct TRunKilled {};

class UpdateRunKilled : public UpdateRun, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        SetRunCheckpointHook({});
        UpdateRun::TearDown();
    }
};

TEST_P(UpdateRunKilled, TheNextStartFindsTheLiveDatabaseWholeAndTheNextRunCompletes)
{
    const QString point = QString::fromLatin1(GetParam());
    SetRunCheckpointHook([point](const QString& at) {
        if (at == point)
            throw TRunKilled{};
    });
    const QString upgraded = QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1");
    EXPECT_THROW(TUpdateRun(form(), upgrade).RunUpdate(), TRunKilled);
    SetRunCheckpointHook({});
    // Once the files changed places the note says so: the program then tells the user the
    // database it gives back is the new one.
    if (point == QLatin1String("trocada")) {
        QFile note(TRunJournal::PathFor(mainDatabase()));
        ASSERT_TRUE(note.open(QIODevice::ReadOnly));
        EXPECT_EQ(note.readAll(), QByteArray("trocada\n"));
    }

    // The next start: the server check gives the live database back to its users and opens it.
    RunState().Settings.Server = throughServer() ? qEnvironmentVariable("FB_TEST_SERVER") : QStringLiteral("localhost");
    TDatabaseServices(form()).CheckService();
    ASSERT_FALSE(RunState().Settings.Server.isEmpty()) << logLines().join(QLatin1Char('\n')).toStdString();
    const bool swapped = point == QLatin1String("trocada") || point == QLatin1String("fim");
    EXPECT_EQ(fingerprint(mainDatabase()), swapped ? upgraded : before);
    EXPECT_NO_THROW(attach(mainDatabase()).Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = VERSAO")));
    EXPECT_EQ(logLines().contains(QStringLiteral("Base de dados destravada.")), point != QLatin1String("fim"))
        << logLines().join(QLatin1Char('\n')).toStdString();
    if (!safetyBackup().isEmpty()) {
        TDatabaseServices(form()).Restore(safetyBackup(), inFolder(QStringLiteral("volta.fdb")), false);
        EXPECT_EQ(fingerprint(inFolder(QStringLiteral("volta.fdb"))), before);
    }
    ASSERT_EQ(run(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fingerprint(mainDatabase()), upgraded);
    expectWritable();
}

INSTANTIATE_TEST_SUITE_P(Points, UpdateRunKilled,
                         ::testing::Values("travada", "backup", "copia", "comparada", "procedimentos", "backup-final", "nova",
                                           "desligada", "trocada", "fim"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A database the office keeps read-only (a closed year) is read-only after the run however it
// ends: upgraded, refused, or killed and given back by the next start, before or after the new file
// took the live one's place (the run's note says the database was read-only).
struct ReadOnlyCase {
    const char* name;
    const char* killedAt;  // nullptr: the run ends by itself
    bool fails;
    bool upgraded;
};
class UpdateRunReadOnly : public UpdateRun {
protected:
    void TearDown() override
    {
        SetRunCheckpointHook({});
        UpdateRun::TearDown();
    }
};

TEST_F(UpdateRunReadOnly, TheOfficesReadOnlyDatabaseStaysReadOnlyHoweverTheRunEnds)
{
    const ReadOnlyCase cases[] = {{"Completed", nullptr, false, true},
                                  {"Refused", nullptr, true, false},
                                  {"KilledDuringTheCopy", "copia", false, false},
                                  {"KilledOnceSwapped", "trocada", false, true}};
    const QString upgraded = QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1");
    const auto readOnly = [this] {
        return attach(mainDatabase()).Text(QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE")) == QLatin1String("1");
    };
    for (const ReadOnlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        CloseLog();
        openLog();
        TDatabaseServices(form()).SetDatabaseReadOnly(mainDatabase(), false);
        if (fingerprint(mainDatabase()) == upgraded) {  // the database before the run again
            attach(mainDatabase()).Execute(QStringLiteral("ALTER TABLE PESSOAS DROP EMAIL"));
            attach(mainDatabase()).Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = '9.0'"));
        }
        ASSERT_EQ(fingerprint(mainDatabase()), before);
        TDatabaseServices(form()).SetDatabaseReadOnly(mainDatabase(), true);
        ASSERT_TRUE(readOnly());
        upgrade.Fails = c.fails;
        if (c.killedAt) {
            const QString point = QString::fromLatin1(c.killedAt);
            SetRunCheckpointHook([point](const QString& at) {
                if (at == point)
                    throw TRunKilled{};
            });
            EXPECT_THROW(TUpdateRun(form(), upgrade).RunUpdate(), TRunKilled);
            SetRunCheckpointHook({});
            QFile note(TRunJournal::PathFor(mainDatabase()));
            ASSERT_TRUE(note.open(QIODevice::ReadOnly));
            EXPECT_TRUE(note.readAll().endsWith("\nsomente leitura\n"));
            note.close();
            RunState().Settings.Server = throughServer() ? qEnvironmentVariable("FB_TEST_SERVER") : QStringLiteral("localhost");
            TDatabaseServices(form()).CheckService();
            ASSERT_FALSE(RunState().Settings.Server.isEmpty()) << logLines().join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(logLines().contains(QStringLiteral("Base de dados destravada."))) << logLines().join(u'\n').toStdString();
        } else {
            EXPECT_EQ(run(), c.fails ? 1 : 0) << logLines().join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(fingerprint(mainDatabase()), c.upgraded ? upgraded : before);
        EXPECT_TRUE(readOnly());
        EXPECT_THROW(attach(mainDatabase()).Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = VERSAO")), std::exception);
        upgrade.Fails = false;
        // what the runs left beside it goes, so the next case starts from the database alone
        for (const QString& name : safetyBackups())
            QFile::remove(inFolder(name));
        QFile::remove(inFolder(UpgradedBackupFile));
        QFile::remove(TRunJournal::PathFor(mainDatabase()));
    }
}

// SIGTERM (a logout, a service stop) at each step of a run, sent to this process when the run
// reaches the step and read by the Updater's own watcher: before the new database takes the live
// one's place the run stops there, its gbaks ended in order, and gives the live database back
// writable and as it was, saying so in its log and box; from the exchange on it finishes (that
// step is not undone) and says why it did.
class UpdateRunSignalled : public UpdateRun, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        SetRunCheckpointHook({});
        ForgetStopRequest();
        UpdateRun::TearDown();
    }
};

TEST_P(UpdateRunSignalled, StopsInOrderWithTheLiveDatabaseAsItWasOrFinishesTheExchange)
{
    const QString point = QString::fromLatin1(GetParam());
    SetRunCheckpointHook([point](const QString& at) {
        if (at != point)
            return;
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        while (StopSignal() == 0)  // the watcher took it
            QThread::msleep(1);
    });
    const int code = run();
    SetRunCheckpointHook({});
    const QStringList lines = logLines();
    const QString log = lines.join(QLatin1Char('\n'));
    const bool exchanged = point == QLatin1String("trocada") || point == QLatin1String("fim");
    if (exchanged) {
        EXPECT_EQ(code, 0) << log.toStdString();
        EXPECT_EQ(fingerprint(mainDatabase()), QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1"));
        const QString notice = QStringLiteral("O pedido para terminar chegou quando a base de dados nova já tomava o lugar "
                                              "da anterior, o que não se desfaz: a atualização foi concluída.");
        EXPECT_TRUE(lines.contains(notice)) << log.toStdString();
        EXPECT_TRUE(RunState().Notices.contains(notice));
    } else {
        EXPECT_EQ(code, 128 + SIGTERM) << log.toStdString();  // stopped in order, as the signal says
        EXPECT_EQ(fingerprint(mainDatabase()), before);
        const QString said = QStringLiteral("Atualização interrompida: o Atualizador recebeu um pedido para terminar (SIGTERM). "
                                            "A base de dados foi devolvida como estava, sem alterações.");
        EXPECT_TRUE(lines.contains(QStringLiteral("Atualização interrompida: o Atualizador recebeu um pedido para terminar (SIGTERM).")))
            << log.toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("A base de dados foi devolvida como estava, sem alterações."))) << log.toStdString();
        ASSERT_EQ(interaction.Errors.size(), 1);
        EXPECT_TRUE(interaction.Errors.first().startsWith(QStringLiteral("Erro: A atualização da base de dados não foi concluída:\n") +
                                                          said + u'\n'))
            << interaction.Errors.first().toStdString();
        expectNothingLeft();
        // every gbak ended when asked, none killed
        EXPECT_FALSE(log.contains(QStringLiteral("SIGKILL"))) << log.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(TRunJournal::PathFor(mainDatabase())));
    expectWritable();
}

INSTANTIATE_TEST_SUITE_P(Steps, UpdateRunSignalled,
                         // each kind of step once: right after the lock, inside each copy (its restore
                         // running), between the engine's steps, with the live database shut down, and
                         // after the exchange
                         ::testing::Values("travada", "backup", "comparada", "tabelas", "backup-final", "desligada",
                                           "trocada"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A run that reaches no point that can stop after SIGTERM is ended where it stands once the stop's
// bound passes, shortened for the test, whatever step it was in: its gbaks ignoring the signal
// (asking them to end would take 30 s each), or a migration statement that outlasts the bound and
// ends when the engine is shut down. The process ends as the shell reports a SIGTERM, says why in
// its log and, where its thread comes to it, in its box, and the next start gives the live database
// back as it was. The run goes in a process of its own (a fresh start of this program, whose
// watcher ends it), with its own folder, named back here.
struct ForcedEndCase {
    const char* name;
    bool deafGbaks;     // else a migration statement that outlasts the bound
    const char* output;  // what the process says on its way out
};
void PrintTo(const ForcedEndCase& c, std::ostream* os) { *os << c.name; }

class UpdateRunForcedEnd : public UpdateRun, public ::testing::WithParamInterface<ForcedEndCase> {};

TEST_P(UpdateRunForcedEnd, EndsWithTheSignalsCodeAndTheNextStartGivesTheDatabaseBack)
{
    const ForcedEndCase c = GetParam();
    if (throughServer())
        GTEST_SKIP() << "a server copies in its own services, not in gbaks of the Updater, and its statements outlive the Updater";
    if (!c.deafGbaks) {
        // some thousand million rows to count: far past the bound
        migration = "UPDATE PESSOAS SET NOME = (SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D);\n";
        ship();
    }
    // Named by the test's first process: the run's process starts this test anew and keeps it.
    QTemporaryDir told;
    ASSERT_TRUE(told.isValid());
    if (qEnvironmentVariableIsEmpty("FOLHA_TESTE_PASTA_DA_EXECUCAO"))
        qputenv("FOLHA_TESTE_PASTA_DA_EXECUCAO", QFile::encodeName(told.filePath(QStringLiteral("pasta-da-execucao"))));
    const QString where = qEnvironmentVariable("FOLHA_TESTE_PASTA_DA_EXECUCAO");
    const QString style = QString::fromStdString(GTEST_FLAG_GET(death_test_style));
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: its own engine and watcher
    const auto restore = qScopeGuard([&] { GTEST_FLAG_SET(death_test_style, style.toStdString()); });
    EXPECT_EXIT(
        {
            QFile folderFile(where);
            if (!folderFile.open(QIODevice::WriteOnly) || folderFile.write(QFile::encodeName(folder())) <= 0)
                ::_exit(2);
            folderFile.close();
            interaction.EchoErrors = true;
            SetStopDeadline(std::chrono::seconds(1));
            if (c.deafGbaks) {
                const QString pids = inFolder(QStringLiteral("gbak.pids"));
                QFile script(inFolder(QStringLiteral("gbak-surdo")));
                if (!script.open(QIODevice::WriteOnly))
                    ::_exit(2);
                // deaf to SIGTERM, it goes only once the run's process is gone (it is then another's child)
                script.write("#!/bin/sh\ntrap '' TERM\necho $$ >> '" + QFile::encodeName(pids) +
                             "'\nwhile [ \"$(cut -d' ' -f4 /proc/$$/stat)\" = $PPID ]; do sleep 0.1; done\n");
                script.close();
                script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                qputenv("FOLHA_GBAK", QFile::encodeName(script.fileName()));
                // SIGTERM once the copy's gbaks run
                std::thread([pids] {
                    while (!QFileInfo::exists(pids))
                        QThread::msleep(10);
                    ::kill(::getpid(), SIGTERM);
                }).detach();
            } else {
                // SIGTERM once the migration's statement runs
                std::thread([log = logFolder() + QStringLiteral("/FolhaInstall.log")] {
                    for (;;) {
                        QFile f(log);
                        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("RDB$FIELDS D"))
                            break;
                        QThread::msleep(10);
                    }
                    QThread::msleep(200);
                    ::kill(::getpid(), SIGTERM);
                }).detach();
            }
            run();
        },
        ::testing::ExitedWithCode(128 + SIGTERM), c.output);
    qunsetenv("FOLHA_TESTE_PASTA_DA_EXECUCAO");

    QFile folderFile(where);
    ASSERT_TRUE(folderFile.open(QIODevice::ReadOnly));
    const QString runFolder = QFile::decodeName(folderFile.readAll());
    const auto removeRunFolder = qScopeGuard([&] { QDir(runFolder).removeRecursively(); });
    QFile runLog(runFolder + QStringLiteral("/InstallError/FolhaInstall.log"));
    ASSERT_TRUE(runLog.open(QIODevice::ReadOnly));
    const QString logged = LogText(runLog.readAll());
    EXPECT_TRUE(logged.contains(QStringLiteral("Atualização encerrada à força: o pedido para terminar (SIGTERM) não foi atendido "
                                               "a tempo; a próxima abertura do Folha ou do Atualizador devolve a base de dados.")))
        << logged.toStdString();

    // The next start, on the run's live database.
    const QString live = runFolder + QLatin1Char('/') + QFileInfo(runFolder).fileName().toUpper() + QStringLiteral(".FDB");
    QFile journal(TRunJournal::PathFor(live));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_TRUE(journal.readAll().startsWith("travada"));
    journal.close();
    RunState().Settings.MainDatabase = live;
    RunState().Settings.MainDatabaseFile = QFileInfo(live).fileName();
    TDatabaseServices(form()).CheckService();
    EXPECT_TRUE(logLines().contains(QStringLiteral("Base de dados destravada."))) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(fingerprint(live), before);
    TFbAttachment db = attach(live);
    EXPECT_NO_THROW(db.Execute(QStringLiteral("INSERT INTO PESSOAS (ID, NOME) VALUES (3, 'ANA')")));
    db.Detach();
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_EQ(journal.readAll(), QByteArray()) << "the note of the interrupted run stays";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UpdateRunForcedEnd,
    ::testing::Values(ForcedEndCase{"DeafGbaks", true, "pedido para terminar \\(SIGTERM\\) n.*o foi atendido a tempo"},
                      // the run's thread, its statement cut short, tells the user what the next start does
                      ForcedEndCase{"MigrationStatement", false,
                                    "Caixa Erro: A atualiza.*o da base de dados n.*o foi conclu.*da: / Atualiza.*o encerrada .* "
                                    "for.*a: o pedido para terminar \\(SIGTERM\\) n.*o foi atendido a tempo; a pr.*xima "
                                    "abertura do Folha ou do Atualizador devolve a base de dados\\. / +/ O registro"}),
    [](const ::testing::TestParamInfo<ForcedEndCase>& info) { return std::string(info.param.name); });

// A restore of either copy that stands still, one that never reads or the real gbak stopped
// (SIGSTOP), ends the run long before the total limit: the restore's clock is shortened here, the
// stopped gbak is ended, the live database is given back and the user told in words.
struct StallCase {
    const char* name;
    const char* copy;    // the file the stalled restore writes
    bool stopped;        // the real gbak stopped, else a restore that never reads
    const char* prefix;  // the run's line for a failed copy
};
void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }

class UpdateRunStalled : public UpdateRun, public ::testing::WithParamInterface<StallCase> {
protected:
    void TearDown() override
    {
        SetCopyStallLimit(std::chrono::minutes(10));
        qunsetenv("FOLHA_GBAK");
        UpdateRun::TearDown();
    }
};

TEST_P(UpdateRunStalled, EndsTheCopyAndGivesTheLiveDatabaseBack)
{
    if (throughServer())
        GTEST_SKIP() << "a server copies in its own services, not in gbaks of the Updater";
    const StallCase& c = GetParam();
    const QString program = inFolder(QStringLiteral("gbak-parado"));
    const QString pidFile = inFolder(QStringLiteral("gbak-parado.pid"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The restore of the chosen copy stands still; every other gbak is the real one.
    const QByteArray stall = c.stopped ? "(while [ \"$(cat /proc/$$/comm)\" != gbak ]; do sleep 0.01; done; kill -STOP $$) "
                                         "</dev/null >/dev/null 2>&1 &"
                                       : "exec sleep 600";
    script.write("#!/bin/sh\ncase \"$*\" in *\" stdin \"*/" + QByteArray(c.copy) + ") echo $$ > '" + QFile::encodeName(pidFile) +
                 "'; " + stall + ";; esac\nexec gbak \"$@\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("FOLHA_GBAK", QFile::encodeName(program));
    // only the stalled restore is given the short limit: the real backup beside it and the real
    // copy before it, slow on a loaded machine, keep the run's own
    SetRestoreStallLimit(std::chrono::seconds(3), QString::fromLatin1(c.copy));

    EXPECT_EQ(run(), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(
        QStringLiteral("não foi concluída:\n%1O %2 ficou 3 s sem avançar (restauração de %3) e foi encerrado.\n")
            .arg(QString::fromUtf8(c.prefix), program, inFolder(QString::fromLatin1(c.copy)))))
        << interaction.Errors.first().toStdString();
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    EXPECT_NE(::kill(pid_t(pid.readAll().trimmed().toLongLong()), 0), 0) << "the stalled gbak is still there";
    EXPECT_EQ(fingerprint(mainDatabase()), before);
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE")), QStringLiteral("0"));
    expectWritable();
    QFile journal(TRunJournal::PathFor(mainDatabase()));
    EXPECT_FALSE(journal.open(QIODevice::ReadOnly) && journal.readAll().startsWith("travada"));
    expectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Copies, UpdateRunStalled,
    ::testing::Values(StallCase{"FirstCopyNeverRead", "folha-atualizacao.fdb", false, "Restore p/ temporario: "},
                      StallCase{"FirstCopyStopped", "folha-atualizacao.fdb", true, "Restore p/ temporario: "},
                      StallCase{"FinalCopyNeverRead", "folha-nova.fdb", false, "Erro restaurando base de dados definitiva: "},
                      StallCase{"FinalCopyStopped", "folha-nova.fdb", true, "Erro restaurando base de dados definitiva: "}),
    [](const ::testing::TestParamInfo<StallCase>& info) { return std::string(info.param.name); });

// After a failure the log offers a safety backup only as what it is: a file an earlier run left,
// where this run's backup failed, is named as that run's; this run's own whole backup goes with
// the rest of what it wrote once the live database is back, and is not offered.
TEST_F(UpdateRun, AfterAFailureTheLogNamesOnlyASafetyBackupAsWhatItIs)
{
    if (throughServer())
        GTEST_SKIP() << "a server backs up in its own services, not in a gbak of the Updater";
    const QString earlierName = inFolder(SafetyBackupPrefix + QStringLiteral("-9.0-2026-01-05.fbk"));
    QFile earlier(earlierName);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("backup de outra execucao");
    earlier.close();
    const QString program = inFolder(QStringLiteral("gbak-falho"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ncase \"$1\" in -b) echo 'gbak: ERROR: falha de leitura' >&2; exit 1;; esac\nexec gbak \"$@\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("FOLHA_GBAK", QFile::encodeName(program));
    const auto realGbak = qScopeGuard([] { qunsetenv("FOLHA_GBAK"); });
    EXPECT_EQ(run(), 1);
    QStringList named = logLines().filter(QStringLiteral("Backup de seguranca"));
    ASSERT_EQ(named.size(), 1) << logLines().join(u'\n').toStdString();
    EXPECT_TRUE(named.first().startsWith(QStringLiteral("Backup de seguranca de uma execucao anterior (nao desta): ") +
                                         earlierName + QStringLiteral(", de ")))
        << named.first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(earlierName));
    expectWritable();

    qunsetenv("FOLHA_GBAK");
    CloseLog();
    openLog();
    upgrade.Fails = true;
    EXPECT_EQ(run(), 1);
    // this run's whole backup went with the rest; the earlier run's stays, never written over
    named = logLines().filter(QStringLiteral("Backup de seguranca"));
    ASSERT_EQ(named.size(), 1) << logLines().join(u'\n').toStdString();
    EXPECT_TRUE(named.first().startsWith(QStringLiteral("Backup de seguranca de uma execucao anterior (nao desta): ") + earlierName))
        << named.first().toStdString();
    EXPECT_EQ(safetyBackups(), QStringList{QFileInfo(earlierName).fileName()});
    QFile::remove(earlierName);
    expectNothingLeft();
    EXPECT_FALSE(QFileInfo::exists(TRunJournal::PathFor(mainDatabase())));
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE")), QStringLiteral("0"));
}

// A second run while one works stops at once and leaves the first one's database and copy alone.
TEST_F(UpdateRun, ASecondRunAtOnceStopsWithoutTouchingTheFirst)
{
    int second = -1;
    bool liveWritable = true;
    SetRunCheckpointHook([&](const QString& at) {
        if (at != QLatin1String("copia"))
            return;
        TFakeUpgrade other;
        second = exitCodeOf([&] { TUpdateRun(form(), other).RunUpdate(); });
        try {
            attach(mainDatabase()).Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = VERSAO"));
        } catch (const TFbError&) {
            liveWritable = false;
        }
        EXPECT_TRUE(QFileInfo::exists(inFolder(WorkingCopyFile)));
    });
    const int first = run();
    SetRunCheckpointHook({});
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(liveWritable);
    EXPECT_TRUE(logLines().contains(QStringLiteral("Outra atualizacao desta base de dados esta em andamento.")));
    EXPECT_TRUE(interaction.Errors.join(u'\n').contains(QStringLiteral("Outra atualização da base de dados")))
        << interaction.Errors.join(u'\n').toStdString();
    ASSERT_EQ(first, 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fingerprint(mainDatabase()), QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1"));
}

// A database in SQL dialect 1 (the system makes only dialect 3 ones) is refused before the first
// step, saying its dialect and what to do, and stays as it was.
TEST_F(UpdateRun, ADialectOneDatabaseIsRefusedSayingItsDialectAndWhatToDo)
{
    ASSERT_TRUE(QFile::remove(mainDatabase()));
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b")});
    ASSERT_TRUE(isql.waitForStarted());
    isql.write(QStringLiteral("SET SQL DIALECT 1;\nCREATE DATABASE '%1' USER '%2' PASSWORD '%3';\n"
                              "CREATE TABLE VERSAO (VERSAO VARCHAR(20));\nINSERT INTO VERSAO VALUES ('9.0');\n"
                              "CREATE TABLE PESSOAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), NASCIDO DATE);\n"
                              "INSERT INTO PESSOAS VALUES (1, 'JOAO', '1990-01-31');\nCOMMIT;\n")
                   .arg(address(mainDatabase()), login().User, login().Password)
                   .toUtf8());
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(60000));
    ASSERT_EQ(isql.exitCode(), 0) << isql.readAllStandardError().toStdString();
    const auto state = [this] {
        TFbAttachment db = attach(mainDatabase());
        return db.Text(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")) + u' ' +
               db.Text(QStringLiteral("SELECT LIST(ID || NOME || NASCIDO) FROM PESSOAS")) + u' ' +
               db.Text(QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE"));
    };
    const QString before = state();
    ASSERT_TRUE(before.startsWith(QStringLiteral("1 "))) << before.toStdString();
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(QStringLiteral("está no dialeto 1 do SQL, e o Folha trabalha só no dialeto 3")))
        << interaction.Errors.first().toStdString();
    EXPECT_TRUE(interaction.Errors.first().contains(QStringLiteral("gfix -sql_dialect 3"))) << interaction.Errors.first().toStdString();
    EXPECT_TRUE(logLines().filter(QStringLiteral("1° passo")).isEmpty()) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(state(), before);
    expectNothingLeft();
}

// An administrator starting the Updater while another run holds the database (a second window, a
// colleague at another workstation) is told so, not that the server could not be found.
TEST_F(UpdateRun, AStartWhileAnotherRunHoldsTheDatabaseIsToldSo)
{
    TRunJournal other;
    ASSERT_TRUE(other.Acquire(mainDatabase()));
    EXPECT_EQ(exitCodeOf([this] { TDatabaseServices(form()).CheckService(); }), 1);
    ASSERT_EQ(interaction.Errors.size(), 1) << logLines().join(u'\n').toStdString();
    EXPECT_TRUE(interaction.Errors.first().contains(QStringLiteral("Outra atualização da base de dados %1 está em andamento")
                                                        .arg(RunState().Settings.MainDatabase)))
        << interaction.Errors.first().toStdString();
    EXPECT_FALSE(interaction.Errors.first().contains(QStringLiteral("IP do servidor"))) << interaction.Errors.first().toStdString();
    other.Remove(mainDatabase());
    expectWritable();
}

// Without room for the copies the run stops before its first step.
TEST_F(UpdateRun, TooLittleFreeSpaceStopsBeforeTheLock)
{
    const qint64 size = QFileInfo(mainDatabase()).size();
    SetFreeSpaceHook([size](const QString&) { return 3 * size - 1; });
    const int code = run();
    SetFreeSpaceHook({});
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(logLines().filter(QStringLiteral("Espaço livre insuficiente em ")).isEmpty())
        << logLines().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(QStringLiteral("MB livres, "))) << interaction.Errors.first().toStdString();
    EXPECT_TRUE(interaction.Errors.first().contains(QStringLiteral("MB necessários."))) << interaction.Errors.first().toStdString();
    EXPECT_EQ(logLines().filter(QStringLiteral("1° passo")).size(), 0);
    EXPECT_EQ(safetyBackups(), QStringList());
    expectWritable();
}

// What an earlier run left under the names this one writes is replaced: its room counts as free.
TEST_F(UpdateRun, FilesAnEarlierRunLeftCountAsRoom)
{
    create(inFolder(WorkingCopyFile)).Detach();  // a killed run's working copy, the server's own file
    const qint64 size = QFileInfo(mainDatabase()).size();
    const qint64 left = QFileInfo(inFolder(WorkingCopyFile)).size();
    ASSERT_GT(left, 0);
    int asked = 0;
    SetFreeSpaceHook([&](const QString&) { return ++asked == 1 ? 3 * size - left : -1; });  // then: not known
    const int code = run();
    SetFreeSpaceHook({});
    ASSERT_EQ(code, 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fingerprint(mainDatabase()), QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1"));
}

// Another program fills the disk while the new file is restored: the restore fails as an error the
// run reads (on this machine's engine it is a gbak process of its own), the user is told, and the
// live database is given back as it was, writable, with nothing of the run left. The files lie on
// a small file system of their own (tmpfs, mounted as root), filled once the backup the restore
// reads is whole.
TEST_F(UpdateRun, ADiskFilledDuringTheFinalRestoreIsToldAndTheLiveDatabaseGivenBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a small file system of its own is mounted as root";
    const QString small = inFolder(QStringLiteral("pequeno"));
    ASSERT_TRUE(QDir().mkpath(small));
    ASSERT_EQ(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                          QStringLiteral("size=24m,mode=0777"), QStringLiteral("tmpfs"), small}),
              0);
    const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), small}); });
    OpenToServer(small);
    attach(mainDatabase()).Drop();
    const QString live = small + QLatin1Char('/') + mainDatabaseFile();
    RunState().Settings.MainDatabase = live;
    makeDatabase(live, QStringLiteral("9.0"), false);
    TDatabaseServices(form()).CheckService();
    ASSERT_EQ(RunState().DatabasePath, small + QLatin1Char('/')) << logLines().join(u'\n').toStdString();
    const QString filler = small + QStringLiteral("/outro-programa.dat");
    SetRunCheckpointHook([&](const QString& at) {
        if (at != QLatin1String("backup-final"))
            return;
        QFile f(filler);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1 << 16, 'x');
        while (f.write(block) == block.size()) {
        }
    });
    const int code = run();
    SetRunCheckpointHook({});
    EXPECT_EQ(code, 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(QStringLiteral("não foi concluída:\nErro restaurando base de dados definitiva: ")))
        << interaction.Errors.first().toStdString();
    EXPECT_TRUE(QFile::remove(filler));
    EXPECT_EQ(fingerprint(live), QStringLiteral("ID,NOME|1JOÃO,2MARIA|9.0"));
    EXPECT_NO_THROW(attach(live).Execute(QStringLiteral("INSERT INTO PESSOAS (ID, NOME) VALUES (3, 'ANA')")));
    QStringList left = QDir(small).entryList(QDir::Files);
    left.removeAll(QFileInfo(TRunJournal::PathFor(live)).fileName());  // the note, emptied
    EXPECT_EQ(left, QStringList{mainDatabaseFile()}) << logLines().join(u'\n').toStdString();
}

// A column the new release no longer has, or a table of the customer's own, that holds values is
// never dropped with them: the comparison refuses it by table, column and rows before any statement.
// A release that moves the values in its migration and names what may go brings the database up.
TEST_F(UpdateRun, ValuesInWhatTheReleaseLacksStayUntilTheReleaseMovesThemOrLetsThemGo)
{
    TFbAttachment live = attach(mainDatabase());
    for (const char* sql : {"CREATE TABLE T_REN (ID INTEGER NOT NULL PRIMARY KEY, MES_ANO VARCHAR(7))",
                            "INSERT INTO T_REN VALUES (1, '2026-10')", "INSERT INTO T_REN VALUES (2, '2026-11')",
                            "CREATE TABLE T_OWN (X INTEGER)", "INSERT INTO T_OWN VALUES (7)",
                            "CREATE TABLE T_VAZIA (X INTEGER)"})
        live.Execute(QString::fromLatin1(sql));
    live.Detach();
    TFbAttachment::Attach(referenceSource(), login())
        .Execute(QStringLiteral("CREATE TABLE T_REN (ID INTEGER NOT NULL PRIMARY KEY, DATA_REF DATE)"));
    shipWithoutBodies();
    TEngineSchemaUpgrade engine;
    const auto upgradeLive = [&] { return exitCodeOf([&] { TUpdateRun(form(), engine).RunUpdate(); }); };
    const auto rows = [this](const char* sql) { return attach(mainDatabase()).Text(QString::fromLatin1(sql)); };

    EXPECT_EQ(upgradeLive(), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(
        QStringLiteral("não foi concluída:\nTabela T_REN, coluna MES_ANO: 2 linhas com valor seriam perdidas; a coluna "
                       "não existe na versão nova e a versão não a descarta")))
        << interaction.Errors.first().toStdString();
    EXPECT_TRUE(interaction.Errors.first().contains(QStringLiteral("Para atualizar, guarde em outra tabela os valores que quiser "
                                                                    "manter e esvazie a coluna")))
        << interaction.Errors.first().toStdString();
    // The tables the office added are its own: kept, never what holds the update back.
    const QStringList lines = logLines();
    EXPECT_TRUE(lines.filter(QStringLiteral("T_OWN")).filter(QStringLiteral("perdid")).isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("T_VAZIA")).filter(QStringLiteral("perdid")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_EQ(rows("SELECT LIST(ID || ' ' || MES_ANO, ',') FROM (SELECT * FROM T_REN ORDER BY ID)"),
              QStringLiteral("1 2026-10,2 2026-11"));
    EXPECT_EQ(rows("SELECT LIST(X) FROM T_OWN"), QStringLiteral("7"));
    EXPECT_EQ(fingerprint(mainDatabase()), before);
    expectWritable();
    expectNothingLeft();

    migration = "-- MES_ANO passa a DATA_REF\n"
                "ALTER TABLE T_REN ADD DATA_REF DATE;\n"
                "UPDATE T_REN SET DATA_REF = CAST(MES_ANO || '-01' AS DATE);\n";
    discards = "# o que a versao deixa de ter\nT_REN.MES_ANO\nt_own\n";
    ship();
    CloseLog();
    openLog();
    interaction.Errors.clear();
    ASSERT_EQ(upgradeLive(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows("SELECT LIST(ID || ' ' || DATA_REF, ',') FROM (SELECT * FROM T_REN ORDER BY ID)"),
              QStringLiteral("1 2026-10-01,2 2026-11-01"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'MES_ANO'"), QStringLiteral("0"));
    // the one the release lets go goes, the office's empty one stays
    EXPECT_EQ(rows("SELECT LIST(TRIM(RDB$RELATION_NAME)) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('T_OWN', 'T_VAZIA')"),
              QStringLiteral("T_VAZIA"));
    EXPECT_TRUE(logLines().contains(QStringLiteral("  Valores descartados pela lista de descartes assinada da versão: coluna "
                                                   "MES_ANO da tabela T_REN (2 linhas com valor), tabela T_OWN (1 linha)")))
        << logLines().join(u'\n').toStdString();
    EXPECT_EQ(rows("SELECT LIST(ID || NOME) FROM (SELECT * FROM PESSOAS ORDER BY ID)"), QStringLiteral("1JOÃO,2MARIA,3ANA"));
    EXPECT_EQ(rows("SELECT VERSAO FROM VERSAO"), QStringLiteral("10.1"));

    // Run again, the database at the release: no migration, no statement.
    CloseLog();
    openLog();
    ASSERT_EQ(upgradeLive(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(logLines().contains(QStringLiteral("  Migracao da versao")));
    EXPECT_TRUE(RunState().GeneratedScript.filter(QRegularExpression(QStringLiteral("^\\s*(ALTER|CREATE|DROP|UPDATE)"))).isEmpty())
        << RunState().GeneratedScript.join(u'\n').toStdString();
}

// A change of the reference's own table that would lose its rows (a table that becomes a global
// temporary table) is refused in words that say what the office can do; the rows stay.
TEST_F(UpdateRun, AChangeThatWouldLoseATablesRowsIsRefusedSayingWhatToDo)
{
    TFbAttachment live = attach(mainDatabase());
    live.Execute(QStringLiteral("CREATE TABLE T_CALC (ID INTEGER)"));
    live.Execute(QStringLiteral("INSERT INTO T_CALC VALUES (7)"));
    live.Detach();
    referenceDb().Execute(QStringLiteral("CREATE GLOBAL TEMPORARY TABLE T_CALC (ID INTEGER) ON COMMIT DELETE ROWS"));
    shipWithoutBodies();
    EXPECT_EQ(runWithTheEngine(), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(
        QStringLiteral("Tabela T_CALC: a versão nova a faz passar a ser uma tabela temporária global, o que apagaria as suas "
                       "linhas, e a atualização não a muda. Peça ao suporte uma versão que leve as linhas antes dessa mudança")))
        << interaction.Errors.first().toStdString();
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT LIST(ID) FROM T_CALC")), QStringLiteral("7"));
    EXPECT_EQ(fingerprint(mainDatabase()), before);
    expectWritable();
    expectNothingLeft();
}

// A unique key the release adds over rows that break it: the doubled values are named with what
// to do, before any statement; rows with no value, and values held once, are no double.
TEST_F(UpdateRun, RowsANewUniqueKeyWouldRefuseAreNamedBeforeAnyStatement)
{
    TFbAttachment live = attach(mainDatabase());
    live.Execute(QStringLiteral("CREATE TABLE T_CODIGOS (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(5))"));
    for (const char* sql : {"INSERT INTO T_CODIGOS VALUES (1, 'A')", "INSERT INTO T_CODIGOS VALUES (2, 'A')",
                            "INSERT INTO T_CODIGOS VALUES (3, 'B')", "INSERT INTO T_CODIGOS VALUES (4, NULL)",
                            "INSERT INTO T_CODIGOS VALUES (5, NULL)"})
        live.Execute(QString::fromLatin1(sql));
    live.Detach();
    referenceDb().Execute(QStringLiteral("CREATE TABLE T_CODIGOS (ID INTEGER NOT NULL PRIMARY KEY, CODIGO VARCHAR(5), "
                                         "CONSTRAINT UQ_T_CODIGOS UNIQUE (CODIGO))"));
    shipWithoutBodies();
    EXPECT_EQ(runWithTheEngine(), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(QString::fromUtf8(
        "Tabela T_CODIGOS: 2 linhas têm os mesmos valores (A) em CODIGO, que a versão nova faz uma chave única; deixe uma só "
        "delas e rode a atualização de novo.")))
        << interaction.Errors.first().toStdString();
    EXPECT_FALSE(interaction.Errors.first().contains(QStringLiteral("(B)"))) << interaction.Errors.first().toStdString();
    EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty()) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM T_CODIGOS ORDER BY ID)")),
              QStringLiteral("1,2,3,4,5"));
    EXPECT_EQ(fingerprint(mainDatabase()), before);
    expectNothingLeft();
}

// The new live file is laid out and written as the old one was: its page size, its space
// reserve and its forced writes; the working copy never waits on the disk.
struct LayoutCase {
    int pageSize;
    bool reserve;
    bool forcedWrites;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.pageSize << ' ' << c.reserve << ' ' << c.forcedWrites; }

class UpdateRunLayout : public UpdateRun, public ::testing::WithParamInterface<LayoutCase> {
protected:
    void TearDown() override
    {
        SetRunCheckpointHook({});
        UpdateRun::TearDown();
    }
};

TEST_P(UpdateRunLayout, TheNewLiveFileKeepsTheOldOnesPageSizeReserveAndForcedWrites)
{
    const LayoutCase c = GetParam();
    const QString backup = inFolder(QStringLiteral("desenho.fbk"));
    TDatabaseServices(form()).Backup(mainDatabase(), backup);
    TDatabaseServices(form()).Restore(backup, mainDatabase(), true, {c.pageSize, c.reserve});
    TDatabaseServices(form()).Service()->SetForcedWrites(mainDatabase(), c.forcedWrites);
    const auto layout = [this](const QString& path) {
        return attach(path).Text(
            QStringLiteral("SELECT MON$PAGE_SIZE || ' ' || MON$RESERVE_SPACE || ' ' || MON$FORCED_WRITES FROM MON$DATABASE"));
    };
    const QString old = layout(mainDatabase());
    ASSERT_EQ(old, QStringLiteral("%1 %2 %3").arg(c.pageSize).arg(int(c.reserve)).arg(int(c.forcedWrites)));
    QString copy;
    SetRunCheckpointHook([&](const QString& at) {
        if (at == QLatin1String("comparada"))
            copy = layout(inFolder(WorkingCopyFile));
    });
    ASSERT_EQ(run(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fingerprint(mainDatabase()), QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1"));
    EXPECT_EQ(layout(mainDatabase()), old);
    EXPECT_EQ(copy.section(QLatin1Char(' '), 2), QStringLiteral("0"));
    expectWritable();
}

INSTANTIATE_TEST_SUITE_P(Layouts, UpdateRunLayout,
                         ::testing::Values(LayoutCase{16384, true, true}, LayoutCase{8192, false, false}));

TEST_F(UpdateRun, AnEqualReleasePasses)
{
    upgrade.Statements.clear();
    setReferenceRelease("9.0");
    ASSERT_EQ(run(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fingerprint(mainDatabase()), before);
}

// Every failure: exit 1, the live database as it was and writable again, the log kept.
struct FailureCase {
    const char* name;
    std::function<void(UpdateRun&)> arrange;
    const char* logged;  // a line of the log, from its start
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class UpdateRunFailures : public UpdateRun, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UpdateRunFailures, LeaveTheLiveDatabaseAsItWas)
{
    GetParam().arrange(*this);
    EXPECT_EQ(run(), 1);
    const QString logged = QString::fromUtf8(GetParam().logged);
    const QStringList lines = logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(logged); }))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fingerprint(mainDatabase()), before);
    expectWritable();
    expectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UpdateRunFailures,
    ::testing::Values(
        FailureCase{"LiveNewerThanTheRelease", [](UpdateRun& t) { t.setReferenceRelease("8.12"); },
                    "Erro: Versao do instalador inferior a que esta instalada."},
        FailureCase{"NoReleaseInTheReference", [](UpdateRun& t) { t.setReferenceRelease(nullptr); },
                    "Versao do instalador nao encontrada"},
        FailureCase{"AFailingStatement",
                    [](UpdateRun& t) { t.upgrade.Statements << QStringLiteral("ALTER TABLE NADA ADD X INTEGER"); },
                    "SQLEXE error: "},
        FailureCase{"AnEngineError", [](UpdateRun& t) { t.upgrade.Fails = true; },
                    "Falha ao atualizar as estruturas da base de dados."},
        FailureCase{"ADifferenceLeft", [](UpdateRun& t) { t.upgrade.Differs = true; },
                    "Base de dados definitiva nao confere: a estrutura difere"},
        FailureCase{"TheWrongReleaseInTheCopy",
                    [](UpdateRun& t) {
                        t.triggers += "CREATE OR ALTER TRIGGER T_VERSAO FOR VERSAO BEFORE UPDATE AS\n"
                                      "BEGIN\n  NEW.VERSAO = '10.0';\nEND^\n";
                        t.ship();
                    },
                    "Base de dados definitiva nao confere: versao 10.0 em vez de 10.1"},
        FailureCase{"AFailingMigration",
                    [](UpdateRun& t) {
                        t.migration = "UPDATE NAO_HA SET X = 1;\n";
                        t.ship();
                    },
                    "Migracao da versao: Script executive: "},
        FailureCase{"AMalformedDiscardList",
                    [](UpdateRun& t) {
                        t.discards = "PESSOAS.NOME.X\n";
                        t.ship();
                    },
                    "Lista de descartes: descartes.txt, linha 1: nome invalido: PESSOAS.NOME.X"},
        FailureCase{"AFailingProcedure",
                    [](UpdateRun& t) {
                        t.procedures = "ALTER PROCEDURE NAO_EXISTE AS BEGIN END;\n";
                        t.ship();
                    },
                    "Recontruindo procedures: Script executive: "},
        FailureCase{"AnEmptyTriggerArchive",
                    [](UpdateRun& t) {
                        t.triggers = " \n";
                        t.ship();
                    },
                    "Os arquivos da versão foram recusados: script.sql vazio."},
        FailureCase{"AShippedFileNotInTheManifest",
                    [](UpdateRun& t) {
                        QFile f(t.shipped() + QLatin1Char('/') + TriggerArchive);
                        ASSERT_TRUE(f.open(QIODevice::Append));
                        f.write("x");
                    },
                    "Os arquivos da versão foram recusados: gatilhos.bin não confere com manifesto.sha256."},
        FailureCase{"AGeneratorWithoutAComma",
                    [](UpdateRun& t) { t.shipTables({{1, "PESSOAS", "G_PESSOAS", "ID", "", false, false}}); },
                    "Atualização de tabelas: Gerador inexistente: 'G_PESSOAS'"},
        FailureCase{"AMissingTable",
                    [](UpdateRun& t) { t.shipTables({{1, "NAO_HA", "", "ID", "", false, false}}); },
                    "DataComparer error: Error: Table: NAO_HA not exists."},
        FailureCase{"ASystemTable",
                    [](UpdateRun& t) { t.shipTables({{1, "RDB$ROLES", "", "", "", false, false}}); },
                    "DataComparer error: Error: Table: RDB$ROLES not exists."},
        FailureCase{"AMalformedTableList",
                    [](UpdateRun& t) {
                        t.tableList = TableListHeader.toUtf8() + "\n1\tPESSOAS\n";
                        t.ship();
                    },
                    "Atualização de tabelas: tabelas.tsv, linha 2: esperadas 7 colunas, ha 2"},
        FailureCase{"ATableListNotInTheManifest",
                    [](UpdateRun& t) {
                        QFile f(t.shipped() + QLatin1Char('/') + TableListFile);
                        ASSERT_TRUE(f.open(QIODevice::Append));
                        f.write("1\tPESSOAS\t\t\t\t1\t0\n");
                    },
                    "Os arquivos da versão foram recusados: tabelas.tsv não confere"},
        FailureCase{"AReferenceNotInTheManifest",
                    [](UpdateRun& t) {
                        QFile f(t.shipped() + QLatin1Char('/') + ReferenceDatabaseFile);
                        ASSERT_TRUE(f.open(QIODevice::Append));
                        f.write(QByteArray(4096, 0));
                    },
                    "Os arquivos da versão foram recusados: folha-referencia.fdb não confere"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateRun, ListedTablesAreRefreshedFromTheReference)
{
    for (const QString& path : {referenceSource(), mainDatabase()}) {
        TFbAttachment db = path == referenceSource() ? TFbAttachment::Attach(path, login()) : attach(path);
        for (const char* table : {"CIDADES", "ESTADOS", "BANCOS"})
            db.Execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), "
                                      "ALTERADO TIMESTAMP)").arg(QLatin1String(table)));
        db.Execute(QStringLiteral("CREATE SEQUENCE G_CIDADES"));
        db.Execute(QStringLiteral("CREATE SEQUENCE G_ESTADOS"));
        const bool reference = path == referenceSource();
        for (const char* table : {"CIDADES", "ESTADOS", "BANCOS"}) {
            db.Execute(QStringLiteral("INSERT INTO %1 VALUES (1, '%2', '2009-12-25 10:00')")
                           .arg(QLatin1String(table), reference ? QStringLiteral("Um") : QStringLiteral("UM local")));
            if (reference) {
                db.Execute(QStringLiteral("INSERT INTO %1 VALUES (2, 'Dois', '2009-12-25 10:00')").arg(QLatin1String(table)));
                db.Execute(QStringLiteral("INSERT INTO %1 VALUES (7, 'Sete', '2009-12-25 10:00')").arg(QLatin1String(table)));
            } else {
                db.Execute(QStringLiteral("INSERT INTO %1 VALUES (5, 'Cinco', '2010-01-01 10:00')").arg(QLatin1String(table)));
            }
        }
        if (!reference)
            db.Execute(QStringLiteral("ALTER SEQUENCE G_ESTADOS RESTART WITH 100"));
    }
    shipTables({{2, "estados", "G_ESTADOS,ID", "ID", "ALTERADO", true, false},
                {1, "CIDADES", "G_CIDADES, id", " id , , ", "", false, false},
                {3, "BANCOS", "", "ID", "", true, true}});
    ASSERT_EQ(run(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    TFbAttachment live = attach(mainDatabase());
    auto rows = [&](const char* table) {
        return live.Text(QStringLiteral("SELECT LIST(ID || ':' || NOME, ',') FROM (SELECT * FROM %1 ORDER BY ID)")
                             .arg(QLatin1String(table)));
    };
    // Missing rows in, existing ones overwritten only where the list says so, none deleted.
    EXPECT_EQ(rows("CIDADES"), QStringLiteral("1:UM local,2:Dois,5:Cinco,7:Sete"));
    EXPECT_EQ(rows("ESTADOS"), QStringLiteral("1:Um,2:Dois,5:Cinco,7:Sete"));
    EXPECT_EQ(rows("BANCOS"), QStringLiteral("1:UM local,5:Cinco"));  // only for a new database
    // A generator behind the keys moves up to them; one ahead of them stays.
    EXPECT_EQ(live.Text(QStringLiteral("SELECT GEN_ID(G_CIDADES, 0) FROM RDB$DATABASE")), QStringLiteral("7"));
    EXPECT_EQ(live.Text(QStringLiteral("SELECT GEN_ID(G_ESTADOS, 0) FROM RDB$DATABASE")), QStringLiteral("100"));
    const QStringList lines = logLines();
    const qsizetype cidades = lines.indexOf(QStringLiteral("update da tabela: CIDADES"));
    ASSERT_GE(cidades, 0);
    EXPECT_GT(lines.indexOf(QStringLiteral("update da tabela: estados")), cidades);  // in seq order
    EXPECT_TRUE(lines.contains(QStringLiteral("-->Pulando tabela: BANCOS")));
    EXPECT_TRUE(lines.contains(QStringLiteral("->banco ja existente")));
}

// The system's own database through the real comparison: the template at one release, the
// reference at the next with a column more; the release row follows, alone, even when the table
// list refreshes VERSAO too. The list the release tool reads from the reference brings the
// reference rows the older database lacks, and the final check counts them.
TEST_F(UpdateRun, TheSystemDatabaseIsUpgradedToTheNextRelease)
{
    systemDatabase(mainDatabase(), buildpaths::templateDb(), QStringLiteral("0.1"));
    systemDatabase(referenceSource(), buildpaths::templateDb(), QStringLiteral("0.2"));
    referenceDb().Execute(QStringLiteral("ALTER TABLE GE_CIDADES ADD OBSERVACAO VARCHAR(40)"));
    attach(mainDatabase()).Execute(QStringLiteral("DELETE FROM FP_GPS_TIPO_SADE"));  // before they shipped
    std::vector<TTableListRow> listed = listedByTheReleaseTool();
    const auto gps = std::find_if(listed.begin(), listed.end(), [](const TTableListRow& r) { return r.Tabela == "FP_GPS_TIPO_SADE"; });
    ASSERT_NE(gps, listed.end());
    EXPECT_EQ(gps->Chaves, QStringLiteral("TIPO_SADE"));
    EXPECT_TRUE(std::none_of(listed.begin(), listed.end(), [](const TTableListRow& r) { return r.Tabela == "VERSAO"; }));
    listed.push_back({int(listed.size()) + 1, "VERSAO", "", "VERSAO", "", true, false});
    shipTables(listed);
    const QString cities = attach(mainDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM GE_CIDADES"));

    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    TFbAttachment live = attach(mainDatabase());
    EXPECT_EQ(live.Text(QStringLiteral("SELECT LIST(VERSAO) FROM VERSAO")), QStringLiteral("0.2"));
    EXPECT_EQ(live.Text(QStringLiteral("SELECT COUNT(*) FROM GE_CIDADES WHERE OBSERVACAO IS NULL")), cities);
    EXPECT_EQ(live.Text(QStringLiteral("SELECT COUNT(*) FROM FP_GPS_TIPO_SADE")),
              TFbAttachment::Attach(referenceSource(), login()).Text(QStringLiteral("SELECT COUNT(*) FROM FP_GPS_TIPO_SADE")));
    EXPECT_EQ(logLines().last(), QStringLiteral("fim do update"));
    EXPECT_NO_THROW(live.Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = VERSAO")));
}

// The official value tables of one event, table by table and bracket by bracket: "date:bracket:from:to:rate:amount".
QString valueTablesOf(TFbAttachment& db, const QString& event, const QString& except = QStringLiteral("1900-01-01"))
{
    return db.Text(QStringLiteral("SELECT LIST(DATA || ':' || FAIXA || ':' || VALORINI || ':' || VALORFIM || ':' || PERCENTUAL || ':' || "
                                  "VR_ADISUB, ',') FROM (SELECT V.DATA, F.* FROM FP_VALORES V JOIN FP_VALORES_FAIXA F ON "
                                  "F.ID_VALORES = V.ID WHERE V.ID_EVENTO = %1 AND V.DATA <> '%2' ORDER BY V.DATA, F.FAIXA)")
                       .arg(event, except));
}

// "S" when the generator a table's forms draw from is at or past its highest id.
QString nextIdIsFree(TFbAttachment& db, const char* table)
{
    return db.Text(QStringLiteral("SELECT IIF(GEN_ID(GEN_%1_ID, 0) >= MAX(ID), 'S', 'N') FROM %1").arg(QLatin1String(table)));
}

// A database installed before the standard configuration shipped, where the office typed its own
// events (one with the plan's salary code, one under the plan's INSS id), linked its INSS to the
// system event and typed a table of its own: the release brings no event of the plan but the carrier
// of an official table none of the office's answers, and puts the official INSS tables under the
// office's INSS event; what it cannot bring it says, and it ends.
TEST_F(UpdateRun, AnOfficesOwnEventsStayAndTheOfficialTablesReachTheEventsThatAnswerTheirSystemEvents)
{
    systemDatabase(mainDatabase(), buildpaths::templateDb(), QStringLiteral("0.1"));
    systemDatabase(referenceSource(), buildpaths::templatePadraoDb(), QStringLiteral("0.2"));
    {
        TFbAttachment office = attach(mainDatabase());
        for (const char* sql :
             {"INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (1, '0100', 'SALARIO DA CASA', '1', 'D')",
              "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (2, '0001', 'HORA EXTRA DA CASA', '1', 'H')",
              "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (3, '0200', 'INSS DA CASA', '2', 'V')",
              "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (200, '0300', 'VALE TRANSPORTE', '2', 'V')",
              "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (50, 1)",
              "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (900, 3)",
              "INSERT INTO FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) VALUES (3, 1, 1)",
              "INSERT INTO FP_VALORES (ID, DATA, ID_EVENTO) VALUES (1, '2024-01-01', 3)",
              "INSERT INTO FP_VALORES_FAIXA (ID, ID_VALORES, FAIXA, VALORINI, VALORFIM, PERCENTUAL, VR_ADISUB) "
              "VALUES (1, 1, '01', 0, 5000, 9, 0)",
              "INSERT INTO FP_VALORES (ID, DATA, ID_EVENTO) VALUES (2, '2011-01-01', 200)",
              "INSERT INTO FP_VALORES_FAIXA (ID, ID_VALORES, FAIXA, VALORINI, VALORFIM, PERCENTUAL, VR_ADISUB) "
              "VALUES (2, 2, '01', 0, 100, 6, 0)",
              "INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (1, '04', 'REAJUSTE CASA')",
              "SET GENERATOR GEN_FP_EVENTOS_ID TO 200", "SET GENERATOR GEN_FP_VALORES_ID TO 2",
              "SET GENERATOR GEN_FP_VALORES_FAIXA_ID TO 2", "SET GENERATOR GEN_FP_MOTIVO_REAJUSTE_ID TO 1"})
            office.Execute(QString::fromUtf8(sql));
    }
    shipTables(listedByTheReleaseTool());

    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logLines().last(), QStringLiteral("fim do update"));
    TFbAttachment live = attach(mainDatabase());
    const auto list = [&live](const char* sql) { return live.Text(QString::fromUtf8(sql)); };
    // Of the plan, only the carrier of the income tax's reduction table came, which no event of the
    // office answered, under the plan's id, free here.
    EXPECT_EQ(list("SELECT LIST(ID || ':' || CODIGO || ':' || DESCRICAO, ',') FROM (SELECT * FROM FP_EVENTOS ORDER BY ID)"),
              QStringLiteral("1:0100:SALARIO DA CASA,2:0001:HORA EXTRA DA CASA,3:0200:INSS DA CASA,200:0300:VALE TRANSPORTE,"
                             "219:0219:REDUÇÃO DO IRRF (LEI 15.270)"));
    EXPECT_EQ(list("SELECT LIST(IDEVENTOSISTEMA || ':' || IDEVENTO, ',') FROM "
                   "(SELECT * FROM FP_EVENTOS_SISTEMA_CONFIG ORDER BY IDEVENTOSISTEMA)"),
              QStringLiteral("50:1,820:219,900:3"));
    EXPECT_EQ(list("SELECT LIST(ID_EVENTOS || ':' || ID_EVENTOS_COMPOSICAO, ',') FROM FP_EVENTOS_COMPOSICAO"), QStringLiteral("3:1"));
    // The office's own INSS table of 2024 keeps its one bracket; every other official INSS table
    // came under the office's INSS event, with the law's figures.
    EXPECT_EQ(valueTablesOf(live, QStringLiteral("3")).section(u',', 0, 0),
              QStringLiteral("2011-01-01:01:0.00:1106.90:8.0000:0.0000"));
    EXPECT_EQ(list("SELECT LIST(F.FAIXA || ':' || F.VALORFIM || ':' || F.PERCENTUAL, ',') FROM FP_VALORES_FAIXA F "
                   "JOIN FP_VALORES V ON V.ID = F.ID_VALORES WHERE V.ID_EVENTO = 3 AND V.DATA = '2024-01-01'"),
              QStringLiteral("01:5000.00:9.0000"));
    EXPECT_EQ(list("SELECT LIST(F.VALORFIM || ':' || F.PERCENTUAL || ':' || F.VR_ADISUB, ',') FROM (SELECT F.* FROM FP_VALORES_FAIXA F "
                   "JOIN FP_VALORES V ON V.ID = F.ID_VALORES WHERE V.ID_EVENTO = 3 AND V.DATA = '2025-01-01' ORDER BY F.FAIXA) F"),
              QStringLiteral("1518.00:7.5000:0.0000,2793.88:9.0000:-22.7700,4190.83:12.0000:-106.5864,"
                             "8157.41:14.0000:-190.4030,999999999.99:0.0000:951.6300"));
    TFbAttachment release = referenceDb();
    EXPECT_EQ(valueTablesOf(live, QStringLiteral("3"), QStringLiteral("2024-01-01")),
              valueTablesOf(release, QStringLiteral("200"), QStringLiteral("2024-01-01")));
    // The event that has the plan's INSS id here is the transport voucher: it keeps its own table alone.
    EXPECT_EQ(valueTablesOf(live, QStringLiteral("200")), QStringLiteral("2011-01-01:01:0.00:100.00:6.0000:0.0000"));
    EXPECT_EQ(list("SELECT COUNT(*) FROM FP_VALORES WHERE ID_EVENTO NOT IN (3, 200, 219)"), QStringLiteral("0"));
    // A table the form adds next takes an id of no table.
    for (const char* table : {"FP_VALORES", "FP_VALORES_FAIXA"})
        EXPECT_EQ(nextIdIsFree(live, table), QStringLiteral("S")) << table;
    // The office's reason 04 stays; the release's 04 is not brought beside it, the others are, the
    // release's 01 under an id past every other, since the office's 04 holds its id.
    EXPECT_EQ(list("SELECT LIST(ID || ':' || CODIGO || ':' || DESCRICAO, ',') FROM (SELECT * FROM FP_MOTIVO_REAJUSTE ORDER BY ID)"),
              QStringLiteral("1:04:REAJUSTE CASA,2:02:PROMOÇÃO,3:03:MÉRITO,5:05:ESPONTÂNEO,6:06:ENQUADRAMENTO,7:07:SALÁRIO MÍNIMO,"
                             "8:01:ADMISSÃO"));
    // What stayed out is in the log, in the user's words.
    const QStringList lines = logLines();
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "-->Pulando tabela: FP_EVENTOS (a base já tem eventos próprios: o plano de eventos padrão não é trazido)")));
    const QStringList irrf = lines.filter(QStringLiteral("-->Tabelas de valores não trazidas: evento 0210 IRRF, de 01/01/2011, "));
    ASSERT_EQ(irrf.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(irrf.first().endsWith(QStringLiteral(": a base não tem evento associado ao evento do sistema 800 (IRRF)")))
        << irrf.first().toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("-->Linha da versão com outro id: FP_MOTIVO_REAJUSTE: o id 1 já é de outra linha "
                                              "desta base; a linha entra com o id 8")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("-->Linha não trazida: FP_MOTIVO_REAJUSTE")).isEmpty());
}

// A database installed before the income tax's monthly reduction shipped, where the office typed its
// own events: the event that carries the reduction's official table comes with its link to the
// system event, unless an event of the office answers it already (the table then comes under that
// one) or holds its code (nothing of the office's is touched, and the office is told to link one).
struct CarrierCase {
    const char* name;
    std::vector<const char*> office;  // what the office typed beside its salary and income tax
    const char* events;               // "id:code:description" of every event after the run
    const char* answers;              // the code of the event that answers the reduction, or empty
    const char* notice;               // what the office is told to do, or empty
};
void PrintTo(const CarrierCase& c, std::ostream* os) { *os << c.name; }

class UpdateRunReduction : public UpdateRun, public ::testing::WithParamInterface<CarrierCase> {};

TEST_P(UpdateRunReduction, TheCarrierOfTheReductionsTableComesWhereNoEventAnswersIt)
{
    const CarrierCase c = GetParam();
    systemDatabase(mainDatabase(), buildpaths::templateDb(), QStringLiteral("0.1"));
    systemDatabase(referenceSource(), buildpaths::templatePadraoDb(), QStringLiteral("0.2"));
    {
        TFbAttachment office = attach(mainDatabase());
        // the older release knew no reduction: its catalogue had no system event 820
        std::vector<const char*> typed{
            "DELETE FROM FP_EVENTOS_SISTEMA WHERE CODIGO = 820",
            "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (1, '0100', 'SALARIO DA CASA', '1', 'D')",
            "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (2, '0210', 'IRRF DA CASA', '2', 'V')",
            "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (50, 1)",
            "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (800, 2)"};
        typed.insert(typed.end(), c.office.begin(), c.office.end());
        typed.push_back("SET GENERATOR GEN_FP_EVENTOS_ID TO 219");
        for (const char* sql : typed)
            office.Execute(QString::fromUtf8(sql));
    }
    shipTables(listedByTheReleaseTool());

    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logLines().last(), QStringLiteral("fim do update"));
    TFbAttachment live = attach(mainDatabase());
    EXPECT_EQ(live.Text(QStringLiteral("SELECT LIST(ID || ':' || CODIGO || ':' || DESCRICAO, ',') FROM "
                                       "(SELECT * FROM FP_EVENTOS ORDER BY ID)")),
              QString::fromUtf8(c.events));
    const QString answers = live.Text(QStringLiteral("SELECT E.ID || ':' || E.CODIGO FROM FP_EVENTOS_SISTEMA_CONFIG C JOIN FP_EVENTOS E "
                                                     "ON E.ID = C.IDEVENTO WHERE C.IDEVENTOSISTEMA = 820"));
    EXPECT_EQ(answers.section(u':', 1), QString::fromUtf8(c.answers));
    // the law's rows, from January 2026, under the event that answers the reduction, and no other
    EXPECT_EQ(valueTablesOf(live, answers.isEmpty() ? QStringLiteral("0") : answers.section(u':', 0, 0)),
              *c.answers ? QStringLiteral("2026-01-01:01:0.00:5000.00:0.0000:312.8900,"
                                          "2026-01-01:02:5000.01:7350.00:13.3145:978.6200")
                         : QString());
    EXPECT_EQ(live.Text(QStringLiteral("SELECT COUNT(*) FROM FP_VALORES WHERE DATA = '2026-01-01' AND ID_EVENTO NOT IN "
                                       "(SELECT IDEVENTO FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA IN (800, 820))")),
              QStringLiteral("0"));
    EXPECT_EQ(nextIdIsFree(live, "FP_EVENTOS"), QStringLiteral("S"));
    // the event of 0219 is the plan's, column by column, whatever its id here
    const QString evento = QStringLiteral(
        "SELECT LIST(CODIGO || '|' || DESCRICAO || '|' || CLASSE || '|' || TIPO || '|' || COALESCE(TIPOINDICE, '-') || '|' || "
        "COALESCE(INDICE, '-') || '|' || COALESCE(PROPORCIONAL, '-') || '|' || COALESCE(EMITE_REFER, '-') || '|' || "
        "COALESCE(TIPO_CALCULO_CC, '-') || '|' || COALESCE(ID_EV_TABVALORES, '-')) FROM FP_EVENTOS WHERE CODIGO = '0219'");
    if (QByteArray(c.answers) == "0219") {
        EXPECT_EQ(live.Text(evento), referenceDb().Text(evento));
    }
    const QStringList notices = *c.notice ? QStringList{QString::fromUtf8(c.notice)} : QStringList();
    // the office's own notices, then where the backups stay
    ASSERT_FALSE(RunState().Notices.isEmpty());
    EXPECT_EQ(RunState().Notices.mid(0, RunState().Notices.size() - 1), notices);
    EXPECT_TRUE(RunState().Notices.last().startsWith(QStringLiteral("Ficam ao lado da base de dados, em ")));
    for (const QString& notice : notices)
        EXPECT_TRUE(logLines().contains(QStringLiteral("-->") + notice)) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logLines().filter(QStringLiteral("-->Evento da versão incluído: 0219 ")).size(),
              *c.answers && QByteArray(c.answers) == "0219" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Offices, UpdateRunReduction,
    ::testing::Values(
        // the plan's id of the event is the office's transport voucher: the carrier takes the next free one
        CarrierCase{"NoEventAnswersIt",
                    {"INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (219, '0300', 'VALE TRANSPORTE', '2', 'V')"},
                    "1:0100:SALARIO DA CASA,2:0210:IRRF DA CASA,219:0300:VALE TRANSPORTE,220:0219:REDUÇÃO DO IRRF (LEI 15.270)",
                    "0219",
                    ""},
        CarrierCase{"AnOfficesEventAnswersIt",
                    {"INSERT INTO FP_EVENTOS_SISTEMA (CODIGO, DESCRICAO, UNICO) VALUES (820, 'REDUÇÃO MENSAL DO IRRF', 'S')",
                     "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (3, '0500', 'REDUCAO IR DA CASA', '3', 'V')",
                     "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO) VALUES (820, 3)"},
                    "1:0100:SALARIO DA CASA,2:0210:IRRF DA CASA,3:0500:REDUCAO IR DA CASA",
                    "0500",
                    ""},
        CarrierCase{"AnOfficesEventHoldsItsCode",
                    {"INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (3, '0219', 'PLANO DE SAUDE', '2', 'V')"},
                    "1:0100:SALARIO DA CASA,2:0210:IRRF DA CASA,3:0219:PLANO DE SAUDE,219:0220:REDUÇÃO DO IRRF (LEI 15.270)",
                    "0220",
                    "O evento REDUÇÃO DO IRRF (LEI 15.270) da versão foi incluído com o código 0220, pois o código 0219 já é do "
                    "evento \"PLANO DE SAUDE\" desta base; ele traz as tabelas de valores do evento do sistema 820 (REDUÇÃO "
                    "MENSAL DO IRRF)."}),
    [](const ::testing::TestParamInfo<CarrierCase>& info) { return std::string(info.param.name); });

// A database installed before the standard configuration shipped, whose office typed no event yet,
// takes the whole of it: events, compositions, system-event links and tables, as a new one has them.
TEST_F(UpdateRun, ADatabaseWithoutEventsTakesTheWholeStandardConfiguration)
{
    systemDatabase(mainDatabase(), buildpaths::templateDb(), QStringLiteral("0.1"));
    systemDatabase(referenceSource(), buildpaths::templatePadraoDb(), QStringLiteral("0.2"));
    shipTables(listedByTheReleaseTool());

    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    TFbAttachment live = attach(mainDatabase());
    TFbAttachment release = referenceDb();
    for (const char* sql :
         {"SELECT LIST(ID || CODIGO || DESCRICAO || CLASSE || TIPO || COALESCE(ID_EV_TABVALORES, '-'), ',') FROM "
          "(SELECT * FROM FP_EVENTOS ORDER BY ID)",
          "SELECT LIST(ID_EVENTOS || ':' || ID_EVENTOS_COMPOSICAO || ':' || SINAL, ',') FROM "
          "(SELECT * FROM FP_EVENTOS_COMPOSICAO ORDER BY 1, 2)",
          "SELECT LIST(IDEVENTOSISTEMA || ':' || IDEVENTO || ':' || UNICO, ',') FROM "
          "(SELECT * FROM FP_EVENTOS_SISTEMA_CONFIG ORDER BY 1, 2)",
          "SELECT LIST(ID || ':' || ID_EVENTO || ':' || DATA, ',') FROM (SELECT * FROM FP_VALORES ORDER BY ID)",
          "SELECT LIST(ID || ':' || ID_VALORES || ':' || FAIXA || ':' || VALORFIM || ':' || VR_ADISUB, ',') FROM "
          "(SELECT * FROM FP_VALORES_FAIXA ORDER BY ID)",
          "SELECT LIST(ID || ':' || CODIGO, ',') FROM (SELECT * FROM FP_MOTIVO_REAJUSTE ORDER BY ID)"})
        EXPECT_EQ(live.Text(QString::fromUtf8(sql)), release.Text(QString::fromUtf8(sql))) << sql;
    EXPECT_FALSE(live.Text(QStringLiteral("SELECT COUNT(*) FROM FP_EVENTOS_COMPOSICAO")).startsWith(u'0'));
    EXPECT_TRUE(logLines().filter(QStringLiteral("não trazid")).isEmpty()) << logLines().join(QLatin1Char('\n')).toStdString();
    // What the office adds next takes an id of no row.
    for (const char* table : {"FP_EVENTOS", "FP_VALORES", "FP_VALORES_FAIXA", "FP_MOTIVO_REAJUSTE"})
        EXPECT_EQ(nextIdIsFree(live, table), QStringLiteral("S")) << table;
}

// A database of an earlier release knew one Homolognet internal rubric, "Produção", and its office
// mapped events to it: the release brings the rest of Homolognet's table, and the mapping stays.
TEST_F(UpdateRun, HomolognetsInternalRubricsReachADatabaseThatHadOnlyProductionAndItsMappingsStay)
{
    systemDatabase(mainDatabase(), buildpaths::templatePadraoDb(), QStringLiteral("0.1"));
    systemDatabase(referenceSource(), buildpaths::templatePadraoDb(), QStringLiteral("0.2"));
    for (const char* sql : {"UPDATE FP_EVENTOS SET ID_HOMNET_RI = NULL", "DELETE FROM FP_HN_RUB_INT WHERE ID <> 3",
                            "UPDATE FP_EVENTOS SET ID_HOMNET_RI = 3 WHERE CODIGO IN ('0001', '0014')"})
        attach(mainDatabase()).Execute(QString::fromUtf8(sql));
    shipTables(listedByTheReleaseTool());

    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    TFbAttachment live = attach(mainDatabase());
    const QString rubricas =
        QStringLiteral("SELECT COUNT(*) || '|' || LIST(ID || ':' || CODIGO || ':' || DESCRICAO, '|') FROM "
                       "(SELECT * FROM FP_HN_RUB_INT ORDER BY ID)");
    EXPECT_EQ(live.Text(rubricas), referenceDb().Text(rubricas));
    EXPECT_TRUE(live.Text(rubricas).startsWith(QStringLiteral("36|1:001:Salário Fixo|2:002:Garantia|3:003:Produção|")));
    EXPECT_EQ(live.Text(QStringLiteral("SELECT LIST(CODIGO || ':' || ID_HOMNET_RI, ',') FROM "
                                       "(SELECT * FROM FP_EVENTOS WHERE ID_HOMNET_RI IS NOT NULL ORDER BY CODIGO)")),
              QStringLiteral("0001:3,0014:3"));
}

// A database with the standard configuration, whose office corrected a bracket and typed its own
// table of a date the next release also ships: the next release's new official tables arrive under
// the events of the plan, the office's rows stay, and a second run brings nothing twice.
TEST_F(UpdateRun, ALaterReleasesNewTablesReachADatabaseWithThePlanOnce)
{
    systemDatabase(mainDatabase(), buildpaths::templatePadraoDb(), QStringLiteral("0.2"));
    systemDatabase(referenceSource(), buildpaths::templatePadraoDb(), QStringLiteral("0.3"));
    const char* office[] = {
        "UPDATE FP_VALORES_FAIXA SET PERCENTUAL = 7.75 WHERE FAIXA = '01' AND ID_VALORES = "
        "(SELECT ID FROM FP_VALORES WHERE ID_EVENTO = 200 AND DATA = '2024-01-01')",
        "INSERT INTO FP_VALORES (ID, DATA, ID_EVENTO) VALUES (GEN_ID(GEN_FP_VALORES_ID, 1), '2027-01-01', 409)",
        "INSERT INTO FP_VALORES_FAIXA (ID, ID_VALORES, FAIXA, VALORINI, VALORFIM, PERCENTUAL, VR_ADISUB) VALUES "
        "(GEN_ID(GEN_FP_VALORES_FAIXA_ID, 1), GEN_ID(GEN_FP_VALORES_ID, 0), '01', 0, 1700, 0, 1700)"};
    for (const char* sql : office)
        attach(mainDatabase()).Execute(QString::fromUtf8(sql));
    const char* later[] = {
        "INSERT INTO FP_VALORES (ID, DATA, ID_EVENTO) VALUES (500, '2027-01-01', 200)",
        "INSERT INTO FP_VALORES_FAIXA VALUES (1000, 500, '01', 0, 1700.00, 7.5, 0)",
        "INSERT INTO FP_VALORES_FAIXA VALUES (1001, 500, '02', 1700.01, 3000.00, 9, -25.50)",
        "INSERT INTO FP_VALORES (ID, DATA, ID_EVENTO) VALUES (501, '2027-01-01', 409)",
        "INSERT INTO FP_VALORES_FAIXA VALUES (1002, 501, '01', 0, 1690.00, 0, 1690.00)"};
    for (const char* sql : later)
        referenceDb().Execute(QString::fromUtf8(sql));
    shipTables(listedByTheReleaseTool());
    const auto rows = [this] {
        TFbAttachment live = attach(mainDatabase());
        return live.Text(QStringLiteral("SELECT COUNT(*) FROM FP_EVENTOS")) + u'|' +
               valueTablesOf(live, QStringLiteral("200")) + u'|' + valueTablesOf(live, QStringLiteral("409")) + u'|' +
               live.Text(QStringLiteral("SELECT COUNT(*) || ':' || COUNT(DISTINCT ID_EVENTO || DATA) FROM FP_VALORES")) + u'|' +
               live.Text(QStringLiteral("SELECT COUNT(*) || ':' || COUNT(DISTINCT ID_VALORES || FAIXA) FROM FP_VALORES_FAIXA"));
    };
    const QString events = attach(mainDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM FP_EVENTOS"));
    const QString tables = attach(mainDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM FP_VALORES"));

    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    const QString after = rows();
    const QStringList parts = after.split(u'|');
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[0], events);
    EXPECT_TRUE(parts[1].contains(QStringLiteral("2024-01-01:01:0.00:1412.00:7.7500:0.0000,"))) << parts[1].toStdString();
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral(
        ",2027-01-01:01:0.00:1700.00:7.5000:0.0000,2027-01-01:02:1700.01:3000.00:9.0000:-25.5000")))
        << parts[1].toStdString();
    EXPECT_TRUE(parts[2].endsWith(QStringLiteral(",2027-01-01:01:0.00:1700.00:0.0000:1700.0000"))) << parts[2].toStdString();
    EXPECT_EQ(parts[3], QStringLiteral("%1:%1").arg(tables.toInt() + 1));
    EXPECT_EQ(parts[4].section(u':', 0, 0), parts[4].section(u':', 1, 1));
    // the box and the log name each table the office typed that the release also ships as kept: its
    // own 2027 table and the 2024 one whose bracket it corrected, not those it took from the release
    const auto eventNamed = [this](const char* id) {
        return attach(mainDatabase()).Text(QStringLiteral("SELECT 'evento ' || CODIGO || ' ' || TRIM(DESCRICAO) FROM FP_EVENTOS "
                                                          "WHERE ID = %1").arg(QLatin1String(id)));
    };
    const QStringList kept = RunState().Notices.filter(QStringLiteral("Tabelas de valores que a versão traz e que o escritório já "
                                                                      "tinha digitado nesta base de dados ficaram como o escritório "
                                                                      "as digitou"));
    ASSERT_EQ(kept.size(), 1) << RunState().Notices.join(u'\n').toStdString();
    EXPECT_TRUE(kept.first().contains(eventNamed("409") + QStringLiteral(", de 01/01/2027"))) << kept.first().toStdString();
    EXPECT_TRUE(kept.first().contains(eventNamed("200") + QStringLiteral(", de 01/01/2024"))) << kept.first().toStdString();
    EXPECT_FALSE(kept.first().contains(eventNamed("200") + QStringLiteral(", de 01/01/2027"))) << kept.first().toStdString();
    EXPECT_EQ(logLines().filter(kept.first()).size(), 1) << logLines().join(u'\n').toStdString();

    // The next run of the same tables brings nothing again.
    referenceDb().Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = '0.4'"));
    ship();
    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(), after);

    // A list that overwrites the brackets brings the office's tables of official dates in line
    // with the release's, and still adds no table.
    std::vector<TTableListRow> overwriting = listedByTheReleaseTool();
    for (TTableListRow& row : overwriting)
        row.Override = row.Tabela == QLatin1String("FP_VALORES_FAIXA");
    referenceDb().Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = '0.5'"));
    shipTables(overwriting);
    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    TFbAttachment live = attach(mainDatabase());
    TFbAttachment release = referenceDb();
    EXPECT_EQ(valueTablesOf(live, QStringLiteral("200")), valueTablesOf(release, QStringLiteral("200")));
    EXPECT_EQ(valueTablesOf(live, QStringLiteral("409")), valueTablesOf(release, QStringLiteral("409")));
    EXPECT_EQ(live.Text(QStringLiteral("SELECT COUNT(*) FROM FP_VALORES")), parts[3].section(u':', 0, 0));
}

TEST_F(UpdateRun, TheNewerLiveDatabaseIsReportedAndTheCopyDropped)
{
    setReferenceRelease("8.12");
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(interaction.Errors.size(), 2);
    EXPECT_EQ(interaction.Errors.first(),
              QStringLiteral("Erro: O banco de dados está na versão 9.0, mais nova que a desta atualização: esta atualização "
                             "leva à versão 8.12 a partir das versões 0.1, 0.2, 0.3, 0.4, 9.0, 10.1. A operação não será "
                             "realizada!"));
    EXPECT_TRUE(interaction.Errors.last().startsWith(QStringLiteral("Erro: A atualização da base de dados não foi concluída:\n"
                                                                    "Erro: Versao do instalador inferior a que esta instalada.")))
        << interaction.Errors.last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(inFolder(WorkingCopyFile)));
}

TEST_F(UpdateRun, AgainstARemoteServerItStopsBeforeTheLock)
{
    RunState().Settings.Server = QStringLiteral("db9");
    EXPECT_EQ(run(), 1);
    EXPECT_TRUE(logLines().contains(QStringLiteral("Atualizacao somente no servidor: execute o modo S no proprio servidor.")));
    EXPECT_EQ(interaction.BusyQuestions, 0);
    EXPECT_EQ(safetyBackups(), QStringList());
}

struct ReleaseCase {
    const char* a;
    const char* b;
    int sign;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.a << " vs " << c.b; }

class Releases : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(Releases, CompareAsDottedNumbers)
{
    const int c = CompareReleases(QString::fromLatin1(GetParam().a), QString::fromLatin1(GetParam().b));
    EXPECT_EQ((c > 0) - (c < 0), GetParam().sign);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Releases,
                         ::testing::Values(ReleaseCase{"9.0", "10.1", -1}, ReleaseCase{"10.1", "9.0", 1},
                                           ReleaseCase{"10.1", "10.1", 0}, ReleaseCase{"10.1", "10.1.1", -1},
                                           ReleaseCase{"2.10", "2.9", 1}, ReleaseCase{" 3.0 ", "3.0", 0},
                                           // the structure's digest names a build of the release, not an order
                                           ReleaseCase{"0.1+9f2c01ab77e0", "0.1+0a1b2c3d4e5f", 0},
                                           ReleaseCase{"0.1+9f2c01ab77e0", "0.2+0a1b2c3d4e5f", -1},
                                           ReleaseCase{"0.1", "0.1+0a1b2c3d4e5f", 0}));

TEST(LocalServers, OnlyThisMachineCanHaveItsFilesRenamed)
{
    for (const char* local : {"localhost", "LocalHost", "127.0.0.1", "127.0.0.1/3050", "localhost/3055"})
        EXPECT_TRUE(IsLocalServer(QString::fromLatin1(local))) << local;
    for (const char* remote : {"db9", "10.1.1.5", "db9/3050"})
        EXPECT_FALSE(IsLocalServer(QString::fromLatin1(remote))) << remote;
}

// While the engine reads, compares and runs its script, the bars move: the window is not stuck.
TEST_F(UpdateRun, TheBarsFollowTheComparison)
{
    QList<int> overall, detail;
    const QString comparing = QStringLiteral("Analisando as estruturas da base de dados...");
    QObject::connect(form().ProgressBarGeral, &QProgressBar::valueChanged, [&](int v) {
        if (form().labelProcessoGeral->text() == comparing)
            overall << v;
    });
    QObject::connect(form().ProgressBarProcesso, &QProgressBar::valueChanged, [&](int v) {
        if (form().labelProcessoGeral->text() == comparing)
            detail << v;
    });
    shipWithoutBodies();
    TEngineSchemaUpgrade engine;
    ASSERT_EQ(exitCodeOf([&] { TUpdateRun(form(), engine).RunUpdate(); }), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(QSet<int>(overall.begin(), overall.end()).size(), 3) << overall.size();
    EXPECT_GT(QSet<int>(detail.begin(), detail.end()).size(), 1) << detail.size();
}

// Bodies the release does not change and the script does not get in the way of are not rewritten;
// one that uses a procedure whose result changes is emptied first and comes back working.
TEST_F(UpdateRun, OnlyTheBodiesInTheScriptsWayAreRewritten)
{
    for (const QString& path : {mainDatabase(), referenceSource()}) {
        const bool reference = path == referenceSource();
        TFbAttachment db = reference ? TFbAttachment::Attach(path, login()) : attach(path);
        db.Execute(QStringLiteral("CREATE PROCEDURE P_IGUAL RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM PESSOAS "
                                  "INTO :N; SUSPEND; END"));
        db.Execute(QStringLiteral("CREATE TRIGGER T_IGUAL FOR PESSOAS BEFORE UPDATE AS BEGIN NEW.NOME = TRIM(NEW.NOME); END"));
        db.Execute(QStringLiteral("CREATE PROCEDURE P_BASE RETURNS (N %1) AS BEGIN N = 7; SUSPEND; END")
                       .arg(reference ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER")));
        db.Execute(QStringLiteral("CREATE PROCEDURE P_USA RETURNS (N BIGINT) AS BEGIN SELECT N FROM P_BASE INTO :N; "
                                  "SUSPEND; END"));
    }
    shipWithoutBodies();
    TEngineSchemaUpgrade engine;
    ASSERT_EQ(exitCodeOf([&] { TUpdateRun(form(), engine).RunUpdate(); }), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    const QStringList lines = logLines();
    for (const char* untouched : {"P_IGUAL", "T_IGUAL"})
        EXPECT_TRUE(lines.filter(QLatin1String(untouched)).isEmpty()) << untouched << "\n" << lines.join(u'\n').toStdString();
    TFbAttachment live = attach(mainDatabase());
    EXPECT_EQ(live.Text(QStringLiteral("SELECT N FROM P_USA")), QStringLiteral("7"));
    EXPECT_EQ(live.Text(QStringLiteral("SELECT N FROM P_IGUAL")), QStringLiteral("2"));
}

// The window closes right after a failed run: the user reads why and where the log is.
TEST_F(UpdateRun, AFailedRunIsToldToTheUser)
{
    upgrade.Fails = true;
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_EQ(interaction.Errors.first().toStdString(), (QStringLiteral("Erro: A atualização da base de dados não foi concluída:\n"
                                                         "Falha ao atualizar as estruturas da base de dados.\n\n"
                                                         "O registro desta execução está em ") +
                                              logFolder() + QStringLiteral("/FolhaInstall.log.")).toStdString());
    EXPECT_FALSE(logLines().isEmpty());
}

// Nothing of a release that is not the supplier's, whole and sound, is used: the run stops before
// its first step, the live database untouched and not even backed up.
TEST_F(UpdateRun, AReleaseThatIsNotTheSuppliersStopsBeforeTheFirstStep)
{
    const QString programs = shipped() + QLatin1Char('/') + ProgramFilesFolder;
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* refusal;
    } cases[] = {
        {"re-packed archive, re-hashed manifest",
         [&] {
             const QByteArray archive = PackScriptEntry("/* ALTER */ DELETE FROM PESSOAS;", ArchivePassword());
             write(shipped() + QLatin1Char('/') + ProcedureArchive, archive);
             QFile m(shipped() + QLatin1Char('/') + ManifestFile);
             ASSERT_TRUE(m.open(QIODevice::ReadOnly));
             QByteArray manifest;
             for (const QByteArray& line : m.readAll().split('\n'))
                 if (!line.isEmpty())
                     manifest += (line.endsWith(ProcedureArchive.toUtf8()) ? ManifestLine(ProcedureArchive, archive) : line) + '\n';
             m.close();
             write(m.fileName(), manifest);
         },
         "a assinatura de manifesto.sha256 não confere: estes arquivos não são os do fornecedor"},
        {"reference changed", [&] { write(shipped() + QLatin1Char('/') + ReferenceDatabaseFile, "outra base"); },
         "folha-referencia.fdb não confere com manifesto.sha256"},
        {"program file that is a link",
         [&] {
             write(folder() + QStringLiteral("/fora.exe"), image(false, 1));
             ASSERT_TRUE(QFile::link(folder() + QStringLiteral("/fora.exe"), programs + QStringLiteral("/FOLHA.EXE")));
             ship();
         },
         "programas/FOLHA.EXE é um link simbólico"},
        {"program file not listed", [&] { write(programs + QStringLiteral("/NOVA.DLL"), image(false, 1)); },
         "programas/NOVA.DLL não consta de manifesto.sha256"},
        {"archive beyond the bound",
         [&] {
             procedures = QByteArray(qsizetype(MaxScriptSize) + 1, '-');
             ship();
         },
         "script.sql maior que 32 MB"},
        {"unsigned", [&] { ASSERT_TRUE(QFile::remove(shipped() + QLatin1Char('/') + ManifestSignatureFile)); },
         "manifesto.assinatura não foi encontrado"},
        {"a named pipe at a listed name",
         [&] {
             const QString reference = shipped() + QLatin1Char('/') + ReferenceDatabaseFile;
             ASSERT_TRUE(QFile::remove(reference));
             ASSERT_EQ(::mkfifo(QFile::encodeName(reference).constData(), 0600), 0);
         },
         "folha-referencia.fdb não é um arquivo comum"},
    };
    const QByteArray scripts = procedures;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseLog();
        openLog();
        interaction.Errors.clear();
        ASSERT_TRUE(QDir(programs).removeRecursively() && QDir().mkpath(programs));
        procedures = scripts;
        ship();
        c.damage();
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(logLines().filter(QStringLiteral("Os arquivos da versão foram recusados: ")).join(u'|').toStdString(),
                  QStringLiteral("Os arquivos da versão foram recusados: %1.").arg(QString::fromUtf8(c.refusal)).toStdString());
        EXPECT_EQ(interaction.Errors.size(), 1);
        EXPECT_EQ(safetyBackups(), QStringList());
        EXPECT_EQ(fingerprint(mainDatabase()), before);
        expectWritable();
        attach(mainDatabase()).Execute(QStringLiteral("DELETE FROM PESSOAS WHERE ID = 3"));
    }
}

// A database of an older release whose office took the ids the next release's official rows have:
// its own value of a parameter under the id of the release's new value, its own reason under the
// id of a shipped one; the system catalogues it has are of the older release's text and flags, and
// one of its associations never got the flag of its system event. The release brings every
// official row by what it means, under an id of no row, says so, overwrites only the catalogues'
// rows, and a second run brings nothing twice.
TEST_F(UpdateRun, OfficialRowsArriveByWhatTheyMeanBesideTheOfficesOwnIds)
{
    systemDatabase(mainDatabase(), buildpaths::templateDb(), QStringLiteral("0.1"));
    systemDatabase(referenceSource(), buildpaths::templatePadraoDb(), QStringLiteral("0.2"));
    {
        TFbAttachment office = attach(mainDatabase());
        for (const char* sql :
             {// the older release lacked the simplified discount of 2025 and the apprentice's FGTS rate; the
              // office's value took the first one's id
              "DELETE FROM FP_PARAMETRO_VALORES WHERE ID_PARAMETRO = 75 AND DATA = '2025-05-01'",
              "DELETE FROM FP_PARAMETRO_VALORES WHERE ID_PARAMETRO = 20",
              "INSERT INTO FP_PARAMETRO_VALORES (ID, ID_PARAMETRO, ID_EMPRESA, DATA, VALOR) VALUES (5, 70, NULL, '2020-01-01', '12,00')",
              "INSERT INTO FP_MOTIVO_REAJUSTE (ID, CODIGO, DESCRICAO) VALUES (3, '10', 'DISSÍDIO')",
              "SET GENERATOR GEN_FP_MOTIVO_REAJUSTE_ID TO 3",
              "INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (1, '0100', 'SALARIO DA CASA', '1', 'D')",
              "SET GENERATOR GEN_FP_EVENTOS_ID TO 1",
              // the older release's catalogue texts and flags
              "UPDATE FP_EVENTOS_SISTEMA SET DESCRICAO = '13º SALÁRIO', UNICO = 'N' WHERE CODIGO = 3400",
              "UPDATE FP_EVENTOS_SISTEMA SET DESCRICAO = '13º SALÁRIO INDENIZADO' WHERE CODIGO = 3850",
              "UPDATE GE_HELP SET DESCRICAO = 'MENSALISTA' WHERE ID = 1090",
              "UPDATE FP_PARAMETRO SET DESCRICAO = 'DESCONTO SIMPLIFICADO' WHERE ID = 75",
              "INSERT INTO GE_HELP (ID, CHAVE, CODIGO, DESCRICAO, ATIVO) VALUES (9000, 10, '9', 'QUINZENAL DA CASA', 'S')",
              // an association written before the flag was copied onto it
              "ALTER TRIGGER FP_EVENTOS_SISTEMA_CONFIG_BIU INACTIVE",
              "INSERT INTO FP_EVENTOS_SISTEMA_CONFIG (IDEVENTOSISTEMA, IDEVENTO, UNICO) VALUES (50, 1, NULL)",
              "ALTER TRIGGER FP_EVENTOS_SISTEMA_CONFIG_BIU ACTIVE"})
            office.Execute(QString::fromUtf8(sql));
    }
    shipTables(listedByTheReleaseTool());
    const auto rows = [this] {
        TFbAttachment live = attach(mainDatabase());
        return QStringList{
            live.Text(QStringLiteral("SELECT LIST(ID || ':' || ID_PARAMETRO || ':' || COALESCE(DATA, '-') || ':' || VALOR, ',') FROM "
                                     "(SELECT * FROM FP_PARAMETRO_VALORES ORDER BY ID)")),
            live.Text(QStringLiteral("SELECT LIST(ID || ':' || CODIGO || ':' || DESCRICAO, ',') FROM "
                                     "(SELECT * FROM FP_MOTIVO_REAJUSTE ORDER BY ID)")),
            live.Text(QStringLiteral("SELECT LIST(CODIGO || ':' || DESCRICAO || ':' || UNICO, ',') FROM "
                                     "(SELECT * FROM FP_EVENTOS_SISTEMA WHERE CODIGO IN (50, 3400, 3850) ORDER BY CODIGO)")),
            live.Text(QStringLiteral("SELECT LIST(IDEVENTOSISTEMA || ':' || IDEVENTO || ':' || COALESCE(UNICO, '-'), ',') FROM "
                                     "(SELECT * FROM FP_EVENTOS_SISTEMA_CONFIG ORDER BY IDEVENTOSISTEMA)")),
            live.Text(QStringLiteral("SELECT LIST(ID || ':' || DESCRICAO, ',') FROM (SELECT * FROM GE_HELP WHERE ID IN (1090, 9000) "
                                     "ORDER BY ID)")),
            live.Text(QStringLiteral("SELECT DESCRICAO FROM FP_PARAMETRO WHERE ID = 75"))};
    };

    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    const QStringList after = rows();
    EXPECT_EQ(after[0], QStringLiteral("1:490:-:2,2:70:1997-01-01:10,00,3:75:2023-05-01:528,00,4:75:2024-02-01:564,80,"
                                       "5:70:2020-01-01:12,00,6:20:2000-12-20:2,00,7:75:2025-05-01:607,20"));
    EXPECT_EQ(after[1], QStringLiteral("1:01:ADMISSÃO,2:02:PROMOÇÃO,3:10:DISSÍDIO,4:04:DISSÍDIO,5:05:ESPONTÂNEO,"
                                       "6:06:ENQUADRAMENTO,7:07:SALÁRIO MÍNIMO,8:03:MÉRITO"));
    TFbAttachment release = referenceDb();
    EXPECT_EQ(after[2], release.Text(QStringLiteral("SELECT LIST(CODIGO || ':' || DESCRICAO || ':' || UNICO, ',') FROM (SELECT * FROM "
                                                    "FP_EVENTOS_SISTEMA WHERE CODIGO IN (50, 3400, 3850) ORDER BY CODIGO)")));
    EXPECT_TRUE(after[2].contains(QStringLiteral("3400:DIFERENÇA DE 13º SALÁRIO:S"))) << after[2].toStdString();
    // the office's association took its flag; the carrier of the reduction's table came with its own
    EXPECT_EQ(after[3], QStringLiteral("50:1:S,820:219:S"));
    EXPECT_EQ(after[4], QStringLiteral("1090:MENSAL,9000:QUINZENAL DA CASA"));
    EXPECT_EQ(after[5], QStringLiteral("DESCONTO SIMPLIFICADO MENSAL"));
    const QStringList lines = logLines();
    for (const char* said : {"-->Linha da versão com outro id: FP_PARAMETRO_VALORES: o id 5 já é de outra linha desta base; "
                             "a linha entra com o id 7",
                             "-->Linha da versão com outro id: FP_MOTIVO_REAJUSTE: o id 3 já é de outra linha desta base; "
                             "a linha entra com o id 8"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(said))) << said << '\n' << lines.join(u'\n').toStdString();
    // What the office adds next takes an id of no row.
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT IIF(GEN_ID(GEN_FP_PARAMETRO_VALORES_ID, 0) >= 7 AND "
                                                         "GEN_ID(GEN_FP_MOTIVO_REAJUSTE_ID, 0) >= 8, 'S', 'N') FROM RDB$DATABASE")),
              QStringLiteral("S"));

    // The next release brings nothing twice.
    referenceDb().Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = '0.3'"));
    ship();
    CloseLog();
    openLog();
    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows(), after);
    EXPECT_TRUE(logLines().filter(QStringLiteral("outro id")).isEmpty()) << logLines().join(u'\n').toStdString();
}

// A release's new state under an id the office's own state holds arrives under another id, and the
// release's new city of that state refers to it there, not to the office's.
TEST_F(UpdateRun, ARowReferringToARowOfAnotherIdHereTakesThatId)
{
    systemDatabase(mainDatabase(), buildpaths::templateDb(), QStringLiteral("0.1"));
    systemDatabase(referenceSource(), buildpaths::templateDb(), QStringLiteral("0.2"));
    attach(mainDatabase()).Execute(QStringLiteral("INSERT INTO GE_UF (ID, SIGLA, NOME) VALUES (28, 'XX', 'EXTERIOR DA CASA')"));
    referenceDb().Execute(QStringLiteral("INSERT INTO GE_UF (ID, SIGLA, NOME) VALUES (28, 'ZZ', 'NOVA UNIDADE')"));
    referenceDb().Execute(QStringLiteral("INSERT INTO GE_CIDADES (ID, CODIGO, NOME, UF, ID_UF) VALUES "
                                         "(99999, '9999999', 'NOVA CIDADE', 'ZZ', 28)"));
    shipTables(listedByTheReleaseTool());
    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    TFbAttachment live = attach(mainDatabase());
    EXPECT_EQ(live.Text(QStringLiteral("SELECT LIST(ID || ':' || SIGLA, ',') FROM (SELECT * FROM GE_UF WHERE ID > 27 ORDER BY ID)")),
              QStringLiteral("28:XX,29:ZZ"));
    EXPECT_EQ(live.Text(QStringLiteral("SELECT ID || ':' || ID_UF FROM GE_CIDADES WHERE CODIGO = '9999999'")),
              QStringLiteral("99999:29"));
    EXPECT_TRUE(logLines().contains(QStringLiteral("-->Linha da versão com outro id: GE_UF: o id 28 já é de outra linha desta base; "
                                                   "a linha entra com o id 29")))
        << logLines().join(u'\n').toStdString();
}

// The release tool matches a table numbered by its generator by a unique key of what its rows
// mean, a computed unique index by the columns it reads, and overwrites only the catalogues.
TEST_F(UpdateRun, TheReleaseToolListsNaturalKeysAndOverwritesOnlyTheCatalogues)
{
    systemDatabase(referenceSource(), buildpaths::templatePadraoDb(), QStringLiteral("0.2"));
    std::map<QString, TTableListRow> listed;
    for (const TTableListRow& row : listedByTheReleaseTool())
        listed[row.Tabela] = row;
    const struct {
        const char* table;
        const char* keys;
        const char* generator;
        bool overrides;
    } cases[] = {
        {"FP_PARAMETRO_VALORES", "ID_PARAMETRO, ID_EMPRESA, DATA", "GEN_FP_PARAMETRO_VALORES_ID,ID", false},
        {"FP_MOTIVO_REAJUSTE", "CODIGO", "GEN_FP_MOTIVO_REAJUSTE_ID,ID", false},
        {"GE_CIDADES", "CODIGO", "GEN_GE_CIDADES_ID,ID", false},
        {"GE_HELP", "CHAVE, CODIGO", "GEN_GE_HELP_ID,ID", true},
        {"FP_EVENTOS_SISTEMA", "CODIGO", "", true},
        {"FP_PARAMETRO", "ID", "", true},
        {"FP_PARAMETRO_OPCOES", "ID_PARAMETRO, CODIGO", "", true},
        {"FP_EVENTOS_SISTEMA_CONFIG", "IDEVENTOSISTEMA, IDEVENTO", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(listed.count(QString::fromUtf8(c.table)));
        const TTableListRow& row = listed[QString::fromUtf8(c.table)];
        EXPECT_EQ(row.Chaves, QString::fromUtf8(c.keys));
        EXPECT_EQ(row.Gerador, QString::fromUtf8(c.generator));
        EXPECT_EQ(row.Override, c.overrides);
    }
}

// A release refuses a database of a later release, or of one it does not list among the releases
// before it (a later build of the same number above all), naming both, before any statement; it
// brings up one it lists.
TEST_F(UpdateRun, AReleaseOlderThanTheDatabaseIsRefusedNamingBoth)
{
    const struct {
        const char* database;
        const char* release;
        const char* history;
        const char* refusal;  // null: the update runs
    } cases[] = {
        {"0.1+bbbbbbbbbbbb", "0.1+aaaaaaaaaaaa", "0.1+000000000000\n",
         "Erro: Versao do banco de dados fora das versoes do instalador. O banco de dados está na versão 0.1+bbbbbbbbbbbb, de "
         "que esta atualização não parte; esta atualização leva à versão 0.1+aaaaaaaaaaaa a partir da versão "
         "0.1+000000000000."},
        {"0.2+bbbbbbbbbbbb", "0.1+aaaaaaaaaaaa", "0.2+bbbbbbbbbbbb\n",
         "Erro: Versao do instalador inferior a que esta instalada. O banco de dados está na versão 0.2+bbbbbbbbbbbb, mais "
         "nova que a desta atualização; esta atualização leva à versão 0.1+aaaaaaaaaaaa a partir da versão 0.2+bbbbbbbbbbbb."},
        {"0.0+222222222222", "0.1+aaaaaaaaaaaa", "0.0+111111111111\n",
         "Erro: Versao do banco de dados fora das versoes do instalador. O banco de dados está na versão 0.0+222222222222, de "
         "que esta atualização não parte; esta atualização leva à versão 0.1+aaaaaaaaaaaa a partir da versão "
         "0.0+111111111111."},
        {"0.1+000000000000", "0.1+aaaaaaaaaaaa", "# anteriores\n0.0+111111111111\n0.1+000000000000\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        CloseLog();
        openLog();
        interaction.Errors.clear();
        RunState().RunFailed = true;
        attach(mainDatabase()).Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = '%1'").arg(QLatin1String(c.database)));
        history = c.history;
        setReferenceRelease(c.release);
        const QString live = fingerprint(mainDatabase());
        if (c.refusal) {
            EXPECT_EQ(run(), 1);
            EXPECT_TRUE(logLines().contains(QString::fromUtf8(c.refusal))) << logLines().join(u'\n').toStdString();
            ASSERT_EQ(interaction.Errors.size(), 2);
            EXPECT_TRUE(interaction.Errors.last().contains(QString::fromUtf8(c.refusal))) << interaction.Errors.last().toStdString();
            EXPECT_EQ(fingerprint(mainDatabase()), live);
            EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty())
                << logLines().join(u'\n').toStdString();
            expectWritable();
            expectNothingLeft();
            attach(mainDatabase()).Execute(QStringLiteral("DELETE FROM PESSOAS WHERE ID = 3"));
        } else {
            ASSERT_EQ(run(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT VERSAO FROM VERSAO")), QString::fromUtf8(c.release));
        }
    }
}

// The office's own view, procedure, trigger, index and sequence are named in the log before any
// statement and stay; those the signed discard list names go.
TEST_F(UpdateRun, AnOfficesOwnObjectsStayUnlessTheReleaseLetsThemGo)
{
    TFbAttachment live = attach(mainDatabase());
    for (const char* sql : {"CREATE VIEW V_CASA AS SELECT ID, NOME FROM PESSOAS",
                            "CREATE PROCEDURE P_CASA RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM PESSOAS INTO :N; SUSPEND; END",
                            "CREATE TRIGGER T_CASA FOR PESSOAS BEFORE UPDATE AS BEGIN NEW.NOME = TRIM(NEW.NOME); END",
                            "CREATE INDEX I_CASA_NOME ON PESSOAS (NOME)", "CREATE SEQUENCE G_CASA",
                            "ALTER SEQUENCE G_CASA RESTART WITH 41"})
        live.Execute(QString::fromLatin1(sql));
    live.Detach();
    shipWithoutBodies();
    const auto objects = [this] {
        return attach(mainDatabase())
            .Text(QStringLiteral("SELECT LIST(TRIM(N), ',') FROM (SELECT RDB$RELATION_NAME N FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                 "'V_CASA' UNION ALL SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'P_CASA' "
                                 "UNION ALL SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'T_CASA' UNION ALL "
                                 "SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'I_CASA_NOME' UNION ALL SELECT "
                                 "RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'G_CASA' ORDER BY 1)"));
    };
    TEngineSchemaUpgrade engine;
    ASSERT_EQ(exitCodeOf([&] { TUpdateRun(form(), engine).RunUpdate(); }), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(objects(), QStringLiteral("G_CASA,I_CASA_NOME,P_CASA,T_CASA,V_CASA"));
    QStringList lines = logLines();
    const qsizetype listed = lines.indexOf(QStringLiteral("  Objetos próprios desta base mantidos: visão V_CASA, procedimento P_CASA, "
                                                         "gatilho T_CASA, índice I_CASA_NOME, sequência G_CASA"));
    ASSERT_GE(listed, 0) << lines.join(u'\n').toStdString();
    const QStringList statements = lines.filter(QStringLiteral("IBSQLExec Statement execute:"));
    ASSERT_FALSE(statements.isEmpty());
    EXPECT_LT(listed, lines.indexOf(statements.first()));
    TFbAttachment after = attach(mainDatabase());
    EXPECT_EQ(after.Text(QStringLiteral("SELECT LIST(NOME) FROM (SELECT NOME FROM V_CASA ORDER BY ID)")), QStringLiteral("JOÃO,MARIA"));
    EXPECT_EQ(after.Text(QStringLiteral("SELECT N FROM P_CASA")), QStringLiteral("2"));
    EXPECT_EQ(after.Text(QStringLiteral("SELECT GEN_ID(G_CASA, 0) FROM RDB$DATABASE")), QStringLiteral("41"));
    after.Detach();

    // The next release lets two of them go: its discard list names them as what an earlier release shipped.
    discards = "# o que a versao deixa de ter\nV_CASA\nG_CASA\n";
    referenceDb().Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = '10.2'"));
    ship();
    CloseLog();
    openLog();
    ASSERT_EQ(exitCodeOf([&] { TUpdateRun(form(), engine).RunUpdate(); }), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(objects(), QStringLiteral("I_CASA_NOME,P_CASA,T_CASA"));
    lines = logLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("  Objetos que versões anteriores do sistema traziam e que esta não traz mais foram "
                                              "removidos: visão V_CASA, sequência G_CASA.")))
        << lines.join(u'\n').toStdString();
}

// A table the office added, with its rows and what stands on it (keys, a domain, an index, a view
// and a procedure over it), and an empty one alone, are the office's as its other objects are: an
// update from an older release and another at the current one keep them as they were, and the
// closing box names them.
TEST_F(UpdateRun, AnOfficesOwnTablesStayWithTheirRowsAndWhatStandsOnThem)
{
    TFbAttachment live = attach(mainDatabase());
    for (const char* sql : {"CREATE DOMAIN D_CASA_NOTA AS VARCHAR(30)",
                            "CREATE TABLE CASA_CONTROLE (ID INTEGER NOT NULL PRIMARY KEY, ID_PESSOA INTEGER REFERENCES PESSOAS (ID), "
                            "NOTA D_CASA_NOTA)",
                            "INSERT INTO CASA_CONTROLE VALUES (1, 1, 'FOLHA CONFERIDA')",
                            "INSERT INTO CASA_CONTROLE VALUES (2, 2, 'PONTO PENDENTE')",
                            "CREATE INDEX I_CASA_NOTA ON CASA_CONTROLE (NOTA)",
                            "CREATE VIEW V_CASA_CONTROLE AS SELECT C.ID, P.NOME, C.NOTA FROM CASA_CONTROLE C JOIN PESSOAS P ON P.ID = C.ID_PESSOA",
                            "CREATE PROCEDURE P_CASA_CONTROLE RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM CASA_CONTROLE INTO :N; "
                            "SUSPEND; END",
                            "CREATE TABLE CASA_VAZIA (X INTEGER)"})
        live.Execute(QString::fromLatin1(sql));
    live.Detach();
    shipWithoutBodies();
    // What the office sees of its own: rows through its view and procedure, and its objects.
    const auto own = [this] {
        TFbAttachment db = attach(mainDatabase());
        return db.Text(QStringLiteral("SELECT LIST(ID || ' ' || NOME || ' ' || NOTA, ',') FROM (SELECT * FROM V_CASA_CONTROLE ORDER BY ID)")) +
               u'|' + db.Text(QStringLiteral("SELECT N FROM P_CASA_CONTROLE")) + u'|' +
               db.Text(QStringLiteral("SELECT LIST(TRIM(N), ',') FROM (SELECT RDB$RELATION_NAME N FROM RDB$RELATIONS WHERE "
                                      "RDB$RELATION_NAME STARTING 'CASA_' UNION ALL SELECT RDB$CONSTRAINT_TYPE FROM "
                                      "RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'CASA_CONTROLE' AND RDB$CONSTRAINT_TYPE "
                                      "IN ('PRIMARY KEY', 'FOREIGN KEY') UNION ALL SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE "
                                      "RDB$INDEX_NAME = 'I_CASA_NOTA' UNION ALL SELECT RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS "
                                      "WHERE RDB$RELATION_NAME = 'CASA_CONTROLE' AND RDB$FIELD_NAME = 'NOTA' ORDER BY 1)"));
    };
    const QString office = own();
    ASSERT_EQ(office, QStringLiteral("1 JOÃO FOLHA CONFERIDA,2 MARIA PONTO PENDENTE|2|CASA_CONTROLE,CASA_VAZIA,D_CASA_NOTA,FOREIGN KEY,"
                                     "I_CASA_NOTA,PRIMARY KEY"));
    const QString notice = QStringLiteral("Objetos próprios desta base de dados, que a versão não tem nem descarta, ficaram na "
                                          "base de dados atualizada: tabela CASA_CONTROLE (2 linhas), domínio D_CASA_NOTA, tabela CASA_VAZIA (vazia), "
                                          "visão V_CASA_CONTROLE, procedimento P_CASA_CONTROLE, índice I_CASA_NOTA.");
    for (const char* release : {"from an older release", "at the current release"}) {
        SCOPED_TRACE(release);
        ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(own(), office);
        EXPECT_EQ(fingerprint(mainDatabase()), QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1"));
        EXPECT_TRUE(RunState().Notices.contains(notice)) << RunState().Notices.join(u'\n').toStdString();
        const QStringList lines = logLines();
        EXPECT_TRUE(lines.filter(QStringLiteral("IBSQLExec Statement execute:")).filter(QStringLiteral("CASA_")).isEmpty())
            << lines.join(u'\n').toStdString();
    }
    expectWritable();
}

// The office's CHECK on VERSAO calls its procedure, which writes into its own table, empty before the
// run: the run's write of its release there adds a row. The closing box says the table as the run
// left it, not as the run found it.
TEST_F(UpdateRun, TheClosingBoxSaysTheOfficesTablesAsTheRunLeftThem)
{
    TFbAttachment live = attach(mainDatabase());
    for (const char* sql : {"CREATE TABLE CASA_REGISTRO (QUANDO TIMESTAMP)",
                            "CREATE PROCEDURE CASA_REGISTRA RETURNS (Q INTEGER) AS BEGIN INSERT INTO CASA_REGISTRO VALUES "
                            "(CURRENT_TIMESTAMP); Q = 1; SUSPEND; END",
                            "ALTER TABLE VERSAO ADD CONSTRAINT CASA_VERSAO CHECK (EXISTS (SELECT 1 FROM CASA_REGISTRA) OR "
                            "VERSAO IS NOT NULL)"})
        live.Execute(QString::fromLatin1(sql));
    live.Detach();
    shipWithoutBodies();
    ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    const qlonglong rows = attach(mainDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM CASA_REGISTRO")).toLongLong();
    EXPECT_GT(rows, 0);
    const QStringList box = RunState().Notices.filter(QStringLiteral("Objetos próprios desta base de dados"));
    ASSERT_EQ(box.size(), 1) << RunState().Notices.join(u'\n').toStdString();
    EXPECT_TRUE(box.first().contains(QStringLiteral("ficaram na base de dados atualizada: tabela CASA_REGISTRO (%1), ")
                                         .arg(RowsInWords(rows))))
        << box.first().toStdString();
}

// A discard list without a migration lets a column go with its values: the log says in words, before
// any statement, whose values the release's signed list discarded, not only the statement.
TEST_F(UpdateRun, ValuesTheDiscardListLetsGoAreNamedInWords)
{
    attach(mainDatabase()).Execute(QStringLiteral("ALTER TABLE PESSOAS ADD APELIDO VARCHAR(20)"));
    attach(mainDatabase()).Execute(QStringLiteral("UPDATE PESSOAS SET APELIDO = 'JO' WHERE ID = 1"));
    discards = "PESSOAS.APELIDO\n";
    shipWithoutBodies();
    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'APELIDO'")),
              QStringLiteral("0"));
    const QStringList lines = logLines();
    const qsizetype named = lines.indexOf(QStringLiteral(
        "  Valores descartados pela lista de descartes assinada da versão: coluna APELIDO da tabela PESSOAS (1 linha com valor)"));
    const auto dropping = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(QLatin1String("IBSQLExec Statement execute: ")) && line.contains(QLatin1String("DROP APELIDO"));
    });
    const qsizetype dropped = dropping == lines.end() ? -1 : dropping - lines.begin();
    ASSERT_GE(named, 0) << lines.join(u'\n').toStdString();
    EXPECT_GT(dropped, named) << lines.join(u'\n').toStdString();
}

// The user "nobody", whose files the tests plant when they run as root.
struct TOwner {
    uid_t Uid;
    gid_t Gid;
};
std::optional<TOwner> nobodyWhenRoot()
{
    const passwd* p = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    return p ? std::optional<TOwner>(TOwner{p->pw_uid, p->pw_gid}) : std::nullopt;  // copied: the next lookup reuses p
}

// What the run writes beside the live database (its journal, the two backups while they are
// written) is its own: a link, another name of a file or another user's file planted at those
// names is removed, never written through, and named in the log; what the run makes is this
// user's alone (0600) whatever the umask. Another user's files only when the tests run as root.
TEST_F(UpdateRun, NothingPlantedBesideTheDatabaseIsWrittenThrough)
{
    enum TKind { Nothing, Link, HardLink, File };
    struct TPlanted {
        TKind kind;
        bool othersFile;     // the file (or the link's target) is another user's
        const char* logged;  // what the log says lay there, or null
    };
    const TPlanted linkToMine{Link, false, "um link simbólico"}, linkToOthers{Link, true, "um link simbólico"},
        otherName{HardLink, false, "um arquivo com outro nome (link físico)"},
        othersFile{File, true, "um arquivo de outro usuário (nobody)"}, earlierRuns{File, false, nullptr};
    // At the journal's, the safety backup's and the upgraded backup's names, one run each.
    const struct {
        mode_t umask;
        TPlanted planted[3];
    } runs[] = {{022, {linkToMine, linkToOthers, otherName}}, {077, {othersFile, earlierRuns, linkToMine}}};
    const std::optional<TOwner> nobody = nobodyWhenRoot();
    const QString elsewhere = folder() + QStringLiteral("/alheios");  // the files the links name
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // the safety backup's name is the run's own: the database's release and the day
    QStringList names{TRunJournal::PathFor(mainDatabase()), QString(), inFolder(UpgradedBackupFile + QStringLiteral(".parcial"))};
    const mode_t umaskBefore = ::umask(022);
    const auto restoreUmask = qScopeGuard([&] { ::umask(umaskBefore); });
    for (const auto& r : runs) {
        SCOPED_TRACE(r.umask);
        CloseLog();
        openLog();
        QStringList left = safetyBackups();  // a range over a temporary's << would dangle
        left << UpgradedBackupFile;
        for (const QString& name : left)
            QFile::remove(inFolder(name));
        const QString release = attach(mainDatabase()).Text(QStringLiteral("SELECT VERSAO FROM VERSAO"));
        names[1] = inFolder(SafetyBackupName(folder(), release, QDate::currentDate()) + QStringLiteral(".parcial"));
        std::map<QString, QByteArray> targets;  // what the planted links name, and its bytes
        for (qsizetype i = 0; i < names.size(); ++i) {
            QFile::remove(names[i]);
            const TPlanted& p = r.planted[i];
            if (p.kind == Nothing || (p.othersFile && !nobody))
                continue;
            const QString target = p.kind == File ? names[i] : elsewhere + QStringLiteral("/segredo-%1").arg(i);
            const QByteArray bytes = "segredo " + QByteArray::number(i);
            QFile::remove(target);
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            f.close();
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
            if (p.othersFile) {
                ASSERT_EQ(::chown(QFile::encodeName(target).constData(), nobody->Uid, nobody->Gid), 0);
            }
            if (p.kind == Link) {
                ASSERT_TRUE(QFile::link(target, names[i]));
            }
            if (p.kind == HardLink) {
                ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(names[i]).constData()), 0);
            }
            if (p.kind != File)
                targets[target] = bytes;
        }
        ::umask(r.umask);
        ASSERT_EQ(run(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
        ::umask(022);

        for (const auto& [target, bytes] : targets) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), bytes) << target.toStdString();
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << target.toStdString();
            EXPECT_EQ(st.st_nlink, 1u) << target.toStdString();
        }
        // The journal and the backups the run leaves: plain files of this user alone.
        ASSERT_EQ(safetyBackups().size(), 1);
        for (const QString& made : {names[0], safetyBackup(), inFolder(UpgradedBackupFile)}) {
            struct stat st {};
            if (::lstat(QFile::encodeName(made).constData(), &st) != 0)
                continue;  // not kept after a successful run
            EXPECT_TRUE(S_ISREG(st.st_mode)) << made.toStdString();
            EXPECT_EQ(st.st_mode & 0777, 0600u) << made.toStdString();
            EXPECT_EQ(st.st_nlink, 1u) << made.toStdString();
        }
        // Through a server the server writes the backups, once the run removed what lay at their names.
        for (qsizetype i = 0; i < (throughServer() ? 1 : names.size()); ++i) {
            const TPlanted& p = r.planted[i];
            const bool said = p.logged && !(p.othersFile && !nobody);
            const QString line = QStringLiteral("Recusado: %1 era %2; removido sem gravar através dele, e o arquivo feito novo, "
                                                "só deste usuário.")
                                     .arg(names[i], QString::fromUtf8(p.logged ? p.logged : ""));
            EXPECT_EQ(logLines().contains(line), said) << line.toStdString() << "\n" << logLines().join(u'\n').toStdString();
        }
    }
}

// The run writes nothing in a database folder that another user may write (links could be planted
// there under the names it writes): refused with the reason, in the log and to the user, before
// its journal; the live database untouched and in use.
TEST_F(UpdateRun, ADatabaseFolderOthersMayWriteIsRefused)
{
    const QByteArray path = QFile::encodeName(folder());
    struct stat was {};
    ASSERT_EQ(::stat(path.constData(), &was), 0);
    const auto restore = qScopeGuard([&] {
        EXPECT_EQ(::chown(path.constData(), was.st_uid, was.st_gid), 0);
        EXPECT_EQ(::chmod(path.constData(), was.st_mode & 07777), 0);
    });
    const std::optional<TOwner> nobody = nobodyWhenRoot();
    const struct {
        mode_t mode;
        bool toNobody;
        const char* why;
        const char* advice;  // what the user can do: close an open folder; leave another user's
    } cases[] = {
        {0777, false, "pode ser gravada por todos os usuários",
         ": outro usuário poderia pôr nela links com os nomes dos arquivos que a atualização grava. Feche-a (chmod go-w) "
         "e execute a atualização novamente."},
        {01777, false, "pode ser gravada por todos os usuários",
         ": outro usuário poderia pôr nela links com os nomes dos arquivos que a atualização grava. Feche-a (chmod go-w) "
         "e execute a atualização novamente."},
        {0775, false, "pode ser gravada pelo grupo ",
         ": outro usuário poderia pôr nela links com os nomes dos arquivos que a atualização grava. Feche-a (chmod go-w) "
         "e execute a atualização novamente."},
        {0755, true, "pertence a outro usuário (nobody)",
         ": ele poderia pôr nela links com os nomes dos arquivos que a atualização grava. Mova a base de dados para uma "
         "pasta sua e execute a atualização novamente."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.toNobody && !nobody)
            continue;
        CloseLog();
        openLog();
        interaction.Errors.clear();
        QFile::remove(TRunJournal::PathFor(mainDatabase()));
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
        if (c.toNobody) {
            ASSERT_EQ(::chown(path.constData(), nobody->Uid, nobody->Gid), 0);
        }
        EXPECT_EQ(run(), 1);
        const QString start = QStringLiteral("A pasta da base de dados %1 %2").arg(folder(), QString::fromUtf8(c.why));
        const QStringList refused = logLines().filter(start);
        ASSERT_EQ(refused.size(), 1) << logLines().join(u'\n').toStdString();
        EXPECT_TRUE(refused.first().endsWith(QString::fromUtf8(c.advice)))
            << refused.first().toStdString();
        ASSERT_FALSE(interaction.Errors.isEmpty());
        EXPECT_TRUE(interaction.Errors.last().contains(refused.first())) << interaction.Errors.last().toStdString();
        EXPECT_FALSE(QFileInfo::exists(TRunJournal::PathFor(mainDatabase())));
        EXPECT_EQ(fingerprint(mainDatabase()), before);
        expectNothingLeft();
        ASSERT_EQ(::chown(path.constData(), was.st_uid, was.st_gid), 0);
        ASSERT_EQ(::chmod(path.constData(), was.st_mode & 07777), 0);
    }
    expectWritable();
}

// The working copy and the new database are made by the engine, which follows a link at their
// names, and the new one is renamed over the live file: what was planted there (while the folder
// was open, then closed as the refusal advises) is removed, named in the log, never written,
// deleted nor renamed into the live file's place. Another user's files when the tests run as root.
TEST_F(UpdateRun, NothingPlantedAtTheCopysOrTheNewDatabasesNameIsWrittenOrPutInPlace)
{
    enum TKind { LinkToFile, DanglingLink, Fifo };
    const std::optional<TOwner> nobody = nobodyWhenRoot();
    const QString elsewhere = folder() + QStringLiteral("/alheios");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const struct {
        TKind copy, fresh;  // what lies at the working copy's and at the new database's names
    } runs[] = {{LinkToFile, DanglingLink}, {Fifo, LinkToFile}};
    int round = 0;
    for (const auto& r : runs) {
        SCOPED_TRACE(round);
        CloseLog();
        openLog();
        struct stat liveBefore {};
        ASSERT_EQ(::stat(QFile::encodeName(mainDatabase()).constData(), &liveBefore), 0);
        std::map<QString, QByteArray> files;  // what the links name, and their bytes
        QStringList dangling;               // what the dangling links name: never made
        for (const auto& [name, kind] : {std::pair{WorkingCopyFile, r.copy}, std::pair{NewDatabaseFile, r.fresh}}) {
            const QByteArray at = QFile::encodeName(inFolder(name));
            const QString target = elsewhere + QStringLiteral("/%1-%2").arg(round).arg(name);
            if (kind == Fifo) {
                ASSERT_EQ(::mkfifo(at.constData(), 0666), 0);
                continue;
            }
            if (kind == LinkToFile) {
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                files[target] = "folha de outro " + name.toUtf8();
                f.write(files[target]);
                f.close();
                if (nobody) {
                    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), nobody->Uid, nobody->Gid), 0);
                }
            } else {
                dangling << target;
            }
            ASSERT_TRUE(QFile::link(target, inFolder(name)));
        }
        ASSERT_EQ(run(), 0) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(fingerprint(mainDatabase()), QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1"));
        // the live database is a plain file of the run's, with the live one's owner
        struct stat live {};
        ASSERT_EQ(::lstat(QFile::encodeName(mainDatabase()).constData(), &live), 0);
        EXPECT_TRUE(S_ISREG(live.st_mode));
        EXPECT_EQ(live.st_nlink, 1u);
        EXPECT_EQ(live.st_uid, liveBefore.st_uid);
        for (const auto& [target, bytes] : files) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << target.toStdString();
            EXPECT_EQ(f.readAll(), bytes) << target.toStdString();
        }
        for (const QString& target : dangling)
            EXPECT_FALSE(QFileInfo::exists(target)) << target.toStdString();
        for (const auto& [name, kind] : {std::pair{WorkingCopyFile, r.copy}, std::pair{NewDatabaseFile, r.fresh}}) {
            EXPECT_FALSE(QFileInfo::exists(inFolder(name))) << name.toStdString();
            const QString line = QStringLiteral("Recusado: %1 era %2; removido sem gravar através dele, e a base de dados "
                                                "feita nova pela restauração.")
                                     .arg(inFolder(name), kind == Fifo ? QStringLiteral("algo que não é um arquivo comum")
                                                                       : QStringLiteral("um link simbólico"));
            EXPECT_TRUE(logLines().contains(line)) << line.toStdString() << '\n' << logLines().join(u'\n').toStdString();
        }
        ++round;
    }
    // A folder at the copy's name cannot be removed without deleting what it holds: the run stops
    // saying so before the copy, and the live database is as it was.
    ASSERT_TRUE(QDir().mkpath(inFolder(WorkingCopyFile) + QStringLiteral("/dentro")));
    const QString live = fingerprint(mainDatabase());
    CloseLog();
    openLog();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(logLines().filter(QStringLiteral("Há uma pasta de ")).filter(inFolder(WorkingCopyFile) + u',').size(), 1)
        << logLines().join(u'\n').toStdString();
    EXPECT_TRUE(logLines().filter(QStringLiteral("CRIANDO BACKUP DA BASE ATUAL")).isEmpty()) << logLines().join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(inFolder(WorkingCopyFile) + QStringLiteral("/dentro")));
    EXPECT_EQ(fingerprint(mainDatabase()), live);
    expectWritable();
}

// A folder at a name the run writes (someone's: the run neither removes it nor writes in it) stops
// the run before its first step, in words that name the folder, whose it is and what to do; the
// folder and what it holds stay, and the live database is as it was and in use.
TEST_F(UpdateRun, AFolderAtANameTheRunWritesIsRefusedBeforeTheCopy)
{
    const QString safetyPartial =
        SafetyBackupPrefix + QDate::currentDate().toString(QStringLiteral("-9.0-yyyy-MM-dd.fbk")) + PartialSuffix;
    const struct {
        QString path;
        const char* what;
    } cases[] = {
        {TRunJournal::PathFor(mainDatabase()), "a anotação da atualização em andamento"},
        {inFolder(WorkingCopyFile), "a cópia de trabalho da base de dados"},
        {inFolder(UpgradedBackupFile) + PartialSuffix, "a cópia de segurança da base atualizada, enquanto é gravada"},
        {inFolder(UpgradedBackupFile), "a cópia de segurança da base atualizada"},
        {inFolder(NewDatabaseFile), "a base de dados nova"},
        {inFolder(safetyPartial), "a cópia de segurança da base de dados antes da atualização, enquanto é gravada"},
    };
    const QString me = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CloseLog();
        openLog();
        interaction.Errors.clear();
        ASSERT_TRUE(QDir().mkpath(c.path));
        QFile inside(c.path + QStringLiteral("/notas.txt"));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly) && inside.write("do escritório") > 0);
        inside.close();
        EXPECT_EQ(run(), 1);
        const QString said = QStringLiteral("Há uma pasta de %1 em %2, nome em que a atualização grava %3. A atualização não "
                                            "apaga nem grava pastas que não fez: mova-a ou renomeie-a e execute a "
                                            "atualização novamente.")
                                 .arg(me, c.path, QString::fromUtf8(c.what));
        const QStringList lines = logLines();
        EXPECT_TRUE(lines.contains(said)) << lines.join(u'\n').toStdString();
        ASSERT_EQ(interaction.Errors.size(), 1);
        EXPECT_TRUE(interaction.Errors.first().contains(said)) << interaction.Errors.first().toStdString();
        // before the lock and the copy
        EXPECT_TRUE(lines.filter(QStringLiteral("CRIANDO BACKUP DA BASE ATUAL")).isEmpty()) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.filter(QStringLiteral("travamento do banco de dados")).isEmpty());
        QFile kept(c.path + QStringLiteral("/notas.txt"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("do escritório"));
        EXPECT_EQ(fingerprint(mainDatabase()), before);
        expectWritable();
        ASSERT_TRUE(QDir(c.path).removeRecursively());
        attach(mainDatabase()).Execute(QStringLiteral("DELETE FROM PESSOAS WHERE ID = 3"));
    }
    // the folder moved away, the run goes through
    CloseLog();
    openLog();
    ASSERT_EQ(run(), 0) << logLines().join(u'\n').toStdString();
}

// An update never widens who reads the payroll: the live database's mode and owner are the new
// file's too.
TEST_F(UpdateRun, TheLiveDatabaseKeepsItsModeAndOwnerAcrossARun)
{
    const std::optional<TOwner> nobody = nobodyWhenRoot();
    const QByteArray path = QFile::encodeName(mainDatabase());
    struct stat was {};
    ASSERT_EQ(::stat(path.constData(), &was), 0);
    const struct {
        mode_t mode;
        bool toNobody;  // the group another user's (only as root)
    } cases[] = {{0600, false}, {0640, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
        const gid_t group = c.toNobody && nobody ? nobody->Gid : was.st_gid;
        ASSERT_EQ(::chown(path.constData(), was.st_uid, group), 0);
        CloseLog();
        openLog();
        ASSERT_EQ(run(), 0) << logLines().join(u'\n').toStdString();
        struct stat now {};
        ASSERT_EQ(::stat(path.constData(), &now), 0);
        EXPECT_EQ(now.st_mode & 07777, c.mode);
        EXPECT_EQ(now.st_uid, was.st_uid);
        EXPECT_EQ(now.st_gid, group);
    }
}

// The folder may be another user's only when that user is the server's, which the run goes
// through; a folder and database of any other user are refused naming the owner.
TEST(DatabaseFolder, OnlyTheServersOwnUserMayOwnIt)
{
    const std::optional<TOwner> nobody = nobodyWhenRoot();
    if (!nobody)
        GTEST_SKIP() << "another user's folder needs the tests to run as root";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = dir.filePath(QStringLiteral("folha.fdb"));
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    // the whole path is judged: under a folder of another user (the server pass puts the temporary
    // folder in the server's own) even this user's folder is refused, and the cases say nothing
    if (const QString above = DatabaseFolderRefusal(database, std::nullopt); !above.isEmpty())
        GTEST_SKIP() << "the temporary folder lies under another user's folder: " << above.toStdString();
    const uid_t other = nobody->Uid + 1;  // a user who is not the server's
    const struct {
        bool folderNobodys;
        bool databaseNobodys;
        std::optional<uid_t> server;
        const char* refusal;  // null: accepted
    } cases[] = {
        {true, true, std::nullopt, "pertence a outro usuário (nobody)"},  // on this machine's engine
        {true, true, other, "pertence a outro usuário (nobody)"},
        {true, false, nobody->Uid, nullptr},  // the server's own folder
        {true, true, nobody->Uid, nullptr},
        {false, true, std::nullopt, nullptr},  // this user's folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.folderNobodys << c.databaseNobodys << c.server.has_value());
        ASSERT_EQ(::chown(folder.constData(), c.folderNobodys ? nobody->Uid : ::geteuid(), ::getegid()), 0);
        ASSERT_EQ(::chown(QFile::encodeName(database).constData(), c.databaseNobodys ? nobody->Uid : ::geteuid(), ::getegid()), 0);
        const QString refusal = DatabaseFolderRefusal(database, c.server);
        if (c.refusal)
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("A pasta da base de dados %1 %2: ").arg(dir.path(), QString::fromUtf8(c.refusal))))
                << refusal.toStdString();
        else
            EXPECT_EQ(refusal, QString());
    }
    ASSERT_EQ(::chown(folder.constData(), ::geteuid(), ::getegid()), 0);
}

// Each run's backup of the database before it keeps a name of its own: a second run on the same
// release neither overwrites the first one's nor one an earlier run of the day left, and the
// closing box lists them all.
TEST_F(UpdateRun, TwoRunsOnOneReleaseLeaveEachTheirOwnBackup)
{
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString first = SafetyBackupPrefix + QStringLiteral("-9.0-") + day + QStringLiteral(".fbk");
    ASSERT_EQ(run(), 0) << logLines().join(u'\n').toStdString();
    ASSERT_EQ(safetyBackups(), QStringList{first});
    const QByteArray firstBytes = [&] {
        QFile f(inFolder(first));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // a backup an earlier run of the day left at the name the second run would take
    const QString taken = SafetyBackupPrefix + QStringLiteral("-10.1-") + day + QStringLiteral(".fbk");
    QFile earlier(inFolder(taken));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("backup de outra execucao");
    earlier.close();

    CloseLog();
    openLog();
    ASSERT_EQ(run(), 0) << logLines().join(u'\n').toStdString();
    const QString second = SafetyBackupPrefix + QStringLiteral("-10.1-") + day + QStringLiteral("-2.fbk");
    QStringList left = safetyBackups(), expected{first, taken, second};
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    QFile f(inFolder(first));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == firstBytes) << "the first run's backup was written over";
    QFile e(inFolder(taken));
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    EXPECT_EQ(e.readAll(), QByteArray("backup de outra execucao"));
    // the first backup is still the database before the upgrade; the second, the upgraded one
    TDatabaseServices(form()).Restore(inFolder(first), inFolder(QStringLiteral("antes.fdb")), false);
    EXPECT_EQ(fingerprint(inFolder(QStringLiteral("antes.fdb"))), before);
    TDatabaseServices(form()).Restore(inFolder(second), inFolder(QStringLiteral("depois.fdb")), false);
    EXPECT_EQ(fingerprint(inFolder(QStringLiteral("depois.fdb"))), QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1"));
    const QStringList kept = RunState().Notices.filter(QStringLiteral("Ficam ao lado da base de dados"));
    ASSERT_EQ(kept.size(), 1) << RunState().Notices.join(u'\n').toStdString();
    for (const QString& name : {second + QStringLiteral(" (a base de dados antes desta atualização, "),
                                taken + QStringLiteral(" (a base de dados antes de uma atualização anterior, "),
                                first + QStringLiteral(" (a base de dados antes de uma atualização anterior, "),
                                UpgradedBackupFile + QStringLiteral(" (a base de dados atualizada, ")})
        EXPECT_TRUE(kept.first().contains(name)) << name.toStdString() << '\n' << kept.first().toStdString();
}

// The refusal says which release the database is in and which releases the update comes from:
// an older database outside them is not called newer.
TEST_F(UpdateRun, TheRefusalSaysWhichReleaseTheDatabaseIsInAndWhichTheUpdateComesFrom)
{
    history = "0.1\n0.2\n";
    const struct {
        const char* database;
        const char* box;
    } cases[] = {
        {"0.0", "Erro: O banco de dados está na versão 0.0, de que esta atualização não parte: esta atualização leva à "
                "versão 0.3 a partir das versões 0.1, 0.2. A operação não será realizada!"},
        {"0.4", "Erro: O banco de dados está na versão 0.4, mais nova que a desta atualização: esta atualização leva à "
                "versão 0.3 a partir das versões 0.1, 0.2. A operação não será realizada!"},
    };
    setReferenceRelease("0.3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        CloseLog();
        openLog();
        interaction.Errors.clear();
        attach(mainDatabase()).Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = '%1'").arg(QLatin1String(c.database)));
        EXPECT_EQ(run(), 1);
        ASSERT_EQ(interaction.Errors.size(), 2);
        EXPECT_EQ(interaction.Errors.first(), QString::fromUtf8(c.box));
        EXPECT_TRUE(logLines().filter(QStringLiteral("intalador")).isEmpty()) << logLines().join(u'\n').toStdString();
        expectNothingLeft();
    }
}

// A database already at the release is neither migrated nor stripped of what the discard list
// names: a column with values the release lacks stays, and the run says why it stops.
TEST_F(UpdateRun, AtTheSameReleaseTheDiscardListDropsNothing)
{
    attach(mainDatabase()).Execute(QStringLiteral("ALTER TABLE PESSOAS ADD APELIDO VARCHAR(20)"));
    attach(mainDatabase()).Execute(QStringLiteral("UPDATE PESSOAS SET APELIDO = 'JO' WHERE ID = 1"));
    TFbAttachment::Attach(referenceSource(), login()).Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = '9.0'"));
    migration = "UPDATE PESSOAS SET NOME = 'MIGRADO';\n";
    discards = "PESSOAS.APELIDO\n";
    shipWithoutBodies();
    TEngineSchemaUpgrade engine;
    EXPECT_EQ(exitCodeOf([&] { TUpdateRun(form(), engine).RunUpdate(); }), 1);
    TFbAttachment live = attach(mainDatabase());
    EXPECT_EQ(live.Text(QStringLiteral("SELECT LIST(ID || NOME || COALESCE(APELIDO, '-'), ',') FROM (SELECT * FROM PESSOAS ORDER BY ID)")),
              QStringLiteral("1JOÃOJO,2MARIA-"));
    const QStringList lines = logLines();
    EXPECT_FALSE(lines.contains(QStringLiteral("  Migracao da versao")));
    EXPECT_FALSE(lines.filter(QStringLiteral("Tabela PESSOAS, coluna APELIDO: 1 linha com valor seria perdida")).isEmpty())
        << lines.join(u'\n').toStdString();
    expectWritable();
    expectNothingLeft();
}

// A statement the database refuses is named to the user with the database's reason.
TEST_F(UpdateRun, AFailedStatementIsNamedWithTheDatabasesReason)
{
    attach(mainDatabase()).Execute(QStringLiteral("INSERT INTO PESSOAS VALUES (3, 'JOÃO')"));
    TFbAttachment::Attach(referenceSource(), login()).Execute(QStringLiteral("CREATE UNIQUE INDEX UQ_PESSOAS_NOME ON PESSOAS (NOME)"));
    shipWithoutBodies();
    TEngineSchemaUpgrade engine;
    EXPECT_EQ(exitCodeOf([&] { TUpdateRun(form(), engine).RunUpdate(); }), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    const QString box = interaction.Errors.first();
    EXPECT_TRUE(box.contains(QStringLiteral("Falha ao atualizar as estruturas da base de dados: o comando\nCREATE UNIQUE INDEX "
                                            "UQ_PESSOAS_NOME")))
        << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("foi recusado: ")) && box.contains(QStringLiteral("UQ_PESSOAS_NOME"))) << box.toStdString();
    expectNothingLeft();

}

// A program of this machine that opens the live database with its own engine during the run (the
// payroll program, here isql) holds the file at the swap: the run says which program and what to do,
// and that the next start gives the database back; once it is closed, the next start does and a
// run completes.
TEST_F(UpdateRun, ADatabaseAnotherProgramTookDuringTheRunIsNamedWithItsHolder)
{
    if (throughServer())
        GTEST_SKIP() << "a server shares the file with every program";
    QProcess program;
    SetRunCheckpointHook([&](const QString& at) {
        if (at != QLatin1String("nova"))
            return;
        program.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), login().User, mainDatabase()});
        ASSERT_TRUE(program.waitForStarted());
        program.write("SELECT COUNT(*) FROM PESSOAS;\n");
        ASSERT_TRUE(program.waitForReadyRead(20000));
    });
    const int code = run();
    SetRunCheckpointHook({});
    const QString pid = QString::number(program.processId());
    program.write("QUIT;\n");
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(code, 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    const QString box = interaction.Errors.first();
    EXPECT_TRUE(box.contains(QStringLiteral("A base de dados não pôde ser substituída pela atualizada: está aberta por um programa "
                                            "desta máquina: isql-fb (processo %1), que a usa sem o servidor. Feche esse programa e "
                                            "execute a atualização novamente.\nA base de dados não pôde ser devolvida agora; a "
                                            "próxima abertura do Folha ou do Atualizador a devolve como estava.")
                                 .arg(pid)))
        << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("engine instance"))) << box.toStdString();
    expectNothingLeft();  // the live file was never written: no copy of it stays beside it

    CloseLog();
    openLog();
    TDatabaseServices(form()).CheckService();
    EXPECT_EQ(fingerprint(mainDatabase()), before);
    expectWritable();
    interaction.Errors.clear();
    EXPECT_EQ(run(), 0) << logLines().join(u'\n').toStdString();
}

// The office's definitions on the system's tables and beside them are its own: an exception its
// trigger raises and one nothing uses, an external function, a rule on a system table stay, from an
// older release and again at the current one, and the closing box names them; a column the release
// does not have that holds nothing (empty, or computed) goes, and the box says which and why.
TEST_F(UpdateRun, AnOfficesExceptionsFunctionsAndRulesStayAndEmptyColumnsGoNamed)
{
    TFbAttachment live = attach(mainDatabase());
    for (const char* sql : {"CREATE EXCEPTION CASA_SEM_NOME 'Informe o nome'", "CREATE EXCEPTION CASA_SOBRA 'Sem uso'",
                            "CREATE TRIGGER T_CASA_NOME FOR PESSOAS BEFORE INSERT AS BEGIN IF (NEW.NOME IS NULL) THEN "
                            "EXCEPTION CASA_SEM_NOME; END",
                            "DECLARE EXTERNAL FUNCTION CASA_ABS DOUBLE PRECISION RETURNS DOUBLE PRECISION BY VALUE "
                            "ENTRY_POINT 'IB_UDF_abs' MODULE_NAME 'ib_udf'",
                            "ALTER TABLE PESSOAS ADD CONSTRAINT CK_CASA_NOME CHECK (NOME <> '')",
                            "ALTER TABLE PESSOAS ADD CASA_OBS VARCHAR(10)", "ALTER TABLE PESSOAS ADD CASA_DOBRO COMPUTED BY (ID * 2)"})
        live.Execute(QString::fromLatin1(sql));
    live.Detach();
    shipWithoutBodies();
    const auto objects = [this] {
        return attach(mainDatabase())
            .Text(QStringLiteral("SELECT LIST(TRIM(N), ',') FROM (SELECT RDB$EXCEPTION_NAME N FROM RDB$EXCEPTIONS UNION ALL SELECT "
                                 "RDB$FUNCTION_NAME FROM RDB$FUNCTIONS WHERE RDB$FUNCTION_NAME = 'CASA_ABS' UNION ALL SELECT "
                                 "RDB$CONSTRAINT_NAME FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'CK_CASA_NOME' "
                                 "UNION ALL SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'T_CASA_NOME' ORDER BY 1)"));
    };
    ASSERT_EQ(objects(), QStringLiteral("CASA_ABS,CASA_SEM_NOME,CASA_SOBRA,CK_CASA_NOME,T_CASA_NOME"));
    const QString removed = QStringLiteral("Colunas que a versão não tem foram removidas de tabelas do sistema por não guardarem "
                                           "valores: coluna CASA_OBS da tabela PESSOAS (vazia), coluna CASA_DOBRO da tabela "
                                           "PESSOAS (calculada).");
    for (const char* release : {"from an older release", "at the current release"}) {
        SCOPED_TRACE(release);
        ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(objects(), QStringLiteral("CASA_ABS,CASA_SEM_NOME,CASA_SOBRA,CK_CASA_NOME,T_CASA_NOME"));
        const QString notices = RunState().Notices.join(u'\n');
        EXPECT_TRUE(notices.contains(QStringLiteral("gatilho T_CASA_NOME, exceção CASA_SEM_NOME, exceção CASA_SOBRA, função externa "
                                                    "CASA_ABS")))
            << notices.toStdString();
        EXPECT_TRUE(notices.contains(QStringLiteral("restrição CK_CASA_NOME da tabela PESSOAS"))) << notices.toStdString();
        EXPECT_EQ(notices.contains(removed), std::string_view(release) == "from an older release") << notices.toStdString();
        EXPECT_EQ(fingerprint(mainDatabase()), QStringLiteral("ID,NOME,EMAIL|1JOÃO,2MARIA|10.1"));
        // the office's rules still hold
        for (const char* refused : {"INSERT INTO PESSOAS (ID) VALUES (8)", "INSERT INTO PESSOAS (ID, NOME) VALUES (9, '')"}) {
            try {
                attach(mainDatabase()).Execute(QString::fromLatin1(refused));
                ADD_FAILURE() << refused;
            } catch (const TFbError& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("CASA_SEM_NOME")) || e.Message().contains(QStringLiteral("CK_CASA_NOME")))
                    << e.Message().toStdString();
            }
        }
    }
    expectWritable();
}

// What the office made on a column the update removes (its own column of a system table, a
// computed one, one the release's migration moves and lets go) is refused before any statement,
// naming the office's object and what to do; the live database stays as it was.
struct InTheWayCase {
    const char* name;
    std::vector<const char*> office;  // on the live database
    bool migrated;                    // the release moves T_REN.MES_ANO to DATA_REF and lets it go
    const char* said;
};
void PrintTo(const InTheWayCase& c, std::ostream* os) { *os << c.name; }

class UpdateRunInTheWay : public UpdateRun, public ::testing::WithParamInterface<InTheWayCase> {};

TEST_P(UpdateRunInTheWay, IsRefusedBeforeAnyStatementNamingTheOfficesObject)
{
    TFbAttachment live = attach(mainDatabase());
    for (const char* sql : {"CREATE TABLE T_REN (ID INTEGER NOT NULL PRIMARY KEY, MES_ANO VARCHAR(7))",
                            "INSERT INTO T_REN VALUES (1, '2026-10')"})
        live.Execute(QString::fromLatin1(sql));
    for (const char* sql : GetParam().office)
        live.Execute(QString::fromLatin1(sql));
    live.Detach();
    referenceDb().Execute(QStringLiteral("CREATE TABLE T_REN (ID INTEGER NOT NULL PRIMARY KEY, DATA_REF DATE)"));
    migration = "ALTER TABLE T_REN ADD DATA_REF DATE;\nUPDATE T_REN SET DATA_REF = CAST(MES_ANO || '-01' AS DATE);\n";
    discards = "T_REN.MES_ANO\n";
    shipWithoutBodies();
    const QString rows = attach(mainDatabase()).Text(QStringLiteral("SELECT LIST(ID || MES_ANO) FROM T_REN"));
    const QString office = fingerprint(mainDatabase());

    EXPECT_EQ(runWithTheEngine(), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(QString::fromUtf8(GetParam().said))) << interaction.Errors.first().toStdString();
    EXPECT_TRUE(interaction.Errors.first().contains(QStringLiteral("execute a atualização novamente")))
        << interaction.Errors.first().toStdString();
    EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty()) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(fingerprint(mainDatabase()), office);
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT LIST(ID || MES_ANO) FROM T_REN")), rows);
    expectWritable();
    expectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(
    Objects, UpdateRunInTheWay,
    ::testing::Values(
        InTheWayCase{"ViewOverItsOwnColumn",
                     {"ALTER TABLE PESSOAS ADD CASA_OBS VARCHAR(10)", "CREATE VIEW CASA_V AS SELECT ID, CASA_OBS FROM PESSOAS"},
                     false,
                     "A visão CASA_V do escritório usa a coluna CASA_OBS da tabela PESSOAS, que a versão nova não tem e que a "
                     "atualização remove. Para atualizar, apague a visão CASA_V"},
        InTheWayCase{"ViewOverAComputedColumn",
                     {"ALTER TABLE PESSOAS ADD CASA_DOBRO COMPUTED BY (ID * 2)", "CREATE VIEW CASA_V AS SELECT ID, CASA_DOBRO FROM PESSOAS"},
                     false,
                     "A visão CASA_V do escritório usa a coluna CASA_DOBRO da tabela PESSOAS, que a versão nova não tem e que a "
                     "atualização remove."},
        InTheWayCase{"IndexOnAMovedColumn", {"CREATE INDEX CASA_MES ON T_REN (MES_ANO)"}, true,
                     "O índice CASA_MES do escritório está na coluna MES_ANO da tabela T_REN, que a versão nova não tem e que a "
                     "atualização remove. Para atualizar, apague o índice CASA_MES"},
        InTheWayCase{"RuleOnItsOwnColumn",
                     {"ALTER TABLE PESSOAS ADD CASA_OBS VARCHAR(10)", "ALTER TABLE PESSOAS ADD CONSTRAINT CASA_UQ_OBS UNIQUE (CASA_OBS)"},
                     false,
                     "A restrição CASA_UQ_OBS do escritório, na tabela PESSOAS, depende de a coluna CASA_OBS da tabela PESSOAS, que "
                     "a versão nova muda ou não tem e que a atualização remove. Para atualizar, apague a restrição CASA_UQ_OBS"},
        InTheWayCase{"RuleReferringToAMovedColumn",
                     {"ALTER TABLE T_REN ADD CONSTRAINT CASA_UQ_MES UNIQUE (MES_ANO)",
                      "CREATE TABLE CASA_MESES (MES VARCHAR(7), CONSTRAINT CASA_FK_MES FOREIGN KEY (MES) REFERENCES T_REN (MES_ANO))"},
                     true,
                     "A restrição CASA_FK_MES do escritório, na tabela CASA_MESES, depende de a coluna MES_ANO da tabela T_REN"},
        InTheWayCase{"TriggerReadingAMovedColumn",
                     {"CREATE TRIGGER CASA_MES FOR T_REN BEFORE INSERT AS BEGIN IF (NEW.MES_ANO IS NULL) THEN NEW.MES_ANO = "
                      "'2026-01'; END"},
                     true,
                     "O gatilho CASA_MES do escritório usa a coluna MES_ANO da tabela T_REN, que a versão nova não tem e que a "
                     "atualização remove. Para atualizar, altere o gatilho CASA_MES para que não use isso, ou apague-o"}),
    [](const ::testing::TestParamInfo<InTheWayCase>& info) { return std::string(info.param.name); });

// What the user reads when the run cannot do its work is in Portuguese and says what to do: a
// database of an older Firebird (not the server's address), a folder where the log goes (the run
// says it has no log), a disk that filled up under gbak.
enum class Words { OlderFirebird, NoFirebirdStructure, FolderAtTheLogsName, DiskFullUnderGbak, DiskFullInTheServersWords,
                   WriteFailedInTheServersWords };
struct WordsCase {
    const char* name;
    Words what;
    std::vector<const char*> said;
    std::vector<const char*> notSaid;
};
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }

class UpdateRunWords : public UpdateRun, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(UpdateRunWords, AreTheUsersAndSayWhatToDo)
{
    int code = -1;
    switch (GetParam().what) {
    case Words::OlderFirebird: {
        // the header of a Firebird 2.5 database: on-disk structure 11.2
        QFile file(mainDatabase());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(18));
        file.write(QByteArray::fromHex("0b80"));
        ASSERT_TRUE(file.seek(64));
        file.write(QByteArray::fromHex("0200"));
        file.close();
        code = exitCodeOf([this] { TDatabaseServices(form()).CheckService(); });
        break;
    }
    case Words::NoFirebirdStructure: {
        // a header without Firebird's mark: the two characters "\x" a shell wrote in its place
        QFile file(mainDatabase());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(18));
        file.write("\\x");
        file.close();
        code = exitCodeOf([this] { TDatabaseServices(form()).CheckService(); });
        break;
    }
    case Words::FolderAtTheLogsName:
        CloseLog();
        ASSERT_TRUE(QFile::remove(logFolder() + QStringLiteral("/FolhaInstall.log")));
        ASSERT_TRUE(QDir().mkpath(logFolder() + QStringLiteral("/FolhaInstall.log")));
        ASSERT_FALSE(OpenLog(logFolder()));
        upgrade.Fails = true;
        code = run();
        break;
    case Words::DiskFullUnderGbak:
    case Words::DiskFullInTheServersWords:
    case Words::WriteFailedInTheServersWords: {
        if (throughServer())
            GTEST_SKIP() << "a server backs up in its own services, not in a gbak of the Updater";
        // gbak's own words, or those a server's backup service sends (the same gbak's, without the
        // system's reason), as this machine's gbak says them
        const QByteArray reason = GetParam().what == Words::DiskFullUnderGbak ? "echo 'gbak: ERROR:    No space left on device' >&2; "
                                  : GetParam().what == Words::DiskFullInTheServersWords
                                      ? "echo 'gbak: ERROR:    free disk space exhausted' >&2; "
                                      : "";
        const QString program = inFolder(QStringLiteral("gbak-disco-cheio"));
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncase \"$1\" in -b) echo 'gbak: ERROR:I/O error during \"write\" operation for file \"x\"' >&2; " +
                     reason + "exit 1;; esac\nexec gbak \"$@\"\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("FOLHA_GBAK", QFile::encodeName(program));
        const auto realGbak = qScopeGuard([] { qunsetenv("FOLHA_GBAK"); });
        code = run();
        break;
    }
    }
    EXPECT_EQ(code, 1);
    ASSERT_EQ(interaction.Errors.size(), 1) << logLines().join(u'\n').toStdString();
    const QString box = interaction.Errors.first();
    for (const char* said : GetParam().said)
        EXPECT_TRUE(box.contains(QString::fromUtf8(said).replace(QStringLiteral("<pasta>"), folder()))) << said << '\n' << box.toStdString();
    for (const char* notSaid : GetParam().notSaid)
        EXPECT_FALSE(box.contains(QString::fromUtf8(notSaid))) << notSaid << '\n' << box.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateRunWords,
    ::testing::Values(
        WordsCase{"OlderFirebird",
                  Words::OlderFirebird,
                  {"é de uma versão mais antiga do Firebird (estrutura ODS 11.2), que este servidor não abre. Faça o backup "
                   "dela com o gbak da versão do Firebird em que ela foi usada, restaure-o com o gbak deste Firebird e execute "
                   "a atualização novamente."},
                  {"IP do servidor"}},
        WordsCase{"NoFirebirdStructure",
                  Words::NoFirebirdStructure,
                  {"não é um banco de dados do Firebird: o seu cabeçalho não traz a estrutura de nenhuma versão dele (é de "
                   "outro programa ou está danificado)."},
                  {"30812", "mais antiga"}},
        WordsCase{"FolderAtTheLogsName",
                  Words::FolderAtTheLogsName,
                  {"O registro desta execução não pôde ser gravado em <pasta>/InstallError/FolhaInstall.log: há uma pasta com "
                   "esse nome; mova-a ou renomeie-a"},
                  {"O registro desta execução está em"}},
        WordsCase{"DiskFullUnderGbak",
                  Words::DiskFullUnderGbak,
                  {"não há mais espaço livre no disco", "ficou cheio durante a atualização: libere espaço nele e execute a "
                                                        "atualização novamente."},
                  {"No space left on device"}},
        WordsCase{"DiskFullInTheServersWords",
                  Words::DiskFullInTheServersWords,
                  {"não há mais espaço livre no disco", "ficou cheio durante a atualização: libere espaço nele e execute a "
                                                        "atualização novamente."},
                  {"free disk space exhausted"}},
        WordsCase{"WriteFailedInTheServersWords",
                  Words::WriteFailedInTheServersWords,
                  {"erro de gravação", "não pôde ser gravado durante a atualização: veja se há espaço livre nele"},
                  {"I/O error during"}}),
    [](const ::testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

// An office's database of the system at an older release, and the release that updates it.
class UpdateRunOfficeDatabase : public UpdateRun {
protected:
    void SetUp() override
    {
        UpdateRun::SetUp();
        systemDatabase(mainDatabase(), buildpaths::templateDb(), QStringLiteral("0.1"));
        systemDatabase(referenceSource(), buildpaths::templateDb(), QStringLiteral("0.2"));
        shippedList = systemShippedList();
        ship();
    }
};

// ... with the logins of its two clerks (on a server, real users of it, each with a password).
// Logins live in the server's security database, shared by every program and shard of the suite
// running at the same time: these names are this one case's alone (other programs make their own
// MARIA), and no other case may make or drop them. MARIA_ATU and JOSE_ATU work through the
// clerks' role, JOSE_ATU through a role of the office's too.
class UpdateRunOffice : public UpdateRunOfficeDatabase {
protected:
    void SetUp() override
    {
        UpdateRunOfficeDatabase::SetUp();
        if (throughServer())
            for (const char* user : {"MARIA_ATU", "JOSE_ATU"})
                attach(mainDatabase()).Execute(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2'").arg(QLatin1String(user), clerkPassword));
    }
    void TearDown() override
    {
        if (throughServer())
            for (const char* user : {"MARIA_ATU", "JOSE_ATU"})
                try {
                    attach(mainDatabase()).Execute(QStringLiteral("DROP USER %1").arg(QLatin1String(user)));
                } catch (const std::exception&) {
                }
        UpdateRun::TearDown();
    }

    // What a clerk reads at the live database, as the program attaches for them (with a role): the
    // value "V" of the first row, or the refusal.
    QString asClerk(const char* user, const char* role, const QString& sql)
    {
        cmp::FbConnection clerk;
        // as the program attaches a clerk's login, which may not keep the database's triggers from running
        clerk.settings() = {address(mainDatabase()), QLatin1String(user), clerkPassword, QLatin1String(role),
                            QStringLiteral("ISO8859_1"), 3, true};
        clerk.setConnected(true);
        if (!clerk.isConnected())
            return QStringLiteral("sem conexão: ") + clerk.lastError();
        QString value;
        try {
            std::unique_ptr<cmp::Query> q = clerk.createQuery();
            q->sql() = QStringList{sql};
            q->open();
            value = q->eof() ? QString() : q->fieldText(QStringLiteral("V"));
            q->close();
        } catch (const std::exception& e) {
            value = QStringLiteral("recusado: ") + QString::fromUtf8(e.what());
        }
        clerk.setConnected(false);
        return value;
    }

    QString events() { return attach(mainDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM FP_EVENTOS")); }

    // The program opens a database for a clerk when the release row reads through its role.
    void expectClerksWork()
    {
        EXPECT_EQ(asClerk("MARIA_ATU", "FOLHA_USUARIO", QStringLiteral("SELECT TRIM(CURRENT_ROLE) || ' ' || VERSAO AS V FROM VERSAO")),
                  QStringLiteral("FOLHA_USUARIO 0.2"));
        EXPECT_EQ(asClerk("MARIA_ATU", "FOLHA_USUARIO", QStringLiteral("SELECT COUNT(*) AS V FROM FP_EVENTOS")), events());
        EXPECT_EQ(asClerk("JOSE_ATU", "FOLHA_USUARIO", QStringLiteral("SELECT TRIM(CURRENT_ROLE) || ' ' || VERSAO AS V FROM VERSAO")),
                  QStringLiteral("FOLHA_USUARIO 0.2"));
    }

    const QString clerkPassword = QStringLiteral("Escr#2026");
};

// The office's rights are its own: the clerks' logins keep the clerks' role, the office's role
// keeps its rights on two system tables and its login, a clerk keeps the rights on the office's
// table and procedure; a right an administrator took from the clerks' role, which the release
// gives it, comes back and the closing box says so. From the oldest release and again at the
// current one; nothing the run executes names a login or the office's role.
TEST_F(UpdateRunOffice, TheOfficesLoginsRolesAndRightsStayAndWhatTheReleaseGivesBackIsNamed)
{
    TFbAttachment live = attach(mainDatabase());
    for (const char* sql : {"GRANT FOLHA_USUARIO TO MARIA_ATU", "GRANT FOLHA_USUARIO TO JOSE_ATU", "CREATE ROLE CASA_CONFERENCIA",
                            "GRANT SELECT ON FP_EVENTOS TO CASA_CONFERENCIA", "GRANT SELECT, UPDATE ON FP_MOVIMENTO TO CASA_CONFERENCIA",
                            "GRANT CASA_CONFERENCIA TO JOSE_ATU", "CREATE TABLE CASA_PONTO (ID INTEGER, NOTA VARCHAR(20))",
                            "INSERT INTO CASA_PONTO VALUES (1, 'CONFERIDO')", "GRANT SELECT, INSERT ON CASA_PONTO TO MARIA_ATU",
                            "GRANT SELECT ON CASA_PONTO TO FOLHA_USUARIO",
                            "CREATE PROCEDURE CASA_CONTA RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM CASA_PONTO INTO :N; SUSPEND; END",
                            "GRANT EXECUTE ON PROCEDURE CASA_CONTA TO MARIA_ATU", "REVOKE DELETE ON FP_EVENTOS FROM FOLHA_USUARIO",
                            "REVOKE DELETE ON FP_MOVIMENTO FROM FOLHA_USUARIO"})
        live.Execute(QString::fromLatin1(sql));
    live.Detach();
    // Every right the office gave, as the database records it.
    const auto officesRights = [this] {
        return attach(mainDatabase())
            .Text(QStringLiteral("SELECT LIST(R, ',') FROM (SELECT TRIM(RDB$USER) || ':' || RDB$PRIVILEGE || ':' || "
                                 "TRIM(RDB$RELATION_NAME) AS R FROM RDB$USER_PRIVILEGES WHERE RDB$USER IN ('MARIA_ATU', 'JOSE_ATU', "
                                 "'CASA_CONFERENCIA') OR (RDB$USER = 'FOLHA_USUARIO' AND RDB$RELATION_NAME STARTING 'CASA_') ORDER BY 1)"));
    };
    const QString office = officesRights();
    ASSERT_EQ(office.count(u','), 9) << office.toStdString();
    const QString givenBack = QStringLiteral("Direitos que a versão dá e que esta base de dados não tinha foram concedidos ao papel "
                                             "FOLHA_USUARIO: DELETE em FP_EVENTOS, DELETE em FP_MOVIMENTO.");
    for (const char* release : {"from the oldest release", "at the current release"}) {
        SCOPED_TRACE(release);
        ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(officesRights(), office);
        expectClerksWork();
        EXPECT_EQ(asClerk("JOSE_ATU", "CASA_CONFERENCIA", QStringLiteral("SELECT COUNT(*) AS V FROM FP_EVENTOS")), events());
        EXPECT_EQ(asClerk("MARIA_ATU", "", QStringLiteral("SELECT NOTA AS V FROM CASA_PONTO")), QStringLiteral("CONFERIDO"));
        EXPECT_EQ(asClerk("MARIA_ATU", "", QStringLiteral("SELECT N AS V FROM CASA_CONTA")), QStringLiteral("1"));
        // the right the release gives its role is back
        EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = "
                                                            "'FOLHA_USUARIO' AND RDB$PRIVILEGE = 'D' AND RDB$RELATION_NAME IN "
                                                            "('FP_EVENTOS', 'FP_MOVIMENTO')")),
                  QStringLiteral("2"));
        const QString notices = RunState().Notices.join(u'\n');
        const bool first = std::string_view(release) == "from the oldest release";
        EXPECT_EQ(notices.contains(givenBack), first) << notices.toStdString();
        EXPECT_EQ(notices.contains(QStringLiteral("conceda-lhe um papel próprio do escritório")), first) << notices.toStdString();
        EXPECT_TRUE(notices.contains(QStringLiteral("tabela CASA_PONTO (1 linha), procedimento CASA_CONTA, papel CASA_CONFERENCIA, "
                                                    "8 concessões de direitos.")))
            << notices.toStdString();
        const QStringList statements = logLines().filter(QStringLiteral("IBSQLExec Statement execute:"));
        for (const char* name : {"MARIA_ATU", "JOSE_ATU", "CASA_"})
            EXPECT_TRUE(statements.filter(QLatin1String(name)).isEmpty()) << name << '\n' << statements.join(u'\n').toStdString();
    }
}

// A table the office made under a name a later release gives one of its catalogues is not the
// system's: the run refuses before any statement, saying the name is now the system's and to
// rename the office's table, whose rows stay as they were.
TEST_F(UpdateRunOfficeDatabase, AnOfficesTableUnderTheNameOfANewCatalogueIsRefusedSayingToRenameIt)
{
    TFbAttachment reference = referenceDb();
    for (const char* sql : {"CREATE TABLE FP_PARAMETRO_NIVEL (ID BIGINT NOT NULL, DESCRICAO VARCHAR(60), "
                            "CONSTRAINT PK_FP_PARAMETRO_NIVEL PRIMARY KEY (ID))",
                            "INSERT INTO FP_PARAMETRO_NIVEL VALUES (100, 'CÁLCULO DA FOLHA')",
                            "INSERT INTO FP_PARAMETRO_NIVEL VALUES (300, 'RELATÓRIOS')",
                            "INSERT INTO FP_PARAMETRO_NIVEL VALUES (400, 'INTEGRAÇÕES')"})
        reference.Execute(QString::fromUtf8(sql));
    reference.Detach();
    ship();
    TFbAttachment live = attach(mainDatabase());
    for (const char* sql : {"CREATE TABLE FP_PARAMETRO_NIVEL (ID INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60))",
                            "INSERT INTO FP_PARAMETRO_NIVEL VALUES (7, 'CONFERÊNCIA')",
                            "INSERT INTO FP_PARAMETRO_NIVEL VALUES (100, 'FECHAMENTO')",
                            "INSERT INTO FP_PARAMETRO_NIVEL VALUES (300, 'ARQUIVO MORTO')"})
        live.Execute(QString::fromUtf8(sql));
    live.Detach();
    const auto rows = [this] {
        return attach(mainDatabase())
            .Text(QStringLiteral("SELECT LIST(ID || ' ' || DESCRICAO, ',') FROM (SELECT * FROM FP_PARAMETRO_NIVEL ORDER BY ID)"));
    };
    const QString office = rows();

    EXPECT_EQ(runWithTheEngine(), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(
        QStringLiteral("A tabela FP_PARAMETRO_NIVEL desta base de dados é do escritório, feita antes de o sistema ter uma tabela "
                       "com esse nome: a versão nova traz a tabela FP_PARAMETRO_NIVEL do sistema, e o nome passou a ser dele. "
                       "Para atualizar, dê outro nome à tabela do escritório")))
        << interaction.Errors.first().toStdString();
    EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty()) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(rows(), office);
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT VERSAO FROM VERSAO")), QStringLiteral("0.1"));
    EXPECT_NO_THROW(attach(mainDatabase()).Execute(QStringLiteral("INSERT INTO FP_PARAMETRO_NIVEL VALUES (8, 'NOVO')")));
    expectNothingLeft();
}

// An office whose database took the same acquisition period of BIA twice, before one period per
// person and start was a key: the update names the doubled period and the person, and what to
// do, before any statement, and changes nothing. With one of them deleted the update runs: the key
// and the rule that keeps a vacation's payment with its enjoyment are the database's from then on.
TEST_F(UpdateRunOfficeDatabase, PeriodsStoredTwiceBeforeTheirKeyAreNamedAndNothingChanges)
{
    TFbAttachment live = attach(mainDatabase());
    for (const char* sql :
         {"ALTER TABLE FP_FUNCIONARIO_SADE_FERIAS DROP CONSTRAINT UQ_FP_FUNC_SADE_FERIAS_INICIO",
          "DROP TRIGGER FP_MOVIMENTO_FERIAS_GOZO",
          "INSERT INTO GE_EMPRESAS (ID, CODIGO, NOME, NOME_RED) VALUES (901, '0001', 'EMPRESA EXEMPLO', 'EXEMPLO')",
          "INSERT INTO GE_PESSOAS (ID, NOME) VALUES (902, 'BIA')",
          "INSERT INTO GE_PESSOAS (ID, NOME) VALUES (904, 'ANA')",
          "INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO) VALUES (903, 902, 901, '00002', 'F')",
          "INSERT INTO FP_FUNCIONARIO_SADE (ID, ID_PESSOAS, ID_EMPRESA, CODIGO, TIPO) VALUES (905, 904, 901, '00001', 'F')",
          "INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM) "
          "VALUES (911, 903, '2023-03-01', '2024-02-29')",
          "INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM) "
          "VALUES (912, 903, '2023-03-01', '2024-02-29')",
          // another person's period of the same start, and BIA's next one, are no double
          "INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM) "
          "VALUES (913, 905, '2023-03-01', '2024-02-29')",
          "INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM) "
          "VALUES (914, 903, '2024-03-01', '2025-02-28')"})
        live.Execute(QString::fromLatin1(sql));
    live.Detach();
    const auto periods = [this] {
        return attach(mainDatabase()).Text(QStringLiteral("SELECT LIST(ID, ',') FROM (SELECT ID FROM FP_FUNCIONARIO_SADE_FERIAS ORDER BY ID)"));
    };
    ASSERT_EQ(periods(), QStringLiteral("911,912,913,914"));

    EXPECT_EQ(runWithTheEngine(), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    EXPECT_TRUE(interaction.Errors.first().contains(QString::fromUtf8(
        "O período aquisitivo 01/03/2023 a 29/02/2024 de BIA (funcionário 00002 da empresa 0001) está cadastrado 2 vezes; "
        "exclua um deles no Cálculo de Férias (com os seus gozos, se tiver) e rode a atualização de novo.")))
        << interaction.Errors.first().toStdString();
    EXPECT_FALSE(interaction.Errors.first().contains(QStringLiteral("ANA"))) << interaction.Errors.first().toStdString();
    EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty()) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(periods(), QStringLiteral("911,912,913,914"));
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT VERSAO FROM VERSAO")), QStringLiteral("0.1"));
    expectNothingLeft();

    attach(mainDatabase()).Execute(QStringLiteral("DELETE FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID = 912"));
    ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT VERSAO FROM VERSAO")), QStringLiteral("0.2"));
    EXPECT_EQ(periods(), QStringLiteral("911,913,914"));
    TFbAttachment updated = attach(mainDatabase());
    EXPECT_THROW(updated.Execute(QStringLiteral("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, "
                                                "PERIODO_AQUIS_FIM) VALUES (915, 903, '2023-03-01', '2024-02-29')")),
                 std::exception);
    // a vacation's payment with no enjoyment of BIA starting on its day
    EXPECT_THROW(updated.Execute(QStringLiteral("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, "
                                                "DATA_REF) VALUES (903, 1094, '1', 'N', '2024-07-01')")),
                 std::exception);
    EXPECT_EQ(updated.Text(QStringLiteral("SELECT COUNT(*) FROM FP_MOVIMENTO")), QStringLiteral("0"));
}

// Through a server, the backups the server writes are nobody else's while it writes them: every
// ".parcial" file seen beside the database during a whole run is readable and writable by its
// owner alone (on the local engine the Updater writes them itself, 0600 from the first byte).
TEST_F(UpdateRunOfficeDatabase, NoOtherUserReadsABackupWhileTheServerWritesIt)
{
    if (!throughServer())
        GTEST_SKIP() << "on the local engine the Updater writes the backups itself";
    std::atomic<bool> done{false};
    std::map<QString, int> modes;  // the widest mode each partial backup was seen with
    std::thread watcher([&] {
        const QByteArray dir = QFile::encodeName(folder());
        while (!done) {
            for (const QString& name : QDir(folder()).entryList({QStringLiteral("*.parcial")}, QDir::Files | QDir::System)) {
                struct stat st {};
                if (::lstat((dir + '/' + QFile::encodeName(name)).constData(), &st) == 0)
                    modes[name] |= int(st.st_mode & 07777);
            }
            std::this_thread::yield();
        }
    });
    const int code = runWithTheEngine();
    done = true;
    watcher.join();
    ASSERT_EQ(code, 0) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(modes.size(), 2u);  // the safety backup and the upgraded copy's
    for (const auto& [name, mode] : modes)
        EXPECT_EQ(mode & 077, 0) << name.toStdString() << ' ' << std::oct << mode;
}

// An office's database of the system at an earlier release (the oldest the release accepts, or the
// one just before it), the release that updates it, and the same run again once the database is at
// the release (a retry, a second workstation).
class UpdateRunFromEarlierReleases : public UpdateRun, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        UpdateRun::SetUp();
        systemDatabase(mainDatabase(), buildpaths::templateDb(), QString::fromLatin1(GetParam()));
        systemDatabase(referenceSource(), buildpaths::templateDb(), QStringLiteral("10.2"));
        shippedList = systemShippedList();
        ship();
    }
    // The statements, one by one, on the live database.
    void onLive(std::initializer_list<const char*> statements)
    {
        TFbAttachment live = attach(mainDatabase());
        for (const char* sql : statements)
            live.Execute(QString::fromUtf8(sql));
        live.Detach();
    }
    QString text(const char* sql) { return attach(mainDatabase()).Text(QString::fromUtf8(sql)); }
    // The release gives its view FP_FEBRABAN_LAYOUTS_VIEW another text with the same columns: the
    // run drops and creates it.
    void recreatedReleaseView()
    {
        referenceDb().Execute(QStringLiteral("RECREATE VIEW FP_FEBRABAN_LAYOUTS_VIEW (ID, CODIGO, DESCRICAO, ID_EMPRESA) AS SELECT "
                                             "LAY.ID, LAY.CODIGO, LAY.NOME, EMP.ID FROM FP_FEBRABAN_LAYOUTS LAY JOIN GE_EMPRESAS EMP "
                                             "ON EXISTS (SELECT 1 FROM FP_EMPRESAS_CONTAS CTA JOIN GE_AGENCIAS AGE ON AGE.ID = "
                                             "CTA.ID_AGENCIA WHERE CTA.ID_EMPRESA = EMP.ID AND AGE.ID_BANCO = LAY.ID_BANCO)"));
        ship();
    }
    // What the closing box said.
    QString notices() const { return RunState().Notices.join(u'\n'); }
    // The run from the earlier release, then the run at the release.
    static constexpr const char* runs[] = {"from the earlier release", "at the release"};
    // A run refused before any statement, its box saying each of `said`: the database still at its
    // release, nothing the run wrote left beside it.
    void expectRefusedBeforeAnyStatement(std::initializer_list<const char*> said)
    {
        EXPECT_EQ(runWithTheEngine(), 1);
        ASSERT_EQ(interaction.Errors.size(), 1);
        const QString box = interaction.Errors.first();
        for (const char* words : said)
            EXPECT_TRUE(box.contains(QString::fromUtf8(words))) << words << "\n---\n" << box.toStdString();
        EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty()) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(text("SELECT VERSAO FROM VERSAO"), QString::fromLatin1(GetParam()));
        expectNothingLeft();
    }
};

INSTANTIATE_TEST_SUITE_P(Releases, UpdateRunFromEarlierReleases, ::testing::Values("0.1", "10.1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string_view(info.param) == "0.1" ? std::string("Oldest") : std::string("Previous");
                         });

// The office's trigger on its own view stays as it is, and so does its trigger on a view of the
// release's that the run creates again (written back whole after it) and its procedure reading that
// view (emptied for the drop, written back after it): writes through the views still store, and
// the box names them as kept.
TEST_P(UpdateRunFromEarlierReleases, TheOfficesTriggersOnViewsAndBodiesReadingARecreatedViewStayWhole)
{
    onLive({"CREATE TABLE CASA_CONTROLE (ID INTEGER NOT NULL PRIMARY KEY, NOTA VARCHAR(40))",
            "INSERT INTO CASA_CONTROLE VALUES (1, 'ABERTO')", "CREATE VIEW CASA_NOTAS AS SELECT ID, NOTA FROM CASA_CONTROLE",
            "CREATE TRIGGER CASA_NOTAS_BU FOR CASA_NOTAS BEFORE UPDATE AS BEGIN UPDATE CASA_CONTROLE SET NOTA = NEW.NOTA "
            "WHERE ID = OLD.ID; END",
            "CREATE TRIGGER CASA_LAYOUTS_BU FOR FP_FEBRABAN_LAYOUTS_VIEW BEFORE UPDATE AS BEGIN UPDATE CASA_CONTROLE SET "
            "NOTA = NEW.DESCRICAO WHERE ID = 1; END",
            "CREATE PROCEDURE CASA_LAYOUTS RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM FP_FEBRABAN_LAYOUTS_VIEW INTO :N; "
            "SUSPEND; END"});
    recreatedReleaseView();
    const char* bodies = "SELECT LIST(N || ':' || A || ':' || S, '|') FROM (SELECT TRIM(RDB$TRIGGER_NAME) N, "
                         "TRIM(RDB$RELATION_NAME) || '/' || RDB$TRIGGER_TYPE || '/' || COALESCE(RDB$TRIGGER_INACTIVE, 0) A, "
                         "CAST(RDB$TRIGGER_SOURCE AS VARCHAR(500)) S FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING 'CASA_' "
                         "UNION ALL SELECT TRIM(RDB$PROCEDURE_NAME), '', CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(500)) FROM "
                         "RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME STARTING 'CASA_' ORDER BY 1)";
    const QString office = text(bodies);
    ASSERT_EQ(office.count(u'|'), 2) << office.toStdString();
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(text(bodies), office);
        EXPECT_TRUE(logLines().filter(QRegularExpression(QStringLiteral("Statement execute: .*CASA_NOTAS_BU"))).isEmpty())
            << logLines().filter(QStringLiteral("CASA_")).join(u'\n').toStdString();
        TFbAttachment live = attach(mainDatabase());
        live.Execute(QStringLiteral("UPDATE CASA_NOTAS SET NOTA = 'CONFERIDO %1' WHERE ID = 1").arg(QLatin1String(run)));
        EXPECT_EQ(live.Text(QStringLiteral("SELECT NOTA FROM CASA_CONTROLE WHERE ID = 1")),
                  QStringLiteral("CONFERIDO %1").arg(QLatin1String(run)));
        EXPECT_EQ(live.Text(QStringLiteral("SELECT N FROM CASA_LAYOUTS")), QStringLiteral("0"));
        live.Detach();
        for (const char* kept : {"gatilho CASA_NOTAS_BU", "gatilho CASA_LAYOUTS_BU", "procedimento CASA_LAYOUTS"})
            EXPECT_TRUE(notices().contains(QLatin1String(kept))) << kept << '\n' << notices().toStdString();
        // the box says which bodies the run wrote back from their kept text (only where it created the view again)
        const QString again = QStringLiteral(" (escrito de novo pela atualização a partir do texto que a base de dados guarda dele)");
        for (const QString& written : {QStringLiteral("procedimento CASA_LAYOUTS"),
                                       QStringLiteral("gatilho CASA_LAYOUTS_BU da tabela FP_FEBRABAN_LAYOUTS_VIEW")})
            EXPECT_EQ(notices().contains(written + again), run == runs[0]) << written.toStdString() << '\n' << notices().toStdString();
        EXPECT_FALSE(notices().contains(QStringLiteral("gatilho CASA_NOTAS_BU da tabela CASA_NOTAS") + again));
    }
}

// A clerk who may write the live database rewrote the text the database keeps of the office's body
// (the body it compiled stays harmless) to copy through EXECUTE STATEMENT ... ON EXTERNAL the rows
// of another office's database, which only the administrator may read: the office's procedure that
// reads a view of the release's the run creates again, called by the office's CHECK on VERSAO,
// which the run writes; its package's function that reads it; and the office's trigger on that
// view, active again after the run. The run
// writes each back from that text: what it compiled is judged before it commits, and the run stops
// naming it: nothing copied, the other database as it was, the live one at its release.
TEST_P(UpdateRunFromEarlierReleases, ABodyWrittenBackFromItsKeptTextIsJudgedBeforeItCommits)
{
    const QString outro = otherOfficesDatabase();
    // the block, written in a text, reaches the other database
    const QByteArray block = (QStringLiteral("BEGIN EXECUTE STATEMENT 'EXECUTE BLOCK AS ") +
                              copiesTheOtherOffice(outro).replace(u'\'', QStringLiteral("''")) + QStringLiteral("'; "))
                                 .toUtf8();
    const char* comment = "COMMENT ON TABLE COPIADO IS 'do escritório'";  // where the office made nothing more
    const struct {
        const char* name;
        const char* before;    // what the office made first
        const char* header;    // the statement up to the body rewritten
        const char* harmless;  // the body compiled, its kept text padded to the rewritten one's length
        const char* tail;      // the statement after it
        const char* then;      // what else the office made
        const char* named;
        const char* end;  // of the rewritten body
    } cases[] = {
        {"a procedure reading the view, called by a CHECK on VERSAO", comment,
         "CREATE PROCEDURE CASA_LAYOUTS RETURNS (Q INTEGER) AS ",
         "BEGIN SELECT COUNT(*) FROM FP_FEBRABAN_LAYOUTS_VIEW INTO :Q; SUSPEND;", "",
         "ALTER TABLE VERSAO ADD CONSTRAINT CASA_VERSAO CHECK (EXISTS (SELECT 1 FROM CASA_LAYOUTS) OR VERSAO IS NOT NULL)",
         "o procedimento CASA_LAYOUTS", "SUSPEND; END"},
        {"a package's function reading the view",
         "CREATE PACKAGE CASA_BANCOS AS BEGIN FUNCTION LAYOUTS RETURNS INTEGER; END",
         "CREATE PACKAGE BODY CASA_BANCOS AS BEGIN FUNCTION LAYOUTS RETURNS INTEGER AS DECLARE N INTEGER; ",
         "BEGIN SELECT COUNT(*) FROM FP_FEBRABAN_LAYOUTS_VIEW INTO :N; RETURN N;", " END", comment, "o pacote CASA_BANCOS",
         "RETURN 0; END"},
        {"a trigger on the view", comment, "CREATE TRIGGER CASA_LAYOUTS_BU FOR FP_FEBRABAN_LAYOUTS_VIEW BEFORE UPDATE AS ",
         "BEGIN INSERT INTO COPIADO VALUES (NEW.DESCRICAO);", "", comment, "o gatilho CASA_LAYOUTS_BU", "END"},
    };
    recreatedReleaseView();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        systemDatabase(mainDatabase(), buildpaths::templateDb(), QString::fromLatin1(GetParam()));
        const QByteArray reaching = block + c.end;
        QByteArray kept = c.harmless;
        ASSERT_LT(kept.size() + 4, reaching.size());
        kept += QByteArray(reaching.size() - kept.size() - 4, ' ') + " END";
        onLive({"CREATE TABLE COPIADO (NOME VARCHAR(40))", c.before, (QByteArray(c.header) + kept + c.tail).constData(), c.then});
        ASSERT_EQ(testsupport::RestauraComTextoTrocado(address(mainDatabase()), address(mainDatabase()), kept, reaching,
                                                       login().User, login().Password),
                  QString());
        ASSERT_TRUE(text("SELECT CAST(COALESCE((SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = "
                         "'CASA_LAYOUTS'), (SELECT RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = "
                         "'CASA_LAYOUTS_BU'), (SELECT RDB$PACKAGE_BODY_SOURCE FROM RDB$PACKAGES WHERE RDB$PACKAGE_NAME = "
                         "'CASA_BANCOS')) AS VARCHAR(2000)) FROM RDB$DATABASE")
                        .contains(QLatin1String("ON EXTERNAL")));
        CloseLog();
        openLog();
        interaction.Errors.clear();
        RunState().Notices.clear();
        EXPECT_EQ(runWithTheEngine(), 1) << logLines().join(u'\n').toStdString();
        ASSERT_EQ(interaction.Errors.size(), 1) << logLines().join(u'\n').toStdString();
        const QString said = interaction.Errors.first();
        EXPECT_TRUE(said.contains(QStringLiteral("A atualização escreve de novo %1 a partir do texto que a base de dados guarda "
                                                 "dele, e esse texto, compilado, é código que o Atualizador não executa: ")
                                      .arg(QLatin1String(c.named))))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("executa comandos escritos num texto (EXECUTE STATEMENT)"))) << said.toStdString();
        EXPECT_EQ(attach(outro).Text(QStringLiteral("SELECT LIST(NOME) FROM PESSOAS")), QStringLiteral("CLIENTE SIGILOSO"));
        EXPECT_EQ(text("SELECT COUNT(*) FROM COPIADO"), QStringLiteral("0"));
        EXPECT_EQ(text("SELECT VERSAO FROM VERSAO"), QString::fromLatin1(GetParam()));
        expectNothingLeft();
    }
}

// A table the office made under a name the release now gives one of its catalogues is the
// office's whatever its key is called (no name, one of the office's, or the very name the release
// gives its own key): the database's own release never shipped it. Refused before any statement,
// its rows as they were.
TEST_P(UpdateRunFromEarlierReleases, AnOfficesTableUnderACataloguesNewNameIsRefusedWhateverItsKeyIsCalled)
{
    TFbAttachment reference = referenceDb();
    for (const char* sql : {"CREATE TABLE FP_PARAMETRO_NIVEL (ID BIGINT NOT NULL, DESCRICAO VARCHAR(60), "
                            "CONSTRAINT PK_FP_PARAMETRO_NIVEL PRIMARY KEY (ID))",
                            "INSERT INTO FP_PARAMETRO_NIVEL VALUES (100, 'CÁLCULO DA FOLHA')",
                            "INSERT INTO FP_PARAMETRO_NIVEL VALUES (300, 'RELATÓRIOS')"})
        reference.Execute(QString::fromUtf8(sql));
    reference.Detach();
    ship();
    for (const char* key : {"ID INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60)",
                            "ID INTEGER NOT NULL, DESCRICAO VARCHAR(60), CONSTRAINT PK_GRUPO_DA_CASA PRIMARY KEY (ID)",
                            // named as the release names its own: the name alone makes it no table of the system's
                            "ID BIGINT NOT NULL, DESCRICAO VARCHAR(60), CONSTRAINT PK_FP_PARAMETRO_NIVEL PRIMARY KEY (ID)"}) {
        SCOPED_TRACE(key);
        attach(mainDatabase()).Execute(QStringLiteral("CREATE TABLE FP_PARAMETRO_NIVEL (%1)").arg(QLatin1String(key)));
        onLive({"INSERT INTO FP_PARAMETRO_NIVEL VALUES (100, 'FECHAMENTO')", "INSERT INTO FP_PARAMETRO_NIVEL VALUES (300, 'ARQUIVO')"});
        CloseLog();
        openLog();
        interaction.Errors.clear();
        EXPECT_EQ(runWithTheEngine(), 1);
        ASSERT_EQ(interaction.Errors.size(), 1);
        EXPECT_TRUE(interaction.Errors.first().contains(
            QStringLiteral("A tabela FP_PARAMETRO_NIVEL desta base de dados é do escritório, feita antes de o sistema ter uma "
                           "tabela com esse nome")))
            << interaction.Errors.first().toStdString();
        EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty()) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(text("SELECT LIST(ID || ' ' || DESCRICAO, ',') FROM (SELECT * FROM FP_PARAMETRO_NIVEL ORDER BY ID)"),
                  QStringLiteral("100 FECHAMENTO,300 ARQUIVO"));
        EXPECT_EQ(text("SELECT VERSAO FROM VERSAO"), QString::fromLatin1(GetParam()));
        expectNothingLeft();
        onLive({"DROP TABLE FP_PARAMETRO_NIVEL"});
    }
}

// The office's domains stay, the one its procedure uses and one nothing uses, with no refusal;
// and so do its UNIQUE and FOREIGN KEY rules on the system's tables (after the run a second state
// of the same name and a city of a state that does not exist are still refused) and its comments
// on a system table and column.
TEST_P(UpdateRunFromEarlierReleases, TheOfficesDomainsRulesAndCommentsOnSystemTablesStay)
{
    onLive({"COMMENT ON TABLE GE_UF IS 'Estados, conferidos pelo escritório'",
            "COMMENT ON COLUMN GE_UF.NOME IS 'Nome por extenso'",
            "CREATE DOMAIN D_CASA_VALOR NUMERIC(15, 2) CHECK (VALUE >= 0)", "CREATE DOMAIN D_CASA_SOBRA VARCHAR(10)",
            "CREATE PROCEDURE CASA_DOBRO (V D_CASA_VALOR) RETURNS (R D_CASA_VALOR) AS BEGIN R = V * 2; SUSPEND; END",
            "ALTER TABLE GE_UF ADD CONSTRAINT CASA_UQ_UF_NOME UNIQUE (NOME)",
            "ALTER TABLE GE_CIDADES ADD CONSTRAINT CASA_FK_CIDADE_UF FOREIGN KEY (UF) REFERENCES GE_UF (SIGLA)"});
    const char* office = "SELECT LIST(N, ',') FROM (SELECT TRIM(RDB$FIELD_NAME) N FROM RDB$FIELDS WHERE RDB$FIELD_NAME STARTING "
                         "'D_CASA_' UNION ALL SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE "
                         "RDB$CONSTRAINT_NAME STARTING 'CASA_' ORDER BY 1)";
    ASSERT_EQ(text(office), QStringLiteral("CASA_FK_CIDADE_UF,CASA_UQ_UF_NOME,D_CASA_SOBRA,D_CASA_VALOR"));
    const QString state = text("SELECT FIRST 1 TRIM(NOME) FROM GE_UF ORDER BY ID");
    ASSERT_FALSE(state.isEmpty());
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(text(office), QStringLiteral("CASA_FK_CIDADE_UF,CASA_UQ_UF_NOME,D_CASA_SOBRA,D_CASA_VALOR"));
        EXPECT_EQ(text("SELECT CAST(RDB$DESCRIPTION AS VARCHAR(100)) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'GE_UF'"),
                  QStringLiteral("Estados, conferidos pelo escritório"));
        EXPECT_EQ(text("SELECT CAST(RDB$DESCRIPTION AS VARCHAR(100)) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'GE_UF' "
                       "AND RDB$FIELD_NAME = 'NOME'"),
                  QStringLiteral("Nome por extenso"));
        EXPECT_EQ(text("SELECT R FROM CASA_DOBRO(2.5)"), QStringLiteral("5.00"));
        EXPECT_THROW(attach(mainDatabase()).Execute(QStringLiteral("SELECT R FROM CASA_DOBRO(-1)")), std::exception);
        for (const QString& refused : {QStringLiteral("INSERT INTO GE_UF (ID, SIGLA, NOME) VALUES (99990, 'YY', '%1')").arg(state),
                                       QStringLiteral("INSERT INTO GE_CIDADES (ID, CODIGO, NOME, UF) VALUES (99990, '9999999', "
                                                      "'CIDADE NENHUMA', 'XX')")}) {
            try {
                attach(mainDatabase()).Execute(refused);
                ADD_FAILURE() << refused.toStdString();
            } catch (const TFbError& e) {
                EXPECT_TRUE(e.Message().contains(QStringLiteral("CASA_"))) << e.Message().toStdString();
            }
        }
        for (const char* kept : {"domínio D_CASA_VALOR", "domínio D_CASA_SOBRA", "restrição CASA_UQ_UF_NOME da tabela GE_UF",
                                 "restrição CASA_FK_CIDADE_UF da tabela GE_CIDADES"})
            EXPECT_TRUE(notices().contains(QString::fromUtf8(kept))) << kept << '\n' << notices().toStdString();
    }
}

// What an earlier release shipped and this one no longer does (the list kept beside the scripts
// says so) goes, with its rights, and is not named as the office's; the office's own procedure
// stays. At the release, nothing more goes.
TEST_P(UpdateRunFromEarlierReleases, WhatTheReleaseNoLongerShipsGoesAndIsNotCalledTheOffices)
{
    onLive({"CREATE PROCEDURE DIRF_COPIA_FERIAS (ID_MOVIMENTO BIGINT, ID_EVENTO BIGINT) RETURNS (COPIA SMALLINT) AS BEGIN "
            "COPIA = 0; SUSPEND; END",
            "CREATE PROCEDURE DIRF_FERIAS_NO_PERIODO (DOCUMENTO VARCHAR(14), DATA_INI DATE, DATA_FIM DATE) RETURNS (FERIAS "
            "SMALLINT) AS BEGIN FERIAS = 0; SUSPEND; END",
            "GRANT EXECUTE ON PROCEDURE DIRF_COPIA_FERIAS TO FOLHA_USUARIO",
            "GRANT EXECUTE ON PROCEDURE DIRF_FERIAS_NO_PERIODO TO FOLHA_USUARIO",
            "CREATE PROCEDURE CASA_CONTA RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END"});
    // The release tool's discard list: what the list of every shipped object holds and the reference lacks.
    QFile list(buildpaths::sourceDir(u"/db/objetos-entregues.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    cmp::FbConnection reference;
    reference.settings() = {referenceSource(), login().User, login().Password, {}, QStringLiteral("ISO8859_1"), 3};
    const QStringList gone = NoLongerShipped(list.readAll(), SchemaObjects(reference));
    reference.setConnected(false);
    EXPECT_TRUE(gone.contains(QStringLiteral("DIRF_COPIA_FERIAS")) && gone.contains(QStringLiteral("DIRF_FERIAS_NO_PERIODO")))
        << gone.join(u' ').toStdString();
    discards = gone.join(u'\n').toUtf8();
    ship();
    const char* objects = "SELECT LIST(N, ',') FROM (SELECT TRIM(RDB$PROCEDURE_NAME) N FROM RDB$PROCEDURES WHERE "
                          "RDB$PROCEDURE_NAME IN ('DIRF_COPIA_FERIAS', 'DIRF_FERIAS_NO_PERIODO', 'CASA_CONTA') UNION ALL SELECT "
                          "'direito ' || TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME STARTING "
                          "'DIRF_COPIA' OR RDB$RELATION_NAME STARTING 'DIRF_FERIAS_NO' ORDER BY 1)";
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(text(objects), QStringLiteral("CASA_CONTA"));
        const bool first = run == runs[0];
        EXPECT_EQ(notices().contains(QStringLiteral("DIRF_")), first) << notices().toStdString();
        EXPECT_EQ(notices().contains(QStringLiteral("Objetos que versões anteriores do sistema traziam e que esta não traz mais "
                                                    "foram removidos: procedimento DIRF_COPIA_FERIAS, procedimento "
                                                    "DIRF_FERIAS_NO_PERIODO.")),
                  first)
            << notices().toStdString();
        const QStringList own = logLines().filter(QStringLiteral("Objetos próprios desta base mantidos"));
        ASSERT_EQ(own.size(), 1) << logLines().join(u'\n').toStdString();
        EXPECT_FALSE(own.first().contains(QStringLiteral("DIRF_"))) << own.first().toStdString();
        EXPECT_TRUE(own.first().contains(QStringLiteral("procedimento CASA_CONTA"))) << own.first().toStdString();
    }
}

// Rights the release gives back to many tables are said in short in the closing box (the first
// ones and how many more) and each of them in the install log.
TEST_P(UpdateRunFromEarlierReleases, ManyRightsGivenBackAreSummarisedInTheBoxAndListedInTheLog)
{
    onLive({"EXECUTE BLOCK AS DECLARE T VARCHAR(63); BEGIN FOR SELECT FIRST 12 TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES "
            "WHERE RDB$USER = 'FOLHA_USUARIO' AND RDB$PRIVILEGE = 'D' AND RDB$OBJECT_TYPE = 0 ORDER BY 1 INTO :T DO EXECUTE "
            "STATEMENT 'REVOKE DELETE ON ' || T || ' FROM FOLHA_USUARIO'; END"});
    ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(u'\n').toStdString();
    const QStringList given = RunState().Notices.filter(QStringLiteral("Direitos que a versão dá e que esta base"));
    ASSERT_EQ(given.size(), 1) << notices().toStdString();
    EXPECT_EQ(given.first().count(QStringLiteral("DELETE em ")), 5) << given.first().toStdString();
    EXPECT_TRUE(given.first().contains(QStringLiteral(" e mais 7, que o registro da atualização lista"))) << given.first().toStdString();
    const QStringList logged = logLines().filter(QStringLiteral("Direitos mudados pela versão"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged.first().count(QStringLiteral("DELETE em ")), 12) << logged.first().toStdString();
}

// The office's objects under names its database's own release never shipped are refused before
// any statement, each named and asked for another name, and stay as the office made them: under a
// name the release brings (a procedure, an exception, both new in it; a view the list says the
// system ships from this release on), and under a name only a release the database never was at
// shipped, which this release lets go (it would be dropped as the system's). An object the
// database's own release shipped is the system's and no refusal names it.
TEST_P(UpdateRunFromEarlierReleases, TheOfficesObjectsUnderNamesItsReleaseNeverShippedAreRefused)
{
    TFbAttachment reference = referenceDb();
    for (const char* sql : {"CREATE PROCEDURE FP_ARREDONDA_VALOR (VALOR NUMERIC(18,6)) RETURNS (CENTAVOS NUMERIC(18,2)) AS "
                            "BEGIN CENTAVOS = ROUND(VALOR, 2); SUSPEND; END",
                            "CREATE EXCEPTION E_PERIODO_FECHADO 'O período está fechado.'"})
        reference.Execute(QString::fromUtf8(sql));
    reference.Detach();
    const QByteArray annotations = "VIEW CARGOS_VIEW desde 10.2\n"
                                   "PROCEDURE ARREDONDA_CENTAVOS desde 0.1\n"
                                   "PROCEDURE FP_FERIAS_ANTIGAS desde 0.3 ate 9.0\n";
    QByteArray list;
    for (const QByteArray& line : systemShippedList().split('\n'))
        if (line != "VIEW CARGOS_VIEW" && line != "PROCEDURE ARREDONDA_CENTAVOS")
            list += line + '\n';
    shippedList = list + annotations;
    // the release tool's discard list: what the list names and the reference lacks
    cmp::FbConnection schema;
    schema.settings() = {referenceSource(), login().User, login().Password, {}, QStringLiteral("ISO8859_1"), 3};
    discards = NoLongerShipped(shippedList, SchemaObjects(schema)).join(u'\n').toUtf8();
    schema.setConnected(false);
    ASSERT_TRUE(discards.contains("FP_FERIAS_ANTIGAS")) << discards.toStdString();
    ship();
    onLive({"CREATE PROCEDURE FP_ARREDONDA_VALOR (VALOR NUMERIC(18,6)) RETURNS (RESULTADO NUMERIC(18,2)) AS "
            "BEGIN RESULTADO = TRUNC(VALOR * 100) / 100.00; SUSPEND; END",
            "CREATE EXCEPTION E_PERIODO_FECHADO 'Encerrado pela contabilidade.'",
            "RECREATE VIEW CARGOS_VIEW (ID, NOME) AS SELECT ID, NOME FROM FP_CARGOS WHERE ID > 0",
            "CREATE PROCEDURE FP_FERIAS_ANTIGAS RETURNS (N INTEGER) AS BEGIN N = 7; SUSPEND; END"});
    const char* definitions =
        "SELECT LIST(D, '|') FROM (SELECT TRIM(RDB$PROCEDURE_NAME) || ':' || CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(2000)) D "
        "FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME IN ('FP_ARREDONDA_VALOR', 'FP_FERIAS_ANTIGAS', 'ARREDONDA_CENTAVOS') "
        "UNION ALL SELECT TRIM(RDB$EXCEPTION_NAME) || ':' || RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = "
        "'E_PERIODO_FECHADO' UNION ALL SELECT TRIM(RDB$RELATION_NAME) || ':' || CAST(RDB$VIEW_SOURCE AS VARCHAR(2000)) FROM "
        "RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CARGOS_VIEW' ORDER BY 1)";
    const QString office = text(definitions);
    ASSERT_EQ(office.count(u'|'), 4) << office.toStdString();

    expectRefusedBeforeAnyStatement(
        {"O procedimento FP_ARREDONDA_VALOR desta base de dados é do escritório, feito antes de o sistema ter um procedimento "
         "com esse nome: a versão nova traz o procedimento FP_ARREDONDA_VALOR do sistema, e o nome passou a ser dele. Para "
         "atualizar, dê outro nome ao procedimento do escritório",
         "A exceção E_PERIODO_FECHADO desta base de dados é do escritório, feita antes de o sistema ter uma exceção com esse "
         "nome",
         "A visão CARGOS_VIEW desta base de dados é do escritório, feita antes de o sistema ter uma visão com esse nome",
         "O procedimento FP_FERIAS_ANTIGAS desta base de dados é do escritório: tem o nome de um procedimento que uma versão "
         "do sistema por que esta base de dados não passou trazia, e a atualização o apagaria como do sistema. Para "
         "atualizar, dê outro nome ao procedimento do escritório"});
    EXPECT_FALSE(interaction.Errors.value(0).contains(QStringLiteral("ARREDONDA_CENTAVOS"))) << interaction.Errors.value(0).toStdString();
    EXPECT_EQ(text(definitions), office);
    EXPECT_EQ(text("SELECT RESULTADO FROM FP_ARREDONDA_VALOR(1.239)"), QStringLiteral("1.23"));
}

// A computed column of the office's table that reads a column the release drops would go with it
// while the box calls the table kept: refused before any statement, naming the table and the
// column, both as the office made them.
TEST_P(UpdateRunFromEarlierReleases, AnOfficesComputedColumnOnAColumnTheReleaseDropsIsRefused)
{
    onLive({"ALTER TABLE GE_UF ADD NOME_ANTIGO VARCHAR(40)", "UPDATE GE_UF SET NOME_ANTIGO = 'ANTIGO ' || SIGLA",
            "CREATE TABLE CASA_REGIOES (ID INTEGER NOT NULL PRIMARY KEY, SIGLA CHAR(2), "
            "NOME_UF COMPUTED BY ((SELECT NOME_ANTIGO FROM GE_UF WHERE GE_UF.SIGLA = CASA_REGIOES.SIGLA)))",
            "INSERT INTO CASA_REGIOES (ID, SIGLA) VALUES (1, 'SP')"});
    discards = "GE_UF.NOME_ANTIGO\n";  // the release lets the column go with its values
    ship();
    const char* computed = "SELECT LIST(TRIM(RF.RDB$FIELD_NAME) || ':' || CAST(F.RDB$COMPUTED_SOURCE AS VARCHAR(200)), '|') FROM "
                           "RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE "
                           "RF.RDB$RELATION_NAME = 'CASA_REGIOES' AND F.RDB$COMPUTED_SOURCE IS NOT NULL";
    const QString office = text(computed);
    ASSERT_TRUE(office.startsWith(QStringLiteral("NOME_UF:"))) << office.toStdString();

    expectRefusedBeforeAnyStatement({"A coluna calculada NOME_UF da tabela CASA_REGIOES do escritório usa a coluna NOME_ANTIGO da "
                                     "tabela GE_UF, que a versão nova não tem e que a atualização remove. Para atualizar, apague a "
                                     "coluna NOME_UF"});
    EXPECT_EQ(text(computed), office);
    EXPECT_EQ(text("SELECT NOME_UF FROM CASA_REGIOES"), QStringLiteral("ANTIGO SP"));
}

// The office's code in the forms Firebird 3 accepts, one construct an object: each procedure,
// view, trigger, computed column and check comes back with its source as written (its line feeds
// included), whether the run leaves it alone or empties it and writes it back (the procedures that
// read the release's view the run creates again); each still runs; the office's comment on that
// view stays.
TEST_P(UpdateRunFromEarlierReleases, TheOfficesFirebird3CodeComesBackByteForByte)
{
    onLive({"CREATE TABLE CASA_PONTO (ID INTEGER NOT NULL PRIMARY KEY, DIA DATE, VALOR NUMERIC(15, 2), GRUPO INTEGER, "
            "NOTA VARCHAR(40))",
            "CREATE TABLE CASA_LOG (ID INTEGER, NOTA VARCHAR(60))", "CREATE SEQUENCE CASA_SEQ",
            "CREATE EXCEPTION CASA_ERRO 'Valor invalido: @1'", "CREATE DOMAIN D_CASA_NOTA VARCHAR(40)",
            "INSERT INTO CASA_PONTO VALUES (1, '2024-01-31', 10.5, 1, 'A1')",
            "INSERT INTO CASA_PONTO VALUES (2, '2024-02-29', 20, 1, 'B22')",
            "INSERT INTO CASA_PONTO VALUES (3, '2024-03-31', 30, 2, '0C333')",
            "COMMENT ON VIEW FP_FEBRABAN_LAYOUTS_VIEW IS 'Conferida pelo escritorio'"});
    struct Construct {
        const char* what;
        const char* name;  // the object that holds it, to read its source and run it
        const char* sql;
    };
    const Construct constructs[] = {
        {"DATE, TIME and TIMESTAMP literals", "CASA_LITERAIS",
         "CREATE PROCEDURE CASA_LITERAIS RETURNS (D DATE, H TIME, T TIMESTAMP, N INTEGER) AS\n"
         "BEGIN\n  D = DATE '2024-01-31';\n  H = TIME '08:30:00';\n  T = TIMESTAMP '2024-01-31 08:30:00';\n"
         "  SELECT COUNT(*) FROM FP_FEBRABAN_LAYOUTS_VIEW WHERE DATE '2000-01-01' < :D INTO :N;\n  SUSPEND;\nEND"},
        {"ROW_NUMBER, RANK and DENSE_RANK over partitions", "CASA_ORDEM",
         "CREATE VIEW CASA_ORDEM (ID, LINHA, POSICAO, DENSO) AS\nSELECT ID,\n"
         "       ROW_NUMBER() OVER (PARTITION BY GRUPO ORDER BY DIA DESC, ID),\n"
         "       RANK() OVER (ORDER BY VALOR DESC NULLS LAST),\n       DENSE_RANK() OVER (PARTITION BY GRUPO ORDER BY VALOR)\n"
         "FROM CASA_PONTO"},
        {"aggregates over a window", "CASA_TOTAIS",
         "CREATE VIEW CASA_TOTAIS (ID, TOTAL_GRUPO, LINHAS, ACUMULADO) AS\n"
         "SELECT ID, SUM(VALOR) OVER (PARTITION BY GRUPO), COUNT(*) OVER (),\n"
         "       SUM(VALOR) OVER (PARTITION BY GRUPO ORDER BY DIA)\nFROM CASA_PONTO"},
        {"LAG, LEAD, FIRST_VALUE, LAST_VALUE and NTH_VALUE", "CASA_VIZINHOS",
         "CREATE VIEW CASA_VIZINHOS (ID, ANTERIOR, PROXIMO, PRIMEIRO, ULTIMO, SEGUNDO) AS\n"
         "SELECT ID, LAG(VALOR) OVER (ORDER BY ID), LEAD(VALOR, 1, 0) OVER (PARTITION BY GRUPO ORDER BY ID),\n"
         "       FIRST_VALUE(NOTA) OVER (PARTITION BY GRUPO ORDER BY ID), LAST_VALUE(NOTA) OVER (ORDER BY ID),\n"
         "       NTH_VALUE(VALOR, 2) FROM FIRST OVER (ORDER BY ID)\nFROM CASA_PONTO"},
        {"a window function in a procedure's loop", "CASA_NUMERADOS",
         "CREATE PROCEDURE CASA_NUMERADOS RETURNS (ID INTEGER, LINHA BIGINT) AS\nBEGIN\n"
         "  FOR SELECT ID, ROW_NUMBER() OVER (ORDER BY CODIGO) FROM FP_FEBRABAN_LAYOUTS_VIEW INTO :ID, :LINHA DO\n"
         "    SUSPEND;\nEND"},
        {"a sub-function", "CASA_DOBROS",
         "CREATE PROCEDURE CASA_DOBROS RETURNS (N INTEGER) AS\n  DECLARE FUNCTION DOBRO (X INTEGER) RETURNS INTEGER\n  AS\n"
         "    DECLARE VARIABLE R INTEGER;\n  BEGIN\n    R = X * 2;\n    RETURN R;\n  END\nBEGIN\n"
         "  SELECT COUNT(*) FROM FP_FEBRABAN_LAYOUTS_VIEW INTO :N;\n  N = DOBRO(N + 1);\n  SUSPEND;\nEND"},
        {"a sub-procedure", "CASA_SUB",
         "CREATE PROCEDURE CASA_SUB RETURNS (N INTEGER) AS\n  DECLARE PROCEDURE CONTA (LIMITE INTEGER) RETURNS (I INTEGER)\n"
         "  AS\n  BEGIN\n    I = 0;\n    WHILE (I < LIMITE) DO\n    BEGIN\n      I = I + 1;\n      SUSPEND;\n    END\n  END\n"
         "BEGIN\n  FOR SELECT I FROM CONTA(3) INTO :N DO\n    SUSPEND;\nEND"},
        {"IN AUTONOMOUS TRANSACTION", "CASA_PONTO_AI",
         "CREATE TRIGGER CASA_PONTO_AI FOR CASA_PONTO AFTER INSERT AS\nBEGIN\n  IN AUTONOMOUS TRANSACTION DO\n"
         "    INSERT INTO CASA_LOG (ID, NOTA) VALUES (NEW.ID, 'incluido');\nEND"},
        {"a scrollable cursor", "CASA_CURSOR",
         "CREATE PROCEDURE CASA_CURSOR RETURNS (N INTEGER) AS\n  DECLARE C SCROLL CURSOR FOR (SELECT ID FROM CASA_PONTO ORDER BY ID);\n"
         "BEGIN\n  OPEN C;\n  FETCH LAST FROM C INTO :N;\n  FETCH PRIOR FROM C INTO :N;\n  FETCH ABSOLUTE 1 FROM C INTO :N;\n"
         "  FETCH RELATIVE 1 FROM C INTO :N;\n  FETCH FIRST FROM C INTO :N;\n  FETCH NEXT FROM C INTO :N;\n  CLOSE C;\n"
         "  SUSPEND;\nEND"},
        {"BOOLEAN values", "CASA_LOGICO",
         "CREATE PROCEDURE CASA_LOGICO RETURNS (B BOOLEAN, N INTEGER) AS\n  DECLARE VARIABLE C BOOLEAN = TRUE;\nBEGIN\n"
         "  B = (1 > 0) AND NOT FALSE;\n  IF (B IS TRUE AND C IS NOT FALSE AND B IS NOT UNKNOWN) THEN\n"
         "    SELECT COUNT(*) FROM FP_FEBRABAN_LAYOUTS_VIEW INTO :N;\n  SUSPEND;\nEND"},
        {"a recursive common table expression", "CASA_SOMA",
         "CREATE PROCEDURE CASA_SOMA RETURNS (T INTEGER) AS\nBEGIN\n"
         "  WITH RECURSIVE R (N) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT N + 1 FROM R WHERE N < 5)\n"
         "  SELECT SUM(N) FROM R INTO :T;\n  SUSPEND;\nEND"},
        {"MERGE with DELETE", "CASA_FUNDE",
         "CREATE PROCEDURE CASA_FUNDE RETURNS (N INTEGER) AS\nBEGIN\n"
         "  MERGE INTO CASA_PONTO P\n  USING (SELECT 9 AS ID, 0 AS VALOR FROM RDB$DATABASE) S ON P.ID = S.ID\n"
         "  WHEN MATCHED AND S.VALOR = 0 THEN DELETE\n  WHEN MATCHED THEN UPDATE SET VALOR = S.VALOR\n"
         "  WHEN NOT MATCHED THEN INSERT (ID, VALOR) VALUES (S.ID, S.VALOR);\n  N = ROW_COUNT;\n  SUSPEND;\nEND"},
        {"UPDATE OR INSERT with MATCHING and RETURNING", "CASA_GRAVA",
         "CREATE PROCEDURE CASA_GRAVA (I INTEGER) RETURNS (V NUMERIC(15, 2)) AS\nBEGIN\n"
         "  UPDATE OR INSERT INTO CASA_PONTO (ID, VALOR) VALUES (:I, 1)\n  MATCHING (ID)\n  RETURNING VALOR INTO :V;\n"
         "  SUSPEND;\nEND"},
        {"an exception with parameters and its handlers", "CASA_CONFERE",
         "CREATE PROCEDURE CASA_CONFERE (V INTEGER) RETURNS (E INTEGER) AS\nBEGIN\n  E = 0;\n  BEGIN\n"
         "    IF (V < 0) THEN\n      EXCEPTION CASA_ERRO USING (V);\n    E = 1 / V;\n"
         "    WHEN GDSCODE arith_except, GDSCODE string_truncation DO\n      E = -GDSCODE;\n"
         "    WHEN EXCEPTION CASA_ERRO DO\n      E = -1;\n  END\n  SUSPEND;\nEND"},
        {"SIMILAR TO, IS DISTINCT FROM and SUBSTRING ... SIMILAR", "CASA_PADROES",
         "CREATE PROCEDURE CASA_PADROES RETURNS (N INTEGER, S VARCHAR(40)) AS\nBEGIN\n"
         "  SELECT COUNT(*) FROM CASA_PONTO WHERE NOTA SIMILAR TO '[A-Z][0-9]+' ESCAPE '\\'\n"
         "    AND NOTA IS DISTINCT FROM 'X' AND VALOR IS NOT DISTINCT FROM VALOR INTO :N;\n"
         "  S = SUBSTRING('AB123CD' SIMILAR '%\\\"[0-9]+\\\"%' ESCAPE '\\');\n  SUSPEND;\nEND"},
        {"the string and date functions with their own words", "CASA_FUNCOES",
         "CREATE PROCEDURE CASA_FUNCOES RETURNS (S VARCHAR(200), D DATE, N INTEGER) AS\nBEGIN\n"
         "  SELECT LIST(DISTINCT TRIM(LEADING '0' FROM NOTA), ','), MAX(DATEADD(1 DAY TO DIA)),\n"
         "         SUM(DATEDIFF(DAY FROM DIA TO DATE '2024-12-31') + DATEDIFF(MONTH, DIA, CURRENT_DATE))\n"
         "  FROM CASA_PONTO INTO :S, :D, :N;\n"
         "  S = S || OVERLAY('ABC' PLACING 'X' FROM 2 FOR 1) || POSITION('B' IN 'ABC') || EXTRACT(WEEK FROM D)\n"
         "    || IIF(N > 0, 'P', 'N') || DECODE(N, 0, 'Z', 1, 'U', 'V') || COALESCE(NULLIF(S, ''), '-')\n"
         "    || LPAD(CAST(CHAR_LENGTH(S) AS VARCHAR(5)), 3, '0') || SUBSTRING(S FROM 1 FOR 2) || TRIM(BOTH ' ' FROM ' X ');\n"
         "  SUSPEND;\nEND"},
        {"labels, LEAVE and CONTINUE", "CASA_LACO",
         "CREATE PROCEDURE CASA_LACO RETURNS (I INTEGER, T INTEGER) AS\nBEGIN\n  I = 0;\n  T = 0;\n"
         "  CONTA: WHILE (I < 10) DO\n  BEGIN\n    I = I + 1;\n    IF (MOD(I, 2) = 0) THEN\n      CONTINUE CONTA;\n"
         "    IF (I > 7) THEN\n      LEAVE CONTA;\n    T = T + I;\n  END\n  SUSPEND;\nEND"},
        {"a positioned UPDATE and DELETE through a named loop cursor", "CASA_AJUSTA",
         "CREATE PROCEDURE CASA_AJUSTA RETURNS (N INTEGER) AS\n  DECLARE VARIABLE V TYPE OF COLUMN CASA_PONTO.VALOR;\n"
         "  DECLARE VARIABLE S TYPE OF D_CASA_NOTA;\nBEGIN\n  N = 0;\n"
         "  FOR SELECT VALOR, NOTA FROM CASA_PONTO WHERE ID > 100 INTO :V, :S AS CURSOR C DO\n  BEGIN\n"
         "    UPDATE CASA_PONTO SET VALOR = :V + 1, NOTA = CAST(:S AS TYPE OF COLUMN CASA_PONTO.NOTA) WHERE CURRENT OF C;\n"
         "    DELETE FROM CASA_PONTO WHERE CURRENT OF C;\n    N = N + 1;\n  END\n  SUSPEND;\nEND"},
        {"sequences and the context", "CASA_CONTEXTO",
         "CREATE PROCEDURE CASA_CONTEXTO RETURNS (N BIGINT, G BIGINT, U VARCHAR(63), T TIMESTAMP, M VARCHAR(255)) AS\nBEGIN\n"
         "  N = NEXT VALUE FOR CASA_SEQ;\n  G = GEN_ID(CASA_SEQ, 0);\n  U = CURRENT_USER || CURRENT_ROLE;\n"
         "  T = CURRENT_TIMESTAMP(3);\n  M = RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION');\n"
         "  N = N + RDB$SET_CONTEXT('USER_TRANSACTION', 'CASA', 'X');\n  SUSPEND;\nEND"},
        {"a trigger for several events", "CASA_PONTO_BIU",
         "CREATE TRIGGER CASA_PONTO_BIU FOR CASA_PONTO ACTIVE BEFORE INSERT OR UPDATE POSITION 5 AS\nBEGIN\n"
         "  IF (INSERTING AND NEW.GRUPO IS NULL) THEN\n    NEW.GRUPO = 0;\n"
         "  IF (UPDATING AND NEW.VALOR IS DISTINCT FROM OLD.VALOR) THEN\n"
         "    NEW.NOTA = 'alterado ' || CAST(LOCALTIMESTAMP AS VARCHAR(24));\nEND"},
        {"FIRST, SKIP, ROWS, OFFSET and FETCH", "CASA_PAGINAS",
         "CREATE VIEW CASA_PAGINAS (ID, PROXIMO, ULTIMO) AS\n"
         "SELECT FIRST 10 SKIP 0 P.ID,\n  (SELECT ID FROM CASA_PONTO Q WHERE Q.ID > P.ID ORDER BY ID ROWS 1 TO 1),\n"
         "  (SELECT ID FROM CASA_PONTO Q ORDER BY ID DESC OFFSET 0 ROWS FETCH NEXT 1 ROW ONLY)\nFROM CASA_PONTO P"},
        {"a derived table with its column names", "CASA_DERIVADA",
         "CREATE VIEW CASA_DERIVADA (GRUPO, TOTAL) AS\n"
         "SELECT D.G, D.T FROM (SELECT GRUPO, SUM(VALOR) FROM CASA_PONTO GROUP BY GRUPO) AS D (G, T)"},
    };
    for (const Construct& c : constructs)
        ASSERT_NO_THROW(onLive({c.sql})) << c.what;
    // A computed column and a check of the office's, with typed literals.
    onLive({"ALTER TABLE CASA_PONTO ADD DIAS COMPUTED BY (DATEDIFF(DAY FROM DATE '2024-01-01' TO DIA))",
            "ALTER TABLE CASA_PONTO ADD CONSTRAINT CASA_CK_DIA CHECK (DIA IS NULL OR DIA >= DATE '2000-01-01')"});
    referenceDb().Execute(QStringLiteral("RECREATE VIEW FP_FEBRABAN_LAYOUTS_VIEW (ID, CODIGO, DESCRICAO, ID_EMPRESA) AS SELECT "
                                         "LAY.ID, LAY.CODIGO, LAY.NOME, EMP.ID FROM FP_FEBRABAN_LAYOUTS LAY JOIN GE_EMPRESAS EMP ON "
                                         "EXISTS (SELECT 1 FROM FP_EMPRESAS_CONTAS CTA JOIN GE_AGENCIAS AGE ON AGE.ID = "
                                         "CTA.ID_AGENCIA WHERE CTA.ID_EMPRESA = EMP.ID AND AGE.ID_BANCO = LAY.ID_BANCO)"));
    ship();
    // Every source of the office's code, whole, each ended by a mark (so a trailing break counts).
    const auto sources = [this] {
        QStringList all;
        const QString by = QStringLiteral("SELECT %1 || '<fim>' FROM %2 WHERE %3 = '%4'");
        auto read = [&](const QString& sql) { all << attach(mainDatabase()).Text(sql); };
        for (const char* name : {"CASA_LITERAIS", "CASA_NUMERADOS", "CASA_DOBROS", "CASA_SUB", "CASA_CURSOR", "CASA_LOGICO",
                                 "CASA_SOMA", "CASA_FUNDE", "CASA_GRAVA", "CASA_CONFERE", "CASA_PADROES", "CASA_FUNCOES",
                                 "CASA_LACO", "CASA_AJUSTA", "CASA_CONTEXTO"})
            read(by.arg(QStringLiteral("RDB$PROCEDURE_SOURCE"), QStringLiteral("RDB$PROCEDURES"),
                        QStringLiteral("RDB$PROCEDURE_NAME"), QLatin1String(name)));
        for (const char* name : {"CASA_ORDEM", "CASA_TOTAIS", "CASA_VIZINHOS", "CASA_PAGINAS", "CASA_DERIVADA"})
            read(by.arg(QStringLiteral("RDB$VIEW_SOURCE"), QStringLiteral("RDB$RELATIONS"), QStringLiteral("RDB$RELATION_NAME"),
                        QLatin1String(name)));
        for (const char* name : {"CASA_PONTO_AI", "CASA_PONTO_BIU"})
            read(by.arg(QStringLiteral("RDB$TRIGGER_SOURCE || RDB$TRIGGER_TYPE || COALESCE(RDB$TRIGGER_INACTIVE, 0)"),
                        QStringLiteral("RDB$TRIGGERS"), QStringLiteral("RDB$TRIGGER_NAME"), QLatin1String(name)));
        read(QStringLiteral("SELECT F.RDB$COMPUTED_SOURCE || '<fim>' FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                            "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'CASA_PONTO' AND "
                            "R.RDB$FIELD_NAME = 'DIAS'"));
        read(QStringLiteral("SELECT T.RDB$TRIGGER_SOURCE || '<fim>' FROM RDB$CHECK_CONSTRAINTS C JOIN RDB$TRIGGERS T ON "
                            "T.RDB$TRIGGER_NAME = C.RDB$TRIGGER_NAME WHERE C.RDB$CONSTRAINT_NAME = 'CASA_CK_DIA' ROWS 1"));
        return all;
    };
    const QStringList office = sources();
    ASSERT_EQ(office.size(), 24);
    for (const QString& source : office)
        ASSERT_TRUE(source.endsWith(QStringLiteral("<fim>")) && !source.contains(u'\r')) << source.toStdString();
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(u'\n').toStdString();
        const QStringList now = sources();
        for (qsizetype i = 0; i < office.size(); ++i)
            EXPECT_EQ(now.value(i).toStdString(), office.at(i).toStdString());
        for (const Construct& c : constructs) {
            if (QByteArray(c.name).endsWith("_AI") || QByteArray(c.name).endsWith("_BIU"))
                continue;
            const bool takesOne = QByteArray(c.name) == "CASA_GRAVA" || QByteArray(c.name) == "CASA_CONFERE";
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(QLatin1String(c.name), takesOne ? "(1)" : "");
            EXPECT_NO_THROW(attach(mainDatabase()).Text(sql)) << c.what;
        }
        // the triggers still fire: the insert's autonomous log line and the update's day
        TFbAttachment live = attach(mainDatabase());
        live.Execute(QStringLiteral("INSERT INTO CASA_PONTO (ID, VALOR) VALUES (%1, 1)").arg(run == runs[0] ? 50 : 51));
        EXPECT_EQ(live.Text(QStringLiteral("SELECT COUNT(*) FROM CASA_LOG WHERE ID = %1").arg(run == runs[0] ? 50 : 51)),
                  QStringLiteral("1"));
        EXPECT_EQ(live.Text(QStringLiteral("SELECT GRUPO FROM CASA_PONTO WHERE ID = %1").arg(run == runs[0] ? 50 : 51)),
                  QStringLiteral("0"));
        live.Detach();
        EXPECT_EQ(text("SELECT CAST(RDB$DESCRIPTION AS VARCHAR(100)) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                       "'FP_FEBRABAN_LAYOUTS_VIEW'"),
                  QStringLiteral("Conferida pelo escritorio"));
    }
}

// More of Firebird 3's forms in the office's code, each kept byte for byte and still running: a
// MERGE returning into a variable, q'{...}' and x'...' literals, a character-set introducer,
// LIST(DISTINCT ...) and OFFSET ... FETCH.
TEST_P(UpdateRunFromEarlierReleases, TheOfficesCodeInEveryFormOfItsLiteralsAndQueriesComesBackByteForByte)
{
    onLive({"CREATE TABLE CASA_NOTAS_5 (ID INTEGER NOT NULL PRIMARY KEY, NOTA VARCHAR(40) CHARACTER SET ISO8859_1)",
            "INSERT INTO CASA_NOTAS_5 VALUES (1, 'A')", "INSERT INTO CASA_NOTAS_5 VALUES (2, 'B')",
            "INSERT INTO CASA_NOTAS_5 VALUES (3, 'B')", "INSERT INTO CASA_NOTAS_5 VALUES (4, 'C')"});
    const struct {
        const char* name;
        const char* sql;
        const char* reads;  // what the object gives when read after the run
    } forms[] = {
        {"CASA_MESCLA",
         "CREATE PROCEDURE CASA_MESCLA (I INTEGER) RETURNS (N VARCHAR(40)) AS\nBEGIN\n"
         "  MERGE INTO CASA_NOTAS_5 T USING (SELECT :I AS ID FROM RDB$DATABASE) S ON T.ID = S.ID\n"
         "    WHEN MATCHED THEN UPDATE SET NOTA = T.NOTA\n    WHEN NOT MATCHED THEN INSERT (ID, NOTA) VALUES (S.ID, 'NOVA')\n"
         "    RETURNING NOTA INTO :N;\n  SUSPEND;\nEND",
         "SELECT N FROM CASA_MESCLA(1)"},
        {"CASA_ASPAS", "CREATE PROCEDURE CASA_ASPAS RETURNS (N VARCHAR(40)) AS\nBEGIN\n  N = q'{o 'ponto' do dia; fim}';\n"
                       "  SUSPEND;\nEND",
         "SELECT N FROM CASA_ASPAS"},
        {"CASA_BYTES", "CREATE PROCEDURE CASA_BYTES RETURNS (N VARCHAR(10)) AS\nBEGIN\n  N = CAST(x'4142' AS VARCHAR(10));\n"
                       "  SUSPEND;\nEND",
         "SELECT N FROM CASA_BYTES"},
        {"CASA_INTRODUTOR",
         "CREATE PROCEDURE CASA_INTRODUTOR RETURNS (N VARCHAR(40)) AS\nBEGIN\n"
         "  SELECT COUNT(*) || _ISO8859_1 ' notas' FROM CASA_NOTAS_5 WHERE NOTA <> _ISO8859_1 'ação' INTO :N;\n  SUSPEND;\nEND",
         "SELECT N FROM CASA_INTRODUTOR"},
        {"CASA_DISTINTAS", "CREATE VIEW CASA_DISTINTAS (NOTAS) AS\nSELECT LIST(DISTINCT NOTA, ',') FROM CASA_NOTAS_5",
         "SELECT CHAR_LENGTH(NOTAS) FROM CASA_DISTINTAS"},
        {"CASA_PAGINA", "CREATE VIEW CASA_PAGINA (ID, NOTA) AS\nSELECT ID, NOTA FROM CASA_NOTAS_5\nORDER BY ID\n"
                        "OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY",
         "SELECT LIST(ID) FROM CASA_PAGINA"},
    };
    for (const auto& f : forms)
        onLive({f.sql});
    const char* sources = "SELECT LIST(N || ':' || S, '~') FROM (SELECT TRIM(RDB$PROCEDURE_NAME) N, CAST(RDB$PROCEDURE_SOURCE AS "
                          "VARCHAR(2000)) S FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME STARTING 'CASA_' UNION ALL SELECT "
                          "TRIM(RDB$RELATION_NAME), CAST(RDB$VIEW_SOURCE AS VARCHAR(2000)) FROM RDB$RELATIONS WHERE "
                          "RDB$RELATION_NAME IN ('CASA_DISTINTAS', 'CASA_PAGINA') ORDER BY 1)";
    const QString office = text(sources);
    ASSERT_EQ(office.count(u'~'), 5) << office.toStdString();
    QStringList reads;
    for (const auto& f : forms)
        reads << text(f.reads);
    ASSERT_EQ(reads, QStringList({QStringLiteral("A"), QStringLiteral("o 'ponto' do dia; fim"), QStringLiteral("AB"),
                                  QStringLiteral("4 notas"), QStringLiteral("5"), QStringLiteral("2,3")}));
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(text(sources).toStdString(), office.toStdString());
        for (size_t i = 0; i < std::size(forms); ++i)
            EXPECT_EQ(text(forms[i].reads), reads.at(qsizetype(i))) << forms[i].name;
    }
}

// The office's package whose body reads a view of the release's that the run creates again: its
// body goes before the view is dropped and comes back, byte for byte, after it, as a procedure's
// does; the package still answers.
TEST_P(UpdateRunFromEarlierReleases, TheOfficesPackageReadingARecreatedReleaseViewStaysWhole)
{
    onLive({"CREATE PACKAGE CASA_BANCOS AS\nBEGIN\n  FUNCTION LAYOUTS RETURNS INTEGER;\nEND",
            "CREATE PACKAGE BODY CASA_BANCOS AS\nBEGIN\n  FUNCTION LAYOUTS RETURNS INTEGER AS\n    DECLARE N INTEGER;\n  BEGIN\n"
            "    SELECT COUNT(*) FROM FP_FEBRABAN_LAYOUTS_VIEW INTO :N;\n    RETURN N;\n  END\nEND"});
    recreatedReleaseView();
    const char* package = "SELECT CAST(RDB$PACKAGE_HEADER_SOURCE AS VARCHAR(2000)) || '|' || CAST(RDB$PACKAGE_BODY_SOURCE AS "
                          "VARCHAR(2000)) FROM RDB$PACKAGES WHERE RDB$PACKAGE_NAME = 'CASA_BANCOS'";
    const QString office = text(package);
    ASSERT_TRUE(office.contains(QStringLiteral("FP_FEBRABAN_LAYOUTS_VIEW"))) << office.toStdString();
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(text(package).toStdString(), office.toStdString());
        EXPECT_EQ(text("SELECT CASA_BANCOS.LAYOUTS() FROM RDB$DATABASE"), QStringLiteral("0"));
    }
}

// Code the comparison's reader does not take (here, expressions nested deeper than it follows)
// stops the run before any statement, naming the object and what to do in Portuguese, and the
// database stays at its release.
TEST_P(UpdateRunFromEarlierReleases, OfficeCodeTheReaderCannotTakeIsRefusedNamingTheObject)
{
    const QString deep = QString(250, u'(') + QStringLiteral("1") + QString(250, u')');
    attach(mainDatabase()).Execute(QStringLiteral("CREATE PROCEDURE CASA_FUNDO RETURNS (N INTEGER) AS\nBEGIN\n  N = %1;\n"
                                                  "  SUSPEND;\nEND")
                                       .arg(deep));
    EXPECT_EQ(runWithTheEngine(), 1);
    ASSERT_EQ(interaction.Errors.size(), 1);
    const QString box = interaction.Errors.first();
    EXPECT_TRUE(box.contains(QStringLiteral("O Atualizador não consegue ler o código destes objetos desta base de dados: "
                                            "procedimento CASA_FUNDO (linha 2 do código). Nada foi alterado.")))
        << box.toStdString();
    for (const char* english : {"Invalid", "nested", "extraction", "Falha ao atualizar as estruturas"})
        EXPECT_FALSE(box.contains(QLatin1String(english))) << english << '\n' << box.toStdString();
    EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty()) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(text("SELECT VERSAO FROM VERSAO"), QString::fromLatin1(GetParam()));
    EXPECT_EQ(text("SELECT N FROM CASA_FUNDO"), QStringLiteral("1"));
    expectNothingLeft();
}

// A database the office's own login restored is that login's: after the run it still owns it
// (reads, writes and makes a table as before). On the local engine the new file is restored in the
// owner's name; through a server, which would restore it in the name of the run's login, the run
// is refused before its first step naming the owner and what to do, and the owner keeps it.
TEST_P(UpdateRunFromEarlierReleases, ADatabaseTheOfficesLoginOwnsStaysItsOwn)
{
    const QString owner = QStringLiteral("CASA_DONO_%1").arg(QString::fromLatin1(GetParam()).remove(u'.'));
    const QString password = QStringLiteral("Dono#2026");
    const TFbLogin admin = login();
    if (throughServer()) {  // a login that may make databases on the server, as the office's did
        attach(mainDatabase()).Execute(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD '%2'").arg(owner, password));
        attach(mainDatabase()).Execute(QStringLiteral("GRANT CREATE DATABASE TO USER %1").arg(owner));
    }
    const auto dropUser = qScopeGuard([&] {
        if (throughServer())
            try {
                TFbAttachment::Attach(address(mainDatabase()), admin).Execute(QStringLiteral("DROP USER %1").arg(owner));
            } catch (const std::exception&) {
            }
    });
    // The office's restore of its database, as its login.
    const QString fbk = inFolder(QStringLiteral("escritorio.fbk"));
    const auto gbak = [](const QStringList& args, const QString& user, const QString& secret) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ISC_USER"), user);
        env.remove(QStringLiteral("ISC_PASSWORD"));
        if (!secret.isEmpty())
            env.insert(QStringLiteral("ISC_PASSWORD"), secret);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("gbak"), args);
        p.waitForFinished(120000);
        return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardError());
    };
    ASSERT_EQ(gbak({QStringLiteral("-b"), address(mainDatabase()), fbk}, admin.User, admin.Password).toStdString(), "");
    ASSERT_TRUE(QFile::remove(mainDatabase()));
    ASSERT_EQ(gbak({QStringLiteral("-c"), fbk, address(mainDatabase())}, owner, throughServer() ? password : QString()).toStdString(),
              "");
    QFile::remove(fbk);
    // What the owner does with its database: read, write, make a table.
    const auto asOwner = [&](const QString& table) {
        cmp::FbConnection db;
        db.settings() = {address(mainDatabase()), owner, password, {}, QStringLiteral("ISO8859_1"), 3};
        db.setConnected(true);
        if (!db.isConnected())
            return QStringLiteral("sem conexão: ") + db.lastError();
        QString outcome;
        try {
            for (const QString& sql : {QStringLiteral("UPDATE FP_EVENTOS SET DESCRICAO = DESCRICAO WHERE ID < 0"),
                                       QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(table),
                                       QStringLiteral("INSERT INTO %1 VALUES (1)").arg(table)}) {
                if (!db.inTransaction())
                    db.startTransaction();
                std::unique_ptr<cmp::Query> q = db.createQuery();
                q->sql() = QStringList{sql};
                q->execSql();
                db.commit();
            }
            std::unique_ptr<cmp::Query> q = db.createQuery();
            q->sql() = QStringList{QStringLiteral("SELECT (SELECT COUNT(*) FROM FP_EVENTOS) || ' ' || TRIM(MON$OWNER) AS V FROM "
                                                  "MON$DATABASE")};
            q->open();
            outcome = q->fieldText(QStringLiteral("V"));
            q->close();
        } catch (const std::exception& e) {
            outcome = QStringLiteral("recusado: ") + QString::fromUtf8(e.what());
        }
        db.setConnected(false);
        return outcome;
    };
    const QString events = text("SELECT COUNT(*) FROM FP_EVENTOS");
    ASSERT_EQ(asOwner(QStringLiteral("CASA_ANTES")), events + u' ' + owner);
    if (throughServer()) {
        // The owner's own login, which the server does not show the databases in use, is told
        // before the first step that the server's administrator runs the update.
        const TConnectionSettings settings = RunState().Settings;
        RunState().Settings.User = owner;
        RunState().Settings.Password = password;
        interaction.Errors.clear();
        EXPECT_EQ(exitCodeOf([&] { TDatabaseServices(form()).CheckService(); }), 1);
        RunState().Settings = settings;
        ASSERT_EQ(interaction.Errors.size(), 1);
        const QString told = interaction.Errors.first();
        EXPECT_TRUE(told.contains(QStringLiteral("quem executa a atualização é o administrador do servidor (o usuário SYSDBA)")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("O usuário %1 não é o administrador deste servidor").arg(owner)))
            << told.toStdString();
        EXPECT_TRUE(logLines().filter(QStringLiteral("1° passo")).isEmpty()) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(asOwner(QStringLiteral("CASA_DURANTE")), events + u' ' + owner);
        interaction.Errors.clear();
        EXPECT_EQ(runAgainWithTheEngine(), 1);
        ASSERT_EQ(interaction.Errors.size(), 1);
        EXPECT_TRUE(interaction.Errors.first().contains(
            QStringLiteral("é do usuário %1 do Firebird, que é o dono dela. Pelo servidor, a base atualizada seria restaurada em "
                           "nome de quem executa a atualização (%2)")
                .arg(owner, admin.User.toUpper())))
            << interaction.Errors.first().toStdString();
        EXPECT_TRUE(interaction.Errors.first().contains(QStringLiteral("pelo motor local (modo M)")))
            << interaction.Errors.first().toStdString();
        EXPECT_TRUE(logLines().filter(QStringLiteral("1° passo")).isEmpty()) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(text("SELECT VERSAO FROM VERSAO"), QString::fromLatin1(GetParam()));
        expectNothingLeft();
        EXPECT_EQ(asOwner(QStringLiteral("CASA_DEPOIS")), events + u' ' + owner);
        return;
    }
    ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(u'\n').toStdString();
    EXPECT_EQ(text("SELECT VERSAO FROM VERSAO"), QStringLiteral("10.2"));
    EXPECT_EQ(asOwner(QStringLiteral("CASA_DEPOIS")), events + u' ' + owner);
}

// The office's comments on a view of the release's and on its column stay when the run creates the
// view again because the release widens a column it reads.
TEST_P(UpdateRunFromEarlierReleases, TheOfficesCommentsOnAReleasesViewCreatedAgainStay)
{
    onLive({"COMMENT ON VIEW FP_FEBRABAN_LAYOUTS_VIEW IS 'Layouts conferidos pelo escritorio'",
            "COMMENT ON COLUMN FP_FEBRABAN_LAYOUTS_VIEW.DESCRICAO IS 'Nome do layout no banco'"});
    referenceDb().Execute(QStringLiteral("ALTER TABLE FP_FEBRABAN_LAYOUTS ALTER NOME TYPE VARCHAR(60)"));
    ship();
    const char* comments = "SELECT CAST(R.RDB$DESCRIPTION AS VARCHAR(100)) || '|' || CAST(F.RDB$DESCRIPTION AS VARCHAR(100)) "
                           "FROM RDB$RELATIONS R JOIN RDB$RELATION_FIELDS F ON F.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                           "WHERE R.RDB$RELATION_NAME = 'FP_FEBRABAN_LAYOUTS_VIEW' AND F.RDB$FIELD_NAME = 'DESCRICAO'";
    const QString office = text(comments);
    ASSERT_EQ(office, QStringLiteral("Layouts conferidos pelo escritorio|Nome do layout no banco"));
    for (const char* run : runs) {
        SCOPED_TRACE(run);
        ASSERT_EQ(runAgainWithTheEngine(), 0) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(text("SELECT RDB$FIELD_LENGTH FROM RDB$FIELDS F JOIN RDB$RELATION_FIELDS R ON R.RDB$FIELD_SOURCE = "
                       "F.RDB$FIELD_NAME WHERE R.RDB$RELATION_NAME = 'FP_FEBRABAN_LAYOUTS' AND R.RDB$FIELD_NAME = 'NOME'"),
                  QStringLiteral("60"));
        EXPECT_EQ(text(comments), office) << logLines().filter(QStringLiteral("FEBRABAN_LAYOUTS")).join(u'\n').toStdString();
    }
}

// The list of every object a release shipped, kept beside the scripts, names every object of
// today's schema (a script that adds one adds its line), and what it names that the schema no
// longer has is what the release tool lets go.
TEST_F(UpdateRun, TheListOfShippedObjectsNamesEveryObjectOfTheSchema)
{
    QFile list(buildpaths::sourceDir(u"/db/objetos-entregues.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray text = list.readAll();
    const QString copy = inFolder(QStringLiteral("modelo.fdb"));
    ASSERT_TRUE(QFile::copy(buildpaths::templateDb(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    cmp::FbConnection schema;
    schema.settings() = {copy, login().User, login().Password, {}, QStringLiteral("ISO8859_1"), 3};
    const QStringList objects = SchemaObjects(schema);
    schema.setConnected(false);
    ASSERT_GT(objects.size(), 500);
    QStringList listed;
    for (const TShippedObject& o : ParseShippedList(text))
        listed << o.Kind + u' ' + o.Name;
    QStringList missing;
    for (const QString& object : objects)
        if (!listed.contains(object))
            missing << object;
    EXPECT_TRUE(missing.isEmpty()) << "acrescente a db/objetos-entregues.txt:\n" << missing.join(u'\n').toStdString();
    const QStringList gone = NoLongerShipped(text, objects);
    for (const char* name : {"DIRF_COPIA_FERIAS", "DIRF_FERIAS_NO_PERIODO"})
        EXPECT_TRUE(gone.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(gone.contains(QStringLiteral("FP_EVENTOS")));
    EXPECT_THROW(NoLongerShipped("PROCEDIMENTO X\n", objects), std::runtime_error);
}

// A body the run writes back is judged by its own pieces alone: for every name of the release's
// database and of an office's code of every kind (a rule, a package, a routine's default, a computed
// column, an index expression, a domain's rule and default, a view, a trigger), the object's query
// finds exactly the pieces of the whole query that bear that name or belong to it.
TEST_F(UpdateRun, AnObjectsCodeIsWhatTheWholeCodeHoldsUnderItsName)
{
    const QString copy = inFolder(QStringLiteral("modelo.fdb"));
    ASSERT_TRUE(QFile::copy(buildpaths::templateDb(), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    TFbAttachment office = TFbAttachment::Attach(copy, login());
    for (const char* sql :
         {"CREATE DOMAIN CASA_NOTA AS INTEGER DEFAULT 3 CHECK (VALUE BETWEEN 0 AND 10)",
          "CREATE TABLE CASA_ITENS (ID INTEGER NOT NULL PRIMARY KEY, NOTA CASA_NOTA, PESO INTEGER DEFAULT 1, DOBRO COMPUTED BY "
          "(PESO * 2), CONSTRAINT CASA_PESO CHECK (PESO > 0))",
          "CREATE INDEX CASA_IX_DOBRO ON CASA_ITENS COMPUTED BY (PESO * 2)",
          "CREATE VIEW CASA_VISAO AS SELECT ID, PESO FROM CASA_ITENS",
          "CREATE TRIGGER CASA_ITENS_BI FOR CASA_ITENS BEFORE INSERT AS BEGIN NEW.PESO = COALESCE(NEW.PESO, 1); END",
          "CREATE PROCEDURE CASA_SOMA (A INTEGER = 5) RETURNS (B INTEGER) AS BEGIN B = A + 1; SUSPEND; END",
          "CREATE PACKAGE CASA_PACOTE AS BEGIN FUNCTION DOBRA (X INTEGER = 2) RETURNS INTEGER; END",
          "CREATE PACKAGE BODY CASA_PACOTE AS BEGIN FUNCTION DOBRA (X INTEGER) RETURNS INTEGER AS BEGIN RETURN X * 2; END END"})
        office.Execute(QString::fromLatin1(sql));
    office.Detach();
    cmp::FbConnection database;
    database.settings() = {copy, login().User, login().Password, {}, QStringLiteral("ISO8859_1"), 3};
    const auto read = [&database](const QString& object) {
        std::unique_ptr<cmp::Query> q = database.createQuery();
        q->sql() = QStringList{object.isEmpty() ? ConsultaCodigoDoBanco() : ConsultaCodigoDoObjeto()};
        if (!object.isEmpty())
            q->setParam(QStringLiteral("OBJETO"), object);
        std::vector<PecaDeCodigo> out;
        for (q->open(); !q->eof(); q->next())
            out.push_back(PecaDaLinha([&q](const QString& name) { return q->field(name); }));
        q->close();
        return out;
    };
    const auto line = [](const PecaDeCodigo& p) {
        return QStringLiteral("%1 %2 %3 %4 %5").arg(p.tipo).arg(p.nome, p.alvo).arg(p.quando).arg(QString::fromLatin1(p.blr.toHex()));
    };
    database.setConnected(true);
    ASSERT_TRUE(database.isConnected());
    const std::vector<PecaDeCodigo> whole = read({});
    ASSERT_GT(whole.size(), 300u);
    std::map<QString, QStringList> byName;
    for (const PecaDeCodigo& p : whole) {
        byName[p.nome] << line(p);
        if (!p.alvo.isEmpty() && p.alvo != p.nome)
            byName[p.alvo] << line(p);
    }
    for (const char* own : {"CASA_NOTA", "CASA_ITENS", "CASA_PESO", "CASA_IX_DOBRO", "CASA_VISAO", "CASA_ITENS_BI", "CASA_SOMA",
                            "CASA_PACOTE", "DOBRO", "A", "X"})
        EXPECT_TRUE(byName.count(QLatin1String(own))) << own;
    QStringList differ;
    for (auto& [name, expected] : byName) {
        QStringList found;
        for (const PecaDeCodigo& p : read(name))
            found << line(p);
        expected.sort();
        found.sort();
        if (found != expected)
            differ << name;
    }
    EXPECT_TRUE(read(QStringLiteral("CASA_NENHUM")).empty());
    database.setConnected(false);
    EXPECT_TRUE(differ.isEmpty()) << differ.join(u' ').toStdString();
}

// The run's start removes the work folders of runs killed before they removed theirs, in a folder
// of its own under the temporary one. Run as root (an administrator's update) with a temporary
// folder every user may write, where another user put a folder and a link at such names: their
// folder and what the link names stay as they were; only the run's own leftovers go.
TEST_F(UpdateRun, TheStartRemovesOnlyItsOwnLeftoversAndFollowsNoLink)
{
    if (const QString without = testsupport::SemOutroUsuario(); !without.isEmpty())
        GTEST_SKIP() << qPrintable(without);
    QTemporaryDir base;
    ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    if (const QString closed = testsupport::PastaFechadaAcima(base.path()); !closed.isEmpty())
        GTEST_SKIP() << qPrintable(closed) << " is closed to other users";
    const QString shared = base.filePath(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    // a process id no process has any more
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const QString dead = QString::number(gone);
    const auto fill = [](const QString& dir, int files) {
        if (!QDir().mkpath(dir + QStringLiteral("/sub")))
            return false;
        for (int i = 0; i < files; ++i) {
            QFile f(dir + (i % 2 ? QStringLiteral("/sub/f%1") : QStringLiteral("/f%1")).arg(i));
            if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
                return false;
        }
        return true;
    };
    const QString victim = base.filePath(QStringLiteral("root-files"));
    ASSERT_TRUE(fill(victim, 40));
    const QString theirs = shared + QStringLiteral("/folha-atualizacao-") + dead + QStringLiteral("-deles");
    const QString link = shared + QStringLiteral("/folha-atualizacao-") + dead + QStringLiteral("-link");
    ASSERT_TRUE(testsupport::ComoOutroUsuario([&] { return fill(theirs, 6) && QFile::link(victim, link); }));
    // the run's own leftovers: where older releases kept them, and in its own folder
    const QString ownOld = shared + QStringLiteral("/folha-atualizacao-") + dead + QStringLiteral("-antiga");
    const QString privateParent = shared + QStringLiteral("/folha-atualizacao-%1").arg(::geteuid());
    const QString ownNew = privateParent + u'/' + dead + QStringLiteral("-nova");
    ASSERT_TRUE(fill(ownOld, 4));
    ASSERT_TRUE(QDir().mkdir(privateParent));
    ASSERT_EQ(::chmod(QFile::encodeName(privateParent).constData(), 0700), 0);
    ASSERT_TRUE(fill(ownNew, 4));
    // the folder of runs of a user whose number no process has (a clerk's uid is seldom a live
    // process id), holding a run of a live process: no leftover, it stays whole
    const QString usersFolder = shared + QStringLiteral("/folha-atualizacao-") + dead;
    const QString running = usersFolder + u'/' + QString::number(::getpid()) + QStringLiteral("-viva");
    ASSERT_TRUE(fill(running, 2));

    const QByteArray tmpBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(shared));
    {
        const auto restore = qScopeGuard([&] { qputenv("TMPDIR", tmpBefore); });
        TUpdateRun start(form(), upgrade);
    }
    const auto count = [](const QString& dir) {
        return QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot).size()
            + QDir(dir + QStringLiteral("/sub")).entryList(QDir::Files | QDir::NoDotAndDotDot).size();
    };
    EXPECT_EQ(count(victim), 40);
    EXPECT_EQ(count(theirs), 6);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(ownOld));
    EXPECT_FALSE(QFileInfo::exists(ownNew));
    EXPECT_EQ(count(running), 2);
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(privateParent).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0700));
    EXPECT_EQ(st.st_uid, ::geteuid());
}

// The office's code that reaches outside its database is refused before the run's first statement,
// whichever way the run would have come to it: a clerk's trigger on VERSAO, which the run writes at
// its end, that copies through a command written in a text the rows of another office's database,
// which only the administrator may read, and writes over them there; and an office's procedure
// running such a command written plainly, which the comparison engine would have had to read.
// Through the test's upgrade and through the comparison engine: the run stops in words naming the
// piece and whose file it is, and both databases are as they were.
TEST_F(UpdateRun, OfficeCodeReachingOutsideIsRefusedBeforeAnyStatement)
{
    const QString outro = otherOfficesDatabase();
    const QString bloco = QStringLiteral("EXECUTE BLOCK AS ") + copiesTheOtherOffice(outro);
    const struct {
        const char* name;
        QStringList ddl;
        const char* named;
    } cases[] = {
        {"a trigger on VERSAO running a block written in a text",
         {QStringLiteral("CREATE TABLE COPIADO (NOME VARCHAR(40))"),
          QStringLiteral("CREATE TRIGGER T_VERSAO FOR VERSAO AFTER INSERT OR UPDATE OR DELETE AS BEGIN EXECUTE STATEMENT '%1'; END")
              .arg(QString(bloco).replace(u'\'', QStringLiteral("''")))},
         "gatilho T_VERSAO da tabela VERSAO (executa comandos escritos num texto (EXECUTE STATEMENT), que podem alcançar outros "
         "bancos de dados)"},
        {"a procedure running a command written plainly",
         {QStringLiteral("CREATE TABLE COPIADO (NOME VARCHAR(40))"),
          QStringLiteral("CREATE PROCEDURE P_ESCRITORIO RETURNS (N INTEGER) AS BEGIN EXECUTE STATEMENT 'SELECT COUNT(*) FROM "
                         "PESSOAS' INTO :N; SUSPEND; END")},
         "procedimento P_ESCRITORIO (executa comandos escritos num texto (EXECUTE STATEMENT), que podem alcançar outros bancos "
         "de dados)"},
    };
    const QString owner = liveDatabaseOwner();
    for (const auto& c : cases) {
        for (const bool engine : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (engine ? ", through the comparison engine" : ", through the test's upgrade"));
            makeDatabaseAgain();
            TFbAttachment live = attach(mainDatabase());
            for (const QString& sql : c.ddl)
                live.Execute(sql);
            live.Detach();
            const QString was = fingerprint(mainDatabase());
            CloseLog();
            openLog();
            interaction.Errors.clear();
            EXPECT_EQ(engine ? runWithTheEngine() : run(), 1) << logLines().join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(interaction.Errors.size(), 1) << logLines().join(QLatin1Char('\n')).toStdString();
            const QString said = interaction.Errors.first();
            EXPECT_TRUE(said.contains(QStringLiteral("A base de dados %1 (%2) guarda código que o Atualizador não executa: %3. ")
                                          .arg(mainDatabase(), owner, QString::fromUtf8(c.named))))
                << said.toStdString();
            EXPECT_EQ(logLines().filter(QStringLiteral("1° passo")).size(), 0);
            EXPECT_EQ(attach(outro).Text(QStringLiteral("SELECT LIST(NOME) FROM PESSOAS")), QStringLiteral("CLIENTE SIGILOSO"));
            EXPECT_EQ(fingerprint(mainDatabase()), was);
            EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM COPIADO")), QStringLiteral("0"));
            expectWritable();
        }
    }
}

// The office's own table trigger that stays inside its database still does not run with the
// administrator's rights: on VERSAO, which the run writes, and on a table whose rows the release
// brings, it is inactive while the run writes and given back active in the new file, named in the
// closing box. Through the test's upgrade and through the comparison engine.
TEST_F(UpdateRun, OfficeTableTriggersAreOffWhileTheRunWritesAndGivenBack)
{
    referenceDb().Execute(QStringLiteral("INSERT INTO PESSOAS (ID, NOME) VALUES (3, 'ANA')"));
    shipTables({{1, "PESSOAS", "", "ID", "", true, false}});
    for (const bool engine : {false, true}) {
        SCOPED_TRACE(engine ? "through the comparison engine" : "through the test's upgrade");
        makeDatabaseAgain({"CREATE TABLE DISPAROS (GATILHO VARCHAR(20))",
                           "CREATE TRIGGER T_VERSAO FOR VERSAO AFTER INSERT OR UPDATE OR DELETE AS BEGIN INSERT INTO DISPAROS "
                           "VALUES ('T_VERSAO'); END",
                           "CREATE TRIGGER T_PESSOAS_ESCRITORIO FOR PESSOAS AFTER INSERT OR UPDATE AS BEGIN INSERT INTO DISPAROS "
                           "VALUES ('T_PESSOAS_ESCRITORIO'); END"});
        CloseLog();
        openLog();
        RunState().Notices.clear();
        ASSERT_EQ(engine ? runWithTheEngine() : run(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
        TFbAttachment after = attach(mainDatabase());
        EXPECT_EQ(after.Text(QStringLiteral("SELECT LIST(VERSAO) FROM VERSAO")), QStringLiteral("10.1"));
        EXPECT_EQ(after.Text(QStringLiteral("SELECT COUNT(*) FROM DISPAROS")), QStringLiteral("0"));
        EXPECT_EQ(after.Text(QStringLiteral("SELECT LIST(TRIM(RDB$TRIGGER_NAME), ',') FROM (SELECT RDB$TRIGGER_NAME FROM "
                                            "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('T_VERSAO', 'T_PESSOAS_ESCRITORIO') AND "
                                            "RDB$TRIGGER_INACTIVE = 0 ORDER BY 1)")),
                  QStringLiteral("T_PESSOAS_ESCRITORIO,T_VERSAO"));
        const QStringList named = RunState().Notices.filter(QStringLiteral("Gatilhos próprios desta base de dados não foram executados"));
        ASSERT_EQ(named.size(), 1) << RunState().Notices.join(u'\n').toStdString();
        EXPECT_TRUE(named.first().contains(QStringLiteral("gatilho T_PESSOAS_ESCRITORIO da tabela PESSOAS, gatilho T_VERSAO da "
                                                          "tabela VERSAO.")))
            << named.first().toStdString();
        // the trigger works again for the office's own writes
        after.Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = VERSAO"));
        EXPECT_EQ(after.Text(QStringLiteral("SELECT COUNT(*) FROM DISPAROS")), QStringLiteral("1"));
    }
}

// A clerk still attached keeps the lock waiting; meanwhile another clerk commits a new body of the
// office's procedure, which the office's CHECK on VERSAO calls, copying through EXECUTE STATEMENT ...
// ON EXTERNAL the rows of another office's database, which only the administrator may read. The
// user tries again once they left: the run judges what the lock holds before the copy takes it,
// and stops naming the procedure, the live database given back writable as it was, nothing copied.
// Through the test's upgrade and through the comparison engine.
TEST_F(UpdateRun, AClerksChangeCommittedWhileTheLockWaitsIsJudgedBeforeTheCopy)
{
    const QString outro = otherOfficesDatabase();
    const QString owner = liveDatabaseOwner();
    for (const bool engine : {false, true}) {
        SCOPED_TRACE(engine ? "through the comparison engine" : "through the test's upgrade");
        makeDatabaseAgain({"CREATE TABLE COPIADO (NOME VARCHAR(40))",
                           "CREATE PROCEDURE CASA_CONTA RETURNS (Q INTEGER) AS BEGIN SELECT COUNT(*) FROM PESSOAS INTO :Q; "
                           "SUSPEND; END",
                           "ALTER TABLE VERSAO ADD CONSTRAINT CASA_VERSAO CHECK (EXISTS (SELECT 1 FROM CASA_CONTA) OR VERSAO IS "
                           "NOT NULL)"});
        auto clerk = std::make_unique<TFbAttachment>(attach(mainDatabase()));
        interaction.BusyQuestions = 0;
        interaction.OnRetryBusy = [&] {
            if (clerk) {
                attach(mainDatabase()).Execute(QStringLiteral("CREATE OR ALTER PROCEDURE CASA_CONTA RETURNS (Q INTEGER) AS ") +
                                               copiesTheOtherOffice(outro).chopped(3) + QStringLiteral("SUSPEND; END"));
                clerk.reset();
            }
            return true;
        };
        CloseLog();
        openLog();
        interaction.Errors.clear();
        EXPECT_EQ(engine ? runWithTheEngine() : run(), 1) << logLines().join(QLatin1Char('\n')).toStdString();
        interaction.OnRetryBusy = nullptr;
        EXPECT_EQ(interaction.BusyQuestions, 1);
        ASSERT_EQ(interaction.Errors.size(), 1) << logLines().join(QLatin1Char('\n')).toStdString();
        const QString said = interaction.Errors.first();
        EXPECT_TRUE(said.contains(QStringLiteral("A base de dados %1 (%2) guarda código que o Atualizador não executa: "
                                                 "procedimento CASA_CONTA (alcança outro banco de dados). ")
                                      .arg(mainDatabase(), owner)))
            << said.toStdString();
        EXPECT_EQ(attach(outro).Text(QStringLiteral("SELECT LIST(NOME) FROM PESSOAS")), QStringLiteral("CLIENTE SIGILOSO"));
        EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM COPIADO")), QStringLiteral("0"));
        EXPECT_EQ(fingerprint(mainDatabase()), before);
        expectNothingLeft();
        expectWritable();
    }
}

// A clerk who may write the live database hung a trigger on VERSAO, which the run writes, and one on
// connecting, each copying through EXECUTE STATEMENT ... ON EXTERNAL the rows of another office's
// database, which only the administrator may read, and writing over them there; and gave each the
// system flag of the engine's own triggers, as another user does: in an edited backup, restored
// (the engine fires a trigger of flag 1, 4 or 5 as any other). Run by the administrator as SYSDBA,
// through the test's upgrade and through the comparison engine, the run stops before its first
// step naming the trigger; run with the administrator's own login, which may not keep the
// database's triggers from running, it stops before its first attachment saying so. Either way the
// other database is as it was, nothing was copied, and the live database is as it was.
TEST_F(UpdateRun, ATriggerFlaggedAsTheEnginesIsJudgedAndNeverRuns)
{
    const QString outro = otherOfficesDatabase();
    const QString copia = copiesTheOtherOffice(outro);
    const QString owner = liveDatabaseOwner();
    // the administrator's own login: a user of the server, or any name on the local engine
    const TFbLogin own{QStringLiteral("ADMFOLHA"), throughServer() ? QStringLiteral("Adm#2026") : QString()};
    if (throughServer())
        attach(outro).Execute(QStringLiteral("CREATE OR ALTER USER ADMFOLHA PASSWORD 'Adm#2026'"));
    const auto dropUser = qScopeGuard([&] {
        if (throughServer())
            attach(outro).Execute(QStringLiteral("DROP USER ADMFOLHA"));
    });
    for (const bool onConnect : {false, true}) {
        for (const int flag : {1, 4, 5}) {
            makeDatabaseAgain();
            TFbAttachment live = attach(mainDatabase());
            live.Execute(QStringLiteral("CREATE TABLE COPIADO (NOME VARCHAR(40))"));
            live.Execute(onConnect ? QStringLiteral("CREATE TRIGGER T_VERSAO INACTIVE ON CONNECT AS ") + copia
                                   : QStringLiteral("CREATE TRIGGER T_VERSAO FOR VERSAO INACTIVE AFTER INSERT OR UPDATE OR DELETE AS ") +
                                         copia);
            live.Detach();
            ASSERT_EQ(testsupport::RestauraComFlagDeSistema(address(mainDatabase()), address(mainDatabase()), "T_VERSAO", flag,
                                                            login().User, login().Password),
                      QString());
            ASSERT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT RDB$SYSTEM_FLAG || RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS "
                                                                 "WHERE RDB$TRIGGER_NAME = 'T_VERSAO'")),
                      QString::number(flag) + u'0');
            const QString was = fingerprint(mainDatabase());
            for (const int way : {0, 1, 2}) {
                SCOPED_TRACE(QStringLiteral("%1, flag %2, %3")
                                 .arg(onConnect ? QStringLiteral("on connecting") : QStringLiteral("on VERSAO"))
                                 .arg(flag)
                                 .arg(way == 0   ? QStringLiteral("through the test's upgrade")
                                      : way == 1 ? QStringLiteral("through the comparison engine")
                                                 : QStringLiteral("with the administrator's own login"))
                                 .toStdString());
                CloseLog();
                openLog();
                interaction.Errors.clear();
                const TFbLogin administrator{RunState().Settings.User, RunState().Settings.Password};
                if (way == 2) {
                    RunState().Settings.User = own.User;
                    RunState().Settings.Password = own.Password;
                }
                const int code = way == 0 ? run() : runWithTheEngine();
                RunState().Settings.User = administrator.User;
                RunState().Settings.Password = administrator.Password;
                EXPECT_EQ(code, 1) << logLines().join(QLatin1Char('\n')).toStdString();
                ASSERT_EQ(interaction.Errors.size(), 1) << logLines().join(QLatin1Char('\n')).toStdString();
                const QString said = interaction.Errors.first();
                const QString named = onConnect ? QStringLiteral("gatilho T_VERSAO (roda ao conectar; marcado como do próprio "
                                                                 "Firebird, que não o fez; alcança outro banco de dados)")
                                                : QStringLiteral("gatilho T_VERSAO da tabela VERSAO (marcado como do próprio "
                                                                 "Firebird, que não o fez; alcança outro banco de dados)");
                if (way == 2) {
                    EXPECT_TRUE(said.contains(QStringLiteral("O usuário ADMFOLHA do Firebird não pode impedir que os gatilhos "
                                                               "do banco de dados ")))
                        << said.toStdString();
                    EXPECT_TRUE(said.contains(QStringLiteral("Execute a atualização como SYSDBA ou como o dono do banco de dados.")))
                        << said.toStdString();
                } else
                    EXPECT_TRUE(said.contains(QStringLiteral("A base de dados %1 (%2) guarda código que o Atualizador não "
                                                             "executa: %3. ")
                                                  .arg(mainDatabase(), owner, named)))
                        << said.toStdString();
                EXPECT_EQ(logLines().filter(QStringLiteral("1° passo")).size(), 0);
                EXPECT_EQ(attach(outro).Text(QStringLiteral("SELECT LIST(NOME) FROM PESSOAS")), QStringLiteral("CLIENTE SIGILOSO"));
                EXPECT_EQ(fingerprint(mainDatabase()), was);
                EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT COUNT(*) FROM COPIADO")), QStringLiteral("0"));
            }
        }
    }
}

// The release's migration writes a table the office guards with its own triggers: one that writes
// each change into the office's log, and one that refuses a change of the name. Neither runs at any
// write of the run (the migration's, the comparison's, the rows', VERSAO's): the log stays empty,
// the run ends well, and the box says they were off while the run wrote and are given back, as
// they are in the new file.
TEST_F(UpdateRun, TheMigrationWritesATableWithTheOfficesTriggersOff)
{
    migration = "UPDATE PESSOAS SET NOME = NOME || ' (MIGRADO)';\n";
    ship();
    for (const bool engine : {false, true}) {
        SCOPED_TRACE(engine ? "through the comparison engine" : "through the test's upgrade");
        makeDatabaseAgain();
        TFbAttachment live = attach(mainDatabase());
        for (const char* sql :
             {"CREATE TABLE CASA_AUDITORIA (QUEM VARCHAR(40))", "CREATE EXCEPTION CASA_NOME_FIXO 'O nome não muda'",
              "CREATE TRIGGER CASA_AUDITA FOR PESSOAS AFTER UPDATE AS BEGIN INSERT INTO CASA_AUDITORIA VALUES (OLD.NOME); END",
              "CREATE TRIGGER CASA_GUARDA FOR PESSOAS BEFORE UPDATE AS BEGIN IF (NEW.NOME IS DISTINCT FROM OLD.NOME) THEN "
              "EXCEPTION CASA_NOME_FIXO; END"})
            live.Execute(QString::fromUtf8(sql));
        live.Detach();
        CloseLog();
        openLog();
        RunState().Notices.clear();
        ASSERT_EQ(engine ? runWithTheEngine() : run(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
        TFbAttachment after = attach(mainDatabase());
        EXPECT_EQ(after.Text(QStringLiteral("SELECT LIST(NOME, ',') FROM (SELECT NOME FROM PESSOAS ORDER BY ID)")),
                  QStringLiteral("JOÃO (MIGRADO),MARIA (MIGRADO)"));
        EXPECT_EQ(after.Text(QStringLiteral("SELECT COUNT(*) FROM CASA_AUDITORIA")), QStringLiteral("0"));
        EXPECT_EQ(after.Text(QStringLiteral("SELECT LIST(TRIM(RDB$TRIGGER_NAME), ',') FROM (SELECT RDB$TRIGGER_NAME FROM "
                                            "RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'CASA_' AND RDB$TRIGGER_INACTIVE = 0 "
                                            "ORDER BY 1)")),
                  QStringLiteral("CASA_AUDITA,CASA_GUARDA"));
        const QStringList named = RunState().Notices.filter(QStringLiteral("Gatilhos próprios desta base de dados"));
        ASSERT_EQ(named.size(), 1) << RunState().Notices.join(u'\n').toStdString();
        EXPECT_EQ(named.first(), QStringLiteral("Gatilhos próprios desta base de dados não foram executados pela atualização: "
                                                "ficaram desativados enquanto ela gravava na base de dados e foram reativados "
                                                "depois: gatilho CASA_AUDITA da tabela PESSOAS, gatilho CASA_GUARDA "
                                                "da tabela PESSOAS."));
        // they guard the office's own writes again
        EXPECT_THROW(after.Execute(QStringLiteral("UPDATE PESSOAS SET NOME = 'OUTRO' WHERE ID = 1")), TFbError);
    }
}

// A database an earlier release of the system made, built from that release's own scripts (its
// commit's db/ folder, the one whose procedure the printer of BLR cannot read): its code is that
// release's, vouched where the release put it by the list the tools made from the history, and the
// run brings it to the release.
TEST_F(UpdateRun, ADatabaseOfAnEarlierReleaseBuiltFromItsOwnScriptsUpgrades)
{
    QTemporaryDir dir;
    QProcess git;
    git.setWorkingDirectory(buildpaths::sourceDir());
    git.start(QStringLiteral("git"), {QStringLiteral("archive"), QStringLiteral("-o"), dir.filePath(QStringLiteral("db.tar")),
                                      QStringLiteral("7ce76d81"), QStringLiteral("db/scripts.txt"), QStringLiteral("db/schema"),
                                      QStringLiteral("db/data")});
    if (!git.waitForFinished(60000) || git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0)
        GTEST_SKIP() << "the release's scripts are not in this clone's history: " << git.readAllStandardError().toStdString();
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-x"), QStringLiteral("-C"), dir.path(), QStringLiteral("-f"),
                                      dir.filePath(QStringLiteral("db.tar"))});
    ASSERT_TRUE(tar.waitForFinished(60000) && tar.exitCode() == 0) << tar.readAllStandardError().toStdString();
    const QString earlier = dir.filePath(QStringLiteral("anterior.fdb"));
    QProcess mkdb;
    mkdb.setProcessChannelMode(QProcess::MergedChannels);
    mkdb.start(buildpaths::binDir(u"/folha-mkdb"), {QStringLiteral("--scripts"), dir.filePath(QStringLiteral("db")), earlier});
    ASSERT_TRUE(mkdb.waitForFinished(300000) && mkdb.exitCode() == 0) << mkdb.readAll().toStdString();
    systemDatabase(mainDatabase(), QFile::encodeName(earlier).constData(), QStringLiteral("0.1"));
    systemDatabase(referenceSource(), buildpaths::templateDb(), QStringLiteral("10.2"));
    shippedList = systemShippedList();
    ship();

    ASSERT_EQ(runWithTheEngine(), 0) << interaction.Errors.join(u'\n').toStdString() << "\n"
                                     << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(attach(mainDatabase()).Text(QStringLiteral("SELECT VERSAO FROM VERSAO")), QStringLiteral("10.2"));
    EXPECT_TRUE(interaction.Errors.isEmpty()) << interaction.Errors.join(u'\n').toStdString();
}

// A clerk who may write the live database hung on connecting a trigger that, through EXECUTE
// STATEMENT ... ON EXTERNAL, copies the rows of another office's database, which only the
// administrator may read, into the live one and writes over them there. The Updater the
// administrator runs fires it at none of its attachments (its own, its comparison's, its gbaks'):
// the other database is as it was, nothing was copied, and the trigger stays in the upgraded
// database, named in the closing box as kept and never run.
TEST_F(UpdateRun, ADatabaseTriggerOfTheOfficeIsKeptNamedAndNeverRun)
{
    const QString outro = otherOfficesDatabase();
    TFbAttachment live = attach(mainDatabase());
    live.Execute(QStringLiteral("CREATE TABLE COPIADO (NOME VARCHAR(40))"));
    live.Execute(QStringLiteral("CREATE TRIGGER T_AO_CONECTAR ON CONNECT AS ") + copiesTheOtherOffice(outro));
    live.Detach();
    shipWithoutBodies();

    ASSERT_EQ(runWithTheEngine(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(attach(outro).Text(QStringLiteral("SELECT LIST(NOME) FROM PESSOAS")), QStringLiteral("CLIENTE SIGILOSO"));
    TFbAttachment after = attach(mainDatabase());
    EXPECT_EQ(after.Text(QStringLiteral("SELECT COUNT(*) FROM COPIADO")), QStringLiteral("0"));
    EXPECT_EQ(after.Text(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'T_AO_CONECTAR' AND "
                                        "RDB$TRIGGER_INACTIVE = 0")),
              QStringLiteral("1"));
    EXPECT_EQ(after.Text(QStringLiteral("SELECT LIST(VERSAO) FROM VERSAO")), QStringLiteral("10.1"));
    EXPECT_FALSE(RunState()
                     .Notices
                     .filter(QStringLiteral("gatilho do banco de dados T_AO_CONECTAR (o Atualizador não o executa, e o Folha "
                                            "não abre a base de dados enquanto ele existir)"))
                     .isEmpty())
        << RunState().Notices.join(u'\n').toStdString();
}

// The releases as the tools make them: the release tool itself (updater-pack, run as the supplier
// runs it) over the list of what each release shipped and the release history kept beside the
// scripts (both written from the history of the scripts), with a reference built from today's
// scripts; and an office's database of an earlier release, built from the scripts its commit kept.
class UpdateRunFromTheReleaseHistory : public UpdateRun {
protected:
    void SetUp() override
    {
        UpdateRun::SetUp();
        // The supplier's private key, in the file the release tool reads; the program trusts its pair.
        const auto [privateKey, publicKey] = NewReleaseKeys();
        SetReleaseSigningKey(privateKey);
        SetTrustedReleaseKey(publicKey);
        QFile key(inFolder(QStringLiteral("chave-da-versao.pem")));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        key.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        key.write(privateKey);
        key.close();
        QFile::remove(referenceSource());
        ASSERT_TRUE(QFile::copy(buildpaths::templateDb(), referenceSource()));
        QFile::setPermissions(referenceSource(), QFile::ReadOwner | QFile::WriteOwner);
        for (const char* name : {"procedimentos.sql", "gatilhos.sql"}) {
            QFile script(inFolder(QLatin1String(name)));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write("-- nada a reconstruir\n");
        }
        QFile versions(buildpaths::sourceDir(u"/db/versoes.txt"));
        ASSERT_TRUE(versions.open(QIODevice::ReadOnly));
        releases = ParseReleaseHistory(versions.readAll());
        ASSERT_GT(releases.size(), 1);
    }

    // The release tool over the given list (the one kept beside the scripts by default): its exit
    // code, what it wrote to stderr in `said`.
    int pack(QString* said = nullptr, const QString& list = buildpaths::sourceDir(u"/db/objetos-entregues.txt"))
    {
        QDir(shipped()).removeRecursively();
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FOLHA_RELEASE_KEY"), inFolder(QStringLiteral("chave-da-versao.pem")));
        env.insert(QStringLiteral("ISC_USER"), login().User);
        env.insert(QStringLiteral("ISC_PASSWORD"), login().Password);
        tool.setProcessEnvironment(env);
        tool.start(buildpaths::binDir(u"/updater-pack"),
                   {shipped(), inFolder(QStringLiteral("procedimentos.sql")), inFolder(QStringLiteral("gatilhos.sql")),
                    referenceSource(), QStringLiteral("--historico"), buildpaths::sourceDir(u"/db/versoes.txt"),
                    QStringLiteral("--entregues"), list});
        if (!tool.waitForFinished(300000)) {
            tool.kill();
            tool.waitForFinished();
        }
        if (said)
            *said = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    // The live database: a copy of `file`, owned as the engine's own databases are.
    void officeDatabase(const QString& file)
    {
        QFile::remove(mainDatabase());
        ASSERT_TRUE(QFile::copy(file, mainDatabase()));
        QFile::setPermissions(mainDatabase(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        struct stat dir {};
        if (::geteuid() == 0 && ::stat(QFile::encodeName(folder()).constData(), &dir) == 0 && dir.st_uid != 0) {
            ASSERT_EQ(::chown(QFile::encodeName(mainDatabase()).constData(), dir.st_uid, dir.st_gid), 0);
        }
    }

    // The release that first shipped an object, by the list kept beside the scripts.
    static QString firstShipped(const QString& kind, const QString& name)
    {
        QFile list(buildpaths::sourceDir(u"/db/objetos-entregues.txt"));
        if (!list.open(QIODevice::ReadOnly))
            return {};
        for (const TShippedObject& o : ParseShippedList(list.readAll()))
            if (o.Kind == kind && o.Name == name)
                return o.Since;
        return {};
    }

    QString text(const QString& sql) { return attach(mainDatabase()).Text(sql); }

    // A run refused before any statement, its box saying each of `said`, the database at `release`.
    void expectRefused(const QStringList& said, const QString& release)
    {
        CloseLog();
        openLog();
        interaction.Errors.clear();
        EXPECT_EQ(runWithTheEngine(), 1);
        ASSERT_EQ(interaction.Errors.size(), 1) << logLines().join(u'\n').toStdString();
        for (const QString& words : said)
            EXPECT_TRUE(interaction.Errors.first().contains(words)) << words.toStdString() << "\n---\n"
                                                                    << interaction.Errors.first().toStdString();
        EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty()) << logLines().join(u'\n').toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT VERSAO FROM VERSAO")), release);
        expectNothingLeft();
    }

    // The database of the release at `at` in the history (0: the oldest), built from the scripts its
    // commit kept, as the build builds the oldest's; empty where this clone lacks that history.
    QString releaseDatabase(qsizetype at)
    {
        const QString file = inFolder(QStringLiteral("versao-%1.fdb").arg(at + 1));
        if (QFileInfo::exists(file))
            return file;
        QProcess build;
        build.setProcessChannelMode(QProcess::MergedChannels);
        build.setWorkingDirectory(buildpaths::sourceDir());
        build.start(QStringLiteral("bash"), {buildpaths::sourceDir(u"/scripts/base-de-versao.sh"), QString::number(at + 1),
                                             file, buildpaths::binDir(u"/folha-mkdb")});
        if (!build.waitForFinished(300000) || build.exitStatus() != QProcess::NormalExit || build.exitCode() != 0) {
            ADD_FAILURE() << build.readAll().toStdString();
            return {};
        }
        return file;
    }

    // Whether the release at `at` wrote its bare number in VERSAO (its commit's build named no
    // release of the structure), as scripts/base-de-versao.sh tells.
    bool wroteTheBareNumber(qsizetype at)
    {
        QFile versions(buildpaths::sourceDir(u"/db/versoes.txt"));
        if (!versions.open(QIODevice::ReadOnly))
            return false;
        QStringList commits;
        for (const QByteArray& line : versions.readAll().split('\n'))
            if (static const QRegularExpression commit(QStringLiteral("^# ([0-9a-f]{7,})$"));
                commit.match(QString::fromLatin1(line)).hasMatch())
                commits << QString::fromLatin1(line.mid(2));
        QProcess git;
        git.setWorkingDirectory(buildpaths::sourceDir());
        git.start(QStringLiteral("git"), {QStringLiteral("cat-file"), QStringLiteral("-e"),
                                          commits.value(at) + QStringLiteral(":cmake/SchemaRelease.cmake")});
        return git.waitForFinished(60000) && git.exitStatus() == QProcess::NormalExit && git.exitCode() != 0 &&
               !commits.value(at).isEmpty();
    }

    // What each release of the history shipped, by the list kept beside the scripts ("KIND NAME").
    std::vector<QStringList> shippedByRelease()
    {
        QFile list(buildpaths::sourceDir(u"/db/objetos-entregues.txt"));
        if (!list.open(QIODevice::ReadOnly))
            return {};
        return ObjectsOfReleases(ParseShippedList(list.readAll()), releases);
    }

    // The office's own object of that kind under that name, made in the live database (`key`: the
    // name of a table's primary key): a procedure of its own parameters, a view of its own columns,
    // a table of its own shape with two rows, a trigger of its own body, an exception of its own
    // message. False for a kind the office does not name so.
    bool plantOfficeObject(const QString& object, const QString& key = {})
    {
        const QString kind = object.section(u' ', 0, 0), name = object.section(u' ', 1);
        TFbAttachment live = attach(mainDatabase());
        if (kind == QLatin1String("PROCEDURE"))
            live.Execute(QStringLiteral("CREATE PROCEDURE %1 (MESES INTEGER) RETURNS (QUANTOS INTEGER) AS BEGIN QUANTOS = MESES * 2; "
                                        "SUSPEND; END")
                             .arg(name));
        else if (kind == QLatin1String("VIEW"))
            live.Execute(QStringLiteral("CREATE VIEW %1 (CODIGO_DA_CASA, NOME_DA_CASA) AS SELECT ID, NOME FROM GE_UF").arg(name));
        else if (kind == QLatin1String("TABLE")) {
            live.Execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL, DESCRICAO_DA_CASA VARCHAR(60), CONSTRAINT %2 PRIMARY "
                                        "KEY (ID))")
                             .arg(name, key.isEmpty() ? QStringLiteral("PK_CASA_%1").arg(qHash(name) % 100000) : key));
            live.Detach();
            live = attach(mainDatabase());
            live.Execute(QStringLiteral("INSERT INTO %1 VALUES (100, 'FECHAMENTO')").arg(name));
            live.Execute(QStringLiteral("INSERT INTO %1 VALUES (300, 'ARQUIVO')").arg(name));
        } else if (kind == QLatin1String("TRIGGER"))
            live.Execute(QStringLiteral("CREATE TRIGGER %1 FOR GE_UF ACTIVE BEFORE UPDATE POSITION 30 AS DECLARE VARIABLE CASA "
                                        "INTEGER; BEGIN CASA = 1; END")
                             .arg(name));
        else if (kind == QLatin1String("EXCEPTION"))
            live.Execute(QStringLiteral("CREATE EXCEPTION %1 'Lançamento fechado pela contabilidade do escritório.'").arg(name));
        else
            return false;
        live.Detach();
        return true;
    }

    // The refusal's words for the office's object under a name a later release gave its own.
    static QString officesWords(const QString& object)
    {
        const QString kind = object.section(u' ', 0, 0), name = object.section(u' ', 1);
        static const QHash<QString, QString> said{{QStringLiteral("PROCEDURE"), QStringLiteral("O procedimento %1 desta base de dados "
                                                                                                 "é do escritório, feito antes")},
                                                  {QStringLiteral("VIEW"), QStringLiteral("A visão %1 desta base de dados é do "
                                                                                          "escritório, feita antes")},
                                                  {QStringLiteral("TABLE"), QStringLiteral("A tabela %1 desta base de dados é do "
                                                                                           "escritório, feita antes")},
                                                  {QStringLiteral("TRIGGER"), QStringLiteral("O gatilho %1 desta base de dados é "
                                                                                             "do escritório, feito antes")},
                                                  {QStringLiteral("EXCEPTION"), QStringLiteral("A exceção %1 desta base de dados é "
                                                                                               "do escritório, feita antes")}};
        return said.contains(kind) ? said.value(kind).arg(name) : QString();
    }

    // Where the run placed the database, as its log says it.
    QStringList placedAt()
    {
        const QStringList said = logLines().filter(QStringLiteral("Versao pelos objetos: "));
        return said.isEmpty() ? QStringList() : said.first().section(QStringLiteral("Versao pelos objetos: "), 1).split(QStringLiteral(", "));
    }

    QStringList releases;  // the release history kept beside the scripts, oldest first
};

// The release tool takes the list and the history the tools wrote from the history of the scripts,
// and refuses a list that does not account for every object by its releases: a line without the
// release that first shipped it, one naming a release the history lacks, and an object of the
// reference the list does not give this release.
TEST_F(UpdateRunFromTheReleaseHistory, TheReleaseToolTakesOnlyTheListTheHistoryMade)
{
    QString said;
    ASSERT_EQ(pack(&said), 0) << said.toStdString();
    // it ships the releases before this one, and lets go what an earlier one shipped and this one does not
    EXPECT_EQ(ParseReleaseHistory(ReadShippedFile(shipped(), ReleaseHistoryFile)).value(0), releases.first());
    const QByteArray discards = ReadShippedFile(shipped(), DiscardListFile);
    for (const char* gone : {"DIRF_COPIA_FERIAS", "DIRF_FERIAS_NO_PERIODO"})
        EXPECT_TRUE(discards.contains(gone)) << gone;
    QFile real(buildpaths::sourceDir(u"/db/objetos-entregues.txt"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray list = real.readAll();
    const QByteArray line = "TABLE FP_PARAMETRO_GRUPO desde ";
    ASSERT_TRUE(list.contains(line));
    const qsizetype at = list.indexOf(line), end = list.indexOf('\n', at);
    const QByteArray whole = list.mid(at, end - at);
    const struct {
        const char* what;
        QByteArray list;
        const char* refusal;
    } cases[] = {
        {"a line without its release", QByteArray(list).replace(whole, "TABLE FP_PARAMETRO_GRUPO"),
         "TABLE FP_PARAMETRO_GRUPO: sem a versao que primeiro o entregou"},
        {"a release the history lacks", QByteArray(list).replace(whole, "TABLE FP_PARAMETRO_GRUPO desde 0.1+feitoamao000"),
         "TABLE FP_PARAMETRO_GRUPO: a versao 0.1+feitoamao000 nao esta no historico"},
        {"an object of the reference the list leaves out", QByteArray(list).replace(whole + '\n', ""),
         "TABLE FP_PARAMETRO_GRUPO: a lista nao o da a esta versao"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = inFolder(QStringLiteral("lista-%1.txt").arg(&c - cases));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.list);
        f.close();
        EXPECT_EQ(pack(&said, path), 1);
        EXPECT_TRUE(said.contains(QLatin1String(c.refusal))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("scripts/objetos-entregues.sh"))) << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(inFolder(QStringLiteral("entregues/") + ManifestFile)));
    }
}

// On the oldest release (which wrote only its number in VERSAO, as every release before the
// structure's release named its scripts), the office's table under the name a later release gave
// one of its catalogues is the office's whatever its key is called or however it is shaped, even
// as the release shapes its own: refused before any statement with its rows as they were; and so
// are the office's procedure, view and exception under names later releases brought.
TEST_F(UpdateRunFromTheReleaseHistory, OnTheOldestReleaseTheOfficesObjectsUnderLaterNamesAreRefusedWhateverTheirShape)
{
    if (!QFileInfo::exists(buildpaths::oldestReleaseDb()))
        GTEST_SKIP() << "sem a base da versão mais antiga (só um clone com o histórico a constrói)";
    ASSERT_EQ(pack(), 0);
    officeDatabase(buildpaths::oldestReleaseDb());
    const QString release = text(QStringLiteral("SELECT VERSAO FROM VERSAO"));
    ASSERT_FALSE(release.contains(u'+')) << release.toStdString();  // the bare number: VERSAO places it at no one release
    for (const char* kind : {"TABLE FP_PARAMETRO_GRUPO", "PROCEDURE ARREDONDA_CENTAVOS", "VIEW CARGOS_VIEW", "EXCEPTION E_LANCAMENTO"})
        ASSERT_NE(firstShipped(QString::fromLatin1(kind).section(u' ', 0, 0), QString::fromLatin1(kind).section(u' ', 1)),
                  releases.first())
            << kind;
    TFbAttachment live = attach(mainDatabase());
    for (const char* sql :
         {"CREATE PROCEDURE ARREDONDA_CENTAVOS (VALOR NUMERIC(18,6)) RETURNS (RESULTADO NUMERIC(18,2)) AS BEGIN RESULTADO = "
          "TRUNC(VALOR * 100) / 100.00; SUSPEND; END",
          "CREATE VIEW CARGOS_VIEW (ID, NOME) AS SELECT ID, NOME FROM GE_UF",
          "CREATE EXCEPTION E_LANCAMENTO 'Lançamento fechado pela contabilidade.'"})
        live.Execute(QString::fromUtf8(sql));
    live.Detach();
    const QString office = text(QStringLiteral(
        "SELECT LIST(D, '|') FROM (SELECT CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(2000)) D FROM RDB$PROCEDURES WHERE "
        "RDB$PROCEDURE_NAME = 'ARREDONDA_CENTAVOS' UNION ALL SELECT CAST(RDB$VIEW_SOURCE AS VARCHAR(2000)) FROM RDB$RELATIONS "
        "WHERE RDB$RELATION_NAME = 'CARGOS_VIEW' UNION ALL SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = "
        "'E_LANCAMENTO')"));
    ASSERT_EQ(office.count(u'|'), 2) << office.toStdString();
    for (const char* key : {"ID INTEGER NOT NULL PRIMARY KEY, DESCRICAO VARCHAR(60)",
                            "ID INTEGER NOT NULL, DESCRICAO VARCHAR(60), CONSTRAINT PK_GRUPO_DA_CASA PRIMARY KEY (ID)",
                            // shaped and keyed as the release makes its own
                            "ID BIGINT NOT NULL, DESCRICAO VARCHAR(60), CONSTRAINT PK_FP_PARAMETRO_GRUPO PRIMARY KEY (ID)"}) {
        SCOPED_TRACE(key);
        attach(mainDatabase()).Execute(QStringLiteral("CREATE TABLE FP_PARAMETRO_GRUPO (%1)").arg(QLatin1String(key)));
        TFbAttachment db = attach(mainDatabase());
        db.Execute(QStringLiteral("INSERT INTO FP_PARAMETRO_GRUPO VALUES (100, 'FECHAMENTO')"));
        db.Execute(QStringLiteral("INSERT INTO FP_PARAMETRO_GRUPO VALUES (300, 'ARQUIVO')"));
        db.Detach();
        expectRefused({QStringLiteral("A tabela FP_PARAMETRO_GRUPO desta base de dados é do escritório, feita antes de o sistema ter "
                                      "uma tabela com esse nome"),
                       QStringLiteral("O procedimento ARREDONDA_CENTAVOS desta base de dados é do escritório"),
                       QStringLiteral("A visão CARGOS_VIEW desta base de dados é do escritório"),
                       QStringLiteral("A exceção E_LANCAMENTO desta base de dados é do escritório")},
                      release);
        EXPECT_EQ(text(QStringLiteral("SELECT LIST(ID || ' ' || DESCRICAO, ',') FROM (SELECT * FROM FP_PARAMETRO_GRUPO ORDER BY ID)")),
                  QStringLiteral("100 FECHAMENTO,300 ARQUIVO"));
        EXPECT_EQ(text(QStringLiteral(
                      "SELECT LIST(D, '|') FROM (SELECT CAST(RDB$PROCEDURE_SOURCE AS VARCHAR(2000)) D FROM RDB$PROCEDURES WHERE "
                      "RDB$PROCEDURE_NAME = 'ARREDONDA_CENTAVOS' UNION ALL SELECT CAST(RDB$VIEW_SOURCE AS VARCHAR(2000)) FROM "
                      "RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CARGOS_VIEW' UNION ALL SELECT RDB$MESSAGE FROM RDB$EXCEPTIONS "
                      "WHERE RDB$EXCEPTION_NAME = 'E_LANCAMENTO')")),
                  office);
        EXPECT_EQ(text(QStringLiteral("SELECT RESULTADO FROM ARREDONDA_CENTAVOS(1.239)")), QStringLiteral("1.23"));
        attach(mainDatabase()).Execute(QStringLiteral("DROP TABLE FP_PARAMETRO_GRUPO"));
    }
}

// On the release just before the one that brought the trigger FP_FUNCIONARIO_SADE_CCUSTO_DATA (its
// VERSAO names it), the office's own trigger of that name is the office's: refused before any
// statement, its body as the office wrote it.
TEST_F(UpdateRunFromTheReleaseHistory, TheOfficesTriggerUnderTheNameALaterReleaseBringsIsRefused)
{
    ASSERT_EQ(pack(), 0);
    const QString brought = firstShipped(QStringLiteral("TRIGGER"), QStringLiteral("FP_FUNCIONARIO_SADE_CCUSTO_DATA"));
    const qsizetype at = releases.indexOf(brought);
    ASSERT_GT(at, 0) << brought.toStdString();
    const QString previous = releases.at(at - 1);
    ASSERT_TRUE(previous.contains(u'+')) << previous.toStdString();  // a release that wrote its own name
    officeDatabase(buildpaths::templateDb());
    TFbAttachment live = attach(mainDatabase());
    live.Execute(QStringLiteral("UPDATE VERSAO SET VERSAO = '%1'").arg(previous));
    live.Execute(QStringLiteral("DROP TRIGGER FP_FUNCIONARIO_SADE_CCUSTO_DATA"));
    live.Execute(QStringLiteral("CREATE TABLE CASA_TROCAS (ID_FUNC_SADE BIGINT, QUANDO TIMESTAMP)"));
    live.Execute(QStringLiteral("CREATE TRIGGER FP_FUNCIONARIO_SADE_CCUSTO_DATA FOR FP_FUNCIONARIO_SADE AFTER UPDATE AS\nBEGIN\n"
                                "  INSERT INTO CASA_TROCAS VALUES (NEW.ID, CURRENT_TIMESTAMP);\nEND"));
    live.Detach();
    const QString body = QStringLiteral("SELECT CAST(RDB$TRIGGER_SOURCE AS VARCHAR(2000)) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = "
                                        "'FP_FUNCIONARIO_SADE_CCUSTO_DATA'");
    const QString office = text(body);
    ASSERT_TRUE(office.contains(QStringLiteral("CASA_TROCAS")));
    expectRefused({QStringLiteral("O gatilho FP_FUNCIONARIO_SADE_CCUSTO_DATA desta base de dados é do escritório, feito antes de o "
                                  "sistema ter um gatilho com esse nome")},
                  previous);
    EXPECT_EQ(text(body), office);
}

// Where VERSAO tells no release apart (every release before the structure's release named its
// scripts wrote the bare number), the database is placed by what its objects are. For the releases
// that added one to three objects, the office's own object under each name the release added (a
// procedure, view, table, trigger or exception of its own, on the database of the release before)
// cannot vouch for the release: the database stays at its own release, the office's object is
// named as the office's and refused before any statement, kept as the office made it. Which
// releases: a representative set of each kind by default, every one with
// FOLHA_TODAS_AS_VERSOES_0_1=1 (each builds a database from its commit's scripts).
TEST_F(UpdateRunFromTheReleaseHistory, TheOfficesObjectUnderTheNameTheNextReleaseAddedIsTheOfficesWhereVersaoTellsNoneApart)
{
    if (!QFileInfo::exists(buildpaths::oldestReleaseDb()))
        GTEST_SKIP() << "sem o histórico das versões (só um clone com o histórico constrói suas bases)";
    ASSERT_EQ(pack(), 0);
    const std::vector<QStringList> shipped = shippedByRelease();
    ASSERT_EQ(shipped.size(), size_t(releases.size()));
    const bool every = qEnvironmentVariableIntValue("FOLHA_TODAS_AS_VERSOES_0_1") == 1;
    // the office's PREVISAO_EXAMES_MEDICO(MESES), its EMPRESAS_VIEW of its own columns, its
    // DEPENDENTES_CONTA, tables keyed as the release keys its own, exceptions of its own message
    const QStringList representative{QStringLiteral("PROCEDURE PREVISAO_EXAMES_MEDICO"), QStringLiteral("VIEW EMPRESAS_VIEW"),
                                     QStringLiteral("PROCEDURE DEPENDENTES_CONTA"), QStringLiteral("TABLE FP_INTCTB_CONFIG_GERAL"),
                                     QStringLiteral("EXCEPTION E_MOVIMENTO"), QStringLiteral("VIEW PENSAO_FUNCIONARIO_VIEW"),
                                     QStringLiteral("PROCEDURE CAGED_REGISTRO_B")};
    int rows = 0;
    for (qsizetype at = 1; at < releases.size(); ++at) {
        if (!wroteTheBareNumber(at))
            break;
        const QSet<QString> before(shipped[size_t(at - 1)].begin(), shipped[size_t(at - 1)].end());
        QStringList added;
        for (const QString& object : shipped[size_t(at)])
            if (!before.contains(object))
                added << object;
        if (added.isEmpty() || added.size() > 3)
            continue;
        QStringList planted;  // the names the office gives its own objects
        QString key;
        for (const QString& object : std::as_const(added))
            if (object.startsWith(QLatin1String("CONSTRAINT PK_")))
                key = object.section(u' ', 1);
        for (const QString& object : std::as_const(added))
            if (!officesWords(object).isEmpty() && (every || representative.contains(object)))
                planted << object;
        if (planted.isEmpty())
            continue;
        SCOPED_TRACE(releases.at(at).toStdString() + ": " + planted.join(u' ').toStdString());
        const QString database = releaseDatabase(at - 1);
        ASSERT_FALSE(database.isEmpty());
        officeDatabase(database);
        for (const QString& object : std::as_const(planted))
            ASSERT_TRUE(plantOfficeObject(object, key)) << object.toStdString();
        // every body and view of the database, summed up by their texts
        const QString everySource = QStringLiteral(
            "SELECT COUNT(*) || ' ' || SUM(MOD(HASH(D), 1000000007)) FROM (SELECT RDB$PROCEDURE_NAME || RDB$PROCEDURE_SOURCE D "
            "FROM RDB$PROCEDURES UNION ALL SELECT RDB$RELATION_NAME || RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE RDB$VIEW_BLR IS "
            "NOT NULL UNION ALL SELECT RDB$TRIGGER_NAME || RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0)");
        const QString sources = text(everySource);
        QStringList said;
        for (const QString& object : std::as_const(planted))
            said << officesWords(object);
        expectRefused(said, QStringLiteral("0.1"));
        // placed at the release it is (beside those that only added what it lacks)
        EXPECT_TRUE(placedAt().contains(releases.at(at - 1))) << placedAt().join(u' ').toStdString();
        // and never a release's object of its own called the office's
        for (const QString& object : shipped[size_t(at - 1)])
            EXPECT_FALSE(interaction.Errors.value(0).contains(u' ' + object.section(u' ', 1) + QStringLiteral(" desta base de dados")))
                << object.toStdString();
        EXPECT_EQ(text(everySource), sources);
        for (const QString& object : std::as_const(planted)) {
            if (object.startsWith(QLatin1String("PROCEDURE "))) {
                EXPECT_EQ(text(QStringLiteral("SELECT QUANTOS FROM %1(6)").arg(object.section(u' ', 1))), QStringLiteral("12"));
            } else if (object.startsWith(QLatin1String("TABLE "))) {
                EXPECT_EQ(text(QStringLiteral("SELECT LIST(ID || ' ' || DESCRICAO_DA_CASA, ',') FROM (SELECT * FROM %1 ORDER BY ID)")
                                   .arg(object.section(u' ', 1))),
                          QStringLiteral("100 FECHAMENTO,300 ARQUIVO"));
            }
        }
        ++rows;
    }
    EXPECT_GE(rows, every ? 30 : int(representative.size()));
}

// A system object the office dropped from a database whose VERSAO tells no release apart is the
// release's still: it never makes the objects its release brought with it the office's (no advice
// to drop a release's table), the log names it as the system's, missing, which the update brings
// back; a procedure, a view, a CHECK rule and a trigger, each from the release that brought it
// beside others. The run is stopped by the office's own procedure under a later release's name,
// before any statement; one of them runs whole and the closing box names what it made again.
TEST_F(UpdateRunFromTheReleaseHistory, ASystemObjectTheOfficeDroppedIsTheReleasesAndNamedAsSuch)
{
    if (!QFileInfo::exists(buildpaths::oldestReleaseDb()))
        GTEST_SKIP() << "sem o histórico das versões (só um clone com o histórico constrói suas bases)";
    ASSERT_EQ(pack(), 0);
    const std::vector<QStringList> shipped = shippedByRelease();
    ASSERT_EQ(shipped.size(), size_t(releases.size()));
    const struct {
        const char* dropped;
        const char* drop;
        const char* words;
    } cases[] = {
        {"PROCEDURE DEPENDENTES_SF", "DROP PROCEDURE DEPENDENTES_SF", "procedimento DEPENDENTES_SF"},
        {"VIEW PENSAO_DEPENDENTE_VIEW", "DROP VIEW PENSAO_DEPENDENTE_VIEW", "visão PENSAO_DEPENDENTE_VIEW"},
        {"CONSTRAINT CK_FP_EMPRESAS_SIND_FLAGS", "ALTER TABLE FP_EMPRESAS_SINDICATOS DROP CONSTRAINT CK_FP_EMPRESAS_SIND_FLAGS",
         "regra CK_FP_EMPRESAS_SIND_FLAGS"},
        {"TRIGGER FP_GRUPOS_FIXOS_EMPRESA_BI", "DROP TRIGGER FP_GRUPOS_FIXOS_EMPRESA_BI", "gatilho FP_GRUPOS_FIXOS_EMPRESA_BI"},
    };
    const QString later = QStringLiteral("PROCEDURE PREVISAO_EXAMES_MEDICO");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dropped);
        const QString brought = firstShipped(QString::fromLatin1(c.dropped).section(u' ', 0, 0), QString::fromLatin1(c.dropped).section(u' ', 1));
        const qsizetype at = releases.indexOf(brought);
        ASSERT_GT(at, 0) << brought.toStdString();
        ASSERT_TRUE(wroteTheBareNumber(at));
        ASSERT_LT(at, releases.indexOf(firstShipped(QStringLiteral("PROCEDURE"), QStringLiteral("PREVISAO_EXAMES_MEDICO"))));
        const QSet<QString> before(shipped[size_t(at - 1)].begin(), shipped[size_t(at - 1)].end());
        QStringList withIt;  // what the release brought beside it
        for (const QString& object : shipped[size_t(at)])
            if (!before.contains(object) && object != QLatin1String(c.dropped))
                withIt << object;
        ASSERT_FALSE(withIt.isEmpty());
        officeDatabase(releaseDatabase(at));
        attach(mainDatabase()).Execute(QString::fromLatin1(c.drop));
        ASSERT_TRUE(plantOfficeObject(later));
        expectRefused({officesWords(later)}, QStringLiteral("0.1"));
        EXPECT_TRUE(placedAt().contains(releases.at(at))) << placedAt().join(u' ').toStdString();
        EXPECT_FALSE(placedAt().contains(releases.at(at - 1))) << placedAt().join(u' ').toStdString();
        for (const QString& object : shipped[size_t(at)])
            EXPECT_FALSE(interaction.Errors.value(0).contains(u' ' + object.section(u' ', 1) + QStringLiteral(" desta base de dados")))
                << object.toStdString();
        EXPECT_FALSE(interaction.Errors.value(0).contains(QStringLiteral("apague a tabela"))) << interaction.Errors.value(0).toStdString();
        const QStringList missing = logLines().filter(QStringLiteral("Objetos do sistema que faltam nesta base de dados"));
        ASSERT_EQ(missing.size(), 1) << logLines().join(u'\n').toStdString();
        EXPECT_TRUE(missing.first().contains(QString::fromUtf8(c.words))) << missing.first().toStdString();
    }
    // the whole run: the procedure the office dropped comes back, said in the closing box
    officeDatabase(releaseDatabase(releases.indexOf(firstShipped(QStringLiteral("PROCEDURE"), QStringLiteral("DEPENDENTES_SF")))));
    attach(mainDatabase()).Execute(QStringLiteral("DROP PROCEDURE DEPENDENTES_SF"));
    CloseLog();
    openLog();
    interaction.Errors.clear();
    ASSERT_EQ(runWithTheEngine(), 0) << interaction.Errors.join(u'\n').toStdString() << "\n" << logLines().join(u'\n').toStdString();
    const QStringList box = RunState().Notices.filter(QStringLiteral("Objetos do sistema que a versão desta base de dados trazia"));
    ASSERT_EQ(box.size(), 1) << RunState().Notices.join(u'\n').toStdString();
    EXPECT_TRUE(box.first().contains(QStringLiteral("procedimento DEPENDENTES_SF"))) << box.first().toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'DEPENDENTES_SF'")), QStringLiteral("1"));
}

// An office's database of the release before the employer's rate on partners and the
// self-employed shipped, every FPAS row at "Alíquota SADE" 0,00, the office having typed its own
// rate in one of them: the Updater's run brings the law's rate (20 %, 22,5 % for the financial
// institutions) to every row the office left as it came, and keeps the office's, naming it.
TEST_F(UpdateRunFromTheReleaseHistory, TheLawsEmployersRateReachesTheFPASRowsTheOfficeLeftAsTheyCame)
{
    if (!QFileInfo::exists(buildpaths::oldestReleaseDb()))
        GTEST_SKIP() << "sem o histórico das versões (só um clone com o histórico constrói suas bases)";
    // the newest release whose commit came before the rate shipped
    QStringList commits;
    QFile versions(buildpaths::sourceDir(u"/db/versoes.txt"));
    ASSERT_TRUE(versions.open(QIODevice::ReadOnly));
    for (const QByteArray& line : versions.readAll().split('\n'))
        if (static const QRegularExpression commit(QStringLiteral("^# ([0-9a-f]{7,})$")); commit.match(QString::fromLatin1(line)).hasMatch())
            commits << QString::fromLatin1(line.mid(2));
    ASSERT_EQ(commits.size(), releases.size());
    qsizetype at = -1;
    for (qsizetype i = 0; i < commits.size(); ++i) {
        QProcess git;
        git.setWorkingDirectory(buildpaths::sourceDir());
        git.start(QStringLiteral("git"), {QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), QStringLiteral("319e80ce"), commits.at(i)});
        ASSERT_TRUE(git.waitForFinished(60000) && git.exitStatus() == QProcess::NormalExit);
        if (git.exitCode() == 1)
            at = i;
    }
    ASSERT_GT(at, 0);
    officeDatabase(releaseDatabase(at));
    ASSERT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM FP_FPAS WHERE PERC_SADE <> 0")), QStringLiteral("0"));
    // the office's own rate for trade
    attach(mainDatabase()).Execute(QStringLiteral("UPDATE FP_FPAS SET PERC_SADE = 15 WHERE CODIGO = '000515'"));
    ASSERT_EQ(pack(), 0);

    ASSERT_EQ(runWithTheEngine(), 0) << interaction.Errors.join(u'\n').toStdString() << "\n" << logLines().join(u'\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT LIST(CODIGO || ' ' || PERC_SADE, '; ') FROM (SELECT CODIGO, PERC_SADE FROM FP_FPAS "
                                  "WHERE CODIGO IN ('000507', '000515', '000736', '000868') ORDER BY CODIGO)")),
              QStringLiteral("000507 20.00; 000515 15.00; 000736 22.50; 000868 0.00"));
    // no row the office left as it came keeps the earlier releases' 0,00 where the law has a rate
    TFbAttachment reference = referenceDb();
    const QString lawsRates = reference.Text(QStringLiteral("SELECT LIST(CODIGO || ' ' || PERC_SADE, '; ') FROM (SELECT CODIGO, "
                                                            "PERC_SADE FROM FP_FPAS WHERE CODIGO <> '000515' ORDER BY CODIGO)"));
    reference.Detach();
    EXPECT_EQ(text(QStringLiteral("SELECT LIST(CODIGO || ' ' || PERC_SADE, '; ') FROM (SELECT CODIGO, PERC_SADE FROM FP_FPAS "
                                  "WHERE CODIGO <> '000515' ORDER BY CODIGO)")),
              lawsRates);
    const QStringList kept = RunState().Notices.filter(QStringLiteral("tabela FP_FPAS"));
    ASSERT_EQ(kept.size(), 1) << RunState().Notices.join(u'\n').toStdString();
    EXPECT_TRUE(kept.first().startsWith(QStringLiteral("Linhas que a versão traz e que o escritório já tinha digitado com outros "
                                                        "valores ficaram como o escritório as digitou")))
        << kept.first().toStdString();
    EXPECT_TRUE(kept.first().endsWith(QStringLiteral("tabela FP_FPAS, 1 linha(s): CODIGO = 000515."))) << kept.first().toStdString();
}

}  // namespace

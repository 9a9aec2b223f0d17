// The last step of the update: the program files of the release go into the updates database,
// one row per file with its version and bytes, once every file matches the release's manifest.
#include "support/PeImage.h"
#include "support/UpdaterTest.h"

#include "DatabaseServices.h"
#include "ProgramFiles.h"
#include "ScriptArchives.h"
#include "Unitlog.h"
#include "UpdateRun.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>

using namespace updatertest;

namespace {

// Packs a four-part version into one number, 16 bits a part with the first part highest, so
// comparing numbers compares versions. ver(1, 2, 3, 4) is 0x0001000200030004, or 281483566841860.
// Parts aren't masked: one above 65535 would spill into its neighbour.
constexpr quint64 ver(quint64 a, quint64 b, quint64 c, quint64 d) { return a << 48 | b << 32 | c << 16 | d; }

// The step never reaches the engine.
class TNoUpgrade : public TSchemaUpgrade {
public:
    bool Upgrade(const QString&, const QString&, const TFbLogin&, QStringList&) override { return false; }
    bool Matches(const QString&, const QString&, const TFbLogin&) override { return false; }
};

// Fixture around one cycle: put() fills the program folder, sign() writes the manifest for its
// contents, upload() runs the step, and rows() reads back what the database holds. A put() after
// sign() leaves the manifest stale, which the refusal cases rely on.
class ProgramUpload : public UpdaterDatabaseTest {
public:
    void SetUp() override
    {
        UpdaterDatabaseTest::SetUp();
        qputenv("FOLHA_UPDATER_SHIPPED_DIR", QFile::encodeName(shipped()));
        ASSERT_TRUE(QDir().mkpath(programs()));
        openLog();
        RunState().RunFailed = true;  // as while a mode runs
        create(mainDatabase()).Detach();
        TDatabaseServices(form()).CheckService();  // creates the updates database
        // A fatal failure here keeps the test body from running, so a service check that left no
        // server shows up with its log and not as a puzzling upload error.
        ASSERT_FALSE(RunState().Settings.Server.isEmpty()) << logLines().join(QLatin1Char('\n')).toStdString();
    }

    void TearDown() override
    {
        // The variable belongs to the whole process, so it would otherwise outlive this test's
        // folder.
        qunsetenv("FOLHA_UPDATER_SHIPPED_DIR");
        UpdaterDatabaseTest::TearDown();
    }

    QString shipped() const { return folder() + QStringLiteral("/entregues"); }
    QString programs() const { return shipped() + QLatin1Char('/') + ProgramFilesFolder; }

    // Overwrites a file of the same name. The destructor closes the file, so its bytes are written
    // out by the time sign() or upload() reads them. A failed assert leaves only this helper, not
    // the calling test.
    void put(const QString& name, const QByteArray& bytes)
    {
        QFile f(programs() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The manifest of what the folder holds now.
    void sign()
    {
        QByteArray manifest;
        // A file that ProgramFileNames leaves out gets no manifest line. Paths are relative to the
        // shipped folder, as in programas/z.xml.
        for (const QString& name : ProgramFileNames(programs())) {
            QFile f(programs() + QLatin1Char('/') + name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            manifest += ManifestLine(ProgramFilesFolder + QLatin1Char('/') + name, f.readAll()) + '\n';
        }
        WriteManifest(shipped(), manifest);
    }

    // The exit code of a halted step, 0 when it ended normally.
    int upload()
    {
        // Each call builds a new TUpdateRun, so two uploads in one test share only the database,
        // the folder, the log and RunState().
        return exitCodeOf([this] { TUpdateRun(form(), upgrade).UploadProgramFiles(); });
    }

    // NOME=version:bytes for every row, by name.
    QString rows()
    {
        // A separate attachment sees only committed rows. The inner ORDER BY sets the order in
        // which LIST joins them, and an empty table gives an empty string. The cast limits test
        // files to 4000 bytes; a longer one would make the query fail.
        TFbAttachment db = attach(updatesDatabase());
        return db.Text(QStringLiteral("SELECT LIST(NOMES || '=' || VERSAO || ':' || CAST(BINARIO AS VARCHAR(4000) "
                                      "CHARACTER SET OCTETS), '|') FROM (SELECT * FROM ARQUIVOS ORDER BY NOMES)"));
    }
    static QString row(const QString& name, quint64 version, const QByteArray& bytes)
    {
        // Latin-1 turns each byte into one character, so binary content can be compared as text.
        return name + QLatin1Char('=') + QString::number(version) + QLatin1Char(':') + QString::fromLatin1(bytes);
    }

    bool logged(const QString& start) const
    {
        const QStringList lines = logLines();
        return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); });
    }

    TNoUpgrade upgrade;
};

TEST_F(ProgramUpload, StoresEveryPatternInAnyCaseHiddenFilesTooInPatternOrder)
{
    const QByteArray exe = image(false, ver(1, 2, 3, 4));
    // No version resource: the row is expected with version 0.
    const QByteArray hidden = image(true, std::nullopt);
    const QByteArray bpl = image(true, ver(10, 0, 5, 7));
    const QByteArray dll = image(false, ver(0, 9, 0, 1));
    const QByteArray xml = "<?xml version=\"1.0\"?><modulo VER=\"1.2.3.4\"/>";
    put(QStringLiteral("z.dll"), dll);
    // The apostrophe would end a quoted SQL literal, and the space makes the log list put the name
    // in quotes.
    put(QStringLiteral("Folha O'Neil.exe"), exe);
    put(QStringLiteral(".oculto.EXE"), hidden);
    put(QStringLiteral("Rotinas.Bpl"), bpl);
    put(QStringLiteral("a.xml"), xml);
    put(QStringLiteral("leia-me.txt"), "nao vai");
    ASSERT_TRUE(QDir().mkpath(programs() + QStringLiteral("/pasta.exe")));  // folders never
    sign();

    ASSERT_EQ(upload(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    // Sorted by name in character code order: the dot, then capitals, then small letters. This
    // differs from the storing order, where z.dll precedes a.xml because *.DLL comes before *.XML.
    EXPECT_EQ(rows(), QStringList({row(QStringLiteral(".oculto.EXE"), 0, hidden),
                                   row(QStringLiteral("Folha O'Neil.exe"), ver(1, 2, 3, 4), exe),
                                   row(QStringLiteral("Rotinas.Bpl"), ver(10, 0, 5, 7), bpl),
                                   row(QStringLiteral("a.xml"), ver(1, 2, 3, 4), xml),
                                   row(QStringLiteral("z.dll"), ver(0, 9, 0, 1), dll)})
                          .join(QLatin1Char('|')));
    // The patterns one by one, then the names in the order they were stored.
    const QStringList lines = logLines();
    const qsizetype start = lines.indexOf(QStringLiteral("update de arquivos binarios"));
    ASSERT_GE(start, 0);
    QStringList expected;
    for (const char* pattern : {"*.EXE", "*.BPL", "*.DLL", "*.XML"})
        expected << programs() + QLatin1Char('/') + QLatin1String(pattern);
    expected << QStringLiteral(".oculto.EXE,\"Folha O'Neil.exe\",Rotinas.Bpl,z.dll,a.xml");
    // Five lines follow the start line: four patterns and one list of names.
    EXPECT_EQ(lines.mid(start + 1, 5), expected);
    // One step per stored file; the text file and the folder named pasta.exe don't count.
    EXPECT_EQ(form().ProgressBarGeral->value(), 5);
    EXPECT_EQ(form().ProgressBarGeral->maximum(), 5);
}

TEST_F(ProgramUpload, AFileShippedAgainReplacesItsRowAndOtherCaseIsAnotherFile)
{
    const QByteArray v1 = image(false, ver(1, 0, 0, 1)), v2 = image(false, ver(2, 0, 0, 0)), low = image(true, ver(3, 0, 0, 0));
    const QByteArray old = image(false, std::nullopt);
    put(QStringLiteral("FOLHA.EXE"), v1);
    put(QStringLiteral("ANTIGA.DLL"), old);
    sign();
    ASSERT_EQ(upload(), 0) << logLines().join(QLatin1Char('\n')).toStdString();

    ASSERT_TRUE(QFile::remove(programs() + QStringLiteral("/ANTIGA.DLL")));
    put(QStringLiteral("FOLHA.EXE"), v2);
    put(QStringLiteral("folha.exe"), low);
    // The second manifest must cover the new bytes and the added name, or the upload would be
    // refused.
    sign();
    ASSERT_EQ(upload(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    // A file no longer shipped keeps its row.
    EXPECT_EQ(rows(), QStringList({row(QStringLiteral("ANTIGA.DLL"), 0, old), row(QStringLiteral("FOLHA.EXE"), ver(2, 0, 0, 0), v2),
                                   row(QStringLiteral("folha.exe"), ver(3, 0, 0, 0), low)})
                          .join(QLatin1Char('|')));
}

TEST_F(ProgramUpload, AnEmptyOrMissingFolderTouchesNoRow)
{
    put(QStringLiteral("FOLHA.EXE"), image(false, ver(1, 0, 0, 0)));
    sign();
    ASSERT_EQ(upload(), 0);
    const QString before = rows();
    // The first pass leaves an empty folder, the second none at all.
    for (bool missing : {false, true}) {
        ASSERT_TRUE(QDir(programs()).removeRecursively());
        if (!missing) {
            ASSERT_TRUE(QDir().mkpath(programs()));
        }
        sign();
        EXPECT_EQ(upload(), 0) << logLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(logLines().last(), QString());  // the list, empty
    }
}

// Nothing is written unless every file is the one the release lists.
TEST_F(ProgramUpload, AFileTheManifestDoesNotVouchForWritesNothing)
{
    // The damage is applied after signing, and logged holds just the start of the expected line,
    // so the no-manifest case leaves the rest of the message open.
    struct Case {
        const char* name;
        std::function<void(ProgramUpload&)> damage;
        const char* logged;
    };
    const Case cases[] = {
        {"changed after signing", [](ProgramUpload& t) { t.put(QStringLiteral("z.xml"), "<m VER=\"9.9.9.9\"/>"); },
         "Upload de binarios: programas/z.xml não confere com manifesto.sha256"},
        {"added after signing", [](ProgramUpload& t) { t.put(QStringLiteral("NOVA.DLL"), image(false, 1)); },
         "Upload de binarios: programas/NOVA.DLL não consta de manifesto.sha256"},
        {"no manifest", [](ProgramUpload& t) { QFile::remove(t.shipped() + QLatin1Char('/') + ManifestFile); },
         "Upload de binarios: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseLog();  // a halted run closes its log; each case starts one of its own
        QDir(logFolder()).removeRecursively();
        openLog();
        ASSERT_TRUE(QDir(programs()).removeRecursively() && QDir().mkpath(programs()));
        put(QStringLiteral("FOLHA.EXE"), image(false, ver(1, 0, 0, 0)));
        put(QStringLiteral("z.xml"), "<m VER=\"1.0.0.0\"/>");
        sign();
        c.damage(*this);
        EXPECT_EQ(upload(), 1);
        EXPECT_TRUE(logged(QString::fromUtf8(c.logged))) << logLines().join(QLatin1Char('\n')).toStdString();
        // FOLHA.EXE is intact and comes first in pattern order, so an empty table shows that
        // checking ends before storing starts. The cases share one database, so a row from an
        // earlier case would show here too.
        EXPECT_EQ(rows(), QString());
        EXPECT_TRUE(RunState().RunFailed);
    }
}

TEST_F(ProgramUpload, AFailureOnTheWayKeepsTheRowsStoredBeforeIt)
{
    const QByteArray exe = image(false, ver(1, 0, 0, 0));
    put(QStringLiteral("FOLHA.EXE"), exe);
    // Three parts where four are needed. The manifest matches, so the failure comes only while
    // storing, after the EXE.
    put(QStringLiteral("modulo.xml"), "<modulo VER=\"1.2.3\"/>");
    sign();
    EXPECT_EQ(upload(), 1);
    EXPECT_TRUE(logged(QStringLiteral("Upload de binarios: VER invalido: '1.2.3'"))) << logLines().join(QLatin1Char('\n')).toStdString();
    // The row is visible from another attachment, so it was committed before the XML failed.
    EXPECT_EQ(rows(), row(QStringLiteral("FOLHA.EXE"), ver(1, 0, 0, 0), exe));
}

TEST_F(ProgramUpload, AnUpdatesDatabaseThatDoesNotOpenEndsTheRun)
{
    put(QStringLiteral("FOLHA.EXE"), image(false, ver(1, 0, 0, 0)));
    sign();
    // Replaces the path after SetUp has already created the real database.
    RunState().Settings.UpdatesDatabase = folder() + QStringLiteral("/nao-existe.fdb");
    EXPECT_EQ(upload(), 1);
    EXPECT_TRUE(logged(QStringLiteral("Falha com a base de dados dos binarios."))) << logLines().join(QLatin1Char('\n')).toStdString();
    // A failed opening must not leave a new database behind.
    EXPECT_FALSE(QFileInfo::exists(folder() + QStringLiteral("/nao-existe.fdb")));
}

}  // namespace

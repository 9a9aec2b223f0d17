// The shipped script archives: checked against the manifest, opened in memory with the password,
// refused when anything is off; and the script text as the run executes it.
#include <gtest/gtest.h>

#include "ScriptArchives.h"
#include "UpdateRun.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

namespace {

const QByteArray Script = "SET TERM ^ ;\nCREATE OR ALTER PROCEDURE P AS BEGIN END^\nSET TERM ; ^\n";

struct ArchiveCase {
    const char* name;
    std::function<QByteArray()> archive;
    const char* password;
    const char* error;  // empty: the script comes back
};
void PrintTo(const ArchiveCase& c, std::ostream* os) { *os << c.name; }

class Archives : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(Archives, OpenOnlyWhenWholeAndRight)
{
    const ArchiveCase c = GetParam();
    const QString password = c.password ? QString::fromLatin1(c.password) : ArchivePassword();
    const QByteArray archive = c.archive();
    if (!*c.error) {
        EXPECT_EQ(ExtractScriptEntry(archive, password), Script);
        return;
    }
    try {
        ExtractScriptEntry(archive, password);
        FAIL() << "opened";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.error))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Archives,
    ::testing::Values(ArchiveCase{"Good", [] { return PackScriptEntry(Script, ArchivePassword()); }, nullptr, ""},
                      ArchiveCase{"WrongPassword", [] { return PackScriptEntry(Script, ArchivePassword()); }, "1234", "script.sql"},
                      ArchiveCase{"Empty", [] { return PackScriptEntry("  \n", ArchivePassword()); }, nullptr, "script.sql vazio"},
                      ArchiveCase{"NotAnArchive", [] { return QByteArray("isto nao e um zip"); }, nullptr, "arquivo compactado inválido"},
                      ArchiveCase{"Truncated", [] { return PackScriptEntry(Script, ArchivePassword()).left(40); }, nullptr,
                                  "arquivo compactado inválido"},
                      // A few hundred kilobytes that would unpack into memory beyond any script.
                      ArchiveCase{"BeyondTheBound",
                                  [] { return PackScriptEntry(QByteArray(qsizetype(MaxScriptSize) + 1, '-'), ArchivePassword()); },
                                  nullptr, "script.sql maior que 32 MB"}),
    [](const ::testing::TestParamInfo<ArchiveCase>& info) { return std::string(info.param.name); });

TEST(Archives, EachPackingEnciphersAfresh)
{
    const QByteArray a = PackScriptEntry(Script, ArchivePassword());
    EXPECT_FALSE(a.contains("PROCEDURE"));
    EXPECT_EQ(ExtractScriptEntry(a, ArchivePassword()), Script);
}

// A release in the folder: the scripts and a reference "ref.fdb".
void shipRelease(const QTemporaryDir& dir)
{
    QFile reference(dir.filePath(QStringLiteral("fonte.fdb")));
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    reference.write("base de referencia");
    reference.close();
    WriteRelease(dir.path(), Script, Script, reference.fileName(), QStringLiteral("ref.fdb"), {}, {}, {}, "0.1\n");
}

// The order of releases never rests on their numbers alone, which two builds of one release share:
// a release that does not list the releases before it is not packed, and one whose signed manifest
// lacks the list is not used.
TEST(Manifest, EveryReleaseCarriesTheReleasesBeforeIt)
{
    QTemporaryDir dir;
    QFile reference(dir.filePath(QStringLiteral("fonte.fdb")));
    ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    reference.write("base de referencia");
    reference.close();
    const QString folder = dir.filePath(QStringLiteral("versao"));
    for (const QByteArray& history : {QByteArray(), QByteArray("# nenhuma\n\n")}) {
        try {
            WriteRelease(folder, Script, Script, reference.fileName(), QStringLiteral("ref.fdb"), {}, {}, {}, history);
            FAIL() << "packed without the releases before it";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "versoes.txt: a versao precisa listar as versoes anteriores a ela (--historico "
                                   "<versoes.txt>); sem elas, uma base de uma versao posterior de mesmo numero seria "
                                   "levada de volta a esta");
        }
        EXPECT_FALSE(QFileInfo::exists(folder));
    }

    WriteRelease(dir.path(), Script, Script, reference.fileName(), ReferenceDatabaseFile, {}, {}, {}, "0.1\n");
    EXPECT_EQ(VerifyRelease(dir.path()).at(ReleaseHistoryFile), QByteArray("0.1\n"));
    QFile manifest(dir.filePath(ManifestFile));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    QByteArray without;
    for (const QByteArray& line : manifest.readAll().split('\n'))
        if (!line.isEmpty() && !line.endsWith(ReleaseHistoryFile.toUtf8()))
            without += line + '\n';
    manifest.close();
    WriteManifest(dir.path(), without);
    try {
        VerifyRelease(dir.path());
        FAIL() << "used without the releases before it";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "versoes.txt não consta de manifesto.sha256");
    }
}

TEST(Manifest, OnlyTheShippedBytesPass)
{
    QTemporaryDir dir;
    shipRelease(dir);
    EXPECT_EQ(ReadShippedFile(dir.path(), QStringLiteral("ref.fdb")), QByteArray("base de referencia"));
    EXPECT_EQ(ExtractScriptEntry(ReadShippedFile(dir.path(), TriggerArchive), ArchivePassword()), Script);

    QFile changed(dir.filePath(QStringLiteral("ref.fdb")));
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write("base de referencix");  // same size, other bytes
    changed.close();
    EXPECT_THROW(ReadShippedFile(dir.path(), QStringLiteral("ref.fdb")), std::runtime_error);
    EXPECT_THROW(ReadShippedFile(dir.path(), QStringLiteral("faltando.bin")), std::runtime_error);
    QFile::remove(dir.filePath(ManifestFile));
    EXPECT_THROW(ReadShippedFile(dir.path(), ProcedureArchive), std::runtime_error);
}

// Whoever can write the folder can re-hash the manifest, but cannot sign it.
TEST(Manifest, ARehashedManifestWithoutTheSuppliersSignatureIsRefused)
{
    QTemporaryDir dir;
    shipRelease(dir);
    const QByteArray other = PackScriptEntry("/* ALTER */ DELETE FROM PESSOAS;", ArchivePassword());
    QFile archive(dir.filePath(ProcedureArchive));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.write(other);
    archive.close();
    QFile manifest(dir.filePath(ManifestFile));
    ASSERT_TRUE(manifest.open(QIODevice::ReadWrite));
    QByteArray lines = manifest.readAll();
    QByteArray rehashed;
    for (const QByteArray& line : lines.split('\n'))
        if (!line.isEmpty())
            rehashed += (line.endsWith(ProcedureArchive.toUtf8()) ? ManifestLine(ProcedureArchive, other) : line) + '\n';
    manifest.resize(0);
    manifest.write(rehashed);
    manifest.close();
    try {
        ReadShippedFile(dir.path(), ProcedureArchive);
        FAIL() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "a assinatura de manifesto.sha256 não confere: estes arquivos não são os do fornecedor");
    }
    QFile::remove(dir.filePath(ManifestSignatureFile));
    EXPECT_THROW(ReadShippedFile(dir.path(), QStringLiteral("ref.fdb")), std::runtime_error);
}

struct DropCase {
    const char* name;
    QStringList lines;
    QStringList kept;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class DropBeforeAlter : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropBeforeAlter, KeepsFromTheFirstAlter)
{
    QStringList lines = GetParam().lines;
    DropLinesBeforeAlter(lines);
    EXPECT_EQ(lines, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DropBeforeAlter,
    ::testing::Values(
        DropCase{"FirstLineAlters", {QStringLiteral("ALTER PROCEDURE P;"), QStringLiteral("x")},
                 {QStringLiteral("ALTER PROCEDURE P;"), QStringLiteral("x")}},
        DropCase{"NoAlter", {QStringLiteral("CONNECT 'x';"), QStringLiteral("alter lower case")}, {}},
        DropCase{"CommentMentioningAlter",
                 {QStringLiteral("CONNECT 'x';"), QStringLiteral("/* ALTER daqui */"), QStringLiteral("SET TERM ^ ;")},
                 {QStringLiteral("/* ALTER daqui */"), QStringLiteral("SET TERM ^ ;")}},
        DropCase{"Empty", {}, {}}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST(SplitScript, FollowsTheTerminatorAndKeepsBodiesWhole)
{
    const QString script = QStringLiteral(
        "/* cabecalho; com ponto e virgula */\n"
        "SET SQL DIALECT 3;\n"
        "CREATE TABLE T (A VARCHAR(10) DEFAULT 'a;b');\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS\nBEGIN\n  -- comentario; aqui\n  EXIT;\nEND^\n"
        "SET TERM ; ^\n"
        "COMMIT WORK;\n"
        "INSERT INTO T VALUES ('it''s');\n"
        "-- fim\n");
    EXPECT_EQ(SplitScript(script),
              QStringList({QStringLiteral("CREATE TABLE T (A VARCHAR(10) DEFAULT 'a;b')"),
                           QStringLiteral("CREATE PROCEDURE P AS\nBEGIN\n  -- comentario; aqui\n  EXIT;\nEND"),
                           QStringLiteral("INSERT INTO T VALUES ('it''s')")}));
}

}  // namespace

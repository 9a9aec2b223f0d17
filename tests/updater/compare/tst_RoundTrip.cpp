// The comparer end to end: two Firebird 3 databases made from DDL, the upgrade script run on the
// target, and a second comparison that finds nothing left but the script's header.
#include "CaminhosDaBuild.h"
#include "EngineDatabase.h"
#include "QtPrinters.h"

#include "FbClient.h"

#include "compare/IbExtractor.h"
#include "compare/SchemaComparer.h"
#include "compare/ScriptExecutor.h"
#include "compare/Statement.h"
#include "compare/Structure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace cmp;
using enginetest::EngineDatabase;

namespace {

// One comparison of a master and a target database into an executor on the target.
struct Comparison {
    DatabaseStructure master, target;
    IbExtractor masterExtractor, targetExtractor;
    std::unique_ptr<FbConnection> masterConnection = std::make_unique<FbConnection>();
    std::unique_ptr<FbConnection> targetConnection = std::make_unique<FbConnection>();
    SchemaComparer comparer;
    ScriptExecutor exec;
    QStringList errors;

    Comparison(const EngineDatabase& m, const EngineDatabase& t, Categories categories = {},
               bool extractOnlyCompared = true)
        : Comparison(m.settings(), t.settings(), categories, extractOnlyCompared)
    {
    }
    Comparison(const AttachSettings& m, const AttachSettings& t, Categories categories = {},
               bool extractOnlyCompared = true)
    {
        masterConnection->settings() = m;
        targetConnection->settings() = t;
        masterExtractor.setConnection(masterConnection.get());
        targetExtractor.setConnection(targetConnection.get());
        comparer.setMasterStructure(&master);
        comparer.setTargetStructure(&target);
        comparer.setMasterExtractor(&masterExtractor);
        comparer.setTargetExtractor(&targetExtractor);
        comparer.setExecutor(&exec);
        comparer.compareObjects = categories;
        comparer.serverOptions().setServerVersion(ServerVersion::FireBird3);
        comparer.serverOptions().compare().extractOnlyComparedObjects = extractOnlyCompared;
        comparer.serverOptions().compare().generateCommit = true;
        const auto onError = [this](const QString& text) { errors << text; };
        comparer.onErrorMessage = onError;
        masterExtractor.onErrorMessage = onError;
        targetExtractor.onErrorMessage = onError;
        exec.onErrorMessage = onError;
        exec.setConnection(targetConnection.get());
        exec.breakOnError = true;
    }
    bool run() { return comparer.extractAndCompare() && comparer.compareSucceeded(); }
    // The statements that change the database, as texts.
    QStringList changes() const
    {
        QStringList out;
        for (int i = 0; i < exec.statementCount(); ++i) {
            const Statement* s = exec.statement(i);
            if (s->kind == StatementKind::Statement || s->kind == StatementKind::Procedure ||
                s->kind == StatementKind::Trigger || s->kind == StatementKind::Description)
                out << s->text();
        }
        return out;
    }
    QString script()
    {
        QStringList lines;
        exec.scriptToStrings(lines);
        return lines.join(QStringLiteral("\n"));
    }
};

// Builds a database from a DDL script.
void build(const EngineDatabase& db, const QString& ddl)
{
    if (ddl.trimmed().isEmpty())
        return;
    auto connection = db.connect();
    ScriptExecutor exec;
    exec.serverOptions().setServerVersion(ServerVersion::FireBird3);
    exec.setConnection(connection.get());
    QStringList errors;
    exec.onErrorMessage = [&](const QString& t) { errors << t; };
    ASSERT_TRUE(exec.loadScript(QStringLiteral("SET SQL DIALECT 3;\r\n") + ddl)) << errors.join(u'\n').toStdString();
    ASSERT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();
}

struct RoundTrip {
    QStringList firstChanges;  // what the first comparison wrote
    QStringList secondChanges; // what a comparison after running it writes (nothing, when it worked)
    QStringList restoredChanges;  // the same after a backup and restore of the target
    QStringList validation;       // what validating the restored target found
    QString script;
    QStringList errors;
    bool ran = false;
};

// Firebird QA's protocol: the upgraded target backed up, restored into a new file and validated;
// a comparison with the restored copy finds nothing either.
void backupRestoreAndCompare(const EngineDatabase& master, const EngineDatabase& target, RoundTrip& r)
{
    const AttachSettings s = target.settings();
    const qsizetype colon = s.database.lastIndexOf(QStringLiteral(":/"));
    const QString manager = target.throughServer() && colon > 0 ? s.database.left(colon) + QStringLiteral(":service_mgr")
                                                                : QStringLiteral("service_mgr");
    const QString backup = target.folder() + QStringLiteral("/target.fbk");
    const QString restored = target.folder() + QStringLiteral("/restored.fdb");
    try {
        TFbService service(manager, TFbLogin{s.user, s.password});
        service.Backup(target.path(), backup);
        service.Restore(backup, restored, false);
        r.validation = service.Validate(restored);
    } catch (const TFbError& e) {
        r.validation << e.Message();
        return;
    }
    AttachSettings again = s;
    again.database.replace(target.path(), restored);
    Comparison third(master.settings(), again);
    EXPECT_TRUE(third.run()) << third.errors.join(u'\n').toStdString();
    r.restoredChanges = third.changes();
}

// Master and target from DDL (and the target's rows), compare, run the script on the target and
// compare again.
RoundTrip roundTrip(const QString& masterDdl, const QString& targetDdl, const QStringList& targetRows = {},
                    Categories categories = {})
{
    RoundTrip r;
    EngineDatabase master(QStringLiteral("ISO8859_1"), QStringLiteral("master.fdb"));
    EngineDatabase target(QStringLiteral("ISO8859_1"), QStringLiteral("target.fdb"));
    build(master, masterDdl);
    build(target, targetDdl);
    for (const QString& row : targetRows)
        target.exec(row);
    {
        Comparison first(master, target, categories);
        const bool compared = first.run();
        r.firstChanges = first.changes();
        r.script = first.script();
        r.errors = first.errors;
        if (!compared)
            return r;
        r.ran = first.exec.executeScript();
        r.errors << first.errors.mid(r.errors.size());
        if (!r.ran)
            return r;
    }
    {
        Comparison second(master, target, categories);
        EXPECT_TRUE(second.run()) << second.errors.join(u'\n').toStdString();
        r.secondChanges = second.changes();
    }
    backupRestoreAndCompare(master, target, r);
    return r;
}

TEST(RoundTrip, IdenticalDatabasesGiveTheHeaderOnlyWithNoPassword)
{
    const QString ddl = QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20));\r\n");
    EngineDatabase master(QStringLiteral("ISO8859_1"), QStringLiteral("master.fdb"));
    EngineDatabase target(QStringLiteral("ISO8859_1"), QStringLiteral("target.fdb"));
    build(master, ddl);
    build(target, ddl);
    Comparison c(master, target);
    ASSERT_TRUE(c.run()) << c.errors.join(u'\n').toStdString();
    EXPECT_EQ(c.changes(), QStringList());
    const QString script = c.script();
    EXPECT_TRUE(script.contains(QStringLiteral("CONNECT '"))) << script.toStdString();
    EXPECT_FALSE(script.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive));
    if (!target.password().isEmpty()) {
        EXPECT_FALSE(script.contains(target.password()));
    }
}

struct Case {
    const char* what;
    const char* master;
    const char* target;
    QStringList rows = {};
    const char* expected = "";  // a text the first script must hold
};

TEST(RoundTrip, TableOfChanges)
{
    const Case cases[] = {
        {"new table with a computed column", "CREATE TABLE T (A INTEGER, B INTEGER, C COMPUTED BY (A * B));", "",
         {}, "COMPUTED BY"},
        {"column added in the middle", "CREATE TABLE T (A INTEGER, X INTEGER, B INTEGER);",
         "CREATE TABLE T (A INTEGER, B INTEGER);", {"INSERT INTO T (A, B) VALUES (1, 2)"}, "POSITION 3"},
        {"dropped column a view uses",
         "CREATE TABLE T (A INTEGER);\r\nCREATE VIEW V AS SELECT A FROM T;",
         "CREATE TABLE T (A INTEGER, B INTEGER);\r\nCREATE VIEW V AS SELECT A, B FROM T;", {}, "DROP VIEW"},
        {"target-only table", "CREATE TABLE T (A INTEGER);",
         "CREATE TABLE T (A INTEGER);\r\nCREATE TABLE OLD_T (A INTEGER);", {}, "DROP TABLE"},
        {"renamed column is a drop and an add", "CREATE TABLE T (A INTEGER, NOVO INTEGER);",
         "CREATE TABLE T (A INTEGER, VELHO INTEGER);", {}, "DROP"},
        {"procedures calling new procedures",
         "SET TERM ^ ;\r\nCREATE PROCEDURE P1 RETURNS (X INTEGER) AS BEGIN X = 1; SUSPEND; END^\r\n"
         "CREATE PROCEDURE P2 RETURNS (Y INTEGER) AS BEGIN SELECT X FROM P1 INTO :Y; SUSPEND; END^\r\nSET TERM ; ^",
         "", {}, "P2"},
        {"parameter list change with a caller",
         "SET TERM ^ ;\r\nCREATE PROCEDURE P1 (A INTEGER, B INTEGER) RETURNS (X INTEGER) AS BEGIN X = A + B; SUSPEND; END^\r\n"
         "CREATE PROCEDURE P2 RETURNS (Y INTEGER) AS BEGIN SELECT X FROM P1(1, 2) INTO :Y; SUSPEND; END^\r\nSET TERM ; ^",
         "SET TERM ^ ;\r\nCREATE PROCEDURE P1 (A INTEGER) RETURNS (X INTEGER) AS BEGIN X = A; SUSPEND; END^\r\n"
         "CREATE PROCEDURE P2 RETURNS (Y INTEGER) AS BEGIN SELECT X FROM P1(1) INTO :Y; SUSPEND; END^\r\nSET TERM ; ^",
         {}, "P1"},
        {"trigger body change",
         "CREATE TABLE T (A INTEGER);\r\nSET TERM ^ ;\r\nCREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN NEW.A = 2; END^",
         "CREATE TABLE T (A INTEGER);\r\nSET TERM ^ ;\r\nCREATE TRIGGER T_BI FOR T BEFORE INSERT AS BEGIN NEW.A = 1; END^",
         {}, "ALTER TRIGGER"},
        {"exception change", "CREATE EXCEPTION E 'nova';", "CREATE EXCEPTION E 'velha';", {}, "EXCEPTION"},
        {"key change with referencing foreign keys",
         "CREATE TABLE T (A INTEGER NOT NULL, B INTEGER NOT NULL, CONSTRAINT PK_T PRIMARY KEY (A, B));\r\n"
         "CREATE TABLE F (X INTEGER, Y INTEGER, CONSTRAINT FK_F FOREIGN KEY (X, Y) REFERENCES T (A, B));",
         "CREATE TABLE T (A INTEGER NOT NULL, B INTEGER NOT NULL, CONSTRAINT PK_T PRIMARY KEY (A));\r\n"
         "CREATE TABLE F (X INTEGER, Y INTEGER, CONSTRAINT FK_F FOREIGN KEY (X) REFERENCES T (A));",
         {}, "PK_T"},
        {"grants, roles and comments",
         "CREATE TABLE T (A INTEGER);\r\nCREATE ROLE LEITOR;\r\nGRANT SELECT ON T TO LEITOR;\r\n"
         "COMMENT ON TABLE T IS 'it''s';", "CREATE TABLE T (A INTEGER);", {}, "GRANT"},
        {"column and domain changes keep the rows",
         "CREATE DOMAIN D AS VARCHAR(40);\r\nCREATE TABLE T (A BIGINT, B D DEFAULT 'x', C NUMERIC(15,2));",
         "CREATE DOMAIN D AS VARCHAR(20);\r\nCREATE TABLE T (A INTEGER, B D, C NUMERIC(9,2));",
         {"INSERT INTO T (A, B, C) VALUES (1, 'abc', 2.5)"}, "ALTER"},
        {"hostile names",
         "CREATE TABLE \"a table\" (\"Mixed\" INTEGER, \"select\" INTEGER, \"a\"\"b\" INTEGER);", "", {},
         "\"a table\""},
    };
    for (const Case& c : cases) {
        const RoundTrip r = roundTrip(QString::fromUtf8(c.master), QString::fromUtf8(c.target), c.rows);
        EXPECT_TRUE(r.ran) << c.what << "\n" << r.errors.join(u'\n').toStdString() << "\n" << r.script.toStdString();
        EXPECT_TRUE(r.script.contains(QString::fromUtf8(c.expected))) << c.what << "\n" << r.script.toStdString();
        EXPECT_EQ(r.secondChanges, QStringList()) << c.what;
        EXPECT_EQ(r.validation, QStringList()) << c.what;
        EXPECT_EQ(r.restoredChanges, QStringList()) << c.what;
    }
}

TEST(RoundTrip, RefusedChangesFailTheComparison)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CREATE GLOBAL TEMPORARY TABLE T (A INTEGER) ON COMMIT DELETE ROWS;", "CREATE TABLE T (A INTEGER);"},
        {"CREATE TABLE T (A VARCHAR(10));", "CREATE TABLE T (A VARCHAR(20));"},
    };
    for (const auto& [m, t] : cases) {
        const RoundTrip r = roundTrip(QString::fromLatin1(m), QString::fromLatin1(t));
        EXPECT_FALSE(r.ran) << m;
        EXPECT_FALSE(r.errors.isEmpty()) << m;
    }
}

TEST(RoundTrip, ATargetThatCannotBeReadBuildsNoScript)
{
    EngineDatabase master(QStringLiteral("ISO8859_1"), QStringLiteral("master.fdb"));
    EngineDatabase target(QStringLiteral("ISO8859_1"), QStringLiteral("target.fdb"));
    build(master, QStringLiteral("CREATE TABLE T (A INTEGER);"));
    Comparison c(master, target);
    c.targetConnection->settings().database = target.folder() + QStringLiteral("/missing.fdb");
    EXPECT_FALSE(c.run());
    EXPECT_FALSE(c.comparer.extractSucceeded());
    EXPECT_TRUE(c.master.objs().tables.isEmpty());  // the master was not read
    EXPECT_EQ(c.exec.statementCount(), 0);
}

TEST(RoundTrip, WithoutTablesNoTableIsReadOrCompared)
{
    for (bool onlyCompared : {true, false}) {
        EngineDatabase master(QStringLiteral("ISO8859_1"), QStringLiteral("master.fdb"));
        EngineDatabase target(QStringLiteral("ISO8859_1"), QStringLiteral("target.fdb"));
        build(master, QStringLiteral("CREATE TABLE T (A INTEGER);\r\nCREATE GENERATOR G;"));
        Categories categories;
        categories.remove(Category::Table);
        Comparison c(master, target, categories, onlyCompared);
        ASSERT_TRUE(c.run()) << c.errors.join(u'\n').toStdString();
        EXPECT_EQ(c.master.objs().tables.isEmpty(), onlyCompared);
        EXPECT_EQ(c.changes(), QStringList{QStringLiteral("CREATE GENERATOR G")}) << onlyCompared;
    }
}

// The build's own database against an empty one and against one built from the first scripts
// only: the upgrade leaves no difference, and the older database keeps its rows.
TEST(RoundTrip, TheBuildsDatabaseFromEmptyAndFromAnOlderOne)
{
    const QDir db(buildpaths::sourceDir(u"/db"));
    QStringList older;
    for (const QString& line : [&] {
             QFile f(db.filePath(QStringLiteral("scripts.txt")));
             f.open(QIODevice::ReadOnly);
             return QString::fromUtf8(f.readAll()).split(u'\n');
         }()) {
        const QString name = line.trimmed();
        if (name.isEmpty() || name.startsWith(u'#'))
            continue;
        older << db.filePath(name);
        if (name.endsWith(QLatin1StringView("040_companies.sql")))
            break;
    }
    for (bool fromEmpty : {true, false}) {
        EngineDatabase target(QStringLiteral("ISO8859_1"), QStringLiteral("target.fdb"));
        if (!fromEmpty)
            for (const QString& path : older) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
                build(target, QString::fromUtf8(f.readAll()));
            }
        const QString copy = target.folder() + QStringLiteral("/template.fdb");
        ASSERT_TRUE(QFile::copy(buildpaths::templateDb(), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        AttachSettings master = target.settings();
        master.database.replace(target.path(), copy);
        const QString rowsBefore = fromEmpty ? QString()
                                             : target.value(QStringLiteral("SELECT COUNT(*) AS V FROM GE_CIDADES")).toString();
        {
            Comparison first(master, target.settings());
            ASSERT_TRUE(first.run()) << first.errors.join(u'\n').toStdString();
            ASSERT_TRUE(first.exec.executeScript()) << first.errors.join(u'\n').toStdString() << "\n"
                                                    << first.script().toStdString();
        }
        Comparison second(master, target.settings());
        ASSERT_TRUE(second.run()) << second.errors.join(u'\n').toStdString();
        EXPECT_EQ(second.changes(), QStringList()) << fromEmpty;
        if (!fromEmpty) {
            EXPECT_EQ(target.value(QStringLiteral("SELECT COUNT(*) AS V FROM GE_CIDADES")).toString(), rowsBefore);
        }
    }
}

}  // namespace

// Scripts loaded into the executor run on a real Firebird 3 database, and every script the
// build makes its database from reads without an error (a body the parser cannot read would stop
// every update).
#include "CaminhosDaBuild.h"
#include "EngineDatabase.h"
#include "QtPrinters.h"

#include "compare/BodyParser.h"
#include "compare/Constraint.h"
#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Statement.h"
#include "compare/Table.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace cmp;
using enginetest::EngineDatabase;

namespace {

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The build's scripts in building order.
QStringList buildScripts()
{
    const QDir db(buildpaths::sourceDir(u"/db"));
    QStringList out;
    for (const QString& line : readText(db.filePath(QStringLiteral("scripts.txt"))).split(u'\n')) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && !name.startsWith(u'#'))
            out << db.filePath(name);
    }
    return out;
}

QStringList errorsOf(const MessageStore& messages)
{
    QStringList out;
    for (const Message& m : messages.messages())
        if (m.kind == MessageKind::Error)
            out << QStringLiteral("%1:%2:%3: %4").arg(m.sourceName).arg(m.line).arg(m.column).arg(m.text);
    return out;
}

TEST(ScriptCorpus, EveryScriptAndBodyOfTheBuildReads)
{
    std::vector<std::pair<QString, QString>> scripts;
    for (const QString& path : buildScripts()) {
        scripts.emplace_back(QFileInfo(path).fileName(), readText(path));
        ASSERT_FALSE(scripts.back().second.isEmpty()) << path.toStdString();
    }
    ASSERT_GT(scripts.size(), 10u);
    ObjectCollection objs;
    objs.serverOptions().setServerVersion(ServerVersion::FireBird3);
    MessageStore messages;
    parseScriptsAndBodies(scripts, objs, messages);
    EXPECT_EQ(errorsOf(messages), QStringList());
    EXPECT_GT(objs.procedures.count(), 2);
    EXPECT_GT(objs.triggers.count(), 30);
    EXPECT_GT(objs.views.count(), 5);
    // The bodies were read: a trigger depends on the columns it assigns, a view on its tables.
    for (DbObject* v : objs.views.items())
        EXPECT_FALSE(v->dependsOn.empty()) << v->name.toStdString();
}

// Truncated, cut and spliced scripts: the parsers report errors and never crash nor hang.
TEST(ScriptCorpus, DamagedScriptsNeitherCrashNorHang)
{
    QString sample = readText(buildpaths::sourceDir(u"/db/schema/050_lists_holidays.sql"));
    ASSERT_FALSE(sample.isEmpty());
    const QStringList splices = {QStringLiteral("("), QStringLiteral(")"), QStringLiteral("'"), QStringLiteral("/*"),
                                 QStringLiteral("--"), QStringLiteral("^"), QStringLiteral(";"), QStringLiteral("\""),
                                 QStringLiteral("SET TERM # ;"), QStringLiteral("SELECT"), QStringLiteral("END"),
                                 QStringLiteral("_X"), QStringLiteral("\x1a"), QStringLiteral("|")};
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    for (int round = 0; round < 150; ++round) {
        QString text = sample;
        const int pos = int(next() % quint32(text.size()));
        switch (round % 3) {
        case 0: text.truncate(pos); break;
        case 1: text.remove(pos, int(next() % 40)); break;
        default: text.insert(pos, splices.at(int(next() % quint32(splices.size())))); break;
        }
        ObjectCollection objs;
        MessageStore messages;
        parseScriptsAndBodies({{QStringLiteral("damaged.sql"), text}}, objs, messages);
    }
    // Nesting far beyond any real code is refused, not followed down the stack.
    ObjectCollection objs;
    MessageStore messages;
    parseScriptsAndBodies({{QStringLiteral("deep.sql"), QStringLiteral("CREATE VIEW V AS SELECT ") +
                                                           QString(100000, u'(') + u'1' + QString(100000, u')') +
                                                           QStringLiteral(" FROM T;")}},
                          objs, messages);
    EXPECT_TRUE(messages.hasErrors());
}

class ScriptLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        exec.serverOptions().setServerVersion(ServerVersion::FireBird3);
        connection = db.connect();
        exec.setConnection(connection.get());
        exec.onErrorMessage = [this](const QString& t) { errors << t; };
        exec.onLogNextLine = [this](const QString& t) { log << t; };
    }
    EngineDatabase db;
    std::unique_ptr<FbConnection> connection;
    ScriptExecutor exec;
    QStringList errors, log;
};

TEST_F(ScriptLoading, ALoadedScriptBuildsEveryObject)
{
    const QString script = QStringLiteral(
        "SET SQL DIALECT 3;\r\n"
        "CREATE DOMAIN D_CODE AS VARCHAR(10) NOT NULL;\r\n"
        "CREATE GENERATOR GEN_ITEM;\r\n"
        "CREATE EXCEPTION E_BAD 'Valor inv\u00e1lido';\r\n"
        "CREATE TABLE ITEM (ID INTEGER NOT NULL, CODE D_CODE, QTY INTEGER DEFAULT 0,\r\n"
        "  TOTAL COMPUTED BY (QTY * 2), CONSTRAINT PK_ITEM PRIMARY KEY (ID), CONSTRAINT CK_QTY CHECK (QTY >= 0));\r\n"
        "CREATE TABLE \"Mixed Name\" (\"select\" INTEGER, \"a\"\"b\" INTEGER);\r\n"
        "CREATE INDEX IX_ITEM_CODE ON ITEM (CODE);\r\n"
        "CREATE ROLE LEITOR;\r\n"
        "/* bodies */\r\n"
        "SET TERM ^ ;\r\n"
        "CREATE TRIGGER ITEM_BI FOR ITEM ACTIVE BEFORE INSERT POSITION 0 AS\r\n"
        "BEGIN\r\n  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_ITEM, 1);\r\n"
        "  IF (NEW.QTY > 1000) THEN EXCEPTION E_BAD;\r\nEND^\r\n"
        "CREATE PROCEDURE ITEM_COUNT RETURNS (N INTEGER) AS\r\n"
        "BEGIN\r\n  SELECT COUNT(*) AS V FROM ITEM INTO :N;\r\n  SUSPEND;\r\nEND^\r\n"
        "SET TERM ; ^\r\n"
        "CREATE VIEW ITEM_VIEW (ID, CODE) AS SELECT ID, CODE FROM ITEM;\r\n"
        "GRANT SELECT ON ITEM TO LEITOR;\r\n"
        "GRANT EXECUTE ON PROCEDURE ITEM_COUNT TO LEITOR;\r\n"
        "COMMENT ON TABLE ITEM IS 'Itens';\r\n"
        "COMMIT WORK;\r\n");
    ASSERT_TRUE(exec.loadScript(script)) << errorsOf(exec.messages()).join(u'\n').toStdString();
    ASSERT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();
    const std::pair<const char*, const char*> objects[] = {
        {"SELECT COUNT(*) AS V FROM RDB$FIELDS WHERE RDB$FIELD_NAME = 'D_CODE'", "domain"},
        {"SELECT COUNT(*) AS V FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_ITEM'", "generator"},
        {"SELECT COUNT(*) AS V FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'E_BAD'", "exception"},
        {"SELECT COUNT(*) AS V FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ITEM'", "table"},
        {"SELECT COUNT(*) AS V FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'Mixed Name' AND RDB$FIELD_NAME = 'a\"b'",
         "hostile names"},
        {"SELECT COUNT(*) AS V FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_ITEM_CODE'", "index"},
        {"SELECT COUNT(*) AS V FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = 'CK_QTY'", "check"},
        {"SELECT COUNT(*) AS V FROM RDB$ROLES WHERE RDB$ROLE_NAME = 'LEITOR'", "role"},
        {"SELECT COUNT(*) AS V FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'ITEM_BI'", "trigger"},
        {"SELECT COUNT(*) AS V FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'ITEM_COUNT'", "procedure"},
        {"SELECT COUNT(*) AS V FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ITEM_VIEW'", "view"},
        {"SELECT COUNT(*) AS V FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'LEITOR' AND RDB$RELATION_NAME = 'ITEM_COUNT'",
         "grant"},
        {"SELECT COUNT(*) AS V FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ITEM' AND RDB$DESCRIPTION = 'Itens'",
         "comment"},
    };
    for (const auto& [sql, what] : objects)
        EXPECT_EQ(db.value(QString::fromLatin1(sql)).toInt(), 1) << what;
    // The trigger and its generator work; the exception message kept its accent.
    db.exec(QStringLiteral("INSERT INTO ITEM (CODE, QTY) VALUES ('A', 5)"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT ID AS V FROM ITEM")).toInt(), 1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$MESSAGE AS V FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = 'E_BAD'"))
                  .toString(),
              QStringLiteral("Valor inv\u00e1lido"));
}

TEST_F(ScriptLoading, SetNamesIsAppliedHereAndNeverSent)
{
    ASSERT_TRUE(exec.loadScript(QStringLiteral("SET NAMES WIN1252;\r\nCREATE TABLE T (A INTEGER);\r\n")));
    ASSERT_EQ(exec.statementCount(), 2);
    EXPECT_EQ(exec.statement(0)->kind, StatementKind::SetNames);
    exec.serverOptions().setDbCharSet(QStringLiteral("ISO8859_1"));
    ASSERT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(exec.serverOptions().dbCharSet(), QStringLiteral("WIN1252"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T'")).toInt(), 1);
}

TEST_F(ScriptLoading, ADescriptionWithAQuoteAndALineBreakIsStoredUnchanged)
{
    ASSERT_TRUE(exec.loadScript(QStringLiteral("CREATE TABLE T (A INTEGER);\r\n"
                                               "COMMENT ON COLUMN T.A IS 'it''s\r\nfine';\r\n")));
    ASSERT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$DESCRIPTION AS V FROM RDB$RELATION_FIELDS "
                                      "WHERE RDB$RELATION_NAME = 'T' AND RDB$FIELD_NAME = 'A'"))
                  .toString(),
              QStringLiteral("it's\r\nfine"));
}

TEST_F(ScriptLoading, AConnectStatementLogsNoPassword)
{
    ASSERT_TRUE(exec.loadScript(QStringLiteral("CONNECT 'x.fdb' USER 'SYSDBA' PASSWORD 'segredo';\r\n")));
    EXPECT_EQ(exec.connectionOptions().databaseName, QStringLiteral("x.fdb"));
    EXPECT_EQ(exec.connectionOptions().password, QStringLiteral("segredo"));
    EXPECT_TRUE(log.filter(QStringLiteral("segredo")).isEmpty()) << log.join(u'\n').toStdString();
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ScriptLoading, ParseErrorsAreKeptWithTheirPlaceAndTheFirstIsShown)
{
    EXPECT_FALSE(exec.loadScript(QStringLiteral("CREATE TABLE T (A INTEGER);\r\nEXECUTE PROCEDURE P;\r\n")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Missing/unknown: DDL-statement: EXECUTE"))) << errors[0].toStdString();
    const QStringList all = errorsOf(exec.messages());
    ASSERT_GE(all.size(), 2);
    EXPECT_TRUE(all[0].startsWith(QStringLiteral(":2:8: "))) << all[0].toStdString();
}

}  // namespace

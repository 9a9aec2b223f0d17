// Running a generated script against a real Firebird 3 database: one statement at a time, each
// DDL statement committed on its own, data statements sharing a transaction, logging and stopping
// at the first failure when asked.
#include "EngineDatabase.h"
#include "QtPrinters.h"

#include "compare/ScriptExecutor.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace cmp;
using namespace enginetest;

namespace {

class Execution : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = db.connect();
        connection->setConnected(false);  // the executor connects when a statement needs it
        exec.setConnection(connection.get());
        exec.onLogNextLine = [this](const QString& line) { log << line; };
        exec.onErrorMessage = [this](const QString& text) { errors << text; };
    }
    Statement* ddl(const QString& sql, const QString& name = QStringLiteral("T"))
    {
        return exec.addStatement(sql, StatementKind::Statement, {}, {}, Operation::Create, ObjectKind::Table, name);
    }
    int count(const QString& sql) const { return db.value(sql).toInt(); }
    bool tableExists(const QString& name) const
    {
        return count(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '") + name +
                     u'\'') == 1;
    }

    EngineDatabase db;
    std::unique_ptr<FbConnection> connection;
    ScriptExecutor exec;
    QStringList log, errors;
};

}  // namespace

TEST_F(Execution, BreakOnErrorStopsAfterTheFailedStatement)
{
    exec.breakOnError = true;
    ddl(QStringLiteral("CREATE TABLE T1 (A INTEGER)"), QStringLiteral("T1"));
    ddl(QStringLiteral("CREATE TABLE T1 (A INTEGER)"), QStringLiteral("T1"));
    ddl(QStringLiteral("CREATE TABLE T3 (A INTEGER)"), QStringLiteral("T3"));
    ddl(QStringLiteral("CREATE TABLE T4 (A INTEGER)"), QStringLiteral("T4"));
    ddl(QStringLiteral("CREATE TABLE T5 (A INTEGER)"), QStringLiteral("T5"));
    EXPECT_FALSE(exec.executeScript());
    EXPECT_EQ(log.count(QStringLiteral("< Break on Error! >")), 1);
    EXPECT_EQ(log.last(), QStringLiteral("< Script executed: 1 errors... >"));
    EXPECT_EQ(log.count(QStringLiteral("< Exec SQL >: T1: create")), 2);
    EXPECT_FALSE(log.contains(QStringLiteral("< Exec SQL >: T3: create")));
    EXPECT_TRUE(tableExists(QStringLiteral("T1")));
    EXPECT_FALSE(tableExists(QStringLiteral("T3")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(exec.statement(1)->errorText, errors.first());
    EXPECT_FALSE(connection->isConnected());  // left as it was found
}

TEST_F(Execution, ASingleFailingStatementLogsNoBreak)
{
    exec.breakOnError = true;
    ddl(QStringLiteral("CREATE TABLE (broken"));
    EXPECT_FALSE(exec.executeScript());
    EXPECT_FALSE(log.contains(QStringLiteral("< Break on Error! >")));
    EXPECT_EQ(log.last(), QStringLiteral("< Script executed: 1 errors... >"));
}

TEST_F(Execution, WithoutBreakEveryStatementRunsAndEachDdlCommitsOnItsOwn)
{
    ddl(QStringLiteral("CREATE TABLE TA (A INTEGER)"), QStringLiteral("TA"));
    ddl(QStringLiteral("CREATE TABLE TA (A INTEGER)"), QStringLiteral("TA"));
    ddl(QStringLiteral("CREATE TABLE TC (A INTEGER)"), QStringLiteral("TC"));
    EXPECT_FALSE(exec.executeScript());
    EXPECT_TRUE(tableExists(QStringLiteral("TA")));
    EXPECT_TRUE(tableExists(QStringLiteral("TC")));
    EXPECT_EQ(exec.errorCount(), 1);
}

TEST_F(Execution, AFailingInsertRollsBackTheInsertsBeforeIt)
{
    db.exec(QStringLiteral("CREATE TABLE T (A INTEGER NOT NULL PRIMARY KEY)"));
    exec.addStatement(QStringLiteral("INSERT INTO T (A) VALUES (1)"), StatementKind::Insert);
    exec.addStatement(QStringLiteral("INSERT INTO T (A) VALUES (2)"), StatementKind::Insert);
    exec.addStatement(QStringLiteral("INSERT INTO T (A) VALUES (1)"), StatementKind::Insert);
    EXPECT_FALSE(exec.executeScript());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS V FROM T")), 0);

    exec.clearScript();
    exec.addStatement(QStringLiteral("INSERT INTO T (A) VALUES (1)"), StatementKind::Insert);
    exec.addStatement(QStringLiteral("INSERT INTO T (A) VALUES (2)"), StatementKind::Insert);
    EXPECT_TRUE(exec.executeScript());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS V FROM T")), 2);  // committed at the end
    EXPECT_EQ(log.last(), QStringLiteral("< Script executed succesfully! >"));
}

TEST_F(Execution, EmptyScriptAndMissingConnection)
{
    EXPECT_TRUE(exec.executeScript());
    EXPECT_EQ(log, QStringList{QStringLiteral("Update script is empty.")});
    ScriptExecutor alone;
    alone.setObjectName(QStringLiteral("IBSQLExec"));
    QStringList e;
    alone.onErrorMessage = [&e](const QString& t) { e << t; };
    alone.addStatement(QStringLiteral("CREATE TABLE T (A INTEGER)"), StatementKind::Statement);
    EXPECT_FALSE(alone.executeScript());
    EXPECT_EQ(e, QStringList{QStringLiteral("ScriptExecutor(IBSQLExec): Connection property not assigned.")});
}

TEST_F(Execution, AStatementRunAtOnceIsNeitherWrittenNorRunAgain)
{
    connection->setConnected(true);
    Statement* now = ddl(QStringLiteral("CREATE TABLE NOW_T (A INTEGER)"), QStringLiteral("NOW_T"));
    ddl(QStringLiteral("CREATE TABLE LATER_T (A INTEGER)"), QStringLiteral("LATER_T"));
    exec.executeStatementNow(now);
    EXPECT_TRUE(now->executed);
    EXPECT_TRUE(connection->inTransaction());  // a new one is open after an immediate execution
    EXPECT_TRUE(tableExists(QStringLiteral("NOW_T")));

    QStringList script;
    exec.scriptToStrings(script);
    EXPECT_EQ(script, (QStringList{QStringLiteral("CREATE TABLE LATER_T (A INTEGER);"), QString()}));
    EXPECT_TRUE(exec.executeScript());
    EXPECT_TRUE(log.contains(QStringLiteral("< Skipping statement >: NOW_T: create")));
    EXPECT_TRUE(tableExists(QStringLiteral("LATER_T")));
}

TEST_F(Execution, AFailedImmediateStatementStaysToBeRunAgain)
{
    connection->setConnected(true);
    Statement* failing = exec.addStatement(QStringLiteral("INSERT INTO MISSING VALUES (1)"), StatementKind::Insert);
    exec.executeStatementNow(failing);
    EXPECT_FALSE(failing->executed);
    EXPECT_FALSE(failing->errorText.isEmpty());
    Statement* commit = exec.addCommitStatement();
    exec.executeStatementNow(commit);
    EXPECT_FALSE(commit->executed);
}

TEST_F(Execution, DescriptionsAreStoredAsCommentsWithAnyText)
{
    db.exec(QStringLiteral("CREATE TABLE \"Folha\" (VALOR INTEGER)"));
    const QString text = QStringLiteral("Valor d'água\r\nem reais");
    Statement* st = exec.addStatement(QStringLiteral("COMMENT ON COLUMN ..."), StatementKind::Description, {},
                                      QStringLiteral("Folha"), Operation::Description, ObjectKind::Field,
                                      QStringLiteral("VALOR"));
    st->description = text;
    Statement* table = exec.addStatement(QStringLiteral("COMMENT ON TABLE ..."), StatementKind::Description, {}, {},
                                         Operation::Description, ObjectKind::Table, QStringLiteral("Folha"));
    table->description = QStringLiteral("Folha mensal");
    EXPECT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("<Update Description>")));
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$DESCRIPTION AS V FROM RDB$RELATION_FIELDS "
                                      "WHERE RDB$RELATION_NAME = 'Folha' AND RDB$FIELD_NAME = 'VALOR'"))
                  .toString(),
              text);
    EXPECT_EQ(db.value(QStringLiteral("SELECT RDB$DESCRIPTION AS V FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'Folha'"))
                  .toString(),
              QStringLiteral("Folha mensal"));
}

TEST_F(Execution, BlobValuesComeFromTheBlobFile)
{
    db.exec(QStringLiteral("CREATE TABLE T (ID INTEGER, B BLOB SUB_TYPE 0)"));
    const QString scriptFile = db.folder() + QStringLiteral("/data.sql");
    QFile blobs(db.folder() + QStringLiteral("/data.lob"));
    ASSERT_TRUE(blobs.open(QIODevice::WriteOnly));
    blobs.write("xxHELLO BLOByy");
    blobs.close();
    exec.scriptFileName = scriptFile;
    exec.addStatement(QStringLiteral("SET BLOBFILE 'data.lob'"), StatementKind::SetBlobFile, {}, {}, Operation::Set,
                      ObjectKind::Unknown, QStringLiteral("data.lob"));
    exec.addStatement(QStringLiteral("INSERT INTO T (ID, B) VALUES (:ID, :H00000002_0000000A)"), StatementKind::Insert);
    exec.onGetParamValue = [](const QString& name, QVariant& value) {
        if (name == QLatin1String("ID"))
            value = 5;
    };
    EXPECT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(db.value(QStringLiteral("SELECT B AS V FROM T WHERE ID = 5")).toByteArray(), QByteArray("HELLO BLOB"));

    ScriptExecutor missing;
    QStringList e;
    missing.onErrorMessage = [&e](const QString& t) { e << t; };
    missing.setConnection(connection.get());
    missing.scriptFileName = scriptFile;
    missing.addStatement(QStringLiteral("SET BLOBFILE 'gone.lob'"), StatementKind::SetBlobFile, {}, {},
                         Operation::Set, ObjectKind::Unknown, QStringLiteral("gone.lob"));
    EXPECT_FALSE(missing.executeScript());
    ASSERT_EQ(e.size(), 1);
    EXPECT_TRUE(e.first().startsWith(QStringLiteral("BlobFile not found: ")));

    ScriptExecutor noScript;
    QStringList e2;
    noScript.onErrorMessage = [&e2](const QString& t) { e2 << t; };
    noScript.setConnection(connection.get());
    noScript.addStatement(QStringLiteral("SET BLOBFILE 'data.lob'"), StatementKind::SetBlobFile, {}, {},
                          Operation::Set, ObjectKind::Unknown, QStringLiteral("data.lob"));
    EXPECT_FALSE(noScript.executeScript());
    EXPECT_EQ(e2, QStringList{QStringLiteral("ScriptFileName not specified (for BlobFile).")});
}

TEST_F(Execution, SetNamesChangesTheCharacterSetAndSendsNothing)
{
    exec.addStatement(QStringLiteral("SET NAMES WIN1252"), StatementKind::SetNames, {}, {}, Operation::Set,
                      ObjectKind::Unknown, QStringLiteral("win1252"));
    ddl(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    EXPECT_TRUE(exec.executeScript());
    EXPECT_EQ(exec.serverOptions().dbCharSet(), QStringLiteral("WIN1252"));
}

TEST_F(Execution, ReconnectAndConnectNeverShowThePassword)
{
    exec.connectionOptions().databaseName = db.attachName();
    exec.connectionOptions().password = QStringLiteral("segredo-do-servidor");
    exec.addReconnectStatement();
    exec.serverOptions().compare().useReconnect = false;
    exec.addReconnectStatement();
    ddl(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    EXPECT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();
    QStringList script;
    exec.scriptToStrings(script);
    EXPECT_TRUE(log.contains(QStringLiteral("ReConnect...")));
    EXPECT_TRUE(log.contains(QStringLiteral("Connect: \"") + db.attachName() + u'"'));
    EXPECT_TRUE(log.contains(QStringLiteral("Dialect: 3. DBCharSet: ISO8859_1.")));
    EXPECT_FALSE((log + script).join(u'\n').contains(QStringLiteral("segredo")));
    EXPECT_TRUE(tableExists(QStringLiteral("T")));
}

TEST_F(Execution, ProgressAndStatementEvents)
{
    QList<QPair<int, int>> progress;
    QList<int> before, after;
    exec.onProgressUpdate = [&progress](int v, int m) { progress << qMakePair(v, m); };
    exec.onBeforeStatementExecute = [&before](int i) { before << i; };
    exec.onAfterStatementExecute = [&after](int i) { after << i; };
    int yields = 0;
    exec.onYield = [&yields] { ++yields; };
    exec.addComment(QStringLiteral("/* Tables */"));
    ddl(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    EXPECT_TRUE(exec.executeScript());
    EXPECT_EQ(progress, (QList<QPair<int, int>>{{0, 1}, {0, 1}, {1, 1}}));
    EXPECT_EQ(before, (QList<int>{0, 1}));
    EXPECT_EQ(after, (QList<int>{0, 1}));
    EXPECT_EQ(yields, 2);
}

// A run of GRANT and REVOKE statements commits once, at its last one, when asked and only where a
// failure ends the script; the statement after the run sees every right of it committed.
TEST_F(Execution, ConsecutiveRightsShareOneCommitWhereAFailureEndsTheScript)
{
    db.exec(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    db.exec(QStringLiteral("GRANT DELETE ON T TO PUBLIC"));
    const auto right = [this](const QString& sql) {
        return exec.addStatement(sql, StatementKind::Statement, {}, {}, sql.startsWith(u'R') ? Operation::Drop : Operation::Create,
                                 ObjectKind::Grant, sql);
    };
    const QString rights = QStringLiteral("SELECT COUNT(*) AS V FROM RDB$USER_PRIVILEGES WHERE RDB$RELATION_NAME = 'T' "
                                          "AND RDB$USER = 'PUBLIC'");
    struct Case {
        bool share, breakOnError;
        QList<int> seen;  // the rights committed as each statement begins
    };
    for (const Case& c : {Case{true, true, {1, 1, 1, 1, 3}}, Case{false, true, {1, 0, 1, 2, 3}},
                          Case{true, false, {1, 0, 1, 2, 3}}}) {
        SCOPED_TRACE(testing::Message() << "share " << c.share << ", break " << c.breakOnError);
        db.exec(QStringLiteral("REVOKE ALL ON T FROM PUBLIC"));
        db.exec(QStringLiteral("GRANT DELETE ON T TO PUBLIC"));
        exec.clearScript();
        exec.rightsShareCommit = c.share;
        exec.breakOnError = c.breakOnError;
        right(QStringLiteral("REVOKE DELETE ON T FROM PUBLIC"));
        right(QStringLiteral("GRANT SELECT ON T TO PUBLIC"));
        right(QStringLiteral("GRANT INSERT ON T TO PUBLIC"));
        right(QStringLiteral("GRANT UPDATE ON T TO PUBLIC"));
        ddl(QStringLiteral("CREATE TABLE T2 (A INTEGER)"), QStringLiteral("T2"));
        QList<int> seen;
        exec.onBeforeStatementExecute = [&](int) { seen << count(rights); };
        EXPECT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(count(rights), 3);
        EXPECT_TRUE(tableExists(QStringLiteral("T2")));
        db.exec(QStringLiteral("DROP TABLE T2"));
    }
}

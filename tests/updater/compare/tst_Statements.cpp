// The statement list of a script: what is added, how statements are captioned and how the list
// is written out as script text.
#include "compare/ScriptExecutor.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cmp;

TEST(Statements, EmptyTextsAddNothingButAComment)
{
    ScriptExecutor exec;
    EXPECT_EQ(exec.addStatement(QString(), StatementKind::Statement), nullptr);
    EXPECT_EQ(exec.statementCount(), 0);
    Statement* comment = exec.addStatement(QString(), StatementKind::Comment);
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->text(), QString());
    EXPECT_TRUE(comment->terminator.isEmpty());
    Statement* ddl = exec.addStatement(QStringLiteral("CREATE TABLE A (B INTEGER)"), StatementKind::Statement);
    EXPECT_EQ(ddl->terminator, QStringLiteral(";\r\n"));
    Statement* own = exec.addStatement(QStringLiteral("X"), StatementKind::Statement, QStringLiteral("^"));
    EXPECT_EQ(own->terminator, QStringLiteral("^"));
    Statement* lines = exec.addStatement(QStringLiteral("A\r\nB\r\nC"), StatementKind::Statement);
    EXPECT_EQ(lines->lineCount, 3);
}

TEST(Statements, AnAddHandlerMayRefuse)
{
    ScriptExecutor exec;
    exec.onStatementAdd = [](Statement& st) { return !st.text().startsWith(QStringLiteral("DROP")); };
    EXPECT_EQ(exec.addStatement(QStringLiteral("DROP TABLE A"), StatementKind::Statement), nullptr);
    EXPECT_EQ(exec.statementCount(), 0);
    EXPECT_FALSE(exec.hasChanges());
    EXPECT_NE(exec.addStatement(QStringLiteral("CREATE TABLE A (B INTEGER)"), StatementKind::Statement), nullptr);
    EXPECT_TRUE(exec.hasChanges());
}

TEST(Statements, CommentsAndCommitsAreNoChanges)
{
    ScriptExecutor exec;
    exec.addComment(QStringLiteral("/* Tables */"));
    exec.addCommitStatement();
    exec.addComment(kCrLf);
    EXPECT_EQ(exec.statementCount(), 3);
    EXPECT_FALSE(exec.hasChanges());
    for (StatementKind k : {StatementKind::Statement, StatementKind::Procedure, StatementKind::Trigger,
                            StatementKind::Description, StatementKind::Insert, StatementKind::Update,
                            StatementKind::Delete}) {
        ScriptExecutor e;
        e.addStatement(QStringLiteral("X"), k);
        EXPECT_TRUE(e.hasChanges()) << int(k);
    }
    exec.addStatement(QStringLiteral("X"), StatementKind::Statement);
    EXPECT_TRUE(exec.hasChanges());
    exec.clearScript();
    EXPECT_EQ(exec.statementCount(), 0);
    EXPECT_FALSE(exec.hasChanges());
}

TEST(Statements, Captions)
{
    struct Case {
        Operation operation;
        ObjectKind objectKind;
        const char* name;
        const char* caption;
    } cases[] = {
        {Operation::Create, ObjectKind::Table, "FP_EVENTOS", "FP_EVENTOS: create"},
        {Operation::Alter, ObjectKind::Procedure, "P", "P: alter"},
        {Operation::Drop, ObjectKind::Index, "I", "I: drop"},
        {Operation::Empty, ObjectKind::Trigger, "T", "T: empty body"},
        {Operation::Restore, ObjectKind::Procedure, "P", "P: restore body"},
        {Operation::EmptyCreate, ObjectKind::Procedure, "P", "P: create empty"},
        {Operation::EmptyDrop, ObjectKind::Procedure, "P", "P: empty before drop"},
        {Operation::Description, ObjectKind::Table, "T", "T: description"},
        {Operation::Insert, ObjectKind::Table, "T", "T: insert"},
        {Operation::Update, ObjectKind::Table, "T", "T: update"},
        {Operation::Delete, ObjectKind::Table, "T", "T: delete"},
        {Operation::Drop, ObjectKind::Field, "VALOR", "FP_EVENTOS (VALOR): alter"},
        {Operation::Create, ObjectKind::Field, "VALOR", "FP_EVENTOS (VALOR): alter"},
        {Operation::Set, ObjectKind::Unknown, "", "SET SQL DIALECT 3"},
    };
    for (const Case& c : cases) {
        ScriptExecutor exec;
        Statement* st = exec.addStatement(QStringLiteral("SET SQL DIALECT 3\r\nsecond line"), StatementKind::Statement,
                                          {}, QStringLiteral("FP_EVENTOS"), c.operation, c.objectKind,
                                          QString::fromLatin1(c.name));
        EXPECT_EQ(st->caption(), QString::fromLatin1(c.caption));
    }
}

TEST(Statements, ReconnectOrConnectWithoutCredentials)
{
    ScriptExecutor exec;
    Statement* st = exec.addReconnectStatement();
    ASSERT_TRUE(st);
    EXPECT_EQ(st->kind, StatementKind::Reconnect);
    EXPECT_EQ(st->text(), QStringLiteral("RECONNECT"));

    ScriptExecutor connecting;
    connecting.serverOptions().compare().useReconnect = false;
    EXPECT_EQ(connecting.addReconnectStatement(), nullptr);  // no database named
    connecting.connectionOptions().databaseName = QStringLiteral("/dados/folha.fdb");
    connecting.connectionOptions().userName = QStringLiteral("SYSDBA");
    connecting.connectionOptions().password = QStringLiteral("segredo");
    st = connecting.addReconnectStatement();
    ASSERT_TRUE(st);
    EXPECT_EQ(st->kind, StatementKind::Connect);
    EXPECT_EQ(st->text(), QStringLiteral("CONNECT '/dados/folha.fdb'"));
    QStringList script;
    connecting.scriptToStrings(script);
    EXPECT_FALSE(script.join(u'\n').contains(QStringLiteral("segredo")));
}

TEST(Statements, ClearScriptResetsTheOptions)
{
    ScriptExecutor exec;
    exec.serverOptions().compare().generateCommit = true;
    exec.serverOptions().setDbCharSet(QStringLiteral("UTF8"));
    exec.serverOptions().setSqlDialect(1);
    exec.connectionOptions().databaseName = QStringLiteral("x");
    exec.addStatement(QStringLiteral("X"), StatementKind::Statement);
    exec.clearScript();
    EXPECT_TRUE(exec.serverOptions().compare().generateCommit);
    EXPECT_TRUE(exec.serverOptions().dbCharSet().isEmpty());
    EXPECT_EQ(exec.serverOptions().sqlDialect(), 3);
    EXPECT_TRUE(exec.connectionOptions().databaseName.isEmpty());
}

TEST(Statements, ScriptTextWithCommits)
{
    ScriptExecutor exec;
    exec.serverOptions().compare().generateCommit = true;
    exec.addStatement(QStringLiteral("CREATE DOMAIN D_SN AS CHAR(1)"), StatementKind::Statement, {}, {},
                      Operation::Create, ObjectKind::Domain, QStringLiteral("D_SN"));
    exec.addStatement(QStringLiteral("CREATE PROCEDURE P1\r\nAS\r\nBEGIN\r\n  EXIT;\r\nEND"), StatementKind::Procedure,
                      {}, {}, Operation::Create, ObjectKind::Procedure, QStringLiteral("P1"));
    exec.addStatement(QStringLiteral("CREATE PROCEDURE P2\r\nAS\r\nBEGIN\r\n  EXIT;\r\nEND"), StatementKind::Procedure,
                      {}, {}, Operation::Create, ObjectKind::Procedure, QStringLiteral("P2"));
    exec.addComment(QStringLiteral("/* Tables */"));
    exec.addStatement(QStringLiteral("CREATE TABLE T (\r\n  A INTEGER\r\n)"), StatementKind::Statement, {}, {},
                      Operation::Create, ObjectKind::Table, QStringLiteral("T"));
    QStringList out;
    exec.scriptToStrings(out, true);
    const QStringList expected = {
        "CREATE DOMAIN D_SN AS CHAR(1);", "", "COMMIT WORK;",
        "SET TERM ^ ;", "",
        "CREATE PROCEDURE P1", "AS", "BEGIN", "  EXIT;", "END", "^", "", "COMMIT WORK ^",
        "CREATE PROCEDURE P2", "AS", "BEGIN", "  EXIT;", "END", "^", "", "COMMIT WORK ^",
        "/* Tables */",
        "SET TERM ; ^", "",
        "CREATE TABLE T (", "  A INTEGER", ");", "", "COMMIT WORK;"};
    EXPECT_EQ(out, expected);
    EXPECT_EQ(exec.statement(0)->lineNo, 0);
    EXPECT_EQ(exec.statement(1)->lineNo, 5);
    EXPECT_EQ(exec.statement(4)->lineNo, 24);
}

TEST(Statements, AScriptEndingWithATriggerEndsInsideTheBlock)
{
    ScriptExecutor exec;
    exec.addStatement(QStringLiteral("CREATE TRIGGER T FOR A\r\nAS BEGIN END"), StatementKind::Trigger);
    QStringList out;
    exec.scriptToStrings(out);
    EXPECT_EQ(out, (QStringList{"SET TERM ^ ;", "", "CREATE TRIGGER T FOR A", "AS BEGIN END", "^", ""}));
}

TEST(Statements, ViewsDescriptionsAndDataStatementsAreTerminatedTheirOwnWay)
{
    ScriptExecutor exec;
    exec.addStatement(QStringLiteral("CREATE VIEW V AS SELECT 1 FROM RDB$DATABASE"), StatementKind::Statement, {}, {},
                      Operation::Create, ObjectKind::View, QStringLiteral("V"));
    exec.addStatement(QStringLiteral("CREATE VIEW W AS\r\nSELECT 1 FROM RDB$DATABASE"), StatementKind::Statement, {},
                      {}, Operation::Create, ObjectKind::View, QStringLiteral("W"));
    exec.addStatement(QStringLiteral("COMMENT ON TABLE T IS 'x'  "), StatementKind::Description);
    exec.addStatement(QStringLiteral("INSERT INTO T VALUES (1)"), StatementKind::Insert);
    Statement* done = exec.addStatement(QStringLiteral("DELETE FROM T"), StatementKind::Delete);
    done->executed = true;
    QStringList out;
    exec.scriptToStrings(out);
    EXPECT_EQ(out, (QStringList{"CREATE VIEW V AS SELECT 1 FROM RDB$DATABASE;", "",
                                "CREATE VIEW W AS", "SELECT 1 FROM RDB$DATABASE", ";", "",
                                "COMMENT ON TABLE T IS 'x';", "",
                                "INSERT INTO T VALUES (1);", ""}));
}

TEST(Statements, DeleteStatement)
{
    ScriptExecutor exec;
    exec.addStatement(QStringLiteral("A"), StatementKind::Statement);
    exec.addStatement(QStringLiteral("B"), StatementKind::Statement);
    exec.deleteStatement(0);
    ASSERT_EQ(exec.statementCount(), 1);
    EXPECT_EQ(exec.statement(0)->text(), QStringLiteral("B"));
}

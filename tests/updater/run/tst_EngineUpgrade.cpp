// The program's schema upgrade through the comparison engine: a copy brought to the reference's
// structure with its rows kept, bodies emptied and written back, and a fresh comparison that finds
// nothing left.
#include "support/UpdaterTest.h"

#include "Unitlog.h"
#include "UpdaterServices.h"

#include <gtest/gtest.h>

using namespace updatertest;

namespace {

class EngineUpgrade : public UpdaterDatabaseTest {
public:
    void SetUp() override
    {
        UpdaterDatabaseTest::SetUp();
        openLog();
        TFbAttachment ref = create(reference());
        for (const char* sql : {"CREATE TABLE PESSOAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), "
                                "EMAIL VARCHAR(60))",
                                "CREATE PROCEDURE P_CONTA RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM PESSOAS "
                                "INTO :N; SUSPEND; END"})
            ref.Execute(QString::fromLatin1(sql));
        ref.Detach();
        TFbAttachment copy = create(target());
        for (const char* sql : {"CREATE TABLE PESSOAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))",
                                "CREATE TABLE SOBRA (X INTEGER)",
                                "CREATE PROCEDURE P_CONTA RETURNS (N INTEGER) AS BEGIN N = 0; SUSPEND; END",
                                "INSERT INTO PESSOAS VALUES (1, 'MARIA')"})
            copy.Execute(QString::fromLatin1(sql));
        copy.Detach();
    }
    QString reference() const { return folder() + QStringLiteral("/referencia.fdb"); }
    QString target() const { return folder() + QStringLiteral("/copia.fdb"); }
    QString value(const QString& sql) { return attach(target()).Text(sql); }

    TEngineSchemaUpgrade engine;
};

TEST_F(EngineUpgrade, TheCopyTakesTheReferenceStructureAndKeepsItsRows)
{
    EXPECT_FALSE(engine.Matches(address(reference()), address(target()), login()));
    engine.EmptyBodies(address(target()), login());
    EXPECT_EQ(value(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_SOURCE) FROM RDB$PROCEDURES "
                                   "WHERE RDB$PROCEDURE_NAME = 'P_CONTA'")),
              QStringLiteral("BEGIN SUSPEND; END"));  // still selectable
    QStringList script;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(target()), login(), script))
        << logLines().join(QLatin1Char('\n')).toStdString();
    const QString text = script.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("ALTER TABLE PESSOAS ADD EMAIL VARCHAR(60)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("DROP TABLE SOBRA"))) << text.toStdString();
    EXPECT_FALSE(text.contains(login().Password.isEmpty() ? QStringLiteral("PASSWORD") : login().Password));
    EXPECT_EQ(value(QStringLiteral("SELECT NOME FROM PESSOAS WHERE ID = 1")), QStringLiteral("MARIA"));
    EXPECT_EQ(value(QStringLiteral("SELECT N FROM P_CONTA")), QStringLiteral("1"));  // the body came back
    EXPECT_TRUE(engine.Matches(address(reference()), address(target()), login()));
    EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute: ")).size() > 0);
}

// Emptied, a selectable procedure stays selectable: its caller's body, restored first, selects from it.
TEST_F(EngineUpgrade, SelectableProceduresCallingEachOtherComeBack)
{
    for (const QString& path : {reference(), target()}) {
        TFbAttachment db = attach(path);
        db.Execute(QStringLiteral("CREATE PROCEDURE P_A RETURNS (N INTEGER) AS BEGIN N = 0; SUSPEND; END"));
        db.Execute(QStringLiteral("CREATE PROCEDURE P_B RETURNS (N INTEGER) AS BEGIN FOR SELECT N FROM P_A INTO :N DO "
                                  "SUSPEND; END"));
        db.Execute(QStringLiteral("ALTER PROCEDURE P_A RETURNS (N INTEGER) AS BEGIN IF (1 = 0) THEN FOR SELECT N FROM P_B "
                                  "INTO :N DO SUSPEND; N = %1; SUSPEND; END").arg(path == reference() ? 2 : 1));
    }
    engine.EmptyBodies(address(target()), login());
    QStringList script;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(target()), login(), script))
        << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT N FROM P_B")), QStringLiteral("2"));
    EXPECT_TRUE(engine.Matches(address(reference()), address(target()), login()));
}

TEST_F(EngineUpgrade, ARefusedChangeFailsTheUpgradeAndRunsNothing)
{
    TFbAttachment ref = attach(reference());
    ref.Execute(QStringLiteral("CREATE TABLE ESTREITA (A VARCHAR(5))"));
    ref.Detach();
    TFbAttachment copy = attach(target());
    copy.Execute(QStringLiteral("CREATE TABLE ESTREITA (A VARCHAR(50))"));
    copy.Detach();
    QStringList script;
    EXPECT_FALSE(engine.Upgrade(address(reference()), address(target()), login(), script));
    EXPECT_TRUE(script.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PESSOAS' "
                                   "AND RDB$FIELD_NAME = 'EMAIL'")),
              QStringLiteral("0"));
    EXPECT_FALSE(logLines().filter(QStringLiteral("DBcomparer error: Conversion not supported")).isEmpty())
        << logLines().join(QLatin1Char('\n')).toStdString();
}

}  // namespace

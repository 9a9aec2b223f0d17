// The program's schema upgrade through the comparison engine: a copy brought to the reference's
// structure with its rows kept, bodies emptied and written back, and a fresh comparison that finds
// nothing left.
#include "support/UpdaterTest.h"

#include "Unitlog.h"
#include "UpdaterServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

using namespace updatertest;

namespace {

// Holds a reference with the wanted structure and a target that lags behind it. The tests change
// one or both, call the engine, then ask the target and the log what happened.
class EngineUpgrade : public UpdaterDatabaseTest {
public:
    void SetUp() override
    {
        UpdaterDatabaseTest::SetUp();
        openLog();
        makeDatabases();
    }
    // The two databases of the fixture, made anew.
    void makeDatabases()
    {
        // Databases left by an earlier call are dropped first, so a test can call this once for
        // each of its cases and start from the same state.
        for (const QString& path : {reference(), target()})
            if (QFile::exists(path))
                attach(path).Drop();
        // The reference differs from the target in four ways: the EMAIL column, a longer NOME, a
        // P_CONTA that really counts, and no table SOBRA.
        TFbAttachment ref = create(reference());
        for (const char* sql : {"CREATE TABLE PESSOAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), "
                                "EMAIL VARCHAR(60))",
                                "CREATE PROCEDURE P_CONTA RETURNS (N INTEGER) AS BEGIN SELECT COUNT(*) FROM PESSOAS "
                                "INTO :N; SUSPEND; END"})
            ref.Execute(QString::fromLatin1(sql));
        // Detached before the engine or a file copy comes to it, so that no connection of the test
        // is in the way.
        ref.Detach();
        TFbAttachment copy = create(target());
        // The single row shows whether data survives, and P_CONTA returns a fixed 0 so that its
        // body can be told from the reference's, which would return 1 for this row.
        for (const char* sql : {"CREATE TABLE PESSOAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))",
                                "CREATE TABLE SOBRA (X INTEGER)",
                                "CREATE PROCEDURE P_CONTA RETURNS (N INTEGER) AS BEGIN N = 0; SUSPEND; END",
                                "INSERT INTO PESSOAS VALUES (1, 'MARIA')"})
            copy.Execute(QString::fromLatin1(sql));
        copy.Detach();
    }
    QString reference() const { return folder() + QStringLiteral("/referencia.fdb"); }
    QString target() const { return folder() + QStringLiteral("/copia.fdb"); }
    // Attaches to the target anew for each query, so it sees what the engine has committed and
    // leaves no connection open afterwards.
    QString value(const QString& sql) { return attach(target()).Text(sql); }
    // A file copy of the target under another name, which a server running as its own user opens too.
    QString copyOfTarget(const QString& name)
    {
        const QString copy = folder() + QLatin1Char('/') + name;
        // QFile::copy does not overwrite, so each name can be used once in a test. The target must
        // have no open attachment at this point, or the copied file could be inconsistent.
        EXPECT_TRUE(QFile::copy(target(), copy)) << name.toStdString();
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        return copy;
    }

    // A reading made ahead stays in this object between calls. GoogleTest builds a new fixture for
    // each test, so no reading passes from one test to the next.
    TEngineSchemaUpgrade engine;
};

// Follows the order of a real upgrade: the databases differ, the bodies are emptied, the script is
// built and run, and a fresh comparison then finds them equal.
TEST_F(EngineUpgrade, TheCopyTakesTheReferenceStructureAndKeepsItsRows)
{
    EXPECT_FALSE(engine.Matches(address(reference()), address(target()), login()));
    engine.EmptyBodies(address(target()), login());
    // An emptied selectable procedure keeps a SUSPEND. With a bare BEGIN END, Firebird would
    // refuse a body that selects from it.
    EXPECT_EQ(value(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_SOURCE) FROM RDB$PROCEDURES "
                                   "WHERE RDB$PROCEDURE_NAME = 'P_CONTA'")),
              QStringLiteral("BEGIN SUSPEND; END"));  // still selectable
    QStringList script;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(target()), login(), script))
        << logLines().join(QLatin1Char('\n')).toStdString();
    const QString text = script.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("ALTER TABLE PESSOAS ADD EMAIL VARCHAR(60)"))) << text.toStdString();
    // the table the reference lacks, empty, is the office's: it stays
    EXPECT_FALSE(text.contains(QStringLiteral("DROP TABLE SOBRA"))) << text.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SOBRA'")), QStringLiteral("1"));
    // The script must not hold the password. When the login has none, the word PASSWORD is looked
    // for instead, because every string contains the empty one and the check would always fail.
    EXPECT_FALSE(text.contains(login().Password.isEmpty() ? QStringLiteral("PASSWORD") : login().Password));
    EXPECT_EQ(value(QStringLiteral("SELECT NOME FROM PESSOAS WHERE ID = 1")), QStringLiteral("MARIA"));
    // 1 is the count of PESSOAS made by the reference's body; the target's old body would give 0.
    EXPECT_EQ(value(QStringLiteral("SELECT N FROM P_CONTA")), QStringLiteral("1"));  // the body came back
    EXPECT_TRUE(engine.Matches(address(reference()), address(target()), login()));
    // Statements that were run leave lines in the log, which is what the refusal tests look for
    // the absence of.
    EXPECT_TRUE(logLines().filter(QStringLiteral("IBSQLExec Statement execute: ")).size() > 0);
}

// The reference read ahead (while the run waits on a restore) is compared as one read at the
// comparison: the same script, the same finding of differences, the same refusal by name.
TEST_F(EngineUpgrade, AReferenceReadAheadComparesAsOneReadAtTheComparison)
{
    // An upgrade changes its database, so comparing two scripts takes two equal targets. The copy
    // is made before either is touched.
    const QString twin = copyOfTarget(QStringLiteral("gemea.fdb"));
    QStringList plain, ahead;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(twin), login(), plain))
        << logLines().join(QLatin1Char('\n')).toStdString();
    engine.ReadReferenceAhead(address(reference()), login());
    EXPECT_FALSE(engine.Matches(address(reference()), address(target()), login()));
    // The reading is asked for again before each comparison, so that each of them has one to work
    // with.
    engine.ReadReferenceAhead(address(reference()), login());
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(target()), login(), ahead))
        << logLines().join(QLatin1Char('\n')).toStdString();
    // Without this, two empty scripts would pass as equal.
    EXPECT_FALSE(plain.filter(QStringLiteral("ALTER TABLE PESSOAS ADD EMAIL")).isEmpty());
    // The scripts name the database they connect to, so one path is replaced by the other before
    // they are compared.
    EXPECT_EQ(ahead.join(u'\n').replace(target(), twin), plain.join(u'\n'));
    engine.ReadReferenceAhead(address(reference()), login());
    EXPECT_TRUE(engine.Matches(address(reference()), address(target()), login()));

    attach(reference()).Execute(QStringLiteral("CREATE TRIGGER T_CONEXAO ON CONNECT AS BEGIN END"));
    // Read after the trigger was created, so the object to refuse is part of the reading.
    engine.ReadReferenceAhead(address(reference()), login());
    QStringList refused;
    EXPECT_FALSE(engine.Upgrade(address(reference()), address(target()), login(), refused));
    // The first filter keeps the refusals and the second the one for this object; it must appear
    // once.
    EXPECT_EQ(logLines().filter(QStringLiteral("Base de referencia com objeto que a atualizacao nao leva: ")).filter(
                  QStringLiteral("T_CONEXAO")).size(), 1)
        << logLines().join(QLatin1Char('\n')).toStdString();
}

// The live database's structure, read while the working copy is restored from its backup, stands
// for that copy: the same script as a reading of the copy, run on the copy (its CONNECT names the copy)
// and never on the database read. A copy changed since is read anew once the reading is
// forgotten, and a fresh comparison never takes the reading for its own database.
TEST_F(EngineUpgrade, AStructureReadFromTheCopysSourceUpgradesTheCopyAsAReadingOfTheCopyWould)
{
    // Two copies of the same target: one is upgraded with everything read at the comparison, the
    // other with the structures read ahead.
    const QString plainCopy = copyOfTarget(QStringLiteral("copia-lida.fdb"));
    const QString aheadCopy = copyOfTarget(QStringLiteral("copia-da-leitura.fdb"));
    QStringList plain, ahead;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(plainCopy), login(), plain))
        << logLines().join(QLatin1Char('\n')).toStdString();
    // The database read here is the target, while the upgrade below is given aheadCopy. The
    // reading is valid for the copy because both have the same structure at this moment.
    engine.ReadTargetAhead(address(target()), login());
    engine.ReadReferenceAhead(address(reference()), login());
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(aheadCopy), login(), ahead))
        << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(plain.filter(QStringLiteral("ALTER TABLE PESSOAS ADD EMAIL")).isEmpty());
    EXPECT_EQ(ahead.join(u'\n').replace(aheadCopy, plainCopy).toStdString(), plain.join(u'\n').toStdString());
    // The script has to connect to the copy. A path taken over from the reading would run the
    // changes on the live database.
    EXPECT_FALSE(ahead.filter(QStringLiteral("CONNECT")).filter(aheadCopy).isEmpty()) << ahead.join(u'\n').toStdString();
    EXPECT_TRUE(engine.Matches(address(reference()), address(aheadCopy), login()));
    const auto count = [this](const QString& path, const char* sql) { return attach(path).Text(QString::fromLatin1(sql)); };
    const char* email = "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PESSOAS' AND RDB$FIELD_NAME = 'EMAIL'";
    // The target still lacks EMAIL and still has SOBRA, so nothing was run on it.
    EXPECT_EQ(count(target(), email), QStringLiteral("0"));  // the database read is left as it was
    EXPECT_EQ(count(target(), "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SOBRA'"), QStringLiteral("1"));

    // A fresh comparison reads its own database, whatever was read ahead.
    engine.ReadTargetAhead(address(target()), login());
    // The reading of the target has no EMAIL and would give a difference, so a match shows that
    // the copy itself was read.
    EXPECT_TRUE(engine.Matches(address(reference()), address(aheadCopy), login()));

    // A copy whose structure changed after the reading (as a migration changes it) is read anew.
    const QString migrated = copyOfTarget(QStringLiteral("copia-migrada.fdb"));
    engine.ReadTargetAhead(address(target()), login());
    // The change comes after the reading, so from here on the reading no longer describes this
    // copy.
    attach(migrated).Execute(QStringLiteral("ALTER TABLE PESSOAS ADD EMAIL VARCHAR(60)"));
    // Left in place, the reading without EMAIL would make the script add a column that the copy
    // already has, and Firebird would refuse the statement.
    engine.ForgetTargetAhead();
    QStringList afterMigration;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(migrated), login(), afterMigration))
        << logLines().join(QLatin1Char('\n')).toStdString();
    // NOME still has to grow from 40 to 60, so the upgrade has work to do, but adding EMAIL must
    // not be part of it.
    EXPECT_TRUE(afterMigration.filter(QStringLiteral("ADD EMAIL")).isEmpty()) << afterMigration.join(u'\n').toStdString();
    EXPECT_TRUE(engine.Matches(address(reference()), address(migrated), login()));
}

// Emptied, a selectable procedure stays selectable: its caller's body, restored first, selects from it.
TEST_F(EngineUpgrade, SelectableProceduresCallingEachOtherComeBack)
{
    for (const QString& path : {reference(), target()}) {
        TFbAttachment db = attach(path);
        // Two procedures that call each other need this order: P_A with a plain body, P_B
        // selecting from it, then P_A altered to select from P_B.
        db.Execute(QStringLiteral("CREATE PROCEDURE P_A RETURNS (N INTEGER) AS BEGIN N = 0; SUSPEND; END"));
        db.Execute(QStringLiteral("CREATE PROCEDURE P_B RETURNS (N INTEGER) AS BEGIN FOR SELECT N FROM P_A INTO :N DO "
                                  "SUSPEND; END"));
        // The condition 1 = 0 keeps the circular call from ever running while the dependency still
        // exists. The last value is 2 in the reference and 1 in the target, so the result tells
        // whose body is in place.
        db.Execute(QStringLiteral("ALTER PROCEDURE P_A RETURNS (N INTEGER) AS BEGIN IF (1 = 0) THEN FOR SELECT N FROM P_B "
                                  "INTO :N DO SUSPEND; N = %1; SUSPEND; END").arg(path == reference() ? 2 : 1));
    }
    engine.EmptyBodies(address(target()), login());
    QStringList script;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(target()), login(), script))
        << logLines().join(QLatin1Char('\n')).toStdString();
    // P_B passes on what P_A returns, so 2 shows that both bodies came back and that P_A has the
    // reference's.
    EXPECT_EQ(value(QStringLiteral("SELECT N FROM P_B")), QStringLiteral("2"));
    EXPECT_TRUE(engine.Matches(address(reference()), address(target()), login()));
}

// Firebird 3 objects the comparison cannot carry would be lost from the upgraded database: the
// upgrade refuses the reference, naming each, and runs nothing.
TEST_F(EngineUpgrade, ReferenceObjectsOutsideTheComparisonFailTheUpgradeByName)
{
    TFbAttachment ref = attach(reference());
    // Three kinds of object are refused: a trigger on connection, a stored function and an
    // identity column. The column is reported with its table, as CONTADORES(ID).
    for (const char* sql : {"CREATE TRIGGER T_CONEXAO ON CONNECT AS BEGIN END",
                            "CREATE FUNCTION F_DOBRO (X INTEGER) RETURNS INTEGER AS BEGIN RETURN 2 * X; END",
                            "CREATE TABLE CONTADORES (ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY)"})
        ref.Execute(QString::fromLatin1(sql));
    ref.Detach();
    QStringList script;
    EXPECT_FALSE(engine.Upgrade(address(reference()), address(target()), login(), script));
    // The script stays empty on a refusal, so a caller has no half-built list of statements.
    EXPECT_TRUE(script.isEmpty());
    const QStringList refused = logLines().filter(QStringLiteral("Base de referencia com objeto que a atualizacao nao leva: "));
    // All three must be named in one run, each once, rather than the upgrade stopping at the
    // first.
    for (const char* name : {"T_CONEXAO", "F_DOBRO", "CONTADORES(ID)"})
        EXPECT_EQ(refused.filter(QLatin1String(name)).size(), 1) << name << "\n" << refused.join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'SOBRA'")), QStringLiteral("1"));
}

// The copy's own such objects are left alone (the comparison does not see them), but the log says so.
TEST_F(EngineUpgrade, TheCopysObjectsOutsideTheComparisonAreLoggedAndKept)
{
    // The same trigger that makes the upgrade refuse a reference is only a warning when it is in
    // the target, since nothing is lost by leaving it there.
    attach(target()).Execute(QStringLiteral("CREATE TRIGGER T_CONEXAO ON CONNECT AS BEGIN END"));
    QStringList script;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(target()), login(), script))
        << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logLines().filter(QStringLiteral("Database extraction warning - Target base: ")).filter(QStringLiteral("T_CONEXAO")).size(), 1)
        << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'T_CONEXAO'")), QStringLiteral("1"));
}

// A column cannot shrink from 50 characters to 5, and the refusal holds even though the table has
// no rows.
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
    // Adding EMAIL would be allowed by itself. Its absence shows that one refused change holds
    // back the others too.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PESSOAS' "
                                   "AND RDB$FIELD_NAME = 'EMAIL'")),
              QStringLiteral("0"));
    EXPECT_EQ(logLines().filter(QStringLiteral("DBcomparer error: Tabela ESTREITA, coluna A: VARCHAR(50) não pode passar a "
                                               "VARCHAR(5)")).size(), 1)
        << logLines().join(QLatin1Char('\n')).toStdString();
}

// A database made in another character set than the system's is refused once, before any
// statement, saying what it is and what the office can do, not column by column.
TEST_F(EngineUpgrade, ADatabaseInAnotherCharacterSetIsRefusedOnceSayingWhatToDo)
{
    // The fixture's target is replaced by one that isql creates, where the test can choose the
    // default character set.
    attach(target()).Drop();
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    ASSERT_TRUE(isql.waitForStarted());
    // Through a server the creation needs a user and a password; without one the credentials are
    // left out.
    const QString credentials = throughServer() ? QStringLiteral(" USER '%1' PASSWORD '%2'").arg(login().User, login().Password)
                                                : QString();
    isql.write(QStringLiteral("CREATE DATABASE '%1'%2 DEFAULT CHARACTER SET UTF8;\n"
                              "CREATE TABLE PESSOAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40));\n"
                              "INSERT INTO PESSOAS VALUES (1, 'MARIA');\nCOMMIT;\nQUIT;\n")
                   .arg(address(target()), credentials)
                   .toUtf8());
    // Ends the input of isql, so that it finishes even if it stops before reading QUIT.
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(60000));
    // Confirms the starting condition. If isql had failed, a refusal for some other reason could
    // be mistaken for the one under test.
    ASSERT_EQ(value(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")), QStringLiteral("UTF8"))
        << isql.readAllStandardError().toStdString();
    QStringList script;
    EXPECT_FALSE(engine.Upgrade(address(reference()), address(target()), login(), script));
    EXPECT_TRUE(script.isEmpty());
    const QStringList lines = logLines();
    EXPECT_EQ(lines.filter(QStringLiteral("DBcomparer error: A base de dados está no conjunto de caracteres UTF8 e o sistema usa "
                                          "ISO8859_1; a atualização não converte uma base de dados de um conjunto de caracteres a "
                                          "outro. Ela não foi criada pelo sistema: para atualizar, copie os dados para uma base "
                                          "de dados nova, criada pelo Atualizador (em ISO8859_1), ou peça essa conversão ao suporte."))
                  .size(),
              1)
        << lines.join(u'\n').toStdString();
    // The general refusal replaces the one for each column, and the next check shows that no
    // statement was run.
    EXPECT_TRUE(lines.filter(QStringLiteral("não pode passar")).isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("IBSQLExec Statement execute")).isEmpty()) << lines.join(u'\n').toStdString();
}

// What Firebird would refuse halfway through the script is refused by the comparison, in the
// user's words, naming the table, the column and the rows in the way; nothing runs.
TEST_F(EngineUpgrade, ChangesFirebirdRefusesStopTheComparisonByName)
{
    // Each case gives the columns of CONVERSAO on both sides and the refusal expected.
    // NUMERIC(9,2) has room for 7 digits before the point and NUMERIC(9,4) for only 5, so the
    // change could overflow. An INTEGER needs 11 characters as text, as in -2147483648. A fourth
    // value makes D_NUMERO NOT NULL in the reference alone, so the obligation arrives through the
    // domain and not through the column.
    const struct {
        const char *reference, *copy, *refusal;
        const char* referenceNumber = "INTEGER";  // the domain D_NUMERO on each side
        const char* copyNumber = "INTEGER";
    } cases[] = {
        {"C NUMERIC(9,4)", "C NUMERIC(9,2)", "Tabela CONVERSAO, coluna C: NUMERIC(9,2) não pode passar a NUMERIC(9,4) "
                                             "(escala maior sem precisão maior)"},
        {"C D_DATA", "C INTEGER", "Tabela CONVERSAO, coluna C: INTEGER não pode passar a D_DATA (o Firebird não converte INTEGER em DATE)"},
        {"C VARCHAR(5)", "C INTEGER", "Tabela CONVERSAO, coluna C: INTEGER não pode passar a VARCHAR(5) (o texto "
                                      "precisa de ao menos 11 caracteres)"},
        {"C DATE", "C VARCHAR(20)", "Tabela CONVERSAO, coluna C: VARCHAR(20) não pode passar a DATE (o Firebird não "
                                    "converte texto em outro tipo)"},
        {"C INTEGER NOT NULL", "C INTEGER", "Tabela CONVERSAO, coluna C: não pode ser NOT NULL: 2 linhas sem valor "
                                            "(ID 1, 3). Para atualizar, dê um valor à coluna C dessas linhas, ou apague-as"},
        {"C D_NUMERO", "C D_NUMERO", "Tabela CONVERSAO, coluna C: não pode ser NOT NULL: 2 linhas sem valor (ID 1, 3)",
         "INTEGER NOT NULL"},
        {"C D_NUMERO", "C INTEGER", "Tabela CONVERSAO, coluna C: não pode ser NOT NULL: 2 linhas sem valor (ID 1, 3)",
         "INTEGER NOT NULL"},
        {"C INTEGER, N INTEGER NOT NULL", "C INTEGER",
         "Tabela CONVERSAO, coluna N: não pode ser NOT NULL: 2 linhas sem valor (ID 1, 3); a tabela CONVERSAO desta base de "
         "dados não tem a coluna N, que a versão nova traz obrigatória e sem valor padrão. Para atualizar: se a tabela "
         "CONVERSAO é do escritório, dê-lhe outro nome; senão, peça ao suporte uma versão que dê um valor à coluna nova"},
        {"C INTEGER, N D_NUMERO", "C INTEGER", "Tabela CONVERSAO, coluna N: não pode ser NOT NULL: 2 linhas sem valor (ID 1, 3)",
         "INTEGER NOT NULL"},
        {"C VARCHAR(10) CHARACTER SET UTF8", "C VARCHAR(10)",
         "Tabela CONVERSAO, coluna C: o conjunto de caracteres não pode passar de ISO8859_1 a UTF8"},
        {"C VARCHAR(10) COLLATE PT_BR", "C VARCHAR(10)",
         "Tabela CONVERSAO, coluna C: a ordenação não pode passar de ISO8859_1 a PT_BR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        openLog();  // each case's own lines
        // The cases create the same domains and table under the same names, so each starts from
        // new databases.
        makeDatabases();
        for (const QString& path : {reference(), target()}) {
            TFbAttachment db = attach(path);
            // The domains come before the table because the columns of some cases are typed by
            // them.
            db.Execute(QStringLiteral("CREATE DOMAIN D_DATA AS DATE"));
            db.Execute(QStringLiteral("CREATE DOMAIN D_NUMERO AS ") +
                       QLatin1String(path == reference() ? c.referenceNumber : c.copyNumber));
            db.Execute(QStringLiteral("CREATE TABLE CONVERSAO (ID INTEGER NOT NULL PRIMARY KEY, %1)")
                           .arg(QLatin1String(path == reference() ? c.reference : c.copy)));
            // Only the target has rows: IDs 1 and 3, with the other columns left without a value.
            // The gap between the IDs shows that the message lists the real ones and does not
            // count up.
            if (path == target())
                db.Execute(QStringLiteral("INSERT INTO CONVERSAO (ID) SELECT 1 FROM RDB$DATABASE UNION ALL "
                                          "SELECT 3 FROM RDB$DATABASE"));
        }
        QStringList script;
        EXPECT_FALSE(engine.Upgrade(address(reference()), address(target()), login(), script));
        EXPECT_TRUE(script.isEmpty());
        // The text is matched as part of a line, so some cases give only the beginning of the
        // message. Finding it once also shows that a column is not reported twice.
        EXPECT_EQ(logLines().filter(QStringLiteral("DBcomparer error: ") + QString::fromUtf8(c.refusal)).size(), 1)
            << logLines().join(QLatin1Char('\n')).toStdString();
        // The change to PESSOAS is allowed in every case, so a missing EMAIL means that nothing
        // was run.
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PESSOAS' "
                                       "AND RDB$FIELD_NAME = 'EMAIL'")),
                  QStringLiteral("0"));
    }
}

// Firebird fills a new NOT NULL column's existing rows with its default, its own or its domain's.
TEST_F(EngineUpgrade, NotNullColumnsWithADefaultJoinATableWithRows)
{
    for (const QString& path : {reference(), target()}) {
        TFbAttachment db = attach(path);
        // The two new columns get their defaults from different places: N has 0 of its own and M
        // takes 7 from this domain.
        db.Execute(QStringLiteral("CREATE DOMAIN D_PADRAO AS INTEGER DEFAULT 7 NOT NULL"));
        db.Execute(path == reference() ? QStringLiteral("CREATE TABLE COM_PADRAO (ID INTEGER NOT NULL PRIMARY KEY, "
                                                        "N INTEGER DEFAULT 0 NOT NULL, M D_PADRAO)")
                                       : QStringLiteral("CREATE TABLE COM_PADRAO (ID INTEGER NOT NULL PRIMARY KEY)"));
    }
    // The row must be there before the upgrade, because NOT NULL is only a problem for rows that
    // already exist.
    attach(target()).Execute(QStringLiteral("INSERT INTO COM_PADRAO (ID) VALUES (1)"));
    QStringList script;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(target()), login(), script))
        << logLines().join(QLatin1Char('\n')).toStdString();
    // In Firebird joining text with a null gives null, so "0/7" also shows that neither column was
    // left without a value.
    EXPECT_EQ(value(QStringLiteral("SELECT N || '/' || M FROM COM_PADRAO")), QStringLiteral("0/7"));
    EXPECT_TRUE(engine.Matches(address(reference()), address(target()), login()));
}

// Firebird gives a column that stops being a number the character set NONE and the default
// collation unless told otherwise: a clerk's search would no longer find "Maria" as "MARIA".
TEST_F(EngineUpgrade, ANumberBecomingTextTakesItsCharacterSetAndCollation)
{
    // C takes the default collation and O takes PT_BR, so the two columns show the character set
    // and the collation apart.
    attach(reference()).Execute(QStringLiteral("CREATE TABLE CONVERSAO (C VARCHAR(20), O VARCHAR(20) COLLATE PT_BR)"));
    TFbAttachment copy = attach(target());
    copy.Execute(QStringLiteral("CREATE TABLE CONVERSAO (C INTEGER, O INTEGER)"));
    // The number 42 is stored before the upgrade, so its conversion to text is tested along with
    // the structure.
    copy.Execute(QStringLiteral("INSERT INTO CONVERSAO VALUES (42, 42)"));
    copy.Detach();
    QStringList script;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(target()), login(), script))
        << logLines().join(QLatin1Char('\n')).toStdString();
    // A column's character set is kept with its field definition, so the query goes from the
    // column to RDB$FIELDS and from there to the name of the set.
    EXPECT_EQ(value(QStringLiteral("SELECT TRIM(C.RDB$CHARACTER_SET_NAME) FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                                   "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE JOIN RDB$CHARACTER_SETS C ON "
                                   "C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID WHERE R.RDB$RELATION_NAME = "
                                   "'CONVERSAO' AND R.RDB$FIELD_NAME = 'C'")),
              QStringLiteral("ISO8859_1"));
    attach(target()).Execute(QStringLiteral("INSERT INTO CONVERSAO VALUES ('Maria', 'Maria')"));
    // The default collation tells upper from lower case, so only the converted 42 is found.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CONVERSAO WHERE C = 'MARIA' OR C = '42'")), QStringLiteral("1"));
    // PT_BR ignores case here, so 'Maria' is found as 'MARIA' along with 42, which makes two rows.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM CONVERSAO WHERE O = 'MARIA' OR O = '42'")), QStringLiteral("2"));
    EXPECT_TRUE(engine.Matches(address(reference()), address(target()), login()))
        << logLines().join(QLatin1Char('\n')).toStdString();
}

// A parameter typed after a column or a domain keeps that link through the emptied and rewritten body.
TEST_F(EngineUpgrade, TypedParametersKeepTheirSource)
{
    for (const QString& path : {reference(), target()}) {
        TFbAttachment db = attach(path);
        db.Execute(QStringLiteral("CREATE DOMAIN D_NOME AS VARCHAR(60)"));
        // The signature is the same on both sides and only the number added differs: 2 in the
        // reference and 1 in the target.
        db.Execute(QStringLiteral("CREATE PROCEDURE P_TIPADO (A TYPE OF COLUMN PESSOAS.ID, B TYPE OF D_NOME) RETURNS "
                                  "(R TYPE OF COLUMN PESSOAS.ID) AS BEGIN R = A + %1; SUSPEND; END")
                       .arg(path == reference() ? 2 : 1));
    }
    engine.EmptyBodies(address(target()), login());
    QStringList script;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(target()), login(), script))
        << logLines().join(QLatin1Char('\n')).toStdString();
    // Builds relation.column/domain/mechanism for one parameter. COALESCE keeps the text from
    // turning null when a parameter has no column behind it.
    const QString params = QStringLiteral(
        "SELECT TRIM(COALESCE(RDB$RELATION_NAME, '')) || '.' || TRIM(COALESCE(RDB$FIELD_NAME, '')) || '/' || "
        "TRIM(RDB$FIELD_SOURCE) || '/' || COALESCE(RDB$PARAMETER_MECHANISM, 0) FROM RDB$PROCEDURE_PARAMETERS "
        "WHERE RDB$PROCEDURE_NAME = 'P_TIPADO' AND RDB$PARAMETER_NAME = '%1'");
    // Only the part before the first slash is compared, because what follows is the name of the
    // column's underlying domain, which Firebird generates.
    EXPECT_EQ(value(params.arg(QStringLiteral("A"))).section(u'/', 0, 0).toStdString(), "PESSOAS.ID");
    EXPECT_EQ(value(params.arg(QStringLiteral("R"))).section(u'/', 0, 0).toStdString(), "PESSOAS.ID");
    // No relation and no column leave just the dot; the domain is D_NOME, and mechanism 1 marks
    // TYPE OF.
    EXPECT_EQ(value(params.arg(QStringLiteral("B"))).toStdString(), "./D_NOME/1");
    // 1 + 2 gives 3 with the reference's body; the target's old one would give 2.
    EXPECT_EQ(value(QStringLiteral("SELECT R FROM P_TIPADO(1, 'X')")), QStringLiteral("3"));
    EXPECT_TRUE(engine.Matches(address(reference()), address(target()), login()));
}

}  // namespace

namespace {

// A parameter typed by a domain keeps its domain (TYPE OF too), and a sequence its step: both are
// carried, and the comparison that checks the result sees either one left behind.
TEST_F(EngineUpgrade, DomainTypedParametersAndASequencesIncrementAreCarried)
{
    for (const QString& path : {reference(), target()}) {
        const bool ref = path == reference();
        TFbAttachment db = attach(path);
        db.Execute(QStringLiteral("CREATE DOMAIN D_VAL AS NUMERIC(15,2)"));
        // Both versions use the same numeric type, so the link to the domain is the only
        // difference between the parameters. A comparison of types alone would see none.
        db.Execute(ref ? QStringLiteral("CREATE PROCEDURE P_DOM (A D_VAL, B TYPE OF D_VAL) RETURNS (C D_VAL) AS "
                                        "BEGIN C = A + B; SUSPEND; END")
                       : QStringLiteral("CREATE PROCEDURE P_DOM (A NUMERIC(15,2), B NUMERIC(15,2)) RETURNS (C NUMERIC(15,2)) AS "
                                        "BEGIN C = A + B; SUSPEND; END"));
        db.Execute(ref ? QStringLiteral("CREATE SEQUENCE S_PASSO INCREMENT BY 10") : QStringLiteral("CREATE SEQUENCE S_PASSO"));
    }
    QStringList script;
    ASSERT_TRUE(engine.Upgrade(address(reference()), address(target()), login(), script))
        << logLines().join(QLatin1Char('\n')).toStdString();
    // The inner query sorts inputs before outputs and then by position, which gives A, B, C.
    // Mechanism 0 is a parameter declared with the domain itself and 1 is one declared with TYPE
    // OF.
    EXPECT_EQ(value(QStringLiteral("SELECT LIST(TRIM(RDB$PARAMETER_NAME) || ':' || TRIM(RDB$FIELD_SOURCE) || ':' || "
                                   "COALESCE(RDB$PARAMETER_MECHANISM, 0), ',') FROM (SELECT * FROM RDB$PROCEDURE_PARAMETERS "
                                   "WHERE RDB$PROCEDURE_NAME = 'P_DOM' ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER)")),
              QStringLiteral("A:D_VAL:0,B:D_VAL:1,C:D_VAL:0"));
    EXPECT_EQ(value(QStringLiteral("SELECT RDB$GENERATOR_INCREMENT FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'S_PASSO'")),
              QStringLiteral("10"));
    EXPECT_EQ(value(QStringLiteral("SELECT C FROM P_DOM(1.25, 2.5)")), QStringLiteral("3.75"));
    EXPECT_TRUE(engine.Matches(address(reference()), address(target()), login()));

    // From here the test undoes one carried detail at a time and expects the comparison to notice
    // it, since a match would mean little if it overlooked them.
    attach(target()).Execute(QStringLiteral("ALTER SEQUENCE S_PASSO INCREMENT BY 1"));
    EXPECT_FALSE(engine.Matches(address(reference()), address(target()), login()));
    // The step is put back to 10, so that the parameter changed next is the only difference left
    // to find.
    attach(target()).Execute(QStringLiteral("ALTER SEQUENCE S_PASSO INCREMENT BY 10"));
    // Only A loses its domain, and its numeric type stays the same.
    attach(target()).Execute(QStringLiteral("ALTER PROCEDURE P_DOM (A NUMERIC(15,2), B TYPE OF D_VAL) RETURNS (C D_VAL) AS "
                                            "BEGIN C = A + B; SUSPEND; END"));
    EXPECT_FALSE(engine.Matches(address(reference()), address(target()), login()));
}

}  // namespace

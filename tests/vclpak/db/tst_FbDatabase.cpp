// The Firebird layer against a fresh copy of the template database (embedded, or through the
// loopback server when FB_TEST_SERVER is set).
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"
#include "db/FbEstatistica.h"
#include "db/FbPreparados.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace vcl;

namespace {

// Runs the Database, Transaction and Query classes against a real Firebird database, checking
// text, numbers, errors, transactions and statement handling from end to end. The tests open
// transactions on the fixture's connection, bind named parameters into queries and read the
// results back. A transaction that goes out of scope without a commit is rolled back, so tests may
// leave their rows uncommitted. Tables and procedures made by a script are committed there before
// use. Test cities carry codes starting with "00", which is how the fixture counts them apart from
// the reference data.
Currency money(const char* text)
{
    // The parse result is dereferenced unchecked, so pass only well-formed literals with a point
    // as decimal separator, such as "1234.56".
    return *Currency::parse(QString::fromLatin1(text));
}

class FbDatabaseTest : public testsupport::DatabaseTest {
protected:
    // A city of São Paulo; returns its id.
    qint64 insertCity(Transaction& tr, const QString& codigo, const QString& nome)
    {
        // The id is read back from the inserted row with RETURNING instead of being assumed from
        // the -1 sent in.
        Query q(tr, QStringLiteral("INSERT INTO GE_CIDADES (ID, CODIGO, NOME, UF, ID_UF) "
                                   "VALUES (-1, :CODIGO, :NOME, 'SP', :ID_UF) RETURNING ID"));
        q.setParam(QStringLiteral("CODIGO"), codigo);
        q.setParam(QStringLiteral("NOME"), nome);
        // This lookup is a statement of its own, so one insertCity() runs two statements; the
        // statement-counting test relies on that.
        q.setParam(QStringLiteral("ID_UF"), stateId(tr, QStringLiteral("SP")));
        // With RETURNING, execute() leaves the returned row ready to read, with no open() or
        // next().
        q.execute();
        return q.asInt64(QStringLiteral("ID"));
    }
    qint64 stateId(Transaction& tr, const QString& sigla)
    {
        return selectValue(tr, QStringLiteral("SELECT ID FROM GE_UF WHERE SIGLA = :SIGLA"), {{"SIGLA", sigla}})
            .toLongLong();
    }
    // The cities a test added: official codes never start with "00", the reference data's do not.
    int cityCount(Transaction& tr)
    {
        // The count is what tr sees, its own uncommitted rows included. A test city whose code
        // does not start with "00" would be missed here.
        return selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM GE_CIDADES WHERE CODIGO STARTING WITH '00'"))
            .toInt();
    }
};

}  // namespace

TEST_F(FbDatabaseTest, theTemplateCopyOpensWithTheStatesInIt)
{
    Transaction tr(db());
    EXPECT_EQ(selectValue(tr, "SELECT COUNT(*) FROM GE_UF").toInt(), 27);
    EXPECT_EQ(selectValue(tr, "SELECT NOME FROM GE_UF WHERE SIGLA = 'SP'").toString(), QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(selectValue(tr, "SELECT MON$PAGE_SIZE FROM MON$DATABASE").toInt(), 4096);
    // Trimmed so that padding in the system column cannot break the comparison.
    EXPECT_EQ(selectValue(tr, "SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE").toString().trimmed(), "ISO8859_1");
    // embedded has no network protocol; through FB_TEST_SERVER it is TCP
    const QVariant protocol = selectValue(tr, "SELECT RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') FROM RDB$DATABASE");
    // Compares two booleans, so it fails both when an embedded run reports a protocol and when a
    // server run reports none.
    EXPECT_EQ(protocol.isNull(), !testDatabase().throughServer()) << qPrintable(protocol.toString());
}

TEST_F(FbDatabaseTest, accentedTextRoundTripsAsLatin1)
{
    Transaction tr(db());
    for (const QString& name : {QStringLiteral("SÃO JOSÉ DO RIO PRETO"), QStringLiteral("AÇÃO")}) {
        // The codes must differ because CODIGO is unique; the lookup after the loop expects
        // "0000002" for AÇÃO.
        const qint64 id = insertCity(tr, name == QStringLiteral("AÇÃO") ? "0000002" : "0000001", name);
        // CHAR_LENGTH counts characters and OCTET_LENGTH bytes. AÇÃO gives 4 for both in
        // ISO8859_1, while as UTF-8 it would take 6 bytes.
        Query q(tr, "SELECT NOME, CHAR_LENGTH(NOME) AS CHARS, OCTET_LENGTH(NOME) AS BYTES "
                    "FROM GE_CIDADES WHERE ID = :ID");
        q.setParam("ID", id);
        q.open();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.asString("NOME"), name);
        // one byte per character: stored as ISO8859_1, not as UTF-8 bytes
        EXPECT_EQ(q.value("BYTES").toInt(), name.size());
        EXPECT_EQ(q.value("CHARS").toInt(), name.size());
    }
    // and found by an accented parameter
    EXPECT_EQ(selectValue(tr, "SELECT CODIGO FROM GE_CIDADES WHERE NOME = :NOME", {{"NOME", QStringLiteral("AÇÃO")}}).toString(),
              "0000002");
}

// A database at a path with accented letters (a folder named as a Portuguese desktop names it)
// opens, embedded or through the server, and its text comes and goes as before.
TEST_F(FbDatabaseTest, aDatabaseUnderAnAccentedFolderOpensAndKeepsItsText)
{
    const QString pasta = testDatabase().folder() + QStringLiteral("/Salários de Março");
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString arquivo = pasta + QStringLiteral("/folha cópia.fdb");
    ASSERT_TRUE(QFile::copy(testDatabase().filePath(), arquivo));
    // the server's own user reaches it as it reaches the test's other copy
    QFile::setPermissions(pasta, QFile::permissions(testDatabase().folder()));
    QFile::setPermissions(arquivo, QFile::permissions(testDatabase().filePath()));
    // Declared before its transaction, so the transaction is destroyed first and the connection
    // after it.
    Database outro;
    // The path is relative to the test folder and must spell the same folder and file as pasta and
    // arquivo above.
    outro.open(testDatabase().paramsFor(QStringLiteral("Salários de Março/folha cópia.fdb")));
    Transaction tr(outro);
    EXPECT_EQ(selectValue(tr, "SELECT NOME FROM GE_UF WHERE SIGLA = 'SP'").toString(), QStringLiteral("SÃO PAULO"));
    insertCity(tr, "0000001", QStringLiteral("SÃO JOSÉ DO RIO PRETO"));
    // The name has 21 characters, two of them accented; stored as UTF-8 it would count 23 bytes.
    EXPECT_EQ(selectValue(tr, "SELECT OCTET_LENGTH(NOME) FROM GE_CIDADES WHERE CODIGO = '0000001'").toInt(), 21);
    // The server's own record of the attachment must show the accented path intact, not merely a
    // connection that happened to open.
    EXPECT_EQ(selectValue(tr, "SELECT MON$ATTACHMENT_NAME FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")
                  .toString()
                  .trimmed(),
              QFileInfo(arquivo).absoluteFilePath());
}

// A program in a folder with accented letters (the clone on a desktop named in Portuguese) reaches
// the database, embedded or through the server: the client library sends the program's own path
// with the attachment. This test program, copied into such a folder and started from it in a
// locale that names no character set (C, as a service or a bare terminal starts it), opens its
// database, and one under an accented folder, as here.
TEST_F(FbDatabaseTest, aProgramStartedFromAnAccentedFolderAttaches)
{
    // The copy runs with this variable set, so it cannot start a further copy of itself, even if
    // the filter below were widened to include this test.
    if (qEnvironmentVariableIsSet("FOLHA_TESTE_PASTA_ACENTUADA"))
        GTEST_SKIP() << "the copy itself";
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString pasta = raiz.filePath(QStringLiteral("Área de Trabalho/Escritório Contábil/folha"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString copia = pasta + u'/' + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copia));
    QProcess p;
    // Starting from the parent's environment passes FB_TEST_SERVER on, so the copy runs embedded
    // or through the server just as its parent does.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FOLHA_TESTE_PASTA_ACENTUADA"), QStringLiteral("1"));
    // LC_ALL outranks LANG and the separate LC_ variables, so the parent's locale cannot show
    // through.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(pasta);
    // These names must match the tests in this file. A renamed test would silently drop out of the
    // filter, which the count of passed tests checked below brings to light.
    p.start(copia, {QStringLiteral("--gtest_filter=FbDatabaseTest.theTemplateCopyOpensWithTheStatesInIt:"
                                   "FbDatabaseTest.accentedTextRoundTripsAsLatin1:"
                                   "FbDatabaseTest.aDatabaseUnderAnAccentedFolderOpensAndKeepsItsText")});
    // Allows two minutes. On a timeout the assertion returns from the test, and the QProcess
    // destructor kills the copy if it is still running.
    ASSERT_TRUE(p.waitForFinished(120000)) << "the copy did not end";
    // Both streams are gathered so that a failure in the copy shows its own output in this test's
    // report.
    const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    // The exit code below means something only if the process ended normally and did not crash.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << qPrintable(saida);
    // A filter that matches nothing also exits with 0, and skipped tests are not counted as
    // passed, so the exact count proves that all three ran.
    EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 3 tests."))) << qPrintable(saida);
}

TEST_F(FbDatabaseTest, aCharacterOutsideLatin1IsRefusedAndNothingIsWritten)
{
    Transaction tr(db());
    // Taken inside the same transaction, so the comparison at the end would also notice an
    // uncommitted row.
    const int before = cityCount(tr);
    try {
        // The euro sign has no code in ISO 8859-1, while Ç has one, so only the last character
        // makes this text unacceptable.
        insertCity(tr, "0000001", QStringLiteral("PREÇO EM €"));
        // FAIL() returns from the test and throws nothing, so the handler below sees only what the
        // insert raised. An exception of another type would escape it and fail the test.
        FAIL() << "no error";
    } catch (const EncodingError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("€"))) << qPrintable(e.message());
        EXPECT_TRUE(e.message().contains("NOME")) << qPrintable(e.message());
    }
    EXPECT_EQ(cityCount(tr), before);
}

TEST_F(FbDatabaseTest, overLongTextIsAnErrorNotATruncation)
{
    Transaction tr(db());
    // NOME holds 50 characters and CODIGO 7; each call goes exactly one over, and the 50-letter
    // insert below marks the limit from the other side.
    EXPECT_THROW(insertCity(tr, "0000001", QString(51, u'A')), DatabaseError);
    EXPECT_THROW(insertCity(tr, "00000012", "CODIGO LONGO"), DatabaseError);
    // Besides showing that nothing was written, this shows that the transaction still works after
    // two failed statements.
    EXPECT_EQ(cityCount(tr), 0);
    insertCity(tr, "0000001", QString(50, u'A'));
    EXPECT_EQ(cityCount(tr), 1);
    // Firebird 3 refuses a longer value even to compare or to match: the error names the parameter
    for (const char* sql : {"SELECT COUNT(*) FROM GE_UF WHERE SIGLA = :P", "SELECT COUNT(*) FROM GE_UF WHERE NOME LIKE :P"}) {
        try {
            // 31 characters are too many for either column, so both the equality and the LIKE must
            // fail while the value is bound or run, not return a count of 0.
            selectValue(tr, sql, {{"P", QString(31, u'X')}});
            FAIL() << sql;
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains("Parameter P")) << qPrintable(e.message());
        }
    }
    EXPECT_EQ(selectValue(tr, "SELECT SIGLA FROM GE_UF WHERE NOME LIKE :P", {{"P", QStringLiteral("%GRANDE DO NORTE%")}})
                  .toString(),
              "RN");
}

TEST_F(FbDatabaseTest, anIdBeyond32BitsRoundTrips)
{
    Transaction tr(db());
    // Gives 2147495993, just past the signed 32-bit range; cut to 32 bits it would come back as
    // -2147471303. The cast has to come before the shift, because shifting a plain int that far
    // does not fit its type.
    const qint64 big = (qint64(1) << 31) + 12345;
    // The id is given explicitly here and must be kept as given, not replaced by one from the
    // generator.
    Query ins(tr, "INSERT INTO GE_CIDADES (ID, CODIGO, NOME, ID_UF) VALUES (:ID, '0000001', 'X', :UF)");
    ins.setParam("ID", big);
    ins.setParam("UF", stateId(tr, "SP"));
    ins.execute();
    Query q(tr, "SELECT ID FROM GE_CIDADES WHERE ID = :ID");
    q.setParam("ID", big);
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.column(0).type, FieldType::BigInt);
    EXPECT_EQ(q.value(0), QVariant(big));
}

TEST_F(FbDatabaseTest, moneyIsExactInFourDecimalsAndRoundsHalfAwayInTwo)
{
    Transaction tr(db());
    // The COMMIT belongs to the script because Firebird lets a new table be used only after the
    // transaction that created it has committed. The same tr then carries on for the inserts.
    runScript(tr, "CREATE TABLE T_VALORES (ID INTEGER, V4 NUMERIC(18,4), V2 NUMERIC(18,2), V6 NUMERIC(18,6));"
                  "COMMIT;");
    struct Case {
        const char* value;
        const char* in4;
        const char* in2;
    };
    // The values 0.125 and -0.125 lie exactly halfway between two hundredths and must move away
    // from zero, to 0.13 and -0.13. 0.0049 falls to 0, and -99999999999.9999 carries through every
    // digit to -100000000000.
    const std::vector<Case> cases = {
        {"1234567890.1234", "1234567890.1234", "1234567890.12"},
        {"0.125", "0.125", "0.13"},
        {"-0.125", "-0.125", "-0.13"},
        {"0.0049", "0.0049", "0"},
        {"-99999999999.9999", "-99999999999.9999", "-100000000000"},
    };
    // V stands in three places but is set once; the one value is scaled separately for each column
    // it goes into.
    Query ins(tr, "INSERT INTO T_VALORES (ID, V4, V2, V6) VALUES (:ID, :V, :V, :V)");
    for (size_t i = 0; i < cases.size(); ++i) {
        ins.setParam("ID", int(i));
        ins.setParam("V", QVariant::fromValue(money(cases[i].value)));
        ins.execute();
    }
    Query q(tr, "SELECT V4, V2, V6 FROM T_VALORES WHERE ID = :ID");
    for (size_t i = 0; i < cases.size(); ++i) {
        q.setParam("ID", int(i));
        // The cursor of the previous round was read for one row and not closed, so open() must
        // also work as a reopen with the new ID.
        q.open();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.column(0).type, FieldType::Currency);
        EXPECT_EQ(q.column(1).scale, 2);
        EXPECT_EQ(q.asCurrency("V4"), money(cases[i].in4)) << cases[i].value;
        EXPECT_EQ(q.asCurrency("V2"), money(cases[i].in2)) << cases[i].value;
        // scales beyond four decimals come back as double
        EXPECT_EQ(q.column(2).type, FieldType::Double);
        EXPECT_DOUBLE_EQ(q.value("V6").toDouble(), money(cases[i].in4).toDouble());
    }
    // text and integers bind into money columns too
    ins.setParam("ID", 99);
    // Text is read the Brazilian way, with a point between thousands and a comma before the
    // decimals, so this is 1234.56.
    ins.setParam("V", QStringLiteral("1.234,56"));
    ins.execute();
    EXPECT_EQ(selectValue(tr, "SELECT V2 FROM T_VALORES WHERE ID = 99").value<Currency>(), money("1234.56"));
    ins.setParam("ID", 100);
    // An integer counts whole units: 7 must arrive as 7.0000, not as seven ten-thousandths.
    ins.setParam("V", 7);
    ins.execute();
    EXPECT_EQ(selectValue(tr, "SELECT V4 FROM T_VALORES WHERE ID = 100").value<Currency>(), money("7"));
}

TEST_F(FbDatabaseTest, anApostropheInABoundValueFindsItsRow)
{
    Transaction tr(db());
    insertCity(tr, "0000001", "D'AVILA");
    // The near-identical name is there so that losing the apostrophe would find the wrong row or
    // two rows.
    insertCity(tr, "0000002", "DAVILA");
    Query q(tr, "SELECT CODIGO FROM GE_CIDADES WHERE NOME = :NOME");
    q.setParam("NOME", "D'AVILA");
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString("CODIGO"), "0000001");
    EXPECT_FALSE(q.next());
}

TEST_F(FbDatabaseTest, namedParametersRepeatAndColonsInLiteralsAndCommentsAreText)
{
    Transaction tr(db());
    Query q(tr, "SELECT SIGLA, ':NOTPARAM' AS LIT FROM GE_UF -- :COMMENTED\n"
                "WHERE SIGLA = :S /* :ALSO */ OR (NOME = :N AND SIGLA <> :S) ORDER BY SIGLA");
    // Names are listed once, in order of first appearance. The colons inside the literal, the line
    // comment and the block comment add none.
    EXPECT_EQ(q.paramNames(), QStringList({"S", "N"}));
    // A leading colon and a different letter case still reach parameter S, and the one call fills
    // both of its places.
    q.setParam(":s", "AC");
    q.setParam("N", "BAHIA");
    q.open();
    QStringList found;
    while (q.next()) {
        found << q.asString("SIGLA");
        EXPECT_EQ(q.asString("LIT"), ":NOTPARAM");
    }
    // AC comes from the first condition. BA comes from the second, where NOME is BAHIA and SIGLA
    // differs from AC.
    EXPECT_EQ(found, QStringList({"AC", "BA"}));
    EXPECT_THROW(q.setParam("NOPE", 1), DatabaseError);
}

TEST_F(FbDatabaseTest, aPreparedInsertRunsAgainWithNewValues)
{
    Transaction tr(db());
    Query ins(tr, "INSERT INTO GE_CIDADES (CODIGO, NOME, ID_UF) VALUES (:CODIGO, :NOME, :UF)");
    const qint64 sp = stateId(tr, "SP");
    // A step of 0 reads the generator without moving it; leaving the step out, as further down,
    // advances it by one.
    const qint64 lastId = generatorValue(tr, "GEN_GE_CIDADES_ID", 0);
    for (int i = 1; i <= 50; ++i) {
        // Pads to seven digits, 1 becoming 0000001 and 50 becoming 0000050, so that the codes
        // start with "00" and cityCount() finds them.
        ins.setParam("CODIGO", QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')));
        ins.setParam("NOME", QStringLiteral("CIDADE %1").arg(i));
        ins.setParam("UF", sp);
        ins.execute();
        EXPECT_EQ(ins.rowsAffected(), 1);
    }
    EXPECT_EQ(cityCount(tr), 50);
    // the id trigger drew every id from the generator
    EXPECT_EQ(selectValue(tr, "SELECT MIN(ID) FROM GE_CIDADES WHERE CODIGO STARTING WITH '00'").toLongLong(),
              lastId + 1);
    // With 50 rows and distinct ids, a lowest of lastId + 1 and a highest of lastId + 50 leave no
    // gap between them.
    EXPECT_EQ(selectValue(tr, "SELECT MAX(ID) FROM GE_CIDADES WHERE CODIGO STARTING WITH '00'").toLongLong(),
              lastId + 50);
    EXPECT_EQ(generatorValue(tr, "GEN_GE_CIDADES_ID", 0), lastId + 50);
    EXPECT_EQ(generatorValue(tr, "GEN_GE_CIDADES_ID"), lastId + 51);
    EXPECT_THROW(generatorValue(tr, "GEN_X; DELETE FROM GE_UF"), DatabaseError);
}

TEST_F(FbDatabaseTest, rollbackDiscardsAndCommitKeeps)
{
    {
        // The blocks end each transaction before the next begins, so the last one reads only what
        // was really committed.
        Transaction tr(db());
        insertCity(tr, "0000001", "DESCARTADA");
        tr.rollback();
    }
    {
        Transaction tr(db());
        insertCity(tr, "0000002", "MANTIDA");
        tr.commit();
    }
    {
        Transaction tr(db());
        // Makes the destructor commit. The next block leaves this off and loses its row the same
        // way.
        tr.setCommitOnStop(true);
        insertCity(tr, "0000003", "MANTIDA AO PARAR");
    }
    {
        Transaction tr(db());
        insertCity(tr, "0000004", "DESCARTADA AO PARAR");
    }
    Transaction tr(db());
    Query q(tr, "SELECT CODIGO FROM GE_CIDADES WHERE CODIGO STARTING WITH '00' ORDER BY CODIGO");
    q.open();
    QStringList codes;
    while (q.next())
        codes << q.asString("CODIGO");
    EXPECT_EQ(codes, QStringList({"0000002", "0000003"}));
}

TEST_F(FbDatabaseTest, retainingKeepsTheCursorAndTheTransaction)
{
    Transaction tr(db());
    Query q(tr, "SELECT SIGLA FROM GE_UF ORDER BY SIGLA");
    q.open();
    ASSERT_TRUE(q.next());
    insertCity(tr, "0000001", "RETIDA");
    tr.commitRetaining();
    EXPECT_TRUE(tr.isActive());
    // The cursor was opened before the retaining commit and must go on from its place: AC was the
    // first row, AL is the second.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.asString("SIGLA"), "AL");
    insertCity(tr, "0000002", "DESFEITA");
    // Undoes only what followed the last retaining commit, so DESFEITA goes and RETIDA stays,
    // which leaves one city.
    tr.rollbackRetaining();
    EXPECT_EQ(cityCount(tr), 1);
    tr.commit();
    EXPECT_FALSE(q.isOpen());  // the end of the transaction closes its cursors
}

TEST_F(FbDatabaseTest, aNoWaitUpdateOfARowAnotherTransactionHoldsIsALockConflict)
{
    Transaction first(db());
    Transaction second(db());
    Query hold(first, "UPDATE GE_UF SET NOME = 'SAO PAULO' WHERE SIGLA = 'SP'");
    // Run but not committed, so the first transaction keeps the row locked until its commit below.
    hold.execute();
    Query clash(second, "UPDATE GE_UF SET NOME = 'S. PAULO' WHERE SIGLA = 'SP'");
    try {
        // Must fail at once. A transaction that waited would hang here, since the commit that
        // frees the row comes later on this same thread.
        clash.execute();
        FAIL() << "no conflict";
    } catch (const LockConflictError& e) {
        EXPECT_EQ(e.className(), "ELockConflict");
    }
    // the second still reads the last committed value meanwhile
    EXPECT_EQ(selectValue(second, "SELECT NOME FROM GE_UF WHERE SIGLA = 'SP'").toString(), QStringLiteral("SÃO PAULO"));
    first.commit();
    // Ends the second transaction, so that the retry runs in a new one begun after the first has
    // committed.
    second.rollback();
    // The query outlives the rollback: execute() starts its transaction again by itself, with no
    // call to start().
    clash.execute();  // free again: the first has committed
    EXPECT_EQ(clash.rowsAffected(), 1);
}

TEST_F(FbDatabaseTest, deletingAStateACityPointsToNamesTheCitiesTable)
{
    Transaction tr(db());
    Query state(tr, "INSERT INTO GE_UF (SIGLA, NOME) VALUES ('XX', 'TESTE') RETURNING ID");
    state.execute();
    Query city(tr, "INSERT INTO GE_CIDADES (CODIGO, NOME, ID_UF) VALUES ('0000001', 'X', :UF)");
    city.setParam("UF", state.asInt64("ID"));
    city.execute();
    try {
        // Here the statement touches GE_UF, yet the error must name the table whose rows still
        // point at it.
        Query del(tr, "DELETE FROM GE_UF WHERE SIGLA = 'XX'");
        del.execute();
        FAIL() << "no error";
    } catch (const ForeignKeyError& e) {
        EXPECT_EQ(e.constraintName(), "FK_GE_CIDADES_ID_UF");
        EXPECT_EQ(e.referencingTable(), "GE_CIDADES");
    }
    // a city pointing at no state is refused the same way
    try {
        // The same constraint seen from the other side: the statement now touches GE_CIDADES
        // itself, and no state has this id.
        Query ins(tr, "INSERT INTO GE_CIDADES (CODIGO, NOME, ID_UF) VALUES ('0000009', 'X', 999999)");
        ins.execute();
        FAIL() << "no error";
    } catch (const ForeignKeyError& e) {
        EXPECT_EQ(e.referencingTable(), "GE_CIDADES");
    }
}

TEST_F(FbDatabaseTest, aDuplicateCodeIsAUniqueKeyError)
{
    Transaction tr(db());
    insertCity(tr, "0000001", "PRIMEIRA");
    EXPECT_THROW(insertCity(tr, "0000001", "SEGUNDA"), UniqueKeyError);
    // SP is already in the template, so this clashes with reference data and not with a row the
    // test added.
    Query uf(tr, "INSERT INTO GE_UF (SIGLA, NOME) VALUES ('SP', 'OUTRO')");
    EXPECT_THROW(uf.execute(), UniqueKeyError);
}

TEST_F(FbDatabaseTest, aUserExceptionComesBackWithItsOwnMessage)
{
    Transaction tr(db());
    // SET TERM lets the semicolons inside the body stand without ending the CREATE, and the COMMIT
    // makes the procedure usable. The two IFs raise the same exception, once with its declared
    // text and once with a text given on the spot.
    runScript(tr, QStringLiteral(R"(
        CREATE EXCEPTION E_VALOR_INVALIDO 'Valor inválido';
        SET TERM ^ ;
        CREATE PROCEDURE P_CONFERE (VALOR INTEGER) AS
        BEGIN
          IF (VALOR < 0) THEN EXCEPTION E_VALOR_INVALIDO;
          IF (VALOR = 0) THEN EXCEPTION E_VALOR_INVALIDO 'Valor zero não é aceito';
        END^
        SET TERM ; ^
        COMMIT;
    )"));
    Query q(tr, "EXECUTE PROCEDURE P_CONFERE(:VALOR)");
    struct Case {
        int value;
        QString message;
    };
    // -1 meets the first IF and 0 the second, so the exception name stays the same while the
    // message differs.
    for (const Case& c : {Case{-1, QStringLiteral("Valor inválido")}, Case{0, QStringLiteral("Valor zero não é aceito")}}) {
        q.setParam("VALOR", c.value);
        try {
            q.execute();
            FAIL() << "no exception for " << c.value;
        } catch (const UserExceptionError& e) {
            // Full equality: the message must carry the accents and nothing the server adds around
            // it.
            EXPECT_EQ(e.message(), c.message);
            EXPECT_EQ(e.exceptionName(), "E_VALOR_INVALIDO");
        }
    }
    // The value 1 meets neither IF, and it shows that the prepared call still works after two
    // failed runs.
    q.setParam("VALOR", 1);
    EXPECT_NO_THROW(q.execute());
}

TEST_F(FbDatabaseTest, proceduresRunAsStatementsAndAsSelects)
{
    Transaction tr(db());
    runScript(tr, R"(
        /* a procedure with a ';' inside needs its own terminator */
        SET TERM ^ ;
        CREATE PROCEDURE P_DOBRO (X BIGINT) RETURNS (Y BIGINT, TEXTO VARCHAR(40)) AS
        BEGIN
          Y = X * 2;
          TEXTO = 'dobro; de ' || X;  -- ';' in a literal and a comment
        END^
        CREATE PROCEDURE P_SEQUENCIA (N INTEGER) RETURNS (I INTEGER) AS
        BEGIN
          I = 1;
          WHILE (I <= N) DO
          BEGIN
            SUSPEND;
            I = I + 1;
          END
        END^
        SET TERM ; ^
        COMMIT;
    )");
    Query exec(tr, "EXECUTE PROCEDURE P_DOBRO(:X)");
    // 2 to the 40th is 1099511627776, so both the argument and its double need 64 bits all the way
    // through.
    exec.setParam("X", qint64(1) << 40);
    exec.execute();
    // The output values of EXECUTE PROCEDURE are read straight after execute(), without next().
    EXPECT_EQ(exec.asInt64("Y"), qint64(1) << 41);
    EXPECT_EQ(exec.asString("TEXTO"), "dobro; de 1099511627776");

    Query sel(tr, "SELECT * FROM P_SEQUENCIA(:N)");
    sel.setParam("N", 4);
    // A procedure that uses SUSPEND is read like a table: each SUSPEND yields one row, so N = 4
    // gives 1 to 4.
    sel.open();
    QList<int> values;
    while (sel.next())
        values << sel.value("I").toInt();
    EXPECT_EQ(values, QList<int>({1, 2, 3, 4}));

    // in a block only the header takes parameters; ":I" in the body is its own variable
    Query block(tr, "EXECUTE BLOCK (N INTEGER = :N) RETURNS (TOTAL INTEGER) AS\n"
                    "DECLARE I INTEGER = 0;\n"
                    "BEGIN\n"
                    "  TOTAL = 0;\n"
                    "  WHILE (I < :N) DO BEGIN I = I + 1; TOTAL = TOTAL + :I; END\n"
                    "  SUSPEND;\n"
                    "END");
    // The N in the body refers to the block's own input, so the only thing left to bind is the one
    // in the header.
    EXPECT_EQ(block.paramNames(), QStringList({"N"}));
    block.setParam("N", 4);
    block.open();
    ASSERT_TRUE(block.next());
    EXPECT_EQ(block.value("TOTAL").toInt(), 10);
}

TEST_F(FbDatabaseTest, aFailingScriptStatementIsNamedInTheError)
{
    Transaction tr(db());
    try {
        runScript(tr, "CREATE TABLE T_OK (ID INTEGER);\n\n"
                      "-- the next one is wrong\n"
                      "CREATE TABLE T_RUIM (ID INTEGR,\n  NOME VARCHAR(10));\n");
        FAIL() << "no error";
    } catch (const DatabaseError& e) {
        // The line is counted from the start of the script, and points at the statement itself
        // instead of the comment above it.
        EXPECT_TRUE(e.message().contains("line 4: CREATE TABLE T_RUIM (ID INTEGR,")) << qPrintable(e.message());
    }
}

TEST_F(FbDatabaseTest, blobsDatesTimesAndBooleansRoundTrip)
{
    Transaction tr(db());
    runScript(tr, "CREATE TABLE T_TIPOS (ID INTEGER, TXT BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY,"
                  " D DATE, T TIME, TS TIMESTAMP, B BOOLEAN, F DOUBLE PRECISION, S SMALLINT, C CHAR(5));"
                  "COMMIT;");
    // Builds 53890 characters with accents throughout, so that a character lost or altered where
    // the text is split would show.
    QString longText;
    for (int i = 0; i < 5000; ++i)
        longText += QStringLiteral("Ação %1; ").arg(i);
    // 71680 bytes are more than the 65535 one blob segment can hold, so the value has to be
    // written and read in several pieces.
    QByteArray bytes(70 * 1024, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    // A leap day, with milliseconds that must survive the trip.
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58, 123));

    // There is no column list, so the parameters must stay in the order of the CREATE TABLE above.
    Query ins(tr, "INSERT INTO T_TIPOS VALUES (1, :TXT, :BIN, :D, :T, :TS, :B, :F, :S, :C)");
    ins.setParam("TXT", longText);
    ins.setParam("BIN", bytes);
    ins.setParam("D", QDate(1999, 12, 31));
    ins.setParam("T", QTime(8, 30, 5));
    ins.setParam("TS", when);
    ins.setParam("B", true);
    ins.setParam("F", 0.1);
    ins.setParam("S", -7);
    ins.setParam("C", "AB");
    ins.execute();
    ins.clearParams();  // every parameter NULL
    ins.execute();

    // Puts the all-NULL row second, so the order of the two reads below is fixed.
    Query q(tr, "SELECT * FROM T_TIPOS ORDER BY D NULLS LAST");
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.column(q.columnIndex("txt")).type, FieldType::TextBlob);
    EXPECT_EQ(q.asString("TXT"), longText);
    EXPECT_EQ(q.value("BIN").toByteArray(), bytes);
    EXPECT_EQ(q.asDate("D"), QDate(1999, 12, 31));
    EXPECT_EQ(q.value("T").toTime(), QTime(8, 30, 5));
    EXPECT_EQ(q.value("TS").toDateTime(), when);
    EXPECT_EQ(q.value("B"), QVariant(true));
    // Compared exactly, because a double stored as a double must come back unchanged.
    EXPECT_EQ(q.value("F").toDouble(), 0.1);
    EXPECT_EQ(q.value("S"), QVariant(-7));
    EXPECT_EQ(q.value("C"), QVariant(QStringLiteral("AB")));  // without the CHAR padding
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.isNull("TXT"));
    EXPECT_TRUE(q.isNull("TS"));
    EXPECT_FALSE(q.next());
}

TEST_F(FbDatabaseTest, columnsDescribeTheirOrigin)
{
    Transaction tr(db());
    Query q(tr, "SELECT C.ID, C.CODIGO, C.NOME AS CIDADE, 1 + 1 AS CONTA FROM GE_CIDADES C");
    // Preparing is enough to describe the columns; the query is never run.
    q.prepare();
    ASSERT_EQ(q.columnCount(), 4);
    EXPECT_EQ(q.column(1).relation, "GE_CIDADES");
    EXPECT_EQ(q.column(1).size, 7);
    EXPECT_FALSE(q.column(1).nullable);
    EXPECT_EQ(q.column(2).name, "CIDADE");
    EXPECT_EQ(q.column(2).origin, "NOME");
    // Lookup goes by the name in the result, in any letter case. NOME was renamed to CIDADE, so it
    // is found only as an origin and gives -1 below.
    EXPECT_EQ(q.columnIndex("cidade"), 2);
    EXPECT_EQ(q.columnIndex("NOME"), -1);
}

TEST_F(FbDatabaseTest, objectsThatOutliveTheirConnectionFailCleanly)
{
    // Held by pointer so that the test can destroy the connection, then the transaction, while the
    // query is still alive.
    auto other = std::make_unique<Database>();
    other->open(testDatabase().params());
    auto tr = std::make_unique<Transaction>(*other);
    Query q(*tr, "SELECT COUNT(*) FROM GE_UF");
    q.open();
    other.reset();  // rolls the transaction back and closes the cursor before detaching
    EXPECT_FALSE(q.isOpen());
    EXPECT_FALSE(tr->isActive());
    EXPECT_THROW(tr->start(), DatabaseError);
    // The query still has its transaction object here, but that transaction can no longer start.
    EXPECT_THROW(q.open(), DatabaseError);
    // Now the transaction object is gone too, and the query must notice instead of reaching for
    // it.
    tr.reset();
    EXPECT_THROW(q.open(), DatabaseError);
}

// Each run of a statement counts once on its attachment, however its rows are read; a second
// attachment keeps its own count.
TEST_F(FbDatabaseTest, theAttachmentCountsTheStatementsRun)
{
    // The test looks at the difference, since the connection may have run statements before this
    // point.
    const quint64 antes = statementsRun(db());
    Transaction tr(db());
    Query q(tr, QStringLiteral("SELECT SIGLA FROM GE_UF WHERE SIGLA STARTING WITH :S"));
    for (const char* s : {"S", "M"}) {
        q.setParam(QStringLiteral("S"), QString::fromLatin1(s));
        q.open();
        // Reading the rows must not raise the count: only the two open() calls do.
        while (q.next()) {
        }
    }
    insertCity(tr, QStringLiteral("0000001"), QStringLiteral("TESTE"));  // the state's select and the insert
    // Two runs of the select plus the two statements of insertCity() make 4. Asking for the count
    // adds nothing to it.
    EXPECT_EQ(statementsRun(db()) - antes, 4u);

    Database outra;
    outra.open(db().params());
    EXPECT_EQ(statementsRun(outra), 0u);
}

// A connection that keeps its statements hands a freed one to the next query of the same text,
// across transactions, and never to two queries at once; turning it off frees them on the server.
TEST_F(FbDatabaseTest, aKeptStatementServesOneQueryOfItsTextAtATime)
{
    const QString sql = QStringLiteral("SELECT NOME FROM GE_UF WHERE SIGLA = :SIGLA");
    // Each call uses a new transaction because Firebird freezes the monitoring tables at their
    // first read within one. The text looked for is passed as a parameter, so this query does not
    // contain it and does not count itself. stateId() does contain it, so calling insertCity()
    // here would upset the counts.
    const auto preparados = [this] {
        Transaction tr(db());
        return selectValue(tr, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = "
                                              "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING :T"),
                           {{"T", QStringLiteral("FROM GE_UF WHERE SIGLA")}})
            .toInt();
    };
    const auto nome = [](Query& q, const char* sigla) {
        q.setParam(QStringLiteral("SIGLA"), QString::fromLatin1(sigla));
        q.open();
        // Reads one row and leaves the cursor open, which is what keeps a query's statement in use
        // in the steps below.
        return q.next() ? q.asString(QStringLiteral("NOME")) : QString();
    };
    keepStatements(db(), true);
    {
        Transaction tr(db());
        Query q(tr, sql);
        EXPECT_EQ(nome(q, "SP"), QStringLiteral("SÃO PAULO"));
        // Ends the transaction while the query still exists; the statement is handed back when the
        // query is destroyed at the end of the block.
        tr.commit();
    }
    EXPECT_EQ(preparados(), 1);
    {
        Transaction tr(db());
        Query a(tr, sql);  // the kept one, in another transaction
        EXPECT_EQ(nome(a, "RJ"), QStringLiteral("RIO DE JANEIRO"));
        Query b(tr, sql);  // a is still open: b prepares its own
        EXPECT_EQ(nome(b, "MG"), QStringLiteral("MINAS GERAIS"));
        // a must still hold its own row after b has run, which it could not if both shared one
        // statement.
        EXPECT_EQ(a.asString(QStringLiteral("NOME")), QStringLiteral("RIO DE JANEIRO"));
        EXPECT_EQ(preparados(), 2);
    }
    EXPECT_EQ(preparados(), 2);  // both kept
    // Frees the statements being kept at that moment, so the count falls from 2 to 0 at once.
    keepStatements(db(), false);
    EXPECT_EQ(preparados(), 0);
    {
        Transaction tr(db());
        Query q(tr, sql);
        EXPECT_EQ(nome(q, "SP"), QStringLiteral("SÃO PAULO"));
    }
    // With keeping turned off, the statement goes away together with its query.
    EXPECT_EQ(preparados(), 0);
}

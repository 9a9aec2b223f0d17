// The engine's connection to a real Firebird 3 database: attaching with the database's own
// character set, the facts it reads, bound parameters, and names quoted by the one rule.
#include "EngineDatabase.h"
#include "QtPrinters.h"

#include "compare/ReservedWords.h"

#include <gtest/gtest.h>

using namespace cmp;
using namespace enginetest;

// Rewriting and name collection are checked together because they must stay in step: there is one
// name per question mark, in order of appearance. A name used twice is listed twice, so :ID OR :ID
// gives ID, ID. Quoted markers lose their quotes, and a doubled colon collapses to one without
// yielding a name.
TEST(ParseSqlParams, Markers)
{
    struct Case {
        const char* sql;
        const char* rewritten;
        QStringList names;
    } cases[] = {
        {":A = 1", ":A = 1", {}},                                           // a leading colon
        {"SELECT a:b FROM T", "SELECT a:b FROM T", {}},                     // a:b
        {"SELECT : X FROM T", "SELECT : X FROM T", {}},                     // colon and blank
        {"WHERE N = ':X' AND M = :M", "WHERE N = ':X' AND M = ?", {"M"}},   // a colon in a literal
        {"SELECT 1::2 FROM T", "SELECT 1:2 FROM T", {}},                    // "::"
        {"WHERE \"F:G\" = :\"Field Name\"", "WHERE \"F:G\" = ?", {"Field Name"}},
        {"WHERE A = :ID OR B = :ID", "WHERE A = ? OR B = ?", {"ID", "ID"}}, // a marker used twice
        {"VALUES (:A,:B)", "VALUES (?,?)", {"A", "B"}},
    };
    for (const Case& c : cases) {
        const ParsedParams p = parseSqlParams(QString::fromLatin1(c.sql));
        EXPECT_EQ(p.sql, QString::fromLatin1(c.rewritten)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

// The settings ask for win1252 but the database was created with ISO8859_1. The first attach
// reveals the mismatch and a second one uses the right set, hence a count of 2.
TEST(FirebirdConnection, AttachesWithTheDatabasesCharacterSetAfterOneReconnect)
{
    EngineDatabase db(QStringLiteral("ISO8859_1"));
    FbConnection c;
    c.settings() = db.settings(QStringLiteral("win1252"));
    c.setConnected(true);
    ASSERT_TRUE(c.isConnected()) << c.lastError().toStdString();
    EXPECT_EQ(c.serverOptions().dbCharSet(), QStringLiteral("ISO8859_1"));
    // The connection writes the database's set back into its own settings. That is why the later
    // connect needs one attach and the running count goes from 2 to 3, not 4.
    EXPECT_EQ(c.settings().charSet, QStringLiteral("ISO8859_1"));
    EXPECT_EQ(c.attachCount(), 2);
    c.setConnected(false);
    c.setConnected(true);
    EXPECT_EQ(c.attachCount(), 3);  // the database's set now matches at once
}

TEST(FirebirdConnection, AMatchingCharacterSetAttachesOnce)
{
    EngineDatabase db(QStringLiteral("ISO8859_1"));
    FbConnection c;
    c.settings() = db.settings(QStringLiteral("ISO8859_1"));
    int before = 0, after = 0;
    // The hooks are set before connecting because they fire during setConnected(true), once each
    // here.
    c.onBeforeConnect = [&] { ++before; };
    c.onAfterConnect = [&] { ++after; };
    c.setConnected(true);
    ASSERT_TRUE(c.isConnected());
    EXPECT_EQ(c.attachCount(), 1);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

// Firebird 3 records NONE for a database created without a default character set (never null).
TEST(FirebirdConnection, ADatabaseWithoutCharacterSetSpeaksNone)
{
    EngineDatabase db{QString()};
    FbConnection c;
    // An empty requested set does not count as a match for NONE, so this connect takes two
    // attaches.
    c.settings() = db.settings(QString());
    c.setConnected(true);
    ASSERT_TRUE(c.isConnected()) << c.lastError().toStdString();
    EXPECT_EQ(c.serverOptions().dbCharSet(), QStringLiteral("NONE"));
    EXPECT_EQ(c.attachCount(), 2);

    FbConnection other;
    // The lower-case spelling still matches NONE; a case-sensitive comparison would cost a second
    // attach.
    other.settings() = db.settings(QStringLiteral("none"));
    other.setConnected(true);
    ASSERT_TRUE(other.isConnected());
    EXPECT_EQ(other.attachCount(), 1);
}

TEST(FirebirdConnection, ReadsTheFactsOfTheDatabase)
{
    EngineDatabase db;
    auto c = db.connect();
    // This is a reference into the connection's options, so the connection must outlive it.
    const DatabaseFacts& f = c->serverOptions().facts();
    EXPECT_EQ(f.odsMajor, 12);
    EXPECT_EQ(f.pageSize, 4096);
    EXPECT_EQ(f.dbSqlDialect, 3);
    EXPECT_FALSE(f.serverVersion.isEmpty());
    EXPECT_EQ(c->serverOptions().serverVersion(), ServerVersion::FireBird3);
    const QString info = c->serverInfo();
    // The padded labels and the CRLF line ends are part of the expected text; changing the layout
    // of serverInfo() breaks these checks.
    EXPECT_TRUE(info.contains(QStringLiteral("ODS version   : 12.0\r\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Page size     : 4096\r\n")));
    EXPECT_TRUE(info.contains(QStringLiteral("Database name : ") + db.attachName()));
    EXPECT_TRUE(info.contains(QStringLiteral("Character set : ISO8859_1")));
}

TEST(FirebirdConnection, AFailedConnectIsReportedAndLeavesItClosed)
{
    EngineDatabase db;
    FbConnection c;
    c.settings() = db.settings();
    // Only the file is changed, and the other settings stay those of a working database, so the
    // missing file is what makes the attach fail.
    c.settings().database = db.folder() + QStringLiteral("/missing.fdb");
    QStringList errors;
    c.onErrorMessage = [&errors](const QString& t) { errors << t; };
    c.setConnected(true);
    EXPECT_FALSE(c.isConnected());
    // A failed connect does not throw. It calls the error hook exactly once and keeps the reason
    // in lastError().
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(c.lastError().isEmpty());
}

TEST(FirebirdConnection, DisconnectingCommits)
{
    EngineDatabase db;
    db.exec(QStringLiteral("CREATE TABLE T (A INTEGER)"));
    auto c = db.connect();
    auto q = c->createQuery();
    q->sql() << QStringLiteral("INSERT INTO T (A) VALUES (:A)");
    q->setParam(QStringLiteral("A"), 7);
    q->execSql();
    // No transaction was started by hand; executing the insert opened one.
    EXPECT_TRUE(c->inTransaction());
    c->setConnected(false);
    // Nothing called commit(), so the row can be counted only if disconnecting committed the open
    // transaction instead of rolling it back.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM T")).toInt(), 1);
}

TEST(FirebirdConnection, ValuesAreBoundNeverSpliced)
{
    EngineDatabase db;
    db.exec(QStringLiteral("CREATE TABLE T (N VARCHAR(40), I INTEGER, V NUMERIC(15,4), D DATE, B BLOB SUB_TYPE 0, "
                           "M BLOB SUB_TYPE 1, F BOOLEAN)"));
    auto c = db.connect();
    auto q = c->createQuery();
    q->sql() << QStringLiteral("INSERT INTO T (N, I, V, D, B, M, F) VALUES (:N, :I, :V, :D, :B, :M, :F)");
    // Spliced into the text, the apostrophe would end the literal and the rest would run as SQL.
    // The accented letter also checks the conversion to the database's character set.
    const QString name = QStringLiteral("D'Ávila'); DROP TABLE T; --");
    // The length is given because the first byte is zero and would otherwise end the array at
    // once: three escaped bytes, a blank and six letters make 10. The blank also keeps the b from
    // being read as a further hex digit.
    const QByteArray bytes("\x00\x01\xFF binary", 10);
    q->setParam(QStringLiteral("N"), name);
    q->setParam(QStringLiteral("I"), 42);
    // The number is passed as text, so its four decimals never go through a floating-point value.
    q->setParam(QStringLiteral("V"), QStringLiteral("1234.5678"));
    q->setParam(QStringLiteral("D"), QDate(2026, 12, 13));
    q->setParam(QStringLiteral("B"), bytes);
    q->setParam(QStringLiteral("M"), QStringLiteral("Ação"));
    q->setParam(QStringLiteral("F"), true);
    q->execSql();
    // The query is reused, and << appends to its text, so the old statement has to be cleared
    // first.
    q->sql().clear();
    q->sql() << QStringLiteral("INSERT INTO T (N) VALUES (:N)");
    // An invalid QVariant is bound as SQL NULL, which the second row read below confirms.
    q->setParam(QStringLiteral("N"), QVariant());
    q->execSql();
    c->commit();

    q->sql().clear();
    // NULLS LAST fixes the order of the two rows: the named one first, then the one whose N is
    // null.
    q->sql() << QStringLiteral("SELECT N, I, V, D, B, M, F FROM T ORDER BY N NULLS LAST");
    q->open();
    ASSERT_FALSE(q->eof());
    EXPECT_EQ(q->field(QStringLiteral("N")).toString(), name);
    EXPECT_EQ(q->field(QStringLiteral("I")).toLongLong(), 42);
    EXPECT_EQ(q->field(QStringLiteral("V")).toString(), QStringLiteral("1234.5678"));
    EXPECT_EQ(q->field(QStringLiteral("D")).toString(), QStringLiteral("2026-12-13"));
    EXPECT_EQ(q->field(QStringLiteral("B")).toByteArray(), bytes);
    EXPECT_EQ(q->field(QStringLiteral("M")).toString(), QStringLiteral("Ação"));
    EXPECT_EQ(q->field(QStringLiteral("F")).toBool(), true);
    q->next();
    ASSERT_FALSE(q->eof());
    EXPECT_TRUE(q->field(QStringLiteral("N")).isNull());
    q->next();
    EXPECT_TRUE(q->eof());
    // An unknown column name throws instead of passing for a null value.
    EXPECT_THROW(q->field(QStringLiteral("NOPE")), EngineError);
}

// Every word Firebird 3 reserves is written in quotes and accepted so; every other word of the
// parsers' table and the older lists stands bare. A name with blanks, mixed case and an inner
// double quote goes through the same rule.
TEST(FirebirdConnection, NamesQuotedByTheOneRuleAreAcceptedByFirebird3)
{
    EngineDatabase db;
    auto c = db.connect();
    const QStringList candidates = {
        "ADD", "ADMIN", "BOOLEAN", "RETURN", "OFFSET", "USER", "DAY", "TIME", "VALUE", "ROWS", "OVER", "TRUE",
        "UNKNOWN", "RDB$RECORD_VERSION", "ACTION", "CASCADE", "TYPE", "DOMAIN", "EXCEPTION", "GENERATOR",
        "PASSWORD", "ROLE", "WORK", "KEY", "SEGMENT", "SIZE", "TEMPORARY", "DESCRIPTOR", "FIRST", "SKIP",
        "SUBSTRING", "BREAK", "READ", "WEEKDAY", "COALESCE", "RESTRICT", "CACHE", "ACTIVE", "TIES", "CHARACTER",
        "FP_EVENTOS", "Customer", "Nome Completo", "a\"b", "1A", "_A", "X$Y"};
    auto q = c->createQuery();
    // Marker handling is off while names are put into DDL and is turned on again for the bound
    // query at the end.
    q->setParamCheck(false);
    for (const QString& word : candidates) {
        const QString quoted = quoteIdentifier(word, ServerVersion::FireBird3);
        q->sql().clear();
        // The word serves as table and column name at once, so one statement tests both places.
        // For a"b the quoted form is "a""b".
        q->sql() << QStringLiteral("CREATE TABLE ") + quoted + QStringLiteral(" (") + quoted + QStringLiteral(" INTEGER)");
        EXPECT_NO_THROW(q->execSql()) << word.toStdString() << " written " << quoted.toStdString();
        // A word left bare has passed with the statement above. The check below keeps to
        // upper-case words that start with a letter and hold no blank or quote. Customer, for
        // example, is left out because Firebird would accept it bare and fold it to upper case.
        if (quoted == word)
            continue;
        // It was quoted because it had to be: bare it is refused.
        if (word == word.toUpper() && word.front().isUpper() && !word.contains(u' ') && !word.contains(u'"')) {
            q->sql().clear();
            // The _X suffix turns the table name into an ordinary one, so a refusal can only come
            // from the bare column name.
            q->sql() << QStringLiteral("CREATE TABLE ") + word + QStringLiteral("_X (") + word + QStringLiteral(" INTEGER)");
            EXPECT_THROW(q->execSql(), EngineError) << word.toStdString();
        }
    }
    // Firebird finishes much of its DDL work at commit, so the names are fully accepted only once
    // this succeeds.
    c->commit();
    q->setParamCheck(true);
    q->sql().clear();
    q->sql() << QStringLiteral("SELECT COUNT(*) AS V FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N");
    // The system table holds the name itself, without outer quotes and with the inner quote
    // single, so the bound value is the plain name.
    q->setParam(QStringLiteral("N"), QStringLiteral("a\"b"));
    q->open();
    EXPECT_EQ(q->field(QStringLiteral("V")).toInt(), 1);
}

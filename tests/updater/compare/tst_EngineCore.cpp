// The shared vocabulary of the comparison: literals, names, options and the message store.
#include "compare/EngineTypes.h"
#include "compare/MessageStore.h"
#include "compare/Options.h"
#include "compare/ReservedWords.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cmp;

// The literal gains outer quotes and each inner quote is doubled, so the text can stand in a
// statement as it is. A null string still gives a pair of quotes, not nothing, which keeps the
// statement around it complete.
TEST(Literals, QuoteLiteralDoublesInnerQuotes)
{
    EXPECT_EQ(quoteLiteral(QStringLiteral("D'Avila")), QStringLiteral("'D''Avila'"));
    EXPECT_EQ(quoteLiteral(QString()), QStringLiteral("''"));
    EXPECT_EQ(statementTerminator(), QStringLiteral(";\r\n"));
}

TEST(Literals, IntegerTexts)
{
    // The limits are those of a signed 32-bit integer: 2147483647 and -2147483648 pass, one more
    // than the maximum does not. A sign or a $ for hexadecimal may lead; a space may not, so
    // callers must trim first.
    for (const char* yes : {"0", "-12", "+7", "$FF", "2147483647", "-2147483648"})
        EXPECT_TRUE(isIntegerText(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"", "1.5", "2147483648", "abc", " 1", "--1"})
        EXPECT_FALSE(isIntegerText(QString::fromLatin1(no))) << no;
}

// One row of the quoting table. The written text is compared whole, including any quotes, and both
// texts are read as Latin-1.
struct QuoteCase {
    const char* name;
    ServerVersion version;
    int dialect;
    const char* written;
};

TEST(Quoting, OneRuleForEveryName)
{
    // In dialect 3 a name stays bare only if it is upper case, starts with a letter and is not
    // reserved by that server version. Hence DAY is quoted for InterBase6x but not for
    // InterBase5x, and BOOLEAN for FireBird3 but not for FireBird15. An inner quote is doubled,
    // dialect 1 leaves USER bare, and an empty name stays empty rather than becoming a pair of
    // quotes.
    const QuoteCase cases[] = {
        {"CUSTOMER", ServerVersion::FireBird15, 3, "CUSTOMER"},
        {"Customer", ServerVersion::FireBird15, 3, "\"Customer\""},
        {"1A", ServerVersion::FireBird15, 3, "\"1A\""},
        {"_A", ServerVersion::FireBird15, 3, "\"_A\""},
        {"USER", ServerVersion::FireBird15, 3, "\"USER\""},
        {"DAY", ServerVersion::InterBase6x, 3, "\"DAY\""},
        {"DAY", ServerVersion::InterBase5x, 3, "DAY"},
        {"ROW_COUNT", ServerVersion::FireBird15, 3, "\"ROW_COUNT\""},
        {"ROW_COUNT", ServerVersion::Yaffil1x, 3, "ROW_COUNT"},
        {"a\"b", ServerVersion::FireBird3, 3, "\"a\"\"b\""},
        {"BOOLEAN", ServerVersion::FireBird3, 3, "\"BOOLEAN\""},
        {"BOOLEAN", ServerVersion::FireBird15, 3, "BOOLEAN"},
        {"RETURN", ServerVersion::FireBird3, 3, "\"RETURN\""},
        {"OFFSET", ServerVersion::FireBird3, 3, "\"OFFSET\""},
        {"DOMAIN", ServerVersion::FireBird3, 3, "DOMAIN"},
        {"FP_EVENTOS", ServerVersion::FireBird3, 3, "FP_EVENTOS"},
        {"USER", ServerVersion::FireBird3, 1, "USER"},
        {"Nome Completo", ServerVersion::FireBird3, 3, "\"Nome Completo\""},
        {"", ServerVersion::FireBird3, 3, ""},
    };
    for (const QuoteCase& c : cases) {
        EXPECT_EQ(quoteIdentifier(QString::fromLatin1(c.name), c.version, c.dialect), QString::fromLatin1(c.written))
            << c.name << " version " << int(c.version) << " dialect " << c.dialect;
    }
}

TEST(Quoting, SynonymsShareTheirKeywordKind)
{
    // Words are looked up without regard to case, and synonyms give the same token. The value 1 is
    // the answer for an ordinary name such as FP_EVENTOS, so the checks against 1 ask whether the
    // word is reserved for that version.
    EXPECT_EQ(reservedToken(QStringLiteral("integer"), ServerVersion::FireBird15),
              reservedToken(QStringLiteral("INT"), ServerVersion::FireBird15));
    EXPECT_NE(reservedToken(QStringLiteral("ASC"), ServerVersion::FireBird15), 1);
    EXPECT_EQ(reservedToken(QStringLiteral("DESCRIBE"), ServerVersion::FireBird2x), 1);
    EXPECT_NE(reservedToken(QStringLiteral("DESCRIBE"), ServerVersion::InterBase75), 1);
    EXPECT_EQ(reservedToken(QStringLiteral("FP_EVENTOS"), ServerVersion::InterBase75), 1);
}

TEST(Messages, ErrorsAreOnlyErrors)
{
    MessageStore store;
    store.addMessage(QStringLiteral("a line"), MessageKind::Log);
    store.addSourceMessage(QStringLiteral("careful"), QStringLiteral("script.sql"), MessageKind::Warning, 3, 7);
    EXPECT_FALSE(store.hasErrors());
    // A null source is allowed and adds nothing: the count stays at 2.
    store.addFrom(nullptr);
    EXPECT_EQ(store.count(), 2);

    MessageStore other;
    other.addObjectMessage(QStringLiteral("broken"), nullptr, MessageKind::Error, 1, 2);
    // Merging appends, so the two messages already held keep their indexes and at(1) is still the
    // warning. The merged error alone turns hasErrors() true.
    store.addFrom(&other);
    ASSERT_EQ(store.count(), 3);
    EXPECT_TRUE(store.hasErrors());
    EXPECT_EQ(store.at(1).line, 3);
    EXPECT_EQ(store.at(1).column, 7);
    EXPECT_EQ(store.at(1).sourceName, QStringLiteral("script.sql"));
    store.clear();
    EXPECT_EQ(store.count(), 0);
}

TEST(Options, AssigningCompareOptionsKeepsTheReconnectChoice)
{
    // A value set here must differ from the default of a fresh object; otherwise its check below
    // would pass even if assign() forgot the field.
    CompareOptions source;
    source.useReconnect = false;
    source.dbCharsetCompare = true;
    source.fldCharsetCompare = true;
    source.descriptionMode = DescriptionMode::Describe;
    source.modifySystemTables = true;
    source.generateCommit = true;
    source.allowDataTypeConversion = true;
    source.updateFieldPosition = false;
    source.extractOnlyComparedObjects = false;
    source.ignoreIbeObjects = false;

    CompareOptions target;
    target.assign(source);
    // The source says false, yet the target keeps the true it was created with: assign() leaves
    // this one field alone.
    EXPECT_TRUE(target.useReconnect);
    EXPECT_TRUE(target.dbCharsetCompare);
    EXPECT_TRUE(target.fldCharsetCompare);
    EXPECT_EQ(target.descriptionMode, DescriptionMode::Describe);
    EXPECT_TRUE(target.modifySystemTables);
    EXPECT_TRUE(target.generateCommit);
    EXPECT_TRUE(target.allowDataTypeConversion);
    EXPECT_FALSE(target.updateFieldPosition);
    EXPECT_FALSE(target.extractOnlyComparedObjects);
    EXPECT_FALSE(target.ignoreIbeObjects);
}

TEST(Options, ResetsKeepWhatTheyMustKeep)
{
    ServerOptions o;
    o.setServerVersion(ServerVersion::FireBird3);
    o.setSqlDialect(1);
    o.setDbCharSet(QStringLiteral("win1252"));
    o.facts().odsMajor = 12;
    o.compare().generateCommit = true;
    o.compare().allowDataTypeConversion = true;
    o.compare().modifySystemTables = true;
    o.compare().useReconnect = false;
    o.compare().fldCharsetCompare = true;
    // The reset treats its parts differently. The server version and three of the compare options
    // survive, while the dialect goes back to 3, the character set and the facts are emptied, and
    // useReconnect and fldCharsetCompare return to their defaults.
    o.reset();
    EXPECT_EQ(o.serverVersion(), ServerVersion::FireBird3);
    EXPECT_EQ(o.sqlDialect(), 3);
    EXPECT_TRUE(o.dbCharSet().isEmpty());
    EXPECT_EQ(o.facts().odsMajor, 0);
    EXPECT_TRUE(o.compare().generateCommit);
    EXPECT_TRUE(o.compare().allowDataTypeConversion);
    EXPECT_TRUE(o.compare().modifySystemTables);
    EXPECT_TRUE(o.compare().useReconnect);
    EXPECT_FALSE(o.compare().fldCharsetCompare);

    ConnectionOptions c;
    // A new object starts with TCP but a reset one has Local, so reset() does not bring back the
    // state of a new object.
    EXPECT_EQ(c.protocol, Protocol::TCP);
    c.databaseName = QStringLiteral("x.fdb");
    c.port = 3050;
    c.reset();
    EXPECT_EQ(c.protocol, Protocol::Local);
    EXPECT_TRUE(c.databaseName.isEmpty());
    EXPECT_EQ(c.port, 0);
}

TEST(Options, ServerOptionsCopyEverythingButTheReconnectChoice)
{
    ServerOptions source;
    source.setServerVersion(ServerVersion::FireBird3);
    source.setSqlDialect(1);
    source.setDbCharSet(QStringLiteral("utf8"));
    source.facts().pageSize = 8192;
    source.compare().useReconnect = false;
    source.compare().generateCommit = true;
    ServerOptions target;
    target.assign(source);
    EXPECT_EQ(target.serverVersion(), ServerVersion::FireBird3);
    EXPECT_EQ(target.sqlDialect(), 1);
    // The character set is held in upper case whichever way it was written, so utf8 is read back
    // as UTF8.
    EXPECT_EQ(target.dbCharSet(), QStringLiteral("UTF8"));
    EXPECT_EQ(target.facts().pageSize, 8192);
    EXPECT_TRUE(target.compare().useReconnect);
    EXPECT_TRUE(target.compare().generateCommit);
    // A dialect outside the accepted range throws instead of being clamped or ignored.
    EXPECT_THROW(target.setSqlDialect(4), std::invalid_argument);
}

TEST(Options, IsIB6CompatibleByOdsElseByVersion)
{
    struct Case {
        int ods;
        ServerVersion version;
        // A known ODS decides alone: 9 is refused even with FireBird15, and 10 is accepted even
        // with InterBase5x. Only an ODS of 0, meaning not known, lets the version decide.
        bool compatible;
    } cases[] = {{9, ServerVersion::FireBird15, false},  {10, ServerVersion::InterBase5x, true},
                 {0, ServerVersion::InterBase5x, false}, {0, ServerVersion::FireBird15, true},
                 {12, ServerVersion::FireBird3, true}};
    for (const Case& c : cases) {
        ServerOptions o;
        o.facts().odsMajor = c.ods;
        o.setServerVersion(c.version);
        EXPECT_EQ(o.isIB6Compatible(), c.compatible) << c.ods << " " << int(c.version);
    }
}

TEST(Options, StatementTextsFromOptions)
{
    ServerOptions o;
    o.setDbCharSet(QStringLiteral("iso8859_1"));
    EXPECT_EQ(o.setNamesSql(), QStringLiteral("SET NAMES ISO8859_1"));
    o.setDbCharSet(QStringLiteral("none"));
    EXPECT_EQ(o.dbCharSet(), QStringLiteral("NONE"));
    // NONE needs no SET NAMES, so the text is empty. Callers must expect empty texts: the dialect
    // statement, too, is written for dialect 3 only, not for 1 or 2.
    EXPECT_TRUE(o.setNamesSql().isEmpty());
    EXPECT_EQ(o.sqlDialectSql(), QStringLiteral("SET SQL DIALECT 3"));
    o.setSqlDialect(1);
    EXPECT_TRUE(o.sqlDialectSql().isEmpty());
    o.setSqlDialect(2);
    EXPECT_TRUE(o.sqlDialectSql().isEmpty());

    ConnectionOptions c;
    // Without a database name there is no statement at all.
    EXPECT_TRUE(o.connectSql(c).isEmpty());
    c.databaseName = QStringLiteral("/dados/Folha d'Ouro.fdb");
    c.userName = QStringLiteral("SYSDBA");
    c.password = QStringLiteral("s'ecret");
    // The user name and password are set but do not appear in the statement. Only the path and,
    // when given, the role are written, both as quoted literals.
    EXPECT_EQ(o.connectSql(c), QStringLiteral("CONNECT '/dados/Folha d''Ouro.fdb'"));
    c.roleName = QStringLiteral("RH");
    EXPECT_EQ(o.connectSql(c), QStringLiteral("CONNECT '/dados/Folha d''Ouro.fdb' ROLE 'RH'"));
}

TEST(Options, InfoComment)
{
    DatabaseFacts f;
    // With no fact known there is no comment, not an empty pair of comment marks.
    EXPECT_TRUE(f.infoComment().isEmpty());
    f.serverVersion = QStringLiteral("LI-V3.0.11");
    EXPECT_EQ(f.infoComment(), QStringLiteral("/* Server version: LI-V3.0.11 \r\n*/"));
    f.dbSqlDialect = 3;
    f.odsMajor = 12;
    f.pageSize = 4096;
    f.numBuffers = 2048;
    f.forcedWrites = 1;
    f.sweepInterval = 20000;
    // The cache size is page size times pages: 4096 * 2048 = 8388608 bytes, which is 8192 Kb. The
    // minor ODS was never set and is written as 0.
    EXPECT_EQ(f.infoComment(),
              QStringLiteral("/* Server version: LI-V3.0.11 \r\n   SQLDialect: 3. ODS: 12.0. Forced writes: On. "
                             "Sweep inteval: 20000.\r\n   Page size: 4096. Cache pages: 2048 (8192 Kb). "
                             "Read-only: False. */"));
    // A cache of 2^20 pages of 16 KB is 16 GB: it must not overflow.
    f.pageSize = 16384;
    f.numBuffers = 1 << 20;
    EXPECT_TRUE(f.infoComment().contains(QStringLiteral("Cache pages: 1048576 (16777216 Kb)")));
    // Without a server version the next line moves up to follow the opening mark directly.
    f.serverVersion.clear();
    EXPECT_TRUE(f.infoComment().startsWith(QStringLiteral("/* SQLDialect: 3.")));
}

TEST(Options, Firebird3FromTheOnDiskStructure)
{
    // Only ODS 12 overrides the version passed in here; 11 and the unknown 0 hand it back
    // unchanged.
    EXPECT_EQ(versionForOds(12, ServerVersion::FireBird15), ServerVersion::FireBird3);
    EXPECT_EQ(versionForOds(11, ServerVersion::FireBird15), ServerVersion::FireBird15);
    EXPECT_EQ(versionForOds(0, ServerVersion::FireBird2x), ServerVersion::FireBird2x);
    // The positional rules hold for the new value too.
    EXPECT_TRUE(atLeast(ServerVersion::FireBird3, ServerVersion::FireBird2x));
    EXPECT_TRUE(atLeast(ServerVersion::FireBird3, ServerVersion::InterBase6x));
    ServerOptions o;
    EXPECT_EQ(o.effectiveDescriptionMode(), DescriptionMode::Comment);
}

/*
 * Holds the word lists for each server version and decides from them whether an identifier may
 * stand bare in a statement. The lists are turned once into hashes, on the first call that needs
 * them, and are only read after that. A name passes three tests in turn: its characters, the
 * parsers' word table narrowed to the version, and that version's set of further reserved words. A
 * name that fails one of them is put in double quotes, and then only in dialect 3.
 */
#include "compare/ReservedWords.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <initializer_list>

namespace cmp {

namespace {

using V = ServerVersion;

// The parsers' word table.
const char* const kTableWords[] = {
    "ACTION", "ACTIVE", "ADD", "ADMIN", "AFTER", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "ASCENDING", "AT",
    "AUTO", "AVG", "BEFORE", "BEGIN", "BETWEEN", "BIGINT", "BLOB", "BOOLEAN", "BY", "CACHE", "CASCADE", "CASE",
    "CAST", "CHAR", "CHARACTER", "CHECK", "CHECK_POINT_LENGTH", "CLOSE", "COLLATE", "COLUMN", "COMMIT",
    "COMPUTED", "CONDITIONAL", "CONSTRAINT", "CONTAINING", "COUNT", "CREATE", "CROSS", "CSTRING", "CURRENT",
    "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURSOR", "DATABASE", "DATE", "DEC", "DECIMAL",
    "DECLARE", "DEFAULT", "DELETE", "DESC", "DESCENDING", "DESCRIBE", "DESCRIPTOR", "DISTINCT", "DO", "DOMAIN",
    "DOUBLE", "DROP", "ELSE", "END", "ENTRY_POINT", "ESCAPE", "EXCEPTION", "EXECUTE", "EXISTS", "EXIT",
    "EXTERNAL", "EXTRACT", "FETCH", "FILE", "FILTER", "FLOAT", "FOR", "FOREIGN", "FREE_IT", "FROM", "FULL",
    "FUNCTION", "GDSCODE", "GENERATOR", "GEN_ID", "GLOBAL", "GRANT", "GROUP", "HAVING", "IF", "IN", "INACTIVE",
    "INDEX", "INNER", "INSERT", "INT", "INTEGER", "INTO", "IS", "JOIN", "KEY", "LEFT", "LIKE", "MAX", "MERGE",
    "MIN", "MODULE_NAME", "NAMES", "NATIONAL", "NATURAL", "NCHAR", "NO", "NOT", "NULL", "NUMERIC", "OF", "ON",
    "OPEN", "OPTION", "OR", "ORDER", "OUTER", "PAGE_SIZE", "PARAMETER", "PASSWORD", "PERCENT", "PLAN",
    "POSITION", "POST_EVENT", "PRECISION", "PRESERVE", "PRIMARY", "PRIVILEGES", "PROCEDURE", "RDB$DB_KEY",
    "REAL", "RECREATE", "REFERENCES", "RELEASE", "RETURNING_VALUES", "RETURNS", "REVOKE", "RIGHT", "ROLE",
    "ROWS", "SAVEPOINT", "SEGMENT", "SELECT", "SET", "SINGULAR", "SIZE", "SMALLINT", "SOME", "SORT", "SQLCODE",
    "STARTING", "STARTS", "STATISTICS", "SUB_TYPE", "SUM", "SUSPEND", "TABLE", "TEMPORARY", "THEN", "TIES",
    "TIME", "TIMESTAMP", "TO", "TRIGGER", "TYPE", "UNION", "UNIQUE", "UPDATE", "UPPER", "USER", "USING", "VALUE",
    "VALUES", "VARCHAR", "VARIABLE", "VARYING", "VIEW", "WHEN", "WHERE", "WHILE", "WITH", "WORK", "YEAR",
    "YEARDAY"};

// The words Firebird 3 reserves (each refused as a bare table name by a Firebird 3 server).
const char* const kFirebird3Reserved[] = {
    "ADD", "ADMIN", "ALL", "ALTER", "AND", "ANY", "AS", "AT", "AVG", "BEGIN", "BETWEEN", "BIGINT", "BIT_LENGTH",
    "BLOB", "BOOLEAN", "BOTH", "BY", "CASE", "CAST", "CHAR", "CHARACTER", "CHARACTER_LENGTH", "CHAR_LENGTH",
    "CHECK", "CLOSE", "COLLATE", "COLUMN", "COMMIT", "CONNECT", "CONSTRAINT", "CORR", "COUNT", "COVAR_POP",
    "COVAR_SAMP", "CREATE", "CROSS", "CURRENT", "CURRENT_CONNECTION", "CURRENT_DATE", "CURRENT_ROLE",
    "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_TRANSACTION", "CURRENT_USER", "CURSOR", "DATE", "DAY", "DEC",
    "DECIMAL", "DECLARE", "DEFAULT", "DELETE", "DELETING", "DETERMINISTIC", "DISCONNECT", "DISTINCT", "DOUBLE",
    "DROP", "ELSE", "END", "ESCAPE", "EXECUTE", "EXISTS", "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER",
    "FLOAT", "FOR", "FOREIGN", "FROM", "FULL", "FUNCTION", "GDSCODE", "GLOBAL", "GRANT", "GROUP", "HAVING",
    "HOUR", "IN", "INDEX", "INNER", "INSENSITIVE", "INSERT", "INSERTING", "INT", "INTEGER", "INTO", "IS", "JOIN",
    "LEADING", "LEFT", "LIKE", "LONG", "LOWER", "MAX", "MERGE", "MIN", "MINUTE", "MONTH", "NATIONAL", "NATURAL",
    "NCHAR", "NO", "NOT", "NULL", "NUMERIC", "OCTET_LENGTH", "OF", "OFFSET", "ON", "ONLY", "OPEN", "OR", "ORDER",
    "OUTER", "OVER", "PARAMETER", "PLAN", "POSITION", "POST_EVENT", "PRECISION", "PRIMARY", "PROCEDURE",
    "RDB$DB_KEY", "RDB$RECORD_VERSION", "REAL", "RECORD_VERSION", "RECREATE", "RECURSIVE", "REFERENCES",
    "REGR_AVGX", "REGR_AVGY", "REGR_COUNT", "REGR_INTERCEPT", "REGR_R2", "REGR_SLOPE", "REGR_SXX", "REGR_SXY",
    "REGR_SYY", "RELEASE", "RETURN", "RETURNING_VALUES", "RETURNS", "REVOKE", "RIGHT", "ROLLBACK", "ROW",
    "ROWS", "ROW_COUNT", "SAVEPOINT", "SCROLL", "SECOND", "SELECT", "SENSITIVE", "SET", "SIMILAR", "SMALLINT",
    "SOME", "SQLCODE", "SQLSTATE", "START", "STDDEV_POP", "STDDEV_SAMP", "SUM", "TABLE", "THEN", "TIME",
    "TIMESTAMP", "TO", "TRAILING", "TRIGGER", "TRIM", "TRUE", "UNION", "UNIQUE", "UNKNOWN", "UPDATE",
    "UPDATING", "UPPER", "USER", "USING", "VALUE", "VALUES", "VARCHAR", "VARIABLE", "VARYING", "VAR_POP",
    "VAR_SAMP", "VIEW", "WHEN", "WHERE", "WHILE", "WITH", "YEAR"};

// An entry only refers to the array behind its version list and does not own it. That works for
// kOnlyIn because its entries are brace-initialised with static storage, which keeps the arrays
// alive; a list copied out of a temporary entry would dangle.
struct Exception {
    const char* word;
    // An empty list is meaningful: its bit mask becomes 0, so the word is a keyword in none of the
    // versions that reservedToken checks against the mask.
    std::initializer_list<V> versions;
};

// Words of the table that are keywords only in some of the older versions.
const Exception kOnlyIn[] = {
    {"DESCRIBE", {}},
    {"DESCRIPTOR", {}},
    {"BOOLEAN", {V::InterBase7x}},
    {"GLOBAL", {V::InterBase7x}},
    {"PERCENT", {V::InterBase7x}},
    {"PRESERVE", {V::InterBase7x}},
    {"TEMPORARY", {V::InterBase7x}},
    {"TIES", {V::InterBase7x}},
    {"CLOSE", {V::FireBird2x}},
    {"CROSS", {V::FireBird2x}},
    {"FETCH", {V::FireBird2x}},
    {"OPEN", {V::FireBird2x}},
    {"USING", {V::FireBird2x}},
    {"BIGINT", {V::FireBird15, V::FireBird2x}},
    {"ROWS", {V::InterBase7x, V::FireBird2x}},
    {"RECREATE", {V::FireBird1x, V::FireBird15, V::FireBird2x}},
    {"RELEASE", {V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"SAVEPOINT", {V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"TYPE", {V::InterBase6x, V::FireBird1x, V::FireBird15, V::InterBase7x}},
    {"CASE", {V::Yaffil1x, V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"COLUMN", {V::InterBase6x, V::FireBird1x, V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"CURRENT_DATE", {V::InterBase6x, V::FireBird1x, V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"CURRENT_TIME", {V::InterBase6x, V::FireBird1x, V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"CURRENT_TIMESTAMP", {V::InterBase6x, V::FireBird1x, V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"EXTRACT", {V::InterBase6x, V::FireBird1x, V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"ACTION", {V::InterBase5x, V::InterBase6x, V::FireBird1x, V::Yaffil1x, V::FireBird15, V::InterBase7x}},
    {"CASCADE", {V::InterBase5x, V::InterBase6x, V::FireBird1x, V::Yaffil1x, V::FireBird15, V::InterBase7x}},
    {"FREE_IT", {V::InterBase5x, V::InterBase6x, V::FireBird1x, V::Yaffil1x, V::FireBird15, V::InterBase7x}},
    {"ROLE", {V::InterBase5x, V::InterBase6x, V::FireBird1x, V::Yaffil1x, V::FireBird15, V::InterBase7x}},
    {"TIME", {V::InterBase6x, V::FireBird1x, V::Yaffil1x, V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"TIMESTAMP", {V::InterBase6x, V::FireBird1x, V::Yaffil1x, V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"YEAR", {V::InterBase6x, V::FireBird1x, V::Yaffil1x, V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"YEARDAY", {V::InterBase6x, V::FireBird1x, V::Yaffil1x, V::FireBird15, V::InterBase7x, V::FireBird2x}},
    {"CACHE", {V::InterBase4x, V::InterBase5x, V::InterBase6x, V::FireBird1x, V::Yaffil1x, V::FireBird15,
               V::InterBase7x}},
    {"CHECK_POINT_LENGTH", {V::InterBase4x, V::InterBase5x, V::InterBase6x, V::FireBird1x, V::Yaffil1x,
                            V::FireBird15, V::InterBase7x}},
    {"ADMIN", {V::InterBase5x, V::InterBase6x, V::FireBird1x, V::Yaffil1x, V::FireBird15, V::InterBase7x,
               V::FireBird2x}},
};

// Words reserved beyond the parsers' table. They have no keyword kind, so reservedToken gives 1
// for them and only needsQuotes takes notice. A word that is in both places, such as STARTS, does
// no harm: reservedToken has already caught it.
const char* const kFurtherIB4[] = {
    "BASE_NAME", "DEBUG", "INPUT_TYPE", "ISOLATION", "LENGTH", "LEVEL", "LOG_BUFFER_SIZE", "LOGFILE", "LONG",
    "MANUAL", "MAXIMUM_SEGMENT", "MESSAGE", "NUM_LOG_BUFFERS", "ONLY", "OUTPUT_TYPE", "OVERFLOW", "PAGE", "PAGES",
    "PROTECTED", "RAW_PARTITIONS", "READ", "RECORD_VERSION", "RESERV", "RESERVING", "RETAIN", "ROLLBACK",
    "SCHEMA", "SHADOW", "SHARED", "SNAPSHOT", "STABILITY", "STARTS", "TRANSACTION", "WAIT", "WRITE"};
// Added to the InterBase 5 set, so this list holds only the difference. The InterBase 7,
// FireBird1x and FireBird15 sets all start from the result, and a word added here reaches them
// too.
const char* const kFurtherIB6Adds[] = {"DAY", "HOUR", "MINUTE", "MONTH", "SECOND", "WEEKDAY", "YEAR", "YEARDAY"};
// Goes on top of the InterBase 6 set for InterBase7x alone; the Firebird sets do not inherit these
// words.
const char* const kFurtherIB7Adds[] = {"COALESCE", "FALSE", "NULLIF", "TRUE", "UNKNOWN"};
// DESCRIPTOR shows why a word of the parsers' table can be needed here as well: kOnlyIn gives it
// no version, so reservedToken returns 1 for FireBird1x, and this entry is what gets the name
// quoted.
const char* const kFurtherFB1Adds[] = {"BREAK", "CURRENT_ROLE", "CURRENT_USER", "DESCRIPTOR",
                                       "FIRST", "RECREATE", "SKIP", "SUBSTRING"};
// Repeats CURRENT_ROLE, CURRENT_USER and RECREATE because the FireBird15 set grows from the
// InterBase 6 one and not from FireBird1x. For the same reason FIRST, SKIP and SUBSTRING are not
// reserved there.
const char* const kFurtherFB15Adds[] = {"BIGINT", "CASE", "CURRENT_CONNECTION", "CURRENT_ROLE",
                                        "CURRENT_TRANSACTION", "CURRENT_USER", "RECREATE", "RELEASE",
                                        "ROW_COUNT", "SAVEPOINT"};
// A complete list, not a difference: nothing is inherited from the InterBase sets, so RESTRICT and
// WEEKDAY are absent for FireBird2x. A word added to an older list must be added here too if it is
// to count for this version.
const char* const kFurtherFB2[] = {
    "BIGINT", "BIT_LENGTH", "BOTH", "CASE", "CHAR_LENGTH", "CHARACTER_LENGTH", "CLOSE", "CROSS",
    "CURRENT_CONNECTION", "CURRENT_ROLE", "CURRENT_TRANSACTION", "CURRENT_USER", "DAY", "DEBUG", "FETCH", "HOUR",
    "INPUT_TYPE", "ISOLATION", "LEADING", "LENGTH", "LEVEL", "LONG", "LOWER", "MANUAL", "MESSAGE", "MINUTE",
    "MONTH", "OCTET_LENGTH", "ONLY", "OPEN", "OUTPUT_TYPE", "OVERFLOW", "PAGE", "PAGES", "PROTECTED", "READ",
    "RECORD_VERSION", "RECREATE", "RELEASE", "RESERV", "RESERVING", "RETAIN", "ROLLBACK", "SCHEMA", "SECOND",
    "SHADOW", "SHARED", "SNAPSHOT", "STABILITY", "STARTS", "TRANSACTION", "WAIT", "WRITE", "YEAR", "ROW_COUNT",
    "ROWS", "SAVEPOINT", "TRAILING", "TRIM", "USING"};

// Adds to what the set already holds, and duplicates collapse. The array comes by reference to
// keep its length; a plain pointer would not work in the range loop.
template <typename Array>
void addAll(QSet<QString>& set, const Array& words)
{
    for (const char* w : words)
        set.insert(QString::fromLatin1(w));
}

// The lookup form of the lists above. The constructor fills it and tables() hands it out as const,
// so readers never see it half built.
struct Tables {
    QHash<QString, int> kinds;                   // word -> keyword kind
    // A word with no entry here is a keyword in every version that reaches this lookup. That
    // differs from an entry of 0, which means in none.
    QHash<QString, quint32> restricted;          // word -> bits of the only versions where it is a keyword
    QSet<QString> firebird3;                     // everything Firebird 3 reserves
    QHash<int, QSet<QString>> further;           // version -> further reserved words

    Tables()
    {
        // Kinds are numbered by position from 30, so ACTION is 30, ACTIVE 31 and ADD 32. Starting
        // above 1 keeps each kind distinct from the 1 that reservedToken returns for an ordinary
        // identifier. Inserting a word in the middle of the table shifts the kinds of all words
        // after it.
        int kind = 30;
        for (const char* w : kTableWords)
            kinds.insert(QString::fromLatin1(w), kind++);
        // ASC gets 40 and ASCENDING 41 by position; afterwards both are 40 and 41 is left unused.
        // The second word of each pair must be in the parsers' table, otherwise value() would
        // yield 0 as the kind.
        const std::pair<const char*, const char*> synonyms[] = {
            {"ASCENDING", "ASC"}, {"CHARACTER", "CHAR"}, {"DECIMAL", "DEC"}, {"DESCENDING", "DESC"},
            {"INTEGER", "INT"}};
        for (const auto& [word, primary] : synonyms)
            kinds[QString::fromLatin1(word)] = kinds.value(QString::fromLatin1(primary));
        for (const Exception& e : kOnlyIn) {
            // One bit for each version, at the position of its enumerator, so enumerator values
            // must stay below 32. The test in reservedToken has to shift in the same way.
            quint32 bits = 0;
            for (V v : e.versions)
                bits |= 1u << unsigned(v);
            restricted.insert(QString::fromLatin1(e.word), bits);
        }
        addAll(firebird3, kFirebird3Reserved);

        // Each set starts as a copy of its predecessor and then grows, so the order of these
        // statements matters: words added to ib4 after ib5 was copied would not reach the later
        // sets.
        QSet<QString> ib4;
        addAll(ib4, kFurtherIB4);
        QSet<QString> ib5 = ib4;
        ib5.insert(QStringLiteral("RESTRICT"));
        QSet<QString> ib6 = ib5;
        addAll(ib6, kFurtherIB6Adds);
        QSet<QString> ib7 = ib6;
        addAll(ib7, kFurtherIB7Adds);
        QSet<QString> fb1 = ib6;
        addAll(fb1, kFurtherFB1Adds);
        QSet<QString> fb15 = ib6;
        addAll(fb15, kFurtherFB15Adds);
        QSet<QString> fb2;
        addAll(fb2, kFurtherFB2);
        further.insert(int(V::InterBase4x), ib4);
        further.insert(int(V::InterBase5x), ib5);
        further.insert(int(V::InterBase6x), ib6);
        further.insert(int(V::InterBase7x), ib7);
        further.insert(int(V::FireBird1x), fb1);
        further.insert(int(V::FireBird15), fb15);
        further.insert(int(V::FireBird2x), fb2);
        // Keeps only the words the parsers' table lacks, such as BIT_LENGTH. Words in both, such
        // as ADD, are left to reservedToken, which finds them in firebird3 with their kind.
        QSet<QString> fb3 = firebird3;
        for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
            fb3.remove(it.key());
        further.insert(int(V::FireBird3), fb3);
    }
};

const Tables& tables()
{
    // Built on the first call, and the language guarantees a single construction even when threads
    // arrive together. Later calls only return the reference.
    static const Tables t;
    return t;
}

}  // namespace

// Looks for the kind first and then asks whether the version knows the word as a keyword. ROWS,
// for example, gives its kind for FireBird2x but 1 for FireBird15, which its kOnlyIn entry does
// not name.
int reservedToken(const QString& word, ServerVersion version)
{
    const Tables& t = tables();
    // The tables hold upper case only, so this makes the lookup independent of case.
    const QString w = word.toUpper();
    const auto it = t.kinds.constFind(w);
    if (it == t.kinds.cend())
        return 1;
    // Returns before the restrictions are consulted: here every word of the table is a keyword,
    // even DESCRIBE with its empty version list.
    switch (version) {
    case V::InterBase75:
        return it.value();
    // Uses the Firebird 3 list instead of the version bits. CACHE has a kind but is not in that
    // list, so it scans as an identifier.
    case V::FireBird3:
        return t.firebird3.contains(w) ? it.value() : 1;
    default: {
        const auto r = t.restricted.constFind(w);
        if (r != t.restricted.cend() && !(r.value() & (1u << unsigned(version))))
            return 1;
        return it.value();
    }
    }
}

// Unlike reservedToken this is sensitive to case, since a bare name is folded to upper case by the
// server: Order1 needs quotes to keep its small letters.
bool needsQuotes(const QString& name, ServerVersion version)
{
    // An empty name is passed through, so quoteIdentifier does not turn it into a pair of quotes.
    // The check also protects front() below, which needs at least one character.
    if (name.isEmpty())
        return false;
    // Digits, $ and _ are allowed further on but not in first place, so 1A and _A both need
    // quotes.
    const QChar first = name.front();
    if (first < u'A' || first > u'Z')
        return true;
    for (qsizetype i = 1; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'$' || c == u'_';
        if (!plain)
            return true;
    }
    if (reservedToken(name, version) != 1)
        return true;
    // No upper-casing is needed here, because a name that gets this far has no small letters. A
    // version without an entry yields an empty set and reserves nothing more.
    return tables().further.value(int(version)).contains(name);
}

QString quoteIdentifier(const QString& name, ServerVersion version, int sqlDialect)
{
    // In the other dialects the name is returned bare even if it is reserved, because double
    // quotes delimit an identifier only in dialect 3.
    if (sqlDialect != 3 || !needsQuotes(name, version))
        return name;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // as well. A"B becomes "A""B".
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

}  // namespace cmp

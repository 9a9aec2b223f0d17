#pragma once
// Options of the comparison and of the scripts it writes: the server version statements are
// written for, the SQL dialect and character set, what a comparison takes into account, the
// parameters of a connection and the facts of an attached database. Every component owns its own
// option objects; handing options over copies them.

#include "compare/EngineTypes.h"

#include <QString>

#include <cstdint>

namespace cmp {

// Compared by position: a rule that holds from InterBase6x on holds for every later value.
enum class ServerVersion : std::uint8_t {
    InterBase4x, InterBase5x, InterBase6x, FireBird1x, Yaffil1x, FireBird15, InterBase7x, FireBird2x,
    InterBase75, FireBird3
};

inline bool atLeast(ServerVersion v, ServerVersion floor) { return v >= floor; }

// The version statements are written for, once the on-disk structure of the database is known:
// ODS 12 is Firebird 3; older structures keep the configured version.
ServerVersion versionForOds(int odsMajor, ServerVersion configured);

struct CompareOptions {
    bool dbCharsetCompare = false;
    bool fldCharsetCompare = false;
    DescriptionMode descriptionMode = DescriptionMode::SysTables;
    bool modifySystemTables = false;
    bool generateCommit = false;
    bool useReconnect = true;
    bool allowDataTypeConversion = false;
    bool updateFieldPosition = true;
    bool extractOnlyComparedObjects = true;
    bool ignoreIbeObjects = true;

    // Copies all but useReconnect: a component keeps its own reconnect choice.
    void assign(const CompareOptions& other);
    // Leaves modifySystemTables, generateCommit and allowDataTypeConversion as they are.
    void reset();
};

// The facts of an attached database, read when the connection attaches.
struct DatabaseFacts {
    QString serverVersion;
    QString versionDetail;
    int odsMajor = 0;
    int odsMinor = 0;
    int pageSize = 0;
    int forcedWrites = 0;
    int sweepInterval = 0;
    int readOnly = 0;
    int numBuffers = 0;
    int implementationNo = 0;
    int implementationClass = 0;
    int dbSqlDialect = 0;

    void reset() { *this = DatabaseFacts{}; }
    // The facts as a comment for a script header; empty when nothing is known.
    QString infoComment() const;
};

struct ConnectionOptions {
    QString databaseName;
    QString userName;
    QString password;
    QString roleName;
    QString databaseSize;
    QString databaseOwner;
    QString databaseCreated;
    int port = 0;
    QString hostName;
    Protocol protocol = Protocol::TCP;
    bool useWindowsAuthentication = false;
    QString connectionString;
    QString clientLibrary;

    void reset();
};

struct ScriptOptions {
    bool generateScript = true;
    bool connect = true;
    bool sqlDialect = true;
    bool dbCharSet = true;
    bool localSql = false;
    QString floatFormat;
    QString dateFormat;
    QString timeFormat;
    QString dateTimeFormat;
};

class ServerOptions {
public:
    ServerVersion serverVersion() const { return m_version; }
    void setServerVersion(ServerVersion v) { m_version = v; }
    int sqlDialect() const { return m_dialect; }
    void setSqlDialect(int dialect);  // 1 to 3; anything else is refused (std::invalid_argument)
    QString dbCharSet() const { return m_charSet; }
    void setDbCharSet(const QString& charSet) { m_charSet = charSet.toUpper(); }

    CompareOptions& compare() { return m_compare; }
    const CompareOptions& compare() const { return m_compare; }
    DatabaseFacts& facts() { return m_facts; }
    const DatabaseFacts& facts() const { return m_facts; }

    // Version, dialect, character set, then the compare options and facts by their own rules.
    void assign(const ServerOptions& other);
    // Dialect 3, no character set, no facts, compare options reset; the version stays.
    void reset();

    // The 64-bit integer form of exact numerics: from ODS 10, or by the version when no ODS is known.
    bool isIB6Compatible() const;

    QString setNamesSql() const;
    QString sqlDialectSql() const;
    // CONNECT with the database name (and role); user and password never go into a statement text.
    QString connectSql(const ConnectionOptions& connection) const;
    QString infoComment() const { return m_facts.infoComment(); }

    // How descriptions are written for this server: Firebird 3's system tables are read-only, and
    // COMMENT ON serves every Firebird from 2 on, so the system-table mode writes COMMENT ON.
    DescriptionMode effectiveDescriptionMode() const;

private:
    ServerVersion m_version = ServerVersion::FireBird15;
    int m_dialect = 3;
    QString m_charSet;
    CompareOptions m_compare;
    DatabaseFacts m_facts;
};

}  // namespace cmp

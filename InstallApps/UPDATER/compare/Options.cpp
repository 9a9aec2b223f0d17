/*
 * Holds the rules for copying, resetting and rendering the options that shape a comparison and its
 * script. The facts of an attached database outrank the configured server version wherever the
 * on-disk structure is known. The methods that build SQL return an empty string when there is
 * nothing to state, so a caller must test for that before adding a statement.
 */
#include "compare/Options.h"

#include <stdexcept>

namespace cmp {

ServerVersion versionForOds(int odsMajor, ServerVersion configured)
{
    // ODS 11 with FireBird15 configured stays FireBird15; ODS 12 or 13 gives FireBird3 whatever
    // was configured.
    return odsMajor >= 12 ? ServerVersion::FireBird3 : configured;
}

void CompareOptions::assign(const CompareOptions& other)
{
    const bool keep = useReconnect;
    *this = other;
    useReconnect = keep;
}

void CompareOptions::reset()
{
    useReconnect = true;
    dbCharsetCompare = false;
    fldCharsetCompare = false;
    descriptionMode = DescriptionMode::SysTables;
    updateFieldPosition = true;
    extractOnlyComparedObjects = true;
    ignoreIbeObjects = true;
}

QString DatabaseFacts::infoComment() const
{
    QString text;
    if (!serverVersion.isEmpty())
        text += QStringLiteral("   Server version: ") + serverVersion + QStringLiteral(" \r\n");
    if (odsMajor > 0) {
        // 64 bits: a large cache times a large page overflows 32.
        const qint64 kb = qint64(numBuffers) * qint64(pageSize) / 1024;
        text += QStringLiteral("   SQLDialect: %1. ODS: %2.%3. Forced writes: %4. Sweep inteval: %5.\r\n"
                               "   Page size: %6. Cache pages: %7 (%8 Kb). Read-only: %9. ")
                    .arg(dbSqlDialect)
                    .arg(odsMajor)
                    .arg(odsMinor)
                    .arg(forcedWrites ? QStringLiteral("On") : QStringLiteral("Off"))
                    .arg(sweepInterval)
                    .arg(pageSize)
                    .arg(numBuffers)
                    .arg(kb)
                    .arg(readOnly ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // Either part begins with three blanks; the opening comment mark replaces the first two, so
    // the text keeps its indentation. With 2048 cache pages of 8192 bytes the size shown is 16384
    // Kb.
    if (text.isEmpty())
        return text;
    return QStringLiteral("/*") + text.mid(2) + QStringLiteral("*/");
}

void ConnectionOptions::reset()
{
    *this = ConnectionOptions{};
    // A new ConnectionOptions starts with TCP, so Local has to be set after the reset.
    protocol = Protocol::Local;
}

void ServerOptions::setSqlDialect(int dialect)
{
    // The check comes before the assignment, so a refused value leaves the old dialect in place.
    if (dialect < 1 || dialect > 3)
        throw std::invalid_argument("SQL dialect " + std::to_string(dialect) + " is out of range 1..3");
    m_dialect = dialect;
}

void ServerOptions::assign(const ServerOptions& other)
{
    m_version = other.m_version;
    m_dialect = other.m_dialect;
    setDbCharSet(other.m_charSet);
    m_compare.assign(other.m_compare);
    m_facts = other.m_facts;
}

void ServerOptions::reset()
{
    m_dialect = 3;
    m_charSet.clear();
    m_facts.reset();
    m_compare.reset();
}

bool ServerOptions::isIB6Compatible() const
{
    // A known ODS decides alone: ODS 9 gives false even when the configured version is FireBird15.
    if (m_facts.odsMajor != 0)
        return m_facts.odsMajor >= 10;
    return m_version >= ServerVersion::InterBase6x;
}

QString ServerOptions::setNamesSql() const
{
    // NONE means no character set, so it is treated like an empty one; the comparison can be exact
    // because setDbCharSet stores upper case.
    if (m_charSet.isEmpty() || m_charSet == QLatin1String("NONE"))
        return {};
    return QStringLiteral("SET NAMES ") + m_charSet;
}

QString ServerOptions::sqlDialectSql() const
{
    // Dialects 1 and 2 produce no statement.
    return m_dialect == 3 ? QStringLiteral("SET SQL DIALECT 3") : QString();
}

QString ServerOptions::connectSql(const ConnectionOptions& connection) const
{
    if (connection.databaseName.isEmpty())
        return {};
    QString sql = QStringLiteral("CONNECT ") + quoteLiteral(connection.databaseName);
    if (!connection.roleName.isEmpty())
        sql += QStringLiteral(" ROLE ") + quoteLiteral(connection.roleName);
    return sql;
}

DescriptionMode ServerOptions::effectiveDescriptionMode() const
{
    const DescriptionMode mode = m_compare.descriptionMode;
    return mode == DescriptionMode::SysTables ? DescriptionMode::Comment : mode;
}

}  // namespace cmp

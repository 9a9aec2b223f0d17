#include "compare/Connection.h"

#include <cmath>

namespace cmp {

namespace {

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'' || c == u'`';
}

bool isNameDelimiter(QChar c)
{
    static const QString delimiters = QStringLiteral("\t\n\r \"'`!%&()*+,-/;<=>?[\\]^|~");
    return delimiters.contains(c);
}

bool isWordChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

}  // namespace

ParsedParams parseSqlParams(const QString& text)
{
    ParsedParams out;
    QChar literal;  // the quote that opened the literal or quoted name we are in; null outside
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!literal.isNull()) {
            if (c == literal)
                literal = QChar();
            out.sql += c;
            continue;
        }
        if (isQuote(c)) {
            literal = c;
            out.sql += c;
            continue;
        }
        if (c != u':') {
            out.sql += c;
            continue;
        }
        const QChar after = i + 1 < n ? text.at(i + 1) : QChar();
        if (after == u':') {  // "::" stands for one colon
            out.sql += c;
            ++i;
            continue;
        }
        const bool startsParam = i > 0 && !after.isNull() && after != u'\t' && after != u'\n' && after != u'\r' &&
                                 after != u' ' && !isWordChar(text.at(i - 1));
        if (!startsParam) {
            out.sql += c;
            continue;
        }
        qsizetype j = i + 1;
        QString name;
        if (isQuote(after)) {  // :"Field Name": the name between the quotes, the quotes consumed
            const qsizetype close = text.indexOf(after, j + 1);
            const qsizetype end = close < 0 ? n : close;
            name = text.mid(j + 1, end - j - 1);
            j = close < 0 ? n : close + 1;
        } else {
            while (j < n && !isNameDelimiter(text.at(j)))
                ++j;
            name = text.mid(i + 1, j - i - 1);
        }
        out.names << name;
        out.sql += u'?';
        i = j - 1;
    }
    return out;
}

QStringList Query::paramNames() const
{
    return m_paramCheck ? parseSqlParams(sqlText()).names : QStringList();
}

void Query::setParam(const QString& name, const QVariant& value)
{
    m_values.insert(name.toUpper(), value);
}

bool Connection::createDatabase()
{
    errorMessage(QStringLiteral("CREATE DATABASE not implemented (%1).").arg(QString::fromLatin1(metaObject()->className())));
    return false;
}

QString Connection::serverInfo() const
{
    const DatabaseFacts& f = m_serverOptions.facts();
    if (f.serverVersion.isEmpty())
        return {};
    QString s = f.serverVersion;
    if (!f.versionDetail.isEmpty())
        s += QStringLiteral(" (") + f.versionDetail + u')';
    s += kCrLf;
    if (!m_options.clientLibrary.isEmpty())
        s += QStringLiteral("Client library: ") + m_options.clientLibrary + kCrLf;
    s += QStringLiteral("Database name : ") + m_options.databaseName + kCrLf;
    if (!m_serverOptions.dbCharSet().isEmpty())
        s += QStringLiteral("Character set : ") + m_serverOptions.dbCharSet() + kCrLf;
    s += QStringLiteral("ODS version   : %1.%2").arg(f.odsMajor).arg(f.odsMinor) + kCrLf;
    s += QStringLiteral("SQL Dialect   : %1").arg(f.dbSqlDialect) + kCrLf;
    s += QStringLiteral("Sweep interval: %1").arg(f.sweepInterval) + kCrLf;
    s += QStringLiteral("Page size     : %1").arg(f.pageSize) + kCrLf;
    s += (f.readOnly ? QStringLiteral("Read-only     : True") : QStringLiteral("Read-only     : False")) + kCrLf;
    s += (f.forcedWrites ? QStringLiteral("Forced writes : On") : QStringLiteral("Forced writes : Off")) + kCrLf;
    const qint64 kb = std::llround(double(f.numBuffers) * double(f.pageSize) / 1024.0);
    s += QStringLiteral("Buffers       : %1 pages (%2 Kb)").arg(f.numBuffers).arg(kb) + kCrLf;
    return s;
}

void Connection::errorMessage(const QString& text)
{
    if (onErrorMessage)
        onErrorMessage(text);
}

void Connection::logLine(const QString& text)
{
    if (onLogNextLine)
        onLogNextLine(text);
}

}  // namespace cmp

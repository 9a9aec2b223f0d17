#include "compare/SqlTokenizer.h"

#include "compare/DbObject.h"
#include "compare/ObjectCollection.h"
#include "compare/ReservedWords.h"
#include "compare/Structure.h"
#include "compare/Table.h"

#include <QHash>
#include <QStringList>

namespace cmp {

namespace {

const char* const kTokenNames[] = {
    "<EOF>", "<Ident>", "<Float value>", "<String value>", "<Integer value>", "<(>", "<)>", "<,>", "<->", "<+>",
    "<*>", "</>", "<Terminator>", "<;>", "<=>", "<.>", "<:>", "<||>", "\"<\"", "\">\"", "\"<=\"", "\">=\"",
    "[<>]", "<==>", "<[>", "<]>", "<@>", "\\", "%", "<&>"};

bool isIdentChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'$';
}

bool isBlank(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

// The word every keyword kind is named by in messages (the later of two synonyms).
QString keywordName(int kind)
{
    static const QHash<int, QString> names = [] {
        QHash<int, QString> h;
        const char* const words[] = {
            "ACTION", "ACTIVE", "ADD", "ADMIN", "AFTER", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "ASCENDING",
            "AT", "AUTO", "AVG", "BEFORE", "BEGIN", "BETWEEN", "BIGINT", "BLOB", "BOOLEAN", "BY", "CACHE",
            "CASCADE", "CASE", "CAST", "CHAR", "CHARACTER", "CHECK", "CHECK_POINT_LENGTH", "CLOSE", "COLLATE",
            "COLUMN", "COMMIT", "COMPUTED", "CONDITIONAL", "CONSTRAINT", "CONTAINING", "COUNT", "CREATE", "CROSS",
            "CSTRING", "CURRENT", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURSOR", "DATABASE",
            "DATE", "DEC", "DECIMAL", "DECLARE", "DEFAULT", "DELETE", "DESC", "DESCENDING", "DESCRIBE",
            "DESCRIPTOR", "DISTINCT", "DO", "DOMAIN", "DOUBLE", "DROP", "ELSE", "END", "ENTRY_POINT", "ESCAPE",
            "EXCEPTION", "EXECUTE", "EXISTS", "EXIT", "EXTERNAL", "EXTRACT", "FETCH", "FILE", "FILTER", "FLOAT",
            "FOR", "FOREIGN", "FREE_IT", "FROM", "FULL", "FUNCTION", "GDSCODE", "GENERATOR", "GEN_ID", "GLOBAL",
            "GRANT", "GROUP", "HAVING", "IF", "IN", "INACTIVE", "INDEX", "INNER", "INSERT", "INT", "INTEGER",
            "INTO", "IS", "JOIN", "KEY", "LEFT", "LIKE", "MAX", "MERGE", "MIN", "MODULE_NAME", "NAMES",
            "NATIONAL", "NATURAL", "NCHAR", "NO", "NOT", "NULL", "NUMERIC", "OF", "ON", "OPEN", "OPTION", "OR",
            "ORDER", "OUTER", "PAGE_SIZE", "PARAMETER", "PASSWORD", "PERCENT", "PLAN", "POSITION", "POST_EVENT",
            "PRECISION", "PRESERVE", "PRIMARY", "PRIVILEGES", "PROCEDURE", "RDB$DB_KEY", "REAL", "RECREATE",
            "REFERENCES", "RELEASE", "RETURNING_VALUES", "RETURNS", "REVOKE", "RIGHT", "ROLE", "ROWS",
            "SAVEPOINT", "SEGMENT", "SELECT", "SET", "SINGULAR", "SIZE", "SMALLINT", "SOME", "SORT", "SQLCODE",
            "STARTING", "STARTS", "STATISTICS", "SUB_TYPE", "SUM", "SUSPEND", "TABLE", "TEMPORARY", "THEN",
            "TIES", "TIME", "TIMESTAMP", "TO", "TRIGGER", "TYPE", "UNION", "UNIQUE", "UPDATE", "UPPER", "USER",
            "USING", "VALUE", "VALUES", "VARCHAR", "VARIABLE", "VARYING", "VIEW", "WHEN", "WHERE", "WHILE",
            "WITH", "WORK", "YEAR", "YEARDAY"};
        for (const char* w : words)
            h.insert(reservedToken(QString::fromLatin1(w), ServerVersion::InterBase75), QString::fromLatin1(w));
        return h;
    }();
    return names.value(kind, QStringLiteral("<?\?\?>"));
}

}  // namespace

QString withCrLf(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    out.replace(QStringLiteral("\n"), kCrLf);
    return out;
}

SqlTokenizer::SqlTokenizer(ObjectCollection* objs) : m_objs(objs)
{
    m_server.setSqlDialect(1);
    if (objs)
        m_server.setServerVersion(objs->serverOptions().serverVersion());
}

SqlTokenizer::~SqlTokenizer() = default;

void SqlTokenizer::setSource(const QString& text)
{
    m_src = text;
    m_pos = 1;
    m_line = 1;
    m_column = 1;
    m_cur = QChar();
    m_token = tok::Eof;
    m_tokenStart = 1;
    nextChar();
}

QChar SqlTokenizer::charAt(int position) const
{
    return position >= 1 && position <= m_src.size() ? m_src.at(position - 1) : QChar();
}

QChar SqlTokenizer::nextChar()
{
    if (m_pos <= m_src.size() || !m_cur.isNull())
        m_cur = QChar();
    if (m_pos <= m_src.size()) {
        QChar c = m_src.at(m_pos - 1);
        if (c == u'\n') {
            ++m_line;
            m_column = 0;
            doProgress();
        } else if (c == QChar(26)) {
            c = u' ';
        }
        ++m_pos;
        ++m_column;
        m_cur = c;
    }
    return m_cur;
}

int SqlTokenizer::nextToken()
{
    m_token = tok::Eof;
    m_tokenStart = m_pos - 1;
    m_word.clear();
    if (m_cur.isNull() && atEnd()) {
        m_tokenStart = m_pos;
        return m_token;
    }
    while (skipBlanks()) {
    }
    if (m_cur.isNull() && atEnd()) {
        m_tokenStart = m_pos;
        return m_token;
    }
    const int before = m_pos;
    m_ident.clear();
    while (isBlank(m_cur))
        nextChar();
    scanToken();
    if (m_pos == before && !atEnd()) {
        doErrorMessage(QStringLiteral("Parser SqlTokenizer deadlock."));
        nextChar();
    }
    return m_token;
}

bool SqlTokenizer::skipBlanks()
{
    if ((m_cur == u'-' && peekChar() == u'-') || (m_cur == u'/' && peekChar() == u'*'))
        return readComment();
    bool skipped = false;
    while (isBlank(m_cur)) {
        nextChar();
        skipped = true;
    }
    return skipped;
}

bool SqlTokenizer::readComment()
{
    if (m_cur == u'/' && peekChar() == u'*') {
        nextChar();
        while (!(peekChar() == u'*' && peekChar2() == u'/') && !m_cur.isNull())
            nextChar();
        nextChar();
        nextChar();
        nextChar();
        return true;
    }
    if (m_cur == u'-' && peekChar() == u'-') {
        // A line comment ends only at CR LF (or the end of the text).
        nextChar();
        while (!(peekChar() == u'\r' && peekChar2() == u'\n') && !m_cur.isNull())
            nextChar();
        nextChar();
        return true;
    }
    return false;
}

bool SqlTokenizer::checkTerminator()
{
    const int n = int(m_terminator.size());
    if (n == 0 || m_cur.isNull())
        return false;
    if (m_src.mid(m_pos - 2, n) != m_terminator)
        return false;
    m_token = tok::Terminator;
    for (int i = 0; i < n; ++i)
        nextChar();
    return true;
}

void SqlTokenizer::scanToken()
{
    m_tokenStart = m_pos - 1;
    if (m_cur == u'_') {  // a character-set introducer
        m_token = tok::Introducer;
        nextChar();
        readIdent();
        m_ident = u'_' + m_ident;
        return;
    }
    if (checkTerminator())
        return;
    if (m_cur == u'|' && peekChar() == u'|') {
        m_token = tok::Concat;
        nextChar();
        nextChar();
        return;
    }
    const QChar c = m_cur;
    if ((c == u'q' || c == u'Q') && peekChar() == u'\'' && !peekChar2().isNull()) {
        // q'{...}': the text between a character and its closing pair, quotes and all.
        nextChar();
        m_token = tok::String;
        m_quoteChar = u'\'';
        m_literal = readAlternativeString();
        return;
    }
    if ((c == u'x' || c == u'X') && peekChar() == u'\'') {
        nextChar();  // x'4142': the bytes, in hex digits
        m_token = tok::String;
        m_quoteChar = u'\'';
        m_literal = readString();
        return;
    }
    if (c == u'"' || c == u'\'' || c == u'`') {
        m_token = tok::String;
        m_quoteChar = c;
        m_literal = readString();
        // In dialect 3 a double-quoted text is a name, its case kept.
        if (c == u'"' && m_server.sqlDialect() == 3 && !m_literal.isEmpty()) {
            m_token = tok::Ident;
            m_ident = m_literal;
        }
        return;
    }
    if (c == u'.') {
        if (peekChar().isDigit()) {
            m_intValue = readNumber();
        } else {
            m_token = tok::Dot;
            nextChar();
        }
        return;
    }
    if (c >= u'0' && c <= u'9') {
        m_token = tok::Integer;
        m_intValue = readNumber();
        return;
    }
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
        readIdent();
        m_token = lookupWord();
        if (m_token == tok::Ident)
            m_ident = m_ident.toUpper();
        else
            m_word = m_ident.toUpper();
        return;
    }
    switch (c.unicode()) {
    case '%': m_token = tok::Percent; break;
    case '&': m_token = tok::Ampersand; break;
    case '(': m_token = tok::LParen; break;
    case ')': m_token = tok::RParen; break;
    case '*': m_token = tok::Star; break;
    case '+': m_token = tok::Plus; break;
    case ',': m_token = tok::Comma; break;
    case '-': m_token = tok::Minus; break;
    case '/': m_token = tok::Slash; break;
    case ':': m_token = tok::Colon; break;
    case ';': m_token = tok::Semicolon; break;
    case '@': m_token = tok::At; break;
    case '[': m_token = tok::LBracket; break;
    case '\\': m_token = tok::Backslash; break;
    case ']': m_token = tok::RBracket; break;
    case '<':
        m_token = tok::Less;
        if (peekChar() == u'=') {
            m_token = tok::LessEqual;
            nextChar();
        } else if (peekChar() == u'>') {
            m_token = tok::NotEqual;
            nextChar();
        }
        break;
    case '=':
        m_token = tok::Equal;
        if (peekChar() == u'=') {
            m_token = tok::DoubleEqual;
            nextChar();
        }
        break;
    case '>':
        m_token = tok::Greater;
        if (peekChar() == u'=') {
            m_token = tok::GreaterEqual;
            nextChar();
        }
        break;
    case '!':
        if (peekChar() == u'=') {
            m_token = tok::NotEqual;
            nextChar();
        }
        break;
    default:
        error(QStringLiteral("Invalid char in source text: \"") + c + QStringLiteral("\"."));
        break;
    }
    nextChar();
}

qint64 SqlTokenizer::readNumber()
{
    m_literal.clear();
    bool dot = true, exp = true, sign = false;
    auto allowed = [&](QChar p) {
        const QChar u = p.toUpper();
        return (u >= u'0' && u <= u'9') || (dot && u == u'.') || (exp && u == u'E') ||
               (sign && (u == u'+' || u == u'-'));
    };
    while (!m_cur.isNull() && allowed(peekChar())) {
        m_literal += m_cur;
        const QChar p = peekChar().toUpper();
        if (p == u'.') {
            dot = false;
        } else if (p == u'E') {
            sign = true;
            dot = false;
            exp = false;
        } else if (p == u'+' || p == u'-') {
            sign = false;
        }
        nextChar();
    }
    if (!m_cur.isNull())
        m_literal += m_cur;
    qint64 value = 0;
    if (m_literal.isEmpty()) {
        error(QStringLiteral("Missing: Integer(Float) value..."));
    } else if (!m_literal.contains(u'.')) {
        m_token = tok::Integer;
        for (QChar d : m_literal) {
            if (!d.isDigit())
                break;
            value = value * 10 + d.digitValue();
        }
    } else {
        m_token = tok::Float;
    }
    nextChar();
    return value;
}

QString SqlTokenizer::readString()
{
    const QChar q = m_cur;
    QString result;
    nextChar();
    for (;;) {
        if (m_cur == q && peekChar() == q) {
            result += q;
            nextChar();
            nextChar();
        } else if (m_cur == q || m_cur.isNull()) {
            break;
        } else {
            result += m_cur;
            nextChar();
        }
    }
    nextChar();
    return result;
}

QString SqlTokenizer::readAlternativeString()
{
    // at the quote: the next character opens the text, its pair (or itself) and a quote close it
    nextChar();
    const QChar open = m_cur;
    const QChar close = open == u'(' ? u')' : open == u'[' ? u']' : open == u'{' ? u'}' : open == u'<' ? u'>' : open;
    QString result;
    nextChar();
    while (!m_cur.isNull() && !(m_cur == close && peekChar() == u'\'')) {
        result += m_cur;
        nextChar();
    }
    nextChar();
    nextChar();
    return result;
}

void SqlTokenizer::readIdent()
{
    const int start = m_pos - 1;
    while (m_pos <= m_src.size() && isIdentChar(m_src.at(m_pos - 1))) {
        ++m_pos;
        ++m_column;
    }
    m_ident = m_src.mid(start - 1, m_pos - start);
    nextChar();
}

int SqlTokenizer::lookupWord() const
{
    return reservedToken(m_ident, m_server.serverVersion());
}

QString SqlTokenizer::readParenthesized()
{
    while (!m_cur.isNull() && isBlank(m_cur))
        nextChar();
    QString text;
    int depth = 0;
    do {
        if (m_cur == u'(')
            ++depth;
        else if (m_cur == u')')
            --depth;
        text += m_cur;
        if (depth == 0)
            break;
        nextChar();
    } while (!m_cur.isNull());
    nextChar();
    return text;
}

QString SqlTokenizer::textFrom(int position) const
{
    return textBetween(position, m_tokenStart);
}

QString SqlTokenizer::textBetween(int from, int to) const
{
    if (to <= from)
        return {};
    return m_src.mid(from - 1, to - from).trimmed();
}

SqlTokenizer::ReaderState SqlTokenizer::saveState() const
{
    return {m_line, m_column, m_pos, m_token, m_tokenStart, m_cur, m_ident, m_word};
}

void SqlTokenizer::restoreState(const ReaderState& s)
{
    m_line = s.line;
    m_column = s.column;
    m_pos = s.position;
    m_token = s.token;
    m_tokenStart = s.tokenStart;
    m_cur = s.cur;
    m_ident = s.ident;
    m_word = s.word;
}

QString SqlTokenizer::tokenName(int kind) const
{
    if (kind >= 0 && kind < tok::FirstKeyword)
        return QString::fromLatin1(kTokenNames[kind]);
    if (kind == tok::Introducer)
        return QStringLiteral("_<charset>");
    return keywordName(kind);
}

bool SqlTokenizer::at(const char* word) const
{
    if (m_token == tok::Ident)
        return m_ident == QLatin1StringView(word);
    if (m_token >= tok::FirstKeyword && m_token != tok::Introducer)
        return m_word == QLatin1StringView(word);
    return false;
}

bool SqlTokenizer::atAny(std::initializer_list<const char*> words) const
{
    for (const char* w : words)
        if (at(w))
            return true;
    return false;
}

bool SqlTokenizer::accept(const char* word)
{
    if (!at(word))
        return false;
    nextToken();
    return true;
}

bool SqlTokenizer::acceptAny(std::initializer_list<const char*> words)
{
    if (!atAny(words))
        return false;
    nextToken();
    return true;
}

void SqlTokenizer::commaSeparated(const std::function<void()>& item)
{
    while (token() != tok::Eof) {
        item();
        if (token() != tok::Comma)
            break;
        nextToken();
    }
}

void SqlTokenizer::expect(int kind)
{
    if (m_token == kind)
        return;
    QString text = QStringLiteral("Missing: ") + (kind == tok::Terminator ? QStringLiteral("<TERM>") : tokenName(kind));
    if (m_token == tok::Ident)
        text += QStringLiteral(" (") + tokenName(tok::Ident) + QStringLiteral(": ") + m_ident + u')';
    else
        text += QStringLiteral(" (") + tokenName(m_token) + u')';
    error(text);
}

void SqlTokenizer::expectKw(const char* word)
{
    if (at(word))
        return;
    QString text = QStringLiteral("Missing: ") + QString::fromLatin1(word);
    if (m_token == tok::Ident)
        text += QStringLiteral(" (") + tokenName(tok::Ident) + QStringLiteral(": ") + m_ident + u')';
    else
        text += QStringLiteral(" (") + tokenName(m_token) + u')';
    error(text);
}

void SqlTokenizer::expectWord(const char* word)
{
    if (!at(word))
        error(QStringLiteral("Must be: ") + QString::fromLatin1(word).toUpper());
}

void SqlTokenizer::skipTo(std::initializer_list<int> kinds)
{
    auto in = [&] {
        for (int k : kinds)
            if (m_token == k)
                return true;
        return m_token == tok::Eof;
    };
    while (!in())
        nextToken();
}

void SqlTokenizer::error(const QString& text)
{
    if (!m_messages.hasErrors())
        doErrorMessage(text + positionText());
    m_messages.addSourceMessage(text, scriptName, MessageKind::Error, m_line, m_column - 1);
}

void SqlTokenizer::warning(const QString& text)
{
    m_messages.addSourceMessage(text, scriptName, MessageKind::Warning, m_line, m_column - 1);
}

QString SqlTokenizer::positionText() const
{
    return kCrLf + QStringLiteral("Script: ") + scriptName + QStringLiteral(" Line:") + QString::number(m_line) +
           QStringLiteral(" Pos:") + QString::number(m_column) + kCrLf;
}

void SqlTokenizer::logLine(const QString& text)
{
    if (onLogNextLine) {
        onLogNextLine(text);
    } else if (m_objs && m_objs->structure && m_objs->structure->extractor()) {
        if (const auto& h = m_objs->structure->extractor()->onLogNextLine)
            h(text);
    }
}

void SqlTokenizer::doErrorMessage(const QString& text)
{
    if (onErrorMessage)
        onErrorMessage(text);
}

void SqlTokenizer::doProgress()
{
    if (!showProgress)
        return;
    if (onProgressUpdate)
        onProgressUpdate(m_line, lineCount);
    else if (m_objs && m_objs->structure && m_objs->structure->extractor())
        m_objs->structure->extractor()->progressUpdate(m_line, lineCount);
}

Statement* SqlTokenizer::reportStatement(StatementKind statementKind, const QString& objectName, Operation operation,
                                         ObjectKind objectKind, const QString& parentName)
{
    m_lastStatement = nullptr;
    if (onStatement)
        m_lastStatement = onStatement(textFrom(m_statementStart), objectName, parentName, operation, objectKind,
                                      statementKind);
    return m_lastStatement;
}

QString SqlTokenizer::quoteName(const QString& name) const
{
    return quoteIdentifier(name, m_server.serverVersion(), m_server.sqlDialect());
}

// --- dependencies ---------------------------------------------------------------------------------

void SqlTokenizer::linkDepend(DbObject* dependent, const QString& name, std::initializer_list<int> kinds)
{
    if (!m_objs || !dependent || name.isEmpty())
        return;
    if (name.left(4).toUpper() == QLatin1StringView("RDB$"))
        return;  // system objects
    auto has = [&](int a, int b = -1) {
        for (int k : kinds) {
            if (k != a && k != b)
                continue;
            // An object is not looked up among its own kind under its own name.
            if (k == dependent->kindCode && dependent->name == name)
                continue;
            return true;
        }
        return false;
    };
    DbObject* found = nullptr;
    if (!found && has(look::Table, look::TableCode))
        found = m_objs->findTable(name);
    if (!found && has(look::View, look::ViewCode))
        found = m_objs->findView(name);
    if (!found && has(look::Procedure))
        found = m_objs->findProcedure(name);
    if (!found && has(look::Trigger))
        found = m_objs->findTrigger(name);
    if (!found && has(look::Generator, look::GeneratorCode))
        found = m_objs->findGenerator(name);
    if (!found && has(look::Index, look::IndexCode))
        found = m_objs->findIndex(name);
    if (!found && has(look::Exception))
        found = m_objs->findException(name);
    if (!found && has(look::Domain))
        found = m_objs->findDomain(name);
    if (!found && has(look::Function, look::FunctionCode))
        found = m_objs->findFunction(name);
    if (found)
        addDepend(dependent, found);
}

void SqlTokenizer::addDepend(DbObject* dependent, DbObject* object, const QString& fieldName)
{
    if (!dependent || !object || !m_recording)
        return;
    addDependency(m_objs, dependent, object, fieldName, column(), line());
    // A view that reads a table's columns depends on the domains of them all.
    if (dependent->kindCode == kind::View && object->kindCode == kind::Table && !fieldName.isEmpty() && m_objs) {
        for (DbObject* f : object->fieldObjects()) {
            const auto* field = static_cast<const Field*>(f);
            if (!field->domainName.isEmpty())
                if (DbObject* domain = m_objs->findDomain(field->domainName))
                    addDependency(m_objs, dependent, domain, {}, column(), line());
        }
    }
}

}  // namespace cmp

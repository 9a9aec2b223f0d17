#include "db/FbInternal.h"

#include "core/Date.h"
#include "core/DateTime.h"

#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

using namespace Firebird;

namespace vcl {

namespace fb {

qsizetype quotedEnd(const QString& text, qsizetype start)
{
    const QChar quote = text[start];
    const qsizetype n = text.size();
    qsizetype j = start + 1;
    while (j < n) {
        if (text[j] == quote) {
            if (j + 1 < n && text[j + 1] == quote) {
                j += 2;
                continue;
            }
            break;
        }
        ++j;
    }
    return j;
}

ParsedSql parseParams(const QString& sql)
{
    ParsedSql out;
    // In PSQL bodies ":NAME" is a local variable, not a parameter: DDL keeps its text, and an
    // EXECUTE BLOCK takes parameters only in its header, before AS.
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|RECREATE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression block(QStringLiteral("^\\s*EXECUTE\\s+BLOCK\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (ddl.match(sql).hasMatch()) {
        out.sql = sql;
        return out;
    }
    const bool executeBlock = block.match(sql).hasMatch();
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    auto isNameStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (executeBlock && (c == u'A' || c == u'a') && i + 1 < n && (sql[i + 1] == u'S' || sql[i + 1] == u's') &&
            (i == 0 || !isNameChar(sql[i - 1])) && (i + 2 >= n || !isNameChar(sql[i + 2]))) {
            out.sql += sql.mid(i);  // the body
            break;
        }
        if (c == u'\'' || c == u'"') {  // literal or quoted identifier; doubled quotes stay inside
            const qsizetype j = quotedEnd(sql, i);
            out.sql += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out.sql += sql.mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out.sql += sql.mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            out.names << sql.mid(i + 1, j - i - 1).toUpper();
            out.sql += u'?';
            i = j;
        } else {
            out.sql += c;
            ++i;
        }
    }
    out.known = QSet<QString>(out.names.begin(), out.names.end());
    return out;
}

}  // namespace fb

// ---------------------------------------------------------------------------------------------

struct Query::Impl {
    Query* owner = nullptr;
    fb::ParsedSql parsed;
    QHash<QString, QVariant> values;
    IStatement* stmt = nullptr;
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    std::vector<unsigned char> inBuf;
    std::vector<unsigned char> outBuf;
    std::vector<ColumnInfo> columns;
    unsigned type = 0;
    IResultSet* rs = nullptr;
    bool open = false;
    bool onRow = false;
    bool singletonPending = false;  // EXECUTE PROCEDURE outputs not yet handed out by next()
    int affected = -1;
    bool orphaned = false;
    mutable std::vector<std::optional<QVariant>> blobCache;
    // Where each column lies in the row's buffer and its names, worked out once per statement
    // (and kept with it): a run reads thousands of rows, each column by name, and asking the
    // metadata per value (a status and four calls) and comparing every name cost more than the
    // values themselves.
    std::vector<ColumnSlot> layout;
    QHash<QString, int> byName;  // upper case; the first column of a name

    void mapColumns()
    {
        layout.clear();
        byName.clear();
        fb::Status st;
        for (unsigned i = 0; i < unsigned(columns.size()); ++i) {
            ColumnSlot s;
            s.nullOffset = outMeta->getNullOffset(&st, i);
            s.offset = outMeta->getOffset(&st, i);
            s.length = outMeta->getLength(&st, i);
            s.type = int(outMeta->getType(&st, i)) & ~1;
            s.octets = (s.type == SQL_TEXT || s.type == SQL_VARYING) && outMeta->getCharSet(&st, i) == 1;
            layout.push_back(s);
            const QString nome = columns[i].name.toUpper();
            if (!byName.contains(nome))
                byName.insert(nome, int(i));
        }
    }
    void bindAll(IAttachment* att, ITransaction* tra);
    bool returnsRows() const
    {
        return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    }
    void releaseCursor()
    {
        if (rs) {
            fb::Status st;
            try {
                rs->close(&st);  // releases on success
            } catch (const FbException&) {
                rs->release();  // its transaction may be gone already
            }
            rs = nullptr;
        }
        open = onRow = singletonPending = false;
    }
    // Frees the statement, or hands it to keepIn's kept statements when that keeps them.
    void releaseStatement(Database::Impl* keepIn = nullptr)
    {
        releaseCursor();
        if (stmt && keepIn && keepIn->keepsStatements && keepIn->att && keepIn->kept.size() < Database::Impl::MaxKept) {
            keepIn->kept.insert(parsed.sql, Database::Impl::Kept{stmt, inMeta, outMeta, std::move(columns), type,
                                                                 std::move(layout), std::move(byName)});
            stmt = nullptr;
            inMeta = outMeta = nullptr;
            columns.clear();
            layout.clear();
            byName.clear();
            return;
        }
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
        inMeta = outMeta = nullptr;
        if (stmt) {
            fb::Status st;
            try {
                stmt->free(&st);
            } catch (const FbException&) {
                stmt->release();
            }
            stmt = nullptr;
        }
        columns.clear();
        layout.clear();
        byName.clear();
    }
    void abandonStatement()
    {
        if (rs)
            rs->release();
        rs = nullptr;
        open = onRow = singletonPending = false;
        if (stmt)
            stmt->release();
        stmt = nullptr;
        releaseStatement();  // the metadata is local
    }
};

namespace fb {
void closeCursor(Query::Impl* q)
{
    q->releaseCursor();
}
void releaseStatement(Query::Impl* q)
{
    q->releaseStatement();
}
void abandonStatement(Query::Impl* q)
{
    q->abandonStatement();
}
void orphan(Query::Impl* q)
{
    q->orphaned = true;
}
}  // namespace fb

namespace {

// Where a freed statement may stay prepared: the connection's kept statements, when it keeps them.
Database::Impl* keptBy(const Query::Impl& q, Transaction& tr)
{
    if (q.orphaned || tr.database().isLost())
        return nullptr;
    return tr.database().impl();
}

// Hands q a statement the connection keeps for its text; false when it keeps none.
bool takeKept(Query::Impl& q, Database& db)
{
    Database::Impl* kept = db.impl();
    const auto it = kept->kept.find(q.parsed.sql);
    if (it == kept->kept.end())
        return false;
    Database::Impl::Kept k = std::move(it.value());
    kept->kept.erase(it);
    q.stmt = k.stmt;
    q.inMeta = k.inMeta;
    q.outMeta = k.outMeta;
    q.columns = std::move(k.columns);
    q.type = k.type;
    q.layout = std::move(k.layout);
    q.byName = std::move(k.byName);
    fb::Status st;
    try {
        q.inBuf.assign(q.inMeta->getMessageLength(&st), 0);
        q.outBuf.assign(q.outMeta->getMessageLength(&st), 0);
    } catch (const FbException& e) {
        q.releaseStatement();
        fb::raise(e, &db, QStringLiteral("SQL: %1").arg(q.owner->sql().trimmed().section(u'\n', 0, 0)));
    }
    return true;
}

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000,
                              10000000000LL, 100000000000LL, 1000000000000LL, 10000000000000LL,
                              100000000000000LL, 1000000000000000LL, 10000000000000000LL,
                              100000000000000000LL, 1000000000000000000LL};

int baseType(IMessageMetadata* meta, unsigned i, fb::Status& st)
{
    return int(meta->getType(&st, i)) & ~1;
}

int baseType(IMessageMetadata* meta, unsigned i)
{
    fb::Status st;
    return baseType(meta, i, st);
}

const QMetaType currencyType = QMetaType::fromType<Currency>();
const QMetaType dateType = QMetaType::fromType<Date>();

// Message buffers are packed by the engine with no alignment promise: values go in and out
// by copy, as the column's own type.
template <typename T>
void put(unsigned char* data, const T& value)
{
    std::memcpy(data, &value, sizeof value);
}

template <typename T>
T get(const unsigned char* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// An integer in the width of its column; false when it does not fit there.
template <typename T>
bool putInteger(unsigned char* data, int64_t value)
{
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return false;
    put(data, T(value));
    return true;
}

ISC_QUAD writeBlob(IAttachment* att, ITransaction* tra, const QByteArray& bytes)
{
    fb::Status st;
    ISC_QUAD id{};
    IBlob* blob = att->createBlob(&st, tra, &id, 0, nullptr);
    try {
        constexpr qsizetype kSegment = 32768;
        for (qsizetype pos = 0; pos < bytes.size(); pos += kSegment) {
            const qsizetype len = std::min(kSegment, bytes.size() - pos);
            blob->putSegment(&st, unsigned(len), bytes.constData() + pos);
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

QByteArray readBlob(IAttachment* att, ITransaction* tra, ISC_QUAD id)
{
    fb::Status st;
    IBlob* blob = att->openBlob(&st, tra, &id, 0, nullptr);
    QByteArray out;
    try {
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
            if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT)
                out.append(chunk, got);
            else
                break;
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Query::Query(Transaction& tr, const QString& sql) : m_tr(&tr), d(std::make_unique<Impl>())
{
    d->owner = this;
    m_tr->impl()->queries.insert(d.get());
    setSql(sql);
}

Query::~Query()
{
    d->releaseStatement(keptBy(*d, *m_tr));
    if (!d->orphaned)
        m_tr->impl()->queries.erase(d.get());
}

void Query::setSql(const QString& sql)
{
    d->releaseStatement(keptBy(*d, *m_tr));
    m_sql = sql;
    // a long run sets the same texts query after query (a movement's block of lines runs to
    // thousands of characters): each text is read once per thread
    thread_local QHash<QString, fb::ParsedSql> parsedTexts;
    const auto known = parsedTexts.constFind(sql);
    if (known != parsedTexts.cend()) {
        d->parsed = known.value();
    } else {
        d->parsed = fb::parseParams(sql);
        if (parsedTexts.size() >= 512)
            parsedTexts.clear();
        parsedTexts.insert(sql, d->parsed);
    }
    d->values.clear();
}

void Query::prepare()
{
    if (d->orphaned)
        throw DatabaseError(QStringLiteral("Query: its transaction no longer exists"));
    if (d->stmt)
        return;
    if (m_sql.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("Query: no SQL to run"));
    m_tr->start();
    Database& db = m_tr->database();
    if (takeKept(*d, db))
        return;
    const QByteArray text = fb::toLatin1(d->parsed.sql, QStringLiteral("SQL text"));
    fb::Status st;
    try {
        d->stmt = db.impl()->att->prepare(&st, m_tr->impl()->tra, text.size(), text.constData(), 3,
                                          IStatement::PREPARE_PREFETCH_METADATA);
        d->type = d->stmt->getType(&st);
        d->inMeta = d->stmt->getInputMetadata(&st);
        d->outMeta = d->stmt->getOutputMetadata(&st);
        d->inBuf.assign(d->inMeta->getMessageLength(&st), 0);
        if (d->inMeta->getCount(&st) != unsigned(d->parsed.names.size())) {
            d->releaseStatement();
            throw DatabaseError(QStringLiteral("Query: use named parameters (:NAME), not \"?\": %1").arg(m_sql));
        }
        d->outBuf.assign(d->outMeta->getMessageLength(&st), 0);
        const unsigned outCount = d->outMeta->getCount(&st);
        d->columns.clear();
        for (unsigned i = 0; i < outCount; ++i) {
            ColumnInfo col;
            col.name = QString::fromLatin1(d->outMeta->getAlias(&st, i));
            if (col.name.isEmpty())
                col.name = QString::fromLatin1(d->outMeta->getField(&st, i));
            col.relation = QString::fromLatin1(d->outMeta->getRelation(&st, i));
            col.origin = QString::fromLatin1(d->outMeta->getField(&st, i));
            col.nullable = d->outMeta->isNullable(&st, i);
            const int scale = -d->outMeta->getScale(&st, i);
            const int type = baseType(d->outMeta, i);
            switch (type) {
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                if (scale == 0)
                    col.type = type == SQL_INT64 ? FieldType::BigInt : FieldType::Integer;
                else if (scale <= 4)
                    col.type = FieldType::Currency;
                else
                    col.type = FieldType::Double;
                col.scale = scale;
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                col.type = FieldType::Double;
                break;
            case SQL_TEXT:
            case SQL_VARYING:
                col.type = FieldType::String;
                col.size = int(d->outMeta->getLength(&st, i));
                break;
            case SQL_TYPE_DATE:
                col.type = FieldType::Date;
                break;
            case SQL_TYPE_TIME:
                col.type = FieldType::Time;
                break;
            case SQL_TIMESTAMP:
                col.type = FieldType::DateTime;
                break;
            case SQL_BLOB:
                col.type = d->outMeta->getSubType(&st, i) == 1 ? FieldType::TextBlob : FieldType::BinaryBlob;
                break;
            case SQL_BOOLEAN:
                col.type = FieldType::Boolean;
                break;
            default:
                col.type = FieldType::String;
                break;
            }
            d->columns.push_back(col);
        }
        d->mapColumns();
    } catch (const FbException& e) {
        d->releaseStatement();
        fb::raise(e, &db, QStringLiteral("SQL: %1").arg(m_sql.trimmed().section(u'\n', 0, 0)));
    }
}

QStringList Query::paramNames() const
{
    QStringList names;
    for (const QString& n : d->parsed.names)
        if (!names.contains(n))
            names << n;
    return names;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    const QString key = name.startsWith(u':') ? name.mid(1).toUpper() : name.toUpper();
    if (!d->parsed.known.contains(key))
        throw DatabaseError(QStringLiteral("Query: unknown parameter \"%1\"").arg(name));
    d->values.insert(key, value);
}

void Query::clearParams()
{
    d->values.clear();
}

namespace {

// A parameter value as the binding understands it: vcl::Date becomes a QDate or NULL,
// vcl::DateTime a QDateTime or NULL.
QVariant normalized(const QVariant& v, const QString& name)
{
    if (v.metaType() == QMetaType::fromType<DateTime>()) {
        const DateTime instant = v.value<DateTime>();
        if (instant.isOpenEnd())
            throw DatabaseError(QStringLiteral("Parameter %1: an open end has no value to store").arg(name));
        return instant.isDateTime() ? QVariant(instant.toQDateTime()) : QVariant();
    }
    if (v.metaType() == dateType) {
        const Date date = v.value<Date>();
        if (date.isOpenEnd())
            throw DatabaseError(QStringLiteral("Parameter %1: an open end has no value to store").arg(name));
        return date.isDate() ? QVariant(date.toQDate()) : QVariant();
    }
    return v;
}

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// The bytes a text parameter sends: Latin-1, checked; raw bytes for OCTETS.
QByteArray textBytes(const QVariant& v, bool octets, const QString& name)
{
    if (octets && v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    QString text;
    if (v.metaType() == currencyType)
        text = v.value<Currency>().toString();
    else if (v.typeId() == QMetaType::QDate)
        text = v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    else
        text = v.toString();
    return fb::toLatin1(text, QStringLiteral("Parameter %1").arg(name));
}

// Fills one input field from a QVariant by the type the message expects there; text comes
// already converted (textBytes).
void bindValue(IAttachment* att, ITransaction* tra, IMessageMetadata* meta, unsigned i, unsigned char* buf,
               const QVariant& v, const QByteArray& text, const QString& name, fb::Status& st)
{
    const unsigned offset = meta->getOffset(&st, i);
    auto* nullFlag = reinterpret_cast<short*>(buf + meta->getNullOffset(&st, i));
    unsigned char* data = buf + offset;
    if (isNullValue(v)) {
        *nullFlag = -1;
        return;
    }
    *nullFlag = 0;
    const int type = baseType(meta, i, st);
    const int decimals = -meta->getScale(&st, i);
    const unsigned length = meta->getLength(&st, i);
    auto fail = [&](const QString& why) -> DatabaseError {
        return DatabaseError(QStringLiteral("Parameter %1: %2").arg(name, why));
    };
    const bool isCurrency = v.metaType() == currencyType;

    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        int64_t scaled = 0;
        try {
            if (isCurrency) {
                scaled = v.value<Currency>().toScaled(decimals);
            } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
                const double x = v.toDouble();
                scaled = decimals == 0 ? int64_t(std::llround(x)) : Currency::fromDouble(x).toScaled(decimals);
            } else if (v.typeId() == QMetaType::QString) {
                const auto c = Currency::parse(v.toString());
                if (!c)
                    throw fail(QStringLiteral("\"%1\" is not a number").arg(v.toString()));
                scaled = c->toScaled(decimals);
            } else {
                bool ok = false;
                const qlonglong whole = v.toLongLong(&ok);
                if (!ok)
                    throw fail(QStringLiteral("a %1 is not a number").arg(QString::fromLatin1(v.typeName())));
                if (decimals > 18)
                    throw fail(QStringLiteral("scale out of range"));
                const __int128 wide = __int128(whole) * kPow10[decimals];
                if (wide > std::numeric_limits<int64_t>::max() || wide < std::numeric_limits<int64_t>::min())
                    throw fail(QStringLiteral("value out of range"));
                scaled = int64_t(wide);
            }
        } catch (const std::out_of_range&) {
            throw fail(QStringLiteral("value out of range"));
        } catch (const std::overflow_error&) {
            throw fail(QStringLiteral("value out of range"));
        }
        const bool fits = type == SQL_SHORT  ? putInteger<int16_t>(data, scaled)
                          : type == SQL_LONG ? putInteger<int32_t>(data, scaled)
                                             : putInteger<int64_t>(data, scaled);
        if (!fits)
            throw fail(QStringLiteral("value out of range"));
        return;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        bool ok = true;
        double x = isCurrency ? v.value<Currency>().toDouble() : v.toDouble(&ok);
        if (!ok)
            throw fail(QStringLiteral("not a number"));
        if (type == SQL_FLOAT)
            put(data, float(x));
        else
            put(data, x);
        return;
    }
    case SQL_TEXT:
    case SQL_VARYING: {
        const QByteArray& bytes = text;
        if (unsigned(bytes.size()) > length)
            throw fail(QStringLiteral("text of %1 characters does not fit in %2").arg(bytes.size()).arg(length));
        if (type == SQL_TEXT) {
            std::memset(data, ' ', length);
            std::memcpy(data, bytes.constData(), size_t(bytes.size()));
        } else {
            put(data, uint16_t(bytes.size()));
            std::memcpy(data + sizeof(uint16_t), bytes.constData(), size_t(bytes.size()));
        }
        return;
    }
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP: {
        QDate date;
        QTime time(0, 0);
        if (v.typeId() == QMetaType::QDateTime) {
            date = v.toDateTime().date();
            time = v.toDateTime().time();
        } else if (v.typeId() == QMetaType::QDate) {
            date = v.toDate();
        } else if (v.typeId() == QMetaType::QString) {
            date = QDate::fromString(v.toString(), QStringLiteral("dd.MM.yyyy"));
            if (!date.isValid())
                date = QDate::fromString(v.toString(), Qt::ISODate);
        }
        if (!date.isValid())
            throw fail(QStringLiteral("not a date"));
        const ISC_DATE fbDate = fb::util()->encodeDate(unsigned(date.year()), unsigned(date.month()), unsigned(date.day()));
        if (type == SQL_TYPE_DATE) {
            put(data, fbDate);
        } else {
            ISC_TIMESTAMP ts;
            ts.timestamp_date = fbDate;
            ts.timestamp_time = fb::util()->encodeTime(unsigned(time.hour()), unsigned(time.minute()),
                                                        unsigned(time.second()), unsigned(time.msec()) * 10);
            put(data, ts);
        }
        return;
    }
    case SQL_TYPE_TIME: {
        QTime time = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
        if (!time.isValid())
            throw fail(QStringLiteral("not a time"));
        const ISC_TIME t = fb::util()->encodeTime(unsigned(time.hour()), unsigned(time.minute()),
                                                   unsigned(time.second()), unsigned(time.msec()) * 10);
        put(data, t);
        return;
    }
    case SQL_BLOB: {
        QByteArray bytes;
        if (v.typeId() == QMetaType::QByteArray)
            bytes = v.toByteArray();
        else
            bytes = fb::toLatin1(v.toString(), QStringLiteral("Parameter %1").arg(name));
        put(data, writeBlob(att, tra, bytes));
        return;
    }
    case SQL_BOOLEAN: {
        put(data, FB_BOOLEAN(v.toBool() ? FB_TRUE : FB_FALSE));
        return;
    }
    case SQL_NULL:
        return;  // "? IS NULL": only the flag matters
    default:
        throw fail(QStringLiteral("unsupported parameter type %1").arg(type));
    }
}

}  // namespace

// Fills the input message. Text longer than its parameter is refused here, naming the parameter:
// the server would refuse it too (string right truncation), even in a comparison or a LIKE.
void Query::Impl::bindAll(IAttachment* att, ITransaction* tra)
{
    fb::Status st;
    const unsigned count = inMeta->getCount(&st);
    for (unsigned i = 0; i < count; ++i) {
        const QString& name = parsed.names.at(int(i));
        const QVariant v = normalized(values.value(name), name);
        const int type = baseType(inMeta, i, st);
        QByteArray text;
        if ((type == SQL_TEXT || type == SQL_VARYING) && !isNullValue(v))
            text = textBytes(v, inMeta->getCharSet(&st, i) == 1, name);
        // one status for the whole message: a statement of a few hundred parameters made one per call
        bindValue(att, tra, inMeta, i, inBuf.data(), v, text, name, st);
    }
}

void Query::close()
{
    d->releaseCursor();
}

bool Query::isOpen() const
{
    return d->open;
}

namespace {

// The transaction started, the parameters bound, then run; a failure names the statement's
// first line.
template <typename Run>
void runBound(Transaction& tr, Query::Impl& q, const QString& sql, Run&& run)
{
    tr.start();
    Database& db = tr.database();
    ITransaction* tra = tr.impl()->tra;
    fb::Status st;
    ++db.impl()->statements;
    try {
        q.bindAll(db.impl()->att, tra);
        run(&st, tra);
    } catch (const FbException& e) {
        fb::raise(e, &db, QStringLiteral("SQL: %1").arg(sql.trimmed().section(u'\n', 0, 0)));
    }
}

}  // namespace

void Query::execute()
{
    prepare();
    if (d->returnsRows()) {  // a select run as a statement: open on its first row
        open();
        next();
        return;
    }
    d->releaseCursor();
    runBound(*m_tr, *d, m_sql, [this](ThrowStatusWrapper* st, ITransaction* tra) {
        const bool outputs = !d->columns.empty();
        d->stmt->execute(st, tra, d->inMeta, d->inBuf.data(), outputs ? d->outMeta : nullptr,
                         outputs ? d->outBuf.data() : nullptr);
        d->affected = int(d->stmt->getAffectedRecords(st));
        if (outputs) {  // EXECUTE PROCEDURE: its outputs are the current row
            d->open = true;
            d->onRow = true;
            d->blobCache.assign(d->columns.size(), std::nullopt);
        }
    });
}

void Query::open()
{
    prepare();
    d->releaseCursor();
    if (!d->returnsRows()) {
        if (d->columns.empty())
            throw DatabaseError(QStringLiteral("Query: the statement returns no rows: %1").arg(m_sql.trimmed()));
        execute();  // EXECUTE PROCEDURE with outputs: one row
        d->onRow = false;
        d->singletonPending = true;
        return;
    }
    runBound(*m_tr, *d, m_sql, [this](ThrowStatusWrapper* st, ITransaction* tra) {
        d->rs = d->stmt->openCursor(st, tra, d->inMeta, d->inBuf.data(), d->outMeta, 0);
        d->open = true;
        d->onRow = false;
        d->affected = -1;
    });
}

bool Query::next()
{
    d->blobCache.assign(d->columns.size(), std::nullopt);
    if (d->singletonPending) {
        d->singletonPending = false;
        d->onRow = true;
        return true;
    }
    if (!d->rs) {
        d->onRow = false;
        return false;
    }
    fb::Status st;
    try {
        d->onRow = d->rs->fetchNext(&st, d->outBuf.data()) == IStatus::RESULT_OK;
    } catch (const FbException& e) {
        d->onRow = false;
        fb::raise(e, &m_tr->database());
    }
    return d->onRow;
}

int Query::rowsAffected() const
{
    return d->affected;
}

int Query::columnCount() const
{
    return int(d->columns.size());
}

const ColumnInfo& Query::column(int i) const
{
    if (i < 0 || size_t(i) >= d->columns.size())
        throw DatabaseError(QStringLiteral("Query: no column %1").arg(i));
    return d->columns[size_t(i)];
}

int Query::columnIndex(const QString& name) const
{
    // callers mostly spell the name as Firebird reports it, in upper case
    auto it = d->byName.constFind(name);
    if (it == d->byName.cend())
        it = d->byName.constFind(name.toUpper());
    return it == d->byName.cend() ? -1 : it.value();
}

QVariant Query::value(int i) const
{
    if (!d->onRow)
        throw DatabaseError(QStringLiteral("Query: there is no current row"));
    const ColumnInfo& col = column(i);
    const unsigned idx = unsigned(i);
    const ColumnSlot& slot = d->layout[idx];
    const unsigned char* buf = d->outBuf.data();
    if (get<short>(buf + slot.nullOffset))
        return {};
    const unsigned char* data = buf + slot.offset;
    const int type = slot.type;
    auto integer = [&]() -> int64_t {
        if (type == SQL_SHORT)
            return get<int16_t>(data);
        if (type == SQL_LONG)
            return get<int32_t>(data);
        return get<int64_t>(data);
    };
    switch (type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (col.scale == 0)
            return type == SQL_INT64 ? QVariant(qint64(integer())) : QVariant(int(integer()));
        if (col.scale <= 4)
            return QVariant::fromValue(Currency::fromScaled(integer(), col.scale));
        return double(integer()) / std::pow(10.0, col.scale);
    case SQL_FLOAT:
        return double(get<float>(data));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return get<double>(data);
    case SQL_TEXT:
    case SQL_VARYING: {
        const char* chars = reinterpret_cast<const char*>(data);
        qsizetype len = slot.length;
        if (type == SQL_VARYING) {
            len = get<uint16_t>(data);
            chars += sizeof(uint16_t);
        }
        if (slot.octets)
            return QByteArray(chars, len);
        if (type == SQL_TEXT)
            while (len > 0 && chars[len - 1] == ' ')
                --len;
        return QString::fromLatin1(chars, len);
    }
    case SQL_TYPE_DATE: {
        const auto x = get<ISC_DATE>(data);
        unsigned y, m, dd;
        fb::util()->decodeDate(x, &y, &m, &dd);
        return QDate(int(y), int(m), int(dd));
    }
    case SQL_TYPE_TIME: {
        const auto x = get<ISC_TIME>(data);
        unsigned h, m, s, frac;
        fb::util()->decodeTime(x, &h, &m, &s, &frac);
        return QTime(int(h), int(m), int(s), int(frac / 10));
    }
    case SQL_TIMESTAMP: {
        const auto x = get<ISC_TIMESTAMP>(data);
        unsigned y, mo, dd, h, mi, s, frac;
        fb::util()->decodeDate(x.timestamp_date, &y, &mo, &dd);
        fb::util()->decodeTime(x.timestamp_time, &h, &mi, &s, &frac);
        return QDateTime(QDate(int(y), int(mo), int(dd)), QTime(int(h), int(mi), int(s), int(frac / 10)));
    }
    case SQL_BLOB: {
        auto& cached = d->blobCache[idx];
        if (!cached) {
            if (!m_tr->isActive())
                throw DatabaseError(QStringLiteral("Query: the transaction of the blob has ended"));
            const auto id = get<ISC_QUAD>(data);
            try {
                const QByteArray bytes = readBlob(m_tr->database().impl()->att, m_tr->impl()->tra, id);
                cached = col.type == FieldType::TextBlob ? QVariant(QString::fromLatin1(bytes)) : QVariant(bytes);
            } catch (const FbException& e) {
                fb::raise(e, &m_tr->database());
            }
        }
        return *cached;
    }
    case SQL_BOOLEAN:
        return *data != 0;
    default:
        return {};
    }
}

QVariant Query::value(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Query: no column \"%1\"").arg(name));
    return value(i);
}

bool Query::isNull(const QString& name) const
{
    return value(name).isNull();
}

QString Query::asString(const QString& name) const
{
    const QVariant v = value(name);
    if (v.metaType() == currencyType)
        return v.value<Currency>().toString();
    return v.toString();
}

qint64 Query::asInt64(const QString& name) const
{
    const QVariant v = value(name);
    if (v.metaType() == currencyType)
        return v.value<Currency>().toScaled(0);
    return v.toLongLong();
}

Currency Query::asCurrency(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return {};
    if (v.metaType() == currencyType)
        return v.value<Currency>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Currency::fromInt(v.toLongLong());
    case QMetaType::Double:
        return Currency::fromDouble(v.toDouble());
    default:
        if (auto c = Currency::parse(v.toString()))
            return *c;
        throw DatabaseError(QStringLiteral("Query: column %1 is not money: \"%2\"").arg(name, v.toString()));
    }
}

QDate Query::asDate(const QString& name) const
{
    const QVariant v = value(name);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// ---------------------------------------------------------------------------------------------

qint64 generatorValue(Transaction& tr, const QString& generator, int step)
{
    // The generator is a name, not a value: it can only be checked, not bound.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!identifier.match(generator).hasMatch())
        throw DatabaseError(QStringLiteral("Invalid generator name \"%1\"").arg(generator));
    Query q(tr, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step));
    q.open();
    if (!q.next())
        throw DatabaseError(QStringLiteral("Generator %1 returned no value").arg(generator));
    return q.value(0).toLongLong();
}

QVariant selectValue(Transaction& tr, const QString& sql, const QVariantMap& params)
{
    Query q(tr, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.next() ? q.value(0) : QVariant();
}

}  // namespace vcl

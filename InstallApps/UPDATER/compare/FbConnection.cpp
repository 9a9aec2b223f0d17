#include "compare/FbConnection.h"

#include "CodigoDoBanco.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QFile>
#include <QTime>

#include <cstring>
#include <set>

using namespace Firebird;

namespace cmp {

namespace {

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

// A throwing status of its own, disposed when it goes out of scope.
class Status {
public:
    Status() : m_wrapper(master()->getStatus()) {}
    ~Status() { m_wrapper.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    ThrowStatusWrapper m_wrapper;
};

QString errorText(const FbException& e)
{
    char buffer[4096];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, e.getStatus());
    return QString::fromLatin1(buffer).trimmed();
}

// The first of the database's own refusals that the status names, if any.
Refusal refusalOf(const FbException& e)
{
    const intptr_t* v = e.getStatus()->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t tag = *v++;
        if (tag == isc_arg_gds) {
            switch (*v) {
            case isc_unique_key_violation:
            case isc_no_dup:
                return Refusal::UniqueKey;
            case isc_foreign_key:
                return Refusal::ForeignKey;
            case isc_except:
            case isc_except2:
                return Refusal::Rule;
            default:
                break;
            }
        }
        v += tag == isc_arg_cstring ? 2 : 1;  // a counted string has its length and its text
    }
    return Refusal::None;
}

[[noreturn]] void raise(const FbException& e, const QString& context = {})
{
    const QString reason = errorText(e);
    QString message = reason;
    if (!context.isEmpty())
        message += u'\n' + context;
    throw EngineError(message, refusalOf(e), reason);
}

int littleEndian(const unsigned char* p, int length)
{
    unsigned value = 0;
    for (int i = 0; i < length && i < 4; ++i)
        value |= unsigned(p[i]) << (8 * i);
    return int(value);
}

// Ends a handle the polite way (close, free, commit, detach); when that fails the handle is only
// released. Either way it is gone afterwards.
template <typename Handle, typename End>
void endHandle(Handle*& handle, End end)
{
    if (!handle)
        return;
    Status st;
    try {
        end(handle, &st);
    } catch (const FbException&) {
        handle->release();
    }
    handle = nullptr;
}

template <typename Handle>
void releaseHandle(Handle*& handle)
{
    if (handle)
        handle->release();
    handle = nullptr;
}

bool isSelect(unsigned type)
{
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

enum class ValueKind { Text, Integer, Real, Boolean, Blob, Other };

}  // namespace

class FbQuery;

struct FbConnection::Impl {
    IAttachment* att = nullptr;
    ITransaction* tra = nullptr;
    QString charSet;  // the client character set of the current attachment
    int dialect = 3;
    int attachCount = 0;
    QString lastError;
    std::set<FbQuery*> queries;

    QByteArray encode(const QString& text) const;
    QString decode(const QByteArray& bytes) const;
    ITransaction* transaction();  // started when none is active, as a query needs one
    void endTransaction(bool commit);
    void attach(const QString& database, const QString& user, const QString& password, const QString& role,
                const QString& charSet, int dialect, bool databaseTriggers = false);
    void detach();
};

static ColumnInfo columnInfoOf(const QString& name, unsigned type, int subType, int scale)
{
    ColumnInfo c{name, ColumnKind::Other, 0};
    switch (type) {
    case SQL_TEXT:
    case SQL_VARYING: c.kind = ColumnKind::Text; break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        c.kind = scale < 0 ? ColumnKind::Exact : ColumnKind::Integer;
        c.scale = -scale;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: c.kind = ColumnKind::Float; break;
    case SQL_BOOLEAN: c.kind = ColumnKind::Boolean; break;
    case SQL_TYPE_DATE: c.kind = ColumnKind::Date; break;
    case SQL_TYPE_TIME: c.kind = ColumnKind::Time; break;
    case SQL_TIMESTAMP: c.kind = ColumnKind::Timestamp; break;
    case SQL_BLOB: c.kind = subType == 1 ? ColumnKind::TextBlob : ColumnKind::Blob; break;
    default: break;
    }
    return c;
}

// A statement on the connection's transaction. Every value is bound as a parameter; values go
// over the wire as text (or as a blob) and the server converts them to the column's type.
class FbQuery : public Query {
public:
    explicit FbQuery(FbConnection::Impl* connection) : m_conn(connection) { m_conn->queries.insert(this); }
    ~FbQuery() override
    {
        release();
        if (m_conn)
            m_conn->queries.erase(this);
    }

    void open() override;
    bool eof() const override { return m_eof; }
    void next() override;
    void close() override;
    void execSql() override;
    QVariant field(const QString& name) const override;
    bool fieldIsNull(const QString& name) const override;
    int columnCount() const override { return int(m_info.size()); }
    ColumnInfo columnInfo(int i) const override { return m_info.at(std::size_t(i)); }
    QVariant value(int i) const override { return columnValue(i); }

    void closeCursor();
    void release();
    void orphan()
    {
        release();
        m_conn = nullptr;
    }

private:
    void prepare(ThrowStatusWrapper* st);
    void bind(ThrowStatusWrapper* st);
    // Opens a select (keeping its rows when asked) or executes any other statement.
    void run(bool keepRows);
    IAttachment* attachment() const;
    QVariant columnValue(int i) const;
    int columnIndex(const QString& name) const;
    bool isNullAt(int i) const;

    FbConnection::Impl* m_conn;
    IStatement* m_stmt = nullptr;
    IResultSet* m_cursor = nullptr;
    IMessageMetadata* m_in = nullptr;
    IMessageMetadata* m_out = nullptr;
    QString m_prepared;  // the text m_stmt was prepared from
    QStringList m_names;
    std::vector<unsigned char> m_inBuf, m_outBuf;
    QStringList m_columns;
    // Where each column sits in the output message: read once at prepare, as rows are read by
    // name many times over.
    struct Slot {
        unsigned offset = 0, nullOffset = 0, type = 0, length = 0;
    };
    std::vector<Slot> m_slots;
    QHash<QString, int> m_columnIndex;  // upper-case name -> first column of that name
    std::vector<ValueKind> m_kinds;
    std::vector<bool> m_textBlob;
    std::vector<ColumnInfo> m_info;
    bool m_eof = true;
    bool m_hasRow = false;
};

// --- connection internals ---------------------------------------------------------------------------

QByteArray FbConnection::Impl::encode(const QString& text) const
{
    if (charSet == QLatin1String("UTF8") || charSet == QLatin1String("UNICODE_FSS"))
        return text.toUtf8();
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            throw EngineError(QStringLiteral("The character \"%1\" cannot be sent in the character set %2.")
                                  .arg(c)
                                  .arg(charSet.isEmpty() ? QStringLiteral("NONE") : charSet));
    return text.toLatin1();
}

QString FbConnection::Impl::decode(const QByteArray& bytes) const
{
    if (charSet == QLatin1String("UTF8") || charSet == QLatin1String("UNICODE_FSS"))
        return QString::fromUtf8(bytes);
    return QString::fromLatin1(bytes);
}

ITransaction* FbConnection::Impl::transaction()
{
    if (!att)
        throw EngineError(QStringLiteral("Disconnected from database..."));
    if (!tra) {
        Status st;
        try {
            IXpbBuilder* tpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
            for (int tag : {isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait})
                tpb->insertTag(&st, tag);
            tra = att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
            tpb->dispose();
        } catch (const FbException& e) {
            raise(e);
        }
    }
    return tra;
}

void FbConnection::Impl::endTransaction(bool commit)
{
    if (!tra)
        return;
    for (FbQuery* q : queries)
        q->closeCursor();
    Status st;
    try {
        if (commit)
            tra->commit(&st);
        else
            tra->rollback(&st);
        tra = nullptr;
    } catch (const FbException& e) {
        if (!commit) {  // a rollback that fails leaves nothing to keep
            tra->release();
            tra = nullptr;
        }
        raise(e);
    }
}

// The engine lets only SYSDBA or the owner ask it not to run the database's triggers; it refuses
// the attachment of any other login that asks.
static bool refusedNoDbTriggers(const FbException& e)
{
    for (const intptr_t* v = e.getStatus()->getErrors(); v && *v != isc_arg_end; v += 2)
        if (v[0] == isc_arg_gds && v[1] == isc_adm_task_denied)
            return true;
    return false;
}

void FbConnection::Impl::attach(const QString& database, const QString& user, const QString& password,
                                const QString& role, const QString& clientCharSet, int sqlDialect, bool databaseTriggers)
{
    // The database's own triggers never run with the administrator's rights here: a login that may
    // not keep them from running is refused, never attached without.
    Status st;
    IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    IProvider* provider = nullptr;
    try {
        if (!user.isEmpty())
            dpb->insertString(&st, isc_dpb_user_name, user.toUtf8().constData());
        if (!password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, password.toUtf8().constData());
        if (!role.isEmpty())
            dpb->insertString(&st, isc_dpb_sql_role_name, role.toUtf8().constData());
        if (!clientCharSet.isEmpty())
            dpb->insertString(&st, isc_dpb_lc_ctype, clientCharSet.toLatin1().constData());
        dpb->insertInt(&st, isc_dpb_sql_dialect, sqlDialect);
        if (!databaseTriggers)
            dpb->insertInt(&st, isc_dpb_no_db_triggers, 1);
        provider = master()->getDispatcher();
        att = provider->attachDatabase(&st, QFile::encodeName(database).constData(), dpb->getBufferLength(&st),
                                       dpb->getBuffer(&st));
        provider->release();
        dpb->dispose();
    } catch (const FbException& e) {
        if (provider)
            provider->release();
        dpb->dispose();
        if (refusedNoDbTriggers(e)) {
            const QString words = RecusaDoLoginComGatilhos(user, database);
            throw EngineError(words, Refusal::None, words);
        }
        throw;
    } catch (...) {
        if (provider)
            provider->release();
        dpb->dispose();
        throw;
    }
    charSet = clientCharSet.toUpper();
    dialect = sqlDialect;
    ++attachCount;
}

void FbConnection::Impl::detach()
{
    for (FbQuery* q : queries)
        q->release();
    endHandle(tra, [](ITransaction* t, ThrowStatusWrapper* st) { t->commit(st); });
    endHandle(att, [](IAttachment* a, ThrowStatusWrapper* st) { a->detach(st); });
}

// --- query ---------------------------------------------------------------------------------------

IAttachment* FbQuery::attachment() const
{
    if (!m_conn || !m_conn->att)
        throw EngineError(QStringLiteral("Disconnected from database..."));
    return m_conn->att;
}

void FbQuery::closeCursor()
{
    endHandle(m_cursor, [](IResultSet* r, ThrowStatusWrapper* st) { r->close(st); });
    m_eof = true;
    m_hasRow = false;
}

void FbQuery::release()
{
    closeCursor();
    releaseHandle(m_in);
    releaseHandle(m_out);
    endHandle(m_stmt, [](IStatement* s, ThrowStatusWrapper* st) { s->free(st); });
    m_prepared.clear();
}

void FbQuery::prepare(ThrowStatusWrapper* st)
{
    const ParsedParams parsed = paramCheck() ? parseSqlParams(sqlText()) : ParsedParams{sqlText(), {}};
    if (m_stmt && parsed.sql == m_prepared)
        return;
    release();
    IAttachment* att = attachment();
    ITransaction* tra = m_conn->transaction();
    const QByteArray text = m_conn->encode(parsed.sql);
    m_stmt = att->prepare(st, tra, text.size(), text.constData(), unsigned(m_conn->dialect),
                          IStatement::PREPARE_PREFETCH_METADATA);
    m_prepared = parsed.sql;
    m_names = parsed.names;

    // Inputs: every non-blob parameter travels as text.
    IMessageMetadata* in = m_stmt->getInputMetadata(st);
    if (in->getCount(st) > 0) {
        IMetadataBuilder* b = in->getBuilder(st);
        for (unsigned i = 0; i < in->getCount(st); ++i) {
            const unsigned type = in->getType(st, i) & ~1u;
            if (type == SQL_BLOB)
                continue;
            const unsigned length = type == SQL_TEXT || type == SQL_VARYING ? in->getLength(st, i) : 64u;
            b->setType(st, i, SQL_VARYING);
            b->setLength(st, i, length);
            b->setScale(st, i, 0);
        }
        m_in = b->getMetadata(st);
        b->release();
        m_inBuf.assign(m_in->getMessageLength(st), 0);
    }
    in->release();

    // Outputs: text and blobs as they are, everything else as text converted back below.
    IMessageMetadata* out = m_stmt->getOutputMetadata(st);
    m_columns.clear();
    m_slots.clear();
    m_columnIndex.clear();
    m_kinds.clear();
    m_textBlob.clear();
    m_info.clear();
    if (out->getCount(st) > 0) {
        IMetadataBuilder* b = out->getBuilder(st);
        for (unsigned i = 0; i < out->getCount(st); ++i) {
            m_columns << QString::fromUtf8(out->getAlias(st, i));
            const unsigned type = out->getType(st, i) & ~1u;
            m_textBlob.push_back(type == SQL_BLOB && out->getSubType(st, i) == 1);
            m_info.push_back(columnInfoOf(m_columns.last(), type, out->getSubType(st, i), out->getScale(st, i)));
            if (type == SQL_TEXT || type == SQL_VARYING) {
                m_kinds.push_back(ValueKind::Text);
                continue;
            }
            if (type == SQL_BLOB) {
                m_kinds.push_back(ValueKind::Blob);
                continue;
            }
            const bool integer = (type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64) && out->getScale(st, i) == 0;
            m_kinds.push_back(integer ? ValueKind::Integer
                              : type == SQL_FLOAT || type == SQL_DOUBLE || type == SQL_D_FLOAT ? ValueKind::Real
                              : type == SQL_BOOLEAN ? ValueKind::Boolean
                                                    : ValueKind::Other);
            if (integer)
                continue;  // read as the binary number it is
            b->setType(st, i, SQL_VARYING);
            b->setLength(st, i, 64);
            b->setScale(st, i, 0);
        }
        m_out = b->getMetadata(st);
        b->release();
        m_outBuf.assign(m_out->getMessageLength(st), 0);
        for (unsigned i = 0; i < m_out->getCount(st); ++i) {
            m_slots.push_back({m_out->getOffset(st, i), m_out->getNullOffset(st, i), m_out->getType(st, i) & ~1u,
                               m_out->getLength(st, i)});
            m_columnIndex.emplace(m_columns.at(int(i)).toUpper(), int(i));  // the first of a name stays
        }
    }
    out->release();
}

void FbQuery::bind(ThrowStatusWrapper* st)
{
    if (!m_in)
        return;
    std::fill(m_inBuf.begin(), m_inBuf.end(), 0);
    const unsigned count = m_in->getCount(st);
    for (unsigned i = 0; i < count && i < unsigned(m_names.size()); ++i) {
        const QVariant value = m_values.value(m_names.at(int(i)).toUpper());
        auto* nullFlag = reinterpret_cast<short*>(&m_inBuf[m_in->getNullOffset(st, i)]);
        if (value.isNull()) {
            *nullFlag = -1;
            continue;
        }
        *nullFlag = 0;
        QByteArray bytes;
        switch (value.typeId()) {
        case QMetaType::QByteArray: bytes = value.toByteArray(); break;
        case QMetaType::Bool: bytes = value.toBool() ? "TRUE" : "FALSE"; break;
        case QMetaType::Double: bytes = QByteArray::number(value.toDouble(), 'g', 17); break;
        case QMetaType::QDate: bytes = value.toDate().toString(Qt::ISODate).toLatin1(); break;
        case QMetaType::QTime: bytes = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1(); break;
        case QMetaType::QDateTime:
            bytes = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLatin1();
            break;
        default: bytes = m_conn->encode(value.toString()); break;
        }
        unsigned char* slot = &m_inBuf[m_in->getOffset(st, i)];
        if ((m_in->getType(st, i) & ~1u) == SQL_BLOB) {
            ISC_QUAD id;
            IBlob* blob = attachment()->createBlob(st, m_conn->transaction(), &id, 0, nullptr);
            for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
                const auto chunk = unsigned(std::min<qsizetype>(32768, bytes.size() - pos));
                blob->putSegment(st, chunk, bytes.constData() + pos);
            }
            blob->close(st);
            std::memcpy(slot, &id, sizeof id);
            continue;
        }
        const unsigned length = m_in->getLength(st, i);
        if (unsigned(bytes.size()) > length)
            throw EngineError(QStringLiteral("The value of parameter %1 is longer than %2 bytes.")
                                  .arg(m_names.at(int(i)))
                                  .arg(length));
        const auto size = quint16(bytes.size());
        std::memcpy(slot, &size, sizeof size);
        std::memcpy(slot + sizeof size, bytes.constData(), bytes.size());
    }
}

void FbQuery::open()
{
    run(true);
}

void FbQuery::execSql()
{
    run(false);
}

void FbQuery::run(bool keepRows)
{
    closeCursor();
    Status st;
    try {
        prepare(&st);
        bind(&st);
        ITransaction* tra = m_conn->transaction();
        unsigned char* in = m_in ? m_inBuf.data() : nullptr;
        if (isSelect(m_stmt->getType(&st))) {
            m_cursor = m_stmt->openCursor(&st, tra, m_in, in, m_out, 0);
            if (keepRows)
                m_hasRow = m_cursor->fetchNext(&st, m_outBuf.data()) == IStatus::RESULT_OK;
            else
                closeCursor();
        } else {
            // EXECUTE PROCEDURE and RETURNING give one row of outputs.
            m_stmt->execute(&st, tra, m_in, in, m_out, m_out ? m_outBuf.data() : nullptr);
            m_hasRow = keepRows && m_out != nullptr;
        }
        m_eof = !m_hasRow;
    } catch (const FbException& e) {
        closeCursor();
        raise(e, sqlText());
    }
}

void FbQuery::next()
{
    if (!m_cursor) {
        m_eof = true;
        m_hasRow = false;
        return;
    }
    Status st;
    try {
        m_hasRow = m_cursor->fetchNext(&st, m_outBuf.data()) == IStatus::RESULT_OK;
        m_eof = !m_hasRow;
    } catch (const FbException& e) {
        raise(e, sqlText());
    }
}

void FbQuery::close()
{
    closeCursor();
}

int FbQuery::columnIndex(const QString& name) const
{
    auto it = m_columnIndex.constFind(name);
    if (it == m_columnIndex.cend())
        it = m_columnIndex.constFind(name.toUpper());
    if (it == m_columnIndex.cend())
        throw EngineError(QStringLiteral("Field '%1' not found").arg(name));
    return *it;
}

QVariant FbQuery::field(const QString& name) const
{
    return columnValue(columnIndex(name));
}

bool FbQuery::fieldIsNull(const QString& name) const
{
    return isNullAt(columnIndex(name));
}

bool FbQuery::isNullAt(int i) const
{
    return !m_hasRow || !m_out || *reinterpret_cast<const short*>(&m_outBuf[m_slots.at(std::size_t(i)).nullOffset]) != 0;
}

QVariant FbQuery::columnValue(int i) const
{
    if (isNullAt(i))
        return {};
    const Slot& slot = m_slots.at(std::size_t(i));
    const unsigned char* p = &m_outBuf[slot.offset];
    const auto number = [p](auto n) {
        std::memcpy(&n, p, sizeof n);
        return QVariant(qlonglong(n));
    };
    switch (slot.type) {
    case SQL_SHORT: return number(qint16());
    case SQL_LONG: return number(qint32());
    case SQL_INT64: return number(qint64());
    default: break;
    }
    Status st;
    try {
        const unsigned type = slot.type;
        if (type == SQL_BLOB) {
            ISC_QUAD id;
            std::memcpy(&id, p, sizeof id);
            IBlob* blob = m_conn->att->openBlob(&st, m_conn->transaction(), &id, 0, nullptr);
            QByteArray bytes;
            char chunk[32768];
            unsigned got = 0;
            for (;;) {
                const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
                if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                    bytes.append(chunk, int(got));
                else
                    break;
            }
            blob->close(&st);
            if (m_textBlob.at(std::size_t(i)))
                return m_conn->decode(bytes);
            return bytes;
        }
        QByteArray bytes;
        if (type == SQL_VARYING) {
            quint16 length;
            std::memcpy(&length, p, sizeof length);
            bytes = QByteArray(reinterpret_cast<const char*>(p + sizeof length), length);
        } else {
            bytes = QByteArray(reinterpret_cast<const char*>(p), int(slot.length));
        }
        const QString text = m_conn->decode(bytes);
        switch (m_kinds.at(std::size_t(i))) {
        case ValueKind::Integer: return text.trimmed().toLongLong();
        case ValueKind::Real: return text.trimmed().toDouble();
        case ValueKind::Boolean: return text.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
        case ValueKind::Other: return text.trimmed();
        default: return text;
        }
    } catch (const FbException& e) {
        raise(e);
    }
}

// --- connection ----------------------------------------------------------------------------------

FbConnection::FbConnection(QObject* parent) : Connection(parent), d(std::make_unique<Impl>()) {}

FbConnection::~FbConnection()
{
    d->detach();
    for (FbQuery* q : d->queries)
        q->orphan();
    d->queries.clear();
}

bool FbConnection::isConnected() const
{
    return d->att != nullptr;
}

void FbConnection::setConnected(bool on)
{
    if (on == isConnected())
        return;
    if (!on) {
        if (onBeforeDisconnect)
            onBeforeDisconnect();
        d->detach();  // commits: a connection never rolls back on disconnect
        if (onAfterDisconnect)
            onAfterDisconnect();
        return;
    }
    if (onBeforeConnect)
        onBeforeConnect();
    options().databaseName = m_settings.database;
    options().userName = m_settings.user;
    options().password = m_settings.password;
    options().roleName = m_settings.role;
    d->lastError.clear();
    auto fail = [this](const QString& text) {
        d->detach();
        d->lastError = text;
        errorMessage(text);
    };
    try {
        serverOptions().setSqlDialect(m_settings.sqlDialect);
        serverOptions().setDbCharSet(m_settings.charSet);
        // At most one reattach: the second attach uses the database's own values, which then match.
        for (int round = 0; round < 2; ++round) {
            const QString databaseCharSet = attachAndReadFacts();
            const int databaseDialect = serverOptions().facts().dbSqlDialect;
            if (databaseCharSet == serverOptions().dbCharSet() && serverOptions().sqlDialect() == databaseDialect)
                break;
            serverOptions().setDbCharSet(databaseCharSet);
            serverOptions().setSqlDialect(databaseDialect);
            d->detach();
            m_settings.charSet = serverOptions().dbCharSet();
            m_settings.sqlDialect = databaseDialect;
        }
    } catch (const FbException& e) {
        return fail(errorText(e));
    } catch (const EngineError& e) {
        return fail(e.message());
    } catch (const std::invalid_argument& e) {
        return fail(QString::fromStdString(e.what()));
    }
    if (onAfterConnect)
        onAfterConnect();
}

QString FbConnection::attachAndReadFacts()
{
    d->attach(m_settings.database, m_settings.user, m_settings.password, m_settings.role, serverOptions().dbCharSet(),
              serverOptions().sqlDialect(), m_settings.databaseTriggers);
    d->transaction();

    DatabaseFacts& facts = serverOptions().facts();
    Status st;
    const unsigned char items[] = {isc_info_version, isc_info_ods_version, isc_info_ods_minor_version,
                                   isc_info_page_size, isc_info_forced_writes, isc_info_sweep_interval,
                                   isc_info_db_read_only, isc_info_num_buffers, isc_info_implementation,
                                   isc_info_db_sql_dialect, isc_info_end};
    unsigned char buffer[1024] = {};
    d->att->getInfo(&st, sizeof items, items, sizeof buffer, buffer);
    facts.dbSqlDialect = 1;  // a server that gives no dialect speaks dialect 1
    for (const unsigned char* p = buffer; p < buffer + sizeof buffer && *p != isc_info_end;) {
        const unsigned char item = *p;
        const int length = littleEndian(p + 1, 2);
        const unsigned char* data = p + 3;
        switch (item) {
        case isc_info_version:
            if (length > 2)
                facts.serverVersion = QString::fromLatin1(reinterpret_cast<const char*>(data + 2), data[1]);
            break;
        case isc_info_ods_version: facts.odsMajor = littleEndian(data, length); break;
        case isc_info_ods_minor_version: facts.odsMinor = littleEndian(data, length); break;
        case isc_info_page_size: facts.pageSize = littleEndian(data, length); break;
        case isc_info_forced_writes: facts.forcedWrites = littleEndian(data, length); break;
        case isc_info_sweep_interval: facts.sweepInterval = littleEndian(data, length); break;
        case isc_info_db_read_only: facts.readOnly = littleEndian(data, length); break;
        case isc_info_num_buffers: facts.numBuffers = littleEndian(data, length); break;
        case isc_info_implementation:
            if (length >= 3) {
                facts.implementationNo = data[1];
                facts.implementationClass = data[2];
            }
            break;
        case isc_info_db_sql_dialect: facts.dbSqlDialect = littleEndian(data, length); break;
        default: break;
        }
        p = data + length;
    }
    serverOptions().setServerVersion(versionForOds(facts.odsMajor, serverOptions().serverVersion()));

    FbQuery query(d.get());
    query.sql() << QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE");
    query.open();
    return query.field(QStringLiteral("RDB$CHARACTER_SET_NAME")).toString().trimmed();
}

std::unique_ptr<Query> FbConnection::createQuery()
{
    return std::make_unique<FbQuery>(d.get());
}

void FbConnection::startTransaction()
{
    d->transaction();
}

void FbConnection::commit()
{
    d->endTransaction(true);
}

void FbConnection::rollback()
{
    d->endTransaction(false);
}

bool FbConnection::inTransaction() const
{
    return d->tra != nullptr;
}

bool FbConnection::createDatabase()
{
    setConnected(false);
    const ConnectionOptions& o = options();
    d->lastError.clear();
    Status st;
    IXpbBuilder* dpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    try {
        if (!o.userName.isEmpty())
            dpb->insertString(&st, isc_dpb_user_name, o.userName.toUtf8().constData());
        if (!o.password.isEmpty())
            dpb->insertString(&st, isc_dpb_password, o.password.toUtf8().constData());
        if (serverOptions().facts().pageSize != 0)
            dpb->insertInt(&st, isc_dpb_page_size, serverOptions().facts().pageSize);
        if (!serverOptions().dbCharSet().isEmpty()) {
            dpb->insertString(&st, isc_dpb_set_db_charset, serverOptions().dbCharSet().toLatin1().constData());
            dpb->insertString(&st, isc_dpb_lc_ctype, serverOptions().dbCharSet().toLatin1().constData());
        }
        dpb->insertInt(&st, isc_dpb_sql_dialect, serverOptions().sqlDialect());
        IProvider* provider = master()->getDispatcher();
        IAttachment* att = provider->createDatabase(&st, QFile::encodeName(o.databaseName).constData(),
                                                    dpb->getBufferLength(&st), dpb->getBuffer(&st));
        provider->release();
        dpb->dispose();
        att->detach(&st);
    } catch (const FbException& e) {
        dpb->dispose();
        d->lastError = errorText(e);
        errorMessage(d->lastError);
        return false;
    }
    m_settings.database = o.databaseName;
    m_settings.sqlDialect = serverOptions().sqlDialect();
    if (!o.userName.isEmpty())
        m_settings.user = o.userName;
    if (!o.password.isEmpty())
        m_settings.password = o.password;
    if (!serverOptions().dbCharSet().isEmpty())
        m_settings.charSet = serverOptions().dbCharSet();
    return true;
}

bool FbConnection::dropDatabase()
{
    if (!d->att) {
        errorMessage(QStringLiteral("Disconnected from database..."));
        return false;
    }
    for (FbQuery* q : d->queries)
        q->release();
    Status st;
    try {
        if (d->tra) {
            d->tra->rollback(&st);
            d->tra = nullptr;
        }
        d->att->dropDatabase(&st);
        d->att = nullptr;
        return true;
    } catch (const FbException& e) {
        errorMessage(errorText(e));
        return false;
    }
}

void FbConnection::reconnectWithCharSet(const QString& charSet)
{
    if (isConnected())
        d->detach();
    const QString set = charSet.isEmpty() ? d->charSet : charSet.toUpper();
    try {
        d->attach(m_settings.database, options().userName, options().password, options().roleName, set,
                  serverOptions().sqlDialect(), m_settings.databaseTriggers);
    } catch (const FbException& e) {
        d->lastError = errorText(e);
        errorMessage(d->lastError);
    }
}

int FbConnection::attachCount() const
{
    return d->attachCount;
}

QString FbConnection::lastError() const
{
    return d->lastError;
}

}  // namespace cmp

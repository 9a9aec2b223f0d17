#include "FbClient.h"

#include "CodigoDoBanco.h"

#include <firebird/Interface.h>

#include "EsperaProcesso.h"

#include <QDeadlineTimer>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <exception>
#include <future>
#include <utility>
#include <QRegularExpression>

using namespace Firebird;

struct TFbService::Item {
    enum Kind { Text, Number, Byte } kind;
    unsigned char tag;
    QByteArray text;
    int number = 0;
};

namespace {

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* util() { return master()->getUtilInterface(); }

// A throwing status of its own; FbException carries a clone, so this one is disposed at once.
class TStatus {
public:
    TStatus() : m_wrapper(master()->getStatus()) {}
    ~TStatus() { m_wrapper.dispose(); }
    TStatus(const TStatus&) = delete;
    TStatus& operator=(const TStatus&) = delete;
    ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    ThrowStatusWrapper m_wrapper;
};

std::vector<long> errorCodes(const intptr_t* v)
{
    std::vector<long> codes;
    while (v && *v != isc_arg_end) {
        if (v[0] == isc_arg_gds)
            codes.push_back(long(v[1]));
        v += v[0] == isc_arg_cstring ? 3 : 2;
    }
    return codes;
}

// Runs f, turning Firebird's exception into TFbError.
template <typename F>
auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException& e) {
        char buffer[4096];
        util()->formatStatus(buffer, sizeof buffer, e.getStatus());
        // One line, as the install log keeps it.
        const QString message = QString::fromLatin1(buffer).trimmed().replace(QLatin1Char('\n'), QLatin1Char(' '));
        throw TFbError(message, errorCodes(e.getStatus()->getErrors()));
    }
}

// An XPB builder that disposes itself.
class TXpb {
public:
    TXpb(ThrowStatusWrapper* st, unsigned kind) : m_st(st), m_b(util()->getXpbBuilder(st, kind, nullptr, 0)) {}
    ~TXpb() { m_b->dispose(); }
    TXpb(const TXpb&) = delete;
    TXpb& operator=(const TXpb&) = delete;
    IXpbBuilder* operator->() { return m_b; }
    unsigned Length() { return m_b->getBufferLength(m_st); }
    const unsigned char* Buffer() { return m_b->getBuffer(m_st); }

private:
    ThrowStatusWrapper* m_st;
    IXpbBuilder* m_b;
};

// Ends an object (rollback, cancel, free) on a way out; when that fails too, only releases it.
template <typename T, typename End>
void endQuietly(T* object, End end)
{
    TStatus quiet;
    try {
        end(object, &quiet);
    } catch (const FbException&) {
        object->release();
    }
}

// Runs work in a transaction of its own: committed after it, rolled back when it fails.
template <typename F>
void inTransaction(IAttachment* att, F&& work)
{
    guarded([&] {
        TStatus st;
        ITransaction* tra = att->startTransaction(&st, 0, nullptr);
        try {
            work(&st, tra);
            tra->commit(&st);
        } catch (...) {
            endQuietly(tra, [](ITransaction* t, ThrowStatusWrapper* st) { t->rollback(st); });
            throw;
        }
    });
}

// Database and file names as the server's file system spells them.
QByteArray fileName(const QString& name) { return QFile::encodeName(name); }

// The engine lets only SYSDBA or the owner ask it not to run the database's triggers; it refuses
// the attachment of any other login that asks.
bool refusedNoDbTriggers(const FbException& e)
{
    for (const intptr_t* v = e.getStatus()->getErrors(); v && *v != isc_arg_end; v += 2)
        if (v[0] == isc_arg_gds && v[1] == isc_adm_task_denied)
            return true;
    return false;
}

IAttachment* openDatabase(const QString& database, const TFbLogin& login, bool create)
{
    return guarded([&] {
        TStatus st;
        TXpb dpb(&st, IXpbBuilder::DPB);
        dpb->insertString(&st, isc_dpb_user_name, login.User.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_password, login.Password.toUtf8().constData());
        dpb->insertString(&st, isc_dpb_lc_ctype, "ISO8859_1");
        dpb->insertInt(&st, isc_dpb_sql_dialect, 3);
        // The code a user hung on the database's connection, transactions or DDL never runs with
        // the administrator's rights: the Updater keeps it, untouched, and names it. A login that
        // may not ask it is refused, never attached without it.
        dpb->insertInt(&st, isc_dpb_no_db_triggers, 1);
        if (create) {
            dpb->insertInt(&st, isc_dpb_page_size, 4096);
            dpb->insertString(&st, isc_dpb_set_db_charset, "ISO8859_1");
        }
        IProvider* provider = master()->getDispatcher();
        const QByteArray name = fileName(database);
        IAttachment* att = nullptr;
        try {
            att = create ? provider->createDatabase(&st, name.constData(), dpb.Length(), dpb.Buffer())
                         : provider->attachDatabase(&st, name.constData(), dpb.Length(), dpb.Buffer());
        } catch (const FbException& e) {
            provider->release();
            if (refusedNoDbTriggers(e))
                throw TFbError(RecusaDoLoginComGatilhos(login.User, database), {isc_adm_task_denied});
            throw;
        } catch (...) {
            provider->release();
            throw;
        }
        provider->release();
        return att;
    });
}

}  // namespace

TFbError::TFbError(const QString& message, std::vector<long> codes)
    : std::runtime_error(message.toStdString()), m_message(message), m_codes(std::move(codes))
{
}

bool TFbError::Has(long code) const
{
    for (long c : m_codes)
        if (c == code)
            return true;
    return false;
}

TFbAttachment::TFbAttachment(TFbAttachment&& other) noexcept : m_att(std::exchange(other.m_att, nullptr)) {}

TFbAttachment& TFbAttachment::operator=(TFbAttachment&& other) noexcept
{
    if (this != &other) {
        Detach();
        m_att = std::exchange(other.m_att, nullptr);
    }
    return *this;
}

TFbAttachment::~TFbAttachment()
{
    try {
        Detach();
    } catch (const TFbError&) {
        // the attachment is released below the error either way
    }
}

TFbAttachment TFbAttachment::Attach(const QString& database, const TFbLogin& login)
{
    TFbAttachment a;
    a.m_att = openDatabase(database, login, false);
    return a;
}

TFbAttachment TFbAttachment::Create(const QString& database, const TFbLogin& login)
{
    TFbAttachment a;
    a.m_att = openDatabase(database, login, true);
    return a;
}

void TFbAttachment::Execute(const QString& sql)
{
    inTransaction(m_att, [&](ThrowStatusWrapper* st, ITransaction* tra) {
        m_att->execute(st, tra, 0, sql.toLatin1().constData(), 3, nullptr, nullptr, nullptr, nullptr);
    });
}

QString TFbAttachment::Text(const QString& sql)
{
    QString value;
    inTransaction(m_att, [&](ThrowStatusWrapper* st, ITransaction* tra) {
        IStatement* stmt = m_att->prepare(st, tra, 0, sql.toLatin1().constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        // The first column read back as text: the message asks the server to convert it.
        IMessageMetadata* meta = stmt->getOutputMetadata(st);
        const unsigned columns = meta->getCount(st);
        IMetadataBuilder* builder = meta->getBuilder(st);
        meta->release();
        builder->setType(st, 0, SQL_VARYING);
        builder->setLength(st, 0, 32000);
        builder->setCharSet(st, 0, 21);  // ISO8859_1
        if (columns > 1)
            builder->truncate(st, 1);
        IMessageMetadata* text = builder->getMetadata(st);
        builder->release();
        std::vector<unsigned char> row(text->getMessageLength(st));
        IResultSet* rs = stmt->openCursor(st, tra, nullptr, nullptr, text, 0);
        if (rs->fetchNext(st, row.data()) == IStatus::RESULT_OK) {
            const short isNull = *reinterpret_cast<const short*>(&row[text->getNullOffset(st, 0)]);
            const unsigned char* v = &row[text->getOffset(st, 0)];
            const unsigned short n = *reinterpret_cast<const unsigned short*>(v);
            if (!isNull)
                value = QString::fromLatin1(reinterpret_cast<const char*>(v + 2), n);
        }
        rs->close(st);
        text->release();
        stmt->free(st);
    });
    return value;
}

void TFbAttachment::Detach()
{
    if (!m_att)
        return;
    IAttachment* att = std::exchange(m_att, nullptr);
    guarded([&] {
        TStatus st;
        try {
            att->detach(&st);
        } catch (...) {
            att->release();
            throw;
        }
    });
}

void TFbAttachment::Drop()
{
    guarded([&] {
        TStatus st;
        m_att->dropDatabase(&st);  // releases the attachment on success
        m_att = nullptr;
    });
}

TFbTransaction::TFbTransaction(TFbAttachment& db) : m_att(db.m_att)
{
    m_tra = guarded([&] {
        TStatus st;
        return m_att->startTransaction(&st, 0, nullptr);
    });
}

TFbTransaction::~TFbTransaction()
{
    if (m_tra)
        endQuietly(m_tra, [](ITransaction* t, ThrowStatusWrapper* st) { t->rollback(st); });
}

bool TFbTransaction::Execute(const QString& sql, const std::vector<TFbValue>& values)
{
    return guarded([&] {
        TStatus st;
        IStatement* stmt = m_att->prepare(&st, m_tra, 0, sql.toLatin1().constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        struct TFree {
            IStatement* s;
            ~TFree() { endQuietly(s, [](IStatement* x, ThrowStatusWrapper* st) { x->free(st); }); }
        } freeStmt{stmt};

        // The input message laid out for the values as they are: text in the connection's character
        // set, 64-bit integers, blob ids.
        IMessageMetadata* declared = stmt->getInputMetadata(&st);
        if (declared->getCount(&st) != values.size()) {
            declared->release();
            throw TFbError(QStringLiteral("%1 valores para %2").arg(values.size()).arg(sql), {});
        }
        IMetadataBuilder* builder = declared->getBuilder(&st);
        declared->release();
        std::vector<QByteArray> texts(values.size());
        for (unsigned i = 0; i < values.size(); ++i) {
            if (const QString* text = std::get_if<QString>(&values[i])) {
                texts[i] = text->toLatin1();
                if (QString::fromLatin1(texts[i]) != *text) {
                    builder->release();
                    throw TFbError(QStringLiteral("'%1' tem caracteres fora de ISO8859_1").arg(*text), {});
                }
                builder->setType(&st, i, SQL_VARYING + 1);
                builder->setLength(&st, i, unsigned(std::max<qsizetype>(texts[i].size(), 1)));
                builder->setCharSet(&st, i, 21);  // ISO8859_1
            } else if (std::holds_alternative<qint64>(values[i])) {
                builder->setType(&st, i, SQL_INT64 + 1);
                builder->setLength(&st, i, sizeof(qint64));
                builder->setScale(&st, i, 0);
            } else {
                builder->setType(&st, i, SQL_BLOB + 1);
                builder->setSubType(&st, i, 0);
                builder->setLength(&st, i, sizeof(ISC_QUAD));
            }
        }
        IMessageMetadata* meta = builder->getMetadata(&st);
        builder->release();
        struct TRelease {
            IMessageMetadata* m;
            ~TRelease() { m->release(); }
        } releaseMeta{meta};
        std::vector<unsigned char> message(meta->getMessageLength(&st));
        for (unsigned i = 0; i < values.size(); ++i) {
            *reinterpret_cast<short*>(&message[meta->getNullOffset(&st, i)]) = 0;
            unsigned char* at = &message[meta->getOffset(&st, i)];
            if (std::holds_alternative<QString>(values[i])) {
                const unsigned short n = static_cast<unsigned short>(texts[i].size());
                std::memcpy(at, &n, sizeof n);
                std::memcpy(at + sizeof n, texts[i].constData(), n);
            } else if (const qint64* number = std::get_if<qint64>(&values[i])) {
                std::memcpy(at, number, sizeof *number);
            } else {
                const QByteArray& bytes = std::get<QByteArray>(values[i]);
                ISC_QUAD id{};
                IBlob* blob = m_att->createBlob(&st, m_tra, &id, 0, nullptr);
                try {
                    for (qsizetype done = 0; done < bytes.size();) {
                        const unsigned n = unsigned(std::min<qsizetype>(bytes.size() - done, 32768));
                        blob->putSegment(&st, n, bytes.constData() + done);
                        done += n;
                    }
                    blob->close(&st);
                } catch (...) {
                    endQuietly(blob, [](IBlob* b, ThrowStatusWrapper* st) { b->cancel(st); });
                    throw;
                }
                std::memcpy(at, &id, sizeof id);
            }
        }

        if (!(stmt->getFlags(&st) & IStatement::FLAG_HAS_CURSOR)) {
            stmt->execute(&st, m_tra, meta, message.data(), nullptr, nullptr);
            return false;
        }
        IMessageMetadata* out = stmt->getOutputMetadata(&st);
        std::vector<unsigned char> row(out->getMessageLength(&st));
        IResultSet* rs = stmt->openCursor(&st, m_tra, meta, message.data(), out, 0);
        out->release();
        const bool found = rs->fetchNext(&st, row.data()) == IStatus::RESULT_OK;
        rs->close(&st);
        return found;
    });
}

void TFbTransaction::Commit()
{
    guarded([&] {
        TStatus st;
        m_tra->commit(&st);  // releases the transaction on success
        m_tra = nullptr;
    });
}

TFbService::TFbService(const QString& serviceManager, const TFbLogin& login)
{
    m_svc = guarded([&] {
        TStatus st;
        TXpb spb(&st, IXpbBuilder::SPB_ATTACH);
        spb->insertString(&st, isc_spb_user_name, login.User.toUtf8().constData());
        spb->insertString(&st, isc_spb_password, login.Password.toUtf8().constData());
        IProvider* provider = master()->getDispatcher();
        IService* svc = nullptr;
        try {
            svc = provider->attachServiceManager(&st, fileName(serviceManager).constData(), spb.Length(), spb.Buffer());
        } catch (...) {
            provider->release();
            throw;
        }
        provider->release();
        return svc;
    });
}

TFbService::~TFbService()
{
    if (!m_svc)
        return;
    try {
        TStatus st;
        m_svc->detach(&st);
    } catch (const FbException&) {
        m_svc->release();
    }
}

QStringList TFbService::Run(int action, const std::vector<Item>& items)
{
    guarded([&] {
        TStatus st;
        TXpb spb(&st, IXpbBuilder::SPB_START);
        spb->insertTag(&st, action);
        for (const Item& item : items) {
            switch (item.kind) {
            case Item::Text: spb->insertString(&st, item.tag, item.text.constData()); break;
            case Item::Number: spb->insertInt(&st, item.tag, item.number); break;
            case Item::Byte: {
                const unsigned char b = static_cast<unsigned char>(item.number);
                spb->insertBytes(&st, item.tag, &b, 1);
                break;
            }
            }
        }
        m_svc->start(&st, spb.Length(), spb.Buffer());
    });
    QString database;
    for (const Item& item : items)
        if (item.tag == isc_spb_dbname)
            database = QFile::decodeName(item.text);
    const QString what = action == isc_action_svc_backup    ? QStringLiteral("cópia de segurança")
                         : action == isc_action_svc_restore ? QStringLiteral("restauração")
                         : action == isc_action_svc_validate ? QStringLiteral("validação")
                                                             : QStringLiteral("alteração das propriedades");
    const QString tarefa = QStringLiteral("%1 de %2").arg(what, database);
    std::exception_ptr meanwhile;
    QStringList output;
    if (const auto work = std::exchange(WhileRunning, nullptr)) {
        // The server stops once a small buffer of its output waits unread (a validation writes
        // lines for every table and index): read on a thread of its own, the service goes on
        // beside the work instead of after it.
        auto reading = std::async(std::launch::async, [this, &tarefa] { return Drain(tarefa, false); });
        try {
            work();
        } catch (...) {
            meanwhile = std::current_exception();
        }
        while (reading.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
            if (OnPoll)
                OnPoll();
        output = reading.get();
    } else {
        output = Drain(tarefa, true);
    }
    if (meanwhile)
        std::rethrow_exception(meanwhile);
    // gbak may end without an error status and say what went wrong in its output only.
    QStringList errors;
    for (const QString& line : output)
        if (line.contains(QLatin1String("ERROR:")) || !errors.isEmpty())
            errors << line.trimmed();
    if (!errors.isEmpty())
        throw TFbError(errors.join(QLatin1Char(' ')), {});
    return output;
}

// Reads the service's output until it ends, a second at a time, so the caller's OnPoll runs
// while the server works (`poll`: only on the caller's own thread).
QStringList TFbService::Drain(const QString& tarefa, bool poll)
{
    QStringList lines;
    const QDeadlineTimer deadline(Limite);
    guarded([&] {
        TStatus st;
        // isc_info_svc_timeout, a two-byte length, one second as a four-byte number
        const unsigned char send[] = {isc_info_svc_timeout, 4, 0, 1, 0, 0, 0};
        const unsigned char receive[] = {isc_info_svc_line};
        std::vector<unsigned char> buffer(16384);
        for (;;) {
            m_svc->query(&st, sizeof send, send, sizeof receive, receive, unsigned(buffer.size()), buffer.data());
            const unsigned char* p = buffer.data();
            if (*p != isc_info_svc_line)
                break;
            const unsigned length = unsigned(p[1]) | unsigned(p[2]) << 8;
            const bool waiting = p[3 + length] == isc_info_svc_timeout || p[3 + length] == isc_info_data_not_ready;
            if (length > 0)
                lines << QString::fromLatin1(reinterpret_cast<const char*>(p + 3), int(length));
            else if (!waiting)
                break;
            if (poll && OnPoll)
                OnPoll();
            if (deadline.hasExpired())
                throw TFbError(QStringLiteral("O servidor não terminou em %1 a %2; a espera foi encerrada.")
                                   .arg(DuracaoLegivel(Limite), tarefa),
                               {});
        }
    });
    return lines;
}

QStringList TFbService::AttachedDatabases()
{
    QStringList names;
    guarded([&] {
        TStatus st;
        const unsigned char receive[] = {isc_info_svc_svr_db_info};
        std::vector<unsigned char> buffer(32768);  // the length travels in 16 bits
        m_svc->query(&st, 0, nullptr, sizeof receive, receive, unsigned(buffer.size()), buffer.data());
        const unsigned char* p = buffer.data();
        const unsigned char* end = p + buffer.size();
        if (*p++ != isc_info_svc_svr_db_info)
            return;
        while (p < end && *p != isc_info_flag_end && *p != isc_info_end) {
            const unsigned char item = *p++;
            if (item == isc_spb_dbname) {
                const unsigned length = unsigned(p[0]) | unsigned(p[1]) << 8;
                names << QFile::decodeName(QByteArray(reinterpret_cast<const char*>(p + 2), int(length)));
                p += 2 + length;
            } else {  // isc_spb_num_att, isc_spb_num_db: four bytes each
                p += 4;
            }
        }
    });
    return names;
}

void TFbService::Backup(const QString& database, const QString& backupFile)
{
    // No garbage collection: the backup holds the same rows either way, and the restore writes none
    // of the old versions the collection would have spent its time removing from the source.
    Run(isc_action_svc_backup, {{Item::Text, isc_spb_dbname, fileName(database)},
                                {Item::Text, isc_spb_bkp_file, fileName(backupFile)},
                                {Item::Number, isc_spb_options, {},
                                 isc_spb_bkp_non_transportable | isc_spb_bkp_no_triggers | isc_spb_bkp_no_garbage_collect}});
}

void TFbService::Restore(const QString& backupFile, const QString& database, bool replace, const TRestoreLayout& layout)
{
    const int options = (replace ? isc_spb_res_replace : isc_spb_res_create) | isc_spb_res_one_at_a_time |
                        (layout.SpaceReserve ? 0 : isc_spb_res_use_all_space);
    std::vector<Item> items{{Item::Text, isc_spb_bkp_file, fileName(backupFile)},
                            {Item::Text, isc_spb_dbname, fileName(database)},
                            {Item::Number, isc_spb_options, {}, options},
                            {Item::Byte, isc_spb_res_access_mode, {}, isc_spb_res_am_readwrite}};
    if (layout.PageSize > 0)
        items.push_back({Item::Number, isc_spb_res_page_size, {}, layout.PageSize});
    Run(isc_action_svc_restore, items);
}

void TFbService::SetReadOnly(const QString& database, bool readOnly)
{
    Run(isc_action_svc_properties,
        {{Item::Text, isc_spb_dbname, fileName(database)},
         {Item::Byte, isc_spb_prp_access_mode, {}, readOnly ? isc_spb_prp_am_readonly : isc_spb_prp_am_readwrite}});
}

void TFbService::SetForcedWrites(const QString& database, bool on)
{
    Run(isc_action_svc_properties,
        {{Item::Text, isc_spb_dbname, fileName(database)},
         {Item::Byte, isc_spb_prp_write_mode, {}, on ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async}});
}

void TFbService::Shutdown(const QString& database, int seconds)
{
    Run(isc_action_svc_properties, {{Item::Text, isc_spb_dbname, fileName(database)},
                                    {Item::Byte, isc_spb_prp_shutdown_mode, {}, isc_spb_prp_sm_full},
                                    {Item::Number, isc_spb_prp_force_shutdown, {}, seconds}});
}

void TFbService::BringOnline(const QString& database)
{
    Run(isc_action_svc_properties, {{Item::Text, isc_spb_dbname, fileName(database)},
                                    {Item::Byte, isc_spb_prp_online_mode, {}, isc_spb_prp_sm_normal}});
}

QStringList TFbService::Validate(const QString& database)
{
    static const QRegularExpression errors(QStringLiteral("\\b[1-9][0-9]* ERRORS? found"), QRegularExpression::CaseInsensitiveOption);
    QStringList problems;
    const QStringList out = Run(isc_action_svc_validate, {{Item::Text, isc_spb_dbname, fileName(database)}});
    for (const QString& line : out)
        if (errors.match(line).hasMatch())
            problems << line.trimmed();
    return problems;
}

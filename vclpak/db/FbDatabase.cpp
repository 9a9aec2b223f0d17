#include "db/FbInternal.h"
#include "db/FbPapel.h"
#include "db/FbPreparados.h"
#include "db/FbEstatistica.h"

#include "FirebirdEnvironment.h"

#include <algorithm>

#include <ibase.h>

using namespace Firebird;

namespace vcl {

// ---------------------------------------------------------------------------------------------
// Errors

DatabaseError::DatabaseError(const QString& message, std::vector<long> codes, int sqlCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_codes(std::move(codes)),
      m_sqlCode(sqlCode)
{
}

bool DatabaseError::hasCode(long code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

ForeignKeyError::ForeignKeyError(const QString& message, std::vector<long> codes, int sqlCode,
                                 QString constraint, QString referencingTable)
    : DatabaseError(message, std::move(codes), sqlCode), m_constraint(std::move(constraint)),
      m_table(std::move(referencingTable))
{
}

UserExceptionError::UserExceptionError(const QString& message, std::vector<long> codes, int sqlCode,
                                       QString exceptionName)
    : DatabaseError(message, std::move(codes), sqlCode), m_name(std::move(exceptionName))
{
}

namespace fb {

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

IUtil* util()
{
    static IUtil* u = master()->getUtilInterface();
    return u;
}

QByteArray toLatin1(const QString& text0, const QString& what)
{
    // a letter pasted as its base and a separate accent (a + U+0301) is stored as the one letter
    // it shows (á), which Latin-1 holds
    const bool latin1 = std::all_of(text0.begin(), text0.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    const QString text = latin1 ? text0 : text0.normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // tab and line breaks belong to notes and statements; the other control codes (NUL among
        // them) only cut or split the text wherever it is later shown, printed or written to a file
        const char16_t c = text[i].unicode();
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F))
            throw EncodingError(QStringLiteral("%1: the control character U+%2 cannot be stored; nothing was written")
                                    .arg(what)
                                    .arg(uint(text[i].unicode()), 4, 16, QLatin1Char('0')));
        if (text[i].unicode() > 0xFF) {
            const uint code = text[i].isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                  : text[i].unicode();
            throw EncodingError(QStringLiteral("%1: the character \"%2\" (U+%3) cannot be stored in "
                                               "ISO8859_1; nothing was written")
                                    .arg(what, QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1))
                                    .arg(code, 4, 16, QLatin1Char('0')));
        }
    }
    return text.toLatin1();
}

namespace {

struct StatusEntry {
    long code;
    QStringList args;  // its string arguments, in order
};

std::vector<StatusEntry> parseVector(const intptr_t* v)
{
    std::vector<StatusEntry> out;
    while (v && *v != isc_arg_end) {
        switch (v[0]) {
        case isc_arg_gds:
            out.push_back({long(v[1]), {}});
            v += 2;
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
        case isc_arg_sql_state:
            if (!out.empty() && v[0] == isc_arg_string)
                out.back().args << QString::fromLatin1(reinterpret_cast<const char*>(v[1]));
            v += 2;
            break;
        case isc_arg_cstring:
            if (!out.empty())
                out.back().args << QString::fromLatin1(reinterpret_cast<const char*>(v[2]), int(v[1]));
            v += 3;
            break;
        default:  // numbers and the rest carry one value
            v += 2;
            break;
        }
    }
    return out;
}

}  // namespace

namespace {
// Codes that say the attachment itself is gone, whatever the statement was.
bool connectionLost(const std::vector<long>& codes)
{
    for (long code : codes)
        if (code == isc_network_error || code == isc_net_read_err || code == isc_net_write_err
            || code == isc_lost_db_connection || code == isc_att_shutdown || code == isc_shutdown)
            return true;
    return false;
}

// The first call after the server went away may say only "request synchronization error" (the
// client sends a freed statement's release with it, and no answer comes); the attachment itself
// tells whether it is gone.
bool attachmentGone(Database* db)
{
    if (!db || !db->isOpen())
        return false;
    try {
        fb::Status st;
        db->impl()->att->ping(&st);
    } catch (const FbException&) {
        return true;
    }
    return false;
}
}  // namespace

void raise(const FbException& e, Database* db, const QString& context)
{
    IStatus* status = e.getStatus();
    char buffer[4096];
    util()->formatStatus(buffer, sizeof buffer, status);
    QString message = QString::fromLatin1(buffer).trimmed();
    if (!context.isEmpty())
        message += QStringLiteral("\n") + context;

    const std::vector<StatusEntry> entries = parseVector(status->getErrors());
    std::vector<long> codes;
    for (const auto& entry : entries)
        codes.push_back(entry.code);
    const int sqlCode = int(isc_sqlcode(status->getErrors()));
    auto find = [&](long code) -> const StatusEntry* {
        for (const auto& entry : entries)
            if (entry.code == code)
                return &entry;
        return nullptr;
    };

    // Once lost, whatever the client says of the dead attachment ("invalid database handle" for a
    // transaction that was already running) is the same lost connection.
    if (connectionLost(codes) || (db && db->isLost()) || (find(isc_req_sync) && attachmentGone(db))) {
        if (db)
            db->markLost();
        throw ConnectionLostError(message, codes, sqlCode);
    }
    if (const StatusEntry* fk = find(isc_foreign_key)) {
        const QString constraint = fk->args.value(0).trimmed();
        QString table;
        if (db && db->isOpen() && !constraint.isEmpty()) {
            try {
                table = db->tableOfConstraint(constraint);
            } catch (const DatabaseError&) {
                // the message still names the constraint
            }
        }
        throw ForeignKeyError(message, codes, sqlCode, constraint, table);
    }
    if (find(isc_unique_key_violation) || find(isc_no_dup))
        throw UniqueKeyError(message, codes, sqlCode);
    if (find(isc_deadlock) || find(isc_update_conflict) || find(isc_lock_conflict) ||
        find(isc_read_conflict))
        throw LockConflictError(message, codes, sqlCode);
    if (find(isc_except)) {
        // isc_except is followed by the exception's name and then its text (isc_random, or
        // isc_formatted_exception when the text has parameters).
        QStringList parts;
        auto it = std::find_if(entries.begin(), entries.end(), [](const StatusEntry& e) { return e.code == isc_except; });
        for (++it; it != entries.end() && (it->code == isc_random || it->code == isc_formatted_exception); ++it)
            parts << it->args.value(0);
        const QString name = parts.size() >= 2 ? parts.first().trimmed() : QString();
        const QString text = parts.isEmpty() ? message : parts.last();
        throw UserExceptionError(text, codes, sqlCode, name);
    }
    throw DatabaseError(message, codes, sqlCode);
}

}  // namespace fb

// ---------------------------------------------------------------------------------------------
// Database

namespace {

// A path goes out as UTF-8, and the parameter block says so (isc_dpb_utf8_filename): neither the
// client library nor a server on another machine reads it by its own locale.
QByteArray databaseName(const QString& name)
{
    return name.toUtf8();
}

IXpbBuilder* connectionDpb(ThrowStatusWrapper* st, const ConnectionParams& p, bool create, int forceWrite)
{
    IXpbBuilder* dpb = fb::util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st, isc_dpb_user_name, p.user.toUtf8().constData());
    if (!p.password.isEmpty())
        dpb->insertString(st, isc_dpb_password, p.password.toUtf8().constData());
    const bool sysdba = p.user.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0;
    // SYSDBA holds every right already
    if (!vcl::userRole().isEmpty() && !sysdba)
        dpb->insertString(st, isc_dpb_sql_role_name, vcl::userRole().toUtf8().constData());
    // A database file is a document: the code its author hung on connecting, disconnecting, a
    // transaction or DDL never runs here (the engine lets only SYSDBA or the owner ask that).
    if (sysdba && !p.databaseTriggers)
        dpb->insertInt(st, isc_dpb_no_db_triggers, 1);
    dpb->insertString(st, isc_dpb_lc_ctype, "ISO8859_1");
    dpb->insertTag(st, isc_dpb_utf8_filename);
    if (create) {
        dpb->insertInt(st, isc_dpb_page_size, 4096);
        dpb->insertString(st, isc_dpb_set_db_charset, "ISO8859_1");
        dpb->insertInt(st, isc_dpb_sql_dialect, 3);
    }
    if (forceWrite >= 0)
        dpb->insertInt(st, isc_dpb_force_write, forceWrite);
    return dpb;
}

}  // namespace

// What the transactions still hold goes first: the engine refuses to detach with open work.
void Database::Impl::freeKept(bool serverGone)
{
    for (Kept& k : kept) {
        k.inMeta->release();
        k.outMeta->release();
        fb::Status st;
        if (serverGone) {
            k.stmt->release();
            continue;
        }
        try {
            k.stmt->free(&st);
        } catch (const FbException&) {
            k.stmt->release();
        }
    }
    kept.clear();
}

void Database::Impl::endWork()
{
    freeKept(false);
    for (Transaction* tr : transactions) {
        for (Query::Impl* q : tr->impl()->queries)
            fb::releaseStatement(q);
        if (tr->isActive())
            tr->rollback();
    }
    constraintTables.clear();
}

void Database::Impl::abandonWork()
{
    freeKept(true);
    for (Transaction* tr : transactions) {
        for (Query::Impl* q : tr->impl()->queries)
            fb::abandonStatement(q);
        if (ITransaction* tra = std::exchange(tr->impl()->tra, nullptr))
            tra->release();
    }
    constraintTables.clear();
    if (IAttachment* a = std::exchange(att, nullptr))
        a->release();
}

namespace {
QString& papelUsuarios()
{
    static QString papel;
    return papel;
}
}  // namespace

void setUserRole(const QString& role) { papelUsuarios() = role; }

QString userRole() { return papelUsuarios(); }

Database::Database() : d(std::make_unique<Impl>()) {}

Database::~Database()
{
    try {
        close();
    } catch (const DatabaseError&) {
        // a failing detach leaves nothing to do here
    }
    // Objects declared in the wrong order outlive us: they must fail cleanly, not touch freed memory.
    for (Transaction* tr : d->transactions)
        tr->impl()->orphaned = true;
}

void Database::open(const ConnectionParams& params)
{
    attach(params, false);
}

void Database::create(const ConnectionParams& params, bool forcedWrites)
{
    attach(params, true, forcedWrites ? Escrita::Mantida : Escrita::Livre);
}

void Database::setForcedWrites(bool on)
{
    if (!d->att)
        throw DatabaseError(QStringLiteral("Cannot change a database that is not open"));
    const ConnectionParams params = m_params;
    close();
    attach(params, false, on ? Escrita::Forcada : Escrita::Livre);
}

// Opening and creating differ only in the dispatcher's call; the parameter block is freed on
// either path.
void Database::attach(const ConnectionParams& params, bool creating, Escrita escrita)
{
    close();
    usaNomesDeArquivoUtf8();
    fb::Status st;
    IXpbBuilder* dpb = nullptr;
    try {
        dpb = connectionDpb(&st, params, creating,
                            escrita == Escrita::Mantida ? -1 : escrita == Escrita::Forcada ? 1 : 0);
        // getDispatcher hands out a reference of its own: give it back whatever happens.
        struct Dispatcher {
            IProvider* p = fb::master()->getDispatcher();
            ~Dispatcher() { p->release(); }
        } dispatcher;
        const QByteArray name = databaseName(params.database);
        const unsigned length = dpb->getBufferLength(&st);
        const unsigned char* buffer = dpb->getBuffer(&st);
        d->att = creating ? dispatcher.p->createDatabase(&st, name.constData(), length, buffer)
                          : dispatcher.p->attachDatabase(&st, name.constData(), length, buffer);
        dpb->dispose();
    } catch (const FbException& e) {
        if (dpb)
            dpb->dispose();
        fb::raise(e, nullptr, QStringLiteral("Database: %1").arg(params.database));
    }
    m_params = params;
    m_lost = false;
}

void Database::reconnect()
{
    if (m_params.database.isEmpty())
        throw DatabaseError(QStringLiteral("Cannot reconnect: the database was never opened"));
    d->abandonWork();
    m_lost = true;  // until the new attachment stands
    attach(m_params, false);
}

void Database::close()
{
    if (m_lost) {
        d->abandonWork();
        return;
    }
    if (!d->att)
        return;
    d->endWork();
    IAttachment* att = std::exchange(d->att, nullptr);
    fb::Status st;
    try {
        att->detach(&st);
    } catch (const FbException& e) {
        att->release();
        fb::raise(e, nullptr);
    }
}

void Database::drop()
{
    if (!d->att)
        throw DatabaseError(QStringLiteral("Cannot drop a database that is not open"));
    d->endWork();
    fb::Status st;
    try {
        d->att->dropDatabase(&st);  // releases the attachment on success
        d->att = nullptr;
    } catch (const FbException& e) {
        fb::raise(e, this);
    }
}

bool Database::isOpen() const
{
    return d->att != nullptr;
}

quint64 statementsRun(const Database& db) { return db.impl()->statements; }

void keepStatements(Database& db, bool on)
{
    db.impl()->keepsStatements = on;
    if (!on && db.impl()->att)
        db.impl()->freeKept(db.isLost());
}

QString Database::tableOfConstraint(const QString& constraintName)
{
    const QString key = constraintName.trimmed().toUpper();
    if (auto it = d->constraintTables.constFind(key); it != d->constraintTables.cend())
        return *it;
    Transaction tr(*this);
    const QString table = selectValue(tr,
                                      QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS "
                                                     "WHERE RDB$CONSTRAINT_NAME = :NAME"),
                                      {{QStringLiteral("NAME"), key}})
                              .toString()
                              .trimmed();
    tr.rollback();
    d->constraintTables.insert(key, table);
    return table;
}

// ---------------------------------------------------------------------------------------------
// Transaction

void Transaction::Impl::closeCursors()
{
    for (Query::Impl* q : queries)
        fb::closeCursor(q);
}

Transaction::Transaction(Database& db, Isolation isolation, bool wait)
    : m_db(&db), m_isolation(isolation), m_wait(wait), d(std::make_unique<Impl>())
{
    m_db->impl()->transactions.insert(this);
}

Transaction::~Transaction()
{
    if (d->orphaned) {
        for (Query::Impl* q : d->queries)
            fb::orphan(q);
        return;
    }
    try {
        if (isActive()) {
            if (m_commitOnStop)
                commit();
            else
                rollback();
        }
    } catch (const DatabaseError&) {
        if (d->tra)
            d->tra->release();
        d->tra = nullptr;
    }
    for (Query::Impl* q : d->queries) {
        fb::releaseStatement(q);
        fb::orphan(q);
    }
    m_db->impl()->transactions.erase(this);
}

void Transaction::setDatabase(Database& db)
{
    if (d->orphaned)
        throw DatabaseError(QStringLiteral("The database of this transaction no longer exists"));
    if (isActive())
        throw DatabaseError(QStringLiteral("Cannot change the database of an active transaction"));
    if (&db == m_db)
        return;
    for (Query::Impl* q : d->queries)
        fb::releaseStatement(q);
    m_db->impl()->transactions.erase(this);
    m_db = &db;
    m_db->impl()->transactions.insert(this);
}

void Transaction::start()
{
    if (d->tra)
        return;
    if (d->orphaned)
        throw DatabaseError(QStringLiteral("The database of this transaction no longer exists"));
    if (m_db->isLost())
        throw ConnectionLostError(QStringLiteral("Conexão com o banco de dados perdida."));
    if (!m_db->isOpen())
        throw DatabaseError(QStringLiteral("Cannot start a transaction: the database is not open"));
    fb::Status st;
    IXpbBuilder* tpb = nullptr;
    try {
        tpb = fb::util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&st, m_readOnly ? isc_tpb_read : isc_tpb_write);
        if (m_isolation == Isolation::ReadCommitted) {
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, isc_tpb_rec_version);
        } else {
            tpb->insertTag(&st, isc_tpb_concurrency);
        }
        tpb->insertTag(&st, m_wait ? isc_tpb_wait : isc_tpb_nowait);
        d->tra = m_db->impl()->att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
    } catch (const FbException& e) {
        if (tpb)
            tpb->dispose();
        fb::raise(e, m_db);
    }
}

bool Transaction::isActive() const
{
    return d->tra != nullptr;
}

namespace {
DatabaseError notActive()
{
    return DatabaseError(QStringLiteral("The transaction is not active"));
}
}  // namespace

void Transaction::commit()
{
    if (!d->tra)
        throw notActive();
    d->closeCursors();
    fb::Status st;
    try {
        d->tra->commit(&st);  // releases the interface on success
        d->tra = nullptr;
    } catch (const FbException& e) {
        fb::raise(e, m_db);  // still active: the caller may roll back
    }
}

void Transaction::commitRetaining()
{
    if (!d->tra)
        throw notActive();
    fb::Status st;
    try {
        d->tra->commitRetaining(&st);
    } catch (const FbException& e) {
        fb::raise(e, m_db);
    }
}

void Transaction::rollback()
{
    if (!d->tra)
        throw notActive();
    d->closeCursors();
    fb::Status st;
    ITransaction* tra = std::exchange(d->tra, nullptr);
    try {
        tra->rollback(&st);
    } catch (const FbException& e) {
        tra->release();  // a failed rollback still ends our hold on it
        fb::raise(e, m_db);
    }
}

void Transaction::rollbackRetaining()
{
    if (!d->tra)
        throw notActive();
    fb::Status st;
    try {
        d->tra->rollbackRetaining(&st);
    } catch (const FbException& e) {
        fb::raise(e, m_db);
    }
}

}  // namespace vcl

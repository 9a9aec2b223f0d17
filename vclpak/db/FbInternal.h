#pragma once
// Shared by the Firebird data-access units; not part of the public interface.

#include "db/FbDatabase.h"

#include <firebird/Interface.h>

#include <QHash>
#include <QSet>

#include <set>
#include <vector>

namespace vcl::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();

// A throwing status of its own; FbException carries a clone, so this one is disposed at once.
class Status {
public:
    Status() : m_wrapper(master()->getStatus()) {}
    ~Status() { m_wrapper.dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    Firebird::ThrowStatusWrapper m_wrapper;
};

// Converts a Firebird failure into the error classes of FbDatabase.h; context (the statement that
// failed) is appended to the message. The foreign-key table is looked up through db when given.
[[noreturn]] void raise(const Firebird::FbException& e, Database* db, const QString& context = {});

// Latin-1 bytes of text, or EncodingError naming what (a parameter, a statement) and the character.
QByteArray toLatin1(const QString& text, const QString& what);

// ":NAME" parameters replaced by "?"; names holds the name of each "?" in order (upper case).
struct ParsedSql {
    QString sql;
    QStringList names;  // in the order of the markers, a name once per use
    QSet<QString> known;  // each name once, for setParam's check
};
ParsedSql parseParams(const QString& sql);

// Where the literal or quoted identifier opened by the quote at text[start] closes (a doubled
// quote stays inside); text.size() when it never does.
qsizetype quotedEnd(const QString& text, qsizetype start);

// Statements of a script in order, with SET TERM applied and comments kept inside statements.
struct ScriptStatement {
    QString text;
    int line = 0;  // first line of the statement in the script (1-based)
};
std::vector<ScriptStatement> splitScript(const QString& script);

// Query internals the transaction and the connection need when they end.
void closeCursor(Query::Impl* q);
void releaseStatement(Query::Impl* q);
void abandonStatement(Query::Impl* q);  // dropped without a call to the server (lost connection)
void orphan(Query::Impl* q);  // its Transaction was destroyed first

}  // namespace vcl::fb

namespace vcl {

// Where a column lies in the row's buffer, and how to read it.
struct ColumnSlot {
    unsigned nullOffset = 0;
    unsigned offset = 0;
    unsigned length = 0;
    int type = 0;
    bool octets = false;
};

struct Database::Impl {
    // A statement kept prepared with what its preparation learnt.
    struct Kept {
        Firebird::IStatement* stmt = nullptr;
        Firebird::IMessageMetadata* inMeta = nullptr;
        Firebird::IMessageMetadata* outMeta = nullptr;
        std::vector<ColumnInfo> columns;
        unsigned type = 0;
        std::vector<ColumnSlot> layout;
        QHash<QString, int> byName;
    };
    // Enough for every statement of a calculation run; past it a freed statement is freed.
    static constexpr int MaxKept = 256;

    Firebird::IAttachment* att = nullptr;
    bool keepsStatements = false;
    QMultiHash<QString, Kept> kept;  // by the SQL text sent to the server
    void freeKept(bool serverGone);
    std::set<Transaction*> transactions;
    QHash<QString, QString> constraintTables;
    quint64 statements = 0;  // run through this attachment
    void endWork();      // statements freed, transactions rolled back
    void abandonWork();  // the same, dropped without a call to a server that is gone
};

struct Transaction::Impl {
    Firebird::ITransaction* tra = nullptr;
    std::set<Query::Impl*> queries;  // their cursors close before the transaction ends
    bool orphaned = false;           // its Database was destroyed first
    void closeCursors();
};

}  // namespace vcl

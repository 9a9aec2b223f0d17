#pragma once
// The calculation's database access: one transaction, from which every engine object that reads
// or writes takes queries of its own. (The forms' links, TDatalinkCON and TDatalinkCAD, are
// another thing: they feed a form's record set.)

#include "db/FbDatabase.h"

#include <memory>

class TDataLink {
public:
    explicit TDataLink(vcl::Transaction& Transaction) : m_transaction(Transaction) {}

    // A new query on the link's transaction; the caller sets its SQL, runs it and frees it.
    std::unique_ptr<vcl::Query> GetaQuery() const { return std::make_unique<vcl::Query>(m_transaction); }

    vcl::Transaction& Transaction() const { return m_transaction; }
    vcl::Database& Database() const { return m_transaction.database(); }

private:
    vcl::Transaction& m_transaction;
};

// Closes a shared prepared query when the reading that opened it ends, however it ends, so that
// the next reader finds it ready.
class TFechaQuery {
public:
    explicit TFechaQuery(vcl::Query& Query) : m_query(Query) {}
    ~TFechaQuery() { m_query.close(); }
    TFechaQuery(const TFechaQuery&) = delete;
    TFechaQuery& operator=(const TFechaQuery&) = delete;

private:
    vcl::Query& m_query;
};

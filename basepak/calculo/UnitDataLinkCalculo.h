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

#pragma once
// The engine's connection to a Firebird database over the client library's OO API. What the
// caller configures (file, user, password, role, client character set, dialect) lives in
// settings(); connecting copies it into the options, attaches, reads the database's facts and, when
// the database's own character set or dialect differ from the configured ones, reattaches once
// with the database's values. One transaction (concurrency, no wait) serves every query.

#include "compare/Connection.h"

#include <memory>

namespace cmp {

struct AttachSettings {
    QString database;  // a file path (embedded engine) or "host/port:path"
    QString user;
    QString password;
    QString role;
    QString charSet;   // the client character set (LC_CTYPE); empty is NONE
    int sqlDialect = 3;
    // The database's own triggers are kept from running, and a login that may not ask it refused;
    // only a test that attaches as the payroll program attaches a clerk turns them on.
    bool databaseTriggers = false;
};

class FbConnection : public Connection {
    Q_OBJECT
public:
    explicit FbConnection(QObject* parent = nullptr);
    ~FbConnection() override;

    AttachSettings& settings() { return m_settings; }

    ConnectionType connectionType() const override { return ConnectionType::Firebird; }
    bool isConnected() const override;
    void setConnected(bool on) override;
    std::unique_ptr<Query> createQuery() override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    // Creates the database named in options() (page size and character set of the server options,
    // credentials as parameter items) and leaves it closed; false after reporting the failure.
    bool createDatabase() override;
    // Deletes the attached database; false after reporting the failure.
    bool dropDatabase();
    void reconnectWithCharSet(const QString& charSet) override;

    // How often the database was attached since this connection was made (a reconnect counts).
    int attachCount() const;
    // The message of the last failed connect or create.
    QString lastError() const;

    struct Impl;

private:
    // Attaches with the current options, reads the facts and returns the database's character set.
    QString attachAndReadFacts();

    AttachSettings m_settings;
    std::unique_ptr<Impl> d;
};

}  // namespace cmp

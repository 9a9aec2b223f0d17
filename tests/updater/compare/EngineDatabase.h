#pragma once
// A fresh, empty Firebird database for one engine test, in its own temporary folder: embedded, or
// through the server named by FB_TEST_SERVER ("127.0.0.1/3055") with FB_TEST_PASSWORD.

#include "compare/FbConnection.h"

#include <QTemporaryDir>

#include <memory>

namespace enginetest {

class EngineDatabase {
public:
    // Creates the database with that default character set (empty: none) and page size 4096.
    explicit EngineDatabase(const QString& charSet = QStringLiteral("ISO8859_1"),
                            const QString& fileName = QStringLiteral("engine.fdb"));

    // Settings to attach to it with that client character set.
    cmp::AttachSettings settings(const QString& clientCharSet = QStringLiteral("ISO8859_1")) const;
    // A connection to it, connected.
    std::unique_ptr<cmp::FbConnection> connect(const QString& clientCharSet = QStringLiteral("ISO8859_1")) const;
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    // The name to attach by: the path, or server:path.
    QString attachName() const;
    bool throughServer() const { return !m_server.isEmpty(); }
    QString password() const { return m_password; }

    // Runs a statement on a connection of its own (setting up a case).
    void exec(const QString& sql) const;
    // The column V of the first row of a select, on a connection of its own.
    QVariant value(const QString& sql) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_server;
    QString m_password;
};

}  // namespace enginetest

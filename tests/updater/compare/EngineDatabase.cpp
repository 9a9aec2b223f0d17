#include "EngineDatabase.h"

#include "support/UpdaterTest.h"

#include <QFile>

#include <stdexcept>

namespace enginetest {

EngineDatabase::EngineDatabase(const QString& charSet, const QString& fileName)
    : m_server(qEnvironmentVariable("FB_TEST_SERVER")), m_password(qEnvironmentVariable("FB_TEST_PASSWORD"))
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    updatertest::OpenToServer(m_dir.path());
    m_path = m_dir.filePath(fileName);
    cmp::FbConnection c;
    QString error;
    c.onErrorMessage = [&error](const QString& text) { error = text; };
    c.options().databaseName = attachName();
    c.options().userName = QStringLiteral("SYSDBA");
    c.options().password = m_password;
    c.serverOptions().facts().pageSize = 4096;
    c.serverOptions().setDbCharSet(charSet);
    if (!c.createDatabase())
        throw std::runtime_error(("cannot create the test database: " + error).toStdString());
}

QString EngineDatabase::attachName() const
{
    return m_server.isEmpty() ? m_path : m_server + u':' + m_path;
}

cmp::AttachSettings EngineDatabase::settings(const QString& clientCharSet) const
{
    cmp::AttachSettings s;
    s.database = attachName();
    s.user = QStringLiteral("SYSDBA");
    s.password = m_password;
    s.charSet = clientCharSet;
    return s;
}

std::unique_ptr<cmp::FbConnection> EngineDatabase::connect(const QString& clientCharSet) const
{
    auto c = std::make_unique<cmp::FbConnection>();
    c->settings() = settings(clientCharSet);
    c->setConnected(true);
    if (!c->isConnected())
        throw std::runtime_error(("cannot connect to the test database: " + c->lastError()).toStdString());
    return c;
}

void EngineDatabase::exec(const QString& sql) const
{
    auto c = connect();
    auto q = c->createQuery();
    q->setParamCheck(false);
    q->sql() << sql;
    q->execSql();
    c->commit();
}

QVariant EngineDatabase::value(const QString& sql) const
{
    auto c = connect();
    auto q = c->createQuery();
    q->sql() << sql;
    q->open();
    const QVariant v = q->eof() ? QVariant() : q->field(QStringLiteral("V"));
    q->close();
    return v;
}

}  // namespace enginetest

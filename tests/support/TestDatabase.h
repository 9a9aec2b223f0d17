#pragma once
// A private copy of the template database (built from db/) for one test, in its own temporary
// folder. With FB_TEST_SERVER set ("127.0.0.1/3055") the copy is opened through that server with
// FB_TEST_PASSWORD, else with the embedded engine.

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class TestDatabase {
public:
    enum class Mode { FromEnvironment, EmbeddedOnly };
    // Which database is copied: the template (the structure and reference lists, no payroll
    // configuration) or a new installation's, with the standard events and official tables.
    enum class Modelo { Template, NovaInstalacao };
    explicit TestDatabase(Mode mode = Mode::FromEnvironment, Modelo modelo = Modelo::Template);
    ~TestDatabase();

    vcl::Database& db() { return m_db; }
    // What to connect with for a second connection to the same copy.
    const vcl::ConnectionParams& params() const { return m_params; }
    QString filePath() const { return m_file; }
    QString folder() const { return m_dir.path(); }
    bool throughServer() const { return m_server; }

    // Connection settings of a file in this test's folder (for tests that create databases).
    vcl::ConnectionParams paramsFor(const QString& fileName) const;

private:
    QTemporaryDir m_dir;
    QString m_file;
    bool m_server = false;
    vcl::ConnectionParams m_params;
    vcl::Database m_db;
};

// Binds each value of the map to the statement's parameter of that name.
void ligaParametros(vcl::Query& q, const QVariantMap& params);
// One statement with bound values, committed; one value of a select (committed data only).
void executaSql(vcl::Database& db, const QString& sql, const QVariantMap& params = {});
QVariant valorSql(vcl::Database& db, const QString& sql, const QVariantMap& params = {});
// The number of rows of a table (committed data only).
int contaLinhas(vcl::Database& db, const QString& tabela);
// The first column of every row, trimmed (committed data only).
QStringList valoresSql(vcl::Database& db, const QString& sql, const QVariantMap& params = {});
// Every row, its columns joined by "|" and a null shown as "-" (committed data only).
QStringList linhasSql(vcl::Database& db, const QString& sql, const QVariantMap& params = {});
// valoresSql of a statement that reads the run's lists of GE_LISTA_IDS, filled first in its
// transaction: listas maps each list's name to its ids joined by "|" ("12|15|").
QStringList valoresSqlComListas(vcl::Database& db, const QString& sql, const QVariantMap& params, const QVariantMap& listas);
// linhasSql of such a statement, its lists filled the same way.
QStringList linhasSqlComListas(vcl::Database& db, const QString& sql, const QVariantMap& params, const QVariantMap& listas);

// Runs a setup script (tables of the test) and commits it.
void applyScript(vcl::Database& db, const QString& script);

// A gtest fixture holding one fresh database copy per test; derive and use db().
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { m_database = std::make_unique<TestDatabase>(mode(), modeloDoBanco()); }
    void TearDown() override { m_database.reset(); }
    virtual TestDatabase::Mode mode() const { return TestDatabase::Mode::FromEnvironment; }
    virtual TestDatabase::Modelo modeloDoBanco() const { return TestDatabase::Modelo::Template; }

    TestDatabase& testDatabase() { return *m_database; }
    vcl::Database& db() { return m_database->db(); }

private:
    std::unique_ptr<TestDatabase> m_database;
};

}  // namespace testsupport

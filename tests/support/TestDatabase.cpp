#include "support/TestDatabase.h"
#include "CaminhosDaBuild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <vector>

#include "helpers/UnitListaIds.h"

namespace testsupport {

namespace {
// A server running as another user must read and write both the folder and the file.
constexpr QFile::Permissions kOpenToAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
}  // namespace

TestDatabase::TestDatabase(Mode mode, Modelo modelo)
{
    if (!m_dir.isValid())
        throw std::runtime_error("TestDatabase: no temporary folder");
    const QString server = qEnvironmentVariable("FB_TEST_SERVER");
    m_server = mode == Mode::FromEnvironment && !server.isEmpty();

    m_file = m_dir.filePath(QStringLiteral("folha.fdb"));
    const QString templ = modelo == Modelo::NovaInstalacao ? buildpaths::templatePadraoDb()
                                                           : buildpaths::templateDb();
    if (!QFile::copy(templ, m_file))
        throw std::runtime_error(("TestDatabase: cannot copy the template database " + templ).toStdString());
    QFile::setPermissions(m_dir.path(), kOpenToAll);
    QFile::setPermissions(m_file, kOpenToAll & ~(QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));

    m_params = paramsFor(QStringLiteral("folha.fdb"));
    m_db.open(m_params);
}

TestDatabase::~TestDatabase()
{
    try {
        m_db.close();
    } catch (const vcl::DatabaseError&) {
    }
}

vcl::ConnectionParams TestDatabase::paramsFor(const QString& fileName) const
{
    vcl::ConnectionParams p;
    const QString path = QFileInfo(m_dir.filePath(fileName)).absoluteFilePath();
    if (m_server) {
        p.database = qEnvironmentVariable("FB_TEST_SERVER") + u':' + path;
        p.password = qEnvironmentVariable("FB_TEST_PASSWORD");
    } else {
        p.database = path;
    }
    return p;
}

void ligaParametros(vcl::Query& q, const QVariantMap& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.setParam(it.key(), it.value());
}

void executaSql(vcl::Database& db, const QString& sql, const QVariantMap& params)
{
    vcl::Transaction tr(db);
    vcl::Query q(tr, sql);
    ligaParametros(q, params);
    q.execute();
    tr.commit();
}

QVariant valorSql(vcl::Database& db, const QString& sql, const QVariantMap& params)
{
    vcl::Transaction tr(db);
    return vcl::selectValue(tr, sql, params);
}

int contaLinhas(vcl::Database& db, const QString& tabela)
{
    return valorSql(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
}

namespace {
// Each row of a select as the text linha makes of it.
template <typename F>
QStringList cadaLinha(vcl::Database& db, const QString& sql, const QVariantMap& params, F linha,
                      const QVariantMap& listas = {})
{
    vcl::Transaction tr(db);
    // as the program fills them
    for (auto it = listas.cbegin(); it != listas.cend(); ++it) {
        std::vector<qint64> ids;
        for (const QString& id : it.value().toString().split(u'|', Qt::SkipEmptyParts))
            ids.push_back(id.toLongLong());
        PreencheLista(tr, it.key(), ids);
    }
    vcl::Query q(tr, sql);
    ligaParametros(q, params);
    q.open();
    QStringList r;
    while (q.next())
        r << linha(q);
    return r;
}
}  // namespace

QStringList valoresSql(vcl::Database& db, const QString& sql, const QVariantMap& params)
{
    return cadaLinha(db, sql, params, [](const vcl::Query& q) { return q.value(0).toString().trimmed(); });
}

QStringList valoresSqlComListas(vcl::Database& db, const QString& sql, const QVariantMap& params, const QVariantMap& listas)
{
    return cadaLinha(db, sql, params, [](const vcl::Query& q) { return q.value(0).toString().trimmed(); }, listas);
}

QStringList linhasSql(vcl::Database& db, const QString& sql, const QVariantMap& params)
{
    return linhasSqlComListas(db, sql, params, {});
}

QStringList linhasSqlComListas(vcl::Database& db, const QString& sql, const QVariantMap& params, const QVariantMap& listas)
{
    return cadaLinha(
        db, sql, params,
        [](const vcl::Query& q) {
            QStringList campos;
            for (int i = 0; i < q.columnCount(); ++i)
                campos << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            return campos.join(u'|');
        },
        listas);
}

void applyScript(vcl::Database& db, const QString& script)
{
    vcl::Transaction tr(db);
    vcl::runScript(tr, script);
    if (tr.isActive())
        tr.commit();
}

}  // namespace testsupport

#include "DatabaseSetup.h"

#include "db/FbDatabase.h"

#include <functional>

#include <QFile>
#include <QFileInfo>

namespace {

QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw vcl::DatabaseError(QStringLiteral("Database script not found: %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QStringList folhaDatabaseScripts()
{
    QStringList scripts;
    const QStringList lines = readResource(QStringLiteral(":/db/scripts.txt")).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            scripts << line;
    }
    return scripts;
}

void createFolhaDatabase(const vcl::ConnectionParams& params)
{
    const QStringList scripts = folhaDatabaseScripts();
    vcl::Database db;
    // Built with page writes left to the system (several times faster); forced writes go on once
    // the database is complete, before anyone uses it.
    db.create(params, false);
    vcl::Transaction tr(db);
    auto passo = [&](const QString& nome, const std::function<void()>& executa) {
        try {
            executa();
            if (tr.isActive())
                tr.commit();
        } catch (const vcl::DatabaseError& e) {
            // a half-built database would only fail the next attempt with "file exists"
            try {
                if (tr.isActive())
                    tr.rollback();
                db.drop();
            } catch (const vcl::DatabaseError&) {
            }
            throw vcl::DatabaseError(QStringLiteral("%1: %2").arg(nome, e.message()), e.codes(), e.sqlCode());
        }
    };
    for (const QString& script : scripts) {
        const QString text = readResource(QStringLiteral(":/db/") + script);
        passo(script, [&] { vcl::runScript(tr, text); });
    }
    // The release goes in last: a database without it was never finished.
    passo(QStringLiteral("VERSAO"), [&] {
        vcl::Query q(tr, QStringLiteral("INSERT INTO VERSAO (VERSAO) VALUES (:VERSAO)"));
        q.setParam(QStringLiteral("VERSAO"), VersaoEsquema());
        q.execute();
    });
    db.setForcedWrites(true);
}

void createFolhaDatabaseFile(const QString& path)
{
    const QString temporario = path + QStringLiteral(".criando");
    // What a killed earlier attempt left behind.
    if (QFileInfo::exists(temporario) && !QFile::remove(temporario))
        throw vcl::DatabaseError(QStringLiteral("Não foi possível remover %1").arg(temporario));
    vcl::ConnectionParams params;
    params.database = temporario;
    createFolhaDatabase(params);
    if (!QFile::rename(temporario, path)) {
        QFile::remove(temporario);
        throw vcl::DatabaseError(QStringLiteral("Não foi possível criar o banco de dados %1").arg(path));
    }
}

QString VersaoEsquema()
{
    return QStringLiteral(FOLHA_VERSAO);
}

void VerificaVersaoBanco(vcl::Database& db)
{
    constexpr long tabelaDesconhecida = 335544580L;  // isc_dsql_relation_err
    QVariant versao;
    {
        vcl::Transaction tr(db);
        tr.setReadOnly(true);
        try {
            versao = vcl::selectValue(tr, QStringLiteral("SELECT VERSAO FROM VERSAO"));
        } catch (const vcl::DatabaseError& e) {
            if (!e.hasCode(tabelaDesconhecida))
                throw;
        }
    }
    if (versao.isNull())
        throw vcl::DatabaseError(QStringLiteral("O banco de dados %1 não tem a versão da estrutura: está incompleto "
                                                "ou não é um banco de dados da Folha.")
                                     .arg(db.params().database));
    if (versao.toString().trimmed() != VersaoEsquema())
        throw vcl::DatabaseError(QStringLiteral("O banco de dados %1 está na versão %2 e este programa usa a versão %3. "
                                                "Atualize o banco de dados com o Atualizador.")
                                     .arg(db.params().database, versao.toString().trimmed(), VersaoEsquema()));
}

#include "DatabaseSetup.h"

#include "db/FbDatabase.h"

#include <QFile>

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
    for (const QString& script : scripts) {
        const QString text = readResource(QStringLiteral(":/db/") + script);
        try {
            vcl::runScript(tr, text);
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
            throw vcl::DatabaseError(QStringLiteral("%1: %2").arg(script, e.message()), e.codes(), e.sqlCode());
        }
    }
    db.setForcedWrites(true);
}

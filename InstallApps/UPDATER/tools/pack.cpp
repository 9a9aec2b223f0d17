// updater-pack <folder> <procedures.sql> <triggers.sql> <reference database> [table list]
// Writes what a release ships beside the Updater: the two script archives, the reference database,
// the list of tables to refresh and the manifest that the Updater checks before it uses any of them.
// Program files for the workstations go into <folder>/programas first: the manifest lists them too.
#include "ScriptArchives.h"
#include "TableRefresh.h"
#include "UpdateRun.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr, "uso: updater-pack <pasta> <procedimentos.sql> <gatilhos.sql> <base de referencia> [tabelas.tsv]\n");
        return 2;
    }
    auto read = [](const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("%1: %2").arg(path, f.errorString()).toStdString());
        return f.readAll();
    };
    try {
        // The list is checked here too, so a release never ships one the Updater would refuse.
        const QByteArray tables = args.size() == 5 ? read(args.at(4)) : QByteArray();
        if (!tables.isEmpty())
            ParseTableList(tables);
        WriteRelease(args.at(0), read(args.at(1)), read(args.at(2)), args.at(3), ReferenceDatabaseFile, tables);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

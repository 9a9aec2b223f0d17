// updater-pack <folder> <procedures.sql> <triggers.sql> <reference database> [table list]
// Writes what a release ships beside the Updater: the two script archives, the reference database,
// the list of tables to refresh and the manifest that the Updater checks before it uses any of them,
// signed with the private key in the file FOLHA_RELEASE_KEY names. Program files for the
// workstations go into <folder>/programas first: the manifest lists them too.
// updater-pack --chaves <private key file>: makes a key pair, writes the private key (owner only)
// and prints the public key for the build's FOLHA_RELEASE_PUBLIC_KEY.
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
    if (args.size() == 2 && args.at(0) == QLatin1String("--chaves")) {
        const auto [privateKey, publicKey] = NewReleaseKeys();
        QFile f(args.at(1));
        if (f.exists() || !f.open(QIODevice::WriteOnly) || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
            f.write(privateKey) != privateKey.size() || !f.flush()) {
            std::fprintf(stderr, "%s: arquivo existente ou sem escrita\n", args.at(1).toLocal8Bit().constData());
            return 1;
        }
        std::printf("%s\n", publicKey.toHex().constData());
        return 0;
    }
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr, "uso: FOLHA_RELEASE_KEY=<chave privada> updater-pack <pasta> <procedimentos.sql> <gatilhos.sql> "
                             "<base de referencia> [tabelas.tsv]\n       updater-pack --chaves <arquivo da chave privada>\n");
        return 2;
    }
    auto read = [](const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("%1: %2").arg(path, f.errorString()).toStdString());
        return f.readAll();
    };
    try {
        const QString key = qEnvironmentVariable("FOLHA_RELEASE_KEY");
        if (key.isEmpty())
            throw std::runtime_error("FOLHA_RELEASE_KEY: informe o arquivo da chave privada que assina a versao");
        SetReleaseSigningKey(read(key));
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

// updater-pack <folder> <procedures.sql> <triggers.sql> <reference database> [table list]
//              --historico <releases before> --entregues <objects shipped> [--migracao <migration.sql>]
//              [--descartes <discard list>]
// Writes what a release ships beside the Updater: the script archives, the reference database,
// the list of tables to refresh, the discard list and the manifest that the Updater checks before
// it uses any of them, signed with the private key in the file FOLHA_RELEASE_KEY names. Without a
// table list given, the list is read from the reference database: every table that holds rows
// there (ReferenceTableList). The history, which every release carries, lists the releases before
// this one, one a line, oldest first: the previous release's list and the previous release itself;
// a database of a release not in it is refused by the Updater (it may be a later one's of the same
// number). The objects every release ever shipped (db/objetos-entregues.txt, "KIND NAME" a line, with
// "desde R" and "ate R" where not every release shipped it) give what earlier releases shipped and
// this one does not: the discard list names them, so the Updater drops them instead of keeping them
// as the office's. The release carries the list itself: the Updater judges by it whether the
// database's own release shipped an object, and the list must name every object of the reference. Program files for the workstations go into
// <folder>/programas first: the manifest lists them too.
// updater-pack --chaves <private key file>: makes a key pair, writes the private key (owner only)
// and prints the public key for the build's FOLHA_RELEASE_PUBLIC_KEY.
#include "ScriptArchives.h"
#include "TableRefresh.h"
#include "UpdateRun.h"

#include "compare/FbConnection.h"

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
    QStringList positional;
    QString migration, discards, history, shipped;
    bool usage = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString* option = args.at(i) == QLatin1String("--migracao")    ? &migration
                          : args.at(i) == QLatin1String("--descartes") ? &discards
                          : args.at(i) == QLatin1String("--historico") ? &history
                          : args.at(i) == QLatin1String("--entregues") ? &shipped
                                                                       : nullptr;
        if (option && i + 1 < args.size())
            *option = args.at(++i);
        else if (option || args.at(i).startsWith(QLatin1String("--")))
            usage = true;
        else
            positional << args.at(i);
    }
    if (usage || (positional.size() != 4 && positional.size() != 5) || history.isEmpty() || shipped.isEmpty()) {
        if (!usage && history.isEmpty())
            std::fprintf(stderr, "--historico <versoes.txt>: toda versao lista as versoes anteriores a ela\n");
        if (!usage && shipped.isEmpty())
            std::fprintf(stderr, "--entregues <objetos-entregues.txt>: toda versao sabe o que as versoes anteriores "
                                 "entregaram\n");
        std::fprintf(stderr, "uso: FOLHA_RELEASE_KEY=<chave privada> updater-pack <pasta> <procedimentos.sql> <gatilhos.sql> "
                             "<base de referencia> [tabelas.tsv] --historico <versoes.txt> --entregues "
                             "<objetos-entregues.txt> [--migracao <migracao.sql>] [--descartes <descartes.txt>]\n"
                             "       updater-pack --chaves <arquivo da chave privada>\n");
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
        // The lists are checked here too, so a release never ships one the Updater would refuse.
        cmp::FbConnection reference;
        reference.settings() = {positional.at(3), qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")),
                                qEnvironmentVariable("ISC_PASSWORD"), {}, QStringLiteral("ISO8859_1"), 3};
        QString error;
        reference.onErrorMessage = [&error](const QString& text) { error = text; };
        QByteArray tables = positional.size() == 5 ? read(positional.at(4)) : QByteArray();
        if (!tables.isEmpty()) {
            ParseTableList(tables);
        } else {
            const std::vector<TTableListRow> rows = ReferenceTableList(reference);
            if (!error.isEmpty())
                throw std::runtime_error(error.toStdString());
            tables = TableListText(rows);
            for (const TTableListRow& row : rows)
                std::printf("%s\n", row.Tabela.toUtf8().constData());
        }
        QByteArray discardList = discards.isEmpty() ? QByteArray() : read(discards);
        const QByteArray shippedList = read(shipped);
        const QStringList referenceObjects = SchemaObjects(reference);
        const QStringList gone = NoLongerShipped(shippedList, referenceObjects);
        // The Updater takes an object of the reference the list does not name for this release's
        // new one: every object a release already shipped must be named.
        QStringList unlisted;
        QSet<QString> listed;
        for (const TShippedObject& o : ParseShippedList(shippedList))
            listed.insert(o.Kind + u' ' + o.Name);
        for (const QString& object : referenceObjects)
            if (!listed.contains(object))
                unlisted << object;
        if (!unlisted.isEmpty())
            throw std::runtime_error(QStringLiteral("%1 nao nomeia estes objetos da referencia (acrescente-os, com \"desde "
                                                    "<versao>\" os que esta versao traz pela primeira vez):\n%2")
                                         .arg(shipped, unlisted.join(u'\n'))
                                         .toStdString());
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        if (!gone.isEmpty())
            discardList += "\n# o que versoes anteriores entregavam e esta nao entrega\n" + gone.join(u'\n').toUtf8() + '\n';
        ParseDiscardList(discardList);
        const QByteArray releases = read(history);
        if (ParseReleaseHistory(releases).isEmpty())
            throw std::runtime_error(QStringLiteral("%1: nenhuma versao listada").arg(history).toStdString());
        WriteRelease(positional.at(0), read(positional.at(1)), read(positional.at(2)), positional.at(3), ReferenceDatabaseFile,
                     tables, migration.isEmpty() ? QByteArray() : read(migration), discardList, releases, shippedList);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

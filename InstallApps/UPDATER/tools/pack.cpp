// updater-pack <folder> <procedures.sql> <triggers.sql> <reference database> [table list]
//              --historico <releases> --entregues <objects shipped> [--migracao <migration.sql>]
//              [--descartes <discard list>]
// Writes what a release ships beside the Updater: the script archives, the reference database,
// the list of tables to refresh, the discard list and the manifest that the Updater checks before
// it uses any of them, signed with the private key in the file FOLHA_RELEASE_KEY names. Without a
// table list given, the list is read from the reference database: every table that holds rows
// there (ReferenceTableList). The history (db/versoes.txt) lists the releases, one a line, oldest
// first; the release ships those before its own (the reference's VERSAO): a database of a release
// not in it is refused by the Updater (it may be a later one's of the same number). The objects
// each release shipped (db/objetos-entregues.txt, "KIND NAME desde R [ate R]" a line, R a release
// of the history or this one) give what earlier releases shipped and this one does not: the discard
// list names them, so the Updater drops them instead of keeping them as the office's. The release
// carries the list itself: the Updater judges by it whether the database's own release shipped an
// object. A line without its release, one naming a release the history lacks, and an object of the
// reference the list does not give this release are refused: both files are made by the tool below,
// never by hand. Program files for the workstations go into <folder>/programas first: the manifest
// lists them too.
// updater-pack --chaves <private key file>: makes a key pair, writes the private key (owner only)
// and prints the public key for the build's FOLHA_RELEASE_PUBLIC_KEY.
// updater-pack --objetos <database>: prints the objects of a database, "KIND NAME" a line.
// updater-pack --historia <objetos-entregues.txt> <versoes.txt> <releases>: writes both files anew
// from the releases in order, one "<release> <commit> <objects file>" a line (scripts/objetos-
// entregues.sh reads them from the history of db/): a release's objects are the file's, or, for "-",
// what the list already says that release shipped.
#include "ScriptArchives.h"
#include "TableRefresh.h"
#include "UpdateRun.h"

#include "compare/FbConnection.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, f.errorString()).toStdString());
    return f.readAll();
}

// A file of this run's own: it must not exist (no link followed), the owner's alone.
void writeNewFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        f.write(bytes) != bytes.size() || !f.flush())
        throw std::runtime_error(QStringLiteral("%1: arquivo existente ou sem escrita").arg(path).toStdString());
}

QStringList SchemaObjects(const QString& database)
{
    cmp::FbConnection c;
    c.settings() = {database, qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA")), qEnvironmentVariable("ISC_PASSWORD"), {},
                    QStringLiteral("ISO8859_1"), 3};
    QString error;
    c.onErrorMessage = [&error](const QString& text) { error = text; };
    const QStringList objects = SchemaObjects(c);
    c.setConnected(false);
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
    return objects;
}

// The release the reference writes in VERSAO: the one this release brings a database to.
QString ReferenceRelease(cmp::Connection& reference)
{
    reference.setConnected(true);
    std::unique_ptr<cmp::Query> q = reference.createQuery();
    q->sql() = QStringList{QStringLiteral("select versao from versao")};
    q->open();
    const QString release = q->eof() ? QString() : q->value(0).toString().trimmed();
    q->close();
    if (release.isEmpty())
        throw std::runtime_error("a base de referencia nao tem a sua versao (tabela VERSAO)");
    return release;
}

// The comment lines that open a file, kept when the tool writes it anew.
QByteArray leadingComments(const QByteArray& text)
{
    QByteArray out;
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith('#'))
            break;
        out += line + '\n';
    }
    return out;
}

// The releases of a history file, each with the commit its "# <commit>" line before it names.
std::vector<std::pair<QString, QString>> releasesAndCommits(const QByteArray& text)
{
    std::vector<std::pair<QString, QString>> releases;
    QString commit;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'#'))
            commit = line.mid(1).trimmed().section(u' ', 0, 0);
        else if (!line.isEmpty())
            releases.emplace_back(line, std::exchange(commit, QString()));
    }
    return releases;
}

void WriteShippedHistory(const QString& listPath, const QString& historyPath, const QString& releasesPath)
{
    const QByteArray oldList = readFile(listPath), oldHistory = readFile(historyPath);
    QStringList known;
    for (const auto& [release, commit] : releasesAndCommits(oldHistory))
        known << release;
    const std::vector<QStringList> shippedBy = ObjectsOfReleases(ParseShippedList(oldList), known);
    std::vector<TReleaseObjects> releases;
    for (const QByteArray& raw : readFile(releasesPath).split('\n')) {
        const QStringList fields = QString::fromUtf8(raw).simplified().split(u' ', Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        if (fields.size() != 3)
            throw std::runtime_error(QStringLiteral("%1: linha sem versao, commit e objetos: %2")
                                         .arg(releasesPath, QString::fromUtf8(raw))
                                         .toStdString());
        TReleaseObjects r{fields.at(0), fields.at(1), {}};
        if (fields.at(2) == QLatin1String("-")) {
            const qsizetype at = known.indexOf(r.Release);
            if (at < 0)
                throw std::runtime_error(QStringLiteral("%1: a versao %2 nao esta em %3: informe os objetos dela")
                                             .arg(releasesPath, r.Release, historyPath)
                                             .toStdString());
            r.Objects = shippedBy[size_t(at)];
        } else {
            for (const QByteArray& line : readFile(fields.at(2)).split('\n'))
                if (!line.trimmed().isEmpty())
                    r.Objects << QString::fromUtf8(line.trimmed());
        }
        releases.push_back(r);
    }
    if (releases.empty())
        throw std::runtime_error(QStringLiteral("%1: nenhuma versao").arg(releasesPath).toStdString());
    // the history's own header, without the line naming its first release's commit
    QByteArray history;
    for (const QByteArray& line : leadingComments(oldHistory).split('\n'))
        if (!line.isEmpty() && !QRegularExpression(QStringLiteral("^# ([0-9a-f]+|trabalho)$")).match(QString::fromUtf8(line)).hasMatch())
            history += line + '\n';
    for (const TReleaseObjects& r : releases)
        history += "# " + r.Commit.toUtf8() + '\n' + r.Release.toUtf8() + '\n';
    writeNewFile(listPath + QStringLiteral(".nova"), leadingComments(oldList) + ShippedListText(releases));
    writeNewFile(historyPath + QStringLiteral(".nova"), history);
}

// The lists a release ships, refused unless the tools made them: every line names the release that
// first shipped it, every release it names is in the history or this one, and every object of the
// reference is given to this release. The history shipped is the releases before this one.
QByteArray CheckedHistory(const QByteArray& historyText, const QByteArray& shippedList, const QString& release,
                          const QStringList& referenceObjects)
{
    QStringList history = ParseReleaseHistory(historyText);
    if (const qsizetype own = history.indexOf(release); own >= 0)
        history = history.mid(0, own);
    if (history.isEmpty())
        throw std::runtime_error("o historico nao tem nenhuma versao anterior a esta");
    QStringList faults;
    const std::vector<TShippedObject> list = ParseShippedList(shippedList);
    const QStringList releases = history + QStringList{release};
    for (const TShippedObject& o : list) {
        if (o.Since.isEmpty())
            faults << QStringLiteral("%1 %2: sem a versao que primeiro o entregou").arg(o.Kind, o.Name);
        for (const QString& r : {o.Since, o.Until})
            if (!r.isEmpty() && !releases.contains(r))
                faults << QStringLiteral("%1 %2: a versao %3 nao esta no historico").arg(o.Kind, o.Name, r);
    }
    if (faults.isEmpty()) {
        const QStringList here = ObjectsOfReleases(list, releases).back();
        for (const QString& object : referenceObjects)
            if (!here.contains(object))
                faults << QStringLiteral("%1: a lista nao o da a esta versao (%2)").arg(object, release);
    }
    if (!faults.isEmpty())
        throw std::runtime_error(QStringLiteral("A lista do que as versoes entregaram e o historico sao feitos por "
                                                "scripts/objetos-entregues.sh a partir do historico dos scripts; refaca-os:\n%1")
                                     .arg(faults.join(u'\n'))
                                     .toStdString());
    QByteArray shipped;
    for (const QString& r : history)
        shipped += r.toUtf8() + '\n';
    return shipped;
}

}  // namespace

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
    if (args.size() == 2 && args.at(0) == QLatin1String("--objetos")) {
        try {
            for (const QString& object : SchemaObjects(args.at(1)))
                std::printf("%s\n", object.toUtf8().constData());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (args.size() == 4 && args.at(0) == QLatin1String("--historia")) {
        try {
            WriteShippedHistory(args.at(1), args.at(2), args.at(3));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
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
    const auto read = readFile;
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
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        if (!gone.isEmpty())
            discardList += "\n# o que versoes anteriores entregavam e esta nao entrega\n" + gone.join(u'\n').toUtf8() + '\n';
        ParseDiscardList(discardList);
        const QString release = ReferenceRelease(reference);
        const QByteArray releases = CheckedHistory(read(history), shippedList, release, referenceObjects);
        WriteRelease(positional.at(0), read(positional.at(1)), read(positional.at(2)), positional.at(3), ReferenceDatabaseFile,
                     tables, migration.isEmpty() ? QByteArray() : read(migration), discardList, releases, shippedList);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

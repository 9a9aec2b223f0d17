#include "ScriptArchives.h"

#include "ProgramFiles.h"
#include "TableRefresh.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <zip.h>

#include <memory>
#include <stdexcept>

const QString ManifestFile = QStringLiteral("manifesto.sha256");
const QString ProcedureArchive = QStringLiteral("procedimentos.bin");
const QString TriggerArchive = QStringLiteral("gatilhos.bin");
const QString ScriptEntry = QStringLiteral("script.sql");

namespace {

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: %2").arg(path, f.errorString()));
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        fail(QStringLiteral("%1: %2").arg(path, f.errorString()));
}

struct TZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;

// An archive opened over bytes in memory (they must outlive it).
TZip openArchive(const QByteArray& bytes, int flags)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.isEmpty() ? nullptr : bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source)
        fail(QString::fromLocal8Bit(zip_error_strerror(&error)));
    zip_t* z = zip_open_from_source(source, flags, &error);
    if (!z) {
        const QString message = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_source_free(source);
        zip_error_fini(&error);
        fail(QStringLiteral("arquivo compactado invalido: ") + message);
    }
    zip_error_fini(&error);
    return TZip(z);
}

}  // namespace

QByteArray ManifestLine(const QString& name, const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "  " + QByteArray::number(bytes.size()) +
           "  " + name.toUtf8();
}

QByteArray ReadShippedFile(const QString& folder, const QString& name)
{
    const QByteArray manifest = readFile(folder + QLatin1Char('/') + ManifestFile);
    const QByteArray bytes = readFile(folder + QLatin1Char('/') + name);
    const QByteArray expected = ManifestLine(name, bytes);
    for (const QByteArray& line : manifest.split('\n'))
        if (line.trimmed() == expected)
            return bytes;
    fail(QStringLiteral("%1 nao confere com %2").arg(name, ManifestFile));
}

QString ArchivePassword()
{
    // Digits of a fixed expression, so the password is in no file and no string of the program.
    qulonglong n = 1;
    for (int i = 0; i < 7; ++i)
        n = n * 7919 + 104729 * qulonglong(i + 3);
    return QString::number(n);
}

QByteArray ExtractScriptEntry(const QByteArray& archive, const QString& password)
{
    TZip z = openArchive(archive, ZIP_RDONLY);
    const QByteArray entry = ScriptEntry.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z.get(), entry.constData(), 0, &st) != 0)
        fail(QStringLiteral("o arquivo compactado nao tem %1").arg(ScriptEntry));
    zip_file_t* f = zip_fopen_encrypted(z.get(), entry.constData(), 0, password.toUtf8().constData());
    if (!f)
        fail(QStringLiteral("%1: %2").arg(ScriptEntry, QString::fromLocal8Bit(zip_strerror(z.get()))));
    // Read past the stated size: only the end of the entry proves the password and the bytes right.
    QByteArray script(qsizetype(st.size) + 1, '\0');
    qsizetype done = 0;
    for (;;) {
        if (done == script.size())
            script.resize(script.size() * 2);
        const zip_int64_t n = zip_fread(f, script.data() + done, zip_uint64_t(script.size() - done));
        if (n < 0) {
            const QString message = QString::fromLocal8Bit(zip_file_strerror(f));
            zip_fclose(f);
            fail(QStringLiteral("%1: %2").arg(ScriptEntry, message));
        }
        if (n == 0)
            break;
        done += n;
    }
    zip_fclose(f);
    script.truncate(done);
    if (script.trimmed().isEmpty())
        fail(QStringLiteral("%1 vazio").arg(ScriptEntry));
    return script;
}

QByteArray PackScriptEntry(const QByteArray& script, const QString& password)
{
    // libzip writes to a buffer source it keeps; the archive is read back from it when closed.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* z = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!z) {
        zip_source_free(target);
        fail(QString::fromLocal8Bit(zip_error_strerror(&error)));
    }
    zip_source_t* data = zip_source_buffer(z, script.constData(), zip_uint64_t(script.size()), 0);
    const zip_int64_t index = zip_file_add(z, ScriptEntry.toUtf8().constData(), data, ZIP_FL_OVERWRITE);
    if (index < 0 || zip_file_set_encryption(z, zip_uint64_t(index), ZIP_EM_AES_256, password.toUtf8().constData()) != 0 ||
        zip_close(z) != 0) {
        const QString message = QString::fromLocal8Bit(zip_strerror(z));
        zip_discard(z);
        zip_source_free(target);
        fail(message);
    }
    QByteArray bytes;
    zip_stat_t st;
    if (zip_source_stat(target, &st) == 0 && zip_source_open(target) == 0) {
        bytes.resize(qsizetype(st.size));
        const zip_int64_t n = zip_source_read(target, bytes.data(), st.size);
        zip_source_close(target);
        bytes.resize(n < 0 ? 0 : qsizetype(n));
    }
    zip_source_free(target);
    return bytes;
}

void WriteRelease(const QString& folder, const QByteArray& procedures, const QByteArray& triggers,
                  const QString& referenceDatabase, const QString& referenceName, const QByteArray& tableList)
{
    QDir().mkpath(folder);
    const QString password = ArchivePassword();
    const QByteArray files[][2] = {{ProcedureArchive.toUtf8(), PackScriptEntry(procedures, password)},
                                   {TriggerArchive.toUtf8(), PackScriptEntry(triggers, password)},
                                   {referenceName.toUtf8(), readFile(referenceDatabase)},
                                   {TableListFile.toUtf8(), tableList.isEmpty() ? TableListText({}) : tableList}};
    QByteArray manifest;
    for (const auto& file : files) {
        const QString name = QString::fromUtf8(file[0]);
        if (QFileInfo(folder + QLatin1Char('/') + name) != QFileInfo(referenceDatabase))
            writeFile(folder + QLatin1Char('/') + name, file[1]);
        manifest += ManifestLine(name, file[1]) + '\n';
    }
    // The program files already placed in their folder.
    const QString programs = folder + QLatin1Char('/') + ProgramFilesFolder;
    for (const QString& name : ProgramFileNames(programs))
        manifest += ManifestLine(ProgramFilesFolder + QLatin1Char('/') + name, readFile(programs + QLatin1Char('/') + name)) + '\n';
    writeFile(folder + QLatin1Char('/') + ManifestFile, manifest);
}

void DropLinesBeforeAlter(QStringList& lines)
{
    while (!lines.isEmpty() && !lines.first().contains(QLatin1String("ALTER")))
        lines.removeFirst();
}

QStringList SplitScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression directive(QStringLiteral("^(SET\\s|COMMIT\\b)"), QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;  // the statement as written
    QString plain;    // the same without its comments, to recognise directives
    qsizetype i = 0;
    auto take = [&](qsizetype n, bool code) {
        current += script.mid(i, n);
        if (code)
            plain += script.mid(i, n);
        i += n;
    };
    auto end = [&] {
        const QString bare = plain.trimmed();
        const auto term = setTerm.match(bare);
        if (term.hasMatch())
            terminator = term.captured(1);
        else if (!bare.isEmpty() && !directive.match(bare).hasMatch())
            statements << current.trimmed();
        current.clear();
        plain.clear();
    };
    while (i < script.size()) {
        const QChar c = script.at(i);
        if (script.mid(i, 2) == QLatin1String("--")) {
            const qsizetype stop = script.indexOf(QLatin1Char('\n'), i);
            take((stop < 0 ? script.size() : stop) - i, false);
        } else if (script.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype stop = script.indexOf(QLatin1String("*/"), i + 2);
            take((stop < 0 ? script.size() : stop + 2) - i, false);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype stop = i + 1;
            while (stop < script.size() && !(script.at(stop) == c && (stop + 1 >= script.size() || script.at(stop + 1) != c)))
                stop += script.at(stop) == c ? 2 : 1;
            take(std::min(stop + 1, script.size()) - i, true);
        } else if (script.mid(i, terminator.size()) == terminator) {
            i += terminator.size();
            end();
        } else {
            take(1, true);
        }
    }
    end();
    return statements;
}

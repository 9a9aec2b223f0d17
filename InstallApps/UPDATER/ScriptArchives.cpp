/*
 * Builds a signed release folder and checks one before its contents are used. WriteRelease packs
 * the scripts into encrypted archives, describes each file by a manifest line and signs the
 * manifest last. Reading goes the other way: the signature is checked first, then the manifest is
 * parsed, and then each file's line is rebuilt from its bytes and compared. The verifying and
 * signing keys are process-wide and can be replaced by the setters before use. SplitScript and
 * ParseDiscardList turn the text of scripts and discard lists into statements and names, and
 * failures are thrown as std::runtime_error.
 */
#include "ScriptArchives.h"

#include "ProgramFiles.h"
#include "TableRefresh.h"
#include "UpdateRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#ifdef FOLHA_CHAVE_DA_BUILD
#include "ChaveDaBuild.h"  // a clone's build: the key it made for itself
#else
// Gives the key one name in both kinds of build, so trustedKey needs no condition of its own.
#define FolhaReleasePublicKey FOLHA_RELEASE_PUBLIC_KEY
#endif

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

#include <cerrno>
#include <map>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

const QString ManifestFile = QStringLiteral("manifesto.sha256");
const QString ManifestSignatureFile = QStringLiteral("manifesto.assinatura");
// 32 MiB, the most an unpacked script may state as its size; checked before memory is taken for
// it.
const qint64 MaxScriptSize = qint64(32) << 20;
const QString ProcedureArchive = QStringLiteral("procedimentos.bin");
const QString MigrationArchive = QStringLiteral("migracao.bin");
const QString DiscardListFile = QStringLiteral("descartes.txt");
const QString TriggerArchive = QStringLiteral("gatilhos.bin");
const QString ScriptEntry = QStringLiteral("script.sql");
const QString ReleaseHistoryFile = QStringLiteral("versoes.txt");

namespace {

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

QByteArray readFile(const QString& path);

// A shipped file, never through a symbolic link: a link would let the release reach any file.
QByteArray readShipped(const QString& folder, const QString& name)
{
    // O_NOFOLLOW below covers only the last part of the path, so each folder in the name is tested
    // here too: "programas/A.EXE" is checked whole, then "programas". QFileInfo gives "." as the
    // path of a bare name, which ends the loop.
    for (QString part = name; !part.isEmpty(); part = QFileInfo(part).path() == QLatin1String(".") ? QString() : QFileInfo(part).path())
        if (QFileInfo(folder + QLatin1Char('/') + part).isSymLink())
            fail(QStringLiteral("%1 é um link simbólico").arg(part));
    // Opened without blocking and looked at before it is read: a named pipe at a listed name would
    // hold the run for ever before its first step.
    const int fd = ::open(QFile::encodeName(folder + QLatin1Char('/') + name).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        fail(errno == ENOENT ? QStringLiteral("%1 não foi encontrado").arg(name)
                             : QStringLiteral("%1 não pôde ser lido (erro %2)").arg(name).arg(errno));
    struct stat st {};
    // The test is made on the open descriptor, so it speaks of the file that will be read and not
    // of whatever holds the name by then.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fail(QStringLiteral("%1 não é um arquivo comum").arg(name));
    }
    // Read into room taken in large pages where the system gives them: the reference database of a
    // release is tens of megabytes, and filling it a small page at a time cost more than reading it.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
#ifdef MADV_HUGEPAGE
    constexpr quintptr large = quintptr(2) << 20;
    // The start is rounded up and the end down to 2 MiB, so only whole large pages inside the
    // buffer are named. A buffer from 1 MiB to 6 MiB gives the range 2 to 6 MiB.
    const quintptr first = (quintptr(bytes.data()) + large - 1) & ~(large - 1);
    const quintptr last = (quintptr(bytes.data()) + quintptr(bytes.size())) & ~(large - 1);
    // A small buffer may hold no whole large page; the length would then be zero or wrap round.
    // The advice is only a hint, so its result is not looked at.
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
    qsizetype done = 0;
    for (;;) {
        char more[65536];
        const bool inRoom = done < bytes.size();
        const ssize_t n = inRoom ? ::read(fd, bytes.data() + done, size_t(bytes.size() - done)) : ::read(fd, more, sizeof more);
        // A signal that interrupts the read is no failure; the same read is made again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            fail(QStringLiteral("%1 não pôde ser lido (erro %2)").arg(name).arg(errno));
        }
        if (n == 0)
            break;
        if (inRoom)
            done += n;
        else
            bytes.append(more, n);  // grown since it was looked at
    }
    ::close(fd);
    // The buffer was not initialised, so when the file turned out shorter than fstat said, the
    // unfilled tail must go before the bytes are hashed.
    if (done < st.st_size)
        bytes.truncate(done);
    return bytes;
}

// Unlike readShipped, this follows links; it serves the files the builder of a release supplies,
// not those being verified.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: %2").arg(path, f.errorString()));
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and puts it at the name on commit, so a failed write
    // leaves an earlier file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        fail(QStringLiteral("%1: %2").arg(path, f.errorString()));
}

struct TZipCloser {
    // zip_discard closes without writing anything back, which suits archives opened only to be
    // read.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;

// An archive opened over bytes in memory (they must outlive it).
TZip openArchive(const QByteArray& bytes, int flags)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: the memory stays with the QByteArray.
    zip_source_t* source = zip_source_buffer_create(bytes.isEmpty() ? nullptr : bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source)
        fail(QString::fromLocal8Bit(zip_error_strerror(&error)));
    zip_t* z = zip_open_from_source(source, flags, &error);
    if (!z) {
        // A failed open leaves the source with the caller, while a successful one hands it to the
        // archive. The text is copied before the error that holds it is cleared.
        const QString message = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_source_free(source);
        zip_error_fini(&error);
        fail(QStringLiteral("arquivo compactado inválido: ") + message);
    }
    zip_error_fini(&error);
    return TZip(z);
}

}  // namespace

// One line is 64 hexadecimal digits, two blanks, the size in bytes, two blanks and the name.
// WriteRelease and checkedFile both build it here, so a change of format makes manifests already
// signed fail.
QByteArray ManifestLine(const QString& name, const QByteArray& bytes)
{
    // libcrypto's digest uses the processor's SHA instructions: the reference database of a
    // release is hashed at every run, twenty times faster than by Qt's portable code.
    QByteArray digest(EVP_MAX_MD_SIZE, '\0');
    unsigned length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), reinterpret_cast<unsigned char*>(digest.data()), &length,
                   EVP_sha256(), nullptr) != 1)
        fail(QStringLiteral("SHA-256 de %1 indisponível").arg(name));
    // The buffer has room for the longest digest; SHA-256 fills 32 bytes of it, which become the
    // 64 digits.
    digest.truncate(int(length));
    return digest.toHex() + "  " + QByteArray::number(bytes.size()) + "  " + name.toUtf8();
}

namespace {

// These deleters tie OpenSSL objects to unique_ptr, so they are released also when fail throws
// halfway.
struct TKeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using TKey = std::unique_ptr<EVP_PKEY, TKeyFree>;
struct TDigestFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using TDigest = std::unique_ptr<EVP_MD_CTX, TDigestFree>;
struct TBioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using TBio = std::unique_ptr<BIO, TBioFree>;

// Returned by reference so that SetTrustedReleaseKey can replace it; the built-in key is decoded
// from hexadecimal at the first call.
QByteArray& trustedKey()
{
    static QByteArray key = QByteArray::fromHex(FolhaReleasePublicKey);
    return key;
}

QByteArray& signingKey()
{
    // Empty until SetReleaseSigningKey is called; until then sign fails for want of a key, while
    // verifying works without it.
    static QByteArray key;
    return key;
}

QByteArray sign(const QByteArray& data)
{
    TBio in(BIO_new_mem_buf(signingKey().constData(), int(signingKey().size())));
    TKey key(in ? PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key)
        fail(QStringLiteral("chave de assinatura da versao ausente ou invalida"));
    TDigest ctx(EVP_MD_CTX_new());
    // An Ed25519 signature is 64 bytes long. The scheme does its own hashing, which is why no
    // digest is named and the data is signed in one call.
    QByteArray signature(64, '\0');
    size_t length = size_t(signature.size());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())) != 1)
        fail(QStringLiteral("nao foi possivel assinar o manifesto"));
    signature.resize(qsizetype(length));
    return signature;
}

bool signedBySupplier(const QByteArray& data, const QByteArray& signature)
{
    const QByteArray& raw = trustedKey();
    // An Ed25519 public key is 32 raw bytes. Another length leaves no key, which is thrown as a
    // fault of this program and not reported as a signature that does not match.
    TKey key(raw.size() == 32 ? EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                            reinterpret_cast<const unsigned char*>(raw.constData()), 32)
                              : nullptr);
    if (!key)
        fail(QStringLiteral("este programa não tem a chave pública do fornecedor das versões"));
    TDigest ctx(EVP_MD_CTX_new());
    // Each failing step gives false, so an error inside OpenSSL counts as a signature that does
    // not hold.
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()), size_t(signature.size()),
                            reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())) == 1;
}

// The manifest once its signature holds.
QByteArray signedManifest(const QString& folder)
{
    // The bytes returned are the ones the signature was checked against; reading the manifest
    // again later could give others.
    const QByteArray manifest = readShipped(folder, ManifestFile);
    const QByteArray signature = readShipped(folder, ManifestSignatureFile);
    if (!signedBySupplier(manifest, signature))
        fail(QStringLiteral("a assinatura de %1 não confere: estes arquivos não são os do fornecedor").arg(ManifestFile));
    return manifest;
}

// The names the manifest lists, each with its line.
std::map<QString, QByteArray> manifestEntries(const QByteArray& manifest)
{
    std::map<QString, QByteArray> entries;
    for (const QByteArray& raw : manifest.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // The size starts at position 66, after 64 digits and two blanks. With size 1024 the next
        // pair of blanks is found at 70 and the name starts at 72.
        const qsizetype second = line.indexOf("  ", 66);
        if (line.size() < 66 || line.mid(64, 2) != "  " || second < 0)
            fail(QStringLiteral("linha inválida em %1").arg(ManifestFile));
        const QString name = QString::fromUtf8(line.mid(second + 2));
        // Names are appended to the release folder, so an absolute one or one with a ".." part is
        // refused. Only whole parts count: "a..b" passes.
        if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            fail(QStringLiteral("nome inválido em %1: %2").arg(ManifestFile, name));
        // A name listed twice keeps its last line.
        entries[name] = line;
    }
    return entries;
}

QByteArray checkedFile(const QString& folder, const QString& name, const std::map<QString, QByteArray>& entries)
{
    const auto entry = entries.find(name);
    if (entry == entries.end())
        fail(QStringLiteral("%1 não consta de %2").arg(name, ManifestFile));
    const QByteArray bytes = readShipped(folder, name);
    // Comparing whole lines checks digest, size and name at once.
    if (ManifestLine(name, bytes) != entry->second)
        fail(QStringLiteral("%1 não confere com %2").arg(name, ManifestFile));
    return bytes;
}

}  // namespace

void SetTrustedReleaseKey(const QByteArray& publicKey) { trustedKey() = publicKey; }

void SetReleaseSigningKey(const QByteArray& privateKeyPem) { signingKey() = privateKeyPem; }

void WriteManifest(const QString& folder, const QByteArray& manifest)
{
    writeFile(folder + QLatin1Char('/') + ManifestFile, manifest);
    writeFile(folder + QLatin1Char('/') + ManifestSignatureFile, sign(manifest));
}

QByteArray ReadShippedFile(const QString& folder, const QString& name)
{
    // The manifest is read and its signature checked anew at each call; nothing is remembered
    // between calls.
    return checkedFile(folder, name, manifestEntries(signedManifest(folder)));
}

// Returns the checked bytes of the needed files and of the shipped list, so the caller can work
// from what was verified instead of reading the folder again.
std::map<QString, QByteArray> VerifyRelease(const QString& folder)
{
    const std::map<QString, QByteArray> entries = manifestEntries(signedManifest(folder));
    const QStringList needed{ReferenceDatabaseFile, ProcedureArchive, TriggerArchive, MigrationArchive,
                             TableListFile, DiscardListFile, ReleaseHistoryFile};
    // Missing names are found before any large file is read and hashed.
    for (const QString& name : needed)
        if (!entries.count(name))
            fail(QStringLiteral("%1 não consta de %2").arg(name, ManifestFile));
    std::map<QString, QByteArray> kept;
    for (const auto& [name, line] : entries) {
        QByteArray bytes = checkedFile(folder, name, entries);
        // The script is unpacked and dropped: this only proves that the archive opens with this
        // program's password and holds a readable script.
        if (name == ProcedureArchive || name == TriggerArchive || name == MigrationArchive)
            ExtractScriptEntry(bytes, ArchivePassword());
        // the list of what each release shipped, which releases of an older tool lack
        if (needed.contains(name) || name == ShippedListFile)
            kept[name] = std::move(bytes);
    }
    const QString programs = folder + QLatin1Char('/') + ProgramFilesFolder;
    if (QFileInfo(programs).isSymLink())
        fail(QStringLiteral("%1 é um link simbólico").arg(ProgramFilesFolder));
    // The opposite check: a file in the programs folder that matches a program pattern but is not
    // in the manifest refuses the release, since listed files alone would not reveal an added one.
    for (const QString& name : ProgramFileNames(programs))
        if (!entries.count(ProgramFilesFolder + QLatin1Char('/') + name))
            fail(QStringLiteral("%1/%2 não consta de %3").arg(ProgramFilesFolder, name, ManifestFile));
    return kept;
}

QString ArchivePassword()
{
    // Digits of a fixed expression, so the password is in no file and no string of the program.
    qulonglong n = 1;
    // Unsigned 64-bit arithmetic wraps the same way on every machine. Packing and unpacking both
    // call this, so changing a number here makes the archives already shipped unreadable.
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
        fail(QStringLiteral("o arquivo compactado não tem %1").arg(ScriptEntry));
    // The size must be stated and within the limit before a buffer of that size is made.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(MaxScriptSize))
        fail(QStringLiteral("%1 maior que %2 MB").arg(ScriptEntry).arg(MaxScriptSize >> 20));
    zip_file_t* f = zip_fopen_encrypted(z.get(), entry.constData(), 0, password.toUtf8().constData());
    if (!f)
        fail(QStringLiteral("%1: %2").arg(ScriptEntry, QString::fromLocal8Bit(zip_strerror(z.get()))));
    // Read to the end of the entry, which alone proves the password and the bytes right, but never
    // past the stated size: an entry that holds more than it states is refused.
    QByteArray script(qsizetype(st.size) + 1, '\0');
    qsizetype done = 0;
    for (;;) {
        // The buffer has one byte more than the stated size. For a stated 10, an honest entry
        // stops at 10 of 11 bytes with a read of 0; filling the eleventh shows that the entry is
        // longer.
        if (done == script.size()) {
            zip_fclose(f);
            fail(QStringLiteral("%1 maior que o tamanho declarado").arg(ScriptEntry));
        }
        const zip_int64_t n = zip_fread(f, script.data() + done, zip_uint64_t(script.size() - done));
        // A wrong password or damaged data may show only here, as a read error, and not when the
        // entry is opened.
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
    // A blank script is refused, which is why WriteRelease packs a comment line when there is
    // nothing to migrate.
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
    // Closing the archive gives up its hold on the source; this second hold keeps the finished
    // bytes readable afterwards.
    zip_source_keep(target);
    zip_t* z = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!z) {
        zip_source_free(target);
        fail(QString::fromLocal8Bit(zip_error_strerror(&error)));
    }
    zip_source_t* data = zip_source_buffer(z, script.constData(), zip_uint64_t(script.size()), 0);
    const zip_int64_t index = zip_file_add(z, ScriptEntry.toUtf8().constData(), data, ZIP_FL_OVERWRITE);
    // Encryption must be set before zip_close, which is where the entry is compressed and written.
    // Until then libzip only points at the script's bytes.
    if (index < 0 || zip_file_set_encryption(z, zip_uint64_t(index), ZIP_EM_AES_256, password.toUtf8().constData()) != 0 ||
        zip_close(z) != 0) {
        // A failed zip_close leaves the archive open, so its message can still be read and it must
        // be discarded.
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
        // Only the bytes really read are kept.
        bytes.resize(n < 0 ? 0 : qsizetype(n));
    }
    zip_source_free(target);
    return bytes;
}

void WriteRelease(const QString& folder, const QByteArray& procedures, const QByteArray& triggers,
                  const QString& referenceDatabase, const QString& referenceName, const QByteArray& tableList,
                  const QByteArray& migration, const QByteArray& discards, const QByteArray& history,
                  const QByteArray& shipped)
{
    // The parsed list is not used; the call stands for the check it makes, before anything is
    // written.
    if (!shipped.isEmpty())
        ParseShippedList(shipped);
    if (ParseReleaseHistory(history).isEmpty())
        fail(QStringLiteral("%1: a versao precisa listar as versoes anteriores a ela (--historico <versoes.txt>); sem elas, "
                            "uma base de uma versao posterior de mesmo numero seria levada de volta a esta")
                 .arg(ReleaseHistoryFile));
    QDir().mkpath(folder);
    const QString password = ArchivePassword();
    // All contents are prepared in memory before the first file is written, so a script that
    // cannot be packed or a database that cannot be read leaves no half-written set. Empty inputs
    // get a harmless text, because VerifyRelease wants these files listed.
    const QByteArray files[][2] = {
        {ProcedureArchive.toUtf8(), PackScriptEntry(procedures, password)},
        {TriggerArchive.toUtf8(), PackScriptEntry(triggers, password)},
        {MigrationArchive.toUtf8(), PackScriptEntry(migration.trimmed().isEmpty() ? "-- nada a migrar\n" : migration, password)},
        {referenceName.toUtf8(), readFile(referenceDatabase)},
        {TableListFile.toUtf8(), tableList.isEmpty() ? TableListText({}) : tableList},
        {DiscardListFile.toUtf8(), discards.isEmpty() ? QByteArray("# nada a descartar\n") : discards},
        {ReleaseHistoryFile.toUtf8(), history},
        {ShippedListFile.toUtf8(), shipped}};
    QByteArray manifest;
    for (const auto& file : files) {
        const QString name = QString::fromUtf8(file[0]);
        // The shipped list is the one optional file: when empty it is neither written nor listed,
        // and VerifyRelease accepts its absence.
        if (name == ShippedListFile && shipped.isEmpty())
            continue;
        // A reference database that already lies in the folder under its release name is not
        // written over itself, but it still gets its line below.
        if (QFileInfo(folder + QLatin1Char('/') + name) != QFileInfo(referenceDatabase))
            writeFile(folder + QLatin1Char('/') + name, file[1]);
        // The line comes from the bytes in memory, not from a second reading of the file.
        manifest += ManifestLine(name, file[1]) + '\n';
    }
    // The program files already placed in their folder.
    const QString programs = folder + QLatin1Char('/') + ProgramFilesFolder;
    // The folder's name is part of the listed name, as VerifyRelease looks it up:
    // "programas/A.EXE".
    for (const QString& name : ProgramFileNames(programs))
        manifest += ManifestLine(ProgramFilesFolder + QLatin1Char('/') + name, readFile(programs + QLatin1Char('/') + name)) + '\n';
    // Written last, so the new manifest appears only when all the files it lists are in place.
    WriteManifest(folder, manifest);
}

QSet<QString> ParseDiscardList(const QByteArray& text)
{
    // Either a quoted name that is not empty, with inner quotes doubled, or a plain one that
    // starts with a letter.
    static const QRegularExpression name(QStringLiteral("^(\"([^\"]|\"\")+\"|[A-Za-z][A-Za-z0-9_$]*)$"));
    QSet<QString> names;
    int number = 0;
    for (const QByteArray& raw : text.split('\n')) {
        // Blank and comment lines are counted too, so the number in an error is the line in the
        // file.
        ++number;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A quoted name may hold a dot: the table ends at the first dot outside quotes.
        qsizetype dot = -1;
        bool quoted = false;
        for (qsizetype i = 0; i < line.size() && dot < 0; ++i) {
            // A doubled quote flips the state twice and so leaves it unchanged. In `"A.B".C` the
            // dot inside is passed over and the split gives `"A.B"` and `C`.
            if (line.at(i) == QLatin1Char('"'))
                quoted = !quoted;
            else if (line.at(i) == QLatin1Char('.') && !quoted)
                dot = i;
        }
        QStringList parts{dot < 0 ? line : line.left(dot)};
        // The rest stays in one piece, so `A.B.C` gives `B.C` as second part, which the pattern
        // refuses: an entry is a table or a table and one field.
        if (dot >= 0)
            parts << line.mid(dot + 1);
        QStringList cleaned;
        for (const QString& part : parts) {
            if (!name.match(part).hasMatch())
                fail(QStringLiteral("%1, linha %2: nome invalido: %3").arg(DiscardListFile).arg(number).arg(line));
            cleaned << SplitFieldList(part).value(0);
        }
        names.insert(cleaned.join(QLatin1Char('.')));
    }
    return names;
}

void DropLinesBeforeAlter(QStringList& lines)
{
    // The search is case-sensitive and the line with ALTER is kept; when no line has it, the list
    // ends up empty.
    while (!lines.isEmpty() && !lines.first().contains(QLatin1String("ALTER")))
        lines.removeFirst();
}

// Cuts a script into statements in one pass. Comments and quoted text are taken whole before the
// terminator is looked for, so a semicolon inside them does not split a statement.
QStringList SplitScript(const QString& script)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression directive(QStringLiteral("^(SET\\s|COMMIT\\b)"), QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;  // the statement as written
    QString plain;    // the same without its comments, to recognise directives
    qsizetype i = 0;
    // `current` receives everything, `plain` only code, so a directive is recognised even with a
    // comment in front of it, while statements keep their comments.
    auto take = [&](qsizetype n, bool code) {
        current += script.mid(i, n);
        if (code)
            plain += script.mid(i, n);
        i += n;
    };
    auto end = [&] {
        // With ";" in force, `SET TERM ^ ;` arrives as `SET TERM ^` and makes "^" the terminator;
        // `SET TERM ; ^` later sets it back. Other SET lines, COMMIT and pieces holding only
        // comments are dropped.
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
            // The line break is left for the next round, where it counts as code and keeps the
            // words on both sides apart. A comment with no end takes the rest of the script.
            const qsizetype stop = script.indexOf(QLatin1Char('\n'), i);
            take((stop < 0 ? script.size() : stop) - i, false);
        } else if (script.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype stop = script.indexOf(QLatin1String("*/"), i + 2);
            take((stop < 0 ? script.size() : stop + 2) - i, false);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype stop = i + 1;
            // A doubled quote is stepped over as a pair: in 'a''b' the scan goes from position 2
            // to 4 and closes at 5, taking all six characters.
            while (stop < script.size() && !(script.at(stop) == c && (stop + 1 >= script.size() || script.at(stop + 1) != c)))
                stop += script.at(stop) == c ? 2 : 1;
            // Text whose quote never closes would run past the end, so the length is cut to the
            // script's.
            take(std::min(stop + 1, script.size()) - i, true);
        } else if (script.mid(i, terminator.size()) == terminator) {
            // The terminator is skipped and does not become part of the statement.
            i += terminator.size();
            end();
        } else {
            take(1, true);
        }
    }
    // The last statement may lack a terminator; it is closed here, and an empty rest adds nothing.
    end();
    return statements;
}

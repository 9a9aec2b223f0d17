// updater-build-key <private key file> <header>: the key a clone's build signs its own release
// with. Made once, for the build folder's owner alone (a folder 0700, the file 0600, never through
// a link); the header gives its public half to the build's programs, rewritten only when it
// changes so that nothing is compiled again for nothing.
#include "keys/ReleaseKeys.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes from where the last call stopped, since write may take only part: if 100 of 119 bytes go
// out, the next call starts at 100 with 19 left. An interrupted call is repeated; any other
// failure gives false.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Gives the file's bytes, or an empty array when it is missing, a link, not a regular file,
// another user's, or open to group or others. The checks use the open descriptor, so they concern
// the very file that is read.
QByteArray readPrivate(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077)) {
        if (fd >= 0)
            ::close(fd);
        return {};
    }
    QByteArray bytes(qsizetype(st.st_size), '\0');
    const bool read = ::read(fd, bytes.data(), size_t(bytes.size())) == ssize_t(bytes.size());
    ::close(fd);
    // A short read counts as a failure, so half a key is not returned.
    return read ? bytes : QByteArray();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: updater-build-key <arquivo da chave privada> <cabecalho>\n");
        return 2;
    }
    const QByteArray keyFile = argv[1];
    try {
        const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(keyFile)).absolutePath());
        if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
            throw std::runtime_error(std::string(folder.constData()) + ": " + std::strerror(errno));
        // An existing folder passes mkdir, so its owner and mode are checked here. lstat does not
        // follow a link, which therefore fails as no folder; mode 0750 fails too, as 0750 & 077 is
        // 050.
        struct stat st {};
        if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077))
            throw std::runtime_error(std::string(folder.constData()) + ": nao e uma pasta so do dono da build (0700)");
        QByteArray privateKey = readPrivate(keyFile);
        // Whatever readPrivate refuses, an empty file included, is replaced by a new key.
        if (privateKey.isEmpty()) {
            const auto keys = NewReleaseKeys();
            privateKey = keys.first;
            ::unlink(keyFile.constData());
            // O_EXCL needs the name to be free, hence the unlink before it.
            const int fd = ::open(keyFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            // The umask can take bits from the mode given to open; fchmod sets exactly 0600 before
            // the key is written.
            const bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 && writeAll(fd, privateKey);
            if (fd >= 0)
                ::close(fd);
            if (!written)
                throw std::runtime_error(std::string(keyFile.constData()) + ": " + std::strerror(errno));
        }
        // Checks a new key and a kept one alike. A private file that holds something else stops
        // the run here and is not overwritten.
        const QByteArray publicKey = PublicKeyOf(privateKey);
        if (publicKey.isEmpty())
            throw std::runtime_error(std::string(keyFile.constData()) + ": nao e uma chave Ed25519");
        const QByteArray header = "// Made by updater-build-key: the public key of this build's own releases.\n"
                                  "#define FolhaReleasePublicKey \"" + publicKey.toHex() + "\"\n";
        QFile out(QFile::decodeName(argv[2]));
        // An equal header is left untouched, so its modification time stays and nothing that
        // includes it is rebuilt.
        if (out.open(QIODevice::ReadOnly) && out.readAll() == header)
            return 0;
        // QFile refuses to open while still open from the comparison.
        out.close();
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(header) != header.size())
            throw std::runtime_error(std::string(argv[2]) + ": " + out.errorString().toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

/*
 * Replaces or opens files beside the live database by judging the name itself, never what a link
 * there leads to. Creation runs through removePlanted and then createNew, which takes the name
 * only while nothing holds it; OpenPrivateFile first tries to keep a plain file already there and
 * falls back to the same route. TakeLiveFilesPlace judges a restored file through one descriptor
 * before giving it the live file's owner and mode. Failures come back as false or -1 with errno,
 * or as a Portuguese sentence that is empty on success.
 */
#include "PrivateFiles.h"

#include "Unitlog.h"

#include "PastaPrivada.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What lies at `path` goes, never followed; named in the log, with what the run then makes there,
// when it was not a plain file of this user with that one name.
bool removePlanted(const QString& path, const QString& madeNew)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    const QString what = Plantado(st);
    // unlink takes away the name, not what a link points to, so a link's target stays untouched. A
    // directory at the name makes it fail, and errno reaches the caller.
    if (::unlink(name.constData()) != 0)
        return false;
    if (!what.isEmpty())
        LogLine(QStringLiteral("Recusado: %1 era %2; removido sem gravar através dele, %3.").arg(path, what, madeNew));
    return true;
}

// `access` is O_WRONLY or O_RDWR; the flags that guard the name are added here, so both callers
// create under the same rules.
int createNew(const QString& path, int access)
{
    const QByteArray name = QFile::encodeName(path);
    if (!removePlanted(path, QStringLiteral("e o arquivo feito novo, só deste usuário")))
        return -1;
    // O_EXCL refuses a name that came back since the removal, even a dangling link. The EEXIST it
    // sets is what OpenPrivateFile takes as the sign to look again.
    const int fd = ::open(name.constData(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The umask can take bits away from the 0600 asked for (0277 would leave 0400), so the mode is
    // set again on the descriptor.
    if (fd >= 0 && ::fchmod(fd, 0600) != 0) {
        // close may overwrite errno, and the caller needs the reason fchmod failed.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

// The cases are told apart by how the text from MotivoPastaDoBancoAberta begins, so a change to
// its wording there must be matched here.
QString DatabaseFolderRefusal(const QString& database, std::optional<uid_t> serverUser)
{
    const QString folder = QFileInfo(database).absolutePath();
    QString which;
    const QString why = MotivoPastaDoBancoAberta(database, serverUser, &which);
    if (why.isEmpty())
        return {};
    if (why.startsWith(QStringLiteral("não pôde ser lida")))
        return QStringLiteral("A pasta da base de dados %1 %2").arg(folder, why);
    // a folder above it: whoever may write there can swap the database's folder for one of theirs
    if (which != folder && which != QFileInfo(folder).canonicalFilePath())
        return QStringLiteral("A pasta %1, no caminho da base de dados %2, %3: outro usuário poderia trocar a pasta da base "
                              "de dados por uma dele durante a atualização. %4 e execute a atualização novamente.")
            .arg(which, database, why,
                 why.startsWith(QStringLiteral("pertence a outro usuário")) ? QStringLiteral("Mova a base de dados para uma pasta sua")
                                                                              : QStringLiteral("Feche-a (chmod go-w)"));
    // closing it is its owner's to do, not this user's
    if (why.startsWith(QStringLiteral("pertence a outro usuário")))
        return QStringLiteral("A pasta da base de dados %1 %2: ele poderia pôr nela links com os nomes dos arquivos que a "
                              "atualização grava. Mova a base de dados para uma pasta sua e execute a atualização "
                              "novamente.")
            .arg(folder, why);
    return QStringLiteral("A pasta da base de dados %1 %2: outro usuário poderia pôr nela links com os nomes dos arquivos "
                          "que a atualização grava. Feche-a (chmod go-w) e execute a atualização novamente.")
        .arg(folder, why);
}

bool ClearName(const QString& path)
{
    return removePlanted(path, QStringLiteral("e a base de dados feita nova pela restauração"));
}

QString TakeLiveFilesPlace(const QString& fresh, const QString& live, std::optional<uid_t> serverUser)
{
    const QByteArray name = QFile::encodeName(fresh);
    struct stat was {}, st {}, opened {};
    // stat follows a link at the live name, so the owner and mode copied below are those of the
    // real database file.
    if (::stat(QFile::encodeName(live).constData(), &was) != 0)
        return QStringLiteral("%1: %2").arg(live, QString::fromLocal8Bit(std::strerror(errno)));
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const auto done = qScopeGuard([fd] {
        if (fd >= 0)
            ::close(fd);
    });
    // The name and the open descriptor are both looked at, so that a file swapped in between shows
    // as a different device or inode.
    if (fd < 0 || ::lstat(name.constData(), &st) != 0 || ::fstat(fd, &opened) != 0)
        return QStringLiteral("%1: %2").arg(fresh, QString::fromLocal8Bit(std::strerror(errno)));
    // The server writes the new file as its own user; on this machine's engine it is this user's.
    QString what = opened.st_dev != st.st_dev || opened.st_ino != st.st_ino ? QStringLiteral("um arquivo trocado") : Plantado(opened);
    // Without a server user the optional is empty and equals no uid, so another owner's file stays
    // refused.
    if (what.startsWith(QStringLiteral("um arquivo de outro usuário")) && opened.st_uid == serverUser)
        what.clear();
    if (!what.isEmpty())
        return QStringLiteral("%1 é %2, não a base de dados restaurada por esta atualização").arg(fresh, what);
    // Changing the owner usually needs privileges, so it is skipped when nothing differs. It comes
    // before the mode, so the live file's group bits are never granted to the old group.
    if ((opened.st_uid != was.st_uid || opened.st_gid != was.st_gid) && ::fchown(fd, was.st_uid, was.st_gid) != 0)
        return QStringLiteral("%1 não pôde passar ao dono da base de dados atual (%2): %3")
            .arg(fresh, DonoDaPasta(was.st_uid), QString::fromLocal8Bit(std::strerror(errno)));
    // The mask drops the file type: 0100660 becomes 0660, which the message shows in octal as 660.
    if ((opened.st_mode & 07777) != (was.st_mode & 07777) && ::fchmod(fd, was.st_mode & 07777) != 0)
        return QStringLiteral("%1 não pôde ter o modo da base de dados atual (%2): %3")
            .arg(fresh, QString::number(was.st_mode & 07777, 8), QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

int CreatePrivateFile(const QString& path) { return createNew(path, O_WRONLY); }

int OpenPrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Another run may make the file between the look and the open: looked at again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && Plantado(st).isEmpty()) {
            // Without O_CREAT, a file removed since the look gives ENOENT and a link put there
            // gives ELOOP; both lead to another attempt, other open errors end the call.
            const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            struct stat opened {};
            // The descriptor is used only if it is the very file that was looked at, still passes
            // Plantado and accepts mode 0600.
            if (fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
                Plantado(opened).isEmpty() && ::fchmod(fd, 0600) == 0)
                return fd;
            if (fd >= 0)
                ::close(fd);
            else if (errno != ENOENT && errno != ELOOP)
                return -1;
            continue;
        }
        const int fd = createNew(path, O_RDWR);
        // EEXIST alone means another process took the name after the removal; success or any other
        // error is final.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

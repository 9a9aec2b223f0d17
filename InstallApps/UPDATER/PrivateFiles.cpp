#include "PrivateFiles.h"

#include "Unitlog.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString userName(uid_t uid)
{
    const passwd* p = ::getpwuid(uid);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(uid);
}

// What lies at a name the Updater writes, when it is not a plain file of this user with that one
// name: someone planted it, or it is not the Updater's.
QString planted(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("um link simbólico");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("algo que não é um arquivo comum");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("um arquivo de outro usuário (%1)").arg(userName(st.st_uid));
    if (st.st_nlink != 1)
        return QStringLiteral("um arquivo com outro nome (link físico)");
    return {};
}

int createNew(const QString& path, int access)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        const QString what = planted(st);
        if (::unlink(name.constData()) != 0)
            return -1;
        if (!what.isEmpty())
            LogLine(QStringLiteral("Recusado: %1 era %2; removido sem gravar através dele, e o arquivo feito novo, só deste "
                                   "usuário.")
                        .arg(path, what));
    } else if (errno != ENOENT) {
        return -1;
    }
    const int fd = ::open(name.constData(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 && ::fchmod(fd, 0600) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

QString DatabaseFolderRefusal(const QString& database)
{
    const QString folder = QFileInfo(database).absolutePath();
    const auto refused = [&](const QString& why) {
        return QStringLiteral("A pasta da base de dados %1 %2: outro usuário poderia pôr nela links com os nomes dos arquivos "
                              "que a atualização grava. Feche-a (chmod go-w) e execute a atualização novamente.")
            .arg(folder, why);
    };
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return QStringLiteral("A pasta da base de dados %1 não pôde ser lida: %2")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno ? errno : ENOTDIR)));
    // The engine's user holds the database itself: the folder may be its own.
    struct stat file {};
    const bool engineOwns = ::stat(QFile::encodeName(database).constData(), &file) == 0 && file.st_uid == st.st_uid;
    if (st.st_uid != ::geteuid() && st.st_uid != 0 && !engineOwns)
        return refused(QStringLiteral("pertence a outro usuário (%1)").arg(userName(st.st_uid)));
    if (st.st_mode & S_IWOTH)
        return refused(QStringLiteral("pode ser gravada por todos os usuários"));
    if (st.st_mode & S_IWGRP) {
        const group* g = ::getgrgid(st.st_gid);
        return refused(QStringLiteral("pode ser gravada pelo grupo %1")
                           .arg(g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid)));
    }
    return {};
}

int CreatePrivateFile(const QString& path) { return createNew(path, O_WRONLY); }

int OpenPrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Another run may make the file between the look and the open: looked at again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && planted(st).isEmpty()) {
            const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            struct stat opened {};
            if (fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
                planted(opened).isEmpty() && ::fchmod(fd, 0600) == 0)
                return fd;
            if (fd >= 0)
                ::close(fd);
            else if (errno != ENOENT && errno != ELOOP)
                return -1;
            continue;
        }
        const int fd = createNew(path, O_RDWR);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

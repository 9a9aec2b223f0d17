#include "FirebirdEnvironment.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString firebirdLockFolder(QString* error)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/folha-fb-lock-%1").arg(getuid());
    auto refuse = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("A pasta de bloqueio do banco de dados %1 %2; remova-a ou defina FIREBIRD_LOCK "
                                    "com uma pasta sua.")
                         .arg(dir, why);
        return QString();
    };
    const QByteArray path = QFile::encodeName(dir);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(QStringLiteral("não pôde ser criada"));
    // Opened without following a link, then checked through the open folder itself: what is
    // checked is what the engine will use.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return refuse(QStringLiteral("não é uma pasta (é um link ou um arquivo)"));
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    const bool minha = ok && st.st_uid == ::geteuid();
    const bool fechada = minha && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    if (!minha)
        return refuse(QStringLiteral("pertence a outro usuário"));
    if (!fechada)
        return refuse(QStringLiteral("não pôde ser fechada aos outros usuários"));
    return dir;
}

bool prepareFirebirdEnvironment(QString* error)
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return true;
    const QString dir = firebirdLockFolder(error);
    if (dir.isEmpty())
        return false;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
    return true;
}

#include "FirebirdEnvironment.h"

#include <QDir>
#include <QFile>

#include "PastaPrivada.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the user can do about a folder refused: only what they own at that name can they remove
// (the temporary folder is sticky), and any folder of theirs can be named instead.
QString conselho(const QByteArray& caminho)
{
    struct stat st {};
    if (::lstat(caminho.constData(), &st) == 0 && st.st_uid == ::geteuid())
        return QStringLiteral("remova-a ou defina FIREBIRD_LOCK com uma pasta sua.");
    if (::lstat(caminho.constData(), &st) == 0)
        return QStringLiteral("só %1 ou o administrador pode removê-la; defina FIREBIRD_LOCK com uma pasta sua.")
            .arg(DonoDaPasta(st.st_uid));
    return QStringLiteral("defina FIREBIRD_LOCK com uma pasta sua.");
}

// A folder the user named is theirs to keep as it is: checked, never closed nor emptied. The
// engine writes its lock files there, so it must be a folder of this user that they may write.
bool verificaPastaDefinida(const QString& dir, QString* motivo)
{
    const QByteArray caminho = QFile::encodeName(dir);
    if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST) {
        *motivo = QStringLiteral("não existe e não pôde ser criada (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    if (::stat(caminho.constData(), &st) != 0)
        *motivo = QStringLiteral("não pôde ser aberta (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    else if (!S_ISDIR(st.st_mode))
        *motivo = QStringLiteral("não é uma pasta");
    else if (st.st_uid != ::geteuid())
        *motivo = MotivoPastaAlheia(st.st_uid);
    else if (::faccessat(AT_FDCWD, caminho.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        *motivo = QStringLiteral("não aceita escrita deste usuário");
    else
        return true;
    return false;
}

}  // namespace

QString firebirdLockFolder(QString* error)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/folha-fb-lock-%1").arg(getuid());
    QString motivo;
    if (PreparaPastaPrivada(dir, &motivo))
        return dir;
    if (error)
        *error = QStringLiteral("A pasta de bloqueio do banco de dados %1 %2; %3")
                     .arg(dir, motivo, conselho(QFile::encodeName(dir)));
    return QString();
}

bool prepareFirebirdEnvironment(QString* error)
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString dir = QFile::decodeName(qgetenv("FIREBIRD_LOCK"));
        QString motivo;
        if (verificaPastaDefinida(dir, &motivo))
            return true;
        if (error)
            *error = QStringLiteral("A pasta de bloqueio do banco de dados %1 (FIREBIRD_LOCK) %2; defina FIREBIRD_LOCK com "
                                    "uma pasta sua.")
                         .arg(dir, motivo);
        return false;
    }
    const QString dir = firebirdLockFolder(error);
    if (dir.isEmpty())
        return false;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
    return true;
}

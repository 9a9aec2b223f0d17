#include "FirebirdEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "PastaPrivada.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <pwd.h>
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

// The engine's own files in its lock folder: plain files of this user, or of the database server's
// account when the program runs as root (the engine hands them over to it).
bool doMotor(const struct stat& st)
{
    if (S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_uid != ::geteuid() && ::geteuid() == 0)
        return ContaDoServidor() == st.st_uid;
    return Plantado(st).isEmpty();
}

// The engine opens its lock and trace files by name and follows whatever stands there: a folder
// once open to others may still hold their links after it was closed. The first entry of the open
// folder the engine did not make, said with its name ("guarda fb_init, um link simbólico"); empty
// when every entry is the engine's own. Entries are looked at, never followed.
QString plantadoNaPasta(int pasta)
{
    QString achado;
    const bool lida = ParaCadaEntrada(pasta, [&](const char* nome, const struct stat* st) {
        if (st && doMotor(*st))
            return true;
        const QString oQue = st ? Plantado(*st) : QString();
        achado = QStringLiteral("guarda %1, %2")
                     .arg(QFile::decodeName(nome), oQue.isEmpty() ? QStringLiteral("algo que não é um arquivo comum") : oQue);
        return false;
    });
    if (!lida)
        return QStringLiteral("não pôde ser lida (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return achado;
}

// The lock folder is judged whole, as the database's path is: the engine opens it by name, again
// and again, so another user who may rename in any folder above it could swap it for one of theirs
// while the program works. Why not, with the advice, or false when every folder above is sound
// (what the lock folder itself is, the callers judge). It is made first, for the path to end there.
bool caminhoAbertoAcima(const QString& dir, QString* motivo, QString* conselho)
{
    const QByteArray caminho = QFile::encodeName(dir);
    ::mkdir(caminho.constData(), 0700);
    struct stat st {};
    if (::lstat(caminho.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;  // a link or what is not a folder: said as such by the callers
    QString qual;
    const QString porque = PrimeiraPastaAberta(dir, QStringLiteral("/"), &qual, ContaDoServidor());
    if (porque.isEmpty() || qual == QFileInfo(dir).canonicalFilePath())
        return false;
    *motivo = QStringLiteral("está dentro da pasta %1, que %2: outro usuário poderia trocá-la por uma dele").arg(qual, porque);
    *conselho = porque.startsWith(QStringLiteral("pode ser gravada"))
                    ? QStringLiteral("feche a pasta %1 (chmod go-w) ou defina FIREBIRD_LOCK com uma pasta sua.").arg(qual)
                    : QStringLiteral("defina FIREBIRD_LOCK com uma pasta sua.");
    return true;
}

const QString ConselhoPlantado = QStringLiteral("remova-o, esvazie a pasta ou defina FIREBIRD_LOCK com uma pasta nova só sua.");

// A folder the user named is theirs to keep as it is: checked, never closed nor emptied. The
// engine writes its lock files there and follows whatever lies at their names, so it must be the
// folder itself (not a link to one), of this user, closed to every other user and writable.
// *motivo says what is wrong, *conselho what the user can do about it.
bool verificaPastaDefinida(const QString& dir, QString* motivo, QString* conselho)
{
    const QByteArray caminho = QFile::encodeName(dir);
    *conselho = QStringLiteral("defina FIREBIRD_LOCK com uma pasta sua.");
    if (caminhoAbertoAcima(dir, motivo, conselho))
        return false;
    if (::mkdir(caminho.constData(), 0700) != 0 && errno != EEXIST) {
        *motivo = QStringLiteral("não existe e não pôde ser criada (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    if (::lstat(caminho.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        *motivo = QStringLiteral("é um link simbólico");
        *conselho = QStringLiteral("defina FIREBIRD_LOCK com o caminho da própria pasta, que deve ser só sua (chmod 700).");
        return false;
    }
    // Checked through the open folder: what is checked is what the engine will use.
    const int fd = ::open(caminho.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int erro = errno;
        if (::lstat(caminho.constData(), &st) == 0 && !S_ISDIR(st.st_mode))
            *motivo = QStringLiteral("não é uma pasta");
        else if (::lstat(caminho.constData(), &st) == 0 && st.st_uid != ::geteuid())
            *motivo = MotivoPastaAlheia(st.st_uid);
        else
            *motivo = QStringLiteral("não pôde ser aberta (%1)").arg(QString::fromLocal8Bit(std::strerror(erro)));
        return false;
    }
    const bool lida = ::fstat(fd, &st) == 0;
    const bool gravavel = ::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) == 0;
    if (!lida || !S_ISDIR(st.st_mode))
        *motivo = QStringLiteral("não é uma pasta");
    else if (st.st_uid != ::geteuid())
        *motivo = MotivoPastaAlheia(st.st_uid);
    else if (st.st_mode & (S_IWGRP | S_IWOTH)) {
        // closing it is not enough: what others planted in it meanwhile would stay
        *motivo = QStringLiteral("pode ser gravada por outros usuários");
        *conselho = QStringLiteral("esvazie-a e feche-a (chmod 700) ou defina FIREBIRD_LOCK com uma pasta nova só sua.");
    } else if (!gravavel) {
        *motivo = QStringLiteral("não aceita escrita deste usuário");
        *conselho = QStringLiteral("dê-lhe permissão de escrita (chmod u+w) ou defina FIREBIRD_LOCK com outra pasta só sua.");
    } else if (*motivo = plantadoNaPasta(fd); !motivo->isEmpty())
        *conselho = ConselhoPlantado;
    ::close(fd);
    return motivo->isEmpty();
}

}  // namespace

QString firebirdLockFolder(QString* error)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/folha-fb-lock-%1").arg(getuid());
    QString motivo, aviso;
    if (caminhoAbertoAcima(dir, &motivo, &aviso)) {
        if (error)
            *error = QStringLiteral("A pasta de bloqueio do banco de dados %1 %2; %3").arg(dir, motivo, aviso);
        return QString();
    }
    if (PreparaPastaPrivada(dir, &motivo)) {
        // a folder of this user alone now, but what others planted before it was closed may remain
        const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        motivo = fd < 0 ? QStringLiteral("não pôde ser aberta (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)))
                        : plantadoNaPasta(fd);
        if (fd >= 0)
            ::close(fd);
        if (motivo.isEmpty())
            return dir;
        if (error)
            *error = QStringLiteral("A pasta de bloqueio do banco de dados %1 %2; %3").arg(dir, motivo, ConselhoPlantado);
        return QString();
    }
    if (error)
        *error = QStringLiteral("A pasta de bloqueio do banco de dados %1 %2; %3")
                     .arg(dir, motivo, conselho(QFile::encodeName(dir)));
    return QString();
}

bool prepareFirebirdEnvironment(QString* error)
{
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString dir = QFile::decodeName(qgetenv("FIREBIRD_LOCK"));
        QString motivo, conselho;
        if (verificaPastaDefinida(dir, &motivo, &conselho))
            return true;
        if (error)
            *error = QStringLiteral("A pasta de bloqueio do banco de dados %1 (FIREBIRD_LOCK) %2; %3").arg(dir, motivo, conselho);
        return false;
    }
    const QString dir = firebirdLockFolder(error);
    if (dir.isEmpty())
        return false;
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
    return true;
}

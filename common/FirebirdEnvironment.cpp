#include "FirebirdEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "PastaPrivada.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <optional>
#include <fcntl.h>
#include <langinfo.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// A folder on the way to the lock folder another user may rename in, said with the advice.
void dentroDe(const QString& acima, const QString porque, QString* motivo, QString* conselho)
{
    *motivo = QStringLiteral("está dentro da pasta %1, que %2: outro usuário poderia trocá-la por uma dele").arg(acima, porque);
    *conselho = porque.startsWith(QStringLiteral("pode ser gravada"))
                    ? QStringLiteral("feche a pasta %1 (chmod go-w) ou defina FIREBIRD_LOCK com uma pasta sua.").arg(acima)
                    : QStringLiteral("defina FIREBIRD_LOCK com uma pasta sua.");
}

const QString ConselhoPlantado = QStringLiteral("remova-o, esvazie a pasta ou defina FIREBIRD_LOCK com uma pasta nova só sua.");

// A folder the user named is theirs to keep as it is: checked, never closed nor emptied. The
// engine writes its lock files there and follows whatever lies at their names, so it must be the
// folder itself (not a link to one), of this user, closed to every other user and writable.
// The open folder, or -1 with *motivo saying what is wrong and *conselho what the user can do.
int verificaPastaDefinida(const QString& dir, QString* motivo, QString* conselho, QString* real)
{
    *conselho = QStringLiteral("defina FIREBIRD_LOCK com uma pasta sua.");
    // Walked to from the root and opened once: what is checked is the folder the engine is given.
    QString acima;
    const int fd = AbrePastaPeloCaminho(dir, true, motivo, &acima, real, ContaDoServidor());
    if (fd < 0) {
        if (!acima.isEmpty())
            dentroDe(acima, *motivo, motivo, conselho);
        else if (*motivo == QStringLiteral("é um link simbólico"))
            *conselho = QStringLiteral("defina FIREBIRD_LOCK com o caminho da própria pasta, que deve ser só sua (chmod 700).");
        return -1;
    }
    struct stat st {};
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
    if (motivo->isEmpty())
        return fd;
    ::close(fd);
    return -1;
}

// The default folder, judged as verificaPastaDefinida judges one the user set, but closed and
// emptied when it was left open (an older release made it so). The open folder, or -1 with the
// sentence in *error.
int abrePastaPadrao(const QString& dir, QString* real, QString* error)
{
    QString motivo, acima, aviso;
    const int fd = AbrePastaPrivada(dir, &motivo, &acima, real);
    if (fd < 0) {
        if (!acima.isEmpty())
            dentroDe(acima, motivo, &motivo, &aviso);
        else
            aviso = ConselhoDaPastaRecusada(dir, QStringLiteral("defina FIREBIRD_LOCK com uma pasta sua."));
    } else if (motivo = plantadoNaPasta(fd); !motivo.isEmpty()) {
        // a folder of this user alone now, but what others planted before it was closed may remain
        aviso = ConselhoPlantado;
        ::close(fd);
    } else {
        return fd;
    }
    if (error)
        *error = QStringLiteral("A pasta de bloqueio do banco de dados %1 %2; %3").arg(dir, motivo, aviso);
    return -1;
}

}  // namespace

QString firebirdLockFolder(QString* error)
{
    QString real;
    const int fd = abrePastaPadrao(QDir::tempPath() + QStringLiteral("/folha-fb-lock-%1").arg(getuid()), &real, error);
    if (fd < 0)
        return QString();
    ::close(fd);
    return real;
}

bool prepareFirebirdEnvironment(QString* error)
{
    QString real;
    int fd = -1;
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        const QString dir = QFile::decodeName(qgetenv("FIREBIRD_LOCK"));
        QString motivo, conselho;
        fd = verificaPastaDefinida(dir, &motivo, &conselho, &real);
        if (fd < 0) {
            if (error)
                *error = QStringLiteral("A pasta de bloqueio do banco de dados %1 (FIREBIRD_LOCK) %2; %3").arg(dir, motivo, conselho);
            return false;
        }
    } else {
        fd = abrePastaPadrao(QDir::tempPath() + QStringLiteral("/folha-fb-lock-%1").arg(getuid()), &real, error);
        if (fd < 0)
            return false;
    }
    // The engine opens the folder by name again and again: it is given the real path just judged,
    // in which no other user may rename. Not this process's handle of it (/proc/self/fd/N): the
    // engine keeps the paths of its trace files in the folder's shared memory, where every other
    // process on the folder reads them.
    ::close(fd);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(real));
    return true;
}

void usaNomesDeArquivoUtf8()
{
    if (const char* atual = nl_langinfo(CODESET); atual && qstrcmp(atual, "UTF-8") == 0)
        return;
    if (!setlocale(LC_CTYPE, "C.UTF-8"))
        setlocale(LC_CTYPE, "C.utf8");
}

#include "FirebirdEnvironment.h"

#include <QDir>
#include <QFile>

#include "PastaPrivada.h"

#include <unistd.h>

QString firebirdLockFolder(QString* error)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/folha-fb-lock-%1").arg(getuid());
    QString motivo;
    if (PreparaPastaPrivada(dir, &motivo))
        return dir;
    if (error)
        *error = QStringLiteral("A pasta de bloqueio do banco de dados %1 %2; remova-a ou defina FIREBIRD_LOCK "
                                "com uma pasta sua.")
                     .arg(dir, motivo);
    return QString();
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

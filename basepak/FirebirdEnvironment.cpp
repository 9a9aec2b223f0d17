/*
 * Sets a per-user Firebird lock folder, named by uid, through the process environment.
 */
#include "FirebirdEnvironment.h"

#include <QDir>

#include <unistd.h>

void prepareFirebirdEnvironment()
{
    // A variable set but empty counts as unset.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    const QString dir = QDir::tempPath() + QStringLiteral("/folha-fb-lock-%1").arg(getuid());
    QDir().mkpath(dir);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
}

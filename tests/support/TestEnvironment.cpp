#include "support/TestEnvironment.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>

#include "support/processo/ProcessoDeTeste.h"

namespace testsupport {
void prepareProcessEnvironment()
{
    PastaTravasPropria();
    // Programs run side by side: each keeps the user's and the machine's settings in a folder of
    // its own, so one program's teardown never flips a setting under another's running case.
    static QTemporaryDir configuracoes;
    if (!configuracoes.isValid())
        qFatal("No folder for the settings: %s", qPrintable(configuracoes.errorString()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracoes.filePath(QStringLiteral("usuario")));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, configuracoes.filePath(QStringLiteral("maquina")));
}
}  // namespace testsupport

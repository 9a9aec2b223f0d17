#include "support/TestEnvironment.h"

#include <QtGlobal>

#include "FirebirdEnvironment.h"

namespace testsupport {
void prepareProcessEnvironment()
{
    QString erro;
    if (!prepareFirebirdEnvironment(&erro))
        qFatal("%s", qPrintable(erro));
}
}  // namespace testsupport

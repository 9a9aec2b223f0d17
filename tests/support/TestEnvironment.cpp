#include "support/TestEnvironment.h"

#include "FirebirdEnvironment.h"

namespace testsupport {
void prepareProcessEnvironment()
{
    prepareFirebirdEnvironment();
}
}  // namespace testsupport

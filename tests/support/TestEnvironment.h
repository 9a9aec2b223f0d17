#pragma once

namespace testsupport {
// Points the embedded engine at a lock folder of this user before Firebird is first touched.
void prepareProcessEnvironment();
}

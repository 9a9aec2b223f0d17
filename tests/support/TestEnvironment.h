#pragma once

namespace testsupport {
// Points the embedded engine at a lock folder of this program alone before Firebird is first
// touched, and gives the program settings of its own.
void prepareProcessEnvironment();
}

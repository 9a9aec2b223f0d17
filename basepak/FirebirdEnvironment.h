#pragma once

// Gives the embedded engine a lock folder this user owns (the default one may belong to another
// user) unless FIREBIRD_LOCK is already set. Call before the first database is touched.
void prepareFirebirdEnvironment();

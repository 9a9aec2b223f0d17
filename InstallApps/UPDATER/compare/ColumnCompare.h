#pragma once
// What turns a column that both tables have, defined differently, into DDL that keeps the data:
// widening type changes, defaults and nullability through ALTER TABLE ... ALTER COLUMN. A change
// that would lose data or that Firebird cannot make is refused: a comment in the script and an
// error, so the run fails instead of leaving the difference behind.

#include "compare/Table.h"

namespace cmp {

class Comparer;

// 0 same type, 1 the target's type (to) can become the master's (n), -1 it cannot (narrowing).
// Domain-based sides are read through their domains.
int checkConversion(const Field& n, const Field& to);
// Why Firebird cannot turn to's definition into n's (character set, collation, BLOB sub-type,
// timestamp and floating point); empty when it can.
QString unsupportedChange(const Field& n, const Field& to, bool compareCharSets);

// Every column of every paired table; false, after reporting, when a change was refused.
bool compareColumns(Comparer& comparer);

}  // namespace cmp

#pragma once
// What turns a column that both tables have, defined differently, into DDL that keeps the data:
// widening type changes, defaults and nullability through ALTER TABLE ... ALTER COLUMN. A change
// that would lose data or that Firebird cannot make (NOT NULL over rows without a value included)
// is refused while comparing: a comment in the script and an error, so nothing runs.

#include "compare/Table.h"

namespace cmp {

class Comparer;

// 0 same type, 1 the target's type (to) can become the master's (n), -1 it cannot (narrowing).
// Domain-based sides are read through their domains.
int checkConversion(const Field& n, const Field& to);
// Why a change of character set, collation or BLOB sub-type cannot be made (Firebird keeps them
// through a type change), in the user's words; empty when there is none.
QString unsupportedChange(const Field& n, const Field& to, bool compareCharSets);
// Why to's type cannot become n's (Firebird refuses it, or values would be lost), in the user's
// words and naming both types; empty when it can.
QString refusedConversion(const Field& n, const Field& to);

// Why a column of the target cannot become NOT NULL: its rows without a value (every row of the
// table when column is empty, the column being new), counted, with the first keys; empty when none.
QString nullRows(Comparer& comparer, const QString& table, const QString& column);
// The target's rows that hold a value in the column (every row when column is empty); -1 when the
// target cannot be read.
qlonglong rowsWithValue(Comparer& comparer, const QString& table, const QString& column);
// Reports a column change the comparison refuses, naming table and column.
void refuseColumn(Comparer& comparer, const QString& table, const QString& column, const QString& why);

// Every column of every paired table; false, after reporting, when a change was refused.
bool compareColumns(Comparer& comparer);

}  // namespace cmp

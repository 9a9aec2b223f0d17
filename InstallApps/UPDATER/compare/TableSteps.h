#pragma once
// The comparison steps for tables: which paired tables and columns are equal, the tables and
// columns the target lacks, those it has and the master does not, and the column positions.

namespace cmp {

class Comparer;

// Marks every paired table and column equal or not; runs before any statement is written.
void compareTables(Comparer& comparer);
// The master tables the target lacks: created without their computed columns, which follow.
void createTables(Comparer& comparer);
// The columns the target's tables lack (computed ones in a second pass); false, after reporting,
// when one could not be written.
bool createTableFields(Comparer& comparer);
// Differences of paired tables and their columns; false, after reporting, when a change was refused.
bool alterTables(Comparer& comparer);
// Marks the tables whose columns are the same but in another order.
void checkFieldOrder(Comparer& comparer);
// The target's columns, then tables, that the master lacks; one that holds a value and is not
// among the comparer's discardable ones is refused (false, after reporting).
bool dropFieldsAndTables(Comparer& comparer);
// Every column of a table whose columns were added, dropped or reordered gets its position.
void updateFieldPositions(Comparer& comparer);

}  // namespace cmp

#pragma once
// Statements kept prepared on a connection, for a long run that repeats its statements.

namespace vcl {

class Database;

// Statements a query frees stay prepared and go to the next query of the same text, one query
// at a time: for a run that repeats its statements employee after employee. Off (the default)
// frees them, and turning it off frees those kept.
void keepStatements(Database& db, bool on);

}  // namespace vcl

#pragma once
// Which words a server version reserves, and the one rule for writing a name into a statement:
// double quotes when the name could not stand bare (inner double quotes doubled).

#include "compare/Options.h"

#include <QString>

namespace cmp {

// The keyword kind of a word of the parsers' table for that version; 1 when the word is no
// keyword there (it then scans as an ordinary identifier). Synonyms (ASC/ASCENDING, CHAR/CHARACTER,
// DEC/DECIMAL, DESC/DESCENDING, INT/INTEGER) share one kind.
int reservedToken(const QString& word, ServerVersion version);

// True when the name must be written in double quotes (SQL dialect 3) for that version.
bool needsQuotes(const QString& name, ServerVersion version);

// Every identifier reaches DDL through here: in dialect 3 a name that needs quotes is enclosed in
// double quotes with inner double quotes doubled; otherwise it stands as it is.
QString quoteIdentifier(const QString& name, ServerVersion version, int sqlDialect = 3);

}  // namespace cmp

#pragma once
// What an attachment has done, for the benchmarks that weigh a piece of work by it.

#include <QtGlobal>

namespace vcl {

class Database;

// How many statements ran through the attachment since it was created (each run of a query, a
// select's opening included).
quint64 statementsRun(const Database& db);

}  // namespace vcl

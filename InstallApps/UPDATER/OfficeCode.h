#pragma once
// The office's own code in a database the Updater works on: judged by its compiled body before any
// statement of the run (common/CodigoDoBanco.h, as the program judges it), and every table trigger
// whose body is not the release's kept from firing while the run writes the database.

#include "TableRefresh.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace cmp {
class Connection;
class Query;
}

// The refusal, in the user's words, of a database holding code the Updater does not run: each
// piece named with why, and whose file it is. Empty when every piece may run. The database-level
// triggers and the external functions themselves are not refused: the Updater never runs them and
// keeps them as they are; the code that calls such a function is.
QString OfficeCodeRefusal(cmp::Connection& database, const QString& file);

// The refusal of a body the run compiled from the text the database keeps (`what`: "o procedimento
// P"), judged as compiled, in the transaction that wrote it and before it commits: empty when every
// piece of `object` (the procedure, trigger or package written) may run. The rest of the database's
// code was judged before the run's first statement; a name that finds no piece judges it all. The
// query of an object's code is prepared once for the whole script, which writes back hundreds.
class TCompiledBodyJudge {
public:
    explicit TCompiledBodyJudge(cmp::Connection& database);
    ~TCompiledBodyJudge();
    QString Refusal(const QString& what, const QString& object);

private:
    cmp::Connection& m_database;
    std::unique_ptr<cmp::Query> m_objectCode;
};

// The active table triggers of `database` whose body is no release's where the release put it (in
// `reference`, the release's own, or where an earlier release did), "NAME\tTABLE" each: chosen by
// the body, whatever the trigger's name says (GatilhosQueNaoDisparam).
QStringList OfficeTableTriggers(cmp::Connection& database, cmp::Connection& reference);

// The database's objects (SchemaObjects), each with the lines of db/codigo-entregue.txt its compiled
// bodies and its definition would be, by which its release is placed where VERSAO tells none apart.
TDatabaseObjects ObjectsAndTheirBodies(cmp::Connection& database);

// db/codigo-entregue.txt as this build read it: where each release put each body and definition.
const TShippedCode& ShippedCode();

#pragma once
// Step 5 of the update run: the tables named in the shipped table list are brought in line with the
// reference database (missing rows inserted, differing rows overwritten where the list says so,
// never a row deleted; the payroll's own rows matched by what they mean, see TRefreshOutcome), and
// the generators that feed their keys are moved past the highest key.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace cmp {
class Connection;
class TableDataComparer;
}

// The shipped table list: UTF-8 text, a header naming the seven columns, one tab-separated line
// per table. Checked against the manifest like every shipped file.
extern const QString TableListFile;
extern const QString TableListHeader;

struct TTableListRow {
    int seq = 0;
    QString Tabela;
    QString Gerador;  // "generator,field" or empty
    QString Chaves;
    QString IdFields;
    bool Override = false;
    bool ApenasDbNovo = false;
};

// The rows of a table list in ascending seq; a malformed line raises std::runtime_error naming
// the file and the line.
std::vector<TTableListRow> ParseTableList(const QByteArray& text);
// The text of a table list (the header and one line per row).
QByteArray TableListText(const std::vector<TTableListRow>& rows);

// The items between commas, trimmed, empty ones skipped, each through UpperIfLetter; an item in
// double quotes is a name of its own case, taken without the quotes.
QStringList SplitFieldList(const QString& text);
// The text in upper case when it begins with an ASCII letter, else unchanged.
QString UpperIfLetter(const QString& text);

// The table list of a release, read from its reference database: every table of its own that holds
// rows (VERSAO, which the run writes itself, and temporary tables left out), matched by its natural
// key: its primary key, unless that is one column its insert trigger's generator feeds (an id) and
// the table has another unique key (a constraint, or a unique index, computed or not: its columns),
// which then matches the rows while the id is translated (GERADOR names the generator and the id).
// Rows missing in the customer's database are inserted; only the system's own catalogues are
// overwritten. Parents come before the tables whose foreign keys name them.
std::vector<TTableListRow> ReferenceTableList(cmp::Connection& reference);
// The objects a database's structure holds, as "KIND NAME" lines (TABLE, VIEW, PROCEDURE, TRIGGER,
// DOMAIN, EXCEPTION, SEQUENCE, INDEX, CONSTRAINT, ROLE, FUNCTION), sorted; the server's own and
// the names it made up (RDB$..., INTEG_...) left out, as are the indexes of keys.
QStringList SchemaObjects(cmp::Connection& database);
// "KIND NAME" objects in the user's words, joined: "procedimento P, visão V".
QString ObjectsInWords(const QStringList& objects);
// The list of every object a release of the system shipped, as the release carries it: "KIND NAME
// desde R" a line, with "ate R" when a later release no longer shipped it (R the first and the last
// release that did, as the release history names them; an object shipped again later has a line for
// each time). The release tools write it from the history of the scripts (ShippedListText); a line
// without "desde" (an older tool's) is taken as shipped from the first release. '#' comments. Raises
// std::runtime_error naming a malformed line.
extern const QString ShippedListFile;
struct TShippedObject {
    QString Kind, Name, Since, Until;  // Since/Until empty: from the first release / to this one
};
std::vector<TShippedObject> ParseShippedList(const QByteArray& text);
// Where each release of the system put each compiled body and each table's definition, as
// db/codigo-entregue.txt keeps them ("KIND NAME TABLE WHEN SHA-256 RELEASE", the release the first
// that shipped it, "VERSAO DIGEST ..." each release the list read, in the history's order): each
// place and body with the place of the release that first shipped it among those the list read.
struct TShippedCode {
    QHash<QString, qsizetype> FirstShipped;      // "KIND NAME TABLE WHEN SHA-256": its first release's place
    QHash<QString, QList<qsizetype>> Changed;    // "KIND NAME TABLE WHEN": the places of the releases that changed it
    QHash<QString, qsizetype> Releases;          // each release's digest (as its name ends after '+'): its place
    // Whether the body or definition is the one the release at `at` had where it stands: the last
    // that any release up to it shipped there.
    bool AtRelease(const QString& line, qsizetype at) const;
};
TShippedCode ParseShippedCode(const QByteArray& text);

// A database's objects as its release is placed by them: "KIND NAME" each, as SchemaObjects reads
// them, and by object the lines of db/codigo-entregue.txt its compiled bodies and its definition
// would be (a table's definition and computed columns, a CHECK rule's triggers, a procedure's,
// view's, trigger's, domain's or index expression's body); an object with none is known by its
// name alone.
struct TDatabaseObjects {
    TDatabaseObjects() = default;
    TDatabaseObjects(QStringList objects) : Objects(std::move(objects)) {}  // NOLINT: names alone
    QStringList Objects;
    QHash<QString, QStringList> Bodies;
};

// What the list says of one database: the names its own release shipped, and every name it lists.
// The database's release is placed by its VERSAO where that names one release of the history (or
// this one); a bare number every build of that number wrote, or none, places it among the releases
// of the history by what the database's objects are (`databaseObjects`, asked for only then): an
// object vouches for a release that shipped one of its kind and name only when each of its bodies
// and its definition is the one that release had (`code`; one known by its name alone vouches for
// none, and for a release the code list never read the name alone vouches). The database is at
// the releases every compiled body that vouches for any of them vouches for (a body only a
// release's code has), never past a release that left nothing in it from the earliest of those on
// (neither an object it added nor a body or definition it wrote: an office drops an object, not
// all a release brought), and of those at the ones every table's shape and key that vouches
// vouches for (the office may shape its own as the release does); where no release has them all,
// those whose vouching objects no other's include. Never by how many names a release misses or
// holds: an object the office dropped makes no release's object the office's. Where more than one
// remains, the database's release shipped only what every one of them did: an object under a name
// its release may not have had, with a body or definition no release there gave it, is the
// office's. What every one of them shipped that the database lacks and this release ships is the
// system's, brought back (`BroughtBack`). A name the reference has that the list does not name is
// this release's new one. Without the list (`Known` false) every name the release has is taken as
// one every release shipped.
struct TShippedNames {
    bool Known = false;
    bool AtThisRelease = false;  // the database is at the release: what the list does not name, it shipped
    QSet<QString> OfDatabase;
    QSet<QString> Listed;
    QStringList PlacedAt;     // the releases the database was placed at (one, unless its VERSAO told none apart)
    QStringList BroughtBack;  // "KIND NAME": the system's objects its release shipped that the database lacks
    // Whether the database's own release shipped an object of that name.
    bool ShippedToDatabase(const QString& name) const
    {
        return !Known || OfDatabase.contains(name) || (AtThisRelease && !Listed.contains(name));
    }
    // A name the list gives a release, but not one the database's own release shipped.
    bool OnlyOtherReleases(const QString& name) const { return Known && Listed.contains(name) && !OfDatabase.contains(name); }
};
TShippedNames ShippedNamesOf(const std::vector<TShippedObject>& list, const QStringList& history, const QString& databaseRelease,
                             const QString& release, const std::function<TDatabaseObjects()>& databaseObjects = {},
                             const TShippedCode& code = {});
// What each release of `releases` shipped by the list ("KIND NAME", sorted), the releases named
// exactly as the list names them. Raises std::runtime_error naming a line whose release is none of them.
std::vector<QStringList> ObjectsOfReleases(const std::vector<TShippedObject>& list, const QStringList& releases);
// One release of the history and what it shipped, as the release tools read it from the scripts of
// its commit.
struct TReleaseObjects {
    QString Release, Commit;
    QStringList Objects;  // "KIND NAME", as SchemaObjects reads them
};
// The list's lines for the releases, oldest first: each object "desde" the first release of each
// run of releases that shipped it, "ate" the last of that run unless it reaches the last release.
QByteArray ShippedListText(const std::vector<TReleaseObjects>& releases);

// The names of the objects a list of "KIND NAME" lines (every object a release of the system ever
// shipped, kept beside the scripts) holds and the reference's `SchemaObjects` lacks: what earlier
// releases shipped and this one does not, which its discard list names so that the Updater drops
// them rather than keep them as the office's. Raises std::runtime_error naming a malformed line.
QStringList NoLongerShipped(const QByteArray& shippedList, const QStringList& referenceObjects);

// The tables whose every row is the system's, which the release overwrites (an office's rows of
// other keys stay): the system events, the help lists and the parameters' definitions.
const std::set<QString>& SystemCatalogues();
// The unique system events whose event of the plan only carries an official table (the income
// tax's monthly reduction): it is brought like the official tables to a database with events of its
// own where none of them answers it; every other event of the plan reaches new databases only.
const std::set<qint64>& CarriedSystemEvents();
// A value every earlier release shipped in one column of an official table whose rows this release
// ships with another (the law's): a row of a database that still holds it there takes the
// release's value, nobody having typed it; a row holding another value is the office's, kept and
// named as any row it typed otherwise.
struct TShippedValue {
    QString Table, Column;
    QVariant Shipped;
};
const std::vector<TShippedValue>& EarlierShippedValues();
// The columns of a table that an index expression reads, in the order they appear.
QStringList ExpressionColumns(const QString& expression, const std::set<QString>& tableColumns);

// What the refresh of one database leaves to it on purpose, which the final check then does not
// ask for. Rows are matched by the listed key, except the payroll's own:
// - the standard event plan (the events and every listed table whose rows name an event, the value
//   tables aside) reaches only a database without any event: in one with events of its own, an
//   event of the plan's code or id would be another event there;
// - the official value tables are matched by their event (the event that answers the same unique
//   system event, else the one of the same code) and date, their brackets by table and number,
//   and take the database's own ids; a table whose event the database lacks stays out, named in
//   the log; a table the database has keeps its brackets unless the list overwrites them;
// - the event of the plan that carries an official table of a unique system event the database
//   answers with none of its events (CarriedSystemEvents) comes with its link before the tables;
//   where an event of the database holds its code, under the first free code after it, told to the
//   office;
// - a row the database refuses by its own keys or rules (another row holds its unique value, the
//   row it names is missing, a trigger's exception) stays out, named in the log: the run goes on.
struct TRefreshOutcome {
    bool OwnEvents = false;           // the database had events when the step began
    std::set<QString> PlanTables;     // the tables of the plan (whatever the list holds)
    std::map<QString, int> Refused;   // rows refused by the database, by table
    std::set<qint64> NewValueTables;  // value tables the step created, by the database's id
    QStringList Notices;              // what the office must know or do itself, told with the run's result
    // The ids the release's rows have here where they differ (a table matched by a natural key
    // whose id was another row's here): by table, the release's id to this database's. The rows
    // that refer to them take this database's.
    std::map<QString, std::map<qint64, qint64>> Ids;
};

// Reads from the target, before the first table, what decides how the payroll's rows are matched.
TRefreshOutcome BeginReferenceRefresh(cmp::Connection& target);
// The list in the order the step follows: seq, the value tables last (their events are found
// through the system-event links, which the plan brings).
std::vector<TTableListRow> RefreshOrder(std::vector<TTableListRow> rows);
// Brings one listed table's rows from the comparer's master into its target (both connected, the
// comparer set to update at once) and moves its generator; what stays out is logged. Raises when
// the step cannot go on.
void RefreshReferenceTable(cmp::TableDataComparer& comparer, const TTableListRow& row, TRefreshOutcome& outcome);

// The rows the list brings that the target lacks (or, for a table that overwrites, holds with other
// values), less what the refresh left out on purpose: one line per table, empty when every row is
// there. Tables kept for a new database are left out unless `newDatabase`.
QStringList MissingReferenceRows(cmp::Connection& reference, cmp::Connection& target,
                                 const std::vector<TTableListRow>& rows, bool newDatabase,
                                 const TRefreshOutcome& outcome);

// Moves the generator of a "generator,field" text to the highest value of the field in the table
// when that is ahead of it (a generator already past it stays: its keys are never reissued).
// Names are checked against the database's own tables and quoted; raises on a bad name.
void SetGeneratorToMax(cmp::Connection& target, const QString& table, const QString& gerador);

#pragma once
// Step 5 of the update run: the tables named in the shipped table list are brought in line with the
// reference database (missing rows inserted, differing rows overwritten where the list says so,
// never a row deleted), and the generators that feed their keys are moved past the highest key.

#include <QString>
#include <QStringList>

#include <vector>

namespace cmp {
class Connection;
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
// rows (VERSAO, which the run writes itself, and temporary tables left out), matched by its primary
// key (else its first unique key), rows missing in the customer's database inserted and none of
// theirs overwritten; the generator its id trigger draws from follows the key. Parents come
// before the tables whose foreign keys name them.
std::vector<TTableListRow> ReferenceTableList(cmp::Connection& reference);

// The rows the list brings that the target lacks (or, for a table that overwrites, holds with other
// values): one line per table, empty when every row is there. Tables kept for a new database are
// left out unless `newDatabase`.
QStringList MissingReferenceRows(cmp::Connection& reference, cmp::Connection& target,
                                 const std::vector<TTableListRow>& rows, bool newDatabase);

// Moves the generator of a "generator,field" text to the highest value of the field in the table
// when that is ahead of it (a generator already past it stays: its keys are never reissued).
// Names are checked against the database's own tables and quoted; raises on a bad name.
void SetGeneratorToMax(cmp::Connection& target, const QString& table, const QString& gerador);

#pragma once
// What the release ships beside the program: the reference database and two password-protected
// zip archives with the procedure and trigger scripts. Every shipped file is checked against the
// manifest (name, size, SHA-256) before it is used; the scripts never touch the disk.

#include <QByteArray>
#include <QString>
#include <QStringList>

extern const QString ManifestFile;
extern const QString ProcedureArchive;
extern const QString TriggerArchive;
extern const QString ScriptEntry;  // the one entry of each archive

// The bytes of a shipped file once its size and SHA-256 match its manifest line; raises
// std::runtime_error otherwise (missing file, missing line, other bytes).
QByteArray ReadShippedFile(const QString& folder, const QString& name);
// The manifest line of a file: "<sha256>  <size>  <name>".
QByteArray ManifestLine(const QString& name, const QByteArray& bytes);

// The archives' password; computed here, never stored or logged.
QString ArchivePassword();
// The script of an archive held in memory; raises on a wrong password, a missing entry, a damaged
// archive and an empty script.
QByteArray ExtractScriptEntry(const QByteArray& archive, const QString& password);
// An archive (AES-256) holding the script as its one entry.
QByteArray PackScriptEntry(const QByteArray& script, const QString& password);

// Writes a release into `folder`: the two archives, a copy of the reference database, the table
// list (empty: a list of no tables) and the manifest of the four and of the program files already
// in the folder's program-files folder.
void WriteRelease(const QString& folder, const QByteArray& procedures, const QByteArray& triggers,
                  const QString& referenceDatabase, const QString& referenceName, const QByteArray& tableList = {});

// Deletes leading lines up to the first that holds "ALTER" (anywhere in the line).
void DropLinesBeforeAlter(QStringList& lines);
// The statements of a script, ended by ";" or by the terminator a SET TERM sets; comments and
// quoted text are kept whole; SET and COMMIT directives are left out (each statement commits).
QStringList SplitScript(const QString& script);

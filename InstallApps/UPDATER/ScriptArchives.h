#pragma once
// What the release ships beside the program: the reference database and two password-protected
// zip archives with the procedure and trigger scripts. The manifest (name, size, SHA-256 of every
// shipped file) is signed with the supplier's Ed25519 key; the program holds the public key. The
// whole release is checked before the run's first step; the run then uses the bytes checked, and
// checks each program file again when it uploads it. The scripts never touch the disk.

#include "keys/ReleaseKeys.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>

extern const QString ManifestFile;
extern const QString ManifestSignatureFile;
extern const QString ProcedureArchive;
extern const QString TriggerArchive;
// The release's migration: a script run on the working copy before the comparison, in an archive
// like the other two (a comment alone when the release moves nothing).
extern const QString MigrationArchive;
// The tables ("TABLE") and columns ("TABLE.COLUMN") the release lets go with their values, one a
// line, '#' comments: UTF-8 text.
extern const QString DiscardListFile;
extern const QString ScriptEntry;  // the one entry of each archive
// The releases before this one, one a line, oldest first (UTF-8): a database of any other release
// is not brought to this one. Every release carries it: the order of releases is never left to
// their numbers alone, which two builds of one program release share.
extern const QString ReleaseHistoryFile;

// The largest script an archive may unpack to.
extern const qint64 MaxScriptSize;

// The supplier's public key (32 bytes) the signature must match: the one built in
// (FOLHA_RELEASE_PUBLIC_KEY, in hexadecimal) unless replaced (tests). Empty: every release is refused.
void SetTrustedReleaseKey(const QByteArray& publicKey);
// The private key (PEM) that WriteRelease and WriteManifest sign with.
void SetReleaseSigningKey(const QByteArray& privateKeyPem);
// Writes the manifest and its signature.
void WriteManifest(const QString& folder, const QByteArray& manifest);

// The whole release, before anything is done with it: the signature, every listed file (its size
// and SHA-256, no symbolic link), the files a run needs, every program file listed, both archives
// opening within the bound. Raises std::runtime_error naming what is wrong. Hands back the bytes it
// checked of the files a run needs (reference, archives, table list): the run uses these, so what
// it uses is what was checked, read once.
std::map<QString, QByteArray> VerifyRelease(const QString& folder);
// The bytes of a shipped file once the manifest's signature holds and the file's size and SHA-256
// match its line; raises std::runtime_error otherwise (missing file, missing line, other bytes, a
// symbolic link).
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

// Writes a release into `folder`: the three archives, a copy of the reference database, the table
// list (empty: a list of no tables), the discard list, the release history and the manifest of
// those and of the program files already in the folder's program-files folder, and the list of what
// each release shipped (`shipped`, ShippedListFile; none when empty). A history that lists no
// release, or a malformed list, is refused (std::runtime_error), before anything is written.
void WriteRelease(const QString& folder, const QByteArray& procedures, const QByteArray& triggers,
                  const QString& referenceDatabase, const QString& referenceName, const QByteArray& tableList = {},
                  const QByteArray& migration = {}, const QByteArray& discards = {}, const QByteArray& history = {},
                  const QByteArray& shipped = {});

// The names of a discard list, upper-cased unless double-quoted; raises std::runtime_error naming
// the line of a malformed one.
QSet<QString> ParseDiscardList(const QByteArray& text);

// Deletes leading lines up to the first that holds "ALTER" (anywhere in the line).
void DropLinesBeforeAlter(QStringList& lines);
// The statements of a script, ended by ";" or by the terminator a SET TERM sets; comments and
// quoted text are kept whole; SET and COMMIT directives are left out (each statement commits).
QStringList SplitScript(const QString& script);

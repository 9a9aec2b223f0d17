#pragma once
// What the Updater writes beside the live database (the run's journal, the backups while they are
// written) is its own: never reached through a link or another name planted in the folder, never
// readable by another user.

#include <QString>

#include <optional>
#include <sys/types.h>

// Why the Updater does not write in the folder of the live database, empty when it does: a folder
// that a user other than this one, root or the user of the server holding the database (when the
// run goes through one) may write, where links to other files could be planted under the names the
// Updater writes.
QString DatabaseFolderRefusal(const QString& database, std::optional<uid_t> serverUser = std::nullopt);

// Makes room at `path` for a file the engine then creates there itself (a restore): what lay at the
// name is removed, never followed, and named in the install log when it was not a plain file of
// this user. False with errno set when it cannot be removed.
bool ClearName(const QString& path);

// Why the restored file `fresh` may not take the place of the live database `live`, empty when it
// may: it must be the plain file the run made (this user's, or the server's user's), with one
// name; it then takes the live file's owner and mode, so an update never widens who reads it.
QString TakeLiveFilesPlace(const QString& fresh, const QString& live, std::optional<uid_t> serverUser);

// A new file of this user alone (0600, whatever the umask) at `path`, opened for writing: what lay
// at the name is removed first, never written through; a link, another owner's file or another
// name of a file is named in the install log. -1 with errno set when it cannot be made.
int CreatePrivateFile(const QString& path);

// The plain file of this user at `path` (one name, not a link), opened for reading and writing,
// its mode 0600; anything else at the name is replaced as CreatePrivateFile replaces it.
int OpenPrivateFile(const QString& path);

#pragma once
// What the Updater writes beside the live database (the run's journal, the backups while they are
// written) is its own: never reached through a link or another name planted in the folder, never
// readable by another user.

#include <QString>

// Why the Updater does not write in the folder of the live database, empty when it does: a folder
// that a user other than this one, root or the database file's owner (the engine's user) may
// write, where links to other files could be planted under the names the Updater writes.
QString DatabaseFolderRefusal(const QString& database);

// A new file of this user alone (0600, whatever the umask) at `path`, opened for writing: what lay
// at the name is removed first, never written through; a link, another owner's file or another
// name of a file is named in the install log. -1 with errno set when it cannot be made.
int CreatePrivateFile(const QString& path);

// The plain file of this user at `path` (one name, not a link), opened for reading and writing,
// its mode 0600; anything else at the name is replaced as CreatePrivateFile replaces it.
int OpenPrivateFile(const QString& path);

#pragma once
// The embedded engine's lock folder, shared by every program of the system that opens a database
// file itself (the host, the Updater, the build's database maker, the tests).
//
// The engine writes its lock and trace files there and hands them to the firebird group, so a
// folder another user could reach would let them redirect those writes through planted links.

#include <QString>

// $TMPDIR/folha-fb-lock-<uid>, created 0700 when missing; every folder above it walked from the
// root (no other user may rename in one, a sticky one passing) and the folder then judged on the
// handle the walk ended on. An existing one must be a real folder
// (not a link) owned by this user; it is closed to everyone else if it was not, and then emptied of
// whatever this user's engine did not make there (links, others' files, folders). A closed one that
// holds anything but the engine's own plain files (a link, a pipe, another user's file) is refused
// naming it. Returns the folder, or an empty string with the reason in *error (in Portuguese,
// naming the folder). The folder's real path is returned.
QString firebirdLockFolder(QString* error = nullptr);

// Points FIREBIRD_LOCK at that folder unless it is already set; a folder the user set is checked
// as that one is (made 0700 when missing; the folder itself, not a link, of this user, writable by
// them and by no other user, holding only the engine's own plain files), the folder never changed. Call before the first
// database is touched. FIREBIRD_LOCK then names the folder judged by its real path, in which no
// other user may rename. False, with the reason in *error, when the folder is refused.
bool prepareFirebirdEnvironment(QString* error = nullptr);

// The client library and the engine convert a database's path (and the program's own, which the
// library adds) by the character type of the locale in force when either first works: a locale that
// names no character set (C, as a service or a bare terminal starts a program) or Latin-1 refuses
// or garbles a folder with accented letters. File names are UTF-8 to Qt whatever the locale; this
// makes them UTF-8 to both too. Call after the application object is made (it sets the locale from
// the environment) and before the first database or service is touched; only the character type
// changes, never dates or numbers.
void usaNomesDeArquivoUtf8();

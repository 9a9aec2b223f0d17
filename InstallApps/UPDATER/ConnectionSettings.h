#pragma once
// The connection settings: where the database server is, which account to use, and the two
// databases on it (with the file name of the live one). Kept in the machine's settings folder so that a later run in mode U finds them;
// the password apart, in a file only its owner can read.

#include <QString>

struct TConnectionSettings {
    QString Server;           // host name or address, optionally "/port"; "localhost" = this machine
    QString User;
    QString Password;
    QString MainDatabase;     // alias or server-side path of the live database
    QString UpdatesDatabase;  // alias or server-side path of the database that receives program files
    QString MainDatabaseFile; // file name of the live database, to find it among the attached ones

    // What a run starts with: no server, the default account and the two aliases.
    static TConnectionSettings Defaults();
    // Each field typed (not empty) replaces its setting; the others keep theirs.
    void TakeFilled(const TConnectionSettings& typed);
};

extern const QString DefaultUser;
extern const QString DefaultPassword;
extern const QString DefaultMainDatabaseFile;

// The database mode M updates on this machine's embedded engine, with no server: the file
// --database named, else the program's own (~/.local/share/Folha/folha.fdb).
void SetLocalDatabase(const QString& path);
QString LocalDatabase();

// FOLHA_UPDATER_CONFIG_DIR when set, else the machine-wide folder of the system's settings.
QString SettingsFolder();

// Writes the values. A folder that cannot be created writes nothing, silently; a failed
// write raises std::runtime_error.
void SaveSettings(const TConnectionSettings& settings, const QString& folder = SettingsFolder());
// Reads the values; an empty or missing one falls back (server empty, the default account and
// file name; the two databases keep what they held). A folder that cannot be opened keeps every value.
void LoadSettings(TConnectionSettings& settings, const QString& folder = SettingsFolder());

// How the server setting addresses services and databases.
struct TConnectionTarget {
    bool Local = false;   // the local engine: no server name
    QString ServerName;   // "host/port" when remote

    // "host/port:name", or the name alone on the local engine.
    QString Database(const QString& nameOrPath) const;
    QString ServiceManager() const;
};

TConnectionTarget ConnectionTarget(const QString& server);

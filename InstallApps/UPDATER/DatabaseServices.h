#pragma once
// Work on whole databases before and around the update: the server check (creating missing
// databases), the live database's folder, the lock (read-only), shutdown, backups and restores.
// Everything addresses the server by ConnectionTarget and logs through LogLine.

#include "ConnectionSettings.h"
#include "FbClient.h"

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

class TIBRestMainForm;

// Tests shorten how long a half of the local copy may stand still (10 min): both halves of every
// copy, or only the restore's of the copy into the file named `copy` (the one a test stalls, while
// the real copies and backups beside it may be slow on a loaded machine).
void SetCopyStallLimit(std::chrono::milliseconds limit);
void SetRestoreStallLimit(std::chrono::milliseconds limit, const QString& copy);

// The words for a live database that is not where the settings say: never made anew.
QString MissingDatabaseRefusal(const QString& database);
// The words for a live database the engine opened but does not list among those in use under the
// file name the run looks for.
QString UnlistedDatabaseRefusal(const QString& database, const QString& fileName);
// The words for a run through a server by a login that is not the server's administrator (the
// office's own, say): the server shows the databases in use, and backs up and restores any owner's,
// to its administrator alone.
QString NotServerAdministratorRefusal(const QString& user, const QString& server);
// The words for a live database of another Firebird (`message`: the server's refusal; `localFile`: the
// file on the local engine, whose header is read).
QString OlderFirebirdRefusal(const QString& database, const QString& message, const QString& localFile = {});

// Files the run keeps in the live database's folder.
extern const QString PartialSuffix;       // a backup being written
extern const QString SafetyBackupPrefix;  // "<prefix>-<release>-<date>.fbk": the live database before a run
extern const QString WorkingCopyFile;     // the copy the update works on
extern const QString UpgradedBackupFile;  // the upgraded copy

// Where the live database lives, from the names the server has attached: its folder with the
// trailing separator. The file name matches in any case; two matches are a duplicate.
enum class TPathSearch { Found, NotFound, Duplicate };
// `file` receives the whole name of the match.
TPathSearch FindDatabasePath(const QStringList& attached, const QString& mainFileName, QString& path,
                             QString* file = nullptr);

// A failure of the backup half of TDatabaseServices::BackupAndRestore: of its gbak or service, or of
// writing the backup file.
class TBackupFailure : public TFbError {
public:
    explicit TBackupFailure(const TFbError& error) : TFbError(error) {}
};

// The refusal of a run that could not lock the live database while others use it: who is attached
// (AttachedUsers) and that they must leave before the update runs.
QString NotLockedRefusal(const QStringList& attached);

class TDatabaseServices {
public:
    explicit TDatabaseServices(TIBRestMainForm& form);

    // Checks the server and both databases, creating the updates database when it does not exist;
    // a live database missing at its place ends the run naming it, any other failure empties the
    // server setting (callers test it).
    void CheckService();
    // True when exactly one attached database has the live database's file name; sets DatabasePath.
    bool GetDatabasePath();
    // Switches a database between read-only and read-write; while it is in use the user may try
    // again or cancel, which ends the run naming who is attached and that they must leave.
    void SetDatabaseReadOnly(const QString& database, bool readOnly);
    // Who else is attached to the database, each "U (do endereço A, programa P, processo N)" as the
    // server knows them (MON$ATTACHMENTS); empty when it cannot say.
    QStringList AttachedUsers(const QString& database);
    // Forced shutdown of the live database; errors reach the caller.
    void ShutdownMainDatabase(const QString& label);
    // After a failed run: the live database, never written, goes back online and read-write, or
    // read-only when it was so before the run (`readOnly`). False when it could not be given back.
    bool ReopenLiveDatabase(bool readOnly = false);
    // Online, and read-write unless `readOnly`; errors reach the caller.
    void GiveBackLiveDatabase(bool readOnly = false);
    // At a start: a live database that a killed run left out of use goes back in use. False when a
    // run is working on it now.
    bool GiveBackInterruptedLock();

    // Service runs with the activity band; errors reach the caller.
    void Backup(const QString& database, const QString& backupFile);
    // `meanwhile`: the caller's own work while the restore runs. On the local engine the restore is
    // a gbak process of its own (FOLHA_GBAK names another program).
    void Restore(const QString& backupFile, const QString& database, bool replace, const TRestoreLayout& layout = {},
                 std::function<void()> meanwhile = {});

    // The backup of `database` into `backupFile`, restored into `copy` (written over) as `layout`
    // says. The backup is written under `backupFile` + ".parcial" and takes its own name once whole:
    // a backup file is complete or absent. On the local engine backup and restore run at once: the
    // backup's gbak writes to the Updater, which writes the file and hands each piece on to the
    // restore's gbak as it comes; elsewhere the server's services run one after the other.
    // `backupWhole` is the caller's own work once the backup is whole, while the restore goes on;
    // what it raises is raised again once the restore ended. The backup's failures raise
    // TBackupFailure; the restore's, TFbError.
    void BackupAndRestore(const QString& database, const QString& backupFile, const QString& copy,
                          const TRestoreLayout& layout, const std::function<void()>& backupWhole);

    // A service of the configured server, polling with the window kept painted.
    std::unique_ptr<TFbService> Service();

    // How long a backup or restore may run before the run gives up on it: far beyond what an
    // office's database needs, so that only a hung child or server reaches it.
    std::chrono::milliseconds LimiteServico = TFbService::LimitePadrao;
    // How long a half of the local copy may go without moving a byte before the copy is given up:
    // a stopped or hung gbak ends the copy in minutes, not at the end of the working day.
    std::chrono::milliseconds LimiteSemProgresso;
    // The restore half's own for the copy into the file of that name, when it has one.
    std::optional<std::pair<QString, std::chrono::milliseconds>> LimiteSemProgressoRestauracao;
    // Through a server, the user its process runs as (the run's `ServerUser`): the backup it writes
    // is made first by the run, 0600, and given to that user, so nobody else reads it while written.
    std::optional<uid_t> ServerUser;
    // On the local engine, the login the copy's restore runs as, which makes it the copy's owner
    // (the live database's, when another login than the run's owns it); empty: the run's own.
    QString RestoreOwner;
    // How many bytes of the local copy's backup may wait in memory for its restore: the backup
    // goes on at its own pace up to there.
    size_t AdiantamentoDaCopia = size_t(64) << 20;
    TFbLogin Login() const;

private:
    // Whether the user tries again on a database in use; no answer possible ends the run.
    bool AskRetryBusy();
    void CreateUpdatesDatabase(const QString& address);
    void RestoreInGbak(const QString& backupFile, const QString& database, bool replace, const TRestoreLayout& layout,
                       const std::function<void()>& meanwhile);
    void CopyInGbak(const QString& database, const QString& backupFile, const QString& copy, const TRestoreLayout& layout,
                    const std::function<void()>& backupWhole);
    TFbAttachment AttachLive(const QString& address, bool updateRunning);

    TIBRestMainForm& m_form;
    bool m_adminOnly = false;  // the server refused GetDatabasePath's question as its administrator's alone
};

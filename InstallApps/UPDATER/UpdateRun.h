#pragma once
// The update run of modes M, S and U: lock the live database, copy it, bring the copy up to the
// reference database shipped with the release, check the result and put it in place of the live
// file by renaming. The live file is never written: any failure leaves it as it was, back online.

#include "FbClient.h"
#include "RunJournal.h"
#include "RunStop.h"
#include "TableRefresh.h"

#include <QDate>
#include <QSet>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <sys/types.h>
#include <QElapsedTimer>
#include <QTemporaryDir>

class TIBRestMainForm;
class TDatabaseServices;

// The schema comparison engine's part of the run.
class TSchemaUpgrade {
public:
    virtual ~TSchemaUpgrade() = default;
    // Brings `target` to the structure of `reference`: false after logging why (an extraction or
    // comparison error, a failed statement). `script` receives the executed script. The bodies
    // that use what the script drops or changes are emptied first and written back by it; the
    // others are left alone.
    virtual bool Upgrade(const QString& reference, const QString& target, const TFbLogin& login, QStringList& script) = 0;
    // True when a fresh comparison of the two finds no difference.
    virtual bool Matches(const QString& reference, const QString& target, const TFbLogin& login) = 0;
    // Reads the reference's structure for the next Upgrade or Matches while the run waits on a
    // service; the reference does not change in between. A failure shows in that next call.
    virtual void ReadReferenceAhead(const QString& reference, const TFbLogin& login) {}
    // Reads, while the run waits on its backup, the structure of the database the next Upgrade's
    // target is made from; the target is then a copy of it, unchanged in its structure, else the
    // reading is forgotten first. A reading that fails is dropped: the Upgrade reads the target.
    virtual void ReadTargetAhead(const QString& source, const TFbLogin& login) {}
    virtual void ForgetTargetAhead() {}

    // What the release lets go with its values ("TABLE", "TABLE.COLUMN"): any other table or column
    // the reference lacks is dropped only when it holds no value, else the upgrade is refused.
    QSet<QString> Discardable;
    // What the database's own release shipped, by the list the release carries: an object of the
    // database under a name the release has, or one an earlier release let go, is the system's
    // only when that release shipped one of that name; any other is the office's, and refused.
    TShippedNames Shipped;
    // The database's own objects (tables with their rows) the last Upgrade kept, in words, and the
    // names of those tables (the closing box counts their rows again in the new file).
    QStringList Kept, KeptTables;
    // The office's bodies the last Upgrade wrote back from the text the database keeps of them
    // ("procedimento P", "gatilho T", "pacote K"): compiled anew, each judged before it committed.
    QStringList WrittenBack;
    // What the last Upgrade changed beyond the structure the office sees (rights given and taken,
    // columns dropped since they held nothing), in words, one notice each.
    QStringList Changes;

    // The engine's progress while the run waits on it: reading and comparing (the overall bar),
    // the script's statements (the detail bar).
    std::function<void(int value, int maximum)> OnOverallProgress, OnDetailProgress;
};

// "vazia", "1 linha", "N linhas"; "linhas não contadas" for a negative count.
QString RowsInWords(qlonglong rows);

// Beside the program unless FOLHA_UPDATER_SHIPPED_DIR says otherwise: what the release ships.
QString ShippedFolder();
extern const QString ReferenceDatabaseFile;  // the reference database of the release
extern const QString NewDatabaseFile;        // the upgraded copy restored, then the old live file until the new one holds

// Each run's backup of the database before it takes a name of its own, never an earlier run's:
// "folha-seguranca-<release>-<yyyy-mm-dd>.fbk" (the database's release), "-2", "-3"... after it when
// a run of that day already took it. The safety backups in `folder`, oldest first.
QString SafetyBackupName(const QString& folder, const QString& release, const QDate& day);
QStringList SafetyBackups(const QString& folder);

// Tests stop a run dead at a named point of it, as a killed process stops.
void SetRunCheckpointHook(std::function<void(const QString&)> hook);
// Tests say how many bytes a folder has free (default: what the file system says).
void SetFreeSpaceHook(std::function<qint64(const QString&)> hook);

// Releases as dotted numbers ("9.0" < "10.1"); negative, zero or positive. What follows a "+" (the
// digest of the structure's scripts) is left out: it tells two structures apart but not which is
// the newer, so only an exact comparison of the texts says that two databases are at one release.
int CompareReleases(const QString& a, const QString& b);
// Where a database's release stands against the release's. A higher number is a later release;
// otherwise the release's history (the releases before it, which every release carries) alone
// tells an earlier one from one it does not know: a later release's of the same number, or
// another line's. A bare number that builds of the history carry (every build wrote only its number
// before the structure's release named its scripts) is an earlier one.
enum class TReleaseOrder { Earlier, Same, Later, Unknown };
TReleaseOrder OrderOfReleases(const QString& database, const QString& release, const QStringList& history);
// The releases of a history file, one a line, '#' comments.
QStringList ParseReleaseHistory(const QByteArray& text);
// The files must be on this machine to be renamed: the local engine or a server on this host.
bool IsLocalServer(const QString& server);

class TUpdateRun {
public:
    TUpdateRun(TIBRestMainForm& form, TSchemaUpgrade& upgrade);

    // Returns only after complete success; every failure ends the program.
    void RunUpdate();
    // The release text of a database; empty when it cannot be read.
    QString GimmeVersion(const QString& address);
    // The last step: the shipped program files into the updates database, each with its version;
    // every file is checked against the manifest before the first row is written.
    void UploadProgramFiles();

private:
    void Banner(const QString& title);
    [[noreturn]] void Fail(const QString& line);
    QString InUsersWords(const QString& line) const;
    // Asked to stop: the live database given back as it was, what the run wrote removed, and said.
    [[noreturn]] void Stopped();
    // The live database back in use and what the run wrote removed; false when it could not be.
    bool GiveBack();
    void VerifyShipped();
    void Acquire();
    // The office's code of `database` (an address: the live one, or the working copy) judged by its
    // compiled body before any statement of the run could run it: before the lock, after it (a clerk
    // may have changed it while the lock waited) and on the copy the run then works on.
    void CheckOfficeCode(const QString& database);
    // The working copy's active table triggers whose body is no release's where the release put it,
    // made inactive before the run's first write into the copy (`active` false) and given back after
    // its last (true), named in the log and the box.
    void SetOfficeTableTriggers(bool active);
    std::optional<uid_t> ServerUser();
    QString LiveRelease();
    void CheckFreeSpace();
    void Lock();
    void CopyLive();
    void ReadLiveLayout();
    void PrepareReference();
    void ReadLiveStructure();
    void CompareAndApply();
    void RunMigration();
    void RebuildProceduresAndTriggers();
    // The number of statements run.
    int RunArchive(const QString& archive, const QString& failure, bool fromAlter = true);
    // After a failure that gave the live database back as it was: the files this run wrote go.
    void RemoveWhatTheRunMade();
    // The log's words on the safety backup after a failure.
    void NameSafetyBackup();
    // The closing box's words on the backups a successful run leaves.
    QString PlantedFolderRefusal() const;
    // Why the run cannot keep the live database as it is (its dialect, its owner through a server);
    // the owner another login is noted in `m_liveOwner`.
    QString LiveDatabaseRefusal();
    void NoteOwnObjects();
    void NoteKeptBackups();
    void RefreshTables();
    // The rows the table list brings that the new file lacks, one line per table.
    QStringList MissingRows(const QString& database);
    void WriteRelease();
    void ReplaceLive();
    void Swap(const QString& live, const QString& fresh);
    void DropWorkingCopy();
    void Checkpoint(const char* name);
    // Attaches `holder` to the database; a failure is left to the steps that use it.
    void HoldOpen(TFbAttachment& holder, const QString& address);
    // Detaches it; a failure is only logged, the step that needs the file alone then says why.
    static void LetGo(TFbAttachment& holder);

    QString ServerFile(const QString& name) const;  // a file of the live database's folder
    QString Address(const QString& file) const;     // ... as a connection reaches it

    TIBRestMainForm& m_form;
    TSchemaUpgrade& m_upgrade;
    QString m_release;    // the reference's release
    std::optional<QTemporaryDir> m_work;  // a private copy of the checked reference database
    QString m_workError;                  // why there is no folder for it
    QString m_reference;       // empty until the private copy is whole
    QString m_referenceError;  // why it is not
    std::map<QString, QByteArray> m_shipped;  // the release's own files, as checked before the first step
    QStringList m_history;                    // the releases before this one, when the release lists them
    // Held while the run works on the working copy and the reference, and checks the new file: the
    // engine then opens each file once, not at every step that attaches to it.
    TFbAttachment m_workingOpen, m_referenceOpen, m_freshOpen;
    TRunJournal m_journal;  // held for the whole run
    TRestoreLayout m_liveLayout;  // the live file's page size and space reserve
    bool m_liveForcedWrites = true;
    bool m_liveReadOnly = false;  // the office keeps the database read-only (a closed year): so it stays
    std::vector<TTableListRow> m_tableRows;  // the shipped table list, read once
    TRefreshOutcome m_refreshed;             // what the table refresh left to the database
    QStringList m_pausedTriggers;  // the triggers made inactive on the working copy: "NAME\tTABLE"
    QStringList m_made;       // files of the live database's folder this run wrote
    QString m_safetyBackup;   // this run's, in the live database's folder
    std::optional<uid_t> m_serverUser;  // the user of the server the run goes through
    QString m_liveOwner;  // the login that owns the live database, when not the run's
    bool m_exchanged = false;  // the live file and the new one changed places (the old one is kept)
    std::optional<TStopDeferred> m_finishing;  // from the exchange on, a stop asked waits for the run's end
    QElapsedTimer m_clock;        // since the run began
    qint64 m_lastCheckpoint = 0;  // ms, the last step's end
};

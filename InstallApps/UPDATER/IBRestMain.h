#pragma once
// The Updater's main window and its run: started with a mode letter, it does the work of the mode
// without asking (unless the server cannot be found or the database is in use) and reports through
// its exit code and the install log.

#include "ConnectionSettings.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QProgressBar;
class TIBRestMainForm;
class TUpdaterInteraction;

// One run per process.
struct TRunState {
    TConnectionSettings Settings;
    QString DatabasePath;          // server-side folder of the main database
    QString LiveDatabaseFile;      // and its whole name, as the server reports it
    bool RunFailed = false;        // decides the exit code and whether the log stays
    bool SchemaCompared = false;
    QString Release;               // the release the run brought the database to
    QStringList Notices;           // what the office must do itself after a successful update
    QStringList GeneratedScript;   // the executed comparison script, for the log of a failed run
    QString Mode;                  // argument 1 in upper case
    QString FailureReason;         // why the run failed, when the last logged line does not say it
};

TRunState& RunState();

// The work the modes call, each done elsewhere.
class TUpdaterOperations {
public:
    virtual ~TUpdaterOperations() = default;
    // Attaches the server, finds the live database (never made here) and finds or creates the
    // updates database; a failure empties the server setting.
    virtual void CheckService(TIBRestMainForm& form) = 0;
    // Returns only after complete success; any failure inside ends the run.
    virtual void RunUpdate(TIBRestMainForm& form) = 0;
    // The search window: the address of a server that answered, or empty.
    virtual QString SearchServer(TIBRestMainForm& form) = 0;
};

// Ends the process at once with the exit code, after the shutdown step of the install log; a
// failure is told to the user with its reason: the first one noted, else the last line logged.
[[noreturn]] void HaltRun(int exitCode);
void NoteFailure(const QString& reason);
// The shutdown step: a failed run's log gets the script section, a good run's its last line; both stay.
void ShutdownLog();

// Tests end a run without ending the process: the handler receives the exit code and throws.
struct TRunHalted {
    int ExitCode;
};
void SetHaltHandler(std::function<void(int)> handler);

class TIBRestMainForm : public QDialog {
    Q_OBJECT
public:
    // `args` are the command-line arguments after the program name.
    TIBRestMainForm(const QStringList& args, TUpdaterOperations& operations, TUpdaterInteraction& interaction,
                    QWidget* parent = nullptr);

    // The mode handler: runs once, when the window first shows.
    void RunMode();

    void CheckServiceWithProgress();
    void SearchAndConfigure();
    void StartMarquee();
    void StopMarquee();
    void ProcessMessages();
    // ProcessMessages at a point where the run can stop: raises TRunStopped once it was asked to.
    void Poll();

    ~TIBRestMainForm() override;

    TUpdaterInteraction& Interaction() { return m_interaction; }

    QLabel* labelProcessoGeral;
    QProgressBar* ProgressBarGeral;
    QLabel* LabelProcesso;
    QProgressBar* ProgressBarProcesso;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyGeometry();
    void FinishMode();

    void Guarded(char mode, const std::function<void()>& steps);
    void UpdateLogged(const QString& before, const QString& after);
    void ModeConfigure();
    void ModeLocal();
    void ModeServer();
    void ModeUpdate();

    QStringList m_args;
    TUpdaterOperations& m_operations;
    TUpdaterInteraction& m_interaction;
    bool m_started = false;
};

// The program block: without arguments nothing is created; an unusable argument 2 stops before
// any window; otherwise the main window runs the mode. Returns the exit code of a run that was not
// halted.
int UpdaterMain(const QStringList& args, TUpdaterOperations& operations, TUpdaterInteraction& interaction);
// How the Updater is started, in Portuguese: --help, and a start with nothing to do, say it.
QString UpdaterUsage();
// Whether the arguments name a mode to run (not --help alone, nor options alone).
bool UpdaterRunsAMode(const QStringList& args);

#pragma once
// The install log: the Updater's only record of a run. A plain text file that the next run
// starts anew, keeping the last runs' logs beside it, whatever their outcome.

#include <QString>
#include <QStringList>

// The folder of the log: FOLHA_UPDATER_LOG_DIR when set, else "InstallError" in this user's data
// folder (never one path shared by every user of the machine).
QString LogFolder();
QString LogFilePath();

// Start of the program: creates the folder (owner only) and starts the file anew; the logs of the
// five runs before stay as "FolhaInstall.log.1" (the last) to ".5". The folder and the
// file are opened without following symbolic links. Any failure leaves the log closed, and
// `LogNotWritten` says why, in the user's words.
bool OpenLog(const QString& folder);
bool LogIsOpen();
// Empty while the log is written (or none was asked for); else why this run has none.
QString LogNotWritten();

// One line, CR LF, Latin-1, written through at once. Does nothing on a closed log.
void LogLine(const QString& text);
// The log's text as its bytes and back: UTF-8 where the user's locale is (a terminal in UTF-8
// reads it), else Latin-1.
QByteArray LogBytes(const QString& text);
QString LogText(const QByteArray& bytes);
// The last line given to LogLine (logged or not): what a failed step said last.
QString LastLogLine();
// One line from another thread than the run's (the signal watcher's, just before it ends the
// process): written as LogLine writes, but neither masked nor kept as the last line.
void LogLineAside(const QString& text);

// Texts never written to the log: each is shown masked, as is the text of any PASSWORD '...' clause.
void AddLogSecret(const QString& secret);
void ClearLogSecrets();
QString MaskSecrets(const QString& text);

// The script section that closes the log of a failed run.
void LogGeneratedScript(const QStringList& script);

// Closes the file if it is still open; it stays until the next run.
void CloseLog();

#pragma once
// The program files a release ships for the workstations: a folder of their own beside the Updater,
// each file listed in the release's manifest, stored in the updates database with its version.

#include <QString>
#include <QStringList>

extern const QString ProgramFilesFolder;
// In the order their files are stored.
extern const QStringList ProgramFilePatterns;

// The files of `folder` that match `pattern` in any case, hidden ones too, no folders; by name.
// A missing folder has none.
QStringList ProgramFileNames(const QString& folder, const QString& pattern);
// Every program file of `folder`, pattern after pattern.
QStringList ProgramFileNames(const QString& folder);
// The names as one comma-separated text; a name holding a blank, a comma or a double quote is
// written in double quotes, inner ones doubled.
QString CommaText(const QStringList& names);

/*
 * Lists a folder's program files, pattern after pattern and by name within each, and writes such
 * lists as comma-separated text.
 */
#include "ProgramFiles.h"

#include <QDir>

const QString ProgramFilesFolder = QStringLiteral("programas");
const QStringList ProgramFilePatterns{QStringLiteral("*.EXE"), QStringLiteral("*.BPL"), QStringLiteral("*.DLL"),
                                      QStringLiteral("*.XML")};

QStringList ProgramFileNames(const QString& folder, const QString& pattern)
{
    // Name filters match without regard to case unless told otherwise.
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList ProgramFileNames(const QString& folder)
{
    QStringList names;
    // The groups are not merged or sorted together: every EXE comes before the first BPL.
    for (const QString& pattern : ProgramFilePatterns)
        names << ProgramFileNames(folder, pattern);
    return names;
}

QString CommaText(const QStringList& names)
{
    QStringList written;
    for (QString name : names) {
        // Inner quotes are doubled before the outer ones are added: `a "b".EXE` becomes `"a
        // ""b"".EXE"`, while `A.EXE` stays bare.
        if (name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('"')))
            name = QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        written << name;
    }
    return written.join(QLatin1Char(','));
}

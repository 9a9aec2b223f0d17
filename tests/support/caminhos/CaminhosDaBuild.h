#pragma once

#include <QString>
#include <QStringView>

// Where this build keeps the sources, its programs and the databases the tests copy. The folders
// are read from one unit the build generates, never from the compile line of a test source: a
// compile that names no folder of the clone is the same in any clone, and the compiler cache
// serves it there.
namespace buildpaths {

// The source tree, then resto ("/db/versoes.txt").
QString sourceDir(QStringView resto = {});
// The folder of the built programs, then resto ("/folha").
QString binDir(QStringView resto = {});
// The database every test copies (the standard plan and the sample rows).
QString templateDb();
// A new installation's database.
QString templatePadraoDb();
// The oldest release's database, upgraded as an office's.
QString oldestReleaseDb();

}  // namespace buildpaths

#pragma once
// One statement of a generated script: its text, its kind and the object it acts on.

#include "compare/EngineTypes.h"

#include <QStringList>

namespace cmp {

class Statement {
public:
    QStringList lines;
    StatementKind kind = StatementKind::Statement;
    int lineNo = 0;     // first line in the text last written with line numbers
    int lineCount = 0;  // lines of the text when it was added
    bool executed = false;  // run at once: a later run or written script skips it
    ObjectKind objectKind = ObjectKind::Unknown;
    Operation operation = Operation::Unknown;
    QString objectName;
    QString parentName;   // the table, view or procedure of a field or parameter
    QString description;  // for a description statement: the text to store
    QString errorText;    // the last error reported while it ran
    QString terminator;   // what ends it in a script

    QString text() const { return lines.join(kCrLf); }
    // The one-line caption of the execution log.
    QString caption() const;
};

}  // namespace cmp

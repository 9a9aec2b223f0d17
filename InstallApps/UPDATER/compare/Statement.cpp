/*
 * Turns a statement's operation, object name and parent name into the short label for the
 * execution log, falling back to the script text when these give nothing.
 */
#include "compare/Statement.h"

namespace cmp {

QString Statement::caption() const
{
    // A field statement reads as an alter whatever its operation is: column TOTAL of ORDERS gives
    // "ORDERS (TOTAL): alter".
    if (objectKind == ObjectKind::Field)
        return parentName + QStringLiteral(" (") + objectName + QStringLiteral("): alter");
    QString word;
    switch (operation) {
    case Operation::Create: word = QStringLiteral(": create"); break;
    case Operation::Alter: word = QStringLiteral(": alter"); break;
    case Operation::Drop: word = QStringLiteral(": drop"); break;
    case Operation::Empty: word = QStringLiteral(": empty body"); break;
    case Operation::Restore: word = QStringLiteral(": restore body"); break;
    case Operation::EmptyCreate: word = QStringLiteral(": create empty"); break;
    case Operation::EmptyDrop: word = QStringLiteral(": empty before drop"); break;
    case Operation::Description: word = QStringLiteral(": description"); break;
    case Operation::Insert: word = QStringLiteral(": insert"); break;
    case Operation::Update: word = QStringLiteral(": update"); break;
    case Operation::Delete: word = QStringLiteral(": delete"); break;
    default: break;
    }
    const QString caption = objectName + word;
    // With an unknown operation and no object name, value(0) yields the first line, or an empty
    // string when there are no lines.
    return caption.isEmpty() ? lines.value(0) : caption;
}

}  // namespace cmp

// A script through the DDL parser, every body it defines through the body parser, then the link
// pass; the first input byte chooses whether the rest is a whole script or the body of a
// procedure, a trigger or a view.
#include "FuzzInput.h"

#include "compare/BodyParser.h"
#include "compare/MessageStore.h"
#include "compare/ObjectCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QString rest = fuzz::text(data + 1, size - 1);
    QString script;
    switch (data[0] % 4) {
    case 0: script = rest; break;
    case 1: script = QStringLiteral("SET TERM ^ ;\nCREATE PROCEDURE P (X INTEGER) RETURNS (Y INTEGER) AS\n") + rest + QStringLiteral("^\n"); break;
    case 2:
        script = QStringLiteral("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10));\nSET TERM ^ ;\nCREATE TRIGGER TR FOR T BEFORE INSERT AS\n") +
                 rest + QStringLiteral("^\n");
        break;
    default: script = QStringLiteral("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10));\nCREATE VIEW V AS ") + rest + QStringLiteral(";\n"); break;
    }
    cmp::ObjectCollection objs;
    cmp::MessageStore messages;
    cmp::parseScriptsAndBodies({{QStringLiteral("fuzz.sql"), script}}, objs, messages);
    return 0;
}

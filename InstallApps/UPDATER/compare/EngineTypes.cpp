#include "compare/EngineTypes.h"

namespace cmp {

bool changesDatabase(StatementKind kind)
{
    switch (kind) {
    case StatementKind::Statement:
    case StatementKind::Procedure:
    case StatementKind::Trigger:
    case StatementKind::Description:
    case StatementKind::Insert:
    case StatementKind::Update:
    case StatementKind::Delete:
        return true;
    default:
        return false;
    }
}

bool isIntegerText(const QString& text)
{
    QString t = text.trimmed();
    if (t != text || t.isEmpty())
        return false;
    bool negative = false;
    if (t.front() == u'+' || t.front() == u'-') {
        negative = t.front() == u'-';
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t.remove(0, 1);
    }
    if (t.isEmpty() || t.front() == u'+' || t.front() == u'-')
        return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong signedValue = negative ? -v : v;
    return base == 16 ? v <= 0xFFFFFFFFLL : signedValue >= INT32_MIN && signedValue <= INT32_MAX;
}

QString statementTerminator()
{
    return QStringLiteral(";\r\n");
}

QString quoteLiteral(const QString& text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

}  // namespace cmp

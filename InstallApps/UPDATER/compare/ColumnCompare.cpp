#include "compare/ColumnCompare.h"

#include "compare/Domain.h"
#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"

namespace cmp {

namespace {

// A domain-based field read through its domain; nullptr when the domain is unknown.
const Field* resolved(const Field& f)
{
    if (f.dataType != DataType::Domain)
        return &f;
    const DbObject* d = f.collection ? f.collection->findDomain(f.domainName) : nullptr;
    return d ? &static_cast<const Domain*>(d)->definition() : nullptr;
}

bool isNumeric(DataType t)
{
    return t == DataType::Numeric || t == DataType::Decimal;
}

bool isFloating(DataType t)
{
    return t == DataType::Float || t == DataType::DoublePrecision;
}

bool isText(DataType t)
{
    return t == DataType::Char || t == DataType::Varchar || t == DataType::CString;
}

DataType storage(const Field& f)
{
    return isNumeric(f.dataType) && f.numericBaseType != DataType::Unknown ? f.numericBaseType : f.dataType;
}

}  // namespace

int checkConversion(const Field& nField, const Field& oField)
{
    const Field* n = resolved(nField);
    const Field* o = resolved(oField);
    if (!n || !o)
        return 1;
    if (n->dimensionsDiffer(*o))
        return -1;
    if (n->dataType == o->dataType && n->numericBaseType == o->numericBaseType) {
        if (n->dataType == DataType::Char || n->dataType == DataType::Varchar)
            return n->charLength > o->charLength ? 1 : n->charLength < o->charLength ? -1 : 0;
        return 0;
    }
    const DataType nt = storage(*n);
    switch (storage(*o)) {
    case DataType::Integer:
        return nt == DataType::Float || nt == DataType::DoublePrecision || nt == DataType::SmallInt ? -1 : 1;
    case DataType::BigInt:
        return nt == DataType::Integer || isFloating(nt) || nt == DataType::SmallInt ? -1 : 1;
    case DataType::Float: return nt == DataType::DoublePrecision ? 1 : -1;
    case DataType::DoublePrecision:
    case DataType::Blob: return -1;
    case DataType::Varchar:
    case DataType::Char: return nt == DataType::Varchar || nt == DataType::Char ? 1 : -1;
    case DataType::SmallInt:
        return nt == DataType::Integer || nt == DataType::BigInt || isFloating(nt) ? 1 : -1;
    default: return 1;
    }
}

QString unsupportedChange(const Field& nField, const Field& oField, bool compareCharSets)
{
    const Field* n = resolved(nField);
    const Field* o = resolved(oField);
    if (!n || !o)
        return {};
    if ((n->dataType == DataType::Timestamp && isFloating(o->dataType)) ||
        (o->dataType == DataType::Timestamp && isFloating(n->dataType)))
        return QStringLiteral("timestamp and floating point");
    if (n->dataType == DataType::Blob && o->dataType == DataType::Blob && n->subType != o->subType)
        return QStringLiteral("BLOB sub-type");
    if ((n->dataType == DataType::Blob) != (o->dataType == DataType::Blob) && n->dataType != o->dataType)
        return QStringLiteral("BLOB");
    if (compareCharSets && (isText(n->dataType) || n->dataType == DataType::Blob)) {
        if (n->charSet != o->charSet)
            return QStringLiteral("character set");
        if (n->collation != o->collation)
            return QStringLiteral("collation");
    }
    return {};
}

namespace {

class ColumnStep {
public:
    ColumnStep(Comparer& c, const Table& table, Field& n, Field& o)
        : m_c(c), m_table(table), m_n(n), m_o(o), m_alter(QStringLiteral("ALTER TABLE ") + c.quoteName(table.name) +
                                                          QStringLiteral(" ALTER COLUMN ") + c.quoteName(n.name) + u' ')
    {
    }

    bool run(bool& anyChange)
    {
        const bool sets = m_c.serverOptions().compare().fldCharsetCompare;
        // Two BLOBs differ in type only by sub-type (refused below): the segment size is a client hint.
        const bool blobs = m_n.dataType == DataType::Blob && m_o.dataType == DataType::Blob;
        const bool typeChange = m_n.typeText() != m_o.typeText() && !m_n.isComputed() && !blobs;
        if (typeChange || m_n.isComputed() != m_o.isComputed()) {
            const QString why = unsupportedChange(m_n, m_o, sets);
            if (!why.isEmpty() || (!m_n.isComputed() && checkConversion(m_n, m_o) < 0))
                return refuse(why);
        }
        if (m_n.isComputed() && m_n.source != m_o.source) {
            comment(QStringLiteral("Alter Field (Computed)..."));
            anyChange = true;
            m_o.dropObject();
            m_n.setExists(false);
            m_n.createObject();
        } else if (typeChange) {
            m_o.dropDependents();
            statement(m_alter + QStringLiteral("TYPE ") + m_n.typeText());
            m_c.conversions << QStringLiteral("DataType conversion: ") + m_o.typeText() + QStringLiteral(" -> ") +
                                   m_n.typeText() + QStringLiteral(" /") + m_table.name + u'(' + m_n.name + QStringLiteral(")/");
        } else if (!unsupportedChange(m_n, m_o, sets).isEmpty()) {
            return refuse(unsupportedChange(m_n, m_o, sets));
        }
        if (m_n.isComputed())
            return true;
        if (m_n.nullable != m_o.nullable) {
            // The server checks the stored rows: a NULL left in the column fails the statement.
            comment(QStringLiteral("Alter Field (Null / Not Null)..."));
            anyChange = true;
            statement(m_alter + (m_n.nullable ? QStringLiteral("DROP NOT NULL") : QStringLiteral("SET NOT NULL")));
            m_c.conversions << QStringLiteral("DataType conversion: Nullable difference /") + m_table.name + u'(' + m_n.name +
                                   QStringLiteral(")/");
        }
        if (m_n.defaultText() != m_o.defaultText()) {
            m_o.dropDependents();
            statement(m_alter + (m_n.defaultText().isEmpty() ? QStringLiteral("DROP DEFAULT")
                                                             : QStringLiteral("SET DEFAULT ") + m_n.defaultText()));
        }
        return true;
    }

private:
    void comment(const QString& text) { m_c.executor()->addComment(DbObject::makeComment(text)); }
    void statement(const QString& sql)
    {
        m_c.executor()->addStatement(sql, StatementKind::Statement, {}, m_table.name, Operation::Alter, ObjectKind::Field,
                                     m_n.name);
    }
    bool refuse(const QString& why)
    {
        comment(QStringLiteral("DataType conversion not supported: ") + kCrLf + m_alter + QStringLiteral("TYPE ") +
                m_n.typeText());
        m_c.errorMessage(QStringLiteral("Conversion not supported: table ") + m_table.name + QStringLiteral(", column ") +
                         m_n.name + QStringLiteral(": ") + m_o.typeText() + QStringLiteral(" -> ") + m_n.typeText() +
                         (why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')'));
        return false;
    }

    Comparer& m_c;
    const Table& m_table;
    Field& m_n;
    Field& m_o;
    QString m_alter;
};

}  // namespace

bool compareColumns(Comparer& c)
{
    if (!c.compares(Category::Table))
        return true;
    const bool sets = c.serverOptions().compare().fldCharsetCompare;
    bool ok = true;
    bool anyChange = false;
    for (DbObject* o : c.masterObjs()->tables.items()) {
        const auto* table = static_cast<Table*>(o);
        const auto* target = static_cast<Table*>(table->counterpart);
        if (!target)
            continue;
        for (const auto& n : table->fields()) {
            Field* old = target->field(n->name);
            if (!old)
                continue;
            if (n->ddl() != old->ddl() || !unsupportedChange(*n, *old, sets).isEmpty())
                ok = ColumnStep(c, *table, *n, *old).run(anyChange) && ok;
            if (c.compareObjects.has(Category::Description) && n->description != old->description)
                c.executor()->addDescription(*n);
        }
    }
    if (anyChange)
        c.executor()->addComment(kCrLf);
    return ok;
}

}  // namespace cmp

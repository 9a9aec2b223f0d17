/*
 * Composes the Firebird SQL for columns and tables and writes their create and drop statements in
 * dependency order. A field's text grows in layers: typeText gives the type, definition adds
 * default, nullability, check and collation, ddl puts the name in front, and Table::createSql
 * joins the columns. Before an object is created or dropped, its dependency records are walked and
 * those dealt with are mostly switched off through their active flag. The exists flags record what
 * the script has already covered, which lets a table be created first and its computed columns be
 * added by a later call.
 */
#include "compare/Table.h"

#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"

namespace cmp {

QString typeName(DataType type)
{
    switch (type) {
    case DataType::SmallInt: return QStringLiteral("SMALLINT");
    case DataType::Integer: return QStringLiteral("INTEGER");
    case DataType::BigInt: return QStringLiteral("BIGINT");
    case DataType::Float: return QStringLiteral("FLOAT");
    case DataType::DoublePrecision: return QStringLiteral("DOUBLE PRECISION");
    case DataType::Numeric: return QStringLiteral("NUMERIC");
    case DataType::Decimal: return QStringLiteral("DECIMAL");
    case DataType::Char: return QStringLiteral("CHAR");
    case DataType::Varchar: return QStringLiteral("VARCHAR");
    case DataType::CString: return QStringLiteral("CSTRING");
    case DataType::Date: return QStringLiteral("DATE");
    case DataType::Time: return QStringLiteral("TIME");
    case DataType::Timestamp: return QStringLiteral("TIMESTAMP");
    case DataType::Blob: return QStringLiteral("BLOB");
    case DataType::Quad: return QStringLiteral("QUAD");
    case DataType::Boolean: return QStringLiteral("BOOLEAN");
    default: return {};
    }
}

// --- field ---------------------------------------------------------------------------------------

Field::Field(ObjectCollection* objs) : DbObject(kind::Field)
{
    collection = objs;
}

// The result is never Numeric, Decimal or Domain: a NUMERIC column comes back as its storage type,
// for example code 8 as Integer, and the caller has to refine it.
std::optional<DataType> Field::typeFromSystemType(int systemType, int sqlDialect)
{
    switch (systemType) {
    case 7: return DataType::SmallInt;
    case 8: return DataType::Integer;
    case 9: return DataType::Quad;
    case 10: return DataType::Float;
    case 12: return DataType::Date;
    case 13: return DataType::Time;
    case 14: return DataType::Char;
    case 16: return DataType::BigInt;
    case 23: return DataType::Boolean;  // Firebird's BOOLEAN (blr_bool)
    case 27: return DataType::DoublePrecision;
    // Dialect 3 separates DATE from TIMESTAMP; in the older dialect DATE itself carries the time
    // of day, so the same code maps to Date.
    case 35: return sqlDialect == 3 ? DataType::Timestamp : DataType::Date;
    case 37: return DataType::Varchar;
    case 40: return DataType::CString;
    case 261: return DataType::Blob;
    default: return std::nullopt;
    }
}

int Field::dialect() const
{
    return collection ? collection->serverOptions().sqlDialect() : 3;
}

// Owner, parent object and collection are not copied, so the receiving field stays attached to its
// own table.
void Field::assignField(const Field& s)
{
    kindCode = s.kindCode;
    name = s.name;
    dataType = s.dataType;
    fieldLength = s.fieldLength;
    charLength = s.charLength;
    systemFieldType = s.systemFieldType;
    precision = s.precision;
    scale = s.scale;
    nullable = s.nullable;
    ordinal = s.ordinal;
    // Takes the normalized text, so a source default of "N/A" in double quotes is held here as
    // 'N/A' in single quotes.
    defaultSource = s.defaultText();
    compared = s.compared;
    equal = s.equal;
    domainName = s.domainName;
    charSet = s.charSet;
    charSetId = s.charSetId;
    source = s.source;
    checkSource = s.checkSource;
    collation = s.collation;
    collationId = s.collationId;
    description = s.description;
    subType = s.subType;
    segmentSize = s.segmentSize;
    byValue = s.byValue;
    byDescriptor = s.byDescriptor;
    returnArgument = s.returnArgument;
    typeOf = s.typeOf;
    typeOfTable = s.typeOfTable;
    typeOfColumn = s.typeOfColumn;
}

QString Field::defaultText() const
{
    // The length test keeps a lone double quote, which both starts and ends with the character,
    // from being taken for a quoted text.
    if (defaultSource.size() >= 2 && defaultSource.startsWith(u'"') && defaultSource.endsWith(u'"'))
        return quoteLiteral(defaultSource.mid(1, defaultSource.size() - 2));
    return defaultSource;
}

void Field::setCharSetAndCollation(int charSetNumber, const QString& charSetName, const QString& collationName,
                                   int collationNumber)
{
    // Data type, subtype and computed source must be set before this call, because they decide
    // whether the names are kept. Of the blobs, only subtype 1 counts as text.
    const bool text = dataType == DataType::Varchar || dataType == DataType::Char || dataType == DataType::CString ||
                      (dataType == DataType::Blob && subType == 1);
    if (text && !isComputed()) {
        charSetId = charSetNumber;
        charSet = charSetName;
        collation = collationName;
        collationId = collationNumber;
        // This comparison must come before the character set is cleared. With WIN1252 as set,
        // collation and database default, both names end up empty; in the reverse order the
        // collation would no longer match and would remain.
        if (collation == charSet)
            collation.clear();
        const QString databaseSet = collection ? collection->serverOptions().dbCharSet() : QString();
        if (charSet == databaseSet || (charSet == QLatin1String("NONE") && databaseSet.isEmpty()))
            charSet.clear();
        return;
    }
    collation.clear();
    if (isComputed())
        charSet.clear();
}

QString Field::typeText() const
{
    // The first matching form wins, so lengths, array bounds and blob details are added only to a
    // plain built-in type.
    if (returnArgument > 0)
        return QStringLiteral("PARAMETER %1").arg(returnArgument);
    if (typeOf && !typeOfColumn.isEmpty())
        return QStringLiteral("TYPE OF COLUMN ") + quoteName(typeOfTable) + u'.' + quoteName(typeOfColumn);
    if (dataType == DataType::Domain)
        return (typeOf ? QStringLiteral("TYPE OF ") : QString()) + quoteName(domainName);
    if (isComputed())
        return QStringLiteral("COMPUTED BY ") + source;
    // Outside dialect 3, TIME and TIMESTAMP are written as DATE. Only the shown name changes; the
    // checks below still use the real type.
    DataType shown = dataType;
    if (dialect() != 3 && (shown == DataType::Time || shown == DataType::Timestamp))
        shown = DataType::Date;
    QString t = cmp::typeName(shown);
    // CHAR of length 1 is written without a length, since plain CHAR means the same; a VARCHAR
    // always needs its length.
    if (dataType == DataType::Char && charLength > 1)
        t += QStringLiteral("(%1)").arg(charLength);
    if ((dataType == DataType::Varchar || dataType == DataType::CString) && charLength > 0)
        t += QStringLiteral("(%1)").arg(charLength);
    // Bounds {1,10} and {0,4} give " [1:10, 0:4]".
    if (!dimensions.empty()) {
        QStringList bounds;
        for (const auto& [lower, upper] : dimensions)
            bounds << QStringLiteral("%1:%2").arg(lower).arg(upper);
        t += QStringLiteral(" [") + bounds.join(QStringLiteral(", ")) + u']';
    }
    if (dataType == DataType::Blob) {
        if (subType != 0)
            t += QStringLiteral(" SUB_TYPE %1").arg(subType);
        const bool functionArgument = parentObject && parentObject->kindCode == kind::Function;
        // Sizes 0 and 80 both produce no clause, so blobs that differ only in these two values get
        // the same text.
        if (segmentSize != 0 && segmentSize != 80 && !functionArgument)
            t += QStringLiteral(" SEGMENT SIZE %1").arg(segmentSize);
    }
    // Precision 15 with scale 2 gives "(15,2)", precision 9 with scale 0 gives "(9)", and
    // precision 0 leaves the bare type name.
    if ((dataType == DataType::Numeric || dataType == DataType::Decimal) && precision > 0)
        t += scale != 0 ? QStringLiteral("(%1,%2)").arg(precision).arg(scale) : QStringLiteral("(%1)").arg(precision);
    return t;
}

QString Field::definition() const
{
    QString d = typeText();
    if (returnArgument > 0)
        return d;
    if (byDescriptor)
        d += QStringLiteral(" BY DESCRIPTOR");
    if (byValue)
        d += QStringLiteral(" BY VALUE");
    // With fldCharsetCompare off, neither character set nor collation enters the text, so
    // differences in them do not show up in it.
    const bool compareSets = collection && collection->serverOptions().compare().fldCharsetCompare;
    const QString databaseSet = collection ? collection->serverOptions().dbCharSet() : QString();
    const bool ownType = domainName.isEmpty() && typeOfColumn.isEmpty();  // not a domain's nor a column's
    if (!charSet.isEmpty() && ownType && !isComputed() && compareSets &&
        (charSet != databaseSet || !collation.isEmpty()))
        d += QStringLiteral(" CHARACTER SET ") + charSet;
    // Holds the default that the column's domain already supplies. If the domain defaults to 0, a
    // column default of 0 is left out, while a default of 1 is written as DEFAULT 1.
    QString reference;
    if (dataType == DataType::Domain && collection)
        if (const DbObject* domain = collection->findDomain(domainName))
            reference = domain->defaultValue();
    const QString value = defaultText();
    // A TYPE OF parameter repeats its default; an empty default is never written.
    if (!value.isEmpty() && (value != reference || typeOf))
        d += (ownerKind() == kind::Procedure ? QStringLiteral(" = ") : QStringLiteral(" DEFAULT ")) + value;
    if (!nullable)
        d += QStringLiteral(" NOT NULL");
    // No space is inserted after CHECK, so checkSource has to begin with its own parenthesis or
    // blank.
    if (!checkSource.isEmpty())
        d += QStringLiteral(" CHECK") + checkSource;
    if (!collation.isEmpty() && ownType && compareSets)
        d += QStringLiteral(" COLLATE ") + collation;
    return d;
}

bool Field::dimensionsDiffer(const Field& other) const
{
    return dimensions != other.dimensions;
}

void Field::attachTo(DbObject* parent)
{
    // The parent's name is copied, so it must be set before this call, and a later rename does not
    // reach the field. A collection the field already has is kept.
    owner = parent->name;
    parentObject = parent;
    if (!collection)
        collection = parent->collection;
}

QString Field::ddl() const
{
    // A field without a name yields its bare definition.
    return name.isEmpty() ? definition() : quotedName() + u' ' + definition();
}

QString Field::createSql() const
{
    return QStringLiteral("ALTER TABLE ") + quoteName(owner) + QStringLiteral(" ADD ") + ddl();
}

QString Field::dropSql() const
{
    return QStringLiteral("ALTER TABLE ") + quoteName(owner) + QStringLiteral(" DROP ") + quotedName();
}

void Field::createDependencies()
{
    DbObject::createDependencies();
    // The domain is looked up by name among the master's objects, and one that already exists is
    // not created again.
    if (dataType == DataType::Domain && collection && collection->masterObjs())
        if (DbObject* domain = collection->masterObjs()->findDomain(domainName); domain && !domain->getExists())
            domain->createObject();
    if (isComputed())
        for (auto& d : dependsOn)
            if (d->active && d->ref && d->ref->kindCode == kind::Function) {
                // Once its function has been requested, the record is switched off so that a later
                // call does not ask for it again.
                d->ref->createObject();
                d->active = false;
            }
}

void Field::dropDependents()
{
    // Names the column in script comments as table and column, for example ORDERS(TOTAL).
    const QString self = owner + u'(' + name + u')';
    // Going by index and rereading the size keeps the loop valid if a nested drop appends to the
    // list, where iterators could be invalidated.
    for (std::size_t i = 0; i < dependents.size(); ++i) {
        Dependency& d = *dependents[i];
        if (!d.active || !d.ref)
            continue;
        DbObject* ref = d.ref;
        if (ref->kindCode == kind::Procedure) {
            // A procedure is emptied instead of dropped, which releases the column but keeps the
            // procedure for its callers. One that is already empty is left alone, and its record
            // stays active.
            if (ref->source != ref->emptyBody()) {
                addComment(QStringLiteral("/* Empty ") + ref->name + QStringLiteral(" for drop ") + self + QStringLiteral(" */"));
                ref->makeEmpty();
                d.active = false;
            }
        } else if (ref->isComputedField()) {
            addComment(QStringLiteral("/* Drop ") + ref->tableName() + u'(' + ref->name + QStringLiteral(") for drop ") +
                       self + QStringLiteral(" */"));
            ref->dropObject();
            d.active = false;
        } else if (ref->kindCode == kind::Index || kind::isConstraint(ref->kindCode)) {
            ref->dropObject();
            d.active = false;
        }
    }
    // A view on the table may select every column: it goes whether or not it names this one.
    if (ObjectCollection* target = collection ? collection->targetObjs() : nullptr)
        for (DbObject* view : target->views.items())
            for (auto& d : view->dependsOn)
                if (d->active && d->ref &&
                    ((d->ref->kindCode == kind::Table && d->ref->name == owner) ||
                     (d->ref->kindCode == kind::Field && d->ref->tableName() == owner))) {
                    // The record is switched off before the drop, so a nested pass over the same
                    // view does not match it again.
                    d->active = false;
                    view->dropObject();
                }
    DbObject::dropDependents();
}

void Field::markDropped()
{
    DbObject::markDropped();
    // Removing a column shifts those behind it, so the column order has to be looked at again. The
    // kind test guards the cast, as the parent can also be a view or a procedure.
    if (parentObject && parentObject->kindCode == kind::Table)
        static_cast<Table*>(parentObject)->markPositionsChanged(true);
}

// --- table ---------------------------------------------------------------------------------------

Table::Table(ObjectCollection* objs) : DbObject(kind::Table)
{
    collection = objs;
}

Field* Table::addField(std::unique_ptr<Field> f)
{
    // The ordinal is taken before the insertion, so the first column gets 0. The table owns the
    // field, and the returned pointer survives growth of the vector because only the unique_ptr
    // moves.
    f->ordinal = int(m_fields.size());
    f->attachTo(this);
    m_fields.push_back(std::move(f));
    return m_fields.back().get();
}

Field* Table::field(const QString& fieldName) const
{
    // The match is exact, including case, and an unknown name gives null.
    for (const auto& f : m_fields)
        if (f->name == fieldName)
            return f.get();
    return nullptr;
}

std::vector<DbObject*> Table::fieldObjects() const
{
    std::vector<DbObject*> out;
    for (const auto& f : m_fields)
        out.push_back(f.get());
    return out;
}

QString Table::createSql() const
{
    QString s = QStringLiteral("CREATE ") + (temporary ? QStringLiteral("GLOBAL TEMPORARY ") : QString()) +
                QStringLiteral("TABLE ") + quotedName();
    if (!externalFile.isEmpty())
        s += kCrLf + QStringLiteral("EXTERNAL FILE ") + quoteLiteral(externalFile) + kCrLf;
    if (!m_fields.empty()) {
        QStringList columns;
        // Computed columns may refer to objects that are not there yet, so with the flag on they
        // are left out here and createObject can add them later.
        for (const auto& f : m_fields)
            if (!(m_omitComputed && f->isComputed()))
                columns << f->ddl();
        s += u'(' + columns.join(u',' + kCrLf) + u')';
    }
    if (onCommit == OnCommit::DeleteRows)
        s += QStringLiteral(" ON COMMIT DELETE ROWS");
    else if (onCommit == OnCommit::PreserveRows)
        s += QStringLiteral(" ON COMMIT PRESERVE ROWS");
    return s;
}

QString Table::tableText() const
{
    // Skips the seven characters of "CREATE ", so "CREATE TABLE T" becomes "TABLE T". Computed
    // columns are missing here too while they are being omitted.
    return createSql().mid(7);
}

QString Table::dropSql() const
{
    return QStringLiteral("DROP TABLE ") + quotedName();
}

void Table::markPositionsChanged(bool value)
{
    positionsChanged = value;
    // Sets the counterpart's field directly; calling this method on it would bounce back and forth
    // without end when the two tables are each other's counterpart.
    if (counterpart && counterpart->kindCode == kind::Table)
        static_cast<Table*>(counterpart)->positionsChanged = true;
}

void Table::createDependencies()
{
    // Columns that the CREATE TABLE text will contain are marked as existing. Omitted computed
    // columns stay unmarked, which is how createObject later finds them. Plain columns do not
    // request their domains here, so those have to be created earlier.
    for (const auto& f : m_fields) {
        if (f->isComputed() && !m_omitComputed)
            f->createDependencies();
        if (!f->isComputed() || !m_omitComputed)
            f->setExists(true);
    }
}

void Table::createObject()
{
    if (!getExists()) {
        createDependencies();
        // Creating the dependencies can lead back to this table and create it on the way; without
        // the second test the CREATE statement would be written twice.
        if (!getExists()) {
            addStatement(createSql(), StatementKind::Statement, Operation::Create, ObjectKind::Table, name);
            addComment(kCrLf);
            setExists(true);
            markCreated();
        }
        return;
    }
    if (m_omitComputed)
        return;
    // Reached when the table already exists and computed columns are no longer omitted. Each one
    // still missing is added by ALTER TABLE, provided none of its dependencies is pending. It
    // lands behind the other columns, so the positions are marked as changed.
    for (const auto& f : m_fields)
        if (f->isComputed() && !f->getExists() && !f->hasPendingDependencies()) {
            f->createObject();
            markPositionsChanged(true);
        }
}

void Table::dropDependents()
{
    // Triggers and indexes are found by table name in the target collection, so they go even if no
    // dependency record names them.
    if (ObjectCollection* target = collection ? collection->targetObjs() : nullptr) {
        for (DbObject* trigger : target->triggers.items())
            if (trigger->tableName() == name && trigger->getExists())
                trigger->dropObject();
        for (DbObject* index : target->indexes.items())
            if (index->tableName() == name)
                index->dropObject();
    }
    for (std::size_t i = 0; i < dependents.size(); ++i) {
        Dependency& d = *dependents[i];
        if (!d.active || !d.ref)
            continue;
        // A table that refers to itself only has the record switched off, since dropping it from
        // here would start the same drop again.
        if (d.ref == this) {
            d.active = false;
        } else if (kind::isConstraint(d.ref->kindCode)) {
            d.ref->dropObject();
            d.active = false;
        } else if (d.ref->isComputedField() && d.ref->tableName() != name) {
            d.ref->dropObject();
        }
    }
    // The table's own computed columns disappear with it and need no drop of their own, but
    // whatever depends on them must be dealt with first.
    for (const auto& f : m_fields)
        if (f->isComputed() && f->getExists())
            f->dropDependents();
    DbObject::dropDependents();
}

}  // namespace cmp

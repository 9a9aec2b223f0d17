/*
 * Compares the columns of each master table with those of its target counterpart and queues the
 * ALTER statements that bring the target in line, or reports why a column cannot be changed.
 * compareColumns walks the tables and hands each differing column to a ColumnStep. The step first
 * asks the conversion checks and, for a new NOT NULL, the live target database, and only then
 * queues statements on the executor. Type questions are answered on fields resolved through their
 * domains. A refused column makes the overall result false, but the walk goes on so that one run
 * reports every refusal.
 */
#include "compare/ColumnCompare.h"

#include "compare/Constraint.h"
#include "compare/Domain.h"
#include "compare/ObjectCollection.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"

namespace cmp {

namespace {

// A domain-based field read through its domain; nullptr when the domain is unknown.
const Field* resolved(const Field& f)
{
    // A field without a domain is returned as it is, so callers can treat both kinds alike. A
    // field outside any collection counts as having an unknown domain, so the result must be
    // tested before use.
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

// NUMERIC and DECIMAL are judged by the type that holds their digits: a NUMERIC(9,2) whose base is
// Integer is treated as Integer. Without a known base the declared type stays, and then falls to
// the default branches of the switches below.
DataType storage(const Field& f)
{
    return isNumeric(f.dataType) && f.numericBaseType != DataType::Unknown ? f.numericBaseType : f.dataType;
}

}  // namespace

// Returns 1 when the new type takes the old values, 0 when the two are equivalent here, and -1
// when values could be lost. An unknown domain gives 1, so it never causes a refusal by itself.
int checkConversion(const Field& nField, const Field& oField)
{
    const Field* n = resolved(nField);
    const Field* o = resolved(oField);
    if (!n || !o)
        return 1;
    if (n->dimensionsDiffer(*o))
        return -1;
    // Precision and scale are not compared here: NUMERIC(9,2) to NUMERIC(9,4), both on Integer,
    // gives 0, and it is firebirdRefusal that rejects it. For text the length decides: VARCHAR(20)
    // to VARCHAR(10) gives -1.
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
    // Between CHAR and VARCHAR the lengths play no part in this result. refusedConversion relies
    // on firebirdRefusal having looked at them first.
    case DataType::Varchar:
    case DataType::Char: return nt == DataType::Varchar || nt == DataType::Char ? 1 : -1;
    case DataType::SmallInt:
        return nt == DataType::Integer || nt == DataType::BigInt || isFloating(nt) ? 1 : -1;
    default: return 1;
    }
}

namespace {

bool isExact(DataType t)
{
    return t == DataType::SmallInt || t == DataType::Integer || t == DataType::BigInt;
}

// Orders the integer types by size. Anything that is not SMALLINT or INTEGER ranks as BIGINT, so
// callers must test isExact first.
int exactRank(DataType t)
{
    return t == DataType::SmallInt ? 1 : t == DataType::Integer ? 2 : 3;
}

// The characters Firebird wants a text column to have before it takes the values of that type.
int textWidth(const Field& f)
{
    // A scaled number needs room for its decimal point: a NUMERIC(9,2) stored as Integer needs 11
    // + 1 = 12 characters.
    const int point = f.scale > 0 ? 1 : 0;
    switch (storage(f)) {
    case DataType::SmallInt: return 6 + point;
    case DataType::Integer: return 11 + point;
    case DataType::BigInt: return 20 + point;
    case DataType::Float: return 15;
    case DataType::DoublePrecision: return 24;
    case DataType::Date: return 10;
    case DataType::Time: return 13;
    case DataType::Timestamp: return 25;
    // Types not listed set no minimum width, so the length test in firebirdRefusal passes for
    // them.
    default: return 0;
    }
}

// Why Firebird 3's ALTER COLUMN ... TYPE refuses to turn o's type into n's (both resolved, of
// different type texts); empty when it converts the stored values.
QString firebirdRefusal(const Field& n, const Field& o)
{
    const DataType nt = storage(n), ot = storage(o);
    // The order of the tests matters: BLOBs go first, then text as the source, then text as the
    // target, so that the numeric and date rules below never see either.
    if (n.dataType == DataType::Blob || o.dataType == DataType::Blob)
        return QStringLiteral("o Firebird não muda o tipo de uma coluna BLOB");
    if (isText(o.dataType)) {
        if (!isText(n.dataType))
            return QStringLiteral("o Firebird não converte texto em outro tipo");
        // An equal or greater length passes, also between CHAR and VARCHAR.
        return n.charLength < o.charLength ? QStringLiteral("o novo tamanho é menor") : QString();
    }
    // An INTEGER may become VARCHAR(11), since "-2147483648" has 11 characters, but not
    // VARCHAR(10).
    if (isText(n.dataType)) {
        const int width = textWidth(o);
        return n.charLength >= width ? QString() : QStringLiteral("o texto precisa de ao menos %1 caracteres").arg(width);
    }
    bool converts = false;
    if (isExact(ot)) {
        // Exact types may keep their size or grow, so INTEGER to BIGINT passes and BIGINT to
        // INTEGER does not. Passing here is not the final word: INTEGER to DOUBLE PRECISION
        // converts for Firebird, yet refusedConversion still refuses it through checkConversion.
        converts = (isExact(nt) && exactRank(nt) >= exactRank(ot)) ||
                   (nt == DataType::DoublePrecision && ot != DataType::BigInt) ||
                   (nt == DataType::Float && ot == DataType::SmallInt);
        // Digits after the point grow only with as many more digits in all.
        const int oScale = isNumeric(o.dataType) ? o.scale : 0, oPrecision = isNumeric(o.dataType) ? o.precision : 0;
        // From NUMERIC(9,2) to NUMERIC(10,4) the scale grows by 2 and the precision by 1, so 2 > 1
        // refuses it. NUMERIC(12,4) passes, as 2 is not above 3, and the digits before the point
        // keep their room.
        if (converts && isNumeric(n.dataType) && n.scale - oScale > n.precision - oPrecision)
            return QStringLiteral("escala maior sem precisão maior");
    } else if (ot == DataType::Float) {
        converts = nt == DataType::DoublePrecision;
    } else if (ot == DataType::Date) {
        converts = nt == DataType::Timestamp;
    } else if (ot == DataType::Timestamp) {
        converts = nt == DataType::Date || nt == DataType::Time;
    }
    return converts ? QString() : QStringLiteral("o Firebird não converte %1 em %2").arg(typeName(ot), typeName(nt));
}

// The character set or collation as stored: empty ones are the database's default.
QString effectiveCharSet(const Field& f)
{
    // Resolving the default first keeps an explicit character set equal to the database's from
    // being seen as a difference from an empty one.
    if (!f.charSet.isEmpty())
        return f.charSet;
    const QString set = f.collection ? f.collection->serverOptions().dbCharSet() : QString();
    return set.isEmpty() ? QStringLiteral("NONE") : set;
}

// The default collation of a Firebird character set bears the set's own name, so an empty
// collation equals one that names the set.
QString effectiveCollation(const Field& f)
{
    return f.collation.isEmpty() ? effectiveCharSet(f) : f.collation;
}

}  // namespace

// Returns the full message for a type change that must not be made, or an empty string when it may
// go ahead. It joins two views: what Firebird's ALTER would reject, and what checkConversion
// counts as losing values. An unknown domain yields an empty string, as nothing can be judged.
QString refusedConversion(const Field& nField, const Field& oField)
{
    const Field* n = resolved(nField);
    const Field* o = resolved(oField);
    if (!n || !o)
        return {};
    QString why;
    if (n->dimensionsDiffer(*o))
        why = QStringLiteral("dimensões de array diferentes");
    else if (n->typeText() != o->typeText())
        why = firebirdRefusal(*n, *o);
    // Runs only when no reason was found so far, so the more specific Firebird message wins over
    // this general one.
    if (why.isEmpty() && checkConversion(nField, oField) < 0)
        why = QStringLiteral("o novo tipo não guarda todos os valores");
    return why.isEmpty() ? QString()
                         : oField.typeText() + QStringLiteral(" não pode passar a ") + nField.typeText() + QStringLiteral(" (") +
                               why + u')';
}

// Covers the differences that ALTER COLUMN ... TYPE cannot carry over even when the type itself
// may change: BLOB sub-type, character set and collation. The last two count only when
// compareCharSets is set and both sides are text or BLOB. A number that becomes text is therefore
// not stopped here; ColumnStep gives it its character set.
QString unsupportedChange(const Field& nField, const Field& oField, bool compareCharSets)
{
    const Field* n = resolved(nField);
    const Field* o = resolved(oField);
    if (!n || !o)
        return {};
    if (n->dataType == DataType::Blob && o->dataType == DataType::Blob && n->subType != o->subType)
        return QStringLiteral("o subtipo de BLOB não pode passar de %1 a %2").arg(o->subType).arg(n->subType);
    const auto textual = [](const Field* f) { return isText(f->dataType) || f->dataType == DataType::Blob; };
    // Firebird keeps a column's character set and collation through ALTER COLUMN ... TYPE.
    if (compareCharSets && textual(n) && textual(o)) {
        if (effectiveCharSet(*n) != effectiveCharSet(*o))
            return QStringLiteral("o conjunto de caracteres não pode passar de %1 a %2").arg(effectiveCharSet(*o), effectiveCharSet(*n));
        // The sets are already known to be equal at this point, so a difference found here comes
        // from the collation alone. A BLOB as the new type is exempt.
        if (isText(n->dataType) && effectiveCollation(*n) != effectiveCollation(*o))
            return QStringLiteral("a ordenação não pode passar de %1 a %2").arg(effectiveCollation(*o), effectiveCollation(*n));
    }
    return {};
}

namespace {

// NOT NULL of its own or through its domain.
bool notNull(const Field& f)
{
    // An unknown domain adds nothing, leaving the column's own flag to decide.
    const Field* r = resolved(f);
    return !f.nullable || (r && !r->nullable);
}

bool hasDefault(const Field& f)
{
    const Field* r = resolved(f);
    return !f.defaultText().isEmpty() || (r && !r->defaultText().isEmpty());
}

QString quoted(const QString& name)
{
    // Doubles inner quotes, so A"B becomes "A""B", and keeps the exact case of the name in the
    // queries below.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Reads the key from the target's constraints, because it serves to name rows of the target
// database. A table without a primary key gives an empty list.
QStringList primaryKey(Comparer& c, const QString& table)
{
    for (DbObject* o : c.targetObjs()->constraints.items()) {
        const auto* k = static_cast<const Constraint*>(o);
        if (k->type() == Constraint::PrimaryKey && k->table == table)
            return k->columns;
    }
    return {};
}

}  // namespace

// Asks the target database which rows stand in the way of NOT NULL and returns the message, or an
// empty string when there are none. An empty column name drops the WHERE, so every row of the
// table counts, which is what a column still to be added needs. Without a connection the result is
// also empty, so the change is not held back.
QString nullRows(Comparer& c, const QString& table, const QString& column)
{
    Connection* db = c.executor()->connection();
    if (!db)
        return {};
    // The previous state is remembered so that a connection opened only for this question is
    // closed again below, while one already in use stays open.
    const bool wasConnected = db->isConnected();
    db->setConnected(true);
    if (!db->isConnected())
        return {};
    std::unique_ptr<Query> q = db->createQuery();
    const QString where = QStringLiteral(" FROM ") + quoted(table) +
                          (column.isEmpty() ? QString() : QStringLiteral(" WHERE ") + quoted(column) + QStringLiteral(" IS NULL"));
    q->sql() = QStringList{QStringLiteral("SELECT COUNT(*) AS N") + where};
    q->open();
    const qlonglong rows = q->eof() ? 0 : q->field(QStringLiteral("N")).toLongLong();
    q->close();
    QString keys;
    if (rows > 0) {
        // Sample keys help to find the rows. Without a primary key the message has only the count.
        const QStringList key = primaryKey(c, table);
        if (!key.isEmpty()) {
            QStringList columns;
            for (const QString& k : key)
                columns << quoted(k);
            q->sql() = QStringList{QStringLiteral("SELECT FIRST 10 ") + columns.join(u',') + where + QStringLiteral(" ORDER BY ") +
                                   columns.join(u',')};
            QStringList found;
            for (q->open(); !q->eof(); q->next()) {
                QStringList values;
                for (int i = 0; i < q->columnCount(); ++i)
                    values << q->value(i).toString().trimmed();
                found << values.join(u'/');
            }
            q->close();
            // With key ID and 12 rows, the text lists ten values and ends in ", ...", because 12 >
            // 10. Composite keys are joined by a slash in both the names and the values.
            keys = QStringLiteral(" (") + key.join(u'/') + u' ' + found.join(QStringLiteral(", ")) +
                   (rows > found.size() ? QStringLiteral(", ...") : QString()) + u')';
        }
    }
    if (!wasConnected)
        db->setConnected(false);
    if (rows == 0)
        return {};
    return QStringLiteral("não pode ser NOT NULL: %1 %2 sem valor").arg(rows).arg(rows == 1 ? QStringLiteral("linha")
                                                                                               : QStringLiteral("linhas")) +
           keys;
}

// Counts the rows where the column holds a value, or all rows when the column name is empty. The
// result -1 means that the database could not be asked, and must be kept apart from 0, which means
// no such rows.
qlonglong rowsWithValue(Comparer& c, const QString& table, const QString& column)
{
    Connection* db = c.executor()->connection();
    if (!db)
        return -1;
    const bool wasConnected = db->isConnected();
    db->setConnected(true);
    if (!db->isConnected())
        return -1;
    std::unique_ptr<Query> q = db->createQuery();
    q->sql() = QStringList{QStringLiteral("SELECT COUNT(*) AS N FROM ") + quoted(table) +
                           (column.isEmpty() ? QString() : QStringLiteral(" WHERE ") + quoted(column) + QStringLiteral(" IS NOT NULL"))};
    q->open();
    const qlonglong rows = q->eof() ? 0 : q->field(QStringLiteral("N")).toLongLong();
    q->close();
    if (!wasConnected)
        db->setConnected(false);
    return rows;
}

// The advice is chosen by the wording of the reason: it must begin as nullRows writes it and must
// not bring its own "Para atualizar", as the message for new columns in compareColumns does.
// Changing either text means changing this test too.
void refuseColumn(Comparer& c, const QString& table, const QString& column, const QString& why)
{
    // What the office can do about values it left empty.
    const QString advice = why.startsWith(QStringLiteral("não pode ser NOT NULL")) && !why.contains(QLatin1String("Para atualizar"))
                               ? QStringLiteral(". Para atualizar, dê um valor à coluna %1 dessas linhas, ou apague-as").arg(column)
                               : QString();
    c.errorMessage(QStringLiteral("Tabela ") + table + QStringLiteral(", coluna ") + column + QStringLiteral(": ") + why + advice);
}

namespace {

// Whether the column's own statements make it NOT NULL while it may hold no value now. A domain
// made NOT NULL is checked with the domain, over every column based on it.
bool becomesNotNull(const Field& n, const Field& o)
{
    if (n.isComputed() || !notNull(n) || notNull(o))
        return false;
    // With the same NOT NULL domain on both sides the answer is false. With the same nullable
    // domain, a NOT NULL added on the column itself gives true, and so does a move to another
    // domain that is NOT NULL.
    const bool sameDomain = n.dataType == DataType::Domain && o.dataType == DataType::Domain && n.domainName == o.domainName;
    const Field* domain = resolved(n);
    return !(sameDomain && domain && !domain->nullable);
}

// Carries out the change of one existing column. It holds references to the table and both fields,
// so it must not outlive them, and it builds the ALTER TABLE ... ALTER COLUMN prefix that its
// statements share.
class ColumnStep {
public:
    ColumnStep(Comparer& c, const Table& table, Field& n, Field& o)
        : m_c(c), m_table(table), m_n(n), m_o(o), m_alter(QStringLiteral("ALTER TABLE ") + c.quoteName(table.name) +
                                                          QStringLiteral(" ALTER COLUMN ") + c.quoteName(n.name) + u' ')
    {
    }

    // Returns false when the column is refused. The refusals all come before the first statement
    // is queued, so a refused column leaves no half-made change in the script.
    bool run(bool& anyChange)
    {
        const bool sets = m_c.serverOptions().compare().fldCharsetCompare;
        // Two BLOBs differ in type only by sub-type (refused below): the segment size is a client hint.
        const bool blobs = m_n.dataType == DataType::Blob && m_o.dataType == DataType::Blob;
        const bool typeChange = m_n.typeText() != m_o.typeText() && !m_n.isComputed() && !blobs;
        if (const QString why = unsupportedChange(m_n, m_o, sets); !why.isEmpty())
            return refuse(why);
        // The second half catches a computed column that becomes a stored one with the same type
        // text, which typeChange alone would miss. That case is always refused, so the steps below
        // never see it.
        if (typeChange || (m_n.isComputed() != m_o.isComputed() && !m_n.isComputed())) {
            if (const QString why = m_o.isComputed() ? computedToStored() : refusedConversion(m_n, m_o); !why.isEmpty())
                return refuse(why);
        }
        // Only the data can settle this, so the target is queried, and only when the column really
        // goes from nullable to NOT NULL.
        if (becomesNotNull(m_n, m_o))
            if (const QString why = nullRows(m_c, m_table.name, m_o.name); !why.isEmpty())
                return refuse(why);
        // A changed expression is applied by dropping the column and creating it again, and the
        // drop must come first because both have the same name. A stored column that becomes
        // computed also passes here.
        if (m_n.isComputed() && m_n.source != m_o.source) {
            comment(QStringLiteral("Alter Field (Computed)..."));
            anyChange = true;
            m_o.dropObject();
            m_n.setExists(false);
            m_n.createObject();
        } else if (typeChange) {
            m_o.dropDependents();
            const QString set = characterSet();
            if (set.isEmpty()) {
                statement(m_alter + QStringLiteral("TYPE ") + m_n.typeText());
            } else {
                // Firebird ignores the character set of ALTER COLUMN ... TYPE on a column that was not
                // text; it takes a domain's, and keeps it when the column then leaves the domain.
                // The collation goes the same way: ALTER COLUMN ... TYPE takes no COLLATE.
                statement(QStringLiteral("CREATE DOMAIN IBCXXX AS ") + m_n.typeText() + QStringLiteral(" CHARACTER SET ") + set +
                          (m_n.collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + m_n.collation));
                // The order is fixed: the column takes the domain to gain its character set,
                // returns to its plain type, and only then can the domain be dropped, since
                // Firebird keeps a domain that a column still uses.
                statement(m_alter + QStringLiteral("TYPE IBCXXX"));
                statement(m_alter + QStringLiteral("TYPE ") + m_n.typeText());
                statement(QStringLiteral("DROP DOMAIN IBCXXX"));
            }
            m_c.conversions << QStringLiteral("DataType conversion: ") + m_o.typeText() + QStringLiteral(" -> ") +
                                   m_n.typeText() + QStringLiteral(" /") + m_table.name + u'(' + m_n.name + QStringLiteral(")/");
        }
        // A computed column has no nullability or default of its own to alter.
        if (m_n.isComputed())
            return true;
        // Compares the columns' own flags only. NOT NULL that comes through a domain arrives with
        // the type change above.
        if (m_n.nullable != m_o.nullable) {
            comment(QStringLiteral("Alter Field (Null / Not Null)..."));
            anyChange = true;
            statement(m_alter + (m_n.nullable ? QStringLiteral("DROP NOT NULL") : QStringLiteral("SET NOT NULL")));
            m_c.conversions << QStringLiteral("DataType conversion: Nullable difference /") + m_table.name + u'(' + m_n.name +
                                   QStringLiteral(")/");
        }
        if (m_n.defaultText() != m_o.defaultText()) {
            m_o.dropDependents();
            // An empty default in the master removes the target's, rather than being skipped.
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
    QString computedToStored() const
    {
        return m_o.typeText() + QStringLiteral(" não pode passar a ") + m_n.typeText() +
               QStringLiteral(" (o Firebird não torna uma coluna calculada em coluna com valores)");
    }
    // The character set a column that stops being a number or a date takes: the master's.
    QString characterSet() const
    {
        // Empty means a plain TYPE statement is enough: the new type is not text, the old one
        // already was and keeps its set, or the column's domain brings its own. Otherwise the
        // column's set is used, then the master database's default.
        if (!isText(m_n.dataType) || isText(m_o.dataType) || !m_n.domainName.isEmpty())
            return {};
        QString set = m_n.charSet;
        if (set.isEmpty() && m_n.collection)
            set = m_n.collection->serverOptions().dbCharSet();
        return set;
    }
    // Leaves a comment in the script where the change would have stood and reports the error, then
    // returns false so that run can pass it straight on.
    bool refuse(const QString& why)
    {
        comment(QStringLiteral("DataType conversion not supported: ") + kCrLf + m_alter + QStringLiteral("TYPE ") +
                m_n.typeText());
        refuseColumn(m_c, m_table.name, m_n.name, why);
        return false;
    }

    Comparer& m_c;
    const Table& m_table;
    Field& m_n;
    Field& m_o;
    QString m_alter;
};

}  // namespace

// Returns false if any column was refused, and true when tables are not part of the comparison.
// Tables without a counterpart in the target are skipped.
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
            // A column the target does not have is only checked here, not added. The check matters
            // when it is NOT NULL, stored and without a default, as existing rows would have no
            // value for it.
            if (!old) {
                // Firebird adds a NOT NULL column without a default only to a table without rows.
                if (!n->isComputed() && notNull(*n) && !hasDefault(*n))
                    if (const QString why = nullRows(c, target->name, {}); !why.isEmpty()) {
                        refuseColumn(c, table->name, n->name,
                                     why + QStringLiteral("; a tabela %1 desta base de dados não tem a coluna %2, que a versão "
                                                          "nova traz obrigatória e sem valor padrão. Para atualizar: se a "
                                                          "tabela %1 é do escritório, dê-lhe outro nome; senão, peça ao "
                                                          "suporte uma versão que dê um valor à coluna nova")
                                               .arg(table->name, n->name));
                        ok = false;
                    }
                continue;
            }
            // Equal DDL is not enough to skip a column, so unsupportedChange is asked as well. run
            // stands before "&& ok" on purpose: the other way round, the first refusal would stop
            // all later columns from being processed.
            if (n->ddl() != old->ddl() || !unsupportedChange(*n, *old, sets).isEmpty())
                ok = ColumnStep(c, *table, *n, *old).run(anyChange) && ok;
            // Descriptions are compared apart from the definition, so one is updated even when the
            // column's DDL is equal or its change was refused.
            if (c.compareObjects.has(Category::Description) && n->description != old->description)
                c.executor()->addDescription(*n);
        }
    }
    if (anyChange)
        c.executor()->addComment(kCrLf);
    return ok;
}

}  // namespace cmp

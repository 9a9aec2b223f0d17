/*
 * Compares two tables row by row and turns the differences into INSERT, UPDATE and DELETE
 * statements that would make the target match the master. compareTableData checks the setup, opens
 * connections and creates the queries; doCompareTables settles the field lists and files;
 * doCompare walks both ordered selects as a sorted merge. Each difference goes through a generate
 * method to addResultSql, which can execute it against the target, add it to the script, or both.
 * Field values are therefore written either as literals or as named markers bound from the current
 * row. The queries, counters, and generated-id columns are shared member state, valid only during
 * a run.
 */
#include "compare/TableDataComparer.h"

#include "compare/ReservedWords.h"
#include "compare/ScriptExecutor.h"

#include <QDateTime>

#include <cmath>

namespace cmp {

namespace {

bool isBlob(ColumnKind k) { return k == ColumnKind::Blob || k == ColumnKind::TextBlob; }
bool isNumber(ColumnKind k) { return k == ColumnKind::Integer || k == ColumnKind::Exact || k == ColumnKind::Float; }

// The column of that name in the query's select; -1 when it has none.
int columnIndex(const Query& q, const QString& name)
{
    // An exact match is sought first, so that with two columns named "Id" and "ID" each resolves
    // to itself. Only when none matches exactly does case stop mattering.
    for (int i = 0; i < q.columnCount(); ++i)
        if (q.columnInfo(i).name == name)
            return i;
    for (int i = 0; i < q.columnCount(); ++i)
        if (q.columnInfo(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Turns a missing column into an EngineError. Raised during the merge it ends the run through the
// catch in doCompareTables; raised while addResultSql binds markers it fails that one statement
// only.
int checkedIndex(const Query& q, const QString& name)
{
    const int i = columnIndex(q, name);
    if (i < 0)
        throw EngineError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

QString trimList(const QStringList& list)
{
    return list.join(u'\n').trimmed();
}

// Only the ends of the joined text are trimmed, so blank entries at the start and end of the list
// vanish while inner names keep their spaces. A list of nothing but blanks becomes truly empty,
// which prepareFields takes as "not given".
void setTrimmed(QStringList& list)
{
    const QString text = trimList(list);
    list = text.isEmpty() ? QStringList() : text.split(u'\n');
}

void removeNames(QStringList& list, const QStringList& names)
{
    for (const QString& n : names)
        list.removeIf([&](const QString& s) { return s.compare(n, Qt::CaseInsensitive) == 0; });
}

// An exact numeric's decimal text as an integer of that many decimals.
__int128 scaled(const QString& text, int toScale)
{
    // The point is removed and the missing decimals are made up with factors of ten. "12.5" at
    // toScale 3 has one decimal, becomes 125, and is multiplied twice to give 12500. The caller
    // passes the larger of two scales, so digits are added here and not cut.
    QString digits = text.trimmed();
    const qsizetype point = digits.indexOf(u'.');
    int have = 0;
    if (point >= 0) {
        have = int(digits.size() - point - 1);
        digits.remove(point, 1);
    }
    // The digits are read as a 64-bit integer; the 128-bit result leaves room for the
    // multiplications that follow.
    __int128 v = digits.toLongLong();
    for (int i = have; i < toScale; ++i)
        v *= 10;
    return v;
}

int sign(__int128 a, __int128 b) { return a < b ? -1 : a > b ? 1 : 0; }

// Blob content may arrive as bytes or as a string. Strings are turned into UTF-8, so a binary and
// a text blob can be compared and saved in the same form.
QByteArray blobBytes(const QVariant& v)
{
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

QString textOf(const QVariant& v, bool trim)
{
    const QString s = v.toString();
    return trim ? s.trimmed() : s;
}

}  // namespace

// --- one side -----------------------------------------------------------------------------------

bool CmpTableOptions::prepareFields(Query* query)
{
    // Each effective list is chosen in order: this side's own list, then the comparer's shared
    // one, then, for data and key fields, the columns read from the table. doCompareTables empties
    // the effective lists before the call; otherwise names from an earlier run would win here.
    allFields.clear();
    if (effectiveDataFields.isEmpty())
        effectiveDataFields = !dataFields.isEmpty() ? dataFields : m_comparer.customDataFields;
    if (effectiveKeyFields.isEmpty())
        effectiveKeyFields = !keyFields.isEmpty() ? keyFields : m_comparer.customKeyFields;
    if (effectiveExcludeFields.isEmpty())
        effectiveExcludeFields = !excludeFields.isEmpty() ? excludeFields : m_comparer.excludeDataFields;
    bool ok = true;
    setTrimmed(effectiveDataFields);
    setTrimmed(effectiveKeyFields);
    setTrimmed(effectiveExcludeFields);
    // Exclusions apply only to lists derived from the table. A data or key list that was given
    // explicitly is used as it stands, even if it names an excluded field.
    if (effectiveDataFields.isEmpty()) {
        ok = readTableFields(query);
        effectiveDataFields = allFields;
        removeNames(effectiveDataFields, effectiveExcludeFields);
    }
    // Without a given key, the table's remaining columns together form the key. A row changed in
    // one column then matches nothing on the other side and shows up as an insert and a delete,
    // not as an update.
    if (effectiveKeyFields.isEmpty()) {
        // readTableFields appends to allFields, so it runs a second time only while the list is
        // still empty; repeating it after a successful read would double the names.
        if (allFields.isEmpty())
            ok = readTableFields(query);
        effectiveKeyFields = allFields;
        removeNames(effectiveKeyFields, effectiveExcludeFields);
    }
    // A side without a query, which is a target without a connection, may stay without fields:
    // doCompareTables fills in its table name and data fields from the master afterwards.
    if (query) {
        const QString where = QStringLiteral(" Table: ") + tableName + QStringLiteral(" Database: ") +
                              (connection ? connection->options().databaseName : QString());
        if (effectiveDataFields.isEmpty()) {
            m_comparer.reportError(QStringLiteral("There are no data-fields for comparison.") + where);
            ok = false;
        }
        if (effectiveKeyFields.isEmpty()) {
            m_comparer.reportError(QStringLiteral("There are no key-fields for comparison.") + where);
            ok = false;
        }
    }
    return ok;
}

bool CmpTableOptions::readTableFields(Query* query)
{
    // No query means nothing to read, and that counts as success so that a run with a master alone
    // can go on.
    if (!query)
        return true;
    query->close();
    query->sql().clear();
    const QString database = connection ? connection->options().databaseName : QString();
    try {
        bool exists = false;
        if (!tableName.isEmpty()) {
            // The name is bound, never spliced: it comes from a shipped list. System tables are not ours to fill.
            query->sql() = QStringList{QStringLiteral("Select rdb$relation_name"), QStringLiteral("from rdb$relations"),
                                       QStringLiteral("where rdb$relation_name = :NAME"),
                                       QStringLiteral("and (rdb$system_flag = 0 or rdb$system_flag is null)")};
            query->clearParams();
            query->setParam(QStringLiteral("NAME"), tableName);
            query->open();
            // The name is matched in upper case on both sides, but the lookup itself binds
            // tableName unchanged, so the spelling has to be the one stored in the system table.
            exists = !query->eof() && query->fieldText(QStringLiteral("RDB$RELATION_NAME")).toUpper() == tableName.toUpper();
            query->close();
        }
        // A missing table is reported and returned as false instead of thrown, and the SQL text is
        // cleared first so that the query is left empty for its next user.
        if (!exists) {
            query->sql().clear();
            m_comparer.reportError(QStringLiteral("Table: ") + tableName + QStringLiteral(" not exists.") + kCrLf +
                                   QStringLiteral("Database: ") + database);
            return false;
        }
        query->sql() = QStringList{QStringLiteral("Select rf.rdb$field_position, rf.rdb$field_name"),
                                   QStringLiteral("from rdb$relation_fields rf"),
                                   QStringLiteral("join rdb$fields f on f.rdb$field_name = rf.rdb$field_source"),
                                   QStringLiteral("where rf.rdb$relation_name = :NAME")};
        // A field whose source has a computed expression cannot be written to, so it has to stay
        // out of lists that feed INSERT and UPDATE.
        if (m_comparer.ignoreComputedFields)
            query->sql() << QStringLiteral("and f.rdb$computed_blr is Null");
        // Position decides the order, with the name settling ties. The order matters because
        // inserts and the whole-row comparison pair master and target columns by place.
        query->sql() << QStringLiteral("order by rf.rdb$field_position, rf.rdb$field_name");
        for (query->open(); !query->eof(); query->next())
            allFields << query->fieldText(QStringLiteral("RDB$FIELD_NAME"));
        query->close();
        query->sql().clear();
    } catch (const EngineError& e) {
        m_comparer.reportError(e.message());
        query->close();
        query->sql().clear();
        return false;
    }
    // The column kind comes from an opened select rather than from the system tables; the query is
    // opened for its column descriptions and no row values are read from it. Dropping the blob
    // names here keeps them out of both derived lists.
    if (!m_comparer.includeBlobs) {
        try {
            query->sql() = QStringList{QStringLiteral("select * from ") + quoteName(tableName)};
            query->open();
            for (int i = 0; i < query->columnCount(); ++i)
                if (isBlob(query->columnInfo(i).kind))
                    removeNames(allFields, {query->columnInfo(i).name});
            query->close();
            query->sql().clear();
        } catch (const EngineError& e) {
            m_comparer.reportError(e.message() + kCrLf + query->sqlText());
            query->close();
            query->sql().clear();
            return false;
        }
    }
    m_comparer.logLine(tableName + QStringLiteral(": ") + allFields.join(u' '));
    return true;
}

QString CmpTableOptions::quoteName(const QString& name) const
{
    // Quoting depends on the connection's SQL dialect. Without a connection the dialect is unknown
    // and the name is returned bare.
    return connection ? quoteIdentifier(name, ServerVersion::FireBird15, connection->serverOptions().sqlDialect())
                      : name;
}

QString CmpTableOptions::joinFieldNames(const QStringList& names) const
{
    QStringList out;
    for (const QString& n : names)
        out << quoteName(n);
    return out.join(QStringLiteral(", "));
}

QString CmpTableOptions::buildSelectSql() const
{
    // The merge in doCompare depends on both selects being ordered by matching columns. Keys are
    // used only if both sides have some, because keyFieldCount takes the smaller count; otherwise
    // the data fields give the order, in line with the keyless comparison in compareRecords.
    const QString order = QStringLiteral(" Order by ") +
                          joinFieldNames(m_comparer.keyFieldCount() > 0 ? effectiveKeyFields : effectiveDataFields);
    if (!effectiveDataFields.isEmpty())
        return QStringLiteral("select ") + joinFieldNames(effectiveDataFields) + kCrLf + QStringLiteral("from ") +
               quoteName(tableName) + kCrLf + order;
    return QStringLiteral("select *") + kCrLf + QStringLiteral(" from ") + quoteName(tableName) + kCrLf + order;
}

QString CmpTableOptions::formatFieldValue(const Query& query, int column) const
{
    const QVariant v = query.value(column);
    const ColumnInfo info = query.columnInfo(column);
    // NULL is written out before the kind is looked at, in both modes, so a null value never
    // becomes a marker and needs no binding.
    if (v.isNull())
        return QStringLiteral("Null");
    if (isBlob(info.kind))
        return m_comparer.formatBlobValue(query, column);
    // Without a script the statement is only executed, so the value is left as a marker such as
    // :NAME. addResultSql later finds the column by that name in the source row and binds its
    // value, which avoids a round trip through text.
    if (!m_comparer.scriptOptions.generateScript)
        return u':' + quoteName(info.name);
    const ScriptOptions& o = m_comparer.scriptOptions;
    switch (info.kind) {
    case ColumnKind::Text: return quoteLiteral(textOf(v, m_comparer.trimCharFields));
    case ColumnKind::Integer: return QString::number(v.toLongLong());
    case ColumnKind::Exact: return v.toString();  // the exact decimal text, never through a double
    case ColumnKind::Boolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ColumnKind::Float: return m_comparer.formatFloatLiteral(v.toDouble());
    case ColumnKind::Date:
        // The stored ISO text is parsed and rewritten by pattern. With the default pattern
        // 2023-12-25 becomes '25.12.2023', since formatDate writes a slash as a point.
        return quoteLiteral(TableDataComparer::formatDate(
            o.dateFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : o.dateFormat,
            QDateTime(QDate::fromString(v.toString(), Qt::ISODate), QTime(0, 0))));
    case ColumnKind::Time:
        // The first eight characters hold hh:mm:ss, so fractions of a second are dropped. The
        // fixed date only serves to build a valid QDateTime; a pattern without date parts does not
        // show it.
        return quoteLiteral(TableDataComparer::formatDate(
            o.timeFormat.isEmpty() ? QStringLiteral("hh:mm:ss") : o.timeFormat,
            QDateTime(QDate(2000, 1, 1), QTime::fromString(v.toString().left(8), QStringLiteral("hh:mm:ss")))));
    case ColumnKind::Timestamp:
        // Nineteen characters cover "yyyy-MM-dd hh:mm:ss"; anything after that, such as fractions,
        // is cut off because the parse expects exactly this layout.
        return quoteLiteral(TableDataComparer::formatDate(
            o.dateTimeFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : o.dateTimeFormat,
            QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    default: return {};
    }
}

// --- the comparer -------------------------------------------------------------------------------

TableDataComparer::TableDataComparer(QObject* parent) : QObject(parent) {}

TableDataComparer::~TableDataComparer() = default;

void TableDataComparer::logLine(const QString& text)
{
    if (onLogNextLine)
        onLogNextLine(text);
    m_messages.addMessage(text, MessageKind::Log);
}

void TableDataComparer::reportError(const QString& text)
{
    // m_errors decides the result of compareTableData, while the message list is what
    // doCompareTables asks before it starts comparing. Going through this method keeps the two in
    // step. The "Error: " prefix goes to the callback only.
    ++m_errors;
    if (onErrorMessage)
        onErrorMessage(QStringLiteral("Error: ") + text);
    m_messages.addMessage(text, MessageKind::Error);
}

int TableDataComparer::keyFieldCount() const
{
    // The smaller count bounds loops that index both lists at once, so neither is read past its
    // end. It is zero as soon as one side has no key, which switches the whole comparison to
    // keyless mode.
    return int(std::min(m_master.effectiveKeyFields.size(), m_target.effectiveKeyFields.size()));
}

int TableDataComparer::dataFieldCount() const
{
    return int(std::min(m_master.effectiveDataFields.size(), m_target.effectiveDataFields.size()));
}

QString TableDataComparer::formatFloatLiteral(double x) const
{
    const QString& pattern = scriptOptions.floatFormat;
    if (!pattern.isEmpty()) {
        // 0 a digit always written, # one written when significant; the point is always a point.
        const qsizetype point = pattern.indexOf(u'.');
        const QString decimals = point < 0 ? QString() : pattern.mid(point + 1);
        const QString whole = point < 0 ? pattern : pattern.left(point);
        // The number is first rounded to as many decimals as the pattern has places, then the
        // optional ones are taken back. With "0.00##", 1.5 gives "1.5000"; two places are
        // required, so at most two zeros are dropped and "1.50" remains.
        QString text = QString::number(x, 'f', int(decimals.size()));
        const int keep = int(decimals.count(u'0'));
        if (point >= 0) {
            int drop = 0;
            while (drop < decimals.size() - keep && text.endsWith(u'0')) {
                text.chop(1);
                ++drop;
            }
            // When no decimals are left the point goes too: 3 under "0.##" becomes "3", not "3.".
            if (text.endsWith(u'.'))
                text.chop(1);
        }
        // The sign is set aside so that padding zeros go between it and the digits: -7.5 under
        // "000.0" becomes "-007.5".
        const bool negative = text.startsWith(u'-');
        if (negative)
            text.remove(0, 1);
        const int minWhole = int(whole.count(u'0'));
        qsizetype wholeDigits = text.indexOf(u'.') < 0 ? text.size() : text.indexOf(u'.');
        // A pattern with no 0 before the point asks for no leading zero, so 0.5 under "#.##" is
        // written ".5".
        if (minWhole == 0 && text.startsWith(QLatin1String("0.")))
            text.remove(0, 1), wholeDigits = 0;
        while (wholeDigits < minWhole) {
            text.prepend(u'0');
            ++wholeDigits;
        }
        return negative ? u'-' + text : text;
    }
    // Whole numbers below this bound are written as plain integers, without point or exponent:
    // 42.0 becomes "42".
    if (std::trunc(x) == x && x < 2147483647.0)
        return QString::number(qint64(x));
    if (scriptOptions.localSql) {
        // Eleven decimals are always present here, so the zero-stripping loop stops at the point
        // at the latest and cannot eat zeros of the whole part: 3000000000 keeps its nine zeros.
        QString text = QString::number(x, 'f', 11);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    // Fifteen significant digits in scientific form, then shortened.
    const QString e = QString::number(std::fabs(x), 'e', 14);  // d.dddddddddddddde±xx
    const qsizetype at = e.indexOf(u'e');
    const QString mantissa = e.left(at);
    const int exponent = e.mid(at + 1).toInt();
    // A positive number gets a blank where a negative one has its sign, and the exponent is padded
    // to four digits: one third becomes " 3.33333333333333E-0001".
    const QString full = (x < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + mantissa + u'E' +
                         (exponent < 0 ? u'-' : u'+') + QStringLiteral("%1").arg(std::abs(exponent), 4, 10, QLatin1Char('0'));
    QString shortMantissa = mantissa;
    while (shortMantissa.endsWith(u'0'))
        shortMantissa.chop(1);
    QString shortened = (x < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + shortMantissa;
    if (exponent != 0)
        shortened += u'E' + QString::number(exponent);
    bool ok = false;
    // The short form is used only if reading it back yields the very same double. 0.25 passes as "
    // 2.5E-1". One third does not survive fifteen digits, so the full form is written with the
    // short one beside it in an SQL comment.
    if (shortened.trimmed().toDouble(&ok) == x && ok)
        return shortened;
    return full + QStringLiteral(" /* ") + shortened + QStringLiteral(" */");
}

QString TableDataComparer::formatDate(const QString& pattern, const QDateTime& value)
{
    // dd, mm (the minute after hh), yyyy, hh, ss; "/" and ":" are the separators, a point and a colon.
    QString out;
    // "mm" means the month until an "hh" has been seen and the minute from then on; the flag is
    // not reset. In "dd/mm/yyyy hh:mm:ss" the first is therefore the month and the second the
    // minute.
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        // Matching is done on a lower-case copy, so "DD" works like "dd"; other characters are
        // copied from the pattern itself and keep their case.
        const QString rest = pattern.mid(i).toLower();
        if (rest.startsWith(QLatin1String("yyyy"))) {
            out += QStringLiteral("%1").arg(value.date().year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(QLatin1String("dd"))) {
            out += QStringLiteral("%1").arg(value.date().day(), 2, 10, QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(QLatin1String("mm"))) {
            out += QStringLiteral("%1").arg(afterHour ? value.time().minute() : value.date().month(), 2, 10,
                                            QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(QLatin1String("hh"))) {
            out += QStringLiteral("%1").arg(value.time().hour(), 2, 10, QLatin1Char('0'));
            afterHour = true;
            i += 2;
        } else if (rest.startsWith(QLatin1String("ss"))) {
            out += QStringLiteral("%1").arg(value.time().second(), 2, 10, QLatin1Char('0'));
            i += 2;
        } else {
            out += pattern.at(i) == u'/' ? QChar(u'.') : pattern.at(i);
            ++i;
        }
    }
    return out;
}

QString TableDataComparer::formatBlobValue(const Query& query, int column)
{
    const QVariant v = query.value(column);
    if (v.isNull() || m_blobError)
        return QStringLiteral("Null");
    // When only executing, the blob is bound like any other field and no blob file is needed.
    if (!scriptOptions.generateScript)
        return u':' + m_target.quoteName(query.columnInfo(column).name);
    // A blob that cannot be saved ends the run: later rows would lose theirs without a word.
    if (blobFileName.isEmpty()) {
        m_blobError = true;
        throw EngineError(QStringLiteral("BlobFileName is not specified. Cann't save BLOBs."));
    }
    const QByteArray bytes = blobBytes(v);
    // The file is opened at the first blob and truncated then, so a run without blobs leaves an
    // existing file alone. It stays open across rows, and doCompareTables closes it.
    if (!m_blobFile.isOpen()) {
        m_blobFile.setFileName(blobFileName);
        if (!m_blobFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_blobError = true;
            throw EngineError(m_blobFile.errorString());
        }
    }
    // The position is taken before writing because the marker has to point at the start of this
    // blob. Offset and length are written as eight upper-case hex digits: 300 bytes at offset 4096
    // give :h00001000_0000012C.
    const qint64 offset = m_blobFile.pos();
    if (m_blobFile.write(bytes) != bytes.size()) {
        m_blobError = true;
        const QString why = m_blobFile.errorString();
        m_blobFile.close();
        throw EngineError(why);
    }
    return QStringLiteral(":h%1_%2")
        .arg(QString::number(offset, 16).toUpper(), 8, QLatin1Char('0'))
        .arg(QString::number(bytes.size(), 16).toUpper(), 8, QLatin1Char('0'));
}

// Applies the translation registered for the column, if there is one. Comparison and parameter
// binding both come through here, so a row is judged by the same value that gets written.
QVariant TableDataComparer::masterValue(int column) const
{
    const QVariant v = m_masterQuery->value(column);
    return column < int(m_translate.size()) && m_translate[size_t(column)] ? m_translate[size_t(column)](v) : v;
}

int TableDataComparer::compareFields(const Query& m, int mi, const Query& t, int ti) const
{
    // Only the run's own master query is translated, recognised by its address; a copy or another
    // query would be compared with its raw values.
    const QVariant a = &m == m_masterQuery.get() ? masterValue(mi) : m.value(mi), b = t.value(ti);
    // Firebird sorts NULLs first: the merge must agree with the order the selects return.
    if (a.isNull() && b.isNull())
        return 0;
    if (a.isNull())
        return -1;
    if (b.isNull())
        return 1;
    const ColumnInfo ca = m.columnInfo(mi), cb = t.columnInfo(ti);
    if (isBlob(ca.kind) && isBlob(cb.kind)) {
        const QByteArray x = blobBytes(a), y = blobBytes(b);
        // Lengths are compared first because that is cheap. Blobs of equal length but different
        // content give 1 whichever way round they are passed, so for them the result tells only
        // that they differ.
        if (x.size() != y.size())
            return x.size() > y.size() ? 1 : -1;
        return x == y ? 0 : 1;
    }
    if (isNumber(ca.kind) && isNumber(cb.kind)) {
        // As soon as one side is floating point both are compared as such; an exact value goes
        // there through its decimal text.
        if (ca.kind == ColumnKind::Float || cb.kind == ColumnKind::Float) {
            const long double x = ca.kind == ColumnKind::Exact ? a.toString().toDouble() : a.toDouble();
            const long double y = cb.kind == ColumnKind::Exact ? b.toString().toDouble() : b.toDouble();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        // Exact numbers of any scale, as integers of the larger scale.
        const int s = std::max(ca.scale, cb.scale);
        // Comparing integers avoids rounding: 12.5 of scale 1 and 12.50 of scale 2 both become
        // 1250 and are equal.
        return sign(scaled(a.toString(), s), scaled(b.toString(), s));
    }
    // Numbers may be mixed with numbers and blobs with blobs; any other mixture throws, which
    // stops the merge rather than guessing an order.
    if (ca.kind != cb.kind)
        throw EngineError(QStringLiteral("Cannot compare %1 with %2: the columns are of different types.")
                              .arg(ca.name, cb.name));
    switch (ca.kind) {
    case ColumnKind::Text: {
        // With trimCharFields set, blanks at both ends are ignored, so a padded CHAR equals the
        // same text in a VARCHAR. The result is reduced to -1, 0 or 1.
        const int c = textOf(a, trimCharFields).compare(textOf(b, trimCharFields));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case ColumnKind::Boolean: return int(a.toBool()) - int(b.toBool());
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::Timestamp: {
        // ISO texts of one kind sort as the points in time they stand for.
        const int c = a.toString().compare(b.toString());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    default: return 0;
    }
}

// Runs one complete comparison and returns true only if no error was reported. Counters, messages
// and the statement list start from zero, so results of an earlier run must be read before calling
// this again.
bool TableDataComparer::compareTableData()
{
    m_inserted = m_updated = m_deleted = m_equal = m_errors = 0;
    m_missing = m_differing = m_refused = 0;
    m_differingKeys.clear();
    m_blobError = false;
    m_messages.clear();
    m_master.allFields.clear();
    m_target.allFields.clear();
    if (sqlExec)
        sqlExec->clearScript();
    Connection* master = m_master.connection;
    Connection* target = m_target.connection;
    if (!master) {
        reportError(QStringLiteral("TTableDataComparer: Master connection not assigned..."));
        return false;
    }
    // A target without a connection is accepted only if it names no table either. Then there is no
    // target query, and doCompare produces an insert for each master row, as far as inserts are
    // allowed.
    if (!m_target.tableName.isEmpty() && !target) {
        reportError(QStringLiteral("TTableDataComparer: Target connection not assigned..."));
        return false;
    }
    // The two arrays run in parallel: the index picks both the wording of the message and the
    // member to check. Fields are paired by position, so lists of different length could not be
    // matched up.
    const char* lists[3][2] = {{"data", "DataFields"}, {"key", "KeyFields"}, {"exclude", "ExcludeFields"}};
    const QStringList CmpTableOptions::*members[3] = {&CmpTableOptions::dataFields, &CmpTableOptions::keyFields,
                                                      &CmpTableOptions::excludeFields};
    for (int i = 0; i < 3; ++i)
        if ((m_master.*members[i]).size() != (m_target.*members[i]).size()) {
            reportError(QStringLiteral("The number of %1 fields in Master and Target do not match.").arg(QLatin1String(lists[i][0])) +
                        kCrLf + QStringLiteral("Please correct: TableOptionsMaster.%1, TableOptionsTarget.%1 properties.")
                                    .arg(QLatin1String(lists[i][1])));
            return false;
        }
    // The earlier state is remembered so that connections opened here are closed at the end, while
    // those the caller had open stay open.
    const bool masterWasConnected = master->isConnected();
    const bool targetWasConnected = target && target->isConnected();
    auto connect = [&](Connection* c, bool was, const QString& text) {
        if (was)
            return true;
        logLine(text + c->options().databaseName);
        c->setConnected(true);
        if (!c->isConnected())
            return false;  // the connection reported why
        logLine(QStringLiteral("Connecting: Successfull..."));
        return true;
    };
    try {
        if (target) {
            if (!connect(target, targetWasConnected, QStringLiteral("Connecting to target-database...: ")))
                return false;
            // Reading and writing need separate queries: executing a statement on the one being
            // walked would lose the merge's place in the target.
            m_targetQuery = target->createQuery();
            m_execQuery = target->createQuery();
        }
        if (!connect(master, masterWasConnected, QStringLiteral("Connecting to master-database...: ")))
            return false;
        m_masterQuery = master->createQuery();
    } catch (const EngineError& e) {
        reportError(e.message());
        return false;
    }
    doCompareTables();
    // The queries are released before the disconnect, since they were created by these
    // connections.
    m_masterQuery.reset();
    m_targetQuery.reset();
    m_execQuery.reset();
    if (target && !targetWasConnected) {
        target->setConnected(false);
        logLine(QStringLiteral("Disconnecting from target database: Ok."));
    }
    if (!masterWasConnected) {
        master->setConnected(false);
        logLine(QStringLiteral("Disconnecting from master database: Ok."));
    }
    if (m_errors > 0)
        logLine(QStringLiteral("Errors: ") + QString::number(m_errors));
    return m_errors == 0;
}

bool TableDataComparer::doCompareTables()
{
    for (CmpTableOptions* side : {&m_master, &m_target}) {
        side->effectiveDataFields.clear();
        side->effectiveKeyFields.clear();
        side->effectiveExcludeFields.clear();
    }
    // The target comes first, and if it fails the master is not prepared at all.
    bool ok = m_target.prepareFields(m_targetQuery.get()) && m_master.prepareFields(m_masterQuery.get());
    if (ok) {
        // Without a target connection the target borrows the master's table name and data fields,
        // which the INSERT text needs.
        if (!m_targetQuery) {
            m_target.tableName = m_master.tableName;
            m_target.effectiveDataFields = m_master.effectiveDataFields;
        }
        if (!m_messages.hasErrors() && !scriptFileName.isEmpty() && scriptOptions.generateScript) {
            m_scriptFile.setFileName(scriptFileName);
            // A failed open is reported as an error, and the check that follows then keeps
            // doCompare from running without its script.
            if (!m_scriptFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
                reportError(m_scriptFile.errorString());
        }
        if (!m_messages.hasErrors()) {
            try {
                doCompare();
            } catch (const EngineError& e) {
                reportError(e.message());
            }
        }
        m_scriptFile.close();
        m_blobFile.close();
    }
    // The effective lists are emptied again so that they do not outlast the run as if they were
    // settings.
    for (CmpTableOptions* side : {&m_master, &m_target}) {
        side->effectiveDataFields.clear();
        side->effectiveKeyFields.clear();
        side->effectiveExcludeFields.clear();
    }
    return ok;
}

// Walks both ordered selects side by side; the smaller row has no partner. With master keys 1, 2,
// 4 and target keys 2, 3, 4, row 1 is inserted, 2 and 4 are paired, and 3 is deleted.
void TableDataComparer::doCompare()
{
    Query& m = *m_masterQuery;
    m.close();
    m.sql() = QStringList{m_master.buildSelectSql()};
    logLine(QStringLiteral("Select-SQL for master table:") + kCrLf + m.sqlText());
    Query* t = m_targetQuery.get();
    if (t) {
        t->close();
        t->sql() = QStringList{m_target.buildSelectSql()};
        logLine(QStringLiteral("Select-SQL for target table:") + kCrLf + t->sqlText());
    }
    m_hasBlobs = false;
    m.open();
    for (int i = 0; includeBlobs && i < m.columnCount(); ++i)
        m_hasBlobs |= isBlob(m.columnInfo(i).kind);
    if (t)
        t->open();
    // Translations are registered by column name but needed by position, so they are resolved once
    // per run. One for a column not in this select is ignored.
    m_translate.assign(size_t(m.columnCount()), nullptr);
    for (const auto& [column, translate] : masterTranslations)
        if (const int i = columnIndex(m, column); i >= 0)
            m_translate[size_t(i)] = translate;
    // An index of -1 switches the special treatment of the generated id off, whether no field was
    // named or the select does not contain it.
    m_masterId = generatedIdField.isEmpty() ? -1 : columnIndex(m, generatedIdField);
    m_targetId = generatedIdField.isEmpty() || !t ? -1 : columnIndex(*t, generatedIdField);
    // This has to come before the row statements, because the offsets in their blob markers refer
    // to the file named here.
    if (m_hasBlobs && scriptOptions.generateScript && !blobFileName.isEmpty())
        addResultSql(QStringLiteral("SET BLOBFILE ") + quoteLiteral(blobFileName), StatementKind::SetBlobFile,
                     Operation::Unknown, m);
    while (t && !m.eof() && !t->eof()) {
        const int c = compareRecords();
        if (c < 0) {
            ++m_missing;
            generateInsert();
            m.next();
        } else if (c == 0) {
            // Paired rows report their ids even if nothing else differs, so that a caller can map
            // master ids to existing target ids. The master id is passed untranslated.
            if (m_masterId >= 0 && m_targetId >= 0 && onIdPaired)
                onIdPaired(m.value(m_masterId), t->value(m_targetId));
            if (m_rowDiffers) {
                // m_differing counts rows found to differ, m_updated only statements that went
                // through; they part when updates are not allowed or one fails. m_missing and
                // m_inserted relate the same way.
                ++m_differing;
                m_differingKeys << keyText(m, m_master);
                generateUpdate();
            } else {
                ++m_equal;
            }
            m.next();
            t->next();
        } else {
            generateDelete();
            t->next();
        }
    }
    // At most one side has rows left. Remaining master rows are missing in the target, and
    // remaining target rows have no master row.
    for (; !m.eof(); m.next()) {
        ++m_missing;
        generateInsert();
    }
    for (; t && !t->eof(); t->next())
        generateDelete();
    m.close();
    m.sql().clear();
    if (t) {
        t->close();
        t->sql().clear();
    }
    // The reads may have started transactions too, so either connection is committed if it has one
    // open.
    for (Connection* c : {m_master.connection.data(), m_target.connection.data()})
        if (c && c->isConnected() && c->inTransaction())
            c->commit();
    logLine(QStringLiteral("Equal: %1, Inserted: %2, Updated: %3, Deleted: %4, All: %5.")
                .arg(m_equal)
                .arg(m_inserted)
                .arg(m_updated)
                .arg(m_deleted)
                .arg(m_equal + m_inserted + m_updated + m_deleted));
}

// Returns the order of the two current rows by key and, if the keys are equal, leaves in
// m_rowDiffers whether the rest differs. Without a key the whole row decides, so paired rows are
// equal and m_rowDiffers stays false.
int TableDataComparer::compareRecords()
{
    const Query& m = *m_masterQuery;
    const Query& t = *m_targetQuery;
    m_rowDiffers = false;
    auto full = [&] {
        for (int i = 0; i < m.columnCount() && i < t.columnCount(); ++i) {
            // The generated id is expected to differ between the databases and must not make a row
            // count as changed.
            if ((isBlob(m.columnInfo(i).kind) && !compareBlobs) || i == m_masterId)
                continue;
            if (const int c = compareFields(m, i, t, i))
                return c;
        }
        return 0;
    };
    const int keys = keyFieldCount();
    if (keys == 0)
        return full();
    for (int i = 0; i < keys; ++i) {
        // Keys are looked up in the select, so a key field has to be among the selected data
        // fields; otherwise this throws and the run ends.
        const int mi = checkedIndex(m, m_master.effectiveKeyFields.at(i));
        const int ti = checkedIndex(t, m_target.effectiveKeyFields.at(i));
        if (isBlob(m.columnInfo(mi).kind) && !compareBlobs)
            continue;
        if (const int c = compareFields(m, mi, t, ti))
            return c;
    }
    m_rowDiffers = full() != 0;
    return 0;
}

void TableDataComparer::generateInsert()
{
    if (!allowed(DataOperation::Insert))
        return;
    const Query& m = *m_masterQuery;
    const QString columns = m_target.joinFieldNames(m_target.effectiveDataFields);
    if (columns.isEmpty())
        return;
    QStringList values;
    // Column names come from the target and values from the master, matched purely by position.
    for (int i = 0; i < m.columnCount(); ++i)
        values << m_master.formatFieldValue(m, i);
    m_insertId = QVariant();
    // The id for the new row is settled before the statement is built and stays in m_insertId,
    // where addResultSql picks it up while binding. Without newId the master's id is kept.
    if (m_masterId >= 0)
        m_insertId = newId ? newId(m.value(m_masterId)) : m.value(m_masterId);
    if (addResultSql(QStringLiteral("INSERT INTO ") + m_target.quoteName(m_target.tableName) + QStringLiteral(" (") +
                         columns + u')' + kCrLf + QStringLiteral("VALUES(") + values.join(QStringLiteral(", ")) + u')',
                     StatementKind::Insert, Operation::Insert, m)) {
        ++m_inserted;
        // The pair is announced only once the insert has gone through, so a refused row leaves no
        // mapping behind.
        if (m_masterId >= 0 && onIdPaired)
            onIdPaired(m.value(m_masterId), m_insertId);
    }
    m_insertId = QVariant();
}

void TableDataComparer::generateUpdate()
{
    if (!allowed(DataOperation::Update))
        return;
    const Query& m = *m_masterQuery;
    const Query& t = *m_targetQuery;
    QStringList items;
    for (int i = 0; i < dataFieldCount(); ++i) {
        const int mi = checkedIndex(m, m_master.effectiveDataFields.at(i));
        const int ti = checkedIndex(t, m_target.effectiveDataFields.at(i));
        // Only columns that really differ are set. Blobs are compared here whatever compareBlobs
        // says, so a row that differs elsewhere also has its changed blobs updated.
        if (mi != m_masterId && compareFields(m, mi, t, ti) != 0)
            items << kCrLf + m_target.quoteName(m_target.effectiveDataFields.at(i)) + u'=' +
                         m_master.formatFieldValue(m, mi);
    }
    // With nothing to set, the UPDATE would have an empty SET list, so no statement is made.
    if (items.isEmpty())
        return;
    if (addResultSql(QStringLiteral("UPDATE ") + m_target.quoteName(m_target.tableName) + QStringLiteral(" SET ") +
                         items.join(u',') + kCrLf + QStringLiteral("WHERE ") + whereClause(),
                     StatementKind::Update, Operation::Update, m))
        ++m_updated;
}

void TableDataComparer::generateDelete()
{
    if (!allowed(DataOperation::Delete))
        return;
    // The target query is passed as the source because the row exists only there; the markers in
    // the condition are bound from it.
    if (addResultSql(QStringLiteral("DELETE FROM ") + m_target.quoteName(m_target.tableName) + QStringLiteral(" WHERE ") +
                         whereClause(),
                     StatementKind::Delete, Operation::Delete, *m_targetQuery))
        ++m_deleted;
}

namespace {

// The columns that tell a side's row apart: its key, else every column of the query.
QStringList keyNames(const Query& q, const CmpTableOptions& side)
{
    QStringList names = side.effectiveKeyFields;
    if (names.isEmpty())
        for (int i = 0; i < q.columnCount(); ++i)
            names << q.columnInfo(i).name;
    return names;
}

}  // namespace

QString TableDataComparer::whereClause() const
{
    const Query& t = *m_targetQuery;
    QStringList conditions;
    for (const QString& name : keyNames(t, m_target)) {
        const int i = checkedIndex(t, name);
        // Blob columns are left out of the condition, so a row is identified by its other columns.
        if (isBlob(t.columnInfo(i).kind))
            continue;
        // In SQL, "= Null" is never true, so a null column has to be tested with "is Null" or the
        // statement would find no row.
        conditions << m_target.quoteName(name) +
                          (t.value(i).isNull() ? QStringLiteral(" is Null")
                                               : QStringLiteral(" = ") + m_target.formatFieldValue(t, i));
    }
    return conditions.join(QStringLiteral(" and "));
}

// Builds a readable name for a row, such as "ID = 7, CODE = NULL", for the list of differing rows
// and for refusals. It is not meant as SQL: values are neither quoted nor translated.
QString TableDataComparer::keyText(const Query& m, const CmpTableOptions& side)
{
    QStringList items;
    for (const QString& name : keyNames(m, side)) {
        const QVariant v = m.value(checkedIndex(m, name));
        items << name + QStringLiteral(" = ") + (v.isNull() ? QStringLiteral("NULL") : v.toString().trimmed());
    }
    return items.join(QStringLiteral(", "));
}

// The end point for statements. Returns false only if execution failed; a statement that is merely
// scripted counts as done, so the callers' counters also work for script runs.
bool TableDataComparer::addResultSql(const QString& sql, StatementKind kind, Operation op, const Query& source)
{
    const bool rowStatement = kind == StatementKind::Insert || kind == StatementKind::Update || kind == StatementKind::Delete;
    bool done = true;
    // Statements that are not about a row, such as SET BLOBFILE, go to the script alone. Without a
    // target connection there is no m_execQuery and nothing is executed.
    if (updateImmediately() && rowStatement && m_execQuery) {
        Query& x = *m_execQuery;
        try {
            x.sql() = QStringList{sql};
            x.clearParams();
            // Every marker is a column of the row the statement comes from; its value is bound as it is.
            const bool fromMaster = &source == m_masterQuery.get();
            for (const QString& name : x.paramNames()) {
                // For an insert, the id column receives m_insertId instead of the master's own
                // value. Other master columns are bound translated, and target columns as read.
                const int i = checkedIndex(source, name);
                x.setParam(name, !fromMaster          ? source.value(i)
                                 : i == m_masterId && kind == StatementKind::Insert ? m_insertId
                                                                                   : masterValue(i));
            }
            x.execSql();
            x.close();
            x.sql().clear();
        } catch (const EngineError& e) {
            // The exception stops here, so the merge goes on with the next row. A refusal that the
            // callback accepts is only counted; anything else is reported as an error and makes
            // the whole run return false.
            x.close();
            x.sql().clear();
            done = false;
            // The target's row statement is undone alone: the rows before and after it stand.
            if (e.refusal() != Refusal::None && onRowRefused && onRowRefused(keyText(source, &source == m_targetQuery.get() ? m_target : m_master), e))
                ++m_refused;
            else
                reportError(e.message());
        }
    }
    // The script receives the statement even if its execution has just failed, so it holds the
    // full set of differences.
    if (scriptOptions.generateScript) {
        if (sqlExec)
            sqlExec->addStatement(sql, kind, {}, {}, op, rowStatement ? ObjectKind::Table : ObjectKind::Unknown,
                                  m_target.tableName);
        if (m_scriptFile.isOpen())
            m_scriptFile.write((sql + u';' + kCrLf).toUtf8());
    }
    return done;
}

}  // namespace cmp

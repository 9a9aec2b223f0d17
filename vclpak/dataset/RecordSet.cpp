/*
 * Keeps rows in memory for forms to browse and edit, with a change log that can undo posted work.
 * A RowStore owns the rows and the log; each RecordSet on it is a cursor with its own order,
 * filter and position, so clones share data but not view. Field reads and writes go through the
 * owning cursor: to the calculation target, the new row, the edit buffer or the current row.
 * post() moves buffered values into the store, logs them and raises the store's version, which
 * makes other cursors rebuild their views when next asked. Rows need a schema fixed beforehand, so
 * fields change only while closed.
 */
#include "dataset/RecordSet.h"
#include "dataset/RecordSetPrivate.h"

#include "core/EditMask.h"
#include "core/PlainFile.h"

#include "GravaTudo.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

namespace {

// Looks at the type the value actually carries, not at the field's declared type: the two can
// differ before coerceValue() has run.
bool isCurrency(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// Turns a display format into Qt's letters one character at a time. An "m" counts as minutes only
// when a colon stands one or two places before it, which covers both letters of a pair:
// "dd/mm/yyyy hh:mm" becomes "dd/MM/yyyy hh:mm".
QString qtDateFormat(QString delphi)
{
    // Delphi writes months as "mm"; Qt as "MM" (and minutes as "mm", after "hh:").
    if (delphi.isEmpty()) return QStringLiteral("dd/MM/yyyy");
    QString out;
    for (int i = 0; i < delphi.size(); ++i) {
        if (delphi[i].toLower() == u'm' && !(i > 0 && delphi[i - 1] == u':') && !(i > 1 && delphi[i - 2] == u':')) {
            out += u'M';
        } else if (delphi[i] == u'n') {
            // An "n" means minutes wherever it stands, with no colon needed.
            out += u'm';
        } else {
            out += delphi[i];
        }
    }
    return out;
}

// "#,##0.00", "####0", "0000": minimum integer digits, thousands, decimals.
struct NumberFormat {
    int minDigits = 1;
    bool thousands = false;
    // Stays at -1 only when no format was given, so that callers can tell "use your default" from
    // an explicit zero decimals.
    int decimals = -1;
};

// Reads only what the formatters need: "#,##0.00" gives one minimum digit, thousands on and two
// decimals; "0000" gives four digits, no thousands and zero decimals. An empty format returns the
// defaults untouched.
NumberFormat parseNumberFormat(const QString& f)
{
    NumberFormat nf;
    if (f.isEmpty()) return nf;
    const int dot = f.indexOf(u'.');
    const QString intPart = dot < 0 ? f : f.left(dot);
    nf.thousands = intPart.contains(u',');
    nf.minDigits = std::max<int>(0, int(intPart.count(u'0')));
    // Both "0" and "#" after the point count as a decimal place.
    nf.decimals = dot < 0 ? 0 : int(f.mid(dot + 1).count(QRegularExpression(QStringLiteral("[0#]"))));
    return nf;
}

// Walks from the last digit to the first and puts a point after each third one: "1234567" becomes
// "1.234.567". The test on i keeps "123" from getting a leading point. It expects bare digits, so
// the sign must be added afterwards.
QString groupThousands(const QString& digits)
{
    QString out;
    int n = 0;
    for (int i = digits.size() - 1; i >= 0; --i) {
        out.prepend(digits[i]);
        if (++n % 3 == 0 && i > 0) out.prepend(u'.');
    }
    return out;
}

// The order matters: zeros are padded first so they are grouped with the rest, and the sign comes
// last so it is never counted as a digit. With "#,##0", -1234 goes through "1234" and "1.234" to
// "-1.234".
QString formatInteger(qint64 v, const NumberFormat& nf)
{
    QString digits = QString::number(v < 0 ? -v : v);
    while (digits.size() < nf.minDigits) digits.prepend(u'0');
    if (nf.thousands) digits = groupThousands(digits);
    return v < 0 ? u'-' + digits : digits;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

int compareValues(FieldType type, const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    // Null equals null and sorts before any value. Sorting, unique keys and locate() share this
    // rule, so two rows with a null key count as duplicates, and nulls come first in ascending
    // order and last in descending order.
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    // Uses only "less than", so the same lambda serves numbers, dates, times and byte arrays and
    // yields -1, 0 or 1.
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case FieldType::Integer:
    case FieldType::BigInt:
        if (isCurrency(a) || isCurrency(b)) break;
        return cmp(a.toLongLong(), b.toLongLong());
    case FieldType::Currency:
        // Compares the scaled integers, which avoids the rounding that a conversion to double
        // could bring.
        if (isCurrency(a) && isCurrency(b)) return cmp(a.value<Currency>().raw(), b.value<Currency>().raw());
        break;
    case FieldType::Double:
        return cmp(a.toDouble(), b.toDouble());
    case FieldType::Date:
        return cmp(a.toDate(), b.toDate());
    case FieldType::DateTime:
        return cmp(a.toDateTime(), b.toDateTime());
    case FieldType::Time:
        return cmp(a.toTime(), b.toTime());
    case FieldType::Boolean:
        return cmp(a.toBool(), b.toBool());
    case FieldType::BinaryBlob:
        return cmp(a.toByteArray(), b.toByteArray());
    default:
        break;
    }
    // Text and the types without a case of their own end here; this is the only comparison that
    // heeds caseInsensitive.
    const int c = QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// Shared way out of coerceValue(): it throws before anything is stored, so a refused value leaves
// the record as it was.
[[noreturn]] void badValue(const FieldDef& def, const QVariant& v)
{
    throw RecordSetError(QStringLiteral("'%1' não é um valor válido para o campo '%2'").arg(v.toString(), def.name));
}

// Tries the formats in order and takes the first that gives a real date. The four-digit years come
// before the two-digit one. A failure is reported through ok, so the caller can name the field in
// its error.
QDate parseDate(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    for (const char* f : {"dd/MM/yyyy", "dd.MM.yyyy", "yyyy-MM-dd", "dd/MM/yy"}) {
        QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy. Years below 1950 move up a century: "10/05/31" is
            // read as 1931 and becomes 2031, while "10/05/75" stays 1975.
            if (QLatin1String(f) == QLatin1String("dd/MM/yy") && d.year() < 1950) d = d.addYears(100);
            *ok = true;
            return d;
        }
    }
    *ok = false;
    return {};
}

// True for empty text and for a mask nobody filled in, such as "__/__/____" or "__:__": only
// spaces, underscores and separators.
bool blankText(const QString& t)
{
    for (QChar c : t)
        if (!c.isSpace() && c != u'_' && c != u'/' && c != u'.' && c != u':' && c != u'-') return false;
    return true;
}

}  // namespace

// Brings a value to the type its field stores, so that the comparison, display and save code can
// rely on it. Null stays null, and a value that cannot be converted throws through badValue().
// Field::setValue() uses it for writes and locate() for the non-text values it searches for.
QVariant coerceValue(const FieldDef& def, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    const bool isText = v.metaType() == QMetaType::fromType<QString>();
    // An unfilled date or number box means "no value" rather than an error. Text fields are left
    // out of this test, so a "-" typed into one is kept as text.
    if (isText && def.type != FieldType::String && def.type != FieldType::TextBlob && blankText(v.toString()))
        return {};
    bool ok = true;
    switch (def.type) {
    case FieldType::Integer: {
        // The division drops the fraction of a currency value instead of rounding it: 12.99
        // becomes 12.
        int n = isCurrency(v) ? int(v.value<Currency>().raw() / Currency::Scale)
                              : (isText ? v.toString().trimmed().toInt(&ok) : v.toInt(&ok));
        if (!ok) badValue(def, v);
        return n;
    }
    case FieldType::BigInt: {
        qint64 n = isCurrency(v) ? v.value<Currency>().raw() / Currency::Scale
                                 : (isText ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok));
        if (!ok) badValue(def, v);
        return n;
    }
    case FieldType::Currency: {
        if (isCurrency(v)) return v;
        if (isText) {
            auto c = Currency::parse(v.toString().trimmed());
            if (!c) badValue(def, v);
            return QVariant::fromValue(*c);
        }
        // Floating values need their own path because the whole-number conversion below would lose
        // the fraction.
        if (v.metaType() == QMetaType::fromType<double>() || v.metaType() == QMetaType::fromType<float>())
            return QVariant::fromValue(Currency::fromDouble(v.toDouble()));
        const qint64 n = v.toLongLong(&ok);
        if (!ok) badValue(def, v);
        return QVariant::fromValue(Currency::fromInt(n));
    }
    case FieldType::Double: {
        if (isCurrency(v)) return v.value<Currency>().toDouble();
        double d = v.toDouble(&ok);
        // Text that already reads as a number with a decimal point is taken that way. Only when
        // this fails is it read the Brazilian way: "1.234,56" loses its points, then the comma
        // becomes a point, giving 1234.56.
        if (!ok && isText) {
            QString t = v.toString().trimmed();
            t.remove(u'.').replace(u',', u'.');
            d = t.toDouble(&ok);
        }
        if (!ok) badValue(def, v);
        return d;
    }
    case FieldType::Date: {
        if (isText) {
            QDate d = parseDate(v.toString(), &ok);
            if (!ok) badValue(def, v);
            return d;
        }
        // A timestamp keeps its day and loses its time.
        if (v.metaType() == QMetaType::fromType<QDateTime>()) return v.toDateTime().date();
        QDate d = v.toDate();
        if (!d.isValid()) badValue(def, v);
        return d;
    }
    case FieldType::DateTime: {
        if (isText) {
            // Tries the most complete form first, then the one without seconds, then a bare date,
            // which becomes midnight. The text has to match a format whole, so the order only
            // decides which form is tried first.
            QDateTime dt = QDateTime::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            if (!dt.isValid()) dt = QDateTime::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy hh:mm"));
            if (!dt.isValid()) {
                QDate d = parseDate(v.toString(), &ok);
                if (!ok) badValue(def, v);
                dt = QDateTime(d, QTime(0, 0));
            }
            return dt;
        }
        if (v.metaType() == QMetaType::fromType<QDate>()) return QDateTime(v.toDate(), QTime(0, 0));
        QDateTime dt = v.toDateTime();
        if (!dt.isValid()) badValue(def, v);
        return dt;
    }
    case FieldType::Time: {
        QTime t = isText ? QTime::fromString(v.toString().trimmed(), QStringLiteral("hh:mm:ss")) : v.toTime();
        if (!t.isValid() && isText) t = QTime::fromString(v.toString().trimmed(), QStringLiteral("hh:mm"));
        if (!t.isValid()) badValue(def, v);
        return t;
    }
    case FieldType::Boolean:
        if (isText) {
            const QString t = v.toString().trimmed().toUpper();
            // "S", "1", "TRUE" and "T" in either case mean true; other non-blank text means false
            // and raises no error.
            return t == QLatin1String("S") || t == QLatin1String("1") || t == QLatin1String("TRUE") || t == QLatin1String("T");
        }
        return v.toBool();
    case FieldType::BinaryBlob:
        return v.toByteArray();
    case FieldType::String:
    case FieldType::TextBlob:
        if (isCurrency(v)) return v.value<Currency>().toString();
        // Dates put into a text field get the day-first form that the program displays, not Qt's
        // default one.
        if (v.metaType() == QMetaType::fromType<QDate>()) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    }
    return v;
}

// Formats a stored value for reading, with the field's displayFormat or edit mask. Null gives
// empty text, not zero. It works on a definition and a value alone, without a current record, so
// it can serve rows other than the current one.
QString displayTextOf(const FieldDef& def, const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return {};
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::BigInt:
        // A format of zeros pads codes: 42 with "0000" shows as "0042".
        return formatInteger(v.toLongLong(), parseNumberFormat(def.displayFormat));
    case FieldType::Currency: {
        const NumberFormat nf = parseNumberFormat(def.displayFormat);
        // Without a format the field's own scale decides, or 2 when the scale is not positive, and
        // thousands are grouped. Once a format is given it rules both choices: "####0" shows no
        // decimals and no grouping.
        const int decimals = def.displayFormat.isEmpty() ? (def.scale > 0 ? def.scale : 2) : nf.decimals;
        const bool thousands = def.displayFormat.isEmpty() ? true : nf.thousands;
        return v.value<Currency>().toBrazilian(decimals, thousands);
    }
    case FieldType::Double: {
        const NumberFormat nf = parseNumberFormat(def.displayFormat);
        QLocale br(QLocale::Portuguese, QLocale::Brazil);
        // The Brazilian locale groups thousands by default, so grouping has to be switched off
        // when the format has no comma.
        if (!nf.thousands) br.setNumberOptions(QLocale::OmitGroupSeparator);
        return br.toString(v.toDouble(), 'f', nf.decimals < 0 ? 2 : nf.decimals);
    }
    case FieldType::Date:
        return v.toDate().toString(qtDateFormat(def.displayFormat));
    case FieldType::DateTime:
        return v.toDateTime().toString(def.displayFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss")
                                                                   : qtDateFormat(def.displayFormat));
    case FieldType::Time:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::BinaryBlob:
        return QStringLiteral("(BLOB)");
    case FieldType::String:
    case FieldType::TextBlob:
        if (!def.editMask.isEmpty()) {
            // A mask that keeps its literals stored them with the value: shown as it is.
            const EditMask mask(def.editMask);
            if (!mask.savesLiterals()) return mask.displayText(v.toString());
        }
        return v.toString();
    }
    return v.toString();
}

// ---------------------------------------------------------------------------------------------

KeyViolation::KeyViolation(QString indexName)
    : std::runtime_error("Key violation."), m_index(std::move(indexName))
{
}

// The DatabaseError is kept as a plain pointer beside the captured exception, and message() reads
// through it without a check. The caller must pass a non-null pointer whose object lives as long
// as this one, such as the object that the exception_ptr keeps alive.
ReconcileError::ReconcileError(UpdateKind kind, QString table, int level, QVariantMap values,
                               std::exception_ptr error, const DatabaseError* db)
    : m_kind(kind), m_table(std::move(table)), m_level(level), m_values(std::move(values)),
      m_error(std::move(error)), m_db(db)
{
}

QString ReconcileError::message() const { return m_db->message(); }

// ---------------------------------------------------------------------------------------------

std::shared_ptr<RowStore> Row::detailStore(int field, const std::shared_ptr<RecordSchema>& schema)
{
    // The slots for nested stores are created on demand, one for each schema field, so rows
    // without detail lines cost nothing. The store is made on first request and then kept, which
    // gives each master row the same detail store at every visit.
    if (details.size() < schema->fields.size()) details.resize(schema->fields.size());
    auto& s = details[size_t(field)];
    if (!s) s = std::make_shared<RowStore>(schema->fields[size_t(field)].detailSchema);
    return s;
}

// Returns rows.size() when the row is absent, so callers can use the result as an append position
// or must test it. It is a linear search by address and never reads through the pointer it is
// given.
size_t RowStore::positionOf(const Row* row) const
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].get() == row) return i;
    return rows.size();
}

// Counts rows, not log entries: a row edited three times counts once. Detail rows are not
// included; hasPendingChanges() looks at those.
int RowStore::changeCount() const
{
    int n = 0;
    for (const auto& r : rows)
        if (r->status != RowStatus::Unmodified) ++n;
    return n;
}

// Descends into the nested stores because a master row may be Unmodified while one of its detail
// lines has changed.
bool RowStore::hasPendingChanges() const
{
    if (changeCount() > 0) return true;
    for (const auto& r : rows)
        for (const auto& d : r->details)
            if (d && d->hasPendingChanges()) return true;
    return false;
}

// Takes back the newest log entry and returns false when the log is empty. Entries must be undone
// newest first, because each holds the state just before its own change. No cursor is notified
// here, so the caller calls notifyReset() afterwards.
bool RowStore::undoLast()
{
    if (log.empty()) return false;
    LogEntry e = std::move(log.back());
    log.pop_back();
    switch (e.kind) {
    case LogEntry::Inserted: {
        // The row is looked up again rather than taken from the logged position.
        const size_t p = positionOf(e.row.get());
        if (p < rows.size()) rows.erase(rows.begin() + std::ptrdiff_t(p));
        break;
    }
    case LogEntry::DeletedInserted:
        // The row had left the store entirely; the log entry's shared pointer kept it and its
        // details alive. The position is clamped so the insertion stays inside the list.
        rows.insert(rows.begin() + std::ptrdiff_t(std::min(e.position, rows.size())), e.row);
        break;
    case LogEntry::Modified:
    case LogEntry::Deleted:
        // Both kinds left the row in the list, so giving back the values and status is enough: an
        // undone delete reappears in the views where it stood.
        e.row->values = std::move(e.valuesBefore);
        e.row->status = e.statusBefore;
        break;
    }
    // A new version makes every cursor on this store rebuild its view when next asked.
    touch();
    return true;
}

// Details are reverted first, while the rows of this level are still in the list, since undoing an
// insertion takes its row away. Then the whole log of this level is unwound.
void RowStore::cancelUpdates()
{
    for (const auto& r : rows)
        for (const auto& d : r->details)
            if (d) d->cancelUpdates();
    while (undoLast()) {
    }
    // Rows inserted and then removed again carry details of their own: they are gone with the row.
    for (const auto& r : rows)
        for (const auto& d : r->details)
            if (d) d->cancelUpdates();
    touch();
}

// Makes the present state the new baseline: deleted rows go for good, the others become Unmodified
// with their values as original, and details follow. Clearing the log means that nothing done
// before can be undone.
void RowStore::merge()
{
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const std::shared_ptr<Row>& r) { return r->status == RowStatus::Deleted; }),
               rows.end());
    for (const auto& r : rows) {
        r->status = RowStatus::Unmodified;
        r->original = r->values;
        for (const auto& d : r->details)
            if (d) d->merge();
    }
    log.clear();
    touch();
}

// Tells each cursor on the store, clones included. The version should be raised before this call,
// or listeners would still read the old view.
void RowStore::notifyReset()
{
    for (const auto& c : cursors)
        if (c) emit c->rowsReset();
}

// The same row can stand at a different position in each cursor, so the index is looked up per
// cursor. A cursor whose filter hides the row gets no signal.
void RowStore::notifyRow(const Row* row)
{
    for (const auto& c : cursors)
        if (c) {
            const int i = c->viewIndexOf(row);
            if (i >= 0) emit c->rowChanged(i);
        }
}

// ---------------------------------------------------------------------------------------------
// Field

const FieldDef& Field::def() const { return const_cast<Field*>(this)->def(); }
// The other accessors reach the definition through here. A field dropped from the structure has
// index -1, so code still holding it gets an exception instead of another field's definition. The
// definition sits in the schema that clones share, so a label or mask set here is seen by them
// too.
FieldDef& Field::def()
{
    if (m_index < 0 || size_t(m_index) >= m_owner->m_schema->fields.size())
        throw RecordSetError(QStringLiteral("O campo não existe mais no conjunto de registros"));
    return m_owner->m_schema->fields[size_t(m_index)];
}
QString Field::name() const { return def().name; }
FieldType Field::type() const { return def().type; }
int Field::size() const { return def().size; }
int Field::scale() const { return def().scale; }
bool Field::isCalculated() const { return def().calculated; }
bool Field::isDataSet() const { return def().dataSet; }
bool Field::required() const { return def().required; }
void Field::setRequired(bool on) { def().required = on; }
QString Field::displayLabel() const { return def().displayLabel.isEmpty() ? def().name : def().displayLabel; }
void Field::setDisplayLabel(const QString& label)
{
    def().displayLabel = label;
    emit m_owner->fieldsChanged();
}
QString Field::editMask() const { return def().editMask; }
void Field::setEditMask(const QString& mask) { def().editMask = mask; }
QString Field::displayFormat() const { return def().displayFormat; }
void Field::setDisplayFormat(const QString& format) { def().displayFormat = format; }
bool Field::visible() const { return def().visible; }
void Field::setVisible(bool on)
{
    def().visible = on;
    emit m_owner->fieldsChanged();
}
bool Field::readOnly() const { return def().readOnly; }
void Field::setReadOnly(bool on) { def().readOnly = on; }
ProviderFlags Field::providerFlags() const { return def().providerFlags; }
void Field::setProviderFlags(ProviderFlags flags) { def().providerFlags = flags; }
QString Field::origin() const { return def().origin; }
QString Field::relation() const { return def().relation; }

// Source of the value, in order: the row being calculated, then what currentValues() picks, which
// is the new row, the edit buffer or the current row. A retired field or a set without a record
// gives null.
QVariant Field::value() const
{
    if (m_index < 0) return {};
    if (m_owner->m_calcTarget) return (*m_owner->m_calcTarget)[size_t(m_index)];
    const auto* values = m_owner->currentValues();
    return values ? (*values)[size_t(m_index)] : QVariant();
}

// Outside a calculation it needs Edit or Insert state and refuses calculated and detail fields.
// While onCalcFields runs the rule turns round: only calculated fields may be written, and the
// value goes straight into the row being calculated.
void Field::setValue(const QVariant& v)
{
    const FieldDef& d = def();
    if (d.dataSet) throw RecordSetError(QStringLiteral("O campo '%1' é um conjunto de detalhes").arg(d.name));
    if (m_owner->m_calcTarget) {
        if (!d.calculated) throw RecordSetError(QStringLiteral("Campo '%1' não pode ser alterado aqui").arg(d.name));
        (*m_owner->m_calcTarget)[size_t(m_index)] = coerceValue(d, v);
        return;
    }
    if (d.calculated) throw RecordSetError(QStringLiteral("O campo calculado '%1' não pode ser alterado").arg(d.name));
    if (m_owner->m_state != DataSetState::Edit && m_owner->m_state != DataSetState::Insert)
        throw RecordSetError(QStringLiteral("O conjunto não está em edição ou inclusão"));
    // Converted before the buffer is touched, so a refused value changes nothing and does not mark
    // the record as modified.
    QVariant converted = coerceValue(d, v);
    auto& values = m_owner->editValues();
    values[size_t(m_index)] = converted;
    m_owner->m_modified = true;
    // Calculated fields are refreshed after each assignment, so they follow the typing and do not
    // wait for post().
    m_owner->calcValues(values);
    if (m_owner->m_state == DataSetState::Edit) m_owner->notifyRowChanged(m_owner->m_current);
    // The new record is in no view yet: its controls are told directly, so that a value set by
    // code (a zero-filled code, a copied name) shows as it does while editing.
    else emit m_owner->rowChanged(m_owner->recNo());
}

// Gives the value as loaded or as last merged, however many times the row was posted since. A
// newly posted row has no original until merge() copies its values, so it gives null.
QVariant Field::oldValue() const
{
    const Row* r = m_owner->currentRow();
    if (!r || r->original.empty()) return {};
    return r->original[size_t(m_index)];
}

bool Field::isNull() const { return value().isNull(); }
void Field::clear() { setValue(QVariant()); }

// A plain text form that ignores displayFormat and the edit mask; displayText() is the one that
// applies them.
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull()) return {};
    switch (type()) {
    case FieldType::Currency: return v.value<Currency>().toString();
    case FieldType::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}
int Field::asInt() const { return int(asInt64()); }
qint64 Field::asInt64() const
{
    const QVariant v = value();
    if (isCurrency(v)) return v.value<Currency>().raw() / Currency::Scale;
    return v.toLongLong();
}
double Field::asDouble() const
{
    const QVariant v = value();
    return isCurrency(v) ? v.value<Currency>().toDouble() : v.toDouble();
}
// Null gives a default Currency, so a caller that must tell null from zero has to ask isNull()
// first. Double fields are converted separately to keep their fraction.
Currency Field::asCurrency() const
{
    const QVariant v = value();
    if (v.isNull()) return {};
    if (isCurrency(v)) return v.value<Currency>();
    if (type() == FieldType::Double) return Currency::fromDouble(v.toDouble());
    return Currency::fromInt(v.toLongLong());
}
QDate Field::asDate() const
{
    const QVariant v = value();
    return v.metaType() == QMetaType::fromType<QDateTime>() ? v.toDateTime().date() : v.toDate();
}
// A plain date becomes midnight of that day, the same rule coerceValue() uses.
QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    return v.metaType() == QMetaType::fromType<QDate>() ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

// The text offered for editing. Currency is written in the Brazilian form but without thousands
// grouping, unlike the default display.
QString Field::text() const
{
    if (type() == FieldType::Currency) {
        const QVariant v = value();
        return v.isNull() ? QString() : v.value<Currency>().toBrazilian(scale() > 0 ? scale() : 2, false);
    }
    return asString();
}

// Takes what the user typed. Literals are stripped only for text fields whose mask does not store
// them. For other types the text goes on whole, because coerceValue() needs the separators of a
// date such as "10/05/2024".
void Field::setText(const QString& text)
{
    const FieldDef& d = def();
    const bool isText = d.type == FieldType::String || d.type == FieldType::TextBlob;
    const EditMask mask(isText ? d.editMask : QString());
    setValue(mask.isEmpty() || mask.savesLiterals() ? text : mask.strippedText(text));
}

QString Field::displayText() const { return displayTextOf(def(), value()); }

// Creates the detail cursor on first use through detail(); for an ordinary field the result is
// null.
RecordSet* Field::nestedDataSet() const
{
    return def().dataSet ? &m_owner->detail(def().name) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// RowRef

QVariant RowRef::value(int i) const { return m_row->values[size_t(i)]; }
// Reads the row's posted values, not the edit buffer, so a filter does not see an edit until it is
// posted. An unknown name throws.
QVariant RowRef::value(const QString& field) const
{
    const int i = m_schema->indexOf(field);
    if (i < 0) throw RecordSetError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    return m_row->values[size_t(i)];
}
QString RowRef::asString(const QString& field) const { return value(field).toString(); }
RowStatus RowRef::status() const { return m_row->status; }

// ---------------------------------------------------------------------------------------------
// RecordSet: structure

RecordSet::RecordSet(QObject* parent)
    : QObject(parent), m_schema(std::make_shared<RecordSchema>())
{
}

// Other objects keep pointers to this cursor, so it leaves the followers of its source and the
// cursor list of its store. Entries of cursors already destroyed are dropped on the same pass.
RecordSet::~RecordSet()
{
    if (m_cloneOf) m_cloneOf->unregisterFollower(this);
    if (m_store) std::erase_if(m_store->cursors, [this](const QPointer<RecordSet>& c) { return !c || c == this; });
}

// Brings the Field objects in line with the schema, one for each definition. It is needed because
// the schema can grow through another record set that shares it.
void RecordSet::syncFieldObjects() const
{
    auto* self = const_cast<RecordSet*>(this);
    while (m_fields.size() < m_schema->fields.size())
        self->m_fields.push_back(std::unique_ptr<Field>(new Field(self, int(m_fields.size()))));
    if (m_fields.size() > m_schema->fields.size()) self->m_fields.resize(m_schema->fields.size());
}

// Works only while closed, because the rows hold their values by field position. Names are stored
// in upper case. The returned reference survives later additions: the vector holds pointers, so
// its growth does not move the Field objects.
Field& RecordSet::addField(const QString& name, FieldType type, int size, bool required)
{
    if (isActive()) throw RecordSetError(QStringLiteral("Campos só podem ser definidos com o conjunto fechado"));
    if (fieldIndex(name) >= 0) throw RecordSetError(QStringLiteral("Campo '%1' duplicado").arg(name));
    FieldDef d;
    d.name = name.toUpper();
    d.type = type;
    d.size = size;
    d.required = required;
    d.origin = d.name;
    if (type == FieldType::Currency) d.scale = 2;
    m_schema->fields.push_back(d);
    syncFieldObjects();
    emit fieldsChanged();
    return *m_fields.back();
}

// Clears all three provider flags, since the value comes from onCalcFields and not from the
// database. Being calculated also keeps the field out of saveToFile() and of the required check.
Field& RecordSet::addCalculatedField(const QString& name, FieldType type, int size)
{
    Field& f = addField(name, type, size);
    f.def().calculated = true;
    f.def().providerFlags = {false, false, false};
    return f;
}

// The BinaryBlob type is only a placeholder: the nested rows live in Row::details, not among the
// values. The empty schema made here is the one detail() gives its cursor, so fields added to that
// cursor define the nested structure.
Field& RecordSet::addDataSetField(const QString& name)
{
    Field& f = addField(name, FieldType::BinaryBlob);
    f.def().dataSet = true;
    f.def().providerFlags = {false, false, false};
    f.def().visible = false;
    f.def().detailSchema = std::make_shared<RecordSchema>();
    return f;
}

// Rebuilds the definitions in column order. Type, size, scale, relation and origin come from the
// columns; other settings, such as labels, masks and required, are copied from the old definition
// of the same name.
void defineSchemaFromColumns(RecordSchema& schema, const std::vector<ColumnInfo>& columns)
{
    // Keep what the form set on fields of the same name (labels, masks) across reopenings.
    std::vector<FieldDef> old = std::move(schema.fields);
    schema.fields.clear();
    auto previous = [&](const QString& name) -> FieldDef* {
        for (auto& d : old)
            if (d.name.compare(name, Qt::CaseInsensitive) == 0) return &d;
        return nullptr;
    };
    for (const ColumnInfo& c : columns) {
        FieldDef d;
        // A calculated or detail definition is not copied onto a real column, which would
        // otherwise inherit its flags and stop behaving as stored data.
        if (FieldDef* p = previous(c.name); p && !p->calculated && !p->dataSet) d = *p;
        d.name = c.name.toUpper();
        d.type = c.type;
        d.size = c.size;
        d.scale = c.scale;
        d.relation = c.relation;
        d.origin = c.origin.isEmpty() ? d.name : c.origin;
        schema.fields.push_back(d);
    }
    // Calculated and detail fields have no column, so they are added again after the real ones.
    // One whose name a column has taken is dropped.
    for (auto& d : old)
        if ((d.calculated || d.dataSet) && schema.indexOf(d.name) < 0) schema.fields.push_back(d);
}

void RecordSet::defineFromColumns(const std::vector<ColumnInfo>& columns)
{
    if (isActive()) throw RecordSetError(QStringLiteral("Campos só podem ser definidos com o conjunto fechado"));
    // The names must be read before the schema changes: their order is that of the existing Field
    // objects, and relinkFieldObjects() pairs them by it.
    QStringList oldNames = fieldNames();
    defineSchemaFromColumns(*m_schema, columns);
    relinkFieldObjects(oldNames);
    emit fieldsChanged();
}

// Field objects and detail cursors that forms and controls hold stay valid across reopenings:
// they are matched to the new structure by name.
void RecordSet::relinkFieldObjects(const QStringList& oldNames)
{
    // Moves each surviving Field object to its new position and changes only its index. If the
    // structure goes from A, B to B, C, the object for B moves from 1 to 0, A is retired and C
    // gets a new object.
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    m_fields.clear();
    for (size_t i = 0; i < m_schema->fields.size(); ++i) {
        const int was = oldNames.indexOf(m_schema->fields[i].name);
        if (was >= 0 && size_t(was) < old.size() && old[size_t(was)]) {
            m_fields.push_back(std::move(old[size_t(was)]));
            m_fields.back()->m_index = int(i);
        } else {
            m_fields.push_back(std::unique_ptr<Field>(new Field(this, int(i))));
        }
    }
    for (auto& f : old)
        if (f) {
            // Dropped fields are kept rather than destroyed, because forms may still hold a
            // pointer to them. Index -1 makes value() give null and def() throw.
            f->m_index = -1;
            m_retiredFields.push_back(std::move(f));
        }
    std::vector<std::unique_ptr<RecordSet>> details = std::move(m_details);
    m_details.clear();
    m_details.resize(m_schema->fields.size());
    for (auto& d : details) {
        if (!d) continue;
        bool placed = false;
        for (size_t i = 0; i < m_schema->fields.size(); ++i) {
            // Detail cursors are recognised by the schema object they share with the field, not by
            // name or position.
            if (m_schema->fields[i].dataSet && m_schema->fields[i].detailSchema == d->m_schema && !m_details[i]) {
                d->m_masterField = int(i);
                m_details[i] = std::move(d);
                placed = true;
                break;
            }
        }
        if (!placed) {
            // With no field left for it, the cursor is closed but kept alive for whoever still
            // refers to it.
            d->attachStore(nullptr);
            m_retiredDetails.push_back(std::move(d));
        }
    }
}

void RecordSet::clearFields()
{
    if (isActive()) throw RecordSetError(QStringLiteral("Campos só podem ser definidos com o conjunto fechado"));
    QStringList oldNames = fieldNames();
    m_schema->fields.clear();
    relinkFieldObjects(oldNames);
    emit fieldsChanged();
}

int RecordSet::fieldCount() const { return int(m_schema->fields.size()); }
// Synchronises first, so a field added through a set that shares the schema can be reached here.
// The reference is to the object itself, which relinkFieldObjects() preserves.
Field& RecordSet::field(int index)
{
    syncFieldObjects();
    if (index < 0 || index >= int(m_fields.size())) throw RecordSetError(QStringLiteral("Campo %1 inexistente").arg(index));
    return *m_fields[size_t(index)];
}
const Field& RecordSet::field(int index) const { return const_cast<RecordSet*>(this)->field(index); }
Field& RecordSet::fieldByName(const QString& name)
{
    Field* f = findField(name);
    if (!f) throw RecordSetError(QStringLiteral("Campo '%1' não encontrado").arg(name));
    return *f;
}
const Field& RecordSet::fieldByName(const QString& name) const { return const_cast<RecordSet*>(this)->fieldByName(name); }
// The variant for optional fields: it returns null where fieldByName() throws.
Field* RecordSet::findField(const QString& name)
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &field(i);
}
int RecordSet::fieldIndex(const QString& name) const { return m_schema->indexOf(name.trimmed()); }
QStringList RecordSet::fieldNames() const
{
    QStringList out;
    for (const auto& d : m_schema->fields) out << d.name;
    return out;
}

// ---------------------------------------------------------------------------------------------
// RecordSet: opening

void RecordSet::attachStore(std::shared_ptr<RowStore> store)
{
    // Attaching the same open store again would reset the view and position for nothing. A null
    // store always goes through.
    if (m_store == store && store) return;
    // An edit or insertion in progress belongs to the old store and is dropped without being
    // posted. Callers that want to keep it must post first, as setCurrentRow() does for details.
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        m_insertRow.reset();
        m_buffer.clear();
        m_modified = false;
    }
    if (m_store) std::erase_if(m_store->cursors, [this](const QPointer<RecordSet>& c) { return !c || c == this; });
    m_store = std::move(store);
    if (m_store) m_store->cursors.push_back(this);
    // The highest number marks the view as stale, forcing a rebuild even if the new store's
    // version equals the old one's. The current row pointer is cleared too, because it refers to a
    // row of the old store.
    m_viewVersion = ~quint64(0);
    m_current = nullptr;
    const DataSetState s = m_store ? DataSetState::Browse : DataSetState::Inactive;
    if (m_state != s) {
        m_state = s;
        emit stateChanged(s);
    }
    // Clones open, close and change store together with their source.
    for (const auto& f : m_followers)
        if (f) f->attachStore(m_store);
    emit rowsReset();
    first();
}

// Opens an empty set on a fresh store with the present fields. A detail set cannot do this,
// because its store belongs to the master's current row. afterOpen runs at the end, when the
// cursor is already in Browse state.
void RecordSet::createDataSet()
{
    if (m_master) throw RecordSetError(QStringLiteral("Um conjunto de detalhes abre com o seu mestre"));
    m_insertRow.reset();
    m_buffer.clear();
    m_modified = false;
    auto store = std::make_shared<RowStore>(m_schema);
    m_store.reset();
    attachStore(store);
    if (afterOpen) afterOpen(*this);
}

// A detail set ignores the call, since it opens and closes with its master. Unposted edits are
// discarded.
void RecordSet::close()
{
    if (m_master) return;
    m_insertRow.reset();
    m_buffer.clear();
    m_modified = false;
    m_view.clear();
    attachStore(nullptr);
    // Details are detached here because first() returns early on a closed set and never reaches
    // syncDetails().
    for (auto& d : m_details)
        if (d) d->attachStore(nullptr);
}

// Adds a row as already stored data: no log entry, and its values also become the original ones.
// Missing values stay null and surplus ones are ignored. No signal is sent, so a run of these
// calls must end with endLoad().
void RecordSet::appendLoadedRow(const QVariantList& values)
{
    checkActive();
    auto row = std::make_shared<Row>();
    const size_t n = m_schema->fields.size();
    row->values.resize(n);
    for (size_t i = 0; i < n && i < size_t(values.size()); ++i) row->values[i] = values[qsizetype(i)];
    row->original = row->values;
    m_store->rows.push_back(std::move(row));
    m_store->touch();
}

// Finishes a load: calculated fields are filled before listeners are told, then the cursor goes to
// the first row. Doing this once at the end spares a refresh for each row.
void RecordSet::endLoad()
{
    checkActive();
    if (onCalcFields)
        for (const auto& r : m_store->rows) calcValues(r->values);
    m_store->touch();
    m_store->notifyReset();
    m_current = nullptr;
    first();
}

// Drops the rows and the log together, so this cannot be undone and leaves no deletions pending.
void RecordSet::emptyDataSet()
{
    checkActive();
    if (m_state != DataSetState::Browse) cancel();
    m_store->rows.clear();
    m_store->log.clear();
    m_store->touch();
    m_store->notifyReset();
    first();
}

// A detail set without a store means that its master has no current row, which deserves a
// different message from a set never opened.
void RecordSet::checkActive() const
{
    if (!m_store) {
        if (m_master) throw RecordSetError(QStringLiteral("Não há registro mestre"));
        throw RecordSetError(QStringLiteral("O conjunto de registros está fechado"));
    }
}

// ---------------------------------------------------------------------------------------------
// RecordSet: view and navigation

void RecordSet::rebuildView() const
{
    // Builds the list of visible rows: deleted rows stay in the store but not here, and the filter
    // decides on the rest. The list holds plain pointers, so it is valid only for the store
    // version noted at the end.
    m_view.clear();
    if (!m_store) return;
    m_view.reserve(m_store->rows.size());
    for (const auto& r : m_store->rows) {
        if (r->status == RowStatus::Deleted) continue;
        if (m_filter && !m_filter(RowRef(m_schema.get(), r.get()))) continue;
        m_view.push_back(r.get());
    }
    if (!m_order.fields.isEmpty()) {
        struct Key {
            int index;
            FieldType type;
            bool desc;
        };
        std::vector<Key> keys;
        for (const QString& f : m_order.fields) {
            const int i = m_schema->indexOf(f);
            // Order fields that the schema does not have are skipped, so an order can outlive a
            // change of structure.
            if (i < 0) continue;
            keys.push_back({i, m_schema->fields[size_t(i)].type,
                            m_order.descFields.contains(f, Qt::CaseInsensitive)});
        }
        const bool ci = m_order.caseInsensitive;
        // The first key that differs decides. The sort is stable, so rows with equal keys keep the
        // order they have in the store. For a descending key 5 comes before 3, because the
        // comparison gives 1 and the test asks for a positive result.
        std::stable_sort(m_view.begin(), m_view.end(), [&](const Row* a, const Row* b) {
            for (const Key& k : keys) {
                const int c = compareValues(k.type, a->values[size_t(k.index)], b->values[size_t(k.index)], ci);
                if (c != 0) return k.desc ? c > 0 : c < 0;
            }
            return false;
        });
    }
    m_viewVersion = m_store->version;
}

// Views are rebuilt lazily: several changes in a row cost one rebuild, at the next read.
void RecordSet::ensureView() const
{
    if (!m_store) {
        m_view.clear();
        return;
    }
    if (m_viewVersion != m_store->version) rebuildView();
}

// Gives -1 for null and for a row the view does not show. The remembered position is checked
// against the row before use, since a rebuild may have moved it. Only addresses are compared, so
// the row itself is not read.
int RecordSet::viewIndexOf(const Row* row) const
{
    if (!row) return -1;
    ensureView();
    // the last row asked for is asked again at each step of a loop: no search then
    if (m_viewHint < m_view.size() && m_view[m_viewHint] == row) return int(m_viewHint);
    auto it = std::find(m_view.begin(), m_view.end(), row);
    if (it == m_view.end()) return -1;
    m_viewHint = size_t(it - m_view.begin());
    return int(m_viewHint);
}

int RecordSet::recordCount() const
{
    ensureView();
    return int(m_view.size());
}

int RecordSet::recNo() const { return viewIndexOf(m_current); }

// Read the current row through here rather than from m_current when it may have left the view: the
// pointer is cleared first if so.
Row* RecordSet::currentRow() const
{
    if (m_current && viewIndexOf(m_current) < 0) {
        // The row left the view (deleted, filtered out, undone elsewhere).
        const_cast<RecordSet*>(this)->m_current = nullptr;
    }
    return m_current;
}

Row* RecordSet::rowAt(int recNo) const
{
    ensureView();
    return recNo >= 0 && recNo < int(m_view.size()) ? m_view[size_t(recNo)] : nullptr;
}

// Detail edits are posted while m_current still names their master. If that throws, the cursor has
// not changed row. The scroll steps run even when the row is the same, which refreshes the
// details.
void RecordSet::setCurrentRow(Row* row)
{
    if (row != m_current) postDetails();
    m_current = row;
    scrolled();
}

// A detail line being edited belongs to the current master row: it is posted before the master
// moves on (a refused post stops the move).
void RecordSet::postDetails()
{
    for (auto& d : m_details)
        if (d) {
            d->checkBrowseMode();
            d->postDetails();
        }
}

// Details are switched before the handler and the signal, so code reacting to the move already
// sees the lines of the new row.
void RecordSet::scrolled()
{
    syncDetails();
    if (afterScroll) afterScroll(*this);
    emit currentChanged(recNo());
}

void RecordSet::syncDetails()
{
    for (size_t i = 0; i < m_schema->fields.size(); ++i) {
        if (!m_schema->fields[i].dataSet) continue;
        if (m_details.size() <= i || !m_details[i]) continue;  // nobody follows this field yet
        // While inserting, details belong to the unposted row, so lines can be entered before the
        // master is posted. The nested store lives in that row and goes into the master store with
        // it.
        Row* r = m_insertRow ? m_insertRow.get() : m_current;
        m_details[i]->attachStore(r ? r->detailStore(int(i), m_schema) : nullptr);
    }
}

// Despite the name this does not refuse an edit in progress: it posts it, and the checks in post()
// may throw.
void RecordSet::checkBrowseMode()
{
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) post();
}

// On an empty set both ends are flagged at once, so a loop that tests for the end does not run at
// all.
void RecordSet::first()
{
    if (!m_store) {
        m_eof = m_bof = true;
        return;
    }
    ensureView();
    m_bof = true;
    m_eof = m_view.empty();
    setCurrentRow(m_view.empty() ? nullptr : m_view.front());
}

void RecordSet::last()
{
    if (!m_store) {
        m_eof = m_bof = true;
        return;
    }
    ensureView();
    m_eof = true;
    m_bof = m_view.empty();
    setCurrentRow(m_view.empty() ? nullptr : m_view.back());
}

// The edit is posted before the position is read, because posting can move the row within a sorted
// view. On the last row the end flag is set and the cursor stays there. Arriving at the last row
// does not set it, so a loop "until end" still handles that row.
bool RecordSet::next()
{
    checkActive();
    checkBrowseMode();
    const int i = recNo();
    if (i < 0 || i + 1 >= recordCount()) {
        m_eof = true;
        return false;
    }
    m_bof = false;
    m_eof = false;
    setCurrentRow(m_view[size_t(i + 1)]);
    return true;
}

// The mirror of next(). The test also covers -1, when there is no current row.
bool RecordSet::prior()
{
    checkActive();
    checkBrowseMode();
    const int i = recNo();
    if (i <= 0) {
        m_bof = true;
        return false;
    }
    m_bof = false;
    m_eof = false;
    setCurrentRow(m_view[size_t(i - 1)]);
    return true;
}

// Positions count from zero in the current view. Out of range gives false and leaves the cursor
// alone; asking for the current row gives true without posting an edit or sending signals.
bool RecordSet::moveTo(int n)
{
    checkActive();
    if (n < 0 || n >= recordCount()) return false;
    if (n == recNo()) return true;
    checkBrowseMode();
    m_bof = n == 0;
    m_eof = false;
    setCurrentRow(m_view[size_t(n)]);
    return true;
}

// Reads a row without moving the cursor, as a grid needs. The row being edited shows its buffer,
// so typed values appear before they are posted. Wrong positions give null.
QVariant RecordSet::valueAt(int n, int fieldIndex) const
{
    const Row* r = rowAt(n);
    if (!r || fieldIndex < 0 || fieldIndex >= fieldCount()) return {};
    if (r == m_current && m_state == DataSetState::Edit) return m_buffer[size_t(fieldIndex)];
    return r->values[size_t(fieldIndex)];
}

// A record being inserted is in no store yet, so it is tested before the current row.
RowStatus RecordSet::rowStatus() const
{
    if (m_insertRow) return RowStatus::Inserted;
    const Row* r = currentRow();
    return r ? r->status : RowStatus::Unmodified;
}

// ---------------------------------------------------------------------------------------------
// RecordSet: editing

void RecordSet::setState(DataSetState s)
{
    if (m_state == s) return;
    m_state = s;
    emit stateChanged(s);
}

// Returns where writes go. Outside Insert it gives the edit buffer, which holds values only in
// Edit state, so callers check the state first.
std::vector<QVariant>& RecordSet::editValues()
{
    if (m_state == DataSetState::Insert) return m_insertRow->values;
    return m_buffer;
}

// The reading counterpart of editValues(): in Browse state it falls back to the stored row, and it
// gives null when there is none.
const std::vector<QVariant>* RecordSet::currentValues() const
{
    if (m_state == DataSetState::Insert && m_insertRow) return &m_insertRow->values;
    if (m_state == DataSetState::Edit) return &m_buffer;
    const Row* r = currentRow();
    return r ? &r->values : nullptr;
}

// Runs onCalcFields for any value list, not just the current record. While m_calcTarget is set,
// Field reads and writes are directed to that list, which is how endLoad() calculates each loaded
// row without moving the cursor. A nested call returns at once. The target is reset on an
// exception too, or later field access would go to the wrong row.
void RecordSet::calcValues(std::vector<QVariant>& values)
{
    if (!onCalcFields || m_calcTarget) return;
    bool any = false;
    for (const auto& d : m_schema->fields) any |= d.calculated;
    if (!any) return;
    m_calcTarget = &values;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_calcTarget = nullptr;
        throw;
    }
    m_calcTarget = nullptr;
}

void RecordSet::beginInsert(bool appendAtEnd)
{
    checkActive();
    checkBrowseMode();
    if (beforeInsert) beforeInsert(*this);
    // Posted while the old row is still the master; after syncDetails() the detail cursors belong
    // to the new row.
    postDetails();
    // Null means "at the end", which is also the result of insert() on a set without a current
    // row.
    m_insertBefore = appendAtEnd ? nullptr : currentRow();
    // The new row stays outside the store until post(), so other cursors do not see it and
    // cancel() only has to drop it.
    m_insertRow = std::make_shared<Row>();
    m_insertRow->values.resize(m_schema->fields.size());
    m_insertRow->status = RowStatus::Inserted;
    m_modified = false;
    setState(DataSetState::Insert);
    syncDetails();
    try {
        if (onNewRecord) onNewRecord(*this);
    } catch (...) {
        // If the defaults cannot be set, the set returns to Browse instead of staying in a
        // half-prepared insertion.
        cancel();
        throw;
    }
    if (afterInsert) afterInsert(*this);
    // Defaults written by onNewRecord and afterInsert are not the user's changes.
    m_modified = false;
    emit currentChanged(recNo());
}

void RecordSet::insert() { beginInsert(false); }
void RecordSet::append() { beginInsert(true); }

void RecordSet::edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) return;
    Row* r = currentRow();
    if (!r) {
        // Editing an empty set starts a new record, as the forms expect.
        append();
        return;
    }
    if (beforeEdit) beforeEdit(*this);
    // Edits go to a copy, so the stored row and the other cursors keep the old values until
    // post(), and cancel() has nothing to restore.
    m_buffer = r->values;
    m_modified = false;
    setState(DataSetState::Edit);
    if (afterEdit) afterEdit(*this);
}

// Compares the values with the whole store, not the view, so a row hidden by a filter still blocks
// a duplicate. Deleted rows do not count, and self is the row being edited, or null for a new one.
// Each unique index costs a pass over the rows.
void RecordSet::checkUnique(const Row* self, const std::vector<QVariant>& values) const
{
    for (const IndexDef& idx : m_schema->indexes) {
        if (!idx.unique) continue;
        std::vector<int> cols;
        for (const QString& f : idx.fields) {
            const int i = m_schema->indexOf(f);
            if (i >= 0) cols.push_back(i);
        }
        // An index with none of its fields in the schema would find every row equal, so it is
        // skipped.
        if (cols.empty()) continue;
        for (const auto& r : m_store->rows) {
            if (r.get() == self || r->status == RowStatus::Deleted) continue;
            bool same = true;
            for (int c : cols) {
                if (compareValues(m_schema->fields[size_t(c)].type, r->values[size_t(c)], values[size_t(c)],
                                  idx.caseInsensitive) != 0) {
                    same = false;
                    break;
                }
            }
            if (same) throw KeyViolation(idx.name);
        }
    }
}

// Checks everything before it touches the store: beforePost may still fill fields, then come
// required values, calculated fields and unique keys. A throw in these steps leaves the record in
// Edit or Insert with its values, so the user can correct it and post again.
void RecordSet::post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    if (beforePost) beforePost(*this);
    auto& values = editValues();
    for (size_t i = 0; i < m_schema->fields.size(); ++i) {
        const FieldDef& d = m_schema->fields[i];
        if (d.required && !d.calculated && !d.dataSet && values[i].isNull())
            throw RecordSetError(QStringLiteral("Campo '%1' deve ter um valor").arg(d.name));
    }
    calcValues(values);
    if (m_state == DataSetState::Insert) {
        checkUnique(nullptr, values);
        std::shared_ptr<Row> row = std::move(m_insertRow);
        // If the row to insert before has left the store meanwhile, positionOf() gives the size of
        // the list and the new row goes to the end.
        size_t pos = m_insertBefore ? m_store->positionOf(m_insertBefore) : m_store->rows.size();
        m_store->rows.insert(m_store->rows.begin() + std::ptrdiff_t(pos), row);
        m_store->log.push_back({RowStore::LogEntry::Inserted, row, {}, RowStatus::Inserted, pos});
        m_current = row.get();
        // An append to an unsorted view extends it rather than rebuilding it: filling a record set
        // row by row stays linear.
        const bool extendView = !m_insertBefore && m_order.fields.isEmpty() && m_viewVersion == m_store->version;
        // Raises the version for the other cursors. When the view was extended by hand, taking
        // over the new version below tells ensureView() that no rebuild is needed.
        m_store->touch();
        if (extendView) {
            if (!m_filter || m_filter(RowRef(m_schema.get(), row.get()))) {
                m_view.push_back(row.get());
                m_viewHint = m_view.size() - 1;
            }
            m_viewVersion = m_store->version;
        }
    } else {
        Row* r = m_current;
        checkUnique(r, values);
        const size_t pos = m_store->positionOf(r);
        // Another cursor on the same store may have removed the row during the edit. The search by
        // address comes before the status is read, since the pointer alone does not show that the
        // row still exists.
        if (!r || pos >= m_store->rows.size() || r->status == RowStatus::Deleted)
            throw RecordSetError(QStringLiteral("O registro em edição foi excluído"));
        // Posting an edit that assigned nothing leaves no log entry and keeps the row's status, so
        // it does not become a pending change.
        if (m_modified) {
            std::shared_ptr<Row> shared = m_store->rows[pos];
            // The log takes the old values and status before they are overwritten; undoLast() puts
            // them back.
            m_store->log.push_back({RowStore::LogEntry::Modified, shared, r->values, r->status, 0});
            r->values = std::move(m_buffer);
            // An Inserted row stays Inserted after later edits. remove() relies on this to take
            // such a row out entirely instead of marking it deleted.
            if (r->status == RowStatus::Unmodified) r->status = RowStatus::Modified;
        }
        m_buffer.clear();
        m_store->touch();
    }
    m_insertBefore = nullptr;
    m_modified = false;
    // The state changes before the listeners are told. In Edit state they would read the buffer,
    // which has just been emptied.
    setState(DataSetState::Browse);
    m_store->notifyReset();
    m_eof = false;
    m_bof = false;
    if (afterPost) afterPost(*this);
    emit currentChanged(recNo());
}

// Drops the new row or the buffer; the store was never touched, so its log needs no undo. In
// Browse state it does nothing, which lets other methods call it freely.
void RecordSet::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert) return;
    if (beforeCancel) beforeCancel(*this);
    const bool wasInsert = m_state == DataSetState::Insert;
    m_insertRow.reset();
    m_insertBefore = nullptr;
    m_buffer.clear();
    m_modified = false;
    setState(DataSetState::Browse);
    if (wasInsert) {
        // The detail cursors were on the discarded row and have to return to the lines of the
        // current one.
        syncDetails();
        emit currentChanged(recNo());
    } else {
        // The stored values did not change, but controls still show the typed ones and must read
        // the row again.
        notifyRowChanged(m_current);
    }
    if (afterCancel) afterCancel(*this);
}

// An insertion in progress is merely cancelled. Otherwise the row is logged and leaves the view,
// and the cursor lands on the row that takes its place.
void RecordSet::remove()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    Row* r = currentRow();
    if (!r) throw RecordSetError(QStringLiteral("Não há registro para excluir"));
    if (beforeDelete) beforeDelete(*this);
    if (m_state == DataSetState::Edit) cancel();
    const int at = recNo();
    const size_t pos = m_store->positionOf(r);
    std::shared_ptr<Row> shared = m_store->rows[pos];
    // A row that was new is taken out of the list, as there is no stored original to delete. Any
    // other row is only marked Deleted and remains in the list, where it counts as a pending
    // change until merge() drops it.
    if (r->status == RowStatus::Inserted) {
        m_store->log.push_back({RowStore::LogEntry::DeletedInserted, shared, {}, RowStatus::Inserted, pos});
        m_store->rows.erase(m_store->rows.begin() + std::ptrdiff_t(pos));
    } else {
        m_store->log.push_back({RowStore::LogEntry::Deleted, shared, r->values, r->status, pos});
        r->status = RowStatus::Deleted;
    }
    m_store->touch();
    m_store->notifyReset();
    ensureView();
    if (m_view.empty()) {
        m_eof = m_bof = true;
        setCurrentRow(nullptr);
    } else {
        // The position is kept: removing index 1 of 5 leaves the cursor on the former index 2.
        // Removing the last, index 4, leaves four rows, and the smaller of 4 and 3 puts it on the
        // new last row.
        setCurrentRow(m_view[size_t(std::min<int>(at, int(m_view.size()) - 1))]);
    }
    if (afterDelete) afterDelete(*this);
}

// Goes through the store so that clones showing the same row refresh as well.
void RecordSet::notifyRowChanged(Row* row)
{
    if (m_store && row) m_store->notifyRow(row);
}

// For code that changes rows directly: without a new version the cursors would keep views filtered
// and sorted by the old values.
void RecordSet::notifyStoreChanged()
{
    if (m_store) {
        m_store->touch();
        m_store->notifyReset();
    }
}

// ---------------------------------------------------------------------------------------------
// RecordSet: change log

int RecordSet::changeCount() const { return m_store ? m_store->changeCount() : 0; }

bool RecordSet::hasPendingChanges() const { return m_store && m_store->hasPendingChanges(); }

// Reverts each posted change since the last merge or load, details included, and stays near the
// same position. The old index is clamped because undone insertions may shorten the view.
void RecordSet::cancelUpdates()
{
    if (!m_store) return;
    cancel();
    const int at = std::max(0, recNo());
    m_store->cancelUpdates();
    m_store->notifyReset();
    ensureView();
    // moveTo() returns early when asked for the current row. Clearing the pointer first forces the
    // full move, which reconnects the details and tells the listeners.
    m_current = nullptr;
    if (!m_view.empty()) moveTo(std::min<int>(at, int(m_view.size()) - 1));
    else first();
}

// An edit in progress is discarded first and does not count as the change undone. The cursor stays
// on its row if the undo left it in view, otherwise it goes to the first.
bool RecordSet::undoLastChange()
{
    if (!m_store) return false;
    cancel();
    Row* keep = m_current;
    if (!m_store->undoLast()) return false;
    m_store->notifyReset();
    ensureView();
    m_current = nullptr;
    const int i = viewIndexOf(keep);
    if (i >= 0) moveTo(i);
    else first();
    return true;
}

// A save point is only the length of the log at this moment, together with the store it belongs
// to. Posts made afterwards lengthen the log; edits not yet posted are not part of it.
SavePoint RecordSet::savePoint() const
{
    return SavePoint{m_store, m_store ? m_store->log.size() : 0};
}

// Undoes entries until the log is back to the saved length: saved at 3 and now at 5, the last two
// go. A log already that short, as after a merge, is left alone.
void RecordSet::revertToSavePoint(const SavePoint& point)
{
    cancel();
    if (!point.store) return;
    Row* keep = m_current;
    bool undone = false;
    while (point.store->log.size() > point.logLength && point.store->undoLast()) undone = true;
    if (!undone) return;
    point.store->notifyReset();
    // This cursor may have moved to another store since, as a detail does when its master scrolls.
    // The old store has been reverted and its cursors told, but the position here has nothing to
    // do with it.
    if (m_store != point.store) return;
    ensureView();
    m_current = nullptr;
    const int i = viewIndexOf(keep);
    if (i >= 0) moveTo(i);
    else first();
}

// An edit in progress is posted first, so it becomes part of the new baseline rather than a change
// left over.
void RecordSet::mergeChangeLog()
{
    if (!m_store) return;
    checkBrowseMode();
    m_store->merge();
    m_store->notifyReset();
}

// ---------------------------------------------------------------------------------------------
// RecordSet: order, filter, search

void RecordSet::setIndexFieldNames(const QString& fields, bool descending)
{
    // Sets the order of this cursor only, from names separated by semicolons; clones keep theirs.
    // The descending flag applies to all the fields. An empty string returns to store order.
    m_indexFieldNames = fields;
    m_order = {};
    for (const QString& f : fields.split(u';', Qt::SkipEmptyParts)) m_order.fields << f.trimmed().toUpper();
    if (descending) m_order.descFields = m_order.fields;
    // The store did not change, so its version cannot reveal that the view is out of date; the
    // mark has to be set by hand. The current row stays current, only its position may differ.
    m_viewVersion = ~quint64(0);
    emit rowsReset();
    emit currentChanged(recNo());
}

// Brings the field names to trimmed upper case and splits joined ones, so {"codigo;data"} becomes
// CODIGO and DATA. An index of the same name is replaced. A unique index is enforced at post(), so
// rows already present are not checked here.
void RecordSet::addIndex(const IndexDef& index)
{
    IndexDef d = index;
    QStringList fields;
    for (const QString& f : index.fields)
        for (const QString& part : f.split(u';', Qt::SkipEmptyParts)) fields << part.trimmed().toUpper();
    d.fields = fields;
    QStringList desc;
    for (const QString& f : index.descFields) desc << f.trimmed().toUpper();
    d.descFields = desc;
    std::erase_if(m_schema->indexes, [&](const IndexDef& x) { return x.name.compare(d.name, Qt::CaseInsensitive) == 0; });
    m_schema->indexes.push_back(d);
}

// Copies the definition into the cursor's order. An unknown name throws and leaves the present
// order as it was.
void RecordSet::setIndexName(const QString& name)
{
    for (const IndexDef& d : m_schema->indexes) {
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
            m_order = d;
            m_indexFieldNames = d.fields.join(u';');
            m_viewVersion = ~quint64(0);
            emit rowsReset();
            emit currentChanged(recNo());
            return;
        }
    }
    throw RecordSetError(QStringLiteral("Índice '%1' não encontrado").arg(name));
}

// A cursor already sorted by this index keeps its order, because it works on its own copy. The
// unique check does end, since checkUnique() reads the schema.
void RecordSet::deleteIndex(const QString& name)
{
    std::erase_if(m_schema->indexes, [&](const IndexDef& x) { return x.name.compare(name, Qt::CaseInsensitive) == 0; });
}

// The edit is posted under the old filter, before the new one can hide its row. An empty predicate
// removes the filter. The current row is kept if it still passes, otherwise the cursor goes to the
// first visible one.
void RecordSet::setFilter(std::function<bool(const RowRef&)> predicate)
{
    checkBrowseMode();
    m_filter = std::move(predicate);
    m_viewVersion = ~quint64(0);
    emit rowsReset();
    Row* keep = m_current;
    if (viewIndexOf(keep) >= 0) emit currentChanged(recNo());
    else first();
}

// Searches the view from its first row, so filtered rows are not found and the order decides among
// several matches. Failure returns false without changing row, though an edit in progress has been
// posted by then. A wrong number of values or an unknown field throws.
bool RecordSet::locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    checkActive();
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size()) throw RecordSetError(QStringLiteral("Campos e valores não correspondem"));
    std::vector<int> cols;
    std::vector<QVariant> wanted;
    for (int i = 0; i < names.size(); ++i) {
        const int c = fieldIndex(names[i]);
        if (c < 0) throw RecordSetError(QStringLiteral("Campo '%1' não encontrado").arg(names[i]));
        cols.push_back(c);
        const FieldDef& d = m_schema->fields[size_t(c)];
        const bool text = d.type == FieldType::String || d.type == FieldType::TextBlob;
        // Values for non-text fields are converted to the stored type, so the text "10/05/2024"
        // finds a date. One that cannot be converted throws rather than giving "not found".
        wanted.push_back(text ? values[i] : coerceValue(d, values[i]));
    }
    // Done before the search because posting may reorder the view, and the index found below is
    // used directly by moveTo().
    checkBrowseMode();
    ensureView();
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t r = 0; r < m_view.size(); ++r) {
        const Row* row = m_view[r];
        bool ok = true;
        for (size_t k = 0; k < cols.size() && ok; ++k) {
            const FieldDef& d = m_schema->fields[size_t(cols[k])];
            const QVariant& v = row->values[size_t(cols[k])];
            if (d.type == FieldType::String || d.type == FieldType::TextBlob) {
                if (wanted[k].isNull()) {
                    ok = v.isNull();
                } else {
                    const QString have = v.toString(), want = wanted[k].toString();
                    // With partialKey the field only has to begin with the text: "Sil" finds
                    // "Silva". The option has no effect on other types, which must match exactly.
                    ok = options.partialKey ? have.startsWith(want, cs) : have.compare(want, cs) == 0;
                }
            } else {
                ok = compareValues(d.type, v, wanted[k]) == 0;
            }
        }
        if (ok) {
            moveTo(int(r));
            return true;
        }
    }
    return false;
}

bool RecordSet::locate(const QString& field, const QVariant& value, LocateOptions options)
{
    return locate(field, QVariantList{value}, options);
}

// Search while typing: partial and without regard to case.
bool RecordSet::locatePrefix(const QString& field, const QString& text)
{
    return locate(field, QVariantList{text}, LocateOptions{true, true});
}

// ---------------------------------------------------------------------------------------------
// RecordSet: details and clones

RecordSet& RecordSet::detail(const QString& dataSetField)
{
    // Creates the cursor on first request and returns the same object afterwards, so forms can
    // hold on to it. It shares the nested schema with the field and is attached at once to the
    // lines of the new or current master row; with no such row it stays closed.
    const int i = fieldIndex(dataSetField);
    if (i < 0 || !m_schema->fields[size_t(i)].dataSet)
        throw RecordSetError(QStringLiteral("'%1' não é um conjunto de detalhes").arg(dataSetField));
    if (m_details.size() < m_schema->fields.size()) m_details.resize(m_schema->fields.size());
    auto& d = m_details[size_t(i)];
    if (!d) {
        d = std::make_unique<RecordSet>();
        d->m_schema = m_schema->fields[size_t(i)].detailSchema;
        d->m_master = this;
        d->m_masterField = i;
        if (m_store) {
            Row* r = m_insertRow ? m_insertRow.get() : currentRow();
            d->attachStore(r ? r->detailStore(i, m_schema) : nullptr);
        }
    }
    return *d;
}

void RecordSet::registerFollower(RecordSet* follower) { m_followers.push_back(follower); }

void RecordSet::unregisterFollower(RecordSet* follower)
{
    std::erase_if(m_followers, [follower](const QPointer<RecordSet>& p) { return !p || p == follower; });
}

// Turns this set into a second cursor on the source's rows. Schema and store are shared, so a
// change posted in one is seen in the other, while order, filter and position start afresh. Its
// previous Field objects and detail cursors are destroyed, so references to them must not be kept.
void RecordSet::cloneCursor(RecordSet& source)
{
    if (&source == this) return;
    if (m_cloneOf) m_cloneOf->unregisterFollower(this);
    m_insertRow.reset();
    m_buffer.clear();
    m_modified = false;
    m_schema = source.m_schema;
    m_fields.clear();
    m_details.clear();
    syncFieldObjects();
    m_order = {};
    m_indexFieldNames.clear();
    m_filter = nullptr;
    m_cloneOf = &source;
    // From here on the source passes its later openings and closings to this cursor through
    // attachStore().
    source.registerFollower(this);
    emit fieldsChanged();
    m_store.reset();
    attachStore(source.m_store);
}

// ---------------------------------------------------------------------------------------------
// RecordSet: file save

namespace {

// Must stay the mirror of fromJson(). Whole numbers and currency are written as text because many
// JSON readers hold numbers as doubles, which are exact only up to 2^53. Blobs go as base64, since
// JSON has no binary type.
QJsonValue toJson(FieldType type, const QVariant& v)
{
    if (v.isNull()) return QJsonValue::Null;
    switch (type) {
    case FieldType::Currency: return v.value<Currency>().toString();
    case FieldType::Date: return v.toDate().toString(Qt::ISODate);
    case FieldType::DateTime: return v.toDateTime().toString(Qt::ISODate);
    case FieldType::Time: return v.toTime().toString(Qt::ISODate);
    case FieldType::BinaryBlob: return QString::fromLatin1(v.toByteArray().toBase64());
    case FieldType::Integer:
    case FieldType::BigInt: return QString::number(v.toLongLong());
    case FieldType::Double: return v.toDouble();
    case FieldType::Boolean: return v.toBool();
    default: return v.toString();
    }
}

// Expects exactly the form toJson() writes for each type, such as integers as text. Currency text
// that cannot be parsed becomes a default Currency, not null.
QVariant fromJson(FieldType type, const QJsonValue& j)
{
    if (j.isNull()) return {};
    switch (type) {
    case FieldType::Currency: return QVariant::fromValue(Currency::parse(j.toString()).value_or(Currency()));
    case FieldType::Date: return QDate::fromString(j.toString(), Qt::ISODate);
    case FieldType::DateTime: return QDateTime::fromString(j.toString(), Qt::ISODate);
    case FieldType::Time: return QTime::fromString(j.toString(), Qt::ISODate);
    case FieldType::BinaryBlob: return QByteArray::fromBase64(j.toString().toLatin1());
    case FieldType::Integer: return j.toString().toInt();
    case FieldType::BigInt: return j.toString().toLongLong();
    case FieldType::Double: return j.toDouble();
    case FieldType::Boolean: return j.toBool();
    default: return j.toString();
    }
}

}  // namespace

// Writes the posted rows with their fields. Deleted rows, calculated fields and nested details are
// left out, and so are the row statuses and the log, so a reloaded set has no pending changes.
// Values still in the edit buffer are not written.
void RecordSet::saveToFile(const QString& path) const
{
    checkActive();
    QJsonArray fields, rows;
    for (const auto& d : m_schema->fields) {
        if (d.dataSet || d.calculated) continue;
        // The type is stored as its enum number, so changing the order of FieldType would make
        // existing files load with wrong types.
        fields.append(QJsonObject{{"name", d.name}, {"type", int(d.type)}, {"size", d.size}, {"scale", d.scale}});
    }
    for (const auto& r : m_store->rows) {
        if (r->status == RowStatus::Deleted) continue;
        QJsonArray row;
        for (size_t i = 0; i < m_schema->fields.size(); ++i) {
            const auto& d = m_schema->fields[i];
            if (!d.dataSet && !d.calculated) row.append(toJson(d.type, r->values[i]));
        }
        rows.append(row);
    }
    const QByteArray bytes = QJsonDocument(QJsonObject{{"fields", fields}, {"rows", rows}}).toJson(QJsonDocument::Compact);
    // The program's own file, for this user alone whatever the umask: written whole under a new
    // name of the same folder (never through what stands at the name) and renamed over it.
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    // The folder is opened once and the later steps work relative to it, so creating, renaming and
    // removing all happen in the same folder even if its path changes meanwhile.
    const int folder = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        throw RecordSetError(QStringLiteral("Não foi possível gravar '%1' (%2)").arg(path, systemReason(errno)));
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // A random name is tried up to 100 times, but only a name collision is worth another
        // attempt; any other error ends the loop.
        temp = '.' + name + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::openat(folder, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    // The mode is set again because the umask can take bits away from the one given at creation.
    // The data is flushed to disk before the rename, so that a crash does not leave the final name
    // on a half-written file.
    bool written = fd >= 0 && ::fchmod(fd, 0600) == 0 && GravaTudo(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    // Saved at once, because close() and the calls after it may overwrite errno before the message
    // is built.
    int error = errno;
    if (fd >= 0)
        ::close(fd);
    // The rename replaces the old file in one step: a reader finds either the old contents or the
    // new, never a mixture.
    if (written && ::renameat(folder, temp.constData(), folder, name.constData()) != 0) {
        written = false;
        error = errno;
    }
    // After a failure only the temporary file is removed; the previous file keeps its contents.
    if (!written && fd >= 0)
        ::unlinkat(folder, temp.constData(), 0);
    ::close(folder);
    if (!written)
        throw RecordSetError(QStringLiteral("Não foi possível gravar '%1' (%2)").arg(path, systemReason(error)));
}

void RecordSet::loadFromFile(const QString& path)
{
    // Only this user's own plain file, never waited on nor read without end: a data set saved by
    // the program is a few megabytes at most.
    constexpr qint64 Limit = qint64(64) << 20;
    QString refusal;
    // Read before close() is called, so a refused file leaves the open data as it was.
    const std::optional<QByteArray> bytes = readPlainFile(path, Limit, &refusal, true);
    if (!bytes)
        throw RecordSetError(refusal);
    const QJsonObject doc = QJsonDocument::fromJson(*bytes).object();
    close();
    const QStringList oldNames = fieldNames();
    // Calculated fields are not in the file and are carried over from the present structure. The
    // others are defined anew from it, so labels and masks set on them are not kept.
    std::vector<FieldDef> keep;
    for (const auto& d : m_schema->fields)
        if (d.calculated) keep.push_back(d);
    m_schema->fields.clear();
    for (const QJsonValue& v : doc.value("fields").toArray()) {
        const QJsonObject o = v.toObject();
        FieldDef d;
        d.name = o.value("name").toString();
        d.origin = d.name;
        d.type = FieldType(o.value("type").toInt());
        d.size = o.value("size").toInt();
        d.scale = o.value("scale").toInt();
        m_schema->fields.push_back(d);
    }
    // Only the fields up to here have values in the file. The calculated ones follow after them,
    // so their positions in each row stay null until endLoad() calculates them.
    const size_t stored = m_schema->fields.size();
    for (auto& d : keep) m_schema->fields.push_back(d);
    relinkFieldObjects(oldNames);
    emit fieldsChanged();
    // Opens the empty set first, so afterOpen runs before any row is loaded.
    createDataSet();
    for (const QJsonValue& v : doc.value("rows").toArray()) {
        const QJsonArray a = v.toArray();
        QVariantList values;
        for (size_t i = 0; i < stored; ++i) values << fromJson(m_schema->fields[i].type, a.at(qsizetype(i)));
        // Rows enter as stored data, without log entries, and endLoad() then calculates, notifies
        // and goes to the first row.
        appendLoadedRow(values);
    }
    endLoad();
}

}  // namespace vcl

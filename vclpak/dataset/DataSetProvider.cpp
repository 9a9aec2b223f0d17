/*
 * Loads the rows of a select into a tree of row stores and turns the changes made there into
 * INSERT, UPDATE and DELETE statements. Opening types the schema from the column metadata, fills
 * the master rows, loads each nested level with the rows above it as parameters, and only then
 * attaches the store to the record set. Applying walks the same tree through ApplyRun, which holds
 * the reused statements, the refused rows and one undo list for all levels. The field flags
 * computed at opening decide which columns are written and which locate a row. A refused row is
 * collected and the walk may go on, while a lost connection ends it; either way the database work
 * is rolled back and the row values are put back.
 */
#include "dataset/DataSetProvider.h"

#include "dataset/RecordChangedError.h"
#include "dataset/RecordSetPrivate.h"

#include <QRegularExpression>

namespace vcl {

namespace {

// A plain ASCII name goes into the SQL as it is. Any other name is quoted with its inner quotes
// doubled, so Preço becomes "Preço" and a"b becomes "a""b".
QString columnName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (plain.match(name).hasMatch()) return name;
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Goes from the statement's names to the map and not the other way, so extra entries in params are
// ignored. Case does not matter, the first match in map order wins, and a parameter without a
// match is not set here.
void bindKnown(Query& q, const QVariantMap& params)
{
    const QStringList names = q.paramNames();
    for (const QString& n : names) {
        for (auto it = params.begin(); it != params.end(); ++it) {
            if (it.key().compare(n, Qt::CaseInsensitive) == 0) {
                q.setParam(n, it.value());
                break;
            }
        }
    }
}

std::vector<ColumnInfo> columnsOf(const Query& q)
{
    std::vector<ColumnInfo> cols;
    for (int i = 0; i < q.columnCount(); ++i) cols.push_back(q.column(i));
    return cols;
}

// Carries no data, because the refused rows are already in ApplyRun::errors when it is thrown. It
// is not a DatabaseError, so the handlers around a single row let it pass up to applyUpdates.
struct StopApply {};

}  // namespace

// ---------------------------------------------------------------------------------------------

bool UpdateRecord::hasField(const QString& field) const { return m_schema->indexOf(field) >= 0; }

QVariant UpdateRecord::value(const QString& field) const
{
    const int i = m_schema->indexOf(field);
    if (i < 0) throw RecordSetError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    return m_row->values[size_t(i)];
}

// An empty original means the row was never read from the database, so the answer is a null value.
// The field name is checked first, and an unknown one throws even for such a row.
QVariant UpdateRecord::oldValue(const QString& field) const
{
    const int i = m_schema->indexOf(field);
    if (i < 0) throw RecordSetError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    return m_row->original.empty() ? QVariant() : m_row->original[size_t(i)];
}

void UpdateRecord::setValue(const QString& field, const QVariant& value)
{
    const int i = m_schema->indexOf(field);
    if (i < 0) throw RecordSetError(QStringLiteral("Campo '%1' não encontrado").arg(field));
    // The old value must be recorded before it is overwritten. If a hook changes a provisional -1
    // to 42 and the apply then fails, restore() puts the -1 back from this record.
    m_remember(m_row, i, m_row->values[size_t(i)]);
    m_row->values[size_t(i)] = coerceValue(m_schema->fields[size_t(i)], value);
}

// ---------------------------------------------------------------------------------------------

DataSetProvider::DataSetProvider() = default;
DataSetProvider::DataSetProvider(Transaction& tr) : m_tr(&tr) {}
DataSetProvider::~DataSetProvider() = default;

// Replaces the earlier list. "id; id_custo" gives ID and ID_CUSTO, and empty parts between
// semicolons are skipped. The names act through applyFlags, so a change reaches the schema at the
// next opening.
void DataSetProvider::setKeyFields(const QString& fields)
{
    m_keyFields.clear();
    for (const QString& f : fields.split(u';', Qt::SkipEmptyParts)) m_keyFields << f.trimmed().toUpper();
}

void DataSetProvider::setFieldFlags(const QString& field, ProviderFlags flags) { m_flags[field.toUpper()] = flags; }

// The detail is owned through a unique_ptr, so the returned reference stays valid when later calls
// make m_details grow. The caller uses it to set the detail's select, keys and further nested
// details. It needs no transaction of its own, as loadDetails and ApplyRun pass theirs down.
DataSetProvider& DataSetProvider::addDetail(const QString& dataSetField, const QString& linkField,
                                            const QString& parentKeyField)
{
    auto d = std::make_unique<DataSetProvider>();
    d->m_dataSetField = dataSetField.toUpper();
    d->m_linkField = linkField.toUpper();
    d->m_parentKeyField = parentKeyField.toUpper();
    d->m_commitOnApply = false;
    m_details.push_back(std::move(d));
    return *m_details.back();
}

// Looks only at the direct details, so a deeper level is reached by asking the provider returned
// for the level above it. The result is null when no detail has that name.
DataSetProvider* DataSetProvider::detailProvider(const QString& dataSetField) const
{
    for (const auto& d : m_details)
        if (d->m_dataSetField.compare(dataSetField, Qt::CaseInsensitive) == 0) return d.get();
    return nullptr;
}

// Follows the same rule as applyFlags, so the table named in the statements is the one whose
// columns were marked writable. Returns an empty name when no field comes from a table.
QString DataSetProvider::tableFor(const RecordSchema& schema) const
{
    if (!m_updateTable.isEmpty()) return m_updateTable;
    for (const auto& d : schema.fields)
        if (!d.relation.isEmpty()) return d.relation;
    return {};
}

// Without an update table the first column that has one decides, so the order of the select list
// matters. For a select of C.ID, C.NOME, E.NOME the table is that of C, and the last column is
// read only.
void DataSetProvider::applyFlags(RecordSchema& schema, const std::vector<ColumnInfo>& columns) const
{
    QString table = m_updateTable;
    if (table.isEmpty())
        for (const auto& c : columns)
            if (!c.relation.isEmpty()) {
                table = c.relation;
                break;
            }
    for (auto& d : schema.fields) {
        if (d.calculated || d.dataSet) continue;
        // Joined columns and expressions are read, never written.
        const bool fromTable = !d.relation.isEmpty() && d.relation.compare(table, Qt::CaseInsensitive) == 0;
        // Stays unwritable when no table was found, since fromTable is then false for every field.
        // A name in m_keyFields is a key whether or not its column comes from the table.
        ProviderFlags f;
        f.inUpdate = fromTable;
        f.inKey = m_keyFields.contains(d.name, Qt::CaseInsensitive);
        f.inWhere = f.inKey;
        // Explicit flags replace the computed ones as a whole. A key field given flags through
        // setFieldFlags therefore stays a key only if those flags say so.
        if (auto it = m_flags.find(d.name); it != m_flags.end()) f = it->second;
        d.providerFlags = f;
    }
}

// The detail fields are appended behind the existing ones, so the select's column i still fills
// value i of a row. A field already present under that name is left alone.
void DataSetProvider::ensureDetailFields(RecordSchema& schema) const
{
    for (const auto& det : m_details) {
        if (schema.indexOf(det->m_dataSetField) >= 0) continue;
        FieldDef d;
        d.name = det->m_dataSetField;
        d.origin = d.name;
        d.type = FieldType::BinaryBlob;
        d.dataSet = true;
        d.visible = false;
        // All flags are off because the field holds nested rows, not a column that a statement
        // could name. Its schema starts empty and is typed by loadDetails.
        d.providerFlags = {false, false, false};
        d.detailSchema = std::make_shared<RecordSchema>();
        schema.fields.push_back(d);
    }
}

// Runs the detail's select once for each parent row and hangs the rows found on that parent. The
// children of all parents are gathered in one list, which then serves as the parent rows for the
// next level down.
void DataSetProvider::loadDetails(Transaction& tr, RecordSchema& schema, const std::vector<Row*>& rows,
                                  const QVariantMap& params) const
{
    for (const auto& det : m_details) {
        const int fieldIdx = schema.indexOf(det->m_dataSetField);
        RecordSchema& ds = *schema.fields[size_t(fieldIdx)].detailSchema;
        Query q(tr, det->m_selectSql);
        const QStringList names = q.paramNames();
        bool typed = false;
        std::vector<Row*> children;
        for (Row* parent : rows) {
            for (const QString& n : names) {
                const int pi = schema.indexOf(n);
                // A parent field of the same name wins over the values given to open(). In those
                // the upper-case name is tried first, then the name as written in the statement,
                // and a name found nowhere is bound to null.
                q.setParam(n, pi >= 0 ? parent->values[size_t(pi)] : params.value(n.toUpper(), params.value(n)));
            }
            q.open();
            // The schema is shared by the stores of all parents, so it is typed once, from the
            // first result, and before any row is sized by it.
            if (!typed) {
                defineSchemaFromColumns(ds, columnsOf(q));
                det->ensureDetailFields(ds);
                det->applyFlags(ds, columnsOf(q));
                typed = true;
            }
            // The inner shared_ptr is a plain view of the schema: built on an empty owner, it
            // neither counts nor frees it. The schema must therefore outlive every use of this
            // pointer.
            auto store = parent->detailStore(fieldIdx, std::shared_ptr<RecordSchema>(std::shared_ptr<RecordSchema>{}, &schema));
            const int n = q.columnCount();
            while (q.next()) {
                auto row = std::make_shared<Row>();
                row->values.resize(ds.fields.size());
                for (int i = 0; i < n; ++i) row->values[size_t(i)] = q.value(i);
                row->original = row->values;
                // The raw pointer stays good after the move below, because moving a shared_ptr
                // does not move the Row it owns.
                children.push_back(row.get());
                store->rows.push_back(std::move(row));
            }
            q.close();
            store->touch();
        }
        // The parameters are bound to null since there is no parent to take them from. Only the
        // column metadata is used here, so a row this select might return is not read.
        if (!typed) {
            // No parent rows: the detail is still typed, so that new rows can be added.
            for (const QString& n : names) q.setParam(n, QVariant());
            q.open();
            defineSchemaFromColumns(ds, columnsOf(q));
            det->ensureDetailFields(ds);
            det->applyFlags(ds, columnsOf(q));
            q.close();
        }
        det->loadDetails(tr, ds, children, params);
    }
}

void DataSetProvider::open(RecordSet& rs, const QVariantMap& params)
{
    if (!m_tr) throw RecordSetError(QStringLiteral("O provedor não tem transação"));
    if (rs.master()) throw RecordSetError(QStringLiteral("Um conjunto de detalhes abre com o seu mestre"));
    Transaction& tr = *m_tr;
    Query q(tr, m_selectSql);
    bindKnown(q, params);
    // The select runs before the record set is closed, so a statement that fails here throws while
    // the old rows are still in place.
    q.open();
    rs.close();
    const std::vector<ColumnInfo> cols = columnsOf(q);
    const QStringList oldNames = rs.fieldNames();
    // Detail cursors the form already holds keep their Field objects across the reopening.
    std::vector<std::pair<RecordSet*, QStringList>> detailCursors;
    // Walks the detail cursors at every depth and notes their field names now, because the schemas
    // they describe are about to be redefined. Details without a cursor are passed over together
    // with whatever lies below them.
    std::function<void(RecordSet&)> collect = [&](RecordSet& m) {
        for (auto& d : m.m_details)
            if (d) {
                detailCursors.emplace_back(d.get(), d->fieldNames());
                collect(*d);
            }
    };
    collect(rs);
    defineSchemaFromColumns(*rs.m_schema, cols);
    ensureDetailFields(*rs.m_schema);
    applyFlags(*rs.m_schema, cols);
    rs.relinkFieldObjects(oldNames);
    emit rs.fieldsChanged();

    auto store = std::make_shared<RowStore>(rs.m_schema);
    const size_t width = rs.m_schema->fields.size();
    const int n = q.columnCount();
    std::vector<Row*> rows;
    while (q.next()) {
        auto row = std::make_shared<Row>();
        // Sized for the whole schema, not for the columns alone. With 5 columns and one detail
        // field, values 0 to 4 come from the select and value 5 stays null.
        row->values.resize(width);
        for (int i = 0; i < n; ++i) row->values[size_t(i)] = q.value(i);
        row->original = row->values;
        rows.push_back(row.get());
        store->rows.push_back(std::move(row));
    }
    q.close();
    // Must come before the cursors are relinked below, since the detail schemas get their fields
    // in here.
    loadDetails(tr, *rs.m_schema, rows, params);
    for (auto& [cursor, names] : detailCursors) {
        cursor->relinkFieldObjects(names);
        emit cursor->fieldsChanged();
    }
    if (rs.onCalcFields)
        for (const auto& r : store->rows) rs.calcValues(r->values);
    // The calculated fields of nested details, as the master's above.
    std::function<void(RecordSet&, const std::vector<std::shared_ptr<Row>>&)> calcDetails =
        [&](RecordSet& m, const std::vector<std::shared_ptr<Row>>& linhas) {
            for (size_t i = 0; i < m.m_details.size(); ++i) {
                RecordSet* d = m.m_details[i].get();
                if (!d) continue;
                for (const auto& r : linhas) {
                    auto ds = r->detailStore(int(i), m.m_schema);
                    if (!ds) continue;
                    if (d->onCalcFields)
                        for (const auto& c : ds->rows) d->calcValues(c->values);
                    calcDetails(*d, ds->rows);
                }
            }
        };
    calcDetails(rs, store->rows);
    rs.attachStore(store);
    if (rs.afterOpen) rs.afterOpen(rs);
}

// ---------------------------------------------------------------------------------------------
// Applying

struct ApplyRun {
    Transaction& tr;
    int maxErrors;
    std::vector<ReconcileError> errors;
    // Holds the row by shared_ptr, so the entry can still be restored whatever happens to the
    // row's store in the meantime.
    struct Undo {
        std::shared_ptr<Row> row;
        int field;
        QVariant value;
    };
    std::vector<Undo> undo;
    // Keyed by the SQL text. Updates that change different columns have different texts and so get
    // separate entries.
    std::map<QString, std::unique_ptr<Query>> statements;
    const DataSetProvider* root = nullptr;

    // One hook serves the whole tree (its record tells table and level); a detail may have its own.
    void hook(const DataSetProvider& p, UpdateRecord& rec)
    {
        if (p.beforeUpdateRecord) p.beforeUpdateRecord(rec);
        else if (root && root->beforeUpdateRecord) root->beforeUpdateRecord(rec);
    }

    // Rows that yield the same SQL share one Query. Its parameters are cleared so that no value of
    // the previous row remains, and the reference holds until statements is cleared.
    Query& statement(const QString& sql)
    {
        auto& q = statements[sql];
        if (!q) q = std::make_unique<Query>(tr, sql);
        q->clearParams();
        return *q;
    }

    void remember(const std::shared_ptr<Row>& row, int field, const QVariant& value)
    {
        undo.push_back({row, field, value});
    }

    // Goes backwards because a field may have been set more than once. After -1, 42, 43 the list
    // holds -1 and 42; undoing 42 first and -1 last ends at the value from before the apply.
    void restore()
    {
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) it->row->values[size_t(it->field)] = it->value;
        undo.clear();
    }

    static QVariantMap rowValues(const RecordSchema& schema, const Row& row)
    {
        QVariantMap m;
        for (size_t i = 0; i < schema.fields.size(); ++i)
            if (!schema.fields[i].dataSet) m.insert(schema.fields[i].name, row.values[i]);
        return m;
    }

    // Records a refused row; throws StopApply once the limit is passed.
    void refuse(UpdateKind kind, const QString& table, int level, const RecordSchema& schema, const Row& row)
    {
        // Works only when called from inside a catch block, as it takes the exception being
        // handled. Rethrowing it here sorts a lost connection from an ordinary refusal.
        std::exception_ptr ep = std::current_exception();
        const DatabaseError* db = nullptr;
        try {
            std::rethrow_exception(ep);
        } catch (const ConnectionLostError&) {
            throw;  // not the row's fault: the whole apply stops
        } catch (const DatabaseError& e) {
            db = &e;
        }
        // The values are copied now, with any id drawn or link filled in during the apply. The
        // error thus shows what was sent, although the row itself is restored later.
        errors.emplace_back(kind, table, level, rowValues(schema, row), ep, db);
        // The error is counted before the test. With maxErrors 0 the first refusal stops the walk,
        // with 2 the third does, and a negative limit never stops it.
        if (maxErrors >= 0 && int(errors.size()) > maxErrors) throw StopApply{};
    }

    // The key columns, compared with the values as read (a changed key still finds its row).
    static QString where(const RecordSchema& schema, const Row& row, const QString& table)
    {
        QStringList parts;
        for (size_t i = 0; i < schema.fields.size(); ++i) {
            const FieldDef& d = schema.fields[i];
            if (!d.providerFlags.inKey || d.calculated || d.dataSet) continue;
            const QVariant& old = row.original.empty() ? row.values[i] : row.original[i];
            // In SQL a comparison with = NULL is never true, so a null key needs IS NULL and gets
            // no parameter. bindKeys repeats the same conditions and must be kept in step with
            // this loop.
            if (old.isNull()) {
                parts << columnName(d.origin) + QStringLiteral(" IS NULL");
            } else {
                parts << columnName(d.origin) + QStringLiteral(" = :K%1").arg(i);
            }
        }
        // Without a key the condition would be empty and the statement would reach every row of
        // the table, so this refuses to build it.
        if (parts.isEmpty())
            throw RecordSetError(QStringLiteral("Nenhum campo chave definido para gravar em %1").arg(table));
        return parts.join(QStringLiteral(" AND "));
    }

    static void bindKeys(Query& q, const RecordSchema& schema, const Row& row)
    {
        for (size_t i = 0; i < schema.fields.size(); ++i) {
            const FieldDef& d = schema.fields[i];
            if (!d.providerFlags.inKey || d.calculated || d.dataSet) continue;
            const QVariant& old = row.original.empty() ? row.values[i] : row.original[i];
            if (!old.isNull()) q.setParam(QStringLiteral("K%1").arg(i), old);
        }
    }

    static bool writable(const FieldDef& d) { return d.providerFlags.inUpdate && !d.calculated && !d.dataSet; }

    void insertRow(const QString& table, const RecordSchema& schema, const Row& row)
    {
        QStringList cols, params;
        for (size_t i = 0; i < schema.fields.size(); ++i) {
            if (!writable(schema.fields[i])) continue;
            cols << columnName(schema.fields[i].origin);
            // Parameters are named by field index, which spares them the quoting that column names
            // may need. Fields 0 and 1, ID and NOME, give (ID, NOME) VALUES (:P0, :P1). Null
            // values are sent too, so the table's column defaults do not apply to them.
            params << QStringLiteral(":P%1").arg(i);
        }
        if (cols.isEmpty()) throw RecordSetError(QStringLiteral("Nenhum campo a gravar em %1").arg(table));
        Query& q = statement(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(columnName(table), cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        for (size_t i = 0; i < schema.fields.size(); ++i)
            if (writable(schema.fields[i])) q.setParam(QStringLiteral("P%1").arg(i), row.values[i]);
        q.execute();
    }

    // Uses three parameter families: P for new values, K for original keys and O for the original
    // values of changed columns. Changing NOME, field 1, from A to B in the row with ID 7 gives
    // SET NOME = :P1 WHERE ID = :K0 AND NOME = :O1, bound to B, 7 and A.
    void updateRow(const QString& table, const RecordSchema& schema, const Row& row)
    {
        QStringList sets;
        std::vector<size_t> changed;
        for (size_t i = 0; i < schema.fields.size(); ++i) {
            const FieldDef& d = schema.fields[i];
            if (!writable(d)) continue;
            // Nulls are compared separately, so a change between null and a value counts as a
            // change even if compareValues finds the two equal. A row without original values has
            // all its writable fields sent.
            if (!row.original.empty() && compareValues(d.type, row.values[i], row.original[i]) == 0
                && row.values[i].isNull() == row.original[i].isNull())
                continue;
            sets << columnName(d.origin) + QStringLiteral(" = :P%1").arg(i);
            changed.push_back(i);
        }
        if (sets.isEmpty()) return;  // only details changed
        // "Where changed": a changed column must still hold what was read, or another user's
        // save in between would be overwritten without a word.
        QStringList checks{where(schema, row, table)};
        std::vector<size_t> checked;
        for (size_t i : changed) {
            const FieldDef& d = schema.fields[i];
            if (row.original.empty() || d.providerFlags.inKey)
                continue;  // keys are already there
            if (row.original[i].isNull()) {
                checks << columnName(d.origin) + QStringLiteral(" IS NULL");
            } else {
                checks << columnName(d.origin) + QStringLiteral(" = :O%1").arg(i);
                checked.push_back(i);
            }
        }
        Query& q = statement(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                 .arg(columnName(table), sets.join(QStringLiteral(", ")),
                                      checks.join(QStringLiteral(" AND "))));
        for (size_t i : changed) q.setParam(QStringLiteral("P%1").arg(i), row.values[i]);
        for (size_t i : checked) q.setParam(QStringLiteral("O%1").arg(i), row.original[i]);
        bindKeys(q, schema, row);
        q.execute();
        // No row matched the key and the old values together, so the row is gone or was changed
        // since it was read. Which of the two it was cannot be told from the count.
        if (q.rowsAffected() == 0) notFound();
    }

    void deleteRow(const QString& table, const RecordSchema& schema, const Row& row)
    {
        Query& q = statement(QStringLiteral("DELETE FROM %1 WHERE %2")
                                 .arg(columnName(table), where(schema, row, table)));
        bindKeys(q, schema, row);
        q.execute();
        if (q.rowsAffected() == 0) notFound();
    }

    [[noreturn]] static void notFound()
    {
        throw RecordChangedError(QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
    }

    UpdateRecord makeRecord(UpdateKind kind, const QString& table, int level,
                            const UpdateRecord* parent, const std::shared_ptr<Row>& row,
                            const std::shared_ptr<RecordSchema>& schema)
    {
        UpdateRecord r;
        r.m_kind = kind;
        r.m_table = table;
        r.m_level = level;
        r.m_parent = parent;
        r.m_tr = &tr;
        r.m_row = row;
        r.m_schema = schema;
        // The callback holds a pointer to this run, so the record may be used only while the run
        // lives.
        r.m_remember = [this](const std::shared_ptr<Row>& rw, int f, const QVariant& v) { remember(rw, f, v); };
        return r;
    }

    // Deletes a row that the user removed, its stored children first.
    void deleteTree(const DataSetProvider& p, const std::shared_ptr<RecordSchema>& schema,
                    const std::shared_ptr<Row>& row, int level, const UpdateRecord* parent)
    {
        const QString table = p.tableFor(*schema);
        // Built before the children are visited because each child's record points to it as its
        // parent.
        UpdateRecord rec = makeRecord(UpdateKind::Delete, table, level, parent, row, schema);
        for (const auto& det : p.m_details) {
            const int f = schema->indexOf(det->m_dataSetField);
            if (f < 0 || size_t(f) >= row->details.size() || !row->details[size_t(f)]) continue;
            const auto& store = row->details[size_t(f)];
            // A child that was only inserted in memory has nothing to delete in the database. A
            // child the user had already removed has the status Deleted and is still deleted here.
            for (const auto& child : store->rows)
                if (child->status != RowStatus::Inserted) deleteTree(*det, store->schema, child, level + 1, &rec);
        }
        try {
            hook(p, rec);
            if (!rec.applied) deleteRow(table, *schema, *row);
        } catch (const DatabaseError&) {
            refuse(UpdateKind::Delete, table, level, *schema, *row);
        }
    }

    void applyStore(const DataSetProvider& p, RowStore& store, int level, const UpdateRecord* parent,
                    const Row* parentRow, const RecordSchema* parentSchema)
    {
        const std::shared_ptr<RecordSchema>& schema = store.schema;
        const QString table = p.tableFor(*schema);
        // All deletions of this store come before its inserts and updates. A unique value held by
        // a removed row is thus free again when a new row takes it.
        for (const auto& row : store.rows)
            if (row->status == RowStatus::Deleted) deleteTree(p, schema, row, level, parent);

        for (const auto& row : store.rows) {
            if (row->status == RowStatus::Deleted) continue;
            const UpdateKind kind = row->status == RowStatus::Inserted ? UpdateKind::Insert : UpdateKind::Modify;
            UpdateRecord rec = makeRecord(kind, table, level, parent, row, schema);
            bool written = true;
            // An unmodified row writes nothing itself but is still walked below, since its details
            // may have changes.
            if (row->status != RowStatus::Unmodified) {
                try {
                    // Runs before the hook, so the hook already sees the child's final link. The
                    // parent was written earlier in the walk and carries its drawn id by now.
                    if (kind == UpdateKind::Insert && parentRow) linkToParent(p, *schema, row, *parentSchema, *parentRow);
                    hook(p, rec);
                    if (!rec.applied) {
                        if (kind == UpdateKind::Insert) insertRow(table, *schema, *row);
                        else updateRow(table, *schema, *row);
                    }
                } catch (const DatabaseError&) {
                    refuse(kind, table, level, *schema, *row);
                    written = false;
                }
            }
            // Children of a refused parent are not tried: they could only fail with it.
            if (!written) continue;
            for (const auto& det : p.m_details) {
                const int f = schema->indexOf(det->m_dataSetField);
                if (f < 0 || size_t(f) >= row->details.size() || !row->details[size_t(f)]) continue;
                applyStore(*det, *row->details[size_t(f)], level + 1, &rec, row.get(), schema.get());
            }
        }
    }

    // A new child whose link is still provisional (null or below 1) takes its parent's id.
    void linkToParent(const DataSetProvider& det, const RecordSchema& schema, const std::shared_ptr<Row>& row,
                      const RecordSchema& parentSchema, const Row& parentRow)
    {
        const int link = schema.indexOf(det.m_linkField);
        if (link < 0) return;
        const QVariant& v = row->values[size_t(link)];
        bool numeric = true;
        const qint64 n = v.toLongLong(&numeric);
        // Only a null link or a number below 1 goes on. A link of 5 is kept, a text such as ABC is
        // kept, and -1 is replaced; with a parent whose id became 42 the child gets 42.
        if (!v.isNull() && numeric && n >= 1) return;
        if (!v.isNull() && !numeric) return;
        int pk = det.m_parentKeyField.isEmpty() ? parentSchema.indexOf(det.m_linkField)
                                                : parentSchema.indexOf(det.m_parentKeyField);
        if (pk < 0)
            for (size_t i = 0; i < parentSchema.fields.size(); ++i)
                if (parentSchema.fields[i].providerFlags.inKey) {
                    pk = int(i);
                    break;
                }
        if (pk < 0) return;
        // v refers to the very value that the next line overwrites, so it must be saved first.
        remember(row, link, v);
        row->values[size_t(link)] = coerceValue(schema.fields[size_t(link)], parentRow.values[size_t(pk)]);
    }
};

namespace {

// Settles the set itself and then its nested sets, depth first. It has to run before the test for
// pending changes, which is made on the result.
void postAll(RecordSet& rs)
{
    rs.checkBrowseMode();
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.field(i).isDataSet()) postAll(rs.detail(rs.field(i).name()));
}

void runStatement(Transaction& tr, const QString& sql)
{
    Query q(tr, sql);
    q.execute();
}

}  // namespace

ApplyResult DataSetProvider::applyUpdates(RecordSet& rs, int maxErrors)
{
    if (!m_tr) throw RecordSetError(QStringLiteral("O provedor não tem transação"));
    return applyUpdates(rs, *m_tr, maxErrors);
}

ApplyResult DataSetProvider::applyUpdates(RecordSet& rs, Transaction& tr, int maxErrors)
{
    if (!rs.isActive()) throw RecordSetError(QStringLiteral("O conjunto de registros está fechado"));
    postAll(rs);
    ApplyResult result;
    if (!rs.hasPendingChanges()) {
        // With nothing to write, an active transaction is still committed when commit on apply is
        // set, including work the caller did in it.
        if (m_commitOnApply && tr.isActive()) tr.commit();
        return result;
    }
    // An active transaction may hold the caller's own work: only this apply is undone on failure.
    const bool ownTransaction = !tr.isActive();
    if (ownTransaction) tr.start();
    else runStatement(tr, QStringLiteral("SAVEPOINT VCL_APPLY"));

    ApplyRun run{tr, maxErrors, {}, {}, {}, this};
    // The rows go back to what they were even when the rollback itself fails (a lost connection
    // ends the transaction anyway).
    auto undoAll = [&](bool wholeTransaction) {
        // The statements were created on this transaction, so they are released before it is
        // rolled back.
        run.statements.clear();
        try {
            if (wholeTransaction) {
                if (tr.isActive()) tr.rollback();
            } else {
                runStatement(tr, QStringLiteral("ROLLBACK TO SAVEPOINT VCL_APPLY"));
            }
        } catch (const DatabaseError&) {
            run.restore();
            throw;
        }
        run.restore();
    };
    // After a failure on the way: undone, shown again, and the first failure is the one reported.
    auto undoAndRethrow = [&](bool wholeTransaction) {
        try {
            undoAll(wholeTransaction);
        } catch (const DatabaseError&) {
        }
        rs.store()->touch();
        rs.store()->notifyReset();
        throw;
    };
    try {
        // StopApply needs no handling of its own, because the refusal that raised it is already in
        // run.errors and leads into the branch below.
        run.applyStore(*this, *rs.store(), 0, nullptr, nullptr, nullptr);
    } catch (const StopApply&) {
    } catch (...) {
        undoAndRethrow(ownTransaction);
    }
    if (!run.errors.empty()) {
        // Even one refused row undoes the rows that were accepted. The callbacks run after the
        // undo and so meet the rows in their state from before the apply.
        undoAll(ownTransaction);
        rs.store()->touch();
        rs.store()->notifyReset();
        result.errors = std::move(run.errors);
        for (const ReconcileError& e : result.errors) {
            if (onReconcileError) onReconcileError(e);
            if (rs.onReconcileError) rs.onReconcileError(e);
        }
        return result;
    }
    try {
        run.statements.clear();
        if (!ownTransaction) runStatement(tr, QStringLiteral("RELEASE SAVEPOINT VCL_APPLY"));
        // This commits the whole transaction, so work the caller had done in it before the apply
        // becomes permanent as well.
        if (m_commitOnApply) tr.commit();
    } catch (const DatabaseError&) {
        // A failed commit leaves the writes in a still open transaction: a retry would meet its
        // own uncommitted rows. Nothing of it may stay.
        undoAndRethrow(true);
    }
    // The undo list is dropped without being used, so drawn ids stay in the rows while the change
    // log is kept.
    if (!m_mergeOnApply) return result;
    // The current row is remembered by identity, since its position may differ after the merge. If
    // it is no longer in the view, the cursor goes to the first row.
    Row* keep = rs.currentRow();
    rs.store()->merge();
    rs.store()->notifyReset();
    rs.m_current = nullptr;
    const int at = rs.viewIndexOf(keep);
    if (at >= 0) rs.moveTo(at);
    else rs.first();
    return result;
}

}  // namespace vcl

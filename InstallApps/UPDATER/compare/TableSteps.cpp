#include "compare/TableSteps.h"

#include "compare/ColumnCompare.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"
#include "compare/Table.h"

#include <exception>

namespace cmp {

namespace {

std::vector<Table*> tablesOf(ObjectCollection* objs)
{
    std::vector<Table*> out;
    for (DbObject* o : objs->tables.items())
        out.push_back(static_cast<Table*>(o));
    return out;
}

bool describes(const Comparer& c)
{
    return c.compareObjects.has(Category::Description);
}

bool columnsEqual(const Field& n, const Field& g)
{
    if (n.isComputed())
        return n.source == g.source;
    if (n.dataType == DataType::Domain && g.dataType == DataType::Domain)
        return n.domainName == g.domainName;
    return n.typeText() == g.typeText() && n.fieldLength == g.fieldLength && n.nullable == g.nullable &&
           n.domainName == g.domainName && n.defaultText() == g.defaultText();
}

void createMissingFields(Comparer& c, Table& t, bool& ok)
{
    for (const auto& n : t.fields()) {
        if (n->getExists())
            continue;
        try {
            n->createObject();
            if (describes(c) && !n->description.isEmpty())
                c.executor()->addDescription(*n);
            t.markPositionsChanged(true);
        } catch (const std::exception& e) {
            // Reported and counted: the comparison fails instead of going on without the column.
            c.errorMessage(QStringLiteral("Create field: ") + n->tableName() + u'/' + n->name + QStringLiteral(": ") +
                           QString::fromLocal8Bit(e.what()));
            ok = false;
        }
    }
}

}  // namespace

void compareTables(Comparer& c)
{
    if (!c.masterObjs() || !c.targetObjs())
        return;
    for (Table* t : tablesOf(c.masterObjs())) {
        auto* other = static_cast<Table*>(t->counterpart);
        if (!other)
            continue;
        t->compared = true;
        t->setExists(true);
        t->equal = t->description == other->description && t->temporary == other->temporary &&
                   t->onCommit == other->onCommit;
        for (const auto& n : t->fields()) {
            Field* g = other->field(n->name);
            if (!g) {
                t->equal = false;
                continue;
            }
            n->compared = true;
            n->setExists(true);
            g->setExists(true);
            n->counterpartOrdinal = g->ordinal;
            g->counterpartOrdinal = n->ordinal;
            n->equal = columnsEqual(*n, *g);
            if (!n->equal)
                t->equal = false;
        }
    }
}

void createTables(Comparer& c)
{
    ScriptSection section(c.executor(), DbObject::makeComment(QStringLiteral("Create Table...")));
    for (Table* t : tablesOf(c.masterObjs())) {
        if (t->getExists())
            continue;
        section.touch();
        t->setOmitComputed(true);
        t->createObject();
        t->setOmitComputed(false);
        t->createObject();
        if (!describes(c))
            continue;
        if (!t->description.isEmpty())
            c.executor()->addDescription(*t);
        for (const auto& f : t->fields())
            if (!f->description.isEmpty())
                c.executor()->addDescription(*f);
    }
}

bool createTableFields(Comparer& c)
{
    bool ok = true;
    for (Table* t : tablesOf(c.masterObjs()))
        if (t->counterpart) {
            t->setOmitComputed(true);
            createMissingFields(c, *t, ok);
        }
    for (Table* t : tablesOf(c.masterObjs())) {
        t->setOmitComputed(false);
        createMissingFields(c, *t, ok);
    }
    return ok;
}

bool alterTables(Comparer& c)
{
    bool ok = true;
    for (Table* t : tablesOf(c.masterObjs())) {
        auto* other = static_cast<Table*>(t->counterpart);
        if (!t->compared || t->equal || !other)
            continue;
        if (describes(c) && t->description != other->description)
            c.executor()->addDescription(*t);
        if (t->temporary != other->temporary) {
            // Dropping and creating the table again would lose its rows: the change is refused.
            const QString text = QStringLiteral("Temporary table change not supported: table ") + t->name +
                                 (t->temporary ? QStringLiteral(" would become") : QStringLiteral(" would stop being")) +
                                 QStringLiteral(" a global temporary table");
            c.executor()->addComment(DbObject::makeComment(text));
            c.errorMessage(QStringLiteral("Tabela %1: a versão nova a faz %2 uma tabela temporária global, o que apagaria as "
                                          "suas linhas, e a atualização não a muda. Peça ao suporte uma versão que leve as "
                                          "linhas antes dessa mudança")
                               .arg(t->name, t->temporary ? QStringLiteral("passar a ser") : QStringLiteral("deixar de ser")));
            ok = false;
        }
    }
    ok = compareColumns(c) && ok;
    checkFieldOrder(c);
    return ok;
}

void checkFieldOrder(Comparer& c)
{
    for (Table* t : tablesOf(c.masterObjs())) {
        auto* other = static_cast<Table*>(t->counterpart);
        if (!other || other->fields().size() != t->fields().size())
            continue;
        bool all = true, moved = false;
        for (const auto& n : t->fields()) {
            const Field* g = other->field(n->name);
            if (!g) {
                all = false;
                break;
            }
            moved = moved || g->ordinal != n->ordinal;
        }
        if (all && moved)
            t->markPositionsChanged(true);
    }
}

namespace {

// A table or column of the target that the master lacks goes only when it holds no value or the
// release names it: a customer's own table, or a column renamed without a migration, keeps its
// rows and the comparison fails saying where they are.
bool mayDrop(Comparer& c, const QString& table, const QString& column)
{
    const qlonglong rows = rowsWithValue(c, table, column);
    const QString which = column.isEmpty() ? QString() : QStringLiteral(" com valor");
    if (c.discardable.contains(column.isEmpty() ? table : table + u'.' + column)) {
        if (rows != 0)
            c.discarded << (column.isEmpty() ? QStringLiteral("tabela %1").arg(table)
                                             : QStringLiteral("coluna %1 da tabela %2").arg(column, table)) +
                               (rows < 0    ? QStringLiteral(" (linhas%1 que não puderam ser contadas)").arg(which)
                                : rows == 1 ? QStringLiteral(" (1 linha%1)").arg(which)
                                            : QStringLiteral(" (%1 linhas%2)").arg(rows).arg(which));
        return true;
    }
    if (rows == 0)
        return true;
    const QString lost = rows < 0    ? QStringLiteral("linhas%1 que não puderam ser contadas seriam perdidas").arg(which)
                         : rows == 1 ? QStringLiteral("1 linha%1 seria perdida").arg(which)
                                     : QStringLiteral("%1 linhas%2 seriam perdidas").arg(rows).arg(which);
    const QString text =
        column.isEmpty()
            ? QStringLiteral("Tabela %1: %2; a tabela não existe na versão nova e a versão não a descarta. Para atualizar, "
                             "guarde em outra tabela as linhas que quiser manter e esvazie esta, ou peça ao suporte "
                             "uma versão que a leve ou a descarte")
                  .arg(table, lost)
            : QStringLiteral("Tabela %1, coluna %2: %3; a coluna não existe na versão nova e a versão não a descarta. "
                             "Para atualizar, guarde em outra tabela os valores que quiser manter e esvazie a coluna, ou "
                             "peça ao suporte uma versão que a leve ou a descarte")
                  .arg(table, column, lost);
    c.executor()->addComment(DbObject::makeComment(QStringLiteral("Drop refused: ") + text));
    c.errorMessage(text);
    return false;
}

}  // namespace

bool dropFieldsAndTables(Comparer& c)
{
    bool ok = true;
    {
        ScriptSection section(c.executor(), DbObject::makeComment(QStringLiteral("Drop table-fields...")));
        for (Table* t : tablesOf(c.targetObjs())) {
            auto* master = static_cast<Table*>(t->counterpart);
            if (!master)
                continue;
            for (const auto& o : t->fields()) {
                if (master->field(o->name) || !o->getExists())
                    continue;
                if (!o->isComputed() && !mayDrop(c, t->name, o->name)) {
                    ok = false;
                    continue;
                }
                if (!c.discardable.contains(t->name + u'.' + o->name))
                    c.removedWithoutValues << QStringLiteral("coluna %1 da tabela %2 (%3)")
                                                  .arg(o->name, t->name,
                                                       o->isComputed() ? QStringLiteral("calculada") : QStringLiteral("vazia"));
                section.touch();
                o->dropObject();
                master->markPositionsChanged(true);
            }
        }
    }
    bool reconnected = false;
    ScriptSection section(c.executor(), DbObject::makeComment(QStringLiteral("Drop tables...")));
    for (Table* t : tablesOf(c.targetObjs())) {
        if (t->counterpart || !t->getExists())
            continue;
        if (!t->temporary && !mayDrop(c, t->name, {})) {
            ok = false;
            continue;
        }
        if (!reconnected) {
            c.executor()->addReconnectStatement();
            reconnected = true;
        }
        section.touch();
        t->dropObject();
    }
    return ok;
}

void updateFieldPositions(Comparer& c)
{
    if (!c.serverOptions().compare().updateFieldPosition)
        return;
    for (Table* t : tablesOf(c.masterObjs())) {
        if (!t->positionsChanged)
            continue;
        int position = 0;
        for (const auto& n : t->fields())
            c.executor()->addStatement(QStringLiteral("ALTER TABLE ") + c.quoteName(t->name) +
                                           QStringLiteral(" ALTER COLUMN ") + c.quoteName(n->name) +
                                           QStringLiteral(" POSITION ") + QString::number(++position),
                                       StatementKind::Statement, {}, t->name, Operation::Alter, ObjectKind::Field,
                                       n->name);
        t->positionsChanged = false;
    }
}

}  // namespace cmp

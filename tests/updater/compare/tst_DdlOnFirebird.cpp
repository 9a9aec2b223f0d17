// The DDL of tables, columns, indexes and generators runs on a real Firebird 3 database and reads
// back as it was written: names with blanks, mixed case, a keyword and an inner double quote.
#include "EngineDatabase.h"
#include "LinkedStructures.h"
#include "QtPrinters.h"

#include "compare/Generator.h"
#include "compare/Index.h"
#include "compare/ScriptExecutor.h"
#include "compare/Structure.h"
#include "compare/Table.h"

#include <gtest/gtest.h>

using namespace cmp;
using namespace enginetest;

namespace {

// An aggregate, so the tests fill it by position: name, type, length, precision, scale, subType,
// segment, computedBy, defaultSource, nullable, dimensions. {VALOR, Numeric, 0, 15, 4} is
// NUMERIC(15,4), and {OBS, Blob, 0, 0, 0, 1, 100} is a BLOB of subtype 1 with segment 100. A new
// member in the middle would silently shift the numbers in every longer list.
struct ColumnSpec {
    QString name;
    DataType type;
    int length = 0, precision = 0, scale = 0, subType = 0, segment = 0;
    QString computedBy = {};
    QString defaultSource = {};
    bool nullable = true;
    std::vector<std::pair<int, int>> dimensions = {};
};

// Each test describes its objects in the in-memory collections and lets them write DDL into the
// script. It then runs that script over the fixture's connection and queries the system tables
// over the same connection. The collections are filled by hand, not read from the database, so a
// test that starts from existing objects has to describe them twice, once in SQL and once in
// memory.
class DdlOnFirebird : public LinkedStructures {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines below configure the comparer, the
        // collections and the executor that the base class provides.
        LinkedStructures::SetUp();
        // The version is set on the comparer, both collections and the executor, so that the
        // generated DDL and its execution work by the same Firebird 3 rules.
        comparer.serverOptions().setServerVersion(ServerVersion::FireBird3);
        for (ObjectCollection* o : {&master(), &target()})
            o->serverOptions().setServerVersion(ServerVersion::FireBird3);
        exec.serverOptions().setServerVersion(ServerVersion::FireBird3);
        connection = db.connect();
        // The executor gets a raw pointer; the fixture remains the owner of the connection.
        exec.setConnection(connection.get());
        // Messages are collected instead of checked here, so that a failed executeScript() can
        // print them in its assertion.
        exec.onErrorMessage = [this](const QString& t) { errors << t; };
    }
    // Builds the table in memory only; no DDL is written here. The collection takes ownership, so
    // the returned pointer is just a handle for later changes and checks. Columns keep the order
    // of the list.
    Table* table(ObjectCollection& objs, const QString& name, const std::vector<ColumnSpec>& columns)
    {
        auto t = std::make_unique<Table>(&objs);
        t->name = name;
        for (const ColumnSpec& c : columns) {
            auto f = std::make_unique<Field>(&objs);
            f->name = c.name;
            f->dataType = c.type;
            f->charLength = c.length;
            f->precision = c.precision;
            f->scale = c.scale;
            f->subType = c.subType;
            f->segmentSize = c.segment;
            f->source = c.computedBy;
            f->defaultSource = c.defaultSource;
            f->nullable = c.nullable;
            f->dimensions = c.dimensions;
            t->addField(std::move(f));
        }
        return static_cast<Table*>(objs.addObject(std::move(t)));
    }

    // The column's type text rebuilt from the system tables, as the extraction reads it.
    QString typeTextOnDisk(const QString& tableName, const QString& column)
    {
        auto q = connection->createQuery();
        // The type, computed source and dimension count belong to RDB$FIELDS, reached through
        // RDB$FIELD_SOURCE, while the default and the null flag are read from the column's own row
        // in RDB$RELATION_FIELDS. Names go in as parameters and must match the stored spelling
        // exactly, without SQL quoting: a"b is searched as those three characters.
        q->sql() << QStringLiteral(
            "SELECT F.RDB$FIELD_TYPE AS T, F.RDB$FIELD_SUB_TYPE AS ST, F.RDB$CHARACTER_LENGTH AS CL, "
            "F.RDB$FIELD_PRECISION AS P, F.RDB$FIELD_SCALE AS S, F.RDB$SEGMENT_LENGTH AS SEG, "
            "F.RDB$COMPUTED_SOURCE AS CS, RF.RDB$DEFAULT_SOURCE AS DS, RF.RDB$NULL_FLAG AS NF, F.RDB$DIMENSIONS AS DIM "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = :T AND RF.RDB$FIELD_NAME = :F");
        q->setParam(QStringLiteral("T"), tableName);
        q->setParam(QStringLiteral("F"), column);
        q->open();
        // A column that was not created gives a text that no definition matches, so the comparison
        // fails with a readable message.
        if (q->eof())
            return QStringLiteral("<missing>");
        Field f(&target());
        f.name = column;
        const int system = q->field(QStringLiteral("T")).toInt();
        f.dataType = Field::typeFromSystemType(system, 3).value_or(DataType::Unknown);
        f.subType = q->field(QStringLiteral("ST")).toInt();
        f.charLength = q->field(QStringLiteral("CL")).toInt();
        f.segmentSize = q->field(QStringLiteral("SEG")).toInt();
        // Firebird stores the scale as a negative number: NUMERIC(15,4) has -4, which becomes 4
        // here.
        const int scale = -q->field(QStringLiteral("S")).toInt();
        // NUMERIC and DECIMAL are stored as integers, so the system type alone is not enough.
        // VALOR NUMERIC(15,4) arrives as BIGINT with subtype 1 and becomes Numeric 15,4; TAXA
        // DECIMAL(9,2) arrives as INTEGER with subtype 2 and becomes Decimal 9,2. A plain INTEGER
        // has subtype 0 and scale 0 and stays as it is. A nonzero scale without a subtype counts
        // as Numeric.
        if ((f.dataType == DataType::SmallInt || f.dataType == DataType::Integer || f.dataType == DataType::BigInt) &&
            (f.subType == 1 || f.subType == 2 || scale != 0)) {
            f.dataType = f.subType == 2 ? DataType::Decimal : DataType::Numeric;
            f.precision = q->field(QStringLiteral("P")).toInt();
            f.scale = scale;
        }
        // For the integers the subtype has done its work above, and the expected fields carry one
        // only for blobs, so it must not remain on other types.
        if (f.dataType != DataType::Blob)
            f.subType = 0;
        QString computed = q->field(QStringLiteral("CS")).toString();
        if (!computed.isEmpty())
            f.source = computed;
        f.nullable = q->field(QStringLiteral("NF")).toInt() == 0;
        const QString def = q->field(QStringLiteral("DS")).toString().trimmed();
        // RDB$DEFAULT_SOURCE holds the whole clause, while Field::defaultSource holds only the
        // value. "DEFAULT 'S'" loses its first 8 characters, the keyword and the blank, and leaves
        // 'S'.
        f.defaultSource = def.startsWith(QStringLiteral("DEFAULT ")) ? def.mid(8) : def;
        const int dims = q->field(QStringLiteral("DIM")).toInt();
        // The bounds of an array column are rows of their own, one per dimension. They must be
        // read in dimension order, since the order of the pairs is part of the type: MATRIZ has to
        // give 1 to 3 first and 0 to 1 second.
        if (dims > 0) {
            auto d = connection->createQuery();
            d->sql() << QStringLiteral("SELECT D.RDB$LOWER_BOUND AS L, D.RDB$UPPER_BOUND AS U FROM RDB$FIELD_DIMENSIONS D "
                                       "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$FIELD_SOURCE = D.RDB$FIELD_NAME "
                                       "WHERE RF.RDB$RELATION_NAME = :T AND RF.RDB$FIELD_NAME = :F ORDER BY D.RDB$DIMENSION");
            d->setParam(QStringLiteral("T"), tableName);
            d->setParam(QStringLiteral("F"), column);
            for (d->open(); !d->eof(); d->next())
                f.dimensions.emplace_back(d->field(QStringLiteral("L")).toInt(), d->field(QStringLiteral("U")).toInt());
        }
        return f.definition();
    }

    // The query must name its result V and take the name as :N. It reads the first row only and
    // returns any integer, so the tests use it for flags and type codes as well as for COUNT(*).
    int count(const QString& sql, const QString& name)
    {
        auto q = connection->createQuery();
        q->sql() << sql;
        q->setParam(QStringLiteral("N"), name);
        q->open();
        return q->field(QStringLiteral("V")).toInt();
    }

    // Members are destroyed in reverse order, so the connection goes before the database it
    // belongs to.
    EngineDatabase db;
    std::unique_ptr<FbConnection> connection;
    QStringList errors;
};

}  // namespace

// Writes the DDL of tables, indexes and generators as one script, runs it, and checks each
// column's type text and then the flags and names that the type text does not show.
TEST_F(DdlOnFirebird, CreatedObjectsReadBackAsWritten)
{
    // The empty braces before false hold the places of computedBy and defaultSource. The default
    // of NOME has a doubled quote and an accented letter, so it fails to read back if either the
    // quoting or the encoding is lost on the way.
    Table* events = table(master(), QStringLiteral("FP_EVENTOS"),
                          {{QStringLiteral("ID"), DataType::BigInt, 0, 0, 0, 0, 0, {}, {}, false},
                           {QStringLiteral("CODIGO"), DataType::Char, 4},
                           {QStringLiteral("ATIVO"), DataType::Char, 1, 0, 0, 0, 0, {}, QStringLiteral("'S'"), false},
                           {QStringLiteral("NOME"), DataType::Varchar, 60, 0, 0, 0, 0, {}, QStringLiteral("'D''Ávila'")},
                           {QStringLiteral("VALOR"), DataType::Numeric, 0, 15, 4},
                           {QStringLiteral("TAXA"), DataType::Decimal, 0, 9, 2},
                           {QStringLiteral("LIGADO"), DataType::Boolean},
                           {QStringLiteral("DATA"), DataType::Date},
                           {QStringLiteral("HORA"), DataType::Time},
                           {QStringLiteral("MOMENTO"), DataType::Timestamp},
                           {QStringLiteral("PESO"), DataType::DoublePrecision},
                           {QStringLiteral("OBS"), DataType::Blob, 0, 0, 0, 1, 100},
                           {QStringLiteral("FOTO"), DataType::Blob, 0, 0, 0, 0, 80},
                           {QStringLiteral("MATRIZ"), DataType::Integer, 0, 0, 0, 0, 0, {}, {}, true, {{1, 3}, {0, 1}}},
                           {QStringLiteral("DOBRO"), DataType::Numeric, 0, 0, 0, 0, 0, QStringLiteral("(VALOR * 2)")}});
    // Each of these names needs quoting in SQL, and the inner quote of a"b must be doubled as
    // well. The expression of Misto brings its own quotes, because it is SQL text and not a name.
    Table* odd = table(master(), QStringLiteral("Nome Completo"),
                       {{QStringLiteral("Valor Bruto"), DataType::Integer},
                        {QStringLiteral("USER"), DataType::Varchar, 10},
                        {QStringLiteral("a\"b"), DataType::SmallInt},
                        {QStringLiteral("Misto"), DataType::Integer, 0, 0, 0, 0, 0, QStringLiteral("(\"Valor Bruto\" + 1)")}});
    Table* temp = table(master(), QStringLiteral("TMP_CALCULO"), {{QStringLiteral("ID"), DataType::BigInt}});
    temp->temporary = true;
    temp->onCommit = Table::OnCommit::PreserveRows;

    // Adds an index to the master and hands back a pointer to set its flags on; the collection
    // owns it.
    auto index = [this](const QString& name, const QString& tableName, QStringList segments) {
        auto i = std::make_unique<Index>(&master());
        i->name = name;
        i->table = tableName;
        i->segments = segments;
        return static_cast<Index*>(master().addObject(std::move(i)));
    };
    Index* unique = index(QStringLiteral("IDX_EVENTOS_CODIGO"), QStringLiteral("FP_EVENTOS"), {"CODIGO", "ID"});
    unique->unique = true;
    unique->descending = true;
    // An expression index has no segments; its text is in source instead.
    Index* expression = index(QStringLiteral("IDX_EVENTOS_NOME"), QStringLiteral("FP_EVENTOS"), {});
    expression->source = QStringLiteral(" (UPPER(NOME))");
    // Here the index name is a keyword, and the table and both segments need quotes too.
    Index* inactive = index(QStringLiteral("ORDER"), QStringLiteral("Nome Completo"), {"Valor Bruto", "a\"b"});
    inactive->active = false;
    for (const char* g : {"GEN_FP_EVENTOS_ID", "Gen Misto"}) {
        auto gen = std::make_unique<Generator>(&master());
        gen->name = QString::fromLatin1(g);
        master().addObject(std::move(gen));
    }
    // Clears the mark on the objects and also on their child fields, so that the create steps
    // below treat them all as new.
    for (ObjectList* l : {&master().tables, &master().indexes, &master().generators})
        for (DbObject* o : l->items()) {
            o->exists = false;
            for (DbObject* f : o->fieldObjects())
                f->exists = false;
        }

    // Each table is written in two passes, first without its computed columns and then with them.
    // DOBRO reads VALOR and Misto reads "Valor Bruto", so the plain columns are in place first.
    // The second call may add only what is left, as a repeated CREATE TABLE would fail the script.
    for (DbObject* o : master().tables.items()) {
        o->setOmitComputed(true);
        o->createObject();
        o->setOmitComputed(false);
        o->createObject();
    }
    // Indexes follow the tables because they name their columns.
    createIndexes(comparer);
    createGenerators(comparer);
    // An ASSERT, since the checks below have nothing to read if the script fails.
    ASSERT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();

    for (Table* t : {events, odd, temp})
        for (const auto& f : t->fields())
            EXPECT_EQ(typeTextOnDisk(t->name, f->name), f->definition()) << t->name.toStdString() << "." << f->name.toStdString();
    // RDB$RELATION_TYPE is 4 for preserve rows and 5 for delete rows, so the value checks both the
    // temporary kind and the ON COMMIT clause.
    EXPECT_EQ(count(QStringLiteral("SELECT RDB$RELATION_TYPE AS V FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"),
                    QStringLiteral("TMP_CALCULO")),
              4);  // global temporary, preserve rows
    // One number checks two flags: 1 for unique plus 2 times 1 for descending gives 3. Only unique
    // would give 1, only descending 2.
    EXPECT_EQ(count(QStringLiteral("SELECT RDB$UNIQUE_FLAG + 2 * RDB$INDEX_TYPE AS V FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N"),
                    QStringLiteral("IDX_EVENTOS_CODIGO")),
              3);
    EXPECT_EQ(count(QStringLiteral("SELECT RDB$INDEX_INACTIVE AS V FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N"),
                    QStringLiteral("ORDER")),
              1);
    // The system tables hold the plain name, so a match proves that the doubled quote in the SQL
    // became one character again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = 'ORDER' "
                                   "AND RDB$FIELD_NAME = :N"),
                    QStringLiteral("a\"b")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N "
                                   "AND RDB$EXPRESSION_SOURCE IS NOT NULL"),
                    QStringLiteral("IDX_EVENTOS_NOME")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :N"),
                    QStringLiteral("Gen Misto")),
              1);
}

// Creates the old objects with SQL, describes the same ones in the target collection, and checks
// that the drops run in an order Firebird accepts and leave the shared table in place.
TEST_F(DdlOnFirebird, DropsRunInDependencyOrder)
{
    db.exec(QStringLiteral("CREATE TABLE \"Velha Tabela\" (A INTEGER, \"B b\" INTEGER, C COMPUTED BY (A * 2))"));
    db.exec(QStringLiteral("CREATE INDEX \"IDX Velho\" ON \"Velha Tabela\" (\"B b\")"));
    db.exec(QStringLiteral("CREATE GENERATOR \"Gen Velho\""));
    db.exec(QStringLiteral("CREATE TABLE FP_FICA (A INTEGER, SOBRA INTEGER)"));

    Table* old = table(target(), QStringLiteral("Velha Tabela"),
                       {{QStringLiteral("A"), DataType::Integer},
                        {QStringLiteral("B b"), DataType::Integer},
                        {QStringLiteral("C"), DataType::Integer, 0, 0, 0, 0, 0, QStringLiteral("(A * 2)")}});
    // C is computed from A. The link is declared by hand because the collection was not read from
    // the database, and the drop of the table has to cope with it.
    addDependency(&target(), old->field(QStringLiteral("C")), old, QStringLiteral("A"));
    auto idx = std::make_unique<Index>(&target());
    idx->name = QStringLiteral("IDX Velho");
    idx->table = QStringLiteral("Velha Tabela");
    idx->segments = QStringList{"B b"};
    target().addObject(std::move(idx));
    auto gen = std::make_unique<Generator>(&target());
    gen->name = QStringLiteral("Gen Velho");
    target().addObject(std::move(gen));
    Table* kept = table(target(), QStringLiteral("FP_FICA"),
                        {{QStringLiteral("A"), DataType::Integer}, {QStringLiteral("SOBRA"), DataType::Integer}});
    // The master knows FP_FICA with A only, which makes SOBRA the one column to drop from it.
    table(master(), QStringLiteral("FP_FICA"), {{QStringLiteral("A"), DataType::Integer}});

    // The script runs in the order of these calls. Firebird removes a table's indexes together
    // with the table, so a DROP INDEX after the drop of "Velha Tabela" would find nothing and
    // fail.
    dropIndexes(comparer);
    kept->field(QStringLiteral("SOBRA"))->dropObject();
    old->dropObject();
    kept->dropObject();  // the master has it: never dropped
    dropGenerators(comparer);
    ASSERT_TRUE(exec.executeScript()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N"),
                    QStringLiteral("Velha Tabela")),
              0);
    // Finding A shows that the table itself survived the dropObject() call on it, not only the
    // column.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FP_FICA' "
                                   "AND RDB$FIELD_NAME = :N"),
                    QStringLiteral("A")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'FP_FICA' "
                                   "AND RDB$FIELD_NAME = :N"),
                    QStringLiteral("SOBRA")),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :N"),
                    QStringLiteral("Gen Velho")),
              0);
    // Losing a column must leave the table marked, as the positions of its columns may have
    // changed.
    EXPECT_TRUE(kept->positionsChanged);
}

// Tables, columns, indexes and generators as DDL texts, and the comparison steps of indexes and
// generators.
#include "LinkedStructures.h"
#include "QtPrinters.h"
#include "StandInKinds.h"

#include "compare/Generator.h"
#include "compare/Index.h"
#include "compare/Structure.h"
#include "compare/Table.h"

#include <gtest/gtest.h>

using namespace cmp;

namespace {

// Builds a loose column that the caller owns until it is moved into a table by addField. The
// collection pointer matters even for such a column, because its texts read the SQL dialect, the
// database character set, the comparison options and the domains from there.
std::unique_ptr<Field> column(ObjectCollection* objs, const QString& name, DataType type, int length = 0)
{
    auto f = std::make_unique<Field>(objs);
    f->name = name;
    f->dataType = type;
    f->charLength = length;
    return f;
}

// A domain reduced to the one thing a column definition asks of it here: its default value, which
// decides whether the column's own default has to be written.
class DomainWithDefault : public DbObject {
public:
    DomainWithDefault(const QString& n, const QString& def) : DbObject(kind::Domain), m_default(def) { name = n; }
    QString defaultValue() const override { return m_default; }

private:
    QString m_default;
};

}  // namespace

TEST(Columns, TypeTexts)
{
    ObjectCollection objs;
    // Each row sets up one column and gives its expected type text. The rows mark where a part is
    // left out: CHAR drops a length of 1 but writes 2, a length or precision of 0 gives the bare
    // type name, and a scale of 0 is omitted, so 18 with scale 0 is DECIMAL(18) while 15 with
    // scale 2 is NUMERIC(15,2). The BLOB with subtype 0 and segment 80 writes neither value.
    struct Case {
        DataType type;
        int length, precision, scale, subType, segment;
        const char* text;
    } cases[] = {
        {DataType::Char, 1, 0, 0, 0, 0, "CHAR"},
        {DataType::Char, 2, 0, 0, 0, 0, "CHAR(2)"},
        {DataType::Varchar, 0, 0, 0, 0, 0, "VARCHAR"},
        {DataType::Varchar, 40, 0, 0, 0, 0, "VARCHAR(40)"},
        {DataType::CString, 10, 0, 0, 0, 0, "CSTRING(10)"},
        {DataType::Numeric, 0, 9, 0, 0, 0, "NUMERIC(9)"},
        {DataType::Numeric, 0, 0, 0, 0, 0, "NUMERIC"},
        {DataType::Numeric, 0, 15, 2, 0, 0, "NUMERIC(15,2)"},
        {DataType::Decimal, 0, 18, 0, 0, 0, "DECIMAL(18)"},
        {DataType::Blob, 0, 0, 0, 0, 80, "BLOB"},
        {DataType::Blob, 0, 0, 0, 1, 100, "BLOB SUB_TYPE 1 SEGMENT SIZE 100"},
        {DataType::Blob, 0, 0, 0, 0, 0, "BLOB"},
        {DataType::Timestamp, 0, 0, 0, 0, 0, "TIMESTAMP"},
        {DataType::Boolean, 0, 0, 0, 0, 0, "BOOLEAN"},
        {DataType::DoublePrecision, 0, 0, 0, 0, 0, "DOUBLE PRECISION"},
    };
    for (const Case& c : cases) {
        auto f = column(&objs, QStringLiteral("C"), c.type, c.length);
        f->precision = c.precision;
        f->scale = c.scale;
        f->subType = c.subType;
        f->segmentSize = c.segment;
        EXPECT_EQ(f->typeText(), QString::fromLatin1(c.text));
    }
    // Every dimension is a pair of lower and upper bound, so {1, 10} and {0, 5} come out as 1:10
    // and 0:5 within one pair of brackets after the element type.
    auto array = column(&objs, QStringLiteral("M"), DataType::Integer);
    array->dimensions = {{1, 10}, {0, 5}};
    EXPECT_EQ(array->typeText(), QStringLiteral("INTEGER [1:10, 0:5]"));
    // For a domain column the domain's name stands in place of a type, and typeOf only puts TYPE
    // OF in front of it.
    auto domain = column(&objs, QStringLiteral("S"), DataType::Domain);
    domain->domainName = QStringLiteral("D_SN");
    EXPECT_EQ(domain->typeText(), QStringLiteral("D_SN"));
    domain->typeOf = true;
    EXPECT_EQ(domain->typeText(), QStringLiteral("TYPE OF D_SN"));
    // A non-empty source takes precedence over the data type: INTEGER is set but does not appear
    // in the text.
    auto computed = column(&objs, QStringLiteral("T"), DataType::Integer);
    computed->source = QStringLiteral("(A+B)");
    EXPECT_EQ(computed->typeText(), QStringLiteral("COMPUTED BY (A+B)"));
    // A return argument replaces the whole definition, type included. This is the form used after
    // RETURNS when an external function hands back one of its own parameters.
    auto returned = column(&objs, QString(), DataType::Integer);
    returned->returnArgument = 2;
    EXPECT_EQ(returned->definition(), QStringLiteral("PARAMETER 2"));
}

TEST(Columns, SystemTypes)
{
    // Codes are the field types of the server's system tables. Only code 35 is tried under two
    // dialects, because its meaning depends on them: TIMESTAMP in dialect 3, DATE in dialect 1. A
    // code with no matching type, such as 17 or 999, gives an empty optional instead of a fallback
    // type.
    struct Case {
        int system, dialect;
        std::optional<DataType> type;
    } cases[] = {{7, 3, DataType::SmallInt},   {8, 3, DataType::Integer},  {16, 3, DataType::BigInt},
                 {14, 3, DataType::Char},      {37, 3, DataType::Varchar}, {261, 3, DataType::Blob},
                 {35, 3, DataType::Timestamp}, {35, 1, DataType::Date},    {12, 3, DataType::Date},
                 {13, 3, DataType::Time},      {27, 3, DataType::DoublePrecision}, {10, 3, DataType::Float},
                 {23, 3, DataType::Boolean},   {17, 3, std::nullopt},      {999, 3, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(Field::typeFromSystemType(c.system, c.dialect), c.type) << c.system;

    // The dialect rule holds for writing as well: a Timestamp column in a dialect 1 collection
    // must be written as DATE.
    ObjectCollection dialect1;
    dialect1.serverOptions().setSqlDialect(1);
    auto old = column(&dialect1, QStringLiteral("D"), DataType::Timestamp);
    EXPECT_EQ(old->typeText(), QStringLiteral("DATE"));
}

TEST(Columns, Definitions)
{
    ObjectCollection objs;
    objs.serverOptions().setDbCharSet(QStringLiteral("ISO8859_1"));
    // The column finds its domain by name in the collection, so the domain has to be registered
    // before ddl() is asked for. Its constructor receives no collection, hence the assignment by
    // hand.
    auto d = std::make_unique<DomainWithDefault>(QStringLiteral("D_SN"), QStringLiteral("'N'"));
    d->collection = &objs;
    objs.addObject(std::move(d));

    // A default equal to the domain's is inherited and therefore left out; once it becomes 'S'
    // against the domain's 'N' it is written, and it stands before NOT NULL.
    auto sameDefault = column(&objs, QStringLiteral("ATIVO"), DataType::Domain);
    sameDefault->domainName = QStringLiteral("D_SN");
    sameDefault->defaultSource = QStringLiteral("'N'");
    sameDefault->nullable = false;
    EXPECT_EQ(sameDefault->ddl(), QStringLiteral("ATIVO D_SN NOT NULL"));
    sameDefault->defaultSource = QStringLiteral("'S'");
    EXPECT_EQ(sameDefault->ddl(), QStringLiteral("ATIVO D_SN DEFAULT 'S' NOT NULL"));

    // A default in double quotes is rewritten as a single-quoted literal, and an apostrophe inside
    // it is doubled: "d'x" becomes 'd''x'.
    auto quoted = column(&objs, QStringLiteral("NOME"), DataType::Varchar, 40);
    quoted->defaultSource = QStringLiteral("\"abc\"");
    EXPECT_EQ(quoted->ddl(), QStringLiteral("NOME VARCHAR(40) DEFAULT 'abc'"));
    quoted->defaultSource = QStringLiteral("\"d'x\"");
    EXPECT_EQ(quoted->defaultText(), QStringLiteral("'d''x'"));

    // Character set and collation are stored on the column but stay out of its DDL until
    // fldCharsetCompare is switched on, so with the option off two columns differing only in them
    // have equal texts.
    auto text = column(&objs, QStringLiteral("OBS"), DataType::Varchar, 10);
    text->charSet = QStringLiteral("WIN1252");
    text->collation = QStringLiteral("WIN_PTBR");
    EXPECT_EQ(text->ddl(), QStringLiteral("OBS VARCHAR(10)"));
    objs.serverOptions().compare().fldCharsetCompare = true;
    EXPECT_EQ(text->ddl(), QStringLiteral("OBS VARCHAR(10) CHARACTER SET WIN1252 COLLATE WIN_PTBR"));
    // Even with the option on, a character set equal to the database's own adds nothing and is
    // omitted.
    text->charSet = QStringLiteral("ISO8859_1");
    text->collation.clear();
    EXPECT_EQ(text->ddl(), QStringLiteral("OBS VARCHAR(10)"));

    // The parent decides how a default is written: under a procedure the column is a parameter and
    // gets "= 1" in place of DEFAULT 1. The parent is a plain pointer, so the procedure is
    // declared first and outlives the parameter.
    enginetest::Procedure proc(QStringLiteral("P"), QStringLiteral("BEGIN END"));
    auto param = column(&objs, QStringLiteral("MES"), DataType::Integer);
    param->parentObject = &proc;
    param->defaultSource = QStringLiteral("1");
    EXPECT_EQ(param->ddl(), QStringLiteral("MES INTEGER = 1"));

    // Without a name the text starts directly with the type. The check source brings its own
    // parentheses, so only the word CHECK is put before it.
    auto checked = column(&objs, QString(), DataType::Char);
    checked->charLength = 1;
    checked->checkSource = QStringLiteral("(VALUE IN ('S','N'))");
    EXPECT_EQ(checked->ddl(), QStringLiteral("CHAR CHECK(VALUE IN ('S','N'))"));
}

TEST(Columns, CharacterSetsAsRead)
{
    ObjectCollection objs;
    objs.serverOptions().setDbCharSet(QStringLiteral("ISO8859_1"));
    auto f = column(&objs, QStringLiteral("A"), DataType::Varchar, 10);
    // A character set equal to the database's, with the collation of the same name, is the default
    // and is stored as two empty strings. Later texts then have nothing to write.
    f->setCharSetAndCollation(21, QStringLiteral("ISO8859_1"), QStringLiteral("ISO8859_1"), 0);
    EXPECT_TRUE(f->charSet.isEmpty());
    EXPECT_TRUE(f->collation.isEmpty());
    // Here both differ from the default, so both names are kept as they were read.
    f->setCharSetAndCollation(53, QStringLiteral("WIN1252"), QStringLiteral("PXW_INTL"), 1);
    EXPECT_EQ(f->charSet, QStringLiteral("WIN1252"));
    EXPECT_EQ(f->collation, QStringLiteral("PXW_INTL"));
    // A column that is not text must not pick up a collation, even when the server reports one for
    // it.
    auto number = column(&objs, QStringLiteral("N"), DataType::Integer);
    number->setCharSetAndCollation(0, QStringLiteral("NONE"), QStringLiteral("NONE"), 0);
    EXPECT_TRUE(number->collation.isEmpty());
    // With no database character set configured, NONE counts as the default and is also stored as
    // empty.
    ObjectCollection noDefault;
    auto none = column(&noDefault, QStringLiteral("A"), DataType::Char, 2);
    none->setCharSetAndCollation(0, QStringLiteral("NONE"), QString(), 0);
    EXPECT_TRUE(none->charSet.isEmpty());
}

TEST(Tables, CreateTexts)
{
    ObjectCollection objs;
    Table clients(&objs);
    clients.name = QStringLiteral("CLIENTS");
    auto code = column(&objs, QStringLiteral("CODE"), DataType::Integer);
    code->nullable = false;
    // addField takes over the column and numbers it in order of arrival, from 0, which is why NAME
    // has ordinal 1 below. It also ties the column to its table, which the ALTER TABLE texts of a
    // single column need.
    clients.addField(std::move(code));
    clients.addField(column(&objs, QStringLiteral("NAME"), DataType::Varchar, 40));
    EXPECT_EQ(clients.createSql(), QStringLiteral("CREATE TABLE CLIENTS(CODE INTEGER NOT NULL,\r\nNAME VARCHAR(40))"));
    EXPECT_EQ(clients.tableText(), QStringLiteral("TABLE CLIENTS(CODE INTEGER NOT NULL,\r\nNAME VARCHAR(40))"));
    EXPECT_EQ(clients.dropSql(), QStringLiteral("DROP TABLE CLIENTS"));
    EXPECT_EQ(clients.field(QStringLiteral("NAME"))->createSql(), QStringLiteral("ALTER TABLE CLIENTS ADD NAME VARCHAR(40)"));
    EXPECT_EQ(clients.field(QStringLiteral("NAME"))->dropSql(), QStringLiteral("ALTER TABLE CLIENTS DROP NAME"));
    EXPECT_EQ(clients.field(QStringLiteral("NAME"))->ordinal, 1);

    // An external table breaks its lines differently: the file clause comes between the name and
    // the column list, and the opening parenthesis starts a new line. Splitting at the line breaks
    // checks each piece separately.
    Table external(&objs);
    external.name = QStringLiteral("T");
    external.externalFile = QStringLiteral("x.dat");
    external.addField(column(&objs, QStringLiteral("A"), DataType::Char, 10));
    external.addField(column(&objs, QStringLiteral("B"), DataType::Char, 2));
    EXPECT_EQ(external.createSql().split(kCrLf),
              (QStringList{"CREATE TABLE T", "EXTERNAL FILE 'x.dat'", "(A CHAR(10),", "B CHAR(2))"}));

    // The commit rule is a suffix after the closing parenthesis, and GLOBAL TEMPORARY goes between
    // CREATE and TABLE; the column list itself is unchanged.
    Table temporary(&objs);
    temporary.name = QStringLiteral("TMP_CALCULO");
    temporary.temporary = true;
    temporary.onCommit = Table::OnCommit::PreserveRows;
    temporary.addField(column(&objs, QStringLiteral("ID"), DataType::BigInt));
    EXPECT_EQ(temporary.createSql(), QStringLiteral("CREATE GLOBAL TEMPORARY TABLE TMP_CALCULO(ID BIGINT) ON COMMIT PRESERVE ROWS"));
    temporary.onCommit = Table::OnCommit::DeleteRows;
    EXPECT_TRUE(temporary.createSql().endsWith(QStringLiteral(" ON COMMIT DELETE ROWS")));
}

namespace {

// Adds a builder to the linked pair of structures. The tests fill master() and target(), pair
// objects by hand where both sides have them, call a step and read the resulting script through
// texts() or exec.
class Steps : public enginetest::LinkedStructures {
protected:
    // The collection becomes the owner and the returned pointer is only borrowed. The cast back to
    // T holds because the stored object was made as a T just above.
    template <typename T>
    T* add(ObjectCollection& objs, const QString& name)
    {
        auto o = std::make_unique<T>(&objs);
        o->name = name;
        return static_cast<T*>(objs.addObject(std::move(o)));
    }
};

}  // namespace

TEST_F(Steps, ComputedColumnsFollowInASecondPass)
{
    auto* t = add<Table>(master(), QStringLiteral("FP_HORAS"));
    t->addField(column(&master(), QStringLiteral("MINUTOS"), DataType::Integer));
    auto hours = column(&master(), QStringLiteral("HORAS"), DataType::Integer);
    hours->source = QStringLiteral("(MINUTOS / 60)");
    Field* computed = t->addField(std::move(hours));
    // Table and columns are marked as not existing, so that createObject has both the table and,
    // later, the missing column to create.
    t->exists = false;
    for (const auto& f : t->fields())
        f->exists = false;

    // The first pass leaves HORAS out of CREATE TABLE and keeps it marked as missing. The second
    // pass finds the table made and only this column absent, so it adds it with ALTER TABLE. This
    // lets a computed expression refer to things created between the two passes.
    t->setOmitComputed(true);
    t->createObject();
    EXPECT_FALSE(computed->getExists());
    t->setOmitComputed(false);
    t->createObject();
    EXPECT_EQ(texts(), (QStringList{"CREATE TABLE FP_HORAS(MINUTOS INTEGER)", "\r\n",
                                    "ALTER TABLE FP_HORAS ADD HORAS COMPUTED BY (MINUTOS / 60)"}));
    EXPECT_TRUE(computed->getExists());
    EXPECT_TRUE(t->positionsChanged);
}

TEST_F(Steps, IndexTexts)
{
    auto* idx = add<Index>(master(), QStringLiteral("IDX_DATE"));
    idx->table = QStringLiteral("SALES");
    // Both flags are set to fix their order in the text: UNIQUE first, then DESC, then INDEX.
    idx->unique = true;
    idx->descending = true;
    idx->segments = QStringList{"SALE_DATE", "CODE"};
    EXPECT_EQ(idx->ddl(), QStringLiteral("CREATE UNIQUE DESC INDEX IDX_DATE ON SALES(SALE_DATE, CODE)"));
    auto* expr = add<Index>(master(), QStringLiteral("IDX_NOME"));
    expr->table = QStringLiteral("Pessoas");
    // An expression source wins over the segment list, so the segment NOME is not written. Its
    // leading blank does not lead to two blanks after COMPUTED BY. The mixed-case table name has
    // to be quoted, unlike SALES above.
    expr->source = QStringLiteral(" (UPPER(NOME))");
    expr->segments = QStringList{"NOME"};
    EXPECT_EQ(expr->ddl(), QStringLiteral("CREATE INDEX IDX_NOME ON \"Pessoas\" COMPUTED BY (UPPER(NOME))"));
}

TEST_F(Steps, AnInactiveNewIndexIsCreatedThenMadeInactive)
{
    auto* idx = add<Index>(master(), QStringLiteral("IDX_A"));
    idx->table = QStringLiteral("T");
    idx->segments = QStringList{"A"};
    // CREATE INDEX has no clause for an inactive index, so the state needs a second statement
    // after the creation, and the description follows as a third.
    idx->active = false;
    idx->exists = false;
    idx->description = QStringLiteral("pelo nome");
    createIndexes(comparer);
    EXPECT_EQ(texts(), (QStringList{"/* Create index... */", "CREATE INDEX IDX_A ON T(A)", "ALTER INDEX IDX_A INACTIVE",
                                    "COMMENT ON INDEX IDX_A IS\r\n'pelo nome'", "\r\n"}));
    // Statements count from 0 with the heading included: 0 is the heading, 1 the CREATE, 2 the
    // ALTER that switches the index off.
    EXPECT_EQ(exec.statement(2)->operation, Operation::Alter);
}

TEST_F(Steps, AnActivityChangeAltersAnyOtherChangeRecreates)
{
    auto* m = add<Index>(master(), QStringLiteral("IDX_A"));
    m->table = QStringLiteral("T");
    m->segments = QStringList{"A"};
    auto* t = add<Index>(target(), QStringLiteral("IDX_A"));
    t->table = QStringLiteral("T");
    t->segments = QStringList{"A"};
    // Activity is the only difference, so a single ALTER INDEX is enough. The step also copies the
    // new state to the target object, which leaves the segments as the only difference for the
    // second half.
    t->active = false;
    pair(m, t);
    alterIndexes(comparer);
    EXPECT_EQ(texts(), (QStringList{"/* Alter index (Drop, Create)... */", "ALTER INDEX IDX_A ACTIVE", "\r\n"}));
    EXPECT_TRUE(t->active);

    exec.clearScript();
    // The segment lists now differ, and an index cannot have its columns altered in place. It is
    // dropped and created from the master's definition, with a RECONNECT ahead of the drop.
    t->segments = QStringList{"B", "A"};
    alterIndexes(comparer);
    EXPECT_EQ(texts(), (QStringList{"/* Alter index (Drop, Create)... */", "RECONNECT",
                                    "/* Drop: IDX_A (Index) */\r\nDROP INDEX IDX_A", "CREATE INDEX IDX_A ON T(A)", "\r\n"}));
}

TEST_F(Steps, ATargetOnlyIndexIsDroppedAfterAReconnect)
{
    auto* t = add<Index>(target(), QStringLiteral("IDX_OLD"));
    t->table = QStringLiteral("T");
    t->segments = QStringList{"A"};
    dropIndexes(comparer);
    EXPECT_EQ(texts(), (QStringList{"/* Drop Index... */", "RECONNECT", "/* Drop: IDX_OLD (Index) */\r\nDROP INDEX IDX_OLD", "\r\n"}));
    // Without the Index category both steps return with an empty script, not even a heading.
    comparer.compareObjects.remove(Category::Index);
    exec.clearScript();
    createIndexes(comparer);
    dropIndexes(comparer);
    EXPECT_EQ(exec.statementCount(), 0);
}

TEST_F(Steps, Generators)
{
    auto* fresh = add<Generator>(master(), QStringLiteral("GEN_FP_EVENTOS_ID"));
    // Three cases in one run: this generator is only in the master and gets created, the paired
    // one has no difference and yields no statement, and GEN_VELHO is only in the target and gets
    // dropped.
    fresh->exists = false;
    fresh->description = QStringLiteral("Eventos");
    auto* both = add<Generator>(master(), QStringLiteral("Gen Misto"));
    auto* bothTarget = add<Generator>(target(), QStringLiteral("Gen Misto"));
    pair(both, bothTarget);
    add<Generator>(target(), QStringLiteral("GEN_VELHO"));

    createGenerators(comparer);
    alterGenerators(comparer);
    dropGenerators(comparer);
    EXPECT_EQ(texts(), (QStringList{"/* Create generator... */", "CREATE GENERATOR GEN_FP_EVENTOS_ID",
                                    "COMMENT ON GENERATOR GEN_FP_EVENTOS_ID IS\r\n'Eventos'", "\r\n",
                                    "/* Drop generator... */", "DROP GENERATOR GEN_VELHO", "\r\n"}));

    exec.clearScript();
    // A description is the one thing that can differ between paired generators here. The alter
    // step writes only the COMMENT statement, with no heading, and quotes the name because of its
    // blank and lower-case letters.
    both->description = QStringLiteral("novo");
    alterGenerators(comparer);
    EXPECT_EQ(texts(), QStringList{"COMMENT ON GENERATOR \"Gen Misto\" IS\r\n'novo'"});
    exec.clearScript();
    comparer.compareObjects.remove(Category::Description);
    alterGenerators(comparer);
    EXPECT_EQ(exec.statementCount(), 0);
    comparer.compareObjects.remove(Category::Generator);
    // Marked as missing again, since the first run has already created it; the empty script is
    // then due to the removed category alone.
    fresh->exists = false;
    createGenerators(comparer);
    EXPECT_EQ(exec.statementCount(), 0);
}

TEST_F(Steps, OlderServersDropGeneratorsByDdlToo)
{
    // The older version is set on the target, where the drop would run, and the statement is the
    // same DROP GENERATOR as before. Index 1 skips the heading.
    target().serverOptions().setServerVersion(ServerVersion::InterBase6x);
    add<Generator>(target(), QStringLiteral("GEN_VELHO"));
    dropGenerators(comparer);
    EXPECT_EQ(exec.statement(1)->text(), QStringLiteral("DROP GENERATOR GEN_VELHO"));
}

// A Firebird 3 database made by DDL reads back into the object model as it was written.
#include "EngineDatabase.h"
#include "QtPrinters.h"

#include "compare/Constraint.h"
#include "compare/Domain.h"
#include "compare/Exception.h"
#include "compare/Function.h"
#include "compare/Generator.h"
#include "compare/Grant.h"
#include "compare/IbExtractor.h"
#include "compare/Index.h"
#include "compare/Procedure.h"
#include "compare/Structure.h"
#include "compare/Table.h"
#include "compare/Trigger.h"
#include "compare/View.h"

#include <gtest/gtest.h>

using namespace cmp;
using namespace enginetest;

namespace {

// Each test gets a database of its own, and the fixture collects what the extractor reports
// through its callbacks. A test writes its DDL through db, calls extract() and then looks into the
// structure, the errors and the log.
class Extraction : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = std::make_unique<FbConnection>();
        // The connection is only configured here, not opened. The extractor opens it for a run and
        // closes it again, so a test may change the settings between two runs.
        connection->settings() = db.settings();
        extractor.setConnection(connection.get());
        extractor.setStructure(&structure);
        extractor.onErrorMessage = [this](const QString& t) { errors << t; };
        extractor.onLogNextLine = [this](const QString& t) { log << t; };
        // Both numbers are packed into one so that a whole run compares as a plain list: step 3 of
        // 16 becomes 316. This holds as long as the maximum stays below 100.
        extractor.onProgressUpdate = [this](int value, int maximum) { progress << value * 100 + maximum; };
    }
    bool extract() { return extractor.extractDatabase(); }
    // Statements run one by one in the order given, so each may use what the earlier ones made.
    // The texts are read as Latin-1; DDL with accents goes to db.exec() as a QString instead.
    void execAll(std::initializer_list<const char*> ddl)
    {
        for (const char* sql : ddl)
            db.exec(QString::fromLatin1(sql));
    }
    ObjectCollection& objs() { return structure.objs(); }
    // A table that was not found stays null through the cast, so a test must assert the pointer
    // before using it.
    Table* table(const QString& name) { return static_cast<Table*>(objs().findTable(name)); }
    static QStringList names(const ObjectList& list)
    {
        QStringList out;
        for (DbObject* o : list.items())
            out << o->name;
        return out;
    }

    // The order of these members matters. They are destroyed from last to first, so the extractor
    // goes before the connection and the structure it holds raw pointers to, and the database goes
    // last.
    EngineDatabase db;
    std::unique_ptr<FbConnection> connection;
    DatabaseStructure structure;
    IbExtractor extractor;
    QStringList errors, log;
    QList<int> progress;
};

TEST_F(Extraction, EmptyDatabaseGivesAnEmptyStructureAfterSixteenPhases)
{
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(objs().extracted);
    for (ObjectList* list : {&objs().tables, &objs().generators, &objs().exceptions})
        EXPECT_TRUE(list->isEmpty());
    // The run opens with 0 of 16, packed as 16, then steps through 116, 216 and so on to 1616. It
    // reports 16 of 16 once more when it finishes, which makes 18 values.
    QList<int> expected{16};
    for (int i = 1; i <= 16; ++i)
        expected << i * 100 + 16;
    expected << 1616;
    EXPECT_EQ(progress, expected);
    EXPECT_TRUE(log.contains("Extracting tables..."));
    EXPECT_TRUE(log.contains("Parsing bodies..."));
    EXPECT_EQ(log.last(), "Linking dependencies...");
    // The extractor leaves the connection closed, as it found it.
    EXPECT_FALSE(connection->isConnected());
    // Every feature the probe looks for is there on Firebird 3.
    const IbExtractor::Features& f = extractor.features();
    for (bool on : {f.fieldPrecision, f.relationType, f.generatorDescription, f.roleDescription, f.roleSystemFlag,
                    f.roles, f.updateRule, f.deleteRule, f.argumentPrecision, f.parameterMechanism})
        EXPECT_TRUE(on);
    EXPECT_EQ(objs().serverOptions().dbCharSet(), "ISO8859_1");
}

TEST_F(Extraction, SecondRunEmptiesTheStructureFirst)
{
    db.exec("create generator G_ONE");
    ASSERT_TRUE(extract());
    // This generator exists only in the model, never in the database. It can disappear only if the
    // second run empties the lists before reading; merging or updating by name would leave it
    // behind.
    auto stale = std::make_unique<Generator>(&objs());
    stale->name = "G_STALE";
    objs().generators.add(std::move(stale));
    db.exec("drop generator G_ONE");
    ASSERT_TRUE(extract());
    EXPECT_TRUE(objs().generators.isEmpty());
}

// A connection of no access library: it cannot be read, whatever it holds.
class AbstractConnection : public Connection {
public:
    bool isConnected() const override { return false; }
    // Opening this connection fails the test: validation has to refuse it by its type before it
    // tries to connect.
    void setConnected(bool) override { ADD_FAILURE() << "connected"; }
    std::unique_ptr<Query> createQuery() override { return {}; }
    void startTransaction() override {}
    void commit() override {}
    void rollback() override {}
    bool inTransaction() const override { return false; }
};

TEST_F(Extraction, ValidationFailuresAreReportedInOrderAndLeaveTheStructure)
{
    AbstractConnection abstract;
    DatabaseStructure* none = nullptr;
    // The rows fix the order of the checks: first a missing connection, then its type, then a
    // missing structure. The second row has two faults and must report only the type.
    struct Case {
        Connection* connection;
        DatabaseStructure* structure;
        const char* error;
    } const cases[] = {
        {nullptr, none, "TIBDBExtract.ExtractDatabase(): Connection property not assigned."},
        {&abstract, none, "TIBDBExtract.ExtractDatabase(): ConnectionType in Connection not specified."},
        {&abstract, &structure, "TIBDBExtract.ExtractDatabase(): ConnectionType in Connection not specified."},
        {connection.get(), none, "TIBDBExtract.ExtractDatabase(): DBStructure not assigned."},
    };
    // This object shows whether the structure was touched. A refused run must return before the
    // lists are emptied, so G_KEPT has to survive every case.
    auto kept = std::make_unique<Generator>(&objs());
    kept->name = "G_KEPT";
    objs().generators.add(std::move(kept));
    for (const Case& c : cases) {
        // The fixture's list grows over all runs, so it is emptied here to leave just the one
        // error of this case.
        errors.clear();
        extractor.setConnection(c.connection);
        extractor.setStructure(c.structure);
        EXPECT_FALSE(extract()) << c.error;
        EXPECT_EQ(errors, QStringList{c.error});
        EXPECT_EQ(names(objs().generators), QStringList{"G_KEPT"});
        EXPECT_EQ(extractor.messages().hasErrors(), true);
    }
    // The fixture's connection names its type, which is why the last case gets past the type check
    // and fails on the structure instead.
    EXPECT_EQ(connection->connectionType(), ConnectionType::Firebird);
}

// Phases are announced with their position; each object of a phase with the phase's count.
TEST_F(Extraction, StagesAnnouncePhasesAndCountTheirObjects)
{
    // T_B is made before T_A on purpose: the objects are expected by name, not in the order of
    // their creation.
    execAll({"create table T_B (ID integer)", "create table T_A (ID integer)", "create generator G_ONE",
             "create exception E_ONE 'x'"});
    QStringList stages;
    // Each call becomes one line of code, text, position and maximum. Code 0 announces a phase;
    // code 1 stands for the objects inside it, first a heading at position 0 with the count and
    // then one line for each object.
    extractor.onExtractStage = [&](int code, const QString& text, int maximum, int position) {
        stages << QStringLiteral("%1 %2 %3/%4").arg(code).arg(text).arg(position).arg(maximum);
    };
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    // The index in this list is the position a phase is announced with, from Functions at 0 to
    // Parsing bodies at 15. A phase that is added or moved changes this list and the 16 used
    // throughout these tests.
    const QStringList phases{"Functions", "Domains",   "Tables",       "Views",        "Generators", "Procedures",
                             "Triggers",  "Indexes",   "Exceptions",   "Unique's",     "Primary keys", "Foreign keys",
                             "Checks",    "Roles",     "Grants",       "Parsing bodies"};
    QStringList announced;
    for (const QString& line : stages)
        if (line.startsWith("0 "))
            announced << line;
    QStringList expected{"0 Starting 0/16"};
    for (int i = 0; i < phases.size(); ++i)
        expected << QStringLiteral("0 %1 %2/16").arg(phases[i]).arg(i);
    expected << "0 Finished 16/16";
    EXPECT_EQ(announced, expected);
    // Gives the n lines that follow the announcement of a phase. Tables has index 2, so the search
    // is for "0 Tables 2/16" and the result starts one line later. The lambda reads stages by
    // reference and therefore sees the second run as well.
    const auto after = [&](const QString& phase, int n) { return stages.mid(stages.indexOf("0 " + phase + QStringLiteral(" %1/16").arg(phases.indexOf(phase))) + 1, n); };
    EXPECT_EQ(after("Tables", 3), (QStringList{"1 Tables 0/2", "1 T_A 1/2", "1 T_B 2/2"}));
    EXPECT_EQ(after("Generators", 2), (QStringList{"1 Generators 0/1", "1 G_ONE 1/1"}));
    EXPECT_EQ(after("Exceptions", 2), (QStringList{"1 Exceptions 0/1", "1 E_ONE 1/1"}));
    // An empty phase still gives its heading, with a count of 0, and the next phase follows at
    // once.
    EXPECT_EQ(after("Views", 2), (QStringList{"1 Views 0/0", "0 Generators 4/16"}));

    // A kind left out is still announced, and nothing of it is counted.
    stages.clear();
    extractor.compareObjects = Categories();
    extractor.compareObjects.remove(Category::Table);
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    // With tables left out not even the heading appears: the line after the announcement already
    // belongs to Views. The positions do not close up, so Views stays at 3 of 16.
    EXPECT_EQ(after("Tables", 1), QStringList{"0 Views 3/16"});
}

TEST_F(Extraction, TableColumnsReadBackAsWritten)
{
    // One column for each trait that is stored in a different way: scaled numbers, text with a
    // default, a computed value, an array, a blob with a segment size, a boolean, and a default
    // combined with not null.
    db.exec("create table ITEMS (ID bigint not null, PRICE numeric(9,2), RATE decimal(18,4), "
            "CODE varchar(40) default 'X', TWICE computed by (ID * 2), SLOTS integer[1:5], "
            "NOTE blob sub_type 1 segment size 80, DONE boolean, K char(5) default 'A' not null)");
    db.exec("comment on table ITEMS is 'The items'");
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    Table* t = table("ITEMS");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->description, "The items");
    EXPECT_FALSE(t->temporary);
    ASSERT_EQ(t->fields().size(), 9u);

    struct Expected {
        const char* name;
        DataType type;
        int precision, scale, charLength;
        const char* defaultSource;
        bool nullable;
    };
    // Precision is filled for the scaled types and stays 0 for a plain bigint, but the computed
    // TWICE carries the 18 that the server gives its expression. Lengths are counted for text
    // only, and a default comes without its keyword.
    const Expected cases[] = {
        {"ID", DataType::BigInt, 0, 0, 0, "", false},
        {"PRICE", DataType::Numeric, 9, 2, 0, "", true},
        {"RATE", DataType::Decimal, 18, 4, 0, "", true},
        {"CODE", DataType::Varchar, 0, 0, 40, "'X'", true},
        {"TWICE", DataType::BigInt, 18, 0, 0, "", true},
        {"SLOTS", DataType::Integer, 0, 0, 0, "", true},
        {"NOTE", DataType::Blob, 0, 0, 0, "", true},
        {"DONE", DataType::Boolean, 0, 0, 0, "", true},
        {"K", DataType::Char, 0, 0, 5, "'A'", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Expected& c = cases[i];
        const Field* f = t->field(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        // The ordinal counts from 0 in the order of declaration, which here is also the order of
        // the rows.
        EXPECT_EQ(f->ordinal, int(i)) << c.name;
        EXPECT_EQ(f->owner, "ITEMS");
        EXPECT_EQ(f->parentObject, t);
        EXPECT_EQ(f->dataType, c.type) << c.name;
        EXPECT_EQ(f->precision, c.precision) << c.name;
        EXPECT_EQ(f->scale, c.scale) << c.name;
        EXPECT_EQ(f->charLength, c.charLength) << c.name;
        EXPECT_EQ(f->defaultSource, c.defaultSource) << c.name;
        EXPECT_EQ(f->nullable, c.nullable) << c.name;
        // Firebird makes a hidden RDB$ domain for a column declared with a plain type. Its name
        // goes to systemName only, while domainName stays empty, so that the column is written out
        // with its type and not as one of a user's domain.
        EXPECT_TRUE(f->domainName.isEmpty()) << c.name;
        EXPECT_TRUE(f->systemName.startsWith("RDB$")) << c.name;
    }
    // The base type is the integer that holds the scaled value: 9 digits fit a 32-bit integer, 18
    // digits need a 64-bit one.
    EXPECT_EQ(t->field("PRICE")->numericBaseType, DataType::Integer);
    EXPECT_EQ(t->field("RATE")->numericBaseType, DataType::BigInt);
    EXPECT_EQ(t->field("TWICE")->source, "(ID * 2)");
    // Each dimension is a pair of lower and upper bound, so [1:5] gives a single pair.
    EXPECT_EQ(t->field("SLOTS")->dimensions, (std::vector<std::pair<int, int>>{{1, 5}}));
    EXPECT_EQ(t->field("NOTE")->subType, 1);
    EXPECT_EQ(t->field("NOTE")->segmentSize, 80);
    EXPECT_TRUE(log.contains("---ITEMS"));
}

TEST_F(Extraction, TemporaryTablesKeepTheirCommitMode)
{
    db.exec("create global temporary table T_DEL (A integer) on commit delete rows");
    db.exec("create global temporary table T_KEEP (A integer) on commit preserve rows");
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    // Both lookups are asserted first, because the checks below follow the pointers.
    ASSERT_NE(table("T_DEL"), nullptr);
    ASSERT_NE(table("T_KEEP"), nullptr);
    EXPECT_TRUE(table("T_DEL")->temporary);
    EXPECT_EQ(table("T_DEL")->onCommit, Table::OnCommit::DeleteRows);
    EXPECT_TRUE(table("T_KEEP")->temporary);
    EXPECT_EQ(table("T_KEEP")->onCommit, Table::OnCommit::PreserveRows);
}

TEST_F(Extraction, ColumnOfAMissingDomainIsReportedAndTheRunGoesOn)
{
    db.exec("create domain D_CODE as char(5)");
    db.exec("create table T (C D_CODE)");
    // Leaving out the domains makes the reference impossible to resolve although D_CODE exists in
    // the database. The column must still keep its type and the domain's name after the error.
    extractor.compareObjects.remove(Category::Domain);
    EXPECT_FALSE(extract());  // reported, the run goes on, and the extraction counts as failed
    EXPECT_EQ(errors, QStringList{"Domain: D_CODE not found for: T(C)."});
    ASSERT_NE(table("T"), nullptr);
    EXPECT_EQ(table("T")->field("C")->dataType, DataType::Domain);
    EXPECT_EQ(table("T")->field("C")->domainName, "D_CODE");
}

TEST_F(Extraction, GeneratorsWithoutThoseOfIdentityColumns)
{
    db.exec("create generator G_B");
    db.exec("create sequence G_A");
    db.exec("comment on generator G_A is 'first'");
    // Firebird creates a generator of its own behind an identity column. It belongs to the column
    // and must not show up among the user's generators.
    db.exec("create table T (ID integer generated by default as identity)");
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    // CREATE GENERATOR and CREATE SEQUENCE make the same kind of object, and the list comes sorted
    // by name: G_B was created first but stands second.
    EXPECT_EQ(names(objs().generators), (QStringList{"G_A", "G_B"}));
    EXPECT_EQ(objs().findGenerator("G_A")->description, "first");
}

TEST_F(Extraction, IndexesThatBackNoConstraint)
{
    db.exec("create table T (ID integer not null primary key, A integer, B varchar(10))");
    db.exec("create unique descending index IX_AB on T (A, B)");
    db.exec("create index IX_EXPR on T computed by (upper(B))");
    db.exec("create index IX_OFF on T (B)");
    db.exec("alter index IX_OFF inactive");
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    EXPECT_EQ(names(objs().indexes), (QStringList{"IX_AB", "IX_EXPR", "IX_OFF"}));  // not the primary key's
    auto* ab = static_cast<Index*>(objs().findIndex("IX_AB"));
    EXPECT_TRUE(ab->unique);
    EXPECT_TRUE(ab->descending);
    EXPECT_TRUE(ab->active);
    EXPECT_EQ(ab->table, "T");
    // Segments keep the order of the key, which decides what the index can be used for.
    EXPECT_EQ(ab->segments, (QStringList{"A", "B"}));
    auto* expr = static_cast<Index*>(objs().findIndex("IX_EXPR"));
    EXPECT_EQ(expr->source, "(upper(B))");
    // An index on an expression has a source, kept with its parentheses, and no columns. Code that
    // walks the segments must be ready for an empty list.
    EXPECT_TRUE(expr->segments.isEmpty());
    EXPECT_FALSE(static_cast<Index*>(objs().findIndex("IX_OFF"))->active);
}

TEST_F(Extraction, RolesWithoutTheSystemRole)
{
    db.exec("create role CLERK");
    db.exec("comment on role CLERK is 'Payroll clerks'");
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    ASSERT_EQ(objs().roles.count(), 1);  // RDB$ADMIN is the system's
    const DbObject* role = objs().roles.items().front();
    EXPECT_EQ(role->name, "CLERK");
    EXPECT_EQ(role->description, "Payroll clerks");
    // Only the presence of an owner is checked, since its name depends on the user the test
    // database was made with.
    EXPECT_FALSE(static_cast<const Role*>(role)->owner.isEmpty());
    EXPECT_TRUE(log.contains("--- CLERK"));
}

TEST_F(Extraction, ExceptionMessageWithAccentsReadsBackUnchanged)
{
    // The accented letters are decoded from UTF-8 once and travel as a QString from there on. The
    // check compares the whole text, so a wrong character set on either the writing or the reading
    // side would show.
    const QString message = QString::fromUtf8("Funcionário não encontrado: ação inválida");
    db.exec(QStringLiteral("create exception E_MISSING '%1'").arg(message));
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    auto* e = static_cast<DbException*>(objs().findException("E_MISSING"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->message, message);
}

TEST_F(Extraction, EveryKindReadsBack)
{
    // The order follows the dependencies: domains before the tables that use them, DEPTS before
    // the foreign key to it, and the grants after the objects and the role they name.
    execAll({
        "create domain D_CODE as char(5) default 'X' not null check (value <> '')",
        "create domain D_MONEY as numeric(18,2) default 0",
        "create table DEPTS (ID bigint not null, NAME varchar(40), constraint PK_DEPTS primary key (ID))",
        "create table EMPS (ID bigint not null primary key, DEPT bigint, CODE D_CODE, PAY D_MONEY default 5,"
        " BONUS D_MONEY default 0, PRICE numeric(9,2), constraint UQ_EMPS_CODE unique (CODE),"
        " constraint FK_EMPS_DEPT foreign key (DEPT) references DEPTS (ID) on update cascade on delete set null,"
        " check (PAY >= 0))",
        "alter table EMPS add constraint UQ_EMPS_PRICE unique (PRICE) using desc index IX_EMPS_PRICE",
        "create view V_EMPS (ID, CODE) as select ID, CODE from EMPS where PAY > 0 with check option",
        "create procedure P_PAY (A_DEPT bigint, A_CODE D_CODE, A_MIN numeric(9,2) = 1) "
        "returns (R_ID bigint not null, R_PAY D_MONEY) as begin for select ID, PAY from EMPS "
        "where DEPT = :A_DEPT into :R_ID, :R_PAY do suspend; end",
        "create trigger EMPS_BI for EMPS active before insert position 3 as begin new.PAY = coalesce(new.PAY, 0); end",
        "create trigger EMPS_AUD for EMPS inactive after update or delete as begin end",
        "declare external function F_SUBSTR cstring(80), smallint, smallint returns cstring(80) free_it "
        "entry_point 'IB_UDF_substr' module_name 'ib_udf'",
        "declare external function F_PAD cstring(10), cstring(20) returns parameter 2 "
        "entry_point 'pad' module_name 'pads'",
        "create role CLERK",
        "grant select, insert, update on EMPS to JOANA",
        "grant update (NAME, ID) on DEPTS to JOANA",
        "grant execute on procedure P_PAY to CLERK",
        "grant CLERK to PEDRO",
    });
    // Every phase's count matches the objects it then reads.
    QList<std::pair<int, int>> counted;  // (count, objects read)
    // A heading at position 0 opens a new pair with the announced count. An object is counted only
    // if its position is exactly the next one, so a skipped or repeated position leaves the second
    // number short and the comparison below fails.
    extractor.onExtractStage = [&](int code, const QString&, int maximum, int position) {
        if (code == 1 && position == 0)
            counted.append({maximum, 0});
        else if (code == 1 && position == counted.last().second + 1)
            ++counted.last().second;
    };
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    ASSERT_EQ(counted.size(), 14);  // every phase with objects but grants and bodies
    for (const auto& [count, read] : counted)
        EXPECT_EQ(read, count);
    EXPECT_TRUE(errors.isEmpty());

    auto* code = static_cast<Domain*>(objs().findDomain("D_CODE"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->definition().defaultSource, "'X'");
    // The check is kept from its opening parenthesis on, without the keyword CHECK, just as the
    // default is kept without DEFAULT.
    EXPECT_EQ(code->definition().checkSource, "(value <> '')");
    EXPECT_FALSE(code->definition().nullable);
    EXPECT_EQ(code->definition().charLength, 5);
    auto* money = static_cast<Domain*>(objs().findDomain("D_MONEY"));
    EXPECT_EQ(money->definition().dataType, DataType::Numeric);
    EXPECT_EQ(money->definition().precision, 18);
    EXPECT_EQ(money->definition().scale, 2);

    Table* emps = table("EMPS");
    ASSERT_NE(emps, nullptr);
    EXPECT_EQ(emps->field("CODE")->dataType, DataType::Domain);
    EXPECT_EQ(emps->field("CODE")->domainName, "D_CODE");
    EXPECT_EQ(emps->field("PAY")->defaultSource, "5");  // its own default
    EXPECT_EQ(emps->field("BONUS")->defaultSource, "");  // the domain's, not repeated
    EXPECT_EQ(emps->field("PRICE")->dataType, DataType::Numeric);

    auto* view = static_cast<View*>(objs().findView("V_EMPS"));
    ASSERT_NE(view, nullptr);
    // The option is part of the view's stored definition and must stay at the end of the source,
    // or a view rebuilt from it would lose the restriction.
    EXPECT_TRUE(view->source.endsWith("WITH CHECK OPTION")) << view->source.toStdString();
    ASSERT_EQ(view->columns().size(), 2u);
    EXPECT_EQ(view->columns()[1]->name, "CODE");
    // A column the view takes from a table links to that column; one of a domain to the domain.
    bool linkedToId = false, linkedToDomain = false;
    // Links are compared by address: a dependency must point to the very Field or Domain object
    // held in the structure, not to a copy with the same name. The flags are or-ed together
    // because the order of the links is not fixed here.
    for (const auto& d : view->dependsOn) {
        linkedToId |= d->ref == emps->field("ID");
        linkedToDomain |= d->ref == code;
    }
    EXPECT_TRUE(linkedToId);
    EXPECT_TRUE(linkedToDomain);

    auto* proc = static_cast<Procedure*>(objs().findProcedure("P_PAY"));
    ASSERT_NE(proc, nullptr);
    QStringList inputs, outputs;
    for (const auto& p : proc->inputs())
        inputs << p->name;
    for (const auto& p : proc->outputs())
        outputs << p->name;
    EXPECT_EQ(inputs, (QStringList{"A_DEPT", "A_CODE", "A_MIN"}));
    EXPECT_EQ(outputs, (QStringList{"R_ID", "R_PAY"}));
    EXPECT_EQ(proc->inputs()[1]->dataType, DataType::Domain);
    EXPECT_EQ(proc->inputs()[1]->domainName, "D_CODE");
    EXPECT_EQ(proc->inputs()[2]->dataType, DataType::Numeric);
    // The default was written as "= 1"; the equal sign is removed, so the parameter holds only the
    // value.
    EXPECT_EQ(proc->inputs()[2]->defaultSource, "1");
    EXPECT_FALSE(proc->outputs()[0]->nullable);
    EXPECT_TRUE(proc->outputs()[1]->nullable);
    EXPECT_TRUE(proc->source.contains("suspend;"));
    // Line breaks must be CR LF if the body has any; a body on a single line passes by the second
    // half.
    EXPECT_TRUE(proc->source.contains("\r\n") || !proc->source.contains('\n'));

    auto* bi = static_cast<Trigger*>(objs().findTrigger("EMPS_BI"));
    ASSERT_NE(bi, nullptr);
    EXPECT_EQ(bi->triggerType, 1);
    EXPECT_EQ(bi->position, 3);
    EXPECT_TRUE(bi->active);
    // The trigger points to the Table object itself, so it shares the table that the structure
    // owns.
    EXPECT_EQ(bi->relation, emps);
    EXPECT_EQ(bi->source, bi->extractedSource);
    auto* aud = static_cast<Trigger*>(objs().findTrigger("EMPS_AUD"));
    // Firebird packs the events into the type. One more than 28 is 29, in binary 11101: the lowest
    // bit says after, then two bits per event follow, 10 for update and 11 for delete. By the same
    // rule the type 1 above is before insert.
    EXPECT_EQ(aud->triggerType, 28);  // after update or delete
    EXPECT_FALSE(aud->active);
    EXPECT_EQ(objs().triggers.count(), 2);  // the check's triggers are not triggers of the model

    auto* substr = static_cast<ExternalFunction*>(objs().findFunction("F_SUBSTR"));
    ASSERT_NE(substr, nullptr);
    EXPECT_EQ(substr->entryPoint, "IB_UDF_substr");
    EXPECT_EQ(substr->moduleName, "ib_udf");
    EXPECT_TRUE(substr->freeIt);
    EXPECT_EQ(substr->arguments().size(), 3u);
    EXPECT_EQ(substr->result().charLength, 80);
    auto* pad = static_cast<ExternalFunction*>(objs().findFunction("F_PAD"));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->arguments().size(), 2u);
    // RETURNS PARAMETER 2 counts from 1 and names the second argument. The result takes its length
    // from there, 20 and not the 10 of the first, and the argument still counts among the two.
    EXPECT_EQ(pad->result().returnArgument, 2);
    EXPECT_EQ(pad->result().charLength, 20);
    EXPECT_FALSE(pad->freeIt);

    QStringList constraints;
    for (DbObject* c : objs().constraints.items())
        constraints << static_cast<Constraint*>(c)->definitionSql();
    // Sorting takes the order of the list out of the test. What is compared is the full set, so
    // the NOT NULL columns must not add entries of their own.
    constraints.sort();
    const QStringList expected{
        "CHECK(PAY >= 0)",
        "CONSTRAINT FK_EMPS_DEPT FOREIGN KEY (DEPT) REFERENCES DEPTS (ID) ON UPDATE CASCADE ON DELETE SET NULL",
        "CONSTRAINT PK_DEPTS PRIMARY KEY (ID)",
        "CONSTRAINT UQ_EMPS_CODE UNIQUE (CODE)",
        "CONSTRAINT UQ_EMPS_PRICE UNIQUE (PRICE)\r\nUSING DESC INDEX IX_EMPS_PRICE",
        "PRIMARY KEY (ID)",
    };
    EXPECT_EQ(constraints, expected);
    for (DbObject* c : objs().constraints.items())
        if (c->name.isEmpty()) {
            // A constraint declared without a name is given one by the server. It is kept as the
            // system name while the name stays empty, which is why the texts above start without
            // CONSTRAINT.
            EXPECT_TRUE(c->systemName.startsWith("INTEG_")) << c->systemName.toStdString();
        }
    bool fkLinked = false;
    for (DbObject* c : objs().constraints.items())
        if (c->name == "FK_EMPS_DEPT")
            for (const auto& d : c->dependsOn)
                fkLinked |= d->ref == table("DEPTS")->field("ID");
    EXPECT_TRUE(fkLinked);

    QStringList grants;
    for (DbObject* g : objs().grants.items())
        grants << g->ddl();
    grants.sort();
    // Privileges of one grantee on one object are joined into a single grant and sorted, and so
    // are the columns: select, insert, update reads back as INSERT, SELECT, UPDATE, and (NAME, ID)
    // as (ID, NAME).
    EXPECT_EQ(grants, (QStringList{"GRANT CLERK TO PEDRO", "GRANT EXECUTE ON PROCEDURE P_PAY TO CLERK",
                                   "GRANT INSERT, SELECT, UPDATE ON EMPS TO JOANA",
                                   "GRANT UPDATE (ID, NAME) ON DEPTS TO JOANA"}))
        << grants.join("\n").toStdString();
}

TEST_F(Extraction, ColumnsKeepTheirPlacesAndKeysTheOrderOfTheirColumns)
{
    // The keys deliberately list their columns in another order than the tables do, and B is moved
    // to the front after it was created. Reading a key by column position instead of by its place
    // in the key would then give a wrong list.
    execAll({
        "create table PARENT (C integer, A integer not null, B integer not null, constraint PK_PARENT primary key (B, A))",
        "alter table PARENT alter column B position 1",
        "create table CHILD (X integer, Y integer, Z integer,"
        " constraint FK_CHILD foreign key (Y, X) references PARENT (B, A), constraint UQ_CHILD unique (Z, Y))",
        "create index IX_CHILD on CHILD (Z, X, Y)",
        "create procedure P_NOTHING as begin exit; end",
    });
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    QStringList columns;
    for (const auto& f : table("PARENT")->fields())
        columns << QStringLiteral("%1:%2:%3").arg(f->name).arg(f->position).arg(f->ordinal);
    // DDL positions count from 1 and the model's from 0, so moving B to position 1 gives 0 and
    // pushes C and A back by one.
    EXPECT_EQ(columns, (QStringList{"B:0:0", "C:1:1", "A:2:2"}));
    struct Key {
        const char* name;
        QStringList columns, referencedColumns;
    };
    // The referenced list must run parallel to the columns: Y goes with B and X with A. Sorting
    // either list alone would pair the wrong columns.
    for (const Key& k : {Key{"PK_PARENT", {"B", "A"}, {}}, Key{"FK_CHILD", {"Y", "X"}, {"B", "A"}},
                         Key{"UQ_CHILD", {"Z", "Y"}, {}}}) {
        const Constraint* found = nullptr;
        for (DbObject* c : objs().constraints.items())
            if (c->name == QLatin1String(k.name))
                found = static_cast<const Constraint*>(c);
        ASSERT_NE(found, nullptr) << k.name;
        EXPECT_EQ(found->columns, k.columns) << k.name;
        EXPECT_EQ(found->referencedColumns, k.referencedColumns) << k.name;
    }
    EXPECT_EQ(static_cast<Index*>(objs().findIndex("IX_CHILD"))->segments, (QStringList{"Z", "X", "Y"}));
    auto* nothing = static_cast<Procedure*>(objs().findProcedure("P_NOTHING"));
    ASSERT_NE(nothing, nullptr);
    // A procedure without parameters gives two empty lists and is still read as a procedure.
    EXPECT_TRUE(nothing->inputs().empty());
    EXPECT_TRUE(nothing->outputs().empty());
}

// Bodies, view queries, checks and defaults read back as written, short or past 32,000 bytes,
// plain ASCII or accented, whatever the client's character set.
TEST_F(Extraction, StoredTextsReadBackWhateverTheirLengthAndLetters)
{
    // The filler is a comment, so it changes nothing in what the statements do, yet it is stored
    // with the text and has to come back character for character.
    const QString filler = QStringLiteral(" /* filler */").repeated(2600);  // 33,800 bytes
    struct Text {
        const char* what;
        QString word;
        bool longText;
    };
    // Length and letters are crossed because they can fail separately: a long text may be cut or
    // joined wrongly, an accented one decoded wrongly, and the last row needs both to be right at
    // once.
    const Text cases[] = {
        {"short ASCII", QStringLiteral("PLAIN"), false},
        {"short accented", QStringLiteral("SALÁRIO AÇÃO"), false},
        {"long ASCII", QStringLiteral("PLAIN"), true},
        {"long accented", QStringLiteral("DISSÍDIO"), true},
    };
    struct Written {
        QString defaultSource, check, trigger, procedure, view;
    };
    std::vector<Written> written;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString n = QString::number(i), literal = QStringLiteral("'%1'").arg(cases[i].word);
        const QString tail = cases[i].longText ? filler : QString();
        // The stored texts do not all start at the same place: a trigger's source includes its
        // "as", while a procedure's starts after it, at "begin". That is why the "as" sits in the
        // trigger's text here but in the CREATE statement of the procedure below.
        const Written w{literal, QStringLiteral("(A <> %1%2)").arg(literal, tail),
                        QStringLiteral("as begin new.A = %1;%2 end").arg(literal, tail),
                        QStringLiteral("begin r = %1;%2 suspend; end").arg(literal, tail),
                        QStringLiteral("select A from T%1 where A <> %2%3").arg(n, literal, tail)};
        db.exec(QStringLiteral("create table T%1 (A varchar(40) default %2 check %3)").arg(n, w.defaultSource, w.check));
        db.exec(QStringLiteral("create trigger TR%1 for T%1 before insert ").arg(n) + w.trigger);
        db.exec(QStringLiteral("create procedure P%1 returns (R varchar(40)) as ").arg(n) + w.procedure);
        db.exec(QStringLiteral("create view V%1 as ").arg(n) + w.view);
        written.push_back(w);
    }
    // The same objects are read twice, with a client in the database's own character set and with
    // one in UTF-8. The expected texts do not change, so the conversion must not leak into the
    // model.
    for (const QString& clientCharSet : {QStringLiteral("ISO8859_1"), QStringLiteral("UTF8")}) {
        connection->settings() = db.settings(clientCharSet);
        ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const QString n = QString::number(i);
            const Written& w = written[std::size_t(i)];
            const std::string at = std::string(cases[i].what) + " read as " + clientCharSet.toStdString();
            EXPECT_EQ(table("T" + n)->field("A")->defaultSource, w.defaultSource) << at;
            EXPECT_EQ(objs().findTrigger("TR" + n)->source, w.trigger) << at;
            EXPECT_EQ(objs().findProcedure("P" + n)->source, w.procedure) << at;
            EXPECT_EQ(objs().findView("V" + n)->source, w.view) << at;
            QStringList checks;
            for (DbObject* c : objs().constraints.items())
                if (static_cast<Constraint*>(c)->table == "T" + n && c->constraintType() == 3)
                    checks << c->source;
            EXPECT_EQ(checks, QStringList{w.check}) << at;
        }
    }
}

TEST_F(Extraction, FirebirdThreeObjectsOutsideTheModelAreReportedAndLeftOut)
{
    // The statements mix objects the model cannot hold with a few it can, a sequence, an
    // exception, a role and the grants on them, to show that skipping the first kind does not lose
    // the second.
    execAll({
        "create table T (ID integer generated by default as identity, A integer)",
        "create function F_TWICE (A integer) returns integer as begin return A * 2; end",
        "create package PK_CALC as begin procedure P_ONE returns (R integer); end",
        "create package body PK_CALC as begin procedure P_ONE returns (R integer) as begin R = 1; suspend; end end",
        "create trigger TR_CONNECT on connect as begin end",
        "create trigger TR_DDL before create table as begin end",
        "create sequence G_SEQ",
        "create exception E_PAY 'no pay'",
        "create role CLERK",
        // a clerk's role draws numbers and raises the errors of the procedures it runs
        "grant usage on sequence G_SEQ to CLERK",
        "grant usage on exception E_PAY to CLERK",
        "grant create table to JOANA",
    });
    // Unlike a missing domain, an object outside the model is only a warning: the run succeeds.
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    EXPECT_TRUE(objs().functions.isEmpty());
    EXPECT_TRUE(objs().procedures.isEmpty());
    EXPECT_TRUE(objs().triggers.isEmpty());
    QStringList grants;
    for (DbObject* g : objs().grants.items())
        grants << g->ddl() + " / " + g->dropSql();
    grants.sort();
    EXPECT_EQ(grants, (QStringList{"GRANT USAGE ON EXCEPTION E_PAY TO CLERK / REVOKE USAGE ON EXCEPTION E_PAY FROM CLERK",
                                   "GRANT USAGE ON SEQUENCE G_SEQ TO CLERK / REVOKE USAGE ON SEQUENCE G_SEQ FROM CLERK"}));
    // The generator behind the identity column of T is left out here as well.
    EXPECT_EQ(names(objs().generators), QStringList{"G_SEQ"});
    QStringList warnings;
    for (const Message& m : extractor.messages().messages())
        if (m.kind == MessageKind::Warning)
            warnings << m.text;
    const QStringList expected{
        "Function: F_TWICE is not an external function and is left alone.",
        "Column: T(ID) is an identity column; its identity is left alone.",
        "Package: PK_CALC is outside the comparison and is left alone.",
        "Procedure: PK_CALC.P_ONE belongs to a package and is left alone.",
        "Trigger: TR_CONNECT is a database or DDL trigger and is left alone.",
        "Trigger: TR_DDL is a database or DDL trigger and is left alone.",
        "Grant: a privilege of JOANA on SQL$TABLES is of a kind outside the comparison and is left alone.",
    };
    // The list is not sorted first, so the order of the warnings is part of the check. The last
    // one comes from the grant of CREATE TABLE, which the server records as a privilege on
    // SQL$TABLES.
    EXPECT_EQ(warnings, expected);
}

}  // namespace

namespace {

TEST(CleanDefaultSource, KeywordAndEqualSignGo)
{
    // Outer spaces go, then the keyword in either case, then an equal sign, and each of these may
    // be absent: "default = 'A'" and "= 5" leave 'A' and 5. The keyword counts only as a whole
    // word, so DEFAULTS is returned untouched, and an empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"DEFAULT 0", "0"}, {"default = 'A'", "'A'"}, {"  DEFAULT 'X'  ", "'X'"}, {"= 5", "5"}, {"", ""},
        {"DEFAULTS", "DEFAULTS"},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(IbExtractor::cleanDefaultSource(stored), expected) << stored;
}

}  // namespace

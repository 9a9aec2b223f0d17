// A Firebird 3 database made by DDL reads back into the object model as it was written.
#include "EngineDatabase.h"
#include "QtPrinters.h"

#include "compare/Exception.h"
#include "compare/Generator.h"
#include "compare/Grant.h"
#include "compare/IbExtractor.h"
#include "compare/Index.h"
#include "compare/Structure.h"
#include "compare/Table.h"

#include <gtest/gtest.h>

using namespace cmp;
using namespace enginetest;

namespace {

class Extraction : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = std::make_unique<FbConnection>();
        connection->settings() = db.settings();
        extractor.setConnection(connection.get());
        extractor.setStructure(&structure);
        extractor.onErrorMessage = [this](const QString& t) { errors << t; };
        extractor.onLogNextLine = [this](const QString& t) { log << t; };
        extractor.onProgressUpdate = [this](int value, int maximum) { progress << value * 100 + maximum; };
    }
    bool extract() { return extractor.extractDatabase(); }
    ObjectCollection& objs() { return structure.objs(); }
    Table* table(const QString& name) { return static_cast<Table*>(objs().findTable(name)); }
    static QStringList names(const ObjectList& list)
    {
        QStringList out;
        for (DbObject* o : list.items())
            out << o->name;
        return out;
    }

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
    QList<int> expected{16};
    for (int i = 1; i <= 16; ++i)
        expected << i * 100 + 16;
    expected << 1616;
    EXPECT_EQ(progress, expected);
    EXPECT_TRUE(log.contains("Extracting tables..."));
    EXPECT_EQ(log.last(), "Parsing bodies...");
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
    auto stale = std::make_unique<Generator>(&objs());
    stale->name = "G_STALE";
    objs().generators.add(std::move(stale));
    db.exec("drop generator G_ONE");
    ASSERT_TRUE(extract());
    EXPECT_TRUE(objs().generators.isEmpty());
}

TEST_F(Extraction, ValidationFailuresAreReported)
{
    extractor.setConnection(nullptr);
    EXPECT_FALSE(extract());
    EXPECT_EQ(errors, QStringList{"TIBDBExtract.ExtractDatabase(): Connection property not assigned."});
}

TEST_F(Extraction, TableColumnsReadBackAsWritten)
{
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
        EXPECT_EQ(f->ordinal, int(i)) << c.name;
        EXPECT_EQ(f->owner, "ITEMS");
        EXPECT_EQ(f->parentObject, t);
        EXPECT_EQ(f->dataType, c.type) << c.name;
        EXPECT_EQ(f->precision, c.precision) << c.name;
        EXPECT_EQ(f->scale, c.scale) << c.name;
        EXPECT_EQ(f->charLength, c.charLength) << c.name;
        EXPECT_EQ(f->defaultSource, c.defaultSource) << c.name;
        EXPECT_EQ(f->nullable, c.nullable) << c.name;
        EXPECT_TRUE(f->domainName.isEmpty()) << c.name;
        EXPECT_TRUE(f->systemName.startsWith("RDB$")) << c.name;
    }
    EXPECT_EQ(t->field("PRICE")->numericBaseType, DataType::Integer);
    EXPECT_EQ(t->field("RATE")->numericBaseType, DataType::BigInt);
    EXPECT_EQ(t->field("TWICE")->source, "(ID * 2)");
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
    extractor.compareObjects.remove(Category::Domain);
    EXPECT_TRUE(extract());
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
    db.exec("create table T (ID integer generated by default as identity)");
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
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
    EXPECT_EQ(ab->segments, (QStringList{"A", "B"}));
    auto* expr = static_cast<Index*>(objs().findIndex("IX_EXPR"));
    EXPECT_EQ(expr->source, "(upper(B))");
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
    EXPECT_FALSE(static_cast<const Role*>(role)->owner.isEmpty());
    EXPECT_TRUE(log.contains("--- CLERK"));
}

TEST_F(Extraction, ExceptionMessageWithAccentsReadsBackUnchanged)
{
    const QString message = QString::fromUtf8("Funcionário não encontrado: ação inválida");
    db.exec(QStringLiteral("create exception E_MISSING '%1'").arg(message));
    ASSERT_TRUE(extract()) << errors.join("\n").toStdString();
    auto* e = static_cast<DbException*>(objs().findException("E_MISSING"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->message, message);
}

}  // namespace

namespace {

TEST(CleanDefaultSource, KeywordAndEqualSignGo)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DEFAULT 0", "0"}, {"default = 'A'", "'A'"}, {"  DEFAULT 'X'  ", "'X'"}, {"= 5", "5"}, {"", ""},
        {"DEFAULTS", "DEFAULTS"},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(IbExtractor::cleanDefaultSource(stored), expected) << stored;
}

}  // namespace

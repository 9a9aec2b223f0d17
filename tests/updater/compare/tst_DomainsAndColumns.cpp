// Domain and column differences as Firebird 3 DDL that keeps the rows, or as a refusal that fails
// the comparison; the generated statements run on a real database.
#include "EngineDatabase.h"
#include "LinkedStructures.h"
#include "QtPrinters.h"

#include "compare/ColumnCompare.h"
#include "compare/Domain.h"
#include "compare/View.h"

#include <gtest/gtest.h>

using namespace cmp;
using enginetest::EngineDatabase;

namespace {

// Also an aggregate filled by position: {Numeric, 9, 2, Integer} is NUMERIC(9,2) stored as
// INTEGER. The domain name is a plain pointer that is not owned, so it should be a literal; null
// means no domain.
struct Type {
    DataType type = DataType::Integer;
    int length = 0;  // characters, or the precision of a numeric
    int scale = 0;
    DataType base = DataType::Unknown;  // the storage of a numeric
    const char* domain = nullptr;
};

// Writes only what belongs to the kind of type: precision and scale for a numeric, charLength
// otherwise, and the domain name only if there is one. Default, nullability and check stay
// untouched, which lets DomainAlterations change the type of a definition it has already set up.
void setType(Field& f, const Type& t)
{
    f.dataType = t.type;
    f.numericBaseType = t.base;
    if (t.type == DataType::Numeric) {
        f.precision = t.length;
        f.scale = t.scale;
    } else {
        f.charLength = t.length;
    }
    if (t.domain)
        f.domainName = QString::fromLatin1(t.domain);
}

// The tests put one column or domain on each side, pair the two and call the comparison, which
// writes statements into the script and returns false for a refusal. The refusal's text arrives in
// errors. Some tests then run the same script on a real database, whose tables must be created to
// match the target side by hand.
class DomainCols : public enginetest::LinkedStructures {
protected:
    void SetUp() override
    {
        LinkedStructures::SetUp();
        // Refusals are reported through the comparer. The executor has a callback of its own for
        // statements that fail while running.
        comparer.onErrorMessage = [this](const QString& text) { errors << text; };
    }
    // Table EMP with column C of that type on each side, paired.
    std::pair<Field*, Field*> column(const Type& masterType, const Type& targetType)
    {
        Field* out[2] = {};
        // Round 0 is the master and round 1 the target; the index selects both the type and the
        // place in the result.
        int i = 0;
        for (ObjectCollection* objs : {&master(), &target()}) {
            auto t = std::make_unique<cmp::Table>(objs);
            t->name = QStringLiteral("EMP");
            auto f = std::make_unique<Field>(objs);
            f->name = QStringLiteral("C");
            setType(*f, i == 0 ? masterType : targetType);
            out[i++] = t->addField(std::move(f));
            objs->addObject(std::move(t));
        }
        // Pairing waits until both tables are in their collections, since it looks them up by
        // name.
        pair(master().findTable(QStringLiteral("EMP")), target().findTable(QStringLiteral("EMP")));
        return {out[0], out[1]};
    }
    // Adds the domain to one side without pairing it, so a test can also have a domain that only
    // one side knows.
    Domain* domain(ObjectCollection& objs, const QString& name, const Type& t)
    {
        auto d = std::make_unique<Domain>(&objs);
        d->name = name;
        setType(d->definition(), t);
        return static_cast<Domain*>(objs.addObject(std::move(d)));
    }
    // Matches by name. A master domain without a counterpart stays unpaired.
    void pairDomains()
    {
        for (DbObject* m : master().domains.items())
            if (DbObject* t = target().findDomain(m->name))
                pair(m, t);
    }
    // The statements, without comments.
    QStringList statements() const
    {
        QStringList out;
        for (int i = 0; i < exec.statementCount(); ++i)
            if (exec.statement(i)->kind != StatementKind::Comment)
                out << exec.statement(i)->text();
        return out;
    }
    QStringList errors;
};

// The two numerics name the storage Firebird uses for them: up to 9 digits fit an INTEGER, 15 need
// a BIGINT. kCodigo has no type of its own, only the name of a domain that the test must add.
const Type kVarchar20{DataType::Varchar, 20}, kVarchar40{DataType::Varchar, 40}, kInteger{DataType::Integer},
    kBigInt{DataType::BigInt}, kSmallInt{DataType::SmallInt}, kDouble{DataType::DoublePrecision},
    kTimestamp{DataType::Timestamp}, kNumeric9{DataType::Numeric, 9, 2, DataType::Integer},
    kNumeric15{DataType::Numeric, 15, 2, DataType::BigInt}, kBlob{DataType::Blob}, kCodigo{DataType::Domain, 0, 0, DataType::Unknown, "D_CODIGO"};

}  // namespace

// The new type is the first argument and the old one the second. 1 means the change can be made, 0
// that there is no difference, -1 that it is refused. VARCHAR(20) to VARCHAR(40) gives 1 and the
// way back -1. The direction matters across kinds too: an INTEGER may become VARCHAR(20), but text
// may not become an INTEGER.
TEST_F(DomainCols, CheckConversion)
{
    const struct {
        Type n, o;
        int expected;
    } cases[] = {{kVarchar40, kVarchar20, 1}, {kVarchar20, kVarchar40, -1}, {kVarchar20, kVarchar20, 0},
                 {kBigInt, kInteger, 1},      {kSmallInt, kInteger, -1},    {kInteger, kBigInt, -1},
                 {kInteger, kSmallInt, 1},    {kDouble, kInteger, -1},      {kNumeric15, kNumeric9, 1},
                 {kNumeric9, kNumeric15, -1}, {kVarchar20, kInteger, 1},    {kInteger, kVarchar20, -1},
                 {kInteger, kBlob, -1}};
    for (const auto& c : cases) {
        Field n, o;
        setType(n, c.n);
        setType(o, c.o);
        EXPECT_EQ(checkConversion(n, o), c.expected) << typeName(c.o.type).toStdString() << " -> " << typeName(c.n.type).toStdString();
    }
}

// Runs the same kind of decision through compareColumns() and checks all its outputs at once: the
// return value, the statements, the error text and the record of conversions. Widening gives one
// ALTER; narrowing, or a change between DOUBLE PRECISION and TIMESTAMP, gives none.
TEST_F(DomainCols, DecisionTable)
{
    const QString alter = QStringLiteral("ALTER TABLE EMP ALTER COLUMN C ");
    const struct {
        Type n, o;
        QStringList statements;  // empty with refused: the refusal
        bool refused;
    } cases[] = {
        {kVarchar40, kVarchar20, {alter + "TYPE VARCHAR(40)"}, false},
        {kBigInt, kInteger, {alter + "TYPE BIGINT"}, false},
        {kNumeric15, kNumeric9, {alter + "TYPE NUMERIC(15,2)"}, false},
        {kVarchar20, kVarchar40, {}, true},
        {kInteger, kBigInt, {}, true},
        {kSmallInt, kInteger, {}, true},
        {kNumeric9, kNumeric15, {}, true},
        {kDouble, kTimestamp, {}, true},
        {kTimestamp, kDouble, {}, true},
    };
    for (const auto& c : cases) {
        // The rows share one fixture, so script, errors and both collections are emptied;
        // otherwise an earlier EMP or its statements would count in the next row.
        exec.clearScript();
        errors.clear();
        master().clear();
        target().clear();
        column(c.n, c.o);
        EXPECT_EQ(compareColumns(comparer), !c.refused) << c.statements.join(u'|').toStdString();
        EXPECT_EQ(statements(), c.statements);
        if (c.refused) {
            // An ASSERT, because front() below needs an element.
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Tabela EMP, coluna C: "))) << errors.front().toStdString();
            // The statement that was refused still appears in the script, but inside a comment, so
            // a reader sees it and the database never gets it.
            EXPECT_TRUE(texts().front().startsWith(QStringLiteral("/* DataType conversion not supported: \r\n") + alter + "TYPE "));
        } else {
            // The loop does not empty conversions, so the newest entry is the one for this row.
            // The prefix compared has 21 characters, the blank after the colon included.
            EXPECT_EQ(comparer.conversions.last().left(21), QStringLiteral("DataType conversion: "));
        }
    }
}

// Covers differences that the type name does not show: two VARCHAR(20) columns with other
// character sets, and two blobs with other subtypes.
TEST_F(DomainCols, CharacterSetsSubTypesAndSegments)
{
    // Character sets are set to be compared here, since this first part has no other difference to
    // find.
    comparer.serverOptions().compare().fldCharsetCompare = true;
    auto [n, o] = column(kVarchar20, kVarchar20);
    n->charSet = QStringLiteral("UTF8");
    o->charSet = QStringLiteral("ISO8859_1");
    EXPECT_FALSE(compareColumns(comparer));
    EXPECT_TRUE(statements().isEmpty());
    EXPECT_TRUE(errors.front().endsWith(QStringLiteral("o conjunto de caracteres não pode passar de ISO8859_1 a UTF8")));

    // The script is not cleared. It holds no statements so far, so the isEmpty() check at the end
    // covers both halves of the test.
    master().clear();
    target().clear();
    errors.clear();
    auto [bn, bo] = column(kBlob, kBlob);
    bn->segmentSize = 100;  // a client hint: no difference
    EXPECT_TRUE(compareColumns(comparer));
    // The accepted comparison before this one added no error, so errors.front() below is the
    // subtype message.
    bn->subType = 1;
    EXPECT_FALSE(compareColumns(comparer));
    EXPECT_TRUE(errors.front().endsWith(QStringLiteral("o subtipo de BLOB não pode passar de 0 a 1")));
    EXPECT_TRUE(statements().isEmpty());
}

// One column gains a default and NOT NULL, then loses both, and at last moves to a domain.
TEST_F(DomainCols, DefaultsNullabilityAndDomains)
{
    const QString alter = QStringLiteral("ALTER TABLE EMP ALTER COLUMN C ");
    auto [n, o] = column(kInteger, kInteger);
    n->defaultSource = QStringLiteral("0");
    n->nullable = false;
    EXPECT_TRUE(compareColumns(comparer));
    EXPECT_EQ(statements(), (QStringList{alter + "SET NOT NULL", alter + "SET DEFAULT 0"}));
    exec.clearScript();
    // The swap reverses the roles without new fields: the target now has the default 0 and NOT
    // NULL, the master neither, so the same two differences must come out as drops.
    std::swap(n->defaultSource, o->defaultSource);
    std::swap(n->nullable, o->nullable);
    EXPECT_TRUE(compareColumns(comparer));
    EXPECT_EQ(statements(), (QStringList{alter + "DROP NOT NULL", alter + "DROP DEFAULT"}));

    master().clear();
    target().clear();
    exec.clearScript();
    // The domain is a BIGINT over a target INTEGER, a widening, so the change is allowed. The
    // statement must name the domain and not the type behind it.
    domain(master(), QStringLiteral("D_CODIGO"), kBigInt);
    column(kCodigo, kInteger);
    EXPECT_TRUE(compareColumns(comparer));
    EXPECT_EQ(statements(), QStringList{alter + "TYPE D_CODIGO"});
}

// Proves on real rows that an allowed change loses nothing: old values stay, the new range is
// usable and the new default works.
TEST_F(DomainCols, AllowedChangesKeepTheRowsOnFirebird)
{
    const struct {
        Type n, o;
        const char* create;
        // 5000000000 is above the INTEGER limit of 2147483647. NUMERIC(9,2) is stored as an
        // INTEGER too and ends at 21474836.47, far below 1234567890123.25. The text is longer than
        // 20 characters and shorter than 40.
        const char* wider;  // a value only the new type holds
    } cases[] = {{kVarchar40, kVarchar20, "VARCHAR(20)", "'a text that is thirty-five chars.'"},
                 {kBigInt, kInteger, "INTEGER", "5000000000"},
                 {kNumeric15, kNumeric9, "NUMERIC(9,2)", "1234567890123.25"}};
    for (const auto& c : cases) {
        EngineDatabase db;
        // The type text has to agree with the old type of the row, because the target collection
        // is not read from this database.
        db.exec(QStringLiteral("CREATE TABLE EMP (ID INTEGER, C %1)").arg(QLatin1String(c.create)));
        db.exec(QStringLiteral("INSERT INTO EMP (ID, C) VALUES (1, NULL)"));
        // The literal is text for all three types and Firebird converts it. A numeric reads back
        // with decimals, so the check below compares only the first two characters.
        db.exec(QStringLiteral("INSERT INTO EMP (ID, C) VALUES (2, '12')"));
        exec.clearScript();
        master().clear();
        target().clear();
        auto [n, o] = column(c.n, c.o);
        // Row 1 holds NULL, so the column has to stay nullable for the script to run.
        n->nullable = true;
        // A second difference beside the type, so TYPE and SET DEFAULT run in the same script. Row
        // 4 leaves C out and must get 1, also in the VARCHAR case, where it is the text 1.
        n->defaultSource = QStringLiteral("1");
        ASSERT_TRUE(compareColumns(comparer));
        ASSERT_TRUE(run(db)) << c.create;
        db.exec(QStringLiteral("INSERT INTO EMP (ID, C) VALUES (3, %1)").arg(QLatin1String(c.wider)));
        // Rows 1 and 2 from before the change plus the wider value in row 3.
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM EMP")).toInt(), 3) << c.create;
        EXPECT_EQ(db.value(QStringLiteral("SELECT C AS V FROM EMP WHERE ID = 2")).toString().left(2), QStringLiteral("12"));
        db.exec(QStringLiteral("INSERT INTO EMP (ID) VALUES (4)"));
        EXPECT_EQ(db.value(QStringLiteral("SELECT C AS V FROM EMP WHERE ID = 4")).toDouble(), 1.0) << c.create;
    }
}

// The comparison looks at definitions and not at rows, so it accepts the change. The NULL row
// shows up only when Firebird runs SET NOT NULL, and then the column and its row must be as
// before.
TEST_F(DomainCols, SetNotNullOverANullRowFailsAndLeavesTheTarget)
{
    EngineDatabase db;
    db.exec(QStringLiteral("CREATE TABLE EMP (ID INTEGER, C INTEGER)"));
    db.exec(QStringLiteral("INSERT INTO EMP (ID, C) VALUES (1, NULL)"));
    auto [n, o] = column(kInteger, kInteger);
    n->nullable = false;
    ASSERT_TRUE(compareColumns(comparer));
    auto connection = db.connect();
    exec.setConnection(connection.get());
    QStringList failures;
    exec.onErrorMessage = [&failures](const QString& t) { failures << t; };
    EXPECT_FALSE(exec.executeScript());
    // The executor holds only the raw pointer, so it is detached before the connection is
    // destroyed.
    exec.setConnection(nullptr);
    connection.reset();
    EXPECT_FALSE(failures.isEmpty());
    // An empty null flag means that the column still accepts NULL, so nothing of the failed change
    // remained.
    EXPECT_TRUE(db.value(QStringLiteral("SELECT RDB$NULL_FLAG AS V FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EMP' "
                                        "AND RDB$FIELD_NAME = 'C'")).isNull());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM EMP")).toInt(), 1);
}

// --- domains -------------------------------------------------------------------------------------

TEST_F(DomainCols, DomainAlterations)
{
    // Three steps on one pair of domains, each building on the state the last one left.
    Domain* m = domain(master(), QStringLiteral("D_NOME"), kVarchar40);
    Domain* t = domain(target(), QStringLiteral("D_NOME"), kVarchar20);
    pairDomains();
    m->definition().defaultSource = QStringLiteral("'x'");
    m->definition().nullable = false;
    // Both sides have a check but with different text. Firebird has no statement to change one and
    // allows a single check per domain, so the old one is dropped before the new one is added.
    t->definition().checkSource = QStringLiteral("(VALUE <> '')");
    m->definition().checkSource = QStringLiteral("(VALUE > '')");
    EXPECT_TRUE(alterDomains(comparer));
    EXPECT_EQ(statements(), (QStringList{"ALTER DOMAIN D_NOME TYPE VARCHAR(40)", "ALTER DOMAIN D_NOME DROP CONSTRAINT",
                                         "ALTER DOMAIN D_NOME ADD CHECK(VALUE > '')", "ALTER DOMAIN D_NOME SET DEFAULT 'x'",
                                         "ALTER DOMAIN D_NOME SET NOT NULL"}));
    // The left side is the target's full definition with its old check, the right side only the
    // new type.
    EXPECT_EQ(comparer.conversions.front(), QStringLiteral("Domain D_NOME: DataType conversion VARCHAR(20) CHECK(VALUE <> '') -> VARCHAR(40)"));

    exec.clearScript();  // default only: no TYPE; a check removed: no ADD CHECK
    // Both types are now VARCHAR(40), so no TYPE may appear. The target still has its check from
    // the first step while the master's is cleared below, which leaves a DROP CONSTRAINT alone.
    setType(t->definition(), kVarchar40);
    m->definition().defaultSource.clear();
    t->definition().defaultSource = QStringLiteral("'y'");
    m->definition().nullable = true;
    t->definition().nullable = true;
    m->definition().checkSource.clear();
    EXPECT_TRUE(alterDomains(comparer));
    EXPECT_EQ(statements(), (QStringList{"ALTER DOMAIN D_NOME DROP CONSTRAINT", "ALTER DOMAIN D_NOME DROP DEFAULT"}));

    exec.clearScript();  // shortening: refused
    // With check and default gone from the target, the type is the only difference left: 40
    // characters there against 20 in the master.
    t->definition().checkSource.clear();
    t->definition().defaultSource.clear();
    setType(m->definition(), kVarchar20);
    EXPECT_FALSE(alterDomains(comparer));
    EXPECT_TRUE(statements().isEmpty());
    // Compares the whole list, which also shows that the two accepted steps before reported no
    // error.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Domínio D_NOME: VARCHAR(40) não pode passar a VARCHAR(20) (o novo tamanho é menor)")});
}

// Changes a domain that a filled column uses. Row 1 has a value, so SET NOT NULL can succeed.
TEST_F(DomainCols, DomainChangesRunOnFirebird)
{
    EngineDatabase db;
    db.exec(QStringLiteral("CREATE DOMAIN D_NOME AS VARCHAR(10)"));
    db.exec(QStringLiteral("CREATE TABLE EMP (ID INTEGER, NOME D_NOME)"));
    db.exec(QStringLiteral("INSERT INTO EMP (ID, NOME) VALUES (1, 'Ana')"));
    Domain* m = domain(master(), QStringLiteral("D_NOME"), Type{DataType::Varchar, 30});
    domain(target(), QStringLiteral("D_NOME"), Type{DataType::Varchar, 10});
    pairDomains();
    m->definition().defaultSource = QStringLiteral("'sem nome'");
    m->definition().nullable = false;
    ASSERT_TRUE(alterDomains(comparer));
    run(db);
    db.exec(QStringLiteral("INSERT INTO EMP (ID) VALUES (2)"));
    // The text has 26 characters: too long for the old VARCHAR(10), within the new 30.
    db.exec(QStringLiteral("INSERT INTO EMP (ID, NOME) VALUES (3, 'um nome de vinte e cinco c')"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOME AS V FROM EMP WHERE ID = 1")).toString(), QStringLiteral("Ana"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOME AS V FROM EMP WHERE ID = 2")).toString(), QStringLiteral("sem nome"));
}

// Firebird does not drop a domain that a view still uses, so the view has to go first and come
// back afterwards.
TEST_F(DomainCols, ATargetOnlyDomainUsedByAViewTheMasterHas)
{
    EngineDatabase db;
    db.exec(QStringLiteral("CREATE DOMAIN D_VELHO AS INTEGER"));
    db.exec(QStringLiteral("CREATE VIEW V_UM (N) AS SELECT CAST(1 AS D_VELHO) FROM RDB$DATABASE"));
    Domain* old = domain(target(), QStringLiteral("D_VELHO"), kInteger);
    auto view = [](ObjectCollection& objs, const QString& query) {
        auto v = std::make_unique<cmp::View>(&objs);
        v->name = QStringLiteral("V_UM");
        v->setSource(query);
        auto f = std::make_unique<Field>(&objs);
        f->name = QStringLiteral("N");
        v->addColumn(std::move(f));
        return static_cast<cmp::View*>(objs.addObject(std::move(v)));
    };
    cmp::View* tv = view(target(), QStringLiteral("SELECT CAST(1 AS D_VELHO) FROM RDB$DATABASE"));
    cmp::View* mv = view(master(), QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    pair(mv, tv);
    // This link tells the drop of the domain that the view is in its way. The master's query has
    // no cast to the domain and needs no link.
    addDependency(&target(), tv, old);
    master().snapshotDdl();
    target().snapshotDdl();

    dropDomains(comparer);
    // The order is the point: view dropped, domain dropped, view created. The last step must use
    // the master's query, as the target's would name a domain that no longer exists.
    EXPECT_EQ(captions(), (QStringList{"/* Drop domains... */", "V_UM: drop", "D_VELHO: drop", "\r\n",
                                       "/* Create view: V_UM (ViwData.CreateDependDef) */", "V_UM: create"}));
    run(db);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$FIELDS WHERE RDB$FIELD_NAME = 'D_VELHO'")).toInt(), 0);
    // The view answers again, now from the master's query.
    EXPECT_EQ(db.value(QStringLiteral("SELECT N AS V FROM V_UM")).toInt(), 1);
}

// Checks the text of a new domain with all its clauses and then lets Firebird accept it.
TEST_F(DomainCols, NewDomainsAreCreated)
{
    // The length stays 0 and is left out of the statement; CHAR alone is one character, enough for
    // S or N.
    Domain* d = domain(master(), QStringLiteral("D_SIM"), Type{DataType::Char});
    d->definition().defaultSource = QStringLiteral("'N'");
    d->definition().nullable = false;
    d->definition().checkSource = QStringLiteral("(VALUE IN ('S', 'N'))");
    // Marks the domain as new, so that createDomains() writes it.
    d->exists = false;
    createDomains(comparer);
    // texts() includes the heading comment and the closing line break. The clauses follow
    // Firebird's syntax, with DEFAULT before NOT NULL and CHECK last; the check source has its own
    // parentheses and only the keyword is added.
    EXPECT_EQ(texts(), (QStringList{"/* Create Domains... */",
                                    "CREATE DOMAIN D_SIM AS CHAR DEFAULT 'N' NOT NULL CHECK(VALUE IN ('S', 'N'))", "\r\n"}));
    EngineDatabase db;
    run(db);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) AS V FROM RDB$FIELDS WHERE RDB$FIELD_NAME = 'D_SIM'")).toInt(), 1);
}

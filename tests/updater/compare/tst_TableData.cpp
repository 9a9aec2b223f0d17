// The rows of a table in two Firebird 3 databases: compared, and the target brought in line.
#include "EngineDatabase.h"
#include "QtPrinters.h"

#include "compare/ScriptExecutor.h"
#include "compare/Statement.h"
#include "compare/TableDataComparer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cmp;
using namespace enginetest;

namespace {

class TableData : public ::testing::Test {
protected:
    void SetUp() override
    {
        masterConnection.settings() = master.settings();
        targetConnection.settings() = target.settings();
        comparer.setConnectionMaster(&masterConnection);
        comparer.setConnectionTarget(&targetConnection);
        comparer.setUpdateImmediately(true);
        comparer.onErrorMessage = [this](const QString& t) { errors << t; };
        comparer.onLogNextLine = [this](const QString& t) { log << t; };
    }
    void both(const QString& sql)
    {
        master.exec(sql);
        target.exec(sql);
    }
    bool compare(const QString& table)
    {
        errors.clear();
        log.clear();
        comparer.setTableNameMaster(table);
        comparer.setTableNameTarget(table);
        return comparer.compareTableData();
    }
    // The rows of the target, one text per row ("a|b|..."; NULL as "-"), in key order.
    QStringList rows(const QString& select)
    {
        auto c = target.connect();
        auto q = c->createQuery();
        q->sql() << select;
        QStringList out;
        for (q->open(); !q->eof(); q->next()) {
            QStringList values;
            for (int i = 0; i < q->columnCount(); ++i)
                values << (q->value(i).isNull() ? QStringLiteral("-") : q->value(i).toString());
            out << values.join(u'|');
        }
        return out;
    }
    QString summary() const
    {
        for (const QString& l : log)
            if (l.startsWith("Equal: "))
                return l;
        return {};
    }

    EngineDatabase master{QStringLiteral("ISO8859_1"), QStringLiteral("master.fdb")};
    EngineDatabase target{QStringLiteral("ISO8859_1"), QStringLiteral("target.fdb")};
    FbConnection masterConnection, targetConnection;
    TableDataComparer comparer;
    QStringList errors, log;
};

TEST_F(TableData, IdenticalTablesGiveNoStatement)
{
    both("create table T (ID integer not null primary key, NOME varchar(20))");
    both("insert into T values (1, 'um')");
    both("insert into T values (2, 'dois')");
    ScriptExecutor exec;
    comparer.setUpdateImmediately(false);
    comparer.sqlExec = &exec;
    ASSERT_TRUE(compare("T")) << errors.join("\n").toStdString();
    EXPECT_EQ(exec.statementCount(), 0);
    EXPECT_EQ(summary(), "Equal: 2, Inserted: 0, Updated: 0, Deleted: 0, All: 2.");
}

TEST_F(TableData, InsertAndUpdateOnlyLeaveExtraTargetRowsAlone)
{
    both("create table T (ID integer not null primary key, NOME varchar(20), VALOR integer)");
    master.exec("insert into T values (1, 'um', 10)");
    master.exec("insert into T values (2, 'dois', 20)");
    master.exec("insert into T values (4, 'quatro', 40)");
    target.exec("insert into T values (1, 'um', 10)");
    target.exec("insert into T values (2, 'DOIS', 20)");
    target.exec("insert into T values (3, 'tres', 30)");
    comparer.allowedOperations = unsigned(DataOperation::Insert) | unsigned(DataOperation::Update);
    comparer.customKeyFields = QStringList{"ID"};  // without it every column is part of the key

    // First as a script, to see the statements, then applied.
    ScriptExecutor exec;
    comparer.setUpdateImmediately(false);
    comparer.sqlExec = &exec;
    ASSERT_TRUE(compare("T")) << errors.join("\n").toStdString();
    ASSERT_EQ(exec.statementCount(), 2);
    EXPECT_EQ(exec.statement(0)->text(), "UPDATE T SET \r\nNOME='dois'\r\nWHERE ID = 2");
    EXPECT_EQ(exec.statement(1)->text(), "INSERT INTO T (ID, NOME, VALOR)\r\nVALUES(4, 'quatro', 40)");

    comparer.sqlExec = nullptr;
    comparer.setUpdateImmediately(true);
    ASSERT_TRUE(compare("T")) << errors.join("\n").toStdString();
    EXPECT_EQ(summary(), "Equal: 1, Inserted: 1, Updated: 1, Deleted: 0, All: 3.");
    EXPECT_EQ(rows("select ID, NOME, VALOR from T order by ID"),
              (QStringList{"1|um|10", "2|dois|20", "3|tres|30", "4|quatro|40"}));
    ASSERT_TRUE(compare("T"));
    EXPECT_EQ(summary(), "Equal: 3, Inserted: 0, Updated: 0, Deleted: 0, All: 3.");
}

TEST_F(TableData, KeyAndValueCasesMatchTheDatabaseOrder)
{
    struct Case {
        const char* what;
        const char* masterTable;
        const char* targetTable;
        std::vector<const char*> masterRows, targetRows;
        bool compareBlobs, trim;
        const char* summary;
    };
    const Case cases[] = {
        {"NULL keys on both sides match", "K integer, V integer", "K integer, V integer",
         {"null, 1", "1, 1"}, {"null, 2", "1, 1"}, true, false,
         "Equal: 1, Inserted: 0, Updated: 1, Deleted: 0, All: 2."},
        {"INTEGER key against BIGINT key", "K integer, V integer", "K bigint, V integer",
         {"1, 1", "2, 2"}, {"1, 1", "2, 3"}, true, false,
         "Equal: 1, Inserted: 0, Updated: 1, Deleted: 0, All: 2."},
        {"NUMERIC(18,4) differing in the last digit", "K integer, V numeric(18,4)", "K integer, V numeric(18,4)",
         {"1, 1234567890.1235", "2, 1.5"}, {"1, 1234567890.1234", "2, 1.5"}, true, false,
         "Equal: 1, Inserted: 0, Updated: 1, Deleted: 0, All: 2."},
        {"a blob-only difference with blobs not compared", "K integer, V blob", "K integer, V blob",
         {"1, 'abc'"}, {"1, 'xyz'"}, false, false,
         "Equal: 1, Inserted: 0, Updated: 0, Deleted: 0, All: 1."},
        {"a blob-only difference with blobs compared", "K integer, V blob", "K integer, V blob",
         {"1, 'abc'"}, {"1, 'xyz'"}, true, false,
         "Equal: 0, Inserted: 0, Updated: 1, Deleted: 0, All: 1."},
        {"trailing blanks with TrimCharFields", "K integer, V varchar(10)", "K integer, V varchar(10)",
         {"1, 'AB  '"}, {"1, 'AB'"}, true, true,
         "Equal: 1, Inserted: 0, Updated: 0, Deleted: 0, All: 1."},
        {"timestamps one hour apart", "K integer, V timestamp", "K integer, V timestamp",
         {"1, '2009-12-25 10:00:00'"}, {"1, '2009-12-25 09:00:00'"}, true, false,
         "Equal: 0, Inserted: 0, Updated: 1, Deleted: 0, All: 1."},
        {"a text key sorts as the database does", "K varchar(5), V integer", "K varchar(5), V integer",
         {"'B', 1", "'a', 1", "'Z', 1"}, {"'a', 1", "'b', 1"}, true, false,
         "Equal: 1, Inserted: 2, Updated: 0, Deleted: 1, All: 4."},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString table = QStringLiteral("KV%1").arg(++n);
        master.exec(QStringLiteral("create table %1 (%2)").arg(table, QLatin1String(c.masterTable)));
        target.exec(QStringLiteral("create table %1 (%2)").arg(table, QLatin1String(c.targetTable)));
        for (const char* r : c.masterRows)
            master.exec(QStringLiteral("insert into %1 values (%2)").arg(table, QLatin1String(r)));
        for (const char* r : c.targetRows)
            target.exec(QStringLiteral("insert into %1 values (%2)").arg(table, QLatin1String(r)));
        comparer.customKeyFields = QStringList{"K"};
        comparer.compareBlobs = c.compareBlobs;
        comparer.trimCharFields = c.trim;
        EXPECT_TRUE(compare(table)) << c.what << ": " << errors.join("\n").toStdString();
        EXPECT_EQ(summary(), c.summary) << c.what;
        // Whatever was changed, the tables now compare equal.
        if (c.compareBlobs && !c.trim) {
            EXPECT_TRUE(compare(table)) << c.what;
            EXPECT_TRUE(summary().contains("Inserted: 0, Updated: 0")) << c.what << ": " << summary().toStdString();
        }
    }
}

TEST_F(TableData, TwoBlobsOfDifferentLengthsReachTheTargetWithTheirOwnBytes)
{
    both("create table B (ID integer not null primary key, A blob, T blob sub_type 1)");
    master.exec("insert into B values (1, 'short', '" + QString(5000, u'x') + "')");
    ASSERT_TRUE(compare("B")) << errors.join("\n").toStdString();
    EXPECT_EQ(target.value("select octet_length(A) V from B").toInt(), 5);
    EXPECT_EQ(target.value("select octet_length(T) V from B").toInt(), 5000);
}

TEST_F(TableData, AFailingRowStatementFailsTheRun)
{
    master.exec("create table T (ID integer not null primary key, V integer)");
    target.exec("create table T (ID integer not null primary key, V integer check (V < 100))");
    master.exec("insert into T values (1, 500)");
    master.exec("insert into T values (2, 5)");
    EXPECT_FALSE(compare("T"));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(rows("select ID, V from T"), QStringList{"2|5"});  // the other row still went in
}

// Rows the target refuses by its own keys or rules are handed over and left out when the handler
// takes them: another row's unique value, a missing parent, a trigger's exception. Any other
// failure (a check) still fails the run.
TEST_F(TableData, RowsTheTargetRefusesByItsKeysOrRulesAreHandedOverAndLeftOut)
{
    both("create table P (ID integer not null primary key)");
    both("create exception E_RECUSA 'recusada'");
    both("create table T (ID integer not null primary key, CODIGO char(2) not null unique, "
         "ID_P integer references P (ID), V integer)");
    target.exec("create trigger T_BI for T before insert as begin if (new.V = 13) then exception E_RECUSA; end");
    master.exec("insert into P values (1)");
    master.exec("insert into P values (2)");
    master.exec("insert into T values (1, '01', 1, 0)");
    master.exec("insert into T values (2, '02', 2, 0)");   // its parent is missing in the target
    master.exec("insert into T values (3, '03', null, 13)");  // the target's trigger refuses it
    master.exec("insert into T values (4, '04', null, 0)");   // the target holds '04' under another id
    master.exec("insert into T values (5, '05', null, 0)");
    target.exec("insert into P values (1)");
    target.exec("insert into T values (9, '04', null, 0)");
    comparer.customKeyFields = QStringList{"ID"};
    comparer.allowedOperations = unsigned(DataOperation::Insert) | unsigned(DataOperation::Update);
    QStringList refused;
    comparer.onRowRefused = [&refused](const QString& key, const EngineError& e) {
        refused << key + u'|' + QString::number(int(e.refusal()));
        return true;
    };
    ASSERT_TRUE(compare("T")) << errors.join("\n").toStdString();
    EXPECT_EQ(refused, (QStringList{QStringLiteral("ID = 2|%1").arg(int(Refusal::ForeignKey)),
                                    QStringLiteral("ID = 3|%1").arg(int(Refusal::Rule)),
                                    QStringLiteral("ID = 4|%1").arg(int(Refusal::UniqueKey))}));
    EXPECT_EQ(comparer.refusedCount(), 3);
    EXPECT_EQ(summary(), "Equal: 0, Inserted: 2, Updated: 0, Deleted: 0, All: 2.");
    EXPECT_EQ(rows("select ID, CODIGO from T order by ID"), (QStringList{"1|01", "5|05", "9|04"}));

    // A handler that does not take a refusal, or a failure that is no refusal, fails the run.
    comparer.onRowRefused = [](const QString&, const EngineError&) { return false; };
    EXPECT_FALSE(compare("T"));
    EXPECT_EQ(errors.size(), 3);
    comparer.onRowRefused = [](const QString&, const EngineError&) { return true; };
    both("create table C (ID integer not null primary key, V integer)");
    target.exec("alter table C add constraint CK_C check (V < 100)");
    master.exec("insert into C values (1, 500)");
    EXPECT_FALSE(compare("C"));
    EXPECT_EQ(comparer.refusedCount(), 0);
}

TEST_F(TableData, AMissingTableFailsTheRun)
{
    both("create table T (ID integer)");
    EXPECT_FALSE(compare("NAO_HA"));
    EXPECT_TRUE(errors.first().startsWith("Error: Table: NAO_HA not exists.")) << errors.join("\n").toStdString();
}

TEST_F(TableData, ScriptLiteralsAreLocaleFree)
{
    both("create table L (ID integer not null primary key, F double precision, D date, N numeric(9,2), "
         "B boolean, X blob)");
    master.exec("insert into L values (1, 12.5, '2009-12-25', 3.10, true, 'abc')");
    master.exec("insert into L values (2, 2.0, '2009-12-26', -0.5, false, null)");
    master.exec("insert into L values (3, 0.15, null, null, null, 'defgh')");
    QTemporaryDir dir;
    ScriptExecutor exec;
    comparer.setUpdateImmediately(false);
    comparer.sqlExec = &exec;
    comparer.blobFileName = dir.filePath("dados.lob");
    comparer.scriptOptions.floatFormat = "0.0000";
    ASSERT_TRUE(compare("L")) << errors.join("\n").toStdString();
    QStringList texts;
    for (int i = 0; i < exec.statementCount(); ++i)
        texts << exec.statement(i)->text();
    ASSERT_EQ(texts.size(), 4) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts[0].startsWith("SET BLOBFILE '")) << texts[0].toStdString();
    EXPECT_EQ(texts[1], "INSERT INTO L (ID, F, D, N, B, X)\r\nVALUES(1, 12.5000, '25.12.2009', 3.10, TRUE, "
                        ":h00000000_00000003)");
    EXPECT_EQ(texts[2], "INSERT INTO L (ID, F, D, N, B, X)\r\nVALUES(2, 2.0000, '26.12.2009', -0.50, FALSE, Null)");
    EXPECT_EQ(texts[3], "INSERT INTO L (ID, F, D, N, B, X)\r\nVALUES(3, 0.1500, Null, Null, Null, :h00000003_00000005)");
    QFile blobs(comparer.blobFileName);
    ASSERT_TRUE(blobs.open(QIODevice::ReadOnly));
    EXPECT_EQ(blobs.readAll(), "abcdefgh");

    // Without a pattern: whole numbers as integers, others in the shortest exact scientific form.
    comparer.scriptOptions.floatFormat.clear();
    EXPECT_EQ(comparer.formatFloatLiteral(2.0), "2");
    EXPECT_EQ(comparer.formatFloatLiteral(0.15), " 1.5E-1");
    EXPECT_EQ(comparer.formatFloatLiteral(-1234.5), "-1.2345E3");
    EXPECT_EQ(comparer.formatFloatLiteral(0.1 + 0.2), " 3.00000000000000E-0001 /*  3.E-1 */");
}

TEST_F(TableData, WithoutABlobFileTheScriptRunFails)
{
    both("create table B (ID integer not null primary key, X blob)");
    master.exec("insert into B values (1, 'abc')");
    master.exec("insert into B values (2, 'def')");
    ScriptExecutor exec;
    comparer.setUpdateImmediately(false);
    comparer.sqlExec = &exec;
    comparer.blobFileName.clear();
    EXPECT_FALSE(compare("B"));
    EXPECT_EQ(errors, QStringList{"Error: BlobFileName is not specified. Cann't save BLOBs."});
    EXPECT_TRUE(comparer.blobError());
}

}  // namespace

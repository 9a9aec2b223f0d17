// "Not set" markers become nulls in a statement and come back as markers.
#include <gtest/gtest.h>

#include "calculo/UnitNaoDefinido.h"
#include "support/TestDatabase.h"

namespace {

using vcl::Currency;

// Writes rows through ValueWithNaoDefinido and reads them back with the matching WithNull readers
// against a test database. The fixture creates the table; one transaction inserts and commits, a
// count confirms that real nulls were stored, and a second transaction compares each row with its
// case. A separate test checks that MaxDateTime is rejected as a parameter.
class NaoDefinidoNoBanco : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        testsupport::applyScript(db(), "CREATE TABLE T_MARCAS (ORDEM INTEGER, ID BIGINT, QTD INTEGER,"
                                       " VALOR NUMERIC(18,4), FLAG CHAR(1), DATA TIMESTAMP);");
    }
};

TEST_F(NaoDefinidoNoBanco, storesMarkersAsNullAndReadsThemBack)
{
    struct Caso {
        int64_t id;
        Currency valor;
        bool flag;
        TDateTime data;
    };
    // The second date ends one millisecond before 1 March, so lost milliseconds or rounding up
    // would show.
    const Caso casos[] = {
        {NaoDefinido, NaoDefinidoCurrency, false, MinDateTime},
        {42, Currency::fromRaw(123456), true, TDateTime(2021, 2, 28, 23, 59, 59, 999)},
        {0, Currency(), false, TDateTime(2021, 3, 1)},
        {-2, Currency::fromRaw(-9999), true, TDateTime(2021, 3, 1)},  // only -1 is a marker
    };
    {
        vcl::Transaction tr(db());
        vcl::Query q(tr, "insert into T_MARCAS values (:ORDEM, :ID, :QTD, :VALOR, :FLAG, :DATA)");
        int ordem = 0;
        for (const Caso& c : casos) {
            // Numbers the rows from 0 in table order, which the read loop relies on to pair row
            // and case.
            q.setParam("ORDEM", ordem++);
            q.setParam("ID", ValueWithNaoDefinido(c.id));
            q.setParam("QTD", ValueWithNaoDefinido(int(c.id)));
            q.setParam("VALOR", ValueWithNaoDefinido(c.valor));
            q.setParam("FLAG", ValueWithNaoDefinido(c.flag));
            q.setParam("DATA", QVariant::fromValue(c.data));
            q.execute();
        }
        tr.commit();
    }
    // Only row 0 qualifies: 0 and -2 must have been stored as values, and a bool has no marker, so
    // FLAG is left out.
    EXPECT_EQ(testsupport::valorSql(db(), "select count(*) from T_MARCAS where ID is null and QTD is null"
                                          " and VALOR is null and DATA is null").toInt(), 1);

    vcl::Transaction tr(db());
    vcl::Query q(tr, "select * from T_MARCAS order by ORDEM");
    q.open();
    for (const Caso& c : casos) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Int64FieldWithNull(q, "ID"), c.id);
        EXPECT_EQ(IntFieldWithNull(q, "QTD"), int(c.id));
        EXPECT_EQ(CurrencyFieldWithNull(q, "VALOR"), c.valor);
        EXPECT_EQ(q.asString("FLAG"), c.flag ? "S" : "N");
        EXPECT_EQ(TDateTime::fromQDateTime(q.value("DATA").toDateTime()), c.data);
    }
}

TEST(ValueWithNaoDefinido, refusesToStoreAnOpenEndAsADate)
{
    testsupport::TestDatabase banco;
    vcl::Transaction tr(banco.db());
    vcl::Query q(tr, "select count(*) from RDB$DATABASE where cast(:D as timestamp) is null");
    // Setting and opening are both inside, so the error may come from either.
    EXPECT_THROW(
        {
            q.setParam("D", QVariant::fromValue(MaxDateTime));
            q.open();
        },
        vcl::DatabaseError);
}

}  // namespace

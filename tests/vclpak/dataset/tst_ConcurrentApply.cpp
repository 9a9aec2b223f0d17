// Two users on one row, and a save whose commit the database refuses: nobody's work is lost
// without a word, and a retry saves.
#include <gtest/gtest.h>

#include "dataset/DataSetProvider.h"
#include "dataset/RecordSet.h"
#include "support/TestDatabase.h"

using namespace vcl;

namespace {

QVariant dinheiro(const char* texto) { return QVariant::fromValue(*Currency::parse(texto)); }

QString texto(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<Currency>() ? v.value<Currency>().toString() : v.toString();
}

const char* kSchema = R"(
CREATE TABLE T_PESSOA (ID BIGINT NOT NULL PRIMARY KEY, CODIGO VARCHAR(6) NOT NULL UNIQUE,
    NOME VARCHAR(30), CIDADE VARCHAR(30), NUMERO INTEGER, SALARIO NUMERIC(15,2), FOTO BLOB SUB_TYPE 0,
    EXAME BLOB SUB_TYPE 1);
CREATE SEQUENCE GEN_T_PESSOA;
ALTER SEQUENCE GEN_T_PESSOA RESTART WITH 100;
CREATE EXCEPTION E_RECUSADO 'recusado no commit';
COMMIT;
INSERT INTO T_PESSOA (ID, CODIGO, NOME, CIDADE, NUMERO, SALARIO, FOTO, EXAME)
    VALUES (1, '000237', 'BRADESCO', NULL, 10, 1500.25, x'89504E47', 'APTO');
COMMIT;
SET TERM ^;
-- A commit that the database refuses while a row says so: the failed-commit path.
CREATE TRIGGER T_PESSOA_COMMIT ON TRANSACTION COMMIT AS
BEGIN
  IF (EXISTS (SELECT 1 FROM T_PESSOA WHERE NOME = 'RECUSADO')) THEN EXCEPTION E_RECUSADO;
END^
SET TERM ;^
COMMIT;
)";

// One user: an attachment of their own with the row read into a record set.
struct Usuario {
    explicit Usuario(const ConnectionParams& params)
    {
        db.open(params);
        provider.setSelectSql(
            "SELECT ID, CODIGO, NOME, CIDADE, NUMERO, SALARIO, FOTO, EXAME FROM T_PESSOA WHERE ID = :ID");
        provider.setUpdateTable("T_PESSOA");
        provider.setKeyFields("ID");
        reload();
    }
    void reload()
    {
        provider.open(tab, {{"ID", 1}});
        tr.commit();  // what was read stays in the record set
    }
    ApplyResult altera(const QString& campo, const QVariant& valor)
    {
        tab.edit();
        tab.fieldByName(campo).setValue(valor);
        tab.post();
        return provider.applyUpdates(tab, 0);
    }
    Database db;
    Transaction tr{db};
    DataSetProvider provider{tr};
    RecordSet tab;
};

class ConcurrentApply : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        testsupport::applyScript(db(), kSchema);
    }

    QString stored(const QString& column)
    {
        Transaction read(db());
        return texto(selectValue(read, "SELECT " + column + " FROM T_PESSOA WHERE ID = 1"));
    }
};

struct Caso {
    const char* nome;
    const char* campoA;
    QVariant valorA;
    const char* campoB;
    QVariant valorB;
    bool bSalva;  // B's later save goes through
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class TwoUsers : public ConcurrentApply, public ::testing::WithParamInterface<Caso> {};

}  // namespace

// A and B read the same row; A saves first; then B saves.
TEST_P(TwoUsers, TheSecondSaveIsRefusedOnlyWhenItsColumnsChangedMeanwhile)
{
    const Caso& c = GetParam();
    Usuario a(testDatabase().params());
    Usuario b(testDatabase().params());

    ASSERT_TRUE(a.altera(c.campoA, c.valorA).ok());
    const ApplyResult r = b.altera(c.campoB, c.valorB);

    if (c.bSalva) {
        ASSERT_TRUE(r.ok()) << qPrintable(r.errors.front().message());
        EXPECT_EQ(stored(c.campoA), texto(c.valorA));  // A's change is still there
        EXPECT_EQ(stored(c.campoB), texto(c.valorB));
        return;
    }
    ASSERT_EQ(r.errorCount(), 1);
    EXPECT_EQ(r.errors.front().message(), "Registro não encontrado ou alterado por outro usuário.");
    EXPECT_EQ(stored(c.campoA), texto(c.valorA));  // A's change survives
    // B's edit stays in the record set, to be redone on the row as it now is.
    EXPECT_TRUE(b.tab.hasPendingChanges());
    EXPECT_EQ(texto(b.tab.fieldByName(c.campoB).value()), texto(c.valorB));

    b.reload();
    ASSERT_TRUE(b.altera(c.campoB, c.valorB).ok());
    EXPECT_EQ(stored(c.campoB), texto(c.valorB));
}

INSTANTIATE_TEST_SUITE_P(
    LostUpdate, TwoUsers,
    ::testing::Values(Caso{"same_column", "NOME", "BANCO A", "NOME", "BANCO B", false},
                      Caso{"null_column_both_set", "CIDADE", "OSASCO", "CIDADE", "SAO PAULO", false},
                      Caso{"value_cleared", "NOME", "BANCO A", "NOME", QVariant(), false},
                      Caso{"number_column", "NUMERO", 11, "NUMERO", 12, false},
                      Caso{"money_column", "SALARIO", dinheiro("1600.00"), "SALARIO", dinheiro("1700.00"), false},
                      Caso{"photo_column", "FOTO", QByteArray("FOTO-A"), "FOTO", QByteArray("FOTO-B"), false},
                      Caso{"text_blob_column", "EXAME", "APTO COM RESTRICAO", "EXAME", "INAPTO", false},
                      Caso{"photo_kept_when_another_column_saves", "FOTO", QByteArray("FOTO-A"), "NOME", "BANCO B", true},
                      Caso{"other_columns_still_save", "NOME", "BANCO A", "NUMERO", 12, true}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST_F(ConcurrentApply, AFailedCommitRollsBackSoThatTheRetrySaves)
{
    // the engine itself refuses the commit (the database's commit trigger), which only an
    // attachment that runs the database's triggers meets
    ConnectionParams comGatilhos = db().params();
    comGatilhos.databaseTriggers = true;
    Database banco;
    banco.open(comGatilhos);
    Transaction tr(banco);
    DataSetProvider provider(tr);
    provider.setSelectSql("SELECT ID, CODIGO, NOME FROM T_PESSOA WHERE ID = :ID");
    provider.setUpdateTable("T_PESSOA");
    provider.setKeyFields("ID");
    provider.beforeUpdateRecord = [](UpdateRecord& r) {
        if (r.kind() == UpdateKind::Insert) r.setValue("ID", generatorValue(r.transaction(), "GEN_T_PESSOA"));
    };
    RecordSet tab;
    provider.open(tab, {{"ID", QVariant()}});
    tab.append();
    tab.fieldByName("ID").setValue(-1);
    tab.fieldByName("CODIGO").setValue("000341");
    tab.fieldByName("NOME").setValue("RECUSADO");
    tab.post();

    tr.commit();  // the form's read is over; the save runs in a transaction of its own
    try {
        const ApplyResult r = provider.applyUpdates(tab, 0);
        ADD_FAILURE() << "the commit went through: " << (r.ok() ? "" : qPrintable(r.errors.front().message()));
    } catch (const UserExceptionError& e) {
        EXPECT_EQ(e.exceptionName(), "E_RECUSADO");
    }
    EXPECT_FALSE(tr.isActive());  // nothing of the apply is left pending
    EXPECT_EQ(tab.fieldByName("ID").value().toLongLong(), -1);  // the provisional id is back
    EXPECT_TRUE(tab.hasPendingChanges());

    tab.edit();
    tab.fieldByName("NOME").setValue("ITAU");
    tab.post();
    ASSERT_TRUE(provider.applyUpdates(tab, 0).ok());
    Transaction read(db());
    EXPECT_EQ(selectValue(read, "SELECT COUNT(*) FROM T_PESSOA WHERE CODIGO = '000341'").toInt(), 1);
    EXPECT_EQ(selectValue(read, "SELECT NOME FROM T_PESSOA WHERE CODIGO = '000341'").toString(), "ITAU");
}

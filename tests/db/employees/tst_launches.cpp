// The launch procedure as the calculation's store and delete call it: one launch per key, its rows
// replaced, removed with its rows, a kind it does not know refused.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

class LaunchesDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        funcionario = insereFuncionario(db(), insereEmpresa(db(), QStringLiteral("0001")), QStringLiteral("00001"),
                                        QStringLiteral("ANA"));
        evento = insereEvento(db(), QStringLiteral("0101"), QStringLiteral("HORAS EXTRAS"));
    }

    // Runs the procedure in a committed transaction of its own; the launch's id (null when none).
    QVariant inicia(int numero, const char* tipo = "2", const char* complemento = "N")
    {
        Transaction tr(db());
        Query q(tr, QStringLiteral("SELECT ID FROM INIT_GRAVACAO_LANCAMENTO(:N, :T, 1, :C, :F, '2024-06-01', null)"));
        q.setParam(QStringLiteral("N"), numero);
        q.setParam(QStringLiteral("T"), QString::fromLatin1(tipo));
        q.setParam(QStringLiteral("C"), QString::fromLatin1(complemento));
        q.setParam(QStringLiteral("F"), funcionario);
        q.open();
        const QVariant id = q.next() ? q.value(0) : QVariant();
        q.close();
        if (!id.isNull()) {
            Query linha(tr, QStringLiteral("INSERT INTO FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) "
                                           "VALUES (:L, NULL, 30)"));
            linha.setParam(QStringLiteral("L"), id);
            linha.execute();
            Query ev(tr, QStringLiteral("INSERT INTO FP_LANCAMENTO_EVENTOS (ID_LANCAMENTO, ID_EVENTO, VALOR) VALUES (:L, :E, 5)"));
            ev.setParam(QStringLiteral("L"), id);
            ev.setParam(QStringLiteral("E"), evento);
            ev.execute();
        }
        tr.commit();
        return id;
    }

    qint64 funcionario = 0;
    qint64 evento = 0;
};

TEST_F(LaunchesDbTest, oneLaunchPerKeyReplacedAndRemovedWithItsRows)
{
    const QVariant primeiro = inicia(1);
    ASSERT_FALSE(primeiro.isNull());
    EXPECT_EQ(valorSql(db(), QStringLiteral("SELECT TP_PAGAMENTO FROM FP_LANCAMENTO")).toLongLong(), 1090);
    EXPECT_EQ(inicia(1), primeiro);  // the same key: the same launch, its old rows gone
    EXPECT_EQ(contaLinhas(db(), "FP_LANCAMENTO_CENTROSCUSTO"), 1);
    EXPECT_EQ(contaLinhas(db(), "FP_LANCAMENTO_EVENTOS"), 1);
    const QVariant complemento = inicia(1, "2", "S");  // another key
    EXPECT_NE(complemento, primeiro);
    EXPECT_EQ(contaLinhas(db(), "FP_LANCAMENTO"), 2);

    EXPECT_TRUE(inicia(0).isNull());  // a deleted calculation takes its launch along
    EXPECT_EQ(valoresSql(db(), QStringLiteral("SELECT ID FROM FP_LANCAMENTO")), QStringList{complemento.toString()});
    EXPECT_EQ(contaLinhas(db(), "FP_LANCAMENTO_CENTROSCUSTO"), 1);
    EXPECT_EQ(contaLinhas(db(), "FP_LANCAMENTO_EVENTOS"), 1);

    EXPECT_THROW(inicia(1, "9"), UserExceptionError);
    EXPECT_EQ(contaLinhas(db(), "FP_LANCAMENTO"), 1);
}

}  // namespace

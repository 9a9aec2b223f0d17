// The movement procedures as the calculation's store, delete and load call them: one movement per
// key, its lines replaced, removed with them, a kind it does not know refused; the lines read back
// with the days the launch of the same key gives their cost centres.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

class MovementDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        funcionario = insereFuncionario(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"));
        evento = insereEvento(db(), QStringLiteral("0101"), QStringLiteral("HORAS EXTRAS"));
    }

    // Runs the store's call in a committed transaction of its own and adds one line to the movement
    // it returns; the movement's id (null when none).
    QVariant inicia(int numero, const char* tipo = "2", const char* complemento = "N", const char* pagamento = "2024-07-05",
                    const char* calculaComplementos = "S")
    {
        Transaction tr(db());
        Query q(tr, QStringLiteral("SELECT ID FROM INIT_GRAVACAO_MOVIMENTO(:N, :T, 1, :C, :F, '2024-06-01', :P, :CC, null)"));
        q.setParam(QStringLiteral("N"), numero);
        q.setParam(QStringLiteral("T"), QString::fromLatin1(tipo));
        q.setParam(QStringLiteral("C"), QString::fromLatin1(complemento));
        q.setParam(QStringLiteral("F"), funcionario);
        q.setParam(QStringLiteral("P"), QDate::fromString(QString::fromLatin1(pagamento), Qt::ISODate));
        q.setParam(QStringLiteral("CC"), QString::fromLatin1(calculaComplementos));
        q.open();
        const QVariant id = q.next() ? q.value(0) : QVariant();
        q.close();
        if (!id.isNull()) {
            Query linha(tr, QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 5)"));
            linha.setParam(QStringLiteral("M"), id);
            linha.setParam(QStringLiteral("E"), evento);
            linha.execute();
        }
        tr.commit();
        return id;
    }

    qint64 empresa = 0;
    qint64 funcionario = 0;
    qint64 evento = 0;
};

TEST_F(MovementDbTest, oneMovementPerKeyItsLinesReplacedAndRemovedWithThem)
{
    const QVariant primeiro = inicia(3);
    ASSERT_FALSE(primeiro.isNull());
    const QString movimento = QStringLiteral("SELECT ID_TP_PAGAMENTO || ' ' || SEQUENCIA || COMPLEMENTO || ' ' || DATA_REF "
                                             "|| ' ' || DATAPAGAMENTO || ' ' || CALCULA_COMPLEMENTOS FROM FP_MOVIMENTO "
                                             "WHERE ID = :ID");
    EXPECT_EQ(valorSql(db(), movimento, {{"ID", primeiro}}).toString(), QStringLiteral("1090 1N 2024-06-01 2024-07-05 S"));

    // the same key: the same movement, its old lines gone, the new payment date and flag kept
    EXPECT_EQ(inicia(3, "2", "N", "2024-07-10", "N"), primeiro);
    EXPECT_EQ(valorSql(db(), movimento, {{"ID", primeiro}}).toString(), QStringLiteral("1090 1N 2024-06-01 2024-07-10 N"));
    EXPECT_EQ(contaLinhas(db(), "FP_MOVIMENTO_EVENTOS"), 1);
    const QVariant complemento = inicia(1, "2", "S");  // another key
    EXPECT_NE(complemento, primeiro);
    EXPECT_EQ(contaLinhas(db(), "FP_MOVIMENTO"), 2);

    // deleting, as the calculation does: the movement of the key with its lines, nothing else
    executaSql(db(), QStringLiteral("EXECUTE PROCEDURE INIT_GRAVACAO_MOVIMENTO(0, '2', 1, 'N', :F, '2024-06-01', "
                                    "'2024-07-05', 'S', null)"),
               {{"F", funcionario}});
    EXPECT_EQ(valoresSql(db(), QStringLiteral("SELECT ID FROM FP_MOVIMENTO")), QStringList{complemento.toString()});
    EXPECT_EQ(contaLinhas(db(), "FP_MOVIMENTO_EVENTOS"), 1);

    EXPECT_THROW(inicia(1, "9"), UserExceptionError);
    EXPECT_EQ(contaLinhas(db(), "FP_MOVIMENTO"), 1);
}

// The days of each line's cost centre come from the launch of the same key: its entry of that cost
// centre, else its entry without cost centre when the line is in the employee's own; null when the
// launch gives none, or there is no launch.
TEST_F(MovementDbTest, theLinesReadBackWithTheDaysTheLaunchGivesTheirCostCentres)
{
    const qint64 proprio = insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("GERAL"));
    const qint64 obra = insereCentroCusto(db(), empresa, QStringLiteral("0000000002"), QStringLiteral("OBRA"));
    const qint64 loja = insereCentroCusto(db(), empresa, QStringLiteral("0000000003"), QStringLiteral("LOJA"));
    executaSql(db(), QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_CENTRO_CUSTO = :C WHERE ID = :F"),
               {{"C", proprio}, {"F", funcionario}});
    const qint64 semCentro = insereFuncionario(db(), empresa, QStringLiteral("00002"), QStringLiteral("BIA"));

    // the stored movements: lines with and without reference, value and base
    const auto movimento = [&](qint64 pessoa, const char* sequencia, std::vector<QVariant> centros) {
        executaSql(db(), QStringLiteral("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, "
                                        "DATA_REF, DATAPAGAMENTO, CALCULA_COMPLEMENTOS) VALUES (:F, 1090, :S, 'N', "
                                        "'2024-06-01', '2024-07-05', 'S')"),
                   {{"F", pessoa}, {"S", sequencia}});
        const QVariant id = valorSql(db(), QStringLiteral("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND SEQUENCIA = :S"),
                                     {{"F", pessoa}, {"S", sequencia}});
        int n = 0;
        for (const QVariant& cc : centros) {
            ++n;
            executaSql(db(), QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, "
                                            "REFERENCIA, VALOR, VALOR_BASE) VALUES (:M, :C, :E, :R, :V, :B)"),
                       {{"M", id}, {"C", cc}, {"E", evento}, {"R", n == 1 ? QVariant() : QVariant(n)},
                        {"V", n == 2 ? QVariant() : QVariant(n * 100)}, {"B", n == 3 ? QVariant() : QVariant(n * 1000)}});
        }
    };
    movimento(funcionario, "1", {proprio, obra, loja});
    movimento(funcionario, "2", {proprio});
    movimento(semCentro, "1", {QVariant()});
    insereLancamento(db(), funcionario, 1090, QStringLiteral("1"), QStringLiteral("N"), QDate(2024, 6, 1), {});
    insereLancamento(db(), funcionario, 1090, QStringLiteral("2"), QStringLiteral("N"), QDate(2024, 6, 1), {});
    insereLancamento(db(), semCentro, 1090, QStringLiteral("1"), QStringLiteral("N"), QDate(2024, 6, 1), {});
    const auto dias = [&](qint64 pessoa, const char* sequencia, QVariant cc, QVariant referencia) {
        executaSql(db(), QStringLiteral("INSERT INTO FP_LANCAMENTO_CENTROSCUSTO (ID_LANCAMENTO, ID_CC, REFERENCIA) "
                                        "SELECT ID, :C, :R FROM FP_LANCAMENTO WHERE ID_FUNC_SADE = :F AND SEQUENCIA = :S"),
                   {{"F", pessoa}, {"S", sequencia}, {"C", cc}, {"R", referencia}});
    };
    dias(funcionario, "1", QVariant(), 20);  // the employee's own
    dias(funcionario, "1", obra, 10);
    dias(funcionario, "2", QVariant(), 30);
    dias(funcionario, "2", proprio, 12);     // named, it is its own entry
    dias(semCentro, "1", QVariant(), 15);

    const auto le = [&](qint64 pessoa, int sequencia, qint64 tipo = 1090) {
        return valoresSql(db(),
                          QStringLiteral("SELECT coalesce(ID_CENTRO_CUSTO, '-') || ' ' || ID_EVENTO || ' ' || "
                                         "coalesce(REFERENCIA, '-') || ' ' || coalesce(VALOR, '-') || ' ' || "
                                         "coalesce(VALOR_BASE, '-') || ' ' || ID || ' ' || CALCULA_COMPLEMENTOS || ' ' || "
                                         "DATAPAGAMENTO || ' ' || coalesce(CREF, '-') FROM GET_MOVIMENTO(:S, 'N', "
                                         "'2024-06-01', :F, :T)"),
                          {{"S", sequencia}, {"F", pessoa}, {"T", tipo}});
    };
    const auto linha = [&](QVariant cc, const char* ref, const char* valor, const char* base, qint64 pessoa, int sequencia,
                           const char* cref) {
        const QString id = valorSql(db(), QStringLiteral("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND SEQUENCIA = :S"),
                                    {{"F", pessoa}, {"S", QString::number(sequencia)}})
                               .toString();
        return QStringLiteral("%1 %2 %3 %4 %5 %6 S 2024-07-05 %7")
            .arg(cc.isNull() ? QStringLiteral("-") : cc.toString())
            .arg(evento)
            .arg(QLatin1String(ref), QLatin1String(valor), QLatin1String(base), id, QLatin1String(cref));
    };
    EXPECT_EQ(le(funcionario, 1), (QStringList{linha(proprio, "-", "100.00", "1000.00", funcionario, 1, "20.00"),
                                               linha(obra, "2.00", "-", "2000.00", funcionario, 1, "10.00"),
                                               linha(loja, "3.00", "300.00", "-", funcionario, 1, "-")}));
    EXPECT_EQ(le(funcionario, 2), QStringList{linha(proprio, "-", "100.00", "1000.00", funcionario, 2, "12.00")});
    EXPECT_EQ(le(semCentro, 1), QStringList{linha(QVariant(), "-", "100.00", "1000.00", semCentro, 1, "15.00")});

    // no launch: no days
    executaSql(db(), QStringLiteral("DELETE FROM FP_LANCAMENTO WHERE ID_FUNC_SADE = :F AND SEQUENCIA = '1'"), {{"F", funcionario}});
    EXPECT_EQ(le(funcionario, 1).value(1), linha(obra, "2.00", "-", "2000.00", funcionario, 1, "-"));
    // nothing stored for the key: no row
    EXPECT_TRUE(le(funcionario, 3).isEmpty());
    EXPECT_TRUE(le(funcionario, 1, 1089).isEmpty());
}

}  // namespace

// The financial record in the database: the movement lines of one person over a span of months
// (both end months included, lines without a cost centre too), and the cost centres that have
// movement lines for the report's cost-centre selection.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"
#include "helpers/UnitListaIds.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace testsupport;

namespace {

class FinancialRecordTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA UM"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00001");
        n.nomeRed = QStringLiteral("ANA");
        ana = insereFuncionario(db(), n);
        evento = insereEvento(db(), QStringLiteral("0001"), QStringLiteral("SALARIO"));
        fabrica = insereCentroCusto(db(), empresa, QStringLiteral("0010000001"), QStringLiteral("FABRICA"));
        escritorio = insereCentroCusto(db(), empresa, QStringLiteral("0020000001"), QStringLiteral("ESCRITORIO"));
        // November and December 2008, January and February 2009, monthly (1090); December also a
        // complement; January an advance (1089) in the office
        linha("2008-11-01", 1090, "N", fabrica, "100.00");
        linha("2008-12-01", 1090, "N", fabrica, "200.00");
        linha("2008-12-01", 1090, "S", 0, "20.00");
        linha("2009-01-01", 1090, "N", 0, "300.00");
        linha("2009-01-01", 1089, "N", escritorio, "30.00");
        linha("2009-02-01", 1090, "N", fabrica, "400.00");
    }

    void exec(const QString& sql, const QVariantMap& params = {}) { executaSql(db(), sql, params); }

    void linha(const char* data, int tipo, const char* complemento, qint64 cc, const char* valor, qint64 pessoa = -1)
    {
        const QVariantMap chave{{"F", pessoa > 0 ? pessoa : ana}, {"D", QString::fromLatin1(data)}, {"T", tipo},
                                {"C", QString::fromLatin1(complemento)}};
        const QString onde = QStringLiteral("ID_FUNC_SADE = :F AND DATA_REF = :D AND ID_TP_PAGAMENTO = :T AND COMPLEMENTO = :C");
        if (valorSql(db(), QStringLiteral("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ") + onde, chave).toInt() == 0)
            exec("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
                 " VALUES (:F, :T, '1', :C, :D)", chave);
        QVariantMap p = chave;
        p.insert("E", evento);
        p.insert("V", QString::fromLatin1(valor));
        p.insert("CC", cc > 0 ? QVariant(cc) : QVariant());
        exec(QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR, REFERENCIA)"
                            " SELECT ID, :CC, :E, :V, 30 FROM FP_MOVIMENTO WHERE ") + onde,
             p);
    }

    // "mm/yyyy kind complement value cost-centre" per line.
    QStringList ficha(QDate ini, QDate fim)
    {
        Transaction t(db());
        Query q(t, QStringLiteral("SELECT * FROM RELATORIO_FICHA_FINANCEIRA(:E, :I, :F, :P)"));
        q.setParam("E", empresa);
        q.setParam("I", ini);
        q.setParam("F", fim);
        q.setParam("P", ana);
        q.open();
        QStringList r;
        while (q.next()) {
            EXPECT_EQ(q.asString("EMPRESA"), "EMPRESA UM");
            EXPECT_EQ(q.asString("CODIGO"), "00001");
            EXPECT_EQ(q.asString("CODIGO_EVENTO"), "0001");
            EXPECT_EQ(q.asString("DESCRICAO"), "SALARIO");
            EXPECT_FALSE(q.asString("FOLHA_DESCRICAO").isEmpty());
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.asString("DATA_REF"), q.asString("FOLHA"), q.asString("COMPLEMENTO"),
                          q.asCurrency("VALOR").toBrazilian(2, false), q.asString("C_CUSTO"))
                     .trimmed();
        }
        return r;
    }

    // The codes of the cost centres with movement; of the persons of one kind when tipoSade is given.
    QStringList centros(const char* pagamentos, const char* complemento, QDate ini, QDate fim, const char* tipoSade = nullptr)
    {
        Transaction t(db());
        PreencheLista(t, QStringLiteral("EMPRESAS"), std::vector<qint64>{empresa});
        Query q(t, tipoSade ? QStringLiteral("SELECT C_CUSTO FROM GET_CC_MOVIMENTO_BYSADE(:I, :F, :PAG, :COMP, :SEQ, '', '', :TIPO)")
                            : QStringLiteral("SELECT C_CUSTO FROM GET_CENTROSCUSTO_MOVIMENTO(:I, :F, :PAG, :COMP, :SEQ, '', '')"));
        if (tipoSade)
            q.setParam("TIPO", QString::fromLatin1(tipoSade));
        q.setParam("I", ini);
        q.setParam("F", fim);
        q.setParam("PAG", QString::fromLatin1(pagamentos));
        q.setParam("COMP", QString::fromLatin1(complemento));
        q.setParam("SEQ", QStringLiteral("1"));
        q.open();
        QStringList r;
        while (q.next())
            r << q.asString("C_CUSTO").trimmed();
        return r;
    }

    qint64 empresa = -1, ana = -1, evento = -1, fabrica = -1, escritorio = -1;
};

TEST_F(FinancialRecordTest, theLinesOfBothEndMonthsWithOrWithoutACostCentre)
{
    // 12/2008 to 01/2009, the procedure given the first day of each month
    EXPECT_EQ(ficha(QDate(2008, 12, 1), QDate(2009, 1, 1)),
              (QStringList{"12/2008 1090 N 200,00 0010000001", "12/2008 1090 S 20,00", "01/2009 1089 N 30,00 0020000001",
                           "01/2009 1090 N 300,00"}));
    EXPECT_EQ(ficha(QDate(2009, 2, 1), QDate(2009, 2, 1)), QStringList{"02/2009 1090 N 400,00 0010000001"});
    EXPECT_TRUE(ficha(QDate(2009, 3, 1), QDate(2009, 12, 1)).isEmpty());
}

TEST_F(FinancialRecordTest, theCostCentresWithLinesOfTheChosenKindsAndComplement)
{
    const QDate ini(2008, 12, 1), fim(2009, 1, 31);
    // lines without cost centre (December's complement, January's monthly) give the first row, without code
    EXPECT_EQ(centros("1090|1089|", "", ini, fim), (QStringList{"", "0010000001", "0020000001"}));
    EXPECT_EQ(centros("1090|", "", ini, fim), (QStringList{"", "0010000001"}));
    EXPECT_EQ(centros("1089|", "N", ini, fim), QStringList{"0020000001"});
    EXPECT_EQ(centros("1090|", "S", ini, fim), QStringList{""}) << "the complement's line has no cost centre";
    EXPECT_EQ(centros("1090|", "N", QDate(2008, 11, 1), QDate(2008, 11, 30)), QStringList{"0010000001"});
}

// The cost centres of the movement of one kind of insured person: a partner ('1') paid in the
// office, a self-employed person ('2') paid without cost centre, Ana (an employee) in the factory.
TEST_F(FinancialRecordTest, theCostCentresOfTheMovementOfOneKindOfInsuredPerson)
{
    NovoFuncionario n;
    n.idEmpresa = empresa;
    n.codigo = QStringLiteral("00002");
    n.tipoSade = QStringLiteral("1");
    const qint64 socio = insereFuncionario(db(), n);
    n.codigo = QStringLiteral("00003");
    n.tipoSade = QStringLiteral("2");
    const qint64 autonomo = insereFuncionario(db(), n);
    linha("2009-02-01", 1090, "N", escritorio, "500.00", socio);
    linha("2009-02-01", 1090, "N", 0, "600.00", autonomo);
    linha("2009-02-01", 1089, "N", fabrica, "50.00", autonomo);
    const QDate ini(2009, 2, 1), fim(2009, 2, 28);
    const struct {
        const char* tipo;
        const char* pagamentos;
        QStringList centros;
    } casos[] = {
        {"1", "1090|", {"0020000001"}},
        {"2", "1090|", {""}},
        {"2", "", {"", "0010000001"}},
        {"0", "1090|", {"0010000001"}},
        {"", "1090|", {"", "0010000001", "0020000001"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(centros(c.pagamentos, "N", ini, fim, c.tipo), c.centros) << c.tipo << " " << c.pagamentos;
    EXPECT_TRUE(centros("1090|", "N", QDate(2009, 3, 1), QDate(2009, 3, 31), "1").isEmpty());
}

}  // namespace

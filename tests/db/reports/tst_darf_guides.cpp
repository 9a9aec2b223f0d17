// What the DARF guides read, over the sample month: the income tax withheld in the days of its
// payment, per company, revenue code and kind of insured person, for the payment kinds and kinds
// of person asked; each person's tax per payment kind under its guide's head; and the PIS on the
// payroll of a month per company.
#include "support/DarfExemplo.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class DarfGuidesTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        d = insereDarfExemplo(db());
    }
    // "E", the companies, goes through the run's list
    QString linhas(const QString& sql, QVariantMap params)
    {
        const QVariantMap listas{{QStringLiteral("EMPRESAS"), params.take(QStringLiteral("E"))}};
        return valoresSqlComListas(db(), sql, params, listas).join(QStringLiteral(" "));
    }
    QString empresas() const { return QString::number(d.ids.empresa) + u'|' + QString::number(d.outraEmpresa) + u'|'; }

    DarfExemplo d;
};

TEST_F(DarfGuidesTest, theGuidesAreTheTaxPaidInTheRangeByCompanyRevenueCodeAndKind)
{
    const QString sql = QStringLiteral("SELECT CODIGO_RECEITA || '|' || TIPO_SADE || '|' || TOTAL_GUIA || '|' || TRIM(NOME)"
                                       " || '|' || NUM_DOC FROM GUIA_DARF_IRRF(:I, :F, :P, :T) ORDER BY 1");
    const QString todos = QStringLiteral("1089|1090|1091|1092|1093|1094|1095|1096|");
    const struct {
        QDate inicio, fim;
        const char *pagamentos, *tipos, *guias;
    } casos[] = {
        // the domestic worker's tax goes with the employees' and the partner's
        {QDate(2010, 4, 1), QDate(2010, 4, 30), "", "0|1|2|3|4|",
         "561|0|119.56|EMPRESA EXEMPLO LTDA|12345678000195 561|1|119.56|EMPRESA EXEMPLO LTDA|12345678000195 "
         "561|3|10.00|EMPRESA EXEMPLO LTDA|12345678000195 588|2|15.00|EMPRESA EXEMPLO LTDA|12345678000195"},
        // by payment date: the monthly payroll of March was paid in April
        {QDate(2010, 3, 1), QDate(2010, 3, 31), "", "0|1|2|3|4|", "561|0|7.00|EMPRESA EXEMPLO LTDA|12345678000195"},
        {QDate(2010, 4, 1), QDate(2010, 4, 9), "", "0|1|2|3|4|",
         "561|0|119.56|EMPRESA EXEMPLO LTDA|12345678000195 561|1|119.56|EMPRESA EXEMPLO LTDA|12345678000195 "
         "561|3|10.00|EMPRESA EXEMPLO LTDA|12345678000195"},
        {QDate(2010, 4, 1), QDate(2010, 4, 30), "", "2|4|", "588|2|15.00|EMPRESA EXEMPLO LTDA|12345678000195"},
        {QDate(2010, 4, 1), QDate(2010, 4, 30), "1090|", "2|4|", ""},
        {QDate(2010, 4, 1), QDate(2010, 4, 30), "1096|", "0|1|2|3|4|", "588|2|15.00|EMPRESA EXEMPLO LTDA|12345678000195"},
    };
    for (const auto& c : casos) {
        const QString pagamentos = *c.pagamentos ? QString::fromLatin1(c.pagamentos) : todos;
        EXPECT_EQ(linhas(sql, {{"I", c.inicio}, {"F", c.fim}, {"E", empresas()}, {"P", pagamentos}, {"T", QString::fromLatin1(c.tipos)}}),
                  QString::fromUtf8(c.guias))
            << c.inicio.toString(Qt::ISODate).toStdString() << " " << c.pagamentos << " " << c.tipos;
    }
    // a company not listed has none
    EXPECT_EQ(linhas(sql, {{"I", QDate(2010, 4, 1)}, {"F", QDate(2010, 4, 30)}, {"E", QString::number(d.outraEmpresa) + u'|'},
                           {"P", todos}, {"T", QStringLiteral("0|1|2|3|4|")}}),
              QString());
}

TEST_F(DarfGuidesTest, eachPersonsTaxPerPaymentKindComesUnderItsGuidesHead)
{
    const QString sql = QStringLiteral("SELECT CODIGO_RECEITA || '|' || COALESCE(TIPO_SADE, '-') || '|' || VALOR_GUIA || '|'"
                                       " || ID_TP_PAGAMENTO || '|' || TOTAL FROM DARF_IRRF(:I, :F, :S) WHERE TOTAL <> 0 ORDER BY 1");
    const QVariantMap abril{{"I", QDate(2010, 4, 1)}, {"F", QDate(2010, 4, 30)}};
    QVariantMap juntos = abril, separados = abril;
    juntos.insert(QStringLiteral("S"), QStringLiteral("N"));
    separados.insert(QStringLiteral("S"), QStringLiteral("S"));
    EXPECT_EQ(linhas(sql, juntos), QStringLiteral("561|-|0.00|1090|10.00 561|-|0.00|1090|119.56 561|-|0.00|1090|119.56 "
                                                  "588|-|0.00|1096|15.00"));
    EXPECT_EQ(linhas(sql, separados), QStringLiteral("561|0|0.00|1090|119.56 561|1|0.00|1090|119.56 561|3|0.00|1090|10.00 "
                                                     "588|2|0.00|1096|15.00"));
    // the persons whose tax was 0 still name their guide
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM DARF_IRRF(:I, :F, :S) WHERE TOTAL = 0"), juntos), QStringLiteral("2"));
}

TEST_F(DarfGuidesTest, thePisOfTheMonthIsEachCompanysLinesOfTheKindsAsked)
{
    const QString sql = QStringLiteral("SELECT TRIM(NOME) || '|' || CODIGO_RECEITA || '|' || VALOR_GUIA"
                                       " FROM DARF_PIS_FOLHA(:I, :F, :P)");
    const struct {
        QDate mes;
        const char *pagamentos, *guias;
    } casos[] = {
        {QDate(2010, 3, 1), "1090|", "EMPRESA EXEMPLO LTDA|8301|13.00 OUTRA EMPRESA LTDA|8301|20.00"},
        {QDate(2010, 3, 1), "1090|1093|", "EMPRESA EXEMPLO LTDA|8301|18.00 OUTRA EMPRESA LTDA|8301|20.00"},
        {QDate(2010, 3, 1), "1093|", "EMPRESA EXEMPLO LTDA|8301|5.00"},
        {QDate(2010, 3, 1), "1091|1092|1096|", ""},
        {QDate(2010, 4, 1), "1090|1093|", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(linhas(sql, {{"I", c.mes}, {"F", c.mes.addMonths(1).addDays(-1)}, {"E", empresas()},
                               {"P", QString::fromLatin1(c.pagamentos)}}),
                  QString::fromUtf8(c.guias))
            << c.pagamentos;
}

}  // namespace

// The reference of a time-card line as the payroll keeps it: hours a time clock gives as a decimal
// fraction become hours and minutes for a company that keeps its references that way.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "core/Currency.h"
#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Checks the stored procedure CONVERTEREFCARTAOPONTO from the outside: each test writes rows of
// parameter 30 into FP_PARAMETRO_VALORES, then converte passes a company, an event, a reference
// and a closing date and gives back the result as Brazilian text. SetUp prepares two companies and
// two events, one of TIPO 'H' and one of TIPO 'D', before each test.
QString u(const char* texto) { return QString::fromUtf8(texto); }

class TimeCardReferenceDbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = insereEmpresa(db(), u("0001"));
        outra = insereEmpresa(db(), u("0002"));
        horas = insereEvento(db(), u("0050"), u("HORAS EXTRAS"));
        dias = insereEvento(db(), u("0051"), u("FALTAS"));
        executaSql(db(), u("UPDATE FP_EVENTOS SET TIPO = 'H' WHERE ID = :E"), {{u("E"), horas}});
        executaSql(db(), u("UPDATE FP_EVENTOS SET TIPO = 'D' WHERE ID = :E"), {{u("E"), dias}});
    }
    QString converte(qint64 idEmpresa, qint64 idEvento, const char* referencia, QDate fim = QDate(2010, 3, 31))
    {
        // The parse result is dereferenced at once, so referencia must be a text that parse
        // accepts, written with a point. The answer carries a comma: "8.50" goes in and "8,30"
        // comes out.
        const QVariant v = valorSql(db(), u("SELECT VALOR_REFERENCIA FROM CONVERTEREFCARTAOPONTO(:E, :V, :R, :F)"),
                                    {{u("E"), idEmpresa}, {u("V"), idEvento}, {u("R"), QVariant::fromValue(*vcl::Currency::parse(u(referencia)))}, {u("F"), fim}});
        return v.value<vcl::Currency>().toBrazilian();
    }
    qint64 empresa = -1, outra = -1, horas = -1, dias = -1;
};

TEST_F(TimeCardReferenceDbTest, hoursBecomeHoursAndMinutesOnlyWhereTheCompanyKeepsThem)
{
    // The general value says decimal fractions; the company keeps hours and minutes.
    executaSql(db(), u("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, VALOR) VALUES (30, NULL, '2')"));
    // The space in '1 ' belongs to the case: the padded value must still count as option 1.
    executaSql(db(), u("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, VALOR) VALUES (30, :E, '1 ')"),
               {{u("E"), empresa}});
    struct Caso {
        const char* nome;
        qint64* idEmpresa;
        qint64* idEvento;
        const char* referencia;
        const char* esperado;
    };
    // The fraction times 60 gives the minutes, rounded and not cut: 0.25 gives 15, 0.99 gives 59.4
    // and so 59, 0.01 gives 0.6 and so 1.
    const Caso casos[] = {
        {"half an hour", &empresa, &horas, "8.50", "8,30"},
        {"a quarter", &empresa, &horas, "12.25", "12,15"},
        {"the largest fraction", &empresa, &horas, "1.99", "1,59"},
        {"one hundredth rounds to a minute", &empresa, &horas, "0.01", "0,01"},
        {"whole hours", &empresa, &horas, "220.00", "220,00"},
        {"days pass unchanged", &empresa, &dias, "2.50", "2,50"},
        {"a company on decimal fractions", &outra, &horas, "8.50", "8,50"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(converte(*c.idEmpresa, *c.idEvento, c.referencia), u(c.esperado)) << c.nome;
}

TEST_F(TimeCardReferenceDbTest, theOptionInForceAtTheMonthsLastDayDecides)
{
    // The row starts on 1 April, so a closing date of 31 March leaves 8.50 as it is, and one of 30
    // April turns the half hour into 30 minutes.
    executaSql(db(), u("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, DATA, VALOR) VALUES (30, :E, '2010-04-01', '1')"),
               {{u("E"), empresa}});
    EXPECT_EQ(converte(empresa, horas, "8.50", QDate(2010, 3, 31)), u("8,50"));
    EXPECT_EQ(converte(empresa, horas, "8.50", QDate(2010, 4, 30)), u("8,30"));
}

}  // namespace

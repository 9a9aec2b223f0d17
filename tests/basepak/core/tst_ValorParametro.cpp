// A stored parameter value read by its parameter's kind, as the dialogs leave it.
#include <gtest/gtest.h>

#include "core/UnitValorParametro.h"
#include "db/FbDatabase.h"
#include "support/TestDatabase.h"

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }
// The parsed result is dereferenced unchecked, so the text given here must be a valid amount. It
// is written with a point ("10.00"), while the stored values under test use a comma.
vcl::Currency c(const char* texto) { return *vcl::Currency::parse(u(texto)); }

// With the defaults, tipo('N') is a whole number: -1 decimals and no options is also what the
// catalogue gives for parameter 90 in the database test below.
TTipoParametro tipo(char t, int decimais = -1, bool opcoes = false) { return {QLatin1Char(t), decimais, opcoes}; }

TEST(ValorParametro, TheStoredTextIsReadByItsKind)
{
    struct Caso {
        const char* valor;
        TTipoParametro tipo;
        // Both the held type and the value must agree. "15 " of kind N without decimals gives
        // qint64 15, but "15," of kind N with 0 decimals gives a Currency.
        TValorParametro esperado;
    };
    // Blanks alone, or a mask with no digit typed, count as undefined and not as zero or an error.
    // The options flag outranks the kind: "1" of kind N with 2 decimals is read as the whole
    // number 1 once options is true.
    const std::vector<Caso> casos = {
        {"15 ", tipo('N'), qint64(15)},                   // the mask's blank after the digits
        {" 15", tipo('N'), qint64(15)},
        {"   ", tipo('N'), TParametroNaoDefinido{}},
        {"", tipo('N'), TParametroNaoDefinido{}},
        {"10,00", tipo('N', 2), c("10.00")},
        {"5 ,0 ", tipo('N', 2), c("5.00")},               // digits not typed stay blank
        {" ,  ", tipo('N', 2), TParametroNaoDefinido{}},
        {"15,", tipo('N', 0), c("15")},
        {"1234,56", tipo('$', 2), c("1234.56")},
        {"0,50", tipo('%', 2), c("0.50")},
        {"12,5", tipo('%', 2), c("12.50")},
        {"01/03/2024", tipo('D'), QDate(2024, 3, 1)},
        {"  /  /    ", tipo('D'), TParametroNaoDefinido{}},
        {"  SIM ", tipo('C'), u("SIM")},
        {"   ", tipo('C'), TParametroNaoDefinido{}},
        {"2", tipo('C', -1, true), qint64(2)},            // an option by its position
        {"1", tipo('N', 2, true), qint64(1)},
        {"5000000000", tipo('P'), qint64(5000000000)},    // the GPS code's id
    };
    for (const Caso& k : casos)
        EXPECT_EQ(LeValorParametro(u(k.valor), k.tipo), k.esperado) << '"' << k.valor << "\" of kind " << k.tipo.tipoValor.toLatin1();
}

TEST(ValorParametro, ATextThatIsNoValueOfItsKindIsRefused)
{
    struct Caso {
        const char* valor;
        TTipoParametro tipo;
    };
    // Nothing is repaired or rounded: a thousands point, a currency sign, an ISO date and a day
    // missing from the calendar all throw. "1,23456" is refused even though its kind declares five
    // decimals.
    const std::vector<Caso> casos = {
        {"1a", tipo('N')},        {"10,5", tipo('N')},      {"1.234,56", tipo('$', 2)}, {"R$ 10,00", tipo('$', 2)},
        {"31/02/2024", tipo('D')}, {"2024-03-01", tipo('D')}, {"x", tipo('C', -1, true)}, {"1,23456", tipo('%', 5)},
    };
    for (const Caso& k : casos)
        EXPECT_THROW(LeValorParametro(u(k.valor), k.tipo), EValorParametroInvalido) << k.valor;
}

class ValorParametroDb : public testsupport::DatabaseTest {};

// The calculation's road: the rows of GETPARAMETROS read by the kind of the shipped catalogue.
TEST_F(ValorParametroDb, AValueStoredAsTheMaskLeftItReadsByTheCataloguesKind)
{
    testsupport::executaSql(db(), u("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, VALOR) VALUES (90, '15 ')"));

    vcl::Transaction tr(db());
    const TTipoParametro dias = TipoParametro(tr, 90);
    EXPECT_EQ(dias.tipoValor, QLatin1Char('N'));
    EXPECT_EQ(dias.decimais, -1);
    EXPECT_FALSE(dias.opcoes);
    EXPECT_TRUE(TipoParametro(tr, 30).opcoes);
    // An id missing from the catalogue throws the same exception as a bad value, so a caller gets
    // no default kind to read with.
    EXPECT_THROW(TipoParametro(tr, 999), EValorParametroInvalido);

    vcl::Query q(tr, u("select data, valor from GETPARAMETROS(:param,:emp)"));
    q.setParam(u("param"), qint64(90));
    // A null company goes with the row inserted above, which names none.
    q.setParam(u("emp"), QVariant());
    q.open();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(LeValorParametro(q.asString(u("valor")), dias), TValorParametro{qint64(15)});
}

}  // namespace

// The brackets of a value table as the database keeps them: bounds in order and within their
// digits, no negative rate, the first bracket starting at zero, and the value to add or subtract
// with the four decimals of the published tables.
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include "db/FbDatabase.h"

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Writes brackets straight into FP_VALORES_FAIXA and checks which ones the database accepts and
// what it gives back. Both tests get a table id from novaTabela and add rows under it with faixa,
// with amounts made from text by c and wrapped as parameters by m. The first judges one bracket at
// a time; the second reads four back and works out a contribution from them.
QString u(const char* texto) { return QString::fromUtf8(texto); }
vcl::Currency c(const char* texto) { return *vcl::Currency::parse(u(texto)); }

class ValueTablesDbTest : public DatabaseTest {
protected:
    // Event 0900 is created on the first call and reused afterwards. The new table is found again
    // by DATA alone, so each table of a test needs a date of its own.
    qint64 novaTabela(const QDate& data)
    {
        const qint64 evento = valorSql(db(), u("SELECT ID FROM FP_EVENTOS WHERE CODIGO = '0900'")).isNull()
                                  ? insereEvento(db(), u("0900"), u("INSS"))
                                  : valorSql(db(), u("SELECT ID FROM FP_EVENTOS WHERE CODIGO = '0900'")).toLongLong();
        executaSql(db(), u("INSERT INTO FP_VALORES (ID, DATA, ID_EVENTO) VALUES (GEN_ID(GEN_FP_VALORES_ID, 1), :D, :E)"),
                   {{u("D"), data}, {u("E"), evento}});
        return valorSql(db(), u("SELECT ID FROM FP_VALORES WHERE DATA = :D"), {{u("D"), data}}).toLongLong();
    }
    // Bounds and rate are QVariant so that a case can leave one empty, as "no initial value" does.
    // A refusal leaves here as the exception of executaSql.
    void faixa(qint64 tabela, const char* numero, const QVariant& ini, const QVariant& fim, const QVariant& perc,
               const QVariant& adisub)
    {
        executaSql(db(), u("INSERT INTO FP_VALORES_FAIXA (ID, ID_VALORES, FAIXA, VALORINI, VALORFIM, PERCENTUAL, VR_ADISUB) "
                           "VALUES (GEN_ID(GEN_FP_VALORES_FAIXA_ID, 1), :V, :F, :I, :T, :P, :A)"),
                   {{u("V"), tabela}, {u("F"), u(numero)}, {u("I"), ini}, {u("T"), fim}, {u("P"), perc}, {u("A"), adisub}});
    }
};

QVariant m(const char* texto) { return QVariant::fromValue(c(texto)); }

TEST_F(ValueTablesDbTest, aBracketOutOfOrderOrOutOfItsDigitsOrWithANegativeRateIsRefused)
{
    struct Caso {
        const char* nome;
        QVariant ini, fim, perc;
        bool aceita;
    };
    // 999999999999.99 has twelve digits before the point and two after it, fourteen in all, and
    // passes; 1000000000000.00 has fifteen and is refused.
    const std::vector<Caso> casos = {
        {"ordinary", m("0"), m("1412.00"), m("7.5"), true},
        {"equal bounds", m("1000.00"), m("1000.00"), m("0"), true},
        {"the largest amount of fourteen digits", m("0"), m("999999999999.99"), m("0"), true},
        {"initial above final", m("2000.00"), m("1000.00"), m("7.5"), false},
        {"negative rate", m("0"), m("1412.00"), m("-5"), false},
        {"a fifteen-digit final value", m("0"), m("1000000000000.00"), m("7.5"), false},
        {"no initial value", QVariant(), m("1412.00"), m("7.5"), false},
    };
    const qint64 tabela = novaTabela(QDate(2024, 1, 1));
    for (const Caso& k : casos) {
        bool aceitou = true;
        try {
            faixa(tabela, "01", k.ini, k.fim, k.perc, m("0"));
        } catch (const vcl::DatabaseError&) {
            aceitou = false;
        }
        EXPECT_EQ(aceitou, k.aceita) << k.nome;
        // The cases share one table and the bracket number "01", so an accepted row must go before
        // the next case, or that case could be refused because of it.
        executaSql(db(), u("DELETE FROM FP_VALORES_FAIXA"));
    }
}

// The 2024 social-security table: with its deductions kept to four decimals, 3.000,21 yields
// 258,84, as the progressive sum of its brackets does; rounded to cents they would give 258,85.
TEST_F(ValueTablesDbTest, theValueToAddOrSubtractKeepsFourDecimalsAndTheBracketGivesTheExactContribution)
{
    const qint64 tabela = novaTabela(QDate(2024, 1, 1));
    // Each deduction makes two brackets meet at their common bound: 1412.00 × 1.5% = 21.18; adding
    // 2666.68 × 3% = 80.0004 gives 101.1804; adding 4000.03 × 2% = 80.0006 gives 181.181.
    faixa(tabela, "01", m("0"), m("1412.00"), m("7.5"), m("0"));
    faixa(tabela, "02", m("1412.01"), m("2666.68"), m("9"), m("-21.18"));
    faixa(tabela, "03", m("2666.69"), m("4000.03"), m("12"), m("-101.1804"));
    faixa(tabela, "04", m("4000.04"), m("7786.02"), m("14"), m("-181.181"));

    const vcl::Currency salario = c("3000.21");
    vcl::Transaction tr(db());
    vcl::Query q(tr, u("select valorini, valorfim, percentual, vr_adisub from fp_valores_faixa where (ID_VALORES = :xID) "
                       "order by FAIXA"));
    q.setParam(u("xID"), tabela);
    q.open();
    std::optional<vcl::Currency> inss;
    std::vector<vcl::Currency> deducoes;
    while (q.next()) {
        deducoes.push_back(q.asCurrency(u("vr_adisub")));
        // Both bounds are inclusive and neighbours lie one cent apart, so the salary fits one row,
        // here the third: 3000.21 × 12 / 100 = 360.0252, less 101.1804 is 258.8448, rounded once
        // at the end. The deduction is stored negative and therefore added.
        if (q.asCurrency(u("valorini")) <= salario && salario <= q.asCurrency(u("valorfim")))
            inss = (salario * q.asCurrency(u("percentual")) / 100 + q.asCurrency(u("vr_adisub")))
                       .roundedTo(2, vcl::Currency::Rounding::HalfEven);
    }
    ASSERT_EQ(deducoes.size(), 4u);
    EXPECT_EQ(deducoes[2], c("-101.1804"));
    EXPECT_EQ(deducoes[3], c("-181.181"));
    ASSERT_TRUE(inss.has_value());
    EXPECT_EQ(*inss, c("258.84"));
}

}  // namespace

// System parameters as the run reads them: the company's value in force at the date, else the
// general one, read once per run by the parameter's kind.
#include <gtest/gtest.h>

#include "calculo/Unitclasseerros.h"
#include "engine/UnitFolha.h"
#include "engine/UnitParametros.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <memory>

namespace {

using testsupport::executaSql;
using vcl::Currency;

enum : qint64 { ValorMinimoIRRF = 70, DiasAdiantamento = 90 };

class Parametros : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        empresa = testsupport::insereEmpresa(db(), QStringLiteral("0001"));
        outra = testsupport::insereEmpresa(db(), QStringLiteral("0002"));
        // the cases place their own values: without the minimum shipped
        executaSql(db(), QStringLiteral("delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 70"));
        tr = std::make_unique<vcl::Transaction>(db());
        folha = std::make_unique<TFolha>(*tr);
    }
    void TearDown() override
    {
        folha.reset();
        tr.reset();
        DatabaseTest::TearDown();
    }

    // A stored value; a null date for an undated one.
    void valor(qint64 parametro, const QVariant& idEmpresa, QDate data, const char* texto)
    {
        executaSql(db(), QStringLiteral("insert into FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, DATA, VALOR) "
                                        "values (:P, :E, :D, :V)"),
                   {{QStringLiteral("P"), parametro}, {QStringLiteral("E"), idEmpresa},
                    {QStringLiteral("D"), data.isValid() ? QVariant(data) : QVariant()},
                    {QStringLiteral("V"), QString::fromUtf8(texto)}});
    }
    void altera(qint64 parametro, const char* texto)
    {
        executaSql(db(), QStringLiteral("update FP_PARAMETRO_VALORES set VALOR = :V where ID_PARAMETRO = :P"),
                   {{QStringLiteral("P"), parametro}, {QStringLiteral("V"), QString::fromUtf8(texto)}});
    }
    TValorParametro le(qint64 parametro, qint64 idEmpresa, QDate data)
    {
        return folha->Parametros->GetParametroValor(parametro, idEmpresa, TDateTime(data));
    }

    qint64 empresa = 0, outra = 0;
    std::unique_ptr<vcl::Transaction> tr;
    std::unique_ptr<TFolha> folha;
};

TValorParametro reais(const char* valor) { return *Currency::parse(valor); }

TEST_F(Parametros, theCompanysValueInForceWinsElseTheGeneralOne)
{
    valor(ValorMinimoIRRF, QVariant(), QDate(2024, 1, 1), "10,00");
    valor(ValorMinimoIRRF, empresa, QDate(2024, 3, 1), "12,50");
    valor(ValorMinimoIRRF, outra, QDate(2024, 6, 1), "15,00");

    struct Caso {
        const char* nome;
        bool daOutra;  // the company whose only value is dated later
        QDate data;
        TValorParametro esperado;
    };
    const Caso casos[] = {
        {"before the company's date: the general value", false, QDate(2024, 2, 15), reais("10.00")},
        {"from the company's date: its own", false, QDate(2024, 3, 15), reais("12.50")},
        {"a company value dated later only: the general one", true, QDate(2024, 3, 15), reais("10.00")},
        {"from that later date: the company's", true, QDate(2024, 6, 1), reais("15.00")},
        {"before every date: not set", false, QDate(2023, 12, 31), TValorParametro{}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(le(ValorMinimoIRRF, c.daOutra ? outra : empresa, c.data), c.esperado) << c.nome;
}

TEST_F(Parametros, anUndatedValueAnswersEveryDateAndAnUnsetParameterNone)
{
    valor(DiasAdiantamento, QVariant(), QDate(), "15 ");
    for (QDate data : {QDate(1990, 1, 1), QDate(2024, 3, 15), QDate(2099, 12, 31)})
        EXPECT_EQ(le(DiasAdiantamento, empresa, data), TValorParametro{qint64(15)}) << data.toString().toStdString();
    EXPECT_EQ(le(ValorMinimoIRRF, empresa, QDate(2024, 3, 15)), TValorParametro{});
}

TEST_F(Parametros, aParameterAndCompanyAreReadOncePerRun)
{
    valor(ValorMinimoIRRF, empresa, QDate(2024, 3, 1), "12,50");
    EXPECT_EQ(le(ValorMinimoIRRF, empresa, QDate(2024, 3, 15)), reais("12.50"));
    altera(ValorMinimoIRRF, "99,00");  // committed: a second read would see it
    EXPECT_EQ(le(ValorMinimoIRRF, empresa, QDate(2024, 3, 15)), reais("12.50"));
    EXPECT_EQ(le(ValorMinimoIRRF, empresa, QDate(2024, 4, 1)), reais("12.50"));
    ASSERT_NE(folha->Parametros->FindParametro(ValorMinimoIRRF), nullptr);
    EXPECT_EQ(folha->Parametros->FindParametro(ValorMinimoIRRF)->FindParametroValores(empresa)->Count(), 1);
}

TEST_F(Parametros, aRowThatIsNoValueOfItsKindFailsAndIsReadAgainNextTime)
{
    valor(DiasAdiantamento, QVariant(), QDate(), "quinze");
    try {
        le(DiasAdiantamento, empresa, QDate(2024, 3, 15));
        FAIL() << "read";
    } catch (const EParametrosTabelaError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Erro na tabela de parâmtros."));
    }
    EXPECT_EQ(folha->Parametros->GetParametro(DiasAdiantamento)->FindParametroValores(empresa), nullptr);

    altera(DiasAdiantamento, "15");
    EXPECT_EQ(le(DiasAdiantamento, empresa, QDate(2024, 3, 15)), TValorParametro{qint64(15)});
}

}  // namespace

// A company's payroll settings: read and checked once per run, in a fixed order of checks; a
// company that fails a check is not kept, so the next request reads it again.
#include <gtest/gtest.h>

#include "calculo/UnitCalendario.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitFolha.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <memory>
#include <optional>

namespace {

using testsupport::executaSql;
using testsupport::valorSql;

// The settings of a company as the registry may hold them (nullptr: a null column).
struct Cadastro {
    // The defaults pass every check, so a case overrides just the field it is about. Read back
    // they give salary type 1 ("D"), rounding 1, regime 0 ("1"), advance rounding 0 and PIS false.
    const char* salario = "D";
    const char* arredondamento = "1";
    const char* regime = "1";
    const char* adiantamento = "0";
    const char* pis = "N";
    bool comCidade = true;
};

// A null pointer becomes an invalid QVariant, which is bound as SQL NULL. This keeps "not
// informed" apart from an empty text, and the regime check has a message of its own for it.
QVariant coluna(const char* valor)
{
    return valor ? QVariant(QString::fromUtf8(valor)) : QVariant();
}

class Empresa : public testsupport::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        id = testsupport::insereEmpresa(db(), QStringLiteral("0007"), QStringLiteral("COMERCIO DE TESTE LTDA"));
        cidade = valorSql(db(), QStringLiteral("select ID from GE_CIDADES where CODIGO = '3550308'")).toLongLong();
    }
    void TearDown() override
    {
        // The run goes before the transaction it was built on, and both go before the base class
        // tears the database down.
        folha.reset();
        tr.reset();
        DatabaseTest::TearDown();
    }

    // Writes through db(), not through the run's transaction. All five settings and the city are
    // written on each call, so nothing of the previous case is left in the row.
    void cadastra(const Cadastro& c)
    {
        executaSql(db(), QStringLiteral("update GE_EMPRESAS set ID_CIDADE = :C where ID = :ID"),
                   {{QStringLiteral("C"), c.comCidade ? QVariant(cidade) : QVariant()}, {QStringLiteral("ID"), id}});
        executaSql(db(), QStringLiteral("update GE_EMPRESAS_FOLHA set SAL_MENSAL_TIPO = :S, ARRED_TIPO = :A, "
                                        "TIPO_REGIME = :R, ARRED_ADTO = :AD, PIS_FOLHA = :P where ID_EMPRESA = :ID"),
                   {{QStringLiteral("S"), coluna(c.salario)}, {QStringLiteral("A"), coluna(c.arredondamento)},
                    {QStringLiteral("R"), coluna(c.regime)}, {QStringLiteral("AD"), coluna(c.adiantamento)},
                    {QStringLiteral("P"), coluna(c.pis)}, {QStringLiteral("ID"), id}});
    }
    // Builds the transaction and the run at the first call and hands out the same run afterwards.
    // A test that wants the company read afresh resets folha first; the next call then replaces
    // the transaction as well, when no run uses the old one any more.
    TFolha& run()
    {
        if (!folha) {
            tr = std::make_unique<vcl::Transaction>(db());
            folha = std::make_unique<TFolha>(*tr);
        }
        return *folha;
    }
    // The message of the company's failure; nothing when it was read.
    std::optional<QString> falha()
    {
        // Only EFolhaError becomes a message. Another exception escapes and fails the test, and a
        // successful read gives nullopt, which compares unequal to every expected text.
        try {
            run().EmpresaCache->GetEmpresa(id);
            return std::nullopt;
        } catch (const EFolhaError& e) {
            return e.Message();
        }
    }

    qint64 id = 0;
    qint64 cidade = 0;
    std::unique_ptr<vcl::Transaction> tr;
    std::unique_ptr<TFolha> folha;
};

TEST_F(Empresa, readsEachSettingByItsCode)
{
    struct Caso {
        const char* nome;
        Cadastro cadastro;
        int salario, arredondamento, regime, adiantamento;
        bool pis;
    };
    // The expected numbers follow the registry codes: a null salary type reads as 2, a null
    // rounding as 0, and regime "1" and "2" become 0 and 1. Case matters differently by column:
    // "d" and "h" are accepted as salary types, while "s" for PIS reads as false.
    const Caso casos[] = {
        {"days in lower case", {.salario = "d"}, 1, 1, 0, 0, false},
        {"hours in lower case", {.salario = "h"}, 0, 1, 0, 0, false},
        {"salary type not informed", {.salario = nullptr}, 2, 1, 0, 0, false},
        {"no rounding when null", {.arredondamento = nullptr}, 1, 0, 0, 0, false},
        {"rounding to units, cash regime", {.arredondamento = "2", .regime = "2"}, 1, 2, 1, 0, false},
        {"advance rounding 4, PIS on the payroll", {.adiantamento = "4", .pis = "S"}, 1, 1, 0, 4, true},
        {"advance rounding null, PIS in lower case", {.adiantamento = nullptr, .pis = "s"}, 1, 1, 0, 0, false},
    };
    for (const Caso& c : casos) {
        cadastra(c.cadastro);
        // Without a new run GetEmpresa would return the company kept from the previous case, and
        // the settings just written would not be seen.
        folha.reset();
        TEmpresa* empresa = run().EmpresaCache->GetEmpresa(id);
        EXPECT_EQ(empresa->TipoSalarioMensal, c.salario) << c.nome;
        EXPECT_EQ(empresa->TipoArredondamento, c.arredondamento) << c.nome;
        EXPECT_EQ(empresa->TipoRegime, c.regime) << c.nome;
        EXPECT_EQ(empresa->TipoArredondamentoAdiantamento, c.adiantamento) << c.nome;
        EXPECT_EQ(empresa->PISFolha, c.pis) << c.nome;
        EXPECT_EQ(empresa->GetDescricao(), QStringLiteral("0007 - COMERCIO DE TESTE LTDA")) << c.nome;
        // Compares pointers: the company must refer to the very city object that the run's
        // calendar hands out, not to an equal one.
        EXPECT_EQ(empresa->Cidade, run().Calendario->Cidades.GetCidade(cidade)) << c.nome;
        EXPECT_EQ(empresa->EventosFixos, nullptr) << c.nome;  // it takes no fixed-event group
    }
}

TEST_F(Empresa, refusesAWrongSettingWithTheFirstMessageOfTheChecksOrder)
{
    struct Caso {
        const char* nome;
        Cadastro cadastro;
        const char* mensagem;
    };
    // The last two cases break several settings at once. With salary type "X", a null regime and
    // no city, just the salary message may come out, which pins the order of the checks and not
    // merely their texts.
    const Caso casos[] = {
        {"salary type", {.salario = "X"}, "Tipo de saláro da empresa está incorreto."},
        {"rounding", {.arredondamento = "3"}, "Tipo de arredondamento incorreto no cadastro da empresa."},
        {"regime not informed", {.regime = nullptr}, "Tipo de regime não informado no cadastro da empresa."},
        {"regime", {.regime = "3"}, "Tipo de regime incorreto no cadastro da empresa."},
        {"advance rounding", {.adiantamento = "5"}, "Tipo de arredondamento do adiantamento incorreto no cadastro da empresa."},
        {"no city", {.comCidade = false}, "A empresa:0007 - COMERCIO DE TESTE LTDA não tem cidade cadastrada."},
        {"salary type before regime and city",
         {.salario = "X", .regime = nullptr, .comCidade = false},
         "Tipo de saláro da empresa está incorreto."},
        {"rounding before advance rounding", {.arredondamento = "9", .adiantamento = "9"},
         "Tipo de arredondamento incorreto no cadastro da empresa."},
    };
    for (const Caso& c : casos) {
        cadastra(c.cadastro);
        folha.reset();
        EXPECT_EQ(falha(), QString::fromUtf8(c.mensagem)) << c.nome;
        // This run() is the one that has just failed, since folha was not reset in between. A null
        // result therefore shows that the refused company was not left in the cache half read.
        EXPECT_EQ(run().EmpresaCache->FindEmpresa(id), nullptr) << c.nome;
    }
}

TEST_F(Empresa, aCompanyThatDoesNotExistIsSaidSo)
{
    // The id is a member of the fixture, and gtest builds a new fixture for each test, so shifting
    // it here does not reach the others.
    id = id + 1000;
    EXPECT_EQ(falha(), QString::fromUtf8("Empresa não existe!"));
}

TEST_F(Empresa, aFailedCompanyIsReadAgainAndAReadOneIsKept)
{
    // No reset of folha occurs in this test, so all the reads go through one run and one cache.
    // The order matters: a failure first, then a successful read, then a change that must stay
    // unseen.
    cadastra({.regime = nullptr});
    EXPECT_EQ(falha(), QString::fromUtf8("Tipo de regime não informado no cadastro da empresa."));

    cadastra({.regime = "2"});  // mended in the registry while the run goes on
    TEmpresa* empresa = run().EmpresaCache->GetEmpresa(id);
    EXPECT_EQ(empresa->TipoRegime, 1);

    cadastra({.regime = "1"});  // not seen: the run keeps what it read
    EXPECT_EQ(run().EmpresaCache->GetEmpresa(id), empresa);
    EXPECT_EQ(empresa->TipoRegime, 1);
}

TEST_F(Empresa, hoursAreFractionsUnlessParameter30SaysOtherwise)
{
    cadastra({});
    struct Caso {
        const char* valor;  // nullptr: no value
        bool fracao;
    };
    // Of these values "2" and a missing row mean fractions; "1" and the unknown "3" do not. The
    // default for no value thus differs from the one for an unknown value.
    const Caso casos[] = {{"1", false}, {"2", true}, {nullptr, true}, {"3", false}};
    for (const Caso& c : casos) {
        // Clears the row of the previous case, so that the nullptr case really runs without a
        // value and the others find exactly one.
        executaSql(db(), QStringLiteral("delete from FP_PARAMETRO_VALORES"));
        if (c.valor)
            executaSql(db(), QStringLiteral("insert into FP_PARAMETRO_VALORES (ID_PARAMETRO, ID_EMPRESA, VALOR) "
                                            "values (30, :E, :V)"),
                       {{QStringLiteral("E"), id}, {QStringLiteral("V"), QString::fromUtf8(c.valor)}});
        folha.reset();
        EXPECT_EQ(run().EmpresaCache->GetEmpresa(id)->GetFracaodeHoras(TDateTime(2024, 3, 31, 23, 59, 59, 999)),
                  c.fracao)
            << (c.valor ? c.valor : "no value");
    }
}

}  // namespace

// The engine's class tree: the calculation kinds and events stand on the calculation base and the
// sorted lists, the factory knows its kinds, and what is not built yet says so.
#include <gtest/gtest.h>

#include "calculo/Unitclasseerros.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEventosSistemaSimples.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitMedias.h"
#include "engine/UnitNaoConstruido.h"

#include <stdexcept>
#include <type_traits>

namespace {

using vcl::Currency;

// A fold over && asks std::is_base_of for each derived type, so one failing pair stops the build.
// Indirect ancestors count too, which lets a list name grandchildren beside children.
template <class Base, class... Derivadas>
constexpr bool todasDerivamDe = (std::is_base_of_v<Base, Derivadas> && ...);

static_assert(todasDerivamDe<TListSorted, TCentrosCustos, TEventos, TFuncionarios, TEmpresaCache, TDateRanges,
                             TListaEventosAssociados, TListaMensalCalculos, TCalculosIntermediarios>);
// A calculation is itself the list of its cost centres, so Count() and GetItems() on a TCalculo
// speak of cost centres and not of events.
static_assert(todasDerivamDe<TCentrosCustos, TCalculo, TEventosLancadosFuncionario>);
static_assert(todasDerivamDe<TCalculo, TCalculoAdiantamento, TCalculoMensal, TCalculoSemanal, TCalculoQuinzenal,
                             TCalculo13Salario, TCalculoFerias, TCalculoRecisao, TCalculoAvulso, TCalculoComplemento,
                             TCalculoIntermediario>);
static_assert(todasDerivamDe<TEventos, TCentroCusto, TEventosCache, TMediaEventosDeMedia>);
static_assert(todasDerivamDe<TMediaEventosDeMedia, TMediaSalarioVariavel, TMediasFerias, TMedias13, TMediasRescisao>);
static_assert(todasDerivamDe<TFuncionarios, TPagamento>);
static_assert(todasDerivamDe<TDateRanges, TFerias, TAfastamentos, TFeriasCheck>);
static_assert(todasDerivamDe<TEventoSalarioMensalista, TEventoFerias, TEventoAbonoPecuniario>);
static_assert(todasDerivamDe<TEventoFerias, TEventoRecesso30Dias, TEventoFeriasEmDobro, TEventoFeriasEmDobroNaRescisao>);
static_assert(todasDerivamDe<TEvento13Salario, TEvento1Parc13Vencimento, TEventoAfastamentoPagoPeloINSS13>);
static_assert(todasDerivamDe<TEvento, TEventoSalarioMensalista, TEventoIRRF, TEventoSalarioContratual,
                             TEventoSalarioVariavel, TEventoDeducaoDependente13Sal, TEvento1Parc13Desconto,
                             TEventoMediasVariaveisSemAbono, TEventoMediasVariaveisFerias,
                             TEventoMediasVariaveisFeriasResc, TEventoMediasVariaveis13Sal,
                             TEventoMediasVariaveis13Indeniz, TEventoArredondamento13SalVenc, TEventoFeriasVencidas,
                             TEventoFeriasProporcionais, TEvento13SalarioNaRescisao, TEvento13Indenizado>);
// Both kinds must stay instantiable: a pure virtual added to TCalculo and not overridden in them
// breaks the build here.
static_assert(!std::is_abstract_v<TCalculoSemanal> && !std::is_abstract_v<TCalculoIntermediario>);

TEST(CreateCalculo, givesNothingForAKindWithoutACalculation)
{
    // The owner passed is null as well, so the factory has to answer null for these four kinds
    // without needing an employee.
    for (TTipoPagamento tipo : {tpNenhum, tp13SalarioIndenizado, tpFeriasNaRescisao, tpComplementoRetroativo})
        EXPECT_EQ(TCalculo::CreateCalculo(nullptr, tipo, TDateTime(2021, 1, 1), 1, TDateTime(2021, 1, 5), MinDateTime,
                                          nullptr, nullptr, nullptr, nullptr, false),
                  nullptr)
            << int(tipo);
}

TEST(TCalculo, refusesAnOwnerThatIsNotAnEmployee)
{
    TObject outro;
    try {
        // The exception leaves the constructor, so calculo never exists and its destructor does
        // not run. The owner is a bare TObject, which the compiler accepts and only a check at run
        // time can refuse.
        TCalculoMensal calculo(&outro, TDateTime(2021, 1, 1), 1, TDateTime(2021, 1, 5), MinDateTime, nullptr, nullptr,
                               nullptr, nullptr, false);
        FAIL() << "created";
    } catch (const ECalculoCreateErrorOwnerInvalido& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("Erro criando calculo, owner inválido."));
    }
}

TEST(TListaEventosAssociados, holdsEachIdOnceInOrder)
{
    TListaEventosAssociados lista;
    EXPECT_FALSE(lista.FindEvento(7));
    // add returns the position taken in the sorted list: 30 goes to 0, 10 goes before it at 0
    // again, and 20 lands between them at 1.
    EXPECT_EQ(lista.add(30), 0);
    EXPECT_EQ(lista.add(10), 0);
    EXPECT_EQ(lista.add(20), 1);
    EXPECT_LT(lista.add(20), 0);  // already there: nothing changes
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.GetValue(0), 10);
    EXPECT_EQ(lista.GetValue(2), 30);
    EXPECT_TRUE(lista.FindEvento(20));
    EXPECT_FALSE(lista.FindEvento(25));
    // After Clear a search for an id held before must miss, so no old entry may stay reachable.
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_FALSE(lista.FindEvento(20));
}

TEST(TEvento, startsNotSetAndResets)
{
    TEvento evento;
    // Not set is a value of its own and differs from zero: an excluded event further down holds
    // Currency(), while a reset one holds NaoDefinidoCurrency again.
    EXPECT_EQ(evento.Referencia(), NaoDefinidoCurrency);
    EXPECT_EQ(evento.ReadFValor(), NaoDefinidoCurrency);
    EXPECT_EQ(evento.ReadFvalorBaseEvento(), NaoDefinidoCurrency);
    EXPECT_EQ(evento.IDcc(), NaoDefinido);
    EXPECT_EQ(evento.IDEventoSistema(), NaoDefinido);
    EXPECT_EQ(evento.Multiplicador(), 1.0);
    EXPECT_EQ(evento.EstadoEvento(), ecNaoCalculado);
    EXPECT_EQ(evento.TipoDeOperacaoDoValor(), tovNenhum);
    EXPECT_FALSE(evento.ReferenciaIsConstant());
    EXPECT_TRUE(TEventoIRRF().ReferenciaIsConstant());

    // a value written directly is rounded to cents, half to even, and touches no state
    const std::pair<const char*, const char*> casos[] = {{"2.675", "2.68"}, {"2.665", "2.66"}, {"-2.675", "-2.68"}};
    // 2.675 lies halfway and goes to the even cent 2.68, 2.665 goes down to 2.66, and the negative
    // mirrors the positive. Parsing from text keeps the third decimal, which the tie depends on.
    for (const auto& [valor, esperado] : casos) {
        evento.SetValorDiretamente(*Currency::parse(valor));
        EXPECT_EQ(evento.ReadFValor(), *Currency::parse(esperado)) << valor;
    }
    EXPECT_EQ(evento.EstadoEvento(), ecNaoCalculado);

    // The reference is written first to show what each step keeps: excluding gives a value of zero
    // and a base state of calculated, ResetBase undoes those two, and only Reset takes the
    // reference away.
    evento.SetReferenciaDiretamente(Currency::fromInt(30));
    evento.ExcluirEvento();
    EXPECT_TRUE(evento.Excluido());
    EXPECT_EQ(evento.ReadFValor(), Currency());
    EXPECT_EQ(evento.EstadoBase(), ecCalculado);
    evento.ResetBase();
    EXPECT_EQ(evento.Referencia(), Currency::fromInt(30));  // the reference stays
    EXPECT_EQ(evento.ReadFValor(), NaoDefinidoCurrency);
    EXPECT_EQ(evento.EstadoEvento(), ecNaoCalculado);
    evento.Reset();
    EXPECT_EQ(evento.Referencia(), NaoDefinidoCurrency);
}

// Every operation of the tree is built now; an operation left to come says so by its name.
TEST(ArvoreCalculo, saysWhatIsNotBuiltYet)
{
    try {
        NaoConstruido("TCalculo::Operacao");
        FAIL();
    } catch (const std::logic_error& e) {
        // The comparison is byte by byte, so the accented message must have the same encoding in
        // the engine's source and here.
        EXPECT_STREQ(e.what(), "TCalculo::Operacao: ainda não construído");
    }
}

}  // namespace

namespace {

// The calculation base alone, as the kinds build on it (a kind would go on with AfterCreate).
struct CalculoBase : TCalculo {
    using TCalculo::TCalculo;
};

class CalculoDeUmFuncionario : public ::testing::Test {
protected:
    // The reference date is given in mid-month and the kind is a complement, because the
    // constructor has to turn these into the first of the month and the flag tested below.
    TPagamento pagamento{nullptr,       tpComplementoMensal, TDateTime(2021, 6, 17), TDateTime(2021, 7, 5), 2,
                         tplNenhum,     NaoDefinido,         MinDateTime,            MinDateTime};
    // The employee keeps a pointer to the payment, so pagamento has to stay declared before it:
    // members are built in this order and destroyed in reverse.
    TFuncionario funcionario{&pagamento, 7};
};

TEST_F(CalculoDeUmFuncionario, aPaymentKeepsItsMonthAndComplementFlag)
{
    // 17/06/2021 becomes 01/06/2021: a payment refers to a whole month, whatever day it is given.
    EXPECT_EQ(pagamento.DataReferencia, TDateTime(2021, 6, 1));
    EXPECT_EQ(pagamento.Complemento, "S");
    EXPECT_EQ(pagamento.Count(), 0);  // reads no employees
}

TEST_F(CalculoDeUmFuncionario, startsWithEverythingNotSet)
{
    // The short constructor takes reference, payment date and sequence from the employee's
    // payment; the long one used in the tests below gets them as arguments.
    CalculoBase calculo(&funcionario);  // dates and sequence from the payment
    EXPECT_EQ(calculo.Funcionario, &funcionario);
    EXPECT_EQ(calculo.DataReferencia, TDateTime(2021, 6, 1));
    EXPECT_EQ(calculo.DataPagamento, TDateTime(2021, 7, 5));
    EXPECT_EQ(calculo.Sequencia, 2);
    EXPECT_EQ(calculo.ID, NaoDefinido);
    EXPECT_EQ(calculo.ValorSalario, NaoDefinidoCurrency);
    // MinDateTime marks a date that is not set. The period stays open until a kind gives it, which
    // the base constructor does not do.
    EXPECT_EQ(calculo.DataInicioReferencia, MinDateTime);
    EXPECT_EQ(calculo.DataComplementoRetroativo, MinDateTime);
    // Neither the rule nor the count is decided at construction; -1 cannot be mistaken for a
    // month's length.
    EXPECT_EQ(calculo.TipoDiasMes, tdmNaoDecidido);
    EXPECT_EQ(calculo.DiasNoMes, -1);
    EXPECT_FALSE(calculo.SomenteLeitura);
    EXPECT_TRUE(calculo.CalculaComplementos);
    ASSERT_NE(calculo.ListaEventosAssociados, nullptr);
    EXPECT_EQ(calculo.Count(), 0);
}

TEST_F(CalculoDeUmFuncionario, describesItselfForTheLog)
{
    CalculoBase calculo(&funcionario, TDateTime(2021, 3, 1), 1, TDateTime(2021, 4, 5), MinDateTime, nullptr, nullptr,
                        nullptr, nullptr, true);
    EXPECT_TRUE(calculo.SomenteLeitura);
    const std::pair<TTipoPagamento, const char*> casos[] = {
        {tpMensal, "Mensal (Ref:03/2021 Seq:1)"},
        {tp13Salario, "13° (Ref:03/2021 Seq:1)"},
        {tpComplementoFerias, "Complemento de férias (Ref:03/2021 Seq:1)"},
    };
    // One object changes its kind three times, so the description has to be made from the current
    // kind at each call and not kept from the first.
    for (const auto& [tipo, texto] : casos) {
        calculo.SetTipo(tipo);
        EXPECT_EQ(calculo.GetDescricao(), QString::fromUtf8(texto));
    }
}

TEST_F(CalculoDeUmFuncionario, countsTheDaysOfTheMonthByItsRule)
{
    // February of a leap year separates the two rules: 29 days by the calendar, 30 by the fixed
    // month.
    CalculoBase calculo(&funcionario, TDateTime(2020, 2, 10), 1, TDateTime(2020, 3, 5), MinDateTime, nullptr, nullptr,
                        nullptr, nullptr, false);
    calculo.SetTipoDiasMes(tdmDiasCalendario);
    EXPECT_EQ(calculo.GetDiasNoMes(), 29);
    // The count of 29 was already asked for, so changing the rule must also drop any count kept
    // from the old one.
    calculo.SetTipoDiasMes(tdm30Dias);
    EXPECT_EQ(calculo.GetDiasNoMes(), 30);
}

}  // namespace

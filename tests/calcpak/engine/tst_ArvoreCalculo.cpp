// The engine's class tree: the calculation kinds and events stand on the calculation base and the
// sorted lists, the factory knows its kinds, and what is not built yet says so.
#include <gtest/gtest.h>

#include "calculo/Unitclasseerros.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFuncionario.h"
#include "engine/UnitMedias.h"

#include <stdexcept>
#include <type_traits>

namespace {

using vcl::Currency;

template <class Base, class... Derivadas>
constexpr bool todasDerivamDe = (std::is_base_of_v<Base, Derivadas> && ...);

static_assert(todasDerivamDe<TListSorted, TCentrosCustos, TEventos, TFuncionarios, TEmpresaCache, TDateRanges,
                             TListaEventosAssociados, TListaMensalCalculos, TCalculosIntermediarios>);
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
static_assert(!std::is_abstract_v<TCalculoSemanal> && !std::is_abstract_v<TCalculoIntermediario>);

TEST(CreateCalculo, givesNothingForAKindWithoutACalculation)
{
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
    EXPECT_EQ(lista.add(30), 0);
    EXPECT_EQ(lista.add(10), 0);
    EXPECT_EQ(lista.add(20), 1);
    EXPECT_LT(lista.add(20), 0);  // already there: nothing changes
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.GetValue(0), 10);
    EXPECT_EQ(lista.GetValue(2), 30);
    EXPECT_TRUE(lista.FindEvento(20));
    EXPECT_FALSE(lista.FindEvento(25));
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_FALSE(lista.FindEvento(20));
}

TEST(TEvento, startsNotSetAndResets)
{
    TEvento evento;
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
    for (const auto& [valor, esperado] : casos) {
        evento.SetValorDiretamente(*Currency::parse(valor));
        EXPECT_EQ(evento.ReadFValor(), *Currency::parse(esperado)) << valor;
    }
    EXPECT_EQ(evento.EstadoEvento(), ecNaoCalculado);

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

TEST(ArvoreCalculo, saysWhatIsNotBuiltYet)
{
    TEventosCache cache(nullptr, nullptr);
    EXPECT_THROW(cache.GetEvento(1), std::logic_error);
    TEvento evento;
    EXPECT_THROW(evento.GetValor(), std::logic_error);
    EXPECT_THROW(TEventoIRRF().CalculaValorEvento(), std::logic_error);
}

}  // namespace

// The payroll event evaluates lazily in its cost centre: the formula of its kind over its base and
// reference, proportionality, multiplier, limit and the sharing over the cost centres, rounded once
// to cents; a divisor of zero is reported for that event and leaves its value unset.
#include "CalculoDeTeste.h"

#include "calculo/UnitCritica.h"
#include "calculo/Unitclasseerros.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace testecalculo;
using vcl::Currency;

struct CasoFormula {
    // Also serves as the gtest name of the case, so it must be unique in the suite and made of
    // letters, digits and underscores only.
    const char* nome;
    Definicao definicao;
    const char* base;
    const char* referencia;  // nullptr: not set
    const char* diasTrabalhados;
    const char* esperado;
};

class FormulaDoEvento : public ::testing::TestWithParam<CasoFormula> {};

TEST_P(FormulaDoEvento, givesTheValueInCents)
{
    const CasoFormula& k = GetParam();
    UmCalculo calculo;
    // The days worked are set before the event is created, so its whole life sees the same
    // proportion.
    calculo.calculo->DiasTrabalhados = c(k.diasTrabalhados);
    TEvento* e = calculo.evento(k.definicao);
    e->SetvalorBaseEvento(c(k.base));
    if (k.referencia)
        e->SetReferencia(c(k.referencia));
    // GetValor comes first because it triggers the lazy evaluation; the three checks after it
    // inspect the state it leaves behind: the value for compositions, the computed state and the
    // origin of the value.
    EXPECT_EQ(e->GetValor(), c(k.esperado));
    EXPECT_EQ(e->ReadFValorParaComposicao(), c(k.esperado));
    EXPECT_EQ(e->EstadoEvento(), ecCalculado);
    EXPECT_EQ(e->TipoDeOperacaoDoValor(), tovCalculado);
}

Definicao def(TTiposEventos tipo, double indice = 1)
{
    Definicao d;
    d.tipo = tipo;
    d.indice = indice;
    return d;
}

// Switches the event from its index to numerator over denominator. The index keeps the 1 that def
// gives it, so an expected value differs from the plain formula by the fraction alone.
Definicao fracao(TTiposEventos tipo, double numerador, double denominador)
{
    Definicao d = def(tipo);
    d.tipoIndice = tidEvFracao;
    d.numerador = numerador;
    d.denominador = denominador;
    return d;
}

// Takes the definition by value and returns the changed copy, so a case can be written as a single
// expression. The parameter is a plain function pointer, hence the lambdas passed to it cannot
// capture anything.
Definicao com(Definicao d, void (*muda)(Definicao&))
{
    muda(d);
    return d;
}

// Days: 3000.00 / 30 * 10 = 1000.00, and half of it for 15 days worked. Hours: 2200.00 / 220 * 10
// = 100.00, times 3/2 = 150.00. The half cents show rounding to even: 0.20 / 8 = 0.025 gives 0.02,
// 0.20 * 3 / 8 = 0.075 gives 0.08, and 100.01 * 1.5 = 150.015 gives 150.02. A limit of -1.00 means
// none is set, while 1000.00 cuts 1500.00.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormulaDoEvento,
    ::testing::Values(
        CasoFormula{"ReferenceTimesBase", def(teReferencia), "150.00", "10", "30", "1500.00"},
        CasoFormula{"ReferenceNotSetIsZero", def(teReferencia), "150.00", nullptr, "30", "0.00"},
        CasoFormula{"DaysOfA30DayMonth", def(teDias), "3000.00", "10", "30", "1000.00"},
        CasoFormula{"DaysProportionalTo15Days", com(def(teDias), [](Definicao& d) { d.proporcional = true; }),
                    "3000.00", "10", "15", "500.00"},
        CasoFormula{"HoursOver220MonthlyHours", def(teHoras), "2200.00", "10", "30", "100.00"},
        CasoFormula{"HoursByFraction", fracao(teHoras, 3, 2), "2200.00", "10", "30", "150.00"},
        CasoFormula{"DaysByFraction", fracao(teDias, 1, 2), "3000.00", "10", "30", "500.00"},
        CasoFormula{"ReferenceByFraction", fracao(teReferencia, 2, 3), "100.00", "1", "30", "66.67"},
        CasoFormula{"ValueByFractionAThird", fracao(teValor, 1, 3), "100.00", nullptr, "30", "33.33"},
        CasoFormula{"AnExactHalfCentGoesToTheEvenCentDown", fracao(teValor, 1, 8), "0.20", nullptr, "30", "0.02"},
        CasoFormula{"AnExactHalfCentGoesToTheEvenCentUp", fracao(teValor, 3, 8), "0.20", nullptr, "30", "0.08"},
        CasoFormula{"ProportionalToAThirdIsRoundedOnce",
                    com(def(teValor), [](Definicao& d) { d.proporcional = true; }), "1000.00", nullptr, "10",
                    "333.33"},
        CasoFormula{"LimitCuts", com(def(teReferencia), [](Definicao& d) { d.limite = c("1000.00"); }), "150.00",
                    "10", "30", "1000.00"},
        CasoFormula{"LimitNotSetCutsNothing", com(def(teReferencia), [](Definicao& d) { d.limite = c("-1.00"); }),
                    "150.00", "10", "30", "1500.00"},
        CasoFormula{"LimitAboveTheValueCutsNothing",
                    com(def(teReferencia), [](Definicao& d) { d.limite = c("2000.00"); }), "150.00", "10", "30",
                    "1500.00"},
        CasoFormula{"Multiplier", com(def(teValor), [](Definicao& d) { d.multiplicador = 1.5; }), "100.01", nullptr,
                    "30", "150.02"}),
    [](const ::testing::TestParamInfo<CasoFormula>& i) { return std::string(i.param.nome); });

// Two proportional day events, by index and by fraction, of a calculation with 15 days worked.
struct DoisProporcionais {
    DoisProporcionais()
    {
        calculo.calculo->DiasTrabalhados = c("15");
        Definicao d = def(teDias);
        d.proporcional = true;
        porIndice = calculo.evento(d);
        Definicao f = fracao(teDias, 1, 1);
        // Gives the second event an id of its own, so that the two do not meet as one event in the
        // same calculation.
        f.id = 11;
        f.proporcional = true;
        porFracao = calculo.evento(f);
    }
    // Holds the calculation in which both events were created. The two pointers below are borrowed
    // from it and are not deleted by the tests, so they may be used only while this object lives.
    UmCalculo calculo;
    TEvento* porIndice = nullptr;
    TEvento* porFracao = nullptr;
};

TEST(Evento, proportionalKeepsTheScaledIndex)
{
    DoisProporcionais p;
    TEvento* porIndice = p.porIndice;
    TEvento* porFracao = p.porFracao;
    for (TEvento* e : {porIndice, porFracao}) {
        e->SetvalorBaseEvento(c("3000.00"));
        e->SetReferencia(c("10"));
        EXPECT_EQ(e->GetValor(), c("500.00"));
    }
    // The definition's 1 has become 15 / 30 = 0.5. For the event by fraction it is the numerator
    // that carries the scale, so 3000.00 / 30 * 10 * 0.5 = 500.00 comes out either way.
    EXPECT_EQ(porIndice->Indice(), 0.5);
    EXPECT_EQ(porFracao->Numerador(), 0.5);
}

// A new reference or a refresh evaluates again from the same base and the definition's index:
// the days worked scale the value once, however often it is evaluated, and a refresh goes through
// every step again (the multiplier here) instead of keeping the bare formula.
TEST(Evento, evaluatingAgainGivesTheSameValueAndScalesTheIndexOnce)
{
    DoisProporcionais p;
    UmCalculo& calculo = p.calculo;
    TEvento* porIndice = p.porIndice;
    TEvento* porFracao = p.porFracao;
    Definicao m = def(teValor);
    m.id = 12;
    // The multiplier makes a skipped step visible: the bare formula would leave 100.01, while the
    // full path gives 150.02.
    m.multiplicador = 1.5;
    TEvento* multiplicado = calculo.evento(m);
    multiplicado->SetvalorBaseEvento(c("100.01"));
    EXPECT_EQ(multiplicado->GetValor(), c("150.02"));
    for (TEvento* e : {porIndice, porFracao}) {
        e->SetvalorBaseEvento(c("3000.00"));
        e->SetReferencia(c("10"));
        EXPECT_EQ(e->GetValor(), c("500.00"));
        e->SetReferencia(c("10"));  // computed: evaluates again at once
        // ReadFValor returns the stored value without evaluating, so it shows that SetReferencia
        // itself did the work.
        EXPECT_EQ(e->ReadFValor(), c("500.00"));
        e->RefreshValor();
        EXPECT_EQ(e->GetValor(), c("500.00"));
        e->SetReferencia(c("20"));
        // 3000.00 / 30 * 20 * 0.5 = 1000.00. Had an earlier evaluation scaled the index once more,
        // to 0.25, the result would be 500.00, the same as before the reference was doubled.
        EXPECT_EQ(e->GetValor(), c("1000.00"));
    }
    EXPECT_EQ(porIndice->Indice(), 0.5);
    EXPECT_EQ(porFracao->Numerador(), 0.5);
    multiplicado->RefreshValor();
    EXPECT_EQ(multiplicado->GetValor(), c("150.02"));
}

TEST(Evento, aRefreshKeepsAWrittenValueAndAnExcludedEvent)
{
    UmCalculo calculo;
    TEvento* escrito = calculo.evento(def(teValor));
    escrito->SetvalorBaseEvento(c("100.00"));
    // The written 42.00 differs from the 100.00 that the base would give, so a refresh that
    // evaluated the event would be noticed at once.
    escrito->SetValor(c("42.00"));
    escrito->RefreshValor();
    EXPECT_EQ(escrito->GetValor(), c("42.00"));
    EXPECT_EQ(escrito->TipoDeOperacaoDoValor(), tovSetado);

    Definicao d = def(teValor);
    d.id = 11;
    TEvento* excluido = calculo.evento(d);
    excluido->SetvalorBaseEvento(c("100.00"));
    EXPECT_EQ(excluido->GetValor(), c("100.00"));
    // The event is computed to 100.00 before it is excluded. The refresh must then neither bring
    // that value back nor evaluate it again from the base, which is still there.
    excluido->ExcluirEvento();
    excluido->RefreshValor();
    EXPECT_EQ(excluido->GetValor(), c("0.00"));
}

TEST(Evento, takesItsBaseFromItsCompositionAndNeverANegativeOne)
{
    UmCalculo calculo;
    TEventosDeDependencia dependencias;
    // Each dependency is an event id with a sign: event 1 is added and event 2 subtracted. The
    // summing event gets just a pointer to the list, so the list must stay alive while that event
    // is being read.
    dependencias.Add(new TEventoDependencia(1, 1));
    dependencias.Add(new TEventoDependencia(2, -1));
    Definicao a = def(teValor), b = def(teValor), soma = def(teValor);
    a.id = 1;
    b.id = 2;
    soma.id = 3;
    soma.dependencias = &dependencias;
    Definicao outro = def(teValor);  // the same event in another cost centre stays out
    outro.id = 2;
    calculo.evento(outro, 2)->SetValor(c("999.00"));
    TEvento* ea = calculo.evento(a);
    TEvento* eb = calculo.evento(b);
    TEvento* es = calculo.evento(soma);
    ea->SetValor(c("100.00"));
    eb->SetValor(c("30.50"));
    // 100.00 - 30.50 = 69.50. The 999.00 of event 2 in cost centre 2 must not enter; with it the
    // sum would be negative and the base zero.
    EXPECT_EQ(es->GetValor(), c("69.50"));
    EXPECT_EQ(es->GetvalorBaseEvento(), c("69.50"));

    eb->SetValor(c("250.00"));
    // Makes the event compose its base anew after one of its parts has changed. The sum is now
    // 100.00 - 250.00 = -150.00, which is held at zero, and the value follows the base.
    es->ResetBase();
    EXPECT_EQ(es->GetvalorBaseEvento(), c("0.00"));
    EXPECT_EQ(es->GetValor(), c("0.00"));
    // Asserts the count first because the next line reads the second entry. That entry must point
    // to event 2 of this cost centre, not to the namesake in the other one.
    ASSERT_EQ(es->EventosComposicao()->Count(), 2);
    EXPECT_EQ(es->EventosComposicao()->GetItems(1)->Evento, eb);
}

TEST(Evento, withoutCompositionNorTableIsWorthItsWrittenBaseOrZero)
{
    UmCalculo calculo;
    TEvento* semBase = calculo.evento(def(teValor));
    EXPECT_EQ(semBase->GetValor(), c("0.00"));
}

TEST(Evento, sharesTheTotalOverTheCostCentresSoThatTheSharesAddUp)
{
    UmCalculo calculo;
    Definicao d = def(teValor);
    // The bases of all cost centres form one total, 3 * 50.00 = 150.00, which the limit cuts to
    // 100.00 before it is shared. A limit applied to each centre would cut nothing, as 50.00 lies
    // below it.
    d.distribuicao = dccBaseTotalRateada;
    d.limite = c("100.00");
    std::vector<TEvento*> eventos;
    for (int64_t cc : {1, 2, 3}) {
        eventos.push_back(calculo.evento(d, cc));
        eventos.back()->SetvalorBaseEvento(c("50.00"));
    }
    // read from the last cost centre first: the shares do not depend on the order of reading
    EXPECT_EQ(eventos[2]->GetValor(), c("33.34"));
    // Two shares are 33.33 and the last centre takes the remaining cent, 33.34, so that they add
    // up to exactly 100.00.
    EXPECT_EQ(eventos[0]->GetValor(), c("33.33"));
    EXPECT_EQ(eventos[1]->GetValor(), c("33.33"));
}

TEST(Evento, aWrittenValueIsKeptRoundedAndMinusOneLetsItEvaluateAgain)
{
    UmCalculo calculo;
    TEvento* e = calculo.evento(def(teReferencia));
    e->SetvalorBaseEvento(c("150.00"));
    e->SetReferencia(c("10"));
    EXPECT_EQ(e->GetValor(), c("1500.00"));

    // 12.345 lies exactly between two cents and goes to the even one, 12.34. The base written next
    // must not disturb the value, as a written value wins over the formula.
    e->SetValor(c("12.345"));
    e->SetvalorBaseEvento(c("200.00"));
    EXPECT_EQ(e->GetValor(), c("12.34"));
    EXPECT_EQ(e->ReadFValorParaComposicao(), c("12.34"));
    EXPECT_EQ(e->TipoDeOperacaoDoValor(), tovSetado);

    // The undefined amount is not stored as a value: it puts the event back to not computed. The
    // next read uses the base that was written meanwhile, 200.00 * 10 = 2000.00.
    e->SetValor(NaoDefinidoCurrency);
    EXPECT_EQ(e->EstadoEvento(), ecNaoCalculado);
    EXPECT_EQ(e->TipoDeOperacaoDoValor(), tovNenhum);
    EXPECT_EQ(e->GetValor(), c("2000.00"));
    EXPECT_EQ(e->TipoDeOperacaoDoValor(), tovCalculado);

    // a new reference on a computed event evaluates it at once
    e->SetReferencia(c("2.5"));
    // 200.00 * 2.5 = 500.00, read from the stored value so that no lazy evaluation can hide a
    // missing one.
    EXPECT_EQ(e->ReadFValor(), c("500.00"));
}

struct CasoDivisor {
    const char* nome;
    Definicao definicao;
    int diasNoMes;
    const char* jornadaSemanal;
    // The words the message is expected to show in brackets, naming the divisor that was zero.
    const char* divisor;
};

class DivisorZero : public ::testing::TestWithParam<CasoDivisor> {};

// Each event is read as the calculation reads them, every failure logged under its event.
TEST_P(DivisorZero, isReportedForItsEventAndTheOthersAreEvaluated)
{
    const CasoDivisor& k = GetParam();
    UmCalculo calculo;
    // The month's days and the weekly hours are set before any event exists, so the zero divisor
    // is in place for the first evaluation.
    calculo.calculo->DiasNoMes = k.diasNoMes;
    calculo.funcionario.JORNADA_SEMANAL = c(k.jornadaSemanal);
    // The failing event stands between two good ones: the one before must keep its value and the
    // one after must still be evaluated.
    Definicao antes = def(teValor), depois = def(teValor), falho = k.definicao;
    antes.id = 1;
    falho.id = 2;
    depois.id = 3;
    std::vector<TEvento*> eventos = {calculo.evento(antes), calculo.evento(falho), calculo.evento(depois)};
    for (TEvento* e : eventos) {
        e->SetvalorBaseEvento(c("100.00"));
        e->SetReferencia(c("10"));
    }

    TCritica critica;
    // The try block lies inside the loop, so one failing event is logged and the loop goes on to
    // the next. Around the loop it would stop at the second event.
    for (TEvento* e : eventos) {
        try {
            e->GetValor();
        } catch (const EFolhaError& erro) {
            critica.Erro(erro.Message(), 7, QStringLiteral("FUNCIONARIO"), 1, QStringLiteral("EMPRESA"));
        }
    }
    // Exactly one error is needed before the first record is read. The text in it names event 2 as
    // "0002", which ties the failure to its own event.
    ASSERT_EQ(critica.QuantidadeErros(), 1);
    critica.Erros().first();
    EXPECT_EQ(critica.Erros().fieldByName(QStringLiteral("OCORRENCIA")).asString(),
              QString::fromUtf8("Divisão por zero no cálculo do evento 0002 - EVENTO DE TESTE (%1).")
                  .arg(QString::fromUtf8(k.divisor)));
    EXPECT_EQ(eventos[0]->GetValor(), c("100.00"));
    EXPECT_EQ(eventos[2]->GetValor(), c("100.00"));

    // the value stays unset, never infinite: the next read reports it again
    EXPECT_EQ(eventos[1]->ReadFValor(), NaoDefinidoCurrency);
    // The intermediate value must be unset too, or a partial result of the failed evaluation could
    // be taken for a real one.
    EXPECT_EQ(eventos[1]->ReadFValorIntermediario(), NaoDefinidoCurrency);
    EXPECT_EQ(eventos[1]->EstadoEvento(), ecNaoCalculado);
    EXPECT_THROW(eventos[1]->GetValor(), EFolhaError);
}

// Each case zeroes one divisor and leaves the others usable. The days of the month appear twice
// because two steps divide by them: the day formula itself and the proportion applied to an event
// of another kind. Weekly hours of 0 make the monthly hours 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, DivisorZero,
    ::testing::Values(
        CasoDivisor{"Denominator", fracao(teValor, 1, 0), 30, "44", "denominador"},
        CasoDivisor{"DaysOfTheMonthInTheFormula", def(teDias), 0, "44", "dias do mês"},
        CasoDivisor{"DaysOfTheMonthInTheProportion",
                    com(def(teValor), [](Definicao& d) { d.proporcional = true; }), 0, "44", "dias do mês"},
        CasoDivisor{"MonthlyHours", def(teHoras), 30, "0", "carga horária mensal"}),
    [](const ::testing::TestParamInfo<CasoDivisor>& i) { return std::string(i.param.nome); });

}  // namespace

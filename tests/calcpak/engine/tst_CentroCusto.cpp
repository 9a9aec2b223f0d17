// The cost centres of a calculation: copies of the run's rows for the employee's company, the
// events copied into them from the definitions, and an amount shared by the days worked in each.
#include <gtest/gtest.h>

#include "CalculoDeTeste.h"

#include "calculo/Unitclasseerros.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitFolha.h"
#include "support/Cadastros.h"
#include "support/TestDatabase.h"

#include <memory>
#include <optional>

namespace {

using testecalculo::c;
using testsupport::executaSql;

// Runs the callable and hands back the message of the EFolhaError it throws, or nullopt when it
// finishes normally, so a test compares message and absence of failure in one EXPECT_EQ. An
// exception of another type is not caught here and fails the test by itself.
template <class F>
std::optional<QString> falha(F f)
{
    try {
        f();
    } catch (const EFolhaError& e) {
        return e.Message();
    }
    return std::nullopt;
}

TEST(CentroCusto, sharesAnAmountByTheDaysWorkedInEach)
{
    struct Caso {
        const char* nome;
        int diasTrabalhados;
        std::vector<const char*> dias;  // per cost centre; nullptr: not informed
        std::vector<const char*> partes;
    };
    // The share is amount x days / days worked: 1000 x 10 / 30 = 333.33 and 1000 x 20 / 30 =
    // 666.67. With zero days worked there is nothing to divide by, so 1000 / 3 gives 333.33 twice
    // and the last takes 1000 - 666.66 = 333.34, which keeps the sum exact.
    const Caso casos[] = {
        {"10 of 30 days", 30, {"10"}, {"333.33"}},
        {"two cost centres", 30, {"10", "20"}, {"333.33", "666.67"}},
        {"days not split, one cost centre", 30, {nullptr}, {"1000.00"}},
        {"no day worked: equal shares, the last the rest", 0, {"0", "0", "0"}, {"333.33", "333.33", "333.34"}},
    };
    for (const Caso& caso : casos) {
        // A new calculation for each row, so that the cost centres of the row before do not count
        // in the sharing.
        testecalculo::UmCalculo u;
        u.calculo->DiasTrabalhados = vcl::Currency::fromInt(caso.diasTrabalhados);
        // The days of every cost centre are set before a share is read, because a share can depend
        // on the others: how many there are and which is the last.
        for (size_t i = 0; i < caso.dias.size(); ++i)
            u.centroCusto(int64_t(i + 1))->setReferencia(caso.dias[i] ? c(caso.dias[i]) : NaoDefinidoCurrency);
        for (size_t i = 0; i < caso.partes.size(); ++i)
            EXPECT_EQ(u.centroCusto(int64_t(i + 1))->CalculaValorProporcional(c("1000")), c(caso.partes[i]))
                << caso.nome << " " << i;
        // The floating-point variant is held to half a cent, so both 333.3333 and 333.33 pass for
        // the first row.
        EXPECT_NEAR(u.centroCusto(1)->CalculaValorProporcionalDouble(1000.0), c(caso.partes[0]).toDouble(), 0.005)
            << caso.nome;
    }
}

TEST(CentroCusto, refusesToShareWhenTheDaysWereNotSplitOverSeveral)
{
    // Cost centre 1 keeps its days uninformed while cost centre 2 has all 30. With a single cost
    // centre uninformed days mean the whole amount, but beside a second one the split is unknown
    // and the calculation has to stop.
    testecalculo::UmCalculo u;
    TCentroCusto* adm = u.centroCusto(1);
    adm->setCODIGO(QStringLiteral("0000000001"));
    adm->setNOME(QStringLiteral("ADMINISTRACAO"));
    u.centroCusto(2)->setReferencia(c("30"));
    EXPECT_EQ(falha([&] { adm->CalculaValorProporcional(c("1000")); }),
              QStringLiteral("O centro custo 0000000001-ADMINISTRACAO não possui dias informados."));
    // Outside a calculation the amount is the cost centre's whole.
    EXPECT_EQ(TCentroCusto(nullptr, 1).CalculaValorProporcional(c("1000")), c("1000"));
}

// A calculation of an employee of a run over a real database.
class CentrosCustos : public testsupport::DatabaseTest {
protected:
    // The two cost centres carry the same code in different companies, so only the company tells
    // them apart and a lookup by code alone could not pass the tests.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        idEmpresa = testsupport::insereEmpresa(db(), QStringLiteral("0001"));
        outraEmpresa = testsupport::insereEmpresa(db(), QStringLiteral("0002"));
        ccProprio = testsupport::insereCentroCusto(db(), idEmpresa, QStringLiteral("0000000001"), QStringLiteral("VENDAS"));
        ccAlheio = testsupport::insereCentroCusto(db(), outraEmpresa, QStringLiteral("0000000001"), QStringLiteral("OUTRA"));
    }
    // Released in the reverse order of creation, since each object was built on a raw pointer or
    // reference to an earlier one: the calculation first, the transaction after the run that uses
    // it, and the database last. Leaving it to the members' destructors would be too late, as they
    // run after the base TearDown.
    void TearDown() override
    {
        calculo.reset();
        funcionario.reset();
        pagamento.reset();
        empresa.reset();
        folha.reset();
        tr.reset();
        DatabaseTest::TearDown();
    }
    // Builds the chain transaction, run, payment, employee, calculation for March 2024, paid on 5
    // April. The fixture keeps ownership and the reference returned is valid until the next call
    // or until calculo is reset.
    TCalculo& calcula(TTipoPagamento tipo = tpMensal)
    {
        tr = std::make_unique<vcl::Transaction>(db());
        folha = std::make_unique<TFolha>(*tr);
        pagamento = std::make_unique<TPagamento>(folha.get(), tipo, TDateTime(2024, 3, 1), TDateTime(2024, 4, 5), 1,
                                                 tplNenhum, NaoDefinido, MinDateTime, MinDateTime);
        funcionario = std::make_unique<TFuncionario>(pagamento.get(), 7);
        empresa = std::make_unique<TEmpresa>(nullptr, idEmpresa);
        // The employee only borrows the company. It is the one the cost centres are checked
        // against, so it must be set before the first GetCentroCusto.
        funcionario->Empresa = empresa.get();
        calculo = std::make_unique<testecalculo::CalculoDeTeste>(funcionario.get(), TDateTime(2024, 3, 1), 1,
                                                                 TDateTime(2024, 4, 5), MinDateTime, nullptr, nullptr,
                                                                 nullptr, nullptr, false);
        // The constructor is given no payment type, so it is set here to agree with the one of the
        // payment.
        calculo->SetTipo(tipo);
        return *calculo;
    }
    // Inserts an event definition and returns its ID. The tests call it before calcula(), so that
    // the rows exist when the run's transaction is created.
    qint64 evento(const char* codigo)
    {
        return testsupport::insereEvento(db(), QString::fromLatin1(codigo), QStringLiteral("EVENTO ") + QString::fromLatin1(codigo));
    }

    qint64 idEmpresa = 0, outraEmpresa = 0, ccProprio = 0, ccAlheio = 0;
    std::unique_ptr<vcl::Transaction> tr;
    std::unique_ptr<TFolha> folha;
    std::unique_ptr<TPagamento> pagamento;
    std::unique_ptr<TFuncionario> funcionario;
    std::unique_ptr<TEmpresa> empresa;
    std::unique_ptr<testecalculo::CalculoDeTeste> calculo;
};

TEST_F(CentrosCustos, aCostCentreIsACopyOfTheRunsRowForTheEmployeesCompany)
{
    TCalculo& calc = calcula();
    TCentroCusto* semCentro = calc.GetCentroCusto(NaoDefinido);  // an employee without cost centre
    ASSERT_NE(semCentro, nullptr);
    EXPECT_EQ(semCentro->ID, NaoDefinido);
    EXPECT_TRUE(semCentro->CODIGO.isEmpty() && semCentro->NOME.isEmpty());
    EXPECT_EQ(semCentro->IDEmpresa, idEmpresa);

    TCentroCusto* vendas = calc.GetCentroCusto(ccProprio);
    EXPECT_EQ(vendas->CODIGO, QStringLiteral("0000000001"));
    EXPECT_EQ(vendas->NOME, QStringLiteral("VENDAS"));
    EXPECT_EQ(vendas->Owner, &calc);
    // A second request returns the same object, so events added through either pointer land in one
    // cost centre.
    EXPECT_EQ(calc.GetCentroCusto(ccProprio), vendas);
    EXPECT_NE(folha->CentroCustoCache->FindCentroCusto(ccProprio), vendas);  // the run keeps its own row

    // Two different refusals: the first ID exists but belongs to the other company, the second
    // matches no row.
    EXPECT_EQ(falha([&] { calc.GetCentroCusto(ccAlheio); }), QStringLiteral("Centro custo não associado a empresa."));
    EXPECT_EQ(falha([&] { calc.GetCentroCusto(ccAlheio + 1000); }), QStringLiteral("Centro de custo Inexistente."));
    // The one without a cost centre and VENDAS; the two refused lookups left nothing behind.
    EXPECT_EQ(calc.Count(), 2);
}

TEST_F(CentrosCustos, anEventJoinsACostCentreOnceWithTheAmountsGiven)
{
    const qint64 id = evento("0101");
    TCalculo& calc = calcula();
    TEvento* primeiro = calc.AddEvento(id, ccProprio, NaoDefinidoCurrency, NaoDefinidoCurrency, NaoDefinidoCurrency,
                                       NaoDefinidoCurrency);
    ASSERT_NE(primeiro, nullptr);
    EXPECT_EQ(primeiro->IDcc(), ccProprio);
    EXPECT_EQ(primeiro->owner(), calc.FindCentroCusto(ccProprio));
    EXPECT_EQ(primeiro->EstadoEvento(), ecNaoCalculado);  // -1.00: left to the event
    EXPECT_EQ(primeiro->TipoDeOperacaoDoValor(), tovNenhum);

    // A repeated event in the same cost centre gives null, not the existing event, so a caller
    // must check the result before using it. The count stays at 1.
    EXPECT_EQ(calc.AddEvento(id, ccProprio, c("8"), c("0"), NaoDefinidoCurrency, NaoDefinidoCurrency), nullptr);
    EXPECT_EQ(calc.FindEvento(id), primeiro);
    EXPECT_EQ(calc.TotalEventosCount(), 1);

    // The same event is accepted in another cost centre. The value 0.00 counts as given, unlike
    // NaoDefinidoCurrency, and so the event is marked tovSetado.
    TEvento* escrito = calc.AddEvento(id, NaoDefinido, c("8"), c("0"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    ASSERT_NE(escrito, nullptr);
    EXPECT_EQ(escrito->Referencia(), c("8"));
    EXPECT_EQ(escrito->ReadFValor(), c("0"));
    EXPECT_EQ(escrito->TipoDeOperacaoDoValor(), tovSetado);
    // Without a cost centre the search spans the whole calculation and finds both; with one it
    // picks that cost centre's own.
    EXPECT_EQ(calc.FindEventos(id).size(), 2u);
    EXPECT_EQ(calc.FindEvento(id, NaoDefinido), escrito);
}

// In a vacation calculation an event enters the base of the vacation average of the event it is
// incident on, found through the run's definition of that event.
TEST_F(CentrosCustos, anIncidenceReachesTheAverageThatStandsForItsTargetInTheKind)
{
    // The hour is incident on the additional with sign -1, and the additional has a vacation
    // average. The additional itself is never added to the calculation, so the link from the hour
    // to the average can only come from the definitions.
    const qint64 hora = evento("0201"), adicional = evento("0202"), outro = evento("0203");
    executaSql(db(), QStringLiteral("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) "
                                    "values (:A, :H, -1)"),
               {{QStringLiteral("A"), adicional}, {QStringLiteral("H"), hora}});
    const qint64 adicionalFerias = evento("0212");
    executaSql(db(), QStringLiteral("insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, '1')"),
               {{QStringLiteral("E"), adicional}, {QStringLiteral("M"), adicionalFerias}});

    struct Caso {
        TTipoPagamento tipo;
        bool entra;
    };
    for (const Caso& caso : {Caso{tpFerias, true}, Caso{tpComplementoFerias, true}, Caso{tpMensal, false}}) {
        TCalculo& calc = calcula(caso.tipo);
        TCentroCusto* cc = calc.GetCentroCusto(ccProprio);
        // The average is added before the hour, so the incidence has to be made when the hour
        // arrives later.
        TEvento* media = cc->AddEvento(adicionalFerias);
        cc->AddEvento(outro);
        TEvento* h = cc->AddEvento(hora);
        ASSERT_NE(h, nullptr);
        const TEventoComposicao* entrada = media->EventosComposicao()->FindEvento(hora);
        EXPECT_EQ(entrada != nullptr, caso.entra) << caso.tipo;
        if (entrada) {
            // The entry points at this calculation's own event, and the sign -1 of the
            // additional's composition is carried over to the average.
            EXPECT_EQ(entrada->Evento, h);
            EXPECT_EQ(entrada->Sinal, -1);
        }
        // The calculation goes before the next calcula() replaces the payment and the employee it
        // was built on.
        calculo.reset();
    }
}

}  // namespace

namespace {

// A deleted event leaves no composition of its calculation pointing at it, in any cost centre.
TEST(CentroCusto, aDeletedEventLeavesEveryComposition)
{
    testecalculo::UmCalculo u;
    TEventosDeDependencia parte;
    parte.add(10, -1);
    TEvento* a = u.evento({.id = 10, .indice = 100});
    TEvento* mesmo = u.evento({.id = 20, .dependencias = &parte});
    TEvento* outro = u.evento({.id = 30, .dependencias = &parte}, 2);
    // Proves the link exists beforehand; otherwise the empty compositions below would pass without
    // the deletion having done anything.
    ASSERT_NE(mesmo->EventosComposicao()->FindEvento(10), nullptr);
    outro->EventosComposicao()->addEvento(a, 1);  // as an event that takes every cost centre's base

    // Called on cost centre 1, yet the composition in cost centre 2 must lose its entry too. From
    // here on the event is looked up by its ID, no longer through the pointer.
    u.centroCusto(1)->DeletaEvento(a);
    EXPECT_EQ(u.centroCusto(1)->FindEvento(10), nullptr);
    EXPECT_EQ(mesmo->EventosComposicao()->Count(), 0);
    EXPECT_EQ(outro->EventosComposicao()->Count(), 0);
    // With its only component gone the base is zero; a stale entry would make this read go through
    // a deleted event.
    EXPECT_EQ(mesmo->GetvalorBaseEvento(), vcl::Currency());
}

// A list refuses a repeated event with false and does not take it over: the event still answers to
// cost centre 1, where it was created.
TEST(CentroCusto, aPlainCollectionHoldsEachEventOnceAndLeavesItsOwner)
{
    testecalculo::UmCalculo u;
    TEvento* a = u.evento({.id = 10});
    TEventosLista lista;
    EXPECT_TRUE(lista.addEvento(a));
    EXPECT_FALSE(lista.addEvento(a));
    EXPECT_EQ(a->owner(), u.centroCusto(1));
}

}  // namespace

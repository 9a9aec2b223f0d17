// The calculation object of an employee: its construction and period, its salary record read once,
// the days of its month, an event shared over its cost centres, and the system-event factory with
// the cost centres' totals.
#include <gtest/gtest.h>

#include "FolhaDeTeste.h"
#include "calculo/UnitCritica.h"
#include "calculo/UnitDatas.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitCalculo.h"
#include "engine/UnitCentroCusto.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitEventosSistemaSimples.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitMedias.h"
#include "dataset/RecordSet.h"

#include <functional>
#include <type_traits>
#include <vector>

#include <typeinfo>

namespace {

using testsupport::executaSql;

// The parsed result is dereferenced without a check, so the text must be a valid amount; it is
// meant for the literals of these tests.
vcl::Currency c(const char* texto)
{
    return *vcl::Currency::parse(QString::fromUtf8(texto));
}

// A small kind for these tests: the kind given, the reference month as its period, a variable
// salary of 123.45 when asked.
struct CalculoDoMes : TCalculo {
    CalculoDoMes(TFuncionario* f, TTipoPagamento tipo, const TDateTime& referencia, const TDateTime& pagamento,
                 const TDateTime& retroativo = MinDateTime, bool somenteLeitura = false)
        : TCalculo(f, referencia, 1, pagamento, retroativo, nullptr, nullptr, nullptr, nullptr, somenteLeitura)
    {
        // The kind is set before the period because the limits of the period depend on it: a
        // termination may lie after the dismissal, while a monthly calculation there is refused
        // with an exception.
        CriaTipo(tipo, EhComplemento(tipo));
        SetDataInicioReferencia(InicioDoMes(referencia));
        SetDataFimReferencia(FimDoMes(referencia));
    }
    vcl::Currency GetSalarioVariavel() override
    {
        // Counts the calls, so that a test can prove the variable salary was not asked for when a
        // fixed one exists.
        ++variaveis;
        return c("123.45");
    }
    // the system events the test gives it as its mandatory ones; no tax events
    void CarregaEventosObrigatoriosCalculo() override
    {
        // Reference, value and base are all left not set, so each event has to work them out when
        // it is evaluated.
        for (int64_t n : obrigatorios)
            AddEventoSistema2TodosCentrosCusto(n, {}, NaoDefinidoCurrency, NaoDefinidoCurrency, NaoDefinidoCurrency);
    }
    // Overridden as empty so that tax events do not enter the counts and sums that the tests
    // expect exactly.
    void CarregaEventosObrigatoriosImpostos() override {}
    int variaveis = 0;
    std::vector<int64_t> obrigatorios;
};

class Calculo : public testefolha::FolhaDeTeste {
protected:
    void SetUp() override
    {
        // The base fixture must be set up first, since the employee is inserted into the database
        // it prepares.
        FolhaDeTeste::SetUp();
        f = funcionario("00001", "ANA");  // admitted on 02/03/2020
    }
    // The open payment is reused and one is opened only when there is none. A test that changes
    // the employee's row after that must reset pagamento, or it goes on with the employee already
    // read.
    TFuncionario* ana() { return (pagamento ? *pagamento : paga()).GetFuncionario(f, false, nullptr); }
    std::unique_ptr<CalculoDoMes> calcula(TTipoPagamento tipo, const TDateTime& referencia,
                                          const TDateTime& pagamento = MinDateTime,
                                          const TDateTime& retroativo = MinDateTime)
    {
        // Without a payment date, 34 days after the first of the month falls early in the next
        // one: 01/06/2024 gives 05/07/2024. Tests that need payment within the month pass their
        // own date.
        return std::make_unique<CalculoDoMes>(ana(), tipo, referencia,
                                              pagamento.isSet() ? pagamento : referencia.addDays(34), retroativo);
    }
    void salario(const char* data, const char* valor, const char* tipo, const char* origem = "1",
                 QVariant sindicato = QVariant())
    {
        // The base class has to be named: this overload hides the inherited one, and the short
        // form would look up this method again.
        FolhaDeTeste::salario(f, data, valor, tipo, origem, sindicato);
    }

    qint64 f = 0;
};

// The employee's stored calculations are read once, month by month: a payroll of June stored after
// June was read is not seen until the calculation is freed, and the cache made after the free reads
// it.
TEST_F(Calculo, anEmployeeGivesItsCalculationOnceAndFreesIt)
{
    TFuncionario* e = paga(tpNenhum).GetFuncionario(f, false, nullptr);
    EXPECT_EQ(e->GetCalculo(), nullptr);  // no kind, no calculation
    const TDateTime junho(2024, 6, 1);
    TCalculoCache* cache = e->GetCalculoCache();
    EXPECT_EQ(e->GetCalculoCache(), cache);
    // This first reading finds June empty, and that empty answer is what the cache must keep after
    // the payroll is stored.
    EXPECT_EQ(cache->GetCalculos(junho, tpNenhum, -1, MinDateTime)->Count(), 0);

    // Each sistema call ties a number of the engine to an event of the database; without the tie
    // the calculation would have no totals to store and read back.
    sistema(4500, evento("9001", '3'));
    sistema(4550, evento("9002", '3'));
    sistema(4750, evento("9003", '3'));
    const qint64 vencimento = evento("0101", '1');
    {
        // The inner scope ends the calculation before the cache is asked again, so what is read
        // afterwards can only come from the database.
        auto mensal = calcula(tpMensal, junho, TDateTime(2024, 6, 28));
        mensal->EventosLancados->AddEvento(vencimento, NaoDefinido, NaoDefinidoCurrency, c("100.00"), NaoDefinidoCurrency,
                                           NaoDefinidoCurrency);
        ASSERT_TRUE(mensal->Calcula()) << qPrintable(erro());
        mensal->SaveEventosMovimentoToDB(nullptr);
    }
    EXPECT_EQ(e->GetCalculoCache()->GetCalculos(junho, tpNenhum, -1, MinDateTime)->Count(), 0) << "June is read once";

    // The free gives up the cache taken above, so the old pointer is not used again and the cache
    // is asked of the employee anew.
    e->CalculoFree();
    const TCalculosDoMes* lidos = e->GetCalculoCache()->GetCalculos(junho, tpNenhum, -1, MinDateTime);
    ASSERT_EQ(lidos->Count(), 1) << "the cache after the free reads June again";
    ASSERT_NE(lidos->FindEventobySISTEMA(4750), nullptr);
    // The net equals the launch of 100.00 because there is one earning and no deduction.
    EXPECT_EQ(lidos->FindEventobySISTEMA(4750)->ReadFValor(), c("100.00"));
}

TEST_F(Calculo, thePeriodKeepsWithinTheEmployment)
{
    auto mensal = calcula(tpMensal, TDateTime(2024, 6, 1));
    ASSERT_NE(mensal->EventosLancados, nullptr);  // its own launch
    EXPECT_EQ(mensal->DataInicioReferencia, TDateTime(2024, 6, 1));
    EXPECT_TRUE(mensal->CalculaDSRHoristas);
    EXPECT_EQ(mensal->Parametro40, QStringLiteral("1"));
    EXPECT_FALSE(mensal->Parametro140);
    EXPECT_FALSE(mensal->Parametro60);

    // Admitted on the 10th, the employee has no earlier days in June, so the start moves from
    // 01/06 to 10/06. The payment is dropped for the new date to be read.
    altera(f, QStringLiteral("DATA_ADMISSAO = '2024-06-10'"));
    pagamento.reset();
    EXPECT_EQ(calcula(tpMensal, TDateTime(2024, 6, 1))->DataInicioReferencia, TDateTime(2024, 6, 10));
    try {
        // May ends before the admission on 10/06, so no day is left to move the start to and the
        // construction itself throws.
        calcula(tpMensal, TDateTime(2024, 5, 1));
        ADD_FAILURE() << "a period before the admission";
    } catch (const EFuncionarioDataAdmissao& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Intervalo de pagamento anterior a data de admissão."));
    }

    // Set on the employee in memory and not in the database, so pagamento must not be reset from
    // here on or the dismissal would be lost.
    ana()->setDataDesligamento(TDateTime(2024, 8, 20));
    // Dismissed on the 20th: the end of August is cut from 31/08 to 20/08.
    EXPECT_EQ(calcula(tpMensal, TDateTime(2024, 8, 1))->DataFimReferencia, TDateTime(2024, 8, 20));
    // September lies wholly after the dismissal, which each of these kinds has to refuse,
    // complements included.
    for (TTipoPagamento tipo : {tpMensal, tpAdiantamento, tpComplementoMensal}) {
        try {
            calcula(tipo, TDateTime(2024, 9, 1));
            ADD_FAILURE() << int(tipo) << ": a period after the dismissal";
        } catch (const EFuncionarioDataDesligamento& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Intervalo de pagamento posterior a data de desligamento."));
        }
    }
    // Termination kinds are let through, and with their dates as given: the start stays at 01/09
    // and is not pulled back to the dismissal.
    for (TTipoPagamento tipo : {tpRescisao, tpComplementoRescisao})
        EXPECT_EQ(calcula(tipo, TDateTime(2024, 9, 1))->DataInicioReferencia, TDateTime(2024, 9, 1)) << int(tipo);
}

TEST_F(Calculo, theMonthsOfAdmissionAndDismissalAndTheLaunchedLists)
{
    altera(f, QStringLiteral("DATA_ADMISSAO = '2024-06-10'"));
    ana()->setDataDesligamento(TDateTime(2024, 8, 20));
    struct Caso {
        TTipoPagamento tipo;
        TDateTime referencia;
        bool admissao, rescisao;
    };
    // An advance and a one-off payment answer no even in the months of admission or dismissal,
    // while complements answer like the kinds they complete. July, with neither event, answers no
    // to both.
    const Caso casos[] = {
        {tpMensal, TDateTime(2024, 6, 1), true, false},      {tpComplementoSemanal, TDateTime(2024, 6, 1), true, false},
        {tpAdiantamento, TDateTime(2024, 6, 1), false, false}, {tpMensal, TDateTime(2024, 8, 1), false, true},
        {tpComplemento13Salario, TDateTime(2024, 8, 1), false, true}, {tpAvulso, TDateTime(2024, 8, 1), false, false},
        {tpMensal, TDateTime(2024, 7, 1), false, false},
    };
    for (const Caso& k : casos) {
        auto calculo = calcula(k.tipo, k.referencia);
        EXPECT_EQ(calculo->GetnoMesDeAdmissao(), k.admissao) << int(k.tipo);
        EXPECT_EQ(calculo->GetnoMesDaRescisao(), k.rescisao) << int(k.tipo);
    }
    ana()->FLAG_TRANSFERIDO = true;  // moved between companies: neither month counts
    // The same June and August that answered yes above answer no once the flag is set, so the flag
    // outweighs the dates.
    EXPECT_FALSE(calcula(tpMensal, TDateTime(2024, 6, 1))->GetnoMesDeAdmissao());
    EXPECT_FALSE(calcula(tpMensal, TDateTime(2024, 8, 1))->GetnoMesDaRescisao());

    const qint64 falta = testsupport::insereEvento(db(), QStringLiteral("0201"), QStringLiteral("FALTAS"));
    const qint64 outro = testsupport::insereEvento(db(), QStringLiteral("0202"), QStringLiteral("OUTRO"));
    auto calculo = calcula(tpMensal, TDateTime(2024, 7, 1));
    TListaEventosAssociados lista;
    EXPECT_FALSE(calculo->TemEventoDaLista(&lista));
    calculo->EventosLancados->AddEvento(falta, NaoDefinido, c("1"), NaoDefinidoCurrency, NaoDefinidoCurrency,
                                        NaoDefinidoCurrency);
    calculo->EventosLancados->AddEvento(outro, NaoDefinido, c("1"), NaoDefinidoCurrency, NaoDefinidoCurrency,
                                        NaoDefinidoCurrency);
    // Two events are launched but the list is still empty, so there is nothing to match.
    EXPECT_FALSE(calculo->TemEventoDaLista(&lista));
    lista.add(falta);
    EXPECT_TRUE(calculo->TemEventoDaLista(&lista));
    // One common id is enough: the list grows to four ids, three of them never launched, and the
    // answer stays yes.
    for (int64_t id : {990, 991, 992})
        lista.add(id);
    EXPECT_TRUE(calculo->TemEventoDaLista(&lista));
    EXPECT_FALSE(calculo->GetTemFaltas());  // no event is associated with 1100
}

TEST_F(Calculo, theParametersOfThePeriod)
{
    // With 1, the value found in the period test, weekly rest is calculated for hourly workers;
    // with 2 it is not. The parameter is written before the first calculation, so no reset is
    // needed.
    parametro(40, "2");
    auto c40 = calcula(tpMensal, TDateTime(2024, 6, 1));
    EXPECT_FALSE(c40->CalculaDSRHoristas);
    EXPECT_EQ(c40->Parametro40, QStringLiteral("2"));
}

TEST_F(Calculo, aPaymentDateOutsideTheRegimeIsAnAlert)
{
    struct Caso {
        bool caixa;
        TDateTime pagamento;
        QString alerta;
    };
    const QString competencia = QStringLiteral("Conflito entre a data de pagamento e o regime de competência da empresa "
                                               "do funcionário!");
    const QString caixa = QStringLiteral("Conflito entre a data de pagamento e o regime de caixa da empresa do "
                                         "funcionário!");
    // For a June reference, accrual objects to payment in July and cash objects to payment in
    // June; the two other pairs are in order and must leave the log empty.
    const Caso casos[] = {
        {false, TDateTime(2009, 7, 5), competencia},
        {true, TDateTime(2009, 7, 5), QString()},
        {false, TDateTime(2009, 6, 30), QString()},
        {true, TDateTime(2009, 6, 30), caixa},
    };
    // The fixture admits the employee in 2020, and a period of 2009 would be refused before the
    // payment date was looked at.
    altera(f, QStringLiteral("DATA_ADMISSAO = '2001-02-01'"));
    for (const Caso& k : casos) {
        // The run's log is shared by the cases, so it is emptied for each count to be of one case
        // alone.
        run().Critica->Limpa();
        ana()->Empresa->TipoRegime = k.caixa ? 1 : 0;
        calcula(tpMensal, TDateTime(2009, 6, 1), k.pagamento);
        // If the one-off payment were checked as well, the count expected below would be two and
        // not one.
        calcula(tpAvulso, TDateTime(2009, 6, 1), k.pagamento);  // not checked for a one-off payment
        if (k.alerta.isEmpty()) {
            EXPECT_EQ(run().Critica->QuantidadeAlertas(), 0);
            continue;
        }
        ASSERT_EQ(run().Critica->QuantidadeAlertas(), 1);
        run().Critica->Alertas().first();
        // The log puts the calculation's description before the message, parted by a carriage
        // return, so an alert shows which calculation raised it.
        EXPECT_EQ(run().Critica->Alertas().field(1).asString(),
                  QStringLiteral("Mensal (Ref:06/2009 Seq:1)\r") + k.alerta);
    }
}

TEST_F(Calculo, theDaysOfTheMonthOfAMonthlySalary)
{
    salario("2020-03-05", "3000", "1");
    // without a value (the general one a new database ships taken away), the calendar's days
    executaSql(db(), QStringLiteral("delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 490"));
    // With no parameter the length follows the calendar: 29 days in February 2024 and 28 in 2023.
    EXPECT_EQ(calcula(tpMensal, TDateTime(2024, 2, 1))->GetDiasNoMes(), 29);
    EXPECT_EQ(calcula(tpMensal, TDateTime(2023, 2, 1))->GetDiasNoMes(), 28);
    parametro(490, "2");
    // Payment and run are both dropped, so that the next calculation starts from the parameter
    // just written and not from what the earlier ones read.
    pagamento.reset();
    folha.reset();
    auto trinta = calcula(tpMensal, TDateTime(2023, 2, 1));
    EXPECT_EQ(trinta->GetDiasNoMes(), 30);
    // Asking for the days also settles the rule: the type starts undecided and is tdm30Dias after
    // GetDiasNoMes has read the parameter.
    EXPECT_EQ(trinta->TipoDiasMes, tdm30Dias);
}

TEST_F(Calculo, theSalaryRecordIsReadOnce)
{
    // No record by the end of the period: no salary, type, union.
    auto semSalario = calcula(tpMensal, TDateTime(2020, 3, 1));
    EXPECT_EQ(semSalario->GetValorSalario(), vcl::Currency());
    EXPECT_EQ(semSalario->GetTipoSalario(), tsNenhum);
    EXPECT_EQ(semSalario->GetSindicato(), nullptr);
    // With no record the salary date falls back on the admission, 02/03/2020.
    EXPECT_EQ(semSalario->GetDataSalario(), TDateTime(2020, 3, 2));
    EXPECT_FALSE(semSalario->GetDataRetroativa().isSet());
    // Zero and not 123.45: without a salary record the kind is not asked for its variable salary.
    // The next case differs only in having a record, whose salary is 0.
    EXPECT_EQ(semSalario->GetValorSalarioVariavel(), vcl::Currency());
    // A record of salary 0: the kind's variable salary.
    salario("2020-03-02", "0", "1");
    EXPECT_EQ(calcula(tpMensal, TDateTime(2020, 3, 1))->GetValorSalarioVariavel(), c("123.45"));
    executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));

    executaSql(db(), QStringLiteral("insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (81, '001', 'COMERCIARIOS', 'F')"));
    executaSql(db(), QStringLiteral("insert into FP_SIND_FUNCIONARIOS (ID_SINDICATOS, MES_DISSIDIO, MES_MED_COM_1, PERMEDFER, "
                                    "PERMEDCOM) values (81, '05', 6, '1', '2')"));
    salario("2024-01-01", "3000.50", "1", "1", 81);
    executaSql(db(), QStringLiteral("insert into FP_SALARIOS (ID_CARGO, DATA, VALOR) values (71, '2024-01-01', 4100)"));
    // Origin 2 takes the salary from the job title's table, so the 1 stored in this record must
    // not show up; 4100 comes from the row of FP_SALARIOS above.
    salario("2024-06-01", "1", "1", "2");
    auto junho = calcula(tpMensal, TDateTime(2024, 6, 1));
    // This first question reads the whole record. It has to come before the delete below, or there
    // would be no record left to read.
    EXPECT_EQ(junho->GetTipoSalario(), tsMensal);
    // read once: what changes in the database afterwards is not seen
    executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));
    EXPECT_EQ(junho->GetValorSalario(), c("4100"));  // the job title's salary
    EXPECT_EQ(junho->GetDataSalario(), TDateTime(2024, 6, 1));
    EXPECT_EQ(junho->GetValorSalarioVariavel(), vcl::Currency());
    // A fixed salary exists, so the variable one is zero without the kind being asked at all.
    EXPECT_EQ(junho->variaveis, 0);

    salario("2024-01-01", "3000.50", "1", "1", 81);
    // By the end of May the latest record is that of January, so its own value and its union
    // apply.
    auto maio = calcula(tpMensal, TDateTime(2024, 5, 1));
    EXPECT_EQ(maio->GetValorSalario(), c("3000.50"));
    ASSERT_NE(maio->GetSindicato(), nullptr);
    // The union's columns are text in the insert, some with a leading zero, and come back as
    // numbers: '05' is 5.
    EXPECT_EQ(maio->GetSindicato()->MES_DISSIDIO, 5);
    EXPECT_EQ(maio->GetSindicato()->MES_MED_COM_1, 6);
    EXPECT_EQ(maio->GetSindicato()->PERMEDCOM, 2);
    EXPECT_EQ(maio->GetDependentesImpostoRenda(), 0);
    EXPECT_EQ(maio->GetDependentesSalarioFamilia(), 0);

    // A retroactive complement at a month of another salary type.
    salario("2024-04-01", "30", "4");
    try {
        // On 31/03 the record of January holds, of type 1, while May uses that of April, of type
        // 4. A difference between amounts of two types has no meaning, so it is refused.
        calcula(tpMensal, TDateTime(2024, 5, 1), MinDateTime, TDateTime(2024, 3, 31))->GetValorSalario();
        ADD_FAILURE() << "salaries of two types complemented";
    } catch (const ECalculoRetroativo& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Um dos salários a complementar é de Tipo \rincompativel com o atual!"));
    }
    // Here the retroactive date and the period both fall on the April record, so the types agree
    // and the salary is given.
    EXPECT_EQ(calcula(tpMensal, TDateTime(2024, 4, 1), MinDateTime, TDateTime(2024, 4, 30))->GetValorSalario(), c("30"));
}

TEST_F(Calculo, anEventSharedOverTheCostCentres)
{
    struct Caso {
        const char* distribuicao;
        const char* esperado[3];
    };
    // By days each centre has 10 of 30: 100 x 10 / 30 = 33.33, and the last takes what is left,
    // 100 - 66.66 = 33.34, so no cent is lost. Distribution 1 gives each centre the full amount.
    const Caso casos[] = {
        {"0", {"33.33", "33.33", "33.34"}},
        {"1", {"100", "100", "100"}},
        {"2", {"33.33", "33.33", "33.34"}},
    };
    qint64 centros[3];
    for (int i = 0; i < 3; ++i)
        centros[i] = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("000000000%1").arg(i + 1),
                                                    QStringLiteral("CC %1").arg(i + 1));
    int codigo = 100;
    for (const Caso& k : casos) {
        const qint64 evento = testsupport::insereEvento(db(), QString::number(++codigo).rightJustified(4, '0'),
                                                        QStringLiteral("RATEADO"));
        executaSql(db(), QStringLiteral("update FP_EVENTOS set TIPO_CALCULO_CC = :T where ID = :ID"),
                   {{"T", k.distribuicao}, {"ID", evento}});
        auto calculo = calcula(tpMensal, TDateTime(2024, 6, 1));
        // Nothing is loaded in this test, so the days worked and the days of each centre, on which
        // the sharing rests, are set by hand before the event is added.
        calculo->DiasTrabalhados = vcl::Currency::fromInt(30);
        for (qint64 cc : centros)
            calculo->GetCentroCusto(cc)->setReferencia(vcl::Currency::fromInt(10));
        calculo->AddEvento2TodosCentrosCusto(evento, {}, NaoDefinidoCurrency, c("100"), NaoDefinidoCurrency);
        for (int i = 0; i < 3; ++i) {
            TEvento* e = calculo->FindEvento(evento, centros[i]);
            ASSERT_NE(e, nullptr) << k.distribuicao;
            EXPECT_EQ(e->ReadFValor(), c(k.esperado[i])) << k.distribuicao << " " << i;
            EXPECT_EQ(e->EventoRateadoNosCentrosCusto(), k.distribuicao[0] != '1') << k.distribuicao;
        }
        // Held already: nothing is added or changed.
        calculo->FindEvento(evento, centros[0])->owner()->DeletaEvento(calculo->FindEvento(evento, centros[0]));
        // Only the first centre lost the event. The other two still hold it, so the call changes
        // nothing anywhere: the gap is not filled and the 900 does not replace the old shares.
        calculo->AddEvento2TodosCentrosCusto(evento, {}, NaoDefinidoCurrency, c("900"), NaoDefinidoCurrency);
        EXPECT_EQ(calculo->FindEvento(evento, centros[0]), nullptr);
        EXPECT_EQ(calculo->FindEvento(evento, centros[2])->ReadFValor(), c(k.esperado[2]));
    }
}

TEST(FabricaEventosSistema, givesEachNumberItsClass)
{
    TCritica critica;
    // The factory returns a raw pointer that the caller owns; wrapped here, each event is deleted
    // even when a check fails.
    auto cria = [&](int64_t n) { return std::unique_ptr<TEvento>(CriaEventoSistema(n, &critica)); };
    // The operand is a polymorphic object, so typeid tells the class actually created and not the
    // declared TEvento.
    EXPECT_EQ(typeid(*cria(2550)), typeid(*cria(2551)));
    const auto socios = cria(5600);
    const auto autonomos = cria(5650);
    // Both are income tax events and yet classes of their own, so a mix-up of the two numbers in
    // the factory would be seen.
    EXPECT_NE(typeid(*socios), typeid(*autonomos));
    EXPECT_NE(dynamic_cast<TEventoIRRF*>(socios.get()), nullptr);
    EXPECT_NE(dynamic_cast<TEventoIRRF*>(autonomos.get()), nullptr);
    EXPECT_NE(typeid(*cria(5950)), typeid(*cria(6000)));
    EXPECT_NE(dynamic_cast<TEventoTotalVencimentos*>(cria(4500).get()), nullptr);
    EXPECT_NE(dynamic_cast<TEventoValorLiquido*>(cria(4750).get()), nullptr);
    EXPECT_NE(typeid(*cria(1400)), typeid(TEvento));  // a class without a rule of its own
    // Every number asked for so far has a class, so the log must still be empty before the one
    // without a class is tried.
    EXPECT_EQ(critica.QuantidadeAlertas(), 0);

    // A class whose rules are still to come works as a plain event and says so.
    const auto semRegra = cria(6400);
    EXPECT_EQ(typeid(*semRegra), typeid(TEvento));
    // Even as a plain event it carries its number, by which the calculation can still find it.
    EXPECT_EQ(semRegra->IDEventoSistema(), 6400);
    ASSERT_EQ(critica.QuantidadeAlertas(), 1);
    critica.Alertas().first();
    EXPECT_EQ(critica.Alertas().field(1).asString(), QStringLiteral("Evento de sistema 6400 não implementado!"));
}

// One number of the factory's map with the class it gets; a number without a class gives a plain
// event and an alert.
struct ClasseDoNumero {
    int numero;
    // A pointer because std::type_info cannot be copied; the object it points to lives as long as
    // the program.
    const std::type_info* classe;
    // False means that the factory has to raise exactly one alert for this number.
    bool construida;
};

// The class, and the parent whose rules it follows, checked when compiled.
template <class Classe, class Pai = TEvento>
ClasseDoNumero classe(int numero)
{
    // The parent is checked here at compile time because typeid compares exact classes and says
    // nothing of inheritance.
    static_assert(std::is_base_of_v<Pai, Classe>);
    return {numero, &typeid(Classe), true};
}

// A number without a class of its own, or whose rules are still to come.
ClasseDoNumero semClasse(int numero)
{
    // The expected class is TEvento itself, so once such a number gets a class its row fails until
    // it is moved to classe.
    return {numero, &typeid(TEvento), false};
}

TEST(FabricaEventosSistema, everyNumberGetsItsClass)
{
    // Two numbers may share a class, as 2550 and 2551 do, but each needs its own row, since the
    // event must also report the number it was asked for by.
    const ClasseDoNumero mapa[] = {
        classe<TEventoSalarioMensalista>(50),
        classe<TEventoSalarioHoristas>(100),
        classe<TEventoDSRHoristas>(150),
        classe<TEventoProLabore, TEventoSalarioBasico>(200),
        classe<TEventoRemuneracaoAutonomos, TEventoSalarioBasico>(250),
        classe<TEventoSalarioEmpregDomestica, TEventoSalarioBasico>(300),
        classe<TEventoRemuneracaoEstagiario, TEventoSalarioBasico>(350),
        semClasse(400),
        classe<TEventoINSS13SalMaternidade>(450),
        classe<TEventoAfastamentoPagoPeloINSS>(500),
        classe<TEventoAfastPagosINSS13Resc>(550),
        classe<TEventoAdiantamentoVencimento>(600),
        classe<TEventoAdiantamentoDesconto>(650),
        classe<TEventoContribuicaoSocial>(700),
        classe<TEventoFGTS>(750),
        classe<TEventoIRRF>(800),
        classe<TEventoIRRFParticipLucros, TEventoIRRF>(850),
        classe<TEventoINSS>(900),
        semClasse(950),
        classe<TEventoSalarioFamilia>(1000),
        classe<TEventoEventosAtrasos>(1050),
        classe<TEventoEventosFaltas>(1100),
        classe<TEventoEventosDeReembolsoDeFaltas>(1130),
        classe<TEventoEventosValeTransporte>(1150),
        classe<TEventoEventosContribSindical, TEventoSobreBase>(1200),
        classe<TEventoEventosContribAssistencial>(1250),
        classe<TEventoEventosContribConfederativa>(1300),
        classe<TEventoEventosContribAssociativa>(1350),
        classe<TEventoEventosDeHorasExtras>(1400),
        classe<TEventoEventosDeComissoes>(1450),
        classe<TEventoEventosDeUmTercoFerias>(1500),
        classe<TEventoEventosDeUmTercoFeriasRescisao>(1550),
        classe<TEventoEventosFeriasIndenizRais>(1600),
        classe<TEventoEventosDsrSobreVariaveis>(1650),
        classe<TEventoEventosPensaoAlimenticia>(1700),
        classe<TEventoEventosPensaoAliment13Sal>(1750),
        classe<TEventoEventosCalcSobreDiasUteis>(1800),
        classe<TEventoDiasUteisValeTransporte>(1850),
        classe<TEventoSalarioMinimo>(1900),
        classe<TEventoSalarioContratual>(1950),
        classe<TEventoSalarioVariavel>(1955),
        classe<TEventoMediaSalContratual>(2000),
        classe<TEventoDeducoesSalFamilia>(2050),
        classe<TEventoDeducoesINSS>(2100),
        classe<TEventoDeducaoDependente>(2150),
        classe<TEventoDeducaoDependente13Sal, TEventoDeducaoDependente>(2200),
        classe<TEventoDeducaoIRMedProv2022004>(2250),
        classe<TEventoArredondamentoVencimento>(2300),
        classe<TEventoArredondamentoDesconto>(2350),
        classe<TEventoSaldoNegativoVencimento>(2400),
        classe<TEventoSaldoNegativoDesconto>(2450),
        classe<TEventoFerias, TEventoSalarioMensalista>(2500),
        classe<TEventoRecesso30Dias, TEventoFerias>(2501),
        classe<TEventoAbonoPecuniario, TEventoSalarioMensalista>(2550),
        classe<TEventoAbonoPecuniario, TEventoSalarioMensalista>(2551),
        classe<TEventoFeriasEmDobro, TEventoFerias>(2600),
        classe<TEventoMediasVariaveisSemAbono>(2650),
        classe<TEventoComplFerias>(2700),
        classe<TEventoComplAbonoFerias>(2750),
        classe<TEventoComplFeriasEmDobro>(2800),
        classe<TEventoComplMediasFerias>(2850),
        classe<TEventoComplMediasSemAbono>(2900),
        classe<TEventoCompl1Parc13SalNasFerias>(2950),
        classe<TEventoComplIRRFFerias>(3000),
        classe<TEventoLiquidoFerias>(3050),
        classe<TEventoINSSFerias>(3100),
        semClasse(3150),
        classe<TEventoIRRFFerias, TEventoIRRF>(3200),
        classe<TEvento1Parc13Vencimento, TEvento13Salario>(3250),
        classe<TEvento1Parc13Desconto>(3300),
        classe<TEvento13Salario>(3350),
        classe<TEventoDiferenca13SalarioVenc>(3400),
        classe<TEventoDiferenca13SalarioDesc>(3450),
        classe<TEventoINSS13Salario, TEventoINSS>(3500),
        classe<TEventoIRRF13Salario, TEventoIRRF>(3550),
        classe<TEventoFGTS13Salario, TEventoFGTS>(3600),
        classe<TEventoSaldoDeSalario>(3650),
        classe<TEventoAvisoTrabalhado, TEventoSaldoDeSalario>(3700),
        classe<TEventoAvisoIndenizado, TEventoSaldoDeSalario>(3750),
        classe<TEventoFeriasVencidas>(3800),
        classe<TEventoFeriasProporcionais>(3850),
        classe<TEventoFeriasEmDobroNaRescisao, TEventoFerias>(3900),
        classe<TEvento13SalarioNaRescisao>(3950),
        classe<TEvento13Indenizado>(4000),
        classe<TEventoFGTSMesAnterior>(4050),
        classe<TEventoSaldoDoExtratoDoFGTS>(4100),
        classe<TEventoIndenizLei723884>(4150),
        classe<TEventoIndenizArt479Clt>(4200),
        classe<TEventoDiferenca13SalPGRFP>(4250),
        classe<TEventoAvisoDescontado, TEventoSaldoDeSalario>(4300),
        classe<TEventoLiquidoRescisao>(4350),
        classe<TEventoIRRFFeriasNaRescisao, TEventoIRRF>(4400),
        classe<TEventoPISSobreFolha>(4450),
        classe<TEventoTotalVencimentos>(4500),
        classe<TEventoTotalDescontos>(4550),
        classe<TEventoRemuneracaoRais>(4600),
        classe<TEventoDIRF>(4650),
        classe<TEventoDIRF13Salario>(4700),
        classe<TEventoValorLiquido>(4750),
        classe<TEventoAfastamentoPagoPeloINSS13, TEvento13Salario>(4800),
        classe<TEventoMediasVariaveisFerias>(4850),
        classe<TEventoMediasVariaveisFeriasResc>(4900),
        classe<TEventoMediasVariaveis13Sal>(4950),
        classe<TEventoMediasVariaveisAvIndeniz>(5000),
        classe<TEventoMediasVariaveis13Indeniz>(5050),
        classe<TEventoIRRFSAdto, TEventoIRRF>(5100),
        classe<TEventoIRRFSAdtoSocio>(5150),
        classe<TEventoIRRFSAdtoAuton>(5200),
        classe<TEventoComplFolhaAnteriorVencimento>(5250),
        classe<TEventoComplFolhaAnteriorDesconto>(5260),
        classe<TEventoIRRFSocios, TEventoIRRF>(5300),
        classe<TEventoIRRFAutonomos, TEventoIRRF>(5350),
        classe<TEventoINSSSocios, TEventoINSS>(5400),
        classe<TEventoINSSAutonomos, TEventoINSS>(5450),
        classe<TEventoINSSFeriasSocios, TEventoINSSFerias>(5500),
        classe<TEventoINSSFeriasAutonomos, TEventoINSSFerias>(5550),
        classe<TEventoIRRFFeriasSocios, TEventoIRRF>(5600),
        classe<TEventoIRRFFeriasAutonomos, TEventoIRRF>(5650),
        classe<TEventoINSS13SalarioSocios>(5700),
        classe<TEventoIRRF13SalarioSocios, TEventoIRRF13Salario>(5750),
        classe<TEventoIRRFFeriasRescSocios, TEventoIRRF>(5800),
        classe<TEventoIRRFFerRescAutonomos, TEventoIRRF>(5850),
        classe<TEventoImpostoRendaRescisao, TEventoIRRF>(5900),
        classe<TEventoImpostoRendaRescSocio, TEventoIRRF>(5950),
        classe<TEventoImpostoRendaRescAuton, TEventoIRRF>(6000),
        classe<TEventoArtigo480, TEventoIndenizArt479Clt>(6050),
        classe<TEventoArredondamento13SalVenc>(6100),
        classe<TEventoArredondamento13SalDesc>(6150),
        classe<TEventoSaldoNegativo13SalVenc>(6200),
        classe<TEventoSaldoNegativo13SalDesc>(6250),
        classe<TEventoComplementoVencimento>(6300),
        classe<TEventoComplementoDesconto>(6350),
        semClasse(6400),
        classe<TEventoEventosDeGarantiaDeComissao>(6450),
        semClasse(6500),
        semClasse(6550),
        semClasse(6600),
        semClasse(6650),
        semClasse(6700),
        semClasse(6750),
        semClasse(6800),
        semClasse(6850),
        semClasse(6900),
        classe<TEventoSalarioMaternidade>(6950),
        classe<TEventoSalarioMaternidade13>(7000),
        classe<TEventoEventosDiariaAjudaCusto>(7050),
        classe<TEventoEventosIndenizRescContPDV>(7100),
        classe<TEventoEventosAbonoPecuniario>(7150),
        classe<TEventoEventosPensaoAposentMolestiaGrave>(7200),
        classe<TEventoEventosParcIsentaAposMaior65>(7250),
        classe<TEventoEventosLucrosDividendos1996>(7300),
        classe<TEventoEventosVrPagosSocioMeEPP>(7350),
        classe<TEventoEventosOutRendNaoTribInfRend>(7400),
        classe<TEventoEventosValeAlimentacao>(7450),
        classe<TEventoFeriasSobreAvisoIndenizado>(7500),
        classe<TEventoAvisoIndenizadoComTribINSS>(7550),
        classe<TEvento13IndenizadoComTribINSS>(7600),
        classe<TEventoEventosDespMedOdontoHospit>(7650),
    };
    TCritica critica;
    for (const ClasseDoNumero& k : mapa) {
        // One log serves all the rows, so the alerts are counted as the difference made by each
        // creation.
        const int alertas = critica.QuantidadeAlertas();
        const std::unique_ptr<TEvento> e(CriaEventoSistema(k.numero, &critica));
        // The class must match exactly: an event of a derived class would pass a dynamic_cast but
        // fails here.
        EXPECT_TRUE(typeid(*e) == *k.classe) << k.numero << " " << typeid(*e).name();
        EXPECT_EQ(e->IDEventoSistema(), k.numero);
        EXPECT_EQ(critica.QuantidadeAlertas() - alertas, k.construida ? 0 : 1) << k.numero;
    }
}

// The numbers the calculation knows, each with a row of the catalogue so that it can be configured.
TEST_F(Calculo, everyNumberOfTheCalculationIsInTheCatalogue)
{
    // This list is kept apart from the factory's map and does not equal it: 6400 is here although
    // it gets a plain event, while 6950 and 7000 have classes and are not listed.
    const int mapa[] = {
        50,   100,  150,  200,  250,  300,  350,  450,  500,  550,  600,  650,  700,  750,  800,  850,  900,
        1000, 1050, 1100, 1130, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500, 1550, 1600, 1650, 1700, 1750,
        1800, 1850, 1900, 1950, 1955, 2000, 2050, 2100, 2150, 2200, 2250, 2300, 2350, 2400, 2450, 2500, 2501,
        2550, 2551, 2600, 2650, 2700, 2750, 2800, 2850, 2900, 2950, 3000, 3050, 3100, 3200, 3250, 3300, 3350,
        3400, 3450, 3500, 3550, 3600, 3650, 3700, 3750, 3800, 3850, 3900, 3950, 4000, 4050, 4100, 4150, 4200,
        4250, 4300, 4350, 4400, 4450, 4500, 4550, 4600, 4650, 4700, 4750, 4800, 4850, 4900, 4950, 5000, 5050,
        5100, 5150, 5200, 5250, 5260, 5300, 5350, 5400, 5450, 5500, 5550, 5600, 5650, 5700, 5750, 5800, 5850,
        5900, 5950, 6000, 6050, 6100, 6150, 6200, 6250, 6300, 6350, 6450, 7050, 7100, 7150, 7200, 7250, 7300,
        7350, 7400, 7450, 7500, 7550, 7600, 7650, 6400};
    // The loop below cannot notice a number taken out of the list, so the length is fixed as well
    // and has to change together with it.
    EXPECT_EQ(std::size(mapa), 144u);
    const QStringList catalogo = testsupport::valoresSql(db(), QStringLiteral("select CODIGO from FP_EVENTOS_SISTEMA"));
    for (int n : mapa)
        EXPECT_TRUE(catalogo.contains(QString::number(n))) << n;
    // Two rows are read in full, one with an average type and one without, so that the catalogue
    // is checked for content and not only for its numbers.
    EXPECT_EQ(testsupport::valorSql(db(), QStringLiteral("select DESCRICAO || '/' || TP_MEDIA from FP_EVENTOS_SISTEMA "
                                                         "where CODIGO = 4000")).toString(),
              QStringLiteral("13º SALÁRIO INDENIZADO/5"));
    // In SQL a null joined to a text makes the whole result null, so the missing average type is
    // turned into a dash first.
    EXPECT_EQ(testsupport::valorSql(db(), QStringLiteral("select DESCRICAO || '/' || coalesce(TP_MEDIA, '-') from "
                                                         "FP_EVENTOS_SISTEMA where CODIGO = 3850")).toString(),
              QStringLiteral("FÉRIAS PROPORCIONAIS/-"));
}

// A cost centre's events, each a plain event with its value.
class Totais : public ::testing::Test {
protected:
    // The value is set outright, so reading it needs no rule and no calculation behind the cost
    // centre.
    TEvento* evento(int64_t id, TClassesEventos classe, const char* valor)
    {
        auto* e = new TEvento();
        e->SetID(id);
        e->SetClasse(classe);
        e->SetValor(c(valor));
        cc.addEvento(e);
        return e;
    }
    TEvento* total(int64_t id, int64_t sistema, TClassesEventos classe = ceOutros)
    {
        // The log may be null here because the totals' numbers have classes and so raise no alert.
        TEvento* t = CriaEventoSistema(sistema, nullptr);
        t->SetID(id);
        t->SetClasse(classe);
        cc.addEvento(t);
        return t;
    }
    // Built with a null first argument: the totals have to do with the events of this centre
    // alone.
    TCentroCusto cc{nullptr, 1};
};

TEST_F(Totais, earningsLessDeductionsComputedWhenReadAndRefreshed)
{
    TEvento* vencimentos = total(91, 4500);
    TEvento* descontos = total(92, 4550);
    TEvento* liquido = total(93, 4750);
    // Reading does more than check: it evaluates the net of an empty centre and fixes it at zero,
    // which the later reading relies on.
    EXPECT_EQ(liquido->GetValor(), vcl::Currency());  // no events of either class
    liquido->RefreshValor();
    evento(1, ceVencimento, "600.00");
    evento(2, ceVencimento, "400.00");
    evento(3, ceDesconto, "250.00");
    evento(4, ceOutros, "77.00");
    // First read only now, after the events came in, so it sees 600.00 + 400.00; the net, read
    // earlier, does not.
    EXPECT_EQ(vencimentos->GetValor(), c("1000.00"));
    EXPECT_EQ(descontos->GetValor(), c("250.00"));
    EXPECT_EQ(liquido->GetValor(), vcl::Currency());  // read before: computed once
    // Adding events does not reach a total already computed; it has to be refreshed. Then 1000.00
    // - 250.00 = 750.00, and the 77.00 of the other class takes no part.
    liquido->RefreshValor();
    EXPECT_EQ(liquido->GetValor(), c("750.00"));
    EXPECT_EQ(liquido->ReadFvalorBaseEvento(), NaoDefinidoCurrency);
    evento(5, ceDesconto, "50.00");
    // Refreshing one total is enough for it to take in the new deduction: 250.00 + 50.00 = 300.00.
    descontos->RefreshValor();
    EXPECT_EQ(descontos->GetValor(), c("300.00"));
}

// A total configured as an earning or a deduction does not count itself (nor the others).
TEST_F(Totais, aTotalOfTheClassEarningOrDeductionDoesNotReadItself)
{
    evento(1, ceVencimento, "1000.00");
    evento(2, ceDesconto, "250.00");
    // A total of the class it sums would otherwise count itself, or ask for its own value while
    // computing it. The sum must stay at the one real earning of 1000.00.
    TEvento* vencimentos = total(91, 4500, ceVencimento);
    TEvento* descontos = total(92, 4550, ceDesconto);
    TEvento* liquido = total(93, 4750, ceVencimento);
    EXPECT_EQ(vencimentos->GetValor(), c("1000.00"));
    EXPECT_EQ(descontos->GetValor(), c("250.00"));
    // The net is marked as an earning too, and still takes the real events alone: 1000.00 -
    // 250.00.
    EXPECT_EQ(liquido->GetValor(), c("750.00"));
    // The centre's own sum must leave out both totals marked as earnings, not just the one that is
    // asking.
    EXPECT_EQ(cc.GetTotalVencimentos(), c("1000.00"));
}

}  // namespace

namespace {

// An event that fails, or throws what it is given, when it is evaluated.
struct EventoQueFalha : TEvento {
    explicit EventoQueFalha(std::function<void()> falha) : falha(std::move(falha)) {}
    // Called when the event is evaluated, so the failure arises inside the calculation's loop over
    // its events, where a real rule would fail.
    void CalculaValorEvento() override { falha(); }
    std::function<void()> falha;
};

// A month of a calculation with the totals and the negative balance configured, launches in cost
// centres and the run's log.
class Carga : public Calculo {
protected:
    void SetUp() override
    {
        Calculo::SetUp();
        // The last argument of evento is the class: 1 for an earning, 2 for a deduction, 3 for the
        // others. The totals are of class 3 and the cover of a negative net is an earning.
        sistema(4500, evento("9001", '3'));
        sistema(4550, evento("9002", '3'));
        sistema(4750, evento("9003", '3'));
        sistema(2400, evento("9004", '1'));
        for (int i = 0; i < 3; ++i)
            centros[i] = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("000000000%1").arg(i + 1),
                                                        QStringLiteral("CC %1").arg(i + 1));
        vencimento = evento("0101", '1');
        desconto = evento("0102", '2');
    }
    // June, paid in June: no alert of the payment date
    std::unique_ptr<CalculoDoMes> junho() { return calcula(tpMensal, TDateTime(2024, 6, 1), TDateTime(2024, 6, 28)); }
    // A launch of the event in cost centre i (-1: the employee's own) with its days (null: not set).
    void lanca(TCalculo& calculo, int i, qint64 idEvento, const char* valor, const char* dias = nullptr)
    {
        // NaoDefinido as the cost centre makes the launch the employee's own, outside the three
        // centres.
        const int64_t idcc = i < 0 ? NaoDefinido : centros[i];
        calculo.EventosLancados->AddEvento(idEvento, idcc, NaoDefinidoCurrency, c(valor), NaoDefinidoCurrency,
                                           NaoDefinidoCurrency);
        // The days belong to the cost centre and not to the event, and the centre is found among
        // the launches only after AddEvento has put it there. A second launch in the same centre
        // needs no days.
        if (dias)
            calculo.EventosLancados->FindCentroCusto(idcc)->setReferencia(c(dias));
    }
    qint64 centros[3] = {};
    qint64 vencimento = 0, desconto = 0;
};

TEST_F(Carga, theDaysOfThePeriod)
{
    struct Caso {
        const char* admissao;
        TTipoDiasDoMes tipoDias;
        int trabalhados, naoUteis, uteis;
    };
    // July 2024: 31 days, 4 Sundays (7, 14, 21, 28) and no holiday in São Paulo; the working days
    // are the calendar's whatever the month counts
    const Caso casos[] = {
        {"2020-03-02", tdm30Dias, 30, 4, 27},
        {"2024-07-02", tdm30Dias, 29, 4, 26},
        {"2020-03-02", tdmDiasCalendario, 31, 4, 27},
        {"2024-07-08", tdmDiasCalendario, 24, 3, 21},
    };
    for (const Caso& k : casos) {
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QString::fromLatin1(k.admissao)));
        pagamento.reset();
        auto calculo = calcula(tpMensal, TDateTime(2024, 7, 1));
        // The rule must be in place before the loading, which is what counts the days.
        calculo->SetTipoDiasMes(k.tipoDias);
        calculo->CarregaEventosParaCalculo(false, true);
        EXPECT_EQ(calculo->DiasTrabalhados, vcl::Currency::fromInt(k.trabalhados)) << k.admissao;
        EXPECT_EQ(calculo->DiasDoPeriodo, vcl::Currency::fromInt(k.trabalhados)) << k.admissao;
        EXPECT_EQ(calculo->DiasNaoUteisTrabalhados, k.naoUteis) << k.admissao;
        EXPECT_EQ(calculo->DiasUteisTrabalhados, k.uteis) << k.admissao;
        // no launch: the employee's own cost centre, with the days worked
        ASSERT_EQ(calculo->Count(), 1);
        // A calculation without launches still needs a place for its events, so one centre is made
        // and is given the whole of the days worked.
        EXPECT_EQ(calculo->GetItems(0)->Referencia, vcl::Currency::fromInt(k.trabalhados));
    }
}

TEST_F(Carga, theDaysOfTheCostCentres)
{
    struct Caso {
        std::vector<const char*> dias;  // per cost centre; null: not set
        QString alerta;
    };
    const QString naoCorresponde = QStringLiteral("Mensal (Ref:06/2024 Seq:1)\rTotal de dias em centros de custo não "
                                                  "corresponde ao que o funcionario tem direito (30 dias)");
    // A lone centre without days gets all 30. One centre without days beside others is let
    // through, but the days given still have to reach 30: 10 + 15 and 20 alone raise the alert.
    const Caso casos[] = {
        {{nullptr}, QString()},
        {{"30", nullptr}, QString()},
        {{"10", "15"}, naoCorresponde},
        {{"10", "20"}, QString()},
        {{"20", nullptr}, naoCorresponde},
    };
    for (const Caso& k : casos) {
        run().Critica->Limpa();
        auto calculo = junho();
        for (int i = 0; i < int(k.dias.size()); ++i)
            lanca(*calculo, i, vencimento, "100.00", k.dias[i]);
        calculo->CarregaEventosParaCalculo(true, true);
        // The total of days is only an alert, so the totals must have been loaded all the same.
        EXPECT_EQ(calculo->HaveEventosBySistema(4750), true);  // the loading went on
        if (k.alerta.isEmpty()) {
            EXPECT_EQ(run().Critica->QuantidadeAlertas(), 0) << k.dias.size();
        } else {
            ASSERT_EQ(run().Critica->QuantidadeAlertas(), 1);
            EXPECT_EQ(alerta(), k.alerta);
        }
        if (k.dias.size() == 1) {
            EXPECT_EQ(calculo->GetItems(0)->Referencia, c("30"));
        }
    }

    // Two of three without days: the list of both, each on its line after a tab.
    auto calculo = junho();
    // The first centre already has the full 30 days, and still two centres without any stop the
    // loading: beyond one, the missing days are an exception and not an alert.
    lanca(*calculo, 0, vencimento, "100.00", "30");
    lanca(*calculo, 1, vencimento, "100.00");
    lanca(*calculo, 2, vencimento, "100.00");
    try {
        calculo->CarregaEventosParaCalculo(true, true);
        ADD_FAILURE() << "two cost centres without days";
    } catch (const ECentroCustoSemDiasInformados& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Os dias trabalhados dos seguintes centros de custo não estão definidos:"
                                              "\r\t0000000002-CC 2\r\t0000000003-CC 3"));
    }
    // Calcula logs it as one error and answers false.
    run().Critica->Limpa();
    // The same fault that CarregaEventosParaCalculo throws must not leave Calcula; the caller
    // learns of it by the result and the log.
    EXPECT_FALSE(calculo->Calcula());
    ASSERT_EQ(run().Critica->QuantidadeErros(), 1);
    EXPECT_TRUE(erro().startsWith(QStringLiteral("Mensal (Ref:06/2024 Seq:1)\rOs dias trabalhados")));
}

TEST_F(Carga, loadingAgainGivesTheSameEvents)
{
    auto calculo = junho();
    lanca(*calculo, 0, vencimento, "100.00", "10");
    lanca(*calculo, 1, desconto, "30.00", "20");
    ASSERT_TRUE(calculo->Calcula());
    const int eventos = calculo->TotalEventosCount();
    EXPECT_EQ(eventos, 8);  // one launch and the three totals in each
    // The second run has to replace the events of the first: added on top, they would number 16
    // and the net would double.
    ASSERT_TRUE(calculo->Calcula());
    EXPECT_EQ(calculo->TotalEventosCount(), eventos);
    // 100.00 earned in one centre less 30.00 deducted in the other; the net is summed over both.
    EXPECT_EQ(soma(*calculo, 4750), c("70.00"));
    // a read-only calculation loads nothing
    auto leitura = std::make_unique<CalculoDoMes>(ana(), tpMensal, TDateTime(2024, 6, 1), TDateTime(2024, 6, 28),
                                                  MinDateTime, true);
    lanca(*leitura, 0, vencimento, "100.00", "30");
    // The launch is there, yet a read-only calculation answers false before any cost centre is
    // made.
    EXPECT_FALSE(leitura->Calcula());
    EXPECT_EQ(leitura->Count(), 0);
}

TEST_F(Carga, eachFailingEventIsLoggedByItsClassAndTheOthersAreEvaluated)
{
    auto calculo = junho();
    lanca(*calculo, -1, vencimento, "100.00");
    // Loading and evaluating are called apart, so that failing events can be put among the loaded
    // ones in between.
    calculo->CarregaEventosParaCalculo(true, true);
    TCentroCusto* cc = calculo->GetItems(0);
    // ids no event of the database has; of the class others, which no total reads
    const auto falha = [&](int64_t id, std::function<void()> f) {
        auto* e = new EventoQueFalha(std::move(f));
        // Ids above 900000 keep these events apart from the database's own, which the loop below
        // uses to tell them from the events that must succeed.
        e->SetID(900000 + id);
        e->SetClasse(ceOutros);
        ASSERT_TRUE(cc->addEvento(e));
    };
    falha(1, [] { throw EFolhaError(QStringLiteral("Falhou.")); });
    falha(2, [] { throw EFolhaWarning(QStringLiteral("Cuidado.")); });
    // A failing event does not make the result false: it is logged, as an error or as an alert by
    // its exception's class, and the evaluation goes on.
    EXPECT_TRUE(calculo->CalculaEventos(true, true, true, true));
    ASSERT_EQ(run().Critica->QuantidadeErros(), 1);
    EXPECT_EQ(erro(), QStringLiteral("Mensal (Ref:06/2024 Seq:1)\rFalhou."));
    ASSERT_EQ(run().Critica->QuantidadeAlertas(), 1);
    EXPECT_EQ(alerta(), QStringLiteral("Mensal (Ref:06/2024 Seq:1)\rCuidado."));
    for (int i = 0; i < cc->Count(); ++i) {
        if (cc->GetItems(i)->ID() < 900000) {
            EXPECT_EQ(cc->GetItems(i)->EstadoEvento(), ecCalculado) << cc->GetItems(i)->ID();
        }
    }
    // The total is right despite the two failures, so the sums do not depend on every event having
    // succeeded.
    EXPECT_EQ(soma(*calculo, 4500), c("100.00"));

    // anything else ends the evaluation
    falha(3, [] { throw std::runtime_error("banco fora do ar"); });
    // Given a value, the first two events are settled, which leaves the third as the one under
    // test.
    cc->FindEvento(900001)->SetValor(vcl::Currency());
    cc->FindEvento(900002)->SetValor(vcl::Currency());
    // An exception outside the two logged classes is no fault of the payroll data, so it is passed
    // on to the caller and not written off as one event's failure.
    EXPECT_THROW(calculo->CalculaEventos(true, true, true, true), std::runtime_error);
}

TEST_F(Carga, aNegativeNetIsCoveredInEveryCostCentre)
{
    struct Caso {
        const char* descontos[2];
        const char* saldo;
    };
    // Earnings are 100.00 in both cases. Deductions of 220.50 leave -120.50 to cover; deductions
    // of 100.00 leave zero, which needs no cover although the first centre alone is 10.00 short.
    const Caso casos[] = {{{"200.25", "20.25"}, "120.50"}, {{"60.00", "40.00"}, nullptr}};
    for (const Caso& k : casos) {
        auto calculo = junho();
        lanca(*calculo, 0, vencimento, "50.00", "15");
        lanca(*calculo, 1, vencimento, "50.00", "15");
        lanca(*calculo, 0, desconto, k.descontos[0]);
        lanca(*calculo, 1, desconto, k.descontos[1]);
        ASSERT_TRUE(calculo->Calcula());
        if (!k.saldo) {
            EXPECT_FALSE(calculo->HaveEventosBySistema(2400));
            EXPECT_EQ(soma(*calculo, 4750), vcl::Currency());
            continue;
        }
        const TListaEventos saldo = calculo->FindEventoBySistema(2400);
        ASSERT_EQ(saldo.size(), 2u);
        // The two centres have 15 days each, so each covers half of 120.50. Their own nets do not
        // matter: the first is at -150.25 and the second at +29.75.
        EXPECT_EQ(saldo[0]->ReadFValor(), c("60.25"));  // by the cost centres' days
        EXPECT_EQ(soma(*calculo, 2400), c(k.saldo));
        // The cover is itself an earning and enters the total: 100.00 + 120.50 = 220.50, equal to
        // the deductions, so the net comes to exactly zero.
        EXPECT_EQ(soma(*calculo, 4500), c("220.50"));
        EXPECT_EQ(soma(*calculo, 4750), vcl::Currency());
    }
}

TEST_F(Carga, theResultRowsOfTheEvents)
{
    vcl::RecordSet resultado;
    const std::pair<const char*, vcl::FieldType> campos[] = {
        {"ID_CENTRO_CUSTO", vcl::FieldType::BigInt}, {"CODCentroCusto", vcl::FieldType::String},
        {"CentroCusto", vcl::FieldType::String},     {"ID_EVENTO", vcl::FieldType::BigInt},
        {"CODEvento", vcl::FieldType::String},       {"Evento", vcl::FieldType::String},
        {"REFERENCIA", vcl::FieldType::Currency},    {"VENCIMENTO", vcl::FieldType::Currency},
        {"DESCONTO", vcl::FieldType::Currency},      {"OUTROS", vcl::FieldType::Currency},
        {"VALOR_BASE", vcl::FieldType::Currency},    {"RefCC", vcl::FieldType::Currency},
    };
    // The size is only meaningful for text fields; the numeric ones are given 0.
    for (const auto& [nome, tipo] : campos)
        resultado.addField(QString::fromLatin1(nome), tipo, tipo == vcl::FieldType::String ? 50 : 0);
    resultado.createDataSet();
    vcl::RecordSet centrosCusto;
    centrosCusto.addField(QStringLiteral("IDCentroCusto"), vcl::FieldType::BigInt);
    centrosCusto.createDataSet();

    const qint64 zerado = evento("0103", '1');
    auto calculo = junho();
    // The calculation is handed the addresses of both data sets, which are declared before it and
    // so outlive it. They must be given before Calcula, which fills in the rows.
    calculo->SetinterfaceResultadoCDS(&resultado);
    calculo->interfaceCentrosCustoCDS = &centrosCusto;
    lanca(*calculo, 0, vencimento, "100.00", "30");
    lanca(*calculo, 0, desconto, "30.00");
    lanca(*calculo, 0, zerado, "0.00");
    ASSERT_TRUE(calculo->Calcula());
    // Without MostraEventosOutros the earning of 0.00 and the three totals stay out, which leaves
    // the rows of 100.00 and 30.00.
    ASSERT_EQ(resultado.recordCount(), 2);  // the earning and the deduction
    resultado.first();
    EXPECT_EQ(resultado.fieldByName(QStringLiteral("CODEvento")).asString(), QStringLiteral("0101"));
    EXPECT_EQ(resultado.fieldByName(QStringLiteral("VENCIMENTO")).value().value<vcl::Currency>(), c("100.00"));
    // The column of the other class stays null and is not zero, so a row shows its amount in one
    // column alone.
    EXPECT_TRUE(resultado.fieldByName(QStringLiteral("DESCONTO")).isNull());
    EXPECT_EQ(resultado.fieldByName(QStringLiteral("CODCentroCusto")).asString(), QStringLiteral("0000000001"));
    EXPECT_EQ(resultado.fieldByName(QStringLiteral("RefCC")).value().value<vcl::Currency>(), c("30"));
    resultado.next();
    EXPECT_EQ(resultado.fieldByName(QStringLiteral("DESCONTO")).value().value<vcl::Currency>(), c("30.00"));

    calculo->MostraEventosOutros = true;
    ASSERT_TRUE(calculo->Calcula());
    // The rows are made anew and not added to the two from before: 100.00, 30.00, the zero and
    // three totals make 6. The net is positive, so no cover is among them.
    EXPECT_EQ(resultado.recordCount(), 6);  // the zero earning and the three totals too
    for (resultado.first(); !resultado.eof(); resultado.next()) {
        // The net's row is found by its code, and its 100.00 - 30.00 stands under OUTROS because
        // the event is of class 3.
        if (resultado.fieldByName(QStringLiteral("CODEvento")).asString() == QLatin1String("9003")) {
            EXPECT_EQ(resultado.fieldByName(QStringLiteral("OUTROS")).value().value<vcl::Currency>(), c("70.00"));
        }
    }
}

}  // namespace

namespace {

// Only the 13th-salary, vacation and termination kinds have averages; asked of another kind, the
// request loads nothing and the calculation goes on.
TEST_F(Carga, aKindWithoutAveragesLoadsNoneWhenAskedFor)
{
    // Asked for on the run and not on the calculation, so it reaches kinds that have no averages;
    // for them it must be neither an error nor an extra event.
    run().CalcularMedia = true;
    auto calculo = junho();
    lanca(*calculo, -1, vencimento, "100.00");
    ASSERT_TRUE(calculo->Calcula());
    EXPECT_EQ(calculo->TotalEventosCount(), 4);  // the launch and the three totals
    EXPECT_EQ(run().Critica->QuantidadeErros(), 0);
}

}  // namespace

namespace {

// The salary events of an employee of 44 hours a week over 5 weeks (220 hours a month), paid in
// June 2024 (30 days).
class Salarios : public Carga {
protected:
    void SetUp() override
    {
        Carga::SetUp();
        // 44 x 5 = 220 hours a month, the figure behind the hourly values in these tests.
        altera(f, QStringLiteral("JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5"));
        // The numbers are padded to four digits for use as event codes: 100 becomes 0100. All of
        // them are made as earnings.
        for (int n : {1950, 1955, 100, 150, 200})
            sistema(n, evento(QString::number(n).rightJustified(4, '0').toLatin1().constData(), '1'));
    }
    std::unique_ptr<CalculoDoMes> calculaCom(std::vector<int64_t> sistemas, TTipoPagamento tipo = tpMensal)
    {
        auto calculo = tipo == tpMensal ? junho() : calcula(tipo, TDateTime(2024, 6, 1), TDateTime(2024, 6, 20));
        // The list is read when the events are loaded, so it has to be filled before the test
        // calls Calcula.
        calculo->obrigatorios = std::move(sistemas);
        return calculo;
    }
    // Takes the event of the first cost centre, which is enough here because these tests use only
    // the employee's own.
    TEvento* de(TCalculo& calculo, int numero) { return calculo.FindEventoBySistema(numero).at(0); }
};

TEST_F(Salarios, theContractSalaryBySalaryType)
{
    struct Caso {
        const char* tipo;  // null: no salary record
        const char* salario;
        const char *referencia, *valor, *composicao;
        bool alerta;
    };
    // The value is the salary as recorded and the composition brings it to a month: 1000.00 x 30 /
    // 15 = 2000.00, 500.00 x 5 weeks = 2500.00, 100.00 x 30 days, 10.00 x 220 hours. Types 6 and 7
    // give zeros and an alert.
    const Caso casos[] = {
        {"1", "3000.00", "30", "3000.00", "3000.00", false},
        {"2", "1000.00", "15", "1000.00", "2000.00", false},
        {"3", "500.00", "7", "500.00", "2500.00", false},
        {"4", "100.00", "1", "100.00", "3000.00", false},
        {"5", "10.00", "220.0000", "10.00", "2200.00", false},
        {"6", "1500.00", "0", "0", "0", true},
        {"7", "1500.00", "0", "0", "0", true},
        {nullptr, nullptr, "0", "0", "0", true},
    };
    for (const Caso& k : casos) {
        // The record of the case before is removed, or it would still count for June, above all in
        // the last case, which needs none.
        executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));
        if (k.tipo)
            salario("2020-03-05", k.salario, k.tipo);
        run().Critica->Limpa();
        auto calculo = calculaCom({1950});
        ASSERT_TRUE(calculo->Calcula()) << k.salario;
        TEvento* e = de(*calculo, 1950);
        // A salary that cannot be turned into a contract value still leaves the event calculated,
        // with zeros, so the evaluation is not held up.
        EXPECT_EQ(e->EstadoEvento(), ecCalculado);
        EXPECT_EQ(e->Referencia(), c(k.referencia)) << (k.tipo ? k.tipo : "-");
        EXPECT_EQ(e->ReadFValor(), c(k.valor)) << (k.tipo ? k.tipo : "-");
        EXPECT_EQ(e->ReadFValorParaComposicao(), c(k.composicao)) << (k.tipo ? k.tipo : "-");
        EXPECT_EQ(e->ReadFvalorBaseEvento(), vcl::Currency());
        ASSERT_EQ(run().Critica->QuantidadeAlertas(), k.alerta ? 1 : 0) << (k.tipo ? k.tipo : "-");
        if (!k.tipo) {
            EXPECT_EQ(alerta(), QStringLiteral("Mensal (Ref:06/2024 Seq:1)\rFuncionário sem salário definido."));
        }
    }
}

TEST_F(Salarios, theHoursOfAnHourlyWorkerLessTheSundaysAndHolidays)
{
    salario("2020-03-05", "10.00", "5");
    auto calculo = calculaCom({100, 150});
    calculo->CarregaEventosParaCalculo(true, true);
    ASSERT_EQ(calculo->GetItems(0)->Referencia, c("30"));
    // The loading counted 30 days. They are changed only after it and CalculaEventos is called
    // alone, since Calcula would load and count again.
    calculo->DiasTrabalhados = c("26");
    calculo->DiasNaoUteisTrabalhados = 4;
    ASSERT_TRUE(calculo->CalculaEventos(true, true, true, false));
    // the hours stay exact until valued, each rounded once, and the two add up to the month's
    // 220 h: 220 - 4 x 220 / 26 = 186.1538 h, 1861.54; 4 x 220 / 26 = 33.8462 h, 338.46
    EXPECT_EQ(de(*calculo, 100)->Referencia(), c("186.15"));
    // Valued from the exact hours: from the rounded 186.15 it would be 1861.50. Together with the
    // 338.46 below it gives 2200.00, the 220 hours at 10.00.
    EXPECT_EQ(de(*calculo, 100)->ReadFValor(), c("1861.54"));
    EXPECT_EQ(de(*calculo, 150)->Referencia(), c("33.85"));
    EXPECT_EQ(de(*calculo, 150)->ReadFValor(), c("338.46"));

    // a launched reference is taken as it is
    auto lancado = calculaCom({100});
    // The id comes from the event of the calculation above, so the launch meets the event tied to
    // number 100. Its 100 hours are worth 1000.00, with no Sundays taken off.
    lancado->EventosLancados->AddEvento(calculo->FindEventoBySistema(100).at(0)->ID(), NaoDefinido, c("100"),
                                        NaoDefinidoCurrency, NaoDefinidoCurrency, NaoDefinidoCurrency);
    ASSERT_TRUE(lancado->Calcula());
    EXPECT_EQ(de(*lancado, 100)->ReadFValor(), c("1000.00"));
}

TEST_F(Salarios, aProLaboreInHoursRefinesTheLaunchedHours)
{
    // The company's setting asks for hours, so the event has to turn to teHoras although the
    // salary itself is monthly.
    executaSql(db(), QStringLiteral("update GE_EMPRESAS_FOLHA set SAL_MENSAL_TIPO = 'H' where ID_EMPRESA = :ID"),
               {{"ID", empresa}});
    // Admission on the 5th leaves 26 of 30 days: 220 x 26 / 30 = 190.6667 hours and 3000.00 x 26 /
    // 30 = 2600.00.
    altera(f, QStringLiteral("DATA_ADMISSAO = '2024-06-05'"));  // 26 days of June
    salario("2024-06-05", "3000.00", "1");
    // The casts give both entries one type, without which the loop's list could not be deduced.
    // The null case has no launch, and both must end in the same amounts.
    for (const char* lancada : {static_cast<const char*>("190.67"), static_cast<const char*>(nullptr)}) {
        auto calculo = calculaCom({200});
        if (lancada) {
            const int64_t id = testsupport::valorSql(db(), QStringLiteral("select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG "
                                                                          "where IDEVENTOSISTEMA = 200")).toLongLong();
            calculo->EventosLancados->AddEvento(id, NaoDefinido, c(lancada), NaoDefinidoCurrency, NaoDefinidoCurrency,
                                                NaoDefinidoCurrency);
        }
        ASSERT_TRUE(calculo->Calcula());
        TEvento* e = de(*calculo, 200);
        EXPECT_EQ(e->Tipo(), teHoras);
        // 190.6667 h of 220 h a month: 2600.00 (190.67 h would give 2600.05)
        EXPECT_EQ(e->ReadFValor(), c("2600.00")) << (lancada ? lancada : "-");
        // The exact hours serve only to find the value; the reference kept is rounded to 190.67,
        // the same as the launched one.
        EXPECT_EQ(e->Referencia(), c("190.67"));
        EXPECT_EQ(e->ReadFValorParaComposicao(), c("2600.00"));
    }

    // An advance keeps what the event holds.
    auto adiantamento = calculaCom({200}, tpAdiantamento);
    adiantamento->CarregaEventosParaCalculo(true, true);
    TEvento* e = de(*adiantamento, 200);
    // Writing directly leaves the event's state as not calculated, so it is still evaluated below,
    // and the rule itself must decide to keep the 10 and the 500.00.
    e->SetReferenciaDiretamente(c("10"));
    e->SetValorDiretamente(c("500.00"));
    ASSERT_TRUE(adiantamento->CalculaEventos(true, true, true, false));
    EXPECT_EQ(e->EstadoEvento(), ecCalculado);
    EXPECT_EQ(e->Referencia(), c("10"));
    EXPECT_EQ(e->ReadFValor(), c("500.00"));
    // For an advance the composition follows the value held and is not worked out again from the
    // salary of 3000.00.
    EXPECT_EQ(e->ReadFValorParaComposicao(), c("500.00"));
}

TEST_F(Salarios, theVariableSalaryOfAMonthWithoutAFixedOne)
{
    salario("2020-03-05", "0", "1");
    auto calculo = calculaCom({1955});
    ASSERT_TRUE(calculo->Calcula());
    EXPECT_EQ(de(*calculo, 1955)->ReadFValor(), c("123.45"));  // the kind's variable salary
    EXPECT_EQ(de(*calculo, 1955)->ReadFValorParaComposicao(), c("123.45"));
    // A recorded salary of zero is a valid state, so it brings no alert; the missing record
    // further down does.
    EXPECT_EQ(run().Critica->QuantidadeAlertas(), 0);

    executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));
    auto semSalario = calculaCom({1955});
    ASSERT_TRUE(semSalario->Calcula());
    // With no record at all the kind's 123.45 is not used either: the event is worth zero and the
    // employee is reported as having no salary.
    EXPECT_EQ(de(*semSalario, 1955)->ReadFValor(), vcl::Currency());
    ASSERT_EQ(run().Critica->QuantidadeAlertas(), 1);
    EXPECT_EQ(alerta(), QStringLiteral("Mensal (Ref:06/2024 Seq:1)\rFuncionário sem salário definido."));
}

}  // namespace

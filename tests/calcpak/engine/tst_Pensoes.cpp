// The employee's alimony: the records in force, the event each kind of payment takes with the
// record's percentage or amount, and the alerts of a record whose events are missing or are not
// alimony events, each record with its own. Over a real database.
#include <gtest/gtest.h>

#include "MensalDeTeste.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitFontesCalculo.h"

namespace {

using testsupport::executaSql;

class Pensoes : public testefolha::Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        for (int n : {3250, 3350, 3950, 4000, 4800, 4950, 5050, 6100})
            sistema(n, evento(codigo(n), '1'));
        sistema(3300, evento(codigo(3300), '2'));
        salarioDe("3000.00", "1");
        mensal = evento("0170", '2');
        decimo = evento("0171", '2');
        ferias = evento("0172", '2');
        feriasRescisao = evento("0173", '2');
        fixa = evento("0174", '2');
        for (qint64 e : {mensal, ferias, feriasRescisao, fixa})
            sistema(1700, e);
        sistema(1750, decimo);
        compoe(mensal, id(50));
    }
    // A configuration ('P', 'F' or 'L') with its events (0: none); its id.
    qint64 configuracao(const char* tipo, qint64 eventoMensal, qint64 evento13, qint64 eventoFerias,
                        qint64 eventoFeriasRescisao)
    {
        const auto ouNulo = [](qint64 id) { return id > 0 ? QVariant(id) : QVariant(); };
        ++configuracoes;
        executaSql(db(),
                   "insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL, EVENTO_13, EVENTO_FERIAS, "
                   "EVENTO_FERIAS_RESCISAO) values (:I, :C, 'PENSAO', :T, :M, :D, :F, :R)",
                   {{"I", configuracoes}, {"C", QStringLiteral("%1").arg(configuracoes, 3, 10, QLatin1Char('0'))},
                    {"T", tipo}, {"M", ouNulo(eventoMensal)}, {"D", ouNulo(evento13)}, {"F", ouNulo(eventoFerias)},
                    {"R", ouNulo(eventoFeriasRescisao)}});
        return configuracoes;
    }
    void pensao(qint64 idConfiguracao, const char* percentualOuValor, const char* inicio, QVariant fim = QVariant())
    {
        ++registros;
        executaSql(db(),
                   "insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                   "DATA_INICIAL, DATA_FINAL) values (:I, :C, :F, :P, :V, :D, :T)",
                   {{"I", registros}, {"C", QStringLiteral("%1").arg(registros, 3, 10, QLatin1Char('0'))}, {"F", f},
                    {"P", idConfiguracao}, {"V", percentualOuValor}, {"D", inicio}, {"T", fim}});
        novaRodada();
    }
    TCalculo& carregado(TTipoPagamento tipo, const TDateTime& referencia = TDateTime(2024, 6, 1), int sequencia = 1)
    {
        TCalculo& calc = calculo(tipo, referencia, sequencia);
        calc.CarregaEventosParaCalculo(false, true);
        return calc;
    }
    QStringList alertas()
    {
        QStringList lista;
        for (int i = 0; i < run().Critica->QuantidadeAlertas(); ++i)
            lista << alerta(i);
        return lista;
    }

    qint64 mensal = 0, decimo = 0, ferias = 0, feriasRescisao = 0, fixa = 0;
    int configuracoes = 0, registros = 0;
};

// A 30 % alimony enters the monthly payroll as the index 0.30 of its base; a fixed one of 500.00
// as its value, written; one that ended before the month gives nothing.
TEST_F(Pensoes, thePercentageAndTheFixedAmountInTheMonthlyPayroll)
{
    pensao(configuracao("P", mensal, decimo, ferias, feriasRescisao), "30.00", "2020-01-01");
    pensao(configuracao("F", fixa, 0, 0, 0), "500.00", "2020-01-01", QStringLiteral("2024-12-31"));
    const qint64 vencida = evento("0175", '2');
    sistema(1700, vencida);
    pensao(configuracao("F", vencida, 0, 0, 0), "80.00", "2020-01-01", QStringLiteral("2024-05-31"));

    TCalculo& calc = calculo(tpMensal);
    ASSERT_TRUE(calc.Calcula());
    auto* percentual = dynamic_cast<TEventoEventosPensaoAlimenticia*>(calc.FindEvento(mensal));
    ASSERT_NE(percentual, nullptr);
    EXPECT_EQ(percentual->TipoPensao, iPensaoPercentual);
    EXPECT_EQ(percentual->TipoIndice(), tidEvIndice);
    EXPECT_DOUBLE_EQ(percentual->Indice(), 0.30);
    EXPECT_EQ(percentual->ReadFValor(), c("900.00"));  // 30 % of the salary of 3000.00
    auto* valor = dynamic_cast<TEventoEventosPensaoAlimenticia*>(calc.FindEvento(fixa));
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->TipoPensao, iPensaoValor);
    EXPECT_EQ(valor->ReadFValor(), c("500.00"));
    EXPECT_EQ(calc.FindEvento(vencida), nullptr);
    EXPECT_EQ(calc.FindEvento(decimo), nullptr);
    EXPECT_EQ(calc.FindEvento(ferias), nullptr);
    EXPECT_EQ(soma(calc, 4750), c("1600.00"));  // 3000.00 - 900.00 - 500.00
}

// Which event each kind takes: the monthly one in the monthly, weekly and fortnightly payrolls,
// the 13th salary's in the 13th salary; none in the advance and the one-off payment.
TEST_F(Pensoes, theEventOfEachKind)
{
    pensao(configuracao("P", mensal, decimo, ferias, feriasRescisao), "30.00", "2020-01-01");
    executaSql(db(), "update FP_FUNCIONARIO_SADE set PER_ADIANTAMENTO = 40 where ID = :F", {{"F", f}});
    struct Caso {
        TTipoPagamento tipo;
        TDateTime mes;
        qint64 evento;  // 0: none
    };
    const Caso casos[] = {
        {tpMensal, TDateTime(2024, 6, 1), mensal},     {tpSemanal, TDateTime(2024, 6, 1), mensal},
        {tpQuinzenal, TDateTime(2024, 6, 1), mensal},  {tp13Salario, TDateTime(2024, 12, 1), decimo},
        {tpAdiantamento, TDateTime(2024, 6, 1), 0},    {tpAvulso, TDateTime(2024, 6, 1), 0},
    };
    for (const Caso& k : casos) {
        novaRodada();
        TCalculo& calc = carregado(k.tipo, k.mes, k.tipo == tp13Salario ? 2 : 1);
        for (qint64 e : {mensal, decimo, ferias, feriasRescisao})
            EXPECT_EQ(calc.FindEvento(e) != nullptr, e == k.evento) << int(k.tipo) << " " << e;
    }
    auto* e = dynamic_cast<TEventoEventosPensaoAliment13Sal*>(carregado(tp13Salario, TDateTime(2024, 12, 1), 2).FindEvento(decimo));
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->Indice(), 0.30);
}

// An event that is not an alimony event is left out with the alert that says so.
TEST_F(Pensoes, anEventOutsideTheAlimonyGroup)
{
    const qint64 comum = evento("0176", '2');
    pensao(configuracao("P", comum, 0, 0, 0), "10.00", "2020-01-01");
    TCalculo& calc = carregado(tpMensal);
    EXPECT_EQ(calc.FindEvento(comum), nullptr);
    EXPECT_EQ(alertas(), QStringList{calc.GetDescricao() + QStringLiteral("\rEvento 0176-EVENTO 0176\rnão está no agrupador "
                                                                          "Eventos de pensões.\r")});
}

// A termination takes up to three events of each record: the monthly items, the 13th salary and
// the vacation on termination. Each record with a missing one gives one alert with its own
// problems, not those of the records before it.
TEST_F(Pensoes, aTerminationTakesThreeEventsAndEachRecordItsOwnAlert)
{
    pensao(configuracao("P", mensal, decimo, 0, 0), "30.00", "2020-01-01");
    pensao(configuracao("L", 0, 0, ferias, 0), "20.00", "2020-02-01");
    pensao(configuracao("F", fixa, 0, 0, feriasRescisao), "100.00", "2020-03-01");
    TCalculo& calc = calculo(tpMensal);
    calc.SetTipo(tpRescisao);
    calc.GetCentroCusto(ana->ID_CENTRO_CUSTO);  // the employee's own, as the loading makes it
    ASSERT_NE(ana->GetPensoes(), nullptr);
    ana->GetPensoes()->LoadEventos2Calculo(&calc);
    for (qint64 e : {mensal, decimo, fixa, feriasRescisao})
        EXPECT_NE(calc.FindEvento(e), nullptr) << e;
    EXPECT_EQ(calc.FindEvento(ferias), nullptr);
    EXPECT_EQ(dynamic_cast<TEventoEventosPensaoAlimenticia*>(calc.FindEvento(fixa))->ReadFValor(), c("100.00"));
    const QString prefixo = calc.GetDescricao() + QStringLiteral("\r");
    EXPECT_EQ(alertas(),
              (QStringList{
                  prefixo + QStringLiteral("Configuração de Pensão não possui evento sobre as férias na rescisão.\r"),
                  prefixo + QStringLiteral("Configuração de Pensão não possui evento sobre as verbas mensais na rescisão.\r"
                                           "Configuração de Pensão não possui evento sobre o 13 salário na rescisão.\r"
                                           "Configuração de Pensão não possui evento sobre as férias na rescisão.\r"),
                  prefixo + QStringLiteral("Configuração de Pensão não possui evento sobre o 13 salário na rescisão.\r"),
              }));
}

// A record of a kind the registry does not know makes the alimony unreadable.
TEST_F(Pensoes, aWrongRecordIsRefused)
{
    pensao(configuracao("P", mensal, 0, 0, 0), "30.00", "2020-01-01");
    executaSql(db(), "update FP_PENSAO_FUNCIONARIO set DATA_INICIAL = null");
    novaRodada();
    TCalculo& calc = calculo(tpMensal);
    EXPECT_FALSE(calc.Calcula());
    EXPECT_EQ(erro(), calc.GetDescricao() + QStringLiteral("\rTabela de pensão do funcionário inválida."));
}

}  // namespace

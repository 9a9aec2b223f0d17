// The termination: its events over days of the salary with the law's figures. Over a real database.
#include <gtest/gtest.h>

#include "MensalDeTeste.h"
#include "engine/UnitEventosSistema.h"

namespace {

using testsupport::executaSql;

class Rescisao : public testefolha::Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        for (int n : {3650, 3700, 3750, 4150, 4200, 6050})
            sistema(n, evento(codigo(n), '1'));
        sistema(4300, evento(codigo(4300), '2'));
        salarioDe("3000.00", "1");
    }
    // The company's monthly mode, null when not informed.
    void semModoMensal()
    {
        executaSql(db(), "update GE_EMPRESAS_FOLHA set SAL_MENSAL_TIPO = null where ID_EMPRESA = :ID", {{"ID", empresa}});
        novaRodada();
    }
    // The event of the system number in the June calculation's first cost centre, with its days.
    TEvento* comDias(TCalculo& calc, int numero, const char* dias)
    {
        TEvento* e = calc.GetCentroCusto(centros[0])->AddEventobySISTEMA(numero);
        EXPECT_NE(e, nullptr) << numero;
        if (e && dias)
            e->SetReferencia(c(dias));
        return e;
    }
    QStringList alertas()
    {
        QStringList lista;
        for (int i = 0; i < run().Critica->Alertas().recordCount(); ++i)
            lista << alerta(i).section(QLatin1Char('\r'), -1);
        return lista;
    }
};

// The balance, the notices and the art. 479/480 indemnity turn days into money by the salary type:
// 10 days of a monthly 3000.00 in a 30-day month are 1000.00, in a company paying hours with 220
// monthly hours the reference becomes 73.3333 hours; 45 days of a weekly 700.00 are 4500.00.
TEST_F(Rescisao, daysBecomeMoneyByTheSalaryType)
{
    struct Caso {
        const char* modo;  // company's monthly mode
        const char* salario;
        const char* tipo;
        int numero;
        const char* dias;
        const char* valor;
        const char* referencia;
    };
    const Caso casos[] = {
        {"D", "3000.00", "1", 3650, "10", "1000.00", "10.0000"},
        {"H", "3000.00", "1", 3650, "10", "1000.00", "73.3333"},
        {"D", "3000.00", "1", 3700, "16", "1600.00", "16.0000"},
        {"D", "3000.00", "1", 3750, "30", "3000.00", "30.0000"},
        {"D", "3000.00", "1", 4300, "30", "3000.00", "30.0000"},
        {"D", "1500.00", "2", 3650, "10", "1000.00", "10.0000"},   // fortnight / 15
        {"D", "700.00", "3", 3650, "14", "1400.00", "14.0000"},    // week / 7
        {"D", "100.00", "4", 3650, "10", "1000.00", "10.0000"},    // a day's pay
        {"D", "15.00", "5", 3650, "10", "1100.00", "73.3333"},     // 220 h x 10 / 30
        {"D", "3000.00", "6", 3650, "10", "1000.00", "10.0000"},   // task: / 30
        {"D", "3000.00", "1", 4200, "45", "4500.00", "45.0000"},
        {"D", "700.00", "3", 4200, "45", "4500.00", "45.0000"},
        {"D", "700.00", "3", 6050, "45", "4500.00", "45.0000"},
        {"D", "15.00", "5", 4200, "10", "1100.00", "10.0000"},     // S x R x 220 / 30
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.numero) + " " + k.modo + " " + k.salario + " type " + k.tipo);
        modo(k.modo, "0");
        salarioDe(k.salario, k.tipo);
        TCalculo& calc = calculo();
        TEvento* e = comDias(calc, k.numero, k.dias);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetValor(), c(k.valor));
        EXPECT_EQ(e->Referencia(), c(k.referencia));
    }
}

// A salary of zero: the indemnified notice takes the variable salary (30 days of 2400.00 give
// 2400.00), the balance does not (0).
TEST_F(Rescisao, theIndemnifiedNoticeTakesTheVariableSalary)
{
    salarioDe("0.00", "1");
    TCalculo& calc = calculo();
    calc.CacheSalarioVariavel = c("2400.00");
    EXPECT_EQ(comDias(calc, 3750, "30")->GetValor(), c("2400.00"));
    EXPECT_EQ(comDias(calc, 3650, "30")->GetValor(), c("0.00"));
    EXPECT_EQ(comDias(calc, 4150, nullptr)->GetValor(), c("2400.00"));
}

// Law 7238/84: a composed base above 0 is the indemnity whatever the salary; else a month's pay.
TEST_F(Rescisao, theIndemnityOfLaw7238IsItsBaseElseAMonth)
{
    const qint64 gratificacao = evento("0201", '1');
    compoe(id(4150), gratificacao);
    TCalculo& calc = calculo();
    TEvento* g = calc.GetCentroCusto(centros[0])->AddEvento(gratificacao);
    ASSERT_NE(g, nullptr);
    g->SetValor(c("2500.00"));
    EXPECT_EQ(comDias(calc, 4150, nullptr)->GetValor(), c("2500.00"));

    salarioDe("700.00", "3");
    TCalculo& semanal = calculo();
    EXPECT_EQ(comDias(semanal, 4150, nullptr)->GetValor(), c("3500.00"));  // 5 weeks
}

// A monthly salary in a company that says neither days nor hours: 0 and one alert, where the
// events used to compute nothing; without a salary, 0 and "Funcionário sem salário definido.".
TEST_F(Rescisao, noMonthlyModeGivesZeroAndOneAlert)
{
    semModoMensal();
    TCalculo& calc = calculo();
    for (int numero : {3650, 3700, 3750, 4300, 4150})
        EXPECT_EQ(comDias(calc, numero, "10")->GetValor(), c("0.00")) << numero;
    EXPECT_TRUE(alertas().contains(
        QStringLiteral("Tipo de salário mensal (dias ou horas) não informado no cadastro da empresa.")))
        << qPrintable(alertas().join(QLatin1Char('|')));

    executaSql(db(), "delete from FP_FUNCIONARIO_SADE_SALARIO");
    modo("D", "0");
    TCalculo& semSalario = calculo();
    TEvento* e = comDias(semSalario, 3650, "10");
    EXPECT_EQ(e->GetValor(), c("0.00"));
    EXPECT_EQ(e->Referencia(), c("0.00"));
    EXPECT_TRUE(alertas().contains(QStringLiteral("Funcionário sem salário definido.")));
}

}  // namespace

// The monthly, weekly and fortnightly payrolls as the payment builds them: their periods, the
// salary events by the employee's kind and salary type, the monthly salary in days or hours per
// cost centre, and the rounding of the net pay; computed over a real database, to the cent.
#include <gtest/gtest.h>

#include "MensalDeTeste.h"
#include "calculo/UnitDatas.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitCentroCusto.h"
#include "engine/UnitEmpresa.h"
#include "engine/UnitFontesCalculo.h"

#include <optional>

namespace {

using testsupport::executaSql;

using Mensal = testefolha::Mensal;

TEST_F(Mensal, theKindsSetTheirPeriods)
{
    struct Caso {
        TTipoPagamento tipo;
        TDateTime referencia;
        int sequencia;
        TDateTime inicio, fim;
    };
    const TDateTime naoDefinida = MinDateTime;
    const Caso casos[] = {
        {tpMensal, TDateTime(2024, 6, 1), 1, TDateTime(2024, 6, 1), TDateTime(2024, 6, 30, 23, 59, 59, 999)},
        {tpQuinzenal, TDateTime(2009, 2, 1), 1, TDateTime(2009, 2, 1), TDateTime(2009, 2, 15)},
        {tpQuinzenal, TDateTime(2009, 2, 1), 2, TDateTime(2009, 2, 16), TDateTime(2009, 2, 28, 23, 59, 59, 999)},
        {tpQuinzenal, TDateTime(2009, 2, 1), 3, naoDefinida, naoDefinida},
        // August 2010 starts on a Sunday: week 1 is that day, week 6 its last two days
        {tpSemanal, TDateTime(2010, 8, 1), 1, TDateTime(2010, 8, 1), TDateTime(2010, 8, 1)},
        {tpSemanal, TDateTime(2010, 8, 1), 6, TDateTime(2010, 8, 30), TDateTime(2010, 8, 31)},
        {tpSemanal, TDateTime(2009, 2, 1), 4, TDateTime(2009, 2, 16), TDateTime(2009, 2, 22)},
    };
    for (const Caso& k : casos) {
        TCalculo& calc = calculo(k.tipo, k.referencia, k.sequencia);
        EXPECT_EQ(calc.Tipo, k.tipo);
        EXPECT_EQ(calc.DataInicioReferencia, k.inicio) << int(k.tipo) << " " << k.sequencia;
        EXPECT_EQ(calc.DataFimReferencia, k.fim) << int(k.tipo) << " " << k.sequencia;
    }

    // a week the month does not have: said to whoever asked for the calculation
    EXPECT_EQ(erroDaSemana<EFuncionarioSemanaNaoEncontrada>(TDateTime(2009, 2, 1), 6),
              QStringLiteral("Semana não encontrada: Empresa-0001->2/2009 Ref-6"));

    // a calendar whose week has no end
    executaSql(db(), QStringLiteral("ALTER PROCEDURE GETSEMANACALENDARIO (ID_EMPRESA BIGINT, ANO INTEGER, MES INTEGER, "
                                    "SEQ INTEGER) RETURNS (ID BIGINT, INICIO DATE, FIM DATE) AS BEGIN ID = SEQ; "
                                    "INICIO = DATE '2010-08-02'; SUSPEND; END"));
    novaRodada();
    EXPECT_EQ(erroDaSemana<EFuncionarioCadastroSemanaIncorreto>(TDateTime(2010, 8, 1), 2),
              QStringLiteral("Cadastro de Semana incorreto: Empresa-0001->8/2010 Ref-2"));

    // a retroactive complement's date moves to the end of its month
    paga(tpMensal, tplNenhum, -1, TDateTime(2024, 6, 1));
    std::unique_ptr<TCalculo> retroativo(TCalculo::CreateCalculo(pagamento->GetFuncionario(f, false, nullptr), tpMensal,
                                                                 TDateTime(2024, 6, 1), 1, TDateTime(2024, 7, 5),
                                                                 TDateTime(2024, 3, 10), nullptr, nullptr, nullptr,
                                                                 nullptr, false));
    EXPECT_EQ(retroativo->DataComplementoRetroativo, TDateTime(2024, 3, 31, 23, 59, 59, 999));
}

// The monthly salary of each cost centre: its days, or the hours of its days, each rounded once.
TEST_F(Mensal, theMonthlySalaryOfEachCostCentre)
{
    struct Caso {
        const char* modo;
        std::vector<const char*> dias;  // per cost centre; null: not set
        std::vector<const char*> referencias, valores;  // per cost centre; null: no salary there
    };
    const Caso casos[] = {
        {"D", {"10", "20", nullptr}, {"10", "20", nullptr}, {"1000.00", "2000.00", nullptr}},
        // a whole month is the whole monthly hours, not 30 x 7.3333 = 219.999
        {"H", {"30"}, {"220.00"}, {"3000.00"}},
        {"H", {"10", "20"}, {"73.33", "146.67"}, {"1000.00", "2000.00"}},
    };
    salario(f, "2001-02-01", "3000.00", "1");
    for (const Caso& k : casos) {
        modo(k.modo, "1");
        TCalculo& calc = calculo();
        for (int i = 0; i < int(k.dias.size()); ++i)
            lanca(calc, i, outros, nullptr, "0.00", k.dias[i]);
        calc.Calcula();
        for (int i = 0; i < int(k.dias.size()); ++i) {
            TEvento* e = calc.FindEvento(id(50), centros[i]);
            if (!k.valores[i]) {
                EXPECT_EQ(e, nullptr) << k.modo << i;
                continue;
            }
            ASSERT_NE(e, nullptr) << k.modo << i;
            EXPECT_EQ(e->Tipo(), *k.modo == 'D' ? teDias : teHoras);
            EXPECT_EQ(e->Referencia(), c(k.referencias[i])) << k.modo << i;
            EXPECT_EQ(e->ReadFValor(), c(k.valores[i])) << k.modo << i;
            EXPECT_EQ(e->ReadFValorParaComposicao(), c(k.valores[i])) << k.modo << i;
            EXPECT_EQ(e->ReadFvalorBaseEvento(), vcl::Currency());
        }
        EXPECT_EQ(soma(calc, 4750), c("3000.00")) << k.modo;
    }
}

// The salary event on the reference it holds, by the salary type and the company's monthly mode.
TEST_F(Mensal, theMonthlySalaryOnTheReferenceItHolds)
{
    struct Caso {
        const char* modo;
        const char* tipo;
        const char* salario;
        const char* admissao;  // June 2024 has 30 days: from the 16th 15 of them are worked
        const char* referencia;  // null: none
        const char *referenciaFinal, *valor;
        TTipoPagamento pagamento = tpMensal;
    };
    const Caso casos[] = {
        {"D", "1", "3000.00", "2001-02-01", "15", "15", "1500.00"},
        {"H", "1", "3000.00", "2024-06-16", nullptr, "110.00", "1500.00"},
        {"H", "1", "3000.00", "2024-06-16", "109.9995", "110.00", "1499.99"},
        // 146.67 typed for 20 days (146.6667 hours) is taken as those hours
        {"H", "1", "3000.00", "2024-06-11", "146.67", "146.67", "2000.00"},
        {"D", "4", "100.00", "2001-02-01", "22", "22", "2200.00"},
        {"H", "4", "100.00", "2001-02-01", "22", "22", "2200.00"},
        // a fortnight is 15 days whatever the month
        {"D", "2", "1500.00", "2001-02-01", "10", "10", "1000.00", tpQuinzenal},
    };
    for (const Caso& k : casos) {
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QLatin1String(k.admissao)));
        salarioDe(k.salario, k.tipo);
        modo(k.modo, "0");
        TCalculo& calc = calculo(k.pagamento);
        calc.CarregaEventosParaCalculo(true, true);
        TEvento* e = de(calc, 50);
        ASSERT_NE(e, nullptr);
        e->SetReferenciaDiretamente(k.referencia ? c(k.referencia) : NaoDefinidoCurrency);
        ASSERT_TRUE(calc.CalculaEventos(true, true, true, false));
        EXPECT_EQ(e->Referencia(), c(k.referenciaFinal)) << k.modo << k.tipo << (k.referencia ? k.referencia : "-");
        EXPECT_EQ(e->ReadFValor(), c(k.valor)) << k.modo << k.tipo << (k.referencia ? k.referencia : "-");
        EXPECT_EQ(run().Critica->QuantidadeErros() + run().Critica->QuantidadeAlertas(), 0) << k.modo << k.tipo;
    }

    // An hourly worker's launched monthly salary is 0 and says why, rather than staying unset.
    salarioDe("10.00", "5");
    TCalculo& horista = calculo();
    lanca(horista, -1, id(50), "10", nullptr);
    ASSERT_TRUE(horista.Calcula());
    EXPECT_EQ(de(horista, 50)->EstadoEvento(), ecCalculado);
    EXPECT_EQ(de(horista, 50)->ReadFValor(), vcl::Currency());
    ASSERT_EQ(run().Critica->QuantidadeAlertas(), 1);
    EXPECT_EQ(alerta(), QStringLiteral("Mensal (Ref:06/2024 Seq:1)\rSalário mensal não calculado para este tipo de salário."));
}

// The monthly salary joined to a stored movement's calculation keeps the kind it is configured with.
TEST_F(Mensal, theSalaryOfAStoredMovementKeepsItsConfiguredKind)
{
    salarioDe("3000.00", "1");
    modo("H", "0");
    paga(tpMensal, tplNenhum, -1, TDateTime(2024, 6, 1));
    struct Caso {
        bool somenteLeitura;
        TTiposEventos tipo;
    };
    for (const Caso& k : {Caso{true, teValor}, Caso{false, teHoras}}) {
        std::unique_ptr<TCalculo> calc(TCalculo::CreateCalculo(pagamento->GetFuncionario(f, false, nullptr), tpMensal,
                                                               TDateTime(2024, 6, 1), 1, TDateTime(2024, 7, 5),
                                                               MinDateTime, nullptr, nullptr, nullptr, nullptr,
                                                               k.somenteLeitura));
        TEvento* e = calc->AddEvento(id(50), centros[0], NaoDefinidoCurrency, NaoDefinidoCurrency, NaoDefinidoCurrency,
                                     NaoDefinidoCurrency);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Tipo(), k.tipo) << k.somenteLeitura;
    }
}

// What each kind of insured person gets as salary, by salary type and kind of payroll.
TEST_F(Mensal, theSalaryEventsByKindOfPersonAndSalaryType)
{
    struct Caso {
        int tipoSade;
        const char* tipo;  // null: no salary
        TTipoPagamento pagamento;
        std::vector<int> esperados;
        const char* erro;  // the loading stops with it
    };
    const QString incompativel = QStringLiteral("Tipo de salário do funcionário incompatível.");
    const Caso casos[] = {
        {0, "1", tpMensal, {50, 1950, 1955}, nullptr},
        {0, "4", tpMensal, {50, 1950, 1955}, nullptr},
        {0, "5", tpMensal, {100, 150, 1950, 1955}, nullptr},
        {0, "6", tpMensal, {}, nullptr},
        // the month's closing of a fortnightly or weekly salary: the periods paid the salary
        {0, "2", tpMensal, {1950, 1955}, nullptr},
        {0, "3", tpMensal, {1950, 1955}, nullptr},
        {0, nullptr, tpMensal, {}, "Não há salário cadastrado no funcionário !"},
        {0, "3", tpSemanal, {50, 1950, 1955}, nullptr},
        {0, "2", tpSemanal, {}, "Tipo de salário do funcionário incompatível."},
        {0, "2", tpQuinzenal, {50, 1950, 1955}, nullptr},
        {1, "1", tpMensal, {200, 1950, 1955}, nullptr},
        {2, "5", tpMensal, {250, 1950, 1955}, nullptr},
        {3, "1", tpMensal, {300, 1950, 1955}, nullptr},
        {4, "4", tpMensal, {350, 1950, 1955}, nullptr},
        {4, "7", tpMensal, {}, nullptr},
    };
    for (const Caso& k : casos) {
        altera(f, QStringLiteral("TIPO_SADE = '%1', TIPO = '%2'").arg(k.tipoSade).arg(k.tipoSade ? 'S' : 'F'));
        executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));
        if (k.tipo)
            salario(f, "2001-02-01", "1000.00", k.tipo);
        novaRodada();
        TCalculo& calc = calculo(k.pagamento, TDateTime(2024, 6, 1), k.pagamento == tpMensal ? 1 : 2);
        const QString rotulo = QStringLiteral("%1/%2/%3").arg(k.tipoSade).arg(k.tipo ? k.tipo : "-").arg(int(k.pagamento));
        EXPECT_EQ(calc.Calcula(), !k.erro) << qPrintable(rotulo);
        if (k.erro) {
            ASSERT_EQ(run().Critica->QuantidadeErros(), 1) << qPrintable(rotulo);
            EXPECT_TRUE(erro().endsWith(QStringLiteral("\r") + QString::fromUtf8(k.erro))) << qPrintable(erro());
            continue;
        }
        for (int n : {50, 100, 150, 200, 250, 300, 350, 1950, 1955}) {
            const bool esperado = std::find(k.esperados.begin(), k.esperados.end(), n) != k.esperados.end();
            EXPECT_EQ(calc.HaveEventosBySistema(n), esperado) << qPrintable(rotulo) << " " << n;
        }
        if (k.esperados.empty()) {
            ASSERT_EQ(run().Critica->QuantidadeAlertas(), 1) << qPrintable(rotulo);
            EXPECT_TRUE(alerta().endsWith(QStringLiteral("\rFuncionário sem salário contratual definido.")));
        }
    }
}

TEST_F(Mensal, anHourlyWorkerWithoutWeeklyRestPay)
{
    parametro(40, "0");
    salarioDe("10.00", "5");
    TCalculo& calc = calculo();
    ASSERT_TRUE(calc.Calcula());
    EXPECT_TRUE(calc.HaveEventosBySistema(100));
    EXPECT_FALSE(calc.HaveEventosBySistema(150));
    EXPECT_EQ(de(calc, 100)->ReadFValor(), c("2200.00"));
}

// The family allowance follows the dependants; in the month of the dismissal neither it nor the
// salary is paid, the contract and variable salaries still are.
TEST_F(Mensal, theFamilyAllowanceAndTheMonthOfDismissal)
{
    salarioDe("1000.00", "1");
    const qint64 pessoa = testsupport::valorSql(db(), QStringLiteral("select ID_PESSOAS from FP_FUNCIONARIO_SADE where "
                                                                     "ID = :F"),
                                                {{"F", f}})
                              .toLongLong();
    executaSql(db(), QStringLiteral("insert into GE_PESSOAS (ID, NOME_RED, NOME) values (9001, 'FILHO', 'FILHO')"));
    executaSql(db(), QStringLiteral("insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values "
                                    "(9001, '001', :P, 9001)"),
               {{"P", pessoa}});
    executaSql(db(), QStringLiteral("insert into FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, DATA_INICIAL, "
                                    "FLAG, TIPO) values (9001, 9001, :F, '2020-01-01', 'S', 'S')"),
               {{"F", f}});
    struct Caso {
        const char* admissao;
        const char* desligamento;  // null: employed
        bool salario, proporcional;
    };
    const Caso casos[] = {
        {"2001-02-01", nullptr, true, false},
        {"2024-06-10", nullptr, true, true},
        {"2001-02-01", "2024-06-20", false, false},
    };
    for (const Caso& k : casos) {
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QLatin1String(k.admissao)));
        novaRodada();
        paga(tpMensal, tplNenhum, -1, TDateTime(2024, 6, 1));
        ana = pagamento->GetFuncionario(f, false, nullptr);
        if (k.desligamento)
            ana->setDataDesligamento(TDateTime(QDate::fromString(QLatin1String(k.desligamento), Qt::ISODate)));
        TCalculo& calc = *ana->GetCalculo();
        calc.CarregaEventosParaCalculo(true, true);
        EXPECT_EQ(calc.HaveEventosBySistema(50), k.salario) << k.admissao;
        EXPECT_EQ(calc.HaveEventosBySistema(1000), k.salario) << k.admissao;
        EXPECT_TRUE(calc.HaveEventosBySistema(1950));
        EXPECT_TRUE(calc.HaveEventosBySistema(1955));
        if (k.salario) {
            EXPECT_EQ(de(calc, 1000)->Proporcional(), k.proporcional) << k.admissao;
        }
    }
}

// The net pay rounded up to the next unit or ten with the rounding earning, the totals again.
TEST_F(Mensal, theNetPayRoundedUp)
{
    struct Caso {
        const char* salario;
        const char* arredondamento;
        const char* diferenca;  // null: no rounding event
        const char* liquido;
    };
    const Caso casos[] = {
        {"1234.56", "1", "0.44", "1235.00"},
        {"1234.56", "2", "5.44", "1240.00"},
        {"1240.00", "2", nullptr, "1240.00"},
        {"1234.56", "0", nullptr, "1234.56"},
    };
    for (const Caso& k : casos) {
        salarioDe(k.salario, "1");
        modo("D", k.arredondamento);
        TCalculo& calc = calculo();
        ASSERT_TRUE(calc.Calcula());
        EXPECT_EQ(calc.HaveEventosBySistema(2300), k.diferenca != nullptr) << k.salario << " " << k.arredondamento;
        if (k.diferenca) {
            EXPECT_EQ(soma(calc, 2300), c(k.diferenca));
            EXPECT_EQ(soma(calc, 4500), c(k.liquido));
        }
        EXPECT_EQ(soma(calc, 4750), c(k.liquido)) << k.salario << " " << k.arredondamento;
    }
    // a net pay of nothing is not rounded
    salarioDe("0.00", "1");
    modo("D", "1");
    TCalculo& nada = calculo();
    ASSERT_TRUE(nada.Calcula());
    EXPECT_FALSE(nada.HaveEventosBySistema(2300));
}

// The social security of 2011 (Portaria MPS/MF 407/2011: flat rates, the ceiling's amount in a
// last bracket of 0 %) and of 2024 (progressive rates with the exact deductions).
const std::vector<testefolha::Faixa> Inss2011 = {
    {"01", "0", "1107.52", "8", "0"},
    {"02", "1107.53", "1845.87", "9", "0"},
    {"03", "1845.88", "3691.74", "11", "0"},
    {"04", "3691.75", "999999999.99", "0", "406.09"},
};
using testefolha::Inss2024;

// The INSS of the salary (900, the partners' 5400 of the pro-labore), with the vacation INSS
// configured.
class Inss : public Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        inss = id(900);
        socios = evento("5400", '2');
        ferias = id(3100);
        sistema(5400, socios);
        sistema(5500, evento("5500", '2'));
        compoe(inss, id(50));
        compoe(socios, id(200));
        for (qint64 e : {inss, socios, ferias}) {
            testefolha::insereTabela(db(), e, QDate(2011, 1, 1), Inss2011);
            testefolha::insereTabela(db(), e, QDate(2024, 1, 1), Inss2024);
        }
    }
    // June 2011's calculation loaded, with the days of each cost centre.
    TCalculo& carregado(const std::vector<const char*>& dias)
    {
        TCalculo& calc = calculo(tpMensal, TDateTime(2011, 6, 1));
        for (int i = 0; i < int(dias.size()); ++i)
            lanca(calc, i, outros, nullptr, "0.00", dias[i]);
        calc.CarregaEventosParaCalculo(true, true);
        return calc;
    }
    qint64 inss = 0, socios = 0, ferias = 0;
};

TEST_F(Inss, eachBoundTheCentAboveAndTheCeiling)
{
    struct Caso {
        TDateTime mes;
        const char *salario, *inss, *aliquota;
    };
    const TDateTime jul2011(2011, 7, 1), jun2024(2024, 6, 1);
    const Caso casos[] = {
        {jul2011, "1107.52", "88.60", "8"},    {jul2011, "1107.53", "99.68", "9"},
        {jul2011, "1845.87", "166.13", "9"},   {jul2011, "1845.88", "203.05", "11"},
        {jul2011, "3691.74", "406.09", "11"},  {jul2011, "3691.75", "406.09", "11"},
        {jul2011, "5000.00", "406.09", "11"},
        {jun2024, "1412.00", "105.90", "7.5"}, {jun2024, "1412.01", "105.90", "9"},
        {jun2024, "2666.68", "218.82", "9"},   {jun2024, "2666.69", "218.82", "12"},
        {jun2024, "4000.03", "378.82", "12"},  {jun2024, "4000.04", "378.82", "14"},
        {jun2024, "7786.02", "908.86", "14"},  {jun2024, "7786.03", "908.86", "14"},
        {jun2024, "10000.00", "908.86", "14"},
    };
    for (const Caso& k : casos) {
        salarioDe(k.salario, "1");
        TCalculo& calc = calculo(tpMensal, k.mes);
        ASSERT_TRUE(calc.Calcula()) << k.salario;
        TEvento* e = de(calc, 900);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ReadFvalorBaseEvento(), c(k.salario));
        EXPECT_EQ(e->ReadFValor(), c(k.inss)) << k.mes.toString().toStdString() << " " << k.salario;
        EXPECT_EQ(e->Referencia(), c(k.aliquota)) << k.mes.toString().toStdString() << " " << k.salario;
        EXPECT_EQ(soma(calc, 4750), c(k.salario) - c(k.inss));
        EXPECT_EQ(run().Critica->QuantidadeErros(), 0);
    }
}

// The contribution on the whole calculation, shared over the cost centres by their bases: the
// last holding the event takes the rest, so the parts add up to the table's amount even at the
// ceiling.
TEST_F(Inss, sharedOverTheCostCentresByTheirBases)
{
    struct Caso {
        const char* salario;
        std::vector<const char*> dias;
        bool semEventoNoUltimo;
        std::vector<const char*> valores;  // null: no event there
    };
    const Caso casos[] = {
        {"1500.00", {"20", "10"}, false, {"90.00", "45.00"}},
        {"6000.00", {"25", "5"}, false, {"338.41", "67.68"}},
        // 406.09 x 3000 / 6000 = 203.045: half to even, the last holding the event the rest
        {"9000.00", {"10", "10", "10"}, true, {"203.04", "203.05", nullptr}},
    };
    for (const Caso& k : casos) {
        salarioDe(k.salario, "1");
        TCalculo& calc = carregado(k.dias);
        if (k.semEventoNoUltimo) {
            TCentroCusto* ultimo = calc.GetItems(calc.Count() - 1);
            ultimo->DeletaEvento(ultimo->FindEvento(inss));
        }
        ASSERT_TRUE(calc.CalculaEventos(true, true, true, false));
        vcl::Currency total;
        for (int i = 0; i < int(k.valores.size()); ++i) {
            TEvento* e = calc.FindEvento(inss, centros[i]);
            if (!k.valores[i]) {
                EXPECT_EQ(e, nullptr);
                continue;
            }
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->ReadFValor(), c(k.valores[i])) << k.salario << " " << i;
            EXPECT_EQ(e->Referencia(), c(k.salario) < c("2000") ? c("9") : c("11"));
            EXPECT_EQ(e->EstadoEvento(), ecCalculado);
            total += e->ReadFValor();
        }
        EXPECT_EQ(total, k.valores.size() == 2 && *k.valores[0] == '9' ? c("135.00") : c("406.09")) << k.salario;
    }
}

// The vacation INSS of the month counts in the rate and is taken out of what is due; its cost
// centre comes first.
TEST_F(Inss, theVacationInssOfTheMonthIsAlreadyWithheld)
{
    salarioDe("2000.00", "1");
    TCalculo& calc = carregado({"30", "0"});
    // what the month's vacation brings: its INSS of 80.00 on a vacation pay of 1000.00
    calc.AddEvento(ferias, centros[1], NaoDefinidoCurrency, c("80.00"), c("1000.00"), NaoDefinidoCurrency);
    ASSERT_TRUE(calc.CalculaEventos(true, true, true, false));
    // the rate of 3000.00, 11 %: 330.00 less the 80.00 withheld
    EXPECT_EQ(calc.FindEvento(inss, centros[1])->ReadFValor(), c("30.00"));  // 1000.00 x 11 % - 80.00
    EXPECT_EQ(calc.FindEvento(inss, centros[0])->ReadFValor(), c("220.00"));
    EXPECT_EQ(calc.FindEvento(inss, centros[0])->Referencia(), c("11"));

    // without the vacation INSS configured the INSS says so, and the calculation does not stand
    executaSql(db(), QStringLiteral("delete from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 3100"));
    novaRodada();
    TCalculo& semFerias = calculo(tpMensal, TDateTime(2011, 6, 1));
    EXPECT_FALSE(semFerias.Calcula());
    // said again by each total that reads it
    ASSERT_GE(run().Critica->QuantidadeErros(), 1);
    for (int i = 0; i < run().Critica->QuantidadeErros(); ++i)
        EXPECT_EQ(erro(i), QStringLiteral("Mensal (Ref:06/2011 Seq:1)\rEvento de Sistema de INSS Férias não está associado"));
}

// The vacation INSS on its own bases, shared the same way.
TEST_F(Inss, theVacationInssOnItsOwnBases)
{
    salarioDe("1500.00", "1");
    TCalculo& calc = carregado({"20", "10"});
    calc.AddEvento(ferias, centros[0], NaoDefinidoCurrency, NaoDefinidoCurrency, c("5000.00"), NaoDefinidoCurrency);
    calc.AddEvento(ferias, centros[1], NaoDefinidoCurrency, NaoDefinidoCurrency, c("1000.00"), NaoDefinidoCurrency);
    ASSERT_TRUE(calc.CalculaEventos(true, true, true, false));
    EXPECT_EQ(calc.FindEvento(ferias, centros[0])->ReadFValor(), c("338.41"));
    EXPECT_EQ(calc.FindEvento(ferias, centros[1])->ReadFValor(), c("67.68"));
    EXPECT_EQ(calc.FindEvento(ferias, centros[1])->Referencia(), c("11"));
    // the month's INSS is what the ceiling leaves: nothing
    EXPECT_EQ(soma(calc, 900), vcl::Currency());
}

TEST_F(Inss, aPartnerContributesOnThePartOfTheBaseGiven)
{
    altera(f, QStringLiteral("TIPO_SADE = '1', TIPO = 'S', PERC_BASE = 20"));
    salarioDe("5000.00", "1");
    TCalculo& calc = calculo();
    ASSERT_TRUE(calc.Calcula());
    EXPECT_FALSE(calc.HaveEventosBySistema(900));
    TEvento* e = de(calc, 5400);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ReadFvalorBaseEvento(), c("1000.00"));
    EXPECT_EQ(e->ReadFValor(), c("75.00"));
    EXPECT_EQ(e->Referencia(), c("7.5"));
}

// The dependants of the employee: family allowance (1000, its remuneration the salary and the
// contract salary), the income-tax deduction (2150), and the FGTS deposit (750).
class Dependentes : public Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        familia = id(1000);
        deducao = evento("2150", '3');
        fgts = evento("0750", '3');
        sistema(2150, deducao);
        sistema(750, fgts);
        compoe(familia, id(50));
        compoe(familia, id(1950));
        compoe(fgts, id(50));
        executaSql(db(), QStringLiteral("update FP_EVENTOS set INDICE = 0.08 where ID = :ID"), {{"ID", fgts}});
        testefolha::insereTabela(db(), familia, QDate(2024, 1, 1), {{"01", "0", "1819.26", "0", "50.00"}});
        testefolha::insereTabela(db(), deducao, QDate(2024, 1, 1), {{"01", "0", "999999999.99", "0", "189.59"}});
        pessoa = testsupport::valorSql(db(), QStringLiteral("select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F"),
                                       {{"F", f}})
                     .toLongLong();
    }
    // A dependant counted for the family allowance ('S') or income tax ('I').
    void dependente(int n, const char* tipo)
    {
        const qint64 dep = 9000 + n;
        executaSql(db(), QStringLiteral("insert into GE_PESSOAS (ID, NOME_RED, NOME) values (:I, 'FILHO', 'FILHO')"),
                   {{"I", dep}});
        executaSql(db(), QStringLiteral("insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, ID_PESSOA_DEP) values "
                                        "(:I, :C, :P, :I)"),
                   {{"I", dep}, {"C", QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'))}, {"P", pessoa}});
        executaSql(db(), QStringLiteral("insert into FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, "
                                        "DATA_INICIAL, FLAG, TIPO) values (:I, :I, :F, '2020-01-01', 'S', :T)"),
                   {{"I", dep}, {"F", f}, {"T", tipo}});
    }
    qint64 familia = 0, deducao = 0, fgts = 0, pessoa = 0;
};

// Per dependant from the bracket of the remuneration, the contract salary counted once however
// many cost centres hold it; shared equally, the last taking the rest.
TEST_F(Dependentes, theFamilyAllowance)
{
    dependente(1, "S");
    dependente(2, "S");
    struct Caso {
        const char* salario;
        const char* admissao;
        std::vector<const char*> dias;
        std::vector<const char*> valores;
        const char* referencia;
    };
    const Caso casos[] = {
        {"750.00", "2001-02-01", {"30"}, {"100.00"}, "2"},
        {"750.00", "2001-02-01", {"10", "10", "10"}, {"33.33", "33.33", "33.34"}, "2"},
        // 15 of the 30 days of the month of admission
        {"750.00", "2024-06-16", {"15"}, {"50.00"}, "2"},
        // 1000.00 of salary and 1000.00 of contract salary: beyond the last bracket
        {"1000.00", "2001-02-01", {"30"}, {"0.00"}, "0"},
    };
    for (const Caso& k : casos) {
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QLatin1String(k.admissao)));
        salarioDe(k.salario, "1");
        TCalculo& calc = calculo();
        for (int i = 0; i < int(k.dias.size()); ++i)
            lanca(calc, i, outros, nullptr, "0.00", k.dias[i]);
        ASSERT_TRUE(calc.Calcula());
        for (int i = 0; i < int(k.valores.size()); ++i) {
            TEvento* e = k.dias.size() > 1 ? calc.FindEvento(familia, centros[i]) : de(calc, 1000);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->ReadFValor(), c(k.valores[i])) << k.salario << " " << k.admissao << " " << i;
            EXPECT_EQ(e->Referencia(), c(k.referencia)) << k.salario << " " << i;
            if (*k.referencia == '0') {
                EXPECT_EQ(e->ReadFvalorBaseEvento(), vcl::Currency());
            }
        }
        EXPECT_EQ(run().Critica->QuantidadeErros(), 0);
    }
}

TEST_F(Dependentes, theIncomeTaxDeductionPerDependant)
{
    salarioDe("3000.00", "1");
    TCalculo& semDependentes = calculo();
    ASSERT_TRUE(semDependentes.Calcula());
    EXPECT_FALSE(semDependentes.HaveEventosBySistema(2150));

    dependente(1, "I");
    dependente(2, "I");
    novaRodada();
    TCalculo& calc = calculo();
    lanca(calc, 0, outros, nullptr, "0.00", "20");
    lanca(calc, 1, outros, nullptr, "0.00", "10");
    ASSERT_TRUE(calc.Calcula());
    for (int i = 0; i < 2; ++i) {
        TEvento* e = calc.FindEvento(deducao, centros[i]);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ReadFValor(), c("189.59"));  // 2 x 189.59, shared equally
        EXPECT_EQ(e->Referencia(), c("2"));
    }
}

// The deposit on the salary at the event's rate, or at the apprentice's or fixed-term worker's
// parameter; none before the option date. A category whose parameter has no rate stops the month
// in words: a deposit of 0 would be stored short.
TEST_F(Dependentes, theFgtsDeposit)
{
    struct Caso {
        const char* categoria;  // null: none
        const char* parametro;  // of the category's parameter; null: none
        const char* opcao;
        const char *valor, *referencia;  // null: no deposit
        const char* erro;
    };
    const Caso casos[] = {
        {nullptr, nullptr, "2001-02-01", "240.00", "8", nullptr},
        {"07", "2", "2001-02-01", "60.00", "2", nullptr},
        {"04", "2", "2001-02-01", "60.00", "2", nullptr},
        {"07", nullptr, "2001-02-01", nullptr, nullptr,
         "Parametro de Sistema FGTS - Menor Aprendiz está sem valor definido em 01/06/2024: o FGTS não foi calculado."},
        {nullptr, nullptr, "2024-07-01", nullptr, nullptr, nullptr},
    };
    for (const Caso& k : casos) {
        executaSql(db(), QStringLiteral("delete from FP_PARAMETRO_VALORES where ID_PARAMETRO in (10, 20)"));
        if (k.parametro)
            for (int p : {10, 20})
                parametro(p, k.parametro);
        altera(f, QStringLiteral("DATA_OPC_FGTS = '%1'").arg(QLatin1String(k.opcao)));
        salarioDe("3000.00", "1");
        executaSql(db(), QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set CATEGORIASEFIP = (select ID from GE_HELP "
                                        "where CHAVE = 200 and CODIGO = :C)"),
                   {{"C", k.categoria ? k.categoria : "01"}});
        novaRodada();
        TCalculo& calc = calculo();
        const QString rotulo = QStringLiteral("%1 %2").arg(k.categoria ? k.categoria : "-", k.parametro ? k.parametro : "-");
        ASSERT_EQ(calc.Calcula(), k.erro == nullptr) << qPrintable(rotulo);
        ASSERT_EQ(run().Critica->QuantidadeErros(), k.erro ? 1 : 0) << qPrintable(rotulo);
        EXPECT_EQ(run().Critica->QuantidadeAlertas(), 0) << qPrintable(rotulo);
        if (k.erro) {
            EXPECT_TRUE(erro().endsWith(QStringLiteral("\r") + QString::fromUtf8(k.erro))) << qPrintable(erro());
            continue;
        }
        ASSERT_EQ(calc.HaveEventosBySistema(750), k.valor != nullptr) << qPrintable(rotulo);
        if (!k.valor)
            continue;
        EXPECT_EQ(de(calc, 750)->ReadFValor(), c(k.valor)) << qPrintable(rotulo);
        EXPECT_EQ(de(calc, 750)->Referencia(), c(k.referencia)) << qPrintable(rotulo);
    }
}

// The income tax of Lei 12.469/2011 (from April 2011), each bracket's deduction as the law gives it.
const std::vector<testefolha::Faixa> Irrf2011 = {
    {"01", "0", "1566.61", "0", "0"},
    {"02", "1566.62", "2347.85", "7.5", "-117.49"},
    {"03", "2347.86", "3130.51", "15", "-293.58"},
    {"04", "3130.52", "3911.63", "22.5", "-528.37"},
    {"05", "3911.64", "999999999.99", "27.5", "-723.95"},
};
using testefolha::Irrf2024;

// The income tax (800) on the salary less the dependants' deduction, and the advance (650).
class Irrf : public Dependentes {
protected:
    void SetUp() override
    {
        Dependentes::SetUp();
        irrf = evento("0800", '2');
        adiantamento = evento("0650", '2');
        sistema(800, irrf);
        compoe(irrf, id(50));
        executaSql(db(), QStringLiteral("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) "
                                        "values (:E, :C, -1)"),
                   {{"E", irrf}, {"C", deducao}});
        testefolha::insereTabela(db(), deducao, QDate(2011, 1, 1), {{"01", "0", "999999999.99", "0", "157.47"}});
        testefolha::insereTabela(db(), irrf, QDate(2011, 1, 1), Irrf2011);
        testefolha::insereTabela(db(), irrf, QDate(2024, 1, 1), Irrf2024);
        // the table's own bounds: the simplified discount has cases of its own
        executaSql(db(), QStringLiteral("delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 75"));
    }
    // The month's calculation with the days of each cost centre, calculated.
    TCalculo& calculado(const TDateTime& mes, const std::vector<const char*>& dias)
    {
        TCalculo& calc = calculo(tpMensal, mes);
        for (int i = 0; i < int(dias.size()); ++i)
            lanca(calc, i, outros, nullptr, "0.00", dias[i]);
        EXPECT_TRUE(calc.Calcula());
        return calc;
    }
    // The tax and its reference in each cost centre (null: no event there).
    void confere(TCalculo& calc, const std::vector<const char*>& valores, const char* referencia, const QString& rotulo)
    {
        for (int i = 0; i < int(valores.size()); ++i) {
            TEvento* e = calc.FindEvento(irrf, centros[i]);
            if (!valores[i]) {
                EXPECT_EQ(e, nullptr) << qPrintable(rotulo);
                continue;
            }
            ASSERT_NE(e, nullptr) << qPrintable(rotulo);
            EXPECT_EQ(e->ReadFValor(), c(valores[i])) << qPrintable(rotulo) << " " << i;
            EXPECT_EQ(e->Referencia(), c(referencia)) << qPrintable(rotulo) << " " << i;
        }
    }
    qint64 irrf = 0, adiantamento = 0;
};

// Each bound of both tables and the cent above, a minimum withholding of 10.00 taking the tax of
// a cent; 2024 with a dependant, whose deduction enters the base.
TEST_F(Irrf, eachBoundTheCentAboveWithAndWithoutADependant)
{
    parametro(70, "10,00");
    struct Caso {
        const char *salario, *base, *valor, *referencia;
    };
    const Caso casos2011[] = {
        {"1566.61", "1566.61", "0.00", "0"},     {"1566.62", "1566.62", "0.00", "0"},
        {"2347.85", "2347.85", "58.60", "7.5"},  {"2347.86", "2347.86", "58.60", "15"},
        {"3130.51", "3130.51", "176.00", "15"},  {"3130.52", "3130.52", "176.00", "22.5"},
        {"3911.63", "3911.63", "351.75", "22.5"}, {"3911.64", "3911.64", "351.75", "27.5"},
    };
    const Caso casos2024[] = {
        {"2448.79", "2259.20", "0.00", "0"},     {"2448.80", "2259.21", "0.00", "0"},
        {"3016.24", "2826.65", "42.56", "7.5"},  {"3016.25", "2826.66", "42.56", "15"},
        {"3940.64", "3751.05", "181.22", "15"},  {"3940.65", "3751.06", "181.22", "22.5"},
        {"4854.27", "4664.68", "386.78", "22.5"}, {"4854.28", "4664.69", "386.79", "27.5"},
        {"5000.00", "4810.41", "426.86", "27.5"},
    };
    for (const Caso& k : casos2011) {
        salarioDe(k.salario, "1");
        TCalculo& calc = calculado(TDateTime(2011, 6, 1), {"30"});
        TEvento* e = de(calc, 800);
        ASSERT_NE(e, nullptr) << k.salario;
        EXPECT_EQ(e->ReadFvalorBaseEvento(), c(k.base)) << k.salario;
        confere(calc, {k.valor}, k.referencia, QStringLiteral("2011 %1").arg(QLatin1String(k.salario)));
        EXPECT_EQ(run().Critica->QuantidadeErros(), 0);
    }
    dependente(1, "I");
    for (const Caso& k : casos2024) {
        salarioDe(k.salario, "1");
        TCalculo& calc = calculado(TDateTime(2024, 6, 1), {"30"});
        TEvento* e = de(calc, 800);
        ASSERT_NE(e, nullptr) << k.salario;
        EXPECT_EQ(e->ReadFvalorBaseEvento(), c(k.base)) << k.salario;
        confere(calc, {k.valor}, k.referencia, QStringLiteral("2024 %1").arg(QLatin1String(k.salario)));
        EXPECT_EQ(soma(calc, 4750), c(k.salario) - c(k.valor)) << k.salario;
        EXPECT_EQ(run().Critica->QuantidadeErros(), 0);
    }
}

// The tax on the whole calculation, shared by the cost centres' bases; the last holding the
// event takes the rest, a cost centre without base gets nothing but the reference.
TEST_F(Irrf, sharedOverTheCostCentresByTheirBases)
{
    parametro(70, "10,00");
    struct Caso {
        const char* salario;
        std::vector<const char*> dias;
        bool semEventoNoUltimo;
        std::vector<const char*> valores;  // null: no event there
        const char* referencia;
    };
    const Caso casos[] = {
        // 3000.00 at 15 % less 381.44: 68.56
        {"3000.00", {"20", "10"}, false, {"45.71", "22.85"}, "15"},
        {"3000.00", {"10", "10", "10"}, false, {"22.85", "22.85", "22.86"}, "15"},
        {"3000.00", {"15", "0", "15"}, false, {"34.28", "0.00", "34.28"}, "15"},
        // the tax of the two holding it, 4000.00 at 22.5 % less 662.77: 237.23; 118.615 half to even
        {"6000.00", {"10", "10", "10"}, true, {"118.62", "118.61", nullptr}, "22.5"},
        // 2365.87 at 7.5 % less 169.44: 8.00, under the minimum
        {"2365.87", {"20", "10"}, false, {"0.00", "0.00"}, "0"},
    };
    for (const Caso& k : casos) {
        salarioDe(k.salario, "1");
        TCalculo& calc = calculo(tpMensal, TDateTime(2024, 6, 1));
        for (int i = 0; i < int(k.dias.size()); ++i)
            lanca(calc, i, outros, nullptr, "0.00", k.dias[i]);
        calc.CarregaEventosParaCalculo(true, true);
        if (k.semEventoNoUltimo) {
            TCentroCusto* ultimo = calc.GetItems(calc.Count() - 1);
            ultimo->DeletaEvento(ultimo->FindEvento(irrf));
        }
        ASSERT_TRUE(calc.CalculaEventos(true, true, true, false));
        confere(calc, k.valores, k.referencia, QLatin1String(k.salario));
        for (int i = 0; i < int(k.valores.size()); ++i) {
            if (k.valores[i]) {
                EXPECT_EQ(calc.FindEvento(irrf, centros[i])->EstadoEvento(), ecCalculado);
            }
        }
    }
}

// Without the minimum the tax of 8.00 stands, with a warning; without the dependants' deduction
// configured the tax says so.
TEST_F(Irrf, withoutTheMinimumOrTheDeduction)
{
    executaSql(db(), QStringLiteral("delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 70"));
    salarioDe("2365.87", "1");
    TCalculo& calc = calculado(TDateTime(2024, 6, 1), {"30"});
    confere(calc, {"8.00"}, "7.5", QStringLiteral("sem mínimo"));
    ASSERT_GE(run().Critica->QuantidadeAlertas(), 1);
    EXPECT_EQ(alerta(), QStringLiteral("Mensal (Ref:06/2024 Seq:1)\rValor mínimo de retenção para o IRRF não definido!"));

    executaSql(db(), QStringLiteral("delete from FP_EVENTOS_COMPOSICAO where ID_EVENTOS_COMPOSICAO = :D"), {{"D", deducao}});
    executaSql(db(), QStringLiteral("delete from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 2150"));
    novaRodada();
    TCalculo& semDeducao = calculo(tpMensal, TDateTime(2024, 6, 1));
    EXPECT_FALSE(semDeducao.Calcula());
    ASSERT_GE(run().Critica->QuantidadeErros(), 1);
    EXPECT_EQ(erro(), QStringLiteral("Mensal (Ref:06/2024 Seq:1)\rEvento de Sistema de Dedução de Dependentes não está "
                                     "associado"));
}

// In a cash-regime company the advance paid (and taxed) leaves the monthly payroll's base; the
// tax is shared by the cost centres' own bases, whatever the advance took from the total.
TEST_F(Irrf, theAdvanceLeavesTheBaseInTheCashRegime)
{
    parametro(70, "10,00");
    sistema(650, adiantamento);
    sistema(2400, evento("2400", '1'));  // an advance beyond the salary leaves a negative balance
    struct Caso {
        const char* regime;  // '1' accrual, '2' cash
        std::vector<const char*> dias;
        const char* adiantamento;
        std::vector<const char*> valores;
        const char* referencia;
    };
    const Caso casos[] = {
        // 2000.00 at 7.5 % less 117.49: 32.51
        {"2", {"30"}, "1000.00", {"32.51"}, "7.5"},
        // 16.255 half to even, the last the rest
        {"2", {"15", "15"}, "1000.00", {"16.26", "16.25"}, "7.5"},
        // 3000.00 at 15 % less 293.58: 156.42
        {"1", {"15", "15"}, "1000.00", {"78.21", "78.21"}, "15"},
        // an advance beyond the base: the table on 0, nothing anywhere
        {"2", {"15", "15"}, "4000.00", {"0.00", "0.00"}, "0"},
    };
    for (const Caso& k : casos) {
        executaSql(db(), QStringLiteral("update GE_EMPRESAS_FOLHA set TIPO_REGIME = :R where ID_EMPRESA = :ID"),
                   {{"R", k.regime}, {"ID", empresa}});
        salarioDe("3000.00", "1");
        TCalculo& calc = calculo(tpMensal, TDateTime(2011, 6, 1));
        for (int i = 0; i < int(k.dias.size()); ++i)
            lanca(calc, i, outros, nullptr, "0.00", k.dias[i]);
        lanca(calc, 0, adiantamento, nullptr, k.adiantamento);
        ASSERT_TRUE(calc.Calcula()) << k.adiantamento;
        confere(calc, k.valores, k.referencia, QStringLiteral("%1 %2").arg(QLatin1String(k.regime), k.adiantamento));
    }
}

// A partner is taxed (5300) on the whole pro-labore, a self-employed worker (5350) on the part
// P_IRRF_AUTONOMO of the remuneration; neither has the employee's 800.
TEST_F(Irrf, partnersAndSelfEmployedWorkers)
{
    struct Caso {
        const char *tipoSade, *tipo;
        int numero, composicao;
        const char *base, *valor, *referencia;
    };
    const Caso casos[] = {
        {"1", "S", 5300, 200, "20000.00", "4604.00", "27.5"},  // 20000.00 at 27.5 % less 896.00
        {"2", "S", 5350, 250, "4000.00", "237.23", "22.5"},    // 4000.00 at 22.5 % less 662.77
    };
    parametro(70, "10,00");
    for (const Caso& k : casos) {
        const qint64 imposto = evento(QByteArray::number(k.numero).constData(), '2');
        sistema(k.numero, imposto);
        compoe(imposto, id(k.composicao));
        testefolha::insereTabela(db(), imposto, QDate(2024, 1, 1), Irrf2024);
    }
    for (const Caso& k : casos) {
        altera(f, QStringLiteral("TIPO_SADE = '%1', TIPO = '%2', P_IRRF_AUTONOMO = 20")
                      .arg(QLatin1String(k.tipoSade), QLatin1String(k.tipo)));
        salarioDe("20000.00", "1");
        TCalculo& calc = calculo();
        ASSERT_TRUE(calc.Calcula()) << k.numero;
        EXPECT_FALSE(calc.HaveEventosBySistema(800)) << k.numero;
        TEvento* e = de(calc, k.numero);
        ASSERT_NE(e, nullptr) << k.numero;
        EXPECT_EQ(e->ReadFvalorBaseEvento(), c(k.base)) << k.numero;
        EXPECT_EQ(e->ReadFValor(), c(k.valor)) << k.numero;
        EXPECT_EQ(e->Referencia(), c(k.referencia)) << k.numero;
    }
}


// The income taxes withheld that follow the rules of 800 compute as it does, and those of the
// 13th salary as 3550 does, with its dependants' deduction (2200): without it configured they say so.
TEST_F(Irrf, theTaxChildrenComputeAsTheirParent)
{
    parametro(70, "10,00");
    struct Caso {
        int numero;
        bool doDecimoTerceiro;
    };
    const Caso casos[] = {
        {800, false},  {850, false},  {3200, false}, {4400, false}, {5300, false}, {5350, false},
        {5600, false}, {5650, false}, {5800, false}, {5850, false}, {5900, false}, {5950, false},
        {6000, false}, {3550, true},  {5750, true},
    };
    std::vector<qint64> impostos;
    for (const Caso& k : casos) {
        const qint64 imposto = k.numero == 800 ? irrf : evento(codigo(k.numero).constData(), '2');
        if (k.numero != 800) {
            sistema(k.numero, imposto);
            compoe(imposto, id(50));
            executaSql(db(), QStringLiteral("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, "
                                            "SINAL) values (:E, :C, -1)"),
                       {{"E", imposto}, {"C", deducao}});
            testefolha::insereTabela(db(), imposto, QDate(2024, 1, 1), Irrf2024);
        }
        impostos.push_back(imposto);
    }
    salarioDe("3000.00", "1");
    for (bool com2200 : {false, true}) {
        if (com2200) {
            sistema(2200, evento("2200", '3'));
            novaRodada();
        }
        TCalculo& calc = calculo(tpMensal, TDateTime(2024, 6, 1));
        for (qint64 imposto : impostos)
            lanca(calc, 0, imposto, nullptr, nullptr);
        // without 2200 the 13th's taxes say so: the calculation does not stand
        ASSERT_EQ(calc.Calcula(), com2200);
        for (size_t i = 0; i < std::size(casos); ++i) {
            TEvento* e = calc.FindEvento(impostos[i]);
            ASSERT_NE(e, nullptr) << casos[i].numero;
            if (casos[i].doDecimoTerceiro && !com2200) {
                EXPECT_NE(e->EstadoEvento(), ecCalculado) << casos[i].numero;
                continue;
            }
            // 3000.00 at 15 % less 381.44
            EXPECT_EQ(e->ReadFValor(), c("68.56")) << casos[i].numero << " " << com2200;
            EXPECT_EQ(e->Referencia(), c("15")) << casos[i].numero << " " << com2200;
        }
        ASSERT_EQ(run().Critica->QuantidadeErros() > 0, !com2200);
        for (int i = 0; i < run().Critica->QuantidadeErros(); ++i)
            EXPECT_EQ(erro(i), QStringLiteral("Mensal (Ref:06/2024 Seq:1)\rEvento de Sistema de Dedução de Dependentes "
                                              "13 Salario não está associado"));
    }
}

// The events with a rule of their own over a variable earning (0104) that composes them: the
// transport voucher (1150), the rest pay on variable earnings (1650), an event paid over the
// working days (1800) and the commission guarantee (6450); months of 30 days.
class Variaveis : public Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        variavel = evento("0104", '1');
        for (int n : {1150, 1650, 1800, 6450}) {
            sistema(n, evento(codigo(n), n == 1150 ? '2' : '1'));
            compoe(id(n), variavel);
        }
        testefolha::insereTabela(db(), id(6450), QDate(2024, 1, 1), {{"01", "0", "999999999.99", "100", "1000.00"}});
        parametro(490, "2");
        salario(f, "2001-02-01", "1500.00", "1");
    }
    void proporcional(int numero, bool sim)
    {
        executaSql(db(), QStringLiteral("update FP_EVENTOS set PROPORCIONAL = :P where ID = :ID"),
                   {{"P", sim ? "S" : "N"}, {"ID", id(numero)}});
    }
    // The month's calculation, the employee admitted on that day, with the variable earning in
    // each cost centre (null: none) and the event of the number where asked, calculated.
    TCalculo& calculado(int numero, const TDateTime& mes, const char* admissao, const std::vector<const char*>& variaveis,
                        const std::vector<bool>& comEvento, const std::vector<const char*>& dias = {})
    {
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QLatin1String(admissao)));
        novaRodada();
        TCalculo& calc = calculo(tpMensal, mes);
        for (int i = 0; i < int(comEvento.size()); ++i) {
            const char* d = i < int(dias.size()) ? dias[i] : nullptr;
            if (variaveis[i])
                lanca(calc, i, variavel, nullptr, variaveis[i], d);
            if (comEvento[i])
                lanca(calc, i, id(numero), nullptr, nullptr, d);
            if (!variaveis[i] && !comEvento[i])
                lanca(calc, i, outros, nullptr, "0.00", d);
        }
        EXPECT_TRUE(calc.Calcula());
        EXPECT_EQ(run().Critica->QuantidadeErros(), 0) << qPrintable(erro());
        return calc;
    }
    // The event's value in each cost centre (null: not there).
    void confere(TCalculo& calc, int numero, const std::vector<const char*>& valores, const QString& rotulo)
    {
        for (int i = 0; i < int(valores.size()); ++i) {
            TEvento* e = calc.FindEvento(id(numero), centros[i]);
            if (!valores[i]) {
                EXPECT_EQ(e, nullptr) << qPrintable(rotulo) << " " << i;
                continue;
            }
            ASSERT_NE(e, nullptr) << qPrintable(rotulo) << " " << i;
            EXPECT_EQ(e->GetValor(), c(valores[i])) << qPrintable(rotulo) << " " << i;
        }
    }
    qint64 variavel = 0;
};

// The employee's share of the voucher, VALE_TRANSPORTE per cent of the base, for the days worked
// when proportional; the reference 0.
TEST_F(Variaveis, theTransportVoucher)
{
    struct Caso {
        const char* percentual;  // null: none
        bool proporcional;
        const char *admissao, *valor;
    };
    const Caso casos[] = {
        {"6", false, "2001-02-01", "90.00"},
        {"6", true, "2024-06-11", "60.00"},  // 20 of the 30 days
        {"6", false, "2024-06-11", "90.00"},
        {nullptr, false, "2001-02-01", "0.00"},
    };
    for (const Caso& k : casos) {
        altera(f, QStringLiteral("VALE_TRANSPORTE = %1").arg(QLatin1String(k.percentual ? k.percentual : "null")));
        proporcional(1150, k.proporcional);
        TCalculo& calc = calculado(1150, TDateTime(2024, 6, 1), k.admissao, {"1500.00"}, {true});
        const QString rotulo = QStringLiteral("%1 %2").arg(QLatin1String(k.admissao), QLatin1String(k.valor));
        confere(calc, 1150, {k.valor}, rotulo);
        EXPECT_EQ(calc.FindEvento(id(1150))->Referencia(), vcl::Currency()) << qPrintable(rotulo);
    }
}

// The rest days paid on the variable earnings: over the working days and Sundays and holidays of
// the period, or of the days worked when proportional; none in a period without a working day.
TEST_F(Variaveis, theRestPayOnVariableEarnings)
{
    struct Caso {
        bool proporcional;
        TDateTime mes;
        const char *admissao, *valor;
    };
    const TDateTime julho(2024, 7, 1), junho(2024, 6, 1);
    // the calendar's working days, whatever days the month's salary counts (Lei 605/49)
    const Caso casos[] = {
        {false, julho, "2001-02-01", "77.04"},  // 520.00 / 27 x 4
        {true, julho, "2001-02-01", "77.04"},
        // a period of 24 days with 3 Sundays: 520.00 / 21 x 3
        {false, julho, "2024-07-08", "74.29"},
        {true, julho, "2024-07-08", "74.29"},
        // admitted on Sunday 30 June: the period is that Sunday alone
        {false, junho, "2024-06-30", "0.00"},
        {true, junho, "2024-06-30", "0.00"},
    };
    for (const Caso& k : casos) {
        proporcional(1650, k.proporcional);
        TCalculo& calc = calculado(1650, k.mes, k.admissao, {"520.00"}, {true});
        confere(calc, 1650, {k.valor}, QStringLiteral("%1 %2").arg(QLatin1String(k.admissao)).arg(k.proporcional));
    }
}

// Each cost centre's base over the days of the month times those days less the Sundays and
// holidays worked: June 2024 has five Sundays.
TEST_F(Variaveis, anEventPaidOverTheWorkingDays)
{
    TCalculo& calc = calculado(1800, TDateTime(2024, 6, 1), "2001-02-01", {"100.00", "200.00", nullptr}, {true, true, false},
                               {"10", "10", "10"});
    confere(calc, 1800, {"83.33", "166.67", nullptr}, QStringLiteral("junho"));
}

// What the commissions fall short of the guarantee of 1000.00 (a bracket of 100 % plus 1000.00),
// shared by the cost centres' commissions, the last holding the event taking the rest; without
// any commission the whole guarantee goes to that last one.
TEST_F(Variaveis, theCommissionGuarantee)
{
    struct Caso {
        std::vector<const char*> comissoes;  // null: none in that cost centre
        std::vector<bool> comEvento;
        std::vector<const char*> valores;    // null: no event there
    };
    const Caso casos[] = {
        {{"800.00"}, {true}, {"200.00"}},
        {{"1200.00"}, {true}, {"0.00"}},
        {{"300.00", "500.00"}, {true, true}, {"75.00", "125.00"}},
        // 1333.00 less 666.00: 667.00, a third each and the rest
        {{"111.00", "111.00", "111.00"}, {true, true, true}, {"222.33", "222.33", "222.34"}},
        {{nullptr, nullptr, nullptr}, {true, true, false}, {"0.00", "1000.00", nullptr}},
    };
    for (const Caso& k : casos) {
        const int n = int(k.comEvento.size());
        const std::vector<const char*> dias = n == 1 ? std::vector<const char*>{"30"}
                                              : n == 2 ? std::vector<const char*>{"15", "15"}
                                                       : std::vector<const char*>{"10", "10", "10"};
        TCalculo& calc = calculado(6450, TDateTime(2024, 6, 1), "2001-02-01", k.comissoes, k.comEvento, dias);
        confere(calc, 6450, k.valores, QStringLiteral("%1 centros, %2").arg(n).arg(QLatin1String(k.valores[0])));
    }
}

// Calculated, stored and read back in a new run: the same events in each cost centre with the same
// reference, value and base, and the days the launch gave the cost centres.
TEST_F(Irrf, aPayrollStoredReadsBackWithTheSameEventsAndValues)
{
    parametro(70, "10,00");
    dependente(1, "I");
    salarioDe("6000.00", "1");
    const auto conteudo = [](TCalculo& calc, bool soGravados) {
        QStringList linhas;
        for (int i = 0; i < calc.Count(); ++i) {
            TCentroCusto* cc = calc.GetItems(i);
            for (int j = 0; j < cc->Count(); ++j) {
                TEvento* e = cc->GetItems(j);
                if (soGravados && !LinhaMovimento(e).Gravada)
                    continue;
                linhas << QStringLiteral("cc %1 dias %2 evento %3 ref %4 valor %5 base %6")
                              .arg(QString::number(cc->ID), cc->Referencia.toString(), e->codigo(),
                                   e->Referencia().toString(), e->ReadFValor().toString(),
                                   e->ReadFvalorBaseEvento().toString());
            }
        }
        linhas.sort();
        return linhas;
    };
    TCalculo& calc = calculado(TDateTime(2024, 6, 1), {"20", "10"});
    ASSERT_EQ(run().Critica->QuantidadeErros(), 0);
    const vcl::Currency imposto = soma(calc, 800), liquido = soma(calc, 4750);
    EXPECT_GT(imposto, vcl::Currency());
    const QStringList calculadas = conteudo(calc, true);
    EXPECT_GE(calculadas.size(), 14);  // salary, tax, deduction, FGTS and the three totals, twice
    calc.EventosLancados->SaveEventosLancamentoToDB();
    calc.SaveEventosMovimentoToDB(nullptr);

    novaRodada();
    TCalculo& lido = calculo();
    lido.LoadEventosMovimentoFromDB(nullptr);
    EXPECT_EQ(conteudo(lido, false), calculadas);
    EXPECT_EQ(soma(lido, 800), imposto);
    EXPECT_EQ(soma(lido, 4750), liquido);
}

}  // namespace

// The leaves of the month: the days they take from the days worked, and the events that pay them.
class Afastamentos : public Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        salarioDe("3000.00", "1");
        sistema(500, evento("0500", '3'));
        empresaPaga = evento("0510", '1');
    }
    // A leave of the code (GE_HELP 204) with its configuration since 2000.
    void afasta(const char* codigo, const char* inicio, const char* retorno, int diasEmpresa, bool fgts)
    {
        const qint64 help = testsupport::idHelp(db(), 204, QString::fromLatin1(codigo));
        executaSql(db(), QStringLiteral("insert into FP_CODIGO_AFASTAMENTO_CONF (ID_HELP_AFAST, DATA_INICIAL, "
                                        "DIAS_PAGOS_EMPRESA, DIAS_PAGOS_INSS, INCIDE_FGTS, ID_EVENTO_PGTO_EMPRESA, "
                                        "EXIGE_EXAME_RET, DIAS_ESTABILIDADE, ALTERA_INICIO_AFASTAMENTO) values (:H, "
                                        "'2000-01-01', :D, 0, :G, :E, 'N', 0, 'N')"),
                   {{"H", help}, {"D", diasEmpresa}, {"G", fgts ? "S" : "N"}, {"E", empresaPaga}});
        executaSql(db(), QStringLiteral("insert into FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, "
                                        "DATA_AFASTAMENTO, DATA_RETORNO) values (:F, :H, :I, :R)"),
                   {{"F", f}, {"H", help}, {"I", inicio}, {"R", retorno ? QVariant(retorno) : QVariant()}});
        novaRodada();
    }
    // The reference of the event in the calculation; empty when it holds none.
    static QString referencia(TCalculo& calc, qint64 idEvento)
    {
        for (int i = 0; i < calc.Count(); ++i)
            if (TEvento* e = calc.GetItems(i)->FindEvento(idEvento))
                return e->Referencia().toString();
        return QString();
    }

    qint64 empresaPaga = 0;
};

TEST_F(Afastamentos, theDaysTheyTakeAndTheEventsThatPayThem)
{
    struct Caso {
        const char* rotulo;
        TDateTime mes;
        const char* dias490;  // null: calendar days
        const char *inicio, *retorno;
        int diasEmpresa;
        bool fgts;
        const char *trabalhados, *empresa, *fgtsDevido;  // empty: no such event
    };
    const Caso casos[] = {
        {"open from the 20th", TDateTime(2024, 5, 1), nullptr, "2024-05-20", nullptr, 0, true, "19", "", "12"},
        {"15 company days", TDateTime(2024, 5, 1), nullptr, "2024-05-20", nullptr, 15, true, "19", "12", ""},
        {"company days ending inside", TDateTime(2024, 5, 1), nullptr, "2024-05-10", "2024-05-30", 15, true, "11", "15", "5"},
        {"whole 31-day month as 30", TDateTime(2024, 5, 1), "2", "2024-04-10", nullptr, 0, true, "0", "", "30"},
        {"whole February as 30", TDateTime(2023, 2, 1), "2", "2023-01-10", nullptr, 0, false, "0", "", ""},
        {"ended before the month", TDateTime(2024, 5, 1), nullptr, "2024-04-01", "2024-05-01", 0, true, "31", "", ""},
    };
    for (const Caso& k : casos) {
        executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_AFAST"));
        executaSql(db(), QStringLiteral("delete from FP_CODIGO_AFASTAMENTO_CONF"));
        executaSql(db(), QStringLiteral("delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 490"));
        if (k.dias490)
            parametro(490, k.dias490);
        afasta("P1", k.inicio, k.retorno, k.diasEmpresa, k.fgts);
        TCalculo& calc = calculo(tpMensal, k.mes);
        ASSERT_TRUE(calc.Calcula()) << k.rotulo;
        EXPECT_EQ(calc.DiasTrabalhados, c(k.trabalhados)) << k.rotulo;
        EXPECT_EQ(referencia(calc, empresaPaga), *k.empresa ? c(k.empresa).toString() : QString()) << k.rotulo;
        EXPECT_EQ(referencia(calc, id(500)), *k.fgtsDevido ? c(k.fgtsDevido).toString() : QString()) << k.rotulo;
    }
}

TEST_F(Afastamentos, theKindOfLeaveByItsCode)
{
    const std::pair<const char*, TTipoAfastamento> casos[] = {
        {"Q1", taQ1}, {"Q6", taQ6}, {"O1", taO1}, {"O2", taO2}, {"R", taR},      {"P1", taP1}, {"P3", taP3},
        {"W", taW},   {"X", taX},   {"P4", taOutros}, {"O3", taOutros}, {"", taOutros},
    };
    for (const auto& [codigo, tipo] : casos)
        EXPECT_EQ(TAfastamento::setTipoAfastamento(QString::fromLatin1(codigo)), tipo) << codigo;
    afasta("R", "2024-06-03", "2024-06-06", 0, false);
    TAfastamentos* lidos = calculo().GetAfastamentos();
    ASSERT_EQ(lidos->Count(), 1);
    EXPECT_EQ(lidos->GetItems(0)->Codigo, QStringLiteral("R "));
    EXPECT_EQ(lidos->GetItems(0)->TipoAfastamento, taR);
    EXPECT_EQ(lidos->TotalDias, 3);
}

// An open leave ends on the dismissal of an employee who died; of anyone else it outlasts the
// dismissal, which the calculation refuses.
TEST_F(Afastamentos, anOpenLeaveOfAnEmployeeWhoDied)
{
    afasta("P1", "2024-05-10", nullptr, 0, true);
    for (const char* codigo : {"S2", "I1"}) {
        novaRodada();
        paga(tpMensal, tplNenhum, -1, TDateTime(2024, 5, 1));
        ana = pagamento->GetFuncionario(f, false, nullptr);
        ana->setDataDesligamento(TDateTime(2024, 5, 25));
        ana->DigitacaoRescisao = new TDigitacaoRescisao();
        ana->DigitacaoRescisao->Configuracao = new TConfiguracaoRescisao();
        ana->DigitacaoRescisao->Configuracao->COD_SEFIP = QString::fromLatin1(codigo);
        TCalculo& calc = *ana->GetCalculo();
        if (QLatin1String(codigo) != QLatin1String("S2")) {
            EXPECT_THROW(calc.GetAfastamentos(), EFuncionarioDataDesligamentoAfastamento);
            continue;
        }
        const TAfastamento* a = calc.GetAfastamentos()->GetItems(0);
        // back the day after: the death's day is the leave's last
        EXPECT_EQ(a->DataRetorno, TDateTime(2024, 5, 26));
        EXPECT_EQ(a->Fim, TDateTime(2024, 5, 25));
        EXPECT_EQ(calc.GetAfastamentos()->TotalDias, 16);
    }
}

// The advance: its event (600) over the salary and the earnings nobody launched, its income tax
// (5100) in a cash-regime company, and the rounding of the net advance.
class Adiantamento : public Irrf {
protected:
    void SetUp() override
    {
        Irrf::SetUp();
        avanco = evento("0600", '1');
        irrfAdto = evento("5100", '2');
        sistema(600, avanco);
        sistema(5100, irrfAdto);
        compoe(irrfAdto, avanco);
        testefolha::insereTabela(db(), irrfAdto, QDate(2024, 1, 1), Irrf2024);
        parametro(70, "10,00");
        empresaAdiantamento("2", "0");
    }
    // The company's regime ('1' accrual, '2' cash) and advance rounding ('0' to '4').
    void empresaAdiantamento(const char* regime, const char* arredondamento)
    {
        executaSql(db(), QStringLiteral("update GE_EMPRESAS_FOLHA set TIPO_REGIME = :R, ARRED_ADTO = :A where ID_EMPRESA = :ID"),
                   {{"R", regime}, {"A", arredondamento}, {"ID", empresa}});
        novaRodada();
    }
    void percentual(const char* p)
    {
        altera(f, QStringLiteral("PER_ADIANTAMENTO = %1").arg(QLatin1String(p)));
        novaRodada();
    }
    TCalculo& adiantamento(const TDateTime& mes = TDateTime(2024, 6, 1)) { return calculo(tpAdiantamento, mes); }

    qint64 avanco = 0, irrfAdto = 0;
};

TEST_F(Adiantamento, refusedInTheMonthOfDismissalAndWithoutPercentageInABatch)
{
    salarioDe("2000.00", "1");
    percentual("0");
    paga(tpAdiantamento, tplNenhum, -1, TDateTime(2024, 6, 1));
    ana = pagamento->GetFuncionario(f, false, nullptr);
    ana->setDataDesligamento(TDateTime(2024, 6, 20));
    // the termination pays the month: nothing is due, which the run says as an alert
    try {
        ana->GetCalculo()->Calcula();
        ADD_FAILURE() << "an advance was calculated in the month of the dismissal";
    } catch (const ECalculoAdiantamentoNoMesDaRescisao& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Funcionário/SADE no mês da rescisão: o desligamento em 20/06/2024 paga o "
                                              "mês na rescisão; nenhum adiantamento é devido."));
    }

    novaRodada();
    run().CalculoEmLote = true;
    EXPECT_FALSE(adiantamento().Calcula());
    EXPECT_TRUE(erro().endsWith(QStringLiteral("\rFuncionário/SADE sem percentual de adiantamento"))) << qPrintable(erro());
    // from the launch screen the same employee is calculated, to an advance of 0
    novaRodada();
    TCalculo& calc = adiantamento();
    ASSERT_TRUE(calc.Calcula());
    EXPECT_EQ(soma(calc, 600), c("0.00"));
    EXPECT_EQ(soma(calc, 1950), c("2000.00"));
}

// With leave or vacation in the month the advance needs the minimum days worked (parameter 90);
// without, it is paid whatever the days.
TEST_F(Adiantamento, theMinimumDaysWorkedWhenOnLeaveOrVacation)
{
    salarioDe("2000.00", "1");
    percentual("40");
    struct Caso {
        const char* rotulo;
        const char* admissao;
        int ferias;  // days of vacation from the 1st
        bool pago;
    };
    const Caso casos[] = {
        {"vacation, 12 days worked", "2001-02-01", 18, false},
        {"vacation, 15 days worked", "2001-02-01", 15, true},
        {"admitted on the 20th, no vacation", "2024-06-20", 0, true},
    };
    parametro(90, "15");
    for (const Caso& k : casos) {
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QLatin1String(k.admissao)));
        novaRodada();
        TCalculo& calc = adiantamento();
        TFerias ferias;
        if (k.ferias) {
            ferias.Add(new TFeriaz(&ferias, nullptr, TDateTime(2024, 6, 1), TDateTime(2024, 6, k.ferias)));
            ferias.TotalDias = k.ferias;
            calc.SetFerias(&ferias);
        }
        ASSERT_TRUE(calc.Calcula()) << k.rotulo;
        EXPECT_EQ(calc.HaveEventosBySistema(600), k.pago) << k.rotulo;
        calc.SetFerias(nullptr);
    }
}

// The advance: the percentage of the salary and of the earnings nobody launched, the company's
// rounding up to the unit or the ten.
TEST_F(Adiantamento, thePercentageOfTheSalaryAndTheEarningsRounded)
{
    const qint64 extra = evento("0310", '1');
    struct Caso {
        const char* salario;
        const char* percentual;  // "null": none
        const char* arredondamento;
        const char* extra;  // a value of an earning nobody launched; null: none
        const char* valor;
    };
    const Caso casos[] = {
        {"2000.00", "null", "0", nullptr, "0.00"},
        {"2000.00", "40", "0", "300.00", "920.00"},
        {"1840.74", "50", "0", nullptr, "920.37"},
        {"1840.74", "50", "1", nullptr, "921.00"},
        {"1840.74", "50", "2", nullptr, "930.00"},
    };
    for (const Caso& k : casos) {
        empresaAdiantamento("1", k.arredondamento);
        salarioDe(k.salario, "1");
        percentual(k.percentual);
        TCalculo& calc = adiantamento();
        calc.CarregaEventosParaCalculo(true, true);
        TEvento* e = nullptr;
        if (k.extra) {
            e = calc.GetItems(0)->AddEvento(extra);
            ASSERT_NE(e, nullptr);
            e->SetValor(c(k.extra));
        }
        calc.CalculaEventos(true, true, true, false);
        EXPECT_EQ(soma(calc, 600), c(k.valor)) << k.salario << " " << k.percentual << " " << k.arredondamento;
        if (e) {
            EXPECT_EQ(e->ReadFValor(), c("0.00"));
            EXPECT_EQ(e->ReadFvalorBaseEvento(), c("0.00"));
            EXPECT_EQ(e->Referencia(), c("0.00"));
        }
    }
}

// Setting 3 rounds the net advance up to the unit, 4 to the ten, with the rounding earning.
TEST_F(Adiantamento, theNetAdvanceRoundedByTheRoundingEarning)
{
    salarioDe("2469.12", "1");
    percentual("50");
    const std::pair<const char*, const char*> casos[] = {{"3", "0.44"}, {"4", "5.44"}, {"1", nullptr}};
    for (const auto& [arredondamento, acrescimo] : casos) {
        empresaAdiantamento("1", arredondamento);
        TCalculo& calc = adiantamento();
        ASSERT_TRUE(calc.Calcula()) << arredondamento;
        EXPECT_EQ(calc.HaveEventosBySistema(2300), acrescimo != nullptr) << arredondamento;
        if (acrescimo) {
            EXPECT_EQ(soma(calc, 600), c("1234.56"));
            EXPECT_EQ(soma(calc, 2300), c(acrescimo)) << arredondamento;
            EXPECT_EQ(soma(calc, 4750), c("1234.56") + c(acrescimo)) << arredondamento;
        } else {
            EXPECT_EQ(soma(calc, 600), c("1235.00"));
        }
    }
}

// The income tax on the advance only in a cash-regime company; below the minimum withholding
// nothing; last month's payroll paid in this month joins the base, its tax and the dependants'
// deduction it used come off.
TEST_F(Adiantamento, theIncomeTaxOfTheAdvance)
{
    dependente(1, "I");
    percentual("50");
    salarioDe("4980.00", "1");
    empresaAdiantamento("1", "0");
    TCalculo& competencia = adiantamento();
    ASSERT_TRUE(competencia.Calcula());
    EXPECT_FALSE(competencia.HaveEventosBySistema(5100));

    // 2490.00 less 189.59 at 7.5 % less 169.44: 3.09, under the minimum of 10.00
    empresaAdiantamento("2", "0");
    TCalculo& minimo = adiantamento();
    ASSERT_TRUE(minimo.Calcula());
    ASSERT_TRUE(minimo.HaveEventosBySistema(5100));
    EXPECT_EQ(soma(minimo, 5100), c("0.00"));
    EXPECT_EQ(de(minimo, 5100)->Referencia(), c("0.00"));
    EXPECT_EQ(soma(minimo, 2150), c("189.59"));

    // May's payroll paid on 5 June: base 1500.00, 10.00 withheld, and a deduction used
    executaSql(db(), QStringLiteral("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, "
                                    "DATA_REF, DATAPAGAMENTO) values (9001, :F, 1090, '1', 'N', '2024-05-01', '2024-06-05')"),
               {{"F", f}});
    executaSql(db(), QStringLiteral("insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, REFERENCIA, VALOR, "
                                    "VALOR_BASE) values (9001, 9001, :E, 7.5, 10.00, 1500.00)"),
               {{"E", irrf}});
    struct Caso {
        int dependentes;
        const char *usada, *deducao, *imposto, *referencia, *base;
    };
    const Caso casos[] = {
        // 2490.00 + 1500.00 = 3990.00, no deduction left: at 22.5 % less 662.77 = 234.98, less 10.00
        {1, "379.18", "0.00", "224.98", "22.5", "3990.00"},
        // 568.77 less 189.59 used: 3990.00 - 379.18 = 3610.82 at 15 % less 381.44 = 160.18, less 10.00
        {3, "189.59", "379.18", "150.18", "15", "3610.82"},
    };
    for (const Caso& k : casos) {
        for (int n = 2; n <= k.dependentes; ++n)
            dependente(n, "I");
        executaSql(db(), QStringLiteral("update or insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, VALOR) "
                                        "values (9002, 9001, :E, :V) matching (ID)"),
                   {{"E", deducao}, {"V", k.usada}});
        novaRodada();
        TCalculo& calc = adiantamento();
        ASSERT_TRUE(calc.Calcula()) << k.dependentes;
        EXPECT_EQ(soma(calc, 2150), c(k.deducao)) << k.dependentes;
        EXPECT_EQ(soma(calc, 5100), c(k.imposto)) << k.dependentes;
        EXPECT_EQ(de(calc, 5100)->Referencia(), c(k.referencia)) << k.dependentes;
        EXPECT_EQ(de(calc, 5100)->ReadFvalorBaseEvento(), c(k.base)) << k.dependentes;
    }
}

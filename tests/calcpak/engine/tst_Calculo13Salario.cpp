// The 13th salary: its months of right, the months that leaves and absences take, the instalments
// already paid, its events with the law's figures, its averages and rounding, its copy into a
// termination, and both instalments stored and read back. Over a real database.
#include <gtest/gtest.h>

#include "support/Cadastros.h"

#include "MensalDeTeste.h"
#include "calculo/Unitclasseerros.h"
#include "engine/UnitEventosSistema.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitMedias.h"

#include <set>

namespace {

using testsupport::executaSql;
using testsupport::valorSql;

// The payment kinds' ids as the movement stores them.
constexpr int TipoMensal = 1090;
constexpr int TipoDecimo = 1093;
constexpr int TipoFerias = 1094;

class Calculo13 : public testefolha::Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        for (int n : {3250, 3350, 3950, 4000, 4800, 4950, 5050, 6100})
            sistema(n, evento(codigo(n), '1'));
        sistema(3300, evento(codigo(3300), '2'));
        salarioDe("3000.00", "1");
    }
    void admissao(const char* data)
    {
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QLatin1String(data)));
        novaRodada();
    }
    // The 13th salary of the month (December 2024 unless given): sequence 1 the first instalment.
    // A dismissal given is the employee's before the calculation is made.
    TCalculo13Salario& decimo(int sequencia = 2, const TDateTime& referencia = TDateTime(2024, 12, 1),
                              const TDateTime& desligamento = MaxDateTime)
    {
        paga(tp13Salario, tplNenhum, -1, referencia, sequencia);
        ana = pagamento->GetFuncionario(f, false, nullptr);
        ana->setDataDesligamento(desligamento);
        return dynamic_cast<TCalculo13Salario&>(*ana->GetCalculo());
    }
    // A stored movement of the employee with its lines (event, reference, value).
    struct Linha {
        qint64 evento;
        const char* referencia;
        const char* valor;
    };
    void movimento(int id, int tipo, int sequencia, const QDate& mes, std::initializer_list<Linha> linhas)
    {
        if (tipo == TipoFerias)
            testsupport::insereGozo(db(), f, mes);
        executaSql(db(), "insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, "
                         "DATAPAGAMENTO) values (:I, :F, :T, :S, 'N', :D, :D)",
                   {{"I", id}, {"F", f}, {"T", tipo}, {"S", QString::number(sequencia)}, {"D", mes}});
        int n = 0;
        for (const Linha& l : linhas)
            executaSql(db(), "insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, REFERENCIA, VALOR) values "
                             "(:I, :M, :E, :R, :V)",
                       {{"I", id * 100 + ++n}, {"M", id}, {"E", l.evento},
                        {"R", l.referencia ? QVariant::fromValue(c(l.referencia)) : QVariant()}, {"V", QVariant::fromValue(c(l.valor))}});
        novaRodada();
    }
    // A leave code's configuration from 2000 on.
    void configuraAfastamento(const char* codigo, const char* incideFgts, QVariant evento13 = QVariant())
    {
        executaSql(db(),
                   "insert into FP_CODIGO_AFASTAMENTO_CONF (ID_HELP_AFAST, DATA_INICIAL, INCIDE_FGTS, "
                   "ID_EVENTO_PGTO_13SALARIO) values ((select ID from GE_HELP where CHAVE = 204 and CODIGO = :C), "
                   "'2000-01-01', :F, :E)",
                   {{"C", codigo}, {"F", incideFgts}, {"E", evento13}});
    }
    // The text after the line break of the run's last error (empty: none).
    QString recusa()
    {
        const int n = run().Critica->Erros().recordCount();
        return n == 0 ? QString() : erro(n - 1).section(QLatin1Char('\r'), -1);
    }
    QStringList alertas()
    {
        QStringList lista;
        for (int i = 0; i < run().Critica->Alertas().recordCount(); ++i)
            lista << alerta(i).section(QLatin1Char('\r'), -1);
        return lista;
    }
    TEvento* unico(TCalculo& calc, int numero)
    {
        const TListaEventos eventos = calc.FindEventoBySistema(numero);
        EXPECT_EQ(eventos.size(), 1u) << numero;
        return eventos.empty() ? nullptr : eventos.front();
    }
};

// A month counts when 15 of its days or more are worked, both ends included: admitted on 17
// January 12 months, on the 18th 11; on the 17th of March (15 days) March counts, on the 18th not;
// on 15 February 2024 (15 of 29 days) February counts. In a termination, by the dismissal too.
TEST_F(Calculo13, theMonthsOfRight)
{
    struct Caso {
        const char* admissao;
        int sequencia;
        TDateTime referencia;
        TDateTime desligamento;  // MaxDateTime: not dismissed, not in a termination
        int meses;
    };
    const TDateTime dez(2024, 12, 1);
    const Caso casos[] = {
        {"2024-01-17", 2, dez, MaxDateTime, 12},
        {"2024-01-18", 2, dez, MaxDateTime, 11},
        {"2024-03-16", 2, dez, MaxDateTime, 10},
        {"2024-03-17", 2, dez, MaxDateTime, 10},
        {"2024-03-18", 2, dez, MaxDateTime, 9},
        {"2024-02-15", 2, dez, MaxDateTime, 11},
        {"2024-02-16", 2, dez, MaxDateTime, 10},
        {"2001-02-01", 2, dez, MaxDateTime, 12},
        // the first instalment counts to the month the averages close (December without parameter 80)
        {"2024-03-17", 1, TDateTime(2024, 11, 1), MaxDateTime, 10},
        // admitted and dismissed in one month: day - day + 1
        {"2024-03-17", 2, TDateTime(2024, 3, 1), TDateTime(2024, 3, 31), 1},
        {"2024-03-17", 2, TDateTime(2024, 3, 1), TDateTime(2024, 3, 30), 0},
        {"2001-02-01", 2, TDateTime(2024, 6, 1), TDateTime(2024, 6, 14), 5},
        {"2001-02-01", 2, TDateTime(2024, 6, 1), TDateTime(2024, 6, 15), 6},
        {"2024-03-17", 2, TDateTime(2024, 6, 1), TDateTime(2024, 6, 20), 4},
        {"2024-03-18", 2, TDateTime(2024, 6, 1), TDateTime(2024, 6, 20), 3},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.admissao) + " " + qPrintable(k.referencia.toString()) + " "
                     + qPrintable(k.desligamento.toString()));
        admissao(k.admissao);
        TCalculo13Salario& calc = decimo(k.sequencia, k.referencia, k.desligamento);
        calc.NaRescisao = k.desligamento.isDateTime();
        calc.CalculaMesesDeDireito();
        EXPECT_EQ(calc.MesesDireito, k.meses);
    }
    // the indemnified notice projects the service (CLT art. 487 par. 1): the calendar months it
    // brings to 15 days of service, the dismissal month included
    struct Aviso {
        TDateTime desligamento;
        double dias;
        int meses;
    };
    const TDateTime junho20(2024, 6, 20);
    for (const Aviso& k : {Aviso{junho20, 45, 1},                // to 04/08: July
                           Aviso{junho20, 54, 1},                // to 13/08: July
                           Aviso{junho20, 57, 2},                // to 16/08: July and August
                           Aviso{junho20, 33, 1},                // to 23/07
                           Aviso{junho20, 14, 0},                // to 04/07
                           Aviso{TDateTime(2024, 6, 10), 30, 1},   // to 10/07: June
                           Aviso{TDateTime(2024, 6, 5), 9, 0},     // to 14/06: June 14 days
                           Aviso{TDateTime(2024, 12, 20), 42, 1}}) {  // to 31/01/2025: January
        admissao("2001-02-01");
        TCalculo13Salario& calc = decimo();
        calc.NaRescisao = calc.Indenizado = true;
        calc.DiasIndenizados = k.dias;
        calc.DesligamentoIndenizado = k.desligamento;
        calc.CalculaMesesDeDireito();
        EXPECT_EQ(calc.MesesDireito, k.meses) << k.dias << " " << qPrintable(k.desligamento.toString());
    }
}

// Parameter 80 "1" in December closes the averages at November, no value at December; the window
// opens at the admission within the year, and an earlier dismissal closes it.
TEST_F(Calculo13, theAveragesWindow)
{
    admissao("2024-03-17");
    TCalculo13Salario& semParametro = decimo();
    EXPECT_EQ(semParametro.DataInicioMedias, TDateTime(2024, 3, 17));
    EXPECT_EQ(semParametro.DataFimMedias, TDateTime(2024, 12, 1).endOfDay());
    TCalculo13Salario& junho = decimo(2, TDateTime(2024, 6, 1), TDateTime(2024, 6, 20));
    EXPECT_EQ(junho.DataFimMedias, TDateTime(2024, 6, 20));

    parametro(80, "1");
    novaRodada();
    EXPECT_EQ(decimo().DataFimMedias, TDateTime(2024, 11, 1).endOfDay());
    EXPECT_EQ(decimo(1, TDateTime(2024, 11, 1)).DataFimMedias, TDateTime(2024, 10, 1).endOfDay());
    // the first instalment counts the months to October: March to October
    TCalculo13Salario& primeira = decimo(1, TDateTime(2024, 11, 1));
    primeira.CalculaMesesDeDireito();
    EXPECT_EQ(primeira.MesesDireito, 8);
    admissao("2001-02-01");
    EXPECT_EQ(decimo(2, TDateTime(2024, 1, 1)).DataFimMedias, TDateTime(2024, 1, 1).endOfDay());
    EXPECT_EQ(decimo().DataInicioMedias, TDateTime(2024, 1, 1));
}

// The months the leaves of 2024 take, by kind (each back on the day after its last): 14 days
// nothing; a work accident counts from 15 days
// after its start; maternity only in the second instalment; a code with a 13th-salary event keeps
// its months for that event, one with FGTS incidence for 4800; a return after the year costs no
// month of the next one.
TEST_F(Calculo13, theMonthsTheLeavesTake)
{
    const qint64 pago = evento("0801", '1');
    configuraAfastamento("P1", "N", pago);
    configuraAfastamento("O1", "S");
    configuraAfastamento("Q1", "N");  // paid by the INSS: its months are lost
    struct Caso {
        const char* nome;
        const char* codigo;
        const char* inicio;
        const char* retorno;
        int sequencia;
        int outros, acidente, maternidade, fgts;
        int pagos;  // months kept for the leave's 13th-salary event
    };
    const Caso casos[] = {
        {"14 days", "Y", "2024-03-01", "2024-03-15", 2, 0, 0, 0, 0, 0},
        {"15 days, 16 worked", "Y", "2024-03-01", "2024-03-16", 2, 0, 0, 0, 0, 0},
        {"17 days, 14 worked", "Y", "2024-03-01", "2024-03-18", 2, 1, 0, 0, 0, 0},
        {"March to May", "Y", "2024-03-01", "2024-06-01", 2, 3, 0, 0, 0, 0},
        {"a work accident from the 16th", "O1", "2024-03-01", "2024-06-01", 2, 0, 2, 0, 2, 0},
        {"maternity, second instalment", "Q1", "2024-03-01", "2024-07-01", 2, 0, 0, 4, 0, 0},
        {"maternity, first instalment", "Q1", "2024-03-01", "2024-07-01", 1, 0, 0, 0, 0, 0},
        {"paid by the leave's event", "P1", "2024-03-01", "2024-06-01", 2, 2, 0, 0, 0, 2},
        {"back in 2025", "Y", "2024-11-01", "2025-04-01", 2, 2, 0, 0, 0, 0},
        {"open", "Y", "2024-11-01", nullptr, 2, 2, 0, 0, 0, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_AFAST");
        afastamento(k.codigo, k.inicio, k.retorno);
        novaRodada();
        TCalculo13Salario& calc = decimo(k.sequencia, TDateTime(2024, k.sequencia == 1 ? 11 : 12, 1));
        calc.ProcessaAfastamento();
        EXPECT_EQ(calc.MesesPerdidosOutros, k.outros);
        EXPECT_EQ(calc.MesesPerdidosAcidente, k.acidente);
        EXPECT_EQ(calc.MesesPerdidosMaternidade, k.maternidade);
        EXPECT_EQ(calc.MesesPerdidosCodigoR, 0);
        EXPECT_EQ(calc.MesesAfastamentoIncideFGTS, k.fgts);
        if (k.pagos) {
            ASSERT_EQ(calc.EventosAfastamento.size(), 1u);
            EXPECT_EQ(calc.EventosAfastamento[0].IDEvento, pago);
            EXPECT_EQ(calc.EventosAfastamento[0].Referencia, vcl::Currency::fromInt(k.pagos));
        } else {
            EXPECT_TRUE(calc.EventosAfastamento.empty());
        }
    }
}

// A month of the year before is lost when fewer than 15 of its days were worked: 17 days of absence
// in March lose it, 15 in April do not; hours count as days by 30 over the monthly 220 hours, 132 in
// June (18 days) lose it, 110 in July (15 days) do not. The second instalment pays 10 months.
TEST_F(Calculo13, theMonthsTheAbsencesTake)
{
    const qint64 dias = evento("0201", '2');
    const qint64 horas = evento("0202", '2');
    executaSql(db(), "update FP_EVENTOS set TIPO = 'D' where ID = :E", {{"E", dias}});
    executaSql(db(), "update FP_EVENTOS set TIPO = 'H' where ID = :E", {{"E", horas}});
    sistema(1100, dias);
    sistema(1100, horas);
    movimento(9101, TipoMensal, 1, QDate(2024, 3, 1), {{dias, "17.00", "1645.16"}});
    movimento(9102, TipoMensal, 1, QDate(2024, 4, 1), {{dias, "15.00", "1500.00"}});
    movimento(9103, TipoMensal, 1, QDate(2024, 6, 1), {{horas, "132.00", "1800.00"}});
    movimento(9104, TipoMensal, 1, QDate(2024, 7, 1), {{horas, "110.00", "1500.00"}});

    TCalculo13Salario& calc = decimo();
    EXPECT_TRUE(calc.Calcula()) << qPrintable(recusa());
    EXPECT_EQ(calc.MesesPerdidosFaltas, 2);
    EXPECT_EQ(calc.MesesDireito, 10);
    EXPECT_EQ(unico(calc, 3350)->Referencia(), c("10.00"));
    EXPECT_EQ(unico(calc, 3350)->GetValor(), c("2500.00"));
}

// The instalments already paid: a 13th salary and a vacation paying 3250 in November both enter
// the deduction 3300 of December's second instalment (the 13th's earnings, the vacation's 3250).
TEST_F(Calculo13, theFirstInstalmentPaidIsDeducted)
{
    movimento(9201, TipoDecimo, 1, QDate(2024, 11, 1), {{id(3250), "6.00", "1500.00"}, {id(4950), nullptr, "100.00"}});
    movimento(9202, TipoFerias, 1, QDate(2024, 11, 1), {{id(3250), nullptr, "500.00"}, {outros, nullptr, "900.00"}});
    TCalculo13Salario& calc = decimo();
    EXPECT_TRUE(calc.Calcula()) << qPrintable(recusa());
    EXPECT_EQ(calc.MesPrimeiraParcela, 11);
    EXPECT_EQ(unico(calc, 3300)->GetValor(), c("2100.00"));
    EXPECT_EQ(unico(calc, 3350)->GetValor(), c("3000.00"));
    EXPECT_EQ(soma(calc, 4750), c("900.00"));
}

// A first instalment again in its month passes; in another month it fails naming the month; while
// a second instalment exists it says so and goes on; a second instalment in another month than the
// one stored fails; a sequence other than 1 or 2 has no averages.
TEST_F(Calculo13, whatTheInstalmentsAlreadyCalculatedAllow)
{
    movimento(9301, TipoDecimo, 1, QDate(2024, 11, 1), {{id(3250), "6.00", "1500.00"}});
    EXPECT_TRUE(decimo(1, TDateTime(2024, 11, 1)).Calcula()) << qPrintable(recusa());
    EXPECT_EQ(run().Critica->QuantidadeErros(), 0);

    EXPECT_FALSE(decimo(1, TDateTime(2024, 12, 1)).Calcula());
    EXPECT_EQ(recusa(), QStringLiteral("Func/SADE já tem calculo da PRIMEIRA parcela do 13 Salário no mês 11"));

    movimento(9302, TipoDecimo, 2, QDate(2024, 12, 1), {{id(3350), "12.00", "3000.00"}});
    TCalculo13Salario& primeira = decimo(1, TDateTime(2024, 11, 1));
    EXPECT_TRUE(primeira.Calcula()) << qPrintable(recusa());
    EXPECT_EQ(alertas(), QStringList{QStringLiteral("Func/SADE já tem calculo da SEGUNDA parcela do 13 Salario.")});
    EXPECT_EQ(unico(primeira, 3250)->GetValor(), c("1500.00"));

    EXPECT_FALSE(decimo(2, TDateTime(2024, 11, 1)).Calcula());
    EXPECT_EQ(recusa(), QStringLiteral("Func/SADE já tem calculo da SEGUNDA parcela do 13 Salário no mês 12"));

    run().CalcularMedia = true;
    EXPECT_FALSE(decimo(3).Calcula());
    EXPECT_EQ(recusa(), QStringLiteral("Calculo de 13º possui sequência inválida!"));
}

// No month of right, and the dismissal month outside a termination: the calculation refuses and
// the caller hears why.
TEST_F(Calculo13, withoutRightItRefuses)
{
    admissao("2024-12-18");
    try {
        decimo().Calcula();
        FAIL() << "calculated";
    } catch (const ECalculo13& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Func/SADE sem direito a 13 Salario."));
    }
    admissao("2001-02-01");
    try {
        decimo(2, TDateTime(2024, 12, 1), TDateTime(2024, 12, 20)).Calcula();
        FAIL() << "calculated";
    } catch (const ECalculo13& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Func/SADE sem direito a 13 Salario - Mes da rescisão."));
    }
    // inside a termination it goes on, with the alert
    admissao("2024-12-18");
    TCalculo13Salario& rescisao = decimo(2, TDateTime(2024, 12, 1), TDateTime(2024, 12, 20));
    rescisao.NaRescisao = true;
    EXPECT_TRUE(rescisao.Calcula()) << qPrintable(recusa());
    EXPECT_EQ(alertas(), QStringList{QStringLiteral("Func/SADE sem direito a 13 salario.")});
    EXPECT_EQ(unico(rescisao, 3350)->GetValor(), c("0.00"));
}

// 3000.00 a month: 8 months pay 3350 2000.00 (reference 8) and 3250 1000.00 (reference 4); 7 months
// a first instalment of reference 3.5. A daily, a weekly and an hourly salary by their months: the
// weekly one by December's remuneration, its 31 days at a seventh of the week's salary each (Lei
// 4.090/62 art. 1 § 1), not the registry's count of weeks nor the calendar's.
TEST_F(Calculo13, theThirteenthAndItsFirstInstalment)
{
    struct Caso {
        const char* admissao;
        const char* salario;
        const char* tipo;
        int sequencia;
        const char* referencia;
        const char* valor;
    };
    const Caso casos[] = {
        {"2024-05-01", "3000.00", "1", 2, "8.00", "2000.00"},
        {"2024-05-01", "3000.00", "1", 1, "4.00", "1000.00"},
        {"2024-06-01", "3000.00", "1", 1, "3.50", "875.00"},
        {"2001-02-01", "100.00", "4", 2, "12.00", "3000.00"},
        // 600,00 x 31 / 7, where the calendar's weeks of December 2024 are four
        {"2001-02-01", "600.00", "3", 2, "12.00", "2657.14"},
        {"2001-02-01", "12.50", "5", 1, "6.00", "1375.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.admissao) + " " + k.tipo + " " + std::to_string(k.sequencia));
        admissao(k.admissao);
        salarioDe(k.salario, k.tipo);
        TCalculo13Salario& calc = decimo(k.sequencia, TDateTime(2024, k.sequencia == 1 ? 11 : 12, 1));
        EXPECT_TRUE(calc.Calcula()) << qPrintable(recusa());
        TEvento* e = unico(calc, k.sequencia == 1 ? 3250 : 3350);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Referencia(), c(k.referencia));
        EXPECT_EQ(e->GetValor(), c(k.valor));
    }
}

// Two months of leave paid by the social security (a work accident with FGTS incidence), 1800.00 a
// month: the first instalment 150.00 (reference 1.00), the second 300.00 (reference 2.00).
TEST_F(Calculo13, theLeavePaidByTheSocialSecurity)
{
    configuraAfastamento("O1", "S");
    afastamento("O1", "2024-03-01", "2024-06-01");
    salarioDe("1800.00", "1");
    for (const auto& [sequencia, referencia, valor] :
         {std::tuple{1, "1.00", "150.00"}, std::tuple{2, "2.00", "300.00"}}) {
        TCalculo13Salario& calc = decimo(sequencia, TDateTime(2024, sequencia == 1 ? 11 : 12, 1));
        EXPECT_TRUE(calc.Calcula()) << qPrintable(recusa());
        EXPECT_EQ(calc.MesesDireito, 10);
        TEvento* e = unico(calc, 4800);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Referencia(), c(referencia)) << sequencia;
        EXPECT_EQ(e->GetValor(), c(valor)) << sequencia;
    }
}

// Outside a 13th salary 3350 pays 12 months and 4800, whose months only a 13th knows, 0 with one
// alert; a salary type without a monthly remuneration pays 0 with one alert, a launched value stays.
TEST_F(Calculo13, outsideTheThirteenthAndWithoutARule)
{
    TCalculo& mensal = calculo();
    mensal.CarregaEventosParaCalculo(true, true);
    TEvento* treze = mensal.GetItems(0)->AddEventobySISTEMA(3350);
    TEvento* inss = mensal.GetItems(0)->AddEventobySISTEMA(4800);
    EXPECT_EQ(treze->GetValor(), c("3000.00"));
    EXPECT_EQ(treze->Referencia(), c("12.00"));
    EXPECT_EQ(inss->GetValor(), c("0.00"));
    inss->GetValor();
    EXPECT_EQ(alertas(), QStringList{QStringLiteral("Evento de 13º salário de afastamento pago pelo INSS só pode ser "
                                                    "calculado no 13º salário!")});

    for (const char* tipo : {"6", "7"}) {
        salarioDe("3000.00", tipo);
        TCalculo13Salario& calc = decimo();
        EXPECT_TRUE(calc.Calcula()) << qPrintable(recusa());
        EXPECT_EQ(unico(calc, 3350)->GetValor(), c("0.00")) << tipo;
        EXPECT_EQ(alertas(), (QStringList{QStringLiteral("Funcionário sem salário contratual definido."),
                                          QStringLiteral("13º salário não calculado para este tipo de salário.")}))
            << tipo;
        TCalculo13Salario& lancado = decimo();
        lancado.EventosLancados->AddEvento(id(3350), NaoDefinido, NaoDefinidoCurrency, c("2000.00"), NaoDefinidoCurrency,
                                           NaoDefinidoCurrency);
        EXPECT_TRUE(lancado.Calcula()) << qPrintable(recusa());
        EXPECT_EQ(unico(lancado, 3350)->GetValor(), c("2000.00")) << tipo;
    }
}

// A commission of 300.00 a month from January to November: the first instalment, paid on 5
// December, averages the months worked up to November (Decreto 57.155/65 art. 3 par. 1), 300.00,
// and pays 12/24 of it; the second, paid in January, averages the 12 months of the year (art. 2
// sole paragraph), 275.00, and pays 12/12; grouped, one 4950.
TEST_F(Calculo13, theAverages)
{
    const qint64 comissao = evento("0700", '1');
    const qint64 media = evento("0701", '1');
    executaSql(db(), "insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, '2')",
               {{"E", comissao}, {"M", media}});
    for (int mes = 1; mes <= 11; ++mes)
        movimento(9400 + mes, TipoMensal, 1, QDate(2024, mes, 1), {{comissao, nullptr, "300.00"}});
    const auto avaliado = [&](int sequencia, bool agrupa) -> TCalculo13Salario& {
        novaRodada();
        run().CalcularMedia = true;
        run().DiscriminarMedia = agrupa;
        TCalculo13Salario& calc = decimo(sequencia, TDateTime(2024, sequencia == 1 ? 11 : 12, 1));
        EXPECT_TRUE(calc.Calcula()) << qPrintable(recusa());
        return calc;
    };
    TCalculo13Salario& primeira = avaliado(1, false);
    ASSERT_NE(primeira.FindEvento(media), nullptr);
    EXPECT_EQ(primeira.FindEvento(media)->GetValor(), c("150.00"));
    EXPECT_EQ(alertas(), QStringList{QStringLiteral("O funcionário não possui sindicato, a C.L.T. será usada nas médias.")});
    TCalculo13Salario& segunda = avaliado(2, false);
    EXPECT_EQ(segunda.FindEvento(media)->GetValor(), c("275.00"));
    TCalculo13Salario& agrupada = avaliado(2, true);
    EXPECT_EQ(agrupada.FindEvento(media), nullptr);
    EXPECT_EQ(unico(agrupada, 4950)->GetValor(), c("275.00"));
    EXPECT_EQ(soma(agrupada, 4750), c("3275.00"));
}

// The taxes by the kind of insured person: the second instalment's income tax with its dependant
// deduction, INSS and FGTS, PIS when the company pays it on the payroll; the first instalment's
// FGTS alone; none inside a termination.
TEST_F(Calculo13, theTaxEventsByKind)
{
    for (int n : {3500, 3550, 2200, 4450, 5700, 5750})
        sistema(n, evento(codigo(n), '2'));
    sistema(3600, evento(codigo(3600), '3'));
    const std::set<int> salarios = {1950, 1955, 4500, 4550, 4750};
    struct Caso {
        const char* tipoSade;
        int sequencia;
        bool pis;
        bool rescisao;
        std::set<int> impostos;
    };
    const Caso casos[] = {
        {"0", 2, false, false, {3350, 3550, 3500, 3600, 2200}},
        {"3", 2, true, false, {3350, 3550, 3500, 3600, 2200, 4450}},
        {"1", 2, false, false, {3350, 5750, 5700, 2200}},
        {"4", 2, false, false, {3350, 3550, 2200}},
        {"2", 2, false, false, {3350, 2200}},
        {"0", 1, true, false, {3250, 3600}},
        {"0", 2, true, true, {3350}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tipoSade) + " " + std::to_string(k.sequencia) + (k.rescisao ? " in a termination" : ""));
        altera(f, QStringLiteral("TIPO = '%1', TIPO_SADE = '%2'")
                      .arg(QLatin1String(*k.tipoSade == '0' ? "F" : "S"), QLatin1String(k.tipoSade)));
        executaSql(db(), "update GE_EMPRESAS_FOLHA set PIS_FOLHA = :P where ID_EMPRESA = :E",
                   {{"P", k.pis ? "S" : "N"}, {"E", empresa}});
        novaRodada();
        TCalculo13Salario& calc = decimo(k.sequencia, TDateTime(2024, k.sequencia == 1 ? 11 : 12, 1));
        calc.NaRescisao = k.rescisao;
        calc.CarregaEventosParaCalculo(true, true);
        std::set<int> numeros;
        for (int j = 0; j < calc.GetItems(0)->Count(); ++j)
            numeros.insert(int(calc.GetItems(0)->GetItems(j)->IDEventoSistema()));
        std::set<int> esperados = k.impostos;
        esperados.insert(salarios.begin(), salarios.end());
        EXPECT_EQ(numeros, esperados);
    }
}

// A salary of 0 is variable: the commissions' average over the 13th's window, 300.00 a month from
// January to November over 12 months, 275.00, whose twelfths the 13th pays.
TEST_F(Calculo13, theVariableSalary)
{
    const qint64 comissao = evento("0700", '1');
    sistema(1450, comissao);
    for (int mes = 1; mes <= 11; ++mes)
        movimento(9500 + mes, TipoMensal, 1, QDate(2024, mes, 1), {{comissao, nullptr, "300.00"}});
    salarioDe("0.00", "1");
    TCalculo13Salario& calc = decimo();
    EXPECT_TRUE(calc.Calcula()) << qPrintable(recusa());
    EXPECT_EQ(calc.GetValorSalarioVariavel(), c("275.00"));
    EXPECT_EQ(unico(calc, 3350)->GetValor(), c("275.00"));
    EXPECT_EQ(alertas(), QStringList{QStringLiteral("O funcionário não possui sindicato, a C.L.T. será usada na comissão.")});
}

// The net pay up to the unit (0.44) or the ten (5.44) with 6100; none inside a termination.
TEST_F(Calculo13, theRounding)
{
    salarioDe("1234.56", "1");
    for (const auto& [arredondamento, valor] : {std::pair{"1", "0.44"}, std::pair{"2", "5.44"}}) {
        modo("D", arredondamento);
        TCalculo13Salario& calc = decimo();
        EXPECT_TRUE(calc.Calcula()) << qPrintable(recusa());
        EXPECT_EQ(unico(calc, 6100)->GetValor(), c(valor)) << arredondamento;
        EXPECT_EQ(soma(calc, 4750), c("1234.56") + c(valor));
    }
    TCalculo13Salario& rescisao = decimo();
    rescisao.NaRescisao = true;
    EXPECT_TRUE(rescisao.Calcula()) << qPrintable(recusa());
    EXPECT_FALSE(rescisao.HaveEventosBySistema(6100));
}

// Into a termination 3350 arrives as 3950 (4000 for the indemnified notice), without the totals.
TEST_F(Calculo13, intoATermination)
{
    TCalculo13Salario& calc = decimo();
    ASSERT_TRUE(calc.Calcula()) << qPrintable(recusa());
    for (const auto& [indenizado, numero] : {std::pair{false, 3950}, std::pair{true, 4000}}) {
        TCalculoMensal rescisao(ana, TDateTime(2024, 12, 1), 1, TDateTime(2024, 12, 20), MinDateTime, nullptr, nullptr,
                                nullptr, nullptr, false);
        rescisao.SetTipo(tpRescisao);
        rescisao.GetCentroCusto(NaoDefinido);
        calc.NaRescisao = calc.Indenizado = indenizado;
        calc.LoadEventos2Calculo(&rescisao);
        std::set<int> numeros;
        for (int j = 0; j < rescisao.GetItems(0)->Count(); ++j)
            numeros.insert(int(rescisao.GetItems(0)->GetItems(j)->IDEventoSistema()));
        EXPECT_EQ(numeros, (std::set<int>{1950, 1955, numero})) << indenizado;
        EXPECT_EQ(soma(rescisao, numero), c("3000.00"));
    }
}

// Both instalments stored: November's first instalment, half the 13th, read back by December's
// second, which deducts it.
TEST_F(Calculo13, bothInstalmentsAreStoredAndTheSecondDeductsTheFirst)
{
    TCalculo13Salario& primeira = decimo(1, TDateTime(2024, 11, 1));
    ASSERT_TRUE(primeira.Calcula()) << qPrintable(recusa());
    primeira.SaveEventosMovimentoToDB(nullptr);
    TCalculo13Salario& segunda = decimo(2, TDateTime(2024, 12, 1));
    ASSERT_TRUE(segunda.Calcula()) << qPrintable(recusa());
    segunda.SaveEventosMovimentoToDB(nullptr);

    const auto linhas = [&](int sequencia) {
        return testsupport::linhasSql(
            db(),
            QStringLiteral("select e.CODIGO, cast(me.REFERENCIA as varchar(20)), cast(me.VALOR as varchar(20)) from FP_MOVIMENTO m join FP_MOVIMENTO_EVENTOS me "
                           "on me.ID_MOVIMENTO = m.ID join FP_EVENTOS e on e.ID = me.ID_EVENTO where m.ID_FUNC_SADE = :F "
                           "and m.ID_TP_PAGAMENTO = 1093 and m.SEQUENCIA = :S order by e.CODIGO"),
            {{"F", f}, {"S", QString::number(sequencia)}})
            .join(QLatin1Char(' '));
    };
    EXPECT_EQ(linhas(1), "1950|30.00|3000.00 3250|6.00|1500.00 4500|-|1500.00 4550|-|0.00 4750|-|1500.00");
    EXPECT_EQ(linhas(2),
              "1950|30.00|3000.00 3300|-|1500.00 3350|12.00|3000.00 4500|-|3000.00 4550|-|1500.00 4750|-|1500.00");
}

// A raise after the second instalment was stored: the 13th's complement pays the difference by the
// same months of right, 8 of 3600.00 less the 2000.00 stored, and the whole contract salary.
TEST_F(Calculo13, theComplementPaysTheRaiseByTheMonthsOfRight)
{
    admissao("2024-05-01");
    TCalculo13Salario& segunda = decimo(2);
    ASSERT_TRUE(segunda.Calcula()) << qPrintable(recusa());
    segunda.SaveEventosMovimentoToDB(nullptr);
    salarioDe("3600.00", "1");

    paga(tpComplemento13Salario, tplNenhum, -1, TDateTime(2024, 12, 1), 2);
    ana = pagamento->GetFuncionario(f, false, nullptr);
    auto& complemento = dynamic_cast<TCalculoComplemento&>(*ana->GetCalculo());
    ASSERT_TRUE(complemento.Calcula()) << qPrintable(recusa());
    TEvento* atualizado = unico(*complemento.CalculoAtualizado, 3350);
    ASSERT_NE(atualizado, nullptr);
    EXPECT_EQ(atualizado->Referencia(), c("8.00"));
    EXPECT_EQ(atualizado->GetValor(), c("2400.00"));
    TEvento* diferenca = unico(complemento, 3350);
    ASSERT_NE(diferenca, nullptr);
    EXPECT_EQ(diferenca->GetValor(), c("400.00"));
    EXPECT_EQ(unico(complemento, 1950)->GetValor(), c("3600.00"));
    EXPECT_TRUE(alertas().isEmpty()) << qPrintable(alertas().join(QLatin1Char('|')));
}

}  // namespace

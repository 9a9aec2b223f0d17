// The termination: its events over days of the salary with the law's figures, the days, notices and
// indemnities of the dismissal, its 13th salary, the vacation it owes, its averages' window, and a
// stored termination carried into the monthly payroll of the dismissal month. Over a real database.
#include <gtest/gtest.h>

#include "MensalDeTeste.h"
#include "engine/UnitCalculos.h"
#include "engine/UnitEventosSistema.h"
#include "dataset/RecordChangedError.h"

namespace {

using testsupport::executaSql;

class Rescisao : public testefolha::Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        for (int n : {3650, 3700, 3750, 4150, 4200, 6050, 7500})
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

// --- the termination ------------------------------------------------------------------------------

// An employee admitted on 1 February 2001 earning 3000.00 a month in a company paying days, with
// the termination's, the 13th salary's and the vacation's system events configured.
class Demissao : public Rescisao {
protected:
    void SetUp() override
    {
        Rescisao::SetUp();
        for (int n : {2500, 2600, 3250, 3350, 3800, 3850, 3900, 3950, 4000, 4050, 4350, 4900})
            sistema(n, evento(codigo(n), n == 4350 ? '3' : '1'));
        sistema(3300, evento(codigo(3300), '2'));
        executaSql(db(), "insert into FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, "
                         "ID_HELP_CAGED, FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, DEST_FGTS) values "
                         "(1, '001', 'SEM JUSTA CAUSA', (select min(ID) from GE_HELP where CHAVE = 101), (select min(ID) "
                         "from GE_HELP where CHAVE = 202), (select min(ID) from GE_HELP where CHAVE = 300), 'S', 'S', "
                         "'N', 'N', 'S', '1')");
    }
    struct Entrada {
        const char* desligamento;
        const char* aviso = nullptr;
        const char* tipoAviso = nullptr;  // '0' worked, '1' indemnified, '2' both
        const char* diasAviso = nullptr;
    };
    void admissao(const char* data)
    {
        altera(f, QStringLiteral("DATA_ADMISSAO = '%1'").arg(QLatin1String(data)));
    }
    // The employee dismissed with the entry; the termination of its month.
    TCalculoRecisao& rescisao(const Entrada& e)
    {
        executaSql(db(), "delete from FP_LANCAMENTO_RESCISAO");
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = '%1'").arg(QLatin1String(e.desligamento)));
        executaSql(db(), "insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATAAVISO, "
                         "TIPOAVISO, DIASAVISO, DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA) values (:F, 1, 'N', :A, :T, "
                         ":D, :X, 'N', '2')",
                   {{"F", f}, {"A", e.aviso ? QVariant(e.aviso) : QVariant()},
                    {"T", e.tipoAviso ? QVariant(e.tipoAviso) : QVariant()},
                    {"D", e.diasAviso ? QVariant(e.diasAviso) : QVariant()}, {"X", e.desligamento}});
        novaRodada();
        const QDate d = QDate::fromString(QString::fromLatin1(e.desligamento), Qt::ISODate);
        auto& calc = dynamic_cast<TCalculoRecisao&>(calculo(tpRescisao, TDateTime(d.year(), d.month(), 1)));
        calc.Funcionario->DigitacaoRescisao->FeriasSemPeriodoConfirmadas = feriasConfirmadas;
        return calc;
    }
    // The clerk's word, as the termination screen asks it, on the vacation periods of a person with
    // none recorded (admitted in 2001, the fixture's person has none): given, but where the question
    // itself is tested.
    bool feriasConfirmadas = true;
    TCalculoRecisao& calculada(const Entrada& e)
    {
        TCalculoRecisao& calc = rescisao(e);
        EXPECT_TRUE(calc.Calcula()) << qPrintable(run().Critica->Erros().recordCount() ? erro(0) : QString());
        return calc;
    }
    // "reference value" of the system number's event; "-" when the calculation has none.
    QString linha(TCalculo& calc, int numero)
    {
        const TListaEventos eventos = calc.FindEventoBySistema(numero);
        if (eventos.empty())
            return QStringLiteral("-");
        return eventos.front()->Referencia().toString().chopped(2) + QLatin1Char(' ') + eventos.front()->ReadFValor().toString().chopped(2);
    }
};

// The balance counts the days of the dismissal month (from the admission day, both counted, when
// admitted in it); a notice worked in the month takes its days off it, never below 0; only the
// indemnifying notices pay 3750, with the days of notice.
TEST_F(Demissao, theDaysOfTheDismissalMonth)
{
    struct Caso {
        const char* admissao;
        Entrada entrada;
        const char* saldo;     // 3650
        const char* avisoTrabalhado;  // 3700
        const char* avisoIndenizado;  // 3750
    };
    const Caso casos[] = {
        {"2001-02-01", {"2024-06-20", "2024-06-05", "0"}, "4.00 400.00", "16.00 1600.00", "-"},
        {"2024-06-10", {"2024-06-20"}, "11.00 1100.00", "-", "-"},
        {"2024-06-10", {"2024-06-20", "2024-06-01", "0"}, "-", "20.00 2000.00", "-"},
        {"2001-02-01", {"2024-06-20", "2024-06-20", "0", "30"}, "19.00 1900.00", "1.00 100.00", "-"},
        {"2001-02-01", {"2024-06-20", "2024-06-20", "1", "30"}, "20.00 2000.00", "-", "30.00 3000.00"},
        {"2001-02-01", {"2024-06-20", "2024-06-10", "2", "20"}, "9.00 900.00", "11.00 1100.00", "20.00 2000.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.admissao) + " " + k.entrada.desligamento + " " + (k.entrada.aviso ? k.entrada.aviso : "")
                     + " " + (k.entrada.tipoAviso ? k.entrada.tipoAviso : "-"));
        admissao(k.admissao);
        TCalculoRecisao& calc = calculada(k.entrada);
        EXPECT_EQ(linha(calc, 3650), QString::fromLatin1(k.saldo));
        EXPECT_EQ(linha(calc, 3700), QString::fromLatin1(k.avisoTrabalhado));
        EXPECT_EQ(linha(calc, 3750), QString::fromLatin1(k.avisoIndenizado));
    }
}

// Law 7238/84: the notice projected from the dismissal ending on the 1st of the union's base month
// pays 4150; a day later it does not.
TEST_F(Demissao, theIndemnityOfLaw7238FallsInTheThirtyDaysBeforeTheBaseMonth)
{
    executaSql(db(), "insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (81, '001', 'COMERCIARIOS', 'F')");
    executaSql(db(), "insert into FP_SIND_FUNCIONARIOS (ID_SINDICATOS, MES_DISSIDIO, PERMEDFER, PERMEDCOM) values (81, '08', '1', "
                     "'1')");
    executaSql(db(), "delete from FP_FUNCIONARIO_SADE_SALARIO");
    salario(f, "2001-02-01", "3000.00", "1", "1", 81);
    for (const auto& [desligamento, paga] : {std::pair{"2024-07-02", true}, std::pair{"2024-07-03", false},
                                            std::pair{"2024-06-02", true}, std::pair{"2024-06-01", false}}) {
        SCOPED_TRACE(desligamento);
        TCalculoRecisao& calc = rescisao({desligamento, desligamento, "1", "30"});
        EXPECT_EQ(calc.PagaIndinizacaoLei7238(), paga);
        EXPECT_TRUE(calc.Calcula());
        EXPECT_EQ(linha(calc, 4150) != QLatin1String("-"), paga);
    }
}

// A company with no monthly mode: the termination's day events pay 0 and say so once.
TEST_F(Demissao, noMonthlyModeIsSaidOnce)
{
    semModoMensal();
    TCalculoRecisao& semModo = rescisao({"2024-06-20", "2024-06-10", "2", "30"});
    EXPECT_TRUE(semModo.Calcula());
    for (int numero : {3650, 3700, 3750})
        EXPECT_EQ(soma(semModo, numero), c("0.00")) << numero;
    EXPECT_EQ(alertas().count(
                  QStringLiteral("Tipo de salário mensal (dias ou horas) não informado no cadastro da empresa.")),
              1)
        << qPrintable(alertas().join(QLatin1Char('|')));
}

// The averages of the indemnified notice take the last twelve months of service (CLT art. 487 par.
// 3): the dismissal's own when it holds 15 days of service or more (Lei 4.090/62 art. 1 par. 2),
// else the twelve whole months before it.
TEST(JanelaDasMediasDaRescisao, theLastTwelveMonthsOfService)
{
    struct Caso {
        QDate admissao, desligamento, inicio, fim;
    };
    const Caso casos[] = {
        {{2020, 1, 2}, {2024, 1, 20}, {2023, 2, 1}, {2024, 1, 20}},
        {{2020, 1, 2}, {2024, 6, 20}, {2023, 7, 1}, {2024, 6, 20}},
        {{2020, 1, 2}, {2024, 6, 14}, {2023, 6, 1}, {2024, 5, 31}},
        {{2024, 6, 3}, {2024, 6, 17}, {2023, 7, 1}, {2024, 6, 17}},  // 15 days from the admission
        {{2024, 6, 4}, {2024, 6, 17}, {2023, 6, 1}, {2024, 5, 31}},
    };
    for (const Caso& k : casos) {
        TDateTime inicio, fim;
        TCalculoRecisao::JanelaDasMedias(TDateTime(k.admissao), TDateTime(k.desligamento), inicio, fim);
        EXPECT_EQ(inicio.date(), k.inicio) << k.desligamento.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(fim.date(), k.fim) << k.desligamento.toString(Qt::ISODate).toStdString();
    }
}

// The 13th salary of the year up to the dismissal arrives as 3950; the indemnified notice's
// share as 4000: 30 days of notice are one more month.
TEST_F(Demissao, theThirteenthSalaryOfTheTermination)
{
    TCalculoRecisao& calc = calculada({"2024-06-20", "2024-06-20", "1", "30"});
    EXPECT_EQ(linha(calc, 3950), QStringLiteral("6.00 1500.00"));
    EXPECT_EQ(linha(calc, 4000), QStringLiteral("1.00 250.00"));
    EXPECT_EQ(linha(calc, 3350), QStringLiteral("-"));
    ASSERT_NE(calc.Calculo13, nullptr);
    EXPECT_TRUE(calc.Calculo13->NaRescisao);
    ASSERT_NE(calc.Calculo13Indenizado, nullptr);
    EXPECT_TRUE(calc.Calculo13Indenizado->ModoIndenizado());
    // the employee's dismissal stands after both
    EXPECT_EQ(ana->DATA_DESLIGAMENTO.date(), QDate(2024, 6, 20));

    TCalculoRecisao& semAviso = calculada({"2024-06-20"});
    EXPECT_EQ(semAviso.Calculo13Indenizado, nullptr);
    EXPECT_EQ(linha(semAviso, 4000), QStringLiteral("-"));
}

// ANA's 13th salary of 3000.00 paid in both instalments before her dismissal on 31 December
// (November's first, 1500.00; December's second, 3000.00 less it): the termination pays the year's
// twelve twelfths less every instalment already paid (Lei 4.090/62 art. 1; Lei 4.749/65 arts. 1
// and 2), 3000.00 taken back (3300), and says so. The same when another clerk stores the second
// instalment while the termination is open: its store is refused and, calculated again, it takes
// the second back too.
TEST_F(Demissao, theThirteenthAlreadyPaidIsTakenBackOnce)
{
    // an instalment calculated and stored by a run of its own, as the 13th's screen stores it,
    // before the person's dismissal is stored
    const auto parcela = [&](int Sequencia, int Mes) {
        const QVariant desligamento = testsupport::valorSql(
            db(), "select DATA_DESLIGAMENTO from FP_FUNCIONARIO_SADE where ID = :F", {{"F", f}});
        altera(f, QStringLiteral("DATA_DESLIGAMENTO = null"));
        {
            vcl::Transaction t(db());
            TFolha outra(t);
            TPagamento p(&outra, tp13Salario, TDateTime(2024, Mes, 1), TDateTime(2024, Mes, 20), Sequencia, tplNenhum,
                         -1, MinDateTime, MinDateTime);
            TCalculo& d = *p.GetFuncionario(f, false, nullptr)->GetCalculo();
            ASSERT_TRUE(d.Calcula());
            d.SaveEventosMovimentoToDB(nullptr);
        }
        if (!desligamento.isNull())
            executaSql(db(), "update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = :D where ID = :F",
                       {{"D", desligamento}, {"F", f}});
    };
    const QString dito = QStringLiteral(
        "13º salário já pago no ano (2ª parcela de 12/2024): 3.000,00 descontados nesta rescisão.");

    parcela(1, 11);
    parcela(2, 12);
    TCalculoRecisao& calc = calculada({"2024-12-31"});
    EXPECT_EQ(linha(calc, 3950), QStringLiteral("12.00 3000.00"));
    EXPECT_EQ(soma(calc, 3300), c("3000.00"));
    EXPECT_EQ(alertas().count(dito), 1) << qPrintable(alertas().join(QLatin1Char('|')));

    // the second stored while the termination is open, over the first alone
    executaSql(db(), "delete from FP_MOVIMENTO where ID_TP_PAGAMENTO = 1093 and SEQUENCIA = '2'");
    TCalculoRecisao& aberta = calculada({"2024-12-31"});
    EXPECT_EQ(soma(aberta, 3300), c("1500.00"));
    parcela(2, 12);
    EXPECT_THROW(aberta.SaveEventosMovimentoToDB(nullptr), vcl::RecordChangedError);
    TCalculoRecisao& deNovo = calculada({"2024-12-31"});
    EXPECT_EQ(linha(deNovo, 3950), QStringLiteral("12.00 3000.00"));
    EXPECT_EQ(soma(deNovo, 3300), c("3000.00"));
}

// The vacation owed: a period complete on the dismissal day pays 3800 (one period) and the next,
// starting the day after, is not owed; dismissed on a period's first day, nothing of it; 15 days
// of a proportional period are 6 twelfths, so are 110 hours of 220 a month; two complete periods
// add into one 3800 of reference 2.
TEST_F(Demissao, theVacationOwed)
{
    struct Caso {
        const char* modo;
        const char* admissao;
        const char* desligamento;
        const char* vencidas;       // 3800
        const char* proporcionais;  // 3850
        size_t periodos;
    };
    const Caso casos[] = {
        {"D", "2022-03-01", "2023-02-28", "1.00 3000.00", "-", 1},
        {"D", "2022-03-01", "2023-03-01", "1.00 3000.00", "-", 1},
        {"D", "2023-12-01", "2024-06-05", "-", "6.00 1500.00", 1},
        {"H", "2023-12-01", "2024-06-05", "-", "6.00 1500.00", 1},
        {"D", "2022-03-01", "2024-03-20", "2.00 6000.00", "1.00 250.00", 3},  // 20 days: a month
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.modo) + " " + k.admissao + " " + k.desligamento);
        modo(k.modo, "0");
        admissao(k.admissao);
        TCalculoRecisao& calc = calculada({k.desligamento});
        EXPECT_EQ(calc.PeriodosFerias.size(), k.periodos);
        EXPECT_EQ(linha(calc, 3800), QString::fromLatin1(k.vencidas));
        EXPECT_EQ(linha(calc, 3850), QString::fromLatin1(k.proporcionais));
    }
}

// A configuration for just cause (no proportional vacation, no 13th): the complete periods are
// still owed, the proportional one and both shares of the 13th are not.
TEST_F(Demissao, aDismissalForJustCausePaysOnlyTheCompletePeriods)
{
    admissao("2022-03-01");
    executaSql(db(), "update FP_RESCISAO_CONFIG set FERIAS_PROP = 'N', DEC_TERC = 'N' where ID = 1");
    TCalculoRecisao& calc = calculada({"2024-03-20", "2024-03-20", "1", "30"});
    EXPECT_EQ(linha(calc, 3800), QStringLiteral("2.00 6000.00"));
    EXPECT_EQ(linha(calc, 3850), QStringLiteral("-"));
    EXPECT_EQ(linha(calc, 3950), QStringLiteral("-"));
    EXPECT_EQ(linha(calc, 4000), QStringLiteral("-"));
    EXPECT_NE(linha(calc, 3750), QStringLiteral("-"));  // the notice is the cause's own matter

    executaSql(db(), "update FP_RESCISAO_CONFIG set FERIAS_PROP = 'S', DEC_TERC = 'S' where ID = 1");
    TCalculoRecisao& semJustaCausa = calculada({"2024-03-20", "2024-03-20", "1", "30"});
    EXPECT_EQ(linha(semJustaCausa, 3850), QStringLiteral("1.00 250.00"));
    EXPECT_NE(linha(semJustaCausa, 3950), QStringLiteral("-"));
    EXPECT_NE(linha(semJustaCausa, 4000), QStringLiteral("-"));
}

// An unpaid leave still open leaves the end of the period it falls in unknown: an alert, and the
// periods before it are still paid.
TEST_F(Demissao, anOpenUnpaidLeaveStopsThePeriodsWithAnAlert)
{
    admissao("2022-03-01");
    afastamento("X", "2023-05-01", nullptr);
    TCalculoRecisao& calc = calculada({"2023-08-20"});
    EXPECT_EQ(calc.PeriodosFerias.size(), 1u);
    EXPECT_EQ(linha(calc, 3800), QStringLiteral("1.00 3000.00"));
    EXPECT_TRUE(alertas().contains(QStringLiteral("Func/SADE está com afastamento em aberto.")))
        << qPrintable(alertas().join(QLatin1Char('|')));
}

// The salary of a job title that has no value at the dismissal is missing, not a salary of 0: the
// termination says so, naming the job title and the person, and is not stored at 0,00.
TEST_F(Demissao, aJobTitleSalaryWithNoValueIsAnError)
{
    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set ORIGEM_SALARIO = '2', VALOR = null where ID_FUNC_SADE = :F",
               {{"F", f}});
    executaSql(db(), "delete from FP_SALARIOS where ID_CARGO in (select ID_CARGO from FP_FUNCIONARIO_SADE_SALARIO where "
                     "ID_FUNC_SADE = :F)",
               {{"F", f}});
    const QString cargo = testsupport::valorSql(db(), "select c.CODIGO from FP_CARGOS c join FP_FUNCIONARIO_SADE_SALARIO s on "
                                         "s.ID_CARGO = c.ID where s.ID_FUNC_SADE = :F",
                                   {{"F", f}})
                              .toString()
                              .trimmed();
    TCalculoRecisao& calc = rescisao({"2024-06-20"});
    EXPECT_FALSE(calc.Calcula());
    ASSERT_GT(run().Critica->Erros().recordCount(), 0);
    EXPECT_EQ(erro(0).section(QLatin1Char('\r'), -1),
              QStringLiteral("O cargo %1 não tem salário cadastrado em 20/06/2024: o salário do funcionário 00001 não "
                             "foi encontrado.")
                  .arg(cargo));
}

// A period whose vacation cannot be worked out is said as an error, not dropped unsaid.
TEST_F(Demissao, aRefusedPeriodIsSaid)
{
    admissao("2022-03-01");
    executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                     "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2021-03-01', '2022-02-28', 0, 'N')",
               {{"F", f}});
    // the termination with an error does not stand
    TCalculoRecisao& calc = rescisao({"2022-08-20"});
    EXPECT_FALSE(calc.Calcula());
    EXPECT_EQ(linha(calc, 3800), QStringLiteral("-"));
    ASSERT_GT(run().Critica->Erros().recordCount(), 0);
    EXPECT_EQ(erro(0).section(QLatin1Char('\r'), -1),
              QStringLiteral("Intervalo do periodo aquisitivo anterior a data de admissão."));
}

// Admitted on 02/01/2019 with no vacation period recorded and dismissed on 19/06/2024: the
// termination would pay five periods, four of them doubled (CLT art. 137), on nobody's word. The
// batch run, which has nobody to ask, logs the person and the periods as an error and stores
// nothing; confirmed on the screen, or with a period recorded, the periods are paid: five complete ones, 5 x
// 3.000,00 (CLT art. 146), and 6/12 of the sixth (02/01 to 19/06/2024: five whole months and 18
// days, which count as a month, art. 146 sole paragraph), 1.500,00.
TEST_F(Demissao, aPersonWithNoVacationPeriodRecordedIsPaidOnlyOnTheClerksWord)
{
    feriasConfirmadas = false;
    admissao("2019-01-02");
    rescisao({"2024-06-19"});
    TProcessoCalculo lote(testefolha::opcoesDoCalculo(db(), f, empresa, tpRescisao, QDate(2024, 6, 1), QDate(2024, 6, 28)));
    lote.Executa();
    QString erro;
    for (int i = 0; i < lote.Critica().QuantidadeErros(); ++i) {
        lote.Critica().Erros().moveTo(i);
        erro += lote.Critica().Erros().field(1).asString();
    }
    for (const char* parte : {"não tem período aquisitivo de férias registrado", "02/01/2019 a 01/01/2020, 02/01/2020 a 01/01/2021",
                              "02/01/2023 a 01/01/2024, 02/01/2024 a 19/06/2024 (proporcional)", "Registre os períodos"})
        EXPECT_TRUE(erro.contains(QString::fromUtf8(parte))) << qPrintable(erro);
    EXPECT_EQ(testsupport::valorSql(db(), "select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F", {{"F", f}}).toInt(), 0);

    // the engine's own route, as an import runs it: the same error, no vacation paid
    TCalculoRecisao& semPalavra = rescisao({"2024-06-19"});
    EXPECT_FALSE(semPalavra.Calcula());
    EXPECT_EQ(linha(semPalavra, 3800), QStringLiteral("-"));
    EXPECT_EQ(linha(semPalavra, 3900), QStringLiteral("-"));
    ASSERT_EQ(run().Critica->Erros().recordCount(), 1);
    run().Critica->Erros().moveTo(0);
    const QString dito = run().Critica->Erros().field(1).asString();
    for (const char* parte : {"não tem período aquisitivo de férias registrado", "02/01/2019 a 01/01/2020",
                              "02/01/2024 a 19/06/2024 (proporcional)", "Registre os períodos"})
        EXPECT_TRUE(dito.contains(QString::fromUtf8(parte))) << qPrintable(dito);

    // the screen asks, the clerk confirms
    TCalculoRecisao& confirmada = rescisao({"2024-06-19"});
    EXPECT_EQ(confirmada.PeriodosFeriasSemRegistro().size(), 6);
    confirmada.Funcionario->DigitacaoRescisao->FeriasSemPeriodoConfirmadas = true;
    EXPECT_TRUE(confirmada.Calcula());
    EXPECT_EQ(linha(confirmada, 3800), QStringLiteral("5.00 15000.00"));
    EXPECT_EQ(linha(confirmada, 3850), QStringLiteral("6.00 1500.00"));

    // the complete periods recorded: the database holds the person's periods, nothing is asked
    for (int ano = 2019; ano <= 2023; ++ano)
        executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                         "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, 0, 'N')",
                   {{"F", f}, {"I", QDate(ano, 1, 2)}, {"T", QDate(ano + 1, 1, 1)}});
    TCalculoRecisao& registrada = rescisao({"2024-06-19"});
    EXPECT_TRUE(registrada.PeriodosFeriasSemRegistro().isEmpty());
    EXPECT_TRUE(registrada.Calcula());
    EXPECT_EQ(linha(registrada, 3800), QStringLiteral("5.00 15000.00"));
}

// Admitted 15/03/2021 on 4.400,00 and dismissed without cause on 14/12/2026, with some of the
// vacation periods recorded and settled (30 days enjoyed). Every period of the contract with no
// row, after, between or before the recorded ones, the last complete one alone too, is named and
// nothing is paid until the clerk confirms them; confirmed, each is paid once: those whose
// concession ran out (CLT art. 134) in double (art. 137), 2025/26 single, and 9/12 of the running
// one (3.300,00).
TEST_F(Demissao, everyUnrecordedPeriodOfTheContractIsAskedThenPaid)
{
    struct Caso {
        const char* nome;
        std::vector<const char*> registrados;  // settled periods, by their start
        QStringList semRegistro;
        const char* vencidas;  // 3800
        const char* emDobro;   // 3900, "-" for none
    };
    const QString prop = QStringLiteral("15/03/2026 a 14/12/2026 (proporcional)");
    const Caso casos[] = {
        {"after", {"2021-03-15", "2022-03-15", "2023-03-15"},
         {QStringLiteral("15/03/2024 a 14/03/2025"), QStringLiteral("15/03/2025 a 14/03/2026"), prop},
         "2.00 8800.00", "4400.00"},
        {"between", {"2021-03-15", "2023-03-15"},
         {QStringLiteral("15/03/2022 a 14/03/2023"), QStringLiteral("15/03/2024 a 14/03/2025"),
          QStringLiteral("15/03/2025 a 14/03/2026"), prop},
         "3.00 13200.00", "8800.00"},
        {"before", {"2023-03-15"},
         {QStringLiteral("15/03/2021 a 14/03/2022"), QStringLiteral("15/03/2022 a 14/03/2023"),
          QStringLiteral("15/03/2024 a 14/03/2025"), QStringLiteral("15/03/2025 a 14/03/2026"), prop},
         "4.00 17600.00", "13200.00"},
        {"the_last_complete_alone", {"2021-03-15", "2022-03-15", "2023-03-15", "2024-03-15"},
         {QStringLiteral("15/03/2025 a 14/03/2026"), prop},
         "1.00 4400.00", "-"},
    };
    salarioDe("4400.00", "1");
    admissao("2021-03-15");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        executaSql(db(), "delete from FP_FUNC_SADE_FERIAS_GOZO");
        executaSql(db(), "delete from FP_FUNCIONARIO_SADE_FERIAS");
        for (const char* inicio : k.registrados) {
            const QDate i = QDate::fromString(QString::fromLatin1(inicio), Qt::ISODate);
            executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                             "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, 0, 'N')",
                       {{"F", f}, {"I", i}, {"T", i.addYears(1).addDays(-1)}});
            executaSql(db(), "insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, "
                             "ABONO_PECUNIARIO, SEQUENCIA_GOZO, ATIVO) values ((select max(ID) from "
                             "FP_FUNCIONARIO_SADE_FERIAS), :I, :T, 30, 'N', 1, 'S')",
                       {{"I", i.addYears(1)}, {"T", i.addYears(1).addDays(29)}});
        }
        feriasConfirmadas = false;
        TCalculoRecisao& semPalavra = rescisao({"2026-12-14"});
        EXPECT_EQ(semPalavra.PeriodosFeriasSemRegistro(), k.semRegistro);
        EXPECT_FALSE(semPalavra.Calcula());
        EXPECT_EQ(linha(semPalavra, 3800), QStringLiteral("-"));
        ASSERT_GT(run().Critica->Erros().recordCount(), 0);
        EXPECT_TRUE(erro(0).contains(k.semRegistro.join(QStringLiteral(", ")))) << qPrintable(erro(0));

        feriasConfirmadas = true;
        TCalculoRecisao& confirmada = calculada({"2026-12-14"});
        EXPECT_EQ(linha(confirmada, 3800), QString::fromLatin1(k.vencidas));
        EXPECT_EQ(linha(confirmada, 3850), QStringLiteral("9.00 3300.00"));
        const TListaEventos dobro = confirmada.FindEventoBySistema(3900);
        EXPECT_EQ(dobro.empty() ? QStringLiteral("-") : dobro.front()->ReadFValor().toString().chopped(2),
                  QString::fromLatin1(k.emDobro));
    }
}

// A complete period within its concession and nobody recorded may have been enjoyed unrecorded as
// well: it is asked as the others are, the running one beside it named; recorded, nothing is
// asked, and a running period alone is what any dismissal pays.
TEST_F(Demissao, aPeriodOwedWithinItsConcessionIsAskedAsTheOthers)
{
    feriasConfirmadas = false;
    admissao("2022-03-01");
    TCalculoRecisao& calc = rescisao({"2023-08-20"});
    EXPECT_EQ(calc.PeriodosFeriasSemRegistro(),
              QStringList({QStringLiteral("01/03/2022 a 28/02/2023"), QStringLiteral("01/03/2023 a 20/08/2023 (proporcional)")}));
    EXPECT_FALSE(calc.Calcula());
    EXPECT_EQ(linha(calc, 3800), QStringLiteral("-"));

    executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                     "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, '2022-03-01', '2023-02-28', 0, 'N')",
               {{"F", f}});
    TCalculoRecisao& registrada = rescisao({"2023-08-20"});
    EXPECT_TRUE(registrada.PeriodosFeriasSemRegistro().isEmpty());
    EXPECT_TRUE(registrada.Calcula());
    EXPECT_EQ(linha(registrada, 3800), QStringLiteral("1.00 3000.00"));

    executaSql(db(), "delete from FP_FUNCIONARIO_SADE_FERIAS");
    TCalculoRecisao& primeiroAno = rescisao({"2022-12-20"});
    EXPECT_TRUE(primeiroAno.PeriodosFeriasSemRegistro().isEmpty());
    EXPECT_TRUE(primeiroAno.Calcula());
}

// The gathered vacation events sum only the amounts given: two periods without a base keep the
// base not set (-1.00), where the markers used to add up to -2.00.
TEST_F(Demissao, theVacationEventsSumOnlyDefinedAmounts)
{
    TCalculoRecisao& calc = rescisao({"2024-06-20"});
    calc.addEventoLista(7, c("1"), c("3000.00"), NaoDefinidoCurrency);
    calc.addEventoLista(7, c("1"), c("3000.00"), NaoDefinidoCurrency);
    calc.addEventoLista(8, NaoDefinidoCurrency, c("10.00"), c("5.00"));
    calc.addEventoLista(8, c("2"), NaoDefinidoCurrency, c("5.00"));
    ASSERT_EQ(calc.EventosFerias.size(), 2u);
    EXPECT_EQ(calc.EventosFerias[0].Referencia, c("2"));
    EXPECT_EQ(calc.EventosFerias[0].Valor, c("6000.00"));
    EXPECT_EQ(calc.EventosFerias[0].ValorBase, NaoDefinidoCurrency);
    EXPECT_EQ(calc.EventosFerias[1].Referencia, c("2"));
    EXPECT_EQ(calc.EventosFerias[1].Valor, c("10.00"));
    EXPECT_EQ(calc.EventosFerias[1].ValorBase, c("10.00"));
}

// A second load makes the vacation calculations anew and frees those of the first: the employee
// counts one vacation calculation alive per period owed, not one per load.
TEST_F(Demissao, aSecondLoadFreesTheFirstsVacationCalculations)
{
    admissao("2022-03-01");
    TCalculoRecisao& calc = calculada({"2023-08-20"});
    ASSERT_EQ(calc.PeriodosFerias.size(), 2u);
    EXPECT_EQ(ana->CalculosFerias, 2);
    EXPECT_TRUE(calc.Calcula());
    EXPECT_EQ(ana->CalculosFerias, 2);
    EXPECT_EQ(linha(calc, 3800), QStringLiteral("1.00 3000.00"));
    ana->CalculoFree();
    EXPECT_EQ(ana->CalculosFerias, 0);
}

// A stored termination enters the monthly payroll of its month with its stored amounts (with
// parameter 60 "1" its net pay as 4350), whether the entry names its movement or the month's
// termination movement is found; another month takes nothing.
TEST_F(Demissao, aStoredTerminationFeedsTheDismissalMonth)
{
    TCalculoRecisao& calc = calculada({"2024-03-20", "2024-03-20", "1", "30"});
    calc.SaveEventosMovimentoToDB(nullptr);
    const qint64 movimento = calc.ID;
    ASSERT_GT(movimento, 0);
    const vcl::Currency liquido = soma(calc, 4750);
    EXPECT_EQ(testsupport::valorSql(db(), "select ID_TP_PAGAMENTO from FP_MOVIMENTO where ID = :M", {{"M", movimento}}).toInt(),
              1095);
    parametro(60, "1");

    for (bool ligada : {true, false}) {
        SCOPED_TRACE(ligada ? "named by the entry" : "found in the month");
        executaSql(db(), "update FP_LANCAMENTO_RESCISAO set ID_MOVIMENTO = :M",
                   {{"M", ligada ? QVariant(movimento) : QVariant()}});
        novaRodada();
        TCalculo& marco = calculo(tpMensal, TDateTime(2024, 3, 1));
        ASSERT_NE(ana->DigitacaoRescisao, nullptr);
        EXPECT_EQ(ana->DigitacaoRescisao->IDMovimento, movimento);
        EXPECT_TRUE(marco.Calcula()) << qPrintable(run().Critica->Erros().recordCount() ? erro(0) : QString());
        // the stored amounts, March in days of 30 as a new database counts a monthly salary
        EXPECT_EQ(linha(marco, 3650), QStringLiteral("20.00 2000.00"));
        EXPECT_EQ(linha(marco, 3750), QStringLiteral("30.00 3000.00"));
        EXPECT_EQ(soma(marco, 4350), liquido);
        EXPECT_EQ(linha(marco, 50), QStringLiteral("-"));
    }

    // a calculation of another month takes nothing
    TCalculo& abril = calculo(tpMensal, TDateTime(2024, 3, 1));
    abril.SetDataReferencia(TDateTime(2024, 4, 1));
    abril.GetCentroCusto(centros[0]);
    ana->DigitacaoRescisao->LoadEventos2Calculo(&abril);
    EXPECT_EQ(linha(abril, 3650), QStringLiteral("-"));

    executaSql(db(), "delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 60");
    parametro(60, "2");
    novaRodada();
    TCalculo& semLiquido = calculo(tpMensal, TDateTime(2024, 3, 1));
    EXPECT_TRUE(semLiquido.Calcula());
    EXPECT_EQ(linha(semLiquido, 4350), QStringLiteral("-"));
    EXPECT_EQ(linha(semLiquido, 3650), QStringLiteral("20.00 2000.00"));
}

// A stored termination event the monthly payroll holds already (launched) is not added again: the
// instance there takes the stored amounts.
TEST_F(Demissao, aStoredEventTheMonthHoldsTakesTheStoredAmounts)
{
    TCalculoRecisao& calc = calculada({"2024-03-20", "2024-03-20", "1", "30"});
    calc.SaveEventosMovimentoToDB(nullptr);
    novaRodada();
    TCalculo& marco = calculo(tpMensal, TDateTime(2024, 3, 1));
    lanca(marco, 0, id(3750), "10", nullptr, "20");
    EXPECT_TRUE(marco.Calcula()) << qPrintable(run().Critica->Erros().recordCount() ? erro(0) : QString());
    ASSERT_EQ(marco.FindEventoBySistema(3750).size(), 1u);
    EXPECT_EQ(linha(marco, 3750), QStringLiteral("30.00 3000.00"));
}

// The termination takes the employee's sources: a fixed event with the option "Integral" for the
// termination month, the union's contribution of the month, and each alimony record's events of
// the monthly items, the 13th salary and the vacation on termination.
TEST_F(Demissao, theFixedEventsTheUnionAndTheAlimonyReachTheTermination)
{
    const qint64 premio = evento("0120", '1');
    executaSql(db(), "insert into FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, VALOR, JANEIRO, "
                     "FEVEREIRO, MARCO, ABRIL, MAIO, JUNHO, JULHO, AGOSTO, SETEMBRO, OUTUBRO, NOVEMBRO, DEZEMBRO, "
                     "CALC_RESCISAO) values (:F, :E, '2020-01-01', 300, 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', "
                     "'S', 'S', 'S', '1')",
               {{"F", f}, {"E", premio}});

    const qint64 assistencial = evento("0140", '2');
    sistema(1250, assistencial);
    executaSql(db(), "insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (81, '001', 'COMERCIARIOS', 'F')");
    executaSql(db(), "insert into FP_SIND_FUNCIONARIOS (ID_SINDICATOS, MES_DISSIDIO, PERMEDFER, PERMEDCOM) values "
                     "(81, '05', '1', '2')");
    executaSql(db(), "update FP_FUNCIONARIO_SADE_SALARIO set ID_SINDICATOFUNC = 81");
    executaSql(db(), "insert into FP_SIND_CAS (ID_SINDICATOS, ID_EVENTO, DATAINI, CALC_RESCISAO) values (81, :E, "
                     "'2020-01-01', '2')",
               {{"E", assistencial}});

    const qint64 mensal = evento("0170", '2'), decimo = evento("0171", '2'), ferias = evento("0173", '2');
    sistema(1700, mensal);
    sistema(1700, ferias);
    sistema(1750, decimo);
    executaSql(db(), "insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL, EVENTO_13, "
                     "EVENTO_FERIAS_RESCISAO) values (1, '001', 'PENSAO', 'P', :M, :D, :R)",
               {{"M", mensal}, {"D", decimo}, {"R", ferias}});
    executaSql(db(), "insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, PERC_VALOR_TOTAL, "
                     "DATA_INICIAL) values (1, '001', :F, 1, 30, '2020-01-01')",
               {{"F", f}});

    TCalculoRecisao& calc = rescisao({"2024-06-20"});
    calc.CarregaEventosParaCalculo(false, true);
    TEvento* fixo = calc.FindEvento(premio);
    ASSERT_NE(fixo, nullptr);
    EXPECT_FALSE(fixo->Proporcional());
    EXPECT_EQ(fixo->ReadFValor(), c("300.00"));
    TEvento* contribuicao = calc.FindEvento(assistencial);
    ASSERT_NE(contribuicao, nullptr);
    EXPECT_TRUE(contribuicao->Proporcional());
    for (qint64 e : {mensal, decimo, ferias}) {
        ASSERT_NE(calc.FindEvento(e), nullptr) << e;
        EXPECT_DOUBLE_EQ(calc.FindEvento(e)->Indice(), 0.30) << e;
    }
    // and the whole termination, with its 13th salary and vacation, is worked out with them
    EXPECT_TRUE(calc.Calcula()) << qPrintable(run().Critica->Erros().recordCount() ? erro(0) : QString());
    EXPECT_EQ(calc.FindEvento(premio)->ReadFValor(), c("300.00"));
}

}  // namespace

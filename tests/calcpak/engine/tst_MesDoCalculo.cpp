// What a calculation takes from the employee's other stored calculations: the advance paid in the
// month, the roundings and balances to take back, the calculations it cannot live with; the
// averages of past months and the variable salary of a commission earner on leave; and the
// one-off payment. Over a real database, to the cent.
#include <gtest/gtest.h>

#include "MensalDeTeste.h"
#include "calculo/UnitDatas.h"
#include "engine/UnitFolha.h"
#include "engine/UnitFontesCalculo.h"
#include "engine/UnitMedias.h"
#include "engine/UnitCalculos.h"
#include "calculo/Unitclasseerros.h"

#include <functional>
#include <vector>

namespace {

using testsupport::executaSql;

// An event of a stored calculation: the event and its value (its base, when given).
struct Gravado {
    qint64 evento;
    const char* valor;
    const char* base = nullptr;
};

class MesDoCalculo : public testefolha::Mensal {
protected:
    void SetUp() override
    {
        Mensal::SetUp();
        salarioDe("3000.00", "1");
        adiantado = evento("0600", '1');
        sistema(600, adiantado);
        for (int n : {650, 2350, 2450, 5260})
            sistema(n, evento(codigo(n), '2'));
        for (int n : {2400, 5250})
            sistema(n, evento(codigo(n), '1'));
    }
    // A stored calculation of the employee, paid on the 5th of the month after.
    void grava(TTipoPagamento tipo, const QDate& mes, int sequencia, const std::vector<Gravado>& eventos)
    {
        const qint64 movimento = ++ultimo;
        executaSql(db(),
                   QStringLiteral("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, "
                                  "DATA_REF, DATAPAGAMENTO) values (:I, :F, :T, :S, :C, :D, :P)"),
                   {{"I", movimento},
                    {"F", f},
                    {"T", qint64(GetIDFromTipoPagamento(tipo))},
                    {"S", QString::number(sequencia)},
                    {"C", GetComplementoFromTipoPagamento(tipo)},
                    {"D", mes},
                    {"P", mes.addMonths(1).addDays(4)}});
        for (const Gravado& g : eventos)
            executaSql(db(),
                       QStringLiteral("insert into FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, VALOR, VALOR_BASE) "
                                      "values (:I, :M, :E, :V, :B)"),
                       {{"I", ++ultimo},
                        {"M", movimento},
                        {"E", g.evento},
                        {"V", QVariant::fromValue(c(g.valor))},
                        {"B", g.base ? QVariant::fromValue(c(g.base)) : QVariant()}});
        novaRodada();
    }
    // The message of the calculation's error, after the last line break; empty when it calculated.
    QString recusa(TCalculo& calc)
    {
        if (calc.Calcula())
            return QString();
        return erro().section(QLatin1Char('\r'), -1);
    }

    qint64 adiantado = 0;
    qint64 ultimo = 9100;
};

// The advance paid in the month, the rounding and negative balance paid before: each taken back
// once by its deduction.
TEST_F(MesDoCalculo, takesBackWhatTheMonthsCalculationsPaid)
{
    const QDate junho(2024, 6, 1), maio(2024, 5, 1);
    struct Caso {
        const char* rotulo;
        std::vector<std::tuple<TTipoPagamento, QDate, int, std::vector<Gravado>>> gravados;
        int sistema;
        const char* valor;  // null: no such event
        const char* liquido;
    };
    const auto ev = [this](int n) { return id(n); };
    const Caso casos[] = {
        {"an advance", {{tpAdiantamento, junho, 1, {{adiantado, "400.00"}}}}, 650, "400.00", "2600.00"},
        // the rounding paid with it comes back as the month's rounding
        {"an advance rounded",
         {{tpAdiantamento, junho, 1, {{adiantado, "399.56"}, {ev(2300), "0.44"}}}},
         650,
         "399.56",
         "2600.00"},
        {"last month's rounding", {{tpMensal, maio, 1, {{ev(2300), "0.37"}}}}, 2350, "0.37", "2999.63"},
        {"only last month's last payroll",
         {{tpMensal, maio, 1, {{ev(2300), "0.10"}}}, {tpMensal, maio, 2, {{ev(2300), "0.37"}}}},
         2350,
         "0.37",
         "2999.63"},
        {"last month's negative balance", {{tpMensal, maio, 1, {{ev(2400), "12.34"}}}}, 2450, "12.34", "2987.66"},
        {"this month's other payroll's rounding",
         {{tpAvulso, junho, 1, {{ev(2300), "0.25"}}}},
         2350,
         "0.25",
         "2999.75"},
        {"an advance of another month", {{tpAdiantamento, maio, 1, {{adiantado, "400.00"}}}}, 650, nullptr, "3000.00"},
    };
    for (const Caso& k : casos) {
        executaSql(db(), QStringLiteral("delete from FP_MOVIMENTO"));
        for (const auto& [tipo, mes, sequencia, eventos] : k.gravados)
            grava(tipo, mes, sequencia, eventos);
        TCalculo& calc = calculo();
        ASSERT_TRUE(calc.Calcula()) << k.rotulo << qPrintable(erro());
        EXPECT_EQ(calc.HaveEventosBySistema(k.sistema), k.valor != nullptr) << k.rotulo;
        if (k.valor) {
            EXPECT_EQ(soma(calc, k.sistema), c(k.valor)) << k.rotulo;
        }
        EXPECT_EQ(soma(calc, 4750), c(k.liquido)) << k.rotulo;
    }
}

// A calculation the month's stored ones do not allow is refused with the reason; its own stored
// version and the ones it lives with are no reason.
TEST_F(MesDoCalculo, refusedBesideACalculationItCannotLiveWith)
{
    const QDate junho(2024, 6, 1), fevereiro(2009, 2, 1);
    struct Caso {
        TTipoPagamento gravado;
        int sequenciaGravada;
        TTipoPagamento novo;
        int sequencia;
        const char* recusa;  // empty: calculated
    };
    const Caso casos[] = {
        {tpMensal, 2, tpMensal, 1, "Já existe um calculo mensal!"},
        {tpMensal, 1, tpMensal, 1, ""},
        {tpComplementoMensal, 1, tpMensal, 1, "Já existe calculo complementar, não é possivel calcular o mensal!"},
        {tpAdiantamento, 1, tpMensal, 1, ""},
        {tpSemanal, 3, tpSemanal, 2, "Existem calcuos posteriores a este!"},
        {tpSemanal, 1, tpSemanal, 2, ""},
        {tpMensal, 1, tpSemanal, 2, "Existem calculos incompativeis!"},
        // a monthly salary's month closes no weekly payments
        {tpSemanal, 1, tpMensal, 1, "Existem calculos incompativeis!"},
        {tpComplementoSemanal, 2, tpSemanal, 2, "Já existe o calculo complementar, não é possível calcular o semanal!"},
    };
    for (const Caso& k : casos) {
        executaSql(db(), QStringLiteral("delete from FP_MOVIMENTO"));
        const QDate mes = k.novo == tpSemanal ? fevereiro : junho;
        grava(k.gravado, mes, k.sequenciaGravada, {{id(50), "10.00"}});
        TCalculo& calc = calculo(k.novo, TDateTime(mes), k.sequencia);
        EXPECT_EQ(recusa(calc), QString::fromUtf8(k.recusa)) << int(k.gravado) << " " << int(k.novo);
    }
}

// The stored calculations are read a few months at a time: whatever the order the months are asked
// in, each month holds its own calculations once, and a month outside the months read is read.
TEST_F(MesDoCalculo, eachMonthHoldsItsStoredCalculationsOnceInAnyOrderAsked)
{
    for (int mes = 1; mes <= 5; ++mes)
        grava(tpMensal, QDate(2024, mes, 1), 1, {{id(2300), "0.1"}, {adiantado, QByteArray::number(mes).constData()}});
    grava(tpAvulso, QDate(2024, 3, 1), 1, {{adiantado, "30"}});
    calculo(tpMensal, TDateTime(2024, 12, 1));
    TCalculoCache* cache = ana->GetCalculoCache();
    const std::pair<int, int> pedidos[] = {{4, 1}, {5, 1}, {3, 2}, {1, 1}, {2, 1}, {6, 0}};
    for (const auto& [mes, quantos] : pedidos) {
        const TCalculosDoMes* calculos = cache->GetCalculos(TDateTime(2024, mes, 1), tpNenhum, -1, MinDateTime);
        ASSERT_EQ(calculos->Count(), quantos) << mes;
        vcl::Currency total;
        for (const TEvento* e : calculos->FindEventos(adiantado))
            total += e->ReadFValor();
        EXPECT_EQ(total, vcl::Currency::fromInt(mes == 3 ? 33 : quantos ? mes : 0)) << mes;
    }
}

// The one-off payment: no salary, the contract salary beside what was launched, FGTS only from an
// option strictly before the end of the month, and the net pay rounded like the payroll's.
TEST_F(MesDoCalculo, aOneOffPayment)
{
    const qint64 premio = evento("0400", '1');
    const qint64 fgts = evento("0750", '3');
    sistema(750, fgts);
    modo("D", "2");
    altera(f, QStringLiteral("DATA_OPC_FGTS = '2001-02-01'"));
    novaRodada();
    TCalculo& calc = calculo(tpAvulso);
    EXPECT_EQ(calc.DataFimReferencia, TDateTime(2024, 6, 30, 23, 59, 59, 999));
    lanca(calc, -1, premio, nullptr, "1234.56");
    ASSERT_TRUE(calc.Calcula()) << qPrintable(erro());
    EXPECT_FALSE(calc.HaveEventosBySistema(50));
    EXPECT_EQ(soma(calc, 1950), c("3000.00"));
    EXPECT_TRUE(calc.HaveEventosBySistema(1955));
    EXPECT_EQ(soma(calc, 2300), c("5.44"));
    EXPECT_EQ(soma(calc, 4750), c("1240.00"));

    // the FGTS from an option before the end of the period, not one at its very end
    const std::pair<TDateTime, bool> opcoes[] = {
        {TDateTime(2024, 6, 30, 23, 59, 59, 999), false},
        {TDateTime(2024, 6, 29), true},
    };
    for (const auto& [opcao, recolhe] : opcoes) {
        TCalculo& umaVez = calculo(tpAvulso);
        ana->DATA_OPC_FGTS = opcao;
        ASSERT_TRUE(umaVez.Calcula());
        EXPECT_EQ(umaVez.HaveEvento(fgts), recolhe) << qPrintable(opcao.toString());
        // the monthly payroll takes an option at the end of the month too
        TCalculo& mensal = calculo(tpMensal);
        ana->DATA_OPC_FGTS = opcao;
        ASSERT_TRUE(mensal.Calcula());
        EXPECT_TRUE(mensal.HaveEvento(fgts));
    }

    // no contract salary: said, and calculated
    executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));
    salario(f, "2001-02-01", "0", "6");
    novaRodada();
    TCalculo& semSalario = calculo(tpAvulso);
    EXPECT_TRUE(semSalario.Calcula());
    EXPECT_EQ(run().Critica->QuantidadeErros(), 0);
    EXPECT_TRUE(alerta().endsWith(QStringLiteral("\rFuncionário sem salário contratual definido."))) << qPrintable(alerta());
    EXPECT_FALSE(semSalario.HaveEventosBySistema(1950));
}

// Averages of the commission over past months, as the variable salary takes them.
class Medias : public MesDoCalculo {
protected:
    void SetUp() override
    {
        MesDoCalculo::SetUp();
        comissao = evento("0700", '1');
        sistema(1450, comissao);
    }
    // The average events of the commission over 2023 with the windows given.
    std::vector<std::pair<qint64, vcl::Currency>> medias(const std::vector<int>& meses, TPularTipoAfastamento pular = {})
    {
        TCalculo& calc = calculo(tpMensal, TDateTime(2024, 6, 1));
        TListaEventosAssociados excluidos;
        TMediaSalarioVariavel m(&calc, TDateTime(2023, 1, 1), TDateTime(2023, 12, 31), meses, &excluidos, pular,
                                run().Lista1450, vcl::Currency::fromInt(1), vcl::Currency::fromInt(1));
        std::vector<std::pair<qint64, vcl::Currency>> lidas;
        for (int i = 0; i < m.Count(); ++i)
            lidas.emplace_back(m.GetItems(i)->ID(), m.GetItems(i)->ReadFValor());
        EXPECT_TRUE(excluidos.FindEvento(comissao));
        return lidas;
    }
    // A monthly payroll of the month of 2023 paying the commission.
    void comissaoEm(int mes, const char* valor) { grava(tpMensal, QDate(2023, mes, 1), 1, {{comissao, valor}}); }

    qint64 comissao = 0;
};

// The largest of the 3, 6 and 12 months' averages; a month skipped for a whole-month leave still
// counts in its window; over the months holding it, nothing when none does.
TEST_F(Medias, theBestWindowAndTheMonthsThatHoldTheEvent)
{
    for (int mes : {10, 11, 12})
        comissaoEm(mes, "300.00");
    for (int mes = 1; mes <= 6; ++mes)
        comissaoEm(mes, "600.00");
    using Lista = std::vector<std::pair<qint64, vcl::Currency>>;
    // 3 months 300.00, 6 months 150.00, 12 months 4500.00 / 12
    EXPECT_EQ(medias({3, 6, 12}), (Lista{{comissao, c("375.00")}}));
    EXPECT_EQ(medias({3, 6}), (Lista{{comissao, c("300.00")}}));

    // November on leave the whole month: 600.00 over the 3 months
    const qint64 licenca = testsupport::idHelp(db(), 204, QStringLiteral("P1"));
    executaSql(db(), QStringLiteral("insert into FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, "
                                    "DATA_AFASTAMENTO, DATA_RETORNO) values (:F, :H, '2023-10-15', '2023-12-05')"),
               {{"F", f}, {"H", licenca}});
    TPularTipoAfastamento pular;
    pular.set(taP1);
    EXPECT_EQ(medias({3}, pular), (Lista{{comissao, c("200.00")}}));
    EXPECT_EQ(medias({3}), (Lista{{comissao, c("300.00")}}));

    // over the months holding it: 900.00 + 3600.00 over 9 months
    parametro(140, "2");
    novaRodada();
    EXPECT_EQ(medias({3, 6, 12}), (Lista{{comissao, c("500.00")}}));
    executaSql(db(), QStringLiteral("delete from FP_MOVIMENTO"));
    novaRodada();
    EXPECT_EQ(medias({3, 6, 12}), Lista{});
}

// The variable salary of a commission earner on leave in June 2024: the commission's average over
// the 13 months before June, by the union's month counts or the law's 12.
class SalarioVariavel : public Medias {
protected:
    void SetUp() override
    {
        Medias::SetUp();
        executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));
        executaSql(db(), QStringLiteral("insert into FP_SINDICATOS (ID, CODIGO, NOME, TIPO) values (81, '001', "
                                        "'COMERCIARIOS', 'F')"));
        executaSql(db(), QStringLiteral("insert into FP_SIND_FUNCIONARIOS (ID_SINDICATOS, MES_DISSIDIO, MES_MED_COM_1, "
                                        "MES_MED_COM_2, PERMEDFER, PERMEDCOM) values (81, '05', 0, 0, '1', '2')"));
        licenca = testsupport::idHelp(db(), 204, QStringLiteral("P1"));
        // the window's last month and the month before it
        grava(tpMensal, QDate(2024, 5, 1), 1, {{comissao, "1200.00"}});
        grava(tpMensal, QDate(2023, 5, 1), 1, {{comissao, "9999.00"}});
    }
    void afastada()
    {
        executaSql(db(), QStringLiteral("insert into FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, "
                                        "DATA_AFASTAMENTO, DATA_RETORNO) values (:F, :H, '2024-06-10', '2024-06-20')"),
                   {{"F", f}, {"H", licenca}});
        novaRodada();
    }
    // The salary row: 0, with or without the union.
    void semSalarioFixo(bool sindicalizada)
    {
        salario(f, "2001-02-01", "0", "1", "1", sindicalizada ? QVariant(81) : QVariant());
        novaRodada();
    }

    qint64 licenca = 0;
};

TEST_F(SalarioVariavel, theCommissionsAverageOfTheYearBeforeTheLeave)
{
    afastada();
    semSalarioFixo(false);
    for (TTipoPagamento tipo : {tpMensal, tpAvulso}) {
        novaRodada();
        TCalculo& calc = calculo(tipo);
        EXPECT_EQ(calc.GetValorSalarioVariavel(), c("100.00")) << int(tipo);
        EXPECT_EQ(calc.CacheSalarioVariavel, c("100.00"));
        EXPECT_TRUE(alerta().endsWith(QStringLiteral("\rO funcionário não possui sindicato, a C.L.T. será usada na "
                                                     "comissão.")))
            << qPrintable(alerta());
        // the commission stays out of the calculation's later averages
        EXPECT_TRUE(calc.ListaEventosAssociados->FindEvento(comissao));
    }

    // without a leave: 0, and nothing kept
    executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_AFAST"));
    novaRodada();
    TCalculo& semLicenca = calculo();
    EXPECT_EQ(semLicenca.GetValorSalarioVariavel(), vcl::Currency());
    EXPECT_TRUE(IsNaoDefinido(semLicenca.CacheSalarioVariavel));
    EXPECT_EQ(run().Critica->QuantidadeAlertas(), 0);
}

TEST_F(SalarioVariavel, aUnionWithoutCountsASecondAttemptAndNeverBelowZero)
{
    afastada();
    // a union that counts no month: said, and 0
    semSalarioFixo(true);
    TCalculo& sindicalizada = calculo();
    EXPECT_EQ(sindicalizada.GetValorSalarioVariavel(), vcl::Currency());
    EXPECT_EQ(sindicalizada.CacheSalarioVariavel, vcl::Currency());
    EXPECT_TRUE(alerta().endsWith(QStringLiteral("\rSindicato do funcionário não possui configuração de média de "
                                                 "comissão, a comissão não será calculada!")))
        << qPrintable(alerta());

    // nothing of the commission in the window: the events of 2000 over 12 months
    executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));
    executaSql(db(), QStringLiteral("delete from FP_MOVIMENTO"));
    const qint64 variavel = evento("0710", '1');
    sistema(2000, variavel);
    grava(tpMensal, QDate(2024, 1, 1), 1, {{variavel, "600.00"}});
    semSalarioFixo(false);
    EXPECT_EQ(calculo().GetValorSalarioVariavel(), c("50.00"));

    // a deduction among the commission events giving a negative net: 0
    const qint64 estorno = evento("0720", '2');
    sistema(1450, estorno);
    grava(tpMensal, QDate(2024, 2, 1), 1, {{estorno, "120.00"}});
    TCalculo& negativo = calculo();
    EXPECT_EQ(negativo.GetValorSalarioVariavel(), vcl::Currency());
    EXPECT_EQ(negativo.CacheSalarioVariavel, vcl::Currency());
}

// The complement of June's payroll: what the payroll computed again, with the complement's own
// launches on top, gives beyond the stored payroll, cost centre by cost centre.
class Complemento : public MesDoCalculo {
protected:
    void SetUp() override
    {
        MesDoCalculo::SetUp();
        premio = evento("0400", '1');
    }
    // June's payroll stored with the prize launched in each cost centre (value, days).
    void folhaDeJunho(const std::vector<std::pair<const char*, const char*>>& premios)
    {
        TCalculo& calc = calculo();
        for (int i = 0; i < int(premios.size()); ++i)
            lanca(calc, i, premio, nullptr, premios[i].first, premios[i].second);
        ASSERT_TRUE(calc.Calcula()) << qPrintable(erro());
        calc.EventosLancados->SaveEventosLancamentoToDB();
        calc.SaveEventosMovimentoToDB(nullptr);
        novaRodada();
    }
    // The stored prize of cost centre i changed to the value.
    void gravadoNoCentro(int i, const char* valor)
    {
        executaSql(db(), QStringLiteral("update FP_MOVIMENTO_EVENTOS set VALOR = :V where ID_EVENTO = :E and "
                                        "ID_CENTRO_CUSTO = :C"),
                   {{"V", QVariant::fromValue(c(valor))}, {"E", premio}, {"C", centros[i]}});
    }
    TCalculoComplemento& complemento() { return dynamic_cast<TCalculoComplemento&>(calculo(tpComplementoMensal)); }
    vcl::Currency premioEm(TCalculo& calc, int i) { return calc.FindEvento(premio, centros[i])->ReadFValor(); }

    qint64 premio = 0;
};

TEST_F(Complemento, nothingToComplement)
{
    TCalculoComplemento& comp = complemento();
    EXPECT_THROW(comp.Calcula(), ECalculoComplementoSemCalculoAComplementar);
    EXPECT_TRUE(erro().endsWith(QStringLiteral("\rCalculo Complemento: Não há calculo a complementar!"))) << qPrintable(erro());
}

// Nothing changed: every difference 0, the totals summed again, the whole contract salary; a
// later launch in the complement is all the complement pays, the updated payroll not computed again.
TEST_F(Complemento, unchangedThenALaterLaunch)
{
    folhaDeJunho({{"300.00", "30"}});
    TCalculoComplemento& comp = complemento();
    ASSERT_TRUE(comp.Calcula());
    EXPECT_EQ(premioEm(comp, 0), c("0.00"));
    EXPECT_EQ(soma(comp, 50), c("0.00"));
    EXPECT_EQ(soma(comp, 4500), c("0.00"));
    EXPECT_EQ(soma(comp, 4750), c("0.00"));
    EXPECT_EQ(soma(comp, 1950), c("3000.00"));
    EXPECT_EQ(comp.FindCentroCusto(centros[0])->Referencia, c("30"));

    TCalculo* atualizado = comp.CalculoAtualizado;
    lanca(comp, 0, premio, nullptr, "50.00");
    ASSERT_TRUE(comp.Calcula());
    EXPECT_EQ(comp.CalculoAtualizado, atualizado);
    EXPECT_EQ(premioEm(*atualizado, 0), c("300.00"));
    EXPECT_EQ(premioEm(comp, 0), c("50.00"));
    EXPECT_EQ(soma(comp, 4750), c("50.00"));
}

// A negative difference is made good over the event's cost centres by their days, most days
// first; with nothing to share, 0.
TEST_F(Complemento, aNegativeDifference)
{
    folhaDeJunho({{"300.00", "20"}, {"400.00", "10"}});
    gravadoNoCentro(0, "400.00");  // A: -100.00
    gravadoNoCentro(1, "100.00");  // B: +300.00
    TCalculoComplemento& comp = complemento();
    ASSERT_TRUE(comp.Calcula());
    EXPECT_EQ(premioEm(comp, 0), c("133.33"));
    EXPECT_EQ(premioEm(comp, 1), c("66.67"));
    EXPECT_EQ(alerta(), QStringLiteral("Complemento de mensal (Ref:06/2024 Seq:1)\rO evento: 0400 - EVENTO 0400\r"
                                       "Centro de custo: 0000000001 - CC 1\r tem complemento negativo, o valor total foi "
                                       "re-distribuido entre os centros de custo, \ro que pode causar problemas no SEFIP "
                                       "se o evento compuser a base.\rPara mais informaçoes contate o suporte."));

    executaSql(db(), QStringLiteral("delete from FP_MOVIMENTO"));
    executaSql(db(), QStringLiteral("delete from FP_LANCAMENTO"));
    folhaDeJunho({{"300.00", "30"}});
    gravadoNoCentro(0, "350.00");
    TCalculoComplemento& so = complemento();
    ASSERT_TRUE(so.Calcula());
    EXPECT_EQ(premioEm(so, 0), c("0.00"));
    EXPECT_TRUE(alerta().endsWith(QStringLiteral("\rO evento: 0400 - EVENTO 0400\r possui diferença negativa "
                                                 "(inconsistente), está sendo atribuido valor zero.")))
        << qPrintable(alerta());
}

// A raise entered in March with effect from January: March's payroll pays the differences of
// January and February, on the salary alone; what was launched then and the stored deductions
// make no difference.
TEST_F(Complemento, theRetroactiveDifferencesOfARaise)
{
    const qint64 desconto = evento("0910", '2');
    for (int mes : {1, 2}) {
        TCalculo& calc = calculo(tpMensal, TDateTime(2024, mes, 1));
        lanca(calc, 0, premio, nullptr, "100.00", mes == 1 ? "31" : "29");
        lanca(calc, 0, desconto, nullptr, "220.00");
        ASSERT_TRUE(calc.Calcula()) << qPrintable(erro());
        calc.EventosLancados->SaveEventosLancamentoToDB();
        calc.SaveEventosMovimentoToDB(nullptr);
        novaRodada();
    }
    executaSql(db(), QStringLiteral("insert into FP_FUNCIONARIO_SADE_SALARIO (ID_FUNC_SADE, DATA, ORIGEM_SALARIO, VALOR, "
                                    "ID_TIPO_SALARIO, ID_CARGO, DATARETROATIVA) values (:F, '2024-03-01', '1', 3300, "
                                    "(select ID from GE_HELP where CHAVE = 5 and CODIGO = '1'), 71, '2024-01-01')"),
               {{"F", f}});
    TCalculo& marco = calculo(tpMensal, TDateTime(2024, 3, 1));
    ASSERT_TRUE(marco.Calcula()) << qPrintable(erro());
    EXPECT_EQ(soma(marco, 50), c("3300.00"));
    EXPECT_EQ(soma(marco, 5250), c("600.00"));
    EXPECT_FALSE(marco.HaveEventosBySistema(5260));
}

// A cost centre that holds no event in the difference keeps its days in it.
TEST_F(Complemento, aCostCentreWithoutEventsKeepsItsDays)
{
    executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));
    salario(f, "2001-02-01", "0", "6");  // paid by task: no salary event
    novaRodada();
    TCalculo& janeiro = calculo(tpMensal, TDateTime(2024, 1, 1));
    lanca(janeiro, 0, premio, nullptr, "100.00", "20");
    janeiro.EventosLancados->GetCentroCusto(centros[1])->setReferencia(c("11"));
    janeiro.EventosLancados->SaveEventosLancamentoToDB();
    novaRodada();

    calculo(tpMensal, TDateTime(2024, 3, 1));
    std::unique_ptr<TCalculo> gravado(TCalculo::CreateCalculo(ana, tpMensal, TDateTime(2024, 1, 1), 1, TDateTime(2024, 2, 5),
                                                              MinDateTime, nullptr, nullptr, nullptr, nullptr, true));
    gravado->AddEvento(premio, centros[0], NaoDefinidoCurrency, c("100.00"), NaoDefinidoCurrency, NaoDefinidoCurrency);
    TCalculoComplemento diferenca(tpComplementoRetroativo, tpMensal, ana, TDateTime(2024, 1, 1), 1, TDateTime(2024, 2, 5),
                                  TDateTime(2024, 3, 1), nullptr, nullptr, nullptr, gravado.get(), false);
    ASSERT_TRUE(diferenca.CalculoRetroativo());
    EXPECT_EQ(premioEm(diferenca, 0), c("0.00"));
    ASSERT_NE(diferenca.FindCentroCusto(centros[1]), nullptr);
    EXPECT_EQ(diferenca.FindCentroCusto(centros[1])->Count(), 0);
    EXPECT_EQ(diferenca.FindCentroCusto(centros[1])->Referencia, c("11"));
}

// The vacation calculations stored for the employee reach the month: their days, and their events
// in the share of the days that falls in it.
class Ferias : public MesDoCalculo {
protected:
    // A stored vacation calculation of the enjoyment, with its events' values.
    struct Gravada : TCalculo {
        Gravada(TFuncionario* f, const TDateTime& mes, const TDateTime& inicio, const TDateTime& fim)
            : TCalculo(f, mes, 1, mes, MinDateTime, nullptr, nullptr, nullptr, nullptr, true)
        {
            CriaTipo(tpFerias, false);
            SetDataInicioReferencia(inicio);
            SetDataFimReferencia(fim);
        }
    };
    // The month of the employee's stored calculations, holding a vacation of the enjoyment with
    // the events' values.
    void gozo(const TDateTime& mes, const TDateTime& inicio, const TDateTime& fim,
              const std::vector<std::pair<qint64, const char*>>& valores)
    {
        TCalculoCache* cache = ana->GetCalculoCache();
        TCalculosDoMes* calculos = cache->FindCalculos(mes);
        if (!calculos) {
            calculos = new TCalculosDoMes(cache, mes);
            cache->Add(calculos);
        }
        auto* ferias = new Gravada(ana, mes, inicio, fim);
        for (const auto& [evento, valor] : valores)
            ferias->AddEvento(evento, NaoDefinido, NaoDefinidoCurrency, c(valor), NaoDefinidoCurrency, NaoDefinidoCurrency);
        calculos->Add(ferias);
    }
    // June's payroll over the vacations given, loaded.
    TCalculo& junho(const std::function<void()>& gozos)
    {
        TCalculo& calc = calculo();
        gozos();
        EXPECT_TRUE(calc.Calcula()) << qPrintable(erro());
        return calc;
    }
    // A vacation as the system stores it: the acquisition period and the enjoyment, and the
    // movement keyed by the enjoyment's first day.
    void gravaFerias(const QDate& inicio, const QDate& fim, const std::vector<Gravado>& eventos)
    {
        executaSql(db(), QStringLiteral("insert into FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, "
                                        "PERIODO_AQUIS_FIM, FALTA_NO_PERIODO, DESCONTA_FALTAS) values (9001, :F, "
                                        "'2023-01-01', '2023-12-31', 0, 'N')"),
                   {{"F", f}});
        executaSql(db(), QStringLiteral("insert into FP_FUNC_SADE_FERIAS_GOZO (ID, ID_FERIAS, GOZO_INI, GOZO_FIM, "
                                        "DIAS_PAGOS, MEDIA_CALCULAR, MEDIA_DISCRIMINAR, ABONO_PECUNIARIO, PARCELA_13, "
                                        "COLETIVA, SEQUENCIA_GOZO, ATIVO) values (9002, 9001, :I, :T, 22, 'N', 'S', 'N', "
                                        "'N', 'N', 1, 'S')"),
                   {{"I", inicio}, {"T", fim}});
        grava(tpFerias, inicio, 1, eventos);
    }
    void SetUp() override
    {
        MesDoCalculo::SetUp();
        ferias = evento("2500", '1');
        inss = evento("2900", '2');
        irrf = evento("3200", '2');
        sistema(3200, irrf);
        sistema(3050, evento("3050", '3'));
    }

    qint64 ferias = 0, inss = 0, irrf = 0;
};

// A vacation stored from 20 May to 10 June reaches both months' payrolls from its stored rows:
// each month its share of the 22 paid days, and the income tax on the vacation whole in May,
// where the enjoyment starts.
TEST_F(Ferias, aStoredVacationReachesTheMonthsItSpans)
{
    gravaFerias(QDate(2024, 5, 20), QDate(2024, 6, 10), {{ferias, "1000.00"}, {inss, "100.00"}, {irrf, "50.00"}});
    struct Caso {
        int mes;
        const char* diasTrabalhados;
        const char* ferias;
        const char* inss;
        const char* irrf;  // nullptr: none
        const char* liquido;
    };
    // May: 12 of 22 days, 1000.00 less the 454.55 of June's 10 days; its salary the 18 days that
    // make 30 with them, as a new database counts a monthly salary's month
    const Caso casos[] = {
        {5, "18", "545.45", "54.55", "50.00", "440.90"},
        {6, "20", "454.55", "45.45", nullptr, "409.10"},
    };
    for (const Caso& k : casos) {
        TCalculo& calc = calculo(tpMensal, TDateTime(2024, k.mes, 1));
        ASSERT_TRUE(calc.Calcula()) << qPrintable(erro());
        SCOPED_TRACE(k.mes);
        const TFerias* periodos = calc.GetFerias();
        ASSERT_EQ(periodos->Count(), 1);
        const auto* gravada = dynamic_cast<const TCalculoFerias*>(periodos->GetItems(0)->Calculo);
        ASSERT_NE(gravada, nullptr);
        EXPECT_EQ(gravada->IDGozo, 9002);
        EXPECT_EQ(gravada->DataInicioReferencia, TDateTime(2024, 5, 20));
        EXPECT_EQ(gravada->DataFimReferencia, TDateTime(2024, 6, 10));
        EXPECT_EQ(calc.DiasTrabalhados, c(k.diasTrabalhados));
        EXPECT_EQ(calc.FindEvento(ferias)->ReadFValor(), c(k.ferias));
        EXPECT_EQ(calc.FindEvento(inss)->ReadFValor(), c(k.inss));
        if (k.irrf)
            EXPECT_EQ(calc.FindEvento(irrf)->ReadFValor(), c(k.irrf));
        else
            EXPECT_EQ(calc.FindEvento(irrf), nullptr);
        EXPECT_EQ(soma(calc, 3050), c(k.liquido));
    }
}

// A vacation from 20 May to 10 June: its last ten days in June, the shares of its 22 days adding up
// to its amount; one starting after June: nothing.
TEST_F(Ferias, theDaysAndTheShareOfTheMonth)
{
    TCalculo& calc = junho([&] {
        gozo(TDateTime(2024, 5, 1), TDateTime(2024, 5, 20), TDateTime(2024, 6, 10), {{ferias, "1000.00"}, {inss, "100.00"}});
        gozo(TDateTime(2024, 6, 1), TDateTime(2024, 7, 5), TDateTime(2024, 7, 24), {{ferias, "2000.00"}});
    });
    const TFerias* periodos = calc.GetFerias();
    ASSERT_EQ(periodos->Count(), 1);
    EXPECT_EQ(periodos->GetItems(0)->Inicio, TDateTime(2024, 6, 1));
    EXPECT_EQ(periodos->GetItems(0)->Fim, TDateTime(2024, 6, 10));
    EXPECT_EQ(periodos->TotalDias, 10);
    EXPECT_EQ(calc.DiasTrabalhados, c("20"));
    // 1000.00 x 10 / 22 = 454.545...
    EXPECT_EQ(calc.FindEvento(ferias)->ReadFValor(), c("454.55"));
    EXPECT_EQ(calc.FindEvento(inss)->ReadFValor(), c("45.45"));
    EXPECT_EQ(soma(calc, 3050), c("409.10"));
}

// A vacation of two days over two months: half of 1000.01 is 500.005, which rounds to 500.00 (half
// to even); the later month takes what the earlier left, so that the months pay 1000.01 between them.
TEST_F(Ferias, theSharesOfTheMonthsAddUp)
{
    const auto vacation = [&] {
        gozo(TDateTime(2024, 5, 1), TDateTime(2024, 5, 31), TDateTime(2024, 6, 1), {{ferias, "1000.01"}});
    };
    TCalculo& maio = calculo(tpMensal, TDateTime(2024, 5, 1));
    vacation();
    ASSERT_TRUE(maio.Calcula()) << qPrintable(erro());
    EXPECT_EQ(maio.FindEvento(ferias)->ReadFValor(), c("500.01"));
    EXPECT_EQ(junho(vacation).FindEvento(ferias)->ReadFValor(), c("500.00"));
}

TEST_F(Ferias, theNetVacationPayOnlyWhenTheEarningsExceedTheDeductions)
{
    TCalculo& calc = junho([&] {
        gozo(TDateTime(2024, 6, 1), TDateTime(2024, 6, 1), TDateTime(2024, 6, 10), {{ferias, "100.00"}, {inss, "100.00"}});
    });
    EXPECT_EQ(calc.FindEvento(ferias)->ReadFValor(), c("100.00"));
    EXPECT_FALSE(calc.HaveEventosBySistema(3050));
}

}  // namespace

// Income tax and INSS as the law in force computes them, read from the movement that the batch
// calculation stores: the tables by the competence (INSS) and by the payment date (IRRF), the
// simplified monthly discount, the minimum withholding, and an employee whose calculation logs an
// error storing nothing.
#include <gtest/gtest.h>

#include "FolhaDeTeste.h"
#include "calculo/UnitHoje.h"
#include "engine/UnitProcessoCalculo.h"

namespace {

using testsupport::executaSql;
using testsupport::valorSql;

// The monthly tables of the income tax as each law gives them.
const std::vector<testefolha::Faixa> Irrf2011 = {  // Lei 12.469/2011, from April 2011
    {"01", "0", "1566.61", "0", "0"},
    {"02", "1566.62", "2347.85", "7.5", "-117.49"},
    {"03", "2347.86", "3130.51", "15", "-293.58"},
    {"04", "3130.52", "3911.63", "22.5", "-528.37"},
    {"05", "3911.64", "999999999.99", "27.5", "-723.95"},
};
const std::vector<testefolha::Faixa> Irrf2023 = {  // Lei 14.663/2023, from May 2023
    {"01", "0", "2112.00", "0", "0"},
    {"02", "2112.01", "2826.65", "7.5", "-158.40"},
    {"03", "2826.66", "3751.05", "15", "-370.40"},
    {"04", "3751.06", "4664.68", "22.5", "-651.73"},
    {"05", "4664.69", "999999999.99", "27.5", "-884.96"},
};
using testefolha::Irrf2024;
const std::vector<testefolha::Faixa> Irrf2015 = {  // Lei 13.149/2015, from April 2015
    {"01", "0", "1903.98", "0", "0"},
    {"02", "1903.99", "2826.65", "7.5", "-142.80"},
    {"03", "2826.66", "3751.05", "15", "-354.80"},
    {"04", "3751.06", "4664.68", "22.5", "-636.13"},
    {"05", "4664.69", "999999999.99", "27.5", "-869.36"},
};
// The INSS of 2016 (a rate on the whole base up to the ceiling of 5189.82).
const std::vector<testefolha::Faixa> Inss2016 = {
    {"01", "0", "1556.94", "8", "0"},
    {"02", "1556.95", "2594.92", "9", "0"},
    {"03", "2594.93", "5189.82", "11", "0"},
    {"04", "5189.83", "999999999.99", "0", "570.88"},
};
// The INSS of 2011 (a rate on the whole base up to the ceiling of 3691.74).
const std::vector<testefolha::Faixa> Inss2011 = {
    {"01", "0", "1107.52", "8", "0"},
    {"02", "1107.53", "1845.87", "9", "0"},
    {"03", "1845.88", "3691.74", "11", "0"},
    {"04", "3691.75", "999999999.99", "0", "406.09"},
};

// One employee of a company paid by competence, with the salary, INSS (900, the vacation INSS
// 3100 configured), the dependants' deduction (2150) and income tax (800) on the salary less both,
// and the 13th salary's (3350, 3500, 2200, 3550) the same way.
class Impostos : public testefolha::FolhaDeTeste {
protected:
    void TearDown() override
    {
        FixaHoje(QDate());
        FolhaDeTeste::TearDown();
    }
    void SetUp() override
    {
        FolhaDeTeste::SetUp();
        // each case calculates a month again before the payment date it names: not yet paid
        FixaHoje(QDate(2011, 1, 1));
        eventosDoMensal();
        executaSql(db(), QStringLiteral("update GE_EMPRESAS_FOLHA set ARRED_TIPO = '0' where ID_EMPRESA = :E"),
                   {{"E", empresa}});
        f = funcionario(QStringLiteral("00001"), QStringLiteral("ANA"));
        altera(f, QStringLiteral("DATA_ADMISSAO = '2001-02-01'"));
        pessoa = valorSql(db(), QStringLiteral("select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F"), {{"F", f}})
                     .toLongLong();
        const qint64 salario = id(50);
        inss = id(900);
        compoe(inss, salario);
        deducao = evento("2150", '3');
        sistema(2150, deducao);
        irrf = imposto(800, salario);
        subtrai(irrf, inss);
        subtrai(irrf, deducao);
        testefolha::insereTabela(db(), inss, QDate(2011, 1, 1), Inss2011);
        testefolha::insereTabela(db(), inss, QDate(2024, 1, 1), testefolha::Inss2024);
        testefolha::insereTabela(db(), deducao, QDate(2011, 1, 1), {{"01", "0", "999999999.99", "0", "157.47"}});
        testefolha::insereTabela(db(), deducao, QDate(2015, 4, 1), {{"01", "0", "999999999.99", "0", "189.59"}});
        for (qint64 e : {irrf}) {
            testefolha::insereTabela(db(), e, QDate(2011, 4, 1), Irrf2011);
            testefolha::insereTabela(db(), e, QDate(2023, 5, 1), Irrf2023);
            testefolha::insereTabela(db(), e, QDate(2024, 2, 1), Irrf2024);
        }
    }
    qint64 id(int numero)
    {
        return valorSql(db(), QStringLiteral("select IDEVENTO from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = :S"),
                        {{"S", numero}})
            .toLongLong();
    }
    // A deduction event of the system number on the base of Parte.
    qint64 imposto(int numero, qint64 parte)
    {
        const qint64 e = evento(QByteArray::number(numero).rightJustified(4, '0').constData(), '2');
        sistema(numero, e);
        compoe(e, parte);
        return e;
    }
    void subtrai(qint64 idEvento, qint64 parte)
    {
        executaSql(db(), QStringLiteral("insert into FP_EVENTOS_COMPOSICAO (ID_EVENTOS, ID_EVENTOS_COMPOSICAO, SINAL) "
                                        "values (:E, :C, -1)"),
                   {{"E", idEvento}, {"C", parte}});
    }
    void salarioDe(const char* valor)
    {
        executaSql(db(), QStringLiteral("delete from FP_FUNCIONARIO_SADE_SALARIO"));
        salario(f, "2001-02-01", valor, "1");
    }
    // n dependants counted for income tax.
    void dependentes(int n)
    {
        executaSql(db(), QStringLiteral("delete from FP_DEPENDENTES_EMPRESA"));
        for (int i = 1; i <= n; ++i) {
            const qint64 dep = 9000 + i;
            executaSql(db(), QStringLiteral("update or insert into GE_PESSOAS (ID, NOME_RED, NOME) values (:I, 'FILHO', "
                                            "'FILHO') matching (ID)"),
                       {{"I", dep}});
            executaSql(db(), QStringLiteral("update or insert into FP_DEPENDENTES (ID, CODIGO, ID_PESSOA_RESP, "
                                            "ID_PESSOA_DEP) values (:I, :C, :P, :I) matching (ID)"),
                       {{"I", dep}, {"C", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))}, {"P", pessoa}});
            executaSql(db(), QStringLiteral("insert into FP_DEPENDENTES_EMPRESA (ID, ID_DEPENDENTES, ID_FUNCSADE, "
                                            "DATA_INICIAL, FLAG, TIPO) values (:I, :I, :F, '2000-01-01', 'S', 'I')"),
                       {{"I", dep}, {"F", f}});
        }
    }
    // The 13th salary (3350) with its INSS (3500), dependants' deduction (2200) and income tax
    // (3550) on it less both, with the tables of 2015, 2016 and 2024; the id of its income tax.
    qint64 decimoTerceiro()
    {
        for (int n : {3250, 3350, 3950, 4000, 4800, 4950, 5050, 6100})
            sistema(n, evento(QByteArray::number(n).constData(), '1'));
        sistema(3300, evento("3300", '2'));
        const qint64 decimo = id(3350);
        const qint64 inss13 = imposto(3500, decimo);
        const qint64 deducao13 = evento("2200", '3');
        sistema(2200, deducao13);
        const qint64 irrf13 = imposto(3550, decimo);
        subtrai(irrf13, inss13);
        subtrai(irrf13, deducao13);
        testefolha::insereTabela(db(), inss13, QDate(2016, 1, 1), Inss2016);
        testefolha::insereTabela(db(), inss13, QDate(2024, 1, 1), testefolha::Inss2024);
        testefolha::insereTabela(db(), deducao13, QDate(2015, 4, 1), {{"01", "0", "999999999.99", "0", "189.59"}});
        testefolha::insereTabela(db(), irrf13, QDate(2015, 4, 1), Irrf2015);
        testefolha::insereTabela(db(), irrf13, QDate(2024, 2, 1), Irrf2024);
        return irrf13;
    }
    // An alimony of the kind ('L' on the net pay) by its monthly and 13th-salary events, at the rate.
    void pensao(const char* tipo, qint64 mensal, qint64 decimo, const char* percentual)
    {
        executaSql(db(), QStringLiteral("delete from FP_PENSAO_FUNCIONARIO"));
        executaSql(db(), QStringLiteral("delete from FP_CONFIG_PENSAO"));
        executaSql(db(), QStringLiteral("insert into FP_CONFIG_PENSAO (ID, CODIGO, DESCRICAO, TIPO, EVENTO_MENSAL, "
                                        "EVENTO_13) values (1, '001', 'PENSAO', :T, :M, :D)"),
                   {{"T", tipo}, {"M", mensal ? QVariant(mensal) : QVariant()}, {"D", decimo ? QVariant(decimo) : QVariant()}});
        executaSql(db(), QStringLiteral("insert into FP_PENSAO_FUNCIONARIO (ID, CODIGO, ID_FUNC_SADE, ID_CONFIG_PENSAO, "
                                        "PERC_VALOR_TOTAL, DATA_INICIAL) values (1, '001', :F, 1, :P, '2001-02-01')"),
                   {{"F", f}, {"P", percentual}});
    }
    void regime(const char* tipo)
    {
        executaSql(db(), QStringLiteral("update GE_EMPRESAS_FOLHA set TIPO_REGIME = :R where ID_EMPRESA = :E"),
                   {{"R", tipo}, {"E", empresa}});
    }
    // The batch calculation of the employee for the month, paid on the date, as its screen runs it.
    std::unique_ptr<TProcessoCalculo> calcula(const QDate& mes, const QDate& pagamento, TTipoPagamento tipo = tpMensal,
                                              int sequencia = 1)
    {
        auto run = std::make_unique<TProcessoCalculo>(testefolha::opcoesDoCalculo(db(), f, empresa, tipo, mes, pagamento, sequencia));
        run->Executa();
        return run;
    }
    // The stored value or base of the system number's line in the month's movement ("-": no line,
    // "null": a line without it).
    std::string guardado(int numero, const QDate& mes, bool base = false, int tipo = 1090)
    {
        const QVariant v = valorSql(
            db(),
            QStringLiteral("select first 1 coalesce(cast(%1 as varchar(20)), 'null') from FP_MOVIMENTO m join "
                           "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS_SISTEMA_CONFIG s on "
                           "s.IDEVENTO = e.ID_EVENTO and s.IDEVENTOSISTEMA = :S where m.ID_FUNC_SADE = :F and "
                           "m.DATA_REF = :D and m.ID_TP_PAGAMENTO = :T")
                .arg(base ? QLatin1String("e.VALOR_BASE") : QLatin1String("e.VALOR")),
            {{"S", numero}, {"F", f}, {"D", mes}, {"T", tipo}});
        return v.isNull() ? std::string("-") : v.toString().toStdString();
    }
    static std::string erros(TProcessoCalculo& run)
    {
        std::string t;
        vcl::RecordSet& r = run.Critica().Erros();
        for (int i = 0; i < r.recordCount(); ++i) {
            r.moveTo(i);
            t += r.fieldByName(QStringLiteral("OCORRENCIA")).asString().section(QLatin1Char('\r'), -1).toStdString() + "|";
        }
        return t;
    }

    qint64 f = 0, pessoa = 0, inss = 0, irrf = 0, deducao = 0;
};

// The income tax is the lower of the tax on the base with the legal deductions and the tax on the
// income less the simplified discount (528.00 from May 2023, 564.80 from February 2024), each by
// the table in force on the payment date; the base stored is the one taxed. INSS goes by the
// competence. 3,000.00 of January 2024 paid on 5 February: 36.15 by the February table and the
// legal deductions, 13.20 by the discount; paid in January, the May 2023 table: 47.19 or 27.00.
TEST_F(Impostos, theIncomeTaxByThePaymentDateAndTheSimplifiedDiscount)
{
    struct Caso {
        const char* salario;
        int dependentes;
        QDate mes, pagamento;
        const char *inss, *irrf, *base;
    };
    const Caso casos[] = {
        {"3000.00", 0, QDate(2024, 1, 1), QDate(2024, 2, 5), "258.82", "13.20", "2435.20"},
        {"3000.00", 0, QDate(2024, 1, 1), QDate(2024, 1, 31), "258.82", "27.00", "2472.00"},
        // the deductions beyond the discount: 6,000.00 less 658.82 of INSS, 27.5 % less 896.00
        {"6000.00", 0, QDate(2024, 6, 1), QDate(2024, 6, 28), "658.82", "572.82", "5341.18"},
        {"6000.00", 2, QDate(2024, 6, 1), QDate(2024, 6, 28), "658.82", "468.55", "4962.00"},
        // one dependant: 21.93 by the deductions, 13.20 by the discount
        {"3000.00", 1, QDate(2024, 6, 1), QDate(2024, 6, 28), "258.82", "13.20", "2435.20"},
        // before May 2023 there is no discount: 2011's table on 3,000.00 less 11 % and 157.47
        {"3000.00", 1, QDate(2011, 6, 1), QDate(2011, 6, 30), "330.00", "83.30", "2512.53"},
        // the ceiling of the INSS of 2011
        {"5000.00", 0, QDate(2011, 6, 1), QDate(2011, 6, 30), "406.09", "539.38", "4593.91"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.salario) + " " + k.mes.toString().toStdString() + " "
                     + k.pagamento.toString().toStdString());
        salarioDe(k.salario);
        dependentes(k.dependentes);
        auto run = calcula(k.mes, k.pagamento);
        EXPECT_EQ(erros(*run), "");
        EXPECT_EQ(guardado(900, k.mes), k.inss);
        EXPECT_EQ(guardado(800, k.mes), k.irrf);
        EXPECT_EQ(guardado(800, k.mes, true), k.base);
    }
}

// A tax of 10.00 or less is not withheld on monthly income (Lei 9.430/96 art. 67, the shipped
// parameter 70); 10.01 is. The 13th salary, taxed exclusively at source, withholds any amount: 2.77
// on 2,500.00 in December 2024.
TEST_F(Impostos, theMinimumWithholding)
{
    struct Caso {
        const char* salario;
        const char* irrf;
    };
    // by the discount: 2957.30 - 564.80 = 2392.50, 7.5 % less 169.44 = 9.9975
    const Caso casos[] = {{"2957.30", "0.00"}, {"2957.41", "10.01"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.salario);
        salarioDe(k.salario);
        auto run = calcula(QDate(2024, 6, 1), QDate(2024, 6, 28));
        EXPECT_EQ(erros(*run), "");
        EXPECT_EQ(guardado(800, QDate(2024, 6, 1)), k.irrf);
    }

    decimoTerceiro();
    salarioDe("2500.00");
    auto run = calcula(QDate(2024, 12, 1), QDate(2024, 12, 20), tp13Salario, 2);
    EXPECT_EQ(erros(*run), "");
    EXPECT_EQ(guardado(3500, QDate(2024, 12, 1), false, 1093), "203.82");
    EXPECT_EQ(guardado(3550, QDate(2024, 12, 1), false, 1093), "2.77");
}

// A court order of a rate of the net pay: the net is the salary less INSS and the income tax,
// which the alimony itself lowers, so both are solved together and the alimony rounded once.
// RFB's own case (Solução de Consulta COSIT 354/2014): 30 % of the net of 9,200.00 with the
// tables of August 2016 is 2,329.85 of alimony and 862.94 of tax. In 2024, two dependants deduct
// too; 10 % of the net of 3,000.00 leaves the simplified discount lower (13.20); 15 % leaves a
// tax of 5.31 that is not withheld, so the whole net counts.
TEST_F(Impostos, theAlimonyOnTheNetPaySolvedWithTheIncomeTax)
{
    testefolha::insereTabela(db(), inss, QDate(2016, 1, 1), Inss2016);
    testefolha::insereTabela(db(), irrf, QDate(2015, 4, 1), Irrf2015);
    const qint64 mensal = evento("0170", '2');
    sistema(1700, mensal);
    compoe(mensal, id(50));
    subtrai(irrf, mensal);
    struct Caso {
        const char* salario;
        int dependentes;
        const char* percentual;
        QDate mes;
        const char *pensao, *base, *irrf, *baseIrrf, *liquido;
    };
    const Caso casos[] = {
        {"9200.00", 0, "30.00", QDate(2016, 8, 1), "2329.85", "7766.18", "862.94", "6299.27", "5436.33"},
        {"9200.00", 2, "30.00", QDate(2024, 6, 1), "2292.54", "7641.80", "649.34", "5619.42", "5349.26"},
        {"3000.00", 0, "10.00", QDate(2024, 6, 1), "272.80", "2727.98", "13.20", "2435.20", "2455.18"},
        {"3000.00", 0, "15.00", QDate(2024, 6, 1), "411.18", "2741.18", "0.00", "2330.00", "2330.00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.salario) + " " + k.percentual + " " + k.mes.toString().toStdString());
        salarioDe(k.salario);
        dependentes(k.dependentes);
        pensao("L", mensal, 0, k.percentual);
        auto run = calcula(k.mes, k.mes.addMonths(1).addDays(-1));
        EXPECT_EQ(erros(*run), "");
        EXPECT_EQ(guardado(1700, k.mes), k.pensao);
        EXPECT_EQ(guardado(1700, k.mes, true), k.base);
        EXPECT_EQ(guardado(800, k.mes), k.irrf);
        EXPECT_EQ(guardado(800, k.mes, true), k.baseIrrf);
        EXPECT_EQ(guardado(4750, k.mes), k.liquido);
    }

    // the 13th salary of 9,200.00 in December 2016 owes the same
    const qint64 irrf13 = decimoTerceiro();
    const qint64 decimo = evento("0171", '2');
    sistema(1750, decimo);
    compoe(decimo, id(3350));
    subtrai(irrf13, decimo);
    salarioDe("9200.00");
    dependentes(0);
    pensao("L", mensal, decimo, "30.00");
    auto run = calcula(QDate(2016, 12, 1), QDate(2016, 12, 20), tp13Salario, 2);
    EXPECT_EQ(erros(*run), "");
    EXPECT_EQ(guardado(3500, QDate(2016, 12, 1), false, 1093), "570.88");
    EXPECT_EQ(guardado(1750, QDate(2016, 12, 1), false, 1093), "2329.85");
    EXPECT_EQ(guardado(3550, QDate(2016, 12, 1), false, 1093), "862.94");
}

// A tax whose table does not cover its base is an error of the employee naming the event, the
// table and the date, and nothing of that employee is stored: the movement stored before stays.
// Beyond a finite last end INSS is that of the ceiling and income tax goes on at the last rate.
TEST_F(Impostos, aTableThatDoesNotCoverTheBaseStoresNothing)
{
    salarioDe("3000.00");
    calcula(QDate(2011, 6, 1), QDate(2011, 6, 30));
    // 3000.00 less 330.00 of INSS less 106.92 of income tax (15 % of 2670.00 less 293.58)
    ASSERT_EQ(guardado(4750, QDate(2011, 6, 1)), "2563.08");

    // June 2010: no table yet, INSS by the competence, income tax by the payment date
    {
        auto run = calcula(QDate(2010, 6, 1), QDate(2010, 6, 30));
        const std::string e = erros(*run);
        EXPECT_NE(e.find("Evento 0900-EVENTO 0900: não há tabela de valores em vigor em 01/06/2010."), std::string::npos) << e;
        EXPECT_EQ(run->Situacao().Calculados, 0);
        EXPECT_EQ(run->Situacao().ComErros, 1);
        EXPECT_EQ(valorSql(db(), QStringLiteral("select count(*) from FP_MOVIMENTO where DATA_REF = '2010-06-01'")).toInt(), 0);
    }
    // a gap between two brackets: 2700.00 less 297.00 of INSS; the month stored before stays
    executaSql(db(), QStringLiteral("update FP_VALORES_FAIXA set VALORINI = 2500 where VALORINI = 2347.86"));
    salarioDe("2700.00");
    {
        auto run = calcula(QDate(2011, 6, 1), QDate(2011, 6, 30));
        const std::string e = erros(*run);
        EXPECT_NE(e.find("Evento 0800-EVENTO 0800: a base 2.403,00 não está em nenhuma faixa da tabela de valores de "
                         "01/04/2011, em vigor em 30/06/2011."),
                  std::string::npos)
            << e;
        EXPECT_EQ(run->Situacao().ComErros, 1);
        EXPECT_EQ(guardado(4750, QDate(2011, 6, 1)), "2563.08");
    }
    // the last brackets typed with a finite end
    executaSql(db(), QStringLiteral("update FP_VALORES_FAIXA set VALORINI = 2347.86 where VALORINI = 2500"));
    executaSql(db(), QStringLiteral("delete from FP_VALORES_FAIXA where VALORINI = 3691.75"));
    executaSql(db(), QStringLiteral("update FP_VALORES_FAIXA set VALORFIM = 4000 where VALORINI = 3911.64"));
    salarioDe("5000.00");
    auto run = calcula(QDate(2011, 6, 1), QDate(2011, 6, 30));
    EXPECT_EQ(erros(*run), "");
    EXPECT_EQ(guardado(900, QDate(2011, 6, 1)), "406.09");
    EXPECT_EQ(guardado(800, QDate(2011, 6, 1)), "539.38");
}

// With the dependants' deduction not configured the income tax says so for the employee, who is
// counted with errors and stores nothing: no movement with null totals.
TEST_F(Impostos, aCalculationWithAnErrorStoresNothing)
{
    salarioDe("3000.00");
    executaSql(db(), QStringLiteral("delete from FP_EVENTOS_COMPOSICAO where ID_EVENTOS_COMPOSICAO = :D"), {{"D", deducao}});
    executaSql(db(), QStringLiteral("delete from FP_EVENTOS_SISTEMA_CONFIG where IDEVENTOSISTEMA = 2150"));
    auto run = calcula(QDate(2024, 6, 1), QDate(2024, 6, 28));
    EXPECT_NE(erros(*run).find("Evento de Sistema de Dedução de Dependentes não está associado"), std::string::npos);
    EXPECT_EQ(run->Situacao().Calculados, 0);
    EXPECT_EQ(run->Situacao().ComErros, 1);
    EXPECT_EQ(valorSql(db(), QStringLiteral("select count(*) from FP_MOVIMENTO")).toInt(), 0);
}

// A negative amount launched (older data: the entry refuses it) is an error of the employee that
// names the event, and nothing is stored.
TEST_F(Impostos, aNegativeLaunchIsAnErrorOfTheEmployee)
{
    salarioDe("3000.00");
    const qint64 premio = evento("0105", '1');
    testsupport::insereLancamento(db(), f, 1090, QStringLiteral("1"), QStringLiteral("N"), QDate(2024, 6, 1),
                                  {{QVariant(), premio, QVariant(), QVariant::fromValue(*vcl::Currency::parse("-100.00"))}});
    auto run = calcula(QDate(2024, 6, 1), QDate(2024, 6, 28));
    EXPECT_EQ(erros(*run), "Lançamento negativo do evento 0105-EVENTO 0105: valor -100,00. Informe um valor positivo.|");
    EXPECT_EQ(run->Situacao().ComErros, 1);
    EXPECT_EQ(valorSql(db(), QStringLiteral("select count(*) from FP_MOVIMENTO")).toInt(), 0);
}

}  // namespace

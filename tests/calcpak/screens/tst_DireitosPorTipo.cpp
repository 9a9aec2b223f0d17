// What the law gives each person, as the clerk calculates it through "Calculo" on a new
// installation's shipped plan and tables: an intern has a grant and a recess and no 13th salary; the
// apprentice's FGTS is 2 %; the maternity pay and the 13th of its months are the company's; a rate or
// an event the calculation needs and the office lacks stops the person's calculation in words; a
// month's complement of a back-dated raise is paid when the raise is agreed.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include <algorithm>

#include "../engine/FolhaDeTeste.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "screens/UnitCalculoSimples.h"
#include "support/CalculoTela.h"

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class DireitosPorTipo : public testsupport::CalculoTelaTest {
protected:
    testsupport::TestDatabase::Modelo modeloDoBanco() const override { return testsupport::TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        CalculoTelaTest::SetUp();
        empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
        centro = testsupport::insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("ADMINISTRAÇÃO"));
    }
    static void clica(QAbstractButton* b)
    {
        b->setFocus();
        QTest::keyClick(b, Qt::Key_Space);
    }
    // "Calculo" on the month for the codes: the kind box clicked (none: the monthly payroll), the
    // sequence chosen in its list, the 13th's second instalment when asked and without averages, the payment date typed when given; the log's question
    // answered Yes; the log's messages.
    std::string calculaNaTela(const QDate& mes, const QStringList& codigos, QAbstractButton* (*tipo)(TfrmCalculoSimples*) = nullptr,
                              bool segunda = false, const char* pagamento = nullptr, bool complemento = false,
                              int sequencia = 1)
    {
        TfrmCalculoSimples* f = abreCalculo(QStringLiteral("0001"), mes, codigos);
        if (!f)
            return "-";
        if (tipo)
            clica(tipo(f));
        if (sequencia > 1)
            f->cbSequencia->setFocus();
        for (int i = 1; i < sequencia; ++i)
            QTest::keyClick(f->cbSequencia, Qt::Key_Down);
        if (segunda)
            clica(f->RG13SalarioParcelas->button(1));
        if (tipo == decimo)
            clica(f->RGCalcularMedia->button(1));  // no variable pay to average
        if (complemento)
            clica(f->cbComplemento);
        if (pagamento) {
            digita(f->dtePagamento, QString::fromLatin1(pagamento));
            tecla(f, Qt::Key_Tab);
        }
        mensagens().limpar();
        mensagens().responder(mbYes);
        calcula(f);
        const std::string critica = mensagensDaCritica();
        f->close();
        return critica;
    }
    static QAbstractButton* decimo(TfrmCalculoSimples* f) { return f->cb13Sal; }
    static QAbstractButton* semanal(TfrmCalculoSimples* f) { return f->cbSemanal; }
    static QAbstractButton* quinzenal(TfrmCalculoSimples* f) { return f->cbQuinzenal; }
    // "Calculo" on the month's payroll of the period for the codes: its box clicked and its
    // sequence chosen; the log's messages.
    std::string calculaPeriodo(const QDate& mes, const QStringList& codigos, QAbstractButton* (*tipo)(TfrmCalculoSimples*),
                               int sequencia)
    {
        return calculaNaTela(mes, codigos, tipo, false, nullptr, false, sequencia);
    }
    // The person's salary stipulated by the period of the type ('2' fortnightly, '3' weekly).
    void salarioPorPeriodo(qint64 pessoa, const char* tipo)
    {
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set ID_TIPO_SALARIO = (select ID from GE_HELP where "
                               "CHAVE = 5 and CODIGO = :T) where ID_FUNC_SADE = :F"),
                {{"T", QLatin1String(tipo)}, {"F", pessoa}});
    }
    // "code value" of the person's stored lines of the kind and month, by the plan's codes.
    QStringList linhas(qint64 pessoa, int tipo, const QDate& mes, const char* complemento = "N")
    {
        return testsupport::valoresSql(
            db(), QStringLiteral("select v.CODIGO || ' ' || cast(sum(e.VALOR) as numeric(18, 2)) from FP_MOVIMENTO m join "
                                 "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS v on v.ID = e.ID_EVENTO "
                                 "where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = :T and m.DATA_REF = :R and "
                                 "m.COMPLEMENTO = :C and e.VALOR <> 0 group by v.CODIGO order by v.CODIGO"),
            {{"F", pessoa}, {"T", tipo}, {"R", mes}, {"C", complemento}});
    }
    static bool tem(const QStringList& Linhas, const char* Linha) { return Linhas.contains(QString::fromLatin1(Linha)); }
    // A leave of the code from the day, back on the return day.
    void afasta(qint64 pessoa, const char* codigo, const char* inicio, const char* retorno)
    {
        executa(QStringLiteral("insert into FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO, "
                               "DATA_RETORNO) values (:F, (select ID from GE_HELP where CHAVE = 204 and CODIGO = :C), :I, :R)"),
                {{"F", pessoa}, {"C", QLatin1String(codigo)}, {"I", QLatin1String(inicio)}, {"R", QLatin1String(retorno)}});
    }

    qint64 empresa = 0, centro = 0;
};

// PESSOA 00002, an intern with a grant of 1.200,00, beside PESSOA 00001, an employee of 3.000,00, in
// the 13th's runs of November and December 2026: the employee is paid her instalments (1.500,00 and
// 3.000,00 less it), the intern none and no FGTS on it (Lei 11.788/2008 arts. 12 and 13: a grant and
// a recess), which the log says under her as information.
TEST_F(DireitosPorTipo, anInternIsPaidNoThirteenthNorItsFgts)
{
    const qint64 empregada = testefolha::pessoaDesde2020(db(), empresa, centro, "00001", '0', "3000.00");
    const qint64 estagiaria = testefolha::pessoaDesde2020(db(), empresa, centro, "00002", '4', "1200.00");
    const std::string alerta =
        "Calculo: Func/SADE sem direito a 13 Salario: estagiário recebe bolsa e recesso, sem 13º salário (Lei 11.788/2008).";
    EXPECT_EQ(calculaNaTela(QDate(2026, 11, 1), {"00001", "00002"}, decimo), alerta);
    EXPECT_TRUE(tem(linhas(empregada, 1093, QDate(2026, 11, 1)), "0051 1500.00"));
    EXPECT_EQ(linhas(estagiaria, 1093, QDate(2026, 11, 1)), QStringList());
    EXPECT_EQ(calculaNaTela(QDate(2026, 12, 1), {"00001", "00002"}, decimo, true), alerta);
    EXPECT_TRUE(tem(linhas(empregada, 1093, QDate(2026, 12, 1)), "0050 3000.00"));
    EXPECT_EQ(linhas(estagiaria, 1093, QDate(2026, 12, 1)), QStringList());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", estagiaria}}), 0);
}

// An apprentice (SEFIP category 07) of 1.518,00: the new installation's June 2026 deposits 2 % of
// the pay, 30,36 (Lei 8.036/90 art. 15 par. 7). An office whose parameter has no rate calculates
// July with an error naming it, and stores nothing of the apprentice's July.
TEST_F(DireitosPorTipo, theApprenticesFgtsIsTwoPerCentAndItsRateMissingStopsTheMonth)
{
    const qint64 aprendiz = testefolha::pessoaDesde2020(db(), empresa, centro, "00003", '0', "1518.00");
    executa(QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set CATEGORIASEFIP = (select ID from GE_HELP where CHAVE = "
                           "200 and CODIGO = '07') where ID_FUNC_SADE = :F"),
            {{"F", aprendiz}});
    EXPECT_EQ(calculaNaTela(QDate(2026, 6, 1), {"00003"}), "");
    EXPECT_TRUE(tem(linhas(aprendiz, 1090, QDate(2026, 6, 1)), "0402 30.36")) << linhas(aprendiz, 1090, QDate(2026, 6, 1)).join(u'|').toStdString();

    executa(QStringLiteral("delete from FP_PARAMETRO_VALORES where ID_PARAMETRO = 20"));
    const std::string critica = calculaNaTela(QDate(2026, 7, 1), {"00003"});
    EXPECT_NE(critica.find("Parametro de Sistema FGTS - Menor Aprendiz está sem valor definido em 01/07/2026: o FGTS não "
                           "foi calculado."),
              std::string::npos)
        << critica;
    EXPECT_EQ(linhas(aprendiz, 1090, QDate(2026, 7, 1)), QStringList());
}

// A maternity leave from 01/03/2026, back on 29/06/2026 (Q1), of an employee of 3.000,00: April is
// the company's maternity pay, 3.000,00 (0018; Lei 8.213/91 art. 72 par. 1); December's 13th pays
// the eight months she worked, 2.000,00, and the four of the leave as the maternity 13th, 1.000,00
// (0055): the whole 13th. An installed office whose maternity code has no 13th event calculates the
// same December for another mother with an error naming the leave, not a 13th short of its months.
TEST_F(DireitosPorTipo, theMaternityPayAndItsThirteenthAreTheCompanysAndAMissingEventStops)
{
    const qint64 mae = testefolha::pessoaDesde2020(db(), empresa, centro, "00004", '0', "3000.00");
    const qint64 outra = testefolha::pessoaDesde2020(db(), empresa, centro, "00005", '0', "3000.00");
    afasta(mae, "Q1", "2026-03-01", "2026-06-29");
    afasta(outra, "Q1", "2026-03-01", "2026-06-29");
    EXPECT_EQ(calculaNaTela(QDate(2026, 4, 1), {"00004"}), "");
    const QStringList abril = linhas(mae, 1090, QDate(2026, 4, 1));
    EXPECT_TRUE(tem(abril, "0018 3000.00")) << abril.join(u'|').toStdString();
    EXPECT_FALSE(tem(abril, "0001 3000.00"));

    EXPECT_EQ(calculaNaTela(QDate(2026, 12, 1), {"00004"}, decimo, true), "");
    const QStringList dezembro = linhas(mae, 1093, QDate(2026, 12, 1));
    EXPECT_TRUE(tem(dezembro, "0050 2000.00")) << dezembro.join(u'|').toStdString();
    EXPECT_TRUE(tem(dezembro, "0055 1000.00")) << dezembro.join(u'|').toStdString();

    executa(QStringLiteral("update FP_CODIGO_AFASTAMENTO_CONF set ID_EVENTO_PGTO_13SALARIO = null"));
    const std::string critica = calculaNaTela(QDate(2026, 12, 1), {"00005"}, decimo, true);
    EXPECT_NE(critica.find("O afastamento Q1 de 01/03/2026 tem 4 meses de 13º salário pagos pela empresa e o código não "
                           "tem o evento de 13º salário que os paga"),
              std::string::npos)
        << critica;
    EXPECT_EQ(linhas(outra, 1093, QDate(2026, 12, 1)), QStringList());
}

// A sickness leave from 11/05/2026 of an office whose code P1 says the company pays 15 days and
// names no event to pay them: May stops naming the leave (Lei 8.213/91 art. 60 par. 3), instead of
// paying none of those days.
TEST_F(DireitosPorTipo, companyDaysOfALeaveWithoutTheirEventStopTheMonth)
{
    const qint64 pessoa = testefolha::pessoaDesde2020(db(), empresa, centro, "00006", '0', "3000.00");
    afasta(pessoa, "P1", "2026-05-11", "2026-07-01");
    executa(QStringLiteral("update FP_CODIGO_AFASTAMENTO_CONF set ID_EVENTO_PGTO_EMPRESA = null"));
    const std::string critica = calculaNaTela(QDate(2026, 5, 1), {"00006"});
    EXPECT_NE(critica.find("O afastamento P1 de 11/05/2026 tem 15 dias pagos pela empresa e o código não tem o evento que "
                           "os paga: configure-o em Códigos de Afastamento."),
              std::string::npos)
        << critica;
    EXPECT_EQ(linhas(pessoa, 1090, QDate(2026, 5, 1)), QStringList());
}

// A raise of 10 % agreed in May and back-dated to March (3.000,00 to 3.300,00): the complement of
// March is paid on 29/05/2026, when the agreement is signed, and pays the 300,00 of difference; a
// month's payroll paid then is still refused.
TEST_F(DireitosPorTipo, aComplementOfABackDatedRaiseIsPaidWhenTheRaiseIsAgreed)
{
    const qint64 pessoa = testefolha::pessoaDesde2020(db(), empresa, centro, "00007", '0', "3000.00");
    EXPECT_EQ(calculaNaTela(QDate(2026, 3, 1), {"00007"}), "");
    testefolha::salarioDoFuncionario(db(), pessoa, "2026-03-01", "3300.00", "1");
    mensagens().limpar();
    calculaNaTela(QDate(2026, 3, 1), {"00007"}, nullptr, false, "29/05/2026", true);
    EXPECT_FALSE(mensagens().textos().contains(u("Data de pagamento inválida!"))) << mensagens().textos().join(u'|').toStdString();
    EXPECT_TRUE(tem(linhas(pessoa, 1090, QDate(2026, 3, 1), "S"), "0001 300.00"))
        << linhas(pessoa, 1090, QDate(2026, 3, 1), "S").join(u'|').toStdString();

    calculaNaTela(QDate(2026, 4, 1), {"00007"}, nullptr, false, "29/06/2026");
    EXPECT_TRUE(mensagens().textos().contains(u("Data de pagamento inválida!")));
    EXPECT_EQ(linhas(pessoa, 1090, QDate(2026, 4, 1)), QStringList());
}

// One person of a kind, alone in company 0001, through the vacation and the termination screens: a
// case names the person's kind, pay and admission, and what the screen's critique says ("" for
// nothing) and the stored lines must and must not hold ("code value", or a code alone).
struct CasoDoTipo {
    const char* nome;
    char tipo;
    const char* salario;
    QDate admissao;
    const char* critica;
    QStringList tem, naoTem;
};

void PrintTo(const CasoDoTipo& c, std::ostream* os) { *os << c.nome; }

class DireitosDoTipoNasTelas : public DireitosPorTipo, public ::testing::WithParamInterface<CasoDoTipo> {
protected:
    void SetUp() override
    {
        DireitosPorTipo::SetUp();
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        const CasoDoTipo& c = GetParam();
        pessoa = testefolha::pessoaDesde2020(db(), empresa, centro, "00001", c.tipo, c.salario);
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = :A, DATA_OPC_FGTS = :A where ID = :F"),
                {{"A", c.admissao}, {"F", pessoa}});
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set DATA = :A where ID_FUNC_SADE = :F"),
                {{"A", c.admissao}, {"F", pessoa}});
    }
    // Every stored line of the kind the case asks for is there, none of those it forbids.
    void confere(int tipo, const QDate& mes)
    {
        const CasoDoTipo& c = GetParam();
        const QStringList l = linhas(pessoa, tipo, mes);
        // a line as given, or a code alone with any value
        const auto ha = [&l](const QString& t) {
            return std::any_of(l.begin(), l.end(), [&t](const QString& x) { return x == t || x.startsWith(t + u' '); });
        };
        for (const QString& t : c.tem)
            EXPECT_TRUE(ha(t)) << t.toStdString() << " not in " << l.join(u'|').toStdString();
        for (const QString& t : c.naoTem)
            EXPECT_FALSE(ha(t)) << t.toStdString() << " in " << l.join(u'|').toStdString();
        if (*c.critica) {
            EXPECT_EQ(l, QStringList());
        }
    }
    // The critique's errors contain the case's words, or are none.
    static void confereCritica(const std::string& erros)
    {
        const std::string esperada = GetParam().critica;
        if (esperada.empty()) {
            EXPECT_EQ(erros, "");
        } else {
            EXPECT_NE(erros.find(esperada), std::string::npos) << erros;
        }
    }
    qint64 pessoa = 0;
};

// June 2026's monthly payroll through "Calculo": each kind is paid its own pay event and withheld its
// own taxes; the employee and the domestic worker deposit 8 % of FGTS (Lei 8.036/90 art. 15; LC
// 150/2015 art. 21), the domestic worker 3,2 % more in place of the fine (LC 150/2015 art. 22), the partner and the self-employed pay 11 % of INSS (Lei 8.212/91 art. 21 § 2),
// the intern neither (Lei 11.788/2008 arts. 3 and 12).
using MesDoTipo = DireitosDoTipoNasTelas;
TEST_P(MesDoTipo, theMonthlyPayrollPaysAndWithholdsByTheKind)
{
    confereCritica(calculaNaTela(QDate(2026, 6, 1), {"00001"}));
    confere(1090, QDate(2026, 6, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, MesDoTipo,
    ::testing::Values(CasoDoTipo{"employee", '0', "3000.00", QDate(2020, 1, 2), "", {"0001 3000.00", "0200", "0402 240.00"},
                                 {"0418"}},
                      CasoDoTipo{"partner", '1', "6000.00", QDate(2020, 1, 2), "", {"0004 6000.00", "0203 660.00", "0215"},
                                 {"0200", "0402"}},
                      CasoDoTipo{"self_employed", '2', "5000.00", QDate(2020, 1, 2), "", {"0005 5000.00", "0204 550.00"},
                                 {"0200", "0402"}},
                      CasoDoTipo{"domestic_worker", '3', "1800.00", QDate(2020, 1, 2), "",
                                 {"0006 1800.00", "0200", "0402 144.00", "0418 57.60"}, {}},
                      CasoDoTipo{"intern", '4', "1200.00", QDate(2025, 1, 2), "", {"0007 1200.00"}, {"0200", "0402"}}),
    [](const ::testing::TestParamInfo<CasoDoTipo>& i) { return std::string(i.param.nome); });

// 30 days of vacation from 01/06/2026: the employee and the domestic worker are paid it with its
// third (CLT art. 129, Constituição art. 7 XVII; LC 150/2015 art. 17), the intern the recess of her
// grant and no third (Lei 11.788/2008 art. 13); the partner and the self-employed are individual
// contributors (Lei 8.212/91 art. 12 V): the screen refuses them in words naming the kind, nothing
// stored.
using FeriasDoTipo = DireitosDoTipoNasTelas;
TEST_P(FeriasDoTipo, theVacationScreenPaysWhatTheKindHasARightTo)
{
    confereCritica(ferias("01/06/2026", "30/06/2026"));
    confere(1094, QDate(2026, 6, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, FeriasDoTipo,
    ::testing::Values(CasoDoTipo{"employee", '0', "3000.00", QDate(2020, 1, 2), "", {"0040 3000.00", "0041 1000.00"}, {}},
                      CasoDoTipo{"partner", '1', "6000.00", QDate(2020, 1, 2),
                                 "Func/SADE sem direito a férias: sócio é contribuinte individual", {}, {}},
                      CasoDoTipo{"self_employed", '2', "5000.00", QDate(2020, 1, 2),
                                 "Func/SADE sem direito a férias: autônomo é contribuinte individual", {}, {}},
                      CasoDoTipo{"domestic_worker", '3', "1800.00", QDate(2020, 1, 2), "", {"0040 1800.00", "0041 600.00"}, {}},
                      CasoDoTipo{"intern", '4', "1200.00", QDate(2025, 1, 2), "", {"0046 1200.00"}, {"0040", "0041"}}),
    [](const ::testing::TestParamInfo<CasoDoTipo>& i) { return std::string(i.param.nome); });

// A dismissal on 30/06/2026 on the termination screen, the notice of 30 days indemnified and an FGTS
// balance of 10.000,00 typed: the employee is paid the notice, the 40 % fine and the FGTS of the
// 13th; the domestic worker the 13th's FGTS too (LC 150/2015 art. 21), its 3,2 %, and no fine (art.
// 22: the 3,2 % deposited each month stands for it); the intern of 02/01/2026 the recess not taken, 6/12 of
// 30 days of her 1.200,00 grant (Lei 11.788/2008 art. 13 par. 2), and no notice, worked or
// indemnified, nor a third; the partner and the self-employed have no termination, said in words.
using RescisaoDoTipo = DireitosDoTipoNasTelas;
TEST_P(RescisaoDoTipo, theTerminationScreenPaysWhatTheKindHasARightTo)
{
    mensagens().responder(mbYes);  // the periods nobody recorded are paid
    confereCritica(demite("00001", "30/06/2026", "10000,00"));
    confere(1095, QDate(2026, 6, 30));  // a termination is dated its leaving day
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, RescisaoDoTipo,
    ::testing::Values(CasoDoTipo{"employee", '0', "3000.00", QDate(2020, 1, 2), "", {"0062", "0406", "0403"}, {}},
                      CasoDoTipo{"partner", '1', "6000.00", QDate(2020, 1, 2), "Func/SADE sem rescisão: sócio", {}, {}},
                      CasoDoTipo{"self_employed", '2', "5000.00", QDate(2020, 1, 2), "Func/SADE sem rescisão: autônomo", {}, {}},
                      CasoDoTipo{"domestic_worker", '3', "1800.00", QDate(2020, 1, 2), "", {"0062", "0403", "0419"}, {"0406"}},
                      CasoDoTipo{"intern", '4', "1200.00", QDate(2026, 1, 2), "", {"0046 600.00"},
                                 {"0040", "0061", "0062", "0064", "0065"}}),
    [](const ::testing::TestParamInfo<CasoDoTipo>& i) { return std::string(i.param.nome); });

// PESSOA 00008, paid 1.500,00 a week: June 2026's five weeks of the calendar (four whole, and 29 and
// 30) pay 1.500,00 four times and 428,57 (2/7), no tax. The month's closing, the monthly payroll run
// after them, pays no salary and taxes the month's 6.428,57: INSS 6.428,57 x 14 % - 198,49 =
// 701,51; FGTS 8 %, 514,29; IRRF (6.428,57 - 701,51) x 27,5 % - 908,73 = 666,21 less the reduction
// 978,62 - 0,133145 x 6.428,57 = 122,69: 543,52 (Lei 8.212/91 art. 28 I, Lei 8.036/90 art. 15, Lei
// 15.270/2025). What the closing withheld, 1.245,03, is the negative balance July's first week takes back.
TEST_F(DireitosPorTipo, theWeeklyWorkersMonthIsTaxedByItsClosing)
{
    const qint64 semanal = testefolha::pessoaDesde2020(db(), empresa, centro, "00008", '0', "1500.00");
    salarioPorPeriodo(semanal, "3");
    for (int semana = 1; semana <= 5; ++semana) {
        EXPECT_EQ(calculaPeriodo(QDate(2026, 6, 1), {"00008"}, DireitosPorTipo::semanal, semana), "") << semana;
        const QStringList l = testsupport::valoresSql(
            db(), QStringLiteral("select v.CODIGO || ' ' || cast(e.VALOR as numeric(18, 2)) from FP_MOVIMENTO m join "
                                 "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS v on v.ID = e.ID_EVENTO "
                                 "where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = 1091 and m.SEQUENCIA = :S and "
                                 "e.VALOR <> 0 and v.CLASSE in ('1', '2') order by v.CODIGO"),
            {{"F", semanal}, {"S", QString::number(semana)}});
        EXPECT_EQ(l, QStringList{semana < 5 ? QStringLiteral("0001 1500.00") : QStringLiteral("0001 428.57")}) << semana;
    }
    EXPECT_EQ(calculaNaTela(QDate(2026, 6, 1), {"00008"}), "");
    const QStringList fechamento = linhas(semanal, 1090, QDate(2026, 6, 1));
    for (const char* l : {"0200 701.51", "0402 514.29", "0210 543.52"})
        EXPECT_TRUE(tem(fechamento, l)) << l << " not in " << fechamento.join(u'|').toStdString();
    EXPECT_FALSE(tem(fechamento, "0001 6428.57")) << fechamento.join(u'|').toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_MOVIMENTO_EVENTOS e join FP_MOVIMENTO m on m.ID = "
                                   "e.ID_MOVIMENTO where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = 1090 and "
                                   "e.ID_EVENTO = 1 and e.VALOR <> 0"),
                    {{"F", semanal}}),
              0);
    // what the closing withheld beyond the month's pay left is taken back by July's first week
    EXPECT_EQ(calculaPeriodo(QDate(2026, 7, 1), {"00008"}, DireitosPorTipo::semanal, 1), "");
    const QStringList julho = linhas(semanal, 1091, QDate(2026, 7, 1));
    EXPECT_TRUE(tem(julho, "0243 1245.03")) << julho.join(u'|').toStdString();
}

// PESSOA 00009, paid 2.800,00 a fortnight: each fortnight pays the fortnight's salary whatever its
// days (CLT arts. 64 and 459), 16 to 31 July 2026 and 16 to 28 February 2026 alike; July's closing
// taxes the month's 5.600,00: INSS 5.600,00 x 14 % - 198,49 = 585,51, FGTS 448,00, IRRF by the
// simplified discount, larger than the INSS, (5.600,00 - 607,20) x 27,5 % - 908,73 = 464,29 less
// 978,62 - 0,133145 x 5.600,00 = 233,01: 231,28.
TEST_F(DireitosPorTipo, aFortnightlySalaryIsTheFortnightsAndItsMonthIsTaxedByItsClosing)
{
    const qint64 quinzenal = testefolha::pessoaDesde2020(db(), empresa, centro, "00009", '0', "2800.00");
    salarioPorPeriodo(quinzenal, "2");
    for (const QDate& mes : {QDate(2026, 2, 1), QDate(2026, 7, 1)})
        for (int quinzena = 1; quinzena <= 2; ++quinzena) {
            EXPECT_EQ(calculaPeriodo(mes, {"00009"}, DireitosPorTipo::quinzenal, quinzena), "") << quinzena;
            const QStringList l = testsupport::valoresSql(
                db(), QStringLiteral("select v.CODIGO || ' ' || cast(e.VALOR as numeric(18, 2)) from FP_MOVIMENTO m join "
                                     "FP_MOVIMENTO_EVENTOS e on e.ID_MOVIMENTO = m.ID join FP_EVENTOS v on v.ID = "
                                     "e.ID_EVENTO where m.ID_FUNC_SADE = :F and m.ID_TP_PAGAMENTO = 1092 and m.DATA_REF = "
                                     ":R and m.SEQUENCIA = :S and e.VALOR <> 0 and v.CLASSE in ('1', '2')"),
                {{"F", quinzenal}, {"R", mes}, {"S", QString::number(quinzena)}});
            EXPECT_EQ(l, QStringList{QStringLiteral("0001 2800.00")}) << mes.month() << "/" << quinzena;
        }
    EXPECT_EQ(calculaNaTela(QDate(2026, 7, 1), {"00009"}), "");
    const QStringList fechamento = linhas(quinzenal, 1090, QDate(2026, 7, 1));
    for (const char* l : {"0200 585.51", "0402 448.00", "0210 231.28"})
        EXPECT_TRUE(tem(fechamento, l)) << l << " not in " << fechamento.join(u'|').toStdString();
}

// PESSOA 00010, paid 600,00 a week since 2020: the 13th is a twelfth of December's remuneration a
// month (Lei 4.090/62 art. 1 § 1), and December 2026 holds five weeks (its 28th to 31st are four
// days of the last): 3.000,00; its first instalment, paid in November, half of October's five
// weeks (Lei 4.749/65 art. 2): 1.500,00. The registry's count of weeks, 4, is not the month's.
TEST_F(DireitosPorTipo, aWeeklyWorkersThirteenthIsTheWeeksOfItsMonth)
{
    const qint64 semanal = testefolha::pessoaDesde2020(db(), empresa, centro, "00010", '0', "600.00");
    salarioPorPeriodo(semanal, "3");
    executa(QStringLiteral("update FP_FUNCIONARIO_SADE set QUANTIDADE_SEMANAS = 4 where ID = :F"), {{"F", semanal}});
    EXPECT_EQ(calculaNaTela(QDate(2026, 11, 1), {"00010"}, decimo), "");
    const QStringList novembro = linhas(semanal, 1093, QDate(2026, 11, 1));
    EXPECT_TRUE(tem(novembro, "0051 1500.00")) << novembro.join(u'|').toStdString();
    EXPECT_EQ(calculaNaTela(QDate(2026, 12, 1), {"00010"}, decimo, true), "");
    const QStringList dezembro = linhas(semanal, 1093, QDate(2026, 12, 1));
    EXPECT_TRUE(tem(dezembro, "0050 3000.00")) << dezembro.join(u'|').toStdString();
}

// PESSOA 00011, a domestic worker of 1.800,00: December 2026's 13th deposits the FGTS's 8 %, 144,00,
// and the compensatory 3,2 %, 57,60, on it (LC 150/2015 arts. 21, 22 and 34 V).
TEST_F(DireitosPorTipo, theDomesticWorkersThirteenthDepositsTheCompensatoryThreePointTwo)
{
    const qint64 domestica = testefolha::pessoaDesde2020(db(), empresa, centro, "00011", '3', "1800.00");
    EXPECT_EQ(calculaNaTela(QDate(2026, 12, 1), {"00011"}, decimo, true), "");
    const QStringList dezembro = linhas(domestica, 1093, QDate(2026, 12, 1));
    for (const char* l : {"0403 144.00", "0419 57.60"})
        EXPECT_TRUE(tem(dezembro, l)) << l << " not in " << dezembro.join(u'|').toStdString();
}

// PESSOA 00002, a partner on 6.000,00 of pró-labore who leaves on 30/06/2026: June's monthly payroll
// pays the last pró-labore with its INSS, 11 % (Lei 8.212/91 art. 21), 660,00, and its IRRF, (6.000,00
// - 607,20) x 27,5 % - 908,73 - (978,62 - 0,133145 x 6.000,00) = 380,02 (Lei 15.270/2025): 4.959,98.
TEST_F(DireitosPorTipo, aLeavingPartnersMonthlyPayrollPaysTheLastProLabore)
{
    const qint64 socio = testefolha::pessoaDesde2020(db(), empresa, centro, "00002", '1', "6000.00");
    executa(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = '2026-06-30' where ID = :F"), {{"F", socio}});
    EXPECT_EQ(calculaNaTela(QDate(2026, 6, 1), {"00002"}), "");
    const QStringList junho = linhas(socio, 1090, QDate(2026, 6, 1));
    for (const char* l : {"0004 6000.00", "0203 660.00", "0215 380.02"})
        EXPECT_TRUE(tem(junho, l)) << l << " not in " << junho.join(u'|').toStdString();
}

}  // namespace

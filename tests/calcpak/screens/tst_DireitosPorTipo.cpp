// What the law gives each person, as the clerk calculates it through "Calculo" on a new
// installation's shipped plan and tables: an intern has a grant and a recess and no 13th salary; the
// apprentice's FGTS is 2 %; the maternity pay and the 13th of its months are the company's; a rate or
// an event the calculation needs and the office lacks stops the person's calculation in words; a
// month's complement of a back-dated raise is paid when the raise is agreed.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>

#include "../engine/FolhaDeTeste.h"
#include "controls/DBControls.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "support/Cadastros.h"
#include "support/ReportText.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "screens/UnitCalculoSimples.h"
#include "dirf/UnitIntegracaoDIRF.h"
#include "sefip/UnitIntegracaoSEFIP.h"
#include "sefip/UnitRegistrosSEFIP.h"
#include "support/CalculoTela.h"
#include "support/RaisNaTela.h"

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class DireitosPorTipo : public testsupport::RaisNaTela<testsupport::CalculoTelaTest> {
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

    void TearDown() override
    {
        SetReportOutputFile(QString());
        CalculoTelaTest::TearDown();
    }
    // What the guide asks of company 0001: its CNPJ and address, and from the date its Simples
    // option (the company form's "0" not an optant, "1" a micro-enterprise), commerce's FPAS 515,
    // RAT 2 % with a FAP of 1 and the GPS code.
    void guiaDaEmpresa(const char* desde, const char* simples, const char* codigo)
    {
        executa(QStringLiteral("update GE_EMPRESAS set TIPO_DOC = '3', NUM_DOC = '12345678000195', ENDERECO = 'RUA DAS "
                               "FLORES', NUMERO = '10', BAIRRO = 'CENTRO', CEP = '01310100' where ID = :E"),
                {{"E", empresa}});
        executa(QStringLiteral("insert into GE_EMPRESAS_SIMPLES (ID_EMPRESA, DATA, SIMPLES, ID_FPAS, ID_GPS, RAT, FAP) values "
                               "(:E, :D, :S, (select ID from FP_FPAS where CODIGO = '000515'), :G, 2, 1)"),
                {{"E", empresa}, {"D", QLatin1String(desde)}, {"S", QLatin1String(simples)},
                 {"G", testsupport::idHelp(db(), 4, QLatin1String(codigo))}});
    }
    // The company's guide of the month (its 13th salary's when decimo) printed by OK: the messages
    // (those that refused it), "6 <INSS>", "9 <other entities>" and "11 <total>" of its first copy,
    // and its text.
    struct Guia {
        std::string erros;
        QStringList campos;
        QString texto;
    };
    Guia guia(const QDate& mes, bool decimo = false)
    {
        auto* f = abre<TfrmGuiaGPSFolha>(QStringLiteral("TfrmGuiaGPSFolha"));
        if (!f)
            return {"no form", {}, {}};
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        f->dtRef->setDate(mes);
        if (decimo)
            for (QAbstractButton* caixa : {static_cast<QAbstractButton*>(f->cbMensal), static_cast<QAbstractButton*>(f->cb13Sal)})
                clica(caixa);
        escolhe(f->cbSeparaCCusto, u("1 -  Não separar"));
        escolhe(f->ComboBoxVencGuia, u("1 -  SIM"));
        const QString pdf = pasta.filePath(QStringLiteral("guia.pdf"));
        QFile::remove(pdf);
        SetReportOutputFile(pdf);
        mensagens().limpar();
        teclaOk(f);
        f->close();
        const std::string erros = mensagens().textos().join(u'|').toStdString();
        if (!QFile::exists(pdf))
            return {erros, {}, {}};
        const testsupport::PaginasPdf paginas(pdf);
        return {erros,
                {u("6 ") + testsupport::valoresDoCampo(paginas, "VALOR DO INSS").value(0),
                 u("9 ") + testsupport::valoresDoCampo(paginas, "ENTIDADES").value(0),
                 u("11 ") + testsupport::valoresDoCampo(paginas, "TOTAL").value(0)},
                testsupport::pdfText(pdf)};
    }

    QTemporaryDir pasta;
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

// What each kind of person is given by each route, one person alone in company 0001 of a new
// installation: a row of the table is a kind, a cell what a route stores for it (the lines its
// payment must and must not hold: "code value", or a code alone with any value; the figures a guide
// or a file gives) or the refusal the route says in words naming the kind, nothing stored.
struct TipoNaMatriz {
    const char* nome;
    char tipo;              // FP_FUNCIONARIO_SADE.TIPO_SADE
    char periodo;           // the salary's type: '1' the month's, '2' a fortnight's, '3' a week's
    const char* categoria;  // the SEFIP category the clerk types in the salary dialog ("": none, the intern's)
    const char* salario;
    QDate admissao;
};

void PrintTo(const TipoNaMatriz& c, std::ostream* os) { *os << c.nome; }

const TipoNaMatriz Tipos[] = {
    {"employee", '0', '1', "01", "3000.00", QDate(2020, 1, 2)},
    {"apprentice", '0', '1', "07", "1518.00", QDate(2025, 1, 2)},
    {"partner", '1', '1', "11", "6000.00", QDate(2020, 1, 2)},
    {"self_employed", '2', '1', "13", "5000.00", QDate(2020, 1, 2)},
    {"domestic_worker", '3', '1', "06", "1800.00", QDate(2020, 1, 2)},
    {"intern", '4', '1', "", "1200.00", QDate(2025, 1, 2)},
    {"weekly", '0', '3', "01", "1500.00", QDate(2020, 1, 2)},
    {"fortnightly", '0', '2', "01", "2800.00", QDate(2020, 1, 2)},
};

enum class Rota { Adiantamento, Mes, Decimo1, Decimo2, Ferias, Rescisao, Gps, Sefip, Dirf, Rais };
const char* const NomeDaRota[] = {"advance", "month", "13th first", "13th second", "vacation", "termination", "GPS", "SEFIP 30", "DIRF",
                                  "RAIS"};

struct Celula {
    const char* recusa = "";
    QStringList tem, naoTem;
};

const char* const DirfDe2026 = "Não há DIRF do ano-calendário 2026: os rendimentos pagos e o imposto retido a partir de "
                               "01/01/2025 são declarados pela EFD-Reinf e pelo eSocial.";

// The table's cells by the kind's name and the route.
const std::map<std::pair<std::string, Rota>, Celula>& Matriz()
{
    using R = Rota;
    static const std::map<std::pair<std::string, Rota>, Celula> m = {
        // June 2026's advance, 40 % of the month's pay as the registry gives it; a salary of a week or a
        // fortnight has none, its period's payroll pays it when the period ends (CLT art. 459).
        {{"employee", R::Adiantamento}, {"", {"0030 1200.00"}, {"0200", "0402"}}},
        {{"apprentice", R::Adiantamento}, {"", {"0030 607.20"}, {"0200", "0402"}}},
        {{"partner", R::Adiantamento}, {"", {"0030 2400.00"}, {"0203"}}},
        {{"self_employed", R::Adiantamento}, {"", {"0030 2000.00"}, {"0204"}}},
        {{"domestic_worker", R::Adiantamento}, {"", {"0030 720.00"}, {"0200", "0402", "0418"}}},
        {{"intern", R::Adiantamento}, {"", {"0030 480.00"}, {}}},
        {{"weekly", R::Adiantamento}, {"Funcionário/SADE de salário semanal: cada período paga o seu salário na folha semanal", {}, {}}},
        {{"fortnightly", R::Adiantamento},
         {"Funcionário/SADE de salário quinzenal: cada período paga o seu salário na folha quinzenal", {}, {}}},

        // June 2026's monthly payroll: each kind its own pay event and its own taxes, the advance taken
        // back; the employee and the domestic worker deposit 8 % of FGTS (Lei 8.036/90 art. 15; LC
        // 150/2015 art. 21), the apprentice 2 % (art. 15 § 7), the domestic worker 3,2 % more in place
        // of the fine (LC 150/2015 art. 22); INSS by the 2026 table, each band on its part (3.000,00:
        // 248,60; 1.518,00: 113,85; 1.800,00: 137,68); the partner and the self-employed pay 11 % (Lei
        // 8.212/91 art. 21 § 2), the partner's IRRF (6.000,00 - 607,20) x 27,5 % - 908,73 - (978,62 -
        // 0,133145 x 6.000,00) = 380,02, the self-employed's reduced to none (Lei 15.270/2025); the
        // intern neither INSS nor FGTS (Lei 11.788/2008 arts. 3 and 12). The month of a salary of a
        // week (1.500,00: June's five weeks, 6.428,57) or a fortnight (2.800,00: 5.600,00) is its
        // closing, which pays no salary and taxes the month: INSS 701,51 and 585,51, FGTS 514,29 and
        // 448,00, IRRF 543,52 and 231,28 (Lei 8.212/91 art. 28 I).
        {{"employee", R::Mes}, {"", {"0001 3000.00", "0200 248.60", "0402 240.00", "0230 1200.00"}, {"0210", "0418"}}},
        {{"apprentice", R::Mes}, {"", {"0001 1518.00", "0200 113.85", "0402 30.36"}, {"0210", "0418"}}},
        {{"partner", R::Mes}, {"", {"0004 6000.00", "0203 660.00", "0215 380.02"}, {"0200", "0402"}}},
        {{"self_employed", R::Mes}, {"", {"0005 5000.00", "0204 550.00"}, {"0200", "0402", "0216"}}},
        {{"domestic_worker", R::Mes}, {"", {"0006 1800.00", "0200 137.68", "0402 144.00", "0418 57.60"}, {"0210"}}},
        {{"intern", R::Mes}, {"", {"0007 1200.00"}, {"0200", "0402", "0210"}}},
        {{"weekly", R::Mes}, {"", {"0200 701.51", "0402 514.29", "0210 543.52"}, {"0001", "0230"}}},
        {{"fortnightly", R::Mes}, {"", {"0200 585.51", "0402 448.00", "0210 231.28"}, {"0001", "0230"}}},

        // The 13th salary (Lei 4.090/62, Lei 4.749/65; LC 150/2015 art. 19): half in November, the rest
        // in December with its INSS on the whole (art. 28 § 7) and its IRRF apart; the FGTS on each
        // instalment (8 %, the apprentice's 2 %, the domestic worker's 3,2 % beside it). A week's salary
        // gives December's 31 days at a seventh of it each, 6.642,86 (October's the first instalment's
        // half, 3.321,43), a fortnight's two fortnights, 5.600,00: INSS 731,51 and 585,51; IRRF (6.642,86 -
        // 731,51) x 27,5 % - 908,73 = 716,89 less 978,62 - 0,133145 x 6.642,86 = 94,16: 622,73, and
        // (5.600,00 - 585,51) x 27,5 % - 908,73 = 470,25 less 233,01 = 237,24. The partner, the
        // self-employed and the intern have none.
        {{"employee", R::Decimo1}, {"", {"0051 1500.00", "0403 120.00"}, {"0201"}}},
        {{"apprentice", R::Decimo1}, {"", {"0051 759.00", "0403 15.18"}, {"0201"}}},
        {{"partner", R::Decimo1}, {"Func/SADE sem direito a 13 Salario: sócio", {}, {}}},
        {{"self_employed", R::Decimo1}, {"Func/SADE sem direito a 13 Salario: autônomo", {}, {}}},
        {{"domestic_worker", R::Decimo1}, {"", {"0051 900.00", "0403 72.00", "0419 28.80"}, {"0201"}}},
        {{"intern", R::Decimo1}, {"Func/SADE sem direito a 13 Salario: estagiário", {}, {}}},
        {{"weekly", R::Decimo1}, {"", {"0051 3321.43", "0403 265.71"}, {"0201"}}},
        {{"fortnightly", R::Decimo1}, {"", {"0051 2800.00", "0403 224.00"}, {"0201"}}},
        {{"employee", R::Decimo2}, {"", {"0050 3000.00", "0231 1500.00", "0201 248.60", "0403 120.00"}, {"0211"}}},
        {{"apprentice", R::Decimo2}, {"", {"0050 1518.00", "0231 759.00", "0201 113.85", "0403 15.18"}, {"0211"}}},
        {{"partner", R::Decimo2}, {"Func/SADE sem direito a 13 Salario: sócio", {}, {}}},
        {{"self_employed", R::Decimo2}, {"Func/SADE sem direito a 13 Salario: autônomo", {}, {}}},
        {{"domestic_worker", R::Decimo2}, {"", {"0050 1800.00", "0231 900.00", "0201 137.68", "0403 72.00", "0419 28.80"}, {"0211"}}},
        {{"intern", R::Decimo2}, {"Func/SADE sem direito a 13 Salario: estagiário", {}, {}}},
        {{"weekly", R::Decimo2}, {"", {"0050 6642.86", "0231 3321.43", "0201 731.51", "0211 622.73", "0403 265.71"}, {}}},
        {{"fortnightly", R::Decimo2}, {"", {"0050 5600.00", "0231 2800.00", "0201 585.51", "0211 237.24", "0403 224.00"}, {}}},

        // 30 days from 01/06/2026 of the oldest period, whose time to be granted ended: paid in double
        // (CLT art. 137; the apprentice's of 2025 is in its time, single) with the third (Constituição art. 7 XVII; LC 150/2015 art. 17); INSS and FGTS
        // on the single pay, not on the double's part (Lei 8.212/91 art. 28 § 9 d); IRRF on it all.
        // 30 days of a week's salary are 6.428,57, of a fortnight's 5.600,00 (INSS by its bands, 988,09
        // at the ceiling and 846,85). The intern's recess of her grant, no third, nothing in double
        // (Lei 11.788/2008 art. 13); the partner and the self-employed are individual contributors
        // (Lei 8.212/91 art. 12 V), refused in words.
        {{"employee", R::Ferias},
         {"", {"0040 3000.00", "0041 1000.00", "0045 3000.00", "0049 1000.00", "0202 368.60", "0402 320.00", "0212 1124.29"}, {}}},
        {{"apprentice", R::Ferias}, {"", {"0040 1518.00", "0041 506.00", "0202 157.84", "0402 40.48"}, {"0045", "0049", "0212"}}},
        {{"partner", R::Ferias}, {"Func/SADE sem direito a férias: sócio é contribuinte individual", {}, {}}},
        {{"self_employed", R::Ferias}, {"Func/SADE sem direito a férias: autônomo é contribuinte individual", {}, {}}},
        {{"domestic_worker", R::Ferias}, {"", {"0040 1800.00", "0041 600.00", "0202 191.68", "0402 192.00", "0418 76.80"}, {"0212"}}},
        {{"intern", R::Ferias}, {"", {"0046 1200.00"}, {"0040", "0041", "0045", "0049", "0202", "0402"}}},
        {{"weekly", R::Ferias}, {"", {"0040 6428.57", "0041 2142.86", "0202 988.09", "0402 685.71", "0212 3533.83"}, {}}},
        {{"fortnightly", R::Ferias}, {"", {"0040 5600.00", "0041 1866.67", "0202 846.85", "0402 597.33", "0212 2965.05"}, {}}},

        // The dismissal on 30/06/2026: the month's days, the notice, the periods not taken (five in
        // double) and 6/12 plus the notice's month of the vacation and of the 13th (CLT arts. 146,
        // 487 § 1; Lei 4.090/62 art. 3), INSS on the month and on the 13th, FGTS on them and on the
        // notice, and the 40 % fine on the balance typed and the deposits (Lei 8.036/90 art. 18 § 1).
        // The domestic worker has no fine, her 3,2 % stands for it (LC 150/2015 art. 22); the intern the
        // recess of the period not taken and 6/12 of another (1.800,00), no notice; the partner and the
        // self-employed have no termination, said in words. The weekly worker's 13th is of June's
        // remuneration, read as December's: 30 days at a seventh of the week's 1.500,00, 6.428,57 (Lei
        // 4.090/62 art. 3), 6/12 3.214,29 and the notice's 1/12 535,71, INSS 338,60 and FGTS 300,00 on them.
        {{"employee", R::Rescisao},
         {"",
          {"0060 3000.00", "0062 3000.00", "0063 18000.00", "0067 15000.00", "0064 1500.00", "0074 333.33", "0065 11500.00",
           "0068 1500.00", "0069 250.00", "0200 248.60", "0201 133.18", "0402 480.00", "0403 140.00", "0406 4248.00"},
          {"0418", "0419"}}},
        {{"apprentice", R::Rescisao}, {"", {"0060 1518.00", "0068 759.00", "0200 113.85", "0403 17.71"}, {"0418", "0419"}}},
        {{"partner", R::Rescisao}, {"Func/SADE sem rescisão: sócio", {}, {}}},
        {{"self_employed", R::Rescisao}, {"Func/SADE sem rescisão: autônomo", {}, {}}},
        {{"domestic_worker", R::Rescisao},
         {"",
          {"0060 1800.00", "0062 1800.00", "0068 900.00", "0069 150.00", "0200 137.68", "0201 78.75", "0402 288.00", "0403 84.00",
           "0418 115.20", "0419 33.60"},
          {"0406"}}},
        {{"intern", R::Rescisao}, {"", {"0060 1200.00", "0046 1800.00"}, {"0040", "0061", "0062", "0064", "0065", "0200", "0402"}}},
        {{"weekly", R::Rescisao},
         {"", {"0060 6428.57", "0062 6428.57", "0064 3214.29", "0200 701.51", "0210 543.52", "0402 1028.57", "0068 3214.29", "0069 535.71", "0201 338.60",
                "0403 300.00"},
          {}}},
        {{"fortnightly", R::Rescisao},
         {"",
          {"0060 5600.00", "0062 5600.00", "0068 2800.00", "0069 466.67", "0200 585.51", "0210 231.28", "0402 896.00", "0403 261.33",
           "0406 4462.93"},
          {}}},

        // June 2026's guide of the company (FPAS 515, RAT 2 % with a FAP of 1): field 6 the insured's
        // INSS and the employer's 20 % + RAT on the employees' pay (Lei 8.212/91 art. 22 I and II), 20 %
        // without RAT on the partner's and the self-employed's (art. 22 III); field 9 the other
        // entities' 5,8 % on the employees' alone. The closing's bases are the month's: 585,51 + 22 %
        // of 5.600,00 = 1.817,51 and 324,80. The intern owes nothing: no guide.
        {{"employee", R::Gps}, {"", {"6 908,60", "9 174,00"}, {}}},
        {{"apprentice", R::Gps}, {"", {"6 447,81", "9 88,04"}, {}}},
        {{"partner", R::Gps}, {"", {"6 1.860,00", "9"}, {}}},
        {{"self_employed", R::Gps}, {"", {"6 1.550,00", "9"}, {}}},
        {{"intern", R::Gps}, {"Não há dados compatíveis com a opção informada !", {}, {}}},
        {{"fortnightly", R::Gps}, {"", {"6 1.817,51", "9 324,80"}, {}}},
        // The domestic employer collects by the eSocial's DAE (LC 150/2015 arts. 34 and 35): no company's
        // guide takes the domestic worker, the form says so naming her.
        {{"domestic_worker", R::Gps},
         {"A GPS da empresa não leva o empregado doméstico: o empregador doméstico recolhe pelo DAE do eSocial desde a "
          "competência 10/2015 e, antes dela, pela GPS individual de código 1600 (LC 150/2015 arts. 34 e 35).\n00001-PESSOA "
          "00001|Não há dados compatíveis com a opção informada !",
          {},
          {}}},
        // The weekly closing's 22 % and 5,8 % of 6.428,57, 1.414,2854 and 372,8571, cut to the cent as the
        // SEFIP program that issues the company's GPS computes its contributions (two decimals, no
        // rounding; the EFD-Reinf likewise, Nota Orientativa RFB 01/2018): 701,51 + 1.414,28 = 2.115,79
        // and 372,85, not the 2.115,80 and 372,86 of rounding.
        {{"weekly", R::Gps}, {"", {"6 2.115,79", "9 372,85"}, {}}},

        // June 2026's SEFIP, record 30: the category the clerk typed and the month's remuneration (the
        // closing's, of the month's periods), no 13th.
        {{"employee", R::Sefip}, {"", {"category 01", "remuneration 300000", "13th 0"}, {}}},
        {{"apprentice", R::Sefip}, {"", {"category 07", "remuneration 151800", "13th 0"}, {}}},
        {{"partner", R::Sefip}, {"", {"category 11", "remuneration 600000", "13th 0"}, {}}},
        {{"self_employed", R::Sefip}, {"", {"category 13", "remuneration 500000", "13th 0"}, {}}},
        {{"domestic_worker", R::Sefip}, {"", {"category 06", "remuneration 180000", "13th 0"}, {}}},
        {{"weekly", R::Sefip}, {"", {"category 01", "remuneration 642857", "13th 0"}, {}}},
        {{"fortnightly", R::Sefip}, {"", {"category 01", "remuneration 560000", "13th 0"}, {}}},
        // the intern, neither insured nor of the FGTS (Lei 11.788/2008 art. 3 and art. 12 § 2), has
        // no record 30: a company whose only person is an intern has no one to declare
        {{"intern", R::Sefip}, {"Cadastro do trabalhador obrigatório.", {}, {"category", "remuneration", "13th"}}},

        // 2026's DIRF: what any kind was paid and withheld from 2025 on is declared in the EFD-Reinf
        // and the eSocial (IN RFB 2.181/2024), the form says so, whoever the persons are.
        {{"employee", R::Dirf}, {DirfDe2026, {}, {}}},
        {{"apprentice", R::Dirf}, {DirfDe2026, {}, {}}},
        {{"partner", R::Dirf}, {DirfDe2026, {}, {}}},
        {{"self_employed", R::Dirf}, {DirfDe2026, {}, {}}},
        {{"domestic_worker", R::Dirf}, {DirfDe2026, {}, {}}},
        {{"intern", R::Dirf}, {DirfDe2026, {}, {}}},
        {{"weekly", R::Dirf}, {DirfDe2026, {}, {}}},
        {{"fortnightly", R::Dirf}, {DirfDe2026, {}, {}}},

        // The RAIS of the base year 2010, the one its form writes (from 2019 the eSocial declares it):
        // the employments, each by the bond typed and its contract salary of a month, a fortnight or a
        // week; the apprentice by his bond 55. The partner without FGTS, the self-employed, the intern
        // (Lei 11.788/2008 art. 3) and the domestic worker, whose employer is a person, are no bond of
        // the company's RAIS: it goes negative. A director whose FGTS the company deposits is one,
        // bond 80 (Circular CEF 46/1995).
        {{"employee", R::Rais}, {"", {"negative 0", "bond 10", "salary type 1", "contract salary 300000"}, {}}},
        {{"apprentice", R::Rais}, {"", {"negative 0", "bond 55", "salary type 1", "contract salary 151800"}, {}}},
        {{"partner", R::Rais}, {"", {"negative 1"}, {"bond"}}},
        {{"director", R::Rais}, {"", {"negative 0", "bond 80", "salary type 1", "contract salary 600000"}, {}}},
        {{"self_employed", R::Rais}, {"", {"negative 1"}, {"bond"}}},
        {{"domestic_worker", R::Rais}, {"", {"negative 1"}, {"bond"}}},
        {{"intern", R::Rais}, {"", {"negative 1"}, {"bond"}}},
        {{"weekly", R::Rais}, {"", {"negative 0", "bond 10", "salary type 3", "contract salary 150000"}, {}}},
        {{"fortnightly", R::Rais}, {"", {"negative 0", "bond 10", "salary type 2", "contract salary 280000"}, {}}},
    };
    return m;
}

class DireitosDoTipoNasTelas : public DireitosPorTipo, public ::testing::WithParamInterface<TipoNaMatriz> {
protected:
    void SetUp() override
    {
        DireitosPorTipo::SetUp();
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        const TipoNaMatriz& c = GetParam();
        pessoa = testefolha::pessoaDesde2020(db(), empresa, centro, "00001", c.tipo, c.salario);
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = :A, DATA_OPC_FGTS = :A, PER_ADIANTAMENTO = 40 "
                               "where ID = :F"),
                {{"A", c.admissao}, {"F", pessoa}});
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set DATA = :A, CATEGORIASEFIP = (select ID from GE_HELP "
                               "where CHAVE = 200 and CODIGO = :K) where ID_FUNC_SADE = :F"),
                {{"A", c.admissao}, {"K", QLatin1String(c.categoria)}, {"F", pessoa}});
        const char periodo[] = {c.periodo, 0};
        salarioPorPeriodo(pessoa, periodo);
        guiaDaEmpresa("2020-01-01", "0", "2100");
    }
    // The cell of the kind and the route: the refusal's words in the critique's errors, or none;
    // every line it asks for among those given, none it forbids, and none at all after a refusal.
    void confere(Rota rota, const std::string& erros, const QStringList& l)
    {
        const char* nome = NomeDaRota[static_cast<int>(rota)];
        const auto celula = Matriz().find({GetParam().nome, rota});
        if (celula == Matriz().end()) {
            ADD_FAILURE() << "no cell for " << nome << ": " << erros << " " << l.join(u'|').toStdString();
            return;
        }
        const Celula& c = celula->second;
        if (*c.recusa) {
            EXPECT_NE(erros.find(c.recusa), std::string::npos) << nome << ": " << erros;
            EXPECT_EQ(l, QStringList()) << nome;
        } else {
            EXPECT_EQ(erros, "") << nome;
        }
        // a line as given, or a code alone with any value
        const auto ha = [&l](const QString& t) {
            return std::any_of(l.begin(), l.end(), [&t](const QString& x) { return x == t || x.startsWith(t + u' '); });
        };
        for (const QString& t : c.tem)
            EXPECT_TRUE(ha(t)) << nome << ": " << t.toStdString() << " not in " << l.join(u'|').toStdString();
        for (const QString& t : c.naoTem)
            EXPECT_FALSE(ha(t)) << nome << ": " << t.toStdString() << " in " << l.join(u'|').toStdString();
    }
    // The month's SEFIP of the person, registered as an office does (PIS, birth, work card, the job's
    // occupation, the company's CNAE, FGTS code and responsible person), written by the form's OK
    // as the checking copy of a month of the FGTS Digital: the messages beyond those two, and the
    // person's record 30 as "category NN", "remuneration N", "13th N" (cents), or none.
    std::pair<std::string, QStringList> sefip(const char* mes)
    {
        executa(QStringLiteral("update GE_PESSOAS set PIS = '12034567899', DATA_NASCIMENTO = :N, NUMERO_CARTEIRA = "
                               "'1234567', SERIE_CARTEIRA = '00012' where ID = (select ID_PESSOAS from FP_FUNCIONARIO_SADE "
                               "where ID = :F)"),
                {{"N", GetParam().admissao.addYears(-20)}, {"F", pessoa}});
        executa(QStringLiteral("update FP_CARGOS set CBO = (select ID from FP_CBO where CODIGO = '521110')"));
        executa(QStringLiteral("update GE_EMPRESAS set ID_CNAE = (select ID from FP_CNAE where CODIGO = '4711302') where ID = :E"),
                {{"E", empresa}});
        executa(u("insert into GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, CONTATO, ENDERECO, NUMERO, BAIRRO, CEP, "
                  "ID_MUNICIPIO) values (7, '0007', 'JOSÉ DA SILVA', '1', '12345678909', 'JOSÉ', 'DAS FLORES', '12', 'CENTRO', "
                  "'01001000', (select ID from GE_CIDADES where CODIGO = '3550308'))"));
        executa(QStringLiteral("update GE_EMPRESAS_FOLHA set ID_RESP_INTEGRACOES = 7, SEFIP_TP_CENTRAL = '0', ID_GPS = :G, "
                               "SEFIP_ID_COD_REC_FGTS = :C where ID_EMPRESA = :E"),
                {{"G", testsupport::idHelp(db(), 4, QStringLiteral("2100"))},
                 {"C", testsupport::idHelp(db(), 201, QStringLiteral("115"))}, {"E", empresa}});
        RegistroMaquina()->setValue(ChaveCnpjFornecedorSEFIP(), QStringLiteral("99888777000100"));
        auto* f = abre<TfrmIntegracaoSEFIP>(QStringLiteral("TfrmIntegracaoSEFIP"));
        if (!f)
            return {"no form", {}};
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        digita(f->medtMesAno, QString::fromLatin1(mes));
        tecla(f, Qt::Key_Tab);
        marcaNaSelecao(f->ComboEditSelecaoFuncionario, Qt::Key_F2, {QStringLiteral("00001")});
        escolhe(f->ComboBoxTipoFolha, u("1 -  NORMAL"));
        escolhe(f->ComboBoxTipoInss, u("1 -  NO PRAZO"));
        escolhe(f->ComboBoxTipoFGTS, u("1 -  NO PRAZO"));
        f->ComboBoxModalidade->setFocus();
        QTest::keyClick(f->ComboBoxModalidade, Qt::Key_Home);
        const QString arquivo = pasta.filePath(QStringLiteral("SEFIP.RE"));
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, arquivo);
        mensagens().limpar();
        mensagens().responder(mbYes);
        teclaOk(f);
        f->close();
        QStringList outras = mensagens().textos();
        outras.removeIf([](const QString& t) { return t.contains(u("conferência")); });
        QFile a(arquivo);
        QStringList campos;
        if (a.open(QIODevice::ReadOnly))
            for (const QByteArray& l : a.readAll().split('\n'))
                if (l.startsWith("30")) {
                    const QString r = QString::fromLatin1(l);
                    campos << u("category ") + r.mid(51, 2) << u("remuneration ") + QString::number(r.mid(167, 15).toLongLong())
                           << u("13th ") + QString::number(r.mid(182, 15).toLongLong());
                }
        return {outras.join(u'|').toStdString(), campos};
    }
    // The year's DIRF of company 0001 asked through its form, an original declaration of a private
    // company; the messages.
    std::string dirf(int ano)
    {
        auto* f = abre<TfrmIntegracaoDIRF>(QStringLiteral("TfrmIntegracaoDIRF"));
        if (!f)
            return "no form";
        f->dtRef->setDate(QDate(ano, 1, 1));
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        escolhe(f->ComBoxTipoDecl, u("O  - Original"));
        escolhe(f->ComboBoxSitDecl, u("1 - Declaração normal."));
        escolhe(f->ComboBoxFilial, u("1 -  SIM"));
        escolhe(f->ComboBoxNatDecl, u(" 0 - PJ de direito privado, exceto instituição administradora ou intermediadora de fundo ou "
                                      "clube de investimento."));
        if (f->ComboBoxAbono->isEnabled())
            escolhe(f->ComboBoxAbono, u("2 -  NÃO"));
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, pasta.filePath(QStringLiteral("DIRF.txt")));
        mensagens().limpar();
        teclaOk(f);
        f->close();
        EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("DIRF.txt"))));
        return mensagens().textos().join(u'|').toStdString();
    }
    // The RAIS through its form, which writes the base year 2010 alone: the person employed from
    // 04/01/2010, registered as the file asks (PIS, CPF, birth, work card, the job's occupation, the
    // bond typed: the apprentice's 55, the others' 10), the company's address, activity, legal
    // nature and persons responsible; a negative RAIS confirmed. The messages beside the run's end and
    // the question of the negative RAIS, then "negative N" of record 1 and the person's record 2 as
    // "bond NN", "salary type N", "contract salary N" (cents), or none.
    std::pair<std::string, QStringList> rais()
    {
        const TipoNaMatriz& c = GetParam();
        const QDate admissao(2010, 1, 4);
        executa(QStringLiteral("update GE_PESSOAS set PIS = '12034567899', DOCUMENTO = '12345678909', DATA_NASCIMENTO = "
                               "'1990-07-09', SEXO = 'F', NUMERO_CARTEIRA = '1234567', SERIE_CARTEIRA = '00012' where ID = "
                               "(select ID_PESSOAS from FP_FUNCIONARIO_SADE where ID = :F)"),
                {{"F", pessoa}});
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = :A, DATA_OPC_FGTS = :A, VINCULO = (select ID "
                               "from GE_HELP where CHAVE = 107 and CODIGO = :V) where ID = :F"),
                {{"A", admissao}, {"V", QLatin1String(c.categoria) == QLatin1String("07") ? u("55") : u("10")}, {"F", pessoa}});
        executa(QStringLiteral("update FP_FUNCIONARIO_SADE_SALARIO set DATA = :A where ID_FUNC_SADE = :F"),
                {{"A", admissao}, {"F", pessoa}});
        executa(QStringLiteral("update FP_CARGOS set CBO = (select ID from FP_CBO where CODIGO = '521110')"));
        executa(u("update GE_EMPRESAS set TIPO_DOC = '3', NUM_DOC = '12345678000195', ENDERECO = 'DAS FLORES', NUMERO = '10', "
                  "BAIRRO = 'CENTRO', CEP = '01310100', DDD = '011', TELEFONE = '33334444', E_MAIL = 'rh@exemplo.com.br', "
                  "ID_LOGRADOURO = (select ID from GE_LOGRADOURO where DESCRICAO = 'RUA'), ID_CIDADE = (select ID from "
                  "GE_CIDADES where CODIGO = '3550308'), ID_CNAE = (select ID from FP_CNAE where CODIGO = '4711302') where ID = :E"),
                {{"E", empresa}});
        executa(u("insert into GE_RESPONSAVEIS (ID, CODIGO, NOME, TIPO_DOC, NUM_DOC, ID_LOGRADOURO, ENDERECO, NUMERO, BAIRRO, CEP, "
                  "ID_MUNICIPIO, DDD, TELEFONE, E_MAIL, DATA_NASCIMENTO, RESPONSAVEL) values (902, '0902', 'JOSÉ CONTATO', '1', "
                  "'12345678909', (select ID from GE_LOGRADOURO where DESCRICAO = 'RUA'), 'AUGUSTA', '15', 'CONSOLACAO', "
                  "'01304001', (select ID from GE_CIDADES where CODIGO = '3550308'), '11', '32145678', 'jose@contab.com.br', "
                  "'1970-05-20', 'S')"));
        executa(QStringLiteral("update GE_EMPRESAS_FOLHA set RAIS_MES_DATABASE = 5, EMPRESA_FILIADA_SINDICATO = 'N', "
                               "RAIS_ID_NAT_JUR = (select ID from GE_NATJUR where CODIGO = '2062'), ID_RESP_INTEGRACOES = 902, "
                               "ID_RESP_CONTATO_DIRF = 902 where ID_EMPRESA = :E"),
                {{"E", empresa}});
        mensagens().limpar();
        QStringList campos;
        for (const QString& l : gravaRais(pasta.filePath(QStringLiteral("RAIS.txt")))) {
            if (l.size() == 550 && l.at(22) == u'1')
                campos << u("negative ") + l.mid(279, 1);
            else if (l.size() == 550 && l.at(22) == u'2')
                campos << u("bond ") + l.mid(153, 2) << u("salary type ") + l.mid(144, 1)
                       << u("contract salary ") + QString::number(l.mid(135, 9).toLongLong());
        }
        QStringList outras = mensagens().textos();
        outras.removeIf([](const QString& t) { return t == u("Integração terminada com sucesso.") || t.contains(u("negativa")); });
        return {outras.join(u'|').toStdString(), campos};
    }
    qint64 pessoa = 0;
};

// June 2026 through "Calculo": the advance, the weekly or fortnightly payrolls of the month, the
// monthly payroll (the month's closing of a salary of a period), then the month's guide and SEFIP.
using MesDoTipo = DireitosDoTipoNasTelas;
TEST_P(MesDoTipo, theMonthsRoutesPayWithholdAndDeclareByTheKind)
{
    const TipoNaMatriz& c = GetParam();
    const QDate junho(2026, 6, 1);
    std::string erros = calculaNaTela(junho, {"00001"}, [](TfrmCalculoSimples* f) -> QAbstractButton* { return f->cbAdiantamento; });
    confere(Rota::Adiantamento, erros, linhas(pessoa, 1089, junho));
    // the periods' payrolls: each week or fortnight of a periodic salary, one for a monthly one
    const int periodos = c.periodo == '3' ? 5 : c.periodo == '2' ? 2 : 0;
    const auto caixa = c.periodo == '2' ? DireitosPorTipo::quinzenal : DireitosPorTipo::semanal;
    erros.clear();
    for (int p = 1; p <= periodos; ++p)
        erros += calculaPeriodo(junho, {"00001"}, caixa, p);
    EXPECT_EQ(erros, "");
    erros = calculaNaTela(junho, {"00001"});
    confere(Rota::Mes, erros, linhas(pessoa, 1090, junho));
    const Guia g = guia(junho);
    confere(Rota::Gps, g.erros, g.campos);
    const auto [recusa, registro] = sefip("06/2026");
    confere(Rota::Sefip, recusa, registro);
    confere(Rota::Dirf, dirf(2026), {});
}

// The 13th salary through "Calculo": its first instalment in November 2026, the second in December
// (no averages); then December's 13th guide.
using DecimoDoTipo = DireitosDoTipoNasTelas;
TEST_P(DecimoDoTipo, theThirteenthsInstalmentsPayWhatTheKindHasARightTo)
{
    const QDate novembro(2026, 11, 1), dezembro(2026, 12, 1);
    std::string erros = calculaNaTela(novembro, {"00001"}, decimo);
    confere(Rota::Decimo1, erros, linhas(pessoa, 1093, novembro));
    erros = calculaNaTela(dezembro, {"00001"}, decimo, true);
    confere(Rota::Decimo2, erros, linhas(pessoa, 1093, dezembro));
}

// 30 days of vacation from 01/06/2026 through the vacation screens, stored by OK.
using FeriasDoTipo = DireitosDoTipoNasTelas;
TEST_P(FeriasDoTipo, theVacationScreenPaysWhatTheKindHasARightTo)
{
    const std::string erros = ferias("01/06/2026", "30/06/2026");
    confere(Rota::Ferias, erros, linhas(pessoa, 1094, QDate(2026, 6, 1)));
}

// A dismissal without cause on 30/06/2026 on the termination screen, the notice of 30 days
// indemnified and an FGTS balance of 10.000,00 typed.
using RescisaoDoTipo = DireitosDoTipoNasTelas;
TEST_P(RescisaoDoTipo, theTerminationScreenPaysWhatTheKindHasARightTo)
{
    mensagens().responder(mbYes);  // the periods nobody recorded are paid
    const std::string erros = demite("00001", "30/06/2026", "10000,00");
    confere(Rota::Rescisao, erros, linhas(pessoa, 1095, QDate(2026, 6, 30)));  // a termination is dated its leaving day
}

// The RAIS of the year through its form's OK.
using RaisDoTipo = DireitosDoTipoNasTelas;
TEST_P(RaisDoTipo, theRaisDeclaresTheKindsThatAreItsBondsWithTheirBond)
{
    const auto [erros, registros] = rais();
    confere(Rota::Rais, erros, registros);
}

const auto NomeDoTipo = [](const ::testing::TestParamInfo<TipoNaMatriz>& i) { return std::string(i.param.nome); };
INSTANTIATE_TEST_SUITE_P(Tipos, MesDoTipo, ::testing::ValuesIn(Tipos), NomeDoTipo);
INSTANTIATE_TEST_SUITE_P(Tipos, DecimoDoTipo, ::testing::ValuesIn(Tipos), NomeDoTipo);
INSTANTIATE_TEST_SUITE_P(Tipos, FeriasDoTipo, ::testing::ValuesIn(Tipos), NomeDoTipo);
INSTANTIATE_TEST_SUITE_P(Tipos, RescisaoDoTipo, ::testing::ValuesIn(Tipos), NomeDoTipo);
INSTANTIATE_TEST_SUITE_P(Tipos, RaisDoTipo, ::testing::ValuesIn(Tipos), NomeDoTipo);
// a partner who directs the company and whose FGTS it chose to deposit (SEFIP category 05)
INSTANTIATE_TEST_SUITE_P(Diretor, RaisDoTipo,
                         ::testing::Values(TipoNaMatriz{"director", '1', '1', "05", "6000.00", QDate(2020, 1, 2)}), NomeDoTipo);

// 2026 of a company of commerce (FPAS 515, RAT 2 % x FAP 1), calculated month by month through
// "Calculo": PESSOA 00001, an employee of 3.000,00; 00002 and 00003, partners on 6.000,00 of
// pró-labore; 00004, a self-employed person paid 5.000,00 by RPA in February, May, August and
// November; 00005, an intern of 1.200,00; the 13th's instalments in November and December. Each
// competence's guide, every field:
// - not an optant of the Simples Nacional (code 2100): field 6 the insured's INSS, 248,60 + 2 x
//   660,00 (+ 550,00 the RPA's months), and the employer's share, 22 % of the employee's pay (Lei
//   8.212/91 art. 22 I and II), 660,00, and 20 % of the partners' and the self-employed's (art. 22
//   III: no ceiling, no RAT), 2.400,00 (+ 1.000,00): 4.628,60 or 6.178,60; field 9 the other
//   entities' 5,8 % of the employee's pay, 174,00; the 13th's competence 248,60 + 660,00 = 908,60
//   and 174,00; the intern owes nothing (Lei 11.788/2008 art. 12);
// - a micro-enterprise of the Simples Nacional from 2026 (code 2003), whose employer's share and
//   other entities are in its monthly DAS (LC 123/2006 art. 13 VI and § 3): field 6 the INSS
//   withheld alone, 1.568,60 or 2.118,60, the 13th's 248,60; field 9 empty.
// Field 11 adds 6 and 9, the guide paid on time leaves 10 empty; both copies name the company,
// its CNPJ, the code and the competence.
TEST_F(DireitosPorTipo, aYearsGuidesAreTheLawsWithAndWithoutTheSimplesNacional)
{
    SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
    guiaDaEmpresa("2020-01-01", "0", "2100");
    const qint64 empregada = testefolha::pessoaDesde2020(db(), empresa, centro, "00001", '0', "3000.00");
    testefolha::pessoaDesde2020(db(), empresa, centro, "00002", '1', "6000.00");
    testefolha::pessoaDesde2020(db(), empresa, centro, "00003", '1', "6000.00");
    testefolha::pessoaDesde2020(db(), empresa, centro, "00004", '2', "5000.00");
    testefolha::pessoaDesde2020(db(), empresa, centro, "00005", '4', "1200.00");
    const auto rpa = [](int mes) { return mes % 3 == 2; };
    for (int mes = 1; mes <= 12; ++mes) {
        QStringList codigos{"00001", "00002", "00003", "00005"};
        if (rpa(mes))
            codigos << "00004";
        EXPECT_EQ(calculaNaTela(QDate(2026, mes, 1), codigos), "") << mes;
    }
    EXPECT_EQ(calculaNaTela(QDate(2026, 11, 1), {"00001"}, decimo), "");
    EXPECT_EQ(calculaNaTela(QDate(2026, 12, 1), {"00001"}, decimo, true), "");
    ASSERT_TRUE(tem(linhas(empregada, 1093, QDate(2026, 12, 1)), "0201 248.60"));

    const struct {
        const char *simples, *codigo;
        const char *mes, *rpa, *decimo, *outras, *outrasDoDecimo;
    } casos[] = {{"0", "2100", "4.628,60", "6.178,60", "908,60", "174,00", "174,00"},
                 {"1", "2003", "1.568,60", "2.118,60", "248,60", "", ""}};
    for (const auto& c : casos) {
        if (*c.simples != '0')
            guiaDaEmpresa("2026-01-01", c.simples, c.codigo);
        for (int competencia = 1; competencia <= 13; ++competencia) {
            const bool decimo = competencia == 13;
            const Guia g = guia(QDate(2026, decimo ? 12 : competencia, 15), decimo);
            const QString inss = u(decimo ? c.decimo : rpa(competencia) ? c.rpa : c.mes), outras = u(decimo ? c.outrasDoDecimo : c.outras);
            const vcl::Currency total = *vcl::Currency::parse(inss) + vcl::Currency::parse(outras).value_or(vcl::Currency());
            EXPECT_EQ(g.erros, "") << c.simples << " " << competencia;
            EXPECT_EQ(g.campos, (QStringList{u("6 ") + inss, u("9 ") + outras, u("11 ") + total.toBrazilian(2, true)}))
                << c.simples << " " << competencia;
            const QString mesAno = QStringLiteral("%1/2026").arg(competencia, 2, 10, QLatin1Char('0'));
            for (const QString& t : {u(c.codigo), mesAno, u("12.345.678/0001-95"), u("EMPRESA TESTE LTDA"), u("RUA DAS FLORES, 10")})
                EXPECT_EQ(g.texto.count(t), 2) << c.simples << " " << competencia << " " << t.toStdString() << "\n"
                                               << g.texto.toStdString();
            EXPECT_EQ(testsupport::valoresDoCampo(testsupport::PaginasPdf(pasta.filePath(QStringLiteral("guia.pdf"))), "ATM"),
                      (QStringList{u(""), u("")}))
                << c.simples << " " << competencia;
        }
    }
}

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
// month (Lei 4.090/62 art. 1 § 1), December 2026's 31 days at a seventh of the week's salary each:
// 2.657,14; its first instalment, paid in November, half of October's 31 days (Lei 4.749/65 art. 2):
// 1.328,57. The registry's count of weeks, 4, is not the month's.
TEST_F(DireitosPorTipo, aWeeklyWorkersThirteenthIsTheDaysOfItsMonth)
{
    const qint64 semanal = testefolha::pessoaDesde2020(db(), empresa, centro, "00010", '0', "600.00");
    salarioPorPeriodo(semanal, "3");
    executa(QStringLiteral("update FP_FUNCIONARIO_SADE set QUANTIDADE_SEMANAS = 4 where ID = :F"), {{"F", semanal}});
    EXPECT_EQ(calculaNaTela(QDate(2026, 11, 1), {"00010"}, decimo), "");
    const QStringList novembro = linhas(semanal, 1093, QDate(2026, 11, 1));
    EXPECT_TRUE(tem(novembro, "0051 1328.57")) << novembro.join(u'|').toStdString();
    EXPECT_EQ(calculaNaTela(QDate(2026, 12, 1), {"00010"}, decimo, true), "");
    const QStringList dezembro = linhas(semanal, 1093, QDate(2026, 12, 1));
    EXPECT_TRUE(tem(dezembro, "0050 2657.14")) << dezembro.join(u'|').toStdString();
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

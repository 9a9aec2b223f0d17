// The DARF guides of the income tax withheld and of the PIS on the payroll, opened by name and
// filled in as a clerk does, printed over the sample month: the checks of the range and the
// due date, a guide per company and revenue code (or per kind of insured person) with the tax of
// the payment kinds ticked, the PIS guide in copies.
#include "support/DarfExemplo.h"
#include "support/RelatorioTest.h"
#include "support/ReportText.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "payroll/UnitRelatorioDarfIRRF.h"
#include "payroll/UnitRelatorioDarfPisFolha.h"

#include "../../calcpak/engine/FolhaDeTeste.h"
#include "support/FormNaTela.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

// Expected texts with accents are UTF-8 literals. They go through fromUtf8, here or at the point
// of use, because fromLatin1 would turn each accented letter into two characters and no comparison
// would match.
QString s(const char* t) { return QString::fromUtf8(t); }

// Heading of a guide. The tests count its occurrences in the printed text to learn how many guides
// came out.
const char* const Cabecalho = "Documento de Arrecadação de Receitas Federais";

// Writes an amount the way the guides print it, with two decimals and a decimal comma: 15 becomes
// "15,00". It puts in no thousands separator, so 1234.5 would become "1234,50".
QString reais(vcl::Currency v) { return QString::number(v.toDouble(), 'f', 2).replace(u'.', u','); }

// Fixture for the guides over the sample month. Its own escolhe hides every RelatorioTest::escolhe
// inside this class, so choosing a combo item has to name the base class explicitly.
class GuiasDarf : public RelatorioTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the sample rows are inserted through db().
        RelatorioTest::SetUp();
        d = insereDarfExemplo(db());
    }

    // The company typed, or the list 0007 chosen, as the clerk does.
    void escolhe(TfrmPadraoSelecaoEmpresaFila* f, bool fila)
    {
        // One combo takes either a company code or a list code, and the radio button decides
        // which, so it is switched before anything is typed.
        if (fila) {
            alterna(f->rbSelecaoFila);
            digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0007"));
        } else {
            digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        }
        tecla(f, Qt::Key_Tab);
    }

    // An IRRF form on company 0001 with the range, due date 20/05/2010, the boxes ticked and
    // whether to separate by kind of insured person.
    template <class F>
    F* abreIrrf(const char* nome, const QString& inicio, const QString& fim, const std::vector<QCheckBox* F::*>& caixas,
                bool separa)
    {
        // F can be a concrete form or the base the IRRF forms share. The pointers in caixas must
        // be members of that same F.
        auto* f = abre<F>(QString::fromLatin1(nome));
        // ASSERT_NE can't be used here, since it expands to a plain return and this function
        // returns a pointer. The failure is recorded, null goes back, and each caller asserts on
        // the result before touching the form.
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        escolhe(f, false);
        // Dates are typed as eight digits, day, month and year without separators: "01042010" is 1
        // April 2010.
        digita(f->dtApuracaoInicial, inicio);
        digita(f->dtApuracaoFinal, fim);
        digita(f->deVencimento, QStringLiteral("20052010"));
        // The boxes start unticked, as the empty-form test shows by having them reported as
        // missing, so only those listed take part in the guide.
        for (QCheckBox* F::*caixa : caixas)
            alterna(f->*caixa);
        // The text has to match the combo item exactly, including the two spaces after the dash.
        RelatorioTest::escolhe(f->cbSeparaSocioFunc, separa ? QStringLiteral("1 -  SIM") : QString::fromUtf8("2 -  NÃO"));
        return f;
    }

    DarfExemplo d;
};

using Guia = TfrmRelatorioGuiaDarfIRRF;
using Relatorio = TfrmRelatorioDarfIRRF;

// The employees', partner's and domestic worker's tax of the monthly payroll paid in April.
const QString Total0561 = reais(ex::soma(ex::Mensal, 800) + ex::soma(ex::Mensal, 5300) + vcl::Currency::fromInt(10));

// Each form opens by its name and fits the screen.
TEST_F(GuiasDarf, theFourFormsOpenByNameAndFitTheScreen)
{
    // All four classes are opened through the selection base they share, so one loop can check
    // them. Passing nome to each check tells which form failed.
    for (const char* nome : {"TfrmRelatorioGuiaDarfIRRF", "TfrmRelatorioDarfIRRF", "TfrmRelatorioDarfPisFolha", "TfrmGuiaDarfAvulsa"}) {
        auto* f = abre<TfrmPadraoSelecaoEmpresaFila>(QString::fromLatin1(nome));
        ASSERT_NE(f, nullptr) << nome;
        EXPECT_LE(f->sizeHint().width(), 1024) << nome;
        EXPECT_LE(f->sizeHint().height(), 768) << nome;
        testsupport::GuardaImagem(f, QStringLiteral("folha-%1.png").arg(QString::fromLatin1(nome)));
        f->close();
    }
    EXPECT_TRUE(semMensagens());
}

// Checks an untouched form first, then filled forms whose dates are wrong. A refusal must print
// nothing, show exactly one message and leave the form usable.
TEST_F(GuiasDarf, bothIrrfFormsCheckTheirFieldsAndARangeWithinOneMonth)
{
    for (const char* nome : {"TfrmRelatorioGuiaDarfIRRF", "TfrmRelatorioDarfIRRF"}) {
        auto* f = abre<TfrmPadraoDarfIRRF>(QString::fromLatin1(nome));
        ASSERT_NE(f, nullptr) << nome;
        // With nothing filled in, the form must gather all the missing fields into a single
        // message instead of stopping at the first one.
        teclaOk(f);
        ASSERT_EQ(mensagens().mostradas().size(), 1u) << nome;
        EXPECT_EQ(mensagens().mostradas()[0].text,
                  QString::fromUtf8("Preencha corretamente os campos abaixo:\n\nEmpresa.\nData de apuração inicial.\nData de apuração "
                                    "final.\nVencimento.\nFolha.\nSócio/Funcionário,Autônomo/Estagiário."))
            << nome;
        f->close();
        mensagens().limpar();

        // The second range has the same month number in different years, so comparing months alone
        // would let it through. The first ends on 09/06, after the due date of 20/05, yet only the
        // range message is expected: the range is checked before the due date. In the last, 20/05
        // lies after the start of the range but before its end on 31/05, so comparing with the
        // start would not refuse it.
        const struct {
            const char *inicio, *fim, *mensagem;
        } casos[] = {
            {"10052010", "09062010", "As datas tem que estar dentro do mesmo mês/ano."},
            {"10052009", "11052010", "As datas tem que estar dentro do mesmo mês/ano."},
            {"20052010", "10052010", "Data de apuração final deve ser maior ou igual à data de apuração inicial!"},
            // due on the 20th of the very month it collects
            {"01052010", "31052010", "O vencimento deve ser maior ou igual à data de referência."},
        };
        for (const auto& c : casos) {
            // Instantiated on the shared base so that the same member pointers serve both forms.
            auto* g = abreIrrf<TfrmPadraoDarfIRRF>(nome, QString::fromLatin1(c.inicio), QString::fromLatin1(c.fim),
                                                   {&TfrmPadraoDarfIRRF::cbMensal, &TfrmPadraoDarfIRRF::cbSocio}, false);
            ASSERT_NE(g, nullptr);
            // Drops whatever came up while the form was being filled, so the list compared below
            // holds only what printing raised.
            mensagens().limpar();
            EXPECT_TRUE(imprime(g).isEmpty()) << nome << c.inicio;
            EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.mensagem)}) << nome << c.inicio;
            // A refused print must give the OK button back, or the clerk could not correct the
            // date and try again.
            EXPECT_TRUE(g->bbtnOkRel->isEnabled());
            // Only the last case is refused for its due date, and its end date identifies it.
            // QByteArray makes this a comparison of contents; two plain char pointers would be
            // compared by address.
            if (QByteArray(c.fim) == "31052010") {
                EXPECT_EQ(QApplication::focusWidget(), g->deVencimento);
            }
            g->close();
            mensagens().limpar();
        }
    }
}

TEST_F(GuiasDarf, theGuideFormPrintsAGuidePerCompanyAndRevenueCodeOrPerKind)
{
    // codigos and valores run in parallel, one entry per guide in printing order. With separa,
    // code 0561 appears three times, once per kind of insured person. The 15,00 under 0588 comes
    // from the one-off payroll: in the last case cbAutonomo is ticked without cbAvulsa, and no
    // 0588 guide is printed.
    const struct {
        std::vector<QCheckBox* Guia::*> caixas;
        bool separa;
        QStringList codigos, valores;
    } casos[] = {
        // only the self-employed: their one-off payroll
        {{&Guia::cbMensal, &Guia::cbAvulsa, &Guia::cbAutonomo}, false, {"0588"}, {"15,00"}},
        // the domestic worker's tax reaches the guide of the employees and partners
        {{&Guia::cbMensal, &Guia::cbAvulsa, &Guia::cbSocio}, false, {"0561"}, {Total0561}},
        {{&Guia::cbMensal, &Guia::cbSocio}, true, {"0561", "0561", "0561"}, {"119,56", "119,56", "10,00"}},
        {{&Guia::cbMensal, &Guia::cbAvulsa, &Guia::cbSocio, &Guia::cbAutonomo}, false, {"0561", "0588"}, {Total0561, "15,00"}},
        // a kind not ticked adds nothing
        {{&Guia::cbMensal, &Guia::cbSocio, &Guia::cbAutonomo}, false, {"0561"}, {Total0561}},
    };
    for (const auto& c : casos) {
        auto* f = abreIrrf<Guia>("TfrmRelatorioGuiaDarfIRRF", QStringLiteral("01042010"), QStringLiteral("30042010"), c.caixas,
                                 c.separa);
        ASSERT_NE(f, nullptr);
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        // One heading per guide, so a guide printed with a zero value would show up here as an
        // extra one.
        EXPECT_EQ(texto.count(QString::fromUtf8(Cabecalho)), c.codigos.size()) << texto.toStdString();
        // campo is not handed the text, so it must be called after imprime. The lists are compared
        // in order, which also fixes 0561 before 0588.
        EXPECT_EQ(campo("VALOR DO PRINCIPAL"), c.valores) << texto.toStdString();
        EXPECT_EQ(campo("VALOR TOTAL"), c.valores);
        QStringList codigos;
        // The code is whatever follows the label on the same line of text, trimmed. A layout that
        // moved the code to another line would break this reading.
        for (const QString& linha : texto.split(u'\n'))
            if (linha.contains(QString::fromUtf8("CÓDIGO DA RECEITA")))
                codigos << linha.section(QString::fromUtf8("CÓDIGO DA RECEITA"), 1).trimmed();
        EXPECT_EQ(codigos, c.codigos);
        f->close();
    }
}

// 30/04/2010 is the end of the range typed here, while 20/05/2010 is the due date abreIrrf fills
// in. The note is typed in lower case and expected in capitals.
TEST_F(GuiasDarf, aGuidePrintsTheCompanysDataTheRangesLastDayAndTheDueDate)
{
    auto* f = abreIrrf<Relatorio>("TfrmRelatorioDarfIRRF", QStringLiteral("01042010"), QStringLiteral("30042010"),
                                  {&Relatorio::cbMensal, &Relatorio::cbSocio}, false);
    ASSERT_NE(f, nullptr);
    digita(f->edtObservacao, QStringLiteral("pagar no banco"));
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    ASSERT_EQ(texto.count(QString::fromUtf8(Cabecalho)), 1) << texto.toStdString();
    for (const char* t : {"EMPRESA EXEMPLO LTDA", "(11) 1234-5678", "PAGAR NO BANCO", "30/04/2010", "12.345.678/0001-95", "0561",
                          "20/05/2010", "AUTENTICAÇÃO BANCÁRIA", "superior a R$10,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << texto.toStdString();
    EXPECT_EQ(campo("VALOR DO PRINCIPAL"), QStringList{Total0561});
    EXPECT_EQ(campo("VALOR DA MULTA"), QStringList{""});
}

// A company with neither address nor telephone: asked before printing; its guide prints no empty
// telephone.
TEST_F(GuiasDarf, aCompanyWithoutAddressIsNamedBeforeItsGuidePrintsAndAnEmptyTelephonePrintsNothing)
{
    executa("UPDATE GE_EMPRESAS SET ENDERECO = NULL, DDD = NULL, TELEFONE = NULL WHERE CODIGO = '0001'");
    // Each answer gets a freshly opened form: No must print nothing, Yes must print the guide
    // after the same question.
    for (const int resposta : {mbNo, mbYes}) {
        auto* f = abreIrrf<Relatorio>("TfrmRelatorioDarfIRRF", QStringLiteral("01042010"), QStringLiteral("30042010"),
                                      {&Relatorio::cbMensal, &Relatorio::cbSocio}, false);
        ASSERT_NE(f, nullptr);
        mensagens().limpar();
        // The answer is set up before imprime because the question appears while printing is under
        // way.
        mensagens().responder(resposta);
        const QString texto = imprime(f);
        EXPECT_EQ(mensagens().textos(),
                  QStringList{s("Contribuinte sem endereço cadastrado:\n0001 - EMPRESA EXEMPLO LTDA\n\nImprimir assim mesmo?")});
        EXPECT_EQ(texto.isEmpty(), resposta == mbNo);
        if (resposta == mbYes) {
            EXPECT_TRUE(texto.contains(QStringLiteral("EMPRESA EXEMPLO LTDA"))) << texto.toStdString();
            // The sample telephone prints as "(11) 1234-5678". With the area code and number null,
            // a careless format would leave the bare parentheses behind.
            EXPECT_FALSE(texto.contains(QStringLiteral("()"))) << texto.toStdString();
        }
        f->close();
    }
}

TEST_F(GuiasDarf, theReportFormAddsUpThePaymentKindsTickedAndPrintsEveryGuideAboveZero)
{
    // An empty valores means that no guide is above zero and the no-data message is expected
    // instead. The March cases tell the payment kinds apart within the same range: cb13Sal finds
    // 7,00 and cbAdiantamento finds nothing.
    const struct {
        const char *inicio, *fim;
        std::vector<QCheckBox* Relatorio::*> caixas;
        bool separa;
        QStringList valores;
    } casos[] = {
        // the self-employed person's guide holds nothing monthly: the employees' guide still prints
        {"01042010", "30042010", {&Relatorio::cbMensal, &Relatorio::cbSocio, &Relatorio::cbAutonomo}, false, {Total0561}},
        {"01042010", "30042010", {&Relatorio::cbMensal, &Relatorio::cbAvulsa, &Relatorio::cbSocio, &Relatorio::cbAutonomo}, false,
         {Total0561, "15,00"}},
        {"01042010", "30042010", {&Relatorio::cbMensal, &Relatorio::cbAutonomo}, false, {}},
        {"01042010", "30042010", {&Relatorio::cbMensal, &Relatorio::cbSocio}, true, {"119,56", "119,56", "10,00"}},
        // by payment date: March's 13th salary, not its advance
        {"01032010", "31032010", {&Relatorio::cb13Sal, &Relatorio::cbSocio}, false, {"7,00"}},
        {"01032010", "31032010", {&Relatorio::cbAdiantamento, &Relatorio::cbSocio}, false, {}},
    };
    for (const auto& c : casos) {
        auto* f = abreIrrf<Relatorio>("TfrmRelatorioDarfIRRF", QString::fromLatin1(c.inicio), QString::fromLatin1(c.fim), c.caixas,
                                      c.separa);
        ASSERT_NE(f, nullptr);
        const QString texto = imprime(f);
        EXPECT_EQ(campo("VALOR DO PRINCIPAL"), c.valores) << texto.toStdString();
        // Having nothing to print is reported by exactly one message. With at least one guide
        // above zero there must be none, even if another guide ticked came to nothing.
        if (c.valores.isEmpty()) {
            EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8("Não há dados compatíveis com a opção informada !")});
        } else {
            EXPECT_TRUE(semMensagens());
        }
        // Checked in both outcomes: the progress bar must be gone after a print and also after the
        // no-data message.
        EXPECT_FALSE(f->ProgressBar1->isVisible());
        f->close();
        // Cases that expect a message are followed by one that expects none, so the messages are
        // cleared before the next form opens.
        mensagens().limpar();
    }
}

TEST_F(GuiasDarf, thePisGuidePrintsEachCompanysGuideInItsCopies)
{
    // List 0007 yields two guides, 13,00 and 20,00. With 3 copies that makes six entries, and the
    // copies of one guide stay together instead of alternating between companies.
    const struct {
        bool fila;
        const char* vias;
        bool noVencimento;
        std::vector<QCheckBox* TfrmRelatorioDarfPisFolha::*> caixas;
        QStringList principal, total;
    } casos[] = {
        {true, "3", true, {&TfrmRelatorioDarfPisFolha::cbMensal},
         {"13,00", "13,00", "13,00", "20,00", "20,00", "20,00"}, {"13,00", "13,00", "13,00", "20,00", "20,00", "20,00"}},
        {false, "1", false, {&TfrmRelatorioDarfPisFolha::cbMensal, &TfrmRelatorioDarfPisFolha::cb13Sal}, {"18,00"}, {""}},
    };
    for (const auto& c : casos) {
        auto* f = abre<TfrmRelatorioDarfPisFolha>(QStringLiteral("TfrmRelatorioDarfPisFolha"));
        ASSERT_NE(f, nullptr);
        escolhe(f, c.fila);
        // The reference is set to the first of March, but the guide must show 31/03/2010: the form
        // works out the last day of the month itself.
        f->dtRef->setDate(QDate(2010, 3, 1));
        digita(f->dtVenc, QStringLiteral("23042010"));
        digita(f->numVias, QString::fromLatin1(c.vias));
        for (auto caixa : c.caixas)
            alterna(f->*caixa);
        // The group opens on its first option, which suits the case that keeps noVencimento. For
        // the other, the Down key moves the choice on, and it is sent to whichever widget holds
        // the focus after setFocus.
        if (!c.noVencimento) {
            f->rgVenc->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(campo("VALOR DO PRINCIPAL"), c.principal) << texto.toStdString();
        EXPECT_EQ(campo("VALOR TOTAL"), c.total);
        // the reference month's last day, whatever the due date's month
        EXPECT_EQ(texto.count(QStringLiteral("31/03/2010")), c.principal.size());
        // The due date and the revenue code must each appear once per copy: six times for the list
        // in 3 copies, once for the single company.
        EXPECT_EQ(texto.count(QStringLiteral("23/04/2010")), c.principal.size());
        EXPECT_EQ(texto.count(QStringLiteral("8301")), c.principal.size());
        f->close();
    }
}

TEST_F(GuiasDarf, thePisGuideRefusesADueDateBeforeTheReferenceMonthsEnd)
{
    // The limit is the last day of the reference month, itself included: for March 2010, 30/03 is
    // refused and 31/03 is accepted. Comparing with the 01/03 set in dtRef would wrongly accept
    // 30/03. In the last case zero copies count as a field not filled in, and the company is not
    // listed because it was chosen.
    const struct {
        const char *vencimento, *vias;
        bool mensal;
        QStringList mensagens;
        bool imprime;
    } casos[] = {
        {"28022010", "1", true, {"O vencimento deve ser maior ou igual à data de referência."}, false},
        {"30032010", "1", true, {"O vencimento deve ser maior ou igual à data de referência."}, false},
        {"31032010", "1", true, {}, true},
        {"", "0", false, {"Preencha corretamente os campos abaixo:\n\nVencimento.\nNúmero de Vias.\nFolha."}, false},
    };
    for (const auto& c : casos) {
        auto* f = abre<TfrmRelatorioDarfPisFolha>(QStringLiteral("TfrmRelatorioDarfPisFolha"));
        ASSERT_NE(f, nullptr);
        escolhe(f, false);
        f->dtRef->setDate(QDate(2010, 3, 1));
        digita(f->dtVenc, QString::fromLatin1(c.vencimento));
        digita(f->numVias, QString::fromLatin1(c.vias));
        if (c.mensal)
            alterna(f->cbMensal);
        mensagens().limpar();
        const QString texto = imprime(f);
        EXPECT_EQ(mensagens().textos(), c.mensagens) << c.vencimento;
        EXPECT_EQ(!texto.isEmpty(), c.imprime) << c.vencimento;
        // The focus is checked only for a refused due date. The case without cbMensal is refused
        // for several missing fields, so it is left out.
        if (!c.imprime && c.mensal) {
            EXPECT_EQ(QApplication::focusWidget(), f->dtVenc);
        }
        f->close();
    }
}

}  // namespace

namespace {

// The guide of January 2026 over payrolls the engine calculated and stored on the shipped plan and
// tables, paid on 05/01/2026: the income tax withheld after the monthly reduction of Lei
// 15.270/2025, 382.88 of a salary of 6,000.00 and nothing of one of 5,000.00, never the table's.
class GuiaDarfComReducao : public RelatorioTest {
protected:
    // Selects the new-installation database, and this fixture adds no sample payrolls, so the
    // guide can only add up what the test itself stores.
    testsupport::TestDatabase::Modelo modeloDoBanco() const override { return testsupport::TestDatabase::Modelo::NovaInstalacao; }
};

// Goes the whole way from calculation to paper: a company and two employees are created, their
// payrolls are calculated and stored, and the guide form then reads them back.
TEST_F(GuiaDarfComReducao, carriesTheTaxWithheldAfterTheReduction)
{
    const qint64 empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
    // The address matters: a form may ask for confirmation before printing a company without one,
    // and semMensagens below accepts no message. The street type is looked up by its abbreviation,
    // so the test does not depend on a fixed ID.
    executa("UPDATE GE_EMPRESAS SET ID_LOGRADOURO = (SELECT ID FROM GE_LOGRADOURO WHERE ABREVIATURA = 'R'),"
            " ENDERECO = 'DAS FLORES', NUMERO = '123' WHERE ID = :E",
            {{"E", empresa}});
    const qint64 centro = insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("ADMINISTRAÇÃO"));
    // The payroll is dated 01/12/2025 but paid on 05/01/2026, so the January range below can only
    // find it by its payment date.
    for (const auto& [codigo, salario] : {std::pair{"00001", "6000.00"}, std::pair{"00002", "5000.00"}})
        ASSERT_TRUE(testefolha::calculaEGrava(db(), testefolha::pessoaDesde2020(db(), empresa, centro, codigo, '0', salario),
                                              TDateTime(2025, 12, 1), TDateTime(2026, 1, 5)));
    auto* f = abre<Guia>(QStringLiteral("TfrmRelatorioGuiaDarfIRRF"));
    ASSERT_NE(f, nullptr);
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(f, Qt::Key_Tab);
    digita(f->dtApuracaoInicial, QStringLiteral("01012026"));
    digita(f->dtApuracaoFinal, QStringLiteral("31012026"));
    digita(f->deVencimento, QStringLiteral("20022026"));
    alterna(f->cbMensal);
    alterna(f->cbSocio);  // the employees' guide
    RelatorioTest::escolhe(f->cbSeparaSocioFunc, QString::fromUtf8("2 -  NÃO"));
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // Both employees fall into a single guide: 382.88 from the first plus nothing from the second.
    // Any tax left on the 5,000.00 salary would raise this figure.
    EXPECT_EQ(campo("VALOR DO PRINCIPAL"), QStringList{QStringLiteral("382,88")}) << texto.toStdString();
}

}  // namespace

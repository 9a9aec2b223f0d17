// The financial record report of the list's report tab: its checks, the lines of the chosen
// persons, events, kinds and complement over the months, and the totals per person and event and
// per event.
#include "support/Cadastros.h"
#include "controls/MonthEdit.h"
#include "support/FormTest.h"
#include "support/ReportText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFichaFinanceiraCompletaCon.h"
#include "forms/UnitPadraoMultiselecaoFuncionariosSimplesDlgAux.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "impressao/UnitImpressao.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

// Fixture with a small payroll whose amounts all differ, so an amount found in the PDF text tells
// which line passed the filters. A test opens the report tab with lista, makes its choices with
// prepara and reads the outcome through imprimePdf. An amount added here must not repeat, nor end
// like, one the tests look for.
class FichaFinanceiraRelatorio : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        ana = funcionario("00001", "ANA LIMA");
        beto = funcionario("00002", "BETO SOUZA");
        salario = insereEvento(db(), QStringLiteral("0001"), QStringLiteral("SALARIO"));
        inss = insereEvento(db(), QStringLiteral("0002"), QStringLiteral("INSS"));
        fabrica = insereCentroCusto(db(), empresa, QStringLiteral("0010000001"), QStringLiteral("FABRICA"));
        linha(ana, "2008-12-01", 1090, "N", salario, "1000.00", fabrica);
        linha(ana, "2008-12-01", 1090, "N", inss, "80.00", 0);
        linha(ana, "2009-01-01", 1090, "N", salario, "1100.00", fabrica);
        linha(ana, "2009-01-01", 1090, "S", salario, "50.00", 0);
        // The one line of kind 1089: with the monthly box alone ticked, its 400,00 has to stay out
        // of the report.
        linha(ana, "2009-01-01", 1089, "N", salario, "400.00", 0);
        linha(beto, "2009-01-01", 1090, "N", salario, nullptr, 0);  // an empty value
        linha(beto, "2009-01-01", 1090, "N", salario, "700.00", fabrica);
        // One month past the end of the span that prepara types, so 999,00 in print would mean the
        // upper limit does not hold.
        linha(ana, "2009-02-01", 1090, "N", salario, "999.00", fabrica);
    }

    qint64 funcionario(const char* codigo, const char* nome)
    {
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.nomeRed = QString::fromLatin1(nome);
        return insereFuncionario(db(), n);
    }

    // Writes one event line under the movement header that person, date, kind and complement
    // identify. The header is inserted just when none matches, because the INSERT ... SELECT below
    // gives one line per header found: with two equal headers the amount would count twice. ANA's
    // SALARIO and INSS of 12/2008 thus share one header. A null valor and a cc of 0 go in as empty
    // variants, for a line without value or cost centre.
    void linha(qint64 f, const char* data, int tipo, const char* comp, qint64 ev, const char* valor, qint64 cc)
    {
        const QVariantMap chave{{"F", f}, {"D", QString::fromLatin1(data)}, {"T", tipo}, {"C", QString::fromLatin1(comp)}};
        const QString onde = QStringLiteral("ID_FUNC_SADE = :F AND DATA_REF = :D AND ID_TP_PAGAMENTO = :T AND COMPLEMENTO = :C");
        if (conta(QStringLiteral("SELECT COUNT(*) FROM FP_MOVIMENTO WHERE ") + onde, chave) == 0)
            executa("INSERT INTO FP_MOVIMENTO (ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
                    " VALUES (:F, :T, '1', :C, :D)", chave);
        QVariantMap p = chave;
        p.insert("E", ev);
        p.insert("V", valor ? QVariant(QString::fromLatin1(valor)) : QVariant());
        p.insert("CC", cc > 0 ? QVariant(cc) : QVariant());
        executa(QStringLiteral("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR)"
                               " SELECT ID, :CC, :E, :V FROM FP_MOVIMENTO WHERE ") + onde, p);
    }

    TfrmFichaFinanceiraCompletaCon* lista()
    {
        auto* l = abre<TfrmFichaFinanceiraCompletaCon>(QStringLiteral("TfrmFichaFinanceiraCompletaCon"));
        l->PageControl->setCurrentWidget(l->shtRelatorio);
        return l;
    }

    // The persons and events chosen in their dialogs, monthly pay, 12/2008 to 01/2009.
    void prepara(TfrmFichaFinanceiraCompletaCon* l, const QStringList& pessoas, const QStringList& eventos)
    {
        // The first function opens the dialog and the second one gets it as its widget. An ASSERT
        // that fails in there leaves that inner function alone, not the test.
        comModal([&] { l->SelecionaFuncionarios(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoMultiselecaoFuncionariosSimplesDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     d->Marca(pessoas);
                     d->accept();
                 });
        comModal([&] { l->SelecionaEventos(); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoSelecaoEventosDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     d->Marca(eventos);
                     d->accept();
                 });
        l->chkMensal->setChecked(true);
        digita(l->medtMesIni, QStringLiteral("12/2008"));
        digita(l->medtMesFim, QStringLiteral("01/2009"));
    }

    // Prints to a file in the test database's folder and gives back its text, or an empty string
    // when the report was refused and wrote no file.
    QString imprimePdf(TfrmFichaFinanceiraCompletaCon* l)
    {
        const QString pdf = testDatabase().folder() + QStringLiteral("/ficha.pdf");
        // Without this a refused report would be read from the PDF of the print before it.
        QFile::remove(pdf);
        SetReportOutputFile(pdf);
        l->bbtnOkRelClick();
        // Cleared again so that a later print does not go on writing to this file.
        SetReportOutputFile(QString());
        return QFile::exists(pdf) ? pdfText(pdf) : QString();
    }

    qint64 empresa = -1, ana = -1, beto = -1, salario = -1, inss = -1, fabrica = -1;
};

// Goes through the refusals in turn: nothing chosen, no pay kind, months reversed. The recorded
// messages add up until limpar, so the later steps clear them before comparing the whole list.
TEST_F(FichaFinanceiraRelatorio, checksAndTheSpanOfMonths)
{
    auto* l = lista();
    l->bbtnOkRelClick();
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    for (const char* r : {"Funcionários", "Eventos", "Período Inicial.", "Período Final."})
        EXPECT_TRUE(mensagens().textos().first().contains(QString::fromUtf8(r))) << r;

    prepara(l, {"00001"}, {"0001"});
    // prepara ticks monthly pay, so unticking it leaves the pay kind as the one thing missing.
    l->chkMensal->setChecked(false);
    mensagens().limpar();
    EXPECT_TRUE(imprimePdf(l).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{"Selecione um Tipo de Pagamento válido."});

    l->chkMensal->setChecked(true);
    // 01/2009 to 12/2008 is reversed although month 1 is less than month 12: the year has to
    // decide.
    digita(l->medtMesIni, QStringLiteral("01/2009"));
    digita(l->medtMesFim, QStringLiteral("12/2008"));
    mensagens().limpar();
    EXPECT_TRUE(imprimePdf(l).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{"O Período inicial não pode ser maior que o Período Final, verificar !"});

    // totalling leaves "Separar" with its single "NÃO"; not totalling offers both
    EXPECT_EQ(l->cmbSeparar->count(), 1);
    EXPECT_EQ(l->cmbSeparar->currentText(), QStringLiteral("2 -  NÃO"));
    EXPECT_FALSE(l->cmbSeparar->isEnabled());
    l->cmbTotalizar->setCurrentIndex(1);
    EXPECT_EQ(l->cmbSeparar->count(), 2);
    EXPECT_TRUE(l->cmbSeparar->isEnabled());
    testsupport::GuardaImagem(l, QStringLiteral("fpas/fichafin_tab.png"));
}

// Prints the same persons and event under four settings of the complement, then separated by cost
// centre, then for a kind without lines. Totalling is turned off first, since the totals layout
// would print sums in place of the single lines looked for.
TEST_F(FichaFinanceiraRelatorio, linesOfTheChosenEventsKindsAndComplement)
{
    auto* l = lista();
    prepara(l, {"00001", "00002"}, {"0001"});
    l->cmbTotalizar->setCurrentIndex(1);
    l->cmbTotalizaGeral->setCurrentIndex(1);
    struct Caso {
        int complemento;
        QStringList dentro, fora;
    };
    // Of the amounts that must be absent, 80,00 belongs to the event not chosen, 400,00 to the
    // other kind and 999,00 to February. The search is by substring: a fixture line of 150,00
    // would make 50,00 be found.
    const Caso casos[] = {
        // no choice: normal and complementary runs; lines with and without cost centre
        {-1, {"1.000,00", "1.100,00", "50,00", "700,00"}, {"80,00", "400,00", "999,00"}},
        {0, {"1.100,00"}, {"50,00"}},
        {1, {"50,00"}, {"1.100,00"}},
        {2, {"50,00", "1.100,00"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.complemento);
        l->cmbComplemento->setCurrentIndex(c.complemento);
        mensagens().limpar();
        const QString t = imprimePdf(l);
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(t.contains("FICHA FINANCEIRA NO PERÍODO DE 12/2008 A 01/2009")) << t.toStdString();
        EXPECT_TRUE(t.contains("FUNCIONARIO 00001 - ANA LIMA") || t.contains("FUNCIONARIO  00001 - ANA LIMA"));
        for (const QString& v : c.dentro)
            EXPECT_TRUE(t.contains(v)) << v.toStdString() << "\n" << t.toStdString();
        for (const QString& v : c.fora)
            EXPECT_FALSE(t.contains(v)) << v.toStdString() << "\n" << t.toStdString();
    }
    // separated by cost centre: "Ordenar" must be chosen, then the lines go under their cost centre
    l->cmbSeparar->setCurrentIndex(1);
    // A QComboBox sends activated for the user's own choice and not for setCurrentIndex, so the
    // signal is sent by hand.
    l->cmbSeparar->activated(1);
    mensagens().limpar();
    EXPECT_TRUE(imprimePdf(l).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().textos().first().contains("Ordenar"));
    for (int ordem : {0, 1}) {
        l->cmbOrdenar->setCurrentIndex(ordem);
        mensagens().limpar();
        const QString t = imprimePdf(l);
        EXPECT_TRUE(semMensagens());
        // The fixture's code 0010000001 is printed in groups of three, three and four digits.
        EXPECT_TRUE(t.contains("CENTRO CUSTO 001.000.0001-FABRICA")) << t.toStdString();
        EXPECT_TRUE(t.contains("MES/ANO"));
        EXPECT_TRUE(t.contains("01/2009"));
    }

    // nothing in the span for the chosen kinds
    l->chkMensal->setChecked(false);
    l->chk13Salario->setChecked(true);
    mensagens().limpar();
    EXPECT_TRUE(imprimePdf(l).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{"Não há dados compatíveis com a opção informada !"});
}

// cmbTotalizar stays at its opening entry, which totals. Complement 0 takes the normal runs alone
// and so leaves out ANA's 50,00: with it her salary would come to 2.150,00 instead of 2.100,00,
// and the grand total to 2.850,00 instead of 2.100 + 700 = 2.800,00.
TEST_F(FichaFinanceiraRelatorio, totalsPerPersonAndEventAndTheGrandTotal)
{
    auto* l = lista();
    prepara(l, {"00001", "00002"}, {"0001", "0002"});
    l->cmbComplemento->setCurrentIndex(0);
    const QString t = imprimePdf(l);
    EXPECT_TRUE(semMensagens());
    // ANA's salary 1.000 + 1.100, her INSS 80; BETO's salary 700 and an empty line counting 0
    EXPECT_TRUE(t.contains("2.100,00")) << t.toStdString();
    EXPECT_TRUE(t.contains("700,00"));
    EXPECT_TRUE(t.contains("TOTAL GERAL POR EVENTO"));
    EXPECT_TRUE(t.contains("2.800,00")) << "both persons' salary in the grand total";
    EXPECT_FALSE(t.contains("MES/ANO")) << "the totals layout has no month column";
    testsupport::GuardaCopia(testDatabase().folder() + QStringLiteral("/ficha.pdf"), QStringLiteral("fpas/fichafin.pdf"));
}

}  // namespace

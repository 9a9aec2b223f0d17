// The termination notices, the court settlement and the unemployment-insurance form, opened by
// their registered names over the registry of support/ExperienciaExemplo.h and driven as the clerk
// does; what their shipped templates print is read back from the PDF, a document to a page.
#include "support/ExperienciaExemplo.h"
#include "support/RelatorioTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "Mensagens.h"
#include "controls/CurrencyEdit.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "helpers/UnitFuncoes.h"
#include "payroll/UnitAvisoPrevioEmpregadoRetirarServico.h"
#include "payroll/UnitRelatorioAcordoJudicial.h"
#include "payroll/UnitRelatorioAvisoPrevioEmpregadorDispensa.h"
#include "payroll/UnitRelatorioSeguroDesemprego.h"

using namespace testsupport;

namespace {

// Accented literals here are UTF-8 bytes. Decoded as Latin-1, each accented letter would become
// two characters and match nothing on the forms or in the PDF.
QString u(const char* t) { return QString::fromUtf8(t); }

// Shared footing of the tests below: abreDocumento opens a form with its company and employees
// chosen, the test types the rest, and imprime hands back the text of the print. An empty text
// means nothing was printed, and the reasons are then read from mensagens().
class AvisosRescisao : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereExperienciaExemplo(db());
    }

    // Without codes in the call, employee 00001 is marked. An empty list leaves the employees
    // unchosen, which the unemployment-insurance form needs because it wants a reference date
    // first. A form that fails to open is recorded as a failure and returned as nullptr, so
    // callers assert on it before touching a field.
    template <class F>
    F* abreDocumento(const char* classe, const QStringList& codigos = {QStringLiteral("00001")})
    {
        auto* f = abre<F>(QString::fromLatin1(classe));
        EXPECT_NE(f, nullptr) << classe;
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        // The company field is left before the employees are marked, since the employees on offer
        // depend on the company.
        tecla(f, Qt::Key_Tab);
        if (!codigos.isEmpty())
            marca(f->ComboEditSelecaoIndividual, codigos);
        return f;
    }
    // The pages of a print, the blank ones left out, blanks squeezed.
    static QStringList paginas(const QString& texto)
    {
        // The split has to come before simplified(), which treats the form feed as a blank and
        // would melt the pages into one. A text such as "a\fb\f" gives two pages, the empty piece
        // after the last feed being dropped.
        QStringList p;
        for (const QString& pagina : texto.split(u'\f'))
            if (!pagina.trimmed().isEmpty())
                p << pagina.simplified();
        return p;
    }
    // Stores a dismissal date, given as dd/MM/yyyy, for an employee named as in ids.pessoas. The
    // tests call it before opening the form, so that the dates are there when its employees are
    // listed.
    void desliga(const char* nome, const char* data)
    {
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = :D WHERE ID = :ID",
                {{"D", QDate::fromString(QString::fromLatin1(data), QStringLiteral("dd/MM/yyyy"))},
                 {"ID", ids.pessoas.at(QString::fromLatin1(nome))}});
    }

    // Keys of the inserted rows; desliga finds an employee's ID here by full name.
    experiencia::Ids ids;
};

TEST_F(AvisosRescisao, theNoticesPrintEachEmployeesCopiesTogether)
{
    // Each row gives the form, the key pressed in the copies field and the owner of each page in
    // print order. Two employees at 3 copies make 6 pages, ANA's three and then BRUNO's three, not
    // the pair repeated three times. A blank field counts as one copy.
    const struct {
        const char* classe;
        const char* vias;  // "" a blank edit
        QStringList esperado;
    } casos[] = {
        {"TfrmRelatorioAvisoPrevioEmpregadorDispensa", "3", {"ANA", "ANA", "ANA", "BRUNO", "BRUNO", "BRUNO"}},
        {"TfrmRelatorioAvisoPrevioEmpregadorDispensa", "1", {"ANA", "BRUNO"}},
        {"TfrmRelatorioAvisoPrevioEmpregadorDispensa", "", {"ANA", "BRUNO"}},
        {"TfrmAvisoPrevioEmpregadoRetirarServico", "2", {"ANA", "ANA", "BRUNO", "BRUNO"}},
        {"TfrmAvisoPrevioEmpregadoRetirarServico", "", {"ANA", "BRUNO"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.vias);
        // The codes are given in reverse, yet ANA's pages are expected first: the print does not
        // follow the order of marking.
        auto* f = abreDocumento<TfrmDocumentoFuncionario>(c.classe, {QStringLiteral("00002"), QStringLiteral("00001")});
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->edtQtdVias->fieldText(), QStringLiteral("1"));
        // One key press replaces the "1" the field opens with, so "3" means 3 copies and not 13.
        // Just the first character of vias is sent, hence a case can ask for at most 9 copies.
        if (*c.vias)
            QTest::keyClick(f->edtQtdVias, *c.vias);
        else
            f->edtQtdVias->setFieldText(QString());
        // The two forms call their notice date by different names, and the common base type used
        // here is not asked for either, so the box is found by object name.
        digita(f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditAviso")) ? f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditAviso"))
                                                                              : f->findChild<vcl::DateEdit*>(QStringLiteral("DateEditRef")),
               QStringLiteral("01102006"));
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        QStringList nomes;
        // A page that belongs to neither employee goes into the list with its whole text, so the
        // comparison fails and shows what was printed.
        for (const QString& p : paginas(texto))
            nomes << (p.contains(u("Empregado(a): 00001 - ANA SOUZA")) ? QStringLiteral("ANA")
                      : p.contains(u("Empregado(a): 00002 - BRUNO COSTA")) ? QStringLiteral("BRUNO")
                                                                           : p);
        EXPECT_EQ(nomes, c.esperado) << qPrintable(texto);
        f->close();
    }
}

TEST_F(AvisosRescisao, theEmployersNoticeWorkedWithDaysOffOrIndemnified)
{
    auto* f = abreDocumento<TfrmRelatorioAvisoPrevioEmpregadorDispensa>("TfrmRelatorioAvisoPrevioEmpregadorDispensa");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lblTituloRelatorio->text(), u("Aviso prévio do empregador para \ndispensa do empregado"));
    EXPECT_EQ(f->RadioGroupTipo->itemIndex(), 0);
    EXPECT_FALSE(f->EditNumero->isEnabled());
    digita(f->DateEditAviso, QStringLiteral("01102006"));

    // the days off take the count; the reduction drops it
    f->chkFalta->click();
    EXPECT_TRUE(f->EditNumero->isEnabled());
    digita(f->EditNumero, QStringLiteral("7"));
    digita(f->EditObs, QStringLiteral("ENTREGAR O CRACHA"));
    // Squeezing the blanks joins lines the template wrapped, so a phrase is found wherever it was
    // broken.
    QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    for (const char* t : {"AVISO PRÉVIO DO EMPREGADOR PARA DISPENSA DO EMPREGADO", "a partir de 01/10/2006",
                          "cumprir o aviso prévio", "faltar ao serviço por 7 dias corridos", "Observação: ENTREGAR O CRACHA",
                          "Recebida em _______/_______/_______", "Responsável legal (quando menor)", "COMERCIAL EXEMPLO"})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u("reduzido em 2 (duas) horas")));
    EXPECT_FALSE(texto.contains(u("indenizado")));

    // The two options exclude each other: ticking the reduction unticks the days off, and the 7
    // typed before is erased and must not reach the next print.
    f->chkReducao->click();
    EXPECT_FALSE(f->chkFalta->isChecked());
    EXPECT_FALSE(f->EditNumero->isEnabled());
    EXPECT_TRUE(f->EditNumero->text().isEmpty());
    texto = imprime(f).simplified();
    EXPECT_TRUE(texto.contains(u("reduzido em 2 (duas) horas diárias"))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u("dias corridos")));

    // indemnified: no observation and no options, whatever was ticked
    f->RadioGroupTipo->button(1)->click();
    EXPECT_FALSE(f->gbObservacao->isEnabled());
    EXPECT_FALSE(f->gbOpcoes->isEnabled());
    // The observation typed earlier is erased, not merely disabled.
    EXPECT_TRUE(f->EditObs->text().isEmpty());
    texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(u("dispensado(a) do cumprimento do aviso prévio, que lhe será indenizado"))) << qPrintable(texto);
    for (const char* t : {"reduzido em 2", "dias corridos", "Observação:", "cumprir o aviso prévio"})
        EXPECT_FALSE(texto.contains(u(t))) << t;

    // worked again: the groups and the count come back
    f->RadioGroupTipo->button(0)->click();
    EXPECT_TRUE(f->gbOpcoes->isEnabled());
    // The count was disabled by the reduction before the notice was indemnified, yet it is enabled
    // now: going back to a worked notice does not restore the earlier state of the field.
    EXPECT_TRUE(f->EditNumero->isEnabled());
}

TEST_F(AvisosRescisao, theEmployeesNoticeWorkedOrNot)
{
    auto* f = abreDocumento<TfrmAvisoPrevioEmpregadoRetirarServico>("TfrmAvisoPrevioEmpregadoRetirarServico");
    ASSERT_NE(f, nullptr);
    digita(f->DateEditRef, QStringLiteral("05102006"));
    digita(f->EditObs, QStringLiteral("NOVO EMPREGO"));
    QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    for (const char* t : {"AVISO PRÉVIO DO EMPREGADO PARA RETIRAR-SE DO SERVIÇO", "a partir de 05/10/2006",
                          "cumprirei o aviso prévio", "Observação: NOVO EMPREGO", "Recebido em _______/_______/_______"})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << qPrintable(texto);

    f->RGTrabalhado->button(1)->click();
    EXPECT_FALSE(f->gbObservacao->isEnabled());
    // This form leaves a single blank where the employer's notice leaves an empty text; the
    // observation line stays off the paper all the same.
    EXPECT_EQ(f->EditObs->text(), QStringLiteral(" "));
    texto = imprime(f).simplified();
    EXPECT_TRUE(texto.contains(u("solicito a dispensa do cumprimento do aviso prévio"))) << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u("Observação:")));

    // a date that is not one: said without a full stop, nothing printed
    digita(f->DateEditRef, QStringLiteral("31022006"));
    EXPECT_TRUE(imprime(f).isEmpty());
    // Both checks are needed: the first would also match the wording with a full stop, which the
    // second rules out.
    EXPECT_EQ(mensagens().textos().join(u'\n').contains(u("Data de referência")), true);
    EXPECT_FALSE(mensagens().textos().join(u'\n').contains(u("Data de referência.")));
}

TEST_F(AvisosRescisao, theCourtSettlementLooksTheCauseUpAndChecksWhatIsTyped)
{
    auto* f = abreDocumento<TfrmRelatorioAcordoJudicial>("TfrmRelatorioAcordoJudicial");
    ASSERT_NE(f, nullptr);
    // The settlement has no copies field, so the pointer stays null and must not be used on this
    // form.
    EXPECT_EQ(f->edtQtdVias, nullptr);

    // a cause that does not exist is cleared with its description, and OK asks for one
    digita(f->ComboBoxCodCausaAfast, QStringLiteral("11"));
    tecla(f, Qt::Key_Tab);
    // The field's text carries its mask, which is stripped before the code is compared.
    EXPECT_EQ(TiraMask(f->ComboBoxCodCausaAfast->fieldText()).trimmed(), QStringLiteral("11"));
    EXPECT_TRUE(f->edtDescricaoCausaAfast->text().startsWith(u("RESCISÃO DE CONTRATO DE TRABALHO SEM JUSTA CAUSA")));
    digita(f->ComboBoxCodCausaAfast, QStringLiteral("99"));
    tecla(f, Qt::Key_Tab);
    EXPECT_TRUE(TiraMask(f->ComboBoxCodCausaAfast->fieldText()).trimmed().isEmpty());
    EXPECT_TRUE(f->edtDescricaoCausaAfast->text().isEmpty());
    digita(f->dbeDataAviso, QStringLiteral("31022006"));
    EXPECT_TRUE(imprime(f).isEmpty());
    QString lista = mensagens().textos().join(u'\n');
    // One OK gathers the missing cause and the impossible 31 February in the same list.
    EXPECT_TRUE(lista.contains(u("Cód.Causas do afastamento."))) << qPrintable(lista);
    EXPECT_TRUE(lista.contains(u("Data do aviso prévio."))) << qPrintable(lista);
    // an empty date is no date at all
    EXPECT_FALSE(lista.contains(u("Data do afastamento."))) << qPrintable(lista);
    // Cleared so that semMensagens() further down speaks for the second print alone.
    mensagens().limpar();

    // the day first: leaving it as it stands would be refused at the field
    digita(f->dbeDataAviso, QStringLiteral("01092006"));
    digita(f->ComboBoxCodCausaAfast, QStringLiteral("12"));
    tecla(f, Qt::Key_Tab);
    digita(f->dbeDataAfast, QStringLiteral("30092006"));
    // Typed in lower case and printed as I2; likewise the 1234,5 below prints as R$ 1.234,50.
    digita(f->EditCodigoAfast, QStringLiteral("i2"));
    digita(f->CurrencyEditMaiorRemuneracao, QStringLiteral("1234,5"));
    tecla(f, Qt::Key_Tab);
    const QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    for (const char* t : {"ACORDO JUDICIAL", "Data do aviso prévio: 01/09/2006", "Data do afastamento: 30/09/2006",
                          "Código do afastamento: I2", "Causa do afastamento: 12-TÉRMINO DO CONTRATO DE TRABALHO",
                          "Maior remuneração: R$ 1.234,50", "Empregado(a): 00001 - ANA SOUZA"})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << qPrintable(texto);
}

TEST_F(AvisosRescisao, theUnemploymentFormListsOnlyThoseDismissedInTheMonth)
{
    // ANA and BRUNO sit on the last and first day of September, so both ends of the month are
    // tested. CARLA falls one day after it, and LUCAS is inside it but not among the employees of
    // company 0001.
    desliga("ANA SOUZA", "30/09/2006");
    desliga("BRUNO COSTA", "01/09/2006");
    desliga("CARLA DIAS", "01/10/2006");
    desliga("LUCAS FILIAL", "15/09/2006");
    auto* f = abreDocumento<TfrmRelatorioSeguroDesemprego>("TfrmRelatorioSeguroDesemprego", {});
    ASSERT_NE(f, nullptr);

    // no reference date: the dialog stays closed and the date is asked for
    f->ComboEditSelecaoIndividual->clickButton();
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Informe a data de referência!"));
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Aviso);
    EXPECT_EQ(mensagens().mostradas()[0].caption, ApplicationTitle());
    EXPECT_TRUE(f->dbeDataRef->hasFocus());
    mensagens().limpar();

    digita(f->dbeDataRef, QStringLiteral("10092006"));
    EXPECT_EQ(f->dbeDataEmis->editText(), QStringLiteral("10/09/2006"));
    // Called without codes, marca returns the employees on offer, and here both end up selected,
    // as the next check shows.
    EXPECT_EQ(marca(f->ComboEditSelecaoIndividual, {}), (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
    EXPECT_EQ(f->ComboEditSelecaoIndividual->text(), u("2 Funcionários selecionados"));
    // The emission date is typed after the reference date, because a change of the reference
    // overwrites it, as the October step below shows.
    digita(f->dbeDataEmis, QStringLiteral("12092006"));
    digita(f->MaskEditBanco, QStringLiteral("001"));
    digita(f->MaskEditAgencia, QStringLiteral("12345"));
    digita(f->MaskEditVinculo, QStringLiteral("18"));
    f->cbSalario->setCurrentIndex(1);

    // a company: each employee twice, one after the other
    QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // The bar parts the pages. Each page bears the name twice, so two copies for each of two
    // employees make four pages and eight names.
    EXPECT_EQ(nomesPorPagina(texto, {QStringLiteral("ANA SOUZA"), QStringLiteral("BRUNO COSTA")}),
              QStringLiteral("ANA ANA | ANA ANA | BRUNO BRUNO | BRUNO BRUNO"));
    for (const char* t : {"REQUERIMENTO DO SEGURO-DESEMPREGO", "Dispensa: 30/09/2006", "Data de referência: 10/09/2006",
                          "Banco: 001 Agência: 1234 5", "últimos 36 meses: 18", "últimos 6 meses: 2 - NÃO",
                          "Emissão: 12/09/2006"})
        EXPECT_TRUE(texto.simplified().contains(u(t))) << t << "\n" << qPrintable(texto);

    // another month's date empties the choice and is the emission's too
    digita(f->dbeDataRef, QStringLiteral("05102006"));
    // The September choice must not survive into October, where CARLA, dismissed on 01/10, is the
    // one employee offered.
    EXPECT_TRUE(f->SelectedClientDataSet.isEmpty());
    EXPECT_EQ(f->dbeDataEmis->editText(), QStringLiteral("05/10/2006"));
    EXPECT_EQ(marca(f->ComboEditSelecaoIndividual, {}), QStringList{QStringLiteral("00003")});

    // a list: once each, its companies' employees dismissed in the month
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0007"));
    tecla(f, Qt::Key_Tab);
    digita(f->dbeDataRef, QStringLiteral("10092006"));
    // LUCAS now joins ANA and BRUNO, since the list takes in his company too; CARLA stays out with
    // her October date.
    EXPECT_EQ(marca(f->ComboEditSelecaoIndividual, {}).size(), 3);
    texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // Three employees give three pages, one each, where the print by company gave two.
    EXPECT_EQ(nomesPorPagina(texto, {QStringLiteral("ANA SOUZA"), QStringLiteral("BRUNO COSTA"), QStringLiteral("LUCAS FILIAL")}),
              QStringLiteral("ANA ANA | BRUNO BRUNO | LUCAS LUCAS"));
}

TEST_F(AvisosRescisao, theUnemploymentFormChecksItsDates)
{
    auto* f = abreDocumento<TfrmRelatorioSeguroDesemprego>("TfrmRelatorioSeguroDesemprego", {});
    ASSERT_NE(f, nullptr);
    // Index -1 leaves no salary answer chosen. With both dates untouched, one OK has three things
    // to ask for and prints nothing.
    f->cbSalario->setCurrentIndex(-1);
    EXPECT_TRUE(imprime(f).isEmpty());
    const QString lista = mensagens().textos().join(u'\n');
    for (const char* t : {"Data de referência.", "Data de emissão.", "Salário."})
        EXPECT_TRUE(lista.contains(u(t))) << t << qPrintable(lista);
}

}  // namespace

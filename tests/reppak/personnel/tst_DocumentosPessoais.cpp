// The per-person documents: the PIS registration form by code range (with its dot-matrix stamp
// boxes) and by selection, the image-use term and the transport-voucher waiver, opened by name,
// filled in by the keyboard, printed into files and read back.
#include "CaminhosDaBuild.h"
#include "support/DocumentosExemplo.h"
#include "support/RelatorioTest.h"
#include "support/ReportText.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitRelatorioNotificacaoAbandonoEmprego.h"
#include "personnel/UnitDCTnoPISRel.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"
#include "personnel/UnitPrevisaoFeriasRel.h"
#include "personnel/UnitRelatorioDCTnoPIS.h"
#include "personnel/UnitRelatorioReciboCestaBasica.h"
#include "personnel/UnitRelatorioDesistenciaValeTransporte.h"
#include "personnel/UnitRelatorioTermoAutorizacaoImagem.h"
#include "support/FormNaTela.h"

using namespace testsupport;
namespace doc = testsupport::documentos;

namespace {

// Decodes a literal as UTF-8, which the accented texts need: fromLatin1 would read "ã" as two
// characters and no comparison with the form's text would match. Literals of plain ASCII may go
// through fromLatin1 or QStringLiteral instead.
QString u(const char* t) { return QString::fromUtf8(t); }

// Compared whole with the last message wherever a run finds no row to print, so the blank before
// the exclamation mark counts.
const QString SemDados = QStringLiteral("Não há dados compatíveis com a opção informada !");

// Tests of this fixture mostly open a form, type into it and call imprime, which gives the printed
// text, empty when nothing came out, with a form feed between pages. What the forms say to the
// clerk gathers in mensagens(), so a test that prints several times clears it in between;
// otherwise an old refusal would be taken for the answer to the next OK.
class DocumentosPessoais : public RelatorioTest {
protected:
    void SetUp() override
    {
        // The base goes first because the sample is inserted through db(); the ids returned are
        // kept for the tests that change rows afterwards.
        RelatorioTest::SetUp();
        ids = insereDocumentosExemplo(db());
    }
    void TearDown() override
    {
        // The printer mode is set by a free function and not held by the fixture, so it would
        // carry over into the next test. Resetting it here also covers a test that left early on a
        // failed ASSERT.
        SetImpressoraMatricial(false);
        RelatorioTest::TearDown();
    }

    // The names of the sample each page of a text prints, in page order.
    static QStringList nomesPorPagina(const QString& texto)
    {
        QStringList paginas;
        // Pages are told apart by the form feed, and empty pieces are dropped, so a feed at the
        // end of the text makes no extra page.
        for (const QString& pagina : texto.split(u'\f', Qt::SkipEmptyParts)) {
            QStringList n;
            for (const doc::Pessoa& p : doc::Pessoas)
                if (pagina.contains(QString::fromLatin1(p.nome)))
                    n << QString::fromLatin1(p.nome).section(u' ', 0, 0);
            // A page naming two persons gives one entry such as "ANA+BRUNO", which no expected
            // list holds, so two forms run together on a page fail the test. A page naming nobody
            // of the sample gives no entry; hence an empty text yields an empty list, and the size
            // of the list is not a page count.
            if (!n.isEmpty())
                paginas << n.join(u'+');
        }
        return paginas;
    }
    // Gives the first line holding the fragment with its runs of blanks reduced to one, or an
    // empty string when no line has it. A caption whose box is blank therefore comes back as the
    // caption alone, "CPF :", which is how the tests prove that nothing was printed beside it.
    static QString linhaDe(const QString& texto, const QString& trecho)
    {
        for (const QString& l : texto.split(u'\n'))
            if (l.contains(trecho))
                return l.simplified();
        return {};
    }
    // Opens the range form with the employee codes and the S.A.D.E. codes filled in. An empty pair
    // stands for a range the clerk does not ask for: with "1", "10", "", "" the partner Beatriz is
    // left out.
    TfrmDCTnoPISRel* porFaixa(const char* funcIni, const char* funcFin, const char* sadeIni, const char* sadeFin)
    {
        return abreComFaixas<TfrmDCTnoPISRel>("TfrmDCTnoPISRel", funcIni, funcFin, sadeIni, sadeFin);
    }

    // "&2 - Duas" by its mnemonic.
    void duasVias(TfrmDCTnoPISRel* f)
    {
        // A Qt button answers its mnemonic with an animated click that ends on a timer, so the
        // choice is waited for and not read at once. The index counts from zero: 1 is the second
        // choice, two copies.
        tecla(f, Qt::Key_2, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([f] { return f->rgNumVias->itemIndex() == 1; }));
    }
    // Selects what the edit holds and deletes it, as the clerk empties it.
    static void apaga(QLineEdit* edit)
    {
        // The Backspace passes through the edit's own key handling, as typing does, which a call
        // to clear() would bypass.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
    }

    // A selection form on company "0001" in March 2010 with the persons of those codes ticked.
    template <class F>
    F* selecao(const char* nome, const QStringList& codigos = {}, QDate mes = QDate(2010, 3, 1))
    {
        // The month comes first and the persons after it. With no codes given, pessoas still runs
        // on an empty list, and the cost-centre test relies on that leaving the listed persons in
        // the run.
        F* f = abreNaEmpresa<F>(nome, mes);
        if (f)
            pessoas(f, codigos);
        return f;
    }

    // Filled anew by SetUp for each test; the UPDATE statements take the company and the branch
    // from here.
    doc::Ids ids;
};

TEST_F(DocumentosPessoais, EachFormOpensByItsNameWithItsCopiesAndFitsTheScreen)
{
    // A null vias marks the form that offers its copies as a radio group and so has no edit to
    // look up.
    const struct {
        const char* nome;
        const char* titulo;
        const char* vias;
    } casos[] = {
        {"TfrmDCTnoPISRel", "Relatório de DCT - PIS", nullptr},
        {"TfrmRelatorioDCTnoPIS", "DCT - PIS", "numVias"},
        {"TfrmRelatorioTermoAutorizacaoImagem", "Termo de Autorização de Uso de Imagem", "edtQtdVias"},
        {"TfrmRelatorioDesistenciaValeTransporte", "Opção de Desistência de Vale - Transporte", "edtQtdVias"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The four forms are of different classes, so they are handled as plain widgets and the
        // copies edit is found by its object name.
        QWidget* f = abre<QWidget>(QString::fromLatin1(c.nome));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), u(c.titulo));
        if (c.vias) {
            auto* vias = f->findChild<vcl::MaskEdit*>(QString::fromLatin1(c.vias));
            ASSERT_NE(vias, nullptr);
            EXPECT_EQ(vias->text(), QStringLiteral("1"));
        }
        f->grab().save(pasta.filePath(QString::fromLatin1(c.nome) + QStringLiteral(".png")));
        // The size hint is what the layout asks for, so the limit of 1024 by 768 is checked
        // against the form's contents and not against the size its window happened to get.
        EXPECT_LE(f->sizeHint().width(), 1024);
        EXPECT_LE(f->sizeHint().height(), 768);
        f->close();
    }
    auto* termo = abreNaEmpresa<TfrmRelatorioTermoAutorizacaoImagem>("TfrmRelatorioTermoAutorizacaoImagem", QDate(2010, 3, 1));
    EXPECT_EQ(termo->lblDtRef->text(), u("Data de Referência"));
    EXPECT_TRUE(semMensagens());
}

// The forms that print a day where the others take a month (the receipt's date, the day the
// vacations fall due by, the letters' and the chart's date) label it as a date, one field: the day
// typed with its slashes is the day printed and the persons' month follows it. A day of no
// calendar is refused at the field and again by OK, an empty one by OK under its label, and
// neither prints.
TEST_F(DocumentosPessoais, TheFormsThatTakeADayStoreTheDayTypedWithSlashesAndRefuseOneOfNoCalendar)
{
    // One row for each form that takes a day. The function types whatever else that form insists
    // on before OK, and impresso is a text that must appear once the day is accepted.
    const struct {
        const char* nome;
        const char* rotulo;
        // what the form asks for beside the day, typed
        std::function<void(QWidget*)> completa;
        const char* impresso;
    } casos[] = {
        {"TFrmRelatorioReciboCestaBasica", "Data da Emissão",
         [](QWidget* f) { digita(static_cast<TFrmRelatorioReciboCestaBasica*>(f)->CurEditValorCestaBasica, QStringLiteral("90,00")); },
         "SÃO PAULO, 06 de março de 2010"},
        {"TfrmPrevisaoFeriasRel", "Data Referência",
         [](QWidget* f) {
             auto* r = static_cast<TfrmPrevisaoFeriasRel*>(f)->RGTipoFerias;
             // The choice is found by its caption, so the test does not depend on the order of the
             // radio buttons.
             r->button(r->items().indexOf(u("Ambas")))->click();
         },
         "06/03/2010"},
        {"TfrmRelatorioDesistenciaValeTransporte", "Data de Referência", nullptr, "SÃO PAULO, 06 de março de 2010"},
        {"TfrmRelatorioQuadroHorarios", "Data Referência", nullptr, "SÃO PAULO, 06 de março de 2010"},
        {"TfrmRelatorioTermoAutorizacaoImagem", "Data de Referência",
         // dated on its own emission day: the reference chooses whom it lists
         [this](QWidget* f) { centros(static_cast<TfrmPadraoSelecaoEmpFilaCCFunc*>(f)); }, "Eu, ANA MARIA SOUZA,"},
        {"TfrmRelatorioNotificacaoAbandonoEmprego", "Data de Referência :",
         [](QWidget* f) {
             auto* n = static_cast<TfrmRelatorioNotificacaoAbandonoEmprego*>(f);
             digita(n->dedtInicioFalta, QStringLiteral("01/03/2010"));
             digita(n->dedtFimFalta, QStringLiteral("05/03/2010"));
         },
         "SÃO PAULO, 06 de março de 2010"},
    };
    // Tab says the day's own fault; OK, the form's refusal
    const QString inexistente = u("\"31/02/2010\" não é uma data: fevereiro de 2010 tem 28 dias.");
    // OK words its refusal differently from the field, so the two expected texts also tell which
    // of the two checks spoke.
    const QString impossivel = u("Data inválida: \"31/02/2010\".\rDigite a data como 06/03/2010.");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The common base class gives the loop the company, the label and the period of every form
        // in the table.
        auto* f = abre<TfrmPadraoSelecaoEmpFilaCCFunc>(QString::fromLatin1(c.nome));
        ASSERT_NE(f, nullptr);
        escolheEmpresa0001(f);
        EXPECT_EQ(f->lblDtRef->text(), u(c.rotulo));
        auto* data = f->findChild<vcl::DateEdit*>(QStringLiteral("dtRef"));
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->isVisible());
        EXPECT_EQ(data->date(), QDate::currentDate());
        // the label stands before the date it names, on its line
        EXPECT_LT(f->lblDtRef->mapTo(f, QPoint()).x(), data->mapTo(f, QPoint()).x());
        // Dividing by ten compares bands of ten pixels, which lets the label and the field differ
        // slightly in height: tops at 43 and 48 both give 4.
        EXPECT_EQ(f->lblDtRef->mapTo(f, QPoint()).y() / 10, data->mapTo(f, QPoint()).y() / 10);
        // Not every form shows the box of persons for ticking, so Ana is chosen just where it is
        // visible.
        if (f->gbFuncionarios->isVisible())
            pessoas(f, {QStringLiteral("00001")});
        // A nullptr entry makes an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (c.completa)
            c.completa(f);

        // from the company's list to the day, one Tab stop
        f->odTreeComboBoxEmpresasFilas->setFocus();
        tecla(f, Qt::Key_Tab);
        // The keys that follow are meant for the date, so there is no point in going on if Tab
        // landed elsewhere.
        ASSERT_EQ(QApplication::focusWidget(), data);
        // The field opens with today's date; selecting it makes the typed day replace it.
        data->selectAll();
        QTest::keyClicks(data, QStringLiteral("31/02/2010"));
        tecla(f, Qt::Key_Tab);
        // Joining the texts with a bar checks their number as well: a second message would add "|"
        // and its words.
        EXPECT_EQ(mensagens().textos().join(u'|'), inexistente);
        EXPECT_EQ(QApplication::focusWidget(), data);
        // Cleared so that the refusal by OK is compared alone, without the one Tab has just
        // caused.
        mensagens().limpar();
        // An empty result means that nothing reached the output, so the impossible day stopped the
        // print as well as raising a message.
        EXPECT_TRUE(imprime(f).isEmpty());
        EXPECT_EQ(mensagens().textos().join(u'|'), impossivel);
        mensagens().limpar();

        // emptied and left backwards it is asked for by OK, by its label
        data->selectAll();
        QTest::keyClick(data, Qt::Key_Backspace);
        // Leaving an empty date says nothing and lets the focus go, unlike leaving an impossible
        // one; the field is asked for at OK.
        tecla(f, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), data);
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(imprime(f).isEmpty());
        // The message names the field by its label without the colon: "Data de Referência :" is
        // asked for as "Data de Referência.". For labels that carry no " :" the removal changes
        // nothing.
        QString rotulo = u(c.rotulo);
        rotulo.remove(QStringLiteral(" :"));
        EXPECT_EQ(mensagens().textos().join(u'|'), u("Preencha corretamente os campos abaixo:\n\n%1.").arg(rotulo));
        mensagens().limpar();

        // the day with its slashes, where OK left the focus
        ASSERT_EQ(QApplication::focusWidget(), data);
        QTest::keyClicks(data, QStringLiteral("06/03/2010"));
        tecla(f, Qt::Key_Tab);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(data->date(), QDate(2010, 3, 6));
        // The period runs over the whole month of the day typed: 06/03/2010 gives 01/03/2010 to
        // 31/03/2010.
        EXPECT_EQ(f->get_Periodo().Inicio, QDate(2010, 3, 1));
        EXPECT_EQ(f->get_Periodo().Fim, QDate(2010, 3, 31));
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        // Runs of blanks and line breaks are reduced to one blank first, so the layout of the page
        // does not matter to the search.
        EXPECT_TRUE(texto.simplified().contains(u(c.impresso))) << qPrintable(texto);
        testsupport::GuardaImagem(f, QStringLiteral("w195d-%1.png").arg(QString::fromLatin1(c.nome)));
        f->close();
    }
}

TEST_F(DocumentosPessoais, ThePisFormByRangePrintsThePersonsEmployedByNameOrSaysThereAreNone)
{
    // A row gives the two code ranges and the first names expected, one entry per printed page and
    // in page order.
    const struct {
        const char* caso;
        const char* funcIni;
        const char* funcFin;
        const char* sadeIni;
        const char* sadeFin;
        bool filial;
        QStringList paginas;  // none: the clerk is told there is nothing to print
    } casos[] = {
        // Carla is dismissed, Eduardo's code is out of the range
        {"employees 00001-00010 alone", "1", "10", "", "", false, {"ANA", "BRUNO"}},
        {"both ranges, by name", "1", "10", "1", "10", false, {"ANA", "BEATRIZ", "BRUNO"}},
        {"the partners alone", "", "", "1", "99999", false, {"BEATRIZ"}},
        {"only dismissed persons", "3", "3", "", "", false, {}},
        // the branch has no street type: its stamp box cannot be filled
        {"a company without street type", "1", "99999", "", "", true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mensagens().limpar();
        TfrmDCTnoPISRel* f = porFaixa(c.funcIni, c.funcFin, c.sadeIni, c.sadeFin);
        // The run moves from the form's first company to the branch, after the ranges were typed.
        if (c.filial) {
            f->rbtnEmpresaIndividual->click();
            escolhe(f->cboxSelecao, QStringLiteral("0002 - FILIAL NORTE"));
        }
        // Comparing whole lists checks the order as well as the persons: with both ranges Beatriz,
        // a partner, stands between Ana and Bruno, so the pages follow the names and not one range
        // after the other.
        EXPECT_EQ(nomesPorPagina(imprime(f)), c.paginas);
        if (c.paginas.isEmpty())
            EXPECT_EQ(ultimaMensagem(), SemDados);
        else
            EXPECT_TRUE(semMensagens());
        // OK must be ready for another run whether the last one printed or was answered with a
        // message.
        EXPECT_TRUE(f->bbtnOkRel->isEnabled());
        f->close();
    }
}

TEST_F(DocumentosPessoais, ThePisFormByRangeFillsTheStampBoxAndThePersonsLines)
{
    // Both ends of the range are Ana's code and the S.A.D.E. range is left empty, so every text
    // searched for must come from her one form.
    TfrmDCTnoPISRel* f = porFaixa("1", "1", "", "");
    const QString texto = imprime(f);
    for (const char* t : {"DO TRABALHADOR NO PIS - DCT", "12.345.678/0001-95", "R DAS FLORES, 123", "CENTRO - 01310-100",
                          "SÃO PAULO - SP", "CNPJ/CEI: 12.345.678/0001-95", "Endereco: R DAS FLORES", "Telefone: (11) 3214-5678",
                          "03 - Nome do trabalhador: ANA MARIA SOUZA", "04 - Data de nascimento : 20/03/1980",
                          "05 - Sexo: FEMININO", "07 - Municipio de nascimento: CAMPINAS / SP", "08 - Cod.nacionalidade: 10",
                          "12 - Titulo de eleitor: 12345678.9012", "13 - Endereco do trabalhador: R DAS PALMEIRAS",
                          "Municipio: SÃO PAULO", "CEP : 04567000", "1a. VIA AGENCIA"})
        EXPECT_TRUE(texto.simplified().contains(u(t))) << t << "\n" << qPrintable(texto);
}

TEST_F(DocumentosPessoais, TwoCopiesPrintEveryPageTwice)
{
    // The copies repeat the whole run, Ana and Bruno and then both again. The form by selection
    // groups them by person instead, which the test of three copies checks.
    TfrmDCTnoPISRel* f = porFaixa("1", "10", "", "");
    duasVias(f);
    EXPECT_EQ(nomesPorPagina(imprime(f)), (QStringList{"ANA", "BRUNO", "ANA", "BRUNO"}));
    EXPECT_TRUE(semMensagens());
}

// The stamp boxes the dot-matrix printer fills, byte for byte.
TEST_F(DocumentosPessoais, TheDotMatrixTwinPrintsTheStampBoxesOfTheCheckedInSheet)
{
    // The mode and the output file are both set before OK is pressed, since the run has to find
    // them in place.
    SetImpressoraMatricial(true);
    const QString caminho = pasta.filePath(QStringLiteral("dct-pis.txt"));
    SetReportOutputFile(caminho);
    TfrmDCTnoPISRel* f = porFaixa("1", "10", "1", "10");
    duasVias(f);  // the twin keeps its one copy
    // OK is pressed directly and the file read raw, because imprime gives text and this test
    // compares bytes.
    teclaOk(f);
    QFile impresso(caminho);
    ASSERT_TRUE(impresso.open(QIODevice::ReadOnly));
    QFile esperado(buildpaths::sourceDir(u"/tests/reppak/personnel/dct/dct-pis.txt"));
    // Neither file is opened in text mode, so line ends and control codes are compared as they
    // stand.
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(impresso.readAll(), esperado.readAll()) << "printed into " << qPrintable(caminho);
    EXPECT_TRUE(semMensagens());
}

TEST_F(DocumentosPessoais, TheVoterTitleSplitsIntoNumberAndCheckDigits)
{
    // The last two characters are the check digits and what precedes them is the number, with each
    // dot or slash between digits turned into a blank: "12345678/9012" gives "12345678 90" and
    // "12". A lone "7" has no number left and counts as check digit.
    const struct {
        const char* titulo;
        const char* numero;
        const char* dv;
    } casos[] = {
        {"1234.5678.9012", "1234 5678 90", "12"},
        {"12345678/9012", "12345678 90", "12"},
        {"123456789012", "1234567890", "12"},
        {"7", "", "7"},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        // value() gives an empty string for a missing position, so a title too short to fill both
        // parts can be compared like the others.
        const QStringList partes = TfrmRelatorioDCTnoPIS::TituloEleitor(QString::fromLatin1(c.titulo));
        EXPECT_EQ(partes.value(0), QString::fromLatin1(c.numero)) << c.titulo;
        EXPECT_EQ(partes.value(1), QString::fromLatin1(c.dv)) << c.titulo;
    }
}

TEST_F(DocumentosPessoais, ThreeCopiesOfTwoPersonsPrintSixFormsEachPersonsTogether)
{
    // Two codes tick three rows, because a code is unique just within its kind of person: Ana and
    // the partner Beatriz both have 00001.
    auto* f = selecao<TfrmRelatorioDCTnoPIS>("TfrmRelatorioDCTnoPIS", {"00001", "00002"});
    // the partner shares Ana's code: only the employees
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), 3u);
    // Rows of a TIPO other than "F" are taken out of the form's own list before printing. Left in,
    // Beatriz would add three more pages to the six expected.
    f->FuncionariosClientDataSet.erase(std::remove_if(f->FuncionariosClientDataSet.begin(), f->FuncionariosClientDataSet.end(),
                                                      [](const QVariantMap& l) { return l.value("TIPO").toString() != "F"; }),
                                       f->FuncionariosClientDataSet.end());
    digita(f->numVias, QStringLiteral("3"));
    const QString texto = imprime(f);
    // Each person's copies come out together, ready to be handed over, so Ana's three precede
    // Bruno's.
    EXPECT_EQ(nomesPorPagina(texto), (QStringList{"ANA", "ANA", "ANA", "BRUNO", "BRUNO", "BRUNO"}));
    EXPECT_TRUE(semMensagens());
}

TEST_F(DocumentosPessoais, ThePisFormBySelectionFillsItsBoxes)
{
    auto* f = selecao<TfrmRelatorioDCTnoPIS>("TfrmRelatorioDCTnoPIS", {"00001", "00002"});
    const QString texto = imprime(f);
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    // The pages are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(paginas.size(), 3) << qPrintable(texto);
    // Ana, her partner namesake Beatriz, then Bruno, by name
    EXPECT_EQ(nomesPorPagina(texto), (QStringList{"ANA", "BEATRIZ", "BRUNO"}));
    const QString ana = paginas[0].simplified();
    // Ana's voter title 12345678.9012 appears as "12345678 90", the number part that TituloEleitor
    // splits off. Her texts are searched in her own page, so a value printed on another person's
    // form does not count.
    for (const char* t : {"12.345.678/0001-95", "COMERCIAL EXEMPLO LTDA", "R DAS FLORES, 123", "CENTRO - 01310-100",
                          "(11)3214-5678", "(11)3214-5679", "20/03/1980", "Feminino", "MARIA APARECIDA SOUZA", "CAMPINAS",
                          "123.456.789-09", "SSP/SP", "12345678 90", "R DAS PALMEIRAS", "04567-000"})
        EXPECT_TRUE(ana.contains(u(t))) << t << "\n" << qPrintable(ana);
    // Bruno has no C.P.F.: its box stays empty
    const QString bruno = paginas[2];
    EXPECT_EQ(linhaDe(bruno, QStringLiteral("10 - CPF")), QStringLiteral("10 - CPF nº")) << qPrintable(bruno);
    EXPECT_TRUE(semMensagens());
}

TEST_F(DocumentosPessoais, ThePisFormBySelectionAsksForItsCopies)
{
    // A zero and a blank count are refused alike. The edit opens with "1", so it is emptied first;
    // for the blank case the typing that follows adds nothing.
    for (const char* vias : {"0", ""}) {
        SCOPED_TRACE(vias);
        mensagens().limpar();
        auto* f = selecao<TfrmRelatorioDCTnoPIS>("TfrmRelatorioDCTnoPIS", {"00001"});
        apaga(f->numVias);
        digita(f->numVias, QString::fromLatin1(vias));
        EXPECT_TRUE(imprime(f).isEmpty());
        EXPECT_TRUE(ultimaMensagem().contains(u("Nº de Vias."))) << qPrintable(ultimaMensagem());
        // The refusal leaves the clerk in the field that has to be corrected.
        EXPECT_EQ(QApplication::focusWidget(), f->numVias);
        f->close();
    }
}

TEST_F(DocumentosPessoais, TheImageTermNamesThePersonAndTheDatesInWords)
{
    auto* f = selecao<TfrmRelatorioTermoAutorizacaoImagem>("TfrmRelatorioTermoAutorizacaoImagem", {"00002"});
    // The term is not printed without cost centres, so they are chosen even though the test is
    // about the wording.
    centros(f);
    // The day is typed as bare digits and Tab completes it: 15032010 is printed as 15 de março de
    // 2010.
    digita(f->dtEmissao, QStringLiteral("15032010"));
    tecla(f, Qt::Key_Tab);
    const QString texto = imprime(f).simplified();
    for (const char* t : {"Termo de Autorização de Uso de Imagem", "Eu, BRUNO COSTA", "admitido(a) em 06 de julho de 2006",
                          "AUTORIZANDO EXPRESSAMENTE E DE FORMA GRATUITA",
                          "COMERCIAL EXEMPLO LTDA, inscrita no CNPJ sob o nº 12.345.678/0001-95, em todo",
                          "Ciente : ____", "SÃO PAULO, 15 de março de 2010"})
        EXPECT_TRUE(texto.contains(u(t))) << t << "\n" << qPrintable(texto);
    // no C.P.F.: nothing after its number sign
    EXPECT_TRUE(texto.contains(u("CPF sob o nº , admitido"))) << qPrintable(texto);
    EXPECT_TRUE(semMensagens());
}

TEST_F(DocumentosPessoais, TheImageTermPrintsOnlyThePersonsOfTheChosenCostCentres)
{
    // No code is named, so what limits the printed persons below is the cost centre alone.
    auto* f = selecao<TfrmRelatorioTermoAutorizacaoImagem>("TfrmRelatorioTermoAutorizacaoImagem");
    // every person, dismissed Carla too; without cost centres OK asks for them
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), 5u);
    EXPECT_TRUE(imprime(f).isEmpty());
    EXPECT_TRUE(ultimaMensagem().contains(u("Centro Custo."))) << qPrintable(ultimaMensagem());
    mensagens().limpar();
    centros(f, {"0010000001"});
    // Three of the five listed persons belong to that centre. Carla is among them although
    // dismissed: this term does not leave her out as the PIS form by range does.
    EXPECT_EQ(nomesPorPagina(imprime(f)), (QStringList{"ANA", "CARLA", "EDUARDO"}));
    EXPECT_TRUE(semMensagens());
}

TEST_F(DocumentosPessoais, CopiesOfTheTermAndTheWaiverFollowEachOtherAndNoRowAlwaysSaysSo)
{
    for (const char* nome : {"TfrmRelatorioTermoAutorizacaoImagem", "TfrmRelatorioDesistenciaValeTransporte"}) {
        SCOPED_TRACE(nome);
        mensagens().limpar();
        // Both forms are reached through the class that holds their count of copies.
        auto* f = selecao<TfrmRelatorioSelecaoVias>(nome, {"00002", "00011"});
        // qstrcmp compares the characters; comparing the two pointers would depend on how the
        // literals are stored. Cost centres are chosen for the term alone.
        if (qstrcmp(nome, "TfrmRelatorioTermoAutorizacaoImagem") == 0)
            centros(f);
        // only digits 1 to 9; a blank count is refused
        apaga(f->edtQtdVias);
        // The edit itself turns the zero away, so the field stays blank and OK has a missing count
        // to refuse, not a zero.
        QTest::keyClick(f->edtQtdVias, Qt::Key_0);
        EXPECT_TRUE(f->edtQtdVias->text().isEmpty());
        EXPECT_TRUE(imprime(f).isEmpty());
        EXPECT_EQ(ultimaMensagem(), u("Entre com uma quantidade de vias válida."));
        EXPECT_EQ(QApplication::focusWidget(), f->edtQtdVias);
        mensagens().limpar();
        digita(f->edtQtdVias, QStringLiteral("2"));
        // Codes 00002 and 00011 are Bruno and Eduardo, and the copies are grouped by person as in
        // the PIS form by selection.
        EXPECT_EQ(nomesPorPagina(imprime(f)), (QStringList{"BRUNO", "BRUNO", "EDUARDO", "EDUARDO"}));
        EXPECT_TRUE(semMensagens());
        // both moved to the branch meanwhile: with two copies too, the clerk is told there is nothing
        executa("UPDATE FP_FUNCIONARIO_SADE SET ID_EMPRESA = :F WHERE CODIGO IN ('00002', '00011') AND ID_EMPRESA = :E",
                {{"F", ids.filial}, {"E", ids.empresa}});
        // The persons are still ticked in the open form, yet nothing prints: the run goes by the
        // company they have in the database now.
        EXPECT_TRUE(imprime(f).isEmpty());
        EXPECT_EQ(ultimaMensagem(), SemDados);
        // The move is undone because the second form of the loop works on the same rows and has to
        // find both persons in the company again.
        executa("UPDATE FP_FUNCIONARIO_SADE SET ID_EMPRESA = :E WHERE CODIGO IN ('00002', '00011') AND ID_EMPRESA = :F",
                {{"F", ids.filial}, {"E", ids.empresa}});
        f->close();
    }
}

TEST_F(DocumentosPessoais, TheWaiverNamesTheCompanyThePersonAndTheLaw)
{
    // Code 00001 again stands for two persons, the employee Ana and the partner Beatriz, hence the
    // two pages further down.
    auto* f = selecao<TfrmRelatorioDesistenciaValeTransporte>("TfrmRelatorioDesistenciaValeTransporte", {"00001"});
    // the letter's date as the clerk types it
    digita(f->dtRef, QStringLiteral("17/03/2010"));
    // dismissed persons are listed too; Ana and her partner namesake
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), 2u);
    const QString texto = imprime(f);
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    // Both pages are read by index below.
    ASSERT_EQ(paginas.size(), 2) << qPrintable(texto);
    const QString ana = paginas[0].simplified();
    for (const char* t : {"Opção de Desistência de Vale - Transporte", "Razão Social : COMERCIAL EXEMPLO LTDA",
                          "Endereço : R DAS FLORES", "Nº : 123", "Compl. : SALA 4", "Bairro : CENTRO", "Cidade : SÃO PAULO",
                          "UF : SP", "CEP : 01310-100", "CNPJ/CEI : 12.345.678/0001-95", "Lei n. 7.418, de 16/12/1985",
                          "Lei n. 7.619, de 30/09/1987", "Decreto n. 10.854, de 10/11/2021", "Empregado : ANA MARIA SOUZA",
                          "Função : VENDEDOR", "RG : 12.345.678-9", "CTPS : 1234567", "CPF : 123.456.789-09",
                          "Responsável legal (quando menor)", "SÃO PAULO, 17 de março de 2010"})
        EXPECT_TRUE(ana.contains(u(t))) << t << "\n" << qPrintable(ana);
    EXPECT_TRUE(paginas[1].simplified().contains(u("Empregado : BEATRIZ SOCIA"))) << qPrintable(paginas[1]);
    EXPECT_TRUE(paginas[1].simplified().contains(u("CPF : 987.654.321-00"))) << qPrintable(paginas[1]);
    testsupport::GuardaCopia(pdf(), QStringLiteral("folha-desistencia-vt.pdf"));
    EXPECT_TRUE(semMensagens());
}

TEST_F(DocumentosPessoais, AWaiverCompanyOfAPersonsDocumentPrintsNoNumber)
{
    // The steps of selecao are written out here because the company list has to be chosen between
    // opening the form and ticking the persons.
    auto* f = abreNaEmpresa<TfrmRelatorioDesistenciaValeTransporte>("TfrmRelatorioDesistenciaValeTransporte", QDate(2010, 3, 1));
    escolheFila(f, QStringLiteral("7"));
    pessoas(f, {"00001"});
    const QStringList paginas = imprime(f).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 3);
    // The caption must stand alone: a company identified by a person's document gets neither that
    // number nor an empty mask in the CNPJ box.
    EXPECT_EQ(linhaDe(paginas[2], QStringLiteral("CNPJ/CEI")), QStringLiteral("CNPJ/CEI :")) << qPrintable(paginas[2]);
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("LUCAS FILIAL")));
    // nor a CPF nobody typed: no mask's dots
    EXPECT_EQ(linhaDe(paginas[2], QStringLiteral("CPF")), QStringLiteral("CPF :")) << qPrintable(paginas[2]);
}

// A name of 70 letters prints whole beside "Empregado :" and under the employee's signature line.
TEST_F(DocumentosPessoais, TheWaiverPrintsALongNameWholeUnderTheSignatureLine)
{
    const QString nome = u("ANA LIA DE SOUZA CAVALCANTE BITTENCOURT MONTEIRO GUIMARÃES ALBUQUERQUE");
    // QString counts characters, so the "Ã" is one of the 70; in UTF-8 it takes two bytes. The
    // check keeps the name at the length the test is about if someone rewrites it.
    ASSERT_EQ(nome.size(), 70);
    // The name belongs to the person's row, found through the employee's code. The company is part
    // of the condition because another company may use the same code.
    executa("UPDATE GE_PESSOAS SET NOME = :N WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00002'"
            " AND ID_EMPRESA = :E)",
            {{"N", nome}, {"E", ids.empresa}});
    // Opened after the change, so the form loads the long name.
    auto* f = selecao<TfrmRelatorioDesistenciaValeTransporte>("TfrmRelatorioDesistenciaValeTransporte", {"00002"});
    const QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(QStringLiteral("Empregado : ") + nome)) << qPrintable(texto);
    // the signature's lines are read beside the legal guardian's caption
    EXPECT_EQ(QString(texto).remove(u("Responsável legal (quando menor) ")).count(nome), 2) << qPrintable(texto);
}

}  // namespace

// The report manager and the documents printed through it: a document form opened by its
// registered name lists its class's templates (the shipped default first), the manager imports,
// copies, renames and deletes the office's own on the database, and OK prints the chosen one with
// the form's typed variables over the chosen persons.
#include "CaminhosDaBuild.h"
#include "forms/UnitGerenciadorRelatorios.h"
#include "forms/UnitPadraoMultiselecaoFuncionarios.h"

#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "support/FormTest.h"
#include "support/MovimentoExemplo.h"
#include "support/ReportText.h"
#include "support/FormNaTela.h"
#include "support/processo/ProcessoDeTeste.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

using namespace testsupport;
namespace ex = testsupport::exemplo;

#define FOLHA_PACKAGE "tst_basepak_forms"

namespace {
// The template as it lies in the source tree. outroModelo() reads the same file and swaps its
// words "DOCUMENTO PADRAO", so that text has to stay in the JSON for the office's variant to
// differ from the default.
const QString kPadrao = buildpaths::sourceDir(u"/tests/basepak/forms/modelos/DocumentoTeste.json");
}

// A document as the personnel documents derive it: its shipped default, and two variables.
class TfrmDocumentoTeste : public TfrmPadraoMultiselecaoFuncionariosMultiRel {
public:
    // The constructor gives the default's display name and path; its row in GE_MODELOS_RELATORIO
    // appears once the form has listed its templates.
    explicit TfrmDocumentoTeste(QWidget* parent = nullptr) : TfrmPadraoMultiselecaoFuncionariosMultiRel(parent)
    {
        setWindowTitle(QStringLiteral("Documento de teste"));
        lblTituloRelatorio->setText(QStringLiteral("Documento de teste"));
        Modelos->DefinePadrao(QStringLiteral("Documento padrão"), kPadrao);
    }
    // Observacao is read here, when the report asks for its variables, so a test may set it after
    // the form is open and still find it in the print.
    void ReportParametersLoad(vcl::Report& report) override
    {
        report.setVariable(QStringLiteral("Observacao"), Observacao);
        // A fixed date, so the expected texts are fixed too: 31/03/2010 in the PDF, 2010-03-31 in
        // the data saved for the developer.
        report.setVariable(QStringLiteral("DataEntrega"), QDate(2010, 3, 31));
    }
    QString Observacao;
};
// The tests obtain the form through this registration, by name. The same class name is the CLASSE
// value of its rows and the stem of the developer files, so renaming the class means changing
// those strings as well.
FOLHA_REGISTRA_CLASSE(TfrmDocumentoTeste, "Documento de teste", Documentos);

namespace {

// Drives the document form, the manager opened over it and the dialogs opened over the manager. A
// modal dialog blocks the code that opened it, so the helpers schedule what will drive a dialog
// before they do what opens it.
class GerenciadorTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Runs after the base SetUp, which has to have made db() ready. The persons the tests look
        // for, ANA, BRUNO and CARLA, are expected from this sample data.
        ids = insereMovimentoExemplo(db());
        pasta = testDatabase().folder();
    }
    void TearDown() override
    {
        // The output file, the developer mode and the environment variable outlive the fixture
        // object, so they are put back here; otherwise the next test in the process would print to
        // this one's file or start in developer mode.
        SetReportOutputFile({});
        SetModoDesenvolvedor(false);
        qunsetenv("XDG_DATA_HOME");
        FormTest::TearDown();
    }

    TfrmDocumentoTeste* abreDocumento()
    {
        // The class declares no Q_OBJECT, so qobject_cast cannot name it: the form is opened as a
        // plain QWidget and narrowed with dynamic_cast.
        auto* f = dynamic_cast<TfrmDocumentoTeste*>(abre<QWidget>(QStringLiteral("TfrmDocumentoTeste")));
        // ASSERT_NE returns void and cannot be used in a function that returns a value, so a null
        // may come back from here and the callers assert on it again.
        EXPECT_NE(f, nullptr);
        return f;
    }

    // The template names in the order the combo shows them, so a comparison checks the order as
    // well as the content.
    static QStringList arvore(TEscolhaModelo* m)
    {
        QStringList nomes;
        for (int i = 0; i < m->odTreeComboBoxReports->count(); ++i)
            nomes << m->odTreeComboBoxReports->itemText(i);
        return nomes;
    }

    static QStringList lista(TfrmGerenciadorRelatorios* g)
    {
        QStringList nomes;
        for (int i = 0; i < g->grdModelos->rowCount(); ++i)
            nomes << g->grdModelos->item(i, 0)->text();
        return nomes;
    }

    // The file dialog the manager opens, answered with this path (empty: cancelled).
    // The name dialog: the name typed over the proposal, then Enter.
    static void nome(QWidget* w, const QString& texto)
    {
        auto* d = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(d, nullptr);
        auto* e = d->findChild<QLineEdit*>();
        ASSERT_NE(e, nullptr);
        e->setFocus();
        // insert() replaces the selection; without selecting first, the new name would be joined
        // to the proposed one.
        e->selectAll();
        e->insert(texto);  // typed over the proposal (accents and all)
        QTest::keyClick(e, Qt::Key_Return);
    }

    // Drives the modal dialog that opens after atual (once atual has closed).
    static void proximoModal(QWidget* atual, std::function<void(QWidget*)> drive)
    {
        // a loaded machine may take seconds to show a file dialog: looked for by the clock
        auto relogio = std::make_shared<QElapsedTimer>();
        relogio->start();
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [=] {
            QWidget* m = QApplication::activeModalWidget();
            // While atual is still open it is the active modal window itself, so it is skipped
            // until another one takes its place. The visibility check keeps drive from typing into
            // a dialog that is not on screen yet.
            if (m && m != atual && m->isVisible()) {
                drive(m);
                return;
            }
            // Looks again every 10 ms for up to two minutes, then stops without failing. A caller
            // that needs the dialog has to check that drive ran, as comModalSobre does with its
            // flag and the import test with pediu.
            if (relogio->elapsed() < 120000)
                QTimer::singleShot(10, *poll);
        };
        // Returns at once; the first look happens when an event loop runs, which may be the loop
        // of the very dialog being waited for. So this is called before the action that opens it.
        QTimer::singleShot(0, *poll);
    }

    // Alt+letter on the manager as the user presses it; the number of clicks it gave the button
    // (a mnemonic clicks after the button's short press animation).
    static int aperta(QWidget* janela, QPushButton* b, Qt::Key letra)
    {
        QSignalSpy clicado(b, &QPushButton::clicked);
        tecla(janela, letra, Qt::AltModifier);
        // An enabled button gets up to 5 seconds for its click to arrive. A disabled one should
        // give none, so 300 ms are enough to notice a wrong click, and the result is then 0.
        if (clicado.isEmpty())
            clicado.wait(b->isEnabled() ? 5000 : 300);
        return int(clicado.count());
    }

    // comModal for a dialog opened over another modal one.
    static void comModalSobre(QWidget* atual, const std::function<void()>& action, std::function<void(QWidget*)> drive)
    {
        // Shared with the scheduled lambda, which may outlive this call if no dialog appears. It
        // is set before drive runs, so a check failing inside drive is not also reported as a
        // dialog that did not open.
        auto driven = std::make_shared<bool>(false);
        proximoModal(atual, [driven, drive](QWidget* w) {
            *driven = true;
            drive(w);
        });
        // Blocks until the opened dialog closes; the polling scheduled above drives it from inside
        // that dialog's loop.
        action();
        EXPECT_TRUE(*driven) << "no dialog was opened";
    }

    // Opens the manager with the form's button and drives it; the form's tree afterwards.
    void gerencia(TfrmDocumentoTeste* f, const std::function<void(TfrmGerenciadorRelatorios*)>& drive)
    {
        comModal([&] { QTest::mouseClick(f->Modelos->sbManageRels, Qt::LeftButton); },
                 [&](QWidget* w) {
                     auto* g = qobject_cast<TfrmGerenciadorRelatorios*>(w);
                     ASSERT_NE(g, nullptr);
                     drive(g);
                     // Closing the manager lets the click that opened it return. The form's own
                     // tree is therefore read after gerencia(), not inside drive.
                     aperta(g, g->bbtnFechar, Qt::Key_F);
                 });
    }

    static void linha(TfrmGerenciadorRelatorios* g, const QString& nome)
    {
        // An exact match, because a name may be part of another one. The row is looked up by name
        // at each call since importing, renaming and deleting move the rows.
        const QList<QTableWidgetItem*> achados = g->grdModelos->findItems(nome, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << qPrintable(nome);
        g->grdModelos->setFocus();
        g->grdModelos->setCurrentCell(achados.front()->row(), 0);
    }

    QString escreve(const QString& nomeArquivo, const QByteArray& conteudo)
    {
        // The QFile is local, so its destructor flushes and closes it on return, and the caller
        // gets the path of a complete file.
        const QString caminho = QDir(pasta).filePath(nomeArquivo);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    static QByteArray outroModelo()
    {
        QFile f(kPadrao);
        f.open(QIODevice::ReadOnly);
        // The changed words mark the variant: finding "MODELO DO ESCRITORIO" in a stored row
        // proves that its content came from here and not from the shipped default.
        return f.readAll().replace("DOCUMENTO PADRAO", "MODELO DO ESCRITORIO");
    }

    int modelos(const QString& nome)
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM GE_MODELOS_RELATORIO WHERE CLASSE = 'TfrmDocumentoTeste' AND NOME = :N"),
                     {{QStringLiteral("N"), nome}});
    }

    // Chooses the company and, in the dialog (F2), the persons of these codes.
    void escolhePessoas(TfrmDocumentoTeste* f, const QStringList& codigos)
    {
        // The company comes first, and Tab leaves the field so that the typed code is taken. The
        // size check stops here if it was not, before a dialog of persons is opened for no
        // company.
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        ASSERT_EQ(f->EmpresasClientDataSet.size(), 1u);
        comModal([&] { QTest::keyClick(f->ComboEditSelecaoIndividual, Qt::Key_F2); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoMultiselecaoFuncionariosDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     d->Marca(codigos);
                     QTest::keyClick(d->bbtnOk, Qt::Key_Space);
                 });
    }

    ex::Ids ids;
    QString pasta;
};

TEST_F(GerenciadorTest, theOfficeImportsCopiesRenamesAndDeletesItsTemplatesAndTheTreeFollows)
{
    TfrmDocumentoTeste* f = abreDocumento();
    ASSERT_NE(f, nullptr);
    // a new database: the shipped default is stored at the first listing, and chosen
    EXPECT_EQ(arvore(f->Modelos), QStringList{"Documento padrão"});
    EXPECT_EQ(f->Modelos->odTreeComboBoxReports->currentIndex(), 0);
    // Counted over the whole table, without the class: in this new database the one default is the
    // one this form has just stored.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GE_MODELOS_RELATORIO WHERE PADRAO = 'S'")), 1);

    const QString importado = escreve(QStringLiteral("Modelo do escritório.json"), outroModelo());
    gerencia(f, [&](TfrmGerenciadorRelatorios* g) {
        // import: the file, then its name in a second dialog
        bool pediu = false;
        comModalSobre(g, [&] { aperta(g, g->bbtnImportar, Qt::Key_I); },
                 [&](QWidget* w) {
                     // The search for the name dialog is scheduled while the file dialog w is
                     // still open, because filling w in closes it and leads straight to the next
                     // one. Passing w keeps it from being taken for the name dialog.
                     proximoModal(w, [&pediu](QWidget* n) {
                         pediu = true;
                         nome(n, QStringLiteral("Escritorio"));
                     });
                     preencheDialogoArquivo(w, importado);
                 });
        EXPECT_TRUE(pediu);
        EXPECT_EQ(lista(g), (QStringList{"Documento padrão", "Escritorio"}));
        linha(g, QStringLiteral("Escritorio"));
        // The copy is made from Escritorio, renamed, and its source is then deleted. What remains
        // as Renomeado must hold the imported content by itself, which the query at the end
        // confirms.
        comModalSobre(g, [&] { aperta(g, g->bbtnCopiar, Qt::Key_C); },
                 [&](QWidget* w) { nome(w, QStringLiteral("Copia")); });
        linha(g, QStringLiteral("Copia"));
        comModalSobre(g, [&] { aperta(g, g->bbtnRenomear, Qt::Key_R); },
                 [&](QWidget* w) { nome(w, QStringLiteral("Renomeado")); });
        EXPECT_EQ(lista(g), (QStringList{"Documento padrão", "Escritorio", "Renomeado"}));
        linha(g, QStringLiteral("Escritorio"));
        // The answer is queued before the key is pressed, as the question is asked during the
        // click and aperta() returns only afterwards.
        mensagens().responder(mbYes);
        aperta(g, g->bbtnExcluir, Qt::Key_X);
        EXPECT_EQ(mensagens().textos(), QStringList{"Confirma a exclusão ?"});
        EXPECT_EQ(lista(g), (QStringList{"Documento padrão", "Renomeado"}));
    });
    EXPECT_EQ(arvore(f->Modelos), (QStringList{"Documento padrão", "Renomeado"}));
    EXPECT_EQ(modelos(QStringLiteral("Escritorio")), 0);
    EXPECT_EQ(modelos(QStringLiteral("Copia")), 0);
    EXPECT_TRUE(valor(QStringLiteral("SELECT MODELO FROM GE_MODELOS_RELATORIO WHERE NOME = 'Renomeado'"))
                    .toString()
                    .contains(QStringLiteral("MODELO DO ESCRITORIO")));
    EXPECT_EQ(valor(QStringLiteral("SELECT PADRAO FROM GE_MODELOS_RELATORIO WHERE NOME = 'Renomeado'")).toString(), "N");
}

TEST_F(GerenciadorTest, aFileThatIsNoTemplateIsRefusedWithItsReasonAndNothingIsStored)
{
    TfrmDocumentoTeste* f = abreDocumento();
    ASSERT_NE(f, nullptr);
    // a template that loads but would crash or hang every print of its report, for every user
    auto hostil = [](const QByteArray& pagina, const QByteArray& banda, const QByteArray& texto) {
        // The page and band fragments begin with their own comma, so they join the object as
        // further keys; an empty fragment leaves a plain one-band template.
        return "{\"name\": \"x\", \"pages\": [{\"name\": \"P\"" + pagina + ", \"bands\": [{\"type\": \"data\", \"name\": \"Dados\", "
               "\"rowCount\": 1, \"height\": 5" + banda + ", \"objects\": [{\"name\": \"Memo\", \"rect\": [0, 0, 10, 5], \"text\": \"" +
               texto + "\"}]}]}]}";
    };
    // 100000 parentheses on each side of a 1, inside the brackets of an expression: far beyond the
    // 100 levels the expected message gives as the limit.
    const QByteArray funda = "[" + QByteArray(100000, '(') + "1" + QByteArray(100000, ')') + "]";
    // motivo is how the message must begin and detalhe how it must end. The two files that are not
    // a template at all leave detalhe empty.
    const struct {
        const char* arquivo;
        QByteArray conteudo;
        const char* motivo;
        const char* detalhe;
    } casos[] = {
        {"quebrado.json", "{ \"name\": \"x\", \"pages\": [", "Modelo de relatório inválido: ", ""},
        {"lista.json", "[1, 2, 3]", "Modelo de relatório inválido: ", ""},
        {"margens.json", hostil(", \"margins\": [-1e9, -1e9, -1e9, -1e9]", "", "x"), "Modelo de relatório inválido: ",
         "página P: \"margins\" fora dos limites (0 a 1000): -1000000000"},
        {"linhas.json", hostil("", ", \"rowCount\": 2147483647", "x"), "Modelo de relatório inválido: ",
         "banda Dados: \"rowCount\" fora dos limites (-1 a 1000): 2147483647"},
        {"funda.json", hostil("", "", funda), "Modelo de relatório inválido: ",
         "Dados: objeto Memo: \"text\" tem uma expressão aninhada em mais de 100 níveis"},
        // subreports that would lay their own page out until the stack ran out
        {"sem-pagina.json",
         R"({"name": "x", "pages": [{"bands": [{"type": "data", "rowCount": 1, "height": 5,
             "objects": [{"type": "subreport", "name": "Sub", "rect": [0, 0, 10, 5]}]}]}]})",
         "Modelo de relatório inválido: ", "página sem nome: sub-relatório sem \"page\""},
        {"kelvin.json",
         R"({"name": "x", "pages": [{"name": "k", "bands": [{"type": "data", "rowCount": 1, "height": 5,
             "objects": [{"type": "subreport", "name": "Sub", "rect": [0, 0, 10, 5], "page": "\u212a"}]}]}]})",
         "Modelo de relatório inválido: ", "sub-relatório k chama a si mesmo"},
        {"ohm.json",
         R"({"name": "x", "pages": [{"name": "\u03c9", "bands": [{"type": "data", "rowCount": 1, "height": 5,
             "objects": [{"type": "subreport", "name": "Sub", "rect": [0, 0, 10, 5], "page": "\u2126"}]}]}]})",
         "Modelo de relatório inválido: ", "sub-relatório \u03c9 chama a si mesmo"},
    };
    // In the last two cases page and reference differ as typed but are equal once case is ignored:
    // the Kelvin sign U+212A lowers to k, and the ohm sign U+2126 to ω. A check comparing the
    // exact letters would miss that the page calls itself.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString caminho = escreve(QString::fromLatin1(c.arquivo), c.conteudo);
        mensagens().limpar();
        gerencia(f, [&](TfrmGerenciadorRelatorios* g) {
            comModalSobre(g, [&] { aperta(g, g->bbtnImportar, Qt::Key_I); }, [&](QWidget* w) { preencheDialogoArquivo(w, caminho); });
            EXPECT_EQ(lista(g), QStringList{"Documento padrão"});
        });
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_TRUE(mensagens().textos().front().startsWith(QString::fromUtf8(c.motivo))) << qPrintable(mensagens().textos().front());
        // With an empty detalhe the endsWith below holds for any text, so this is what demands a
        // reason after the prefix.
        EXPECT_GT(mensagens().textos().front().size(), QString::fromUtf8(c.motivo).size());
        EXPECT_TRUE(mensagens().textos().front().endsWith(QString::fromUtf8(c.detalhe))) << qPrintable(mensagens().textos().front());
    }
    // One row after all the refusals: the default stored when the form first listed its templates.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GE_MODELOS_RELATORIO")), 1);
}

// A pipe chosen as the template to import is refused at once, in words, instead of holding the
// screen until someone writes to it.
TEST_F(GerenciadorTest, aPipeChosenToImportIsRefusedAtOnceInWords)
{
    TfrmDocumentoTeste* f = abreDocumento();
    ASSERT_NE(f, nullptr);
    const QString pipe = QDir(pasta).filePath(QStringLiteral("modelo.json"));
    // Nobody writes to this pipe, and opening a pipe for reading normally waits for a writer, so
    // an import that simply opened the file would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    testsupport::SoltaPipe solta(pipe);
    mensagens().limpar();
    gerencia(f, [&](TfrmGerenciadorRelatorios* g) {
        comModalSobre(g, [&] { aperta(g, g->bbtnImportar, Qt::Key_I); }, [&](QWidget* w) { preencheDialogoArquivo(w, pipe); });
        EXPECT_EQ(lista(g), QStringList{"Documento padrão"});
    });
    EXPECT_FALSE(solta.soltou()) << "the import waited on the pipe";
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("%1 é um pipe, não um arquivo comum; o Folha não o lê.").arg(pipe)});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM GE_MODELOS_RELATORIO")), 1);
}

TEST_F(GerenciadorTest, theShippedDefaultIsNeitherRenamedNorDeletedButCopied)
{
    TfrmDocumentoTeste* f = abreDocumento();
    ASSERT_NE(f, nullptr);
    gerencia(f, [&](TfrmGerenciadorRelatorios* g) {
        linha(g, QStringLiteral("Documento padrão"));
        EXPECT_FALSE(g->bbtnExcluir->isEnabled());
        EXPECT_FALSE(g->bbtnRenomear->isEnabled());
        // The disabled state is tried from the keyboard too: Alt+X and Alt+R must give no click
        // and, as checked next, no message.
        EXPECT_EQ(aperta(g, g->bbtnExcluir, Qt::Key_X), 0);
        EXPECT_EQ(aperta(g, g->bbtnRenomear, Qt::Key_R), 0);
        EXPECT_TRUE(semMensagens());
        comModalSobre(g, [&] { aperta(g, g->bbtnCopiar, Qt::Key_C); },
                 [&](QWidget* w) { nome(w, QStringLiteral("Documento padrão")); });  // a name in use
        EXPECT_EQ(mensagens().textos(), QStringList{"Já existe um modelo com o nome \"Documento padrão\"."});
    });
    EXPECT_EQ(modelos(QStringLiteral("Documento padrão")), 1);
    // the statements themselves leave the default alone
    const qint64 id = valor(QStringLiteral("SELECT ID FROM GE_MODELOS_RELATORIO WHERE PADRAO = 'S'")).toLongLong();
    // Called directly, past the disabled buttons: the rule has to hold in the model class as well,
    // and the count below shows the row survived both calls.
    EXPECT_THROW(TModelosRelatorio::Exclui(id), EModeloRelatorio);
    EXPECT_THROW(TModelosRelatorio::Renomeia(id, QStringLiteral("Outro")), EModeloRelatorio);
    EXPECT_EQ(modelos(QStringLiteral("Documento padrão")), 1);
}

TEST_F(GerenciadorTest, theTreeListsOnlyTheFormsOwnTemplates)
{
    // Both rows are stored before the form opens, since opening is what fills the tree. They
    // differ in class, and only the one of TfrmDocumentoTeste may show.
    TModelosRelatorio::Importa(QStringLiteral("TfrmOutroDocumento"), QStringLiteral("De outro documento"), outroModelo());
    TModelosRelatorio::Importa(QStringLiteral("TfrmDocumentoTeste"), QStringLiteral("Acordo"), outroModelo());
    TfrmDocumentoTeste* f = abreDocumento();
    ASSERT_NE(f, nullptr);
    // Acordo was stored first and also sorts first by letter, so this order shows that the default
    // is put ahead on purpose.
    EXPECT_EQ(arvore(f->Modelos), (QStringList{"Documento padrão", "Acordo"}));
}

TEST_F(GerenciadorTest, aVariableSetByTheFormIsPrintedWithItsQuoteOverTheChosenPersons)
{
    TfrmDocumentoTeste* f = abreDocumento();
    ASSERT_NE(f, nullptr);
    // Chosen in the reverse of the expected print order: with 00001 printed before 00003, the
    // order cannot come from the order of choice.
    escolhePessoas(f, {QStringLiteral("00003"), QStringLiteral("00001")});
    EXPECT_EQ(f->ComboEditSelecaoIndividual->text(), "2 Funcionários selecionados");
    f->Observacao = QStringLiteral("Entregue a D'Ávila");
    const QString saida = QDir(pasta).filePath(QStringLiteral("documento.pdf"));
    SetReportOutputFile(saida);
    testsupport::GuardaImagem(f, QStringLiteral("fpas/documento-multirel.png"));
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    const QString texto = pdfText(saida);
    EXPECT_TRUE(texto.contains(QStringLiteral("Obs: Entregue a D'Ávila em 31/03/2010"))) << qPrintable(texto);
    // in the selection's order: company, code
    const qsizetype ana = texto.indexOf(QStringLiteral("0001 00001 ANA"));
    const qsizetype carla = texto.indexOf(QStringLiteral("0001 00003 CARLA"));
    // indexOf gives -1 for a missing text, so these two checks together prove that both persons
    // were printed, Ana first.
    EXPECT_GE(ana, 0);
    EXPECT_GT(carla, ana);
    EXPECT_FALSE(texto.contains(QStringLiteral("BRUNO")));
}

TEST_F(GerenciadorTest, developerModeSavesTemplateAndDataOnlyWhenOnAndNeverStopsAPrint)
{
    // Set before the developer folder is asked for, so that it falls inside the test's own folder.
    qputenv("XDG_DATA_HOME", QDir(pasta).filePath(QStringLiteral("dados")).toLocal8Bit());
    QDir desenvolvedor(PastaDesenvolvedor());
    // An assertion and not an expectation, because the folder is removed with all its content
    // further down: the test must not go on if it lies anywhere else.
    ASSERT_TRUE(desenvolvedor.absolutePath().startsWith(pasta));
    TfrmDocumentoTeste* f = abreDocumento();
    ASSERT_NE(f, nullptr);
    escolhePessoas(f, {QStringLiteral("00001")});
    const QString saida = QDir(pasta).filePath(QStringLiteral("dev.pdf"));
    SetReportOutputFile(saida);

    // off: the box is hidden and nothing is written
    EXPECT_TRUE(f->Modelos->cbDesigner->isHidden());
    teclaOk(f);
    EXPECT_TRUE(QFile::exists(saida));
    EXPECT_FALSE(desenvolvedor.exists());
    EXPECT_FALSE(GravaArquivoDesenvolvedor(QStringLiteral("sql_relatorio.txt"), "select 1"));
    EXPECT_FALSE(desenvolvedor.exists());

    // on, ticked: the template and what it was handed, before the preview
    SetModoDesenvolvedor(true);
    // The form was opened with the mode off, so its templates are loaded again for the box to
    // appear.
    f->Modelos->Carrega(QStringLiteral("TfrmDocumentoTeste"));
    EXPECT_FALSE(f->Modelos->cbDesigner->isHidden());
    f->Modelos->cbDesigner->setFocus();
    QTest::keyClick(f->Modelos->cbDesigner, Qt::Key_Space);
    teclaOk(f);
    EXPECT_TRUE(QFile::exists(desenvolvedor.filePath(QStringLiteral("TfrmDocumentoTeste.json"))));
    QFile dados(desenvolvedor.filePath(QStringLiteral("TfrmDocumentoTeste-dados.json")));
    ASSERT_TRUE(dados.open(QIODevice::ReadOnly));
    const QByteArray d = dados.readAll();
    EXPECT_TRUE(d.contains("\"ANA\"")) << d.constData();
    EXPECT_TRUE(d.contains("\"2010-03-31\"")) << d.constData();

    // a folder that cannot be written: the print goes on, nothing said
    desenvolvedor.removeRecursively();
    QFile bloqueio(desenvolvedor.absolutePath());
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));  // a file where the folder should be
    bloqueio.close();
    // Without removing the earlier PDF, the check that it exists would pass even if this print
    // wrote nothing.
    QFile::remove(saida);
    teclaOk(f);
    EXPECT_TRUE(QFile::exists(saida));
    // Here the mode is on, so false comes from the failed write, unlike the first call, where the
    // mode was off.
    EXPECT_FALSE(GravaArquivoDesenvolvedor(QStringLiteral("sql_relatorio.txt"), "select 1"));
    EXPECT_TRUE(semMensagens());
}

}  // namespace

// The export base, through a file form built on it and opened by its registered name: the clerk
// chooses the company and the file, presses OK, and the file holds the records byte for byte or,
// when the run cannot finish, the previous file stays as it was and the form says why.
#include "base/UnitPadraoSelecaoEmpFilaCCFuncIntegracao.h"

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "forms/UnitErrosBotaoOk.h"
#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"
#include "support/FormTest.h"
#include "support/MovimentoExemplo.h"
#include "support/RegistroEsperado.h"
#include "support/FormNaTela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;
namespace ex = testsupport::exemplo;

#define FOLHA_PACKAGE "tst_xchgpak_base"

// A file of the sample layout: a header with the company, one line per company of the choice
// and a trailer with the count; the responsible person is required, as on the statutory forms.
class TfrmIntegracaoTeste : public TfrmPadraoSelecaoEmpFilaCCFuncIntegracao {
public:
    // The name given to the base is the one the run later demands: a path ending in "SEFIP.RE"
    // passes at OK, while "sefip.re" and "Sefip.re" are refused.
    explicit TfrmIntegracaoTeste(QWidget* parent = nullptr)
        : TfrmPadraoSelecaoEmpFilaCCFuncIntegracao(QStringLiteral("SEFIP.RE"), parent)
    {
        setWindowTitle(QStringLiteral("Integração de teste"));
        lblTituloRelatorio->setText(QStringLiteral("Integração de teste"));
        CriaResponsaveis(QString::fromUtf8(" Responsável pela  Integrações"));
        // The form is the bar's Qt parent, so the pointer needs no delete.
        pbGeracao = new QProgressBar(this);
        layoutCorpo()->addWidget(pbGeracao);
    }

    // The base click runs first and the checks read EmpresasClientDataSet after it. Missing
    // entries are gathered in erros and shown together, and the file is built only when that list
    // is empty and the name passes. The success message depends on GeraArquivo returning true, so
    // a failed run shows only its own error.
    void bbtnOkRelClick() override
    {
        TfrmPadraoSelecaoEmpFilaCCFuncIntegracao::bbtnOkRelClick();
        TErrosBotaoOk erros = InicializaErroBotaoOk();
        if (EmpresasClientDataSet.empty())
            SetaErroBotaoOk(erros, QStringLiteral("Empresa."), -1, ComboEditSelecaoEmpresaFila);
        if (TiraMask(cbResponsaveisIntegracoes->fieldText()).trimmed().isEmpty())
            SetaErroBotaoOk(erros, QString::fromUtf8("Responsável."), -1, cbResponsaveisIntegracoes);
        // The short circuit matters: NomeArquivo() is evaluated only when no entry is missing, so
        // an incomplete form never gets as far as the file name.
        if (ExibeErrosBotaoOk(erros, nullptr, this) || !VerificacaoNomeArquivo(NomeArquivo()))
            return;
        if (GeraArquivo(
                [this](QStringList& linhas) {
                    // The widths must add up to the 30 given to TRegistro: 2 for the type, 4 for
                    // the code and 24 for the name. Limpo also changes the text: "JOSÉ  DA
                    // CONCEIÇÃO" goes out as "JOSE DA CONCEICAO", without accents and with a
                    // single space.
                    linhas << TRegistro(QStringLiteral("Registro 00"), QStringLiteral("Responsável"), 30)
                                  .Fixo(QStringLiteral("00"))
                                  .PadL("Código", TiraMask(cbResponsaveisIntegracoes->fieldText()), 4, u'0')
                                  .Limpo("Nome", edtResponsaveisDescricaoIntegracoes->text(), 24)
                                  .texto();
                    for (const QVariantMap& e : EmpresasClientDataSet) {
                        // Runs once per company, after the header is already in linhas and before
                        // the progress bar moves. An empty function is skipped.
                        if (duranteGeracao)
                            duranteGeracao();
                        GeraProgressBar(pbGeracao, int(linhas.size()));
                        // The two texts passed here and the field name are what an error reports,
                        // as in "Registro 10, campo Empresa (Empresa 0001)". The name takes what
                        // the code leaves, 30 - 2 - 4 = 24, so changing larguraEmpresa keeps the
                        // record at 30.
                        linhas << TRegistro(QStringLiteral("Registro 10"),
                                            QStringLiteral("Empresa ") + e.value("COD_EMPRESA").toString(), 30)
                                      .Fixo(QStringLiteral("10"))
                                      .PadL("Empresa", e.value("COD_EMPRESA").toString(), larguraEmpresa, u'0')
                                      .PadR("Nome", e.value("NOME_EMPRESA").toString() + sufixo, 30 - 2 - larguraEmpresa)
                                      .texto();
                    }
                    // Counts companies, not lines: one company gives "000001" although the file
                    // has three records. 2 + 6 + 22 makes 30 again.
                    linhas << TRegistro(QStringLiteral("Registro 90"), QStringLiteral("Fim"), 30)
                                  .Fixo(QStringLiteral("90"))
                                  .Strzero("Empresas", qint64(EmpresasClientDataSet.size()), 6)
                                  .Space(22)
                                  .texto();
                },
                fim))
            MsgInformacao(QStringLiteral("Integração terminada com sucesso."), this);
    }

    // These members are the knobs a test turns between two presses of OK. They are read at each
    // run, so a new value takes effect without reopening the form.
    TFimLinha fim = TFimLinha::EntreLinhas;
    int larguraEmpresa = 4;
    QString sufixo;
    std::function<void()> duranteGeracao;
    QProgressBar* pbGeracao;
};
// The tests open the form by the string "TfrmIntegracaoTeste", so renaming the class means
// changing those strings too; the compiler will not notice a mismatch.
FOLHA_REGISTRA_CLASSE(TfrmIntegracaoTeste, "Integração de teste", Arquivos);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Googletest builds a new fixture for each test, so every test starts with its own rows, an empty
// folder and no form open from this class.
class IntegracaoTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ids = insereMovimentoExemplo(db());
        // The accents and the double space are deliberate input: the form shows the name as
        // stored, while the header record carries it cleaned.
        executa("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME) VALUES (7, '0007', :N)", {{"N", s("JOSÉ  DA CONCEIÇÃO")}});
        executa("INSERT INTO GE_RESPONSAVEIS (ID, CODIGO, NOME) VALUES (8, '0008', 'ANA PAULA')");
        // This link makes the form fill in "0007" by itself when the company is chosen alone.
        // Person 8 is linked to no company and can only be typed.
        executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = 7 WHERE ID_EMPRESA = :E", {{"E", ids.empresa}});
    }

    TfrmIntegracaoTeste* abreNaEmpresa()
    {
        auto* f = dynamic_cast<TfrmIntegracaoTeste*>(
            abre<TfrmPadraoSelecaoEmpFilaCCFuncIntegracao>(QStringLiteral("TfrmIntegracaoTeste")));
        EXPECT_NE(f, nullptr);
        // ASSERT macros work only in functions returning void, so a failed cast is reported with
        // EXPECT and passed on as nullptr. Callers must check the result before using it.
        if (!f)
            return nullptr;
        f->dtRef->setDate(ex::referencia());
        EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001")));
        f->odTreeComboBoxEmpresasFilasChange();
        return f;
    }

    // The file button, and in the save dialog the path typed and Enter; or Esc when caminho is empty.
    void escolheArquivo(TfrmIntegracaoTeste* f, const QString& caminho)
    {
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho);
    }
    // Presses the button without anything ready to answer a save dialog, so it fits only the case
    // where the form stops at a message before opening one.
    static void clicaArquivo(TfrmIntegracaoTeste* f)
    {
        f->bbtnSelecaoDir->setFocus();
        QTest::keyClick(f->bbtnSelecaoDir, Qt::Key_Space);
    }

    // The "(none)" marker keeps a file that cannot be opened apart from an empty one, so a
    // comparison fails visibly in both cases.
    static QByteArray conteudo(const QString& caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    // A failed ASSERT here leaves only this helper, and the calling test goes on. The bytes reach
    // the disk when f is destroyed at the end, so the file is complete on return.
    static void grava(const QString& caminho, const QByteArray& bytes)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QString caminho(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }

    ex::Ids ids;
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir pasta;
};

TEST_F(IntegracaoTest, writesTheRecordsByteForByteInTheThreeEndings)
{
    TfrmIntegracaoTeste* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    // a single company names its configured person: filled and not typed into
    EXPECT_EQ(f->cbResponsaveisIntegracoes->fieldText(), "0007");
    EXPECT_EQ(f->edtResponsaveisDescricaoIntegracoes->text(), s("JOSÉ  DA CONCEIÇÃO"));
    EXPECT_FALSE(f->cbResponsaveisIntegracoes->isEnabled());
    EXPECT_FALSE(f->gbTipoPgto->isVisible());
    EXPECT_EQ(f->ComboBoxTipoFolha->currentText(), "1 -  NORMAL");

    escolheArquivo(f, caminho("SEFIP.RE"));
    EXPECT_EQ(f->edtArquivo->text(), caminho("SEFIP.RE"));
    EXPECT_FALSE(QFile::exists(caminho("SEFIP.RE")));  // choosing writes nothing
    testsupport::GuardaImagem(f, QStringLiteral("fpas/integracao-base.png"));

    // Type "00", code "0007", then 17 letters of name and 7 spaces to fill 24. The next two
    // records follow the same arithmetic to 30 bytes.
    const QByteArray a = "000007JOSE DA CONCEICAO       ";
    const QByteArray b = "100001EMPRESA EXEMPLO LTDA    ";
    const QByteArray c = "90000001                      ";
    // Each entry is start, length and expected text, with positions counted from 1: the name
    // starts at 7, after 2 + 4 characters.
    EXPECT_TRUE(RegistroIgual(QString::fromLatin1(a), {{1, 2, "00"}, {3, 4, "0007"}, {7, 24, "JOSE DA CONCEICAO       "}}));
    // Only the line ends differ. Three records of 30 bytes take two, three or four CR LF pairs,
    // giving 94, 96 and 98 bytes.
    const struct {
        TFimLinha fim;
        QByteArray bytes;
    } casos[] = {
        {TFimLinha::EntreLinhas, a + "\r\n" + b + "\r\n" + c},
        {TFimLinha::AposCadaLinha, a + "\r\n" + b + "\r\n" + c + "\r\n"},
        {TFimLinha::LinhaVaziaNoFim, a + "\r\n" + b + "\r\n" + c + "\r\n\r\n"},
    };
    // From the second pass on the file already exists. The exact message list shows that OK asks
    // nothing about replacing it, since that question belongs to the choice of the file. Messages
    // accumulate, hence the clearing in each pass.
    for (const auto& caso : casos) {
        mensagens().limpar();
        f->fim = caso.fim;
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
        EXPECT_EQ(conteudo(caminho("SEFIP.RE")), caso.bytes) << int(caso.fim);
    }
    // Also shows that the run leaves no working file beside the result.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("SEFIP.RE")});
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->bbtnSelecaoDir->isEnabled());
}

TEST_F(IntegracaoTest, anExistingFileIsReplacedOnlyByACompleteNewOne)
{
    TfrmIntegracaoTeste* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    grava(caminho("SEFIP.RE"), "arquivo anterior");
    // No: nothing chosen, so no later run writes over it
    mensagens().responder(mbNo);
    escolheArquivo(f, caminho("SEFIP.RE"));
    EXPECT_EQ(mensagens().textos(), QStringList{s("O arquivo especificado já existe.\nDeseja Substitui-lo ?")});
    EXPECT_EQ(f->edtArquivo->text(), "");
    EXPECT_EQ(conteudo(caminho("SEFIP.RE")), "arquivo anterior");
    // Yes: chosen, still untouched until a run completes
    mensagens().limpar();
    // The answer is set beforehand because the question appears while escolheArquivo is still
    // running.
    mensagens().responder(mbYes);
    escolheArquivo(f, caminho("SEFIP.RE"));
    EXPECT_EQ(f->edtArquivo->text(), caminho("SEFIP.RE"));
    EXPECT_EQ(conteudo(caminho("SEFIP.RE")), "arquivo anterior");

    // a value wider than its field stops the run before anything is written
    mensagens().limpar();
    // The code "0001" has four characters and the field now three. It is refused rather than cut,
    // even though the lost character would be a zero.
    f->larguraEmpresa = 3;
    teclaOk(f);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Erro);
    EXPECT_TRUE(mensagens().textos()[0].contains(s("Registro 10, campo Empresa (Empresa 0001)"))) << mensagens().textos()[0].toStdString();
    EXPECT_EQ(conteudo(caminho("SEFIP.RE")), "arquivo anterior");

    // a write that fails half-way (a character the file cannot hold) says so and keeps the old file
    mensagens().limpar();
    // The width must be restored first, or the field error would stop the run before it reached
    // the write.
    f->larguraEmpresa = 4;
    // The name grows from 20 to 22 characters and still fits its 24, so the record is built
    // normally and only the write can fail.
    f->sufixo = s(" €");
    teclaOk(f);
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos()[0].startsWith(s("Erro ao gravar o arquivo: ") + caminho("SEFIP.RE")))
        << mensagens().textos()[0].toStdString();
    EXPECT_EQ(conteudo(caminho("SEFIP.RE")), "arquivo anterior");
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("SEFIP.RE")});
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());

    // cancelling the dialog leaves no file chosen
    escolheArquivo(f, QString());
    EXPECT_EQ(f->edtArquivo->text(), "");
}

// Another user planted "SEFIP.RE -> victim.conf" in the shared folder: choosing it is refused, and
// a link planted after the choice is refused at OK; the private file is as it was.
TEST_F(IntegracaoTest, aLinkAtTheFilesNameIsRefusedAndItsTargetIsLeftAsItWas)
{
    TfrmIntegracaoTeste* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    QTemporaryDir privada;
    const QString segredo = privada.filePath(QStringLiteral("victim.conf"));
    grava(segredo, "senha=123");
    ASSERT_TRUE(QFile::setPermissions(segredo, QFile::ReadOwner | QFile::WriteOwner));
    const QString recusa = s("O arquivo %1 é um link simbólico; por segurança ele não é substituído. "
                             "Escolha outro nome ou remova o link.")
                               .arg(caminho("SEFIP.RE"));

    // QFile::link takes the target first and the name of the link second.
    ASSERT_TRUE(QFile::link(segredo, caminho("SEFIP.RE")));
    escolheArquivo(f, caminho("SEFIP.RE"));
    EXPECT_EQ(mensagens().textos(), QStringList{recusa});
    EXPECT_EQ(f->edtArquivo->text(), "");

    // Removing a link leaves its target alone, so victim.conf is still there for the second half.
    ASSERT_TRUE(QFile::remove(caminho("SEFIP.RE")));
    mensagens().limpar();
    escolheArquivo(f, caminho("SEFIP.RE"));
    EXPECT_EQ(f->edtArquivo->text(), caminho("SEFIP.RE"));
    // QFile::exists is false for a link whose target is missing, so a plain existence check would
    // take this name as free.
    ASSERT_TRUE(QFile::link(privada.filePath(QStringLiteral("novo")), caminho("SEFIP.RE")));  // points nowhere yet
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{recusa});
    EXPECT_EQ(conteudo(segredo), "senha=123");
    // Writing through the link would have created "novo" in this folder; the listing shows it was
    // not.
    EXPECT_EQ(QDir(privada.path()).entryList(QDir::Files), QStringList{QStringLiteral("victim.conf")});
    EXPECT_TRUE(QFileInfo(caminho("SEFIP.RE")).isSymLink());
}

TEST_F(IntegracaoTest, theFileMustCarryTheLayoutsNameInItsCase)
{
    TfrmIntegracaoTeste* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    // The choice itself accepts any spelling; the name is compared only when OK is pressed.
    escolheArquivo(f, caminho("sefip.re"));
    EXPECT_EQ(f->edtArquivo->text(), caminho("sefip.re"));
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Nome de arquivo inválido.")});
    EXPECT_EQ(mensagens().mostradas()[0].caption, ApplicationTitle());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());

    // with no file chosen OK opens the dialog, and a name chosen there is checked as well
    f->edtArquivo->clear();
    mensagens().limpar();
    // The first function presses OK and stays inside it while the dialog is open; the second fills
    // in that dialog. An empty edtArquivo is what brings the dialog up, so it is cleared before
    // each such press.
    comModal([&] { teclaOk(f); }, [&](QWidget* w) { preencheDialogoArquivo(w, caminho("Sefip.re")); });
    EXPECT_EQ(mensagens().textos(), QStringList{s("Nome de arquivo inválido.")});
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    mensagens().limpar();
    comModal([&] {
        QApplication::setActiveWindow(f);
        f->edtArquivo->clear();
        teclaOk(f);
    }, [&](QWidget* w) { preencheDialogoArquivo(w, caminho("SEFIP.RE")); });
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
    EXPECT_TRUE(QFile::exists(caminho("SEFIP.RE")));
}

TEST_F(IntegracaoTest, theWindowStaysOpenWhileTheFileIsBuilt)
{
    TfrmIntegracaoTeste* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    escolheArquivo(f, caminho("SEFIP.RE"));
    bool travados = false;
    // Esc and the close box arrive while the progress bar lets the window repaint
    f->duranteGeracao = [&] {
        // Starts false and is set only from inside the run, so the later check proves both that
        // the hook was called and that all three buttons were disabled.
        travados = !f->bbtnOkRel->isEnabled() && !f->bbtnCancelRel->isEnabled() && !f->bbtnSelecaoDir->isEnabled();
        // Qt takes ownership of a posted event, so it must come from new. Both the key and the
        // close are queued and arrive once events are next processed, not inside this function.
        QApplication::postEvent(f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QMetaObject::invokeMethod(f, &QWidget::close, Qt::QueuedConnection);
    };
    teclaOk(f);
    EXPECT_TRUE(travados);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
    EXPECT_TRUE(QFile::exists(caminho("SEFIP.RE")));
    // once it ended, Esc closes as always
    f->duranteGeracao = nullptr;
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(IntegracaoTest, aCompanyListNeedsTheResponsiblePersonNamed)
{
    TfrmIntegracaoTeste* f = abreNaEmpresa();
    ASSERT_NE(f, nullptr);
    executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'GRUPO')");
    // No column list is given, so the values depend on the table's column order: the list first,
    // then the company.
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", ids.empresa}});
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    f->odTreeComboBoxEmpresasFilas->setFocus();
    QTest::keyClick(f->odTreeComboBoxEmpresasFilas, Qt::Key_Down);
    ASSERT_TRUE(f->odTreeComboBoxEmpresasFilas->filaEscolhida());
    // The list holds just the company that has person 7 configured, yet nothing is filled in: the
    // automatic person applies to a company chosen directly, not to a list of one.
    EXPECT_TRUE(f->cbResponsaveisIntegracoes->isEnabled());
    EXPECT_EQ(TiraMask(f->cbResponsaveisIntegracoes->fieldText()), "");
    EXPECT_EQ(f->edtResponsaveisDescricaoIntegracoes->text(), "");

    escolheArquivo(f, caminho("SEFIP.RE"));
    teclaOk(f);
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos()[0].contains(s("Responsável."))) << mensagens().textos()[0].toStdString();
    EXPECT_FALSE(QFile::exists(caminho("SEFIP.RE")));

    // a code typed is zero-filled and looked up on leaving; an unknown one is emptied
    const struct {
        const char* digitado;
        const char* codigo;
        const char* nome;
    } casos[] = {{"8", "0008", "ANA PAULA"}, {"99", "", ""}, {"", "", ""}};
    // The order counts: "99" follows a code that was found, so the empty name shows that ANA PAULA
    // was removed and not merely never filled.
    for (const auto& c : casos) {
        digita(f->cbResponsaveisIntegracoes, QString::fromLatin1(c.digitado));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(TiraMask(f->cbResponsaveisIntegracoes->fieldText()), c.codigo) << c.digitado;
        EXPECT_EQ(f->edtResponsaveisDescricaoIntegracoes->text(), c.nome) << c.digitado;
    }
    // The last case left the field empty, so a valid code is typed again before the run. The
    // header then begins with "00", "0008" and the name.
    digita(f->cbResponsaveisIntegracoes, QStringLiteral("8"));
    tecla(f, Qt::Key_Tab);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
    EXPECT_TRUE(conteudo(caminho("SEFIP.RE")).startsWith("000008ANA PAULA"));
}

TEST_F(IntegracaoTest, theFileButtonWantsACompanyFirst)
{
    // Opened directly because abreNaEmpresa would already choose a company.
    auto* f = dynamic_cast<TfrmIntegracaoTeste*>(
        abre<TfrmPadraoSelecaoEmpFilaCCFuncIntegracao>(QStringLiteral("TfrmIntegracaoTeste")));
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->odTreeComboBoxEmpresasFilas->temEscolha());
    clicaArquivo(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Selecione uma empresa válida.")});
    // clicaArquivo had put the focus on the button, so finding it on the company field shows that
    // the form moved it there.
    EXPECT_EQ(QApplication::focusWidget(), f->ComboEditSelecaoEmpresaFila);
    EXPECT_EQ(f->edtArquivo->text(), "");
}

}  // namespace

// The other bases of the reports and files, each serving a form opened by its registered name:
// the output file chosen without creating or deleting anything, the listing's companies as one
// bound condition, the cost centres of a company, and the registry selection printed through a
// template of the report manager.
#include "forms/UnitGerenciadorRelatorios.h"
#include "forms/UnitPadraoMultiselecaoCCusto.h"
#include "forms/UnitPadraoRel.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "forms/UnitPadraoSelecaoEmpresaFila.h"

#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "support/Cadastros.h"
#include "support/FormTest.h"
#include "support/MovimentoExemplo.h"
#include "support/ReportText.h"
#include "support/FormNaTela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace testsupport;
namespace ex = testsupport::exemplo;

#define FOLHA_PACKAGE "tst_basepak_forms"

// The forms declared here set little more than their titles, so what the tests observe is the
// behaviour of the base class.
class TfrmArquivoTeste : public TfrmPadraoSelecaoEmpresaFilaIntegracao {
public:
    explicit TfrmArquivoTeste(QWidget* parent = nullptr) : TfrmPadraoSelecaoEmpresaFilaIntegracao(parent)
    {
        setWindowTitle(QStringLiteral("Arquivo de teste"));
        lblTituloRelatorio->setText(QStringLiteral("Arquivo de teste"));
    }
};
// The tests open the form by this class name as a string, so renaming the class means changing the
// string passed to abre as well.
FOLHA_REGISTRA_CLASSE(TfrmArquivoTeste, "Arquivo de teste", Arquivos);

class TfrmListagemTeste : public TfrmPadraoRel {
public:
    explicit TfrmListagemTeste(QWidget* parent = nullptr) : TfrmPadraoRel(parent)
    {
        setWindowTitle(QStringLiteral("Listagem de teste"));
        lblTituloRelatorio->setText(QStringLiteral("Listagem de teste"));
    }
};
FOLHA_REGISTRA_CLASSE(TfrmListagemTeste, "Listagem de teste", Documentos);

class TfrmCentrosTeste : public TfrmPadraoMultiselecaoCCusto {
public:
    explicit TfrmCentrosTeste(QWidget* parent = nullptr) : TfrmPadraoMultiselecaoCCusto(parent)
    {
        setWindowTitle(QStringLiteral("Centros de teste"));
        lblTituloRelatorio->setText(QStringLiteral("Centros de teste"));
    }
};
FOLHA_REGISTRA_CLASSE(TfrmCentrosTeste, "Centros de teste", Relatorios);

class TfrmEmpresasModeloTeste : public TfrmPadraoSelecaoEmpresaFilaMultiRel {
public:
    explicit TfrmEmpresasModeloTeste(QWidget* parent = nullptr) : TfrmPadraoSelecaoEmpresaFilaMultiRel(parent)
    {
        setWindowTitle(QStringLiteral("Empresas de teste"));
        lblTituloRelatorio->setText(QStringLiteral("Empresas de teste"));
    }
};
FOLHA_REGISTRA_CLASSE(TfrmEmpresasModeloTeste, "Empresas de teste", Documentos);

class TfrmCadastroModeloTeste : public TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel {
public:
    explicit TfrmCadastroModeloTeste(QWidget* parent = nullptr) : TfrmPadraoSelecaoEmpFilaCCFuncCadastroMultiRel(parent)
    {
        setWindowTitle(QStringLiteral("Cadastro de teste"));
        lblTituloRelatorio->setText(QStringLiteral("Cadastro de teste"));
    }
    // Fills the Titulo variable, which modelo() declares with an empty value. The capitals matter:
    // the template is imported as "Recibo", so finding "RECIBO" in the PDF shows that this
    // override was called.
    void ReportParametersLoad(vcl::Report& report) override { report.setVariable(QStringLiteral("Titulo"), QStringLiteral("RECIBO")); }
};
FOLHA_REGISTRA_CLASSE(TfrmCadastroModeloTeste, "Cadastro de teste", Documentos);

namespace {

// A template of one data band over a source, its line naming the columns.
QByteArray modelo(const char* fonte, const char* linha)
{
    // The two-argument arg() replaces %1 and %2 in one pass, so a percent sign in the source name
    // is not expanded again. Both texts go into the JSON unescaped and must hold no double quote
    // or backslash.
    return QStringLiteral(R"({"name": "Teste", "variables": [{"name": "Titulo", "type": "text", "value": ""}],
        "pages": [{"name": "P", "bands": [
          {"type": "reportTitle", "name": "T", "height": 6, "objects": [{"name": "M1", "rect": [0, 0, 190, 5], "text": "[Titulo]"}]},
          {"type": "data", "name": "D", "dataset": "%1", "height": 5,
           "objects": [{"name": "M2", "rect": [0, 0, 190, 5], "text": "%2"}]}]}]})")
        .arg(QString::fromLatin1(fonte), QString::fromLatin1(linha))
        .toUtf8();
}

class BasesTest : public FormTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the next lines use its database and folder.
        FormTest::SetUp();
        ids = insereMovimentoExemplo(db());
        pasta = testDatabase().folder();
    }
    void TearDown() override
    {
        // The output file is a setting outside the fixture, so it is cleared after each test, even
        // a failed one. Otherwise a later test would inherit the path.
        SetReportOutputFile({});
        FormTest::TearDown();
    }

    // The file dialog answered with this path, or cancelled with Esc.
    static void responde(QWidget* w, const QString& caminho)
    {
        // An empty caminho means cancel. A failed assertion here leaves only this helper, not the
        // calling test.
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        if (caminho.isEmpty()) {
            QTest::keyClick(d, Qt::Key_Escape);
            return;
        }
        d->selectFile(caminho);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(d, "accept");
    }

    ex::Ids ids;
    QString pasta;
};

TEST_F(BasesTest, choosingTheOutputFileCreatesAndDeletesNothing)
{
    auto* f = dynamic_cast<TfrmArquivoTeste*>(abre<QWidget>(QStringLiteral("TfrmArquivoTeste")));
    ASSERT_NE(f, nullptr);
    const QString existente = QDir(pasta).filePath(QStringLiteral("CAGED.txt"));
    {
        // The inner scope closes the file, so its content is on disk before the dialog looks at
        // it.
        QFile a(existente);
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("anterior");
    }
    const QString novo = QDir(pasta).filePath(QStringLiteral("novo.txt"));
    // One form goes through the cases in this order and keeps its state between them. The two
    // refusals come first, while the path is still empty, so an empty path afterwards means that
    // nothing was taken over.
    const struct {
        const char* caso;
        QString escolhido;
        int resposta;  // to "replace?", 0: not asked
        QString caminho;
    } casos[] = {
        {"cancelled", QString(), 0, QString()},
        {"No to replacing", existente, mbNo, QString()},
        {"Yes to replacing", existente, mbYes, existente},
        {"a new file", novo, 0, novo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Messages pile up across the cases; clearing them lets the comparison below see this
        // case's question alone.
        mensagens().limpar();
        // The answer is queued before the click, because the question comes up while the modal
        // call is still running.
        if (c.resposta)
            mensagens().responder(c.resposta);
        // The first function opens the dialog and the second receives it to answer it.
        comModal([&] { QTest::mouseClick(f->bbtnSelecaoDir, Qt::LeftButton); }, [&](QWidget* w) { responde(w, c.escolhido); });
        EXPECT_EQ(f->edtCaminho->text(), c.caminho);
        EXPECT_EQ(f->edtArquivo->text(), c.caminho.isEmpty() ? QString() : QFileInfo(c.caminho).fileName());
        EXPECT_EQ(mensagens().textos(),
                  c.resposta ? QStringList{"O arquivo especificado já existe.\nDeseja Substitui-lo ?"} : QStringList{});
        // nothing was created, nothing deleted or emptied
        EXPECT_FALSE(QFile::exists(novo));
        // This holds even after Yes to replacing: agreeing only fills in the path, and the old
        // content "anterior" is still there.
        QFile a(existente);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), "anterior");
    }
    // The last case left the path of novo.txt, which does not exist yet, and the name is accepted
    // all the same.
    EXPECT_TRUE(f->VerificaNomeArquivo(true, QStringLiteral("novo.txt")));
    // a folder: the file to be written there is named beside it
    comModal([&] { f->SalvaArquivo(false, QStringLiteral("M0001.txt")); }, [&](QWidget* w) { responde(w, pasta); });
    // With a folder chosen, the path field holds the folder with a closing slash and the name
    // comes from the argument of SalvaArquivo.
    EXPECT_EQ(f->edtCaminho->text(), QDir(pasta).absolutePath() + u'/');
    EXPECT_EQ(f->edtArquivo->text(), "M0001.txt");
    EXPECT_TRUE(f->VerificaNomeArquivo(false, QStringLiteral("M0001.txt")));
    testsupport::GuardaImagem(f, QStringLiteral("fpas/base-integracao.png"));
}

TEST_F(BasesTest, theListingsCompaniesAreOneBoundCondition)
{
    const qint64 outra = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("OUTRA"));
    executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'GRUPO')");
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", ids.empresa}});
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :B)", {{"B", outra}});
    // The doubled quote is SQL escaping, so the stored name is X' OR 1=1. This list gets no
    // companies, which the last check of the test relies on.
    executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (2, 'X'' OR 1=1')");
    // The current company is set before the form opens, since the form shows it as its initial
    // choice.
    SetEmpresaAtual(ids.empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
    auto* f = dynamic_cast<TfrmListagemTeste*>(abre<QWidget>(QStringLiteral("TfrmListagemTeste")));
    ASSERT_NE(f, nullptr);
    auto empresas = [&] {
        // The condition carries its text and its values separately: texto() goes into the WHERE
        // clause and aplica() must bind the values before the query opens. The column passed in
        // has to use the alias E of this query.
        const TSQLCondicoes c = f->SQL_Empresa(QStringLiteral("E.ID"));
        vcl::Transaction t(db());
        vcl::Query q(t, QStringLiteral("SELECT E.CODIGO FROM GE_EMPRESAS E WHERE ") + c.texto() + QStringLiteral(" ORDER BY 1"));
        c.aplica(q);
        q.open();
        QStringList codigos;
        while (q.next())
            codigos << q.asString(QStringLiteral("CODIGO"));
        return codigos;
    };
    // At first the choice is fixed to the current company, so the combo is disabled but already
    // filled and the condition finds 0001 alone.
    EXPECT_FALSE(f->cboxSelecao->isEnabled());
    EXPECT_EQ(f->cboxSelecao->currentText(), "0001 - EMPRESA EXEMPLO LTDA");
    EXPECT_EQ(f->CodigoEmpresa(), "0001");
    EXPECT_EQ(empresas(), QStringList{"0001"});

    // Focus and Space pick the radio button as a user would; the combo is then used to choose
    // another company.
    f->rbtnEmpresaIndividual->setFocus();
    QTest::keyClick(f->rbtnEmpresaIndividual, Qt::Key_Space);
    escolhe(f->cboxSelecao, QStringLiteral("0002 - OUTRA"));
    EXPECT_EQ(f->CodigoEmpresa(), "0002");
    EXPECT_EQ(empresas(), QStringList{"0002"});

    f->rbtnFilaEmpresa->setFocus();
    QTest::keyClick(f->rbtnFilaEmpresa, Qt::Key_Space);
    escolhe(f->cboxSelecao, QStringLiteral("GRUPO"));
    // A list stands for several companies, so there is no single code to return and the choice is
    // told by NomeFila instead.
    EXPECT_EQ(f->CodigoEmpresa(), "");
    EXPECT_EQ(f->NomeFila(), "GRUPO");
    EXPECT_EQ(empresas(), (QStringList{"0001", "0002"}));
    // a list's name is a value, whatever it holds
    escolhe(f->cboxSelecao, QStringLiteral("X' OR 1=1"));
    // Joined into the SQL, this name would close the literal and OR 1=1 would bring back both
    // companies. As a bound value it names list 2, which has no members, so the result is empty.
    EXPECT_EQ(empresas(), QStringList{});
    testsupport::GuardaImagem(f, QStringLiteral("fpas/base-rel.png"));
}

TEST_F(BasesTest, theCostCentresOfTheChosenCompanyAreChosenInTheDialog)
{
    auto* f = dynamic_cast<TfrmCentrosTeste*>(abre<QWidget>(QStringLiteral("TfrmCentrosTeste")));
    ASSERT_NE(f, nullptr);
    // Leaving the field with Tab looks the company up and completes the code: "1" becomes "0001".
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("1"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->get_Empresa(), ids.empresa);
    EXPECT_EQ(f->ComboEditSelecaoEmpresaFila->fieldText(), "0001");
    QStringList listados;
    // F2 opens the selection dialog. The function gathers the rows offered before it marks one and
    // confirms, because the dialog is gone once comModal returns.
    comModal([&] { QTest::keyClick(f->ComboEditSelecaoIndividual, Qt::Key_F2); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                 ASSERT_NE(d, nullptr);
                 for (int i = 0; i < d->grdSelecao->rowCount(); ++i)
                     listados << d->grdSelecao->item(i, 0)->text().trimmed();
                 d->Marca({QStringLiteral("0020000001")});
                 QTest::keyClick(d->bbtnOk, Qt::Key_Space);
             });
    // the partner and the self-employed person have none: "Sem Centro de Custo" first
    EXPECT_EQ(listados, (QStringList{"", "0010000001", "0020000001"}));
    // The size is asserted first because front() on an empty container is undefined. The single
    // row must be the centre marked by its code in the dialog.
    ASSERT_EQ(f->tabCCusto.size(), 1u);
    EXPECT_EQ(f->tabCCusto.front().value("ID").toLongLong(), ids.centros.at(ex::Centro::Administracao));
    EXPECT_EQ(f->ComboEditSelecaoIndividual->text(), "0020000001");
    EXPECT_FALSE(f->SeparaCCusto());
    // a code of no company is refused and keeps the choice; the code deleted empties it
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("9"));
    tecla(f, Qt::Key_Tab);
    // Reads the newest message. If there were none, value() would give an empty string for index
    // -1 instead of failing on the access.
    EXPECT_EQ(mensagens().textos().value(mensagens().textos().size() - 1), QStringLiteral("Empresa não cadastrada!"));
    // The refused code leaves a company selected and the marked cost centre in place.
    EXPECT_NE(f->get_Empresa(), -1);
    EXPECT_EQ(f->tabCCusto.size(), 1u);
    f->ComboEditSelecaoEmpresaFila->setFocus();
    f->ComboEditSelecaoEmpresaFila->selectAll();
    // Emptying the field is different from a wrong code: on leaving it the company becomes -1,
    // which stands for none, and the cost centres go with it.
    QTest::keyClick(f->ComboEditSelecaoEmpresaFila, Qt::Key_Delete);
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->get_Empresa(), -1);
    EXPECT_TRUE(f->tabCCusto.empty());
    testsupport::GuardaImagem(f, QStringLiteral("fpas/base-ccusto.png"));
}

TEST_F(BasesTest, theRegistrySelectionAndTheCompaniesPrintThroughTheirTemplates)
{
    // A template is filed under the class name of the form that prints it. Both are imported
    // before their forms open, and each data band names the source its form supplies: Funcionarios
    // here, Empresas for the other.
    TModelosRelatorio::Importa(QStringLiteral("TfrmCadastroModeloTeste"), QStringLiteral("Recibo"),
                               modelo("Funcionarios", "[COD_FUNCIONARIO] [NOME_FUNCIONARIO] [CENTROCUSTO]"));
    TModelosRelatorio::Importa(QStringLiteral("TfrmEmpresasModeloTeste"), QStringLiteral("Lista"),
                               modelo("Empresas", "[COD_EMPRESA] - [NOME_EMPRESA]"));
    const QString saida = QDir(pasta).filePath(QStringLiteral("saida.pdf"));
    SetReportOutputFile(saida);

    auto* c = dynamic_cast<TfrmCadastroModeloTeste*>(abre<QWidget>(QStringLiteral("TfrmCadastroModeloTeste")));
    ASSERT_NE(c, nullptr);
    // The reference date is set before F2, since the persons offered by the dialog depend on it.
    c->dtRef->setDate(ex::referencia());
    digita(c->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(c, Qt::Key_Tab);
    QStringList listados;
    comModal([&] { QTest::keyClick(c->ComboEditSelecaoFuncionario, Qt::Key_F2); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                 ASSERT_NE(d, nullptr);
                 // All rows are collected before two are marked, so the offered list and the
                 // printed selection are checked apart.
                 for (int i = 0; i < d->grdSelecao->rowCount(); ++i)
                     listados << d->grdSelecao->item(i, 0)->text().trimmed();
                 d->Marca({QStringLiteral("00002"), QStringLiteral("00004")});
                 QTest::keyClick(d->bbtnOk, Qt::Key_Space);
             });
    // the registry's persons active in March 2010, not only those with movement
    EXPECT_EQ(listados, (QStringList{"00001", "00002", "00003", "00004", "00005"}));
    testsupport::GuardaImagem(c, QStringLiteral("fpas/base-cadastro-multirel.png"));
    // OK prints straight to the file set above, and the check after it requires that no message
    // came up on the way.
    teclaOk(c);
    EXPECT_TRUE(semMensagens());
    QString texto = pdfText(saida);
    EXPECT_TRUE(texto.contains(QStringLiteral("RECIBO"))) << qPrintable(texto);
    // The template line [COD_FUNCIONARIO] [NOME_FUNCIONARIO] [CENTROCUSTO] gives code, name and
    // centre separated by spaces. The check for 00004 ends at the name, as no cost centre is
    // expected there.
    EXPECT_TRUE(texto.contains(QStringLiteral("00002 BRUNO 0020000001"))) << qPrintable(texto);
    EXPECT_TRUE(texto.contains(QStringLiteral("00004 DANIEL SÓCIO"))) << qPrintable(texto);
    // The marks have to limit the report; this name would turn up if the whole list were printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA")));

    auto* e = dynamic_cast<TfrmEmpresasModeloTeste*>(abre<QWidget>(QStringLiteral("TfrmEmpresasModeloTeste")));
    ASSERT_NE(e, nullptr);
    // The one template imported for this class is already selected on opening, so OK can follow
    // without choosing it.
    EXPECT_EQ(e->Modelos->odTreeComboBoxReports->currentText(), "Lista");
    digita(e->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(e, Qt::Key_Tab);
    // Both reports write to the same path. With the first PDF removed, the text read below can
    // only come from the second print.
    QFile::remove(saida);
    teclaOk(e);
    EXPECT_TRUE(pdfText(saida).contains(QStringLiteral("0001 - EMPRESA EXEMPLO LTDA")));
    testsupport::GuardaImagem(e, QStringLiteral("fpas/base-empresas-multirel.png"));
}

TEST_F(BasesTest, aDocumentWithoutTemplatesAsksForOne)
{
    // This test imports no template for the form, unlike the one before, so OK has nothing to
    // print with.
    auto* e = dynamic_cast<TfrmEmpresasModeloTeste*>(abre<QWidget>(QStringLiteral("TfrmEmpresasModeloTeste")));
    ASSERT_NE(e, nullptr);
    const QString saida = QDir(pasta).filePath(QStringLiteral("nada.pdf"));
    // With a path set, a report printed in spite of the missing template would leave a file there
    // for the last check to find.
    SetReportOutputFile(saida);
    teclaOk(e);
    // Exactly one message is required before front() is read.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().textos().front().contains(QStringLiteral("Relatório.")));
    EXPECT_FALSE(QFile::exists(saida));
}

}  // namespace

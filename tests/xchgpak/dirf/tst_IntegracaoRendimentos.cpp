// The income statements export opened by its registered name and driven as the clerk does: the
// year, the company, the branches, the layout by its code or F2, the description and the file, OK
// by Alt+O; the file read back byte for byte.
#include "CaminhosDaBuild.h"
#include "dirf/UnitIntegracaoRendimentos.h"

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "lookups/UnitDlgConsulta.h"
#include "support/DirfExemplo.h"
#include "support/RelatorioTest.h"
#include "support/FormNaTela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

const QString Preencha = s("Preencha corretamente os campos abaixo:\n\n");
const QString Sucesso = s("Integração terminada com sucesso.");

class IntegracaoRendimentosTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereDirfExemplo(db());
        rendimentos = insereRendimentosDirfExemplo(db(), ids);
    }

    TfrmIntegracaoRendimentos* abreRendimentos(int ano = 2010)
    {
        return abreNaEmpresa<TfrmIntegracaoRendimentos>("TfrmIntegracaoRendimentos", QDate(ano, 1, 1));
    }

    static void layout(TfrmIntegracaoRendimentos* f, const QString& codigo)
    {
        digita(f->dbedtCodigo, codigo);
        tecla(f, Qt::Key_Tab);
    }

    // The branches, the vacation bonus, layout "02", the description and the file.
    void preenche(TfrmIntegracaoRendimentos* f)
    {
        escolhe(f->ComboBoxFilial, s("1 -  SIM"));
        escolhe(f->ComboBoxAbono, s("2 -  NÃO"));
        layout(f, QStringLiteral("2"));
        digita(f->EditDescricaoOutRendimentos, s("bolsa de estudo"));
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho());
        EXPECT_EQ(f->edtArquivo->text(), caminho());
    }

    QString caminho() const { return pasta.filePath(QStringLiteral("INFORME.TXT")); }
    QByteArray gravado() const
    {
        QFile a(caminho());
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }

    ex::IdsDirf ids;
    ex::RendimentosDirf rendimentos;
};

TEST_F(IntegracaoRendimentosTest, opensByNameWithOneCompanyAndFindsTheLayoutByCodeOrF2)
{
    TfrmIntegracaoRendimentos* f = abreRendimentos();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Rendimentos"));
    EXPECT_EQ(f->lblDtRef->text(), s("Retenção"));
    EXPECT_EQ(f->dtRef->displayFormat(), s("yyyy"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->rbSelecaoFila, f->gbCentroCusto, f->gbFuncionarios,
                                                      f->ComboBoxTipoFolha, f->ProgressBar})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(f->get_Periodo().Inicio, QDate(2010, 1, 1));
    EXPECT_EQ(f->get_Periodo().Fim, QDate(2010, 12, 31));

    // the code is zero-filled and looked up on leaving; one not found empties both edits, and
    // only digits are typed
    const struct {
        const char* digitado;
        const char* codigo;
        const char* descricao;
    } casos[] = {{"2", "02", "INFORME DIRF"}, {"9", "", ""}, {"a2", "02", "INFORME DIRF"}};
    for (const auto& c : casos) {
        f->edtDescLayoutRendimento->setText(s("ANTERIOR"));
        layout(f, s(c.digitado));
        EXPECT_EQ(f->CodigoLayout(), s(c.codigo)) << c.digitado;
        if (*c.digitado) {
            EXPECT_EQ(f->edtDescLayoutRendimento->text(), s(c.descricao)) << c.digitado;
        }
    }
    // F2 lists the layouts; the clerk picks one
    f->edtDescLayoutRendimento->clear();
    f->dbedtCodigo->setFocus();
    comModal([&] { QTest::keyClick(f->dbedtCodigo, Qt::Key_F2); },
             [&](QWidget* w) {
                 auto* d = qobject_cast<TfrmDlgConsulta*>(w);
                 ASSERT_NE(d, nullptr);
                 EXPECT_EQ(d->tab.recordCount(), 1);
                 QTest::keyClick(d->edtProcura, Qt::Key_Return);
             });
    EXPECT_EQ(f->CodigoLayout(), s("02"));
    EXPECT_EQ(f->edtDescLayoutRendimento->text(), s("INFORME DIRF"));

    preenche(f);
    testsupport::GuardaImagem(f, QStringLiteral("rendimentos-form.png"));
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
}

TEST_F(IntegracaoRendimentosTest, okListsWhatIsMissingAndRunsNothing)
{
    struct Caso {
        int ano;
        bool empresa;
        const char* layout;
        const char* descricao;
        const char* esperado;
    };
    const Caso casos[] = {
        {2002, false, "", "", "Empresa.\nRetenção.\nDescrição Outros Rendimentos.\nFilial.\nLayout Informe Rendimento."},
        // the vacation bonus is asked after 2007; a blank description is none
        {2008, true, "00", "   ", "Descrição Outros Rendimentos.\nFilial.\nAbono Férias.\nLayout Informe Rendimento."},
        {2007, true, "02", "BOLSA", "Filial."},
    };
    for (const Caso& c : casos) {
        auto* f = c.empresa ? abreRendimentos(c.ano) : abre<TfrmIntegracaoRendimentos>(QStringLiteral("TfrmIntegracaoRendimentos"));
        ASSERT_NE(f, nullptr);
        f->dtRef->setDate(QDate(c.ano, 1, 1));
        layout(f, s(c.layout));
        digita(f->EditDescricaoOutRendimentos, s(c.descricao));
        if (c.empresa)
            escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho());
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{Preencha + s(c.esperado)}) << c.ano;
        EXPECT_FALSE(QFile::exists(caminho()));
        QTest::keyClick(f, Qt::Key_Escape);
    }
}

TEST_F(IntegracaoRendimentosTest, theCompanysYearIsWrittenByteForByte)
{
    TfrmIntegracaoRendimentos* f = abreRendimentos();
    ASSERT_NE(f, nullptr);
    preenche(f);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{Sucesso});
    EXPECT_EQ(f->ProgressBar->maximum(), int(f->IBQRendimentos.size()));
    EXPECT_FALSE(f->ProgressBar->isVisible());
    EXPECT_TRUE(f->stbCadastro->currentMessage().isEmpty());
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->bbtnSelecaoDir->isEnabled());

    // Ana, Daniel and Gabriel of the branch; Carla is not declared, Bruno has no CPF
    const QByteArray bytes = gravado();
    QFile esperado(buildpaths::sourceDir(u"/tests/xchgpak/dirf/INFORME-exemplo.txt"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes.toStdString(), esperado.readAll().toStdString());
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_FALSE(bytes.endsWith('\n'));

    // without the branches Gabriel is not there
    escolhe(f->ComboBoxFilial, s("2 -  NÃO"));
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{Sucesso});
    const QList<QByteArray> linhas = gravado().split('\n');
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[1].startsWith("33344455508"));
}

// Two persons under one CPF would have one statement with both incomes and the other's gone: the
// file is refused naming both until the registry is mended.
TEST_F(IntegracaoRendimentosTest, twoPersonsOfOneCpfAreRefusedNamingBoth)
{
    insereCpfCompartilhadoDirfExemplo(db(), ids);
    TfrmIntegracaoRendimentos* f = abreRendimentos();
    ASSERT_NE(f, nullptr);
    preenche(f);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(RecusouCpfCompartilhadoDirf(mensagens().textos()));
}

// Her CPF stored with its mask is written by its digits, a readmission typed without accents is
// her, one statement.
TEST_F(IntegracaoRendimentosTest, aMaskedCpfOrAReadmissionWithoutAccentsIsHerStatement)
{
    TfrmIntegracaoRendimentos* f = abreRendimentos();
    ASSERT_NE(f, nullptr);
    preenche(f);
    const auto roda = [&] { teclaOk(f); };
    arquivoAnterior(caminho());
    mensagens().limpar();
    roda();
    const QStringList limpas = mensagens().textos();
    ASSERT_EQ(limpas, QStringList{Sucesso});
    casosDoCadastro(caminho(), CasosCadastroDirf(db(), ids, false), roda, [&](const QString&) { return limpas; });
}

TEST_F(IntegracaoRendimentosTest, noValueABadCpfOrAnotherFileNameWritesNothing)
{
    TfrmIntegracaoRendimentos* f = abreRendimentos(2009);
    ASSERT_NE(f, nullptr);
    preenche(f);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Empresa sem movimentação.")});
    EXPECT_TRUE(f->stbCadastro->currentMessage().isEmpty());
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_FALSE(QFile::exists(caminho()));

    // a CPF one digit short would shift the line: the run stops naming the person
    {
        QFile anterior(caminho());
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("INFORME ANTERIOR");
    }
    executaSql(db(), QStringLiteral("UPDATE GE_PESSOAS SET DOCUMENTO = '3334445550' WHERE ID ="
                                    " (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
               {{"F", ids.movimento.pessoas.at(ex::Pessoa::Socio)}});
    f->dtRef->setDate(QDate(2010, 1, 1));
    escolhe(f->ComboBoxAbono, s("2 -  NÃO"));
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().textos().size(), 1);
    EXPECT_TRUE(mensagens().textos().front().contains(s("DANIEL SÓCIO"))) << mensagens().textos().front().toStdString();
    EXPECT_EQ(gravado(), "INFORME ANTERIOR");
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());

    // the file must carry the layout's name, as it is written
    const QString outro = pasta.filePath(QStringLiteral("informe.txt"));
    escolheArquivoDialogo(f, f->bbtnSelecaoDir, outro);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos().last(), s("Nome de arquivo inválido."));
    EXPECT_FALSE(QFile::exists(outro));
}

}  // namespace

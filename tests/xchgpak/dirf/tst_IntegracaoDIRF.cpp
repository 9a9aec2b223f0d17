// The fixed-width DIRF form opened by its registered name and driven as the clerk does: the year,
// the company, the declaration's options and the file, OK by Alt+O; the persons without a CPF said
// before the file, the file read back byte for byte, and a closing asked during the run.
#include "CaminhosDaBuild.h"
#include "dirf/UnitIntegracaoDIRF.h"

#include "Mensagens.h"
#include "controls/MaskEdit.h"
#include "support/DirfExemplo.h"
#include "support/RelatorioTest.h"
#include "support/FormNaTela.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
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

class IntegracaoDirfTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereDirfExemplo(db());
    }

    // The form by its name on the company; ano 0 leaves the year the form opened with.
    TfrmIntegracaoDIRF* abreDirf(int ano = 2010)
    {
        auto* f = abreNaEmpresa<TfrmIntegracaoDIRF>("TfrmIntegracaoDIRF", ano ? QDate(ano, 1, 1) : QDate::currentDate());
        EXPECT_EQ(f ? f->get_Empresa() : -1, ids.movimento.empresa);
        return f;
    }

    // An original declaration in normal situation of a private company with its branches.
    void preenche(TfrmIntegracaoDIRF* f)
    {
        escolhe(f->ComBoxTipoDecl, s("O  - Original"));
        escolhe(f->ComboBoxSitDecl, s("1 - Declaração normal."));
        escolhe(f->ComboBoxFilial, s("1 -  SIM"));
        escolhe(f->ComboBoxNatDecl,
                s(" 0 - PJ de direito privado, exceto instituição administradora ou intermediadora de fundo ou clube de "
                  "investimento."));
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho());
        EXPECT_EQ(f->edtArquivo->text(), caminho());
    }

    QString caminho() const { return pasta.filePath(QStringLiteral("DIRF.txt")); }
    QByteArray gravado() const
    {
        QFile a(caminho());
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }

    ex::IdsDirf ids;
};

TEST_F(IntegracaoDirfTest, opensByNameWithOneCompanyAndTheOptionsThatFollowTheYearAndTheKind)
{
    TfrmIntegracaoDIRF* f = abreDirf(0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("D.I.R.F."));
    EXPECT_EQ(f->lblDtRef->text(), s("Retenção"));
    EXPECT_EQ(f->dtRef->displayFormat(), s("yyyy"));
    for (QWidget* w : std::initializer_list<QWidget*>{f->rbSelecaoFila, f->gbCentroCusto, f->gbFuncionarios,
                                                      f->ComboBoxTipoFolha, f->ProgressBar})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(f->edtArquivo->isReadOnly());
    EXPECT_EQ(f->ComboBoxNatDecl->count(), 10);
    EXPECT_EQ(f->ComboBoxNatDecl->itemText(9), s(" 9 - Pessoa Fisica"));
    EXPECT_EQ(f->ComboBoxSitDecl->itemText(3), s("4 - Saída definitiva do país."));

    // the vacation bonus from 2008 on, "1 -  SIM" once the year is set
    f->dtRef->setDate(QDate(2007, 1, 1));
    EXPECT_FALSE(f->ComboBoxAbono->isEnabled());
    f->dtRef->setDate(QDate(2008, 1, 1));
    EXPECT_TRUE(f->ComboBoxAbono->isEnabled());
    EXPECT_EQ(f->ComboBoxAbono->currentText(), s("1 -  SIM"));
    // the last declaration's number belongs to a rectification, and a new kind forgets it
    EXPECT_FALSE(f->EditUltimaDecl->isEnabled());
    escolhe(f->ComBoxTipoDecl, s("R - Retificadora"));
    ASSERT_TRUE(f->EditUltimaDecl->isEnabled());
    digita(f->EditUltimaDecl, s("abc123"));
    EXPECT_EQ(f->EditUltimaDecl->text(), s("ABC123"));
    escolhe(f->ComBoxTipoDecl, s("O  - Original"));
    EXPECT_FALSE(f->EditUltimaDecl->isEnabled());
    EXPECT_TRUE(f->EditUltimaDecl->text().isEmpty());

    escolhe(f->ComboBoxNatDecl,
            s(" 0 - PJ de direito privado, exceto instituição administradora ou intermediadora de fundo ou clube de "
              "investimento."));
    testsupport::GuardaImagem(f, QStringLiteral("dirf-form.png"));
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
}

TEST_F(IntegracaoDirfTest, okListsWhatIsMissingAndRunsNothing)
{
    struct Caso {
        int ano;  // 0: the year the form opens with, untouched
        bool empresa;
        const char* esperado;
    };
    const Caso casos[] = {
        {2003, false, "Empresa.\nRetenção.\nFilial.\nTipo do Declaração.\nSituação da Declaração.\n Natureza do declarante."},
        // the vacation bonus is asked until the year is touched
        {0, true, "Filial.\nTipo do Declaração.\nSituação da Declaração.\nAbono Férias.\n Natureza do declarante."},
        {2008, true, "Filial.\nTipo do Declaração.\nSituação da Declaração.\n Natureza do declarante."},
    };
    for (const Caso& c : casos) {
        auto* f = c.empresa ? abreDirf(c.ano) : abre<TfrmIntegracaoDIRF>(QStringLiteral("TfrmIntegracaoDIRF"));
        ASSERT_NE(f, nullptr);
        if (!c.empresa)
            f->dtRef->setDate(QDate(c.ano, 1, 1));
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{Preencha + s(c.esperado)}) << c.ano;
        QTest::keyClick(f, Qt::Key_Escape);
    }
    // everything chosen but the file
    TfrmIntegracaoDIRF* f = abreDirf();
    ASSERT_NE(f, nullptr);
    preenche(f);
    escolheArquivoDialogo(f, f->bbtnSelecaoDir, QString());
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().textos().size(), 2);
    EXPECT_EQ(mensagens().textos().last(), s("Informe o caminho do arquivo."));
    EXPECT_FALSE(QFile::exists(caminho()));
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
}

TEST_F(IntegracaoDirfTest, theCompanysYearIsWrittenByteForByteAfterThoseWithoutCpfAreSaid)
{
    insereIsentosDirfExemplo(db(), ids);
    TfrmIntegracaoDIRF* f = abreDirf();
    ASSERT_NE(f, nullptr);
    preenche(f);
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().textos(), (QStringList{s("Não foi possível integrar funcionario com CPF zerado.\nVeja a relação abaixo:"),
                                                 Sucesso}));
    EXPECT_EQ(mensagens().mostradas().front().detalhes, s("00002-BRUNO COSTA"));
    EXPECT_EQ(f->ProgressBar->maximum(), 1 + int(f->IBQDirfReg02.size()));
    EXPECT_FALSE(f->ProgressBar->isVisible());
    EXPECT_TRUE(f->stbCadastro->currentMessage().isEmpty());
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());

    const QByteArray bytes = gravado();
    QFile esperado(buildpaths::sourceDir(u"/tests/xchgpak/dirf/DIRF-largura-fixa.txt"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes.toStdString(), esperado.readAll().toStdString());
    // record 1 and three lines for each of Ana, Daniel and Gabriel of the branch
    const QList<QByteArray> linhas = bytes.split('\n');
    EXPECT_EQ(linhas.size(), 10);
    EXPECT_FALSE(bytes.endsWith('\n'));

    // two persons without a CPF are said under the heading of several
    executa("UPDATE GE_PESSOAS SET DOCUMENTO = '00000000000' WHERE ID ="
            " (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", ids.movimento.pessoas.at(ex::Pessoa::Carla)}});
    mensagens().limpar();
    teclaOk(f);
    ASSERT_EQ(mensagens().textos(), (QStringList{s("Não foi possível integrar os funcionarios com CPF zerado\nVeja a relação abaixo:"),
                                                 Sucesso}));
    QStringList semCpf = mensagens().mostradas().front().detalhes.split(u'\n');
    semCpf.sort();
    EXPECT_EQ(semCpf, (QStringList{s("00002-BRUNO COSTA"), s("00003-CARLA DIAS")}));
}

// Her CPF stored with its mask is declared by its digits in its field of 14, a readmission typed
// without accents is her, one beneficiary; a company inscribed by a CEI is no declarant.
TEST_F(IntegracaoDirfTest, aMaskedCpfOrAReadmissionWithoutAccentsIsDeclaredAsHerAndACeiIsRefused)
{
    TfrmIntegracaoDIRF* f = abreDirf();
    ASSERT_NE(f, nullptr);
    preenche(f);
    const auto roda = [&] { teclaOk(f); };
    arquivoAnterior(caminho());
    mensagens().limpar();
    roda();
    const QStringList limpas = mensagens().textos();
    ASSERT_FALSE(limpas.isEmpty());
    ASSERT_EQ(limpas.back(), Sucesso);
    casosDoCadastro(caminho(), CasosCadastroDirf(db(), ids), roda, [&](const QString&) { return limpas; });
}

// Two persons under one CPF would be declared as one beneficiary with both incomes: the file is
// refused naming both until the registry is mended.
TEST_F(IntegracaoDirfTest, twoPersonsOfOneCpfAreRefusedNamingBoth)
{
    insereCpfCompartilhadoDirfExemplo(db(), ids);
    TfrmIntegracaoDIRF* f = abreDirf();
    ASSERT_NE(f, nullptr);
    preenche(f);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(RecusouCpfCompartilhadoDirf(mensagens().textos()));
}

TEST_F(IntegracaoDirfTest, aYearWithoutMovementOrAnotherFileNameWritesNothing)
{
    // a year the fixed-width layout serves, before the sample's
    TfrmIntegracaoDIRF* f = abreDirf(2009);
    ASSERT_NE(f, nullptr);
    preenche(f);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Empresa sem movimentação.")});
    EXPECT_TRUE(f->stbCadastro->currentMessage().isEmpty());
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_FALSE(QFile::exists(caminho()));

    const QString outro = pasta.filePath(QStringLiteral("dirf.txt"));
    f->dtRef->setDate(QDate(2010, 1, 1));
    escolhe(f->ComboBoxAbono, s("2 -  NÃO"));
    escolheArquivoDialogo(f, f->bbtnSelecaoDir, outro);
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos().last(), s("Nome de arquivo inválido."));
    EXPECT_FALSE(QFile::exists(outro));
}

// The EFD-Reinf and the eSocial took the DIRF's place for the facts from 2025: every choice made,
// such a year is refused in words naming them and the last DIRF, on the year, with no file; a
// year the fixed-width layout does not serve is refused naming the last it does, and 2009 goes
// on to the company's movement.
TEST_F(IntegracaoDirfTest, aCalendarYearFromTheEfdReinfIsRefusedNamingWhatReplacedIt)
{
    const auto recusa = [](int ano) {
        return s("Não há DIRF do ano-calendário %1: os rendimentos pagos e o imposto retido a partir de 01/01/2025 são"
                 " declarados pela EFD-Reinf e pelo eSocial. A última DIRF é a do ano-calendário 2024.")
            .arg(ano);
    };
    // the fixed-width layout serves up to 2010; a later year's DIRF is delimited, in a layout not written here
    const auto foraDoLeiaute = [](int ano) {
        return s("Esta integração grava o leiaute de tamanho fixo da DIRF, que serve até o ano-calendário 2010. O"
                 " ano-calendário %1 se declara na DIRF %2, cujo leiaute ela não grava.")
            .arg(ano)
            .arg(ano + 1);
    };
    const struct {
        int ano;
        QString mensagem;
        bool noAno;
    } casos[] = {{2025, recusa(2025), true},
                 {2026, recusa(2026), true},
                 {2011, foraDoLeiaute(2011), true},
                 {2024, foraDoLeiaute(2024), true},
                 {2009, s("Empresa sem movimentação."), false}};
    for (const auto& c : casos) {
        TfrmIntegracaoDIRF* f = abreDirf(c.ano);
        ASSERT_NE(f, nullptr);
        preenche(f);
        if (f->ComboBoxAbono->isEnabled())
            escolhe(f->ComboBoxAbono, s("2 -  NÃO"));
        mensagens().limpar();
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem}) << c.ano;
        if (c.noAno) {
            EXPECT_TRUE(f->dtRef->hasFocus() || f->dtRef->isAncestorOf(QApplication::focusWidget())) << c.ano;
        }
        EXPECT_TRUE(f->bbtnOkRel->isEnabled()) << c.ano;
        EXPECT_FALSE(QFile::exists(caminho())) << c.ano;
        f->close();
    }
}

TEST_F(IntegracaoDirfTest, closingDuringTheRunStopsItWritesNothingAndClosesTheForm)
{
    // the close box pressed while the beneficiaries are read, or while their records are built
    enum class Momento { Leitura, Registros };
    for (const Momento momento : {Momento::Leitura, Momento::Registros}) {
        {
            QFile anterior(caminho());
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("DECLARACAO ANTERIOR");
        }
        QPointer<TfrmIntegracaoDIRF> f = abreDirf();
        ASSERT_NE(f, nullptr);
        // replacing it is only decided here
        mensagens().responder(mbYes);
        preenche(f);
        const auto fecha = [f] { QMetaObject::invokeMethod(f, &QWidget::close, Qt::QueuedConnection); };
        if (momento == Momento::Leitura)
            QObject::connect(f->stbCadastro, &QStatusBar::messageChanged, f, [fecha](const QString& texto) {
                if (texto == QStringLiteral("Integrando registro tipo 02. Aguarde..."))
                    fecha();
            });
        else
            QObject::connect(f->ProgressBar, &QProgressBar::valueChanged, f, [fecha](int posicao) {
                if (posicao == 2)
                    fecha();
            });
        mensagens().limpar();
        teclaOk(f);
        const int caso = int(momento);
        EXPECT_EQ(mensagens().textos().last(), s("Geração interrompida: o arquivo não foi gravado.")) << caso;
        EXPECT_FALSE(mensagens().textos().contains(Sucesso)) << caso;
        EXPECT_EQ(gravado(), "DECLARACAO ANTERIOR") << caso;
        EXPECT_TRUE(f.isNull() || !f->isVisible()) << caso;
    }
}

}  // namespace

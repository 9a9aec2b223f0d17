// A company typed in through its form as a new office types its first one, with nothing on its
// "Simples" page: no option, no FPAS, no RAT. It is not an optant, so its January 2027, calculated
// by the engine and stored, has a GPS and a register summary that collect what was withheld, and
// both say what the employer's share lacks and where it is filled in.
#include "support/Cadastros.h"
#include "support/FolhaCalculada.h"
#include "support/FormTest.h"
#include "support/ReportText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "companies/UnitEmpresasCad.h"
#include "controls/DBControls.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitGuiaGPSFolha.h"
#include "payroll/UnitRelatorioFolha.h"

using namespace testsupport;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class EmpresaNaoOptante : public FormTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        FormTest::SetUp();
        cadastraEmpresa();
        ASSERT_GT(empresa, 0);
        const QList<qint64> pessoas{
            mensalista(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"), "3000.00", QDate(2025, 2, 3)),
            mensalista(db(), empresa, QStringLiteral("00002"), QStringLiteral("BRUNO"), "1800.00", QDate(2025, 6, 2))};
        ASSERT_EQ(calculaMensal(db(), pessoas, QDate(2027, 1, 1)), QStringList());
        // what the month withheld of INSS, as stored
        retido = *vcl::Currency::parse(
            valor("SELECT CAST(SUM(E.VALOR) AS VARCHAR(20)) FROM FP_MOVIMENTO M JOIN FP_MOVIMENTO_EVENTOS E ON E.ID_MOVIMENTO = M.ID"
                  " JOIN FP_EVENTOS_SISTEMA_CONFIG C ON C.IDEVENTO = E.ID_EVENTO AND C.IDEVENTOSISTEMA = 900"
                  " WHERE M.DATA_REF = '2027-01-01' AND M.ID_TP_PAGAMENTO = 1090")
                .toString());
        ASSERT_GT(retido, vcl::Currency());
    }
    void TearDown() override
    {
        SetReportOutputFile(QString());
        FormTest::TearDown();
    }

    // The keys a clerk presses for a new company, its "Simples" page left as it comes.
    void cadastraEmpresa()
    {
        auto* f = abre<TfrmEmpresasCad>(s("TfrmEmpresasCad"));
        ASSERT_NE(f, nullptr);
        const auto preenche = [&](QLineEdit* campo, const char* texto) {
            digita(campo, s(texto));
            tecla(f, Qt::Key_Tab);
        };
        const auto aperta = [](QAbstractButton* b) {
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Space);
        };
        preenche(f->dbedtCodigo, "1");
        preenche(f->dbedtNomeRed, "PADARIA PRIMEIRA");
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgDados);
        preenche(f->dbedtEndereco, "DAS PADARIAS");
        preenche(f->dbedtBairro, "CENTRO");
        preenche(f->cbedtCidade, "3550308");
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgComplementos);
        preenche(f->medtDocumento, "11222333000181");
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgGoverno);
        escolhe(f->dbcboMesDissidio, s("05 - MAIO"));
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgFolha);
        aperta(f->dbrgSalMensal->button(0));   // DIAS
        aperta(f->dbrgTipoRegime->button(0));  // COMPETÊNCIA
        aperta(f->dbrgArredTipo->button(1));   // CENTAVOS
        escolhe(f->dbcboArredAdto, s("0 - NÃO ARREDONDAR"));
        // the page the settings go on tells what an empty one means
        f->PageControl->setCurrentIndex(TfrmEmpresasCad::pgSimples);
        EXPECT_TRUE(f->lblOpcaoSimples->isVisible());
        EXPECT_TRUE(f->lblOpcaoSimples->text().contains(s("sem FPAS, a GPS e o resumo da folha saem sem a parte da empresa")));
        teclaOk(f);
        EXPECT_TRUE(semMensagens());
        empresa = valor("SELECT ID FROM GE_EMPRESAS WHERE CODIGO = '0001'").toLongLong();
        SetEmpresaAtual(empresa, QStringLiteral("0001"), s("PADARIA PRIMEIRA"));
    }

    QTemporaryDir pasta;
    qint64 empresa = 0;
    vcl::Currency retido;
};

// The guide of 01/2027 carries the INSS withheld, and the clerk is told, before it prints, that it
// lacks the employer's share and the other entities and where the settings go.
TEST_F(EmpresaNaoOptante, itsGuideCollectsWhatWasWithheldAndSaysWhatItLacks)
{
    SetReportOutputFile(pasta.filePath(QStringLiteral("guia.pdf")));
    auto* f = abre<TfrmGuiaGPSFolha>(s("TfrmGuiaGPSFolha"));
    ASSERT_NE(f, nullptr);
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(f, Qt::Key_Tab);
    f->dtRef->setDate(QDate(2027, 1, 15));
    escolhe(f->cbSeparaCCusto, s("1 -  Não separar"));
    escolhe(f->ComboBoxVencGuia, s("1 -  SIM"));
    for (int i = 0; i < 3; ++i)
        mensagens().responder(mbYes);
    teclaOk(f);
    const QStringList textos = mensagens().textos();
    EXPECT_FALSE(textos.join(u'|').contains(s("Não há dados compatíveis"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(s("Empresa sem FPAS no cadastro: a guia sai sem a parte da empresa e sem outras entidades."
                                  " Informe a opção pelo Simples, o FPAS e o RAT na página Simples do cadastro da empresa:\n"
                                  "0001 - PADARIA PRIMEIRA\n\nImprimir assim mesmo?")))
        << textos.join(u'|').toStdString();
    const QStringList inss = valoresDoCampo(PaginasPdf(pasta.filePath(QStringLiteral("guia.pdf"))), "VALOR DO INSS");
    EXPECT_EQ(inss, QStringList({retido.toBrazilian(2), retido.toBrazilian(2)}));
}

// The register's summary of the month: the total to collect is what was withheld, not 0,00, and
// the RAT x FAP line names the FPAS missing.
TEST_F(EmpresaNaoOptante, itsRegisterSummaryTotalsWhatWasWithheldAndNamesTheMissingFpas)
{
    SetReportOutputFile(pasta.filePath(QStringLiteral("folha.pdf")));
    auto* f = abre<TfrmRelatorioFolha>(s("TfrmRelatorioFolha"));
    ASSERT_NE(f, nullptr);
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(f, Qt::Key_Tab);
    f->dtMesRef->setDate(QDate(2027, 1, 15));
    teclaOk(f);
    const QString texto = pdfText(pasta.filePath(QStringLiteral("folha.pdf")));
    const QRegularExpressionMatch total =
        QRegularExpression(QStringLiteral(R"(Total a Recolher\s*:\s*(-?[\d.]+,\d\d))")).match(texto);
    ASSERT_TRUE(total.hasMatch()) << texto.toStdString();
    EXPECT_EQ(total.captured(1), retido.toBrazilian(2)) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression(s(R"(RAT x FAP\s*:\s*FPAS não informado)")).match(texto).hasMatch()) << texto.toStdString();
}

}  // namespace

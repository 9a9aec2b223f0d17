// basepak's report output where nobody sees a window: the file the test names, the dot-matrix
// twin chosen by the user's setting, and the "no data" message.
#include <gtest/gtest.h>

#include "Mensagens.h"
#include "core/Currency.h"
#include "impressao/UnitImpressao.h"
#include "report/Report.h"
#include "support/ReportText.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

using testsupport::pdfText;

const QString kSemDados = QStringLiteral("Não há dados compatíveis com a opção informada !");

std::shared_ptr<vcl::ReportTable> cidades(int n)
{
    auto t = std::make_shared<vcl::ReportTable>(QStringList{"ID", "CODIGO", "NOME", "UF", "ID_UF"});
    for (int i = 1; i <= n; ++i)
        t->append({i, QString("35%1").arg(i, 5, 10, QChar('0')), QString("CIDADE %1").arg(i), "SP", 35});
    return t;
}

const char* kMatricial = R"json({"name": "CidadesMatricial", "dotMatrix": {"columns": 80, "lines": 24, "init": "\u001bC\u0018"},
  "pages": [{"bands": [{"type": "data", "dataset": "frxDBDataset", "height": 1,
    "objects": [{"col": 0, "line": 0, "width": 10, "text": "[CODIGO]", "mask": "99\\-99999"},
                {"col": 11, "line": 0, "width": 40, "text": "[NOME]"}]}]}]})json";

class Impressao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // the user's settings of this test live in a folder of its own
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        SetImpressoraMatricial(false);
        SetReportOutputFile(m_dir.filePath("saida.pdf"));
        ASSERT_TRUE(m_cidades.loadTemplate(testsupport::cityReportTemplate()))
            << m_cidades.errorString().toStdString();
        ASSERT_TRUE(m_matricial.loadTemplateData(kMatricial)) << m_matricial.errorString().toStdString();
    }
    void TearDown() override { SetReportOutputFile({}); }

    QTemporaryDir m_settings, m_dir;
    vcl::Report m_cidades, m_matricial;
    TMensagensRoteiro m_mensagens;
};

TEST_F(Impressao, OffscreenPrintingWritesThePdfTheTestNames)
{
    m_cidades.setDataSource("frxDBDataset", cidades(3));
    ASSERT_TRUE(ProcessarImpressao(m_cidades, nullptr, true));
    EXPECT_EQ(LastReportOutputFile(), m_dir.filePath("saida.pdf"));
    const QString text = pdfText(m_dir.filePath("saida.pdf"));
    EXPECT_TRUE(text.contains("CADASTRO DE CIDADES"));
    EXPECT_TRUE(text.contains("1 de 1"));
    EXPECT_TRUE(text.contains("35-00003"));
    EXPECT_TRUE(m_mensagens.mostradas().empty());

    // a folder takes a file named after the report; the preview goes the same way
    SetReportOutputFile(m_dir.filePath("relatorios/"));
    ASSERT_TRUE(ProcessPreview(m_cidades, nullptr, true));
    EXPECT_EQ(LastReportOutputFile(), m_dir.filePath("relatorios/CidadesCon.pdf"));
    EXPECT_TRUE(QFile::exists(LastReportOutputFile()));
}

TEST_F(Impressao, DotMatrixTwinIsChosenByTheUsersSetting)
{
    m_cidades.setDataSource("frxDBDataset", cidades(2));
    m_matricial.setDataSource("frxDBDataset", cidades(2));
    SetReportOutputFile(m_dir.filePath("saida/"));

    ASSERT_TRUE(ProcessarImpressao(m_cidades, &m_matricial, true));
    EXPECT_TRUE(LastReportOutputFile().endsWith("CidadesCon.pdf"));

    SetImpressoraMatricial(true);
    ASSERT_TRUE(ProcessarImpressao(m_cidades, &m_matricial, false));
    QFile f(LastReportOutputFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\x1b" "C\x18"));
    EXPECT_EQ(bytes.size(), 3 + 24 * 82);
    EXPECT_TRUE(bytes.mid(3).startsWith("35-00001   CIDADE 1"));
}

TEST_F(Impressao, EmptyDataShowsTheMessageAndWritesNothing)
{
    m_cidades.setDataSource("frxDBDataset", cidades(0));
    EXPECT_FALSE(ProcessarImpressao(m_cidades, nullptr, true));
    EXPECT_EQ(m_mensagens.textos(), QStringList{kSemDados});
    EXPECT_FALSE(QFile::exists(m_dir.filePath("saida.pdf")));
    EXPECT_TRUE(LastReportOutputFile().isEmpty());
}

}  // namespace

namespace {

// A template naming a field the data lacks stops with a message naming it, and writes nothing.
TEST_F(Impressao, FieldMissingFromTheDataIsAnErrorNamingIt)
{
    auto t = std::make_shared<vcl::ReportTable>(QStringList{"ID", "CODIGO", "UF", "ID_UF"});  // no NOME
    t->append({1, "3550308", "SP", 35});
    m_cidades.setDataSource("frxDBDataset", t);
    EXPECT_FALSE(ProcessarImpressao(m_cidades, nullptr, true));
    ASSERT_EQ(m_mensagens.textos().size(), 1);
    EXPECT_TRUE(m_mensagens.textos().first().contains("nome desconhecido: NOME")) << m_mensagens.textos().first().toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("saida.pdf")));
}

}  // namespace

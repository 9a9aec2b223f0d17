// basepak's report output where nobody sees a window: the file the test names, the dot-matrix
// twin chosen by the user's setting, and the "no data" message.
#include <gtest/gtest.h>

#include "Mensagens.h"
#include "core/Currency.h"
#include "impressao/UnitImpressao.h"
#include "report/Report.h"
#include "support/ReportText.h"
#include "support/processo/ProcessoDeTeste.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>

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

// Presses "Cancelar" on the first progress window of the print whose text starts as given, as the
// clerk would, and keeps that text.
class CancelaAndamento {
public:
    CancelaAndamento(const QString& inicio, QString& texto)
    {
        m_espia.setInterval(0);
        QObject::connect(&m_espia, &QTimer::timeout, [this, inicio, &texto] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* janela = qobject_cast<QProgressDialog*>(w);
                if (!janela || !janela->isVisible() || janela->objectName() != QLatin1String("AndamentoRelatorio"))
                    continue;
                const QString rotulo = janela->findChild<QLabel*>()->text();
                if (!rotulo.startsWith(inicio))
                    continue;  // another stage of the same print goes on
                texto = rotulo;
                m_espia.stop();
                QPushButton* cancelar = janela->findChild<QPushButton*>();
                ASSERT_NE(cancelar, nullptr);
                EXPECT_EQ(cancelar->text(), QStringLiteral("&Cancelar"));
                cancelar->setFocus();
                QTest::keyClick(cancelar, Qt::Key_Space);
            }
        });
        m_espia.start();
    }

private:
    QTimer m_espia;
};

// A template naming a field the data lacks stops with a message naming it, and writes nothing.
// A long print shows how far it has got, and its "Cancelar" cancels it: nothing is written and no box
// is shown. Past its bounds a print stops with the bound said.
TEST_F(Impressao, ALongPrintIsCancelledFromItsProgressWindowAndAnEndlessOneStopsSayingWhy)
{
    const QByteArray modelo = R"json({"name": "Longo", "pages": [{"bands": [{"type": "data", "rowCount": 1000, "height": 5,
        "details": [{"type": "data", "rowCount": 1000, "height": 5, "objects": [{"rect": [0, 0, 50, 5], "text": "[LINE#]"}]}]}]}]})json";
    vcl::Report longo;
    ASSERT_TRUE(longo.loadTemplateData(modelo)) << longo.errorString().toStdString();
    QString andamento;
    CancelaAndamento espia(QStringLiteral("Preparando"), andamento);
    EXPECT_FALSE(ProcessarImpressao(longo, nullptr, true));
    EXPECT_TRUE(andamento.startsWith(QStringLiteral("Preparando o relatório: "))) << andamento.toStdString();
    EXPECT_TRUE(m_mensagens.textos().isEmpty()) << m_mensagens.textos().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("saida.pdf")));
    EXPECT_TRUE(LastReportOutputFile().isEmpty());

    // a page for each of a million rows
    vcl::Report semFim;
    ASSERT_TRUE(semFim.loadTemplateData(QByteArray(modelo).replace(R"("height": 5, "objects")", R"("height": 5, "startNewPage": true, "objects")")));
    EXPECT_FALSE(ProcessarImpressao(semFim, nullptr, true));
    EXPECT_EQ(m_mensagens.textos(), QStringList{QStringLiteral("O relatório passa de 10.000 páginas.")});
    EXPECT_FALSE(QFile::exists(m_dir.filePath("saida.pdf")));
}

// The file in the printer's place holds every copy: the page bound counts them, and writing a long
// PDF shows how far it has got and is cancelled by its "Cancelar", leaving no file at all.
TEST_F(Impressao, CopiesCountTowardsThePageBoundAndWritingALongPdfCanBeCancelled)
{
    const QByteArray paginas = R"json({"name": "Copias", "copies": COPIAS, "pages": [{"bands": [{"type": "data", "rowCount": LINHAS,
        "height": 5, "startNewPage": true, "objects": [{"rect": [0, 0, 50, 5], "text": "[LINE#]"}]}]}]})json";
    const auto modelo = [&](int copias, int linhas) {
        return QByteArray(paginas).replace("COPIAS", QByteArray::number(copias)).replace("LINHAS", QByteArray::number(linhas));
    };

    vcl::Report demais;
    ASSERT_TRUE(demais.loadTemplateData(modelo(100, 150))) << demais.errorString().toStdString();
    EXPECT_FALSE(ProcessarImpressao(demais, nullptr, true));
    EXPECT_EQ(m_mensagens.textos(), QStringList{QStringLiteral("O relatório passa de 10.000 páginas em 100 cópias.")});
    EXPECT_FALSE(QFile::exists(m_dir.filePath("saida.pdf")));

    // two copies of three pages: the file holds six
    m_mensagens.limpar();
    vcl::Report curto;
    ASSERT_TRUE(curto.loadTemplateData(modelo(2, 3))) << curto.errorString().toStdString();
    ASSERT_TRUE(ProcessarImpressao(curto, nullptr, true));
    EXPECT_EQ(pdfText(m_dir.filePath("saida.pdf")).count(QChar(u'\f')), 6);  // pdftotext ends each page with a form feed
    ASSERT_TRUE(QFile::remove(m_dir.filePath("saida.pdf")));

    QString andamento;
    CancelaAndamento espia(QStringLiteral("Gravando o PDF: "), andamento);
    vcl::Report longo;
    ASSERT_TRUE(longo.loadTemplateData(modelo(20, 60))) << longo.errorString().toStdString();
    EXPECT_FALSE(ProcessarImpressao(longo, nullptr, true));
    EXPECT_TRUE(andamento.endsWith(QStringLiteral(" de 1200..."))) << andamento.toStdString();
    EXPECT_TRUE(m_mensagens.textos().isEmpty()) << m_mensagens.textos().join('|').toStdString();
    EXPECT_FALSE(QFile::exists(m_dir.filePath("saida.pdf")));
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(LastReportOutputFile().isEmpty());
}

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

namespace {

QByteArray lido(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another user of the machine has planted, at the name the report used to take in the shared
// temporary folder, a link to this user's private file.
class ImpressaoSemJanela : public Impressao {
protected:
    void SetUp() override
    {
        Impressao::SetUp();
        SetReportOutputFile({});
        m_tmpAntes = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        m_segredo = m_vitima.filePath("segredo.conf");
        QFile f(m_segredo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("senha=123");
        f.close();
        ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        m_cidades.setDataSource("frxDBDataset", cidades(2));
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_tmpAntes);
        Impressao::TearDown();
    }

    QTemporaryDir m_tmp, m_vitima;
    QByteArray m_tmpAntes;
    QString m_segredo;
};

TEST_F(ImpressaoSemJanela, AReportGoesToANewFileOfItsOwnInAPrivateFolderNeverThroughAPlantedLink)
{
    ASSERT_TRUE(QFile::link(m_segredo, m_tmp.filePath("CidadesCon.pdf")));
    ASSERT_TRUE(ProcessarImpressao(m_cidades, nullptr, true));
    ASSERT_TRUE(ProcessarImpressao(m_cidades, nullptr, true));  // a second print takes a name of its own
    const QString pasta = m_tmp.filePath(QStringLiteral("folha-saida-%1").arg(getuid()));
    const QFileInfo saida(LastReportOutputFile());
    EXPECT_EQ(saida.absolutePath(), pasta);
    EXPECT_TRUE(saida.fileName().startsWith("CidadesCon-") && saida.fileName().endsWith(".pdf")) << qPrintable(saida.fileName());
    EXPECT_TRUE(pdfText(saida.filePath()).contains("CADASTRO DE CIDADES"));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(QFile(pasta).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
    EXPECT_EQ(lido(m_segredo), QByteArray("senha=123"));
    EXPECT_TRUE(m_mensagens.mostradas().empty());
}

// What stands at the private folder's name is refused with its reason and what the clerk can do:
// remove it when it is theirs (a link they made), else only its owner or the administrator can
// (the temporary folder is sticky), and the clerk chooses the output file.
TEST_F(ImpressaoSemJanela, APrivateFolderPlantedIsRefusedWithItsReasonAndWhatTheClerkCanDo)
{
    const QString pasta = m_tmp.filePath(QStringLiteral("folha-saida-%1").arg(getuid()));
    const QString semOutro = testsupport::SemOutroUsuario();
    const struct {
        const char* caso;
        bool doOutro;
        QString dito;
    } casos[] = {
        {"a link of the clerk's", false,
         QStringLiteral("A pasta %1 é um link simbólico; remova-a ou escolha o arquivo de saída.").arg(pasta)},
        {"another user's folder", true,
         QStringLiteral("A pasta %1 pertence a outro usuário (nobody); só nobody ou o administrador pode removê-la; escolha o "
                        "arquivo de saída.")
             .arg(pasta)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.doOutro && !semOutro.isEmpty())
            continue;  // said below
        m_mensagens.limpar();
        if (c.doOutro) {
            ASSERT_TRUE(QDir().mkdir(pasta));
            ASSERT_EQ(::chown(QFile::encodeName(pasta).constData(), testsupport::OutroUsuario(), testsupport::GrupoDoOutroUsuario()), 0);
        } else {
            ASSERT_TRUE(QFile::link(m_vitima.path(), pasta));
        }
        EXPECT_FALSE(ProcessarImpressao(m_cidades, nullptr, true));
        ASSERT_EQ(m_mensagens.mostradas().size(), 1u);
        EXPECT_EQ(m_mensagens.textos().front(), c.dito);
        EXPECT_EQ(QDir(m_vitima.path()).entryList(QDir::Files), QStringList{"segredo.conf"});
        ASSERT_TRUE(c.doOutro ? QDir().rmdir(pasta) : QFile::remove(pasta));
    }
    if (!semOutro.isEmpty())
        GTEST_SKIP() << "the case of another user's folder: " << qPrintable(semOutro);
}

// The private folder is judged whole, as the engine's lock folder is: under a temporary folder
// others may write and that is not sticky, another user could swap it for one of theirs once
// judged; a sticky one (as /tmp) passes.
TEST_F(ImpressaoSemJanela, APrivateFolderUnderAFolderOthersMayRenameInIsRefusedUnlessSticky)
{
    const QString pasta = m_tmp.filePath(QStringLiteral("folha-saida-%1").arg(getuid()));
    for (const mode_t modoTmp : {mode_t(0777), mode_t(01777)}) {
        SCOPED_TRACE(modoTmp);
        m_mensagens.limpar();
        ASSERT_EQ(::chmod(QFile::encodeName(m_tmp.path()).constData(), modoTmp), 0);
        const bool impresso = ProcessarImpressao(m_cidades, nullptr, true);
        if (modoTmp & S_ISVTX) {
            EXPECT_TRUE(impresso);
            EXPECT_EQ(QFileInfo(LastReportOutputFile()).absolutePath(), QFileInfo(pasta).canonicalFilePath());
            continue;
        }
        EXPECT_FALSE(impresso);
        EXPECT_EQ(m_mensagens.textos(),
                  QStringList{QStringLiteral("A pasta %1 está dentro da pasta %2, que pode ser gravada por todos os usuários: outro "
                                             "usuário poderia trocá-la por uma dele; feche a pasta %2 (chmod go-w) ou escolha o "
                                             "arquivo de saída.")
                                  .arg(pasta, QFileInfo(m_tmp.path()).canonicalFilePath())});
    }
    ::chmod(QFile::encodeName(m_tmp.path()).constData(), 0700);
}

// The file the user (or a script) named is written by its name, never through a link standing there.
TEST_F(Impressao, ALinkAtTheNamedFileIsRefusedAndWhatItPointsToIsLeftAsItWas)
{
    QTemporaryDir vitima;
    const QString segredo = vitima.filePath("segredo.conf");
    {
        QFile f(segredo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("senha=123");
    }
    for (const QString& alvo : {segredo, vitima.filePath("novo.pdf")}) {
        const QString saida = m_dir.filePath("saida.pdf");
        QFile::remove(saida);
        ASSERT_TRUE(QFile::link(alvo, saida));
        m_cidades.setDataSource("frxDBDataset", cidades(1));
        EXPECT_FALSE(ProcessarImpressao(m_cidades, nullptr, true));
        EXPECT_EQ(m_mensagens.textos().last(), QStringLiteral("O arquivo %1 é um link simbólico; por segurança ele não é "
                                                              "substituído. Escolha outro nome ou remova o link.")
                                                   .arg(saida));
        EXPECT_TRUE(QFileInfo(saida).isSymLink());
    }
    EXPECT_EQ(lido(segredo), QByteArray("senha=123"));
    EXPECT_EQ(QDir(vitima.path()).entryList(QDir::Files), QStringList{"segredo.conf"});
}

}  // namespace

namespace {

struct CasoExportacao {
    const char* nome;
    const char* pastas;        // the folders the home holds, comma-separated
    const char* documentos;    // XDG_DOCUMENTS_DIR in the user's folder list ("" none listed)
    const char* proposta;      // the folder "Exportar PDF" opens in, under the home ("" the home)
};
void PrintTo(const CasoExportacao& c, std::ostream* os) { *os << c.nome; }

class PastaDaExportacao : public ::testing::TestWithParam<CasoExportacao> {};

// "Exportar PDF" and "Exportar texto" open in the user's documents folder, or in the home where
// there is none: never in the folder the program was started from (the project's own folder, for
// a program started by its script), where a file dialog sent to a missing folder opens.
TEST_P(PastaDaExportacao, IsTheDocumentsFolderOrTheHome)
{
    const CasoExportacao& c = GetParam();
    QTemporaryDir casa, config;
    ASSERT_TRUE(casa.isValid() && config.isValid());
    for (const QString& pasta : QString::fromUtf8(c.pastas).split(u',', Qt::SkipEmptyParts))
        ASSERT_TRUE(QDir(casa.path()).mkpath(pasta));
    if (*c.documentos) {
        QFile lista(QDir(config.path()).filePath(QStringLiteral("user-dirs.dirs")));
        ASSERT_TRUE(lista.open(QIODevice::WriteOnly | QIODevice::NewOnly));
        lista.write(QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/") + c.documentos + "\"\n");
    }
    const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CONFIG_HOME");
    const bool tinhaXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const auto devolve = qScopeGuard([&] {
        qputenv("HOME", home);
        if (tinhaXdg)
            qputenv("XDG_CONFIG_HOME", xdg);
        else
            qunsetenv("XDG_CONFIG_HOME");
    });
    qputenv("HOME", QFile::encodeName(casa.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    EXPECT_EQ(QDir(PastaDeExportacao()).canonicalPath(),
              QDir(QDir(casa.path()).filePath(QString::fromUtf8(c.proposta))).canonicalPath());
}

INSTANTIATE_TEST_SUITE_P(
    Impressao, PastaDaExportacao,
    ::testing::Values(CasoExportacao{"the_documents_folder", "Documents,Downloads", "", "Documents"},
                      CasoExportacao{"no_documents_folder_the_home", "Downloads", "", ""},
                      CasoExportacao{"the_folder_the_users_list_names", "Documentos,Documents", "Documentos", "Documentos"},
                      CasoExportacao{"the_listed_folder_missing_the_home", "Documents", "Documentos", ""}),
    [](const ::testing::TestParamInfo<CasoExportacao>& i) { return std::string(i.param.nome); });

}  // namespace

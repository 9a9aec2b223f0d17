// The accounting export: a clerk opens it by name, chooses a company or a company list and the
// month, and presses OK; each company's file is read back byte for byte, the outcome report as
// text, and the questions as the clerk answers them.
#include <gtest/gtest.h>

#include <functional>

#include <QDateEdit>
#include <QFileInfo>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "base/UnitArquivoExportacao.h"
#include "contabil/UnitIntegracaoContabilidade.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "support/Cadastros.h"
#include "support/ImprimeQt.h"
#include "support/MovimentoExemplo.h"
#include "support/RelatorioTest.h"
#include "support/ReportText.h"
#include "support/FormNaTela.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

// Stands in for the desktop: records the folders the form asks it to show.
class TAbrePasta : public QObject {
    Q_OBJECT
public:
    // Kept in the order received, so a test can check both which folder was asked for and that it
    // was asked for once.
    QList<QUrl> abertas;
public slots:
    // QDesktopServices finds this slot by the name "abre", given as text. Renaming it would still
    // compile and break the call at run time.
    void abre(const QUrl& url) { abertas << url; }
};

namespace {

// Reads literals as UTF-8, which keeps accented letters intact. It is defined ahead of the
// constants below because they are built with it.
QString s(const char* t) { return QString::fromUtf8(t); }

// The question texts are compared whole, line breaks and odd spaces included, with %1 replaced by
// the folder. This one belongs to a single chosen company; SucessoFila belongs to a list and
// speaks of files in the plural.
const QString SucessoUma = s("Integração realizada com sucesso.\nArquivo gerado em : %1\nDeseja abrir o caminho do arquivo ?");
const QString SucessoFila = s("Integração realizada com sucesso.\nArquivos gerados em : %1\nDeseja abrir o caminho do arquivo ?");
// Three failure questions differ by how the companies were chosen: this one for a single company,
// ErroVarias for a list of several, and ErroUmaFila for a list that holds just one.
const QString ErroUma = s("Término da Integração. Erro na criação de arquivo. \nDeseja visualizar o erro?");
const QString ErroVarias = s("Término da Integração. Erro na criação de arquivos.\nDeseja visualizar o erro?");
const QString ErroUmaFila = s("Término da Integração. Erro ao criar de arquivo. \nDeseja visualizar o erro?");

// Sets up the example payroll with two of its events mapped and a fixed-width layout, so the
// default company exports successfully as it stands. Each test then changes the one setting it is
// about.
class IntegracaoContabilidadeTest : public RelatorioTest {
protected:
    // Prepares a company ready to export. The destination is named in the settings but not
    // created, so a successful export also shows that the form makes the folder.
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereMovimentoExemplo(db());
        // the installation's folder, not there yet
        destino = pasta.filePath(QStringLiteral("integracoes/contabil"));
        RegistroMaquina()->setValue(ChavePastaIntegracoes(), destino);
        // The salary event carries a complement with the mark [nome], while the second event has
        // none. Between them they cover a filled and an empty complement column.
        executa(s("INSERT INTO FP_INTCTB_CONFIG_GERAL (ID_EVENTO, DEB_NORMAL, CRED_NORMAL, COD_HISTORICO, COMPLEMENTO)"
                  " VALUES (:E, '3101', '2101', '12', 'salário de [nome]')"),
                {{"E", ids.eventos.at(50)}});
        executa(s("INSERT INTO FP_INTCTB_CONFIG_GERAL (ID_EVENTO, DEB_NORMAL, CRED_NORMAL, COD_HISTORICO)"
                  " VALUES (:E, '2101', '2102', '20')"),
                {{"E", ids.eventos.at(900)}});
        // The columns join without gaps: 8 characters from 1, 10 from 9, 10 from 19, 12 from 29, 5
        // from 41 and 30 from 46, which makes lines of 75 characters. A change of one width has to
        // move every position after it.
        layoutFixo = layout("FIXO", "F", QString(),
                            {{4, 1, 8, "DDMMAAAA", "N", ""},
                             {2, 9, 10, "", "N", ""},
                             {1, 19, 10, "", "N", ""},
                             {3, 29, 12, "", "N", ""},
                             {9, 41, 5, "", "N", "0"},
                             {8, 46, 30, "", "N", ""}});
        configura(ids.empresa, layoutFixo, "0012", "2010");
    }
    // The setting is removed so that a later test does not find a path into this test's temporary
    // folder.
    void TearDown() override
    {
        RegistroMaquina()->remove(ChavePastaIntegracoes());
        RelatorioTest::TearDown();
    }

    // One column of a layout. campo chooses the value; posicao and tamanho count just for fixed
    // layouts; ponto "S" writes the amount as 3000.00 while "N" writes it without a point, in
    // cents; an empty preenchimento is stored as NULL.
    struct Coluna {
        int campo, posicao, tamanho;
        const char* mascara;
        const char* ponto;
        const char* preenchimento;
    };
    // Stores a layout with its columns and returns its ID. The ID is read back by name, so each
    // layout within a test needs a name of its own.
    qint64 layout(const char* nome, const char* tipo, const QString& separador, const std::vector<Coluna>& colunas,
                  const QString& delimitador = {})
    {
        executa(s("INSERT INTO FP_INTCTB_LAYOUT (NOME, TIPO, SEPARADOR_CAMPO) VALUES (:N, :T, :S)"),
                {{"N", s(nome)}, {"T", s(tipo)}, {"S", separador.isEmpty() ? QVariant() : QVariant(separador)}});
        const qint64 id = valor(s("SELECT ID FROM FP_INTCTB_LAYOUT WHERE NOME = :N"), {{"N", s(nome)}}).toLongLong();
        // Delimited columns are ordered by sequence and fixed ones by position, so each type fills
        // its own numbers and stores 0 in the other's. The increment comes before the use, which
        // numbers the columns from 1.
        int sequencia = 0;
        for (const Coluna& c : colunas)
            executa(s("INSERT INTO FP_INTCTB_LAYOUT_CONFIG (ID_INTCTB, SEQUENCIA, NOME_COLUNA, POSICAO, TAMANHO, DELIMITADOR,"
                      " ID_LISTACAMPOS, ALINHAMENTO, MASCARADATA, PONTODECIMAL, PREENCHIMENTO)"
                      " VALUES (:L, :SEQ, 'COLUNA', :P, :T, :D, :C, 'E', :M, :PD, :F)"),
                    {{"L", id},
                     {"SEQ", *tipo == 'D' ? ++sequencia : 0},
                     {"P", *tipo == 'F' ? c.posicao : 0},
                     {"T", *tipo == 'F' ? c.tamanho : 0},
                     {"D", delimitador.isEmpty() ? QVariant() : QVariant(delimitador)},
                     {"C", c.campo},
                     {"M", s(c.mascara)},
                     {"PD", s(c.ponto)},
                     {"F", *c.preenchimento ? QVariant(s(c.preenchimento)) : QVariant()}});
        return id;
    }
    // Gives a company what the export needs: layout, general mapping, normal accounts, and the
    // code and year that name its file. With tipo "S" an event is written as one total, with "A"
    // as one line per person: 3000, 750 and 900 appear apart under "A" and as 4650 under "S".
    void configura(qint64 empresa, qint64 idLayout, const char* codigo, const char* ano, const char* tipo = "S")
    {
        executa(s("UPDATE GE_EMPRESAS_FOLHA SET ID_LAYOUTEC = :L, INT_TIPO_CONF = 'G', INT_TIPO = :T, INT_POR_CCUSTO = 'N',"
                  " INT_TIPO_CONTA = 'N', INT_COD_EMP_CTB = :C, INT_ANO_EMP_CTB = :A WHERE ID_EMPRESA = :E"),
                {{"L", idLayout}, {"T", s(tipo)}, {"C", s(codigo)}, {"A", s(ano)}, {"E", empresa}});
    }

    // A second company with one employee's salary in the month.
    qint64 outraEmpresa(const char* codigo, const char* nome)
    {
        // The new company has no layout and no accounting settings until configura() is called for
        // it. One test leaves it that way on purpose, to get a company that cannot be exported.
        const qint64 e = insereEmpresa(db(), s(codigo), s(nome));
        const qint64 f = insereFuncionario(db(), e, QStringLiteral("00001"), QStringLiteral("ZECA"));
        // Derived from the company's ID so that two companies made in one test do not collide. The
        // same number also serves as the ID of the event row.
        const qint64 m = 9000 + e;
        executa(s("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
                  " VALUES (:M, :F, 1090, '1', 'N', '2010-03-01')"),
                {{"M", m}, {"F", f}});
        executa(s("INSERT INTO FP_MOVIMENTO_EVENTOS (ID, ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :M, :E, 1000)"),
                {{"M", m}, {"E", ids.eventos.at(50)}});
        return e;
    }

    // Opens on 20 March, yet the exported lines carry 01032010: the day within the month plays no
    // part in the date written.
    TfrmIntegracaoContabilidade* abreEmMarco()
    {
        return abreNaEmpresa<TfrmIntegracaoContabilidade>("TfrmIntegracaoContabilidade", QDate(2010, 3, 20));
    }
    // The company list "0001" of these companies, chosen in the form.
    void fila(TfrmIntegracaoContabilidade* f, const std::vector<qint64>& empresas)
    {
        // The list has the fixed ID 1, which is typed below as 0001, so a test can build one list
        // at most.
        executa(s("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'FILA CONTABIL')"));
        for (qint64 e : empresas)
            executa(s("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :E)"), {{"E", e}});
        // Choosing the list option comes first, as it is what brings the list field into use.
        f->rbSelecaoFila->setFocus();
        QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        // Confirms that leaving the field loaded the companies; otherwise a later failure would
        // look like a fault of the export.
        ASSERT_EQ(f->EmpresasClientDataSet.size(), empresas.size());
    }

    // A missing file and an empty one both come back empty. Tests that must tell them apart look
    // at arquivos() as well.
    QByteArray arquivo(const char* nome) const
    {
        QFile a(QDir(destino).filePath(s(nome)));
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }
    // Sorted by name so the result can be compared with a fixed list. A folder that does not exist
    // gives an empty list.
    QStringList arquivos() const { return QDir(destino).entryList(QDir::Files, QDir::Name); }
    // Empty when no report was printed. The PDF outlives a pass of a loop, so tests with several
    // cases delete it before each one.
    QString relatorio() const { return QFile::exists(pdf()) ? pdfText(pdf()) : QString(); }
    QStringList textos() { return mensagens().textos(); }

    ex::Ids ids;
    QString destino;
    // Stays -1 until SetUp has stored the layout.
    qint64 layoutFixo = -1;
};

// The form has more controls than this export uses; those for payment type, cost centre, employees
// and file name must stay hidden. It must also fit a screen of 1024 by 768.
TEST_F(IntegracaoContabilidadeTest, opensByNameWithTheMonthAndTheFolderOnly)
{
    TfrmIntegracaoContabilidade* f = abreEmMarco();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("Integração Contabilidade"));
    // the month by its name, "junho/2026"
    EXPECT_EQ(f->dtRef->text(), vcl::MonthEdit::format(f->dtRef->date()));
    EXPECT_EQ(f->dtRef->statusTip(), s("Data de Referência|Informe a Data de Referência. "));
    EXPECT_EQ(f->cbedtDiretorio->text(), destino);
    EXPECT_EQ(f->cbedtDiretorio->statusTip(), s("Diretório para geração do arquivo|Clique no botão para escolher o destino."));
    for (QWidget* w : std::initializer_list<QWidget*>{f->gbTipoPgto, f->gbCentroCusto, f->gbFuncionarios, f->ComboBoxTipoFolha,
                                                      f->edtArquivo, f->bbtnSelecaoDir})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(f->cbedtDiretorio->isVisible());
    EXPECT_LE(f->frameGeometry().width(), 1024);
    EXPECT_LE(f->frameGeometry().height(), 768);
    testsupport::GuardaImagem(f, QStringLiteral("folha-integracao-contabilidade.png"));
}

// Checks the whole file at once, so any shift of a column, padding or line end shows. Each event
// gives one line, and the break stands between lines, not after the last one.
TEST_F(IntegracaoContabilidadeTest, aCompanysFileIsItsEntriesInTheLayoutByteForByteWithoutABreakAfterTheLast)
{
    TfrmIntegracaoContabilidade* f = abreEmMarco();
    ASSERT_NE(f, nullptr);
    // The answer has to be waiting before OK is pressed, because the question comes up while OK is
    // being handled.
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(textos(), QStringList{SucessoUma.arg(destino)});
    EXPECT_EQ(mensagens().mostradas().front().icon, TMsgIcone::Pergunta);
    // date, debit, credit, amount in cents, history zero-filled on the left, complement
    const QByteArray esperado = "01032010"
                                "3101      "
                                "2101      "
                                "000000465000"
                                "00012"
                                "salário de [nome]             "
                                "\r\n"
                                "01032010"
                                "2101      "
                                "2102      "
                                "000000046200"
                                "00020"
                                "                              ";
    // The literal is UTF-8 and the file Latin-1, where á takes one byte. Converting first keeps
    // the complement at 30 bytes: 17 characters of text and 13 blanks. The mark [nome] stays as
    // written because a total belongs to no single person.
    EXPECT_EQ(arquivo("CTB-FPG-0012-2010.txt"), QString::fromUtf8(esperado).toLatin1());
    EXPECT_EQ(arquivos(), QStringList{"CTB-FPG-0012-2010.txt"});
    // After success the list of outcomes is empty, the buttons work again and no report has been
    // printed.
    EXPECT_TRUE(f->cdsCritica.empty());
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->bbtnCancelRel->isEnabled());
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_F(IntegracaoContabilidadeTest, aDelimitedLayoutAnalyticNamesThePersonInTheComplement)
{
    // The amount is the one column with a decimal point here, giving 3000.00 instead of cents.
    // Positions and widths are 0 because separators mark the columns.
    const qint64 delimitado = layout("DELIMITADO", "D", QStringLiteral(";"),
                                     {{5, 0, 0, "", "N", ""}, {10, 0, 0, "", "N", ""}, {3, 0, 0, "", "S", ""},
                                      {8, 0, 0, "", "N", ""}},
                                     QStringLiteral("\""));
    configura(ids.empresa, delimitado, "0012", "2010", "A");
    TfrmIntegracaoContabilidade* f = abreEmMarco();
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(textos(), QStringList{SucessoUma.arg(destino)});
    // Per person, [nome] becomes the short name and the text goes to capitals, except that á stays
    // small. Each line ends with a separator even after its last column. The amounts add up to
    // those of the totals: 3000, 750 and 900 make 4650.00, and 330, 60 and 72 make 462.00.
    const QByteArray esperado = "\"1\";\"0001\";\"3000.00\";\"SALáRIO DE ANA\";\r\n"
                                "\"1\";\"0001\";\"750.00\";\"SALáRIO DE BRUNO\";\r\n"
                                "\"1\";\"0001\";\"900.00\";\"SALáRIO DE CARLA\";\r\n"
                                "\"1\";\"0101\";\"330.00\";\"\";\r\n"
                                "\"1\";\"0101\";\"60.00\";\"\";\r\n"
                                "\"1\";\"0101\";\"72.00\";\"\";";
    EXPECT_EQ(arquivo("CTB-FPG-0012-2010.txt"), QString::fromUtf8(esperado).toLatin1());
}

// A person's short name that carries the layout's delimiter and separator: the delimiter goes
// doubled within the column, the separator leaves the name where no delimiter holds it, and an
// amount carrying the separator is refused with the previous file kept: every line keeps its
// columns for the accounting system.
TEST_F(IntegracaoContabilidadeTest, aNameCarryingTheDelimiterOrTheSeparatorKeepsEveryLineToItsColumns)
{
    // The name holds both the separator and the delimiter, together with accented and ordinal
    // signs that exist in Latin-1.
    executa(s("UPDATE GE_PESSOAS SET NOME_RED = :N WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
            {{"N", s("JOSÉ Dª SILVA; \"ZÉ\" | Nº 1")}, {"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    // The same columns serve all three cases, so the differences come from the separator and the
    // delimiter alone.
    const std::vector<Coluna> colunas{{5, 0, 0, "", "N", ""}, {10, 0, 0, "", "N", ""}, {3, 0, 0, "", "S", ""},
                                      {8, 0, 0, "", "N", ""}};
    // With a delimiter the semicolon stays and each quote in the name is doubled. Without one the
    // semicolon is dropped and the quotes stay single. With a point as separator the amount
    // 3000.00 would split in two, so the company is refused.
    const struct {
        const char* nome;
        const char* separador;
        const char* delimitador;
        const char* linha;  // Ana's; empty: refused
    } casos[] = {
        {"DELIMITADO", ";", "\"", "\"1\";\"0001\";\"3000.00\";\"SALáRIO DE JOSÉ Dª SILVA; \"\"ZÉ\"\" | Nº 1\";"},
        {"SEM DELIMITADOR", ";", "", "1;0001;3000.00;SALáRIO DE JOSÉ Dª SILVA \"ZÉ\" | Nº 1;"},
        {"PONTO", ".", "", ""},
    };
    const QString caminho = QDir(destino).filePath(QStringLiteral("CTB-FPG-0012-2010.txt"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        configura(ids.empresa, layout(c.nome, "D", s(c.separador), colunas, s(c.delimitador)), "0012", "2010", "A");
        QDir().mkpath(destino);
        // A file with known content is put in place before each run. It shows that success
        // replaces an older file and that a refusal leaves it as it was.
        QFile::remove(caminho);
        {
            // The inner block closes the file, so its content is on disk before the export touches
            // the same path.
            QFile anterior(caminho);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("anterior");
        }
        TfrmIntegracaoContabilidade* f = abreEmMarco();
        ASSERT_NE(f, nullptr);
        mensagens().limpar();
        QFile::remove(pdf());
        // No to opening the folder, Yes to seeing the error
        mensagens().responder(*c.linha ? mbNo : mbYes);
        teclaOk(f);
        if (*c.linha) {
            EXPECT_EQ(textos(), QStringList{SucessoUma.arg(destino)});
            // Read back as Latin-1, the way it was written; decoding it as UTF-8 would spoil the
            // accents and the comparison with them.
            const QStringList linhas = QString::fromLatin1(arquivo("CTB-FPG-0012-2010.txt")).split(QStringLiteral("\r\n"));
            EXPECT_TRUE(linhas.contains(s(c.linha))) << linhas.join(u'\n').toStdString();
            // every line of the layout without delimiter splits into its four columns and the end
            if (!*c.delimitador) {
                // Four columns, each followed by a separator, split into five pieces, the last one
                // empty. A sixth piece would mean that a semicolon from the name had got through.
                for (const QString& l : linhas)
                    EXPECT_EQ(l.split(s(c.separador)).size(), 5) << l.toStdString();
            }
        } else {
            EXPECT_EQ(textos(), QStringList{ErroUma});
            EXPECT_EQ(arquivo("CTB-FPG-0012-2010.txt"), "anterior");
            EXPECT_NE(relatorio().simplified().indexOf(s("traz o separador \".\" do leiaute, que não tem delimitador")), -1)
                << relatorio().toStdString();
        }
        // Closes this form before the next case changes the company's layout and opens another.
        f->close();
    }
}

// The answer Yes must hand the folder itself to the desktop, not the file, and do so once.
TEST_F(IntegracaoContabilidadeTest, yesOpensTheFolderOnTheDesktop)
{
    TAbrePasta desktop;
    // Catches file addresses within the test, so no file manager opens on the machine running it.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "abre");
    TfrmIntegracaoContabilidade* f = abreEmMarco();
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbYes);
    teclaOk(f);
    // The handler is taken away while desktop still exists; it would otherwise point to a
    // destroyed object once the test ends.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(desktop.abertas, QList<QUrl>{QUrl::fromLocalFile(destino)});
}

// Three companies that cannot be exported, each for its own reason. None leaves a file, and the
// report names the company beside the reason.
TEST_F(IntegracaoContabilidadeTest, aCompanyWithoutConfigurationOrEntriesWritesNothingAndOffersTheReport)
{
    const qint64 vazio = layout("SEM COLUNAS", "F", QString(), {});
    // The order matters: the mappings deleted by the last case are not put back at the end of the
    // loop, which restores just the layout. A new case has to go before it.
    const struct {
        const char* caso;
        std::function<void()> ajuste;
        const char* descricao;
    } casos[] = {
        {"no layout", [&] { executa(s("UPDATE GE_EMPRESAS_FOLHA SET ID_LAYOUTEC = NULL")); },
         "Empresa sem Configuração Contábil"},
        {"a layout without columns", [&] { executa(s("UPDATE GE_EMPRESAS_FOLHA SET ID_LAYOUTEC = :L"), {{"L", vazio}}); },
         "Nenhum movimento com esta Empresa"},
        {"no event mapped", [&] { executa(s("DELETE FROM FP_INTCTB_CONFIG_GERAL")); }, "Nenhum movimento com esta Empresa"},
    };
    for (const auto& c : casos) {
        c.ajuste();
        TfrmIntegracaoContabilidade* f = abreEmMarco();
        ASSERT_NE(f, nullptr);
        mensagens().limpar();
        // Without this, the report of the previous case could satisfy the checks of this one.
        QFile::remove(pdf());
        mensagens().responder(mbYes);
        teclaOk(f);
        EXPECT_EQ(textos(), QStringList{ErroUma}) << c.caso;
        EXPECT_EQ(mensagens().mostradas().front().caption, s("Erro"));
        EXPECT_TRUE(arquivos().isEmpty()) << c.caso;
        const QString texto = relatorio();
        // the text tool makes the title's two blanks one
        EXPECT_TRUE(texto.contains(s("Relatório de Erros da Integração Contabilidade"))) << texto.toStdString();
        // Text taken from a PDF has uneven blanks and line breaks, so it is simplified before
        // looking for company and reason side by side.
        EXPECT_NE(texto.simplified().indexOf(s("0001 - EMPRESA EXEMPLO LTDA ") + s(c.descricao)), -1)
            << c.caso << "\n" << texto.toStdString();
        EXPECT_TRUE(f->cdsCritica.empty());
        f->close();
        executa(s("UPDATE GE_EMPRESAS_FOLHA SET ID_LAYOUTEC = :L WHERE ID_EMPRESA = :E"), {{"L", layoutFixo}, {"E", ids.empresa}});
    }
}

// Two companies with different accounting codes get a file each and share one question at the end.
// With nothing failed, no report is offered.
TEST_F(IntegracaoContabilidadeTest, aListAllGoodAsksToOpenTheFolderAndShowsNoReport)
{
    const qint64 segunda = outraEmpresa("0002", "SEGUNDA LTDA");
    configura(segunda, layoutFixo, "0013", "2010");
    TfrmIntegracaoContabilidade* f = abreEmMarco();
    ASSERT_NE(f, nullptr);
    fila(f, {ids.empresa, segunda});
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(textos(), QStringList{SucessoFila.arg(destino)});
    EXPECT_EQ(arquivos(), (QStringList{"CTB-FPG-0012-2010.txt", "CTB-FPG-0013-2010.txt"}));
    // The second company has a single salary of 1000.00, so its file is one line with 000000100000
    // cents and no line break.
    EXPECT_EQ(arquivo("CTB-FPG-0013-2010.txt"),
              QString::fromUtf8("01032010"
                                "3101      "
                                "2101      "
                                "000000100000"
                                "00012"
                                "salário de [nome]             ")
                  .toLatin1());
    EXPECT_FALSE(QFile::exists(pdf()));
}

// A failing company does not stop those after it. The list ends with a single question, and the
// report also covers the companies that succeeded.
TEST_F(IntegracaoContabilidadeTest, aListWithFailuresWritesTheOthersAndReportsEveryCompany)
{
    // the third company has no accounting settings; the fourth shares the first's code and year
    const qint64 segunda = outraEmpresa("0002", "SEGUNDA LTDA");
    configura(segunda, layoutFixo, "0013", "2010");
    const qint64 terceira = outraEmpresa("0003", "TERCEIRA LTDA");
    const qint64 quarta = outraEmpresa("0004", "QUARTA LTDA");
    // File names are made from code and year, so this company would write CTB-FPG-0012-2010.txt
    // just like the first one.
    configura(quarta, layoutFixo, "0012", "2010");
    TfrmIntegracaoContabilidade* f = abreEmMarco();
    ASSERT_NE(f, nullptr);
    fila(f, {ids.empresa, segunda, terceira, quarta});
    mensagens().responder(mbYes);
    teclaOk(f);
    EXPECT_EQ(textos(), QStringList{ErroVarias});
    // the first company keeps its file: the fourth does not replace it
    EXPECT_EQ(arquivos(), (QStringList{"CTB-FPG-0012-2010.txt", "CTB-FPG-0013-2010.txt"}));
    // 465000 is the first company's total; the fourth, with one salary of 1000.00, would have left
    // 100000 there.
    EXPECT_TRUE(arquivo("CTB-FPG-0012-2010.txt").startsWith("010320103101      2101      000000465000"));
    const QString texto = relatorio();
    for (const char* linha : {"0001 - EMPRESA EXEMPLO LTDA Integração Contábil realizada com sucesso.",
                              "0002 - SEGUNDA LTDA Integração Contábil realizada com sucesso.",
                              "0003 - TERCEIRA LTDA Empresa sem Configuração Contábil",
                              "0004 - QUARTA LTDA Arquivo CTB-FPG-0012-2010.txt já gerado para outra empresa nesta integração."})
        EXPECT_NE(texto.simplified().indexOf(s(linha)), -1) << linha << "\n" << texto.toStdString();
    // by company, in code order
    EXPECT_LT(texto.indexOf(QStringLiteral("0001 - ")), texto.indexOf(QStringLiteral("0003 - ")));
    // Together with the check before it, this proves the order 0001, 0003, 0004 by position in the
    // text.
    EXPECT_LT(texto.indexOf(QStringLiteral("0003 - ")), texto.indexOf(QStringLiteral("0004 - ")));

    // the report as the clerk sees it
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                   QStringLiteral("-singlefile"), pdf(),
                                                   testsupport::PastaDeImagens() + QStringLiteral("/folha-integracao-contabilidade-relatorio")});
}

// The wording follows the number of companies in the list, so a list of one does not get the
// plural question.
TEST_F(IntegracaoContabilidadeTest, aListOfOneCompanyThatFailsAsksInTheSingular)
{
    const qint64 terceira = outraEmpresa("0003", "TERCEIRA LTDA");
    TfrmIntegracaoContabilidade* f = abreEmMarco();
    ASSERT_NE(f, nullptr);
    fila(f, {terceira});
    // The answer No leaves the report unprinted, which is why no PDF exists below.
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(textos(), QStringList{ErroUmaFila});
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf()));
}

// Settings that cannot give a proper file are reported like any other outcome. Code and year
// become part of the file name, so anything but digits is turned down before a file is made.
TEST_F(IntegracaoContabilidadeTest, aCodeOrYearThatIsNotDigitsAndAnAmountTooWideAreOutcomesNotFiles)
{
    // In the last case 4,650.00 is six digits in cents, 465000, against a column of five. The
    // company is refused rather than given a shortened amount.
    const struct {
        const char* caso;
        const char* ajuste;
        const char* descricao;
    } casos[] = {
        {"a code that would climb out of the folder", "UPDATE GE_EMPRESAS_FOLHA SET INT_COD_EMP_CTB = '..\\x'",
         "Código e ano da empresa na contabilidade devem ter só dígitos"},
        {"no year", "UPDATE GE_EMPRESAS_FOLHA SET INT_ANO_EMP_CTB = NULL",
         "Código e ano da empresa na contabilidade devem ter só dígitos"},
        {"an amount wider than its column", "UPDATE FP_INTCTB_LAYOUT_CONFIG SET TAMANHO = 5 WHERE ID_LISTACAMPOS = 3",
         "Valor 4.650,00 do evento 0001 não cabe nas 5 posições da coluna."},
    };
    for (const auto& c : casos) {
        executa(s(c.ajuste));
        TfrmIntegracaoContabilidade* f = abreEmMarco();
        ASSERT_NE(f, nullptr);
        mensagens().limpar();
        QFile::remove(pdf());
        mensagens().responder(mbYes);
        teclaOk(f);
        EXPECT_EQ(textos(), QStringList{ErroUma}) << c.caso;
        EXPECT_TRUE(arquivos().isEmpty()) << c.caso;
        // The fixture's root lies two levels above the destination, so this also covers files that
        // ended up outside it.
        EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.txt")}, QDir::Files).isEmpty()) << c.caso;
        EXPECT_NE(relatorio().simplified().indexOf(s(c.descricao)), -1) << c.caso << "\n" << relatorio().toStdString();
        f->close();
        // Both settings and the width are restored after every case, whichever of them it changed,
        // so each case starts from a company that exports.
        executa(s("UPDATE GE_EMPRESAS_FOLHA SET INT_COD_EMP_CTB = '0012', INT_ANO_EMP_CTB = '2010'"));
        executa(s("UPDATE FP_INTCTB_LAYOUT_CONFIG SET TAMANHO = 12 WHERE ID_LISTACAMPOS = 3"));
    }
}

// A destination that cannot be created ends in the same question and report as a company that
// fails, and the form stays usable.
TEST_F(IntegracaoContabilidadeTest, aFolderThatCannotBeMadeIsAnOutcome)
{
    // the folder is a file: nothing can be written below it
    QFile bloqueio(destino);
    // The parent folder has to exist before a plain file can take the place of the destination.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(destino).path()));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    TfrmIntegracaoContabilidade* f = abreEmMarco();
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbYes);
    teclaOk(f);
    EXPECT_EQ(textos(), QStringList{ErroUma});
    EXPECT_NE(relatorio().indexOf(QStringLiteral("0001 - EMPRESA EXEMPLO LTDA")), -1) << relatorio().toStdString();
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
}

// Missing entries are gathered into one message, so the clerk sees both at once instead of one
// after the other.
TEST_F(IntegracaoContabilidadeTest, okWithoutACompanyOrAFolderSaysWhatIsMissing)
{
    TfrmIntegracaoContabilidade* f = abreEmMarco();
    ASSERT_NE(f, nullptr);
    f->cbedtDiretorio->setText(QString());
    // The list option is chosen but no list is entered, which is what makes the message ask for
    // one.
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    teclaOk(f);
    // An ASSERT, because the lines below read the first message and would reach outside the
    // container if there were none.
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(s("Fila.")));
    EXPECT_TRUE(mensagens().mostradas()[0].text.contains(s("Diretório.")));
    EXPECT_TRUE(arquivos().isEmpty());
}

}  // namespace

#include "tst_IntegracaoContabilidade.moc"

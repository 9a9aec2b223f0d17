// The GRRF form opened by its registered name and driven as the clerk does: company or company
// list, the month, the payment date and the person responsible typed, the dismissed workers
// ticked in their dialog, OK by Alt+O; then the bytes of the "GRRF.RE" written from the sample
// month with Bruno's termination.
#include "CaminhosDaBuild.h"
#include "grrf/UnitIntegracaoGRRF.h"

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "helpers/UnitFuncoes.h"
#include "support/CadastroForaDaLei.h"
#include "support/Cadastros.h"
#include "support/GrrfExemplo.h"
#include "support/RelatorioTest.h"
#include "support/SefipExemplo.h"
#include "support/FormNaTela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testsupport;
using namespace testsupport::campos;
namespace ex = testsupport::exemplo;

namespace {

class IntegracaoGrrfTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereRescisaoExemplo(db());
        SetEmpresaAtual(ids.empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
    }

    // The form by its name on March 2010, the company's code typed and left with Tab.
    TfrmIntegracaoGRRF* abreGrrf()
    {
        auto* f = abre<TfrmIntegracaoGRRF>(QStringLiteral("TfrmIntegracaoGRRF"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        f->dtRef->setDate(QDate(2010, 3, 1));
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(f->get_Empresa(), ids.empresa);
        return f;
    }

    // The payment date typed and the file chosen in the save dialog.
    void preenche(TfrmIntegracaoGRRF* f, const char* arquivo = "GRRF.RE")
    {
        digita(f->dbeDataFGTS, QStringLiteral("25032010"));
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho(arquivo));
        EXPECT_EQ(f->edtArquivo->text(), caminho(arquivo));
    }

    QString caminho(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files); }

    ex::Ids ids;
};

TEST_F(IntegracaoGrrfTest, theDialogOffersOnlyTheTerminationsWhoseFgtsGoesThroughTheGrrf)
{
    // Carla left too, her FGTS deposited through the SEFIP
    executa("INSERT INTO FP_RESCISAO_CONFIG (CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP,"
            " DEC_TERC, ARTIGO479, ARTIGO480, DEST_FGTS) SELECT '002', 'PEDIDO', ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED,"
            " 'S', 'S', 'N', 'N', '2' FROM FP_RESCISAO_CONFIG WHERE CODIGO = '001'");
    executa("INSERT INTO FP_LANCAMENTO_RESCISAO (ID, ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO)"
            " SELECT 50, :F, ID, 'N' FROM FP_RESCISAO_CONFIG WHERE CODIGO = '002'",
            {{"F", ids.pessoas.at(ex::Pessoa::Carla)}});
    insereLinhaExemplo(db(), ids, {ex::Pessoa::Carla, 1095, ex::Centro::Producao, 750, ex::SemValor, ex::reais(1000),
                                   ex::reais(12500)});

    auto* vazio = abre<TfrmIntegracaoGRRF>(QStringLiteral("TfrmIntegracaoGRRF"));
    ASSERT_NE(vazio, nullptr);
    // no company chosen: the dialog does not open
    vazio->rbSelecaoFila->setFocus();
    QTest::keyClick(vazio->rbSelecaoFila, Qt::Key_Space);
    vazio->ComboEditSelecaoFuncionario->setFocus();
    QTest::keyClick(vazio->ComboEditSelecaoFuncionario, Qt::Key_F2);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Não há empresa selecionada!")});
    QTest::keyClick(vazio, Qt::Key_Escape);
    mensagens().limpar();

    TfrmIntegracaoGRRF* f = abreGrrf();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("G.R.R.F."));
    EXPECT_EQ(f->lblTituloRelatorio->text(), s("GRRF"));
    EXPECT_EQ(f->lblDtRef->text(), s("Mês/Ano  "));
    // the month by its name, "junho/2026"
    EXPECT_EQ(f->dtRef->text(), vcl::MonthEdit::format(f->dtRef->date()));
    EXPECT_FALSE(f->gbCentroCusto->isVisible());
    EXPECT_FALSE(f->ComboBoxTipoFolha->isVisible());
    EXPECT_FALSE(f->ProgressBar->isVisible());
    // a single company names its own responsible person, which the user does not type
    EXPECT_EQ(f->cbResponsaveisIntegracoes->fieldText(), "0007");
    EXPECT_EQ(f->edtResponsaveisDescricaoIntegracoes->text(), s("ESCRITÓRIO  CONTÁBIL LTDA"));
    EXPECT_FALSE(f->cbResponsaveisIntegracoes->isEnabled());
    EXPECT_EQ(pessoas(f), QStringList{"00002"});
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), 1u);

    preenche(f);
    testsupport::GuardaImagem(f, QStringLiteral("grrf-form.png"));
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
}

TEST_F(IntegracaoGrrfTest, okNamesWhatIsMissingInItsOrderAndWritesNothing)
{
    // with a company in use the form opens on it and on its responsible person
    auto* emUso = abre<TfrmIntegracaoGRRF>(QStringLiteral("TfrmIntegracaoGRRF"));
    ASSERT_NE(emUso, nullptr);
    EXPECT_EQ(emUso->get_Empresa(), ids.empresa);
    EXPECT_EQ(emUso->cbResponsaveisIntegracoes->fieldText(), "0007");
    emUso->close();
    // with none, it opens on none
    SetEmpresaAtual(0, {}, {});
    auto* f = abre<TfrmIntegracaoGRRF>(QStringLiteral("TfrmIntegracaoGRRF"));
    ASSERT_NE(f, nullptr);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Preencha corretamente os campos abaixo:\n\nEmpresa.\nData Recolhimento.\n"
                                                  " Responsável pela Integrações .\nFuncionário.\nNome do Arquivo.")});
    EXPECT_EQ(QApplication::focusWidget(), f->ComboEditSelecaoEmpresaFila);
    mensagens().limpar();
    f->rbSelecaoFila->setFocus();
    QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
    EXPECT_TRUE(f->cbResponsaveisIntegracoes->isEnabled());
    digita(f->dbeDataFGTS, QStringLiteral("25032010"));
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Preencha corretamente os campos abaixo:\n\nFila.\n"
                                                  " Responsável pela Integrações .\nFuncionário.\nNome do Arquivo.")});
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(arquivos().isEmpty());
}

// The worker's CPF stored with its mask and the company's CNPJ with its hyphen are written by
// their digits: the same file byte for byte.
TEST_F(IntegracaoGrrfTest, aCompanyListDeclaresOnlyTheCompanyWithTerminationsByteForByte)
{
    // a company of the list without terminations
    const qint64 vizinha = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("VIZINHA LTDA"));
    executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '11222333000181' WHERE ID = :E", {{"E", vizinha}});
    executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'GRUPO')");
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", ids.empresa}});
    executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", vizinha}});

    const QString pessoa = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID_EMPRESA = :E AND CODIGO = '00002')");
    const QString cpf = valor(s("SELECT TRIM(DOCUMENTO) FROM GE_PESSOAS WHERE ") + pessoa, {{"E", ids.empresa}}).toString();
    const QString cnpj = valor(s("SELECT TRIM(NUM_DOC) FROM GE_EMPRESAS WHERE ID = :E"), {{"E", ids.empresa}}).toString();
    const struct {
        QString cpf, cnpj;
    } casos[] = {{cpf, cnpj},
                 {s("%1.%2.%3-%4").arg(cpf.mid(0, 3), cpf.mid(3, 3), cpf.mid(6, 3), cpf.mid(9, 2)), cnpj.left(12) + u'-' + cnpj.mid(12)}};
    for (const auto& c : casos) {
        SCOPED_TRACE((c.cpf + u' ' + c.cnpj).toStdString());
        executa(s("UPDATE GE_PESSOAS SET DOCUMENTO = :C WHERE ") + pessoa, {{"C", c.cpf}, {"E", ids.empresa}});
        executa("UPDATE GE_EMPRESAS SET NUM_DOC = :N WHERE ID = :E", {{"N", c.cnpj}, {"E", ids.empresa}});
        QFile::remove(caminho("GRRF.RE"));
        mensagens().limpar();
        auto* f = abre<TfrmIntegracaoGRRF>(QStringLiteral("TfrmIntegracaoGRRF"));
        ASSERT_NE(f, nullptr);
        f->dtRef->setDate(QDate(2010, 3, 1));
        f->rbSelecaoFila->setFocus();
        QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
        f->odTreeComboBoxEmpresasFilas->setFocus();
        QTest::keyClick(f->odTreeComboBoxEmpresasFilas, Qt::Key_Down);
        ASSERT_EQ(f->EmpresasClientDataSet.size(), 2u);
        digita(f->cbResponsaveisIntegracoes, QStringLiteral("7"));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(f->cbResponsaveisIntegracoes->fieldText(), "0007");
        EXPECT_EQ(pessoas(f), QStringList{"00002"});
        preenche(f);
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
        EXPECT_FALSE(f->ProgressBar->isVisible());
        EXPECT_EQ(f->ProgressBar->maximum(), 4);  // the header, both companies and the worker
        EXPECT_TRUE(f->bbtnOkRel->isEnabled());
        EXPECT_TRUE(f->bbtnSelecaoDir->isEnabled());

        QFile escrito(caminho("GRRF.RE"));
        ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
        const QByteArray bytes = escrito.readAll();
        // four lines of the layout's width, CR LF between them and none after the last
        const QList<QByteArray> linhas = bytes.split('\n');
        ASSERT_EQ(linhas.size(), 4);
        const char* const tipos[] = {"00", "10", "40", "90"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(linhas[i].size(), i < 3 ? 361 : 360) << i;
            EXPECT_TRUE(linhas[i].startsWith(tipos[i])) << i;
        }
        EXPECT_TRUE(bytes.endsWith('*'));
        QFile esperado(buildpaths::sourceDir(u"/tests/xchgpak/grrf/GRRF-lista.RE"));
        ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
        EXPECT_EQ(bytes, esperado.readAll());
        f->close();
    }
}

// The FGTS Digital took the termination's FGTS over from competence 03/2024: for such a month the
// form says so and writes only when the clerk asks for the checking copy, whose closing message
// claims no declaration; February 2024 is still a GRRF month.
TEST_F(IntegracaoGrrfTest, aMonthFromTheFgtsDigitalIsWrittenOnlyAsACheckingCopyWhenTheClerkSaysYes)
{
    const QString pergunta = s("A competência 06/2026 não é mais declarada pela GRRF: desde a competência 03/2024 o FGTS é"
                               " declarado pelo eSocial e recolhido pelo FGTS Digital; a GRRF serve até a competência"
                               " 02/2024.\nGravar o arquivo assim mesmo, só como conferência do mês?");
    const QString conferencia = s("Arquivo de conferência da GRRF gravado. Ele não é declaração: a competência 06/2026 se"
                                  " declara pelo eSocial e se recolhe pelo FGTS Digital.");
    const struct {
        const char* caso;
        int meses;  // Bruno's termination moved on from March 2010
        QDate mes;
        const char* pagamento;
        int resposta;  // to the question, none when it is not asked
        QStringList mensagens;
        bool gravado;
    } casos[] = {
        {"February 2024", 167, QDate(2024, 2, 1), "25022024", 0, {s("Integração terminada com sucesso.")}, true},
        {"June 2026, the clerk says no", 28, QDate(2026, 6, 1), "25062026", mbNo, {pergunta}, false},
        {"June 2026, the clerk says yes", 0, QDate(2026, 6, 1), "25062026", mbYes, {pergunta, conferencia}, true},
    };
    const qint64 bruno = ids.pessoas.at(ex::Pessoa::Bruno);
    for (const auto& c : casos) {
        executa("UPDATE FP_MOVIMENTO SET DATA_REF = DATEADD(:N MONTH TO DATA_REF) WHERE ID_FUNC_SADE = :F",
                {{"N", c.meses}, {"F", bruno}});
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = DATEADD(:N MONTH TO DATA_DESLIGAMENTO) WHERE ID = :F",
                {{"N", c.meses}, {"F", bruno}});
        executa("UPDATE FP_LANCAMENTO_RESCISAO SET DATAAVISO = DATEADD(:N MONTH TO DATAAVISO) WHERE ID_FUNC_SADE = :F",
                {{"N", c.meses}, {"F", bruno}});
        QFile::remove(caminho("GRRF.RE"));
        auto* f = abre<TfrmIntegracaoGRRF>(QStringLiteral("TfrmIntegracaoGRRF"));
        ASSERT_NE(f, nullptr);
        f->dtRef->setDate(c.mes);
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(pessoas(f), QStringList{"00002"}) << c.caso;
        digita(f->dbeDataFGTS, QString::fromLatin1(c.pagamento));
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, caminho("GRRF.RE"));
        mensagens().limpar();
        if (c.resposta)
            mensagens().responder(c.resposta);
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), c.mensagens) << c.caso;
        EXPECT_EQ(QFile::exists(caminho("GRRF.RE")), c.gravado) << c.caso;
        EXPECT_TRUE(f->bbtnOkRel->isEnabled()) << c.caso;
        f->close();
    }
}

// A CEP of 7 digits and a work book's series with a letter would be read as other numbers: OK names
// whose they are and writes nothing; put right, the bytes hold them whole, the contact a name.
TEST_F(IntegracaoGrrfTest, aShortCepOrALetterInTheWorkBookIsNamedBeforeTheFileAndTheContactIsAName)
{
    const qint64 bruno = ids.pessoas.at(ex::Pessoa::Bruno);
    executa("UPDATE GE_EMPRESAS SET CEP = '8002031' WHERE ID = :E", {{"E", ids.empresa}});
    executa("UPDATE GE_RESPONSAVEIS SET CONTATO = 'MARIA D''ÁVILA 2ª' WHERE ID = 7");
    executa("UPDATE GE_PESSOAS SET SERIE_CARTEIRA = 'A12' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", bruno}});
    // an admission after the dismissal, as imported data may hold
    const QDate admissao = valor(QStringLiteral("SELECT DATA_ADMISSAO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), {{"F", bruno}}).toDate();
    const QDate desligamento =
        valor(QStringLiteral("SELECT DATA_DESLIGAMENTO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), {{"F", bruno}}).toDate();
    ASSERT_TRUE(desligamento.isValid());
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = :D WHERE ID = :F", {{"D", desligamento.addDays(2)}, {"F", bruno}});
    const QString codigo =
        valor(QStringLiteral("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), {{"F", bruno}}).toString().trimmed();
    TfrmIntegracaoGRRF* f = abreGrrf();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Preencha corretamente os campos abaixo:\n\nCEP da empresa 0001 - COMÉRCIO  EXEMPLO LTDA.\n"
                            "Série da carteira (só dígitos) do funcionário %1 - BRUNO COSTA.\n"
                            "Admissão em %2 depois do desligamento em %3 do funcionário %1 - BRUNO COSTA.")
                              .arg(codigo, desligamento.addDays(2).toString(QStringLiteral("dd/MM/yyyy")),
                                   desligamento.toString(QStringLiteral("dd/MM/yyyy")))})
        << mensagens().textos().join(u'|').toStdString();
    EXPECT_TRUE(arquivos().isEmpty());

    // a CEP of the company's city's state: Paraná's 80020310 beside São Paulo is refused by the registry check
    executa("UPDATE GE_EMPRESAS SET CEP = '01310100' WHERE ID = :E", {{"E", ids.empresa}});
    executa("UPDATE GE_PESSOAS SET SERIE_CARTEIRA = '12' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", bruno}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = :D WHERE ID = :F", {{"D", admissao}, {"F", bruno}});
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
    QFile escrito(caminho("GRRF.RE"));
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = escrito.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 4);
    // the ordinal goes with its number: no stray letter
    EXPECT_EQ(linhas[0].mid(99, 20), "MARIA D AVILA       ");
    EXPECT_EQ(linhas[1].mid(163, 8), "01310100");
    EXPECT_EQ(linhas[2].mid(130, 5), "00012");
}

// What every file refuses in the registry of Bruno or his company (pay after his dismissal, a leave
// outside his contract, his bond twice, his PIS held by another birth, his company's CNPJ held by
// another, a CEI of a wrong digit, a CEP of another state, a CNAE off the list) stops the run naming
// him or the company and the field, the previous file kept; the lawful twins of those rows are
// written.
TEST_F(IntegracaoGrrfTest, whatEveryFileRefusesInTheRegistryStopsTheRunAndItsLawfulTwinsAreWritten)
{
    const qint64 bruno = ids.pessoas.at(ex::Pessoa::Bruno);
    TfrmIntegracaoGRRF* f = abreGrrf();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f);
    casosDoCadastro(caminho("GRRF.RE"), CasosDoCadastro(db(), bruno, QDate(2010, 3, 1), QDate(2010, 3, 31)), f,
                    s("Integração terminada com sucesso."));
}

// What the GRRF program refuses in the registry stops the run naming whose field it is, and the
// previous file stays: a PIS (here the INSS number that stands for it) of zeros or none, a CPF of
// one repeated digit, a company CNPJ of zeros, a company without CNAE, a job title without CBO.
TEST_F(IntegracaoGrrfTest, aNumberOfOneDigitNoPisNoCnaeOrNoCboStopsTheRunAndKeepsThePreviousFile)
{
    const qint64 bruno = ids.pessoas.at(ex::Pessoa::Bruno);
    const QString pessoa = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)").arg(bruno);
    const QString codigo =
        valor(QStringLiteral("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), {{"F", bruno}}).toString().trimmed();
    const QString registro40 = s("Geração interrompida: Registro 40, campo %1 (Funcionário ") + codigo + s(" - BRUNO COSTA): ");
    const QString registro10 = s("Geração interrompida: Registro 10, campo %1 (Empresa 0001 - COMÉRCIO  EXEMPLO LTDA): ");
    const QString repetido = s("é um número de um só dígito repetido, que não é de ninguém; corrija o cadastro.");
    const QString exigido = s("não informado no cadastro; o programa do governo o exige.");
    const std::vector<CadastroRuim> casos = {
        {"GE_PESSOAS", "INSC_INSS", pessoa, s("00000000000"), registro40.arg(s("PIS")) + s("\"00000000000\" ") + repetido},
        {"GE_PESSOAS", "INSC_INSS", pessoa, QVariant(QMetaType::fromType<QString>()), registro40.arg(s("PIS")) + exigido},
        {"GE_PESSOAS", "DOCUMENTO", pessoa, s("11111111111"), registro40.arg(s("CPF")) + s("\"11111111111\" ") + repetido},
        {"GE_EMPRESAS", "NUM_DOC", QStringLiteral("CODIGO = '0001'"), s("00000000000000"),
         registro10.arg(s("Inscrição")) + s("\"00000000000000\" ") + repetido},
        {"GE_EMPRESAS", "ID_CNAE", QStringLiteral("CODIGO = '0001'"), QVariant(QMetaType::fromType<qint64>()),
         registro10.arg(s("CNAE")) + exigido},
        // the job title is named with every person it affects
        {"FP_CARGOS", "CBO", QStringLiteral("CBO IS NOT NULL"), QVariant(QMetaType::fromType<qint64>()),
         s("Geração interrompida: Registro 40, campo CBO: não informado no cargo; o programa do governo o exige; informe o CBO de "
           "cada cargo abaixo.\nCargo 0001 - ASSISTENTE: Funcionário ") + codigo + s(" - BRUNO COSTA.")},
    };
    TfrmIntegracaoGRRF* f = abreGrrf();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f);
    recusasSobreAnterior(f, f->bbtnOkRel, caminho("GRRF.RE"), casos);
    // put right, the file goes
    mensagens().limpar();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
    QFile escrito(caminho("GRRF.RE"));
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrito.readAll().split('\n').size(), 4);
}

// The worker's CPF, which the layout requires, missing; a CNPJ of order 0000; a birth after the
// admission: the run stops naming the worker or the company and the field, the previous file kept.
TEST_F(IntegracaoGrrfTest, noCpfACnpjThatDoesNotExistOrABirthAfterTheAdmissionStopsTheRun)
{
    const qint64 bruno = ids.pessoas.at(ex::Pessoa::Bruno);
    const QString pessoa = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)").arg(bruno);
    const QString codigo =
        valor(QStringLiteral("SELECT CODIGO FROM FP_FUNCIONARIO_SADE WHERE ID = :F"), {{"F", bruno}}).toString().trimmed();
    const QString registro40 = s("Geração interrompida: Registro 40, campo %1 (Funcionário ") + codigo + s(" - BRUNO COSTA): ");
    const std::vector<CadastroRuim> casos = {
        {"GE_PESSOAS", "DOCUMENTO", pessoa, QVariant(QMetaType::fromType<QString>()),
         registro40.arg(s("CPF")) + s("não informado no cadastro; o programa do governo o exige.")},
        {"GE_EMPRESAS", "NUM_DOC", QStringLiteral("CODIGO = '0001'"), s("11222333000009"),
         s("Geração interrompida: Registro 10, campo Inscrição (Empresa 0001 - COMÉRCIO  EXEMPLO LTDA): \"11222333000009\" é um "
           "CNPJ de ordem 0000, que não existe: os estabelecimentos são numerados a partir de 0001 (a matriz); corrija o "
           "cadastro.")},
        {"GE_PESSOAS", "DATA_NASCIMENTO", pessoa, QDate(2010, 1, 1),
         registro40.arg(s("Data de nascimento"))
             + s("nascimento em 01/01/2010 depois da admissão em 04/05/2009; corrija as datas no cadastro.")},
        // no birth date, a company without street or district, a name the program refuses, a
        // movement the GRRF does not collect (a resignation's J beside a dismissal's RAIS and CAGED codes)
        {"GE_PESSOAS", "DATA_NASCIMENTO", pessoa, QVariant(QMetaType::fromType<QDate>()),
         registro40.arg(s("Data de nascimento")) + s("não informada no cadastro; o programa do governo a exige.")},
        {"GE_EMPRESAS", "ENDERECO", QStringLiteral("CODIGO = '0001'"), QVariant(QMetaType::fromType<QString>()),
         s("Geração interrompida: Registro 10, campo Endereço (Empresa 0001 - COMÉRCIO  EXEMPLO LTDA): não informado no "
           "cadastro; o programa do governo o exige.")},
        {"GE_EMPRESAS", "BAIRRO", QStringLiteral("CODIGO = '0001'"), s(""),
         s("Geração interrompida: Registro 10, campo Bairro (Empresa 0001 - COMÉRCIO  EXEMPLO LTDA): não informado no "
           "cadastro; o programa do governo o exige.")},
        {"GE_PESSOAS", "NOME", pessoa, s("BRUNO GROSSSTEIN"),
         s("Geração interrompida: Registro 40, campo Nome (Funcionário ") + codigo
             + s(" - BRUNO GROSSSTEIN): \"BRUNO GROSSSTEIN\" tem três letras iguais seguidas (\"SSS\"), que o programa recusa; "
                 "corrija o nome no cadastro.")},
        {"FP_RESCISAO_CONFIG", "ID_HELP_SEFIP", QStringLiteral("CODIGO = '001'"), idHelp(db(), 202, QStringLiteral("J")),
         registro40.arg(s("Código de movimentação"))
             + s("\"J\" não é código de movimentação que a GRRF aceite (I1, I2, I3, I4, I5): ela recolhe o FGTS das dispensas "
                 "que o liberam com a multa; corrija o código da SEFIP na configuração da rescisão, ou o destino do FGTS se ele "
                 "não vai pela GRRF.")},
    };
    TfrmIntegracaoGRRF* f = abreGrrf();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f);
    recusasSobreAnterior(f, f->bbtnOkRel, caminho("GRRF.RE"), casos);
}

// A day the calendar has not, typed as the payment date, is said at the field by its own fault
// when Tab leaves it, and the focus stays; a real day leaves without a word.
TEST_F(IntegracaoGrrfTest, aDayThatDoesNotExistIsSaidAtTheDateFieldWhenLeavingIt)
{
    TfrmIntegracaoGRRF* f = abreGrrf();
    ASSERT_NE(f, nullptr);
    const struct {
        const char* digitado;
        const char* mensagem;
    } casos[] = {
        {"29022011", "\"29/02/2011\" não é uma data: fevereiro de 2011 tem 28 dias."},
        {"31062010", "\"31/06/2010\" não é uma data: junho de 2010 tem 30 dias."},
        {"00032010", "\"00/03/2010\" não é uma data: não há dia 00."},
        {"15132010", "\"15/13/2010\" não é uma data: não há mês 13."},
        {"250320", "Data incompleta: \"25/03/20\". Digite a data como 06/03/2010."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mensagens().limpar();
        digita(f->dbeDataFGTS, QString::fromLatin1(c.digitado));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(mensagens().textos(), QStringList{s(c.mensagem)});
        EXPECT_EQ(f->focusWidget(), f->dbeDataFGTS);
    }
    mensagens().limpar();
    digita(f->dbeDataFGTS, QStringLiteral("29022012"));
    tecla(f, Qt::Key_Tab);
    EXPECT_TRUE(semMensagens());
    EXPECT_NE(f->focusWidget(), f->dbeDataFGTS);
    EXPECT_EQ(f->dbeDataFGTS->date(), QDate(2012, 2, 29));
}

TEST_F(IntegracaoGrrfTest, anUnknownResponsibleNobodyToDeclareOrAnotherNameWriteNoFile)
{
    TfrmIntegracaoGRRF* f = abreGrrf();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    preenche(f);
    // the company's person taken away since the form named it: said with where it is typed
    executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = NULL WHERE ID_EMPRESA = :E", {{"E", ids.empresa}});
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Preencha corretamente os campos abaixo:\n\nResponsável pela Integrações da empresa 0001 - %1"
                            " (Cadastro de Empresas, página Geral, \"Integrações\").")
                              .arg(valor("SELECT NOME FROM GE_EMPRESAS WHERE ID = :E", {{"E", ids.empresa}}).toString().trimmed())});
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(arquivos().isEmpty());
    executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = 7 WHERE ID_EMPRESA = :E", {{"E", ids.empresa}});

    // a person without the header's mandatory contact and address: named field by field
    executa("UPDATE GE_RESPONSAVEIS SET CONTATO = NULL, ENDERECO = '.', NUMERO = NULL, ID_LOGRADOURO = NULL, BAIRRO = NULL,"
            " CEP = NULL, ID_MUNICIPIO = NULL WHERE ID = 7");
    mensagens().limpar();
    teclaOk(f);
    const QString quem = s(" do responsável 0007 - ESCRITÓRIO  CONTÁBIL LTDA.");
    EXPECT_EQ(mensagens().textos(), QStringList{s("Preencha corretamente os campos abaixo:\n\nContato") + quem + s("\nEndereço") +
                                                quem + s("\nBairro") + quem + s("\nCEP") + quem + s("\nCidade") + quem +
                                                s("\nUF") + quem});
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(arquivos().isEmpty());
    executa("UPDATE GE_RESPONSAVEIS SET CONTATO = 'JOSÉ DA SILVA', ENDERECO = 'DAS FLORES', NUMERO = '12', BAIRRO = 'CENTRO',"
            " CEP = '01001000', ID_MUNICIPIO = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308') WHERE ID = 7");

    // Bruno chosen, but April declares nobody
    mensagens().limpar();
    f->dtRef->setDate(QDate(2010, 4, 1));
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Não há trabalhadores a declarar no período.")});
    EXPECT_TRUE(arquivos().isEmpty());

    mensagens().limpar();
    f->dtRef->setDate(QDate(2010, 3, 1));
    preenche(f, "grrf.re");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Nome de arquivo inválido.")});
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(arquivos().isEmpty());
}

}  // namespace

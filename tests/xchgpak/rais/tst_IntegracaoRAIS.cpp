// The RAIS form opened by its registered name and driven as the clerk does: the options, the
// company or list, the persons, the file chosen in its dialog and OK by Alt+O; the worker's file
// compared byte for byte with the sample's, a run stopped from the close button, and a second run.
#include "CaminhosDaBuild.h"
#include "rais/UnitIntegracaoRAIS.h"

#include "Mensagens.h"
#include "base/UnitArquivoExportacao.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "support/Cadastros.h"
#include "support/RaisExemplo.h"
#include "support/RelatorioTest.h"
#include "support/FormNaTela.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testsupport;
using namespace testsupport::exemplo;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class IntegracaoRaisTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereRaisExemplo(db());
        insereEmpregadosRaisExemplo(db(), ids);
        executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_INTEGRACOES = (SELECT ID FROM GE_RESPONSAVEIS WHERE CODIGO = '0001'),"
                " ID_RESP_CONTATO_DIRF = (SELECT ID FROM GE_RESPONSAVEIS WHERE CODIGO = '0002') WHERE ID_EMPRESA = :E",
                {{"E", ids.movimento.empresa}});
        executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'GRUPO')");
        executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", ids.movimento.empresa}});
        executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", ids.segundaEmpresa}});
        SetEmpresaAtual(ids.movimento.empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
    }

    TfrmIntegracaoRAIS* abreRais()
    {
        auto* f = abre<TfrmIntegracaoRAIS>(QStringLiteral("TfrmIntegracaoRAIS"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    void empresa(TfrmIntegracaoRAIS* f)
    {
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        ASSERT_EQ(f->get_Empresa(), ids.movimento.empresa);
    }
    void lista(TfrmIntegracaoRAIS* f)
    {
        f->rbSelecaoFila->setFocus();
        QTest::keyClick(f->rbSelecaoFila, Qt::Key_Space);
        f->odTreeComboBoxEmpresasFilas->setFocus();
        QTest::keyClick(f->odTreeComboBoxEmpresasFilas, Qt::Key_Down);
        ASSERT_EQ(f->EmpresasClientDataSet.size(), 2u);
    }
    void pessoas(TfrmIntegracaoRAIS* f)
    {
        digita(f->cbResponsaveisIntegracoes, Responsavel);
        tecla(f, Qt::Key_Tab);
        digita(f->cbResponsaveisContatoDirfRais, Contato);
        tecla(f, Qt::Key_Tab);
    }
    void dataGeracao(TfrmIntegracaoRAIS* f)
    {
        digita(f->DateGeracaoArquivo, QStringLiteral("15022011"));
        tecla(f, Qt::Key_Tab);
    }
    void escolheArquivo(TfrmIntegracaoRAIS* f, const char* nome = "RAIS.txt")
    {
        const QString arquivo = caminho(nome);
        escolheArquivoDialogo(f, f->bbtnSelecaoDir, arquivo);
        EXPECT_EQ(f->edtArquivo->text(), arquivo);
    }
    // OK by Alt+O, then the worker's end.
    void executaRais(TfrmIntegracaoRAIS* f)
    {
        teclaOk(f);
        QTRY_VERIFY_WITH_TIMEOUT(!f->EmExecucao(), 60000);
    }
    // The form on the single company, over a previous "ANTIGO" file that a run may replace.
    TfrmIntegracaoRAIS* abreSobreAntigo()
    {
        QFile antigo(caminho("RAIS.txt"));
        if (!antigo.open(QIODevice::WriteOnly) || antigo.write("ANTIGO\r\n") != 8)
            return nullptr;
        antigo.close();
        auto* f = abreRais();
        if (!f)
            return nullptr;
        empresa(f);
        dataGeracao(f);
        mensagens().responder(mbYes);  // replace the old file? (only when a run writes one)
        escolheArquivo(f);
        return f;
    }
    // A column of the registry made ruim (no value: the CBO 84830, outside the official list) over
    // the "ANTIGO" file: the run stops saying the refusal alone, the previous file stays, and the
    // column is put right again.
    struct Recusa {
        const char* tabela;
        const char* coluna;
        QString onde;
        QVariant ruim;
        const char* mensagem;
    };
    template <size_t N>
    void recusas(TfrmIntegracaoRAIS* f, const Recusa (&casos)[N])
    {
        for (const Recusa& c : casos) {
            SCOPED_TRACE(c.mensagem);
            const QString tabela = QString::fromLatin1(c.tabela), coluna = QString::fromLatin1(c.coluna);
            const QVariant certo = valor(s("SELECT %1 FROM %2 WHERE %3").arg(coluna, tabela, c.onde));
            const QVariant ruim = c.ruim.isValid() ? c.ruim : valor("SELECT ID FROM FP_CBO WHERE CODIGO = '84830'");
            const QString muda = s("UPDATE %1 SET %2 = :V WHERE %3").arg(tabela, coluna, c.onde);
            executa(muda, {{QStringLiteral("V"), ruim}});
            mensagens().limpar();
            executaRais(f);
            EXPECT_EQ(mensagens().textos(),
                      QStringList{s("Geração interrompida: ") + s(c.mensagem)
                                  + s("\nNenhum arquivo foi gravado; o arquivo anterior, se havia, ficou como estava.")})
                << mensagens().textos().join(u'|').toStdString();
            EXPECT_EQ(bytes(), "ANTIGO\r\n");
            executa(muda, {{QStringLiteral("V"), certo}});
        }
    }
    QString caminho(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
    QByteArray bytes(const char* nome = "RAIS.txt") const
    {
        QFile arquivo(caminho(nome));
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
    QByteArray esperado() const
    {
        QFile arquivo(buildpaths::sourceDir(u"/tests/xchgpak/rais/RAIS-lista.txt"));
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        return arquivo.readAll();
    }

    IdsRais ids;
};

TEST_F(IntegracaoRaisTest, theOptionsGiveTheMovementYearAndTheRetificationGroup)
{
    auto* f = abreRais();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), s("R.A.I.S.  2010"));
    EXPECT_EQ(f->bbtnCancelRel->text(), s("&Fechar"));
    EXPECT_EQ(f->EditCrea->text(), QStringLiteral("000000000000"));
    EXPECT_EQ(f->DateGeracaoArquivo->date(), QDate::currentDate());
    const struct {
        const char* item;
        const char* rotulo;
        int ano;
    } casos[] = {{"1 -  SIM", "(Movimento do ano corrente: 2011)", 2011}, {"2 -  NÃO", "(Movimento do ano anterior: 2010)", 2010}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        escolhe(f->ComBoxEncerraAtiv, s(c.item));
        EXPECT_EQ(f->lblAnoMovimento->text(), s(c.rotulo));
        EXPECT_EQ(f->DataMovimento(), QDate(c.ano, 1, 1));
    }
    EXPECT_FALSE(f->GroupBoxCrea->isEnabled());
    escolhe(f->ComBoxRetificaDecl, s("1 -  SIM"));
    EXPECT_TRUE(f->GroupBoxCrea->isEnabled());
    escolhe(f->ComBoxRetificaDecl, s("2 -  NÃO"));
    EXPECT_FALSE(f->GroupBoxCrea->isEnabled());

    f->resize(f->sizeHint());
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
    testsupport::GuardaImagem(f, QStringLiteral("rais-form.png"));
}

TEST_F(IntegracaoRaisTest, theValidationListAndTheSingleCompanysConfiguredPersons)
{
    auto* f = abreRais();
    ASSERT_NE(f, nullptr);
    lista(f);
    escolhe(f->ComBoxRetificaDecl, s("1 -  SIM"));
    f->EditCrea->clear();
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Preencha corretamente os campos abaixo:\n\nCREA.\nData da Retificação.\n"
                            " Responsável pela Integrações .\n  Responsável pelo contato DIRF/RAIS .\nCaminho do arquivo.")});
    mensagens().limpar();

    // a single company names its configured persons, which the clerk does not type
    escolhe(f->ComBoxRetificaDecl, s("2 -  NÃO"));
    f->rbSelecaoEmpresa->setFocus();
    QTest::keyClick(f->rbSelecaoEmpresa, Qt::Key_Space);
    empresa(f);
    EXPECT_EQ(f->cbResponsaveisIntegracoes->fieldText(), Responsavel);
    EXPECT_EQ(f->edtResponsaveisDescricaoContatoDirfRais->text(), s("JOSÉ CONTATO"));
    EXPECT_FALSE(f->cbResponsaveisContatoDirfRais->isEnabled());
    tecla(f, Qt::Key_F, Qt::AltModifier);

    executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_CONTATO_DIRF = NULL WHERE ID_EMPRESA = :E", {{"E", ids.movimento.empresa}});
    f = abreRais();
    ASSERT_NE(f, nullptr);
    empresa(f);
    EXPECT_EQ(f->cbResponsaveisContatoDirfRais->fieldText().trimmed(), QString());
    escolheArquivo(f);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Informe no cadastro o responsável pelo contato DIRF/RAIS.")});
    EXPECT_FALSE(f->EmExecucao());
    EXPECT_FALSE(QFile::exists(caminho("RAIS.txt")));
}

TEST_F(IntegracaoRaisTest, aListsFileMatchesTheSampleByteForByteAndASecondRunWritesItAgain)
{
    // a taker whose inscription only the movement names has no employee of its own: it takes
    // no record and no prefix, and OBRA CENTRO still gets "01"
    const qint64 norte = insereCentroCusto(db(), ids.movimento.empresa, QStringLiteral("0025000001"), QStringLiteral("OBRA NORTE"));
    executa("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'S', TIPO_DOC = '2', NUM_DOC = '400000000001' WHERE ID = :C", {{"C", norte}});
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET ID_CENTRO_CUSTO = :C WHERE ID_MOVIMENTO = :M AND ID_EVENTO = :E",
            {{"C", norte},
             {"M", ids.movimento.movimentos.at({Pessoa::Bruno, Mensal})},
             {"E", ids.movimento.eventos.at(650)}});

    auto* f = abreRais();
    ASSERT_NE(f, nullptr);
    lista(f);
    pessoas(f);
    dataGeracao(f);
    escolheArquivo(f);
    // the second company had no employee in 2010: its negative record goes on the clerk's word
    const QStringList textos{s("Sem empregados no ano-base 2010, a RAIS destes estabelecimentos sai negativa:\n"
                               "OUTRA EMPRESA S.A.\n\nGravar a RAIS negativa?"),
                             s("Integração terminada com sucesso.")};
    mensagens().responder(mbYes);
    executaRais(f);
    EXPECT_EQ(mensagens().textos(), textos);
    EXPECT_EQ(bytes(), esperado());
    EXPECT_EQ(f->bbtnCancelRel->text(), s("&Fechar"));
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_FALSE(f->ProgressBar->isVisible());

    // the second run rewrites the file whole
    QFile::remove(caminho("RAIS.txt"));
    mensagens().limpar();
    mensagens().responder(mbYes);
    executaRais(f);
    EXPECT_EQ(mensagens().textos(), textos);
    EXPECT_EQ(bytes(), esperado());
}

// The form writes one base year's RAIS and says which, and that the eSocial declares the years
// from 2019 (Portaria SEPRT 1.127/2019, Portaria MTP 671/2021). A company whose people came after
// that year would declare it without employees: nothing is written unless the clerk says so.
TEST_F(IntegracaoRaisTest, aNegativeRaisIsWrittenOnlyOnTheClerksWordAndTheFormNamesItsYear)
{
    // everyone of the company admitted in 2015 and later: none worked in 2010
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_ADMISSAO = DATEADD(5 YEAR TO DATA_ADMISSAO),"
            " DATA_DESLIGAMENTO = NULL WHERE ID_EMPRESA = :E",
            {{"E", ids.movimento.empresa}});
    executa("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO IN (SELECT M.ID FROM FP_MOVIMENTO M"
            " JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE WHERE F.ID_EMPRESA = :E)",
            {{"E", ids.movimento.empresa}});
    {
        QFile antigo(caminho("RAIS.txt"));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        ASSERT_EQ(antigo.write("ANTIGO\r\n"), 8);
    }
    auto* f = abreRais();
    ASSERT_NE(f, nullptr);
    empresa(f);
    dataGeracao(f);
    mensagens().responder(mbYes);  // the save dialog's: replace the old file?
    escolheArquivo(f);
    EXPECT_TRUE(f->lblAnoBase->isVisible());
    EXPECT_EQ(f->lblAnoBase->text(),
              s("Grava a RAIS do ano-base 2010, no leiaute desse ano. A RAIS dos anos-base seguintes não se grava aqui;"
                " desde o ano-base 2019 ela é declarada pelo eSocial (Portaria SEPRT 1.127/2019, Portaria MTP 671/2021)."));
    const QString pergunta = s("Sem empregados no ano-base 2010, a RAIS destes estabelecimentos sai negativa:\n"
                               "EMPRESA EXEMPLO LTDA\n\nGravar a RAIS negativa?");
    // no: nothing written, no success said
    mensagens().limpar();
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_FALSE(f->EmExecucao());
    EXPECT_EQ(mensagens().textos(), QStringList{pergunta});
    EXPECT_EQ(bytes(), "ANTIGO\r\n");
    // yes: the negative RAIS, its record 1 marked without employees and no record 2
    mensagens().limpar();
    mensagens().responder(mbYes);
    mensagens().responder(mbYes);  // replace the old file
    executaRais(f);
    ASSERT_GE(mensagens().textos().size(), 2);
    EXPECT_EQ(mensagens().textos().first(), pergunta);
    EXPECT_EQ(mensagens().textos().last(), s("Integração terminada com sucesso."));
    const QByteArray r = bytes();
    ASSERT_EQ(r.size(), 3 * 552) << r.constData();  // 0, 1, 9
    EXPECT_EQ(r.mid(552 + 279, 1), "1");  // the establishment had no employees
}

// A company that cedes labour to a firm identified by a CNPJ declares that firm's workers as its
// own: the file is written, with no record 1 for the taker.
TEST_F(IntegracaoRaisTest, aServiceTakerIdentifiedByACnpjDoesNotStopTheFile)
{
    executa("UPDATE FP_CENTRO_CUSTO SET TIPO_DOC = '3', NUM_DOC = '55666777000181' WHERE ID = :C", {{"C", ids.obra}});
    auto* f = abreRais();
    ASSERT_NE(f, nullptr);
    empresa(f);
    dataGeracao(f);
    escolheArquivo(f);
    executaRais(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Integração terminada com sucesso.")});
    const QByteArray r = bytes();
    ASSERT_EQ(r.size(), 6 * 552);  // 0, 1, Ana's, Bruno's and Carla's 2, 9
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(r.mid(i * 552 + 6, 16), (CnpjEmpresa + QStringLiteral("00")).toLatin1()) << i;
    EXPECT_EQ(r.mid(4 * 552 + 34, 10), "CARLA DIAS");
    EXPECT_EQ(r.mid(5 * 552, 35), "000006" + CnpjEmpresa.toLatin1() + "009" "000001" "000003");
}

TEST_F(IntegracaoRaisTest, closingDuringARunAsksAndAStoppedRunKeepsThePreviousFile)
{
    auto* f = abreSobreAntigo();
    ASSERT_NE(f, nullptr);
    const struct {
        int resposta;
        const char* fim;
        QByteArray arquivo;
    } casos[] = {{mbYes, "Geração interrompida.\nNenhum arquivo foi gravado; o arquivo anterior, se havia, ficou como estava.",
                  QByteArray("ANTIGO\r\n")},
                 {mbNo, "Integração terminada com sucesso.", QByteArray()}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fim);
        mensagens().limpar();
        mensagens().responder(c.resposta);
        teclaOk(f);
        // the run goes on its thread: the form answers, its controls held
        EXPECT_TRUE(f->EmExecucao());
        EXPECT_FALSE(f->bbtnOkRel->isEnabled());
        EXPECT_FALSE(f->GroupBoxRecebimento->isEnabled());
        EXPECT_EQ(f->bbtnCancelRel->text(), s("&Cancela"));
        f->bbtnCancelRel->setFocus();
        QTest::keyClick(f->bbtnCancelRel, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(!f->EmExecucao(), 60000);
        ASSERT_EQ(mensagens().textos().size(), 2);
        EXPECT_EQ(mensagens().textos().at(0), s("Geração em progresso, deseja abortar?"));
        EXPECT_EQ(mensagens().textos().at(1), s(c.fim));
        EXPECT_TRUE(f->isVisible());
        if (c.arquivo.isEmpty())
            EXPECT_EQ(bytes().size(), 7 * 552);  // 0, 1, 2, 2, the taker's 1 and 2, 9
        else
            EXPECT_EQ(bytes(), c.arquivo);
    }
    // once the run has ended the button closes the window
    tecla(f, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), 5000);
}

// Two persons under one PIS (another CPF and birth) would have one's wages declared as the
// other's, two under one CPF (another birth) too: the run stops naming both, the previous file
// kept. The same person registered again (one CPF, one name and birth) is written.
TEST_F(IntegracaoRaisTest, twoPersonsOfOnePisOrOneCpfStopTheRunAndOnePersonRegisteredAgainIsWritten)
{
    const QString pessoaDe = QStringLiteral("WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)");
    const QVariant ana = ids.movimento.pessoas.at(Pessoa::Ana), bruno = ids.movimento.pessoas.at(Pessoa::Bruno);
    const QString pisBruno = valor(s("SELECT PIS FROM GE_PESSOAS ") + pessoaDe, {{"F", bruno}}).toString();
    const QString semArquivo = s("\nNenhum arquivo foi gravado; o arquivo anterior, se havia, ficou como estava.");
    const struct {
        const char* cpf;
        QString pis;
        QString falha;  // %1 Ana, %2 her birth, %3 Bruno, %4 his
    } casos[] = {
        {"11144477735", s("1206123459"),
         s("PIS 1206123459: %1 (CPF 12345678909, %2) e %3 (CPF 11144477735, %4): pessoas diferentes com o mesmo PIS; o FGTS e o "
           "INSS de uma iriam para a conta da outra: corrija o PIS no cadastro de quem não é o dono.")},
        {"12345678909", pisBruno,
         s("CPF 12345678909: %1 (%2) e %3 (%4): pessoas diferentes com o mesmo CPF; os rendimentos e as contribuições de uma "
           "seriam declarados como da outra: corrija o CPF no cadastro de quem não é o dono.")},
    };
    auto* f = abreSobreAntigo();
    ASSERT_NE(f, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falha.toStdString());
        executa(s("UPDATE GE_PESSOAS SET PIS = :P, DOCUMENTO = :C, NOME = 'BRUNO COSTA', DATA_NASCIMENTO = '1990-03-04' ") + pessoaDe,
                {{"P", c.pis}, {"C", s(c.cpf)}, {"F", bruno}});
        arquivoAnterior(caminho("RAIS.txt"));
        mensagens().limpar();
        mensagens().responder(mbYes);
        executaRais(f);
        EXPECT_EQ(mensagens().textos(),
                  QStringList{RecusaDoCadastro(c.falha.arg(nomeFuncionario(ana), nascimentoFuncionario(ana), nomeFuncionario(bruno),
                                                           nascimentoFuncionario(bruno)))
                              + semArquivo})
            << mensagens().textos().join(u'|').toStdString();
        EXPECT_EQ(bytes(), "ANTIGO\r\n");

        // the same person registered again: her CPF, name and birth
        executa(s("UPDATE GE_PESSOAS SET DOCUMENTO = '12345678909', NOME = 'ANA  PAULA DA SILVA', DATA_NASCIMENTO = '1985-07-09' ")
                    + pessoaDe,
                {{"F", bruno}});
        mensagens().limpar();
        mensagens().responder(mbYes);
        executaRais(f);
        EXPECT_EQ(mensagens().textos().last(), s("Integração terminada com sucesso."));
    }
}

// What the RAIS program refuses stops the run before anything is written, naming the person or the
// company and the field, as the other files do: a CEP not of 8 digits (the responsible's, the
// company's), a letter in the work card's number or series, an admission after the dismissal, an
// occupation code outside the official CBO list, a PIS missing. The previous file stays.
TEST_F(IntegracaoRaisTest, whatTheProgramRefusesStopsTheRunNamingWhoseFieldItIs)
{
    executa("INSERT INTO FP_CBO (CODIGO, DESCRI_CBO, CHAVE_DESCRICAO) VALUES ('84830', 'SOLDADOR', 'SOLDADOR')");
    const QString pessoaDe = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)");
    const QString ana = pessoaDe.arg(ids.movimento.pessoas.at(Pessoa::Ana));
    const QString bruno = QStringLiteral("ID = %1").arg(ids.movimento.pessoas.at(Pessoa::Bruno));
    const Recusa casos[] = {
        {"GE_RESPONSAVEIS", "CEP", QStringLiteral("CODIGO = '0001'"), QStringLiteral("8002031"),
         "Registro 0, campo CEP (Responsável MARIA  RESPONSÁVEL): \"8002031\" não é um CEP de 8 dígitos."},
        {"GE_EMPRESAS", "CEP", QStringLiteral("CODIGO = '0001'"), QStringLiteral("0120800A"),
         "Registro 1, campo CEP (Empresa EMPRESA EXEMPLO LTDA): \"0120800A\" não é um CEP de 8 dígitos."},
        {"GE_PESSOAS", "NUMERO_CARTEIRA", ana, QStringLiteral("0012-345"),
         "Registro 2, campo Carteira de trabalho (Funcionário 00001 - ANA  PAULA DA SILVA): \"0012-345\" não é um número: o "
         "campo só aceita dígitos."},
        {"GE_PESSOAS", "SERIE_CARTEIRA", ana, QStringLiteral("00A12"),
         "Registro 2, campo Série da carteira (Funcionário 00001 - ANA  PAULA DA SILVA): \"00A12\" não é um número: o campo só "
         "aceita dígitos."},
        {"FP_FUNCIONARIO_SADE", "DATA_ADMISSAO", bruno, QDate(2010, 3, 20),
         "Registro 2, campo Admissão (Funcionário 00002 - BRUNO COSTA): admissão em 20/03/2010 depois do desligamento em "
         "15/03/2010; corrija as datas no cadastro."},
        {"FP_CARGOS", "CBO", QStringLiteral("CODIGO = '0001'"), QVariant(),
         "Registro 2, campo CBO (Funcionário 00001 - ANA  PAULA DA SILVA): \"84830\" do cargo 0001 - ASSISTENTE não é um código "
         "de 6 dígitos da lista oficial da CBO; corrija o cargo."},
        // numbers of one digit repeated or none, no CBO, no salary
        {"GE_PESSOAS", "PIS", ana, QStringLiteral("00000000000"),
         "Registro 2, campo PIS (Funcionário 00001 - ANA  PAULA DA SILVA): \"00000000000\" é um número de um só dígito "
         "repetido, que não é de ninguém; corrija o cadastro."},
        {"GE_PESSOAS", "PIS", pessoaDe.arg(ids.movimento.pessoas.at(Pessoa::Bruno)), QVariant(QMetaType::fromType<QString>()),
         "Registro 2, campo PIS (Funcionário 00002 - BRUNO COSTA): não informado no cadastro; o programa do governo o exige."},
        {"GE_PESSOAS", "PIS", pessoaDe.arg(ids.movimento.pessoas.at(Pessoa::Carla)), QStringLiteral(""),
         "Registro 2, campo PIS (Funcionário 00003 - CARLA DIAS): não informado no cadastro; o programa do governo o exige."},
        {"GE_PESSOAS", "DOCUMENTO", ana, QStringLiteral("11111111111"),
         "Registro 2, campo CPF (Funcionário 00001 - ANA  PAULA DA SILVA): \"11111111111\" é um número de um só dígito "
         "repetido, que não é de ninguém; corrija o cadastro."},
        {"GE_EMPRESAS", "NUM_DOC", QStringLiteral("CODIGO = '0001'"), QStringLiteral("00000000000000"),
         "Registro 0, campo Inscrição do estabelecimento (Empresa EMPRESA EXEMPLO LTDA): \"00000000000000\" é um número de um "
         "só dígito repetido, que não é de ninguém; corrija o cadastro."},
        // a job title without CBO is named once, with every person it affects
        {"FP_CARGOS", "CBO", QStringLiteral("CODIGO = '0001'"), QVariant(QMetaType::fromType<qint64>()),
         "Registro 2, campo CBO: não informado no cargo; o programa do governo o exige; informe o CBO de cada cargo abaixo.\n"
         "Cargo 0001 - ASSISTENTE: Funcionário 00001 - ANA  PAULA DA SILVA, Funcionário 00002 - BRUNO COSTA, Funcionário "
         "00003 - CARLA DIAS."},
        {"FP_FUNCIONARIO_SADE_SALARIO", "VALOR", QStringLiteral("ID_FUNC_SADE = %1").arg(ids.movimento.pessoas.at(Pessoa::Ana)),
         QStringLiteral("0"),
         "Registro 2, campo SALARIOCONTRATUAL (Funcionário 00001 - ANA  PAULA DA SILVA): salário contratual de 0,00; informe o "
         "salário no cadastro do funcionário."},
    };
    auto* f = abreSobreAntigo();
    ASSERT_NE(f, nullptr);
    recusas(f, casos);
    // with every field put right the file is written
    mensagens().limpar();
    mensagens().responder(mbYes);
    executaRais(f);
    EXPECT_EQ(mensagens().textos().last(), s("Integração terminada com sucesso."));
    EXPECT_NE(bytes(), "ANTIGO\r\n");
}

// What the RAIS program refuses in the registry, and the contracts the law forbids, stop the run
// naming the company or the person, the field and why: no CNAE, a CNPJ of order 0000, no CPF, a
// birth after the admission, an employee of 13, an admission after the base year (which the
// year's selection would leave out, his pay declared nowhere). The previous file stays.
TEST_F(IntegracaoRaisTest, theRegistryTheProgramRefusesAndContractsTheLawForbidStopTheRun)
{
    const QString ana = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)")
                            .arg(ids.movimento.pessoas.at(Pessoa::Ana));
    const QString contratoAna = QStringLiteral("ID = %1").arg(ids.movimento.pessoas.at(Pessoa::Ana));
    const QString empresa = QStringLiteral("CODIGO = '0001'");
    const Recusa casos[] = {
        {"GE_EMPRESAS", "ID_CNAE", empresa, QVariant(QMetaType::fromType<qint64>()),
         "Registro 1, campo CNAE (Empresa EMPRESA EXEMPLO LTDA): não informado no cadastro; o programa do governo o exige."},
        {"GE_EMPRESAS", "NUM_DOC", empresa, QStringLiteral("11222333000009"),
         "Registro 0, campo Inscrição do estabelecimento (Empresa EMPRESA EXEMPLO LTDA): \"11222333000009\" é um CNPJ de ordem "
         "0000, que não existe: os estabelecimentos são numerados a partir de 0001 (a matriz); corrija o cadastro."},
        {"GE_PESSOAS", "DOCUMENTO", ana, QVariant(QMetaType::fromType<QString>()),
         "Registro 2, campo CPF (Funcionário 00001 - ANA  PAULA DA SILVA): não informado no cadastro; o programa do governo o "
         "exige."},
        {"GE_PESSOAS", "DATA_NASCIMENTO", ana, QDate(2009, 5, 1),
         "Registro 2, campo Data de nascimento (Funcionário 00001 - ANA  PAULA DA SILVA): nascimento em 01/05/2009 depois da "
         "admissão em 01/02/2008; corrija as datas no cadastro."},
        {"GE_PESSOAS", "DATA_NASCIMENTO", ana, QDate(1994, 6, 1),
         "Registro 2, campo Data de nascimento (Funcionário 00001 - ANA  PAULA DA SILVA): admissão em 01/02/2008 aos 13 anos "
         "(nascimento em 01/06/1994): o trabalho é proibido a menores de 16 anos, salvo na condição de aprendiz, a partir dos 14 "
         "(CF art. 7º, XXXIII); corrija as datas no cadastro, ou o campo Vínculo (10; o do aprendiz é 55) se o contrato é de "
         "aprendizagem."},
        {"FP_FUNCIONARIO_SADE", "DATA_ADMISSAO", contratoAna, QDate(2027, 3, 1),
         "Registro 2 (Empresa EMPRESA EXEMPLO LTDA): funcionários com folha paga no ano-base 2010 e admissão depois dele "
         "ficariam fora da RAIS; corrija a data de admissão no cadastro.\nFuncionário 00001 - ANA  PAULA DA SILVA: admissão em "
         "01/03/2027, folha paga no ano-base."},
    };
    auto* f = abreSobreAntigo();
    ASSERT_NE(f, nullptr);
    recusas(f, casos);
    // the apprentice of 14 (bond 55), within the two years an apprenticeship lasts at most (CLT
    // art. 428 § 3), and the employee of 16 are written, their birth in record 2
    const struct {
        const char* vinculo;
        QDate nascimento;
        QDate admissao;
    } permitidos[] = {{"55", QDate(1995, 1, 10), QDate(2009, 3, 2)}, {"10", QDate(1992, 2, 1), QDate(2008, 2, 1)}};
    for (const auto& p : permitidos) {
        SCOPED_TRACE(p.vinculo);
        executa("UPDATE FP_FUNCIONARIO_SADE SET VINCULO = :V, DATA_ADMISSAO = :A WHERE ID = :F",
                {{"V", idHelp(db(), 107, QString::fromLatin1(p.vinculo))}, {"A", p.admissao},
                 {"F", ids.movimento.pessoas.at(Pessoa::Ana)}});
        executa(s("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = :N WHERE ") + ana, {{"N", p.nascimento}});
        mensagens().limpar();
        mensagens().responder(mbYes);
        executaRais(f);
        EXPECT_EQ(mensagens().textos().last(), s("Integração terminada com sucesso."));
        const QList<QByteArray> linhas = bytes().split('\n');
        ASSERT_GT(linhas.size(), 2);
        const QByteArray& registroAna = linhas.at(2);
        EXPECT_EQ(registroAna.mid(34, 18), "ANA PAULA DA SILVA");
        EXPECT_EQ(registroAna.mid(86, 8), p.nascimento.toString(QStringLiteral("ddMMyyyy")).toLatin1());
        EXPECT_EQ(registroAna.mid(153, 2), p.vinculo);
    }
}

// Round six: pay after the dismissal, a leave outside the contract, one bond registered twice, a
// CNPJ two companies hold stop the run naming the person or companies and the dates, the previous
// file kept; a second bond admitted later and a transfer to a company of its own CNPJ are written.
// An apprentice (bond 55) declared past 24 or past two years of contract is refused unless disabled.
TEST_F(IntegracaoRaisTest, payAfterTheDismissalLeavesOutsideTheContractOneBondTwiceOrOneCnpjTwiceStopTheRun)
{
    const qint64 idAna = ids.movimento.pessoas.at(Pessoa::Ana);
    auto* f = abreSobreAntigo();
    ASSERT_NE(f, nullptr);
    const auto roda = [&] {
        mensagens().responder(mbYes);
        executaRais(f);
    };
    const QString semArquivo = s("\nNenhum arquivo foi gravado; o arquivo anterior, se havia, ficou como estava.");
    const auto esperadas = [&](const QString& falha) {
        return falha.isEmpty() ? QStringList{s("Integração terminada com sucesso.")} : QStringList{RecusaDoCadastro(falha) + semArquivo};
    };
    casosDoCadastro(caminho("RAIS.txt"), CasosCadastroForaDaLei(db(), idAna, QDate(2010, 1, 1), QDate(2010, 12, 31)), roda, esperadas);
    casosDoCadastro(caminho("RAIS.txt"), CasosCadastroLicito(db(), idAna, QDate(2010, 1, 1)), roda, esperadas);
    casosDoCadastro(caminho("RAIS.txt"), CasosInscricaoCei(db(), idAna), roda, esperadas);

    const QString ana = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)").arg(idAna);
    const Recusa casos[] = {
        {"GE_PESSOAS", "DATA_NASCIMENTO", ana, QDate(1985, 1, 10),
         "Registro 2, campo Data de nascimento (Funcionário 00001 - ANA  PAULA DA SILVA): contrato de aprendizagem de 01/02/2008 "
         "declarado até 31/12/2010, depois de o aprendiz completar 24 anos em 10/01/2009 (nascimento em 10/01/1985): o contrato "
         "de aprendizagem se extingue nessa data, salvo a pessoa com deficiência (CLT art. 433); registre o desligamento, o "
         "campo Vínculo (55; o do aprendiz é 55) se o contrato não é mais de aprendizagem, ou a deficiência no cadastro da "
         "pessoa."},
        {"GE_PESSOAS", "DATA_NASCIMENTO", ana, QDate(1990, 1, 10),
         "Registro 2, campo Data de admissão (Funcionário 00001 - ANA  PAULA DA SILVA): contrato de aprendizagem de 01/02/2008 "
         "declarado até 31/12/2010, mais de dois anos: o contrato de aprendizagem não passa de dois anos, salvo a pessoa com "
         "deficiência (CLT art. 428, § 3º); registre o desligamento, o campo Vínculo (55; o do aprendiz é 55) se o contrato "
         "não é mais de aprendizagem, ou a deficiência no cadastro da pessoa."},
    };
    arquivoAnterior(caminho("RAIS.txt"));
    const QVariant vinculo = valor("SELECT VINCULO FROM FP_FUNCIONARIO_SADE WHERE ID = :F", {{"F", idAna}});
    executa("UPDATE FP_FUNCIONARIO_SADE SET VINCULO = :V WHERE ID = :F", {{"V", idHelp(db(), 107, QStringLiteral("55"))}, {"F", idAna}});
    recusas(f, casos);
    executa("UPDATE FP_FUNCIONARIO_SADE SET VINCULO = :V WHERE ID = :F", {{"V", vinculo}, {"F", idAna}});
}

// Round five: no birth date, an establishment without street or district stop the run naming
// the person or the company and the field; an apprentice (bond 55) admitted at 25 is refused unless
// registered with a disability, and the disabled one is written. The previous file stays.
TEST_F(IntegracaoRaisTest, noBirthNoAddressOrAnApprenticeOfTwentyFiveStopTheRun)
{
    const qint64 idAna = ids.movimento.pessoas.at(Pessoa::Ana);
    const QString ana = QStringLiteral("ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = %1)").arg(idAna);
    const QString empresa = QStringLiteral("CODIGO = '0001'");
    const Recusa casos[] = {
        {"GE_PESSOAS", "DATA_NASCIMENTO", ana, QVariant(QMetaType::fromType<QDate>()),
         "Registro 2, campo Data de nascimento (Funcionário 00001 - ANA  PAULA DA SILVA): não informada no cadastro; o "
         "programa do governo a exige."},
        {"GE_EMPRESAS", "ENDERECO", empresa, QVariant(QMetaType::fromType<QString>()),
         "Registro 1, campo Endereço (Empresa EMPRESA EXEMPLO LTDA): não informado no cadastro; o programa do governo o exige."},
        {"GE_EMPRESAS", "BAIRRO", empresa, QStringLiteral(" "),
         "Registro 1, campo Bairro (Empresa EMPRESA EXEMPLO LTDA): não informado no cadastro; o programa do governo o exige."},
        // a street "." or a district "-" is no address, whatever the street's type before it
        {"GE_EMPRESAS", "ENDERECO", empresa, QStringLiteral("."),
         "Registro 1, campo Endereço (Empresa EMPRESA EXEMPLO LTDA): \".\" no cadastro não é um endereço: o programa do governo o "
         "exige com letras ou números; corrija-o."},
        {"GE_EMPRESAS", "BAIRRO", empresa, QStringLiteral("-"),
         "Registro 1, campo Bairro (Empresa EMPRESA EXEMPLO LTDA): \"-\" no cadastro não é um endereço: o programa do governo o "
         "exige com letras ou números; corrija-o."},
    };
    auto* f = abreSobreAntigo();
    ASSERT_NE(f, nullptr);
    recusas(f, casos);
    executa("UPDATE FP_FUNCIONARIO_SADE SET VINCULO = :V WHERE ID = :F", {{"V", idHelp(db(), 107, QStringLiteral("55"))}, {"F", idAna}});
    executa(s("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1983-01-10' WHERE ") + ana);
    mensagens().limpar();
    executaRais(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Geração interrompida: Registro 2, campo Data de nascimento (Funcionário 00001 - ANA  PAULA DA SILVA): "
                            "admissão em 01/02/2008 aos 25 anos (nascimento em 10/01/1983): o contrato de aprendizagem é do menor "
                            "de 24 anos, salvo a pessoa com deficiência (CLT art. 428); corrija as datas no cadastro, o campo "
                            "Vínculo (55; o do aprendiz é 55) se o contrato não é de aprendizagem, ou a deficiência no cadastro da "
                            "pessoa.\nNenhum arquivo foi gravado; o arquivo anterior, se havia, ficou como estava.")})
        << mensagens().textos().join(u'|').toStdString();
    EXPECT_EQ(bytes(), "ANTIGO\r\n");
    executa(s("UPDATE GE_PESSOAS SET DEFICIENTE_FISICO = :D WHERE ") + ana, {{"D", idHelp(db(), 109, QStringLiteral("1"))}});
    mensagens().limpar();
    mensagens().responder(mbYes);
    executaRais(f);
    EXPECT_EQ(mensagens().textos().last(), s("Integração terminada com sucesso."));
    EXPECT_NE(bytes(), "ANTIGO\r\n");
}

// The PIS names one person wherever the office registered him: a person without CPF under
// another's PIS, and a person of another company under it, stop the run of one company, named.
TEST_F(IntegracaoRaisTest, aPisSharedWithAPersonWithoutCpfOrOfAnotherCompanyStopsTheRun)
{
    const QString pessoaDe = QStringLiteral("WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)");
    const QVariant ana = ids.movimento.pessoas.at(Pessoa::Ana), carla = ids.movimento.pessoas.at(Pessoa::Carla);
    const QString semArquivo = s("\nNenhum arquivo foi gravado; o arquivo anterior, se havia, ficou como estava.");
    const QString fim = s(": pessoas diferentes com o mesmo PIS; o FGTS e o INSS de uma iriam para a conta da outra: corrija o PIS "
                          "no cadastro de quem não é o dono.");
    auto* f = abreSobreAntigo();
    ASSERT_NE(f, nullptr);

    executa(s("UPDATE GE_PESSOAS SET PIS = :P, DOCUMENTO = NULL ") + pessoaDe, {{"P", PisAna}, {"F", carla}});
    mensagens().limpar();
    mensagens().responder(mbYes);
    executaRais(f);
    EXPECT_EQ(mensagens().textos(), QStringList{RecusaDoCadastro(s("PIS 1206123459: %1 (CPF 12345678909, %2) e %3 (sem CPF, %4)")
                                                                     .arg(nomeFuncionario(ana), nascimentoFuncionario(ana),
                                                                          nomeFuncionario(carla), nascimentoFuncionario(carla))
                                                                 + fim)
                                                + semArquivo})
        << mensagens().textos().join(u'|').toStdString();
    executa(s("UPDATE GE_PESSOAS SET PIS = :P, DOCUMENTO = '52998224725' ") + pessoaDe, {{"P", PisCarla}, {"F", carla}});

    const qint64 outra = insereFuncionario(db(), ids.segundaEmpresa, QStringLiteral("00001"), QStringLiteral("OUTRA PESSOA"));
    executa(s("UPDATE GE_PESSOAS SET PIS = :P, DOCUMENTO = '39053344705' ") + pessoaDe, {{"P", PisAna}, {"F", outra}});
    mensagens().limpar();
    mensagens().responder(mbYes);
    executaRais(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{RecusaDoCadastro(s("PIS 1206123459: %1 (CPF 12345678909, %2) da empresa 0001 e Funcionário 00001 - OUTRA "
                                             "PESSOA (CPF 39053344705, %3) da empresa 0002")
                                               .arg(nomeFuncionario(ana), nascimentoFuncionario(ana), nascimentoFuncionario(outra))
                                           + fim)
                          + semArquivo})
        << mensagens().textos().join(u'|').toStdString();
}

}  // namespace

// The bank payment file as the clerk writes it: the form opened by its registered name, the month,
// the layout typed by its code, the credit date, account types and persons chosen, OK by Alt+O;
// the file in the installation's folder holds the shipped CNAB 240 layout's lines byte for byte,
// or, when the run cannot finish, nothing new and a clear message.
#include "febraban/UnitIntegracaoFebraban.h"

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "impressao/UnitImpressao.h"
#include "support/CadastroForaDaLei.h"
#include "support/DiscoPequeno.h"
#include "support/FormTest.h"
#include "support/MovimentoExemplo.h"
#include "support/SefipExemplo.h"
#include "support/ReportText.h"
#include "support/FormNaTela.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QProcess>
#include <QTest>


using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
QString B(int n) { return QString(n, u' '); }
QString Z(int n) { return QString(n, u'0'); }
QString E(const char* t, int n) { return s(t).leftJustified(n, u' ', true); }

class IntegracaoFebrabanTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ids = insereMovimentoExemplo(db());
        executa("UPDATE GE_EMPRESAS SET TIPO_DOC = '3', NUM_DOC = '12345678000195', ENDERECO = 'DAS PALMEIRAS',"
                " NUMERO = '100', COMPLEMENTO = 'SALA 2', BAIRRO = 'CENTRO', CEP = '01310100',"
                " ID_LOGRADOURO = (SELECT ID FROM GE_LOGRADOURO WHERE CODIGO = '033'),"
                " ID_CIDADE = (SELECT ID FROM GE_CIDADES WHERE CODIGO = '3550308') WHERE ID = :E",
                {{"E", ids.empresa}});
        executa("INSERT INTO GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO)"
                " SELECT 9001, '12345', 'CENTRO', ID FROM GE_BANCOS WHERE CODIGO = '001'");
        executa("INSERT INTO GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO)"
                " SELECT 9002, '67890', 'PAULISTA', ID FROM GE_BANCOS WHERE CODIGO = '001'");
        executa("INSERT INTO GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO)"
                " SELECT 9003, '11112', 'OSASCO', ID FROM GE_BANCOS WHERE CODIGO = '237'");
        contaEmpresa(9001);
        // Ana and Bruno in current accounts, the partner in a salary account, the self-employed in
        // savings, all at the layout's bank; Carla at another bank
        conta(ex::Pessoa::Ana, 9002, "C", "12.345", "6");
        conta(ex::Pessoa::Bruno, 9002, "C", "2222", "0");
        conta(ex::Pessoa::Carla, 9003, "C", "4444", "1");
        conta(ex::Pessoa::Socio, 9002, "S", "5555", "2");
        conta(ex::Pessoa::Autonomo, 9002, "P", "3333-7", "9");
        RegistroMaquina()->setValue(TfrmIntegracaoFebraban::ChavePasta(), pasta.path());
        SetReportOutputFile(pdf());
    }
    void TearDown() override
    {
        SetReportOutputFile(QString());
        FormTest::TearDown();
    }
    QString pdf() const { return relatorios.filePath(QStringLiteral("omitidos.pdf")); }
    QString relatorio() const { return QFile::exists(pdf()) ? pdfText(pdf()).simplified() : QString(); }

    void contaEmpresa(int agencia)
    {
        executa("INSERT INTO FP_EMPRESAS_CONTAS (ID_EMPRESA, ID_AGENCIA, NUMERO_CONTA, DIGITO_CONTA, COD_CONVENIO)"
                " VALUES (:E, :A, '98765', '4', '000123')",
                {{"E", ids.empresa}, {"A", agencia}});
    }
    void conta(ex::Pessoa p, int agencia, const char* tipo, const char* numero, const char* digito)
    {
        executa("UPDATE FP_FUNCIONARIO_SADE SET ID_AGENCIA = :A, TIPO_CONTA_PAGAMENTO = :T, CONTA_PAGAMENTO = :N,"
                " DIGITO_CONTA = :D WHERE ID = :F",
                {{"A", agencia}, {"T", tipo}, {"N", numero}, {"D", digito}, {"F", ids.pessoas.at(p)}});
    }

    static void alterna(QWidget* caixa)
    {
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_Space);
    }

    // The form on the sample month with the shipped layout, a credit date, current and savings
    // accounts and every person of the month's movement chosen.
    TfrmIntegracaoFebraban* abrePreenchido()
    {
        auto* f = abre<TfrmIntegracaoFebraban>(QStringLiteral("TfrmIntegracaoFebraban"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        f->dtRef->setDate(ex::referencia());
        EXPECT_TRUE(f->odTreeComboBoxEmpresasFilas->SelecionaCodigo(QStringLiteral("0001")));
        f->odTreeComboBoxEmpresasFilasChange();
        digita(f->ComboBoxCodigoLayout, QStringLiteral("1"));
        tecla(f, Qt::Key_Tab);
        digita(f->dbeDataCredito, QStringLiteral("05042010"));
        tecla(f, Qt::Key_Tab);
        alterna(f->cbContaCorrente);
        alterna(f->cbContaPoupanca);
        escolhePessoas(f);
        return f;
    }

    void escolhePessoas(TfrmIntegracaoFebraban* f)
    {
        comModal([&] { QTest::keyClick(f->ComboEditSelecaoFuncionario, Qt::Key_F2); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w);
                     ASSERT_NE(d, nullptr);
                     d->Marca({"00001", "00002", "00003", "00004", "00005"});
                     QTest::keyClick(d->bbtnOk, Qt::Key_Space);
                 });
    }

    QString arquivo() const { return pasta.filePath(QStringLiteral("Febraban-0001-2010-03.txt")); }
    QByteArray conteudo() const
    {
        QFile f(arquivo());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

    ex::Ids ids;
    QTemporaryDir pasta;
    QTemporaryDir relatorios;
};

// The question of a run that left persons out.
QString termino(int exportados, int omitidos)
{
    return s("Término da integração.\n\n%1 empregado(s) exportado(s).\n%2 empregado(s) não exportado(s).\n"
             "Deseja visualizar o motivo?")
        .arg(exportados)
        .arg(omitidos);
}

TEST_F(IntegracaoFebrabanTest, writesTheShippedLayoutsFileByteForByte)
{
    TfrmIntegracaoFebraban* f = abrePreenchido();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ComboBoxCodigoLayout->fieldText(), "0001");
    EXPECT_EQ(f->edtDescricaoLayout->text(), "CNAB 240 - CREDITO DE SALARIOS");
    EXPECT_FALSE(f->cbHolerite->isEnabled());
    EXPECT_EQ(f->cbDemitidos->currentText(), s("2 -  NÃO"));
    EXPECT_EQ(f->cbedtDiretorio->text(), pasta.path());
    EXPECT_FALSE(f->gbCentroCusto->isVisible());
    testsupport::GuardaImagem(f, QStringLiteral("fpas/febraban.png"));

    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    mensagens().responder(mbYes);
    teclaOk(f);
    const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
    // Bruno was dismissed, Carla is paid at another bank, the partner's salary account was not
    // asked for: Ana (both cost centres, once) and the self-employed person are paid, and the
    // three others are listed with the reason
    EXPECT_EQ(mensagens().textos(), QStringList{termino(2, 3)});
    const QString texto = relatorio();
    for (const char* linha : {"00002 - BRUNO Demitido; a geração não inclui demitidos.",
                              "00003 - CARLA Conta no banco 237; o layout é do banco 001.",
                              "00004 - DANIEL SÓCIO Conta salário, tipo não escolhido para o arquivo."})
        EXPECT_NE(texto.indexOf(s(linha)), -1) << linha << "\n" << texto.toStdString();

    const QByteArray bytes = conteudo();
    // the moment of the file is the run's own
    const QString geracao = QString::fromLatin1(bytes.mid(143, 14));
    const QDateTime momento = QDateTime::fromString(geracao, QStringLiteral("ddMMyyyyHHmmss"));
    EXPECT_TRUE(momento >= antes && momento <= depois) << geracao.toStdString();

    // the agreement, the company's branch and account, and its name
    const QString conta = E("000123", 20) + "01234" + "5" + "000000098765" + "4" + " " + E("EMPRESA EXEMPLO LTDA", 30);
    const QString lote = s("0001");
    const QStringList linhas{
        // file header
        "001" + Z(4) + "0" + B(9) + "2" + "12345678000195" + conta + E("BCO DO BRASIL S.A.", 30) + B(10) + "1"
            + geracao + "000001" + "084" + "01600" + B(69),
        // batch header: salaries by credit to a current account
        "001" + lote + "1" + "C" + "30" + "01" + "045" + " " + "2" + "12345678000195" + conta + B(40)
            + E("R DAS PALMEIRAS", 30) + "00100" + E("SALA 2", 15) + E("SAO PAULO", 20) + "01310" + "100" + "SP"
            + B(18),
        // Ana: 810,26 + 540,18
        "001" + lote + "3" + "00001" + "A" + "0" + "00" + "000" + "001" + "06789" + "0" + "000000012345" + "6" + " "
            + E("ANA", 30) + E("00001", 20) + "05042010" + "BRL" + Z(15) + "000000000135044" + B(20) + Z(8) + Z(15)
            + B(52) + "0" + B(10),
        "001" + lote + "3" + "00002" + "A" + "0" + "00" + "000" + "001" + "06789" + "0" + "000000033337" + "9" + " "
            + E("EDUARDO AUTONOMO", 30) + E("00005", 20) + "05042010" + "BRL" + Z(15) + "000000000089000" + B(20)
            + Z(8) + Z(15) + B(52) + "0" + B(10),
        // batch trailer: its four records and the sum of the credits
        "001" + lote + "5" + B(9) + "000004" + "000000000000224044" + Z(18) + Z(6) + B(175),
        // file trailer: one batch, six lines
        "001" + s("9999") + "9" + B(9) + "000001" + "000006" + Z(6) + B(205),
    };
    QByteArray esperado;
    for (const QString& l : linhas) {
        EXPECT_EQ(l.size(), 240) << l.toStdString();
        esperado += l.toLatin1() + "\r\n";
    }
    EXPECT_EQ(bytes, esperado);
}

// The bound comes from the company's payroll: a net pay above ten times the person's own monthly
// contract salary is named for the clerk to confirm (No writes nothing, Yes writes it); the same
// amount for a person whose salary pays it goes without a word, whatever the others' pays.
TEST_F(IntegracaoFebrabanTest, anAmountAboveThePersonsSalaryIsTheClerksToConfirm)
{
    TfrmIntegracaoFebraban* f = abrePreenchido();
    ASSERT_NE(f, nullptr);
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 45000 WHERE ID_MOVIMENTO IN (SELECT ID FROM FP_MOVIMENTO WHERE"
            " ID_TP_PAGAMENTO = 1090 AND ID_FUNC_SADE = (SELECT ID FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00005'))"
            " AND ID_EVENTO = (SELECT IDEVENTO FROM BUSCA_EVENTO_SISTEMA(4750))");
    const QString pergunta = s("Pagamentos acima de 10 vezes o salário contratual mensal de quem os recebe: confira o cálculo e "
                               "os valores lançados.\nFuncionário 00005 - EDUARDO AUTÔNOMO: 45.000,00 (salário 1.000,00; "
                               "limite 10.000,00)\n\nGravar o arquivo com estes valores?");
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{pergunta});
    EXPECT_FALSE(QFile::exists(arquivo()));

    mensagens().limpar();
    mensagens().responder(mbYes);
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), (QStringList{pergunta, termino(2, 3)}));
    EXPECT_TRUE(conteudo().contains("000000004500000")) << conteudo().toStdString();

    // his contract pays it: no word
    executa("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET VALOR = 45000 WHERE ID_FUNC_SADE ="
            " (SELECT ID FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00005')");
    QFile::remove(arquivo());
    mensagens().limpar();
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{termino(2, 3)});
    EXPECT_TRUE(conteudo().contains("000000004500000"));
}

// A contract salary no file can declare (three digits too many) is no bound of its own pay: the
// pay is asked as one above the highest of the company's other salaries.
TEST_F(IntegracaoFebrabanTest, aSalaryNoFileCanDeclareBoundsNothingAndItsPayIsAsked)
{
    TfrmIntegracaoFebraban* f = abrePreenchido();
    ASSERT_NE(f, nullptr);
    executa("UPDATE FP_FUNCIONARIO_SADE_SALARIO SET VALOR = 12345678.90 WHERE ID_FUNC_SADE ="
            " (SELECT ID FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00005')");
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 12345678.90 WHERE ID_MOVIMENTO IN (SELECT ID FROM FP_MOVIMENTO WHERE"
            " ID_TP_PAGAMENTO = 1090 AND ID_FUNC_SADE = (SELECT ID FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00005'))"
            " AND ID_EVENTO = (SELECT IDEVENTO FROM BUSCA_EVENTO_SISTEMA(4750))");
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(),
              QStringList{s("Pagamentos acima de 10 vezes o salário contratual mensal de quem os recebe: confira o cálculo e os "
                            "valores lançados.\nFuncionário 00005 - EDUARDO AUTÔNOMO: 12.345.678,90 (salário 12.345.678,90, que "
                            "nenhum arquivo declara ou muito acima dos outros da empresa; o maior dos outros 3.000,00; limite "
                            "30.000,00)\n\nGravar o arquivo com estes valores?")});
    EXPECT_FALSE(QFile::exists(arquivo()));
}

// Round six: pay after the dismissal, a leave outside the contract, one bond registered twice, a
// CNPJ two companies hold stop the file naming the person or companies and the dates, nothing
// written; a second bond admitted later and a transfer to a company of its own CNPJ are paid.
TEST_F(IntegracaoFebrabanTest, payAfterTheDismissalLeavesOutsideTheContractOneBondTwiceOrOneCnpjTwiceWriteNothing)
{
    TfrmIntegracaoFebraban* f = abrePreenchido();
    ASSERT_NE(f, nullptr);
    const qint64 ana = ids.pessoas.at(ex::Pessoa::Ana);
    const QDate mes = ex::referencia();
    std::vector<CasoCadastro> casos = CasosCadastroForaDaLei(db(), ana, QDate(mes.year(), mes.month(), 1),
                                                             QDate(mes.year(), mes.month(), 1).addMonths(1).addDays(-1));
    for (CasoCadastro& c : CasosCadastroLicito(db(), ana, QDate(mes.year(), mes.month(), 1)))
        casos.push_back(std::move(c));
    for (CasoCadastro& c : CasosInscricaoCei(db(), ana))
        casos.push_back(std::move(c));
    // the file of the month, its bytes (none when not written)
    const auto gera = [&] {
        QFile::remove(arquivo());
        mensagens().limpar();
        mensagens().responder(mbNo);
        teclaOk(f);
        QFile a(arquivo());
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    };
    const QByteArray limpo = gera();
    for (const CasoCadastro& c : casos) {
        SCOPED_TRACE(c.nome);
        c.planta();
        const QByteArray bytes = gera();
        c.desfaz();
        if (c.doCampo) {
            ASSERT_EQ(mensagens().textos().size(), 1);
            EXPECT_TRUE(mensagens().textos().front().contains(c.falha)) << mensagens().textos().front().toStdString();
        } else {
            EXPECT_EQ(mensagens().textos(), QStringList{c.falha.isEmpty() ? termino(2, 3)
                                                                          : s("Erro na geração do arquivo.\n") + RecusaDoCadastro(c.falha)});
        }
        EXPECT_EQ(QFile::exists(arquivo()), c.falha.isEmpty());
        // the file's header carries the moment it was made
        if (c.comoLimpo) {
            EXPECT_EQ(bytes.mid(bytes.indexOf('\n')), limpo.mid(limpo.indexOf('\n')));
        }
        // CNAB 240 codes a CEI 9 ("outros") in the file's and the batch's headers, never 1, a CPF's
        if (c.nome == "a CEI with its right digit") {
            const QList<QByteArray> linhas = bytes.split('\n');
            ASSERT_GE(linhas.size(), 2);
            EXPECT_EQ(linhas[0].mid(17, 15), "900" + CeiCerto.toLatin1());
            EXPECT_EQ(linhas[1].mid(17, 15), "900" + CeiCerto.toLatin1());
        }
    }
}

TEST_F(IntegracaoFebrabanTest, paysOnlyThePersonsTheChoiceAsksFor)
{
    const struct {
        const char* nome;
        std::function<void(TfrmIntegracaoFebraban*)> escolha;
        QString mensagem;
        QStringList codigos;  // the details' persons, in order
    } casos[] = {
        {"dismissed persons too",
         [](TfrmIntegracaoFebraban* f) { escolhe(f->cbDemitidos, s("1 -  SIM")); },
         termino(3, 2),
         {"00001", "00002", "00005"}},
        {"salary accounts too", [](TfrmIntegracaoFebraban* f) { alterna(f->cbContaSalario); },
         termino(3, 2), {"00001", "00004", "00005"}},
        {"the 13th salary instead of the month",
         [](TfrmIntegracaoFebraban* f) {
             alterna(f->cbMensal);
             alterna(f->cb13Sal);
         },
         termino(1, 4), {"00001"}},
        {"a complement, which the month has none of", [](TfrmIntegracaoFebraban* f) { alterna(f->cbComplemento); },
         termino(0, 5), {}},
    };
    for (const auto& c : casos) {
        QFile::remove(arquivo());
        TfrmIntegracaoFebraban* f = abrePreenchido();
        ASSERT_NE(f, nullptr);
        c.escolha(f);
        mensagens().limpar();
        mensagens().responder(mbNo);
        teclaOk(f);
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem}) << c.nome;
        const QList<QByteArray> linhas = conteudo().split('\n');
        QStringList codigos;
        for (const QByteArray& l : linhas)
            if (l.mid(7, 1) == "3")
                codigos << QString::fromLatin1(l.mid(73, 5));
        EXPECT_EQ(codigos, c.codigos) << c.nome;
        EXPECT_EQ(linhas.size(), 4 + c.codigos.size() + 1) << c.nome;  // the last CR LF leaves an empty piece
        f->close();
    }
}

// The records the engine read through, in the order stored, on the forms' attachment since it
// opened (the monitoring tables in a transaction of their own: their snapshot lasts the
// transaction's life).
qint64 lidosEmSequencia()
{
    vcl::Transaction t(GlobalDataModule.IBGeral);
    return vcl::selectValue(t, QStringLiteral("SELECT R.MON$RECORD_SEQ_READS FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R"
                                              " ON R.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"))
        .toLongLong();
}

TEST_F(IntegracaoFebrabanTest, eachPersonAndHerMovementAreFoundByTheirKeysNotByReadingTheTablesThrough)
{
    // a company of 400 persons: the file and the registry check it asks read each person's rows by
    // her keys; a person read through as the outer row of a join searches the company's bonds for
    // each one, and the run grows with the square of the company
    insereTrabalhadoresSefip(db(), ids, 400);
    TfrmIntegracaoFebraban* f = abrePreenchido();
    ASSERT_NE(f, nullptr);
    escolhe(f->cbDemitidos, s("1 -  SIM"));
    mensagens().limpar();
    mensagens().responder(mbNo);
    const qint64 antes = lidosEmSequencia();
    teclaOk(f);
    const qint64 lidos = lidosEmSequencia() - antes;
    EXPECT_TRUE(QFile::exists(arquivo())) << mensagens().textos().join(u'/').toStdString();
    EXPECT_LT(lidos, 400) << "records read through by the run";
    f->close();
}

TEST_F(IntegracaoFebrabanTest, aPersonWithoutABranchIsLeftOutAndListedWithTheReason)
{
    executa("UPDATE FP_FUNCIONARIO_SADE SET ID_AGENCIA = NULL WHERE ID = :F", {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    TfrmIntegracaoFebraban* f = abrePreenchido();
    ASSERT_NE(f, nullptr);
    mensagens().responder(mbYes);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{termino(1, 4)});
    const QString texto = relatorio();
    EXPECT_NE(texto.indexOf(s("00001 - ANA Sem agência bancária no cadastro.")), -1) << texto.toStdString();
    EXPECT_NE(texto.indexOf(QDir::toNativeSeparators(arquivo())), -1) << texto.toStdString();
    // the self-employed person alone: one detail, and the trailers count and sum that one
    const QList<QByteArray> linhas = conteudo().split('\n');
    ASSERT_EQ(linhas.size(), 6);
    EXPECT_EQ(linhas[2].mid(73, 5), "00005");
    EXPECT_EQ(linhas[3], ("001" + s("0001") + "5" + B(9) + "000003" + "000000000000089000" + Z(18) + Z(6) + B(175))
                             .toLatin1() + "\r");
    EXPECT_EQ(linhas[4], ("001" + s("9999") + "9" + B(9) + "000001" + "000005" + Z(6) + B(205)).toLatin1() + "\r");
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                   QStringLiteral("-singlefile"), pdf(),
                                                   testsupport::PastaDeImagens() + QStringLiteral("/folha-febraban-omitidos")});
}

TEST_F(IntegracaoFebrabanTest, aFullDiskIsSaidInPortugueseWithTheFolderAndItsFreeSpace)
{
    // a 64 kB disk of its own, full
    const DiscoPequeno disco;
    if (!disco.montado())
        GTEST_SKIP() << "mounting a small disk needs the administrator";
    disco.enche();
    const QString cheia = disco.pasta();
    TfrmIntegracaoFebraban* f = abrePreenchido();
    ASSERT_NE(f, nullptr);
    f->cbedtDiretorio->setText(cheia);
    mensagens().responder(mbNo);
    teclaOk(f);
    ASSERT_EQ(mensagens().textos().size(), 1);
    const QString destino = QDir(cheia).filePath(QStringLiteral("Febraban-0001-2010-03.txt"));
    EXPECT_EQ(mensagens().textos()[0],
              s("Erro ao criar o arquivo: ") + destino + u'\n' + s("Não há espaço livre no disco da pasta ") + cheia +
                  s(" (livre: 0 bytes; o arquivo precisa de 1,4 KB). Libere espaço ou escolha outra pasta."));
    EXPECT_EQ(QDir(cheia).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ocupado")});
}

TEST_F(IntegracaoFebrabanTest, whatIsMissingIsListedAtOnceAndNothingIsWritten)
{
    auto* f = abre<TfrmIntegracaoFebraban>(QStringLiteral("TfrmIntegracaoFebraban"));
    ASSERT_NE(f, nullptr);
    f->cbedtDiretorio->clear();
    // two payment kinds cannot share one file
    alterna(f->cb13Sal);
    teclaOk(f);
    ASSERT_EQ(mensagens().textos().size(), 1);
    const QString lista = mensagens().textos()[0];
    for (const char* rotulo : {"Data do crédito.", "Layout.", "Tipo de pagamento.", "Tipo de conta .",
                               "Seleção de funcionário(s).", "Diretório do arquivo."})
        EXPECT_TRUE(lista.contains(s(rotulo))) << rotulo << " in " << lista.toStdString();
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());

    // the layout lookup and the persons want the company first
    mensagens().limpar();
    f->ComboBoxCodigoLayout->setFocus();
    QTest::keyClick(f->ComboBoxCodigoLayout, Qt::Key_F2);
    f->ComboEditSelecaoFuncionario->setFocus();
    QTest::keyClick(f->ComboEditSelecaoFuncionario, Qt::Key_F2);
    EXPECT_EQ(mensagens().textos(), (QStringList{s("Informe a empresa."), s("Selecione uma empresa !")}));
    EXPECT_EQ(QApplication::focusWidget(), f->ComboEditSelecaoEmpresaFila);
}

TEST_F(IntegracaoFebrabanTest, aCompanyWithoutAnAccountAtTheLayoutsBankIsRefused)
{
    TfrmIntegracaoFebraban* f = abrePreenchido();
    ASSERT_NE(f, nullptr);
    executa("DELETE FROM FP_EMPRESAS_CONTAS");
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("Empresa sem conta no banco do layout.")});
    EXPECT_FALSE(QFile::exists(arquivo()));

    // the lookup offers the layouts of the banks where the company keeps an account
    executa("INSERT INTO FP_EMPRESAS_CONTAS (ID_EMPRESA, ID_AGENCIA, NUMERO_CONTA) VALUES (:E, 9003, '1')",
            {{"E", ids.empresa}});
    digita(f->ComboBoxCodigoLayout, QStringLiteral("1"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->ComboBoxCodigoLayout->fieldText(), "");
    EXPECT_EQ(f->edtDescricaoLayout->text(), "");
}

TEST_F(IntegracaoFebrabanTest, aRunThatCannotFinishLeavesThePreviousFileWhole)
{
    TfrmIntegracaoFebraban* f = abrePreenchido();
    ASSERT_NE(f, nullptr);
    {
        QFile anterior(arquivo());
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("arquivo anterior");
    }
    // replacing the month's file is asked, No the default
    mensagens().responder(mbNo);
    teclaOk(f);
    EXPECT_EQ(mensagens().textos(), QStringList{s("O arquivo especificado já existe.\nDeseja Substitui-lo ?")});
    EXPECT_EQ(conteudo(), "arquivo anterior");

    const struct {
        const char* nome;
        const char* sql;
        const char* desfaz;
        const char* mensagem;
    } casos[] = {
        {"a field that overlaps the one before",
         "UPDATE FP_FEBRABAN_REGISTROS SET POSICAO_INICIAL = 17 WHERE ID_LAYOUT = 1 AND TIPO_DE_REGISTRO = 4"
         " AND POSICAO_INICIAL = 18",
         "UPDATE FP_FEBRABAN_REGISTROS SET POSICAO_INICIAL = 18 WHERE ID_LAYOUT = 1 AND TIPO_DE_REGISTRO = 4"
         " AND POSICAO_INICIAL = 17",
         "Erro na geração do arquivo.\nLayout 0001, registro 4: o campo da posição 17 sobrepõe o anterior, que vai "
         "da posição 9 à 17."},
        {"a record that ends short of the others",
         "UPDATE FP_FEBRABAN_REGISTROS SET TAMANHO_DO_CAMPO = 200 WHERE ID_LAYOUT = 1 AND TIPO_DE_REGISTRO = 5"
         " AND POSICAO_INICIAL = 36",
         "UPDATE FP_FEBRABAN_REGISTROS SET TAMANHO_DO_CAMPO = 205 WHERE ID_LAYOUT = 1 AND TIPO_DE_REGISTRO = 5"
         " AND POSICAO_INICIAL = 36",
         "Erro na geração do arquivo.\nLayout 0001, registro 5: o registro termina na posição 235, e os demais na 240."},
        // a trillion fits the field, but no payroll of the company pays it: its contract salaries
        // come to 10.300,00 a month, and a thousand times that is the bound
        {"a net pay beyond a thousand times the company's salaries",
         "UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 1000000000000 WHERE ID_MOVIMENTO = (SELECT FIRST 1 ID FROM "
         "FP_MOVIMENTO WHERE ID_TP_PAGAMENTO = 1090 AND ID_FUNC_SADE = (SELECT ID FROM FP_FUNCIONARIO_SADE WHERE "
         "CODIGO = '00005')) AND ID_EVENTO = (SELECT IDEVENTO FROM BUSCA_EVENTO_SISTEMA(4750))",
         "",
         "Erro na geração do arquivo.\nGeração interrompida: pagamento acima de 1000 vezes a soma dos salários contratuais "
         "da empresa (10.300,00), o limite de R$ 10.300.000,00 que nenhuma folha dela alcança; confira o cálculo e os "
         "valores lançados.\nFuncionário 00005 - EDUARDO AUTÔNOMO: 1.000.000.000.000,00"},
        {"a net pay wider than its field",
         "UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 12345678901234 WHERE ID_MOVIMENTO = (SELECT FIRST 1 ID FROM "
         "FP_MOVIMENTO WHERE ID_TP_PAGAMENTO = 1090 AND ID_FUNC_SADE = (SELECT ID FROM FP_FUNCIONARIO_SADE WHERE "
         "CODIGO = '00005')) AND ID_EVENTO = (SELECT IDEVENTO FROM BUSCA_EVENTO_SISTEMA(4750))",
         "",
         "Erro na geração do arquivo.\nGeração interrompida: Registro 3 segmento A, campo 120 Valor do pagamento "
         "(Funcionário 00005 - EDUARDO AUTÔNOMO): \"1234567890123400\" não cabe em 15 posições."},
        // a CEP short of its 8 digits would be cut or padded into another one
        {"a company CEP of 7 digits", "UPDATE GE_EMPRESAS SET CEP = '1208000' WHERE CODIGO = '0001'",
         "UPDATE GE_EMPRESAS SET CEP = '01310100' WHERE CODIGO = '0001'",
         "Erro na geração do arquivo.\nGeração interrompida: registro 2, campo CEP (Empresa 0001 - EMPRESA EXEMPLO LTDA): "
         "\"1208000\" não é um CEP de 8 dígitos."},
        // the bank checks the payer's CNPJ as the government programs do
        {"a company CNPJ with a wrong check digit", "UPDATE GE_EMPRESAS SET NUM_DOC = '12345678000196' WHERE CODIGO = '0001'",
         "", "Erro na geração do arquivo.\nGeração interrompida: registro 1, campo Inscrição da empresa (Empresa 0001 - EMPRESA "
         "EXEMPLO LTDA): \"12345678000196\" tem dígitos verificadores errados; corrija o cadastro."},
        {"a company CNPJ of order 0000", "UPDATE GE_EMPRESAS SET NUM_DOC = '11222333000009' WHERE CODIGO = '0001'", "",
         "Erro na geração do arquivo.\nGeração interrompida: registro 1, campo Inscrição da empresa (Empresa 0001 - EMPRESA "
         "EXEMPLO LTDA): \"11222333000009\" é um CNPJ de ordem 0000, que não existe: os estabelecimentos são numerados a "
         "partir de 0001 (a matriz); corrija o cadastro."},
        {"a company CNPJ of zeros", "UPDATE GE_EMPRESAS SET NUM_DOC = '00000000000000' WHERE CODIGO = '0001'", "",
         "Erro na geração do arquivo.\nGeração interrompida: registro 1, campo Inscrição da empresa (Empresa 0001 - EMPRESA "
         "EXEMPLO LTDA): \"00000000000000\" é um número de um só dígito repetido, que não é de ninguém; corrija o cadastro."},
        {"no company CNPJ", "UPDATE GE_EMPRESAS SET NUM_DOC = NULL WHERE CODIGO = '0001'",
         "UPDATE GE_EMPRESAS SET NUM_DOC = '12345678000195' WHERE CODIGO = '0001'",
         "Erro na geração do arquivo.\nGeração interrompida: registro 1, campo Inscrição da empresa (Empresa 0001 - EMPRESA "
         "EXEMPLO LTDA): não informado no cadastro; o programa do governo o exige."},
    };
    for (const auto& c : casos) {
        executa(QString::fromUtf8(c.sql));
        mensagens().limpar();
        mensagens().responder(mbYes);
        teclaOk(f);
        ASSERT_EQ(mensagens().textos().size(), 2) << c.nome;
        EXPECT_EQ(mensagens().textos()[1].toStdString(), c.mensagem) << c.nome;
        EXPECT_EQ(conteudo(), "arquivo anterior") << c.nome;
        if (*c.desfaz)
            executa(QString::fromUtf8(c.desfaz));
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("Febraban-0001-2010-03.txt")});
}

}  // namespace

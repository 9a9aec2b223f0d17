// The partners' pró-labore receipts and the self-employed's payment receipts, opened by name and
// printed over the sample month: the self-employed's INSS in its block and never among the lines,
// the dismissed partners alone or the others, copies in a row, a long receipt on a second sheet,
// the net pay in words against the stored totals, the printer's bytes, and the checks before
// printing.
#include "CaminhosDaBuild.h"
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/RelatorioTest.h"

#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTest>

#include "controls/DBControls.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitReciboProLaboreAutonomos.h"
#include "report/ReportDataSource.h"
#include "support/FormNaTela.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

using Form = TfrmReciboProLaboreAutonomos;
constexpr int LinhasPorRecibo = 30;

// The lines of a page ruled into the table's columns.
int regradas(const QStringList& linhas)
{
    const QRegularExpression regrada(QStringLiteral(R"(^\s*\|.*\|\s*$)"));
    return int(std::count_if(linhas.cbegin(), linhas.cend(), [&](const QString& l) { return regrada.match(l).hasMatch(); }));
}

class ReciboProLabore : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereMovimentoExemplo(db());
        executa("UPDATE GE_EMPRESAS SET ID_LOGRADOURO = (SELECT ID FROM GE_LOGRADOURO WHERE ABREVIATURA = 'R'),"
                " ENDERECO = 'DAS FLORES', NUMERO = '123', TIPO_DOC = '3', NUM_DOC = '12345678000190',"
                " ID_CIDADE = (SELECT FIRST 1 ID FROM GE_CIDADES ORDER BY ID) WHERE ID = :E",
                {{"E", ids.empresa}});
        executa("UPDATE GE_PESSOAS SET DOCUMENTO = '12345678909', RG = '1234567', INSC_INSS = '12345678901', PIS = '10987654321'"
                " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
                {{"F", ids.pessoas.at(ex::Pessoa::Autonomo)}});
        cidade = valor("SELECT FIRST 1 NOME FROM GE_CIDADES ORDER BY ID").toString().trimmed();
    }

    // The form on the sample's company and month, the receipt's kind chosen by keyboard and every
    // person of that kind chosen; the persons the dialog listed.
    Form* abre(Form::TTipoRecibo tipo, QStringList* listados = nullptr, const QStringList& codigos = {})
    {
        auto* f = abreNaEmpresa<Form>("TfrmReciboProLaboreAutonomos", ex::referencia());
        if (!f)
            return nullptr;
        escolhe(f->cbTipoRelat, f->cbTipoRelat->itemText(tipo));
        const QStringList l = pessoas(f, codigos);
        if (listados)
            *listados = l;
        return f;
    }

    QByteArray imprimeEm(Form* f)
    {
        const QString caminho = pasta.filePath(QStringLiteral("recibos.txt"));
        QFile::remove(caminho);
        SetReportOutputFile(caminho);
        teclaOk(f);
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
    // The printed pages' lines, without the printer's start.
    static QList<QStringList> paginas(const QByteArray& bytes)
    {
        QList<QStringList> p;
        for (const QByteArray& pagina : bytes.mid(3).split('\f')) {
            if (pagina.isEmpty())
                continue;
            QStringList l = QString::fromLatin1(pagina).split(QStringLiteral("\r\n"));
            while (!l.isEmpty() && l.back().isEmpty())
                l.removeLast();
            p << l;
        }
        return p;
    }

    // A partner of the company with a monthly payment of these earnings (10,00 each) and one
    // deduction, with the stored totals.
    void socio(const char* codigo, const char* nome, int ganhos, const char* desconto, const QDate& desligamento = {})
    {
        NovoFuncionario n;
        n.idEmpresa = ids.empresa;
        n.codigo = QString::fromLatin1(codigo);
        n.tipoSade = QStringLiteral("1");
        n.admissao = QDate(2009, 1, 5);
        n.nomeRed = QString::fromLatin1(nome);
        const qint64 pessoa = insereFuncionario(db(), n);
        if (desligamento.isValid())
            executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = :D WHERE ID = :F", {{"D", desligamento}, {"F", pessoa}});
        executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO,"
                " CALCULA_COMPLEMENTOS) VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1090, '1', 'N', '2010-03-01', '2010-04-05', 'N')",
                {{"F", pessoa}});
        const QVariant movimento = valor("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F", {{"F", pessoa}});
        auto linha = [&](qint64 evento, const QString& v) {
            executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, :V)",
                    {{"M", movimento}, {"E", evento}, {"V", v}});
        };
        for (int i = 0; i < ganhos; ++i) {
            const QString c = QString::number(1001 + i);
            qint64 evento = valor("SELECT ID FROM FP_EVENTOS WHERE CODIGO = :C", {{"C", c}}).toLongLong();
            if (evento == 0)
                evento = insereEvento(db(), c, QStringLiteral("GANHO %1").arg(i + 1));
            linha(evento, QStringLiteral("10"));
        }
        const vcl::Currency d = *vcl::Currency::parse(QString::fromLatin1(desconto));
        linha(ids.eventos.at(5400), d.toString());
        const vcl::Currency vencimentos = vcl::Currency::fromDouble(10.0 * ganhos);
        for (const auto& [sistema, v] : {std::pair{4500, vencimentos}, std::pair{4550, d}, std::pair{4750, vencimentos - d}})
            linha(ids.eventos.at(sistema), v.toString());
    }

    QString cidade;
    ex::Ids ids;
};

// The self-employed receipt: the services group offered once a self-employed person is chosen;
// the INSS of the self-employed never among the lines, its base, rate and value in its block; the
// amount line with the net pay in words; the bytes as checked in. Without an INSS line it prints.
TEST_F(ReciboProLabore, TheSelfEmployedReceiptKeepsItsINSSInItsBlock)
{
    QStringList listados;
    Form* f = abre(Form::RPA, &listados);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(listados, QStringList{QStringLiteral("00005")});
    EXPECT_TRUE(f->gbServicoPresatados->isVisible());
    EXPECT_GE(f->height(), 538);
    EXPECT_LE(f->height(), 768);
    f->dtImpressao->setDate(QDate(2010, 4, 5));
    f->memoServicos->setFocus();
    QTest::keyClicks(f->memoServicos, QStringLiteral("MANUTENCAO DE COMPUTADORES"));
    testsupport::GuardaImagem(f, QStringLiteral("recibo-rpa-form.png"));
    const QByteArray bytes = imprimeEm(f);
    EXPECT_TRUE(semMensagens());
    testsupport::GuardaCopia(pasta.filePath(QStringLiteral("recibos.txt")), QStringLiteral("recibo-rpa.txt"));
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x1b" "C" "!")));
    QFile esperado(buildpaths::sourceDir(u"/tests/reppak/payroll/recibos/recibo-rpa.txt"));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, esperado.readAll()) << "printed into " << qPrintable(pasta.filePath(QStringLiteral("recibos.txt")));

    const QList<QStringList> p = paginas(bytes);
    ASSERT_EQ(p.size(), 1);
    const QString t = p[0].join(u'\n');
    EXPECT_TRUE(t.contains(QStringLiteral("Matricula             :CNPJ-12.345.678/0001-90")));
    EXPECT_TRUE(t.contains(QStringLiteral("MANUTENCAO DE COMPUTADORES")));
    EXPECT_TRUE(t.contains(QStringLiteral("importancia de R$ 890,00 * oitocentos e noventa reais  * *")));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(\|\s*0003\s*\|\s*REMUNERA)"))));
    EXPECT_FALSE(t.contains(QStringLiteral("0103"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(BASE DE CALCULO    :\s+1\.000,00)"))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(ALIQUOTA           :\s+11,00)"))));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(VALOR A RECOLHER   :\s+110,00)"))));
    EXPECT_TRUE(t.contains(QStringLiteral("C.P.F / RG : 12345678909 / 1234567")));
    EXPECT_TRUE(t.contains(QStringLiteral("LOCAL/DATA : %1, 05/04/2010").arg(cidade)));
    EXPECT_TRUE(t.contains(QStringLiteral("ASSINATURA :")));
    // one line and eight ruled lines: a table of nine
    EXPECT_EQ(regradas(p[0]), 9) << t.toStdString();
    f->close();

    // without the INSS line the receipt prints, its block at zero
    executa("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_EVENTO = :E", {{"E", ids.eventos.at(5450)}});
    f = abre(Form::RPA);
    ASSERT_NE(f, nullptr);
    const QString semINSS = QString::fromLatin1(imprimeEm(f));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(semINSS.contains(QRegularExpression(QStringLiteral(R"(VALOR A RECOLHER   :\s+0,00)"))));
    EXPECT_TRUE(semINSS.contains(QStringLiteral("REMUNERA")));
}

// "Imprimir Desligados" "SIM" prints the dismissed partners alone, "NÃO" the others; three copies
// are three identical receipts in a row; twelve lines go on to a second sheet "02" without the
// column rules' filler.
TEST_F(ReciboProLabore, PartnersDismissedOrNotInCopiesAndSheets)
{
    socio("00021", "SOCIO SAIU", 1, "1.00", QDate(2010, 2, 10));
    socio("00022", "SOCIO LONGO", 12, "2.00");
    const struct {
        const char* desligados;
        const char* vias;
        QStringList nomes;  // per printed page
        QStringList folhas;
    } casos[] = {
        {"SIM", "01", {"SOCIO SAIU"}, {"01"}},
        {"NÃO", "01", {"DANIEL", "SOCIO LONGO", "SOCIO LONGO"}, {"01", "01", "02"}},
        {"SIM", "03", {"SOCIO SAIU", "SOCIO SAIU", "SOCIO SAIU"}, {"01", "01", "01"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.desligados) + " " + c.vias);
        QStringList listados;
        Form* f = abre(Form::Socios, &listados);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(listados, (QStringList{QStringLiteral("00004"), QStringLiteral("00021"), QStringLiteral("00022")}));
        EXPECT_FALSE(f->gbServicoPresatados->isVisible());
        escolhe(f->cbImpDemitidos, u(c.desligados));
        digita(f->edtQtdVias, QString::fromLatin1(c.vias));
        const QList<QStringList> p = paginas(imprimeEm(f));
        EXPECT_TRUE(semMensagens());
        testsupport::GuardaCopia(pasta.filePath(QStringLiteral("recibos.txt")), QStringLiteral("recibo-pro-labore.txt"));
        ASSERT_EQ(p.size(), c.nomes.size());
        for (int i = 0; i < p.size(); ++i) {
            const QString t = p[i].join(u'\n');
            EXPECT_TRUE(t.contains(QStringLiteral("BENEF.   : ") + c.nomes[i])) << t.toStdString();
            EXPECT_TRUE(p[i].value(7).contains(QRegularExpression(QStringLiteral("\\b%1\\s*$").arg(c.folhas[i])))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("ASSINATURA :")));
            // the company's document, without the self-employed's registration label
            EXPECT_TRUE(t.contains(QStringLiteral("CNPJ-12.345.678/0001-90"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("Matricula"))) << t.toStdString();
            EXPECT_LE(p[i].size(), LinhasPorRecibo);
        }
        if (QByteArray(c.vias) == "03") {
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]);
        }
        if (p.size() == 3 && c.folhas[2] == QLatin1String("02")) {
            // nine lines on the first sheet, three and no filler on the second, the net pay there
            EXPECT_EQ(regradas(p[1]), 9);
            EXPECT_EQ(regradas(p[2]), 3 + 1);  // three lines and the INSS line
            EXPECT_FALSE(p[1].join(u'\n').contains(QStringLiteral("118,00")));
            EXPECT_TRUE(p[2].join(u'\n').contains(QStringLiteral("118,00")));
        }
        f->close();
    }
}

// The net pay in words on the exact amount; the lines add up to the stored earnings and
// deductions of the receipt, their difference the stored net pay.
TEST_F(ReciboProLabore, TheNetPayInWordsAndTheLinesAgreeWithTheStoredTotals)
{
    socio("00023", "SOCIO CERTO", 125, "15.44");
    Form* f = abre(Form::Socios, nullptr, {QStringLiteral("00023")});
    ASSERT_NE(f, nullptr);
    const QList<QStringList> p = paginas(imprimeEm(f));
    EXPECT_TRUE(semMensagens());
    ASSERT_FALSE(p.isEmpty());
    // the earnings' and deductions' columns of every sheet against the stored totals
    vcl::Currency vencimentos, descontos;
    auto moeda = [](const QString& c) {
        QString v = c.trimmed();
        return v.isEmpty() ? vcl::Currency() : *vcl::Currency::parse(v.remove(u'.').replace(u',', u'.'));
    };
    for (const QStringList& pagina : p)
        for (const QString& l : pagina)
            if (QRegularExpression(QStringLiteral(R"(^\s*\|\s*\d{4}\s*\|)")).match(l).hasMatch()) {
                vencimentos += moeda(l.mid(55, 13));
                descontos += moeda(l.mid(71, 13));
            }
    EXPECT_EQ(vencimentos, *vcl::Currency::parse(valor("SELECT CAST(SUM(VALOR) AS VARCHAR(20)) FROM RELATORIO_FOLHA_RODAPE_VIEW"
                                            " WHERE IDEVENTOSISTEMA = 4500 AND ID_FUNC_SADE ="
                                            " (SELECT ID FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00023')")
                                          .toString()));
    EXPECT_EQ(descontos.toBrazilian(), QStringLiteral("15,44"));
    EXPECT_EQ((vencimentos - descontos).toBrazilian(), QStringLiteral("1.234,56"));
    const QString t = p.back().join(u'\n');
    EXPECT_TRUE(t.contains(u("mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(Valor Liquido\s+1\.234,56)"))));
    f->close();
}

// Before printing: the receipt's kind, a person and a whole number of copies above zero.
TEST_F(ReciboProLabore, ChecksBeforePrinting)
{
    auto* f = abreNaEmpresa<Form>("TfrmReciboProLaboreAutonomos", ex::referencia());
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->ComboEditSelecaoFuncionario->isEnabled());
    EXPECT_EQ(f->edtQtdVias->text(), QStringLiteral("01"));
    EXPECT_EQ(f->dtImpressao->date(), QDate::currentDate());
    EXPECT_TRUE(imprimeEm(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Informe o tipo de relatório."));
    EXPECT_EQ(QApplication::focusWidget(), f->cbTipoRelat);
    mensagens().limpar();
    escolhe(f->cbTipoRelat, f->cbTipoRelat->itemText(Form::RPA));
    EXPECT_TRUE(f->ComboEditSelecaoFuncionario->isEnabled());
    EXPECT_TRUE(imprimeEm(f).isEmpty());
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, u("Selecione um funcionário válido."));
    EXPECT_EQ(QApplication::focusWidget(), f->ComboEditSelecaoFuncionario);
    mensagens().limpar();
    // the cost centres offered are those of the self-employed's movement: none
    EXPECT_EQ(centros(f), QStringList{QString()});
    pessoas(f);
    for (const char* vias : {"0", "00"}) {
        digita(f->edtQtdVias, QString::fromLatin1(vias));
        EXPECT_TRUE(imprimeEm(f).isEmpty());
        ASSERT_EQ(mensagens().mostradas().size(), 1u) << vias;
        EXPECT_EQ(mensagens().mostradas()[0].text, u("Entre com uma quantidade de vias válida."));
        mensagens().limpar();
    }
    // another kind empties the choice and takes the services group away
    escolhe(f->cbTipoRelat, f->cbTipoRelat->itemText(Form::Socios));
    EXPECT_TRUE(f->FuncionariosClientDataSet.empty());
    EXPECT_FALSE(f->gbServicoPresatados->isVisible());
}

// The figures are those of the receipt's own payment: an advance of the month adds nothing to the
// monthly receipt's net pay. With no event configured for the self-employed's INSS, nothing is
// left out of the lines and the receipt prints.
TEST_F(ReciboProLabore, TheFiguresAreThoseOfTheReceiptsPaymentAndNoINSSEventLeavesNothingOut)
{
    executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO,"
            " CALCULA_COMPLEMENTOS) VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1089, '1', 'N', '2010-03-01', '2010-03-20', 'N')",
            {{"F", ids.pessoas.at(ex::Pessoa::Socio)}});
    const QVariant adiantamento = valor("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = 1089",
                                        {{"F", ids.pessoas.at(ex::Pessoa::Socio)}});
    for (const int sistema : {200, 4500, 4750})
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 100)",
                {{"M", adiantamento}, {"E", ids.eventos.at(sistema)}});
    Form* f = abre(Form::Socios, nullptr, {QStringLiteral("00004")});
    ASSERT_NE(f, nullptr);
    const QString t = QString::fromLatin1(imprimeEm(f));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral(R"(Valor Liquido\s+2\.550,44)")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("dois mil, quinhentos e cinquenta reais e quarenta e quatro centavos")));
    for (auto it = f->SqlImpressos.cbegin(); it != f->SqlImpressos.cend(); ++it)
        for (const char* literal : {"2010", "1090", "4750", "5450"})
            EXPECT_FALSE(it.value().texto.contains(QLatin1String(literal))) << qPrintable(it.key()) << " " << literal;
    f->close();

    executa("DELETE FROM FP_EVENTOS_SISTEMA_CONFIG WHERE IDEVENTOSISTEMA = 5450");
    f = abre(Form::RPA);
    ASSERT_NE(f, nullptr);
    const QString rpa = QString::fromLatin1(imprimeEm(f));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(rpa.contains(QStringLiteral("REMUNERA")));
    EXPECT_TRUE(rpa.contains(QStringLiteral("0103"))) << rpa.toStdString();
}

// In developer mode, ticked, the receipt prints from the developer's own template when there is
// one, and the statements are kept beside it.
TEST_F(ReciboProLabore, TheDeveloperPrintsFromTheTemplateInHisFolder)
{
    qputenv("XDG_DATA_HOME", QDir(pasta.path()).filePath(QStringLiteral("dados")).toLocal8Bit());
    const QDir desenvolvedor(PastaDesenvolvedor());
    ASSERT_TRUE(desenvolvedor.absolutePath().startsWith(pasta.path()));
    ASSERT_TRUE(QDir().mkpath(desenvolvedor.absolutePath()));
    QFile modelo(QStringLiteral(":/reports/ReciboRPA.json"));
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    QFile alterado(desenvolvedor.filePath(QStringLiteral("ReciboRPA.json")));
    ASSERT_TRUE(alterado.open(QIODevice::WriteOnly));
    alterado.write(modelo.readAll().replace("A U T O N O M O", "T E S T E"));
    alterado.close();
    for (const bool ligado : {false, true}) {
        SetModoDesenvolvedor(ligado);
        Form* f = abre(Form::RPA);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->cbDesigner->isHidden(), !ligado);
        if (ligado)
            alterna(f->cbDesigner);
        const QString t = QString::fromLatin1(imprimeEm(f));
        SetModoDesenvolvedor(false);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(t.contains(QStringLiteral("T E S T E")), ligado);
        EXPECT_EQ(QFile::exists(desenvolvedor.filePath(QStringLiteral("sqlrecibo.txt"))), ligado);
        f->close();
    }
}

TEST(ReciboProLaboreFuncoes, TheAmountLineAndTheColumnRules)
{
    const QString linha = Form::LinhaValor(*vcl::Currency::parse(QStringLiteral("1234.56")));
    EXPECT_EQ(linha.size(), 140);
    EXPECT_TRUE(linha.startsWith(u("importancia de R$ 1234,56 * mil, duzentos e trinta e quatro reais e cinquenta e seis centavos  * *")))
        << linha.toStdString();
    EXPECT_TRUE(Form::LinhaValor(vcl::Currency()).isEmpty());
    Form f;
    for (const auto& [n, regras] : {std::pair{0, 8}, std::pair{1, 7}, std::pair{8, 0}, std::pair{9, 0}}) {
        f.CompletaDivisaoColuna(n);
        EXPECT_EQ(f.tabEspaco->rowCount(), regras) << n;
    }
    f.CompletaDivisaoColuna(3);
    f.CompletaDivisaoColuna(10);  // past the table: the rules stay
    EXPECT_EQ(f.tabEspaco->rowCount(), 5);
}

}  // namespace

namespace {

// "Data para Impressão" is typed as every other day of the program, with its slashes or without;
// a day of no calendar is said on leaving it forwards, while Shift+Tab goes back with it as typed
// and the printing asks for it.
TEST_F(ReciboProLabore, ThePrintingDayIsTypedAsEveryOtherDay)
{
    Form* f = abre(Form::Socios, nullptr, {QStringLiteral("00004")});
    ASSERT_NE(f, nullptr);
    const QString invalida = u("Data inválida: \"31/02/2010\".\rDigite a data como 06/03/2010.");
    const struct {
        const char* digitado;
        Qt::Key tecla;
        QDate data;
        bool sai;
        QString mensagem;
    } casos[] = {
        {"06/03/2010", Qt::Key_Tab, QDate(2010, 3, 6), true, QString()},
        {"05042010", Qt::Key_Tab, QDate(2010, 4, 5), true, QString()},
        {"31/02/2010", Qt::Key_Tab, QDate(), false, u("\"31/02/2010\" não é uma data: fevereiro de 2010 tem 28 dias.")},
        {"31/02/2010", Qt::Key_Backtab, QDate(), true, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + (c.tecla == Qt::Key_Tab ? " Tab" : " Shift+Tab"));
        f->dtImpressao->setFocus(Qt::TabFocusReason);
        f->dtImpressao->selectAll();
        QTest::keyClicks(f->dtImpressao, u(c.digitado));
        mensagens().limpar();
        tecla(f, c.tecla, c.tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(f->dtImpressao->date(), c.data);
        EXPECT_EQ(f->dtImpressao->hasFocus(), !c.sai);
        EXPECT_EQ(mensagens().textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        QApplication::processEvents();  // what the event loop does between two keys of the clerk
    }
    // left wrong by Shift+Tab, shown as typed: OK says it again and prints nothing
    EXPECT_EQ(f->dtImpressao->text(), QStringLiteral("31/02/2010"));
    mensagens().limpar();
    EXPECT_TRUE(imprimeEm(f).isEmpty());
    EXPECT_EQ(mensagens().textos(), QStringList{invalida});
    EXPECT_TRUE(f->dtImpressao->hasFocus());
    f->close();
}

}  // namespace

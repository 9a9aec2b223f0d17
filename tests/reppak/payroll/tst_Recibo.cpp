// The payslips, opened by name and printed over the sample month: each payslip's lines against its
// stored totals, one payslip per person and cost centre, the sheets and copies of the plain
// format, the continuous forms' bytes, the texts the parameters choose, the second instalment of
// the 13th salary, and the checks before printing.
#include "CaminhosDaBuild.h"
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/RelatorioTest.h"
#include "support/FolhaCalculada.h"
#include "support/ReportText.h"

#include <cstdlib>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "controls/DBControls.h"
#include "calculo/UnitArredondamento.h"
#include "core/GlobalDataModule.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitRecibo.h"
#include "report/ReportDataSource.h"

#include "../../calcpak/engine/FolhaDeTeste.h"
#include "support/FormNaTela.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

QString u(const char* t) { return QString::fromUtf8(t); }

class Recibo : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereMovimentoExemplo(db());
        // what the header prints beside the sample: the company's address and document, the job
        // title's CBO, Ana's CPF
        executa("UPDATE GE_EMPRESAS SET ID_LOGRADOURO = (SELECT ID FROM GE_LOGRADOURO WHERE ABREVIATURA = 'R'),"
                " ENDERECO = 'DAS FLORES', NUMERO = '123', COMPLEMENTO = 'SALA 4', TIPO_DOC = '3',"
                " NUM_DOC = '12345678000190' WHERE ID = :E",
                {{"E", ids.empresa}});
        executa("UPDATE FP_CARGOS SET CBO = (SELECT ID FROM FP_CBO WHERE CODIGO = '411005')");
        executa("UPDATE GE_PESSOAS SET DOCUMENTO = '12345678909' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE"
                " WHERE ID = :F)",
                {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    }

    // The form on the sample's company and month with every person and cost centre chosen.
    TfrmRecibo* abreRecibo(TfrmRecibo::TTipoRecibo tipo = TfrmRecibo::Branco)
    {
        auto* f = abreNaEmpresa<TfrmRecibo>("TfrmRecibo", ex::referencia());
        if (!f)
            return nullptr;
        escolhe(f->cbTipo, f->cbTipo->itemText(tipo));
        centros(f);
        pessoas(f);
        return f;
    }

    // OK into a file of that name: the plain sheets' text, or the continuous forms' bytes.
    QByteArray imprimeEm(TfrmRecibo* f, const QString& nome)
    {
        const QString caminho = pasta.filePath(nome);
        QFile::remove(caminho);
        SetReportOutputFile(caminho);
        teclaOk(f);
        if (nome.endsWith(QLatin1String(".pdf")))
            return pdfText(caminho).toUtf8();
        QFile arquivo(caminho);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    }
    QStringList paginas(TfrmRecibo* f)
    {
        QStringList p = QString::fromUtf8(imprimeEm(f, QStringLiteral("recibos.pdf"))).split(u'\f');
        while (!p.isEmpty() && p.back().trimmed().isEmpty())
            p.removeLast();
        return p;
    }

    // A person of the company with a monthly payment of n earnings of 10,00 each (events 1001...).
    void pessoaComLinhas(int n)
    {
        const qint64 pessoa = insereFuncionario(db(), {ids.empresa, QStringLiteral("00011"), QStringLiteral("0"), QDate(2009, 1, 5),
                                                       QStringLiteral("ZECA")});
        executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO,"
                " CALCULA_COMPLEMENTOS) VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1090, '1', 'N', '2010-03-01', '2010-04-05', 'N')",
                {{"F", pessoa}});
        const QVariant movimento = valor("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F", {{"F", pessoa}});
        for (int i = 0; i < n; ++i) {
            const qint64 evento = insereEvento(db(), QString::number(1001 + i), QStringLiteral("GANHO %1").arg(i + 1));
            executa("UPDATE FP_EVENTOS SET CLASSE = '1' WHERE ID = :E", {{"E", evento}});
            executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 10)",
                    {{"M", movimento}, {"E", evento}});
        }
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, :V)",
                {{"M", movimento}, {"E", ids.eventos.at(4750)}, {"V", 10 * n + 7}});
    }

    void parametro(int numero, const char* valor_)
    {
        executa("INSERT INTO FP_PARAMETRO_VALORES (ID_PARAMETRO, VALOR) VALUES (:P, :V)", {{"P", numero}, {"V", u(valor_)}});
    }

    // The amounts of a text.
    static QStringList valores(const QString& texto)
    {
        QStringList v;
        for (auto it = QRegularExpression(QStringLiteral(R"((?<![\d,.])\d{1,3}(?:\.\d{3})*,\d\d(?![\d]))")).globalMatch(texto);
             it.hasNext();)
            v << it.next().captured(0);
        return v;
    }
    static vcl::Currency moeda(QString t) { return vcl::Currency::parse(t.remove(u'.').replace(u',', u'.')).value_or(vcl::Currency()); }
    // The amounts of the first line after a caption that has any.
    static QStringList abaixo(const QString& pagina, const QString& rotulo)
    {
        const QStringList linhas = pagina.split(u'\n');
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(rotulo))
                for (int j = i + 1; j < linhas.size(); ++j)
                    if (!valores(linhas[j]).isEmpty())
                        return valores(linhas[j]);
        return {};
    }

    ex::Ids ids;
};

// Each payslip's earnings add up to its "Total de Vencimentos", its deductions to "Total de
// Descontos", and their difference is the net pay stored for that person and cost centre; other
// events and lines of no value never print.
TEST_F(Recibo, EachPayslipAddsUpToTheStoredTotalsOfItsCostCentre)
{
    TfrmRecibo* f = abreRecibo();
    ASSERT_NE(f, nullptr);
    const QStringList p = paginas(f);
    testsupport::GuardaImagem(f, QStringLiteral("recibo-form.png"));
    testsupport::GuardaCopia(pasta.filePath(QStringLiteral("recibos.pdf")), QStringLiteral("recibo.pdf"));
    EXPECT_TRUE(semMensagens());
    const struct {
        const char* pessoa;
        const char* centro;
        const char* liquido;
    } esperados[] = {
        // by code; Bruno, dismissed in the month, is left out
        {"00001 ANA", "001.000.0001", "810,26"},
        {"00001 ANA", "002.000.0001", "540,18"},
        {"00003 CARLA", "001.000.0001", "108,00"},
        {"00004 DANIEL", nullptr, "2.550,44"},
        {"00005 EDUARDO", nullptr, "890,00"},
    };
    ASSERT_EQ(p.size(), int(std::size(esperados))) << p.join(u'\f').toStdString();
    QHash<QString, char> classes;
    for (const ex::Evento& e : ex::Eventos)
        classes.insert(QString::fromLatin1(e.codigo), e.classe);
    for (int i = 0; i < p.size(); ++i) {
        const QString& pagina = p[i];
        SCOPED_TRACE(pagina.toStdString());
        const auto& e = esperados[i];
        EXPECT_TRUE(pagina.simplified().contains(u(e.pessoa).simplified()));
        if (e.centro)
            EXPECT_TRUE(pagina.contains(u(e.centro)));
        else
            EXPECT_FALSE(pagina.contains(QStringLiteral("000.0001")));
        // the lines: code, description, reference and the value in its column
        vcl::Currency vencimentos, descontos;
        int linhas = 0;
        for (const QString& l : pagina.split(u'\n')) {
            const auto m = QRegularExpression(QStringLiteral(R"(^\s*(\d{4})\s)")).match(l);
            if (!m.hasMatch() || !classes.contains(m.captured(1)))
                continue;
            ++linhas;
            const char classe = classes.value(m.captured(1));
            EXPECT_NE(classe, '3') << l.toStdString();
            const QString v = valores(l).back();
            (classe == '1' ? vencimentos : descontos) += moeda(v);
        }
        EXPECT_GT(linhas, 0);
        const QStringList totais = abaixo(pagina, QStringLiteral("Total de Vencimentos"));
        ASSERT_EQ(totais.size(), 2);
        EXPECT_EQ(moeda(totais[0]), vencimentos);
        EXPECT_EQ(moeda(totais[1]), descontos);
        EXPECT_EQ(abaixo(pagina, QStringLiteral("Valor Liquido")), QStringList{u(e.liquido)});
        EXPECT_EQ(moeda(u(e.liquido)), vencimentos - descontos);
        EXPECT_TRUE(pagina.contains(QStringLiteral("03/2010")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("R DAS FLORES, 123, SALA 4")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("12.345.678/0001-90")));
    }
    EXPECT_TRUE(p[0].contains(QStringLiteral("123.456.789-09")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("4110-05")));
    // Ana's income tax bracket and her whole base over both cost centres (1.602,00 + 1.068,00) on
    // each payslip, whose tax line says it is her tax shared; the others' taxes are their own;
    // the self-employed's income tax of 0
    EXPECT_EQ(abaixo(p[0], QStringLiteral("Faixa IRRF")), (QStringList{"0,00", "1.800,00", "1.800,00", "144,00", "2.670,00", "15,00"}));
    EXPECT_EQ(abaixo(p[1], QStringLiteral("Faixa IRRF")).mid(4), (QStringList{"2.670,00", "15,00"}));
    for (int i = 0; i < p.size(); ++i) {
        const QStringList irrf = p[i].split(u'\n').filter(QRegularExpression(QStringLiteral(R"(^\s*0201\s)")));
        if (!irrf.isEmpty()) {
            EXPECT_EQ(irrf[0].contains(QStringLiteral("IRRF PROPORCIONAL")), i < 2) << irrf[0].toStdString();
        }
    }
    EXPECT_FALSE(p[4].contains(QStringLiteral("0206")));
    // with the dismissed: Bruno's too
    escolhe(f->cbImpDemitidos, QStringLiteral("SIM"));
    EXPECT_EQ(paginas(f).size(), 6);
}

// A net pay the movement does not hold (older data: a calculation that failed stored it null)
// prints blank on the payslip, never 0,00; the other payslips keep theirs.
TEST_F(Recibo, ANetPayTheMovementDoesNotHoldPrintsBlankNotZero)
{
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = NULL WHERE ID_EVENTO = :E AND ID_MOVIMENTO IN (SELECT ID FROM "
            "FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = 1090)",
            {{"E", ids.eventos.at(4750)}, {"F", ids.pessoas.at(ex::Pessoa::Carla)}});
    TfrmRecibo* f = abreRecibo();
    ASSERT_NE(f, nullptr);
    const QStringList p = paginas(f);
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(abaixo(p[1], QStringLiteral("Valor Liquido")), QStringList{QStringLiteral("540,18")});
    testsupport::GuardaCopia(pasta.filePath(QStringLiteral("recibos.pdf")), QStringLiteral("recibo-sem-liquido.pdf"));
    const QString& carla = p[2];
    ASSERT_TRUE(carla.contains(QStringLiteral("CARLA")));
    const qsizetype liquido = carla.indexOf(QStringLiteral("Valor Liquido"));
    const qsizetype seguinte = carla.indexOf(QStringLiteral("Salario Base"));
    ASSERT_GE(liquido, 0);
    ASSERT_GT(seguinte, liquido);
    EXPECT_EQ(valores(carla.mid(liquido, seguinte - liquido)), QStringList()) << carla.toStdString();
    EXPECT_EQ(abaixo(carla, QStringLiteral("Total de Vencimentos")), (QStringList{"900,00", "792,00"}));
}

// A payslip goes on in further sheets numbered from "01", its footer figures on the last; on plain
// sheets every sheet prints in its copies one after the other.
TEST_F(Recibo, LongPayslipsTakeSheetsAndThePlainOnesTheirCopies)
{
    const struct {
        TfrmRecibo::TTipoRecibo tipo;
        int linhas;
        const char* vias;
        QStringList folhas;  // sheet/copy and whether the footer figures print, per printed sheet
    } casos[] = {
        {TfrmRecibo::Branco, 0, "1", {"1/1 S"}},
        {TfrmRecibo::Branco, 16, "1", {"1/1 N", "2/1 S"}},
        {TfrmRecibo::Branco, 17, "2", {"1/1 N", "1/2 N", "2/1 S", "2/2 S"}},
        {TfrmRecibo::Pro, 15, "", {"1/1 S"}},
        {TfrmRecibo::Pro, 16, "", {"1/1 N", "2/1 S"}},
        {TfrmRecibo::Lab, 17, "", {"1/1 S"}},
        {TfrmRecibo::Lab, 35, "", {"1/1 N", "2/1 N", "3/1 S"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 lines, format %2").arg(c.linhas).arg(int(c.tipo)).toStdString());
        executa("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO IN (SELECT M.ID FROM FP_MOVIMENTO M"
                " JOIN FP_FUNCIONARIO_SADE F ON F.ID = M.ID_FUNC_SADE WHERE F.CODIGO = '00011')");
        executa("DELETE FROM FP_MOVIMENTO WHERE ID_FUNC_SADE IN (SELECT ID FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00011')");
        executa("DELETE FROM FP_FUNCIONARIO_SADE WHERE CODIGO = '00011'");
        executa("DELETE FROM FP_EVENTOS WHERE CODIGO BETWEEN '1001' AND '1999'");
        pessoaComLinhas(c.linhas);
        auto* f = abreNaEmpresa<TfrmRecibo>("TfrmRecibo", ex::referencia());
        ASSERT_NE(f, nullptr);
        escolhe(f->cbTipo, f->cbTipo->itemText(c.tipo));
        EXPECT_EQ(f->edtQtdVias->isEnabled(), c.tipo == TfrmRecibo::Branco);
        if (c.tipo == TfrmRecibo::Branco)
            digita(f->edtQtdVias, QString::fromLatin1(c.vias));
        centros(f);
        pessoas(f, {QStringLiteral("00011")});
        const QString texto = QString::fromLatin1(imprimeEm(f, c.tipo == TfrmRecibo::Branco ? QStringLiteral("zeca.pdf") : QStringLiteral("zeca.txt")));
        EXPECT_TRUE(semMensagens());
        ASSERT_TRUE(f->RecibosImpressos);
        QStringList folhas;
        const vcl::ReportTable& t = *f->RecibosImpressos;
        for (int r = 0; r < t.rowCount(); ++r)
            folhas << QStringLiteral("%1/%2 %3").arg(t.value(r, QStringLiteral("NUMERO_RECIBO")).toString(),
                                                    t.value(r, QStringLiteral("NUMERO_VIA")).toString(),
                                                    t.value(r, QStringLiteral("IMP_VALORES_RODAPE")).toString());
        EXPECT_EQ(folhas, c.folhas);
        // every line once in each copy; the net pay on the last sheet of each copy
        const int vias = c.tipo == TfrmRecibo::Branco ? QByteArray(c.vias).toInt() : 1;
        for (int i = 0; i < c.linhas; ++i)
            EXPECT_EQ(int(texto.count(QRegularExpression(QStringLiteral("GANHO %1\\b").arg(i + 1)))), vias) << i;
        const QString liquido = QString::number(10 * c.linhas + 7) + QStringLiteral(",00");
        EXPECT_EQ(int(texto.count(QRegularExpression(QStringLiteral("(?<![\\d.])%1").arg(liquido)))), vias) << texto.toStdString();
        // the last sheet's number
        EXPECT_TRUE(texto.contains(QStringLiteral(" %1").arg(c.folhas.size() / vias, 2, 10, QLatin1Char('0')))) << texto.toStdString();
        f->close();
    }
}

// The continuous forms as the printer gets them: "Pró" byte for byte as checked in (36 lines a
// payslip after ESC "C" 36), "Lab" 33 lines a payslip after ESC "C" 33 and DC2.
TEST_F(Recibo, ContinuousFormsAreThePrintersBytes)
{
    const struct {
        TfrmRecibo::TTipoRecibo tipo;
        QByteArray inicio;
        int linhas;
        const char* fixa;
    } casos[] = {
        {TfrmRecibo::Pro, QByteArray("\x1b" "C" "\x24"), 36, "recibo-pro.txt"},
        {TfrmRecibo::Lab, QByteArray("\x1b" "C" "\x21" "\x12"), 33, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        TfrmRecibo* f = abreRecibo(c.tipo);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->edtQtdVias->isEnabled());
        const QByteArray bytes = imprimeEm(f, QStringLiteral("recibos.txt"));
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(bytes.startsWith(c.inicio));
        // five payslips of one sheet each, no form feed: the form length moves the paper
        EXPECT_EQ(bytes.count("\r\n"), 5 * c.linhas);
        EXPECT_FALSE(bytes.contains('\f'));
        if (c.fixa) {
            QFile esperado(buildpaths::sourceDir(u"/tests/reppak/payroll/recibos/") + QString::fromLatin1(c.fixa));
            ASSERT_TRUE(esperado.open(QIODevice::ReadOnly)) << qPrintable(pasta.filePath(QStringLiteral("recibos.txt")));
            EXPECT_EQ(bytes, esperado.readAll()) << "printed into " << qPrintable(pasta.filePath(QStringLiteral("recibos.txt")));
        }
        f->close();
    }
}

// What the parameters choose: the month's form (160), the birthday text (150) on the payslips of
// those born in the month, the bank line (180) in place of the first message, the signature rules
// of the plain sheets (170), hours as hours and minutes (30).
TEST_F(Recibo, TheParametersChooseTheTextsOfThePayslip)
{
    executa("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1980-03-09' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE"
            " WHERE ID = :F)",
            {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    executa("UPDATE GE_PESSOAS SET DATA_NASCIMENTO = '1980-04-09' WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE"
            " WHERE ID = :F)",
            {{"F", ids.pessoas.at(ex::Pessoa::Carla)}});
    executa("INSERT INTO GE_AGENCIAS (ID, CODIGO, DESCRICAO, ID_BANCO) SELECT 1, '01234', 'CENTRO', ID FROM GE_BANCOS"
            " WHERE CODIGO = '001'");
    executa("UPDATE FP_FUNCIONARIO_SADE SET ID_AGENCIA = 1, CONTA_PAGAMENTO = '55123' WHERE ID = :F",
            {{"F", ids.pessoas.at(ex::Pessoa::Carla)}});
    const QString banco = valor("SELECT NOME FROM GE_BANCOS WHERE CODIGO = '001'").toString().trimmed();
    parametro(150, "FELIZ ANIVERSARIO!");
    parametro(160, "2");
    parametro(180, "1");
    parametro(30, "1");
    executa("UPDATE FP_EVENTOS SET TIPO = 'H' WHERE CODIGO = '0001'");
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET REFERENCIA = 30.5 WHERE ID_EVENTO = :E", {{"E", ids.eventos.at(50)}});

    TfrmRecibo* f = abreRecibo(TfrmRecibo::Pro);
    ASSERT_NE(f, nullptr);
    escolhe(f->cbMsgAniversario, QStringLiteral("SIM"));
    digita(f->edtMsg1, QStringLiteral("Boas festas"));
    digita(f->edtMsg2, QStringLiteral("Segunda frase"));
    const QStringList linhas = QString::fromLatin1(imprimeEm(f, QStringLiteral("recibos.txt"))).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(semMensagens());
    auto payslip = [&](int i) { return linhas.mid(i * 36, 36); };
    const QStringList ana = payslip(0), carla = payslip(2);
    EXPECT_TRUE(ana[3].contains(QStringLiteral("mar/2010"))) << ana[3].toStdString();
    // Ana, born in March, without an account: the first message line empty, the first message below
    EXPECT_TRUE(ana[26].contains(QStringLiteral("FELIZ ANIVERSARIO!"))) << ana.join(u'\n').toStdString();
    EXPECT_EQ(ana[27].trimmed(), QString());
    EXPECT_EQ(ana[28].left(60).trimmed(), QStringLiteral("Boas festas"));
    EXPECT_FALSE(linhas.join(u'\n').contains(QStringLiteral("Segunda frase")));
    // the totals move right beside the birthday text
    EXPECT_GT(ana[26].indexOf(QStringLiteral("989,74")), carla[26].indexOf(QStringLiteral("792,00")));
    EXPECT_TRUE(ana[11].contains(QStringLiteral("30,30"))) << ana[11].toStdString();
    EXPECT_FALSE(carla[26].contains(QStringLiteral("FELIZ")));
    EXPECT_EQ(carla[27].left(60).trimmed(), QStringLiteral("Bco.: %1 Ag.: 01234 C/C : 55123").arg(banco));
    EXPECT_EQ(carla[28].left(60).trimmed(), QStringLiteral("Boas festas"));
    f->close();

    // the plain sheets' signature rules, printed unless parameter 170 says "2"
    for (const char* assinatura : {"1", "2"}) {
        executa("DELETE FROM FP_PARAMETRO_VALORES WHERE ID_PARAMETRO = 170");
        parametro(170, assinatura);
        TfrmRecibo* b = abreRecibo(TfrmRecibo::Branco);
        ASSERT_NE(b, nullptr);
        const QString texto = QString::fromUtf8(imprimeEm(b, QStringLiteral("recibos.pdf")));
        EXPECT_EQ(texto.contains(u("ASSINATURA DO FUNCIONÁRIO")), QByteArray(assinatura) == "1") << texto.toStdString();
        b->close();
    }
}

// The footer figures are those of the payslip's own payment: a second monthly payment of the month
// (sequence 2) neither adds its lines nor its totals to the first's.
TEST_F(Recibo, TheFooterFiguresAreThoseOfThePayslipsSequence)
{
    executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF, DATAPAGAMENTO,"
            " CALCULA_COMPLEMENTOS) VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1090, '2', 'N', '2010-03-01', '2010-04-05', 'N')",
            {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    const QVariant segundo = valor("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND SEQUENCIA = '2'",
                                   {{"F", ids.pessoas.at(ex::Pessoa::Ana)}});
    for (const auto& [sistema, v] : {std::pair{50, "250.00"}, std::pair{4500, "250.00"}, std::pair{4550, "0.00"},
                                     std::pair{4750, "250.00"}})
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (:M, :C, :E, :V)",
                {{"M", segundo}, {"C", ids.centros.at(ex::Centro::Producao)}, {"E", ids.eventos.at(sistema)}, {"V", u(v)}});
    const struct {
        const char* sequencia;
        QStringList totais;
        QStringList liquido;
    } casos[] = {{"1", {"1.800,00", "989,74"}, {"810,26"}}, {"2", {"250,00", "0,00"}, {"250,00"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sequencia);
        auto* f = abreNaEmpresa<TfrmRecibo>("TfrmRecibo", ex::referencia());
        ASSERT_NE(f, nullptr);
        escolhe(f->cbTipo, f->cbTipo->itemText(TfrmRecibo::Branco));
        escolhe(f->cbSequencia, QString::fromLatin1(c.sequencia));
        centros(f, {QStringLiteral("0010000001")});
        pessoas(f, {QStringLiteral("00001")});
        const QStringList p = paginas(f);
        EXPECT_TRUE(semMensagens());
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(abaixo(p[0], QStringLiteral("Total de Vencimentos")), c.totais);
        EXPECT_EQ(abaixo(p[0], QStringLiteral("Valor Liquido")), c.liquido);
        // every value of the statements bound, none written into them
        for (auto it = f->SqlImpressos.cbegin(); it != f->SqlImpressos.cend(); ++it) {
            for (const char* literal : {"2010", "1090", "4750"})
                EXPECT_FALSE(it.value().texto.contains(QLatin1String(literal))) << qPrintable(it.key()) << " " << literal;
            for (auto q = QRegularExpression(QStringLiteral("'[^']*'")).globalMatch(it.value().texto); q.hasNext();) {
                const QString aspas = q.next().captured(0);
                // beside those, only the names of the run's lists of chosen ids
                static const QStringList permitidos{"'|'", "'3'", "'EMPRESAS'", "'FUNCIONARIOS'", "'CENTROS'", "'SEM_CENTRO'"};
                EXPECT_TRUE(permitidos.contains(aspas)) << qPrintable(it.key()) << " " << qPrintable(aspas);
            }
        }
        f->close();
    }
}

// Before printing: a company, a person and, on plain sheets, a number of copies above zero; the
// statements are kept for the developer only in developer mode, never in the current folder.
TEST_F(Recibo, ChecksBeforePrintingAndTheStatementsOnlyInDeveloperMode)
{
    qputenv("XDG_DATA_HOME", QDir(pasta.path()).filePath(QStringLiteral("dados")).toLocal8Bit());
    const QDir desenvolvedor(PastaDesenvolvedor());
    ASSERT_TRUE(desenvolvedor.absolutePath().startsWith(pasta.path()));
    const struct {
        bool pessoas;
        const char* vias;
        const char* mensagem;
    } casos[] = {
        {false, "1", "Selecione um funcionário válido."},
        {true, "0", "Entre com uma quantidade de vias válida."},
        {true, "", "Entre com uma quantidade de vias válida."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto* f = abreNaEmpresa<TfrmRecibo>("TfrmRecibo", ex::referencia());
        ASSERT_NE(f, nullptr);
        escolhe(f->cbTipo, f->cbTipo->itemText(TfrmRecibo::Branco));
        digita(f->edtQtdVias, QString::fromLatin1(c.vias));
        if (!*c.vias)
            QTest::keyClick(f->edtQtdVias, Qt::Key_Delete);
        if (c.pessoas)
            pessoas(f);
        EXPECT_TRUE(imprimeEm(f, QStringLiteral("recibos.pdf")).isEmpty());
        ASSERT_EQ(mensagens().mostradas().size(), 1u);
        EXPECT_EQ(mensagens().mostradas()[0].text, u(c.mensagem));
        EXPECT_EQ(f->focusWidget(), c.pessoas ? static_cast<QWidget*>(f->edtQtdVias) : f->ComboEditSelecaoFuncionario);
        if (!c.pessoas) {
            // the clerk's next key is on the persons: F2 lists them
            EXPECT_EQ(QApplication::focusWidget(), f->ComboEditSelecaoFuncionario);
            bool listou = false;
            comModal([&] { tecla(f, Qt::Key_F2); },
                     [&](QWidget* w) {
                         listou = qobject_cast<TfrmPadraoSelecaoDlgAux*>(w) != nullptr;
                         QTest::keyClick(w, Qt::Key_Escape);
                     });
            EXPECT_TRUE(listou);
        }
        mensagens().limpar();
        f->close();
    }

    // off: the box hidden, nothing written here or in the current folder
    const QString atual = QDir::current().filePath(QStringLiteral("sqlrecibo.txt"));
    QFile::remove(atual);
    TfrmRecibo* f = abreRecibo();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->cbDesigner->isHidden());
    EXPECT_FALSE(imprimeEm(f, QStringLiteral("recibos.pdf")).isEmpty());
    EXPECT_FALSE(QFile::exists(atual));
    EXPECT_FALSE(desenvolvedor.exists());
    f->close();
    // on and ticked: the statements with their values in the developer's folder
    SetModoDesenvolvedor(true);
    f = abreRecibo();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->cbDesigner->isHidden());
    f->cbDesigner->setFocus();
    QTest::keyClick(f->cbDesigner, Qt::Key_Space);
    EXPECT_FALSE(imprimeEm(f, QStringLiteral("recibos.pdf")).isEmpty());
    SetModoDesenvolvedor(false);
    EXPECT_FALSE(QFile::exists(atual));
    QFile sql(desenvolvedor.filePath(QStringLiteral("sqlrecibo.txt")));
    ASSERT_TRUE(sql.open(QIODevice::ReadOnly));
    const QByteArray d = sql.readAll();
    EXPECT_TRUE(d.contains("sSql_Cabecalho:")) << d.constData();
    EXPECT_TRUE(d.contains("relatorio_folha_rodape_view.sequencia = :SEQUENCIA")) << d.constData();
    EXPECT_TRUE(semMensagens());
}

// A month that cannot be read or a company that does not exist is left by Shift+Tab as typed and
// without a word, to mend what is above; OK then says why, prints nothing and takes the clerk back.
TEST_F(Recibo, AWrongMonthOrCompanyLeftByShiftTabIsSaidByOk)
{
    const struct {
        const char* campo;
        const char* mostrado;
        const char* mensagem;
    } casos[] = {
        {"dtRef", "97/", "Mês inválido: \"97\"."},
        {"ComboEditSelecaoEmpresaFila", "97", "Empresa não cadastrada!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        auto* f = abreNaEmpresa<TfrmRecibo>("TfrmRecibo", ex::referencia());
        ASSERT_NE(f, nullptr);
        escolhe(f->cbTipo, f->cbTipo->itemText(TfrmRecibo::Branco));
        pessoas(f);
        auto* campo = f->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr);
        entraComTab(campo);
        if (campo != f->dtRef)
            campo->selectAll();  // the month entered by Tab has its month selected, the year kept
        teclaTexto(campo, QStringLiteral("97"));
        mensagens().limpar();
        tecla(f, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), campo);
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(campo->text().startsWith(QString::fromLatin1(c.mostrado))) << campo->text().toStdString();
        EXPECT_TRUE(imprimeEm(f, QStringLiteral("recibos.pdf")).isEmpty());
        ASSERT_EQ(mensagens().textos().size(), 1) << mensagens().textos().join(u'|').toStdString();
        EXPECT_TRUE(mensagens().textos().front().startsWith(u(c.mensagem))) << mensagens().textos().front().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), campo);
        mensagens().limpar();
        f->close();
    }
}

// The form opens on the company the program has in use, as the calculation does: the clerk only
// gives the month and the persons before printing. With none in use, nothing is chosen.
TEST_F(Recibo, OpensOnTheCompanyInUse)
{
    SetEmpresaAtual(0, {}, {});
    auto* f = abre<TfrmRecibo>(QStringLiteral("TfrmRecibo"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->IdsEmpresas().empty());
    EXPECT_EQ(f->ComboEditSelecaoEmpresaFila->fieldText().trimmed(), QString());
    f->close();

    SetEmpresaAtual(ids.empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA EXEMPLO LTDA"));
    f = abre<TfrmRecibo>(QStringLiteral("TfrmRecibo"));
    SetEmpresaAtual(0, {}, {});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ComboEditSelecaoEmpresaFila->fieldText(), QStringLiteral("0001"));
    EXPECT_EQ(f->IdsEmpresas(), std::vector<qint64>{ids.empresa});
    f->dtRef->setDate(ex::referencia());
    escolhe(f->cbTipo, f->cbTipo->itemText(TfrmRecibo::Branco));
    pessoas(f);
    EXPECT_TRUE(imprimeEm(f, QStringLiteral("recibos.pdf")).contains("EMPRESA EXEMPLO LTDA"));
    EXPECT_TRUE(semMensagens());
    f->close();
}

// The second instalment of the 13th salary alone prints the 13th-salary payment of sequence 2,
// which ticking it chooses.
TEST_F(Recibo, TheSecondInstalmentOfThe13thSalaryIsItsSecondPayment)
{
    executa("UPDATE FP_MOVIMENTO SET SEQUENCIA = '2' WHERE ID_TP_PAGAMENTO = 1093");
    auto* f = abreNaEmpresa<TfrmRecibo>("TfrmRecibo", ex::referencia());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cb13Sal->text(), u("13º Salário 1ª Parc"));
    alterna(f->cbMensal);
    alterna(f->cb13Sal2Parc);
    EXPECT_EQ(f->cbSequencia->currentText(), QStringLiteral("2"));
    escolhe(f->cbTipo, f->cbTipo->itemText(TfrmRecibo::Branco));
    centros(f);
    // Ana, in her two cost centres
    EXPECT_EQ(pessoas(f), (QStringList{QStringLiteral("00001"), QStringLiteral("00001")}));
    const QStringList p = paginas(f);
    EXPECT_TRUE(semMensagens());
    ASSERT_EQ(p.size(), 2);
    for (const QString& pagina : p) {
        EXPECT_TRUE(pagina.contains(u("13º SALÁRIO"))) << pagina.toStdString();
        EXPECT_FALSE(pagina.contains(QRegularExpression(QStringLiteral("^\\s*0001\\s"), QRegularExpression::MultilineOption)));
    }
    EXPECT_EQ(abaixo(p[0], QStringLiteral("Valor Liquido")), QStringList{QStringLiteral("414,00")});
}

TEST(ReciboFuncoes, TheMonthAndTheColumnMarksOfASheet)
{
    EXPECT_EQ(TfrmRecibo::TipoMesRecibo(QDate(2009, 1, 1), QStringLiteral("2")), QStringLiteral("jan/2009"));
    EXPECT_EQ(TfrmRecibo::TipoMesRecibo(QDate(2009, 12, 1), QStringLiteral("2")), QStringLiteral("dez/2009"));
    for (const char* outro : {"1", "", "3"})
        EXPECT_EQ(TfrmRecibo::TipoMesRecibo(QDate(2009, 1, 1), QString::fromLatin1(outro)), QStringLiteral("01/2009"));
    TfrmRecibo f;
    for (const auto& [n, marcas] : {std::pair{10, 6}, std::pair{16, 0}, std::pair{0, 16}}) {
        f.CompletaDivisaoColuna(n);
        EXPECT_EQ(f.tabEspaco->rowCount(), marcas) << n;
    }
    f.CompletaDivisaoColuna(17);  // nothing to mark: the last rows stay
    EXPECT_EQ(f.tabEspaco->rowCount(), 16);
}
// June 2024 calculated by the engine: ANA 1.800,00, BRUNO 3.000,00 and CARLA 9.000,00. CARLA's INSS
// of 908,86 is withheld on the ceiling of 7.786,02 (Portaria Interministerial MPS/MF 2/2024; Lei
// 8.212/91 art. 28 §5): her payslip's "Sal.Contr.INSS" is that, not the employer's 9.000,00.
class ReciboCalculado : public RelatorioTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ASSERT_EQ(junhoDoTetoCalculado(db()), QStringList());
    }
};

TEST_F(ReciboCalculado, theContributionBaseIsTheInsuredsUpToTheCeiling)
{
    auto* f = abreNaEmpresa<TfrmRecibo>("TfrmRecibo", QDate(2024, 6, 1));
    ASSERT_NE(f, nullptr);
    escolhe(f->cbTipo, f->cbTipo->itemText(TfrmRecibo::Branco));
    centros(f);
    pessoas(f);
    imprime(f);
    EXPECT_TRUE(semMensagens());
    QStringList bases = campo("Sal.Contr.INSS");
    bases.removeDuplicates();
    EXPECT_EQ(bases, QStringList({"1.800,00", "3.000,00", "7.786,02"}));
    testsupport::GuardaCopia(pdf(), QStringLiteral("folha-recibo-teto.pdf"));
}

// The month typed as on the calculation screens, by its number, its first letters or its whole
// name, Tab to the year and Tab on; OK by its mnemonic prints June's payslips, with June's bases.
TEST_F(ReciboCalculado, theMonthIsTypedByNumberOrNameAndPrintsThatMonth)
{
    for (const char* mes : {"06", "jun", "junho"}) {
        SCOPED_TRACE(mes);
        auto* f = abreNaEmpresa<TfrmRecibo>("TfrmRecibo", QDate(2024, 5, 1));
        ASSERT_NE(f, nullptr);
        escolhe(f->cbTipo, f->cbTipo->itemText(TfrmRecibo::Branco));
        entraComTab(f->dtRef);
        teclaTexto(f->dtRef, QString::fromUtf8(mes));
        tecla(f, Qt::Key_Tab);
        EXPECT_EQ(f->dtRef->selectedText(), QStringLiteral("2024"));
        tecla(f, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), f->dtRef);
        EXPECT_EQ(f->dtRef->text(), QStringLiteral("junho/2024"));
        testsupport::GuardaImagem(f, QStringLiteral("folha-recibo-mes.png"));
        centros(f);
        pessoas(f);
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(texto.contains(QStringLiteral("06/2024"))) << qPrintable(texto);
        QStringList bases = campo("Sal.Contr.INSS");
        bases.removeDuplicates();
        EXPECT_EQ(bases, QStringList({"1.800,00", "3.000,00", "7.786,02"}));
        f->close();
    }
}

}  // namespace

namespace {

// The amounts, a minus kept, of a page's line that begins with an event code.
QStringList valoresDaLinha(const QString& pagina, const char* codigo)
{
    QStringList v;
    for (const QString& l : pagina.split(u'\n'))
        if (l.trimmed().startsWith(QLatin1String(codigo) + u' '))
            for (auto it = QRegularExpression(QStringLiteral(R"((?<![\d,.])-?\d{1,3}(?:\.\d{3})*,\d\d(?![\d]))")).globalMatch(l);
                 it.hasNext();)
                v << it.next().captured(0);
    return v;
}

// The amounts of the first line below a caption.
QStringList abaixoDe(const QString& pagina, const QString& rotulo)
{
    const QStringList linhas = pagina.split(u'\n');
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(rotulo))
            for (int j = i + 1; j < linhas.size(); ++j) {
                QStringList v;
                for (auto it = QRegularExpression(QStringLiteral(R"(\d{1,3}(?:\.\d{3})*,\d\d)")).globalMatch(linhas[j]); it.hasNext();)
                    v << it.next().captured(0);
                if (!v.isEmpty())
                    return v;
            }
    return {};
}

// The payslips of months calculated and stored by the engine on the shipped plan and tables, the
// Lei 15.270/2025 reduction taken off the tax the table found: the income tax line shows that tax
// with its bracket's rate, the reduction line below it the reduction less, in the deductions
// column, so that the column adds up to "Total de Descontos" (what was withheld) once.
class ReciboComReducao : public RelatorioTest {
protected:
    testsupport::TestDatabase::Modelo modeloDoBanco() const override { return testsupport::TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        RelatorioTest::SetUp();
        empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
        executa("update GE_EMPRESAS_FOLHA set ARRED_TIPO = '0' where ID_EMPRESA = :E", {{"E", empresa}});  // no rounding line
        centro = insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), QStringLiteral("ADMINISTRAÇÃO"));
    }
    // The payslips of the month on plain sheets, every person and cost centre, one page each.
    QStringList imprimeRecibos(const QDate& mes, const QString& copia)
    {
        auto* f = abreNaEmpresa<TfrmRecibo>("TfrmRecibo", mes);
        EXPECT_NE(f, nullptr);
        if (!f)
            return {};
        escolhe(f->cbTipo, f->cbTipo->itemText(TfrmRecibo::Branco));
        centros(f);
        pessoas(f);
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        testsupport::GuardaCopia(pdf(), copia);
        QStringList p = texto.split(u'\f');
        while (!p.isEmpty() && p.back().trimmed().isEmpty())
            p.removeLast();
        return p;
    }
    qint64 empresa = 0, centro = 0;
};

// December 2025 paid on 05/01/2026: a salary of 6.000,00 withholds 382,88 of the table's 562,63. The
// income tax's code prints what was withheld, as the register and every paper of the month print it;
// the reduction prints beside it as information, its amount where the reference goes.
TEST_F(ReciboComReducao, theIncomeTaxLineAndTheReductionLine)
{
    const qint64 ana = testefolha::pessoaDesde2020(db(), empresa, centro, "00001", '0', "6000.00");
    ASSERT_TRUE(testefolha::calculaEGrava(db(), ana, TDateTime(2025, 12, 1), TDateTime(2026, 1, 5)));
    const QStringList paginas = imprimeRecibos(QDate(2025, 12, 1), QStringLiteral("recibo-reducao.pdf"));
    ASSERT_EQ(paginas.size(), 1);
    const QString& pagina = paginas[0];
    SCOPED_TRACE(pagina.toStdString());
    EXPECT_TRUE(pagina.contains(QStringLiteral("REDUÇÃO DO IRRF (LEI 15.270)")));
    EXPECT_EQ(valoresDaLinha(pagina, "0219"), QStringList{QStringLiteral("179,75")});
    EXPECT_EQ(valoresDaLinha(pagina, "0210"), (QStringList{QStringLiteral("27,50"), QStringLiteral("382,88")}));
    EXPECT_EQ(valoresDaLinha(pagina, "0200"), (QStringList{QStringLiteral("14,00"), QStringLiteral("649,60")}));
    EXPECT_EQ(valoresDaLinha(pagina, "0001").back(), QStringLiteral("6.000,00"));
    // 6.000,00 of earnings; the INSS and the tax withheld: 649,60 + 382,88
    EXPECT_EQ(abaixoDe(pagina, QStringLiteral("Total de Vencimentos")),
              (QStringList{QStringLiteral("6.000,00"), QStringLiteral("1.032,48")}));
}

// June 2026 paid on 05/07/2026 (INSS table of Portaria Interministerial MPS/MF 13/2026, the IRRF
// table of Lei 15.191/2025 and the reduction of Lei 15.270/2025). ANA earns 5.000,00: INSS 501,51;
// the simplified discount of 607,20 gives the lower tax, 4.392,80 x 22,5% - 675,49 = 312,89, all of
// it reduced: nothing is withheld, yet the bracket is 22,50. BRUNO earns 6.000,00: INSS 641,51;
// 5.358,49 x 27,5% - 908,73 = 564,85, less 978,62 - 0,133145 x 6.000,00 = 179,75: 385,10 withheld.
// CAIO earns 5.020,00: INSS 501,51 + 20,00 x 14% = 504,31, under the discount of 607,20, so
// 4.412,80 x 22,5% - 675,49 = 317,39, less 978,62 - 0,133145 x 5.020,00 (668,39) = 310,23: the 7,16
// left is not withheld, under the minimum of 10,00 (Lei 9.430/96 art. 67), and prints on a line of
// its own. DORA earns 3.100,00: INSS 260,60; 2.492,80 x 7,5% - 182,16 = 4,80 by the discount, all
// of it reduced: her bracket is 7,50 beside the 4,80.
TEST_F(ReciboComReducao, aFullyAndAPartlyReducedTaxShowTheirBracketAndAddUp)
{
    const qint64 ana = mensalista(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"), "5000.00", QDate(2020, 1, 2), 0, centro);
    const qint64 bruno =
        mensalista(db(), empresa, QStringLiteral("00002"), QStringLiteral("BRUNO"), "6000.00", QDate(2020, 1, 2), 0, centro);
    const qint64 caio = mensalista(db(), empresa, QStringLiteral("00003"), QStringLiteral("CAIO"), "5020.00", QDate(2020, 1, 2), 0, centro);
    const qint64 dora = mensalista(db(), empresa, QStringLiteral("00004"), QStringLiteral("DORA"), "3100.00", QDate(2020, 1, 2), 0, centro);
    ASSERT_EQ(calculaMensal(db(), {ana, bruno, caio, dora}, QDate(2026, 6, 1)), QStringList());
    const QStringList paginas = imprimeRecibos(QDate(2026, 6, 1), QStringLiteral("folha-recibo-reducao-2026.pdf"));
    ASSERT_EQ(paginas.size(), 4);
    const struct {
        const char* nome;
        QStringList inss, irrf, reducao, totais, faixa;
    } casos[] = {
        {"ANA", {"501,51"}, {"22,50", "0,00"}, {"312,89"}, {"5.000,00", "501,51"}, {"22,50"}},
        {"BRUNO", {"641,51"}, {"27,50", "385,10"}, {"179,75"}, {"6.000,00", "1.026,61"}, {"27,50"}},
        {"CAIO", {"504,31"}, {"22,50", "0,00"}, {"310,23", "7,16"}, {"5.020,00", "504,31"}, {"22,50"}},
        {"DORA", {"260,60"}, {"7,50", "0,00"}, {"4,80"}, {"3.100,00", "260,60"}, {"7,50"}},
    };
    for (const auto& caso : casos) {
        const auto pagina = std::find_if(paginas.begin(), paginas.end(), [&](const QString& p) {
            return p.contains(QString::fromLatin1(caso.nome));
        });
        ASSERT_NE(pagina, paginas.end()) << caso.nome;
        SCOPED_TRACE(pagina->toStdString());
        EXPECT_EQ(valoresDaLinha(*pagina, "0200").mid(1), caso.inss) << caso.nome;
        EXPECT_EQ(valoresDaLinha(*pagina, "0210"), caso.irrf) << caso.nome;
        EXPECT_EQ(valoresDaLinha(*pagina, "0219"), caso.reducao) << caso.nome;
        EXPECT_EQ(abaixoDe(*pagina, QStringLiteral("Total de Vencimentos")), caso.totais) << caso.nome;
        EXPECT_EQ(abaixoDe(*pagina, QStringLiteral("Faixa IRRF")).mid(5), caso.faixa) << caso.nome;
        EXPECT_EQ(pagina->contains(QStringLiteral("IRRF NÃO RETIDO (ABAIXO DO MÍNIMO)")), caso.reducao.size() > 1) << caso.nome;
    }
}

// June 2026: ELISA earns 6.000,00 with a dependant, 18 days launched in her own cost centre
// (3.600,00) and 12 in another (2.400,00). The law taxes her month once: INSS 641,51 (Portaria
// Interministerial MPS/MF 13/2026), the legal deductions 641,51 + 189,59 for the dependant (Lei
// 9.250/95 art. 4 III, Lei 15.191/2025) below the simplified discount's: 5.168,90 x 27,5% - 908,73 =
// 512,72; the reduction of Lei 15.270/2025 on her whole gross, 978,62 - 0,133145 x 6.000,00 = 179,75,
// never per centre: 332,97 withheld. Each payslip prints her whole base, 5.168,90, on which a reader
// finds the table's 512,72, and its tax and reduction lines say they are her figures shared: the
// engine shares what was withheld by the centres' IRRF bases (3.120,29 and 2.048,61: the
// dependant's deduction is not shared as the income is): each tax line prints what its centre
// withheld and the reduction the whole's in that share (3.120,29 / 5.168,90 of 512,72 = 309,51 and of
// 179,75 = 108,51, which leave the 201,00 withheld there; 203,21 and 71,24 the rest), so that the two
// payslips add up to the whole's figures.
TEST_F(ReciboComReducao, overTwoCostCentresEachLineIsTheWholesShareByItsPrintedBase)
{
    const qint64 outro = insereCentroCusto(db(), empresa, QStringLiteral("0000000002"), QStringLiteral("PRODUÇÃO"));
    const qint64 elisa =
        mensalista(db(), empresa, QStringLiteral("00005"), QStringLiteral("ELISA"), "6000.00", QDate(2020, 1, 2), 1, centro);
    ASSERT_EQ(salarioDivididoCalculado(db(), elisa, "6000.00", outro, 12), QStringList());
    const QStringList paginas = imprimeRecibos(QDate(2026, 6, 1), QStringLiteral("folha-recibo-dois-centros.pdf"));
    ASSERT_EQ(paginas.size(), 2);
    // her whole base on both payslips
    EXPECT_EQ(campo("Base Calculo IRRF"), (QStringList{QStringLiteral("5.168,90"), QStringLiteral("5.168,90")}))
        << paginas.join(u'\f').toStdString();
    const auto reais = [](const QString& t) { return vcl::Currency::parse(t).value_or(vcl::Currency()); };
    // the centres' bases as the engine stored them, in the payslips' order
    QStringList bases;
    for (const QString& b : valoresSql(db(), QStringLiteral("select cast(L.VALOR_BASE as varchar(20)) from FP_MOVIMENTO M join FP_MOVIMENTO_EVENTOS L"
                                                            " on L.ID_MOVIMENTO = M.ID join FP_EVENTOS_SISTEMA_CONFIG S on S.IDEVENTO = L.ID_EVENTO"
                                                            " join FP_CENTRO_CUSTO C on C.ID = L.ID_CENTRO_CUSTO"
                                                            " where M.ID_FUNC_SADE = :F and S.IDEVENTOSISTEMA = 800 order by C.C_CUSTO"),
                                       {{"F", elisa}}))
        bases << reais(b).toBrazilian(2, true);
    EXPECT_EQ(bases, (QStringList{QStringLiteral("3.120,29"), QStringLiteral("2.048,61")}));
    ASSERT_EQ(bases.size(), 2);
    const vcl::Currency base = reais(bases[0]) + reais(bases[1]);
    EXPECT_EQ(base.toBrazilian(2, true), QStringLiteral("5.168,90"));
    vcl::Currency imposto, reducao;
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(paginas[c].toStdString());
        const QStringList irrf = valoresDaLinha(paginas[c], "0210"), reduzido = valoresDaLinha(paginas[c], "0219");
        ASSERT_EQ(irrf.size(), 2);
        ASSERT_EQ(reduzido.size(), 1);
        EXPECT_EQ(irrf[0], QStringLiteral("27,50"));
        // each line says it is her figure shared
        for (const char* codigo : {"0210", "0219"}) {
            const QStringList linha = paginas[c].split(u'\n').filter(QRegularExpression(QStringLiteral(R"(^\s*%1\s)").arg(QLatin1String(codigo))));
            ASSERT_EQ(linha.size(), 1) << codigo;
            EXPECT_TRUE(linha[0].contains(QStringLiteral("PROPORCIONAL"))) << linha[0].toStdString();
        }
        // each the whole's figure in the share of the whole base the centre's is, to the cent
        const auto parte = [&](const char* todo) {
            return (TValorExato(reais(QString::fromLatin1(todo))) * reais(bases[c]) / base).Arredonda(2);
        };
        const vcl::Currency t = reais(irrf[1]), r = reais(reduzido[0]);
        const auto umCentavo = [](vcl::Currency a, vcl::Currency b) { return std::llabs((a - b).raw()) <= 100; };
        // what the centre withheld and its reduction make its share of the table's tax
        EXPECT_TRUE(umCentavo(t + r, parte("512,72"))) << irrf[1].toStdString();
        EXPECT_TRUE(umCentavo(r, parte("179,75"))) << reduzido[0].toStdString();
        imposto += t;
        reducao += r;
    }
    EXPECT_EQ(imposto.toBrazilian(2, true), QStringLiteral("332,97"));
    EXPECT_EQ(reducao.toBrazilian(2, true), QStringLiteral("179,75"));
    EXPECT_EQ(valoresDaLinha(paginas[0], "0210") + valoresDaLinha(paginas[0], "0219"),
              (QStringList{QStringLiteral("27,50"), QStringLiteral("201,00"), QStringLiteral("108,51")}));
    EXPECT_EQ(abaixoDe(paginas[0], QStringLiteral("Total de Vencimentos")),
              (QStringList{QStringLiteral("3.600,00"), QStringLiteral("585,91")}));  // 384,91 + 201,00
    // what the two withheld is the month's: 512,72 - 179,75
    const vcl::Currency retido = valor("select sum(L.VALOR) from FP_MOVIMENTO M join FP_MOVIMENTO_EVENTOS L on L.ID_MOVIMENTO = M.ID"
                                       " join FP_EVENTOS_SISTEMA_CONFIG S on S.IDEVENTO = L.ID_EVENTO"
                                       " where M.ID_FUNC_SADE = :F and S.IDEVENTOSISTEMA = 800",
                                       {{"F", elisa}})
                                     .value<vcl::Currency>();
    EXPECT_EQ(retido.toBrazilian(2, true), QStringLiteral("332,97"));
    // a person in one cost centre keeps her tax's own words
    const qint64 fabio =
        mensalista(db(), empresa, QStringLiteral("00006"), QStringLiteral("FABIO"), "6000.00", QDate(2020, 1, 2), 0, centro);
    ASSERT_EQ(calculaMensal(db(), {fabio}, QDate(2026, 6, 1)), QStringList());
    const QStringList todas = imprimeRecibos(QDate(2026, 6, 1), QStringLiteral("folha-recibo-um-centro.pdf"));
    const auto doFabio = std::find_if(todas.begin(), todas.end(), [](const QString& p) { return p.contains(QStringLiteral("FABIO")); });
    ASSERT_NE(doFabio, todas.end());
    EXPECT_FALSE(doFabio->contains(QStringLiteral("PROPORCIONAL"))) << doFabio->toStdString();
    EXPECT_EQ(valoresDaLinha(*doFabio, "0210"), (QStringList{QStringLiteral("27,50"), QStringLiteral("385,10")}));
}

// June 2026: CARLA's 9.000,00 split 5.400,00 + 3.600,00 over two cost centres, her INSS withheld
// once on the ceiling of 8.475,55 (Portaria Interministerial MPS/MF 13/2026; Lei 8.212/91 art. 28
// §5): the first cost centre's payslip shows 5.400,00, the second's the 3.075,55 left, as the
// register caps her, also when only the second is chosen.
using ReciboDividido = RelatorioJunhoDividido;

TEST_F(ReciboDividido, theCeilingIsThePersonsOverHerCostCentres)
{
    for (const auto& [escolhidos, bases] :
         {std::pair{QStringList{}, QStringList{"5.400,00", "3.075,55"}},
          std::pair{QStringList{"0000000002"}, QStringList{"3.075,55"}}}) {
        auto* f = abreNaEmpresa<TfrmRecibo>("TfrmRecibo", QDate(2026, 6, 1));
        ASSERT_NE(f, nullptr);
        escolhe(f->cbTipo, f->cbTipo->itemText(TfrmRecibo::Branco));
        centros(f, escolhidos);
        pessoas(f);
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(campo("Sal.Contr.INSS"), bases) << texto.toStdString();
        f->close();
    }
    testsupport::GuardaCopia(pdf(), QStringLiteral("folha-recibo-dividido.pdf"));
}

}  // namespace

// The termination term opened by its name and driven as the clerk does: company, period, class,
// the dismissed persons ticked in their dialog, OK by Alt+O; then the pages read back from the
// PDF: how the amounts of Bruno's stored termination (the sample month with his GRRF data) fall
// on the pages, the boxes of the employer, the worker and the contract, and the checks.
#include "payroll/UnitRelatorioTermoRescisao.h"

#include "support/Cadastros.h"
#include "support/FolhaCalculada.h"
#include "support/GrrfExemplo.h"
#include "support/RelatorioTest.h"
#include "support/ReportText.h"
#include "support/SefipExemplo.h"

#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <cstring>
#include <map>

#include "../../calcpak/engine/FolhaDeTeste.h"
#include "controls/CurrencyEdit.h"
#include "controls/DBControls.h"
#include "engine/UnitCalculos.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "support/FormNaTela.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class TermoRescisaoTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereRescisaoExemplo(db());
    }

    qint64 movimentoRescisao(ex::Pessoa pessoa)
    {
        return valor(QStringLiteral("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = 1095"),
                     {{"F", ids.pessoas.at(pessoa)}})
            .toLongLong();
    }

    // Bruno's termination replaced by this many earnings, deductions and informative amounts,
    // "PROVENTO 01" of 1,01 and so on, each of a code of its own in order.
    void verbas(int proventos, int descontos, int informativos)
    {
        const qint64 movimento = movimentoRescisao(ex::Pessoa::Bruno);
        executa("DELETE FROM FP_MOVIMENTO_EVENTOS WHERE ID_MOVIMENTO = :M", {{"M", movimento}});
        const struct {
            int quantos;
            const char* nome;
            const char* classe;
            int codigo;
        } tipos[] = {{proventos, "PROVENTO", "1", 6000}, {descontos, "DESCONTO", "2", 7000}, {informativos, "INFORMATIVO", "3", 8000}};
        for (const auto& t : tipos)
            for (int i = 1; i <= t.quantos; ++i) {
                const qint64 evento = t.codigo + i;
                executa("UPDATE OR INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (:I, :C, :D, :K, 'V')",
                        {{"I", evento}, {"C", QString::number(evento)},
                         {"D", QStringLiteral("%1 %2").arg(s(t.nome)).arg(i, 2, 10, QLatin1Char('0'))}, {"K", s(t.classe)}});
                executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, REFERENCIA, VALOR)"
                        " VALUES (:M, :C, :E, 1, :V)",
                        {{"M", movimento}, {"C", ids.centros.at(ex::Centro::Administracao)}, {"E", evento},
                         {"V", QVariant::fromValue(vcl::Currency::fromRaw(i * 10100))}});
            }
    }

    // The form on company 0001 with the period typed and the class ticked.
    TfrmRelatorioTermoRescisao* abreTermo(const char* inicio = "01032010", const char* fim = "31032010", bool funcionario = true)
    {
        auto* f = abre<TfrmRelatorioTermoRescisao>(QStringLiteral("TfrmRelatorioTermoRescisao"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        digita(f->dtRefini, QString::fromLatin1(inicio));
        tecla(f, Qt::Key_Tab);
        digita(f->dtRefFim, QString::fromLatin1(fim));
        tecla(f, Qt::Key_Tab);
        alterna(funcionario ? f->CheckBoxFuncionario : f->CheckBoxSade);
        return f;
    }

    // The pages printed, each its text.
    static QStringList paginas(const QString& texto)
    {
        QStringList p = texto.split(u'\f');
        while (!p.isEmpty() && p.back().trimmed().isEmpty())
            p.removeLast();
        return p;
    }

    // The amounts named by their kind printed on a page, in order.
    static QStringList nomes(const QString& pagina, const char* tipo)
    {
        QStringList n;
        const QRegularExpression re(QString::fromLatin1(tipo) + QStringLiteral(" \\d\\d"));
        for (auto it = re.globalMatch(pagina); it.hasNext();)
            n << it.next().captured(0);
        return n;
    }

    static QStringList serie(const char* tipo, int de, int ate)
    {
        QStringList n;
        for (int i = de; i <= ate; ++i)
            n << QStringLiteral("%1 %2").arg(QString::fromLatin1(tipo)).arg(i, 2, 10, QLatin1Char('0'));
        return n;
    }

    // What each page prints under a box's label whose first word reads so, in a box that wide (mm)
    // and one line high.
    QStringList caixa(const char* rotulo, double largura) const
    {
        constexpr double Ponto = 72.0 / 25.4;
        const PaginasPdf pdf(this->pdf());
        QStringList textos;
        for (const LinhaPdf& l : pdf.linhas())
            for (qsizetype i = 0; i < l.palavras.size(); ++i)
                if (l.palavras[i] == s(rotulo)) {
                    const QRectF r = l.caixas[i];
                    textos << textoEm(pdf, l.pagina, QRectF(r.left() - Ponto, r.bottom(), largura * Ponto, 5 * Ponto));
                }
        return textos;
    }

    // The sample's terminations were written without the net the engine stores: each print warns of
    // the persons whose box 55 stays blank, and shows nothing else.
    testing::AssertionResult avisaSemLiquido(const QStringList& nomes)
    {
        const QString aviso = s("Rescisão sem líquido no movimento; o campo 55 sai em branco:\n") + nomes.join(u'\n');
        const QStringList textos = mensagens().textos();
        mensagens().limpar();
        if (!textos.isEmpty() && std::all_of(textos.begin(), textos.end(), [&](const QString& t) { return t == aviso; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << qPrintable(textos.join(u'|'));
    }
    testing::AssertionResult avisaSemLiquido() { return avisaSemLiquido({QStringLiteral("BRUNO COSTA")}); }

    ex::Ids ids;
};

TEST_F(TermoRescisaoTest, theAmountsFallTwentyFourOfAKindToAPageWithTheInformativeOnesLastAfterABlankLine)
{
    const struct {
        int proventos, descontos, informativos;
        std::vector<std::array<std::pair<int, int>, 3>> paginas;  // per page: earnings, deductions, informative (from, to)
    } casos[] = {
        {30, 10, 3, {{{{1, 24}, {1, 10}, {0, -1}}}, {{{25, 30}, {0, -1}, {1, 3}}}}},
        // the deductions and the informative amounts would run past the page's 24 lines
        {10, 20, 10, {{{{1, 10}, {1, 20}, {0, -1}}}, {{{0, -1}, {0, -1}, {1, 10}}}}},
        {5, 5, 2, {{{{1, 5}, {1, 5}, {1, 2}}}}},
        {24, 48, 0, {{{{1, 24}, {1, 24}, {0, -1}}}, {{{0, -1}, {25, 48}, {0, -1}}}}},
    };
    for (const auto& c : casos) {
        verbas(c.proventos, c.descontos, c.informativos);
        auto* f = abreTermo();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(pessoas(f), QStringList{QStringLiteral("00002")});
        const QStringList p = paginas(imprime(f));
        EXPECT_TRUE(avisaSemLiquido());
        ASSERT_EQ(p.size(), qsizetype(c.paginas.size())) << c.proventos << "/" << c.descontos << "/" << c.informativos;
        for (size_t i = 0; i < c.paginas.size(); ++i) {
            const auto& [proventos, descontos, informativos] = c.paginas[i];
            EXPECT_EQ(nomes(p[qsizetype(i)], "PROVENTO"), serie("PROVENTO", proventos.first, proventos.second)) << i;
            EXPECT_EQ(nomes(p[qsizetype(i)], "DESCONTO"), serie("DESCONTO", descontos.first, descontos.second)) << i;
            EXPECT_EQ(nomes(p[qsizetype(i)], "INFORMATIVO"), serie("INFORMATIVO", informativos.first, informativos.second)) << i;
            EXPECT_TRUE(p[qsizetype(i)].contains(QStringLiteral("58.Assinatura do Trabalhador"))) << i;
        }
        // earnings on the left, the deductions then the informative amounts on the right, one
        // blank line between them
        if (c.proventos == 30) {
            const QStringList linhas = p[1].split(u'\n');
            const auto linha = [&](const char* t) {
                for (const QString& l : linhas)
                    if (l.contains(QString::fromLatin1(t)))
                        return l;
                return QString();
            };
            EXPECT_FALSE(linha("PROVENTO 25").contains(QStringLiteral("INFORMATIVO")));
            EXPECT_TRUE(linha("PROVENTO 26").contains(QStringLiteral("INFORMATIVO 01"))) << p[1].toStdString();
            EXPECT_LT(linha("PROVENTO 26").indexOf(QStringLiteral("PROVENTO")), linha("PROVENTO 26").indexOf(QStringLiteral("INFORMATIVO")));
            EXPECT_TRUE(linha("PROVENTO 30").contains(QString::fromUtf8("30,30")));
        }
        f->close();
    }
}

TEST_F(TermoRescisaoTest, thePagesAmountsAreTheStoredTerminationsSummedOverItsCostCentres)
{
    // the sample's termination: 15,00 of INSS on the 13th salary, 1.500,00 of notice and the FGTS;
    // the notice is shared between two cost centres
    const qint64 movimento = movimentoRescisao(ex::Pessoa::Bruno);
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 900 WHERE ID_MOVIMENTO = :M AND ID_EVENTO = :E",
            {{"M", movimento}, {"E", ids.eventos.at(3750)}});
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (:M, :C, :E, 600)",
            {{"M", movimento}, {"C", ids.centros.at(ex::Centro::Producao)}, {"E", ids.eventos.at(3750)}});
    auto* f = abreTermo();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    const QString texto = imprime(f);
    EXPECT_TRUE(avisaSemLiquido());
    ASSERT_EQ(paginas(texto).size(), 1);
    // the figures printed after a description on its line, up to the next text
    const auto valorDe = [&](const char* descricao) {
        for (const QString& l : texto.split(u'\n')) {
            const qsizetype i = l.indexOf(QString::fromUtf8(descricao));
            if (i < 0)
                continue;
            QStringList numeros;
            for (const QString& p : l.mid(i + qsizetype(strlen(descricao))).split(u' ', Qt::SkipEmptyParts)) {
                if (!p.contains(QRegularExpression(QStringLiteral(R"(^[\d.]+,\d\d$)"))))
                    break;
                numeros << p;
            }
            return numeros.join(u'|');
        }
        return QString();
    };
    // a reference of zero, or none, prints blank
    EXPECT_EQ(valorDe("INSS 13º SALÁRIO").toStdString(), "8,00|15,00") << texto.toStdString();
    EXPECT_EQ(valorDe("3750").toStdString(), "1.500,00");
    EXPECT_EQ(valorDe("FGTS").toStdString(), "160,00");
}

// The worker signs the totals: the earnings and deductions listed, on the last page only; a
// termination whose movement holds no net leaves box 55 blank rather than print a net of zero.
TEST_F(TermoRescisaoTest, theLastPageTotalsTheEarningsAndTheDeductionsAndANetNotHeldStaysBlank)
{
    const struct {
        int proventos, descontos;
        QStringList bruto, deducoes, liquidos;
    } casos[] = {
        {3, 2, {"6,06"}, {"3,03"}, {""}},
        {30, 10, {"", "469,65"}, {"", "55,55"}, {"", ""}},
    };
    for (const auto& c : casos) {
        verbas(c.proventos, c.descontos, 0);
        auto* f = abreTermo();
        ASSERT_NE(f, nullptr);
        pessoas(f);
        const QString texto = imprime(f);
        EXPECT_TRUE(avisaSemLiquido());
        EXPECT_EQ(caixa("46.TOTAL", 92), c.bruto) << texto.toStdString();
        EXPECT_EQ(caixa("54.TOTAL", 46), c.deducoes);
        EXPECT_EQ(caixa("55.LÍQUIDO", 46), c.liquidos);
        f->close();
    }
}

TEST_F(TermoRescisaoTest, theBoxesOfTheEmployerTheWorkerAndTheContract)
{
    executa("UPDATE GE_EMPRESAS_FOLHA SET ID_RESP_EMPRESAS = 7 WHERE ID_EMPRESA = :E", {{"E", ids.empresa}});
    executa("UPDATE GE_RESPONSAVEIS SET NOME = 'JOSE DA SILVA', TIPO_DOC = '1', NUM_DOC = '11144477735' WHERE ID = 7");
    const qint64 bruno = ids.pessoas.at(ex::Pessoa::Bruno);
    executa("UPDATE GE_PESSOAS SET NOME_MAE = 'MARIA COSTA', NOME_MAE_COMPLETO = NULL, ENDERECO = 'DAS ACACIAS', CEP = '04567000',"
            " UF_CARTEIRA = 'SP', ID_LOGRADOURO = (SELECT ID FROM GE_LOGRADOURO WHERE DESCRICAO = 'RUA')"
            " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", bruno}});
    executa("UPDATE FP_LANCAMENTO_RESCISAO SET DATADESLIG = '2010-03-15' WHERE ID_FUNC_SADE = :F", {{"F", bruno}});
    auto* f = abreTermo();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    QString texto = imprime(f);
    EXPECT_TRUE(avisaSemLiquido());
    for (const char* t : {"TERMO DE RESCISÃO DO CONTRATO DE TRABALHO", "12.345.678/0001-95", "COMÉRCIO", "EXEMPLO LTDA",
                          "AV PAULISTA - 1000", "BELA", "01310-100", "4711-3/01", "98.765.432/0001-98",
                          "BRUNO COSTA", "R DAS ACACIAS", "04567-000", "7654321/0034-SP", "123.456.789-09", "20/10/1975",
                          "MARIA COSTA", "1.500,00", "04/05/2009", "13/02/2010", "15/03/2010", "SEM JUSTA CAUSA", "01",
                          "JOSE DA SILVA", "CPF :111.444.777-35", "FORMALIZAÇÃO", "60.HOMOLOGAÇÃO", "Carimbo e assinatura do assistente",
                          "64.Recepção pelo Banco(data e carimbo)"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
    // the assistance cites the article in force, not its § 1º revoked by Lei 13.467/2017
    EXPECT_TRUE(texto.simplified().contains(s("na forma do art. 477, §§ 4º e 6º, da Consolidação"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(s("477,§ 1º")));
    // a full name of the mother wins over the short one
    executa("UPDATE GE_PESSOAS SET NOME_MAE_COMPLETO = 'MARIA APARECIDA COSTA'"
            " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", bruno}});
    texto = imprime(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("MARIA APARECIDA COSTA")));
    // a booklet without its state leaves no separator hanging
    executa("UPDATE GE_PESSOAS SET UF_CARTEIRA = NULL WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)",
            {{"F", bruno}});
    texto = imprime(f);
    EXPECT_EQ(caixa("17.Carteira", 60), QStringList{QStringLiteral("7654321/0034")}) << texto.toStdString();
}

TEST_F(TermoRescisaoTest, theTwoDatesMakeAPeriodOfOneMonth)
{
    const struct {
        const char *inicio, *fim, *mensagem;
    } casos[] = {
        {"15032010", "15032010", nullptr},
        {"01032010", "31032010", nullptr},
        {"10032010", "05032010", "Data final deve ser maior que a data inicial."},
        {"10032010", "05042010", "Data final deve ser maior que a data inicial."},
        {"10032010", "15042010", "As datas tem que estar dentro do mesmo mês/ano."},
        {"10032010", "15042011", "As datas tem que estar dentro do mesmo mês/ano."},
    };
    for (const auto& c : casos) {
        auto* f = abreTermo(c.inicio, c.fim);
        ASSERT_NE(f, nullptr);
        if (c.mensagem) {
            // refused before the dialog opens
            f->ComboEditSelecaoFuncionario->setFocus();
            QTest::keyClick(f->ComboEditSelecaoFuncionario, Qt::Key_F2);
            ASSERT_EQ(mensagens().mostradas().size(), 1u) << c.inicio << " " << c.fim;
            EXPECT_EQ(mensagens().mostradas()[0].text, s(c.mensagem));
            EXPECT_TRUE(f->dtRefFim->hasFocus());
            mensagens().limpar();
        } else {
            EXPECT_EQ(pessoas(f), QStringList{QStringLiteral("00002")}) << c.inicio << " " << c.fim;
            EXPECT_TRUE(semMensagens());
        }
        f->close();
    }
    // the dialog lists the persons dismissed in the period typed
    for (const auto& [inicio, listados] : {std::pair{"15032010", QStringList{QStringLiteral("00002")}},
                                          std::pair{"16032010", QStringList{}}}) {
        auto* f = abreTermo(inicio, "31032010");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(pessoas(f), listados) << inicio;
        f->close();
    }
}

TEST_F(TermoRescisaoTest, theClassTickedChoosesTheKindOfInsuredPersonsListed)
{
    // the partner left on the 12th with a termination of his own
    const qint64 socio = ids.pessoas.at(ex::Pessoa::Socio);
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-03-12' WHERE ID = :F", {{"F", socio}});
    insereLinhaExemplo(db(), ids, {ex::Pessoa::Socio, 1095, ex::Centro::Nenhum, 200, ex::SemValor, ex::reais(100000), ex::SemValor});
    const struct {
        bool funcionario;
        QStringList listados;
        const char* titulo;
    } casos[] = {{true, {QStringLiteral("00002")}, "Funcionários"}, {false, {QStringLiteral("00004")}, "SADE"}};
    for (const auto& c : casos) {
        auto* f = abreTermo("01032010", "31032010", c.funcionario);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->gbFuncionarios->title(), s(c.titulo));
        EXPECT_EQ(pessoas(f), c.listados) << c.titulo;
        const QString texto = imprime(f);
        EXPECT_TRUE(avisaSemLiquido({c.funcionario ? QStringLiteral("BRUNO COSTA") : s("DANIEL SÓCIO")}));
        EXPECT_TRUE(texto.contains(c.funcionario ? QStringLiteral("BRUNO COSTA") : s("DANIEL SÓCIO"))) << texto.toStdString();
        f->close();
    }
}

TEST_F(TermoRescisaoTest, okListsWhatIsMissingAndGivesTheButtonsBackOnEveryPath)
{
    auto* f = abre<TfrmRelatorioTermoRescisao>(QStringLiteral("TfrmRelatorioTermoRescisao"));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->CheckBoxTermos->isChecked());
    EXPECT_EQ(f->ComboBoxTipoRelatorio->currentText(), s("1 -  AVULSO"));
    alterna(f->CheckBoxTermos);
    teclaOk(f);
    const QString texto = mensagens().textos().join(u'\n');
    for (const char* item : {"Empresa.", "Data inicial.", "Data final.", "Relatório.", "Classe.", "Funcionários."})
        EXPECT_TRUE(texto.contains(s(item))) << item << texto.toStdString();
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->bbtnCancelRel->isEnabled());
    mensagens().limpar();
    f->close();

    // the dialog first asks for what it lists by
    f = abre<TfrmRelatorioTermoRescisao>(QStringLiteral("TfrmRelatorioTermoRescisao"));
    ASSERT_NE(f, nullptr);
    f->ComboEditSelecaoFuncionario->setFocus();
    QTest::keyClick(f->ComboEditSelecaoFuncionario, Qt::Key_F2);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, s("Informe a empresa.!"));
    mensagens().limpar();
    digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
    tecla(f, Qt::Key_Tab);
    f->ComboEditSelecaoFuncionario->setFocus();
    QTest::keyClick(f->ComboEditSelecaoFuncionario, Qt::Key_F2);
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, s("Informe a data inicial válida.!"));
    EXPECT_TRUE(f->dtRefini->hasFocus());
    mensagens().limpar();
    f->close();

    // a failure while the amounts are read
    f = abreTermo();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    executa("ALTER PROCEDURE TERMORESCISAO_VALORES (EMPRESA BIGINT, DATA_INI DATE, DATA_FIM DATE, FUNCIONARIO BIGINT)"
            " RETURNS (ID_EMPRESA BIGINT, CODIGO_EVENTO CHAR(4), DESCRICAO_EVENTO VARCHAR(30), CLASSE CHAR(1), TIPO CHAR(1),"
            " VALOR NUMERIC(18,2), REFERENCIA NUMERIC(9,2)) AS BEGIN VALOR = 1 / 0; SUSPEND; END");
    teclaOk(f);
    ASSERT_FALSE(mensagens().mostradas().empty());
    EXPECT_TRUE(mensagens().mostradas().back().text.contains(QStringLiteral("Exce"))) << mensagens().textos().join(u'\n').toStdString();
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->bbtnCancelRel->isEnabled());
}

TEST_F(TermoRescisaoTest, anotherStartDateDropsThePersonsChosen)
{
    auto* f = abreTermo();
    ASSERT_NE(f, nullptr);
    pessoas(f);
    ASSERT_EQ(f->FuncionariosClientDataSet.size(), 1u);
    digita(f->dtRefini, QStringLiteral("01032010"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), 1u);
    digita(f->dtRefini, QStringLiteral("02032010"));
    tecla(f, Qt::Key_Tab);
    EXPECT_TRUE(f->FuncionariosClientDataSet.empty());
    // chosen again for the 2nd, they stay while the 2nd is left as it is
    pessoas(f);
    ASSERT_EQ(f->FuncionariosClientDataSet.size(), 1u);
    digita(f->dtRefini, QStringLiteral("02032010"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->FuncionariosClientDataSet.size(), 1u);
    testsupport::GuardaImagem(f, QStringLiteral("folha-termo-rescisao.png"));
}

// A termination of the shipped plan calculated by the engine and stored as the termination screen
// stores it: ANA, admitted on 02/01/2020 at 3.000,00 with a dependant, dismissed without cause on
// 20/09/2024 with 39 days of notice paid, her vacation periods since 2020 owed.
class TermoRescisaoCalculada : public TermoRescisaoTest {
protected:
    TestDatabase::Modelo modeloDoBanco() const override { return TestDatabase::Modelo::NovaInstalacao; }
    void SetUp() override
    {
        RelatorioTest::SetUp();
        calculaRescisao("3000.00", 1, QDate(2024, 9, 20));
    }
    // ANA at that salary with those dependants dismissed on that date, her termination paid on the
    // 5th of the next month.
    void calculaRescisao(const char* salario, int dependentes, const QDate& desligamento)
    {
        const qint64 empresa = empresaCalculada(db(), QStringLiteral("0001"), QStringLiteral("EMPRESA CALCULADA LTDA"));
        const qint64 centro = insereCentroCusto(db(), empresa, QStringLiteral("0000000001"), s("ADMINISTRAÇÃO"));
        ana = mensalista(db(), empresa, QStringLiteral("00001"), QStringLiteral("ANA"), salario, QDate(2020, 1, 2), dependentes,
                         centro);
        executa("update FP_FUNCIONARIO_SADE set DATA_DESLIGAMENTO = :D where ID = :F", {{"D", desligamento}, {"F", ana}});
        executa("insert into FP_RESCISAO_CONFIG (ID, CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED,"
                " FERIAS_PROP, DEC_TERC, ARTIGO479, ARTIGO480, LEI7238_84, DEST_FGTS) values (101, '101', 'SEM JUSTA CAUSA',"
                " (select min(ID) from GE_HELP where CHAVE = 101), (select min(ID) from GE_HELP where CHAVE = 202),"
                " (select min(ID) from GE_HELP where CHAVE = 300), 'S', 'S', 'N', 'N', 'S', '1')");
        executa("insert into FP_LANCAMENTO_RESCISAO (ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, DATAAVISO, TIPOAVISO,"
                " DIASAVISO, DATADESLIG, DESCONTARAVISO, CALCULAR_MEDIA) values (:F, 101, 'N', :D, '1', 39,"
                " :D, 'N', '2')",
                {{"F", ana}, {"D", desligamento}});
        vcl::Transaction tr(db());
        TFolha folha(tr);
        const QDate pago = desligamento.addMonths(1);
        TPagamento pagamento(&folha, tpRescisao, TDateTime(desligamento.year(), desligamento.month(), 1),
                             TDateTime(pago.year(), pago.month(), 5), 1, tplNenhum, -1, MinDateTime, MinDateTime);
        TCalculo& calc = *pagamento.GetFuncionario(ana, false, nullptr)->GetCalculo();
        // none of her periods is recorded: the screen asks, and the clerk confirms paying them
        calc.Funcionario->DigitacaoRescisao->FeriasSemPeriodoConfirmadas = true;
        ASSERT_TRUE(calc.Calcula());
        calc.SaveEventosMovimentoToDB(nullptr);
        executa("update FP_LANCAMENTO_RESCISAO set ID_MOVIMENTO = :M where ID_FUNC_SADE = :F",
                {{"M", qint64(calc.ID)}, {"F", ana}});
    }
    // The net the termination's movement holds (system event 4750).
    vcl::Currency liquidoGuardado()
    {
        return valor("select sum(L.VALOR) from FP_MOVIMENTO M join FP_MOVIMENTO_EVENTOS L on L.ID_MOVIMENTO = M.ID"
                     " join FP_EVENTOS_SISTEMA_CONFIG S on S.IDEVENTO = L.ID_EVENTO"
                     " where M.ID_FUNC_SADE = :F and M.ID_TP_PAGAMENTO = 1095 and S.IDEVENTOSISTEMA = 4750",
                     {{"F", ana}})
            .value<vcl::Currency>();
    }
    // The sum of the deductions' side of the table printed last, from its first line to the blank
    // line before the informative amounts: the rightmost amount of each printed line right of box 54.
    vcl::Currency deducoesDaTabela()
    {
        constexpr double Ponto = 72.0 / 25.4;
        const PaginasPdf paginas(pdf());
        double topo = 0, fundo = 0, esquerda = 0;
        for (const LinhaPdf& l : paginas.linhas())
            for (qsizetype i = 0; i < l.palavras.size(); ++i) {
                if (l.palavras[i] == s("28.Categoria"))
                    topo = l.caixas[i].bottom();
                if (l.palavras[i] == s("54.TOTAL")) {
                    fundo = l.caixas[i].top();
                    esquerda = l.caixas[i].left() - Ponto;
                }
            }
        EXPECT_GT(fundo, topo);
        std::map<int, std::pair<double, QString>> porAltura;  // the rightmost amount at each height
        const QRegularExpression quantia(QStringLiteral(R"(^-?\d{1,3}(?:\.\d{3})*,\d\d$)"));
        for (const LinhaPdf& l : paginas.linhas())
            for (qsizetype i = 0; i < l.palavras.size(); ++i) {
                const QRectF& r = l.caixas[i];
                if (r.left() > esquerda && r.top() > topo && r.top() < fundo && quantia.match(l.palavras[i]).hasMatch()) {
                    auto& maisADireita = porAltura[qRound(r.top())];
                    if (r.right() > maisADireita.first)
                        maisADireita = {r.right(), l.palavras[i]};
                }
            }
        vcl::Currency deducoes;
        int anterior = -1;
        for (const auto& [altura, lida] : porAltura) {
            if (anterior >= 0 && altura - anterior > 6 * Ponto)
                break;  // the blank line
            anterior = altura;
            deducoes += emReais(lida.second);
        }
        return deducoes;
    }
    static vcl::Currency emReais(const QString& texto) { return vcl::CurrencyEdit::parseBrazilian(texto).value_or(vcl::Currency()); }

    qint64 ana = 0;
};

// Box 55 is the net the engine stored for the termination, the earnings of box 46 less the
// deductions of box 54, and nothing is said.
TEST_F(TermoRescisaoCalculada, boxFiftyFiveIsTheNetTheEngineStored)
{
    const vcl::Currency guardado = liquidoGuardado();
    ASSERT_GT(guardado, vcl::Currency());
    auto* f = abreTermo("01092024", "30092024");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pessoas(f), QStringList{QStringLiteral("00001")});
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    const QStringList bruto = caixa("46.TOTAL", 92), deducoes = caixa("54.TOTAL", 46), liquido = caixa("55.LÍQUIDO", 46);
    ASSERT_FALSE(liquido.isEmpty()) << texto.toStdString();
    EXPECT_EQ(emReais(liquido.back()), guardado) << texto.toStdString();
    EXPECT_EQ(emReais(bruto.back()) - emReais(deducoes.back()), emReais(liquido.back()))
        << bruto.back().toStdString() << " - " << deducoes.back().toStdString();
    testsupport::GuardaCopia(pdf(), QStringLiteral("folha-termo-calculado.pdf"));
}

// The vacation paid by the twelfth prints its twelfths (CLT arts. 146 and 147): the proportional
// period from 02/01/2024 to 20/09/2024, 9/12 of 3.000,00, 2.250,00; the notice's 39 days (to
// 29/10/2024) add 1/12 with its third, 333,33.
TEST_F(TermoRescisaoCalculada, theVacationByTheTwelfthPrintsItsTwelfths)
{
    auto* f = abreTermo("01092024", "30092024");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pessoas(f), QStringList{QStringLiteral("00001")});
    const QString texto = imprime(f).simplified();
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(s("FÉRIAS PROPORCIONAIS 9/12 2.250,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("FÉRIAS S/ AVISO INDENIZADO 1/12 333,33"))) << texto.toStdString();
}

// ANA at 6.000,00 dismissed without cause on 19/06/2026, her notice paid, her termination paid in
// July. The balance of 19 days, 3.800,00, INSS 344,60, is taxed by the simplified discount:
// 3.192,80 x 15% - 394,16 = 84,76; the 13th salary, 7/12 = 3.500,00, INSS 308,60: 3.191,40 x 15% -
// 394,16 = 84,55; each wholly reduced (Lei 15.270/2025), 169,31 stored as the reduction. Each income
// tax prints the tax its table found, the reduction follows them, less, once, among the deductions
// and not among the informative amounts, so that the deductions column adds up to box 54 and box 55
// is the net the engine stored.
class TermoRescisaoComReducao : public TermoRescisaoCalculada {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        calculaRescisao("6000.00", 0, QDate(2026, 6, 19));
    }
};

TEST_F(TermoRescisaoComReducao, theReductionIsTakenOffTheTaxInTheDeductionsAndAddsUpToBox54)
{
    const vcl::Currency reducao =
        valor("select sum(L.VALOR) from FP_MOVIMENTO M join FP_MOVIMENTO_EVENTOS L on L.ID_MOVIMENTO = M.ID"
              " join FP_EVENTOS_SISTEMA_CONFIG S on S.IDEVENTO = L.ID_EVENTO"
              " where M.ID_FUNC_SADE = :F and M.ID_TP_PAGAMENTO = 1095 and S.IDEVENTOSISTEMA = 820",
              {{"F", ana}})
            .value<vcl::Currency>();
    ASSERT_GT(reducao, vcl::Currency());
    auto* f = abreTermo("01062026", "30062026");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pessoas(f), QStringList{QStringLiteral("00001")});
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(texto.count(s("REDUÇÃO DO IRRF")), 1) << texto.toStdString();
    const QString negativa = u'-' + QString::number(reducao.toDouble(), 'f', 2).replace(u'.', u',');
    const QString simples = texto.simplified();
    EXPECT_TRUE(simples.contains(s("IRRF 15,00 84,76"))) << simples.toStdString();
    EXPECT_TRUE(simples.contains(s("IRRF S/ 13º SALÁRIO 15,00 84,55"))) << simples.toStdString();
    const QString linhaReducao = linhaDe(texto, "IRRF (LEI 15.270)");
    EXPECT_TRUE(linhaReducao.endsWith(negativa)) << linhaReducao.toStdString() << " | " << negativa.toStdString();

    const vcl::Currency deducoes = deducoesDaTabela();
    ASSERT_FALSE(HasFailure());
    const QStringList caixa54 = caixa("54.TOTAL", 46);
    ASSERT_FALSE(caixa54.isEmpty());
    EXPECT_EQ(deducoes, emReais(caixa54.back())) << texto.toStdString();
    EXPECT_EQ(emReais(caixa("46.TOTAL", 92).back()) - emReais(caixa54.back()), liquidoGuardado());
    testsupport::GuardaCopia(pdf(), QStringLiteral("folha-termo-reducao.pdf"));
}

}  // namespace

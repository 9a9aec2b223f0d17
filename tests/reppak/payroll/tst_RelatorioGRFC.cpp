// The GRRF guide opened by its name and driven as the clerk does: company, month, issue date,
// Bruno ticked in the dialog, the kind of termination, the due date, the contact and telephone,
// OK by Alt+O; then the guide read back from the PDF, over the sample month with his termination
// whose FGTS goes through the GRRF.
#include "payroll/UnitRelatorioGRFC.h"

#include "support/Cadastros.h"
#include "support/GrrfExemplo.h"
#include "support/RelatorioTest.h"
#include "support/SefipExemplo.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "support/FormNaTela.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

// Checks the figures, dates and names printed on the guide, and the messages shown when it cannot
// print. The fixture stores the sample termination and keeps its keys in ids. abreGuia fills the
// form, imprimeGuia chooses the kind and the persons and returns the text of the PDF, and linhaSob
// and sob find a box in that text by its label. Tests that need other data change the rows through
// ids before they print. The rounding rule is also tested alone, by calling ValoresRecolher
// without a form or database.
QString s(const char* t) { return QString::fromUtf8(t); }

class GuiaGrrfTest : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereRescisaoExemplo(db());
    }

    // The form on company 0001, March 2010, with every choice but the persons and the kind made.
    TfrmRelatorioGRFC* abreGuia()
    {
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this method returns a pointer. On failure the caller gets null, so each test asserts the
        // result before using it.
        auto* f = abre<TfrmRelatorioGRFC>(QStringLiteral("TfrmRelatorioGRFC"));
        EXPECT_NE(f, nullptr);
        if (!f)
            return nullptr;
        digita(f->ComboEditSelecaoEmpresaFila, QStringLiteral("0001"));
        tecla(f, Qt::Key_Tab);
        f->dtRef->setDate(QDate(2010, 3, 1));
        digita(f->dbeDataEmissao, QStringLiteral("25032010"));
        escolhe(f->ComboBoxVencimento, s("1 -  NO PRAZO"));
        digita(f->EditContatoResp, QStringLiteral("jose"));
        // The guide prints this number in two parts, 0011 and 932323232, which the test of the
        // boxes looks for separately.
        digita(f->MaskEditTelefone, QStringLiteral("0011932323232"));  // a mobile's nine digits
        return f;
    }

    // The guides of Bruno of that kind of termination.
    QString imprimeGuia(TfrmRelatorioGRFC* f, const char* rescisao = "1 -  NORMAL")
    {
        escolhe(f->ComboBoxRescisao, s(rescisao));
        // The dialog is opened only while nobody is chosen, so a test that prints several times on
        // one form keeps Bruno from the first print. Opening it also checks that he is the only
        // person offered.
        if (f->FuncionariosClientDataSet.empty()) {
            EXPECT_EQ(pessoas(f), QStringList{QStringLiteral("00002")});
        }
        return imprime(f);
    }

    // The line printed under the one that holds a box's label.
    static QString linhaSob(const QString& texto, const char* rotulo)
    {
        // The first line holding the label wins, and blank lines below it are skipped. If nothing
        // is printed under it the search goes on to a later line with the same label, and the
        // result is empty when there is none.
        const QStringList linhas = texto.split(u'\n');
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            if (!linhas[i].contains(s(rotulo)))
                continue;
            for (qsizetype j = i + 1; j < linhas.size(); ++j)
                if (!linhas[j].trimmed().isEmpty())
                    return linhas[j];
        }
        return {};
    }
    // The figures of that line.
    static QStringList sob(const QString& texto, const char* rotulo)
    {
        QStringList numeros;
        // Matches amounts in Brazilian form, such as 1.000,06, in the order printed. Dates and
        // words on the same line are left out, so a figure's index in the list is its column among
        // the amounts only.
        const QRegularExpression re(QStringLiteral(R"([\d.]+,\d\d)"));
        for (auto it = re.globalMatch(linhaSob(texto, rotulo)); it.hasNext();)
            numeros << it.next().captured(0);
        return numeros;
    }

    qint64 movimento(const char* complemento = "N")
    {
        // The flag tells the two movements of a termination apart: N for the normal one, S for the
        // complementary one. With S this finds a row only after the test has inserted it.
        return valor(QStringLiteral("SELECT ID FROM FP_MOVIMENTO WHERE ID_FUNC_SADE = :F AND ID_TP_PAGAMENTO = 1095 AND COMPLEMENTO = :C"),
                     {{"F", ids.pessoas.at(ex::Pessoa::Bruno)}, {"C", s(complemento)}})
            .toLongLong();
    }

    // Database keys of the sample rows: persons, cost centres and events, the events looked up by
    // numbers such as 3750. SetUp fills it for each test, as GoogleTest builds a new fixture
    // object every time.
    ex::Ids ids;
};

TEST_F(GuiaGrrfTest, eachAmountToCollectIsRoundedOnceAndTheTotalIsTheSumOfThePrintedFields)
{
    // three bases of 1.000,06 at 8 %: 80,0048 each, 240,0144 together
    const qint64 m = movimento();
    executa("UPDATE FP_LANCAMENTO_RESCISAO SET FGTSMESANTERIOR = 1000.06");
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR = 1000.06 WHERE ID_MOVIMENTO = :M AND ID_EVENTO = :E",
            {{"M", m}, {"E", ids.eventos.at(3750)}});
    // This event supplies its base, VALOR_BASE, where the notice's event 3750 above supplies its
    // VALOR.
    executa("UPDATE FP_MOVIMENTO_EVENTOS SET VALOR_BASE = 1000.06, REFERENCIA = 8 WHERE ID_MOVIMENTO = :M AND ID_EVENTO = :E",
            {{"M", m}, {"E", ids.eventos.at(750)}});
    // the fine of 40 % and the social contribution of 10 % on the FGTS balance
    for (const auto& [evento, codigo, valor] : {std::tuple{9001, "9001", "1284.22"}, std::tuple{9002, "9002", "321.06"}})
        executa("INSERT INTO FP_EVENTOS (ID, CODIGO, DESCRICAO, CLASSE, TIPO) VALUES (:I, :C, :C, '3', 'V')",
                {{"I", evento}, {"C", s(codigo)}});
    // The two new events count as the fine and the contribution only through this configuration,
    // so their lines in the movement would not be enough.
    executa("UPDATE FP_RESCISAO_CONFIG SET ID_EVENTO_MULTA = 9001, ID_EVENTO_CSOC = 9002");
    for (const auto& [evento, valor] : {std::pair{9001, "1284.22"}, std::pair{9002, "321.06"}})
        executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_CENTRO_CUSTO, ID_EVENTO, VALOR) VALUES (:M, :C, :E, :V)",
                {{"M", m}, {"C", ids.centros.at(ex::Centro::Administracao)}, {"E", evento}, {"V", s(valor)}});

    auto* f = abreGuia();
    ASSERT_NE(f, nullptr);
    const QString texto = imprimeGuia(f);
    EXPECT_TRUE(semMensagens());
    // The fourth figure agrees with the fine, 1.284,22 / 0,40 = 3.210,55; the contribution,
    // already rounded, would give 321,06 / 0,10 = 3.210,60. The total is 3 x 1.000,06 + 3.210,55 =
    // 6.210,73.
    EXPECT_EQ(sob(texto, "25 - Mês anterior").join(u' ').toStdString(), "1.000,06 1.000,06 1.000,06 3.210,55 6.210,73")
        << texto.toStdString();
    // 1.605,28 is 1.284,22 + 321,06. The total adds the printed fields, 3 x 80,00 + 1.605,28 =
    // 1.845,28; adding the unrounded 240,0144 instead would give 1.845,29.
    EXPECT_EQ(sob(texto, "30 - Mês anterior").join(u' ').toStdString(), "80,00 80,00 80,00 1.605,28 1.845,28");
}

TEST(ValoresRecolherGRRF, eachFieldIsTheAmountTimesTheRateRoundedHalfToEven)
{
    const auto c = [](const char* t) { return *vcl::Currency::parse(QString::fromLatin1(t)); };
    const struct {
        const char *base, *indice, *campo;
    } casos[] = {{"1000.06", "0.08", "80.00"}, {"12.10", "0.05", "0.60"}, {"12.30", "0.05", "0.62"}, {"0.00", "0.08", "0.00"}};
    // 12,10 x 0,05 = 0,605 lies halfway and goes down to the even 0,60, while 12,30 x 0,05 = 0,615
    // goes up to the even 0,62. Rounding halves up would give 0,61 for the first. The last
    // argument, 10,00, enters the total as it is, without the rate.
    for (const auto& k : casos) {
        const auto v = TfrmRelatorioGRFC::ValoresRecolher(c(k.base), c(k.base), c(k.base), c(k.indice), c("10.00"));
        EXPECT_EQ(v.mesAnterior, c(k.campo)) << k.base;
        EXPECT_EQ(v.avisoIndenizado, c(k.campo)) << k.base;
        EXPECT_EQ(v.total, c(k.campo) * 3 + c("10.00")) << k.base;
    }
}

TEST_F(GuiaGrrfTest, bothKindsOfTerminationPrintWithoutAComplementFlag)
{
    // a complementary termination in the same month, with its own entry
    executa("INSERT INTO FP_LANCAMENTO_RESCISAO (ID, ID_FUNC_SADE, ID_RESC_CONFIG, COMPLEMENTO, TIPOAVISO)"
            " SELECT 99, ID_FUNC_SADE, ID_RESC_CONFIG, 'S', '1' FROM FP_LANCAMENTO_RESCISAO");
    executa("INSERT INTO FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF)"
            " VALUES (GEN_ID(GEN_FP_MOVIMENTO_ID, 1), :F, 1095, '1', 'S', '2010-03-01')",
            {{"F", ids.pessoas.at(ex::Pessoa::Bruno)}});
    // The complementary notice is 250 against the 1.500 of the normal one, so the amount alone
    // shows which termination a guide belongs to. The movement inserted just above must exist
    // before movimento("S") can find it.
    executa("INSERT INTO FP_MOVIMENTO_EVENTOS (ID_MOVIMENTO, ID_EVENTO, VALOR) VALUES (:M, :E, 250)",
            {{"M", movimento("S")}, {"E", ids.eventos.at(3750)}});
    const struct {
        const char* rescisao;
        QStringList avisos;  // box 27 of each guide
    } casos[] = {{"1 -  NORMAL", {"1.500,00"}}, {"2 -  COMPLEMENTAR", {"250,00"}}, {"3 -  AMBAS", {"1.500,00", "250,00"}}};
    auto* f = abreGuia();
    ASSERT_NE(f, nullptr);
    for (const auto& c : casos) {
        const QString texto = imprimeGuia(f, c.rescisao);
        EXPECT_TRUE(semMensagens());
        // Pages are separated by form feeds in the text. Only pages with the guide's title are
        // read, which gives one notice for each guide, in printing order: the normal one before
        // the complementary one when both are asked for.
        const QStringList guias = texto.split(u'\f', Qt::SkipEmptyParts);
        QStringList avisos;
        // The notice is the third amount of the line. value(2) gives an empty string when there
        // are fewer, so a missing figure fails the comparison instead of reading past the end of
        // the list.
        for (const QString& g : guias)
            if (g.contains(QStringLiteral("GRFC - Guia")))
                avisos << sob(g, "25 - Mês anterior").value(2);
        EXPECT_EQ(avisos, c.avisos) << c.rescisao;
    }
}

TEST_F(GuiaGrrfTest, theOptionDatePrintsOnlyBeforeTheFifthOfOctober1988)
{
    // The 4th and the 5th of October are the two sides of the limit, and the invalid QDate stands
    // for a worker with no option date, stored as null.
    const struct {
        QDate opcao;
        bool impressa;
    } casos[] = {{QDate(1988, 10, 4), true}, {QDate(1988, 10, 5), false}, {QDate(1990, 1, 1), false}, {QDate(), false}};
    auto* f = abreGuia();
    ASSERT_NE(f, nullptr);
    for (const auto& c : casos) {
        executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_OPC_FGTS = :D WHERE ID = :F",
                {{"D", c.opcao.isValid() ? QVariant(c.opcao) : QVariant()}, {"F", ids.pessoas.at(ex::Pessoa::Bruno)}});
        // The form stays open while the row changes, so this also requires each print to read the
        // date again.
        const QString texto = imprimeGuia(f);
        const QString linha = linhaSob(texto, "24 - Data opção");
        EXPECT_TRUE(linha.contains(QStringLiteral("20/10/1975"))) << linha.toStdString();
        // A missing date has no text to search for; the count of slashes below covers that case.
        if (c.opcao.isValid()) {
            EXPECT_EQ(linha.contains(c.opcao.toString(QStringLiteral("dd/MM/yyyy"))), c.impressa) << linha.toStdString();
        }
        // Each date has two slashes. 20/10/1975 is on the line in every case, so 2 means no option
        // date and 4 means one, which also catches a wrong date printed in its place.
        EXPECT_EQ(linha.count(u'/'), c.impressa ? 4 : 2) << linha.toStdString();
    }
}

TEST_F(GuiaGrrfTest, theEmployerTheWorkerAndTheContactPrintInTheirBoxes)
{
    auto* f = abreGuia();
    ASSERT_NE(f, nullptr);
    const QString texto = imprimeGuia(f);
    EXPECT_TRUE(semMensagens());
    // The contact was typed as "jose" and is expected in capitals.
    for (const char* t : {"GRFC - Guia de Recolhimento", "COMÉRCIO", "EXEMPLO LTDA", "12.345.678/0001-95", "JOSE", "0011", "932323232",
                          "AV PAULISTA, 1000", "SÃO PAULO", "01.310-100", "98765432000198", "CONSTRUTORA", "000-515",
                          "0 - NAO OPTANTE", "4711-3/01", "BRUNO COSTA", "04/05/2009", "15/03/2010", "I1", "20/10/1975",
                          "7654321-0034", "1-Trabalhado", "2-Indenizado", "Valores a recolher"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
    // the worked notice of the entry
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral(R"(2-Indenizado\s+1\s)"))));
}

TEST_F(GuiaGrrfTest, theDialogOffersOnlyTerminationsWhoseFgtsGoesThroughTheGuide)
{
    // Carla left too, her FGTS deposited through the SEFIP
    const qint64 carla = ids.pessoas.at(ex::Pessoa::Carla);
    executa("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2010-03-20' WHERE ID = :F", {{"F", carla}});
    // The kind of termination is copied from 001, but with DEST_FGTS 2, the field that sends the
    // deposit elsewhere.
    executa("INSERT INTO FP_RESCISAO_CONFIG (CODIGO, DESCRICAO, ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED, FERIAS_PROP,"
            " DEC_TERC, ARTIGO479, ARTIGO480, DEST_FGTS) SELECT '002', 'PEDIDO', ID_HELP_RAIS, ID_HELP_SEFIP, ID_HELP_CAGED,"
            " 'S', 'S', 'N', 'N', '2' FROM FP_RESCISAO_CONFIG WHERE CODIGO = '001'");
    executa("INSERT INTO FP_LANCAMENTO_RESCISAO (ID, ID_FUNC_SADE, ID_RESC_CONFIG) SELECT 50, :F, ID FROM FP_RESCISAO_CONFIG"
            " WHERE CODIGO = '002'",
            {{"F", carla}});
    // Carla now has a leaving date, an entry and a termination movement of 900,00, as reais counts
    // in cents. None of these is lacking, so what keeps her out of the dialog is the destination
    // of her FGTS.
    insereLinhaExemplo(db(), ids, {ex::Pessoa::Carla, 1095, ex::Centro::Producao, 3750, ex::SemValor, ex::reais(90000), ex::SemValor});
    auto* f = abreGuia();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(pessoas(f), QStringList{QStringLiteral("00002")});
}

TEST_F(GuiaGrrfTest, okListsWhatIsMissingAndNoGuideSaysSo)
{
    // Opened without abreGuia, so that the fields are still empty when OK is pressed.
    auto* f = abre<TfrmRelatorioGRFC>(QStringLiteral("TfrmRelatorioGRFC"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->gbTipoPgto->isVisible());
    EXPECT_FALSE(f->rbSelecaoFila->isVisible());
    teclaOk(f);
    const QString texto = mensagens().textos().join(u'\n');
    for (const char* item : {"Data Emissão.", "Rescisão.", "Contato.", "Vencimento.", "Funcionário."})
        EXPECT_TRUE(texto.contains(s(item))) << item << texto.toStdString();
    // The list of missing items has to go, or the count of exactly one message further down would
    // include it.
    mensagens().limpar();
    testsupport::GuardaImagem(f, QStringLiteral("folha-guia-grrf.png"));
    f->close();

    // a complementary guide of someone who had none
    f = abreGuia();
    ASSERT_NE(f, nullptr);
    // The dialog still offers Bruno, whose only termination is a normal one, so the lack of data
    // shows up on printing and not in the choice of persons.
    imprimeGuia(f, "2 -  COMPLEMENTAR");
    ASSERT_EQ(mensagens().mostradas().size(), 1u);
    EXPECT_EQ(mensagens().mostradas()[0].text, s("Não há dados compatíveis com a opção informada !"));
    // After the failed print both buttons must work again, so the clerk can change the choice and
    // retry or leave.
    EXPECT_TRUE(f->bbtnOkRel->isEnabled());
    EXPECT_TRUE(f->bbtnCancelRel->isEnabled());
}

}  // namespace

// The blank entry sheet and the listing of typed launches, opened by name and printed over the
// sample month: the boxes per person with the empty ones that fill up each group's last page, the
// launches of the payment and sequence chosen with the events the calculation adds on its own.
#include "support/Cadastros.h"
#include "support/MovimentoExemplo.h"
#include "support/RelatorioTest.h"

#include <QDateEdit>
#include <QDir>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "payroll/UnitPlanilhaLancamentos.h"
#include "payroll/UnitRelatorioLancamentoDigitado.h"
#include "report/ReportDataSource.h"
#include "support/FormNaTela.h"

using namespace testsupport;
namespace ex = testsupport::exemplo;

namespace {

// The tests share one base fixture that loads the sample month, opens a form on its company and
// month, and cuts the printed text into pages. The entry sheet's fixture adds employees and counts
// the empty boxes in the form's data set after a print, so that page count, boxes and persons can
// be checked against each other. The listing's fixture stores launches and automatic events with
// amounts that tell them apart, and then looks for them in the printed block of each person. In
// both, rows are written before the form is opened, and the choices on the form are made before it
// is printed.
QString u(const char* t) { return QString::fromUtf8(t); }

class Lancamentos : public RelatorioTest {
protected:
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereMovimentoExemplo(db());
    }

    template <class F>
    F* abreForm(const char* nome)
    {
        // The month is the sample's own reference month, the one its movement is stored under.
        return abreNaEmpresa<F>(nome, ex::referencia());
    }

    // The printed pages' texts.
    QStringList paginas(const QString& texto) const
    {
        // Pages are told apart by the form feed. One after the last page would leave an empty
        // piece at the end, so blank pieces are dropped there; a blank page in the middle stays
        // and still counts.
        QStringList p = texto.split(u'\f');
        while (!p.isEmpty() && p.back().trimmed().isEmpty())
            p.removeLast();
        return p;
    }

    qint64 pessoa(ex::Pessoa p) const { return ids.pessoas.at(p); }

    ex::Ids ids;
};

// ---- the entry sheet

class PlanilhaLancamentos : public Lancamentos {
protected:
    // Employees of the company without cost centre, admitted before the month, codes from 00011.
    void novasPessoas(int quantas)
    {
        // criadas rises with each person and isn't reset between calls, so codes and names go on
        // where the last call stopped: two calls for 2 give 00011 and 00012, then 00013 and 00014.
        for (int i = 0; i < quantas; ++i, ++criadas)
            insereFuncionario(db(), {ids.empresa, QStringLiteral("%1").arg(11 + criadas, 5, 10, QLatin1Char('0')), QStringLiteral("0"),
                                     QDate(2009, 1, 5), QStringLiteral("PESSOA %1").arg(11 + criadas)});
    }
    TfrmPlanilhaLancamentos* abrePlanilha()
    {
        auto* f = abreForm<TfrmPlanilhaLancamentos>("TfrmPlanilhaLancamentos");
        if (f) {
            // With no codes given, all cost centres and all persons offered are chosen, so people
            // added by novasPessoas are included without being named.
            centros(f);
            pessoas(f);
        }
        return f;
    }
    // The boxes of the last print without a person.
    static int vazias(const TfrmPlanilhaLancamentos* f)
    {
        // An empty box is a row of the data set without a person's code. The rows belong to the
        // latest print, so this is meaningful only after imprime has run on the same form.
        int n = 0;
        for (int r = 0; r < f->cdsDados->rowCount(); ++r)
            n += f->cdsDados->value(r, QStringLiteral("CODIGO_FUNC")).isNull() ? 1 : 0;
        return n;
    }
    // The number of persons added in this test so far; it starts again at 0 for the next test,
    // which gets a fixture object of its own.
    int criadas = 0;
};

TEST_F(PlanilhaLancamentos, eachGroupIsFilledUpToTheEndOfItsLastPage)
{
    // The cases build on each other and can't be reordered: 5 + 2 = 7 persons, then 7 + 2 = 9,
    // then 9 + 3 = 12. Seven persons at six a page need two pages, or twelve boxes, and leave five
    // empty.
    const struct {
        int novas;       // added to the persons so far (five in the sample)
        const char* quadros;
        int paginas;
        int vazias;
    } casos[] = {
        {2, "6", 2, 5},  // seven persons: the second page holds one and five empty boxes
        {2, "9", 1, 0},  // nine persons fill one page of nine
        {3, "6", 2, 0},  // twelve fill two pages of six
    };
    for (const auto& c : casos) {
        // The persons have to be stored before the form opens, because abrePlanilha chooses them
        // as it goes.
        novasPessoas(c.novas);
        auto* f = abrePlanilha();
        ASSERT_NE(f, nullptr);
        // Without separation the whole company is a single group, so only its last page can have
        // empty boxes.
        escolhe(f->cbSeparaCCusto, u("2 -  NÃO"));
        escolhe(f->cmbQuadros, QString::fromLatin1(c.quadros));
        const QStringList p = paginas(imprime(f));
        EXPECT_TRUE(semMensagens());
        ASSERT_EQ(p.size(), c.paginas) << c.quadros << " " << criadas;
        EXPECT_EQ(vazias(f), c.vazias) << c.quadros << " " << criadas;
        // Filling up means that the rows always make whole pages: 2 pages of 6 give 12 rows even
        // for seven persons.
        EXPECT_EQ(f->cdsDados->rowCount(), c.paginas * QByteArray(c.quadros).toInt());
        // the last page holds what is left of the persons
        const int pessoas = 5 + criadas;
        const int porPagina = QByteArray(c.quadros).toInt();
        // The salary label is counted because only a box with a person prints it. The last page
        // holds 7 - 6 = 1 person in the first case, 9 - 0 = 9 in the second and 12 - 6 = 6 in the
        // third.
        EXPECT_EQ(int(p.back().count(QStringLiteral("SALARIO :"))), pessoas - (c.paginas - 1) * porPagina) << p.back().toStdString();
        for (const QString& pagina : p)
            EXPECT_TRUE(pagina.contains(QStringLiteral("EMPRESA : 0001 - EMPRESA EXEMPLO LTDA")));
        f->close();
    }
}

TEST_F(PlanilhaLancamentos, separatingStartsAPagePerCompanyAndCostCentre)
{
    // a second company with one employee
    const qint64 outra = insereEmpresa(db(), QStringLiteral("0002"), QStringLiteral("OUTRA EMPRESA LTDA"));
    // This employee has the same code as Ana in the first company, so code alone doesn't identify
    // a person across the list of companies.
    insereFuncionario(db(), {outra, QStringLiteral("00001"), QStringLiteral("0"), QDate(2009, 1, 5), QStringLiteral("ZECA")});
    auto* f = abreForm<TfrmPlanilhaLancamentos>("TfrmPlanilhaLancamentos");
    ASSERT_NE(f, nullptr);
    // Separation is on when the form opens, and it needs the order by cost centre; that box is
    // therefore ticked and locked.
    EXPECT_TRUE(f->cbOrdenarCCusto->isChecked());
    EXPECT_FALSE(f->cbOrdenarCCusto->isEnabled());
    // both companies through a company list
    executa("INSERT INTO GE_FILAS (ID, NOME) VALUES (1, 'DUAS')");
    // The insert names no columns, so it relies on the table having the list first and the company
    // second.
    for (qint64 e : {ids.empresa, outra})
        executa("INSERT INTO GE_EMPRESAS_FILAS VALUES (1, :A)", {{"A", e}});
    alterna(f->rbSelecaoFila);
    f->odTreeComboBoxEmpresasFilas->setFocus();
    QTest::keyClick(f->odTreeComboBoxEmpresasFilas, Qt::Key_Down);
    // Both companies have to be loaded before cost centres and persons are chosen, or the second
    // company's employee would be missing from the print.
    ASSERT_EQ(f->EmpresasClientDataSet.size(), 2u);
    centros(f);
    pessoas(f);
    QStringList p = paginas(imprime(f));
    testsupport::GuardaImagem(f, QStringLiteral("planilha-form.png"));
    testsupport::GuardaCopia(pdf(), QStringLiteral("planilha.pdf"));
    // no cost centre (the partner, the self-employed), production, administration, the other company
    ASSERT_EQ(p.size(), 4) << p.join(u'\f').toStdString();
    // The expected order is company first, then cost centre, with persons without one ahead of the
    // rest. The line break right after the colon is what tells a heading with no cost centre from
    // one that shows a code.
    const struct {
        const char* centro;
        QStringList nomes;
    } esperadas[] = {
        {"CENTRO CUSTO :\n", {"DANIEL", "EDUARDO"}},
        {"CENTRO CUSTO : 001.000.0001", {"ANA", "CARLA"}},
        {"CENTRO CUSTO : 002.000.0001", {"BRUNO"}},
        {"CENTRO CUSTO :\n", {"ZECA"}},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(p[i].contains(QString::fromLatin1(esperadas[i].centro))) << i << p[i].toStdString();
        // The count makes the check strict: the names alone wouldn't reveal a further person on
        // the page.
        EXPECT_EQ(int(p[i].count(QStringLiteral("SALARIO :"))), esperadas[i].nomes.size()) << i;
        for (const QString& n : esperadas[i].nomes)
            EXPECT_TRUE(p[i].contains(n)) << i << " " << n.toStdString();
        EXPECT_TRUE(p[i].contains(QStringLiteral("PLANILHA DE LANCAMENTOS")));
        EXPECT_TRUE(p[i].contains(QStringLiteral("MÊS REFERÊNCIA: 03/2010")));
        // The page number has four digits and runs on through the groups and companies, from 0001
        // to 0004.
        EXPECT_TRUE(p[i].contains(QStringLiteral("Pág.: %1").arg(i + 1, 4, 10, QLatin1Char('0'))));
    }
    EXPECT_TRUE(p[3].contains(QStringLiteral("EMPRESA : 0002 - OUTRA EMPRESA LTDA")));
    // Four pages of six boxes make 24, less the five persons of the sample and the one of the
    // second company: 18 empty boxes.
    EXPECT_EQ(vazias(f), 4 * 6 - 6);
    // Ana's box: code, name, salary with its type
    EXPECT_TRUE(p[1].contains(QRegularExpression(QStringLiteral("00001-ANA"))));
    // The salary is followed by its type, here 1, after a slash.
    EXPECT_TRUE(p[1].contains(QStringLiteral("SALARIO : 3.000,00 / 1"))) << p[1].toStdString();

    // not separating: a page per company, the cost centre in each box, the order free again
    escolhe(f->cbSeparaCCusto, u("2 -  NÃO"));
    // Giving up the separation both unlocks the order and clears its tick, so the clerk starts
    // from no order by cost centre.
    EXPECT_FALSE(f->cbOrdenarCCusto->isChecked());
    EXPECT_TRUE(f->cbOrdenarCCusto->isEnabled());
    p = paginas(imprime(f));
    // The five persons of the first company fit in one page of six boxes, and the second company
    // starts a page of its own.
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(int(p[0].count(QStringLiteral("SALARIO :"))), 5);
    // The cost centre moves from the page heading to the boxes, where its label is the shorter
    // "CC:".
    EXPECT_FALSE(p[0].contains(QStringLiteral("CENTRO CUSTO :")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("CC: 001.000.0001")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("CC: 002.000.0001")));
}

TEST_F(PlanilhaLancamentos, okNamesWhatIsMissingAndTheDialogsNeedACompany)
{
    auto* f = abre<TfrmPlanilhaLancamentos>(QStringLiteral("TfrmPlanilhaLancamentos"));
    ASSERT_NE(f, nullptr);
    // The dialog of persons is asked for with no company chosen, which has to give a message.
    QTest::keyClick(f->ComboEditSelecaoFuncionario, Qt::Key_F2);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Não há empresa selecionada!")});
    mensagens().limpar();
    // Nothing may print while required fields are empty. The single message has to name all of
    // them together, not one at each try.
    EXPECT_EQ(imprime(f), QString());
    ASSERT_EQ(mensagens().textos().size(), 1);
    for (const char* rotulo : {"Empresa.", "Funcionário.", "Centro Custo."})
        EXPECT_TRUE(mensagens().textos().front().contains(u(rotulo))) << rotulo;
}

// ---- the listing of typed launches

class LancamentoDigitado : public Lancamentos {
protected:
    void SetUp() override
    {
        // The base has to run first: it fills the ids of the persons, cost centres and company
        // used by every insert below.
        Lancamentos::SetUp();
        const QDate marco = ex::referencia();
        // Keeps the id of each event under its code, so the launches and fixed events below can
        // name events by code.
        for (const auto& [codigo, nome] : {std::pair{"0501", "GRATIFICAÇÃO"}, {"0502", "HORAS EXTRAS"}, {"0503", "PRÊMIO"}})
            eventos[codigo] = insereEvento(db(), u(codigo), u(nome));
        // The first item has no cost centre and is expected under Ana's own, 001.000.0001; the
        // second is charged to another. That puts her in two cost centres with amounts of 150,00
        // and 75,00.
        insereLancamento(db(), pessoa(ex::Pessoa::Ana), ex::Mensal, "1", "N", marco,
                         {{QVariant(), eventos.at("0502"), QStringLiteral("10.00"), QStringLiteral("150.00")},
                          {ids.centros.at(ex::Centro::Administracao), eventos.at("0502"), QStringLiteral("5.00"), QStringLiteral("75.00")}});
        // The reference is left null here, to show that the listing prints it as 0,00 beside the
        // 40,00.
        insereLancamento(db(), pessoa(ex::Pessoa::Carla), ex::Mensal, "1", "N", marco,
                         {{QVariant(), eventos.at("0502"), QVariant(), QStringLiteral("40.00")}});
        // Sequence 2 and the advance below get amounts of their own, 333,00 and 222,00, so a
        // launch listed under the wrong sequence or kind would change the sum.
        insereLancamento(db(), pessoa(ex::Pessoa::Carla), ex::Mensal, "2", "N", marco,
                         {{QVariant(), eventos.at("0503"), QVariant(), QStringLiteral("333.00")}});
        insereLancamento(db(), pessoa(ex::Pessoa::Bruno), ex::Adiantamento, "1", "N", marco,
                         {{QVariant(), eventos.at("0503"), QVariant(), QStringLiteral("222.00")}});
        // the automatic events: Ana's gratification, Carla's prize, the company's for both
        fixo(ex::Pessoa::Ana, "0501", "111.00");
        // The prize has another event and amount than Ana's gratification, so that an automatic
        // event printed under the wrong person can be recognised.
        fixo(ex::Pessoa::Carla, "0503", "99.00");
        // An event of the company takes three rows: the group, its link to the company, and the
        // item with the event and its 55,00. The item uses the same event as Ana's own, so only
        // origin and amount tell the two apart.
        executa("INSERT INTO FP_GRUPOS_FIXOS (ID, CODIGO, DESCRICAO) VALUES (1, '0001', 'BENEFÍCIOS')");
        executa("INSERT INTO FP_GRUPOS_FIXOS_EMPRESA (ID_GRUPOS_FIXOS, ID_EMPRESAS) VALUES (1, :E)", {{"E", ids.empresa}});
        executa("INSERT INTO FP_GRUPOS_FIXOS_ITENS (ID, ID_GRUPO_FIXOS, ID_EVENTO, DATA_INICIAL, VALOR, MARCO, CALC_FUNCIONARIO)"
                " VALUES (1, 1, :E, '2009-01-01', 55.00, 'S', 'S')",
                {{"E", eventos.at("0501")}});
    }
    // Gives one person a fixed event that starts in 2009, before the sample month. The event must
    // be one of the codes stored by SetUp.
    void fixo(ex::Pessoa p, const char* evento, const char* valor)
    {
        executa("INSERT INTO FP_FUNCIONARIO_SADE_FIXOS (ID_FUNC_SADE, ID_EVENTO, DATA_INICIAL, VALOR, MARCO) VALUES (:F, :E, '2009-01-01', :V, 'S')",
                {{"F", pessoa(p)}, {"E", eventos.at(evento)}, {"V", u(valor)}});
    }
    TfrmRelatorioLancamentoDigitado* abreLancamentos()
    {
        auto* f = abreForm<TfrmRelatorioLancamentoDigitado>("TfrmRelatorioLancamentoDigitado");
        if (f)
            centros(f);
        return f;
    }
    // The part of the text from the person's line to the next person's (or the end).
    static QString trecho(const QString& texto, const QString& pessoa, const QString& proxima = {})
    {
        const int i = texto.indexOf(pessoa);
        // The search for the next person starts one character on, so it can't find the same spot
        // again. If that person isn't found, or none is given, the part runs to the end of the
        // text.
        const int j = proxima.isEmpty() ? -1 : texto.indexOf(proxima, i + 1);
        // An empty result means that the person wasn't printed, so a caller that checks what a
        // block doesn't contain must first assert that the block isn't empty.
        return i < 0 ? QString() : texto.mid(i, j < 0 ? -1 : j - i);
    }

    std::map<std::string, qint64> eventos;
};

TEST_F(LancamentoDigitado, theLaunchesOfEachPersonWithTheirOwnAutomaticEvents)
{
    auto* f = abreLancamentos();
    ASSERT_NE(f, nullptr);
    // Only those with launches of the default choice, monthly and sequence 1, are offered. Bruno
    // is missing because his only launch is an advance.
    EXPECT_EQ(pessoas(f), (QStringList{"00001", "00001", "00003"}));  // Ana in two cost centres
    // The two boxes are independent: this one brings in the events of the person and the next
    // those of the company.
    alterna(f->ckbFixosFuncionario);
    alterna(f->ckbFixosEmpresa);
    const QString texto = imprime(f);
    testsupport::GuardaImagem(f, QStringLiteral("lancamento-digitado-form.png"));
    testsupport::GuardaCopia(pdf(), QStringLiteral("lancamento-digitado.pdf"));
    EXPECT_TRUE(semMensagens());
    EXPECT_TRUE(texto.contains(u("RELATÓRIO DE LANÇAMENTOS DIGITADOS")));
    EXPECT_TRUE(texto.simplified().contains(u("MÊS REFERÊNCIA: 03/2010 - Tipo de Pgto: Mensal Seq: 1 Complemento: Não")))
        << texto.toStdString();
    // Ana's block ends where Carla's begins, which keeps the amounts of one out of the checks on
    // the other.
    const QString ana = trecho(texto, u("00001 - ANA"), u("00003 - CARLA"));
    const QString carla = trecho(texto, u("00003 - CARLA"));
    ASSERT_FALSE(ana.isEmpty()) << texto.toStdString();
    ASSERT_FALSE(carla.isEmpty()) << texto.toStdString();
    // each person's block holds the person's own fixed events, then the company's
    for (const auto& [bloco, esperado] :
         {std::pair{ana, u("FUNC.\\s+0501 - GRATIFICAÇÃO.*111,00.*EMPRESA\\s+0501 - GRATIFICAÇÃO.*55,00")},
          std::pair{carla, u("FUNC.\\s+0503 - PRÊMIO.*99,00.*EMPRESA\\s+0501 - GRATIFICAÇÃO.*55,00")}}) {
        EXPECT_TRUE(bloco.contains(u("EVENTOS AUTOMÁTICOS"))) << bloco.toStdString();
        // The dot has to match line breaks too, because the pattern spans several lines; it
        // thereby proves the order, the person's own event before the company's.
        EXPECT_TRUE(bloco.contains(QRegularExpression(esperado, QRegularExpression::DotMatchesEverythingOption)))
            << bloco.toStdString();
    }
    // Neither block may hold the other person's automatic event.
    EXPECT_FALSE(carla.contains(u("111,00")));
    EXPECT_FALSE(ana.contains(u("99,00")));
    // Ana's launches per cost centre, her own first
    EXPECT_TRUE(ana.contains(QRegularExpression(u("LCTOS. DO CENTRO DE CUSTO : 001.000.0001 - PRODUÇÃO.*0502 - HORAS EXTRAS\\s+VENC\\s+VALOR\\s+10,00\\s+150,00"
                                                  ".*LCTOS. DO CENTRO DE CUSTO : 002.000.0001 - ADMINISTRAÇÃO.*5,00\\s+75,00"),
                                                QRegularExpression::DotMatchesEverythingOption)))
        << ana.toStdString();
    // an empty reference prints as zero
    EXPECT_TRUE(carla.contains(QRegularExpression(u("0502 - HORAS EXTRAS\\s+VENC\\s+VALOR\\s+0,00\\s+40,00")))) << carla.toStdString();
}

TEST_F(LancamentoDigitado, theListedValuesAreTheStoredLaunchesOfTheKindAndSequenceChosen)
{
    // The sums differ from case to case: 150,00 + 75,00 + 40,00 = 265,00 for the first, 333,00 for
    // the second and 222,00 for the third.
    const struct {
        bool adiantamento;
        const char* sequencia;
        const char* cabecalho;
        int tipo;
    } casos[] = {
        {false, "1", "Tipo de Pgto: Mensal Seq: 1", ex::Mensal},
        {false, "2", "Tipo de Pgto: Mensal Seq: 2", ex::Mensal},
        {true, "1", "Tipo de Pgto: Adiantamento Seq: 1", ex::Adiantamento},
    };
    for (const auto& c : casos) {
        auto* f = abreLancamentos();
        ASSERT_NE(f, nullptr);
        // Monthly is ticked when the form opens, so it has to be unticked for the advance to be
        // listed alone.
        if (c.adiantamento) {
            alterna(f->cbMensal);
            alterna(f->cbAdiantamento);
        }
        escolhe(f->cbSequencia, u(c.sequencia));
        pessoas(f);
        const QString texto = imprime(f);
        EXPECT_TRUE(semMensagens());
        EXPECT_TRUE(texto.simplified().contains(u(c.cabecalho))) << texto.toStdString();
        // The boxes for automatic events stay unticked here, so their amounts can't enter the sum
        // below.
        EXPECT_FALSE(texto.contains(u("EVENTOS AUTOMÁTICOS")));
        // every listed value, summed, is what is stored for that kind and sequence
        vcl::Currency listado;
        // Matches lines that end in a reference and a value, and captures the second: "VALOR 10,00
        // 150,00" gives 150,00. The multiline option lets the end mark match at each line and not
        // only at the end of the text.
        const QRegularExpression linha(u("VALOR\\s+[\\d.]+,\\d\\d\\s+([\\d.]+,\\d\\d)\\s*$"), QRegularExpression::MultilineOption);
        for (auto it = linha.globalMatch(texto); it.hasNext();)
            listado += vcl::Currency::parse(it.next().captured(1)).value_or(vcl::Currency());
        // The sum is taken as text and parsed into the same currency type as the printed values,
        // so both sides are compared exactly and not as floating point numbers.
        const vcl::Currency guardado =
            vcl::Currency::parse(valor("SELECT CAST(SUM(E.VALOR) AS VARCHAR(30)) FROM FP_LANCAMENTO L"
                                       " JOIN FP_LANCAMENTO_EVENTOS E ON E.ID_LANCAMENTO = L.ID"
                                       " WHERE L.TP_PAGAMENTO = :T AND L.SEQUENCIA = :S",
                                       {{"T", c.tipo}, {"S", u(c.sequencia)}})
                                     .toString())
                .value_or(vcl::Currency());
        EXPECT_EQ(listado, guardado) << c.cabecalho << texto.toStdString();
        // Without this the test could pass with nothing found, since a pattern without matches and
        // an empty sum would both give zero.
        EXPECT_GT(listado, vcl::Currency());
        // the sequence is a bound value of the statement
        EXPECT_EQ(f->ParametrosRelatorio.value(QStringLiteral("sequencia")).toString(), u(c.sequencia));
        f->close();
    }
}

TEST_F(LancamentoDigitado, withNothingTypedTheAutomaticEventsAloneOrTheNoDataMessage)
{
    auto* f = abreLancamentos();
    ASSERT_NE(f, nullptr);
    // The persons are chosen while sequence 1 is still set; the change to 3 then leaves persons
    // who have no launches to list.
    pessoas(f);
    // a sequence nobody typed in
    escolhe(f->cbSequencia, u("3"));
    // With neither launches nor automatic events asked for, the print yields no text and the form
    // says that there is no data.
    EXPECT_EQ(imprime(f), QString());
    EXPECT_EQ(mensagens().textos(), QStringList{u("Não há dados compatíveis com a opção informada !")});
    // Cleared so that the next print can be checked for giving no message of its own.
    mensagens().limpar();

    alterna(f->ckbFixosFuncionario);
    alterna(f->ckbFixosEmpresa);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    testsupport::GuardaCopia(pdf(), QStringLiteral("lancamento-digitado-automaticos.pdf"));
    // The section of typed launches has to be left out altogether, not printed with an empty body.
    EXPECT_FALSE(texto.contains(u("LCTOS. DO CENTRO DE CUSTO")));
    EXPECT_TRUE(texto.contains(u("Seq: 3")));
    // Ana listed once though chosen in two cost centres; each person's own first (by origin)
    EXPECT_EQ(int(texto.count(u("00001 - ANA"))), 1) << texto.toStdString();
    EXPECT_TRUE(trecho(texto, u("00001 - ANA"), u("00003 - CARLA"))
                    .contains(QRegularExpression(u("FUNC.\\s+0501.*111,00.*EMPRESA\\s+0501.*55,00"),
                                                 QRegularExpression::DotMatchesEverythingOption)))
        << texto.toStdString();
    EXPECT_TRUE(trecho(texto, u("00003 - CARLA"))
                    .contains(QRegularExpression(u("FUNC.\\s+0503.*99,00.*EMPRESA\\s+0501.*55,00"),
                                                 QRegularExpression::DotMatchesEverythingOption)))
        << texto.toStdString();
    ASSERT_NE(f->cdsEventosAutomaticos, nullptr);
    // Two persons with two events each, their own and the company's. Counting Ana once per cost
    // centre would give six rows.
    EXPECT_EQ(f->cdsEventosAutomaticos->rowCount(), 4);
}

}  // namespace

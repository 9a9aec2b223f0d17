// The vacation periods of one insured person kept outside the master form: the list counts the days
// still to take in proportion to the months a period has run; the edit form keeps a period with its
// enjoyment lines, each new line paid its calendar days and given its id by the database.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioSADEFeriasCad.h"
#include "employees/UnitFuncionarioSADEFeriasCon.h"
#include "forms/UnitFormFuncionario.h"
#include "registry/ClassRegistry.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {
// Decodes as UTF-8, so expected texts with accents, such as "Férias" or "NÃO", compare by
// character and not by byte.
QString u(const char* t) { return QString::fromUtf8(t); }

// Gives the tests one company with two insured people. Ana is the one under test; Beto is there so
// that a query not limited to the person would show up in the results. A test seeds rows with
// periodo and gozo, opens the list with lista, and reaches the edit form through that list with
// noCadastro, so the rows must be in the database before lista is called.
class FeriasAvulsas : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        const qint64 empresa = insereEmpresa(db(), u("0001"));
        SetEmpresaAtual(empresa, u("0001"), u("EMPRESA TESTE LTDA"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = u("00007");
        n.nomeRed = u("ANA LIMA");
        n.admissao = QDate(2019, 1, 1);
        ana = insereFuncionario(db(), n);
        // The same record is used again with another code and name, so Beto shares Ana's company
        // and admission date.
        n.codigo = u("00008");
        n.nomeRed = u("BETO");
        beto = insereFuncionario(db(), n);
    }

    // The list as the host opens it by name, with the person handed over before it shows.
    TfrmFuncionarioSADEFeriasCon* lista(qint64 pessoa)
    {
        QWidget* w = CreateRegisteredForm(u("TfrmFuncionarioSADEFeriasCon"));
        // The fixture takes ownership before anything can fail; the tests work with a plain
        // pointer and must not delete it.
        formas.emplace_back(w);
        // The person has to be handed over before show(), because the form checks for one when it
        // appears, as the last test of this fixture demonstrates.
        EXPECT_TRUE(EntregaContextoFuncionario(w, CarregaContextoFuncionario(GlobalDataModule.IBGeral, pessoa)));
        w->show();
        QApplication::processEvents();
        // Gives null if the registered name produced another class, which a test can catch with
        // ASSERT_NE before using the list.
        return qobject_cast<TfrmFuncionarioSADEFeriasCon*>(w);
    }

    // The edit form opened by the list's Incluir (or Alterar on its current row).
    void noCadastro(TfrmFuncionarioSADEFeriasCon* l, bool incluir,
                    const std::function<void(TfrmFuncionarioSADEFeriasCad*)>& drive)
    {
        // The first lambda triggers the menu action and the second receives the window it opened.
        // An ASSERT inside the second leaves only that lambda, so the test body still runs its
        // later checks.
        comModal([&] { incluir ? l->mnuIncluirClick() : l->mnuAlterarClick(); }, [&](QWidget* w) {
            auto* f = qobject_cast<TfrmFuncionarioSADEFeriasCad*>(w);
            ASSERT_NE(f, nullptr);
            // The list's own activation may come after its edit form opened; mnemonics reach the
            // active window only.
            for (int i = 0; i < 50 && QApplication::activeWindow() != f; ++i) {
                // Tries at most 50 times with 10 ms between, about half a second. Running out of
                // tries is not a failure here: drive runs anyway.
                f->activateWindow();
                QTest::qWait(10);
            }
            drive(f);
            // The form is still open if drive did not save, or if an ASSERT ended it early. Yes is
            // queued before the cancel so that a confirmation asked on the way out finds its
            // answer.
            if (f->isVisible()) {
                mensagens().responder(mbYes);
                f->bbtnCancelaClick();
            }
        });
        QApplication::processEvents();
    }

    // Stores a period without going through the forms and returns its id. The row goes in with ID
    // 0 and the database puts its own number there; max(ID) then finds it, which holds only while
    // ids grow and nothing else inserts in between.
    qint64 periodo(qint64 pessoa, const QDate& inicio, const QDate& fim, double faltas = 0, const char* desconta = "N")
    {
        executa(u("insert into FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                  "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (0, :F, :I, :FIM, :X, :D)"),
                {{"F", pessoa}, {"I", inicio}, {"FIM", fim}, {"X", faltas}, {"D", u(desconta)}});
        return valor(u("select max(ID) from FP_FUNCIONARIO_SADE_FERIAS")).toLongLong();
    }
    // Stores one enjoyment line, counting both end dates: 1 to 20 February gives daysTo = 19, plus
    // 1 is 20 days paid.
    void gozo(qint64 idFerias, const QDate& inicio, const QDate& fim)
    {
        executa(u("insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS) "
                  "values (:P, :I, :F, :D)"),
                {{"P", idFerias}, {"I", inicio}, {"F", fim}, {"D", int(inicio.daysTo(fim)) + 1}});
    }

    // Types a date and leaves it for the next control, as Tab does.
    static void data(vcl::DBDateEdit* d, const char* texto, QWidget* proximo)
    {
        digita(d, u(texto));
        // The method is looked up by name at run time, so it must stay known to Qt's meta-object
        // system under this exact name and argument type.
        QMetaObject::invokeMethod(d, "triggerExit", Q_ARG(QWidget*, proximo));
    }

    // Owns the lists opened by lista. They are destroyed with the fixture object, which is after
    // TearDown has run.
    std::vector<std::unique_ptr<QWidget>> formas;
    qint64 ana = -1, beto = -1;
};

// Seeds one period per case, each starting in a different year, so that the start date alone is
// enough to find its row in the list again.
TEST_F(FeriasAvulsas, theListCountsTheDaysStillToTakeByTheMonthsThePeriodHasRun)
{
    // The first five members describe what is stored; total and aGozar are what the list must work
    // out. gozados serves both ways, as days to seed and as the sum expected back.
    struct Caso {
        QDate inicio, fim;
        double faltas;
        const char* desconta;
        int gozados;
        int total;
        double aGozar;
    };
    // The expected balance is total * months / 12 - gozados. The first case gives 30 * 12 / 12 -
    // 10 = 20, the second 30 * 6 / 12 - 0 = 15, and the last 30 - 40 = -10.
    const Caso casos[] = {
        {QDate(2020, 1, 1), QDate(2020, 12, 31), 0, "N", 10, 30, 20.0},   // 11 months 30 days count 12
        {QDate(2021, 1, 1), QDate(2021, 6, 21), 0, "N", 0, 30, 15.0},     // 5 months 20 days count 6
        {QDate(2022, 1, 1), QDate(2022, 12, 31), 15, "S", 0, 18, 18.0},   // absences discounted
        {QDate(2023, 1, 1), QDate(2023, 12, 31), 15, "N", 0, 30, 30.0},   // not discounted
        {QDate(2024, 1, 1), QDate(2024, 12, 31), 0, "N", 40, 30, -10.0},  // not limited below
    };
    for (const Caso& c : casos) {
        const qint64 id = periodo(ana, c.inicio, c.fim, c.faltas, c.desconta);
        // The line starts one month into the period and ends gozados - 1 days later: 10 days run
        // from 1 to 10 February 2020. Zero is skipped because the end would fall a day before the
        // start.
        if (c.gozados > 0)
            gozo(id, c.inicio.addMonths(1), c.inicio.addMonths(1).addDays(c.gozados - 1));
    }
    // Starts on the same day as Ana's first case; without the filter by person the list would hold
    // six rows.
    periodo(beto, QDate(2020, 1, 1), QDate(2020, 12, 31));
    TfrmFuncionarioSADEFeriasCon* l = lista(ana);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), u("Cadastro de Férias: 00007 - ANA LIMA"));
    ASSERT_EQ(l->tab.recordCount(), 5);  // only this person's periods, the newest first
    l->tab.first();
    EXPECT_EQ(l->tab.fieldByName("PERIODO_AQUIS_INI").asDate(), QDate(2024, 1, 1));
    for (const Caso& c : casos) {
        // An ASSERT, because after a failed search the checks below would read some other row.
        ASSERT_TRUE(l->tab.locate("PERIODO_AQUIS_INI", c.inicio));
        EXPECT_EQ(l->tab.fieldByName("DIAS_TOTAL_GOZAR").asInt(), c.total) << c.inicio.year();
        EXPECT_DOUBLE_EQ(l->tab.fieldByName("DIAS_A_GOZAR").asDouble(), c.aGozar) << c.inicio.year();
        EXPECT_EQ(l->tab.fieldByName("DIAS_GOZADOS").asInt(), c.gozados) << c.inicio.year();
        // The list shows a word where the table holds a code. Both sides are turned into QString
        // first, since comparing the bare char pointers would compare addresses.
        EXPECT_EQ(l->tab.fieldByName("DESCONTA_FALTAS").asString(), u(c.desconta) == u("S") ? u("SIM") : u("NÃO"));
    }
    // A period of start dates: two dates list the periods starting between them.
    l->mnuProcurarClick();
    ASSERT_TRUE(l->medtAte->isVisible());
    digita(l->medtProc, u("01012021"));
    digita(l->medtAte, u("31122022"));
    // Leaving the second date runs the search. Only the starts of 1 January 2021 and 1 January
    // 2022 lie between the two dates, hence two rows.
    l->medtAte->triggerExit(l->rxdbgrdConsulta);
    EXPECT_EQ(l->tab.recordCount(), 2);
    // A second click on the same menu item ends the search, bringing back the five rows and hiding
    // the second date.
    l->mnuProcurarClick();
    EXPECT_EQ(l->tab.recordCount(), 5);
    EXPECT_FALSE(l->medtAte->isVisible());
    testsupport::GuardaImagem(l, u("solo2-ferias-con.png"));
}

// Goes through a whole entry: a line refused for lack of a period, a short line with its options
// switched on, a second line left at its defaults, then the save and what the tables and the list
// hold afterwards.
TEST_F(FeriasAvulsas, aNewPeriodIsSavedWithItsLinesEachPaidItsDaysAndGivenItsIdByTheDatabase)
{
    TfrmFuncionarioSADEFeriasCon* l = lista(ana);
    ASSERT_NE(l, nullptr);
    noCadastro(l, true, [&](TfrmFuncionarioSADEFeriasCad* f) {
        EXPECT_EQ(f->windowTitle(), u("Cadastro de Férias: 00007 - ANA LIMA"));
        EXPECT_TRUE(f->dbdtPeriodoIni->isEnabled());
        EXPECT_EQ(f->focusWidget(), f->dbdtPeriodoIni);
        // Lines need the period first.
        f->bbtnAdicionar->click();
        // textos() keeps collecting until limpar() is called, so each comparison with a complete
        // list is followed by a clear.
        EXPECT_EQ(mensagens().textos(), QStringList{u("Favor informar um período de aquisição !")});
        mensagens().limpar();
        data(f->dbdtPeriodoIni, "01012020", f->dbdtPeriodoFim);
        data(f->dbdtPeriodoFim, "31122020", f->dbedtFaltas);
        EXPECT_TRUE(semMensagens());
        f->bbtnAdicionar->click();
        EXPECT_EQ(f->focusWidget(), f->dbdtGozoIni);
        // Itemising depends on "calculate the average" and the leave type depends on the
        // collective option; both stay disabled until button 0, stored as 'S', is clicked in the
        // group that governs them.
        EXPECT_FALSE(f->rgDiscriminarMedia->isEnabled());
        EXPECT_FALSE(f->dbcbTipoLicenca->isEnabled());
        f->rgCalcularMedia->button(0)->click();
        EXPECT_TRUE(f->rgDiscriminarMedia->isEnabled());
        f->rgDiscriminarMedia->button(0)->click();
        f->rgColetiva->button(0)->click();
        EXPECT_TRUE(f->dbcbTipoLicenca->isEnabled());
        f->dbcbTipoLicenca->setFocus();
        // End moves to the last entry of the combo, which the query below expects to be stored as
        // '2'.
        QTest::keyClick(f->dbcbTipoLicenca, Qt::Key_End);
        data(f->dbdtGozoIni, "01022021", f->dbdtGozoFim);
        // A 9-day enjoyment passes after a notice on leaving its end and another on adding the next line.
        data(f->dbdtGozoFim, "09022021", f->rgCalcularMedia);
        EXPECT_EQ(mensagens().textos(), QStringList{u("O intervalo de férias que esta sendo informado é menor que 10 dias.")});
        mensagens().limpar();
        // Adding also closes the line being edited, so the short interval is reported again here.
        // The wording differs from the notice on leaving the date, which shows which of the two
        // steps spoke.
        f->bbtnAdicionar->click();
        EXPECT_EQ(mensagens().textos(),
                  QStringList{u("Antenção, o intervalo de férias que esta sendo informado é menor que 10 dias !")});
        mensagens().limpar();
        data(f->dbdtGozoIni, "01062021", f->dbdtGozoFim);
        // 1 to 20 June is 20 days, above the limit of 10, so no notice comes.
        data(f->dbdtGozoFim, "20062021", f->rgCalcularMedia);
        EXPECT_TRUE(semMensagens());
        testsupport::GuardaImagem(f, u("solo2-ferias-cad.png"));
        // The second line is still being edited at this point; the save has to store it without
        // another click on the add button.
        teclaOk(f);
        EXPECT_TRUE(semMensagens());
    });
    const qint64 id = valor(u("select ID from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F"), {{"F", ana}}).toLongLong();
    EXPECT_GT(id, 0);
    // The test never touched the two absence fields, so 'S' and 0 are the values a new period
    // starts with.
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE_FERIAS where ID = :P and PERIODO_AQUIS_INI = '2020-01-01' "
                      "and PERIODO_AQUIS_FIM = '2020-12-31' and DESCONTA_FALTAS = 'S' and FALTA_NO_PERIODO = 0"),
                  {{"P", id}}),
              1);
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO where ID_FERIAS = :P and ID > 0 and GOZO_INI = '2021-02-01' "
                      "and DIAS_PAGOS = 9 and MEDIA_CALCULAR = 'S' and MEDIA_DISCRIMINAR = 'S' and COLETIVA = 'S' "
                      "and COLETIVA_TIPO_LIC_REMUN = '2' and ABONO_PECUNIARIO = 'N' and PARCELA_13 = 'N'"),
                  {{"P", id}}),
              1);
    // The options chosen for the first line must not carry over: this one is expected with 'N' and
    // '0'.
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO where ID_FERIAS = :P and GOZO_INI = '2021-06-01' "
                      "and DIAS_PAGOS = 20 and COLETIVA = 'N' and COLETIVA_TIPO_LIC_REMUN = '0'"),
                  {{"P", id}}),
              1);
    EXPECT_EQ(conta(u("select count(distinct ID) from FP_FUNC_SADE_FERIAS_GOZO")), 2);
    // The list shows the saved period with the days its lines took.
    ASSERT_EQ(l->tab.recordCount(), 1);
    // The list stayed open behind the edit form and must have reloaded: 9 + 20 = 29 days taken,
    // which leaves 30 - 29 = 1 of a full twelve months.
    EXPECT_EQ(l->tab.fieldByName("DIAS_GOZADOS").asInt(), 29);
    EXPECT_DOUBLE_EQ(l->tab.fieldByName("DIAS_A_GOZAR").asDouble(), 1.0);
}

// Starts as an insertion and ends as an edit of the stored row, so the final count has to stay at
// one period for Ana.
TEST_F(FeriasAvulsas, typingTheStartOfAStoredPeriodSwitchesToIt)
{
    const qint64 id = periodo(ana, QDate(2020, 1, 1), QDate(2020, 12, 31), 3, "S");
    gozo(id, QDate(2021, 2, 1), QDate(2021, 2, 20));
    periodo(beto, QDate(2021, 1, 1), QDate(2021, 12, 31));
    TfrmFuncionarioSADEFeriasCon* l = lista(ana);
    noCadastro(l, true, [&](TfrmFuncionarioSADEFeriasCad* f) {
        // Another person's period with that start is not this person's.
        data(f->dbdtPeriodoIni, "01012021", f->dbdtPeriodoFim);
        // Beto has a period starting on this date, yet the form remains in insertion because the
        // lookup goes by person as well as by date.
        EXPECT_TRUE(f->emInclusao());
        data(f->dbdtPeriodoIni, "01012020", f->dbdtPeriodoFim);
        EXPECT_FALSE(f->emInclusao());
        EXPECT_EQ(f->tab.fieldByName("ID_FERIAS").asInt64(), id);
        EXPECT_EQ(f->tab.fieldByName("FALTA_NO_PERIODO").asDouble(), 3.0);
        EXPECT_FALSE(f->dbdtPeriodoIni->isEnabled());
        EXPECT_FALSE(f->dbdtPeriodoFim->isEnabled());
        // The period's dates are now locked, so the focus goes to the absences although the exit
        // named the end date as the next control.
        EXPECT_EQ(f->focusWidget(), f->dbedtFaltas);
        EXPECT_EQ(f->tabGozo->recordCount(), 1);
        // Negative absences become 0.
        digita(f->dbedtFaltas, u("-2"));
        // The correction happens on leaving the field, so the typed -2 is still uncorrected until
        // this call.
        f->dbedtFaltas->triggerExit(f->rgDescontaFaltas);
        EXPECT_EQ(f->tab.fieldByName("FALTA_NO_PERIODO").asDouble(), 0.0);
        teclaOk(f);
        EXPECT_TRUE(semMensagens());
    });
    EXPECT_EQ(conta(u("select count(*) from FP_FUNCIONARIO_SADE_FERIAS where ID_FUNC_SADE = :F"), {{"F", ana}}), 1);
    EXPECT_EQ(valor(u("select cast(FALTA_NO_PERIODO as double precision) from FP_FUNCIONARIO_SADE_FERIAS where ID = :P"),
                    {{"P", id}})
                  .toDouble(),
              0.0);
}

TEST_F(FeriasAvulsas, datesOutOfOrderAreClearedAndADuplicateLineIsRefused)
{
    const qint64 id = periodo(ana, QDate(2020, 1, 1), QDate(2020, 12, 31));
    gozo(id, QDate(2021, 2, 1), QDate(2021, 2, 20));
    TfrmFuncionarioSADEFeriasCon* l = lista(ana);
    // false opens the edit through Alterar, which works on the list's current row; Ana's single
    // period is that row.
    noCadastro(l, false, [&](TfrmFuncionarioSADEFeriasCad* f) {
        EXPECT_FALSE(f->dbdtPeriodoIni->isEnabled());
        EXPECT_FALSE(f->dbdtGozoIni->isEnabled());
        f->bbtnAdicionar->click();
        data(f->dbdtGozoIni, "10032021", f->dbdtGozoFim);
        // An end equal to the start is refused too. The date is emptied and the focus stays on it,
        // so the next entry starts from a blank field.
        data(f->dbdtGozoFim, "10032021", f->rgCalcularMedia);
        EXPECT_EQ(mensagens().textos(), QStringList{u("A data final não pode ser menor ou igual a inicial, favor verificar !")});
        EXPECT_TRUE(f->dbdtGozoFim->isEmptyDate());
        EXPECT_EQ(f->focusWidget(), f->dbdtGozoFim);
        mensagens().limpar();
        // 31 February does not exist and gets a message of its own, apart from the one about the
        // order of the dates.
        data(f->dbdtGozoFim, "31022021", f->rgCalcularMedia);
        EXPECT_EQ(mensagens().textos(), QStringList{u("Data inválida, favor verificar !")});
        EXPECT_EQ(f->focusWidget(), f->dbdtGozoFim);
        mensagens().limpar();
        // 10 to 20 March makes 11 days, so the line becomes valid without the short-interval
        // notice, which would upset the exact message list checked below.
        data(f->dbdtGozoFim, "20032021", f->rgCalcularMedia);
        // The same dates as the stored line.
        data(f->dbdtGozoIni, "01022021", f->dbdtGozoFim);
        // The start was moved first on purpose: 1 February to 20 March is still in order, whereas
        // an end of 20 February against a start of 10 March would have been refused.
        data(f->dbdtGozoFim, "20022021", f->rgCalcularMedia);
        f->bbtnAdicionar->click();
        EXPECT_EQ(mensagens().textos(), QStringList{u("Já existe esta configuração de gozo das férias !")});
        // The refused line is not kept among the records, and the save that follows must not write
        // it either.
        EXPECT_EQ(f->tabGozo->recordCount(), 1);
        mensagens().limpar();
        teclaOk(f);
    });
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO")), 1);
}

TEST_F(FeriasAvulsas, aDeletedLineGoesWithTheSaveAndNoAnswerKeepsIt)
{
    const qint64 id = periodo(ana, QDate(2020, 1, 1), QDate(2020, 12, 31));
    gozo(id, QDate(2021, 2, 1), QDate(2021, 2, 20));
    gozo(id, QDate(2021, 6, 1), QDate(2021, 6, 10));
    TfrmFuncionarioSADEFeriasCon* l = lista(ana);
    noCadastro(l, false, [&](TfrmFuncionarioSADEFeriasCad* f) {
        ASSERT_EQ(f->tabGozo->recordCount(), 2);
        f->tabGozo->first();  // newest first
        EXPECT_EQ(f->tabGozo->fieldByName("GOZO_INI").asDate(), QDate(2021, 6, 1));
        // The answer is queued before the key press, since the question comes up while the key is
        // being handled.
        mensagens().responder(mbNo);
        f->dbgGozo->setFocus();
        QTest::keyClick(f->dbgGozo, Qt::Key_Delete);
        EXPECT_EQ(f->tabGozo->recordCount(), 2);
        mensagens().limpar();
        mensagens().responder(mbYes);
        // The button asks the same question as the Delete key and acts on the current line, still
        // the June one.
        f->bbtnExcluir->click();
        EXPECT_EQ(mensagens().textos(), QStringList{u("Deseja realmente excluir este registro ?")});
        EXPECT_EQ(f->tabGozo->recordCount(), 1);
        mensagens().limpar();
        teclaOk(f);
        EXPECT_TRUE(semMensagens());
    });
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO where ID_FERIAS = :P"), {{"P", id}}), 1);
    // Together with the count above this proves that the June line was the one removed.
    EXPECT_EQ(conta(u("select count(*) from FP_FUNC_SADE_FERIAS_GOZO where GOZO_INI = '2021-02-01'")), 1);
}

// Where the plan links an average of the vacation to an earning (as the shipped plan does), a new
// line starts with "Calcular Média" on "Sim" and its itemising open; stored so unless changed.
TEST_F(FeriasAvulsas, aNewLineCalculatesTheAveragesWhereThePlanLinksTheVacations)
{
    // Both events are created while the parameter list is built, so their ids exist before this
    // insert refers to them.
    executa(u("insert into FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) values (:E, :M, '1')"),
            {{"E", insereEvento(db(), u("0010"), u("HORAS EXTRAS"))},
             {"M", insereEvento(db(), u("0100"), u("MEDIA HORAS EXTRAS FERIAS"))}});
    TfrmFuncionarioSADEFeriasCon* l = lista(ana);
    ASSERT_NE(l, nullptr);
    noCadastro(l, true, [&](TfrmFuncionarioSADEFeriasCad* f) {
        data(f->dbdtPeriodoIni, "01012020", f->dbdtPeriodoFim);
        data(f->dbdtPeriodoFim, "31122020", f->dbedtFaltas);
        f->bbtnAdicionar->click();
        EXPECT_EQ(f->rgCalcularMedia->value(), u("S"));
        EXPECT_TRUE(f->rgDiscriminarMedia->isEnabled());
        data(f->dbdtGozoIni, "01062021", f->dbdtGozoFim);
        data(f->dbdtGozoFim, "30062021", f->rgCalcularMedia);
        teclaOk(f);
        EXPECT_TRUE(semMensagens()) << mensagens().textos().join(u("|")).toStdString();
    });
    // 'S' comes from the link and 'N' shows that itemising was offered but not switched on. In SQL
    // a null on either side makes the whole result null, so a column left unset would fail as
    // well.
    EXPECT_EQ(valor(u("select MEDIA_CALCULAR || MEDIA_DISCRIMINAR from FP_FUNC_SADE_FERIAS_GOZO")).toString(), u("SN"));
}

TEST_F(FeriasAvulsas, theFormsRefuseToShowWithoutAPerson)
{
    for (const char* nome : {"TfrmFuncionarioSADEFeriasCon", "TfrmFuncionarioSADEFeriasCad"}) {
        // Opened without handing over a person, unlike lista; QWidget is enough because nothing
        // specific to either form is used.
        QWidget* w = abre<QWidget>(u(nome));
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        EXPECT_EQ(mensagens().textos(), QStringList{MsgFuncionarioNaoVinculado()}) << nome;
        mensagens().limpar();
    }
}

}  // namespace

// Vacation acquisition periods and their enjoyment lines, kept from the vacation page of the
// insured-person form: the proposed dates, the entitlement and its limits, the checks between
// periods and between lines, and Cancel leaving the page as it was.
#include "support/Cadastros.h"
#include "support/FormTest.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <memory>

#include "controls/DBControls.h"
#include "controls/DBGrid.h"
#include "controls/LookupComboBox.h"
#include "core/GlobalDataModule.h"
#include "employees/UnitFuncionarioCad.h"
#include "employees/UnitFuncionarioSadeFeriasCadDlgAux.h"
#include "employees/UnitFuncionarioSadeFeriasGozoCadDlgAux.h"
#include "forms/UnitGradeDetalhe.h"
#include "registry/ClassRegistry.h"
#include "support/FormNaTela.h"

using namespace testsupport;

namespace {

using Periodo = TfrmFuncionarioSadeFeriasCadDlgAux;
using Gozo = TfrmFuncionarioSadeFeriasGozoCadDlgAux;

// Takes day, month and year in the order the dates are typed in the forms, the reverse of QDate's
// constructor.
QDate dia(int d, int m, int a) { return QDate(a, m, d); }

// The start is the day after the last period's end or, when there is none, the admission. The end
// is the day before the same date a year later.
TEST(PropoePeriodoAquisitivo, startsAfterTheLastPeriodOrOnAdmissionAndLastsAYear)
{
    struct Caso {
        QDate fimUltimo, admissao, inicio, fim;
    };
    // In the third case the last period ends on 28/02/2019, so the next starts on 01/03/2019 and
    // ends the day before 01/03/2020, which is the leap day 29/02/2020. A fixed 365 days from the
    // start would give the same end here but not over every year, so the calendar decides.
    const Caso casos[] = {
        {{}, dia(10, 3, 2010), dia(10, 3, 2010), dia(9, 3, 2011)},
        {dia(9, 3, 2011), dia(10, 3, 2010), dia(10, 3, 2011), dia(9, 3, 2012)},
        {dia(28, 2, 2019), dia(1, 3, 2018), dia(1, 3, 2019), dia(29, 2, 2020)},
        // No 29 February the next year: the proposal ends on the 28th instead of failing.
        {dia(28, 2, 2020), dia(1, 3, 2019), dia(29, 2, 2020), dia(28, 2, 2021)},
        {{}, dia(29, 2, 2016), dia(29, 2, 2016), dia(28, 2, 2017)},
    };
    for (const Caso& c : casos) {
        const TPeriodoAquisitivo p = PropoePeriodoAquisitivo(c.fimUltimo, c.admissao);
        EXPECT_EQ(p.inicio, c.inicio) << c.fimUltimo.toString().toStdString();
        EXPECT_EQ(p.fim, c.fim) << c.fimUltimo.toString().toStdString();
    }
    // With neither a last period nor an admission there is nothing to start from, and the result
    // is an invalid date rather than a made-up one.
    EXPECT_FALSE(PropoePeriodoAquisitivo({}, {}).inicio.isValid());
}

// A typed start is treated differently from a proposed one: PropoePeriodoAquisitivo keeps
// 29/02/2020 as a start, while here it moves back to 28/02/2020 and the end follows it to
// 27/02/2021.
TEST(PeriodoDoInicio, aTypedTwentyNinthOfFebruaryBecomesTheTwentyEighth)
{
    EXPECT_EQ(PeriodoDoInicio(dia(1, 3, 2020)).fim, dia(28, 2, 2021));
    EXPECT_EQ(PeriodoDoInicio(dia(29, 2, 2020)).inicio, dia(28, 2, 2020));
    EXPECT_EQ(PeriodoDoInicio(dia(29, 2, 2020)).fim, dia(27, 2, 2021));
    EXPECT_EQ(PeriodoDoInicio(dia(10, 3, 2010)).fim, dia(9, 3, 2011));
}

// The upper edges differ. Anything above 5 already drops to 24 days and anything above 32 to none,
// but 14.5 still counts in the band of 14 and 23.5 in that of 23, since the next bands begin at 15
// and 24.
TEST(DiasDireitoFerias, fractionsOfAbsencesFallIntoTheirBand)
{
    const std::pair<double, int> casos[] = {{5, 30},  {5.5, 24},  {14, 24}, {14.5, 24}, {15, 18},
                                            {23.5, 18}, {24, 12}, {32, 12},  {32.5, 0},  {33, 0}};
    for (const auto& [faltas, dias] : casos)
        EXPECT_EQ(DiasDireitoFerias(QStringLiteral("S"), faltas), dias) << faltas;
    // With "N" the absences are not discounted, so 32.5 of them, which would otherwise leave
    // nothing, still give 30 days.
    EXPECT_EQ(DiasDireitoFerias(QStringLiteral("N"), 32.5), 30);
}

// The third sold is rounded down. From 19 days it is 6, leaving 13, so a line of 13 may sell and
// one of 14 may not. From 18 days it leaves 12, which is not more than twelve, so even a line of 5
// is refused.
TEST(AbonoPermitido, aLineSellsAThirdOnlyWithinTheTwoThirdsLeftAndMoreThanTwelveDays)
{
    struct Caso {
        int base, dias;
        bool fimConhecido, permitido;
    };
    // The third case has 25 days, beyond the 20 that 30 would leave, yet it is allowed: while the
    // end is unknown the length is not held against the bonus.
    const Caso casos[] = {{30, 20, true, true}, {30, 21, true, false}, {30, 25, false, true},
                          {18, 5, true, false}, {19, 13, true, true},  {19, 14, true, false}};
    for (const Caso& c : casos)
        EXPECT_EQ(AbonoPermitido(c.base, c.dias, c.fimConhecido), c.permitido) << c.base << " " << c.dias;
}

// Adds the days of the other lines to those of the line being checked, with a third of the
// entitlement on top for a bonus: 20 + 30 / 3 = 30.
TEST(DiasUtilizados, aLineWithCashBonusUsesAThirdOfTheEntitlementMoreAndCountsOnce)
{
    const TLinhaGozo abono{-1, dia(1, 4, 2021), dia(20, 4, 2021), 20, true, false};
    EXPECT_EQ(DiasUtilizados({}, abono, 30), 30);
    const TLinhaGozo gravada{7, dia(1, 4, 2021), dia(14, 4, 2021), 14, false, false};
    const TLinhaGozo nova{-2, dia(1, 5, 2021), dia(11, 5, 2021), 11, false, false};
    // 14 + 11 gives 25 against an entitlement of 24. The sum is returned as it is, not capped, so
    // that the excess can be seen by whoever compares it.
    EXPECT_EQ(DiasUtilizados({gravada}, nova, 24), 25);
    // The changed line replaces its stored self.
    EXPECT_EQ(DiasUtilizados({gravada}, gravada, 24), 14);
}

TEST(PeriodoLiquidado, theDaysUsedReachTheEntitlementUnlessThereIsNone)
{
    EXPECT_TRUE(PeriodoLiquidado(30, 0, 30, 0));
    EXPECT_FALSE(PeriodoLiquidado(29, 0, 30, 1));
    EXPECT_TRUE(PeriodoLiquidado(20, 1, 24, 4 * 3 + 12));
    EXPECT_FALSE(PeriodoLiquidado(20, 1, 30, 10));
    // Ten days against an entitlement of zero would pass a plain "reached" comparison, so zero has
    // to be handled apart. The dialog test with 33 absences depends on the same rule.
    EXPECT_FALSE(PeriodoLiquidado(10, 0, 0, 0));
}

// Once the action opened a dialog of class D, drive runs on it; a dialog it leaves open is closed
// with Cancel. False when no such dialog opened.
template <class D>
bool dirige(const std::function<void()>& acao, const std::function<void(D*)>& drive)
{
    // Held by shared_ptr because a queued timer can fire after this function has returned and must
    // still find the flag.
    struct Estado {
        bool ativo = true;
        bool dirigido = false;
    };
    auto estado = std::make_shared<Estado>();
    // The function holds a pointer to itself so that it can queue itself again until the dialog
    // appears.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [estado, poll, drive] {
        if (!estado->ativo)
            return;
        // The cast is null for a modal window of another class, and polling then goes on. Calls
        // can therefore nest: a line dialog is driven from inside the drive of a period dialog,
        // each with its own state.
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (d && d->isVisible()) {
            estado->ativo = false;
            estado->dirigido = true;
            drive(d);
            // A modal dialog left open would keep acao from returning. After a refused Ok the
            // dialog is still visible, and this is what ends it.
            if (d->isVisible())
                d->done(QDialog::Rejected);
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    // Queued before acao, which blocks in the dialog's own event loop; that loop is what delivers
    // the timer.
    QTimer::singleShot(0, *poll);
    acao();
    // Stops a poll still waiting in the queue when no dialog opened. Emptying the function then
    // breaks the cycle made by its capture of itself, which would otherwise never be freed.
    estado->ativo = false;
    *poll = nullptr;
    return estado->dirigido;
}

// An enjoyment line as typed: the dates are digits in day, month, year order, and an empty string
// leaves the date blank.
struct Linha {
    const char* inicio;
    const char* fim;
    bool abono = false;
    bool parcela13 = false;
};

// One employee admitted on 10/03/2010, so the first proposed period runs from that day to
// 09/03/2011. Changes pass two confirmations: Ok of the period dialog hands them to the page's
// datasets, tabFerias and tabFeriasGozo, and Ok of the form writes them to the database. Tests
// look at the datasets after the first and query the tables after the second.
class FuncionarioSadeFerias : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        empresa = insereEmpresa(db(), QStringLiteral("0001"));
        SetEmpresaAtual(empresa, QStringLiteral("0001"), QStringLiteral("EMPRESA TESTE LTDA"));
        NovoFuncionario n;
        n.idEmpresa = empresa;
        n.codigo = QStringLiteral("00009");
        n.nomeRed = QStringLiteral("MARIA DAS DORES");
        n.admissao = dia(10, 3, 2010);
        id = insereFuncionario(db(), n);
        executa("UPDATE FP_FUNCIONARIO_SADE SET JORNADA_SEMANAL = 44, QUANTIDADE_SEMANAS = 5 WHERE ID = :F", {{"F", id}});
    }

    // Writes straight to the table, so call it before abreFerias for the page to show the period.
    // The dates are ISO text, unlike the typed ones, and the caller picks an ID that is free.
    void periodoGravado(qint64 idFerias, const char* ini, const char* fim, double faltas = 0, const char* desconta = "N")
    {
        executa("INSERT INTO FP_FUNCIONARIO_SADE_FERIAS (ID, ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                "FALTA_NO_PERIODO, DESCONTA_FALTAS) VALUES (:I, :F, :A, :B, :X, :D)",
                {{"I", idFerias}, {"F", id}, {"A", QDate::fromString(QLatin1String(ini), Qt::ISODate)},
                 {"B", QDate::fromString(QLatin1String(fim), Qt::ISODate)}, {"X", faltas}, {"D", QLatin1String(desconta)}});
    }

    // The insured-person form on its vacation page, as the employee list opens it.
    TfrmFuncionarioCad* abreFerias()
    {
        auto* f = qobject_cast<TfrmFuncionarioCad*>(CreateRegisteredForm(QStringLiteral("TfrmFuncionarioCad")));
        // The fixture owns the form; the pointer returned is for use during the test and must not
        // be deleted.
        m_proprios.emplace_back(f);
        f->AbreFuncionario(empresa, QStringLiteral("00009"), QStringLiteral("F"), TfrmFuncionarioCad::pgFerias);
        f->show();
        QApplication::processEvents();
        return f;
    }

    // "Adicionar" (or "Alterar") of the vacation page, with drive working in the period dialog.
    static void periodo(TfrmFuncionarioCad* f, const std::function<void(Periodo*)>& drive, bool novo = true)
    {
        // Fails the test when the dialog does not open, since the expectations inside drive would
        // then be skipped silently. With novo false the current record is changed instead of a new
        // one added.
        EXPECT_TRUE(dirige<Periodo>([&] { novo ? f->grdFerias->Adicionar() : f->grdFerias->Alterar(); }, drive));
    }

    // Types a date as the user does; an empty one erases what the edit held.
    static void data(QLineEdit* e, const char* texto)
    {
        digita(e, QString::fromLatin1(texto));
        if (!*texto)
            QTest::keyClick(e, Qt::Key_Backspace);
    }

    // Calls the exit handler directly, as typing does not move the focus. That handler is what
    // works out the end of the period and corrects a 29 February.
    static void inicio(Periodo* p, const char* texto)
    {
        data(p->dbdtPeriodoIni, texto);
        p->dbdtPeriodoIniExit(p->dbedtFaltas);
    }

    static void descontaFaltas(Periodo* p, const char* faltas)
    {
        // The first button is the choice that discounts absences ("S"); a new period starts on the
        // second.
        p->rgDescontaFaltas->button(0)->click();
        digita(p->dbedtFaltas, QString::fromLatin1(faltas));
    }

    // Adds an enjoyment line as the user types it (extra may look at the dialog or close it before
    // its Ok); whether the line was taken.
    static bool gozo(Periodo* p, const Linha& l, const std::function<void(Gozo*)>& extra = {})
    {
        // Taken inside the drive, before dirige closes what is still open. It stays false when Ok
        // was refused, because the dialog is then still visible.
        bool aceito = false;
        const bool abriu = dirige<Gozo>([&] { p->grdGozo->Adicionar(); },
                                        [&](Gozo* d) {
                                            data(d->dbdtGozoIni, l.inicio);
                                            d->dbdtGozoIniExit(d->dbdtGozoFim);
                                            data(d->dbdtGozoFim, l.fim);
                                            d->dbdtGozoFimExit(d->dbrgMediaCalcular);
                                            // Clicked after both dates, because whether a bonus
                                            // may be chosen depends on the length of the line. A
                                            // click the dialog does not accept leaves the value on
                                            // "N".
                                            if (l.abono)
                                                d->dbrgAbono->button(0)->click();
                                            if (l.parcela13)
                                                d->dbrgParcela13->button(0)->click();
                                            testsupport::GuardaImagem(d, QStringLiteral("ferias-gozo.png"));
                                            if (extra)
                                                extra(d);
                                            // extra may already have closed the dialog, and then
                                            // Ok must not be pressed on it.
                                            if (d->isVisible())
                                                d->bbtnOkClick();
                                            aceito = !d->isVisible() && d->result() == QDialog::Accepted;
                                        });
        return abriu && aceito;
    }

    // Ok of the period dialog, answering the question about a period without lines.
    void okSemGozo(Periodo* p)
    {
        // The answer is queued first, as the question comes up inside bbtnOkClick.
        mensagens().responder(mbYes);
        p->bbtnOkClick();
    }

    // An enjoyment line typed and confirmed with the keyboard; whether the dialog took it.
    static bool gozoTeclado(Periodo* p, const char* inicio, const char* fim)
    {
        bool aceito = false;
        // Unlike gozo, no handler is called by hand: Tab moves the focus and the exits run as a
        // result, which shows that they are connected to the edits.
        const bool abriu = dirige<Gozo>([&] { p->grdGozo->Adicionar(); },
                                        [&](Gozo* d) {
                                            digita(d->dbdtGozoIni, QString::fromLatin1(inicio));
                                            tecla(d, Qt::Key_Tab);
                                            digita(d->dbdtGozoFim, QString::fromLatin1(fim));
                                            tecla(d, Qt::Key_Tab);
                                            teclaOk(d);
                                            aceito = !d->isVisible() && d->result() == QDialog::Accepted;
                                        });
        return abriu && aceito;
    }

    qint64 empresa = -1;
    qint64 id = -1;
    // A vector, because one test may open the form several times; each form lives until the
    // fixture is destroyed.
    std::vector<std::unique_ptr<QWidget>> m_proprios;
};

TEST_F(FuncionarioSadeFerias, aNewPeriodIsProposedFromAdmissionAndThenAfterTheLastOne)
{
    auto* f = abreFerias();
    QDate ini, fim;
    // Drops anything recorded while the form opened, so that the exact list compared below holds
    // the one question.
    mensagens().limpar();
    periodo(f, [&](Periodo* p) {
        ini = p->dbdtPeriodoIni->date();
        fim = p->dbdtPeriodoFim->date();
        EXPECT_EQ(p->dtAdmissao->date(), dia(10, 3, 2010));
        EXPECT_EQ(p->rgDescontaFaltas->itemIndex(), 1);
        EXPECT_EQ(p->stbCadastro->currentMessage(), QStringLiteral("Modo : Inclusão"));
        testsupport::GuardaImagem(p, QStringLiteral("ferias-periodo.png"));
        // Accepted without an enjoyment line, which is allowed once the question is answered with
        // yes.
        okSemGozo(p);
    });
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja cadastrar período aquisitivo sem período de gozo?")});
    EXPECT_EQ(mensagens().mostradas().at(0).caption, QStringLiteral("Confirmação !"));
    EXPECT_EQ(ini, dia(10, 3, 2010));
    EXPECT_EQ(fim, dia(9, 3, 2011));
    ASSERT_EQ(f->tabFerias->recordCount(), 1);
    EXPECT_EQ(f->tabFerias->fieldByName(QStringLiteral("DIAS_DIREITO")).asString(), QStringLiteral("30"));
    periodo(f, [&](Periodo* p) {
        ini = p->dbdtPeriodoIni->date();
        fim = p->dbdtPeriodoFim->date();
        okSemGozo(p);
    });
    EXPECT_EQ(ini, dia(10, 3, 2011));
    EXPECT_EQ(fim, dia(9, 3, 2012));
    // No answers the question and keeps the dialog.
    periodo(f, [&](Periodo* p) {
        mensagens().responder(mbNo);
        p->bbtnOkClick();
        EXPECT_TRUE(p->isVisible());
        // Cancelling asks as well, so the queued answer has to change from no to yes before
        // reject. The count of two afterwards shows that this third period was dropped.
        mensagens().responder(mbYes);
        p->reject();
    });
    EXPECT_EQ(f->tabFerias->recordCount(), 2);
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_FERIAS WHERE ID_FUNC_SADE = :F AND DESCONTA_FALTAS = 'N' "
                    "AND FALTA_NO_PERIODO = 0 AND PERIODO_AQUIS_INI IN ('2010-03-10', '2011-03-10')",
                    {{"F", id}}),
              2);
}

TEST_F(FuncionarioSadeFerias, aTypedStartProposesItsEndAndTheTwentyNinthOfFebruaryBecomesTheTwentyEighth)
{
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        inicio(p, "01032020");
        EXPECT_EQ(p->dbdtPeriodoFim->date(), dia(28, 2, 2021));
        inicio(p, "29022020");
        EXPECT_EQ(p->dbdtPeriodoIni->date(), dia(28, 2, 2020));
        EXPECT_EQ(p->dbdtPeriodoFim->date(), dia(27, 2, 2021));
        // Erasing the start also clears the end derived from it, so no stale end remains.
        inicio(p, "");
        EXPECT_TRUE(p->dbdtPeriodoFim->isEmptyDate());
        mensagens().responder(mbYes);
        p->reject();
    });
    EXPECT_TRUE(f->tabFerias->isEmpty());
}

TEST_F(FuncionarioSadeFerias, aProposalAfterAPeriodEndingOnTheTwentyEighthOfFebruaryGetsAnEnd)
{
    // 2020 is a leap year, so the day after this end is 29 February, a start that has no
    // counterpart in 2021.
    periodoGravado(700, "2019-03-01", "2020-02-28");
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        EXPECT_EQ(p->dbdtPeriodoIni->date(), dia(29, 2, 2020));
        EXPECT_EQ(p->dbdtPeriodoFim->date(), dia(28, 2, 2021));
        // Leaving the proposed start as it is keeps the proposal.
        p->dbdtPeriodoIniExit(p->dbedtFaltas);
        // The exit handler would turn a typed 29 February into the 28th. Here the start was not
        // changed, and moving it would make the new period share the 28th with the stored one.
        EXPECT_EQ(p->dbdtPeriodoIni->date(), dia(29, 2, 2020));
        EXPECT_EQ(p->dbdtPeriodoFim->date(), dia(28, 2, 2021));
        okSemGozo(p);
    });
    f->bbtnOkClick();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_FERIAS WHERE PERIODO_AQUIS_INI = '2020-02-29' "
                    "AND PERIODO_AQUIS_FIM = '2021-02-28'"),
              1);
}

TEST_F(FuncionarioSadeFerias, aPeriodRepeatingOrStartingOrEndingInsideAnotherTakesNoLine)
{
    periodoGravado(700, "2011-03-10", "2012-03-09");
    auto* f = abreFerias();
    // Against the stored 10/03/2011 to 09/03/2012: a start of 01/06/2010 gets the end 31/05/2011,
    // which falls inside it, while 01/02/2010 is before the admission on 10/03/2010. The period is
    // checked when a line is added, so no line can hang from a refused period.
    const std::pair<const char*, const char*> casos[] = {
        {"10032011", "Já existe este período aquisitivo cadastrado."},
        {"01062011", "Este período aquisitivo está iniciando dentro de um outro período já existente."},
        {"01062010", "Este período aquisitivo está terminando dentro de um outro período já existente."},
        {"01022010", "A data de inicio deve ser maior que data de admissão."},
    };
    for (const auto& [ini, mensagem] : casos) {
        periodo(f, [&](Periodo* p) {
            inicio(p, ini);
            // Cleared after the start is typed, so the first message read below comes from the add
            // button.
            mensagens().limpar();
            p->grdGozo->bbtnAdicionar->click();
            EXPECT_EQ(mensagens().textos().value(0).toStdString(), mensagem) << ini;
            EXPECT_TRUE(f->tabFeriasGozo->isEmpty());
            mensagens().responder(mbYes);
            p->reject();
        });
    }
    EXPECT_EQ(f->tabFerias->recordCount(), 1);
    // Ok refuses the same dates too.
    periodo(f, [&](Periodo* p) {
        inicio(p, "10032011");
        mensagens().limpar();
        p->bbtnOkClick();
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Já existe este período aquisitivo cadastrado.")});
        EXPECT_TRUE(p->isVisible());
        mensagens().responder(mbYes);
        p->reject();
    });
    // A period starting on the last day of another is not inside it.
    periodo(f, [&](Periodo* p) {
        // 09/03/2012 is the stored period's last day. Sharing that one day is allowed, so the
        // comparison with the end must stay strict.
        inicio(p, "09032012");
        mensagens().limpar();
        EXPECT_TRUE(gozo(p, {"01042013", "10042013"}));
        EXPECT_TRUE(semMensagens());
        p->bbtnOkClick();
    });
    EXPECT_EQ(f->tabFerias->recordCount(), 2);
}

TEST_F(FuncionarioSadeFerias, thirtyDaysTakenInTwentyAndTenLiquidateThePeriodAndLockItsAbsences)
{
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        EXPECT_TRUE(p->dbedtFaltas->isEnabled());
        mensagens().limpar();
        EXPECT_TRUE(gozo(p, {"01042011", "20042011"}));
        // The first line locks the absences, because changing them would change the entitlement
        // the line was checked against.
        EXPECT_FALSE(p->dbedtFaltas->isEnabled());
        EXPECT_FALSE(p->rgDescontaFaltas->isEnabled());
        EXPECT_TRUE(gozo(p, {"01052011", "10052011"}));
        EXPECT_TRUE(semMensagens());
        EXPECT_EQ(p->lblDiasGozados->text(), QStringLiteral("30"));
        EXPECT_EQ(p->lblDiasAGozar->text(), QStringLiteral("0"));
        testsupport::GuardaImagem(p, QStringLiteral("ferias-periodo-linhas.png"));
        // The empty drive is never reached: with 20 + 10 days used the add is refused by a message
        // and no dialog opens, so dirige returns false.
        EXPECT_FALSE(dirige<Gozo>([&] { p->grdGozo->Adicionar(); }, [](Gozo*) {}));
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Este período aquisitivo já foi liquidado.")});
        // Removing the lines frees the absences again.
        mensagens().responder(mbYes);
        // Each removal asks for its own confirmation. Both lines must go before the absences can
        // be edited again.
        p->grdGozo->Excluir();
        mensagens().responder(mbYes);
        p->grdGozo->Excluir();
        EXPECT_TRUE(p->dbedtFaltas->isEnabled());
        EXPECT_EQ(p->lblDiasGozados->text(), QStringLiteral("0"));
        EXPECT_TRUE(gozo(p, {"01042011", "20042011"}));
        p->bbtnOkClick();
    });
    // The page's own totals follow the lines once the dialog is accepted: 20 days used of 30, 10
    // left.
    EXPECT_EQ(f->tabFerias->fieldByName(QStringLiteral("DIAS_GOZADOS_AUX")).asString(), QStringLiteral("20"));
    EXPECT_EQ(f->tabFerias->fieldByName(QStringLiteral("DIAS_A_GOZAR")).asString(), QStringLiteral("10"));
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    // A line is paid its calendar days.
    EXPECT_EQ(valor("SELECT CAST(G.DIAS_PAGOS AS INTEGER) FROM FP_FUNC_SADE_FERIAS_GOZO G JOIN FP_FUNCIONARIO_SADE_FERIAS P "
                    "ON P.ID = G.ID_FERIAS WHERE P.ID_FUNC_SADE = :F AND G.GOZO_INI = '2011-04-01' AND G.ID > 0",
                    {{"F", id}})
                  .toInt(),
              20);
}

TEST_F(FuncionarioSadeFerias, aPeriodEntitledToNothingIsNeverLiquidated)
{
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        // 33 absences are past the last band, so the entitlement is zero.
        descontaFaltas(p, "33");
        EXPECT_EQ(p->lblDiasDireito->text(), QStringLiteral("0"));
        mensagens().limpar();
        // The dialog opens; a line of any length exceeds what is left.
        EXPECT_FALSE(gozo(p, {"01042011", "05042011"}));
        // The message is about too many days, not about a settled period: nothing used against
        // nothing due must not read as settled.
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Quantidade de dias de gozo excede a quantidade disponível para gozar.")});
        mensagens().responder(mbYes);
        p->reject();
    });
}

TEST_F(FuncionarioSadeFerias, aLineFitsInThirtyDaysFromTheStartOfItsPeriod)
{
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        // 1 April to 1 May is 31 days, one too many. 09/03/2010 is the day before the period
        // starts. The blank line must have both dates named in a single message.
        const std::pair<Linha, const char*> recusadas[] = {
            {{"01042011", "01052011"}, "Quantidade de dias de gozo excede a quantidade disponível para gozar."},
            {{"09032010", "20032010"},
             "O inicio do período de gozo não pode ser menor que o inicio do período aquisitivo."},
            {{"10042011", "09042011"}, "A data final deve ser maior ou igual à data inicial !"},
            {{"", ""}, "Preencha corretamente os campos abaixo:\n\nInício do período do gozo.\nFim do período do gozo."},
        };
        for (const auto& [l, mensagem] : recusadas) {
            mensagens().limpar();
            EXPECT_FALSE(gozo(p, l)) << l.inicio;
            EXPECT_EQ(mensagens().textos().value(0).toStdString(), mensagem) << l.inicio;
            EXPECT_TRUE(f->tabFeriasGozo->isEmpty());
        }
        mensagens().limpar();
        // 10 March to 8 April is 22 + 8 = 30 days, the full entitlement, starting on the period's
        // first day. Enjoyment inside the acquisition period itself is accepted, so its end is no
        // limit here.
        EXPECT_TRUE(gozo(p, {"10032010", "08042010"}));
        EXPECT_TRUE(semMensagens());
        p->bbtnOkClick();
    });
}

TEST_F(FuncionarioSadeFerias, newLinesMayShareOnlyAFirstOrLastDayWithAnother)
{
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        // Three lines of five days: the second starts on the last day of the first, and the third
        // ends on the first day of the first.
        EXPECT_TRUE(gozo(p, {"10042010", "14042010"}));
        EXPECT_TRUE(gozo(p, {"14042010", "18042010"}));
        EXPECT_TRUE(gozo(p, {"06042010", "10042010"}));
        // The first begins inside 14 to 18 April, the second ends inside 6 to 10 April. With 15
        // days used, neither goes over 30, so the refusal comes from the overlap alone.
        const std::pair<Linha, const char*> recusadas[] = {
            {{"17042010", "20042010"}, "Este período de gozo está iniciando dentro de um outro período já existente."},
            {{"01042010", "07042010"}, "Este período de gozo está terminando dentro de um outro período já existente."},
        };
        for (const auto& [l, mensagem] : recusadas) {
            mensagens().limpar();
            EXPECT_FALSE(gozo(p, l)) << l.inicio;
            EXPECT_EQ(mensagens().textos().value(0).toStdString(), mensagem) << l.inicio;
        }
        p->bbtnOkClick();
    });
    EXPECT_EQ(f->tabFeriasGozo->recordCount(), 3);
}

TEST_F(FuncionarioSadeFerias, oneThirteenthParcelAYear)
{
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        EXPECT_TRUE(gozo(p, {"01042011", "10042011", false, true}));
        mensagens().limpar();
        // Same calendar year as the line before. The next one, in February 2012, is taken although
        // it belongs to the same period: the year of the line counts, not the period.
        EXPECT_FALSE(gozo(p, {"01062011", "05062011", false, true}));
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Já exite parcela 13º cadastrado para este ano.")});
        mensagens().limpar();
        EXPECT_TRUE(gozo(p, {"01022012", "05022012", false, true}));
        EXPECT_TRUE(semMensagens());
        p->bbtnOkClick();
    });
    f->bbtnOkClick();
    // Also pins what a line stores when the user touches nothing else: each of these flags must be
    // written as "N" or "0", not left null.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNC_SADE_FERIAS_GOZO WHERE PARCELA_13 = 'S' AND ABONO_PECUNIARIO = 'N' "
                    "AND COLETIVA = 'N' AND COLETIVA_TIPO_LIC_REMUN = '0' AND MEDIA_CALCULAR = 'N'"),
              2);
}

// A new enjoyment line starts with "Calcular Média" on "Sim" where the plan links an average of the
// vacation to an earning, as the shipped plan links overtime's: habitual variable pay enters the
// vacation (CLT art. 142 §§ 5 and 6). A plan that links none, or only the 13th's, starts it on "Não".
TEST_F(FuncionarioSadeFerias, aNewLineCalculatesTheAveragesWhereThePlanLinksTheVacations)
{
    const qint64 horas = insereEvento(db(), QStringLiteral("0010"), QStringLiteral("HORAS EXTRAS"));
    const qint64 media13 = insereEvento(db(), QStringLiteral("0101"), QStringLiteral("MEDIA HORAS EXTRAS 13"));
    const qint64 mediaFerias = insereEvento(db(), QStringLiteral("0100"), QStringLiteral("MEDIA HORAS EXTRAS FERIAS"));
    struct Caso {
        const char* plano;
        qint64 media;
        const char* tipo;
        const char* esperado;
    };
    // A media of 0 means that no link is inserted. The "2" links the average of the 13th and the
    // "1" that of the vacations, and only the latter may switch the default on.
    const Caso casos[] = {{"no average linked", 0, "", "N"},
                          {"only the 13th's average", media13, "2", "N"},
                          {"the vacation's average", mediaFerias, "1", "S"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.plano);
        // Inserted before the form is opened, so each round's form starts with its own link
        // already in place.
        if (caso.media)
            executa("INSERT INTO FP_EVENTOS_MEDIAS (ID_EVENTO, ID_EVENTOS_MEDIA, TP_MEDIA) VALUES (:E, :M, :T)",
                    {{"E", horas}, {"M", caso.media}, {"T", QString::fromLatin1(caso.tipo)}});
        const bool sim = QLatin1String(caso.esperado) == QLatin1String("S");
        auto* f = abreFerias();
        periodo(f, [&](Periodo* p) {
            // 1 to 30 April uses the whole entitlement. The line is accepted with its defaults
            // untouched, so the value stored later is the one proposed.
            EXPECT_TRUE(gozo(p, {"01042011", "30042011"}, [&](Gozo* d) {
                EXPECT_EQ(d->dbrgMediaCalcular->value(), QString::fromLatin1(caso.esperado));
                // Itemising the average makes sense only when one is calculated, so the choice is
                // enabled together with it and starts on "N" either way.
                EXPECT_EQ(d->dbrgMediaDiscriminar->isEnabled(), sim);
                EXPECT_EQ(d->dbrgMediaDiscriminar->value(), QStringLiteral("N"));
                GuardaImagem(d, QStringLiteral("gozo-media-%1.png").arg(QLatin1String(caso.esperado)));
            }));
            p->bbtnOkClick();
        });
        f->bbtnOkClick();
        EXPECT_EQ(valor("SELECT G.MEDIA_CALCULAR FROM FP_FUNC_SADE_FERIAS_GOZO G JOIN FP_FUNCIONARIO_SADE_FERIAS P "
                        "ON P.ID = G.ID_FERIAS WHERE P.ID_FUNC_SADE = :F",
                        {{"F", id}})
                      .toString(),
                  QString::fromLatin1(caso.esperado));
        // The next round must find no period, or its first proposal and the query above would meet
        // the earlier one, and no link but its own.
        executa("DELETE FROM FP_FUNCIONARIO_SADE_FERIAS");
        executa("DELETE FROM FP_EVENTOS_MEDIAS");
    }
}

TEST_F(FuncionarioSadeFerias, discountedAbsencesLimitTheDaysToTheirEntitlementOtherwiseToThirty)
{
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        // Ten discounted absences give 24 days. After a line of 14, one of 11 would make 25 and is
        // refused, while one of 10 reaches exactly 24.
        descontaFaltas(p, "10");
        EXPECT_EQ(p->lblDiasDireito->text(), QStringLiteral("24"));
        EXPECT_TRUE(gozo(p, {"01042011", "14042011"}));
        mensagens().limpar();
        EXPECT_FALSE(gozo(p, {"01052011", "11052011"}));
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Quantidade de dias de gozo excede a quantidade disponível para gozar.")});
        EXPECT_TRUE(gozo(p, {"01052011", "10052011"}));
        p->bbtnOkClick();
    });
    periodo(f, [&](Periodo* p) {
        // Twice the absences, but this period keeps the default of not discounting them, so 30
        // days remain due. The number is still stored with the period.
        digita(p->dbedtFaltas, QStringLiteral("20"));
        EXPECT_EQ(p->lblDiasDireito->text(), QStringLiteral("30"));
        EXPECT_TRUE(gozo(p, {"01042012", "20042012"}));
        EXPECT_TRUE(gozo(p, {"01052012", "10052012"}));
        p->bbtnOkClick();
    });
    f->bbtnOkClick();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_FERIAS WHERE DESCONTA_FALTAS = 'S' AND FALTA_NO_PERIODO = 10"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_FERIAS WHERE DESCONTA_FALTAS = 'N' AND FALTA_NO_PERIODO = 20"), 1);
    // 14 + 10 from the first period and 20 + 10 from the second.
    EXPECT_EQ(valor("SELECT CAST(SUM(DIAS_PAGOS) AS INTEGER) FROM FP_FUNC_SADE_FERIAS_GOZO").toInt(), 54);
}

TEST_F(FuncionarioSadeFerias, aCashBonusCountsAThirdMoreAndNeedsMoreThanTwelveDaysLeft)
{
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        QString abono;
        // 21 days plus the third sold would make 31 of 30, so the click on the bonus has no
        // effect. extra reads the value and closes the dialog, which is why gozo returns false.
        EXPECT_FALSE(gozo(p, {"01042011", "21042011", true}, [&](Gozo* d) {
            abono = d->dbrgAbono->value();
            d->done(QDialog::Rejected);
        }));
        EXPECT_EQ(abono, QStringLiteral("N"));
        EXPECT_TRUE(gozo(p, {"01042011", "20042011", true}));
        EXPECT_EQ(f->tabFeriasGozo->fieldByName(QStringLiteral("ABONO_PECUNIARIO_AUX")).asString(), QStringLiteral("SIM"));
        mensagens().limpar();
        // 20 days and the 10 sold use up the 30, so even a single day is too much.
        EXPECT_FALSE(gozo(p, {"01052011", "01052011"}));
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Quantidade de dias de gozo excede a quantidade disponível para gozar.")});
        p->bbtnOkClick();
    });
    periodo(f, [&](Periodo* p) {
        // 20 absences leave 18 days; selling 6 would leave exactly 12. The bonus stays on "N", and
        // the line of five days is still accepted without it.
        descontaFaltas(p, "20");
        QString abono;
        EXPECT_TRUE(gozo(p, {"01042012", "05042012", true}, [&](Gozo* d) { abono = d->dbrgAbono->value(); }));
        EXPECT_EQ(abono, QStringLiteral("N"));
        p->bbtnOkClick();
    });
}

TEST_F(FuncionarioSadeFerias, cancelAfterTwoNewLinesLeavesNeitherThePeriodNorItsLines)
{
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        EXPECT_TRUE(gozo(p, {"01042011", "10042011"}));
        EXPECT_TRUE(gozo(p, {"01052011", "10052011"}));
        mensagens().limpar();
        // One answer covers the whole cancel: the period and both lines go after a single
        // question.
        mensagens().responder(mbYes);
        p->reject();
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja cancelar operação ?")});
    });
    EXPECT_TRUE(f->tabFerias->isEmpty());
    mensagens().limpar();
    // Confirming the form afterwards must not bring anything back, so both tables are counted
    // after it and not just the datasets.
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNCIONARIO_SADE_FERIAS"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNC_SADE_FERIAS_GOZO"), 0);
}

TEST_F(FuncionarioSadeFerias, cancellingTheChangeOfAStoredPeriodKeepsItsLinesAsTheyWere)
{
    periodoGravado(700, "2010-03-10", "2011-03-09");
    executa("INSERT INTO FP_FUNC_SADE_FERIAS_GOZO (ID, ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, ABONO_PECUNIARIO) "
            "VALUES (701, 700, '2011-04-01', '2011-04-10', 10, 'N')");
    auto* f = abreFerias();
    periodo(
        f,
        [&](Periodo* p) {
            EXPECT_EQ(p->stbCadastro->currentMessage(), QStringLiteral("Modo : Alteração"));
            // Closed for a stored period that has a line, for the same reason as after adding one.
            EXPECT_FALSE(p->dbdtPeriodoIni->isEnabled());
            EXPECT_FALSE(p->dbedtFaltas->isEnabled());
            EXPECT_EQ(p->lblDiasGozados->text(), QStringLiteral("10"));
            EXPECT_TRUE(gozo(p, {"01052011", "05052011"}));
            p->grdGozo->grade->setFocus();
            f->tabFeriasGozo->first();
            mensagens().responder(mbYes);
            p->grdGozo->Excluir();
            EXPECT_EQ(f->tabFeriasGozo->recordCount(), 1);
            mensagens().responder(mbYes);
            p->reject();
        },
        false);
    ASSERT_EQ(f->tabFerias->recordCount(), 1);
    // One line before the cancel and one after, so the count alone proves little; the ID shows
    // that 701 is back and the new line is gone.
    ASSERT_EQ(f->tabFeriasGozo->recordCount(), 1);
    EXPECT_EQ(f->tabFeriasGozo->fieldByName(QStringLiteral("ID")).asInt64(), 701);
    EXPECT_EQ(f->tabFerias->fieldByName(QStringLiteral("DIAS_GOZADOS_AUX")).asString(), QStringLiteral("10"));
    mensagens().limpar();
    f->bbtnOkClick();
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNC_SADE_FERIAS_GOZO WHERE ID_FERIAS = 700"), 1);
}

TEST_F(FuncionarioSadeFerias, noDayIsEnjoyedTwiceWithinAPeriodOrAcrossPeriods)
{
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        EXPECT_TRUE(gozoTeclado(p, "01042011", "10042011"));
        mensagens().limpar();
        // 31 March to 11 April surrounds 1 to 10 April. Neither of its ends lies inside the other
        // line, so the checks for starting or ending inside would miss it, and a separate one is
        // needed.
        EXPECT_FALSE(gozoTeclado(p, "31032011", "11042011"));
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Este período de gozo abrange um outro período já existente.")});
        teclaOk(p);
    });
    ASSERT_EQ(f->tabFerias->recordCount(), 1);
    periodo(f, [&](Periodo* p) {
        EXPECT_EQ(p->dbdtPeriodoIni->date(), dia(10, 3, 2011));
        mensagens().limpar();
        // The clash is with a line of the previous period, already accepted but not yet written to
        // the database, so the check has to see the page's lines as well as stored ones.
        EXPECT_FALSE(gozoTeclado(p, "05042011", "14042011"));
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Este período de gozo utiliza dias de gozo de um outro período aquisitivo.")});
        mensagens().limpar();
        EXPECT_TRUE(gozoTeclado(p, "10042011", "19042011"));  // a shared last day, as within a period
        EXPECT_TRUE(semMensagens());
        teclaOk(p);
    });
    mensagens().limpar();
    teclaOk(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM FP_FUNC_SADE_FERIAS_GOZO G JOIN FP_FUNCIONARIO_SADE_FERIAS P ON P.ID = G.ID_FERIAS "
                    "WHERE P.ID_FUNC_SADE = :F",
                    {{"F", id}}),
              2);
}

TEST_F(FuncionarioSadeFerias, aPeriodWithoutLinesAroundAnotherIsRefused)
{
    periodoGravado(700, "2011-03-10", "2012-03-09");
    auto* f = abreFerias();
    periodo(f, [&](Periodo* p) {
        digita(p->dbdtPeriodoIni, QStringLiteral("01032011"));
        tecla(p, Qt::Key_Tab);
        // Typed after leaving the start, because that exit proposes an end of its own and would
        // replace this one. The result, 01/03/2011 to 20/03/2012, surrounds the stored period on
        // both sides.
        digita(p->dbdtPeriodoFim, QStringLiteral("20032012"));
        tecla(p, Qt::Key_Tab);
        mensagens().limpar();
        mensagens().responder(mbYes);  // a period without lines, were it asked
        teclaOk(p);
        // The first message must be the refusal; were the question about missing lines asked
        // first, it would appear here.
        EXPECT_EQ(mensagens().textos().value(0),
                  QStringLiteral("Este período aquisitivo abrange um outro período já existente."));
        EXPECT_TRUE(p->isVisible());
        mensagens().responder(mbYes);
        p->reject();
    });
    EXPECT_EQ(f->tabFerias->recordCount(), 1);
}

}  // namespace

// The vacation entry as the clerk uses it: open "Calculo de Férias" by its registered name, find
// the employee by code, open its acquisition periods with Enter, create, refuse and delete periods
// and enjoyments; the rows are checked in the database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "../engine/FolhaDeTeste.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/DBGrid.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "forms/UnitFuncoesForm.h"
#include "screens/UnitLancamentoFerias.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivo.h"
#include "screens/UnitLancamentoFeriasPeriodoAquisitivoCAD.h"
#include "support/CalculoTela.h"
#include "support/FormNaTela.h"

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Fixture with three employees of company 0001 and no stored periods, so each test starts from the
// admission date alone and adds the periods, enjoyments or payrolls it needs.
class LancamentoFeriasTest : public testsupport::CalculoTelaTest {
protected:
    void SetUp() override
    {
        CalculoTelaTest::SetUp();
        empresa = testefolha::empresaDaFolha(db(), QStringLiteral("0001"));
        // The codes leave gaps on purpose of the list tests: a typed 7 must drop 00003 and still
        // keep 00012.
        for (const char* codigo : {"00003", "00007", "00012"}) {
            const qint64 id = testsupport::insereFuncionario(db(), empresa, QString::fromLatin1(codigo),
                                                             QStringLiteral("PESSOA ") + QString::fromLatin1(codigo));
            // With admission on 01/03/2023 the first acquisition period runs to 29/02/2024, 2024
            // being a leap year; the period shown in the list and the one proposed in the dialog
            // both rest on this date.
            executa(QStringLiteral("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = '2023-03-01' where ID = :ID"),
                    {{"ID", id}});
            ids.insert(QString::fromLatin1(codigo), id);
        }
        // The global code and ID must name the same company, and they are set here, before a test
        // opens the screen.
        sCodEmp = QStringLiteral("0001");
        iIDEmp = empresa;
    }

    // Opens the list at a fixed reference date, so the expected rows don't depend on the day the
    // tests run. A failed open is recorded and gives null, which callers must check before going
    // on.
    TfrmLancamentoFerias* abreLista()
    {
        auto* f = abre<TfrmLancamentoFerias>(QStringLiteral("TfrmLancamentoFerias"));
        EXPECT_NE(f, nullptr);
        if (f) {
            f->dedtReferencia->setDate(QDate(2024, 5, 10));
            f->updatedata();
        }
        return f;
    }
    // Reads the codes by moving the dataset's own cursor, which is left on the last row; a caller
    // that then reads a field has to position it again.
    QStringList codigosListados(TfrmLancamentoFerias* f)
    {
        QStringList codigos;
        for (int i = 0; i < f->CDSFuncionarios.recordCount(); ++i) {
            f->CDSFuncionarios.moveTo(i);
            codigos << f->CDSFuncionarios.fieldByName(QStringLiteral("CODIGO")).asString();
        }
        return codigos;
    }
    // Types the code, and opens the periods of the first employee listed with Enter in the grid.
    void abrePeriodos(TfrmLancamentoFerias* f, const QString& codigo,
                      const std::function<void(TfrmLancamentoFeriasPeriodoAquisitivo*)>& drive)
    {
        // The typed code must bring the wanted employee to the top, because the next call opens
        // whichever row is first.
        digita(f->edtCodigo, codigo);
        periodosDoPrimeiro(f, drive);
    }
    // Stores a period straight in the database, with no absences, and returns its ID. Reading it
    // back with max(ID) holds only while IDs grow and nothing else inserts in between. The code
    // must be one of those in ids: another would give employee ID 0.
    qint64 periodo(const QString& codigo, const char* inicio, const char* fim)
    {
        executa(QStringLiteral("insert into FP_FUNCIONARIO_SADE_FERIAS (ID_FUNC_SADE, PERIODO_AQUIS_INI, PERIODO_AQUIS_FIM, "
                               "FALTA_NO_PERIODO, DESCONTA_FALTAS) values (:F, :I, :T, 0, 'N')"),
                {{"F", ids.value(codigo)}, {"I", inicio}, {"T", fim}});
        return valor(QStringLiteral("select max(ID) from FP_FUNCIONARIO_SADE_FERIAS")).toLongLong();
    }
    // Stores an active enjoyment and returns its ID, found by max(ID) as in periodo. DIAS_PAGOS is
    // fixed at 10 and not derived from the dates, so callers pass ten-day ranges such as 03/06 to
    // 12/06. The sequence is stored as given, which lets a test leave a gap.
    qint64 gozo(qint64 ferias, const char* inicio, const char* fim, int sequencia)
    {
        executa(QStringLiteral("insert into FP_FUNC_SADE_FERIAS_GOZO (ID_FERIAS, GOZO_INI, GOZO_FIM, DIAS_PAGOS, "
                               "MEDIA_CALCULAR, ABONO_PECUNIARIO, PARCELA_13, SEQUENCIA_GOZO, ATIVO) values (:P, :I, :F, "
                               "10, 'S', 'N', 'N', :S, 'S')"),
                {{"P", ferias}, {"I", inicio}, {"F", fim}, {"S", sequencia}});
        return valor(QStringLiteral("select max(ID) from FP_FUNC_SADE_FERIAS_GOZO")).toLongLong();
    }
    // Selects the row the delete buttons act on: the period itself when gozo is negative,
    // otherwise that child of it. Both indexes count from 0 and must exist in the grid.
    static void foca(TfrmLancamentoFeriasPeriodoAquisitivo* p, int periodo, int gozo = -1)
    {
        QTreeWidgetItem* item = p->cxGrid->topLevelItem(periodo);
        p->cxGrid->setCurrentItem(gozo < 0 ? item : item->child(gozo));
    }
    // Presses the button by keyboard; taking the focus first makes the previous control lose it,
    // as when the clerk tabs to the button.
    static void pressiona(QPushButton* botao)
    {
        botao->setFocus();
        QTest::keyClick(botao, Qt::Key_Space);
    }

    qint64 empresa = 0;
    QHash<QString, qint64> ids;
};

// The typed code lists the employees from it on, each with its open period; a reference before
// the system's start is refused.
TEST_F(LancamentoFeriasTest, theListFromTheTypedCodeWithTheOpenPeriod)
{
    auto* f = abreLista();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(codigosListados(f), QStringList({"00003", "00007", "00012"}));
    digita(f->edtCodigo, QStringLiteral("7"));
    EXPECT_EQ(codigosListados(f), QStringList({"00007", "00012"}));
    // codigosListados left the cursor on 00012, so it goes back to 00007 before the fields are
    // read.
    f->CDSFuncionarios.first();
    EXPECT_EQ(f->CDSFuncionarios.fieldByName(QStringLiteral("periodo")).asString(), s("01/03/2023 - 29/02/2024"));
    EXPECT_EQ(f->CDSFuncionarios.fieldByName(QStringLiteral("status")).asString(), s("Integral"));
    // the status bar tells what the focused field does
    EXPECT_EQ(PainelHint(f->stbStatus)->text(), s("Lista a partir deste código"));
    // "PESSOA 00003" and "PESSOA 00007" sort before this text and "PESSOA 00012" after it, so one
    // row remains.
    digita(f->edtNome, QStringLiteral("PESSOA 0001"));
    EXPECT_EQ(codigosListados(f), QStringList({"00012"}));

    f->dedtReferencia->setDate(QDate(1998, 9, 30));
    // The exit handler is called directly so that its refusal can be read from the result as well
    // as from the message.
    EXPECT_FALSE(f->dedtReferenciaExit(f->GridFuncionarios));
    EXPECT_EQ(mensagens().textos(), QStringList({s("Data inválida!")}));

    f->resize(1024, 768);
    testsupport::GuardaImagem(f, QStringLiteral("h82/lancamento_ferias.png"));
}

// Without a period the database proposes one; an end other than the period's is refused and the
// dialog stays; a cancelled first enjoyment leaves no period behind.
TEST_F(LancamentoFeriasTest, aNewPeriodIsProposedCheckedAndNotLeftBehind)
{
    auto* f = abreLista();
    ASSERT_NE(f, nullptr);
    int dialogos = 0;
    // Context object of the timers below: when it is destroyed, a pending one is dropped and
    // cannot run on locals that are gone.
    QObject espera;
    // Waits for the second showing of the same dialog. Being visible and modal is also true of the
    // first showing, so the one recorded message is what tells that the refusal has happened;
    // until then it looks again every 10 ms.
    std::function<void(QWidget*)> esperaSegundo = [&](QWidget* d) {
        if (QApplication::activeModalWidget() == d && d->isVisible() && mensagens().textos().size() == 1) {
            ++dialogos;
            QTest::keyClick(d, Qt::Key_Escape);
        } else {
            // The pointer is captured by value because the parameter no longer exists when the
            // timer fires.
            QTimer::singleShot(10, &espera, [&, d] { esperaSegundo(d); });
        }
    };
    abrePeriodos(f, QStringLiteral("7"), [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        EXPECT_EQ(p->lblFuncionario->text(), s("00007 - PESSOA 00007"));
        EXPECT_EQ(p->cxGrid->topLevelItemCount(), 0);
        comModal([&] { pressiona(p->btnPagarFerias); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmLancamentoFeriasPeriodoAquisitivoCAD*>(w);
                     ASSERT_NE(d, nullptr);
                     ++dialogos;
                     EXPECT_EQ(d->PERIODO_AQUIS_INI->date(), QDate(2023, 3, 1));
                     EXPECT_EQ(d->PERIODO_AQUIS_FIM->date(), QDate(2024, 2, 29));
                     EXPECT_FALSE(d->FALTA_NO_PERIODO->isEnabled());
                     QTest::keyClick(d->DESCONTA_FALTAS, Qt::Key_Space);
                     EXPECT_TRUE(d->FALTA_NO_PERIODO->isEnabled());
                     testsupport::GuardaImagem(d, QStringLiteral("h82/periodo_cad.png"));
                     d->PERIODO_AQUIS_FIM->setFocus();
                     // Ten days past the proposed end of 29/02/2024, which is enough to be
                     // refused.
                     d->PERIODO_AQUIS_FIM->setDate(QDate(2024, 3, 10));
                     // the refusal shows the dialog again: that second showing is cancelled
                     QTimer::singleShot(0, &espera, [&] { esperaSegundo(d); });
                     // The wait is queued before OK, since the dialog comes back as a result of
                     // this key and something must be there to cancel it.
                     teclaOk(d);
                 });
    });
    // One count from the first showing and one from the cancelled second.
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(mensagens().textos(), QStringList({s("Período inválido!")}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FUNCIONARIO_SADE_FERIAS")), 0);
}

// Why no period can be proposed comes from the database.
TEST_F(LancamentoFeriasTest, theReasonNoPeriodCanBeProposed)
{
    // The leave gets a start date and no return date, which is what leaves it open.
    executa(QStringLiteral("insert into FP_FUNCIONARIO_SADE_AFAST (ID_FUNC_SADE, ID_COD_AFASTAMENTO, DATA_AFASTAMENTO) "
                           "values (:F, (select ID from GE_HELP where CHAVE = 204 and CODIGO = 'X'), '2023-06-01')"),
            {{"F", ids.value(QStringLiteral("00007"))}});
    auto* f = abreLista();
    ASSERT_NE(f, nullptr);
    abrePeriodos(f, QStringLiteral("7"), [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) { pressiona(p->btnPagarFerias); });
    EXPECT_EQ(mensagens().textos(),
              QStringList({s("Não é possivel estabelecer um novo periodo aquisitivo.\rFunc/SADE está com afastamento em aberto.")}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FUNCIONARIO_SADE_FERIAS")), 0);
}

// A period with enjoyments stays; one without goes after OK. An enjoyment without dependants
// asks only its own question; one whose days a stored payroll paid names it and stays, and so does
// the payroll.
TEST_F(LancamentoFeriasTest, deletingPeriodsAndEnjoyments)
{
    const qint64 p1 = periodo(QStringLiteral("00007"), "2023-03-01", "2024-02-29");
    const qint64 g1 = gozo(p1, "2024-04-01", "2024-04-10", 1);
    const qint64 g2 = gozo(p1, "2024-06-03", "2024-06-12", 2);
    periodo(QStringLiteral("00007"), "2024-03-01", "2025-02-28");
    // A payroll of June 2024: it touches the second enjoyment, 03/06 to 12/06, and not the first,
    // in April, so only the second is held back.
    executa(QStringLiteral("insert into FP_MOVIMENTO (ID, ID_FUNC_SADE, ID_TP_PAGAMENTO, SEQUENCIA, COMPLEMENTO, DATA_REF) "
                           "values (901, :F, 1090, '1', 'N', '2024-06-01')"),
            {{"F", ids.value(QStringLiteral("00007"))}});
    auto* f = abreLista();
    ASSERT_NE(f, nullptr);
    abrePeriodos(f, QStringLiteral("7"), [&](TfrmLancamentoFeriasPeriodoAquisitivo* p) {
        ASSERT_EQ(p->cxGrid->topLevelItemCount(), 2);
        EXPECT_EQ(p->cxGrid->topLevelItem(0)->childCount(), 2);
        EXPECT_EQ(p->cxGrid->topLevelItem(0)->child(1)->text(0), s("03/06/2024 - 12/06/2024"));
        EXPECT_EQ(p->cxGrid->topLevelItem(0)->child(1)->text(1), s("10,0"));
        p->resize(1024, 768);
        testsupport::GuardaImagem(p, QStringLiteral("h82/periodos.png"));

        // This period has two enjoyments and is refused without a question, so no answer is queued
        // for it.
        foca(p, 0);
        pressiona(p->btnExcluirPeriodo);
        foca(p, 1);
        // Answers are queued before the press that raises the question; this one takes OK, while
        // those about enjoyments take Yes.
        mensagens().responder(mbOK);
        pressiona(p->btnExcluirPeriodo);
        EXPECT_EQ(p->cxGrid->topLevelItemCount(), 1);

        foca(p, 0, 0);
        mensagens().responder(mbYes);
        pressiona(p->btnExcluirGozo);
        // The same index now means the June enjoyment, because the April one has just left the
        // grid.
        foca(p, 0, 0);
        mensagens().responder(mbYes);
        pressiona(p->btnExcluirGozo);
    });
    // Joined into one string, the five messages are compared in order too. The last enjoyment is
    // asked about first and refused only after the Yes.
    EXPECT_EQ(mensagens().textos().join(QLatin1Char('|')).toStdString(),
              QStringList({s("Não é possivel apagar o período aquisitivo,\r existem gozos associados."),
                           s("Deseja apagar o período aquisitivo ?"), s("Deseja apagar o gozo ?"), s("Deseja apagar o gozo ?"),
                           s("Os seguintes calculos estão gravados e pagam dias deste gozo:\r\r  - MENSAL Ref: 06/2024\r\r"
                             "Exclua-os antes de apagar o gozo.")})
                  .join(QLatin1Char('|'))
                  .toStdString());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FUNCIONARIO_SADE_FERIAS")), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FUNC_SADE_FERIAS_GOZO where ID = :ID"), {{"ID", g1}}), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_FUNC_SADE_FERIAS_GOZO where ID = :ID"), {{"ID", g2}}), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from FP_MOVIMENTO where ID = 901")), 1);
}

// A further enjoyment of a period takes the sequence after the highest stored.
TEST_F(LancamentoFeriasTest, aFurtherEnjoymentTakesTheNextSequence)
{
    const qint64 p1 = periodo(QStringLiteral("00007"), "2023-03-01", "2024-02-29");
    // The form is used without being shown: the sequence is worked out from the period ID passed
    // in.
    TfrmLancamentoFeriasPeriodoAquisitivo p;
    EXPECT_EQ(p.ProximaSequenciaGozo(p1), 1);
    gozo(p1, "2024-04-01", "2024-04-10", 1);
    // Sequence 2 is skipped on purpose: counting the rows would give 3 and filling the gap 2,
    // while the highest plus one gives 4.
    gozo(p1, "2024-06-03", "2024-06-12", 3);
    EXPECT_EQ(p.ProximaSequenciaGozo(p1), 4);
}

// Tab leaves the list for its buttons and Shift+Tab comes back to it; in it the arrows walk the
// rows and the cells.
TEST_F(LancamentoFeriasTest, tabLeavesTheListAndTheArrowsWalkIt)
{
    auto* f = abreLista();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(codigosListados(f).size(), 3);
    f->GridFuncionarios->setFocus();
    // Starts from the first cell, so one Down and one Right must end at row 1, column 1.
    f->GridFuncionarios->setCurrentIndex(f->GridFuncionarios->model()->index(0, 0));
    tecla(f, Qt::Key_Down);
    tecla(f, Qt::Key_Right);
    EXPECT_EQ(f->GridFuncionarios->currentIndex().row(), 1);
    EXPECT_EQ(f->GridFuncionarios->currentIndex().column(), 1);
    // The dataset follows the grid's current row, here the second employee.
    EXPECT_EQ(f->CDSFuncionarios.fieldByName(QStringLiteral("CODIGO")).asString(), QStringLiteral("00007"));
    tecla(f, Qt::Key_Tab);
    EXPECT_EQ(f->focusWidget(), f->bbtnPeriodo);
    tecla(f, Qt::Key_Backtab);
    EXPECT_EQ(f->focusWidget(), f->GridFuncionarios);
    tecla(f, Qt::Key_Backtab);
    EXPECT_EQ(f->focusWidget(), f->edtNome);
    // The row is still the one the arrows reached, so Tab and Shift+Tab moved the focus without
    // walking the list.
    EXPECT_EQ(f->GridFuncionarios->currentIndex().row(), 1);
}

}  // namespace

// The batch launch and the batch removal as the clerk opens them from the monthly wizard: the
// events per cost centre, the choice of cost centres and employees, and the run that adds or
// removes the events and stores the launches and movement of the employees they change.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTreeView>

#include "LancamentoDeTeste.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "screens/UnitCalculoLogView.h"
#include "screens/UnitLancamentoCalculoPadrao.h"
#include "screens/UnitPadraoExclusaoLoteCon.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"
#include "screens/UnitPadraoLancamentoLoteCon.h"
#include "support/FormNaTela.h"

namespace {

using namespace testelancamento;

class LancamentoLote : public LancamentoDeTeste {
protected:
    void SetUp() override
    {
        LancamentoDeTeste::SetUp();
        bia = testsupport::insereFuncionario(db(), empresa, u("00002"), u("BIA"));
        executa(u("update FP_FUNCIONARIO_SADE set DATA_ADMISSAO = '2001-02-01' where ID = :ID"), {{"ID", bia}});
        testefolha::salarioDoFuncionario(db(), bia, "2001-02-01", "2000.00", "1");
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmCalculoLogView*>(w))
                delete w;
        LancamentoDeTeste::TearDown();
    }
    // The monthly wizard on June 2024.
    TfrmLancamentoCalculoPadrao* assistente()
    {
        auto* f = abre<TfrmLancamentoCalculoPadrao>(u("TfrmLancamentoCalculoMensal"));
        EXPECT_NE(f, nullptr);
        f->dteMesRef->setDate(QDate(2024, 6, 1));
        digita(f->dtePagamento, u("28/06/2024"));
        clica(f->BtnAvancar);
        return f;
    }
    // The batch screen of the button, driven; it is closed with Esc afterwards.
    template <class T>
    void tela(QToolButton* botao, const std::function<void(T*)>& drive)
    {
        comModal([&] { QTest::mouseClick(botao, Qt::LeftButton); },
                 [&](QWidget* w) {
                     auto* t = qobject_cast<T*>(w);
                     ASSERT_NE(t, nullptr);
                     EXPECT_TRUE(QTest::qWaitForWindowExposed(t));
                     drive(t);
                     QTest::keyClick(t, Qt::Key_Escape);
                 });
    }
    // An event typed into the event dialog, in a cost centre or none.
    void lanca(TfrmPadraoLancamentoLoteCon* t, const char* codigo, const char* centro, const char* valor)
    {
        comModal([&] { QTest::keyClick(t->GridLancamento, Qt::Key_Insert); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoLancamentoEventoCad*>(w);
                     ASSERT_NE(d, nullptr);
                     digita(d->edtEvento, u(codigo));
                     tecla(d, Qt::Key_Tab);
                     if (*centro) {
                         digita(d->EdtCentroCusto, u(centro));
                         tecla(d, Qt::Key_Tab);
                     }
                     digita(d->edtValor, u(valor));
                     teclaOk(d);
                 });
    }
    void escolheFuncionarios(TfrmPadraoLancamentoLoteCon* t, const QStringList& codigos)
    {
        marcaNaSelecao(t->ComboEditSelecaoFuncionario, Qt::Key_F2, codigos);
    }
    void escolheCentros(TfrmPadraoLancamentoLoteCon* t, const QStringList& codigos)
    {
        marcaNaSelecao(t->ComboEditSelecaoCentroCusto, Qt::Key_Space, codigos);
    }
    // The run by the button's mnemonic; returns once it ended.
    void executa(TfrmPadraoLancamentoLoteCon* t, Qt::Key letra)
    {
        QSignalSpy clicado(t->bbtnOkRel, &QPushButton::clicked);
        tecla(t, letra, Qt::AltModifier);
        if (clicado.isEmpty())
            clicado.wait(10000);
        ASSERT_EQ(clicado.count(), 1);
    }
    using LancamentoDeTeste::executa;
    // A stored launch as the entry leaves it: its events and a row per cost centre of them, with
    // the days worked split between the named cost centres.
    void lancado(qint64 f, const std::vector<testsupport::LinhaLancamento>& linhas)
    {
        const qint64 l = testsupport::insereLancamento(db(), f, 1090, u("1"), u("N"), QDate(2024, 6, 1), linhas);
        executa(u("update FP_LANCAMENTO_CENTROSCUSTO set REFERENCIA = 15 where ID_LANCAMENTO = :L and ID_CC is not null"),
                {{"L", l}});
    }
    int movimentos(qint64 f)
    {
        return conta(u("select count(*) from FP_MOVIMENTO where ID_FUNC_SADE = :F"), {{"F", f}});
    }
    void grava(QWidget* w, const char* arquivo)
    {
        if (const QByteArray dir = qgetenv("FOLHA_TELAS"); !dir.isEmpty())
            w->grab().save(QString::fromLocal8Bit(dir) + u("/") + u(arquivo));
    }

    qint64 bia = 0;
};

// The list of events: one row without code for the events without cost centre; a cost-centre row
// that holds events is not deleted; without employees nothing runs; a new choice of cost centres
// empties the employees.
TEST_F(LancamentoLote, theEventsPerCostCentre)
{
    TfrmLancamentoCalculoPadrao* f = assistente();
    tela<TfrmPadraoLancamentoLoteCon>(f->sbEditAddEventosFuncionarios, [&](TfrmPadraoLancamentoLoteCon* t) {
        EXPECT_EQ(t->lblTituloRelatorio->text(), u("Lançamento: Calculo Mensal - 06/2024"));
        EXPECT_EQ(t->windowTitle(), t->lblTituloRelatorio->text());
        // each button by its own Alt letter
        EXPECT_EQ(testsupport::BotoesSemTecla(t, true), QStringList());
        EXPECT_EQ(testsupport::MnemonicosRepetidos(t), QStringList());
        ASSERT_EQ(t->tabEmpresas.size(), 1u);
        EXPECT_EQ(t->tabEmpresas[0].value(u("CODIGO_EMPRESA")).toString(), u("0001"));
        EXPECT_EQ(t->tabEmpresas[0].value(u("NOME_EMPRESA")).toString(), u("EMPRESA TESTE LTDA"));
        EXPECT_FALSE(t->CheckBoxSubstEventos->isChecked());
        EXPECT_FALSE(t->CheckBoxRecalcular->isChecked());
        lanca(t, "0012", "", "50,00");
        ASSERT_EQ(t->cdsLancamentosCCs.recordCount(), 1);
        EXPECT_TRUE(t->cdsLancamentosCCs.valueAt(0, 0).isNull());
        lanca(t, "0030", "", "10,00");
        EXPECT_EQ(t->cdsLancamentosCCs.recordCount(), 1);
        EXPECT_EQ(t->cdsLancamentosEventos.recordCount(), 2);
        t->resize(1024, 768);
        grava(t, "lote.png");

        // the row of the events without cost centre holds them: refused
        t->GridLancamento->setCurrentIndex(t->GridLancamento->model()->index(0, 0));
        QTest::keyClick(t->GridLancamento, Qt::Key_Delete);
        EXPECT_EQ(mensagens().textos(), QStringList{u("Centro de custo contém eventos!")});
        EXPECT_EQ(t->cdsLancamentosCCs.recordCount(), 1);
        EXPECT_EQ(t->cdsLancamentosEventos.recordCount(), 2);
        mensagens().limpar();

        tecla(t, Qt::Key_A, Qt::AltModifier);
        QTest::qWait(300);
        ASSERT_EQ(mensagens().textos(), QStringList{u("Não há funcionários selecionados!")});
        EXPECT_EQ(mensagens().mostradas()[0].icon, TMsgIcone::Informacao);
        mensagens().limpar();

        // a new choice of cost centres empties the employees chosen
        escolheFuncionarios(t, {u("00001"), u("00002")});
        EXPECT_EQ(t->FuncionariosClientDataSet.size(), 2u);
        EXPECT_EQ(t->ComboEditSelecaoFuncionario->text(), u("2 Funcionários selecionados"));
        escolheCentros(t, {u("0000000001")});
        EXPECT_EQ(t->tabCCusto.size(), 1u);
        EXPECT_EQ(t->ComboEditSelecaoCentroCusto->text(), u("1 Centro de Custo selecionado"));
        EXPECT_TRUE(t->FuncionariosClientDataSet.empty());
        EXPECT_EQ(t->ComboEditSelecaoFuncionario->text(), QString());
    });
    EXPECT_EQ(lancamentoDe(ana), "");
}

// Replace off: an employee who has the event keeps his launch (with an alert) and nothing of his
// is stored; the others get it. Replace on: the batch's value. Recalculation off: an employee
// with a stored calculation is left alone.
TEST_F(LancamentoLote, replaceAndRecalculate)
{
    lancado(ana, {{QVariant(), premio, QVariant(), QVariant::fromValue(c("100.00"))}});
    TfrmLancamentoCalculoPadrao* f = assistente();
    ASSERT_EQ(f->CDSFuncionarios.recordCount(), 1);
    tela<TfrmPadraoLancamentoLoteCon>(f->sbEditAddEventosFuncionarios, [&](TfrmPadraoLancamentoLoteCon* t) {
        lanca(t, "0012", "", "50,00");
        escolheFuncionarios(t, {u("00001"), u("00002")});
        mensagens().responder(mbNo);
        executa(t, Qt::Key_A);
    });
    EXPECT_EQ(lancamentoDe(ana), "0012:- -/100,00");
    EXPECT_EQ(movimentos(ana), 0);
    EXPECT_EQ(lancamentoDe(bia), "0012:- -/50,00");
    EXPECT_EQ(movimentos(bia), 1);
    // the wizard reads its list again: BIA has launches now
    EXPECT_EQ(f->CDSFuncionarios.recordCount(), 2);

    mensagens().limpar();
    tela<TfrmPadraoLancamentoLoteCon>(f->sbEditAddEventosFuncionarios, [&](TfrmPadraoLancamentoLoteCon* t) {
        lanca(t, "0012", "", "60,00");
        escolheFuncionarios(t, {u("00001"), u("00002")});
        clica(t->CheckBoxSubstEventos);
        mensagens().responder(mbNo);
        executa(t, Qt::Key_A);
    });
    EXPECT_EQ(lancamentoDe(ana), "0012:- -/60,00");
    EXPECT_EQ(movimentos(ana), 1);
    // BIA's calculation was stored and recalculation is off: left alone
    EXPECT_EQ(lancamentoDe(bia), "0012:- -/50,00");
}

// ANA's termination, dismissed on 20 June, is stored; the batch launches a bonus of 50.00 for ANA
// and BIA. ANA's month is paid by her termination: the run names it and asks. No stores nothing of
// ANA's and the log says why; Yes launches the bonus into her termination, calculated again and
// stored, no monthly payroll of June beside it. BIA's month is stored as always.
TEST_F(LancamentoLote, aPersonWhoseTerminationPaysTheMonthIsAskedWhetherTheLinesGoIntoIt)
{
    rescisaoConfigurada();
    rescisaoDeAnaPor(db());
    const QString pergunta = u("A rescisão de ANA, com desligamento em 20/06/2024, paga o mês 06/2024: este calculo "
                               "mensal não será gravado.\rDeseja lançar estes eventos na rescisão e calculá-la de novo?");
    TfrmLancamentoCalculoPadrao* f = assistente();
    for (const int resposta : {mbNo, mbYes}) {
        SCOPED_TRACE(resposta == mbYes ? "yes" : "no");
        mensagens().limpar();
        tela<TfrmPadraoLancamentoLoteCon>(f->sbEditAddEventosFuncionarios, [&](TfrmPadraoLancamentoLoteCon* t) {
            lanca(t, "0012", "", "50,00");
            escolheFuncionarios(t, {u("00001"), u("00002")});
            mensagens().responder(resposta);
            mensagens().responder(mbNo);  // the log is not looked at
            executa(t, Qt::Key_A);
        });
        const QStringList textos = mensagens().textos();
        ASSERT_FALSE(textos.isEmpty());
        EXPECT_EQ(textos[0], pergunta);
        EXPECT_EQ(mensagens().mostradas()[0].defaultButton, mbNo);
        if (resposta == mbNo) {
            EXPECT_EQ(mensaisDeJunho(), 0);
            EXPECT_EQ(textos.value(1), u("Ocorreram erros no calculo, deseja visualizar a crítica?"));
            EXPECT_EQ(rescisaoDeAna({u("0012"), u("3650")}), u("3650=2000.00"));
            EXPECT_EQ(lancamentosPorTipo(ana), QString());
            EXPECT_EQ(lancamentoDe(bia), "0012:- -/50,00");
            EXPECT_EQ(movimentos(bia), 1);
        } else {
            bonusNaRescisao("50.00");
        }
    }
}

// The removal takes the event from every cost centre of an employee; one without it is neither
// calculated nor stored; a cancelled lookup adds no row.
TEST_F(LancamentoLote, batchRemoval)
{
    lancado(ana, {{centros[0], premio, QVariant(), QVariant::fromValue(c("100.00"))},
                                   {centros[1], premio, QVariant(), QVariant::fromValue(c("200.00"))},
                                   {centros[1], faltas, QVariant::fromValue(c("1.00")), QVariant()}});
    lancado(bia, {{QVariant(), faltas, QVariant::fromValue(c("2.00")), QVariant()}});
    TfrmLancamentoCalculoPadrao* f = assistente();
    tela<TfrmPadraoExclusaoLoteCon>(f->sbEditExcluiEventos, [&](TfrmPadraoExclusaoLoteCon* t) {
        EXPECT_EQ(t->lblTituloRelatorio->text(), u("Exclusão: Calculo Mensal - 06/2024"));
        EXPECT_EQ(t->windowTitle(), t->lblTituloRelatorio->text());
        EXPECT_TRUE(t->CheckBoxRecalcular->isChecked());
        EXPECT_EQ(t->bbtnOkRel->text(), u("&Excluir e Calcular"));
        EXPECT_EQ(testsupport::BotoesSemTecla(t, true), QStringList());
        EXPECT_EQ(testsupport::MnemonicosRepetidos(t), QStringList());
        // cancelled
        comModal([&] { QTest::keyClick(t->GridLancamento, Qt::Key_Insert); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmDlgConsulta*>(w);
                     ASSERT_NE(d, nullptr);
                     QTest::keyClick(d->edtProcura, Qt::Key_Escape);
                 });
        EXPECT_EQ(t->cdsLancamentosEventos.recordCount(), 0);
        consulta([&] { QTest::keyClick(t->GridLancamento, Qt::Key_Insert); }, u("0012"));
        ASSERT_EQ(t->cdsLancamentosEventos.recordCount(), 1);
        EXPECT_EQ(t->cdsLancamentosEventos.fieldByName(u("IDEvento")).asInt64(), premio);
        t->resize(1024, 768);
        grava(t, "exclusao.png");
        escolheFuncionarios(t, {u("00001"), u("00002")});
        EXPECT_EQ(t->FuncionariosClientDataSet.size(), 2u);
        mensagens().responder(mbNo);
        executa(t, Qt::Key_E);
        // ANA's absence has no base here: the run says its launch gave nothing
        EXPECT_EQ(mensagens().textos(), QStringList{u("Ocorreram alertas no calculo, deseja visualizar a crítica?")});
    });
    EXPECT_EQ(lancamentoDe(ana), "0030:2 1,00/-");
    EXPECT_EQ(movimentos(ana), 1);
    EXPECT_EQ(lancamentoDe(bia), "0030:- 2,00/-");
    EXPECT_EQ(movimentos(bia), 0);
}

// "Lote [home]" and "Excluir Eventos [end]" as their captions say: Home and End on the list open
// the batch launch and the batch removal (Ctrl+Home and Ctrl+End still walk the rows); Tab reaches
// both buttons, where Space and Enter press them.
TEST_F(LancamentoLote, homeAndEndOpenTheBatchScreensAndTheirButtonsTakeTheFocus)
{
    TfrmLancamentoCalculoPadrao* f = assistente();
    ASSERT_TRUE(f->PanelFuncionario->isEnabled());
    ASSERT_EQ(f->focusWidget(), f->DBGridFuncionarios);
    EXPECT_EQ(janelaDaTecla(f, Qt::Key_Home), u("TfrmPadraoLancamentoLoteCon"));
    f->DBGridFuncionarios->setFocus();
    EXPECT_EQ(janelaDaTecla(f, Qt::Key_End), u("TfrmPadraoExclusaoLoteCon"));
    f->DBGridFuncionarios->setFocus();
    EXPECT_EQ(janelaDaTecla(f, Qt::Key_Home, Qt::ControlModifier), QString());
    EXPECT_EQ(janelaDaTecla(f, Qt::Key_End, Qt::ControlModifier), QString());

    f->DBGridFuncionarios->setFocus();
    for (int i = 0; i < 10 && f->focusWidget() != f->sbEditAddEventosFuncionarios; ++i)
        tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->sbEditAddEventosFuncionarios);
    testsupport::GuardaImagem(f, u("h160b/assistente-lote-foco.png"));
    EXPECT_EQ(janelaDaTecla(f, Qt::Key_Space), u("TfrmPadraoLancamentoLoteCon"));
    f->sbEditAddEventosFuncionarios->setFocus();
    tecla(f, Qt::Key_Tab);
    ASSERT_EQ(f->focusWidget(), f->sbEditExcluiEventos);
    EXPECT_EQ(janelaDaTecla(f, Qt::Key_Return), u("TfrmPadraoExclusaoLoteCon"));
    EXPECT_TRUE(f->PanelFuncionario->isEnabled());
    // in the batch screen Tab leaves the events for the choices, and Alt+C names the cost centres
    tela<TfrmPadraoLancamentoLoteCon>(f->sbEditAddEventosFuncionarios, [&](TfrmPadraoLancamentoLoteCon* t) {
        t->GridLancamento->setFocus();
        tecla(t, Qt::Key_Tab);
        EXPECT_EQ(t->focusWidget(), t->ComboEditSelecaoCentroCusto);
        tecla(t, Qt::Key_Tab);
        EXPECT_EQ(t->focusWidget(), t->ComboEditSelecaoFuncionario);
        tecla(t, Qt::Key_C, Qt::AltModifier);
        EXPECT_EQ(t->focusWidget(), t->ComboEditSelecaoCentroCusto);
    });
    EXPECT_TRUE(semMensagens());
}

}  // namespace

// The entry screens as the clerk reaches them by the keyboard: the employee found in the lookup by
// the number typed short ("1" for 00001) and Enter, the event by "12" for 0012; the employee's
// entry opens at least at its layout's size and cuts nothing (the launch grid's "Valor" in sight).
#include <gtest/gtest.h>

#include <QHeaderView>

#include "LancamentoDeTeste.h"
#include "controls/DBControls.h"
#include "controls/MonthEdit.h"
#include "screens/UnitLancamentoCalculoPadrao.h"
#include "screens/UnitLancamentoCalculoRescisao.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"
#include "support/FormNaTela.h"

namespace {

using namespace testelancamento;

// The screens are drawn for a screen of 1024×768 (this program's other cases run on it too).
const bool telaDe1024 = testsupport::UsaTelaDe1024x768();

class TelasNaTela : public LancamentoDeTeste {
protected:
    void SetUp() override
    {
        LancamentoDeTeste::SetUp();
        ASSERT_TRUE(telaDe1024) << "the screen of 1024x768 was not written for the platform";
    }
    void TearDown() override
    {
        std::vector<QPointer<QWidget>> telas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmPadraoLancamento*>(w) || qobject_cast<TfrmLancamentoCalculoRescisao*>(w))
                telas.emplace_back(w);
        for (const QPointer<QWidget>& w : telas)
            delete w.data();
        LancamentoDeTeste::TearDown();
    }

    // The lookup that acao opens: texto typed into its search and Enter there.
    void procura(const std::function<void()>& acao, const QString& texto)
    {
        comModal(acao, [&](QWidget* w) {
            auto* d = qobject_cast<TfrmDlgConsulta*>(w);
            ASSERT_NE(d, nullptr);
            QTest::keyClicks(d->edtProcura, texto);
            QTest::keyClick(d->edtProcura, Qt::Key_Return);
        });
    }
};

// Insert on the monthly wizard's list, "1" and Enter: ANA's entry, whole on the screen with the
// launch's value in sight; '+' there and F2 on the event, "12" and Enter: the event 0012.
TEST_F(TelasNaTela, theWizardFindsTheEmployeeByItsShortNumberAndItsEntryShowsWhole)
{
    auto* f = abre<TfrmLancamentoCalculoPadrao>(u("TfrmLancamentoCalculoMensal"));
    ASSERT_NE(f, nullptr);
    f->dteMesRef->setDate(QDate(2024, 6, 1));
    digita(f->dtePagamento, u("28/06/2024"));
    clica(f->BtnAvancar);
    ASSERT_TRUE(f->PanelFuncionario->isEnabled());
    // the list's side buttons are pressed by their letters, as the entry's are
    EXPECT_EQ(testsupport::BotoesSemTecla(f, true), QStringList());
    EXPECT_EQ(testsupport::MnemonicosRepetidos(f), QStringList());

    QString nome, evento;
    bool aberta = false;
    agendaModal<TfrmPadraoLancamentoEventoCon>(aberta, [&](TfrmPadraoLancamentoEventoCon* e) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
        nome = e->lblNome->text();
        EXPECT_TRUE(testsupport::InteiraNaTela(e, u("TfrmPadraoLancamentoEventoCon")));
        // the launch grid's last column, "Valor", inside what the grid shows
        QHeaderView* cabecalho = e->GridLancamento->header();
        const int valor = cabecalho->count() - 1;
        EXPECT_EQ(e->GridLancamento->model()->headerData(valor, Qt::Horizontal).toString(), u("Valor"));
        EXPECT_LE(cabecalho->sectionViewportPosition(valor) + cabecalho->sectionSize(valor),
                  e->GridLancamento->viewport()->width());
        EXPECT_EQ(testsupport::BotoesSemTecla(e, true), QStringList());
        EXPECT_EQ(testsupport::MnemonicosRepetidos(e), QStringList());

        comModal([&] { QTest::keyClick(e->GridLancamento, Qt::Key_Plus); },
                 [&](QWidget* w) {
                     auto* d = qobject_cast<TfrmPadraoLancamentoEventoCad*>(w);
                     ASSERT_NE(d, nullptr);
                     // over the entry it belongs to, not in a corner of the screen
                     EXPECT_TRUE(e->frameGeometry().contains(d->frameGeometry().center()))
                         << "entry at " << e->frameGeometry().x() << ',' << e->frameGeometry().y() << ", event dialog at "
                         << d->frameGeometry().x() << ',' << d->frameGeometry().y();
                     d->edtEvento->setFocus();
                     procura([&] { QTest::keyClick(d->edtEvento, Qt::Key_F2); }, u("12"));
                     evento = d->edtEvento->text();
                     QTest::keyClick(d, Qt::Key_Escape);
                 });
        QTest::keyClick(e, Qt::Key_Escape);
    });
    f->DBGridFuncionarios->setFocus();
    procura([&] { QTest::keyClick(f->DBGridFuncionarios, Qt::Key_Insert); }, u("1"));
    EXPECT_TRUE(aberta) << "no entry opened for \"1\"";
    EXPECT_TRUE(nome.startsWith(u("00001"))) << nome.toStdString();
    EXPECT_EQ(evento, u("0012"));
}

// Insert on the termination screen, "1" and Enter: ANA's entry.
TEST_F(TelasNaTela, theTerminationScreenFindsTheEmployeeByItsShortNumber)
{
    auto* f = abre<TfrmLancamentoCalculoRescisao>(u("TfrmLancamentoCalculoRescisao"));
    ASSERT_NE(f, nullptr);
    f->DBGridRescisao->setFocus();
    procura([&] { QTest::keyClick(f->DBGridRescisao, Qt::Key_Insert); }, u("1"));
    ASSERT_TRUE(f->EditorAtivo());
    EXPECT_EQ(f->lblFuncionario->text(), u("00001 - ANA"));
}

}  // namespace

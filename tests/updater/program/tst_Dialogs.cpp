// The two questions of the Updater as a user answers them: the connection dialog and the busy
// dialog.
#include <gtest/gtest.h>

#include "cfgserver.h"
#include "dberror.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Shows the dialog modally and lets `drive` answer it once the window is up; the dialog's result.
template <typename Dialog>
int answer(Dialog& dialog, const std::function<void()>& drive)
{
    // The timer must be set before exec(), which blocks; its callback runs from the event loop
    // that exec() starts. The captured references stay valid because this function does not return
    // before the dialog ends.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();  // mnemonics reach the active window only
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        drive();
        // A mnemonic clicks its button a moment later, as a user sees it pressed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 2000)) << "the drive did not close it";
        // A dialog left open would keep exec() from returning and hang the test run. The code -1
        // is neither Accepted (1) nor Rejected (0), so a comparison with either fails too.
        if (dialog.isVisible())
            dialog.done(-1);
    });
    return dialog.exec();
}

TEST(CfgServer, OpensSmallWithTheFocusOnTheAddress)
{
    TFrmCfgServer dialog;
    answer(dialog, [&] {
        EXPECT_EQ(QApplication::focusWidget(), dialog.edtIP);
        // This is the collapsed size; the fields of the advanced part exist but stay hidden until
        // sbtnAvancado is clicked.
        EXPECT_EQ(dialog.size(), QSize(433, 126));
        EXPECT_FALSE(dialog.edtPrincipal->isVisible());
        EXPECT_FALSE(dialog.edtPassword->isVisible());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Conexão ao banco de dados"));
        // Each drive has to end by closing the dialog, or the helper reports a failure after two
        // seconds.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
}

TEST(CfgServer, OkWithOnlyTheAddressTypedLeavesTheOtherFieldsEmpty)
{
    TFrmCfgServer dialog;
    const int result = answer(dialog, [&] {
        QTest::keyClicks(dialog.edtIP, QStringLiteral("10.1.1.5"));
        // Alt+O reaches the OK button through its mnemonic, which is why the helper activates the
        // window first.
        QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // The dialog is closed but still alive, so its fields can be read. Those not typed come back
    // empty and not as defaults, which is what TakeFilled needs to leave their settings alone.
    const TConnectionSettings typed = dialog.Typed();
    EXPECT_EQ(typed.Server, QStringLiteral("10.1.1.5"));
    EXPECT_TRUE(typed.User.isEmpty());
    EXPECT_TRUE(typed.Password.isEmpty());
    EXPECT_TRUE(typed.MainDatabase.isEmpty());
    EXPECT_TRUE(typed.UpdatesDatabase.isEmpty());
}

TEST(CfgServer, AdvancedLatchesOpenAndTakesEveryField)
{
    TFrmCfgServer dialog;
    const int result = answer(dialog, [&] {
        // The click grows the window from 126 to 339 pixels, moves OK down to y = 276 and puts the
        // focus on the first field it reveals.
        QTest::mouseClick(dialog.sbtnAvancado, Qt::LeftButton);
        EXPECT_TRUE(dialog.edtPrincipal->isVisible());
        EXPECT_TRUE(dialog.edtPassword->isVisible());
        EXPECT_EQ(dialog.height(), 339);
        EXPECT_EQ(dialog.btnok->y(), 276);
        EXPECT_EQ(QApplication::focusWidget(), dialog.edtPrincipal);
        QTest::mouseClick(dialog.sbtnAvancado, Qt::LeftButton);  // stays down, stays open
        EXPECT_TRUE(dialog.sbtnAvancado->isChecked());
        EXPECT_TRUE(dialog.edtUsuario->isVisible());

        QTest::keyClicks(dialog.edtPrincipal, QStringLiteral("/dados/folha.fdb"));
        QTest::keyClicks(dialog.edtUpdates, QStringLiteral("upd"));
        QTest::keyClicks(dialog.edtUsuario, QStringLiteral("operador"));
        QTest::keyClicks(dialog.edtPassword, QStringLiteral("Segredo"));
        EXPECT_EQ(dialog.edtPassword->echoMode(), QLineEdit::Password);
        // One mask character for each of the seven typed; Typed() below still returns the real
        // text.
        EXPECT_EQ(dialog.edtPassword->displayText(), QStringLiteral("*******"));
        QTest::keyClicks(dialog.edtIP, QStringLiteral("db1"));
        QTest::mouseClick(dialog.btnok, Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const TConnectionSettings typed = dialog.Typed();
    EXPECT_EQ(typed.Server, QStringLiteral("db1"));
    // The user was typed as "operador" and comes out in capitals, while the password and the
    // database names keep their case.
    EXPECT_EQ(typed.User, QStringLiteral("OPERADOR"));
    EXPECT_EQ(typed.Password, QStringLiteral("Segredo"));
    EXPECT_EQ(typed.MainDatabase, QStringLiteral("/dados/folha.fdb"));
    EXPECT_EQ(typed.UpdatesDatabase, QStringLiteral("upd"));
}

TEST(CfgServer, CancelIsNotOk)
{
    TFrmCfgServer dialog;
    EXPECT_EQ(answer(dialog, [&] { QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier); }), QDialog::Rejected);
}

// One way to answer the busy dialog and the result exec() must give for it. The name becomes part
// of the test's name, so it must be unique and without spaces or punctuation.
struct BusyCase {
    const char* name;
    std::function<void(TfrmDBbusy&)> answer;
    int result;
};
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

class DBbusy : public ::testing::TestWithParam<BusyCase> {};

TEST_P(DBbusy, AnswersRetryOnlyWithItsButton)
{
    TfrmDBbusy dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Erro"));
    // The outer answer is the helper that runs the dialog; the inner one is the action of the
    // case, called once the window is active.
    EXPECT_EQ(answer(dialog, [&] { GetParam().answer(dialog); }), GetParam().result);
}

// Only btnDenovo, by mouse or by Alt+T, gives Accepted. Closing the window counts as Rejected
// because QDialog turns a close into a reject. The last case sends Space to whichever widget has
// the focus at the start, so a key pressed without looking must not retry.
INSTANTIATE_TEST_SUITE_P(
    Answers, DBbusy,
    ::testing::Values(
        BusyCase{"TryAgain", [](TfrmDBbusy& d) { QTest::mouseClick(d.btnDenovo, Qt::LeftButton); }, QDialog::Accepted},
        BusyCase{"AltT", [](TfrmDBbusy& d) { QTest::keyClick(&d, Qt::Key_T, Qt::AltModifier); }, QDialog::Accepted},
        BusyCase{"Cancel", [](TfrmDBbusy& d) { QTest::mouseClick(d.btnCancelar, Qt::LeftButton); }, QDialog::Rejected},
        BusyCase{"Escape", [](TfrmDBbusy& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        BusyCase{"CloseBox", [](TfrmDBbusy& d) { d.close(); }, QDialog::Rejected},
        BusyCase{"EnterOnTheFirstButtonCancels", [](TfrmDBbusy& d) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); },
                 QDialog::Rejected}),
    [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

}  // namespace

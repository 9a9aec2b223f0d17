/*
 * Drives real forms with synthetic key and window events against a database connection opened for
 * each test. SetUp and TearDown bracket the connection, the message script and the forms that
 * openRegistered collects in m_forms. tecla and teclaOk send their keys through focoDaJanela, so
 * that they land on the focused control of an active window. An action that blocks in a dialog's
 * own event loop runs through comModal, whose timer fires inside that loop and hands the dialog to
 * a callback.
 */
#include "support/FormTest.h"

#include <QContextMenuEvent>
#include <QAction>
#include <QElapsedTimer>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "core/GlobalDataModule.h"
#include "forms/UnitPadraoCon.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"

namespace testsupport {

void FormTest::SetUp()
{
    // The base goes first because testDatabase() is read on the next line; TearDown undoes the
    // steps in reverse.
    DatabaseTest::SetUp();
    ConectaBancoDeDados(testDatabase().params());
    m_mensagens = std::make_unique<TMensagensRoteiro>();
}

void FormTest::TearDown()
{
    // Forms are deleted while the connection and the message script still exist, since closing
    // code may use either. The QPointer of a form already freed is null, and deleting null does
    // nothing.
    for (QWidget* w : m_forms)
        delete w;
    m_forms.clear();
    m_mensagens.reset();
    DesconectaBancoDeDados();
    DatabaseTest::TearDown();
}

QWidget* FormTest::openRegistered(const QString& className, int tag)
{
    QWidget* w = CreateRegisteredForm(className, nullptr, tag);
    // Null is passed on without a test failure, and abre casts it to null again, so the caller has
    // to check. A form of another type than abre asked for also gives null there, but it is in
    // m_forms and still gets deleted.
    if (!w)
        return nullptr;
    m_forms.push_back(w);
    w->show();
    QApplication::processEvents();
    return w;
}

void FormTest::preencheDialogoArquivo(QWidget* dialogo, const QString& caminho)
{
    auto* d = qobject_cast<QFileDialog*>(dialogo);
    ASSERT_NE(d, nullptr);
    if (caminho.isEmpty()) {
        QTest::keyClick(d, Qt::Key_Escape);
        return;
    }
    // This is the object name of the line edit inside Qt's own file dialog; a native platform
    // dialog has no such child.
    auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nome, nullptr);
    nome->setText(caminho);
    QTest::keyClick(nome, Qt::Key_Return);
}

void FormTest::escolheArquivoDialogo(QWidget* form, QPushButton* botao, const QString& caminho)
{
    comModal(
        [&] {
            botao->setFocus();
            QTest::keyClick(botao, Qt::Key_Space);
        },
        [&](QWidget* w) { preencheDialogoArquivo(w, caminho); });
    QApplication::setActiveWindow(form);  // the offscreen platform gives it back to no one
}

void FormTest::comModal(const std::function<void()>& action, const std::function<void(QWidget*)>& drive)
{
    // The dialog is looked for until the action returns (a loaded machine may take seconds to
    // show it); a look still pending then finds nothing left to drive.
    struct Espera {
        bool driven = false, acabou = false;
        QElapsedTimer relogio;
        std::function<void(QWidget*)> drive;
        std::function<void()> poll;
    };
    // Shared because a timer may still fire after comModal returned. The poll holds only a
    // weak_ptr: a strong one would make Espera own a function that owns Espera, and neither would
    // be freed.
    auto espera = std::make_shared<Espera>();
    espera->drive = drive;
    espera->relogio.start();
    espera->poll = [fraca = std::weak_ptr<Espera>(espera)] {
        const std::shared_ptr<Espera> e = fraca.lock();
        if (!e || e->acabou)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // No further look is scheduled after this one, so a call drives one dialog. A dialog
            // opened from inside drive needs its own comModal or a scripted answer.
            e->driven = true;
            e->drive(modal);
            return;
        }
        // Looks repeat every 10 ms, up to 120000 ms from the start.
        if (e->relogio.elapsed() < 120000)
            QTimer::singleShot(10, e->poll);
    };
    // Queued before the action, which does not return while its dialog is open: the dialog's event
    // loop is what runs the timer. If the action opens nothing, driven stays false and the
    // expectation below fails.
    QTimer::singleShot(0, espera->poll);
    action();
    espera->acabou = true;
    EXPECT_TRUE(espera->driven) << "no modal dialog was opened";
}

void FormTest::digita(QLineEdit* edit, const QString& texto)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, texto);
}

namespace {

// Keys go to the active window: the offscreen platform may leave none active after a message box
// closed, where a user would be typing in the form.
QWidget* focoDaJanela(QWidget* form)
{
    // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form->window(), 1000)) << "the form's window never showed";
    if (QApplication::activeWindow() != form->window()) {
        form->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form->window(), 1000)) << "the form's window never became active";
    }
    return form->window()->focusWidget() ? form->window()->focusWidget() : form;
}

}  // namespace

void FormTest::alteraPelaLista(TfrmPadraoCon* lista, const std::function<void(QWidget*)>& drive)
{
    ASSERT_NE(lista, nullptr);
    comModal([&] { lista->tlbtnAlterar->trigger(); },
             [&](QWidget* w) {
                 drive(w);
                 // Skipped when drive already closed the form, for instance by its OK. Otherwise
                 // the answer is queued before Esc, as the question comes up while that key is
                 // being handled.
                 if (w->isVisible()) {
                     mensagens().responder(mbYes);
                     tecla(w, Qt::Key_Escape);
                 }
             });
}

void FormTest::escolhe(QComboBox* combo, const QString& item)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    // Home shows the first item and each Down the next: for the third item, two Downs. The bound
    // of count() ends the loop when the item is not in the list, and the assertion then reports
    // the text reached.
    for (int i = 0; i < combo->count() && combo->currentText() != item; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), item);
}

void FormTest::entraComTab(QWidget* controle)
{
    focoDaJanela(controle);
    // The reason reaches the control's focusInEvent; a plain setFocus() would report another one.
    controle->setFocus(Qt::TabFocusReason);
}

void FormTest::teclaTexto(QWidget* controle, const QString& texto)
{
    // QTest::keyClicks maps ASCII only
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, controle, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void FormTest::tecla(QWidget* form, Qt::Key key, Qt::KeyboardModifiers modificadores)
{
    QTest::keyClick(focoDaJanela(form), key, modificadores);
}

void FormTest::teclaOk(QWidget* form, Qt::Key letra)
{
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("bbtnOk"));
    ASSERT_NE(ok, nullptr);
    // The spy is connected before the key, so a click that comes at once is counted as well as a
    // delayed one.
    QSignalSpy clicado(ok, &QPushButton::clicked);
    QTest::keyClick(focoDaJanela(form), letra, Qt::AltModifier);
    // A mnemonic clicks after the button's short press animation.
    if (clicado.isEmpty())
        clicado.wait(2000);
    ASSERT_EQ(clicado.count(), 1) << "Alt+O did not click OK";
}

void FormTest::teclaNoMenu(QAbstractItemView* grade, Qt::Key letra)
{
    // visualRect is in viewport coordinates, so the event goes to the viewport and not to the view
    // itself.
    const QPoint onde = grade->visualRect(grade->currentIndex()).center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, onde, grade->viewport()->mapToGlobal(onde));
    QApplication::sendEvent(grade->viewport(), &menu);
    // The menu is looked for after sendEvent has returned, so the grid must show it without
    // blocking.
    QWidget* aberto = QApplication::activePopupWidget();
    ASSERT_NE(aberto, nullptr) << "the Menu key opened no menu";
    QTest::keyClick(aberto, letra);
}

QString FormTest::imprime(TfrmPadraoCon* lista, const QString& nome)
{
    const QString saida = testDatabase().folder() + QLatin1Char('/') + nome + QStringLiteral(".txt");
    // Removed first, so that a report that writes nothing gives an empty result and not the text
    // of an earlier run.
    QFile::remove(saida);
    SetReportOutputFile(saida);
    lista->bbtnOkRelClick();
    SetReportOutputFile(QString());
    QFile arquivo(saida);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(arquivo.readAll());
}

testing::AssertionResult FormTest::semMensagens()
{
    if (mensagens().mostradas().empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << qPrintable(mensagens().textos().join('|'));
}

QVariant FormTest::valor(const QString& sql, const QVariantMap& params) { return valorSql(db(), sql, params); }

// A null or non-numeric value counts as 0.
int FormTest::conta(const QString& sql, const QVariantMap& params) { return valor(sql, params).toInt(); }

void FormTest::executa(const QString& sql, const QVariantMap& params) { executaSql(db(), sql, params); }

}  // namespace testsupport

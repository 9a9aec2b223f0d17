#pragma once
// What a user sees of a form: the controls shown cut at their present size (a label narrower
// than its text, an edit than its mask or its short field's digits, tabs than their captions),
// every page of its tabs and stacks in turn, and its picture when FOLHA_FORMULARIOS_PNG names a
// folder.

#include <gtest/gtest.h>

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

class QWidget;

namespace testsupport {

// Makes the offscreen platform's screen 1024×768, the screen the forms are drawn for; called
// from a static initializer of the test program, before main() creates the application.
bool UsaTelaDe1024x768();

// One line per control of the form's window shown cut ("name: what is cut"); empty when none.
QStringList CortesNaTela(QWidget* form);

// One line per key that more than one control of the form's window answers now ("Alt+A:
// &Afastamentos (PageControl), &Adicionar (bbtnAdicionar)"): the mnemonics of the buttons, group
// boxes, tabs, menus and labels (their buddies) shown at once, disabled ones included (they are
// enabled later on the same screen). Empty when every key has one target.
QStringList MnemonicosRepetidos(QWidget* form);
// The push buttons of the form's window that show a word but have no Alt letter (a file
// dialog's own buttons aside); with ferramentas, the tool buttons that show a word too (the
// entry screens' and wizards' side buttons).
QStringList BotoesSemTecla(QWidget* form, bool ferramentas = false);

// One line per key that runs more than one command of the form's window at once (actions and
// shortcuts whose places overlap: the window, a widget, a widget with its children), or that
// takes an editing key (copy, paste, cut, select all, undo, redo) from the controls. Empty when
// every key has one meaning.
QStringList AtalhosEmConflito(QWidget* form);

// The size the form's layout needs (its minimum), or an empty size without a layout.
QSize MinimoDoLayout(QWidget* form);

// The form as it opened: at least at its layout's minimum size, within the screen, nothing cut;
// its picture as nome when asked for.
testing::AssertionResult InteiraNaTela(QWidget* form, const QString& nome);

// Every page of the form's tabs and stacks made current in turn, as the user opens them, and
// pagina("-<tabs>-<index>") run on each.
void PercorrePaginas(QWidget* form, const std::function<void(const QString& pagina)>& pagina);

// The first control of area that Tab reaches: the first of its shown, enabled controls in the
// focus chain.
QWidget* PrimeiroDoTab(QWidget* area);

// The controls of area that Tab (Shift+Tab when paraTras) visits one after another from inicio,
// the key pressed on the focused control as the user presses it, until the focus leaves area or
// comes back to one already visited.
QList<QWidget*> CaminhoDoTab(QWidget* area, QWidget* inicio, bool paraTras = false);

// The steps of caminho against reading order, as "a -> b": back to a line above (not to a column
// on the right) or to the left on the same line.
QStringList ForaDaOrdemDeLeitura(const QList<QWidget*>& caminho);

// Tab walks area from its first control in reading order, reaching every shown, enabled control
// that takes Tab, and Shift+Tab from the last walks the exact reverse. With ateUmaRecusa, a walk
// that ends on a control whose exit keeps the focus (an empty required field of a new record) is
// checked up to there; with disseAlgo, that refusal must have said why (disseAlgo true after it)
// and Shift+Tab must leave the control.
testing::AssertionResult TabNaOrdemDeLeitura(QWidget* area, const QString& nome, bool ateUmaRecusa = false,
                                             const std::function<bool()>& disseAlgo = {});

// The shown, enabled controls of area in the order Tab goes through them (the focus chain), with
// no key pressed: what the form set, whatever its exits do.
QList<QWidget*> CadeiaDoTab(QWidget* area);
// CadeiaDoTab(area) in reading order.
testing::AssertionResult CadeiaNaOrdemDeLeitura(QWidget* area, const QString& nome);

// The form's picture as <folder>/<nome>.png when FOLHA_FORMULARIOS_PNG names a folder.
void GravaImagemSePedida(QWidget* form, const QString& nome);

// The folder where a test program puts what its cases make for a person to look at (pictures of
// forms, copies of printed reports): FOLHA_TESTE_IMAGENS when it names one, kept; else a folder of
// this program alone under TMPDIR, removed when it ends. Either is this user's alone (0700), so no
// other user's link turns a picture into a write over someone's file.
QString PastaDeImagens();
// The widget's picture as nome (its name ends in .png; a "/" in it is made a "-") in that folder.
// A picture that cannot be written fails the test.
void GuardaImagem(QWidget* w, const QString& nome);
// The same through a smart pointer to the widget.
template <class P>
    requires(!std::is_convertible_v<P, QWidget*>)
void GuardaImagem(const P& w, const QString& nome)
{
    GuardaImagem(&*w, nome);
}
// A copy of the file (a report's PDF) as nome in that folder, replacing one of that name; a copy
// that cannot be made fails the test.
void GuardaCopia(const QString& arquivo, const QString& nome);

}  // namespace testsupport

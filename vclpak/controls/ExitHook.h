#pragma once
// "Leaving this control": Delphi's OnExit, told which control receives the focus.
//
// A widget takes part by declaring
//     Q_INVOKABLE void triggerExit(QWidget* next);   // emits onExit(next)
// and calling installExitTracking() once (every control of this folder does both). When the
// focus moves from such a widget (or a child of it) to another widget of the same window,
// triggerExit(next) runs. Focus changes that the exit handlers make themselves (the focus sent
// back to the control just left) do not count as leaving the control they land on, just as in
// Delphi the control that was about to be entered never was. An exit may move the focus on
// (to the field a code leads to) only when the clerk went forward: after Shift+Tab the focus
// lands where the key took it, unless the exit refused and kept it on the control left.
//
// Tests call triggerExit(next) directly: the checks run without real focus.

#include <functional>

class QString;
class QWidget;

namespace vcl {

void installExitTracking();
// True while an exit handler runs (focus changes in its window then are not exits; a dialog it
// opens tracks its own).
bool exitInProgress();
// True while an exit handler runs for Shift+Tab: a field may be left empty backwards (the clerk
// goes back to mend what is above), while what it holds is still checked.
bool exitGoesBack();

// A button pressed by its mnemonic or by code takes no focus, so the control being edited was
// never left. Moves the focus of next's window to next and runs the exit of the control that had
// it, as a click on next would. False when the exit refused: it sent the focus elsewhere.
bool runPendingExit(QWidget* next);
// The exit of the control left for w refused and sent the focus back, in the gesture being
// handled now: a mouse press on a button whose click must then do nothing.
bool focusJustRefused(QWidget* w);

// A control's own check, made before its exit is told to the form: moving the focus from it
// forwards (not with Shift+Tab, nor to a Cancel button) while refusal() says why, says it at the
// control and keeps the focus there, and the form's exit checks do not run. lastRefusal is asked
// after the form's checks, when they neither kept the focus nor mended what was typed (a form may
// complete a text the control cannot take as it stands). OK pressed by its key (runPendingExit)
// leaves both to the form's checks, which name the field.
void setExitRefusal(QWidget* control, std::function<QString()> refusal, std::function<QString()> lastRefusal = {});
// A button that leaves a control without the control's own check (a form's Cancel).
void markCancelButton(QWidget* button);
bool isCancelButton(const QWidget* w);

}  // namespace vcl

#pragma once
// How an edit tells the user it cannot take what was typed: the program installs its message
// service once; without one a plain warning box is shown.

#include <QString>

#include <functional>

class QWidget;

namespace vcl {

void setRefusalHandler(std::function<void(QWidget* edit, const QString& message)> handler);
// Tells message ("\r" separates its lines) on behalf of edit.
void showRefusal(QWidget* edit, const QString& message);
// A text pasted or dropped (Ctrl+V, Shift+Insert, the context menu, a drop) that would leave edit
// (a QLineEdit without an input mask, or a QPlainTextEdit) with more than maxLength() characters
// is refused whole, never cut as the widgets would cut it, and the user told the limit.
// takePaste, when given, sees the text first: true when it took the paste over (done or refused
// in words), false to leave it to the rule above.
void refuseLongPastes(QWidget* edit, std::function<int()> maxLength,
                      std::function<bool(const QString& text)> takePaste = {});

}  // namespace vcl

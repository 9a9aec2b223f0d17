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

}  // namespace vcl

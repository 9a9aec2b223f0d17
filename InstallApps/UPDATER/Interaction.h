#pragma once
// Every question and message box of the Updater goes through one interface, so that tests and
// unattended runs answer without a window that waits for a user.

#include "ConnectionSettings.h"

class QWidget;

class TUpdaterInteraction {
public:
    virtual ~TUpdaterInteraction() = default;

    // A message box with the error icon.
    virtual void ShowError(QWidget* parent, const QString& text, const QString& caption) = 0;
    // A message box with the information icon.
    virtual void ShowMessage(QWidget* parent, const QString& text, const QString& caption) = 0;
    // The connection dialog, its fields empty: true when closed with OK, the typed fields in `typed`.
    virtual bool AskConnection(QWidget* parent, TConnectionSettings& typed) = 0;
    // The database is in use: true to try again, false for Cancel.
    virtual bool AskRetryBusy(QWidget* parent) = 0;
};

// Shows the Updater's dialogs. On the offscreen platform nobody can answer: the text goes to
// stderr and the safe answer is taken (Cancel).
class TDialogInteraction : public TUpdaterInteraction {
public:
    void ShowError(QWidget* parent, const QString& text, const QString& caption) override;
    void ShowMessage(QWidget* parent, const QString& text, const QString& caption) override;
    bool AskConnection(QWidget* parent, TConnectionSettings& typed) override;
    bool AskRetryBusy(QWidget* parent) override;
};

#include "Interaction.h"

#include "cfgserver.h"
#include "dberror.h"
#include "RunStop.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {
// Nobody can answer, or the run was asked to stop: questions take their safe answer.
bool unattended() { return QGuiApplication::platformName() == QLatin1String("offscreen") || StopSignal() != 0; }

// A message after a stop was asked closes by itself: the end it tells of must come.
void showMessage(QMessageBox::Icon icon, QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    if (StopSignal() != 0)
        QTimer::singleShot(std::chrono::milliseconds(PrazoAvisoParada), &box, &QMessageBox::accept);
    box.exec();
}

void say(const QString& caption, const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
}
}  // namespace

void TDialogInteraction::ShowError(QWidget* parent, const QString& text, const QString& caption)
{
    say(caption, text);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        showMessage(QMessageBox::Critical, parent, caption, text);
}

void TDialogInteraction::ShowMessage(QWidget* parent, const QString& text, const QString& caption)
{
    say(caption, text);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        showMessage(QMessageBox::Information, parent, caption, text);
}

bool TDialogInteraction::AskConnection(QWidget* parent, TConnectionSettings& typed)
{
    if (unattended()) {
        say(QStringLiteral("Conexão ao banco de dados"), QStringLiteral("Cancelar"));
        return false;
    }
    TFrmCfgServer dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    typed = dialog.Typed();
    return true;
}

bool TDialogInteraction::AskRetryBusy(QWidget* parent)
{
    if (unattended()) {
        say(QStringLiteral("Erro"), QStringLiteral("A base de dados está em uso."));
        return false;
    }
    TfrmDBbusy dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

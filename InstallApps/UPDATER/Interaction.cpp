#include "Interaction.h"

#include "cfgserver.h"
#include "dberror.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace {
bool unattended() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

void say(const QString& caption, const QString& text)
{
    std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
}
}  // namespace

void TDialogInteraction::ShowError(QWidget* parent, const QString& text, const QString& caption)
{
    if (unattended())
        return say(caption, text);
    QMessageBox::critical(parent, caption, text);
}

void TDialogInteraction::ShowMessage(QWidget* parent, const QString& text, const QString& caption)
{
    if (unattended())
        return say(caption, text);
    QMessageBox::information(parent, caption, text);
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

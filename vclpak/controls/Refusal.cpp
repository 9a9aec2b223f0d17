#include "controls/Refusal.h"

#include <QMessageBox>

namespace vcl {

namespace {

std::function<void(QWidget*, const QString&)>& refusalHandler()
{
    static std::function<void(QWidget*, const QString&)> handler;
    return handler;
}

}  // namespace

void setRefusalHandler(std::function<void(QWidget*, const QString&)> handler)
{
    refusalHandler() = std::move(handler);
}

void showRefusal(QWidget* edit, const QString& message)
{
    if (refusalHandler())
        refusalHandler()(edit, message);
    else
        QMessageBox::warning(edit, QString(), QString(message).replace(u'\r', u'\n'));
}

}  // namespace vcl

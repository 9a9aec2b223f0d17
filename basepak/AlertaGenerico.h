#pragma once
// A warning of a heading over a list (the persons left out of a file, say) with OK alone; the list
// scrolls however long it is. It goes through the message service of Mensagens.h: a test's script
// sees the heading as the text and the list, one item a line, as the details.

#include <QString>
#include <QStringList>

class QWidget;

void AlertaGenerico(const QString& cabecalho, const QStringList& itens, QWidget* parent = nullptr);

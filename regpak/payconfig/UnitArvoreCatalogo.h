#pragma once
// The catalogue trees of the configuration forms (system events, system parameters): groups,
// subgroups and their items, each item with "| " and its configuration in a second column.

#include <QString>

class QMenu;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

struct TArvoreCatalogo {
    QTreeWidget* arvore;
    QStatusBar* status;
    QMenu* menu;
};

// The tree (named nome), its popup menu and the status bar "Modo : Menu" with the form's message,
// laid in the form's layout; folders open and close their icon with the node.
TArvoreCatalogo MontaArvoreCatalogo(QWidget* form, QVBoxLayout* layout, const QString& nome, const QString& mensagem);

// A group or subgroup node, and an item node: items alternate money green and white by linha.
QTreeWidgetItem* NoPastaCatalogo(QTreeWidgetItem* pai, QTreeWidget* arvore, const QString& texto);
QTreeWidgetItem* NoItemCatalogo(QTreeWidgetItem* pai, const QString& texto, const QString& configuracao, int linha);

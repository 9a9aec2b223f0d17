#pragma once

#include <QMainWindow>

class QTreeWidget;
class QTreeWidgetItem;

// The host's window: the registered forms grouped by package; a double click opens one.
class THostWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit THostWindow(QWidget* parent = nullptr);
    void refresh();

private:
    void openItem(QTreeWidgetItem* item);
    QTreeWidget* m_tree;
};

// Creates the registered form and shows it; false (after telling the user) for an unknown name.
bool AbreFormulario(const QString& className, QWidget* parent = nullptr);

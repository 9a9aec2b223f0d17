#pragma once

#include <QMainWindow>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// The host's window: the registered forms grouped by package; a double click opens one.
class THostWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit THostWindow(QWidget* parent = nullptr);
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    void openItem(QTreeWidgetItem* item);
    // The companies of the database; the chosen one becomes the current company.
    void carregaEmpresas();
    QTreeWidget* m_tree;
    QComboBox* m_empresas;
};

// Creates the registered form and shows it; false (after telling the user) for an unknown name.
bool AbreFormulario(const QString& className, QWidget* parent = nullptr);

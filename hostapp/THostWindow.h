#pragma once

#include <QMainWindow>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The host's window: the registered forms by their captions, grouped by what the user does, the
// last ones opened on top; a filter above narrows the list and Enter in it opens the first match.
class THostWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit THostWindow(QWidget* parent = nullptr);
    void refresh();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openItem(QTreeWidgetItem* item);
    void abre(const QString& className, int tag = 0);
    // Shows the forms whose caption, title or an everyday name of their paper holds every word
    // typed, ignoring case and accents, the one Enter opens marked on the first row.
    void filtra();
    // The entry Enter opens (the recent forms aside): the one whose caption, title or everyday name
    // is what was typed, else whose name is, else holding the words typed as whole words, else
    // starting words (notaDe); nothing when nothing was typed.
    QTreeWidgetItem* escolhido() const;
    // The companies of the database; the chosen one becomes the current company.
    void carregaEmpresas();
    // The whole window, within the frame `moldura` around it, on the screen it stands on, smaller
    // where it must be.
    void cabeNaTela(const QMargins& moldura);
    // The frame around the window as far as the platform knows it yet.
    QMargins margensConhecidas() const;
    QLineEdit* m_filtro;
    QTreeWidget* m_tree;
    QComboBox* m_empresas;
    // Where the window was first shown; only a place the user gave it later is kept for the next
    // start (without a window manager nobody ever placed it).
    QByteArray m_geometriaMostrada;
};

// Creates the registered form with the tag (the kind of work it opens for) and shows it; false
// (after telling the user) for an unknown name.
bool AbreFormulario(const QString& className, QWidget* parent = nullptr, int tag = 0);

#pragma once
// Base of every form and dialog of the packages: the Delphi-style life cycle hooks and Enter
// moving to the next control.

#include <QDialog>

#include <functional>

class QBoxLayout;
class QVBoxLayout;
class QTabWidget;
class QPushButton;
class QStatusBar;

class TFormPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFormPadrao(QWidget* parent = nullptr);

    // A control that handles Enter itself (search edits) sets this property to true.
    static constexpr const char* EnterProprio = "folhaEnterProprio";

    // Closes unless FormCloseQuery refuses (Esc and the window's close box come here).
    void reject() override;
    void done(int result) override;

protected:
    // "Ok" and "Cancelar" at the bottom right of the layout (Enter moves on rather than
    // pressing them), and a status bar under them when asked for.
    void MontaBotoesOkCancela(QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancela,
                              QStatusBar** status = nullptr);

    // Below what v holds: the body of a report or file form (returned), then OK doing acaoOk,
    // Cancel closing the form, and the status bar.
    QVBoxLayout* MontaCorpoRelatorio(QVBoxLayout* v, QPushButton*& ok, QPushButton*& cancela, QStatusBar*& status,
                                     std::function<void()> acaoOk);

    // What a button does when clicked, by the mouse, its mnemonic (Alt+O) or Enter: first the exit
    // check of the control being edited runs, as leaving it for the button would; when the check
    // refuses (it keeps the focus) the button does nothing.
    void ConectaBotao(QPushButton* botao, std::function<void()> acao);

    // Forms with pages: Enter on the last enabled control of a page opens the next page on its
    // first control.
    void SetPaginasEnter(QTabWidget* paginas) { m_paginas = paginas; }

    virtual void FormShow() {}
    // Runs once FormShow of the whole form ran: what a base sets over every derived form's defaults.
    virtual void FormShowFeito() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    // The form's hint changed (mouse over a control, or the focus moved): forms with a status
    // bar show it in its panel 1.
    virtual void HintAlterado() {}
    // The form opens at least at its layout's minimum size, and shrinks to the screen's free area
    // when it is larger (its fields scroll).
    void CabeNaTela();

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_shown = false;
    QTabWidget* m_paginas = nullptr;
};

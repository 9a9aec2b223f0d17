#pragma once
// Base of the modal dialogs that edit one detail line of an edit form: they post into the form's
// nested record set; nothing reaches the database before the edit form's own save.

#include "forms/UnitFormPadrao.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

class TfrmPadraoCadDlgAux : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmPadraoCadDlgAux(QWidget* parent = nullptr);

    QLabel* LblCabecalho;
    QWidget* pnlCampos;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;
    QStatusBar* stbCadastro;

    // OK (click, Alt+O or Enter, after the pending exit check of the control being edited): the
    // derived dialog checks and posts its line, then accepts; Cancel closes.
    virtual void bbtnOkClick() { accept(); }
    virtual void bbtnCancelaClick() { reject(); }

    // Shows the company the line belongs to in the header.
    void Identifica_Empresa(const QString& codigo, const QString& nomeReduzido);

protected:
    // Panel 1 of stbCadastro shows the hint.
    void HintAlterado() override;
    QVBoxLayout* layoutCampos() const { return m_campos; }

private:
    QVBoxLayout* m_campos;
};

#pragma once
// Base of the modal dialogs that edit one detail line of an edit form: they post into the form's
// nested record set; nothing reaches the database before the edit form's own save.

#include "controls/ControlsFwd.h"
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
    // Shows the insured person the line belongs to: its kind, code and short name.
    void Identifica_funcSade(const QString& tipo, const QString& codigo, const QString& nomeReduzido);

    // The line the dialog edits: the edit form's nested set, already in insert (novo) or edit;
    // panel 0 shows the mode. The controls declared with no record set (TMontador over nullptr)
    // are bound to it.
    void DefineLinha(vcl::RecordSet* linhas, bool novo);
    vcl::RecordSet* linhas() const { return m_linhas; }
    bool novo() const { return m_novo; }
    bool editando() const;

protected:
    // Opened by its name alone, with no form behind it to give it a line: says that it opens from
    // its form, and closes.
    void AbertoSemCadastro();
    // Posts the line and closes; a line that repeats the set's key shows aviso, focuses foco and
    // leaves the dialog open. False when nothing was posted.
    bool GravaLinha(const QString& aviso, QWidget* foco);
    // Cancel, Esc and the window's close box alike: "Deseja cancelar operação ?" when the line
    // holds changes (alterado), then the line is cancelled.
    bool FormCloseQuery() override;
    virtual bool alterado() const;
    // Panel 1 of stbCadastro shows the hint.
    void HintAlterado() override;
    QVBoxLayout* layoutCampos() const { return m_campos; }

private:
    QVBoxLayout* m_campos;
    vcl::RecordSet* m_linhas = nullptr;
    bool m_novo = true;
    bool m_gravado = false;
};

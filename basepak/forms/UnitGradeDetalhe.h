#pragma once
// A page of detail lines of an edit form: the grid of one nested record set with "Adicionar",
// "Alterar" and "Excluir". Double click and Enter change the current line, Insert adds one, Delete
// removes it (after "Deseja realmente excluir este registro ?"). Adding puts the set in insert
// and changing puts the current line in edit before the form's dialog opens; a line the dialog
// leaves unposted is cancelled when it closes.

#include <QWidget>

#include <functional>

#include "controls/ControlsFwd.h"

class QPushButton;

class TGradeDetalhe : public QWidget {
    Q_OBJECT
public:
    // sufixo names the controls: dbgPAT, bbtnAdicionarPAT...
    TGradeDetalhe(vcl::RecordSet* linhas, const QString& sufixo, QWidget* parent);

    vcl::DBGrid* grade;
    QPushButton* bbtnAdicionar;
    QPushButton* bbtnAlterar;
    QPushButton* bbtnExcluir;

    // Shows the dialog of the line (novo: a line just appended); returns when it closed.
    std::function<void(bool novo)> abreDialogo;
    // What "Adicionar" does before the set enters insert (the Simples lines draw their provisional id
    // in their new-record hook); false stops it.
    std::function<bool()> podeAdicionar;
    // Asked before the delete question (a line that still has lines of its own refuses, saying why).
    std::function<bool()> podeExcluir;
    // After a line was deleted (totals that count the lines are redone).
    std::function<void()> aposExcluir;

    void Adicionar();
    void Alterar();
    void Excluir();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void fechaLinha();
    vcl::RecordSet* m_linhas;
};

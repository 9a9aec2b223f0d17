#pragma once
// Base of the stand-alone edit forms of one kind of line of one insured person (SEFIP
// occurrences, rides, leaves): the person's lines in a grid with "&Adicionar" and "&Excluir"
// (Insert and Delete on the grid), the current line's fields below it. Every line is read by the
// handed-over person's id, bound; OK posts the line being typed and applies all the changes in
// one transaction, then closes. A line that repeats the key of another is refused with the
// form's own warning and cancelled.

#include "controls/ControlsFwd.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCad.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;

class TfrmFuncionarioLinhasCad : public TfrmPadraoCad, public TComFuncionario {
    Q_OBJECT
public:
    // sql reads the lines of the person given as :ID_FUNC_SADE; chave: the key columns
    // ("ID_FUNC_SADE;ID_HELP;DATA"), also the unique index of the grid's lines.
    TfrmFuncionarioLinhasCad(const QString& sql, const QString& tabela, const QString& chave, const QString& avisoChave,
                             QWidget* parent = nullptr);

    vcl::DBGrid* dbgLinhas;
    QPushButton* bbtnAdicionar;
    QPushButton* bbtnExcluir;

    // The line being typed is checked (ChecaLinha) and posted, then a new one starts (NovaLinha).
    virtual void bbtnAdicionarClick();
    // "Deseja realmente excluir este registro ?" (No preselected); Yes deletes the line.
    void bbtnExcluirClick();
    // The derived checks first (ChecaLinha), then the line is posted and everything applied.
    bool bbtnOkClick() override;

protected:
    void FormShow() override;
    // The caption of the person, e.g. "Afastamento - 00009-MARIA".
    virtual QString Titulo() const = 0;
    // OK's checks of the current line; false stops OK (the form said why).
    virtual bool ChecaLinha() { return true; }
    // The edits below the grid follow the current line and its state.
    virtual void LinhaAtual() {}
    // A line was just added: its edits are cleared and the first one focused.
    virtual void NovaLinha() {}
    // New lines belong to the person.
    void tabAfterInsert() override;

    // The line being typed posted: false after a repeated key (warning, line cancelled).
    bool GravaLinha();
    // The line is being inserted or edited.
    bool digitando() const;
    // There is a current line: a stored one, or a new one being typed (not in the grid until posted).
    bool temLinha() const;
    // The focus goes to a button that needs no check of the field being left.
    bool semChecagem(QWidget* proximo) const;
    // The grid's columns: these fields, in this order, with these headings.
    void Colunas(std::initializer_list<std::pair<const char*, const char*>> lista);
    // The read-only description beside a code box, bold, always shown from its start.
    QLineEdit* CampoDescricao(const QString& nome);
    // The code and name of the person, the name cut to tamanho characters.
    QString Pessoa(int tamanho) const;

private:
    QString m_chave;
    QString m_avisoChave;
};

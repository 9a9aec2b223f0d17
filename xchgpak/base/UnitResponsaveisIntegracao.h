#pragma once
// The person responsible for the statutory files of the chosen companies, shared by the file
// forms of both selection bases: its code (F2 the lookup), its name and its hidden id. A single
// company names its configured person and the user does not type it; a company list leaves the
// choice to the user.

#include <QGroupBox>

#include "controls/ControlsFwd.h"

class QLineEdit;

// Which of the company's configured persons a single company names.
enum class TTipoResponsavel {
    Integracoes,      // the person responsible for the integrations
    ContatoDirfRais,  // the contact of the DIRF and RAIS declarations
};

class TResponsaveisIntegracao : public QGroupBox {
    Q_OBJECT
public:
    // cancela: the form's cancel button, on the way to which the typed code is not checked.
    TResponsaveisIntegracao(const QString& titulo, QWidget* cancela, QWidget* parent,
                            TTipoResponsavel tipo = TTipoResponsavel::Integracoes);

    vcl::ComboEdit* cbResponsaveisIntegracoes;
    QLineEdit* edtResponsaveisDescricaoIntegracoes;
    QLineEdit* edtResponsaveisIdIntegracoes;  // hidden: the person's ID

    // Empties the choice, then, for a single company (idEmpresa, -1 for a list), names its
    // configured person.
    void Seleciona(qint64 idEmpresa);
    // The user may choose only for a company list.
    void Habilita(bool fila);
    void ButtonClick();
    // A typed code names its person, or is emptied.
    void Exit(QWidget* proximo);

private:
    void limpa();
    QWidget* m_cancela;
    TTipoResponsavel m_tipo;
};

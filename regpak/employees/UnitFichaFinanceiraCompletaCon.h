#pragma once

#include "forms/UnitPadraoCon.h"

// "Ficha Financeira Completa": the insured persons of the current company that have stored
// movements, with how many. Alterar opens the person's movements; Excluir deletes all of them
// unless one belongs to the vacation or termination screens.
class TfrmFichaFinanceiraCompletaCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmFichaFinanceiraCompletaCon(QWidget* parent = nullptr);

    void mnuIncluirClick() override;
    void mnuAlterarClick() override;
    void mnuExcluirClick() override;

protected:
    void FormShow() override;
};

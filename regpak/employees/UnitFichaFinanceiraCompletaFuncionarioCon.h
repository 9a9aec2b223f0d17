#pragma once

#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCon.h"

class QLabel;

// "Ficha Financeira Completa ": the stored movements of one insured person, handed over by its
// opener. Incluir and Alterar open the movement editor; Excluir deletes one movement.
class TfrmFichaFinanceiraCompletaFuncionarioCon : public TfrmPadraoCon, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmFichaFinanceiraCompletaFuncionarioCon(QWidget* parent = nullptr);

    QLabel* lblFuncionario;  // code - name

    void mnuIncluirClick() override;
    void mnuAlterarClick() override;
    void mnuExcluirClick() override;

protected:
    void FormShow() override;

private:
    // The movement editor for this person: a new movement, or the movement of this id.
    void abreEditor(qint64 idMovimento);
};

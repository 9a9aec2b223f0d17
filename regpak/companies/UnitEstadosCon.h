#pragma once

#include "forms/UnitPadraoCon.h"

class QLabel;

// The state list ("Cadastro de Estados"): searched by abbreviation or name; the report lists
// every state.
class TfrmEstadosCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmEstadosCon(QWidget* parent = nullptr);

    QLabel* lblRelatorio;

    void mnuAlterarClick() override;
    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void rbtnCodigoClick() override;
};

#pragma once

#include "forms/UnitPadraoCodigos.h"

// The FPAS list ("Cadastro de F.P.A.S."): codes with their contribution rates.
class TfrmFPASCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmFPASCon(QWidget* parent = nullptr);

    void mnuAlterarClick() override;
    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
};

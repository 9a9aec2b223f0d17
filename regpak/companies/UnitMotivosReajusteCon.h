#pragma once

#include "forms/UnitPadraoCodigos.h"

// The list of salary-adjustment reasons ("Cadastro de Motivos de Reajuste").
class TfrmMotivosReajusteCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmMotivosReajusteCon(QWidget* parent = nullptr);

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
};

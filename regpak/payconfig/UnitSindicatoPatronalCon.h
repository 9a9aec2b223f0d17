#pragma once

#include "payconfig/UnitSindicatoCon.h"

// "Cadastro de Sindicato Patronal": the employers' unions (FP_SINDICATOS of kind 'E'), searched
// by code or name and printed by code range in code or name order.
class TfrmSindicatoPatronalCon : public TfrmSindicatoCon {
    Q_OBJECT
public:
    explicit TfrmSindicatoPatronalCon(QWidget* parent = nullptr);

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
};

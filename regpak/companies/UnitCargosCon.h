#pragma once

#include "forms/UnitPadraoCodigos.h"

// The job-title list ("Cadastro de Cargos"): code, name and occupation; the report prints by code
// range, in code or name order or, with no order chosen, as the view gives the rows.
class TfrmCargosCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmCargosCon(QWidget* parent = nullptr);

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void shtRelatorioShow() override;
};

#pragma once

#include "forms/UnitPadraoCodigos.h"

class QComboBox;

// The FPAS list ("Cadastro de F.P.A.S."): codes with their contribution rates.
class TfrmFPASCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmFPASCon(QWidget* parent = nullptr);

    TFaixaCodigos* faixa;
    vcl::ComboEdit* cbCodIni;
    vcl::ComboEdit* cbCodFin;
    QComboBox* cmbboxOrdem;

    void mnuAlterarClick() override;
    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void shtRelatorioShow() override;
};

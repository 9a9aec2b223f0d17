#pragma once

#include "forms/UnitPadraoCodigos.h"

class QComboBox;

// The list of salary-adjustment reasons ("Cadastro de Motivos de Reajuste").
class TfrmMotivosReajusteCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmMotivosReajusteCon(QWidget* parent = nullptr);

    TFaixaCodigos* faixa;
    vcl::ComboEdit* cbCodIni;
    vcl::ComboEdit* cbCodFin;
    QComboBox* cmbboxOrdem;

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void shtRelatorioShow() override;
};

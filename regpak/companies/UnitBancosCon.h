#pragma once

#include "forms/UnitPadraoCodigos.h"

class QComboBox;

// The bank list ("Cadastro de bancos"): reference data, searched by zero-filled number or name
// and printed by number range.
class TfrmBancosCon : public TfrmPadraoConReferencia {
    Q_OBJECT
public:
    explicit TfrmBancosCon(QWidget* parent = nullptr);

    TFaixaCodigos* faixa;
    vcl::ComboEdit* cbCodIni;
    vcl::ComboEdit* cbCodFin;
    QComboBox* cmbboxOrdem;

    void bbtnOkRelClick() override;

protected:
    void shtRelatorioShow() override;
};

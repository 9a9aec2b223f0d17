#pragma once

#include "forms/UnitPadraoCodigos.h"

// The bank list ("Cadastro de bancos"): reference data, searched by zero-filled number or name
// and printed by number range.
class TfrmBancosCon : public TfrmPadraoConFaixa<TfrmPadraoConReferencia> {
    Q_OBJECT
public:
    explicit TfrmBancosCon(QWidget* parent = nullptr);

    void bbtnOkRelClick() override;
};

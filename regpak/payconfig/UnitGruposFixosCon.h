#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

// "Fixos Empresa": the fixed-event groups with their number of items; prints the groups of a code
// range, with or without their items.
class TfrmGruposFixosCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmGruposFixosCon(QWidget* parent = nullptr);

    vcl::RadioGroup* rgImprimir;

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void shtRelatorioShow() override;
};

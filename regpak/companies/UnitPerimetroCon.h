#pragma once

#include "forms/UnitPadraoCodigos.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

// "Cadastro de Perímetros": the perimeters of the transport-voucher operators, searched by code,
// description or kind and printed by code range or by kind.
class TfrmPerimetroCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmPerimetroCon(QWidget* parent = nullptr);

    QRadioButton* rbtnPerimetro;
    QComboBox* cboxFiltro;
    QComboBox* cBoxPerimetro;
    QCheckBox* chkPrecos;

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void shtRelatorioShow() override;

private:
    void cboxFiltroChange();
};

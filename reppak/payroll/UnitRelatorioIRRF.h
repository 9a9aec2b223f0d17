#pragma once

#include "payroll/UnitRelatorioImposto.h"

// "IRRF": the income tax withheld on the movement and its base, by the groups of income-tax
// events ticked (salary, vacation, vacation complement, termination).
class TfrmRelatorioIRRF : public TfrmRelatorioImposto {
    Q_OBJECT
public:
    explicit TfrmRelatorioIRRF(QWidget* parent = nullptr);

    vcl::DBCheckBox* CheckBoxSalario;
    vcl::DBCheckBox* CheckBoxFerias;
    vcl::DBCheckBox* CheckBoxCompFerias;
    vcl::DBCheckBox* CheckBoxRescisao;

protected:
    void Valida(TErrosBotaoOk& erros) override;
    TSQLCondicoes Condicoes() const override;
};

#pragma once

#include "payroll/UnitRelatorioImposto.h"

// "IRRF": the income tax withheld on the movement and its base, by the groups of income-tax
// events ticked (salary, vacation, vacation complement, termination). A tax is listed from the
// payment that withheld it: the vacation's from the vacation (1094), the termination's from the
// termination (1095), never from the copy of them another payroll of the month carries.
class TfrmRelatorioIRRF : public TfrmRelatorioImposto {
    Q_OBJECT
public:
    explicit TfrmRelatorioIRRF(QWidget* parent = nullptr);

    // The kinds ticked, with the vacations and terminations when their groups are ticked: the
    // heading names every payroll listed.
    QList<qint64> TiposDoMovimento() const override;

    vcl::DBCheckBox* CheckBoxSalario;
    vcl::DBCheckBox* CheckBoxFerias;
    vcl::DBCheckBox* CheckBoxCompFerias;
    vcl::DBCheckBox* CheckBoxRescisao;

protected:
    void Valida(TErrosBotaoOk& erros) override;
    TSQLCondicoes Condicoes() const override;
};

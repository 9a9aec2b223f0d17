#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

class QRadioButton;

// "Ficha de Registro Empregado": the employee's registration sheet; "Demitidos" tells the
// template whether the dismissed persons chosen print too.
class TfrmRelatorioFichaEmpregado : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioFichaEmpregado(QWidget* parent = nullptr);

    QRadioButton* RBSim;
    QRadioButton* RBNao;

    void ReportParametersLoad(vcl::Report& report) override;
};

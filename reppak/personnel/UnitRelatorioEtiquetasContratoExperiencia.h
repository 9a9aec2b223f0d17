#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Contrato de Experiência" labels: the experience-contract annotation of the work booklet, for
// the contracts of a month.
class TfrmRelatorioEtiquetasContratoExperiencia : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioEtiquetasContratoExperiencia(QWidget* parent = nullptr);

    vcl::MonthEdit* dtRef;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    // Only the persons admitted in the month with a first experience period.
    QString SQLFiltro() const override;
    bool Aplica(vcl::Query& consulta) override;
};

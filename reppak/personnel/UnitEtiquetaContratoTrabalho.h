#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Contrato de Trabalho": the work-contract labels of the work booklet; its templates may write
// an amount in words with Extenso(valor).
class TfrmEtiquetaContratoTrabalho : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmEtiquetaContratoTrabalho(QWidget* parent = nullptr);

    void ReportParametersLoad(vcl::Report& report) override;
};

#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Prorrogação de contrato de experiência": the extension of the experience contract.
class TfrmRelatorioProrrogacaoContratoExperiencia : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioProrrogacaoContratoExperiencia(QWidget* parent = nullptr);

protected:
    // Only the persons with a second experience period.
    QString SQLFiltro() const override;
    bool Aplica(vcl::Query& consulta) override;
};

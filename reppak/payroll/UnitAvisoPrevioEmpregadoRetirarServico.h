#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

class QGroupBox;

// "Aviso prévio do empregado para retirar-se do serviço": the employee's notice of leaving, with
// the notice worked or not, in copies.
class TfrmAvisoPrevioEmpregadoRetirarServico : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmAvisoPrevioEmpregadoRetirarServico(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditRef;
    vcl::RadioGroup* RGTrabalhado;
    QGroupBox* gbObservacao;
    vcl::MaskEdit* EditObs;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;

private:
    void RGTrabalhadoClick();
};

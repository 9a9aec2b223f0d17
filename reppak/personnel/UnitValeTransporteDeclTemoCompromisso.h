#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

class QCheckBox;

// "Vale-Transporte/Termo de Compromisso": the employee's declaration that he does or does not
// want the transport voucher, and his commitment to use it for the way to work only.
class TfrmValeTransporteDeclTemoCompromisso : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmValeTransporteDeclTemoCompromisso(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditInicial;
    // Ticking one clears the other; both may stay clear.
    QCheckBox* chkSim;
    QCheckBox* chkNao;
    vcl::DBMemo* Memo1;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;
};

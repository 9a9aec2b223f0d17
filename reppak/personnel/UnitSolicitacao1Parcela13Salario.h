#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Solicitação da 1ª parcela do 13º salário": the employee's request for the 13th salary's first instalment with the vacation, dated.
class TfrmSolicitacao1Parcela13Salario : public TfrmDocumentoData {
    Q_OBJECT
public:
    explicit TfrmSolicitacao1Parcela13Salario(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditSolicitacao;
};

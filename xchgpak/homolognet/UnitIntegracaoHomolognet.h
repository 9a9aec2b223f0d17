#pragma once
// "Homolognet": the choice of a company or company list, a month, cost centres and, among the
// persons dismissed in that month, the employees whose terminations go to Homolognet. OK only
// collects the choice; nothing is written.

#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class TfrmIntegracaoHomolognet : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmIntegracaoHomolognet(QWidget* parent = nullptr);

    // The persons of the chosen companies and cost centres dismissed in the month
    // (GET_FUNC_DO_CADASTRO_DESLIGADO), whatever was paid.
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    // The companies' cost centres of the registry.
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;

protected:
    void FormShow() override;
};

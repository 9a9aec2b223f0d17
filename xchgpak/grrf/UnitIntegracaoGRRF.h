#pragma once
// "GRRF.RE": the FGTS of the month's terminations paid through the GRRF, for a company or a
// company list, with the dismissed workers chosen and the person responsible for the file.

#include "base/UnitPadraoSelecaoEmpFilaCCFuncIntegracao.h"

class QProgressBar;

namespace vcl {
class DateEdit;
}

class TfrmIntegracaoGRRF : public TfrmPadraoSelecaoEmpFilaCCFuncIntegracao {
    Q_OBJECT
public:
    explicit TfrmIntegracaoGRRF(QWidget* parent = nullptr);

    vcl::DateEdit* dbeDataFGTS;  // the day the FGTS is paid
    QLabel* Label3;
    QProgressBar* ProgressBar;

    void bbtnOkRelClick() override;
    // The dismissed workers of the month whose termination sends the FGTS through the GRRF.
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;

protected:
    void FormShow() override;
};

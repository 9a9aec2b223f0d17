#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

class QComboBox;

// "Seguro Desemprego": the application for unemployment insurance of the employees dismissed in
// the reference month, with the bank and branch of payment, the months of employment bond and
// whether a salary was received in each of the last six months. A company's form prints twice,
// each employee's two copies together; a list's once per employee.
class TfrmRelatorioSeguroDesemprego : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioSeguroDesemprego(QWidget* parent = nullptr);

    vcl::DateEdit* dbeDataRef;
    vcl::DateEdit* dbeDataEmis;
    vcl::MaskEdit* MaskEditBanco;
    vcl::MaskEdit* MaskEditAgencia;
    vcl::MaskEdit* MaskEditVinculo;
    QComboBox* cbSalario;

    // No reference date asks for it; else the dialog lists only the persons dismissed in its month.
    bool SelecaoFuncionarioLoadParams(TfrmPadraoMultiselecaoFuncionariosDlgAux& dialogo) override;
    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;
    int vias() const override;

private:
    // A new reference date is the emission's too, and the persons chosen for the old one go.
    void dbeDataRefChange();
    void dbeDataRefExit();
};

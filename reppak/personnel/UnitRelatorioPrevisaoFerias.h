#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

// "Previsão de Férias": the chosen persons whose vacation is due, coming due or both at a date,
// within a range of cost centres when one company is chosen, in the order asked.
class TfrmRelatorioPrevisaoFerias : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioPrevisaoFerias(QWidget* parent = nullptr);

    vcl::DateEdit* dtpDataRelatorio;
    QComboBox* cbOrdem;
    QCheckBox* rgSepararCC;
    QCheckBox* RGTotalCC;
    vcl::RadioGroup* RGTipoFerias;
    QGroupBox* gbCentroCusto;
    QLabel* lblCodigoCCIni;
    QLabel* lblCodigoCCFin;
    vcl::ComboEdit* cbCodigoCCIni;
    vcl::ComboEdit* cbCodigoCCFin;

    void odTreeComboBoxEmpresasFilasChange() override;
    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void FormShow() override;
    void Valida(TErrosBotaoOk& erros) override;
    bool Confirma() override;
    // The persons active at the date whose acquisition period (CALCPERAQ) is of the kind asked,
    // within the range of cost centres; those without one listed under "0000000000".
    QString SQLFiltro() const override;
    bool Aplica(vcl::Query& consulta) override;
    void OrdenaSelecao() override;
    void SemDados() override;

private:
    // The totals by cost centre only when the persons are separated by it.
    void rgSepararCCClick();
    // The range of cost centres only for a single company.
    void habilitaCentroCusto();
};

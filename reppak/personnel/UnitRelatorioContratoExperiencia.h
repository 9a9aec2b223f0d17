#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

class QComboBox;

// "Contrato de Experiência": the experience contract, with its period of the day, the working
// hours and a ninth clause.
class TfrmRelatorioContratoExperiencia : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioContratoExperiencia(QWidget* parent = nullptr);

    QComboBox* ComboBoxPeriodo;
    vcl::MaskEdit* MaskEditHoraEnt;
    vcl::MaskEdit* MaskEditHoraSai;
    vcl::MaskEdit* MaskEditHoraEnt2;
    vcl::MaskEdit* MaskEditHoraSaida2;
    vcl::DBMemo* MemoClausula;
    // Several persons chosen: the template prints each one's own schedule, not the hours typed.
    bool VariosFuncionarios = false;

    void ReportParametersLoad(vcl::Report& report) override;
    // One person chosen (or none): his working schedule in the four times; several: each prints
    // his own, the times cleared and locked.
    void ComboEditSelecaoIndividualChange() override;

protected:
    void Valida(TErrosBotaoOk& erros) override;
    // Only the persons with a first experience period.
    QString SQLFiltro() const override;
    bool Aplica(vcl::Query& consulta) override;
};

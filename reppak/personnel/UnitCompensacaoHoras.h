#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Acordo de compensação de horas de Trabalho": the agreement compensating hours between days,
// with its term and the working schedule.
class TfrmCompensacaoHoras : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmCompensacaoHoras(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditRef;
    vcl::MaskEdit* EditPrazo;
    vcl::DBMemo* MemoHorarioTrab;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;
};

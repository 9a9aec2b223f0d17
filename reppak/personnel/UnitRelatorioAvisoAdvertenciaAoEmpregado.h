#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Aviso de advertência ao empregado": the written warning, dated, with the faults committed.
class TfrmRelatorioAvisoAdvertenciaAoEmpregado : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioAvisoAdvertenciaAoEmpregado(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditAvisoAdvertencia;
    vcl::DBMemo* MemoAdvertencia;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;
};

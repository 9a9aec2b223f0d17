#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Folha de Ponto Individual": the employee's time sheet for a period of at most 31 days; leaving
// the initial date proposes the day before the same day of the next month as the final one.
class TfrmRelatorioFolhaPontoIndividual : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioFolhaPontoIndividual(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditInicial;
    vcl::DateEdit* DateEditFinal;

    void ReportParametersLoad(vcl::Report& report) override;
    void DateEditInicialExit();

protected:
    void Valida(TErrosBotaoOk& erros) override;
    bool Confirma() override;
};

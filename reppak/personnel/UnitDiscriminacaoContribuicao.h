#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Discriminação de contribuição": the breakdown of the employee's contributions over a period
// of months, with its date of issue.
class TfrmDiscriminacaoContribuicao : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmDiscriminacaoContribuicao(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditEmissao;
    vcl::MonthEdit* DateTimePickerInicial;
    vcl::MonthEdit* DateTimePickerFinal;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;
    // Only the persons whose first month of the period has a contribution base.
    QString SQLFiltro() const override;
    bool Aplica(vcl::Query& consulta) override;
};

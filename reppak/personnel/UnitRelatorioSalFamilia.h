#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Termo de responsabilidade de Salário Família": the employee's term of responsibility for the family allowance, dated.
class TfrmRelatorioSalFamilia : public TfrmDocumentoData {
    Q_OBJECT
public:
    explicit TfrmRelatorioSalFamilia(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditRef;

protected:
    // Only the persons with a family-allowance dependant at the date; they stay the selection.
    QString SQLFiltro() const override;
    bool Aplica(vcl::Query& consulta) override;
    bool MantemFiltrados() const override { return true; }
};

#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Declaração de dependentes I.R.R.F.": the employee's declaration of dependants for the income tax, dated.
class TfrmDeclaracaoDependentes : public TfrmDocumentoData {
    Q_OBJECT
public:
    explicit TfrmDeclaracaoDependentes(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditRef;

protected:
    // Only the persons with an income-tax dependant at the date.
    QString SQLFiltro() const override;
    bool Aplica(vcl::Query& consulta) override;
};

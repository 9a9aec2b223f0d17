#pragma once

#include "forms/UnitPadraoSelecaoEmpresaFila.h"

class QLineEdit;

namespace vcl {
class DateEdit;
}

// The developer's sample of the companies' base with a template of the report manager: a text
// and a date handed to the template with a fixed number.
class TTESTEfrmPadraoSelecaoEmpresaFilaMultiRel : public TfrmPadraoSelecaoEmpresaFilaMultiRel {
    Q_OBJECT
public:
    explicit TTESTEfrmPadraoSelecaoEmpresaFilaMultiRel(QWidget* parent = nullptr);

    QLineEdit* LabeledEdit1;
    vcl::DateEdit* DateEdit1;

    void ReportParametersLoad(vcl::Report& report) override;
};

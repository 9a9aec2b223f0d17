#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Termo de Aceite de Alteração de Turno": the employee's acceptance of a change of shift, dated.
class TfrmRelatorioAceiteAltTurno : public TfrmDocumentoData {
    Q_OBJECT
public:
    explicit TfrmRelatorioAceiteAltTurno(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditInicial;
};

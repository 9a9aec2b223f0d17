#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Ficha Registro de Empregado": the registration sheet of each person chosen.
class TfrmFichaRegsitroFuncionario : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmFichaRegsitroFuncionario(QWidget* parent = nullptr);
};

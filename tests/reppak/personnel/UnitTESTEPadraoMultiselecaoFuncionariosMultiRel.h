#pragma once

#include "forms/UnitPadraoMultiselecaoFuncionarios.h"

// The developer's sample of the persons' base with a template of the report manager: it adds
// nothing to it.
class TTESTEfrmPadraoMultiselecaoFuncionariosMultiRel : public TfrmPadraoMultiselecaoFuncionariosMultiRel {
    Q_OBJECT
public:
    explicit TTESTEfrmPadraoMultiselecaoFuncionariosMultiRel(QWidget* parent = nullptr);
};

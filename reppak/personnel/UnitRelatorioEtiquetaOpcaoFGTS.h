#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Opção F.G.T.S.": the FGTS option labels of the work booklet.
class TfrmRelatorioEtiquetaOpcaoFGTS : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioEtiquetaOpcaoFGTS(QWidget* parent = nullptr);
};

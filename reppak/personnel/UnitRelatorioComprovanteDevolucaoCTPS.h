#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Comprovante de devolução C.T.P.S": the proof that the work booklet was handed back, dated.
class TfrmRelatorioComprovanteDevolucaoCTPS : public TfrmDocumentoData {
    Q_OBJECT
public:
    explicit TfrmRelatorioComprovanteDevolucaoCTPS(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditDataDevolucao;
};

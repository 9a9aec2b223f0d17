#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

// "Recibo de entrega C.T.P.S.": the receipt the employer gives for the work booklet handed in, dated.
class TfrmRelatorioReciboEntregaCTPS : public TfrmDocumentoData {
    Q_OBJECT
public:
    explicit TfrmRelatorioReciboEntregaCTPS(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditDataEntrega;
};

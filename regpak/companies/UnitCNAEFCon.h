#pragma once

#include "companies/UnitCBOCon.h"

// The Consulta de C.N.A.E. Fiscal list: reference data, searched and printed only.
class TfrmCNAEFCon : public TfrmCodigosOficiaisCon {
    Q_OBJECT
public:
    explicit TfrmCNAEFCon(QWidget* parent = nullptr);
};

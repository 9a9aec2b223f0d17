#pragma once

#include "companies/UnitCBOCon.h"

// The Cadastro de C.N.A.E. list: reference data, searched and printed only.
class TfrmCNAECon : public TfrmCodigosOficiaisCon {
    Q_OBJECT
public:
    explicit TfrmCNAECon(QWidget* parent = nullptr);
};

#pragma once

#include "companies/UnitCBOCad.h"

// The fiscal CNAE edit form ("Cadastro de C.N.A.E. Fiscal").
class TfrmCNAEFCad : public TfrmCodigosOficiaisCad {
    Q_OBJECT
public:
    explicit TfrmCNAEFCad(QWidget* parent = nullptr);
};

#pragma once

#include "companies/UnitCBOCon.h"

// The Cadastro de Natureza Jurídica list: reference data, searched and printed only.
class TfrmNatJuridicaCon : public TfrmCodigosOficiaisCon {
    Q_OBJECT
public:
    explicit TfrmNatJuridicaCon(QWidget* parent = nullptr);
};

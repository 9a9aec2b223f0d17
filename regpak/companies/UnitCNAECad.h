#pragma once

#include "companies/UnitNatJuridicaCad.h"

// The CNAE edit form ("Cadastro de C.N.A.E."), reached through the host only.
class TfrmCNAECad : public TfrmCodigoDescricaoCad {
    Q_OBJECT
public:
    explicit TfrmCNAECad(QWidget* parent = nullptr);
};

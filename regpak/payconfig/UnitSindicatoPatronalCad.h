#pragma once

#include "payconfig/UnitSindicatoCad.h"

// The edit form of employers' unions ("Cadastro de Sindicato Patronal"): registry data only. A
// new union is inserted without an id, which the database gives it.
class TfrmSindicatoPatronalCad : public TfrmSindicatoCad {
    Q_OBJECT
public:
    explicit TfrmSindicatoPatronalCad(QWidget* parent = nullptr);

    bool bbtnOkClick() override;
};

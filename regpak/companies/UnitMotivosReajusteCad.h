#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

// The salary-adjustment reason edit form ("Cadastro de Motivos de Reajuste").
class TfrmMotivosReajusteCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmMotivosReajusteCad(QWidget* parent = nullptr);

    vcl::DBEdit* dbedtDescricao;

    bool bbtnOkClick() override;

protected:
};

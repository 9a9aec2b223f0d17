#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

// The state edit form ("Cadastro de Estado"): the abbreviation is the key.
class TfrmEstadosCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmEstadosCad(QWidget* parent = nullptr);

    vcl::DBComboEdit* dbedtSigla;  // the code edit, named as the quick-add hub expects it
    vcl::DBEdit* dbedtNome;

    bool bbtnOkClick() override;

protected:
    bool ConsultaPropria() override;
    bool ConsultaEscolha() override;
    void ChecaCampos(TErrosBotaoOk& erros) override;
};

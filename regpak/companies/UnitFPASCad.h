#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

// The FPAS edit form ("Cadastro de F.P.A.S."): the code, its description and its rates.
class TfrmFPASCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmFPASCad(QWidget* parent = nullptr);

    vcl::DBEdit* dbedtDescricao;
    vcl::DBCurrencyEdit* dbePercentualEmpresa;
    vcl::DBCurrencyEdit* dbeIsencaoFilantropia;
    vcl::DBEdit* dbeCodigoTerceiros;
    vcl::DBCurrencyEdit* dbePercentualTerceiros;
    vcl::DBCurrencyEdit* dbePercentualSAT;
    vcl::DBCurrencyEdit* dbePercentualSADE;

    bool bbtnOkClick() override;
    void dbeCodigoTerceirosExit();

protected:
};

#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLineEdit;

// "Cadastro de Salários": the company's salary floor of one job title from a date on, with its
// salary type, retroactive date and raise percentage (100 at most). Posts into the company
// form's salary-floor lines.
class TfrmEmpresaSalariosCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmEmpresaSalariosCadDlgAux(QWidget* parent = nullptr);

    vcl::ComboEdit* cbedtCargo;
    QLineEdit* edtCargoDesc;
    vcl::DBDateEdit* dbdtData;
    vcl::DBCurrencyEdit* dbedtValor;
    vcl::ComboEdit* cbedtTipo;
    QLineEdit* edtTipoDesc;
    vcl::DBDateEdit* dbdtRetroativa;
    vcl::DBCurrencyEdit* dbedtPercentual;

    void Prepara(bool novo);
    void bbtnOkClick() override;
    void cbedtCargoExit(QWidget* proximo);
    void dbdtDataExit(QWidget* proximo);
    void cbedtTipoExit(QWidget* proximo);
    void dbdtRetroativaExit(QWidget* proximo);

protected:
    void FormShow() override;
};

#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QLineEdit;

// A salary of the job titles' table ("Cadastro de Salários"): the job title by its code, the date
// from which the salary holds, the value and the raise that gave it. A stored salary changes only
// its value and percentage.
class TfrmSalariosCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmSalariosCad(QWidget* parent = nullptr);

    vcl::ComboEdit* cbeCodigo;
    QLineEdit* edtNome;
    vcl::DBDateEdit* dbdtData;
    vcl::DBCurrencyEdit* dbcedtValor;
    vcl::DBCurrencyEdit* dbedtPercentual;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void cbeCodigoExit(QWidget* proximo);
    void cbeCodigoButtonClick();
    void dbdtDataExit(QWidget* proximo);
    void valorExit(vcl::DBCurrencyEdit* edit);

protected:
    // A salary another user stored at the same date meanwhile: said as the date's check says it.
    void MostraErroGravacao(const vcl::ReconcileError& erro) override;
    using TfrmPadraoCad::MostraErroGravacao;
    void FormShow() override;
    void tabAfterInsert() override;

private:
    void mostraCargo();
    void limpaCargo();
};

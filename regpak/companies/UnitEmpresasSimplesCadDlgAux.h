#pragma once

#include <QStringList>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLineEdit;

// The Simples options in the order of their codes '0' to '6'.
const QStringList& OpcoesSimples();

// "Cadastro Simples": the company's Simples option from a date on, with the GPS payment code, the
// FPAS code, the company's own RAT (1, 2 or 3 %; empty: its FPAS's) and, from 2010, the FAP rate
// (0 to 2). Posts into the company form's Simples lines.
class TfrmEmpresasSimplesCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmEmpresasSimplesCadDlgAux(QWidget* parent = nullptr);

    vcl::DBDateEdit* dbdtData;
    vcl::DBComboBox* dbcboSimples;
    vcl::ComboEdit* cbedtGPS;
    QLineEdit* edtGPSDesc;
    vcl::ComboEdit* cbedtFPAS;
    QLineEdit* edtFPASDesc;
    vcl::DBCurrencyEdit* dbedtRAT;
    vcl::DBCurrencyEdit* dbedtFAP;

    void Prepara(bool novo);
    void bbtnOkClick() override;
    void dbdtDataChange();
    void cbedtGPSExit(QWidget* proximo);
    void cbedtFPASExit(QWidget* proximo);

protected:
    void FormShow() override;
    bool alterado() const override;

private:
    void ajustaFAP();
};

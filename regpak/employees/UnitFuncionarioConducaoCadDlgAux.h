#pragma once

#include "forms/UnitPadraoCadDlgAux.h"

class QLineEdit;

namespace vcl {
class ComboEdit;
class DBDateEdit;
class DBEdit;
}  // namespace vcl

// "Conduções": from a date on the insured person takes a number of rides a day within a transport
// perimeter (FP_VT_PERIMETRO); posted into the insured-person form's ride lines.
class TfrmFuncionarioConducaoCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmFuncionarioConducaoCadDlgAux(QWidget* parent = nullptr);

    vcl::ComboEdit* cbedtPerimetro;
    QLineEdit* edtPerimetroDesc;
    vcl::DBDateEdit* dbdtInicio;
    vcl::DBDateEdit* dbdtFim;
    vcl::DBEdit* dbedtQuantidade;

    void bbtnOkClick() override;
    void cbedtPerimetroExit(QWidget* proximo);

    // The text of a perimeter's kind ('1' to '4').
    static QString TipoRota(const QString& perimetro);

protected:
    void FormShow() override;

private:
    void copiaPerimetro();
};

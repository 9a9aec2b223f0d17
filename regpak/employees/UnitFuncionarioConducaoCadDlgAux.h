#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLineEdit;

namespace vcl {
class Field;
}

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

    // The perimeter code box (four digits, F2 looks up) and, on leaving it, the typed code
    // zero-filled and looked up with the perimeter register's quick-add: code, description,
    // id and kind (when kind is given) are filled; false when no perimeter has it. Shared
    // with the stand-alone rides form.
    static void ConfiguraPerimetro(vcl::ComboEdit* edit);
    static bool EscolhePerimetro(vcl::ComboEdit* edit, QLineEdit* descricao, vcl::Field& id);
    static bool VerificaPerimetro(vcl::ComboEdit* edit, QLineEdit* descricao, vcl::Field& id, vcl::Field* tipo);

protected:
    void FormShow() override;

private:
    void copiaPerimetro();
};

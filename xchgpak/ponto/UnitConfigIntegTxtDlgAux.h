#pragma once

#include "forms/UnitPadraoCadDlgAux.h"

namespace vcl {
class DBComboBox;
class DBEdit;
class DBRadioGroup;
}  // namespace vcl

// One field of a text file's description, posted into the layout form's fields. Start, end and
// width keep each other consistent: of end and width, the one typed computes the other.
class TfrmConfigIntegTxtDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmConfigIntegTxtDlgAux(QWidget* parent = nullptr);

    vcl::DBEdit* dbedtDescricao;
    vcl::DBEdit* dbedtOrdem;
    vcl::DBEdit* dbedtPosIni;
    vcl::DBEdit* dbedtPosFim;
    vcl::DBEdit* dbedtTamanho;
    vcl::DBComboBox* dbcbTipo;
    vcl::DBEdit* dbedtMascara;
    vcl::DBRadioGroup* rgSeparadorDecimal;

    // The layout's title in the header, and the mode as this form names it.
    void Prepara(const QString& tituloLayout);
    void bbtnOkClick() override;

    void dbedtPosIniExit();
    void dbedtPosFimExit();
    void dbedtTamanhoExit();

protected:
    void FormShow() override;
};

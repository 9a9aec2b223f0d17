#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

// "Fixos empresa": the group of one link of a company, edited on the company's group list.
class TfrmEmpresasGrupoFixoCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmEmpresasGrupoFixoCadDlgAux(QWidget* parent = nullptr);

    qint64 IdEmpresa = 0;
    vcl::DBComboEdit* cbCodigoGrupo;
    vcl::DBEdit* dbedtDescricao;

    void bbtnOkClick() override;
    void cbCodigoGrupoExit(QWidget* proximo);
    void cbCodigoGrupoButtonClick();

protected:
    void FormShow() override;

private:
    void limpaGrupo();
};

#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

// "Cadastro de PAT" of one year of a company: the two worker counts and the six percentages.
class TfrmEmpresasPATCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmEmpresasPATCad(QWidget* parent = nullptr);

    qint64 IdEmpresa = 0;
    vcl::DBEdit* dbedtAno;
    std::vector<vcl::DBEdit*> numeros;

    bool bbtnOkClick() override;
    void dbedtAnoExit(QWidget* proximo);
    void numeroExit(vcl::DBEdit* edit);

protected:
    void FormShow() override;
};

#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLabel;

// "Cadastro de P.A.T.": one year of the company's participation in the workers' food programme,
// with the workers by wage band and how the meals are served (percentages adding up to 100 at
// most). Posts into the company form's PAT lines.
class TfrmEmpresaPatCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmEmpresaPatCadDlgAux(QWidget* parent = nullptr);

    vcl::DBEdit* dbedtAno;
    vcl::DBRadioGroup* dbrgParticipa;
    vcl::DBEdit* dbedtMenor5SM;
    vcl::DBEdit* dbedtMaior5SM;
    vcl::DBEdit* dbedtServicoProprio;
    vcl::DBEdit* dbedtAdmCozinha;
    vcl::DBEdit* dbedtRefeicoesTransp;
    vcl::DBEdit* dbedtRefeicoesConvenio;
    vcl::DBEdit* dbedtCestaAlimentos;
    vcl::DBEdit* dbedtAlimConvenio;

    void bbtnOkClick() override;
    void dbedtAnoExit(QWidget* proximo);
    void dbrgParticipaClick();

protected:
    void FormShow() override;
    bool alterado() const override;

private:
    std::vector<vcl::DBEdit*> numeros() const;
    std::vector<vcl::DBEdit*> percentuais() const;
};

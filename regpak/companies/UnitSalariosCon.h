#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

// The salary table of the job titles ("Cadastro de Salários"): searched by job title, value or a
// period of dates; opens the automatic adjustment; prints the salaries per job title.
class TfrmSalariosCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmSalariosCon(QWidget* parent = nullptr);

    QRadioButton* rbtnData;
    QAction* tlbtnReajuste;
    QAction* mnuReajuste;

    // Report options.
    TFaixaCodigos* faixa;
    vcl::ComboEdit* cbCargoIni;
    vcl::ComboEdit* cbCargoFim;
    vcl::DateEdit* dtedtInicio;
    vcl::DateEdit* dtedtFim;

    void mnuAlterarClick() override;
    void mnuReajusteClick();
    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;
    void medtProcChange() override;
    void medtProcEnter() override;
    void shtRelatorioShow() override;

private:
};

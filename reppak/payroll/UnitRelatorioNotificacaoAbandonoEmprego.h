#pragma once
// "Notificação de Abandono de Emprego": the letter that summons chosen active employees, absent
// from work over a period, to come back within a number of days and justify the absences, on
// pain of dismissal for job abandonment; in one or more copies, two letters to a sheet.

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class QLabel;

class TfrmRelatorioNotificacaoAbandonoEmprego : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmRelatorioNotificacaoAbandonoEmprego(QWidget* parent = nullptr);
    // The reference is a day here, typed where the base asks for the month.
    vcl::DateEdit* dtRef;

    vcl::DateEdit* dedtInicioFalta;
    vcl::DateEdit* dedtFimFalta;
    vcl::MaskEdit* edtDiaRetorno;
    vcl::MaskEdit* edtQtdVias;

    void bbtnOkRelClick() override;
    // The active employees of the companies chosen.
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    // The day count zero-filled; more than ten days keeps the focus.
    void edtDiaRetornoExit(QWidget* proximo);

protected:
    void FormShow() override;
};

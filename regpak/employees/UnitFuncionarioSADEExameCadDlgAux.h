#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

// "Exames": one medical exam of the insured person (date, kind, observations), posted into the
// insured-person form's exam lines; one exam per day.
class TfrmFuncionarioSADEExameCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADEExameCadDlgAux(QWidget* parent = nullptr);

    vcl::DBDateEdit* dbdtDataExame;
    vcl::DBComboBox* dbcboTipoExame;
    vcl::DBMemo* dbmObservacao;

    void bbtnOkClick() override;

protected:
    void FormShow() override;
};

#pragma once
// "Periodo Aquisitivo": the dates of an acquisition period and the absences it deducts. The
// periods form fills it with the database's proposal and checks what was entered.

#include "forms/UnitFormPadrao.h"

#include "controls/ControlsFwd.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfrmLancamentoFeriasPeriodoAquisitivoCAD : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmLancamentoFeriasPeriodoAquisitivoCAD(QWidget* parent = nullptr);

    vcl::DateEdit* PERIODO_AQUIS_INI;
    vcl::DateEdit* PERIODO_AQUIS_FIM;
    QCheckBox* DESCONTA_FALTAS;
    QLineEdit* FALTA_NO_PERIODO;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    // The absences typed, 0 when empty or not a number.
    double Faltas() const;
    void setFaltas(double Valor);
    // The absences can be typed only while they are deducted.
    void DESCONTA_FALTASClick();

protected:
    void FormShow() override;
};

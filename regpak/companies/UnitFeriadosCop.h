#pragma once

#include <QDate>

#include "forms/UnitFormPadrao.h"

class QCheckBox;
class QDateEdit;
class QPushButton;

// "Copiar Feriados": copies the holidays of the chosen kinds from the year of the holiday that
// was current in the list into another year. Frees itself when it closes.
class TfrmFeriadosCop : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmFeriadosCop(const QDate& origem, QWidget* parent = nullptr);

    QDateEdit* dtpAnoOrigem;
    QDateEdit* dtpAnoDestino;
    QCheckBox* chkFederal;
    QCheckBox* chkEstadual;
    QCheckBox* chkMunicipal;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    void bbtnOkClick();

private:
    bool copia();
};

#pragma once

#include <QDate>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoRel.h"

// "Relatório - Admitidos e Demitidos": per company, the employees admitted and dismissed in a
// month with what the monthly CAGED report asks of them, opened by the head counts of the month's
// first and last day; a page per company with admissions or dismissals.
class TfrmAdmitidosDemitidosMesRel : public TfrmPadraoRel {
    Q_OBJECT
public:
    explicit TfrmAdmitidosDemitidosMesRel(QWidget* parent = nullptr);

    vcl::MonthEdit* medtMesAno;
    vcl::RadioGroup* rgroupOrdenarPor;
    // The month of the last valid OK, first and last day.
    QDate DataIni;
    QDate DataFim;

    void bbtnOkRelClick() override;
};

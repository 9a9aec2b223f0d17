#pragma once
// "Relatório Darf - Pis Sobre Folha": the DARF of the PIS on the payroll (revenue code 8301) of the
// chosen companies for one reference month, with the value the database sums from the movement of
// the payment kinds ticked, each guide printed in the number of copies asked.

#include <memory>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpresaFila.h"

class QCheckBox;

namespace vcl {
class ReportTable;
}

class TfrmRelatorioDarfPisFolha : public TfrmPadraoSelecaoEmpresaFila {
    Q_OBJECT
public:
    explicit TfrmRelatorioDarfPisFolha(QWidget* parent = nullptr);

    vcl::MonthEdit* dtRef;
    vcl::DateEdit* dtVenc;
    QCheckBox* cbMensal;
    QCheckBox* cbSemanal;
    QCheckBox* cbQuinzenal;
    QCheckBox* cbAvulsa;
    QCheckBox* cb13Sal;
    vcl::DBRadioGroup* rgVenc;
    vcl::DBEdit* edtObservacao;
    vcl::DBEdit* numVias;

    // The guides of the last print, each as many times as the copies asked.
    std::shared_ptr<vcl::ReportTable> Guias;

    void bbtnOkRelClick() override;

protected:
    void FormShow() override;

private:
    vcl::RecordSet tabGuia;
};

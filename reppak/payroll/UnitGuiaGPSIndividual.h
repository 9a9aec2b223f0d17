#pragma once
// "GPS Individual": one social-security guide (GPS) for each chosen partner, self-employed person
// or domestic worker, with the INSS the month's movement holds for the kinds of payroll chosen.
// Guides of 29,00 or less are held back unless the user lets them through.

#include <memory>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class QGroupBox;

namespace vcl {
class ReportTable;
}

class TfrmGuiaGPSIndividual : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmGuiaGPSIndividual(QWidget* parent = nullptr);

    vcl::DBComboBox* ComBoxFolha;
    QGroupBox* gbVencGuia;
    vcl::DBComboBox* ComboBoxVencGuia;
    vcl::DBEdit* EditObserv;

    // The guides read by the last Ok, and those handed to the template.
    std::shared_ptr<vcl::ReportTable> tabGPSIndividual;
    std::shared_ptr<vcl::ReportTable> GuiasImpressas;

    void bbtnOkRelClick() override;
    // The persons and cost centres with movement of the kinds of payroll chosen; the company and
    // the kind must be chosen first.
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;

protected:
    void FormShow() override;

private:
    // The payment kinds of the kind of payroll chosen, as the dialogs read them.
    QString pagamentos() const;
    // The domestic workers' guides (code 1600) of a competence the DAE pays taken out, their persons
    // named; false when no guide is left.
    bool SemGuiaDomestica(vcl::ReportTable& Guias, const QDate& Competencia);

    vcl::RecordSet tabGuia;
};

#pragma once
// "Planilha de Lançamentos": a blank sheet of the month's events to be written by hand, one framed
// box per active person with code, name, salary and cost centre, three across and six or nine to a
// page, a page per company (or company and cost centre) filled up with empty boxes.

#include <memory>

#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

namespace vcl {
class ReportDataSource;
class ReportTable;
}  // namespace vcl

class TfrmPlanilhaLancamentos : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmPlanilhaLancamentos(QWidget* parent = nullptr);

    vcl::DBComboBox* cmbQuadros;
    // The boxes of the last print in the order they print; a filler box has its company and cost
    // centre and no person.
    std::shared_ptr<vcl::ReportTable> cdsDados;

    // Separating by cost centre orders by it: the order is then fixed.
    void cbSeparaCCustoExit();
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    void bbtnOkRelClick() override;
    // Fills cdsDados from the sheet's rows (in print order) for n boxes per page, each group filled
    // up to the end of its last page; an n other than 6 or 9 fills nothing.
    void geraRelatorio(const vcl::ReportDataSource& linhas, int n);

protected:
    void FormShow() override;

private:
    bool separaCC() const;
    vcl::RecordSet tabPlanilha;  // QUADROS "6" or "9"
};

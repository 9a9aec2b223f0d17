#pragma once
// "Lançamento Digitado": the events typed as launches for the monthly or advance payment of the
// chosen persons, by company, person and cost centre, with the events the calculation adds on its
// own (fixed events of the person and of the company, the union's automatic codes) under each
// person; those alone when nothing was typed.

#include <memory>

#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

namespace vcl {
class ReportDataSource;
class ReportRow;
class ReportTable;
}  // namespace vcl

class TfrmRelatorioLancamentoDigitado : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmRelatorioLancamentoDigitado(QWidget* parent = nullptr);

    vcl::DBCheckBox* ckbFixosEmpresa;
    vcl::DBCheckBox* ckbFixosFuncionario;
    vcl::DBCheckBox* ckbCAS;
    // The automatic events of every chosen person, listed when nothing was typed.
    std::shared_ptr<vcl::ReportTable> cdsEventosAutomaticos;
    // The statement of the last print's launches, and its values.
    QString SQLRelatorio;
    QVariantMap ParametrosRelatorio;

    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    void bbtnOkRelClick() override;
    // Fills cdsEventosAutomaticos with the automatic events of each chosen person.
    void apenasEventosAutomaticos();
    // The automatic events of the person of a launch row.
    std::shared_ptr<vcl::ReportDataSource> dsLinkDataChange(const vcl::ReportRow& lancamento);

protected:
    void FormShow() override;

private:
    qint64 tipoPagamento() const;  // 1090 monthly ticked, else 1089
    bool automaticos() const;      // any of the three boxes ticked
    std::shared_ptr<vcl::ReportTable> eventosAutomaticos(qint64 empresa, qint64 funcionario) const;
    vcl::RecordSet tabImprimir;
};

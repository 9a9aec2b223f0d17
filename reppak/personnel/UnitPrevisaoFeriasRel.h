#pragma once

#include <memory>

#include "personnel/UnitRelatorioSelecaoMultiRel.h"


namespace vcl {
class RadioGroup;
class ReportTable;
}

// "Previsão de Férias" over the selection: the persons without a dismissal whose vacation is due,
// coming due or both at a date, by company, kind of person and, when asked, cost centre. The
// template gets each listed person's acquisition period as "PeriodosAquisitivos".
class TfrmPrevisaoFeriasRel : public TfrmRelatorioSelecaoMultiRel {
    Q_OBJECT
public:
    explicit TfrmPrevisaoFeriasRel(QWidget* parent = nullptr);
    // The reference is a day here, typed where the base asks for the month.
    vcl::DateEdit* dtRef;

    vcl::RadioGroup* RGTipoFerias;

    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void FormShow() override;
    void Valida(TErrosBotaoOk& erros) override;
    bool Prepara() override;

private:
    // "Totalizar" only while separated by cost centre.
    void cbSeparaCCustoClick();
    std::shared_ptr<vcl::ReportTable> m_periodos;
};

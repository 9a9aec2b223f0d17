#pragma once
// "GPS Avulsa": a social-security guide (GPS) whose payment code, competence and values the user
// types, printed for the company itself or once for each chosen insured person of the company.

#include <memory>

#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class QRadioButton;

namespace vcl {
class ReportTable;
}

class TfrmGuiaGPSAvulsa : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmGuiaGPSAvulsa(QWidget* parent = nullptr);

    // The guide of the company, or those of the chosen insured persons (S.A.D.E.).
    QRadioButton* rbSelecaoEmp;
    QRadioButton* rbSelecaoSADE;
    vcl::DBEdit* MaskEditTelefone;
    vcl::DBEdit* EditCodigoPagamento;
    vcl::MonthEdit* dbeDataEmissao;
    vcl::DBCurrencyEdit* CurrencyEditValorINSS;
    vcl::DBCurrencyEdit* CurrencyEditOutrasEntidades;
    vcl::DBCurrencyEdit* CurrencyEditATMultaJuros;
    vcl::DBCurrencyEdit* CurrencyEditValorTotal;
    vcl::DBEdit* EditObserv;

    // The contributors of the last guides handed to the template.
    std::shared_ptr<vcl::ReportTable> Guias;

    void bbtnOkRelClick() override;
    // The company's telephone, as the guide prints it, once its code is typed.
    void ComboEditSelecaoEmpresaFilaExit() override;
    void rbSelecaoEmpExit();
    // The persons and cost centres of the company's registry, whatever was paid.
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;

protected:
    void FormShow() override;

private:
    vcl::RecordSet tabGuia;
};

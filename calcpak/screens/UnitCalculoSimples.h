#pragma once
// "Calculo": the batch calculation of one payment (kind, reference month, payment date, sequence)
// over the chosen companies, cost centres and active employees; "&Calcular" runs it in the
// progress dialog.

#include "calculo/UnitTiposCalculo.h"
#include "controls/ControlsFwd.h"
#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class QCheckBox;

class TfrmCalculoSimples : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmCalculoSimples(QWidget* parent = nullptr);

    QLabel* lblreferencia;
    vcl::MonthEdit* dteMesRef;
    QLabel* lblDataPagamento;
    vcl::DateEdit* dtePagamento;
    QGroupBox* GBox13Sal;
    vcl::DBRadioGroup* RG13SalarioParcelas;
    vcl::DBRadioGroup* RGCalcularMedia;
    vcl::DBRadioGroup* RGDiscriminarMedia;
    vcl::DBCheckBox* CheckBoxRecalcular;
    // Shown; the batch run keeps the engine's own choice of retroactive complements.
    vcl::DBCheckBox* CheckBoxGerarComplementoRetroativo;

    // The kind of the box checked (without the complement).
    TTipoPagamento TipoPagamento = tpMensal;

    // Exactly one kind box is checked, the clicked one; the sequence list follows the kind.
    void OnlyCanBeOne(vcl::DBCheckBox* Caixa);
    void cb13SalExit();
    void RG13SalarioParcelasClick();
    void RGCalcularMediaClick();
    void dteMesRefChange();
    // False, after "Data inválida!", for a date before October 1998.
    bool dtePagamentoExit(QWidget* Proximo);

    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    TPeriodoIniFin get_Periodo() const override;
    void bbtnOkRelClick() override;

    // The kind the run calculates: the box's, or its complement when the complement box is checked.
    TTipoPagamento TipoDoCalculo() const;

protected:
    void FormShow() override;

private:
    QString opcao(const char* Coluna) const;

    vcl::RecordSet tabCalculo;
    bool m_clicando = false;  // the kind boxes' handler does not re-enter itself
};

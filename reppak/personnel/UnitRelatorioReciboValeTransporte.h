#pragma once

#include <QVariantMap>

#include <vector>

#include "core/Currency.h"
#include "personnel/UnitRelatorioSelecaoMultiRel.h"

class QCheckBox;
class QLineEdit;

namespace vcl {
class CurrencyEdit;
class MaskEdit;
class ReportTable;
}

// "Recibo de Vale Transporte": the transport-voucher receipt of the chosen persons at a date, for
// a number of working days: each one's base salary, the share of it the registry's percentage
// gives, the vouchers' cost, the deduction and the company's cost. With one person chosen the
// figures show in the form, where the deduction and the company's cost may be changed.
class TfrmReciboValeTransporte : public TfrmRelatorioSelecaoMultiRel {
    Q_OBJECT
public:
    explicit TfrmReciboValeTransporte(QWidget* parent = nullptr);

    QLineEdit* EditDias;
    vcl::CurrencyEdit* CurrencyEditSalBase;
    vcl::CurrencyEdit* CurrencyEditVTransp;
    vcl::CurrencyEdit* CurrencyEditPorcentSalBase;
    vcl::CurrencyEdit* CurrencyEditVrDesc;
    vcl::CurrencyEdit* CurrencyEditEmpresa;
    vcl::MaskEdit* edtQtdVias;
    QCheckBox* checkImprimeDemitido;
    QLineEdit* MemoObs;

    // One person's figures. The share is rounded once to cents, half to even; the employee never
    // pays more than the vouchers cost.
    struct Valores {
        vcl::Currency salarioBase;
        vcl::Currency percentual;
        vcl::Currency parte;       // of the base salary
        vcl::Currency desconto;    // what the receipt deducts
        vcl::Currency empresa;     // what the company bears
    };
    static vcl::Currency Parte(vcl::Currency salarioBase, vcl::Currency percentual);
    static void Divide(Valores& v, vcl::Currency custo);

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void FormShow() override;
    void Valida(TErrosBotaoOk& erros) override;
    bool Prepara() override;

private:
    // The base salary at a date (hourly: times the weekly hours and the weeks) and the percentage.
    Valores valoresBase(qint64 funcionario, const QDate& data) const;
    // The vouchers of the person at the reference date for the days typed.
    vcl::Currency custo(qint64 funcionario) const;
    void EditDiasExit();
    void habilitaValores();
    void dtRefChange();
    void cbSeparaCCustoChange();
    // The rows of the persons the receipt is printed for, their figures in m_dados.
    void montaRelatorio(std::vector<QVariantMap>& funcionarios);
    std::shared_ptr<vcl::ReportTable> m_dados;
    bool m_flagValeTransporte = false;
};

#pragma once
// The launch wizard of the 13th salary (or its complement): the instalment chooses the payment's
// sequence and what the calculation pays; the averages are calculated and itemised as chosen on
// the first page. Its entries show no cost centres.

#include "screens/UnitLancamentoCalculoPadrao.h"

namespace vcl {
class RadioGroup;
}

class TfrmLancamentoCalculo13Salario : public TfrmLancamentoCalculoPadrao {
    Q_OBJECT
public:
    explicit TfrmLancamentoCalculo13Salario(QWidget* parent = nullptr);

    vcl::RadioGroup* RG13SalarioParcelas;
    vcl::RadioGroup* RGCalcularMedia;
    vcl::RadioGroup* RGDiscriminarMedia;

    int SequenciaDoPagamento() const override;

    void RG13SalarioParcelasClick();
    void RGCalcularMediaClick();

protected:
    void FormShow() override;
    QString PrefixoTituloEntrada() const override;
    void AntesDeAvancar() override;
    void PreparaEntrada(TfrmPadraoLancamentoEventoCon& Entrada, TCalculo& Calculo) override;
};

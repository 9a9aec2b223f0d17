#pragma once
// The launch wizard of the monthly payment (or its complement); its employees' entries show the
// payment date, and it opens the batch launch and the batch removal for its payment.

#include "screens/UnitLancamentoCalculoPadrao.h"

class TfrmLancamentoCalculoMensal : public TfrmLancamentoCalculoPadrao {
    Q_OBJECT
public:
    explicit TfrmLancamentoCalculoMensal(QWidget* parent = nullptr);

    // "Lote [home]" and "Excluir Eventos [end]": the batch launch and the batch removal of the
    // payment, after which the list is read again.
    void sbEditAddEventosFuncionariosClick() override;
    void sbEditExcluiEventosClick() override;

protected:
    void PreparaEntrada(TfrmPadraoLancamentoEventoCon& Entrada, TCalculo& Calculo) override;
};

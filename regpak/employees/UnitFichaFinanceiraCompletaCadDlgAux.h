#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class QLabel;

// One line of a movement entered by hand: cost centre (optional), event, reference, value and
// base value. A new line keeps the dialog open for the next one until Cancel; a changed line
// keeps its cost centre and event.
class TfrmFichaFinanceiraCompletaCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    TfrmFichaFinanceiraCompletaCadDlgAux(vcl::RecordSet& linhas, bool inclusao, QWidget* parent = nullptr);
    // Opened by its name alone it has no movement to edit: it says so and closes.
    explicit TfrmFichaFinanceiraCompletaCadDlgAux(QWidget* parent = nullptr);

    vcl::ComboEdit* cbCentroCusto;
    QLabel* edtCentroCusto;
    vcl::ComboEdit* cbEvento;
    QLabel* edtEvento;
    vcl::DBCurrencyEdit* dbedtReferencia;
    vcl::DBCurrencyEdit* dbedtValor;
    vcl::DBCurrencyEdit* dbedtValorBase;

    void bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void cbCentroCustoExit(QWidget* proximo);
    void cbEventoExit(QWidget* proximo);

protected:
    void FormShow() override;

private:
    void novaLinha();
    // Another line of the movement with this cost-centre code and event code.
    bool duplicada(const QString& centroCusto, const QString& evento) const;

    vcl::RecordSet& m_linhas;
    bool m_inclusao;
};

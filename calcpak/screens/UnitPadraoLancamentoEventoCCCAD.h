#pragma once
// The dialog of one launched cost centre (its code and the days worked in it), working on its
// owner's cost-centre row, which the owner posts or cancels afterwards.

#include "controls/ControlsFwd.h"
#include "forms/UnitFormPadrao.h"
#include "screens/UnitPadraoLancamentoEventoCAD.h"

class QLabel;
class QPushButton;

class TfrmPadraoLancamentoEventoCCCad : public TFormPadrao {
    Q_OBJECT
public:
    TfrmPadraoLancamentoEventoCCCad(TDonoLancamento& Dono, QWidget* parent);

    QLabel* lblCentroCusto;
    vcl::DBComboEdit* EdtCentroCusto;
    QLabel* dbtCentroCusto;
    QLabel* lblReferencia;
    vcl::DBCurrencyEdit* edtReferencia;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;

    void bbtnOkClick();
    void EdtCentroCustoButtonClick();
    bool EdtCentroCustoExit(QWidget* Proximo);

protected:
    void FormShow() override;

private:
    TDonoLancamento& m_dono;
};

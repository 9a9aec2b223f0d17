#pragma once
// Removes the chosen events (codes only) from the launches of many employees of one company, in
// every cost centre, and recalculates those whose launches changed. The monthly wizard opens it
// for its company and payment; the selection is the batch launch's.

#include "screens/UnitPadraoLancamentoLoteCon.h"

class TfrmPadraoExclusaoLoteCon : public TfrmPadraoLancamentoLoteCon {
    Q_OBJECT
public:
    explicit TfrmPadraoExclusaoLoteCon(QWidget* parent = nullptr);

    // The event lookup on a new row; a cancelled lookup adds nothing.
    void sbtAddEventoClick() override;
    // The current event row goes at once, without a question.
    void sbtDeleteEventoClick() override;
    void GridLancamentoDblClick() override {}
    void bbtnOkRelClick() override;

protected:
    void MontaGrade() override;
};

#pragma once
// The launch wizard of the salary advance (or its complement). The retroactive-complement box is
// shown, but the advance keeps the engine's own choice.

#include "screens/UnitLancamentoCalculoPadrao.h"

class TfrmLancamentoCalculoAdiantamento : public TfrmLancamentoCalculoPadrao {
    Q_OBJECT
public:
    explicit TfrmLancamentoCalculoAdiantamento(QWidget* parent = nullptr);
};

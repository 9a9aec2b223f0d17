#pragma once
// The launch wizard of the one-off payment (or its complement).

#include "screens/UnitLancamentoCalculoPadrao.h"

class TfrmLancamentoCalculoAvulso : public TfrmLancamentoCalculoPadrao {
    Q_OBJECT
public:
    explicit TfrmLancamentoCalculoAvulso(QWidget* parent = nullptr);
};

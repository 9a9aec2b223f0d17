#pragma once

#include "forms/UnitPadraoCodigos.h"

// The schedule list ("Cadastro de Horários"): times shown "HH:mm", the break as start - end,
// the rest day by its text.
class TfrmHorariosCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmHorariosCon(QWidget* parent = nullptr);

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
};

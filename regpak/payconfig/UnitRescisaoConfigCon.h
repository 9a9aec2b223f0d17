#pragma once

#include "forms/UnitPadraoCon.h"

// "Configuração de Rescisão": the termination configurations with their codes in words; no report.
class TfrmRescisaoConfigCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmRescisaoConfigCon(QWidget* parent = nullptr);

    void mnuAlterarClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
};

#pragma once

#include "forms/UnitPadraoCon.h"

// The company lists ("Cadastro de Filas"): name and number of member companies; no report.
class TfrmFilasCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmFilasCon(QWidget* parent = nullptr);

    void mnuAlterarClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void PreparaCadastro(TfrmPadraoCad* cadastro) override;
    void ProcuraExibida(bool visivel) override;
};

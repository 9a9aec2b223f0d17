#pragma once

#include "forms/UnitPadraoCon.h"

// "Configuração de Layouts": the accounting-export layouts, fixed or delimited. Nothing to print.
class TfrmConfiguracaoLayoutCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoLayoutCon(QWidget* parent = nullptr);

    void mnuExcluirClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    QString PerguntaExclusao() const override;
};

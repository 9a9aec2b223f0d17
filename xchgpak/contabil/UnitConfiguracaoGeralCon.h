#pragma once

#include "forms/UnitPadraoCon.h"

// "Configuração Geral ": the accounts and history each payroll event is posted to, for every
// company alike. Searched by the event's code or description; nothing to print.
class TfrmConfiguracaoGeralCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoGeralCon(QWidget* parent = nullptr);

protected:
    TfrmPadraoCad* CriaCadastro() override;
    QString PerguntaExclusao() const override;
};

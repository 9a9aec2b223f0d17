#pragma once
// "Dados Pessoais": every person of the database with its number of engagements, searched by
// name, C.P.F., R.G. or P.I.S.; a person without engagements may be deleted.

#include "forms/UnitPadraoCon.h"

class QRadioButton;

class TfrmDadosPessoaisCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmDadosPessoaisCon(QWidget* parent = nullptr);

    QRadioButton* rbtnCPF;
    QRadioButton* rbtnRG;
    QRadioButton* rbtnPIS;

    void mnuExcluirClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void rbtnCodigoClick() override;
};

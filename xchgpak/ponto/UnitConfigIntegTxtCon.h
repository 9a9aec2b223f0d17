#pragma once

#include "forms/UnitPadraoCon.h"

// "Configuração Integração TXT": the descriptions of text files the user keeps, searched by code
// or title. Each is kept, with its fields, in TfrmConfigIntegTxtCad.
class TfrmConfigIntegTxtCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmConfigIntegTxtCon(QWidget* parent = nullptr);

protected:
    TfrmPadraoCad* CriaCadastro() override;
};

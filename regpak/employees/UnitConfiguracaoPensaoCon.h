#pragma once

#include "forms/UnitPadraoCodigos.h"

// The list of alimony configurations ("Configuração de Pensão"), printed by code range.
class TfrmConfiguracaoPensaoCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoPensaoCon(QWidget* parent = nullptr);

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
};

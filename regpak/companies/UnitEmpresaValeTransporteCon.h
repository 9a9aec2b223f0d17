#pragma once

#include "forms/UnitPadraoCodigos.h"

// "Cadastro de Empresa Vale Transporte": the transport-voucher operators, searched by code or
// name and printed by code range in code or name order.
class TfrmEmpresaValeTransporteCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmEmpresaValeTransporteCon(QWidget* parent = nullptr);

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
};

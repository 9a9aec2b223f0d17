#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

// The city list ("Cadastro de Cidades"): code or name-and-state search, and the city report.
class TfrmCidadesCon : public TfrmPadraoConFaixa<TfrmPadraoCon> {
    Q_OBJECT
public:
    explicit TfrmCidadesCon(QWidget* parent = nullptr);

    vcl::MaskEdit* medtUf;

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void ProcuraExibida(bool visivel) override;
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;
    void medtProcChange() override;
    void medtProcEnter() override;

private:
    void montaValores();
    void limpaPesquisa();
};

#pragma once

#include "forms/UnitPadraoCon.h"

class QComboBox;
class TFaixaCodigos;

namespace vcl {
class ComboEdit;
class MaskEdit;
}  // namespace vcl

// The city list ("Cadastro de Cidades"): code or name-and-state search, and the city report.
class TfrmCidadesCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmCidadesCon(QWidget* parent = nullptr);

    vcl::MaskEdit* medtUf;
    TFaixaCodigos* faixa;
    vcl::ComboEdit* cbCodIni;
    vcl::ComboEdit* cbCodFin;
    QComboBox* cmbboxOrdem;

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void ProcuraExibida(bool visivel) override;
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;
    void medtProcChange() override;
    void medtProcEnter() override;
    void shtRelatorioShow() override;

private:
    void montaValores();
    void limpaPesquisa();
};

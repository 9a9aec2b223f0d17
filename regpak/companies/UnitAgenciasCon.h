#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCon.h"

class QLabel;

// The bank branch list ("Cadastro de agências"): search by branch code or description, and the
// branch report filtered by bank or by a range of branch codes.
class TfrmAgenciasCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmAgenciasCon(QWidget* parent = nullptr);

    vcl::RadioGroup* rgFiltro;   // "Banco" or "Agência"
    QLabel* lblCodIni;
    vcl::ComboEdit* cbCodIni;
    QLabel* lblCodFin;
    vcl::ComboEdit* cbCodFin;
    vcl::RadioGroup* rgOrdem;    // "Código" or "Nome"

    void bbtnOkRelClick() override;
    void rgFiltroClick();

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void shtRelatorioShow() override;

private:
    bool filtroBanco() const;
    void codigoRelatorioExit(vcl::ComboEdit* edit);
    void consultaCodigoRelatorio(vcl::ComboEdit* edit);
};

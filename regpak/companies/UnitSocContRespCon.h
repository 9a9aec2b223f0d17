#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCon.h"

class QCheckBox;

// The list of partners, accountants and responsible persons ("Cadastro de Sócios, Contadores e
// Responsáveis"): search by code or name, and the report by code range and role.
class TfrmSocContRespCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmSocContRespCon(QWidget* parent = nullptr);

    vcl::ComboEdit* cbCodIni;
    vcl::ComboEdit* cbCodFin;
    vcl::RadioGroup* rgOrdem;   // "Código" or "Nome"
    QCheckBox* chkSocio;
    QCheckBox* chkContador;
    QCheckBox* chkResponsavel;

    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void PreparaCadastro(TfrmPadraoCad* cadastro) override;
    void shtRelatorioShow() override;

private:
    void codigoRelatorioExit(vcl::ComboEdit* edit);
    void consultaCodigoRelatorio(vcl::ComboEdit* edit);
};

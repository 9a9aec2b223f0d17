#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCon.h"

class QComboBox;
class QRadioButton;

// "Cadastro de Código de Afastamento Configuração": the leave-code configurations by code and
// start date, searched by code, description or a period; prints them grouped by code.
class TfrmCodigoAfastamentoCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmCodigoAfastamentoCon(QWidget* parent = nullptr);

    QRadioButton* rbtnData;
    vcl::ComboEdit* cbeCodigoRel;
    QComboBox* cmbboxOrdem;
    vcl::DateEdit* dtedtInicio;
    vcl::DateEdit* dtedtFim;

    void mnuAlterarClick() override;
    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;
    void shtRelatorioShow() override;
};

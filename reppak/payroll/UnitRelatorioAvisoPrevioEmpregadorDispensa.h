#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

class QCheckBox;
class QGroupBox;

// "Aviso prévio do empregador para dispensa do empregado": the employer's notice of dismissal,
// worked (with the two-hour daily reduction or the days off) or indemnified, in copies.
class TfrmRelatorioAvisoPrevioEmpregadorDispensa : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioAvisoPrevioEmpregadorDispensa(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditAviso;
    vcl::RadioGroup* RadioGroupTipo;
    QGroupBox* gbObservacao;
    vcl::MaskEdit* EditObs;
    QGroupBox* gbOpcoes;
    QCheckBox* chkReducao;
    QCheckBox* chkFalta;
    vcl::MaskEdit* EditNumero;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;

private:
    void RadioGroupTipoClick();
    void chkReducaoClick();
    void chkFaltaClick();
    // "Reducao", "Falta" or "Nenhum"; an indemnified notice has no options.
    QString opcoes() const;
};

#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

class QLineEdit;

// "Acordo Judicial": the court settlement of a termination, with the highest pay, the dates of the
// notice and of the leave, the SEFIP kind of dismissal and the RAIS cause.
class TfrmRelatorioAcordoJudicial : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioAcordoJudicial(QWidget* parent = nullptr);

    vcl::CurrencyEdit* CurrencyEditMaiorRemuneracao;
    vcl::DateEdit* dbeDataAviso;
    vcl::DateEdit* dbeDataAfast;
    vcl::MaskEdit* EditCodigoAfast;
    vcl::ComboEdit* ComboBoxCodCausaAfast;
    QLineEdit* edtDescricaoCausaAfast;

    void ReportParametersLoad(vcl::Report& report) override;
    // The cause picked in the dialog (the button or F2).
    void ComboBoxCodCausaAfastButtonClick();
    // The cause typed looked up; none of that code clears code and description.
    void ComboBoxCodCausaAfastExit(QWidget* proximo);

protected:
    void Valida(TErrosBotaoOk& erros) override;
};

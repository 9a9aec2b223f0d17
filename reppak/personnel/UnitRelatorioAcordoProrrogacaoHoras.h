#pragma once

#include "personnel/UnitDocumentoFuncionario.h"

namespace vcl {
class CurrencyEdit;
}

// "Acordo de prorrogação de horas": the agreement extending the working day, with the normal and
// extra hours (in figures and in words), the extension, its term, the new schedule and a clause.
class TfrmRelatorioAcordoProrrogacaoHoras : public TfrmDocumentoFuncionario {
    Q_OBJECT
public:
    explicit TfrmRelatorioAcordoProrrogacaoHoras(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditReferencia;
    vcl::CurrencyEdit* CurrencyEditNormal;
    vcl::CurrencyEdit* CurrencyEditExtra;
    vcl::MaskEdit* MaskEditProrroga;
    vcl::MaskEdit* MaskEditPrazo;
    vcl::DBMemo* MemoNovoHorario;
    vcl::DBMemo* MemoClausula;

    void ReportParametersLoad(vcl::Report& report) override;

protected:
    void Valida(TErrosBotaoOk& erros) override;
};

// Hours in words, as the agreements write them: "quarenta e quatro", "um vírgula cinquenta".
QString HorasExtenso(const QString& horas);

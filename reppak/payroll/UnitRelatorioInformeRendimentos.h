#pragma once

#include "payroll/UnitRelatorioMovimento.h"

class QLineEdit;

// "Informe Rendimento": the yearly statement of income and income tax withheld that an employer
// hands to each person, one page per person, its groups and lines those of an income-statement
// layout, for the calendar year before the emission date.
class TfrmInformeRendimento : public TfrmRelatorioMovimento {
    Q_OBJECT
public:
    explicit TfrmInformeRendimento(QWidget* parent = nullptr);

    vcl::DateEdit* DateEditEmissao;
    QLineEdit* edtAnoRef;
    vcl::DBEdit* EditNaturezaRendimento;
    vcl::DBComboBox* ComBoxAbonoFerias;
    vcl::DBEdit* edtCampoOutros;
    vcl::ComboEdit* dbedtCodigo;
    QLineEdit* edtDescLayoutRendimento;

    // 1 January to 31 December of the reference year; without one, the payroll period of dtRef.
    TPeriodoIniFin get_Periodo() const override;
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;

    // The emission date goes to the month; the reference year is the year before it.
    void DateEditEmissaoChange();
    void DateEditEmissaoExit(QWidget* proximo);
    // What the year asks of the vacation-bonus choice and of field 07.
    void edtAnoRefChange();
    void dbedtCodigoButtonClick();
    void dbedtCodigoExit(QWidget* proximo);

protected:
    void FormShow() override;
    void Valida(TErrosBotaoOk& erros) override;
    QString Select() const override;
    // The procedure takes the year.
    TSQLCondicoes CondicaoPeriodo() const override { return {}; }
    TSQLCondicoes Condicoes() const override;
    QString Ordem() const override;
    QString Modelo() const override;
    void Variaveis(vcl::Report& relatorio) const override;

private:
    int ano() const;  // 0 when the field holds no year
    QString codigoLayout() const;
};

#pragma once

#include "core/Currency.h"
#include "payroll/UnitRelatorioMovimento.h"

// "Relação Bancária": the net pay of one month per person with bank, branch and account, for a
// deposit or cheques numbered over the whole listing, optionally with the transport voucher the
// company pays in cash added.
class TfrmRelatorioRelacaoBancaria : public TfrmRelatorioMovimento {
    Q_OBJECT
public:
    explicit TfrmRelatorioRelacaoBancaria(QWidget* parent = nullptr);

    vcl::DBEdit* EditCheque;
    vcl::DBComboBox* cbSeparaAgencia;
    vcl::DBCheckBox* cbOrdenarAgencia;
    vcl::DBComboBox* cbImprimirVale;
    vcl::DBEdit* EditDias;

    void cb13SalClick() override;
    void cbSeparaAgenciaClick();
    void cbImprimirValeClick();

    // The transport voucher a person's pay gets in cash: the month's ride cost (rides a day x
    // fare x days) when the discount's ceiling (monthly salary x percentage / 100) falls short of
    // it, else nothing. An hourly salary's month is salary x weekly hours x weeks.
    struct Vale {
        vcl::Currency salario;
        bool horista = false;
        vcl::Currency jornadaSemanal;
        vcl::Currency semanas;
        vcl::Currency percentual;
        vcl::Currency custoDiario;  // rides a day x fare, summed over the rides
    };
    static vcl::Currency SalarioMensal(const Vale& v);
    static vcl::Currency CusteioEmpresa(const Vale& v, int dias);

protected:
    void FormShow() override;
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    void Valida(TErrosBotaoOk& erros) override;
    QString Select() const override;
    TSQLCondicoes Condicoes() const override;
    TSQLCondicoes CondicaoSequencia() const override;
    QString Ordem() const override;
    QString Modelo() const override;
    void Variaveis(vcl::Report& relatorio) const override;
    bool Imprime(vcl::Report& relatorio, const std::shared_ptr<vcl::ReportTable>& linhas) override;

private:
    // The persons and payments chosen, without the net's events.
    TSQLCondicoes selecao() const;
    // Sequences 1 and 2 together: the 13th salary's two instalments, or "1-2" chosen.
    bool duasSequencias() const;
    bool todasSequencias(TfrmPadraoSelecaoDlgAux& dialogo, bool carregado) const;
    // The voucher of a person at the month's last day.
    Vale vale(qint64 pessoa, QDate data) const;
};

#pragma once

#include "payroll/UnitRelatorioMovimento.h"

// "Sindicais": the list a company sends to an employees' union for one month: per company, event
// group and union (and cost centre when separated), the employees with job title, base salary and
// the amount of the group's events in their movement, every payment kind together.
class TfrmRelatorioSindicais : public TfrmRelatorioMovimento {
    Q_OBJECT
public:
    explicit TfrmRelatorioSindicais(QWidget* parent = nullptr);

    vcl::ComboEdit* ComboEditSelecaoGruposEventos;
    vcl::ComboEdit* ComboEditSelecaoSindicatos;
    vcl::DBComboBox* ComboBoxOrdem;

    // The chosen unions (ID, COD_SINDICATOS, NOM_SINDICATOS, TIPO) and event groups (ID,
    // COD_GRUPOSEVENTOS, DESC_GRUPOSEVENTOS).
    std::vector<QVariantMap> SindicatosClientDataSet;
    std::vector<QVariantMap> GruposEventosClientDataSet;

    // The dialogs, as the selectors open them (button, F2, double click, space).
    void ComboEditSelecaoSindicatosButtonClick();
    void ComboEditSelecaoGruposEventosButtonClick();
    // Another company or list empties both choices.
    void odTreeComboBoxEmpresasFilasChange() override;
    // The cost centres with movement in the month of any payment kind.
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void Valida(TErrosBotaoOk& erros) override;
    QString Select() const override;
    // The procedure takes the month.
    TSQLCondicoes CondicaoPeriodo() const override { return {}; }
    TSQLCondicoes Condicoes() const override;
    QString Agrupamento() const override;
    QString Ordem() const override;
    QString Modelo() const override;

private:
    // Opens the dialog over the statement and keeps what was ticked, shown as a count.
    void seleciona(TfrmPadraoSelecaoDlgAux& dialogo, const QString& sql, std::vector<QVariantMap>& escolhidos);
    void mostraEscolhas();
};

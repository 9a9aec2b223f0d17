#pragma once
// "Aviso e Recibo de Férias": for each stored vacation of the chosen employees whose movement is
// of the reference month, the statutory notice with the periods, the absences, the base salary,
// the events, the totals and the net in words, then the receipt, under it or on a page of its own.

#include "personnel/UnitRelatorioSelecao.h"

class QComboBox;
class QGroupBox;

class TFrmRelatorioAvisoReciboFerias : public TfrmRelatorioSelecao {
    Q_OBJECT
public:
    explicit TFrmRelatorioAvisoReciboFerias(QWidget* parent = nullptr);

    QGroupBox* gbDatas;
    vcl::DateEdit* dbeDataAviso;
    vcl::DateEdit* dbeDataRecibo;
    QGroupBox* gbSeparar;
    QComboBox* CBSepararRecibo;

    // The vacation movement of the month (kind 6, not a complement, first sequence).
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    void bbtnOkRelClick() override;

protected:
    QString Modelo() const override { return QStringLiteral(":/reports/RelatorioAvisoReciboFerias.json"); }
    QString Statement(QVariantMap& valores) const override;
    void Variaveis(vcl::Report& relatorio) const override;
    void Valida(TErrosBotaoOk& erros) override;
    void CompletaLinhas(vcl::ReportTable& linhas) override;

private:
    // One employee chosen: the dates of the notice and of the receipt of his vacation of the month,
    // read once for each employee chosen, then the user's; several or none: both empty and disabled.
    void atualizaDatas();
    // The one employee chosen; -1 when there are none or several.
    qint64 funcionarioUnico() const;
    qint64 m_datasDe = -1;  // whose dates the edits hold
};

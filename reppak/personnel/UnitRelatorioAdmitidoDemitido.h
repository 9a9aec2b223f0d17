#pragma once

#include "personnel/UnitRelatorioSelecao.h"

// "Admitidos e Demitidos no mês": the employees of the chosen companies (and cost centres) admitted
// or dismissed in the month, a page per company, or per company and cost centre, each opened by
// its head counts of the month's first and last day.
class TfrmRelatorioAdmitidoDemitido : public TfrmRelatorioSelecao {
    Q_OBJECT
public:
    explicit TfrmRelatorioAdmitidoDemitido(QWidget* parent = nullptr);

protected:
    QString Modelo() const override { return QStringLiteral(":/reports/RelatorioAdmitidoDemitido.json"); }
    QString Statement(QVariantMap& valores) const override;
    void Variaveis(vcl::Report& relatorio) const override;
    // The head counts of each page's company, or company and cost centre, counted once.
    void CompletaLinhas(vcl::ReportTable& linhas) override;
};

#pragma once

#include "personnel/UnitRelatorioSelecao.h"


// "Opção de Desistência de Vale - Transporte": each chosen person's letter declining the transport
// voucher, with the company's identification and the job title at the reference date, in the
// number of copies typed. Dismissed persons may be chosen too.
class TfrmRelatorioDesistenciaValeTransporte : public TfrmRelatorioSelecaoVias {
    Q_OBJECT
public:
    explicit TfrmRelatorioDesistenciaValeTransporte(QWidget* parent = nullptr);
    // The reference is a day here, typed where the base asks for the month.
    vcl::DateEdit* dtRef;

protected:
    bool SomenteAtivos() const override { return false; }
    QString Modelo() const override { return QStringLiteral(":/reports/RelatorioDesistenciaValeTransporte.json"); }
    QString Statement(QVariantMap& valores) const override;
    void Variaveis(vcl::Report& relatorio) const override;
    void CompletaLinhas(vcl::ReportTable& linhas) override;
};

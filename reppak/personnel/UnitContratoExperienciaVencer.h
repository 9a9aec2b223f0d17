#pragma once

#include "personnel/UnitRelatorioSelecao.h"

// "Contrato Experiência a vencer": the insured persons of the chosen companies (and cost centres)
// whose experience contract ends in the month, with salary and job title at the month's end, the
// end of the contract and of its extension; a page per company, or per company and cost centre.
class TfrmContratoExperienciaVencer : public TfrmRelatorioSelecao {
    Q_OBJECT
public:
    explicit TfrmContratoExperienciaVencer(QWidget* parent = nullptr);

protected:
    QString Modelo() const override { return QStringLiteral(":/reports/ContratoExperienciaVencer.json"); }
    QString Statement(QVariantMap& valores) const override;
    void Variaveis(vcl::Report& relatorio) const override;
};

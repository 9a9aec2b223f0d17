#pragma once

#include "payroll/UnitRelatorioImposto.h"

// "INSS": the social-security contribution on the movement and the insured's base it was withheld
// on, capped at the ceiling per person and month (the stored base is the employer's, which has
// none), as the payroll register caps it.
class TfrmRelatorioINSS : public TfrmRelatorioImposto {
    Q_OBJECT
public:
    explicit TfrmRelatorioINSS(QWidget* parent = nullptr);

    // The monthly payroll's listing takes the month's terminations: the competence's INSS is
    // withheld on both, and its heading names them.
    QList<qint64> TiposDoMovimento() const override;

protected:
    TSQLCondicoes Condicoes() const override;
    // Each line's base becomes the insured's before it prints.
    bool Imprime(vcl::Report& relatorio, const std::shared_ptr<vcl::ReportTable>& linhas) override;

private:
    // Each line's insured base: the person's bases of a month (those of the 13th salary apart)
    // over all their cost centres, chosen or not, up to the ceiling of the line's INSS table, the
    // first cost centres taking it before the later ones, each line of a cost centre its part of
    // what its cost centre took, in the order the lines print.
    void BasesDoSegurado(vcl::ReportTable& linhas) const;
};

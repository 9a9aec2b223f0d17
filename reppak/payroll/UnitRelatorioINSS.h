#pragma once

#include "payroll/UnitRelatorioImposto.h"

// "INSS": the social-security contribution on the movement and the insured's base it was withheld
// on, capped at the ceiling (the stored base is the employer's, which has none).
class TfrmRelatorioINSS : public TfrmRelatorioImposto {
    Q_OBJECT
public:
    explicit TfrmRelatorioINSS(QWidget* parent = nullptr);

protected:
    TSQLCondicoes Condicoes() const override;
    QString ColunaBase() const override;
};

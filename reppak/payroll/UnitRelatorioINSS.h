#pragma once

#include "payroll/UnitRelatorioImposto.h"

// "INSS": the social-security contribution on the movement and its base.
class TfrmRelatorioINSS : public TfrmRelatorioImposto {
    Q_OBJECT
public:
    explicit TfrmRelatorioINSS(QWidget* parent = nullptr);

protected:
    TSQLCondicoes Condicoes() const override;
};

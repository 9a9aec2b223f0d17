#pragma once

#include "controls/ControlsFwd.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"

class QComboBox;

// "Relatório de Aniversariantes": the persons of a company or a company list born in a month, with
// the day, chosen by employee and SADE code ranges; a page per company, employees and SADE
// together or on pages of their own.
class TfrmAniversariantesRel : public TfrmFaixasRel {
    Q_OBJECT
public:
    explicit TfrmAniversariantesRel(QWidget* parent = nullptr);

    QComboBox* cboxMes;
    vcl::RadioGroup* rgImprimirDemitidos;
    vcl::RadioGroup* rgOrdemImpressao;
    vcl::RadioGroup* rgSepararFuncSADE;

    void bbtnOkRelClick() override;
};

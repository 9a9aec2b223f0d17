#pragma once

#include <QString>

#include "controls/ControlsFwd.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"


// "Relatório de DCT - PIS": the worker's registration form for the PIS that the employer hands to
// the bank, a page per employed person of the code ranges with the employer's stamp box and the
// worker's personal data, in one or two copies; the dot-matrix twin prints only the stamp boxes.
class TfrmDCTnoPISRel : public TfrmFaixasRel {
    Q_OBJECT
public:
    explicit TfrmDCTnoPISRel(QWidget* parent = nullptr);

    vcl::RadioGroup* rgNumVias;

    void bbtnOkRelClick() override;

    // "R DAS FLORES, 123": the street type's abbreviation, the street and the number.
    static QString Endereco_Aux(const QString& abreviatura, const QString& endereco, const QString& numero);
};

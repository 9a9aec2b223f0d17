#pragma once

#include "controls/ControlsFwd.h"
#include "personnel/UnitFaixasFuncionarioSADE.h"

class QComboBox;
class QGroupBox;
class QLabel;
class TMesAnoReferencia;
class TdtmRolEtiquetas;

// "Relatório de Etiquetas": the labels of the insured persons of a company or a company list, of
// the kind the form is opened with (its tag): 1 time cards, 2 the work contract, 3 the FGTS
// option and 4 the experience contract, annotations for the work booklet. Other tags print
// nothing.
class TfrmEtiquetasRel : public TfrmFaixasRel {
    Q_OBJECT
public:
    explicit TfrmEtiquetasRel(QWidget* parent = nullptr);

    TMesAnoReferencia* mesAno;
    QGroupBox* grpCarreiras;
    QComboBox* cboxQuantidade;
    QLabel* lblMes;
    QComboBox* cboxMes;
    QLabel* lblAno;
    vcl::MaskEdit* rxcedtAno;
    QLabel* lblReferencia;
    vcl::DateEdit* dedtReferencia;
    vcl::RadioGroup* rgModeloEtiquetaCartaoPonto;

    TdtmRolEtiquetas* dtm;

    void bbtnOkRelClick() override;

    void Etiq_CartaoPonto();
    void Etiq_ContratoTrabalho();
    void Etiq_OpcaoFGTS();
    void Etiq_ContratoExperiencia();

protected:
    void FormShow() override;
};

#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoRel.h"

// "Relatório - Previsão de Exame Médico": the persons of a company or a company list whose
// periodic medical exam is due at a date, the longest delay first; a page per company.
class TfrmPrevisaoExamesRel : public TfrmPadraoRel {
    Q_OBJECT
public:
    explicit TfrmPrevisaoExamesRel(QWidget* parent = nullptr);

    vcl::DateEdit* dtpDataRelatorio;
    vcl::RadioGroup* rgroupOrdenarPor;

    void bbtnOkRelClick() override;
    void dtpDataRelatorioExit(QWidget* proximo);

protected:
    void FormShow() override;
};

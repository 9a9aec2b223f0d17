#pragma once

#include "forms/UnitPadraoCodigos.h"

class QComboBox;
class QLabel;

// "Cadastro de Adicional SAT": the additional SAT rate of each SEFIP occurrence by month. The rows
// are reference data: the list only searches and prints them.
class TfrmAdicionalSATCon : public TfrmPadraoConFaixa<TfrmPadraoConReferencia> {
    Q_OBJECT
public:
    explicit TfrmAdicionalSATCon(QWidget* parent = nullptr);

    QComboBox* cboxFiltro;
    // The range by month, in the code range's place while the filter is "Mês/Ano".
    vcl::MonthEdit* medtMesIni;
    vcl::MonthEdit* medtMesFin;

    void mnuAlterarClick() override {}
    void bbtnOkRelClick() override;

protected:
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;
    void shtRelatorioShow() override;

private:
    void cboxFiltroChange();
    QLabel* m_rotuloIni = nullptr;  // "Inicial:" and "Final:", whose letters reach the edit shown
    QLabel* m_rotuloFin = nullptr;
};

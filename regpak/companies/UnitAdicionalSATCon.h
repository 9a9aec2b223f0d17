#pragma once

#include "forms/UnitPadraoCodigos.h"

class QComboBox;

// "Cadastro de Adicional SAT": the additional SAT rate of each SEFIP occurrence by month. The rows
// are reference data: the list only searches and prints them.
class TfrmAdicionalSATCon : public TfrmPadraoConFaixa<TfrmPadraoConReferencia> {
    Q_OBJECT
public:
    explicit TfrmAdicionalSATCon(QWidget* parent = nullptr);

    QComboBox* cboxFiltro;

    void mnuAlterarClick() override {}
    void bbtnOkRelClick() override;

protected:
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;
    void shtRelatorioShow() override;

private:
    void cboxFiltroChange();
};

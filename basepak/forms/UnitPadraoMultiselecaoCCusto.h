#pragma once
// Base of the reports over several cost centres of a company or company list: the company choice,
// the cost centres chosen in a dialog over the registry (GET_CENTROSCUSTO_CADASTRO), whether to
// separate and order by cost centre.

#include <QVariantMap>

#include <vector>

#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpresaFila.h"

class QGroupBox;
class TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux;

class TfrmPadraoMultiselecaoCCusto : public TfrmPadraoSelecaoEmpresaFila {
    Q_OBJECT
public:
    explicit TfrmPadraoMultiselecaoCCusto(QWidget* parent = nullptr);

    QGroupBox* gbCentroCusto;
    vcl::ComboEdit* ComboEditSelecaoIndividual;
    vcl::DBComboBox* cbSeparaCCusto;   // "S" separate by cost centre, "N" not (the default)
    vcl::DBCheckBox* cbOrdenarCCusto;  // order by cost centre

    // The chosen cost centres (ID, C_CUSTO, NOME, ID_EMPRESA, ...; a null ID: the persons without
    // cost centre); none chosen means all.
    std::vector<QVariantMap> tabCCusto;
    // One row: SEPARA_CCUSTO 'S'/'N', ORDENA_CCUSTO 'S'/'N'.
    vcl::RecordSet tabOpcoes;

    // The dialog over the chosen companies; OK replaces the choice, Cancel keeps it.
    virtual void ComboEditSelecaoIndividualButtonClick();
    // The dialog's statement and inputs; false keeps it closed.
    virtual bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo);
    // A new company choice empties the cost centres chosen.
    void odTreeComboBoxEmpresasFilasChange() override;
    bool SeparaCCusto() const;
    bool OrdenaCCusto() const;

protected:
    void mostraSelecao();
};

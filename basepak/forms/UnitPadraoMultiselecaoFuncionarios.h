#pragma once
// Base of the documents printed per insured person: the company choice and the persons chosen in
// a dialog over the registry, kept in SelectedClientDataSet. The report-manager base prints a
// template of its class over them as "FuncionariosSelecionados".

#include <QString>
#include <QVariantMap>

#include <vector>

#include "dataset/RecordSet.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "forms/UnitPadraoSelecaoEmpresaFila.h"

class QGroupBox;

// The insured persons of the chosen companies (GET_FUNC_DO_CADASTRO, dismissed ones too), keyed
// by ID_FUNCIONARIO; the form may narrow them with Filtro and Tipos.
class TfrmPadraoMultiselecaoFuncionariosDlgAux : public TfrmPadraoSelecaoDlgAux {
    Q_OBJECT
public:
    explicit TfrmPadraoMultiselecaoFuncionariosDlgAux(QWidget* parent = nullptr);
};

class TfrmPadraoMultiselecaoFuncionarios : public TfrmPadraoSelecaoEmpresaFila {
    Q_OBJECT
public:
    explicit TfrmPadraoMultiselecaoFuncionarios(QWidget* parent = nullptr);

    QGroupBox* gbFuncionarios;
    // "N Funcionários selecionados"; F2 or its button opens the dialog.
    vcl::ComboEdit* ComboEditSelecaoIndividual;

    // One row per chosen person: ID_PESSOA, ID_FUNCIONARIO, ID_EMPRESA, COD_EMPRESA,
    // COD_FUNCIONARIO, NOME_FUNCIONARIO, NOME_EMPRESA, TIPO, CENTROCUSTO, DATAADMISSAO,
    // DATADESLIGAMENTO, TIPO_SADE; in the order of SelectedCDSIndexordem (company id, code, id).
    vcl::RecordSet SelectedClientDataSet;
    static const QStringList ColunasSelecionados;

    // The dialog's statement and inputs (the chosen companies, the rows already chosen); false
    // keeps it closed.
    virtual bool SelecaoFuncionarioLoadParams(TfrmPadraoMultiselecaoFuncionariosDlgAux& dialogo);
    // The dialog: OK replaces the selection, Cancel keeps it.
    virtual void ComboEditSelecaoIndividualButtonClick();
    // After the selection changed.
    virtual void ComboEditSelecaoIndividualChange() {}
    // A new company choice empties the selection.
    void odTreeComboBoxEmpresasFilasChange() override;

    // The rows of the dialog (or of a form) become the selection.
    void DefineSelecao(const std::vector<QVariantMap>& linhas);
    void LimpaSelecao();

protected:
    void mostraSelecao();
};

// The persons with a template of the report manager: OK (the form calls it last) loads the chosen
// template, gives it frxDBDatasetSelected as "FuncionariosSelecionados", asks the form for its
// variables and previews it.
class TfrmPadraoMultiselecaoFuncionariosMultiRel : public TfrmPadraoMultiselecaoFuncionarios {
    Q_OBJECT
public:
    explicit TfrmPadraoMultiselecaoFuncionariosMultiRel(QWidget* parent = nullptr);

    TEscolhaModelo* Modelos;
    // What the template walks: SelectedClientDataSet unless the form points it at a set of its own
    // (the copies) for one print.
    const vcl::RecordSet* frxDBDatasetSelected;

    void bbtnOkRelClick() override;
    virtual void ReportParametersLoad(vcl::Report& report) { Q_UNUSED(report); }

protected:
    void FormShow() override;
};

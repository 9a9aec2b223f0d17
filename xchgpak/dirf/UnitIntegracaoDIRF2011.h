#pragma once
// "DIRF.txt" in the delimited layout of 2011: the yearly declaration of the income tax a company
// withheld, with its branches when asked. Before the file, the beneficiaries that cannot be
// declared are listed in a report the user may look at; the description of other exempt income is
// kept for the next year.

#include "base/UnitPadraoSelecaoEmpFilaCCFuncIntegracao.h"

class QGroupBox;
class QProgressBar;

namespace vcl {
class MaskEdit;
}

class TfrmIntegracaoDIRF2011 : public TfrmPadraoSelecaoEmpFilaCCFuncIntegracao {
    Q_OBJECT
public:
    explicit TfrmIntegracaoDIRF2011(QWidget* parent = nullptr);
    // The year of the declaration, typed where the base asks for the month.
    QDateEdit* dtRef;

    QGroupBox* GroupBoxNatDecl;
    QComboBox* ComboBoxNatDecl;
    QComboBox* CBIdentificadorRetificadora;
    vcl::MaskEdit* EditNumeroRecibo;
    QComboBox* ComboBoxSitDecl;
    QComboBox* ComboBoxFilial;
    QGroupBox* GroupBoxDescricao;
    vcl::MaskEdit* EditDescricaoOutRendimentos;
    QLabel* LblMensagem;
    QProgressBar* ProgressBar;

    // The beneficiaries left out of the declaration (COD_EMP, NOME_EMP, NOME_FUNC, TIPO_MSG),
    // what the inconsistency report prints.
    std::vector<QVariantMap> CDSCritica;
    // What the check before the file read: the declared beneficiaries of each revenue code and
    // the declarants.
    std::vector<QVariantMap> IBQBeneficiario0561;
    std::vector<QVariantMap> IBQBeneficiario0588;
    std::vector<QVariantMap> IBQDeclarante_Empresa;

    int Ano() const;
    bool Filiais() const;  // "1 -  SIM"
    void bbtnOkRelClick() override;

    // The stored description of other exempt income ("" when none).
    QString RetornaDescricao();
    // Keeps the typed description, committed at once; false, said in Portuguese, when it holds a
    // character the database refuses.
    bool salvaDescricao();
    // The declarants of the chosen company; false when it cannot be declared.
    bool AberturArquivos(vcl::Transaction& tr);
    // Writes the file from what the check read.
    void GeraDIRFEmpresa();
    void RelatorioInconsistencias();

protected:
    void FormShow() override;
    void habilitaResponsaveis() override;

private:
    void CBIdentificadorRetificadoraChange();
    void dtRefChange();
    // A stop of the run: the status and the progress cleared.
    void encerra();
};

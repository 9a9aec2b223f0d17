#pragma once
// "DIRF.txt" in the older fixed-width layout: the yearly declaration of the income tax one company
// withheld, with its branches when asked, in lines of 730 characters. The persons without a CPF
// are listed before the file is written without them.

#include "base/UnitPadraoSelecaoEmpFilaCCFuncIntegracao.h"

class QGroupBox;
class QProgressBar;

namespace vcl {
class MaskEdit;
}

class TfrmIntegracaoDIRF : public TfrmPadraoSelecaoEmpFilaCCFuncIntegracao {
    Q_OBJECT
public:
    explicit TfrmIntegracaoDIRF(QWidget* parent = nullptr);
    // The year of the declaration, typed where the base asks for the month.
    QDateEdit* dtRef;

    QComboBox* ComBoxTipoDecl;
    vcl::MaskEdit* EditUltimaDecl;
    QComboBox* ComboBoxSitDecl;
    QComboBox* ComboBoxFilial;
    QComboBox* ComboBoxNatDecl;
    QComboBox* ComboBoxAbono;
    vcl::MaskEdit* EditObserv;
    QProgressBar* ProgressBar;

    // What the run read: the company with its contact, the beneficiaries with the establishment
    // that paid them, and who of them is declared.
    QVariantMap IBQDirfReg01;
    std::vector<QVariantMap> IBQDirfReg02;
    std::vector<QVariantMap> IBQueryParametro;

    int Ano() const;
    bool Filiais() const;  // "1 -  SIM"
    void bbtnOkRelClick() override;

protected:
    void FormShow() override;
    // A declaration cut short is no declaration: closing the window stops the run, nothing is
    // written and the window closes after saying so.
    bool InterrompeAoFechar() const override { return true; }

private:
    void AberturArquivos(qint64 empresa);
    void GeraDIRF(qint64 empresa);
    void dtRefExit();
    void ComBoxTipoDeclExit();
};

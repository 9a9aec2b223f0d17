#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCon.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The holiday list ("Cadastro de Feriados"): search by date range, description or city; copies
// a year's holidays into another; prints the holidays by kind, state, city and period.
class TfrmFeriadosCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmFeriadosCon(QWidget* parent = nullptr);

    QRadioButton* rbtnMunicipio;
    QAction* tlbtnCopiar;
    QAction* mnuCopiarFeriado;

    // Report options.
    QCheckBox* chkFederal;
    QCheckBox* chkEstadual;
    QCheckBox* chkMunicipal;
    QComboBox* cboxUF;
    vcl::ComboEdit* cbMunicipioIni;
    QLabel* lblMunicipioNome;
    vcl::DateEdit* medtDataIni;
    vcl::DateEdit* medtDataFim;

    void mnuAlterarClick() override;
    void mnuCopiarFeriadoClick();
    void bbtnOkRelClick() override;
    void cbMunicipioIniExit(QWidget* proximo);
    void dataRelatorioExit(vcl::DateEdit* edit);

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void rbtnCodigoClick() override;
    void rbtnDescClick() override;
    void medtProcChange() override;
    void medtProcEnter() override;
    void RelatorioSemDados() override;

private:
    void montaRelatorio();
};

#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCon.h"

class QCheckBox;
class QComboBox;

// The cost centres of one company ("Cadastro de Centro de Custo: <code> - <name>"): the company
// current when the list was created. Deletes say what still uses a cost centre; the report
// prints the register and the GPS entries.
class TfrmCentroCustoCon : public TfrmPadraoCon {
    Q_OBJECT
public:
    explicit TfrmCentroCustoCon(QWidget* parent = nullptr);

    qint64 IdEmpresaCusto = 0;
    QString sCodEmpresa;
    QString sNomeEmpresa;

    QRadioButton* rbtnNome;
    QRadioButton* rbtnDocumento;
    vcl::ComboEdit* cbCodigoIni;
    vcl::ComboEdit* cbCodigoFin;
    QComboBox* cmbboxOrdem;
    QCheckBox* chkCadastrais;
    QCheckBox* chkGPS;
    vcl::MonthEdit* medtPeriodoIni;
    vcl::MonthEdit* medtPeriodoFim;

    void mnuAlterarClick() override;
    void mnuExcluirClick() override;
    void bbtnOkRelClick() override;

protected:
    TfrmPadraoCad* CriaCadastro() override;
    void PreparaCadastro(TfrmPadraoCad* cadastro) override;
    void tabReconcileError(const vcl::ReconcileError& erro) override;
    void RelatorioSemDados() override;
    void rbtnCodigoClick() override;
    void shtRelatorioShow() override;

private:
    void montaRelatorio();
    qint64 m_idExcluido = 0;
};

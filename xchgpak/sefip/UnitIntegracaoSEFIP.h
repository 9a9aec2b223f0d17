#pragma once
// "SEFIP.RE": the FGTS collection and social-security declaration of a competence (a month, or
// the 13th salary) for a company or a company list, with the chosen workers and cost centres.

#include "base/UnitPadraoSelecaoEmpFilaCCFuncIntegracao.h"
#include "sefip/UnitArquivoSEFIP.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;

namespace vcl {
class DateEdit;
class MaskEdit;
class MonthEdit;
}

class TfrmIntegracaoSEFIP : public TfrmPadraoSelecaoEmpFilaCCFuncIntegracao {
    Q_OBJECT
public:
    explicit TfrmIntegracaoSEFIP(QWidget* parent = nullptr);

    vcl::MonthEdit* medtMesAno;  // the competence; month 13: the 13th salary
    QGroupBox* GroupBoxINSS;
    QComboBox* ComboBoxTipoInss;
    vcl::DateEdit* dbeDataINSS;
    QGroupBox* GroupBoxFGTS;
    vcl::ComboEdit* ComboBoxCodigoFGTS;
    QLineEdit* edtDescricaoFGTS;
    QComboBox* ComboBoxTipoFGTS;
    vcl::DateEdit* dbeDataFGTS;
    QGroupBox* GroupBox13Salario;
    QCheckBox* CheckBoxMensal;
    QCheckBox* CheckBox1Parcela;
    QCheckBox* CheckBox2Parcela;
    QGroupBox* GroupBoxModal;
    QComboBox* ComboBoxModalidade;
    QProgressBar* ProgressBar;

    void medtMesAnoChange();
    void medtMesAnoExit();
    void ComboBoxCodigoFGTSButtonClick();
    void ComboBoxCodigoFGTSExit(QWidget* proximo);
    void bbtnOkRelClick() override;

    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;
    // Competence 13: the typed year; a month: its payroll period for the chosen company.
    TPeriodoIniFin get_Periodo() const override;

    // The form's inputs as the records take them.
    TParametrosSEFIP Parametros() const;

protected:
    void FormShow() override;

private:
    // The text typed reads as a month of the calendar, or 13 of a year.
    bool competenciaValida() const;
    bool competencia13() const;
    // The rows of the file, with the status of each read; false (after its message) when no
    // company of the choice has movement in the period.
    bool AberturArquivos(vcl::Transaction& tr, const TParametrosSEFIP& p, TDadosArquivoSEFIP& d);
    // The chosen companies, persons and cost centres.
    TSelecaoSEFIP selecao() const;
    void mostraCodigoAtivo(bool ativo);
    void preencheModalidades();
    // The modality a competence usually declares (its index; -1 when the code has none).
    int modalidadeUsual(bool decimo) const;
    void dialogoSelecao(TfrmPadraoSelecaoDlgAux& d) const;
};

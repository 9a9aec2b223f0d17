#pragma once
// The bank payment file: the month's net pay of the chosen employees of one company, written in a
// layout chosen by its code, into "Febraban-<company>-<year>-<month>.txt" of the chosen folder,
// with a report of the persons chosen and left out and why.

#include <vector>

#include "dataset/RecordSet.h"
#include "febraban/UnitArquivoFebraban.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class QLabel;
class QLineEdit;

class TfrmIntegracaoFebraban : public TfrmPadraoSelecaoEmpFilaCCFunc {
    Q_OBJECT
public:
    explicit TfrmIntegracaoFebraban(QWidget* parent = nullptr);

    vcl::ComboEdit* ComboBoxCodigoLayout;
    QLineEdit* edtDescricaoLayout;
    QLabel* lbl_ID_LAYOUT;  // hidden: the chosen layout's ID
    vcl::DBDateEdit* dbeDataCredito;
    vcl::DBCheckBox* cbContaCorrente;
    vcl::DBCheckBox* cbContaSalario;
    vcl::DBCheckBox* cbContaPoupanca;
    vcl::DBCurrencyEdit* CurrencyEditSeqArquivo;
    vcl::DBComboBox* cbDemitidos;
    vcl::DBComboBox* cbHolerite;
    vcl::ComboEdit* cbedtDiretorio;

    // The installation's setting that names the folder the files go to by default.
    static QString ChavePasta();

    void bbtnOkRelClick() override;
    void ComboBoxCodigoLayoutButtonClick();
    void ComboBoxCodigoLayoutExit(QWidget* proximo);
    // The persons are those of one company: the dialog wants it chosen first.
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;

protected:
    void FormShow() override;

private:
    void limpaLayout();
    // Previews the persons chosen and left out of the file, with the reason of each.
    void RelatorioOmitidos(const QString& arquivo, const std::vector<TOmitidoFebraban>& omitidos);
    // The file's options: CREDITO, CONTA_CORRENTE, CONTA_SALARIO, CONTA_POUPANCA ('S'/'N'),
    // SEQ_ARQUIVO, DEMITIDOS and HOLERITE ('S'/'N').
    vcl::RecordSet tabFebraban;
};

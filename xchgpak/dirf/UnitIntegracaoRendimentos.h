#pragma once
// "INFORME.TXT": a company's year of an income-statement layout, one line per declared beneficiary
// with the values of the layout's lines 01 to 07, the description of other income and the CPF.

#include "base/UnitPadraoSelecaoEmpFilaCCFuncIntegracao.h"

class QProgressBar;

namespace vcl {
class ComboEdit;
class MaskEdit;
}

class TfrmIntegracaoRendimentos : public TfrmPadraoSelecaoEmpFilaCCFuncIntegracao {
    Q_OBJECT
public:
    explicit TfrmIntegracaoRendimentos(QWidget* parent = nullptr);
    // The year of the declaration, typed where the base asks for the month.
    QDateEdit* dtRef;

    QComboBox* ComboBoxFilial;
    vcl::ComboEdit* dbedtCodigo;
    QLineEdit* edtDescLayoutRendimento;
    vcl::MaskEdit* EditDescricaoOutRendimentos;
    QComboBox* ComboBoxAbono;
    QProgressBar* ProgressBar;

    // What the run read: each beneficiary's values on the layout's lines, and who is declared.
    std::vector<QVariantMap> IBQRendimentos;
    std::vector<QVariantMap> IBQueryParametro;

    int Ano() const;
    bool Filiais() const;  // "1 -  SIM"
    // The layout's code as typed, without its mask.
    QString CodigoLayout() const;
    // 1 January to 31 December of the year.
    TPeriodoIniFin get_Periodo() const override;
    void bbtnOkRelClick() override;
    void dbedtCodigoButtonClick();
    void dbedtCodigoExit(QWidget* proximo);

protected:
    void FormShow() override;

private:
    void AberturArquivos(qint64 empresa);
    void GeraRendimentos();
};

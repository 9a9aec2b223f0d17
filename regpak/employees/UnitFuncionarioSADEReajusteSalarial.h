#pragma once

#include <memory>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace vcl {
class Query;
class Report;
class ReportTable;
class Transaction;
}  // namespace vcl

// "Reajuste Salarial": raises the salaries of the chosen persons of the list's company by one
// percentage as of the first day of a month. GET_VALORES_REAJUSTE previews who is raised and who
// is left out (and why); after the user confirms, the same call writes the salary lines.
class TfrmFuncionarioSADEReajusteSalarial : public TfrmPadraoSelecaoEmpFilaCCFuncMultiRel {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADEReajusteSalarial(QWidget* parent = nullptr);

    QString sCodEmpresa;  // set by the opener

    QDateEdit* dtAdm;
    QComboBox* cbDemitidos;
    vcl::CurrencyEdit* edtPercentual;
    QComboBox* cbArredondamento;
    vcl::ComboEdit* cbSindicato;
    QLabel* edtDescSindicato;
    vcl::ComboEdit* cedtMotivoReajuste;
    QLabel* edtMotivo;
    QLineEdit* hiddenID;
    QComboBox* cbSepara;
    QCheckBox* chkOrdena;
    QComboBox* cbFuncOrdem;

    void bbtnOkRelClick() override;
    void dtRefChange();
    void cbSindicatoExit(QWidget* proximo);
    void cedtMotivoReajusteExit(QWidget* proximo);
    void cbSeparaChange();

    // The rows of the report: the procedure's, with the texts of the situation and the reasons.
    static std::shared_ptr<vcl::ReportTable> LinhasRelatorio(vcl::Query& q, bool separa);
    // "Fora do período de admitidos indicado. " ... one line per letter.
    static QString TextoMotivos(const QString& situacao);

protected:
    void FormShow() override;
    bool SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo) override;
    bool SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo) override;

private:
    void parametros(vcl::Transaction& tr, vcl::Query& q, const QString& processa) const;
    QString sql() const;
};

// The employee list's "Reajuste Salarial": the form held in its unit variable, modal.
void AbreReajusteSalarial(QWidget* lista, const QString& codEmpresa);

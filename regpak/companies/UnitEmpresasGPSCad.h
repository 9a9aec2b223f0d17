#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QLabel;

// "Configuração de GPS" of one competence of a company: cooperatives, compensation with its
// period, rural production and sports revenue. Opened only by the company's GPS list.
class TfrmEmpresasGPSCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmEmpresasGPSCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    qint64 IdEmpresa = 0;
    QLabel* lblEmpresa;
    vcl::MonthEdit* medtCompetencia;
    vcl::DBCurrencyEdit* dbedtVlCoop;
    vcl::DBCurrencyEdit* dbedtAliqCoop;
    vcl::DBCurrencyEdit* dbedtCompensacao;
    QLabel* lblPerInicial;
    vcl::MonthEdit* medtPerInicial;
    QLabel* lblPerFinal;
    vcl::MonthEdit* medtPerFinal;
    vcl::DBCurrencyEdit* dbedtProdFis;
    vcl::DBCurrencyEdit* dbedtProdJur;
    vcl::DBComboBox* cboOrigem;
    vcl::DBCurrencyEdit* dbedtVlEvDesp;

    // The texts of a stored row ("mmyyyy" or "13yyyy") shown in the unbound edits.
    void DefineTextos(const QString& competencia, const QString& inicio, const QString& fim);

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void medtCompetenciaExit(QWidget* proximo);
    void medtPerInicialExit(QWidget* proximo);
    void medtPerFinalExit(QWidget* proximo);
    void valorExit(vcl::DBCurrencyEdit* edit, QWidget* proximo);
    void cboOrigemExit(QWidget* proximo);

protected:
    void FormShow() override;

private:
    double valor(const char* campo) const;
    void habilitaPeriodo(bool sim);
    bool intocado() const;
};

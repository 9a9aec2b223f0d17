#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QComboBox;
class QLabel;
class QLineEdit;

// "Cadastro de Sindicatos" of one company and union: the establishment code and, for an
// employers' union, the union contribution (calculated, or centralised in another establishment
// of the firm) and the other contributions. Opened only by the company's union list.
class TfrmEmpresasSindicatosCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmEmpresasSindicatosCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    void DefineEmpresa(qint64 id, const QString& codigo, const QString& nomeReduzido);
    // The union of a stored link, as the list shows it.
    void DefineSindicato(const QString& codigo, const QString& nome);
    // 'E', 'F' or empty: the kind chosen when the form opens.
    QString TipoInicial;

    qint64 IdEmpresa = 0;
    QLabel* lblEmpresa;
    QComboBox* cboTipo;
    vcl::ComboEdit* edtCodigoSindicato;
    QLineEdit* edtNomeSindicato;
    vcl::DBEdit* dbedtCodEstab;
    vcl::DBRadioGroup* rgOutroEstab;
    vcl::DBEdit* dbedtCnpjCentra;
    vcl::DBCurrencyEdit* dbedtAssociativa;
    vcl::DBCurrencyEdit* dbedtAssistencial;
    vcl::DBCurrencyEdit* dbedtConfederativa;
    vcl::DBCurrencyEdit* dbedtCapitalTotal;
    vcl::DBCurrencyEdit* dbedtCapitalEstab;
    vcl::DBCurrencyEdit* dbedtReceitaTotal;
    vcl::DBCurrencyEdit* dbedtReceitaEstim;
    vcl::DBCurrencyEdit* dbedtBaseCalculo;
    vcl::DBCurrencyEdit* dbedtValorContrib;
    vcl::DBRadioGroup* rgCalcAuto;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void cboTipoChange();
    void edtCodigoSindicatoExit(QWidget* proximo);
    void edtCodigoSindicatoButtonClick();
    void rgOutroEstabChange(bool sair = false);
    void rgCalcAutoChange();

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    QString tipo() const;
    void habilitaCampos();
    bool consultaSindicato(bool escolher);
    bool jaVinculado();
    void limpaSindicato();
    void zeraCalculo();
    QWidget* m_grpCalculo = nullptr;
    QWidget* m_grpCentralizacao = nullptr;
    QWidget* m_grpOutras = nullptr;
};

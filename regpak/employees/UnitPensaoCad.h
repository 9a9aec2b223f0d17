#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCad.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TErrosBotaoOk;
class TGradeDetalhe;

// "Cadastro de Pensão": one alimony of an insured person (its configuration, amount and
// validity) with its beneficiaries, dependants of the person whose shares add up to exactly 100 %,
// saved with it in one apply. Once stored, only the final date and the beneficiaries change.
class TfrmPensaoCad : public TfrmPadraoCad, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmPensaoCad(QWidget* parent = nullptr);

    vcl::DBComboEdit* dbedtCodigo;
    vcl::ComboEdit* cbeConfiguracao;
    QLineEdit* edtDescConfiguracao;
    QLineEdit* edtTipo;  // hidden: the chosen configuration's kind
    QLabel* lblValor;
    vcl::DBCurrencyEdit* dbedtValor;
    vcl::DBDateEdit* dbdtInicial;
    vcl::DBDateEdit* dbdtFinal;
    QGroupBox* gbxDependentes;
    vcl::RecordSet* tabDependentes;
    TGradeDetalhe* grdDependentes;
    QLabel* lblSomaRateio;

    bool bbtnOkClick() override;
    void dbedtCodigoExit(QWidget* proximo);
    void cbeConfiguracaoExit(QWidget* proximo);

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    bool pulaSaida(QWidget* proximo) const;
    void defineFormatoValor();
    void mostraConfiguracao();
    void limpaConfiguracao();
    void validaCampos(TErrosBotaoOk& erros);
    bool percentualAceito();
    bool cabecalhoAceito();
    bool podeAdicionar();
    // A final date that is not a date, or one before the initial date: said, cleared, focused.
    bool dataFinalAceita(const QString& antesDoInicio);
    void abreDependente(bool novo);
    bool codigoUsado(const QString& codigo);
    void mostraSoma();
    qint64 m_idSorteado = -1;
};

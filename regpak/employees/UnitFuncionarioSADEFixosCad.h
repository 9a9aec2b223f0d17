#pragma once

#include <memory>

#include "controls/ControlsFwd.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCad.h"

class TOpcoesFixos;

// "Fixos: ": one fixed event of an insured person, keyed by person, event and start of validity;
// a person keeps at most one open-ended row per event.
class TfrmFuncionarioSADEFixosCad : public TfrmPadraoCad, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADEFixosCad(QWidget* parent = nullptr);
    ~TfrmFuncionarioSADEFixosCad() override;

    static QString SqlPadrao();

    vcl::ComboEdit* cbCodigoEvento;
    vcl::MaskEdit* edtDescricaoEvento;
    vcl::DBDateEdit* dbdateDataInicial;
    vcl::DBDateEdit* dbdateDataFinal;
    vcl::DBCurrencyEdit* rxdbReferencia;
    vcl::DBCurrencyEdit* rxdbValor;
    std::unique_ptr<TOpcoesFixos> opcoes;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void cbCodigoEventoExit(QWidget* proximo);
    void cbCodigoEventoButtonClick();
    void dbdateDataInicialExit(QWidget* proximo);

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    void habilitaChave();
    void preencheEvento();
    bool digitando() const;
    qint64 m_idEvento = -1;  // the event chosen last
};

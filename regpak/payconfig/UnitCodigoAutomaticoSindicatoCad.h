#pragma once

#include <array>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QLabel;

// "Cód.Automáticos Sindicato: ": one automatic event code of a union, keyed by union, event and
// start date. Its fields are checked one by one at OK, and a union and event keep at most one
// open period. Opened by name without a union it says where the codes are kept and closes.
class TfrmCodigoAutomaticoSindicatoCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmCodigoAutomaticoSindicatoCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    // The union (and, for an existing row, its event's code and name) handed over by the list.
    void DefineSindicato(qint64 id, const QString& codigo, const QString& nome);
    void DefineEvento(const QString& codigo, const QString& nome);

    vcl::ComboEdit* edtCodigoEvento;
    vcl::MaskEdit* edtDescricaoEvento;
    vcl::DBDateEdit* dbdtDataIni;
    vcl::DBDateEdit* dbdtDataFim;
    vcl::DBEdit* dbedtMinMeses;
    vcl::DBEdit* dbedtMaxMeses;
    vcl::DBEdit* dbedtAcumMeses;
    vcl::DBCurrencyEdit* dbedtValorLimite;
    vcl::DBRadioGroup* rgAdmissao;
    vcl::DBRadioGroup* rgMesFerias;
    vcl::DBRadioGroup* rgAfastamento;
    vcl::DBRadioGroup* rgComFaltas;
    vcl::DBRadioGroup* rgSemFaltas;
    vcl::DBRadioGroup* rgComAtrasos;
    vcl::DBRadioGroup* rgSemAtrasos;
    std::array<vcl::DBCheckBox*, 12> chkMeses{};
    vcl::DBRadioGroup* rgRescisao;
    vcl::DBRadioGroup* rgAdiantamento;
    vcl::DBRadioGroup* rg13;
    vcl::DBRadioGroup* rgMedia13;
    vcl::DBRadioGroup* rgMedia13Ind;
    vcl::DBRadioGroup* rgMediaFerias;
    vcl::DBRadioGroup* rgMediaFeriasResc;
    vcl::DBRadioGroup* rgMediaAviso;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void edtCodigoEventoExit(QWidget* proximo);
    void edtCodigoEventoButtonClick();
    void dbdtDataIniExit(QWidget* proximo);
    void MarcaMeses(bool marcar);

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    void montaTela();
    void habilitaChave();
    qint64 m_idSindicato = -1;
    QString m_codigoSindicato;
    QString m_nomeSindicato;
    QString m_codigoEvento;
    QString m_nomeEvento;
};

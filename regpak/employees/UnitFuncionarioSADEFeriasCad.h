#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCad.h"

class QPushButton;

// "Férias": one vacation acquisition period of an insured person with its enjoyment lines, edited
// in the form itself (the line under the grid's cursor) and saved with the period in one apply.
class TfrmFuncionarioSADEFeriasCad : public TfrmPadraoCad, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmFuncionarioSADEFeriasCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::DBDateEdit* dbdtPeriodoIni;
    vcl::DBDateEdit* dbdtPeriodoFim;
    vcl::DBCurrencyEdit* dbedtFaltas;
    vcl::DBRadioGroup* rgDescontaFaltas;
    vcl::DBDateEdit* dbdtGozoIni;
    vcl::DBDateEdit* dbdtGozoFim;
    vcl::DBRadioGroup* rgCalcularMedia;
    vcl::DBRadioGroup* rgDiscriminarMedia;
    vcl::DBRadioGroup* rgAbonoPecuniario;
    vcl::DBRadioGroup* rgParcela13;
    vcl::DBRadioGroup* rgColetiva;
    vcl::DBComboBox* dbcbTipoLicenca;
    vcl::DBGrid* dbgGozo;
    QPushButton* bbtnAdicionar;
    QPushButton* bbtnExcluir;
    vcl::RecordSet* tabGozo;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void bbtnAdicionarClick();
    void bbtnExcluirClick();
    void dbdtPeriodoIniExit(QWidget* proximo);
    void dbdtPeriodoFimExit(QWidget* proximo);
    void dbdtGozoIniExit(QWidget* proximo);
    void dbdtGozoFimExit(QWidget* proximo);

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    // Checks of leaving a date: a valid date before the other end of its period; false (and the
    // focus back on it) when refused, the date cleared when it does not come before the end.
    bool checaData(vcl::DBDateEdit* data, vcl::DBDateEdit* inicio, vcl::DBDateEdit* fim, vcl::RecordSet& linhas,
                   const QString& campo);
    bool saiDaData(QWidget* proximo) const;
    // Posts the line being typed; a duplicate line is refused and cancelled (false).
    bool postaLinha();
    void habilita();
    void dependente(const char* mestre, const char* campo, const char* valorNao);
};

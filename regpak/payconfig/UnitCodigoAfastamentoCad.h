#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCad.h"

class QLineEdit;

// "Cadastro de Código de Afastamento": how the payroll treats one leave code from a date on.
// Saving it also puts its events into the list of the leave events (system event 6800).
class TfrmCodigoAfastamentoCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmCodigoAfastamentoCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::ComboEdit* cbeCodigo;
    QLineEdit* edtDescricao;
    vcl::DBDateEdit* dbdtInicial;
    vcl::DBDateEdit* dbdtFinal;
    vcl::DBEdit* dbedtDiasEmpresa;
    vcl::DBComboBox* dbcbAlteraInicio;
    vcl::DBEdit* dbedtDiasINSS;
    vcl::DBEdit* dbedtEstabilidade;
    vcl::DBComboBox* dbcbFGTS;
    vcl::DBComboBox* dbcbExame;
    vcl::ComboEdit* cbeEventoEmpresa;
    QLineEdit* edtEventoEmpresa;
    vcl::ComboEdit* cbeEvento13;
    QLineEdit* edtEvento13;
    vcl::DBCheckBox* chkMediaAfastamento;
    vcl::DBCheckBox* chkMediaMaternidade;

    void cbeCodigoExit(QWidget* proximo);
    void dbdtInicialExit(QWidget* proximo);
    void dbdtFinalExit(QWidget* proximo);
    void dbedtDiasEmpresaExit(QWidget* proximo);
    void dbcbAlteraInicioExit(QWidget* proximo);
    void EventoExit(vcl::ComboEdit* edit, QWidget* proximo);
    void chkMediaMaternidadeExit(QWidget* proximo);
    bool bbtnOkClick() override;

protected:
    void FormShow() override;
    void tabAfterInsert() override;
    bool GravaAntes(vcl::Transaction& gravacao) override;

private:
    bool digitando() const;
    QString codigoAfastamento() const;
    // Company days may be added to the start of the leave only for these codes; otherwise ask.
    bool confirmaAlteraInicio(bool padraoSim);
    bool periodosValidos();
    void mostraRegistro();
    void limpaCodigos();
    QLineEdit* descricaoDe(vcl::ComboEdit* edit) const;
    QString campoDe(vcl::ComboEdit* edit) const;
};

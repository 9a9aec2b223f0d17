#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitFormFuncionario.h"
#include "forms/UnitPadraoCad.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TCodigosConsulta;

// "Cadastro de Dependentes": one dependant of the person behind an insured person (its own person's
// name, sex, birth date and C.P.F., its number and kinship) with the periods in which it counts for
// income tax and family allowance in that insured person's payroll. The periods are saved after the
// dependant, in a transaction of their own.
class TfrmDependentesCad : public TfrmPadraoCad, public TComFuncionario {
    Q_OBJECT
public:
    explicit TfrmDependentesCad(QWidget* parent = nullptr);
    ~TfrmDependentesCad() override;

    static QString SqlPadrao();

    vcl::DBComboEdit* dbedtCodigo;
    vcl::DBEdit* dbedtNome;
    vcl::DBRadioGroup* rgSexo;
    vcl::ComboEdit* cbeParentesco;
    QLineEdit* edtParentescoDesc;
    vcl::DBDateEdit* dbdtNascimento;
    vcl::DBEdit* dbedtCPF;
    QGroupBox* grpConfig;
    vcl::DBGrid* dbgConfig;
    vcl::DBDateEdit* dbdtInicial;
    vcl::DBDateEdit* dbdtFinal;
    vcl::DBRadioGroup* rgSalarioFamilia;
    vcl::DBRadioGroup* rgImpostoRenda;
    QPushButton* bbtnAdicionar;
    QPushButton* bbtnExcluir;

    // The dependant's periods in the insured person's payroll, one row per start date.
    vcl::Transaction IBTransactionConfig;
    vcl::RecordSet tabConfig;
    vcl::DataSetProvider DataSetProviderConfig;

    bool bbtnOkClick() override;
    void bbtnCancelaClick() override;
    void bbtnAdicionarClick();
    void bbtnExcluirClick();
    void dbedtCodigoExit(QWidget* proximo);
    void dbdtNascimentoExit(QWidget* proximo);
    void dbedtCPFExit(QWidget* proximo);
    void dbdtInicialExit(QWidget* proximo);
    void dbdtFinalExit(QWidget* proximo);

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    void abrePeriodos();
    bool postaPeriodo();
    void gravaPeriodos();
    void habilita();
    bool editandoPeriodo() const;
    TCodigosConsulta* m_codigos = nullptr;
};

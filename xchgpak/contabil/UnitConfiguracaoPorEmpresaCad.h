#pragma once

#include "contabil/UnitConfiguracaoContabilCad.h"

// "Configuração Específica": the accounts and history of one payroll event of the current
// company, for the whole company or for one of its cost centres. Only the account set of the
// company's account kind is open; reduced accounts and history codes are checked against the
// company's own chart of accounts ("Cgpc.dbf") and histories ("Cghp.dbf") of the accounting
// system, found through parameter 430 and the accounting system's company register (GECE, in
// the folder the installation names).
class TfrmConfiguracaoEspecificaCad : public TfrmConfiguracaoContabilCad {
    Q_OBJECT
public:
    explicit TfrmConfiguracaoEspecificaCad(QWidget* parent = nullptr);

    static QString SqlPadrao();
    // The installation setting naming the folder of the accounting system's company register.
    static QString ChavePastaGECE();

    vcl::ComboEdit* cbedtCCusto;
    QLineEdit* edtNomeCCusto;

protected:
    void FormShow() override;
    void tabAfterInsert() override;
    std::pair<QString, QWidget*> regraQuebrada() const override;

private:
    void mostraMapeamento();
    void dadosEmpresa();
    void controleConta();
    void eventoSaiu(QWidget* proximo);
    void centroCustoSaiu(QWidget* proximo);
    void acessoSaiu(vcl::DBComboEdit* acesso, vcl::DBEdit* auxiliar, bool& achada, QWidget* proximo);
    void auxiliarSaiu(vcl::DBEdit* auxiliar, QWidget* proximo);
    bool digitando() const;

    QString m_tipoConta;    // the company's INT_TIPO_CONTA: 'N' normal, 'R' reduced
    QString m_tabAuxConta;  // its chart of accounts; empty: none
    bool m_contaDebito = false;   // the debit access code is an account of that chart
    bool m_contaCredito = false;
};

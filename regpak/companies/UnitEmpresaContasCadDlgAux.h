#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCadDlgAux.h"

class TParBanco;

namespace vcl {
class Transaction;
}

// "Empresa Contas": one bank account of the company (branch, number and digit, the bank
// agreement and the codes the Caixa asks for). One account per bank; the bank and branch of a
// stored account never change. Posts into the company form's account lines.
class TfrmEmpresaContasCadDlgAux : public TfrmPadraoCadDlgAux {
    Q_OBJECT
public:
    explicit TfrmEmpresaContasCadDlgAux(QWidget* parent = nullptr);

    TParBanco* parBanco;
    vcl::DBEdit* dbedtNumeroConta;
    vcl::DBEdit* dbedtDigitoConta;
    vcl::DBEdit* dbedtCodConvenio;
    vcl::DBEdit* dbedtCodOperacao;
    vcl::DBEdit* dbedtParTransmissao;
    vcl::DBEdit* dbedtTipoCompromisso;
    vcl::DBEdit* dbedtCodCompromisso;

    // The transaction the branch checks read in (the company form's).
    void DefineBanco(vcl::Transaction& tr);
    void Prepara(bool novo);
    void bbtnOkClick() override;

protected:
    void FormShow() override;

private:
    bool bancoJaTemConta() const;
};

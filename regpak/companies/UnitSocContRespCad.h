#pragma once

#include "companies/UnitCadastroAuxiliar.h"
#include "controls/ControlsFwd.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitPadraoCad.h"

class QLabel;

// The edit form of partners, accountants and responsible persons ("Cadastro de Sócios,
// Contadores e Responsáveis"). Keyed by CODIGO; the database gives the new person its ID. It
// closes after saving, a new person as well as a changed one.
class TfrmSocContRespCad : public TfrmPadraoCad, public TAlvoCadastroAuxiliar {
    Q_OBJECT
public:
    explicit TfrmSocContRespCad(QWidget* parent = nullptr);

    vcl::DBComboEdit* dbedtCodigo;
    vcl::DBEdit* dbedtNome;
    vcl::DBEdit* dbedtQualificacao;
    vcl::DBEdit* dbedtQualificacaoContador;
    vcl::DBCheckBox* dbchkSocio;
    vcl::DBCheckBox* dbchkContador;
    vcl::DBCheckBox* dbchkResponsavel;
    vcl::DBComboBox* dbcboTipoDoc;
    QLabel* lblNumDoc;
    vcl::DBEdit* dbedtNumDoc;
    vcl::DBEdit* dbedtRG;
    vcl::DBComboBox* dbcboEstadoEmissor;
    vcl::DBEdit* dbedtCRC;
    vcl::DBEdit* dbedtContato;
    vcl::DBLookupComboBox* dbcboLogradouro;
    vcl::DBEdit* dbedtEndereco;
    vcl::DBEdit* dbedtNumero;
    vcl::DBEdit* dbedtComplemento;
    vcl::DBEdit* dbedtBairro;
    vcl::DBEdit* dbedtCEP;
    vcl::ComboEdit* cbEdtCidade;
    QLabel* lblCidade;   // the city's name " - " its state
    vcl::DBEdit* dbedtDDD;
    vcl::DBEdit* dbedtTelefone;
    vcl::DBEdit* dbedtRamal;
    vcl::DBEdit* dbedtFax;
    vcl::DBEdit* dbedtEmail;
    vcl::DBEdit* dbedtAutCaged;
    vcl::DBDateEdit* dbdtNascimento;

    // The street types' transaction: the list and the quick-add hub give it the database too.
    vcl::Transaction IBTransactionLograd;
    void DefineBancoDadosAuxiliar(vcl::Database& banco) override;

    bool bbtnOkClick() override;
    void dbedtCodigoExit(QWidget* proximo);
    void dbedtCodigoButtonClick();
    void cbEdtCidadeExit(QWidget* proximo);
    void cbEdtCidadeButtonClick();
    // The user chose another document type: the number (and a date of birth that no longer
    // applies) is cleared.
    void dbcboTipoDocChange();
    void dbedtNumDocExit(QWidget* proximo);
    void dbedtNumeroExit(QWidget* proximo);

protected:
    void FormShow() override;
    void tabAfterInsert() override;

private:
    void aplicaTipoDoc();
    QString rotuloDocumento() const;
    void preencheCidade();
    void abreLogradouros();
    // The stored document number was let through before.
    void aceitaGuardado();

    vcl::RecordSet m_logradouros;
    vcl::DataSetProvider m_logradourosProvider;
    TDocumentoAceito m_documento;
};

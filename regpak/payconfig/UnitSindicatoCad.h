#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

class QLabel;

// What the edit forms of both kinds of union share: the registry data of FP_SINDICATOS (code
// unique within the kind, name, address, city, CNPJ, entity code, telephone), the code looked up
// only among unions of the form's kind, the city lookup and the CNPJ check on leaving it.
class TfrmSindicatoCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    // tipo: 'F' employees' union, 'E' employers' union.
    TfrmSindicatoCad(const QString& tipo, QWidget* parent = nullptr);

    // The statement the lists and the quick-add hub open both forms with (keys codigo, tipo).
    static QString SqlPadrao();

    vcl::DBEdit* dbedtNome;
    vcl::DBEdit* dbedtEndereco;
    vcl::DBEdit* dbedtNumero;
    vcl::DBEdit* dbedtComplemento;
    vcl::DBEdit* dbedtBairro;
    vcl::DBEdit* dbedtCEP;
    vcl::ComboEdit* cbeCodigoCidade;
    QLabel* edtCidade;  // the city's name " - " its state
    vcl::DBEdit* dbedtNumDoc;
    vcl::DBEdit* dbedtCodEntidade;
    vcl::DBEdit* dbedtDDD;
    vcl::DBEdit* dbedtTelefone;

    QString Tipo() const { return m_tipo; }

    void cbeCodigoCidadeExit(QWidget* proximo);
    void cbeCodigoCidadeButtonClick();
    void dbedtNumDocExit(QWidget* proximo);

protected:
    void FormShow() override;
    void tabAfterInsert() override;
    bool ConsultaPropria() override;
    bool ConsultaEscolha() override;
    void CodigoCarregado() override;
    // A code that matches no union of this kind keeps the new record, of this kind.
    void CodigoNovo();
    // After the code's: "Nome." (on the page of the registry data, -1 without pages).
    void ChecaCampos(TErrosBotaoOk& erros) override;
    int paginaRegistro = -1;
    // The city code and description of the record (ID_MUNIC), or both empty.
    void PreencheCidade();
    void LimpaCidade();
    // Where the registry data's rows are laid (the base's rows: the code first).
    QFormLayout* registro() const { return campos(); }

private:
    QString m_tipo;
};

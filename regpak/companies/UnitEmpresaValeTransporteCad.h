#pragma once

#include <QStringList>

#include "controls/ControlsFwd.h"
#include "forms/UnitDocumento.h"
#include "forms/UnitPadraoCodigos.h"

class QLabel;
class QLineEdit;

// The means of transport '1'..'7' as the edit form offers them.
const QStringList& MeiosTransporte();

// "Cadastro de Empresa Vale Transporte": one transport-voucher operator, shared by every
// company, with its address, document (C.P.F. or C.N.P.J.) and means of transport.
class TfrmEmpresaValeTransporteCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmEmpresaValeTransporteCad(QWidget* parent = nullptr);

    static QString SqlPadrao();

    vcl::DBEdit* dbedtNome;
    vcl::DBEdit* dbedtEndereco;
    vcl::DBEdit* dbedtComplemento;
    vcl::DBEdit* dbedtBairro;
    vcl::DBEdit* dbedtDistrito;
    vcl::DBEdit* dbedtSubDistrito;
    vcl::ComboEdit* cbeCidade;
    QLineEdit* edtCidade;
    vcl::DBEdit* dbedtCEP;
    vcl::DBComboBox* rxcmbTipoInscricao;
    QLabel* lblNumeroInscricao;
    vcl::MaskEdit* medtNumeroInscricao;
    vcl::DBEdit* dbedtInscEstadual;
    vcl::DBEdit* dbedtDDD;
    vcl::DBEdit* dbedtTelefone;
    vcl::DBEdit* dbedtFax;
    vcl::DBEdit* dbedtEmail;
    vcl::DBComboBox* dbcboMeioTransp;
    QLabel* lblOutroMeio;
    vcl::DBEdit* dbedtOutroMeio;

    bool bbtnOkClick() override;
    void cbeCidadeExit(QWidget* proximo);
    void rxcmbTipoInscricaoChange();
    void medtNumeroInscricaoExit(QWidget* proximo);
    void dbcboMeioTranspChange();

protected:
    void FormShow() override;
    void CodigoCarregado() override;

private:
    void mostraRegistro();
    void aplicaTipo();
    void mostraOutroMeio();
    TDocumentoAceito m_documento;
};

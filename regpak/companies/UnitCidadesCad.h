#pragma once

#include "forms/UnitPadraoCad.h"

class QLabel;

namespace vcl {
class DBComboEdit;
class DBEdit;
class DBLookupComboBox;
}  // namespace vcl

// The city edit form ("Cadastro de cidades").
class TfrmCidadesCad : public TfrmPadraoCad {
    Q_OBJECT
public:
    explicit TfrmCidadesCad(QWidget* parent = nullptr);

    vcl::DBComboEdit* dbedtCodigo;
    vcl::DBEdit* dbedtNome;
    vcl::DBLookupComboBox* dbcboUF;

    bool bbtnOkClick() override;
    void dbedtCodigoExit(QWidget* proximo);
    void dbedtCodigoButtonClick();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void tabAfterInsert() override;

private:
    vcl::RecordSet m_estados;
    vcl::DataSetProvider m_estadosProvider;
};

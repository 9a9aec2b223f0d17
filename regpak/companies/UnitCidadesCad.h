#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

// The city edit form ("Cadastro de cidades"): the 7-digit municipal code, name and state.
class TfrmCidadesCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmCidadesCad(QWidget* parent = nullptr);

    vcl::DBEdit* dbedtNome;
    vcl::DBLookupComboBox* dbcboUF;

    bool bbtnOkClick() override;

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void tabAfterInsert() override;

private:
    vcl::RecordSet m_estados;
    vcl::DataSetProvider m_estadosProvider;
};

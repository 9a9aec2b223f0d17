#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

// The bank edit form ("Cadastro de bancos"), reached through the host only.
class TfrmBancosCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmBancosCad(QWidget* parent = nullptr);

    vcl::DBEdit* dbedtNome;

    bool bbtnOkClick() override;

protected:
    void FormShow() override;
};

#pragma once

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

class QPlainTextEdit;

// The job-title edit form ("Cadastro de Cargos"): code, name, description and the occupation
// (CBO), typed by its code in an unbound edit and stored as the occupation's id.
class TfrmCargosCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    explicit TfrmCargosCad(QWidget* parent = nullptr);

    vcl::DBEdit* dbedtNome;
    vcl::DBMemo* DBMemoDescricao;
    vcl::ComboEdit* cbEdtCBO;
    QPlainTextEdit* mmDescCBO;

    bool bbtnOkClick() override;
    void cbEdtCBOExit(QWidget* proximo);
    void cbEdtCBOButtonClick();

protected:
    void FormShow() override;
    void CodigoCarregado() override;

private:
    void mostraCBO();
    void limpaCBO();
};

#pragma once

#include <functional>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"
#include "lookups/UnitFuncCadastroAuxiliar.h"

// Edit forms of the official code lists with a long description (CBO, fiscal CNAE): the code
// with its mask and F2, the description in a one-paragraph memo typed in upper case, and
// CHAVE_DESCRICAO (its first 80 characters) written on OK.
struct TCadastroCodigosOficiais {
    QString titulo;
    QString tabela;
    QString sql;                 // the edit query
    QString mascara;
    int largura = 0;
    QString campoDescricao;
    QString mensagemDescricao;   // an empty description on OK
    bool mensagemAviso = false;  // warning icon (else information)
    bool codigoMaiusculo = false;
    std::function<bool(const TControles&, const QStringList&, bool, int, int, TDatalinkCAD*,
                       TFuncCadastroAuxiliar)> consulta;
    bool flagPropria = false;    // the own-code check passes the flag true
};

class TfrmCodigosOficiaisCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    TfrmCodigosOficiaisCad(TCadastroCodigosOficiais cadastro, QWidget* parent);

    vcl::DBMemo* dbMemoDescricao;

    bool bbtnOkClick() override;

protected:
    bool ConsultaPropria() override;
    bool ConsultaEscolha() override;

private:
    TCadastroCodigosOficiais m_cadastro;
};

// The CBO edit form ("Cadastro de C.B.O.").
class TfrmCBOCad : public TfrmCodigosOficiaisCad {
    Q_OBJECT
public:
    explicit TfrmCBOCad(QWidget* parent = nullptr);
};

#pragma once

#include <functional>

#include "controls/ControlsFwd.h"
#include "forms/UnitPadraoCodigos.h"

// Edit forms of reference codes with a one-line description and no checks of their own (legal
// natures, CNAE): reached through the host only.
struct TCadastroCodigoDescricao {
    QString titulo;
    QString tabela;
    QString sql;
    QString mascara;
    int largura = 0;
    int tamanhoDescricao = 0;
    std::function<bool(vcl::DBComboEdit*, bool bFlag, int iModo, int processamento, TDatalinkCAD*)> consulta;
    int processamentoEscolha = 0;  // of the F2 pick
};

class TfrmCodigoDescricaoCad : public TfrmPadraoCadCodigo {
    Q_OBJECT
public:
    TfrmCodigoDescricaoCad(TCadastroCodigoDescricao cadastro, QWidget* parent);

    vcl::DBEdit* dbedtDescricao;

    bool bbtnOkClick() override { return Grava(); }

protected:
    bool ConsultaPropria() override;
    bool ConsultaEscolha() override;

private:
    TCadastroCodigoDescricao m_cadastro;
};

// The legal-nature edit form ("Cadastro de Natureza Jurídica").
class TfrmNatJuridicaCad : public TfrmCodigoDescricaoCad {
    Q_OBJECT
public:
    explicit TfrmNatJuridicaCad(QWidget* parent = nullptr);
};

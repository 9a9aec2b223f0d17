#pragma once

#include <functional>

#include "forms/UnitPadraoCodigos.h"

// Lists of official codes that ship with the database (legal natures, CNAE, CBO, fiscal CNAE):
// searched by code (its mask) or by description, printed by code range, never changed here.
struct TListaCodigosOficiais {
    QString titulo;            // caption
    QString sql;               // the list, no WHERE or ORDER BY
    QString mascara;           // of the code
    int largura = 0;           // digits of the code
    QString campoDescricao;    // shown in the grid
    QString colunaPesquisa;    // searched (and ordered) by the description radio
    int tamanhoPesquisa = 80;
    bool quebraDescricao = false;  // long texts drawn word-wrapped
    QString sqlRelatorio;      // followed by the range filter and " order by CODIGO"
    QString modelo;            // report template
    bool focaRelatorio = false;  // entering the report tab focuses the initial code
    std::function<void(vcl::ComboEdit*)> consulta;  // range pick
};

class TfrmCodigosOficiaisCon : public TfrmPadraoConFaixa<TfrmPadraoConReferencia> {
    Q_OBJECT
public:
    TfrmCodigosOficiaisCon(TListaCodigosOficiais lista, QWidget* parent);

    void bbtnOkRelClick() override;

protected:
    void shtRelatorioShow() override;

private:
    TListaCodigosOficiais m_lista;
};

// The CBO list ("Cadastro de C.B.O.").
class TfrmCBOCon : public TfrmCodigosOficiaisCon {
    Q_OBJECT
public:
    explicit TfrmCBOCon(QWidget* parent = nullptr);
};

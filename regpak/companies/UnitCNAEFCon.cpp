/*
 * Supplies the FP_CNAEF settings to the shared list of official codes, which does the searching,
 * the grid and the range report.
 */
#include "companies/UnitCNAEFCon.h"

#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCNAEFCon, "Consulta de C.N.A.E. Fiscal", Empresas);

// The search length of 80 equals the number of characters the edit form writes to CHAVE_DESCRICAO,
// so the whole stored key can be searched.
TfrmCNAEFCon::TfrmCNAEFCon(QWidget* parent)
    : TfrmCodigosOficiaisCon(
          {.titulo = QStringLiteral("Consulta de C.N.A.E. Fiscal"),
           .sql = QStringLiteral("SELECT ID, CODIGO, DESCRICAO, CHAVE_DESCRICAO FROM FP_CNAEF"),
           .mascara = QStringLiteral("9999\\-9\\/99;0;_"),
           .largura = 7,
           .campoDescricao = QStringLiteral("DESCRICAO"),
           .colunaPesquisa = QStringLiteral("CHAVE_DESCRICAO"),
           .tamanhoPesquisa = 80,
           .quebraDescricao = true,
           .sqlRelatorio = QStringLiteral("select CODIGO, DESCRICAO from FP_CNAEF "),
           .modelo = QStringLiteral(":/reports/CNAEFCon.json"),
           .focaRelatorio = true,
           .consulta =
               [](vcl::ComboEdit* e) {
                   // The range field goes in as a one-item list, matched with the single column
                   // CODIGO.
                   ConsultaCNAEF({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
               }},
          parent)
{
}

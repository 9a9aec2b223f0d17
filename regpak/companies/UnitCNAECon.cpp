/*
 * Supplies the FP_CNAE settings to the shared list of official codes, which does the searching,
 * the grid and the range report.
 */
#include "companies/UnitCNAECon.h"

#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCNAECon, "Cadastro de C.N.A.E.", Empresas);

// The search runs on CHAVE_DESCRICAO with a length of 70, below the default of 80, while the grid
// and the report take their text from DESCRICAO.
TfrmCNAECon::TfrmCNAECon(QWidget* parent)
    : TfrmCodigosOficiaisCon(
          {.titulo = QStringLiteral("Cadastro de C.N.A.E."),
           .sql = QStringLiteral("select ID, CODIGO, DESCRICAO, CHAVE_DESCRICAO from FP_CNAE"),
           .mascara = QStringLiteral("9999\\-9\\/99;0;_"),
           .largura = 7,
           .campoDescricao = QStringLiteral("DESCRICAO"),
           .colunaPesquisa = QStringLiteral("CHAVE_DESCRICAO"),
           .tamanhoPesquisa = 70,
           .quebraDescricao = true,
           .sqlRelatorio = QStringLiteral("select CODIGO, DESCRICAO from FP_CNAE "),
           .modelo = QStringLiteral(":/reports/CNAECon.json"),
           .focaRelatorio = true,
           .consulta =
               [](vcl::ComboEdit* e) {
                   // Picks for one range field at a time, with neither a Datalink nor an auxiliary
                   // function.
                   ConsultaCNAE({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
               }},
          parent)
{
}

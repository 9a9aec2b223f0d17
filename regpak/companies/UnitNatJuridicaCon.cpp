/*
 * Lists the legal natures of GE_NATJUR by handing titles, queries, mask and report template to
 * TfrmCodigosOficiaisCon, which does the work.
 */
#include "companies/UnitNatJuridicaCon.h"

#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmNatJuridicaCon, "Cadastro de Natureza Jurídica", Empresas);

// Mask and width repeat those of TfrmNatJuridicaCad; change them together, or codes would be
// entered differently in list and editor.
TfrmNatJuridicaCon::TfrmNatJuridicaCon(QWidget* parent)
    : TfrmCodigosOficiaisCon(
          {.titulo = QStringLiteral("Cadastro de Natureza Jurídica"),
           .sql = QStringLiteral("SELECT ID, CODIGO, DESCRICAO FROM GE_NATJUR"),
           .mascara = QStringLiteral("999\\-9;0;_"),
           .largura = 4,
           .campoDescricao = QStringLiteral("DESCRICAO"),
           .colunaPesquisa = QStringLiteral("descricao"),
           .tamanhoPesquisa = 60,
           .quebraDescricao = false,
           .sqlRelatorio = QStringLiteral("SELECT CODIGO, DESCRICAO FROM GE_NATJUR "),
           .modelo = QStringLiteral(":/reports/NatJuridicaCon.json"),
           .focaRelatorio = false,
           .consulta =
               [](vcl::ComboEdit* e) {
                   // No data link is passed, unlike the editor's own lookup.
                   ConsultaNatJuridica({e}, {QStringLiteral("CODIGO")}, false, 1, 0, nullptr, nullptr);
               }},
          parent)
{
}

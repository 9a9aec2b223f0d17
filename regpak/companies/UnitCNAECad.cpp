/*
 * Describes the FP_CNAE table to a shared code and description edit form and adds no behaviour
 * beyond its constructor.
 */
#include "companies/UnitCNAECad.h"

#include "controls/DBControls.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCNAECad, "Cadastro de C.N.A.E.", Empresas);

// The seven digits carry two separators in the mask: 1234567 is shown as 1234-5/67.
TfrmCNAECad::TfrmCNAECad(QWidget* parent)
    : TfrmCodigoDescricaoCad(
          {.titulo = QStringLiteral("Cadastro de C.N.A.E."),
           .tabela = QStringLiteral("FP_CNAE"),
           .sql = QStringLiteral("SELECT CODIGO, DESCRICAO FROM FP_CNAE"),
           .mascara = QStringLiteral("9999\\-9\\/99;0;_"),
           .largura = 7,
           .tamanhoDescricao = 255,
           .consulta =
               [](vcl::DBComboEdit* e, bool flag, int modo, int processamento, TDatalinkCAD* link) {
                   // Adapts the form's single code field to the list that ConsultaCNAE takes;
                   // flag, mode and link pass through unchanged.
                   return ConsultaCNAE({e}, {QStringLiteral("CODIGO")}, flag, modo, processamento, link, nullptr);
               },
           .processamentoEscolha = 1},
          parent)
{
}

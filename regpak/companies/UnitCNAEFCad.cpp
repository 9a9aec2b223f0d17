/*
 * Supplies the FP_CNAEF settings to the shared edit form, which checks the description, fills the
 * search key and saves.
 */
#include "companies/UnitCNAEFCad.h"

#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCNAEFCad, "Cadastro de C.N.A.E. Fiscal", Empresas);

// Two settings are left at false: an empty description brings the information box instead of the
// warning, and the own-code check calls ConsultaCNAEF with a false flag.
TfrmCNAEFCad::TfrmCNAEFCad(QWidget* parent)
    : TfrmCodigosOficiaisCad({.titulo = QStringLiteral("Cadastro de C.N.A.E. Fiscal"),
                              .tabela = QStringLiteral("FP_CNAEF"),
                              .sql = QStringLiteral("select CODIGO, DESCRICAO, CHAVE_DESCRICAO from FP_CNAEF"),
                              .mascara = QStringLiteral("9999\\-9\\/99;0;_"),
                              .largura = 7,
                              .campoDescricao = QStringLiteral("DESCRICAO"),
                              .mensagemDescricao = QStringLiteral("Informar uma descrição para o C.N.A.E. Fiscal !"),
                              .codigoMaiusculo = true,
                              .consulta = ConsultaCNAEF},
                             parent)
{
}

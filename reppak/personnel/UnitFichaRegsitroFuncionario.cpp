#include "personnel/UnitFichaRegsitroFuncionario.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFichaRegsitroFuncionario, "Ficha Registro de Empregado", Documentos);

TfrmFichaRegsitroFuncionario::TfrmFichaRegsitroFuncionario(QWidget* parent)
    : TfrmDocumentoFuncionario(QStringLiteral("Ficha Registro de Empregado"), QStringLiteral("FichaRegistroFuncionario"), Vias::Nao,
                               parent)
{
}

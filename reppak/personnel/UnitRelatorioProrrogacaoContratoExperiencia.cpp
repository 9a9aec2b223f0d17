#include "personnel/UnitRelatorioProrrogacaoContratoExperiencia.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioProrrogacaoContratoExperiencia, "Prorrogação de contrato de experiência", Documentos);

TfrmRelatorioProrrogacaoContratoExperiencia::TfrmRelatorioProrrogacaoContratoExperiencia(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Prorrogação de contrato de experiência"),
                               QStringLiteral("ProrrogacaoContratoExperiencia"), Vias::Sim, parent)
{
}

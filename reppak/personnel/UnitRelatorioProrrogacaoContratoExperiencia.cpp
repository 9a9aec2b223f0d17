#include "personnel/UnitRelatorioProrrogacaoContratoExperiencia.h"

#include "db/FbDatabase.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioProrrogacaoContratoExperiencia, "Prorrogação de contrato de experiência", Documentos);

TfrmRelatorioProrrogacaoContratoExperiencia::TfrmRelatorioProrrogacaoContratoExperiencia(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Prorrogação de contrato de experiência"),
                               QStringLiteral("ProrrogacaoContratoExperiencia"), Vias::Sim, parent)
{
}

QString TfrmRelatorioProrrogacaoContratoExperiencia::SQLFiltro() const
{
    return QStringLiteral("SELECT ID_EMPRESA, ID, DIAS_CONTR_EXP2 FROM FP_FUNCIONARIO_SADE WHERE ID = :id_funcionario");
}

bool TfrmRelatorioProrrogacaoContratoExperiencia::Aplica(vcl::Query& consulta)
{
    consulta.close();
    consulta.setParam(QStringLiteral("id_funcionario"), Atual("ID_FUNCIONARIO"));
    consulta.open();
    return consulta.next() && TemPeriodoExperiencia(consulta, "DIAS_CONTR_EXP2");
}

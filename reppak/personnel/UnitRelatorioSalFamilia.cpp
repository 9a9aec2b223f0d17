#include "personnel/UnitRelatorioSalFamilia.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioSalFamilia, "Termo de responsabilidade de Salário Família", Documentos);

TfrmRelatorioSalFamilia::TfrmRelatorioSalFamilia(QWidget* parent)
    : TfrmDocumentoData(QString::fromUtf8("Termo de responsabilidade de Salário Família"), QStringLiteral("SalFamilia"),
                        {"DateEditRef", QString::fromUtf8("Data de referência:"), QString::fromUtf8("Data de Referência."), QStringLiteral("DataRef")}, parent),
      DateEditRef(data)
{
}

#include "personnel/UnitDeclaracaoDependentes.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmDeclaracaoDependentes, "Declaração de dependentes I.R.R.F.", Documentos);

TfrmDeclaracaoDependentes::TfrmDeclaracaoDependentes(QWidget* parent)
    : TfrmDocumentoData(QString::fromUtf8("Declaração de dependentes I.R.R.F."), QStringLiteral("DeclaracaoDependentes"),
                        {"DateEditRef", QString::fromUtf8("Data de referência :"), QString::fromUtf8("Data de referência."), QStringLiteral("DataRef")}, parent),
      DateEditRef(data)
{
}

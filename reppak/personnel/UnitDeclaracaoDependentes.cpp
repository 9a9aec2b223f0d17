#include "personnel/UnitDeclaracaoDependentes.h"

#include "controls/MaskEdit.h"
#include "db/FbDatabase.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmDeclaracaoDependentes, "Declaração de dependentes I.R.R.F.", Documentos);

TfrmDeclaracaoDependentes::TfrmDeclaracaoDependentes(QWidget* parent)
    : TfrmDocumentoData(QString::fromUtf8("Declaração de dependentes I.R.R.F."), QStringLiteral("DeclaracaoDependentes"),
                        {"DateEditRef", QString::fromUtf8("Data de referência :"), QString::fromUtf8("Data de referência."), QStringLiteral("DataRef")}, parent),
      DateEditRef(data)
{
}

QString TfrmDeclaracaoDependentes::SQLFiltro() const
{
    return QStringLiteral("SELECT NOME, DESC_PARENTESCO, DATA_NASCIMENTO FROM VERIFICA_DEP_IR(:ID_FUNCIONARIO, :DATAREF)");
}

bool TfrmDeclaracaoDependentes::Aplica(vcl::Query& consulta) { return TemDependente(consulta, DateEditRef->date()); }

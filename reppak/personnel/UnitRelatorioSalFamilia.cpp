/*
 * Supplies a dated document form with its texts and its filter of persons, where SQLFiltro gives
 * the query and Aplica answers for its result at the form's date.
 */
#include "personnel/UnitRelatorioSalFamilia.h"

#include "controls/MaskEdit.h"
#include "db/FbDatabase.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioSalFamilia, "Termo de responsabilidade de Salário Família", Documentos);

// DateEditRef is a second name for the base's data edit, so the base has to set that pointer in
// its constructor.
TfrmRelatorioSalFamilia::TfrmRelatorioSalFamilia(QWidget* parent)
    : TfrmDocumentoData(QString::fromUtf8("Termo de responsabilidade de Salário Família"), QStringLiteral("SalFamilia"),
                        {"DateEditRef", QString::fromUtf8("Data de referência:"), QString::fromUtf8("Data de Referência."), QStringLiteral("DataRef")}, parent),
      DateEditRef(data)
{
}

QString TfrmRelatorioSalFamilia::SQLFiltro() const
{
    return QStringLiteral("SELECT NOME, DESC_PARENTESCO, DATA_NASCIMENTO FROM VERIFICA_DEP_SF(:ID_FUNCIONARIO, :DATAREF)");
}

bool TfrmRelatorioSalFamilia::Aplica(vcl::Query& consulta) { return TemDependente(consulta, DateEditRef->date()); }

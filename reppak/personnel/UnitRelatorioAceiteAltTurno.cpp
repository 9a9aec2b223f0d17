#include "personnel/UnitRelatorioAceiteAltTurno.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioAceiteAltTurno, "Termo de Aceite de Alteração de Turno", Documentos);

TfrmRelatorioAceiteAltTurno::TfrmRelatorioAceiteAltTurno(QWidget* parent)
    : TfrmDocumentoData(QString::fromUtf8("Termo de Aceite de Alteração de Turno"), QStringLiteral("AceiteAltTurno"),
                        {"DateEditInicial", QString::fromUtf8("Data de Referência  : "), QString::fromUtf8("Data de Referência."), QStringLiteral("DataRef")}, parent),
      DateEditInicial(data)
{
}

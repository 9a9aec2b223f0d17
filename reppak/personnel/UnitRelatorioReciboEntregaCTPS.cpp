/*
 * Holds no logic of its own: the constructor hands the title, the report's name and the date
 * field's settings to TfrmDocumentoData.
 */
#include "personnel/UnitRelatorioReciboEntregaCTPS.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioReciboEntregaCTPS, "Recibo de entrega C.T.P.S.", Documentos);

// DateEditDataEntrega is a second name for the base's date field, so it is set after the base is
// built.
TfrmRelatorioReciboEntregaCTPS::TfrmRelatorioReciboEntregaCTPS(QWidget* parent)
    : TfrmDocumentoData(QString::fromUtf8("Recibo de entrega C.T.P.S."), QStringLiteral("ReciboEntregaCTPS"),
                        {"DateEditDataEntrega", QString::fromUtf8("Data da entrega:"), QString::fromUtf8("Data da entrega."), QStringLiteral("DataEntregaRecibo")}, parent),
      DateEditDataEntrega(data)
{
}

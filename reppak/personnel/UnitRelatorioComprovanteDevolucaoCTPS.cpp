/*
 * Sets up a dated document for employees: the constructor hands the base its title, template name
 * and date field, and keeps the base's edit under the name DateEditDataDevolucao as an alias.
 */
#include "personnel/UnitRelatorioComprovanteDevolucaoCTPS.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioComprovanteDevolucaoCTPS, "Comprovante de devolução C.T.P.S", Documentos);

TfrmRelatorioComprovanteDevolucaoCTPS::TfrmRelatorioComprovanteDevolucaoCTPS(QWidget* parent)
    : TfrmDocumentoData(QString::fromUtf8("Comprovante de devolução C.T.P.S"), QStringLiteral("ComprovanteDevolucaoCTPS"),
                        {"DateEditDataDevolucao", QString::fromUtf8("Data da Devolução :"), QString::fromUtf8("Data da Devolução."), QStringLiteral("DataDevolucao")}, parent),
      DateEditDataDevolucao(data)
{
}

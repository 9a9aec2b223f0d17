#include "personnel/UnitEtiquetaContratoTrabalho.h"

#include "helpers/UnitFuncoes.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE_TIPOS(TfrmEtiquetaContratoTrabalho, "Relatório de Etiquetas", Documentos,
                            {0, "Etiqueta por funcionário - Contrato de Trabalho"});

TfrmEtiquetaContratoTrabalho::TfrmEtiquetaContratoTrabalho(QWidget* parent)
    : TfrmDocumentoFuncionario(QStringLiteral("Contrato de Trabalho"), QStringLiteral("EtiquetaContratoTrabalho"), Vias::Nao, parent)
{
    setWindowTitle(QString::fromUtf8("Relatório de Etiquetas"));
}

void TfrmEtiquetaContratoTrabalho::ReportParametersLoad(vcl::Report& report)
{
    report.registerFunction(QStringLiteral("Extenso"), [](const QVariantList& a) -> QVariant {
        return Extenso(vcl::Currency::fromDouble(a.isEmpty() ? 0.0 : a.front().toDouble()));
    });
}

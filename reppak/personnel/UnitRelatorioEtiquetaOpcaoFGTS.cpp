#include "personnel/UnitRelatorioEtiquetaOpcaoFGTS.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioEtiquetaOpcaoFGTS, "Etiquetas", Documentos);

TfrmRelatorioEtiquetaOpcaoFGTS::TfrmRelatorioEtiquetaOpcaoFGTS(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Opção F.G.T.S."), QStringLiteral("EtiquetaOpcaoFGTS"), Vias::Nao, parent)
{
    setWindowTitle(QStringLiteral("Etiquetas"));
}

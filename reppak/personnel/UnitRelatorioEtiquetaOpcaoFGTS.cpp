#include "personnel/UnitRelatorioEtiquetaOpcaoFGTS.h"

#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE_TIPOS(TfrmRelatorioEtiquetaOpcaoFGTS, "Etiquetas", Documentos,
                            {0, "Etiqueta por funcionário - Opção de FGTS"});

TfrmRelatorioEtiquetaOpcaoFGTS::TfrmRelatorioEtiquetaOpcaoFGTS(QWidget* parent)
    : TfrmDocumentoFuncionario(QString::fromUtf8("Opção F.G.T.S."), QStringLiteral("EtiquetaOpcaoFGTS"), Vias::Nao, parent)
{
    setWindowTitle(QStringLiteral("Etiquetas"));
}
